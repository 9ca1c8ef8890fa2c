#pragma once
// The Windows registry as one INI file below the mapped root, shared with the elevated child
// run: every operation takes the file's lock, reads it, changes it and writes it back. A
// section is a key path such as "HKLM\SOFTWARE\Vendor"; the 32-bit view of a 64-bit system
// lies below "SOFTWARE\WOW6432Node" as it does there. Values carry their type in front.

#include <QString>
#include <QStringList>

#include <optional>

namespace setup {

class IniDocument;

class Registry {
public:
    enum class View { Native, Bits32, Bits64 };
    enum class Type { String, ExpandString, MultiString, Dword, Qword, Binary };
    struct Value {
        Type type = Type::String;
        QString text;       // String, ExpandString, MultiString (lines joined by "\n"), Binary (hex)
        quint64 number = 0; // Dword, Qword
    };

    // The file lies in the given folder (the mapped root in a run, a temp folder in tests).
    explicit Registry(const QString& folder);
    void setFolder(const QString& folder);
    QString filePath() const;

    bool keyExists(const QString& key, View view = View::Native) const;
    bool createKey(const QString& key, View view = View::Native);
    // Removes the key with all its sub-keys.
    bool deleteKey(const QString& key, View view = View::Native);
    std::optional<Value> readValue(const QString& key, const QString& name, View view = View::Native) const;
    bool writeValue(const QString& key, const QString& name, const Value& value, View view = View::Native);
    bool deleteValue(const QString& key, const QString& name, View view = View::Native);
    QStringList valueNames(const QString& key, View view = View::Native) const;
    QStringList subKeys(const QString& key, View view = View::Native) const;

    // What the system said at the last change that failed (empty after one that succeeded).
    QString lastError() const { return m_lastError; }

    // The section name a key has in the file.
    static QString sectionFor(const QString& key, View view);

private:
    template <typename F> auto locked(bool write, F&& f) const;
    QString m_folder;
    mutable QString m_lastError;
};

} // namespace setup
