#pragma once
// An INI document held in memory: sections and keys keep the order they were read or
// written in, names compare without regard to letter case, values stay byte for byte
// (commas, semicolons and backslashes included). The setup data, the language file, the
// uninstall data and the registry file are all kept in one.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace setup {

class IniDocument {
public:
    enum class Encoding { Utf8, ByBom };

    // Replaces the content by the parsed text.
    void parse(const QString& text);
    QString text() const;

    // Reading a missing file leaves the document empty and gives false.
    bool load(const QString& hostPath, Encoding encoding);
    // Written as UTF-8 without a byte-order mark, lines ended by CR LF; whole or not at all.
    // A document with a line break in a name or value is refused. why names the cause.
    bool save(const QString& hostPath, QString* why = nullptr) const;

    bool hasSection(const QString& section) const;
    bool hasKey(const QString& section, const QString& key) const;
    QString readString(const QString& section, const QString& key, const QString& fallback = {}) const;
    // Decimal, or hexadecimal after "$" or "0x"; anything else gives the fallback.
    qint64 readInteger(const QString& section, const QString& key, qint64 fallback) const;
    bool readBool(const QString& section, const QString& key, bool fallback) const;

    void writeString(const QString& section, const QString& key, const QString& value);
    void deleteKey(const QString& section, const QString& key);
    void eraseSection(const QString& section);
    void clear();

    QStringList sections() const;
    QStringList keys(const QString& section) const;
    int keyCount(const QString& section) const;

    // Grows with every change, so a cache built over the document can tell it is stale.
    quint64 revision() const { return m_revision; }

private:
    struct Entry {
        QString key;
        QString value;
    };
    struct Section {
        QString name;
        std::vector<Entry> entries;
    };
    const Section* find(const QString& section) const;
    Section* find(const QString& section);
    static const Entry* findEntry(const Section& s, const QString& key);

    std::vector<Section> m_sections;
    quint64 m_revision = 0;
};

// An INI file of someone else's, changed one key at a time: every line the change does not
// name stays as it was read (comments, blank lines, spacing, line ends, keys of other
// programs), and the file is written back in the encoding found when reading it. A file
// without a byte-order mark is UTF-8 when its bytes are valid UTF-8, else code page 1252.
class IniFileEdit {
public:
    enum class Form { Utf8, Utf8Bom, Utf16LE, Utf16BE, Cp1252 };

    // A missing or unreadable file gives false and an empty text, to be written as UTF-8.
    bool load(const QString& hostPath);
    Form form() const { return m_form; }

    bool hasKey(const QString& section, const QString& key) const;
    QString readString(const QString& section, const QString& key) const;
    // Replaces the value in its line, or adds the key as the last one of its section (a new
    // section at the end of the file).
    void writeString(const QString& section, const QString& key, const QString& value);
    void deleteKey(const QString& section, const QString& key);

    // False when a value cannot be written in the file's encoding (the file is left as it
    // was) or the write fails.
    bool encodable() const;
    bool save(const QString& hostPath, QString* why = nullptr) const;

private:
    struct Place {
        qsizetype header = -1; // line of the section's header, -1 when the section is missing
        qsizetype line = -1; // line of the key, -1 when missing
        qsizetype lastEntry = -1; // last non-blank line of the section
    };
    Place find(const QString& section, const QString& key) const;
    QByteArray encoded() const;

    QStringList m_lines; // split at LF; a line keeps its CR
    Form m_form = Form::Utf8;
    bool m_crlf = true;
};

// True when the text holds a CR or LF, which no entry of an INI file can hold.
bool HoldsLineBreak(const QString& text);

// The integer rule of every setup document, also for values read elsewhere.
bool parseSetupInteger(const QString& text, qint64* value);

// Replaces the file's content with the bytes in one step: true only when every byte was
// written; otherwise the file stays as it was, and why names what the system said.
bool WriteWholeFile(const QString& hostPath, const QByteArray& bytes, QString* why = nullptr);

} // namespace setup
