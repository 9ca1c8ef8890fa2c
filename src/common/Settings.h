#pragma once
// The process-wide store of small typed settings and window places. Values are loaded once
// on first use, answered from memory, and written back when the store is saved (at every
// change in direct-write mode). The backing store is the program's settings file.

#include <QMap>
#include <QString>

#include <memory>

class QSettings;
class QWidget;

class TSettings {
public:
    static TSettings* getInstance();
    // Writes every value back, then drops the instance; the next getInstance loads afresh.
    // False when the values could not be written (no instance counts as success).
    static bool saveAndDeleteInstance();
    // Saves and drops the instance, then makes the next one use this file (the settings
    // file when empty) and write at every change when direktSchreiben is set. Returns what
    // the save returned.
    static bool setIniFileName(const QString& fileName, bool direktSchreiben);

    QString ReadString(const QString& key, const QString& defaultValue);
    QString ReadConstString(const QString& key, const QString& defaultValue);
    double ReadDouble(const QString& key, double defaultValue);
    int ReadInteger(const QString& key, int defaultValue);
    bool ReadBool(const QString& key, bool defaultValue);

    void WriteString(const QString& key, const QString& value);
    void WriteDouble(const QString& key, double value);
    void WriteInteger(const QString& key, int value);
    void WriteBool(const QString& key, bool value);

    // Window places; the bodies live with the forms, as they need widgets.
    void ReadPosition(QWidget* window);
    void WritePosition(QWidget* window);
    QString getKey(QWidget* window) const;

    // Writes the four writable sections when forced or in direct-write mode. False when
    // the file could not be written; nothing to write counts as success.
    bool WriteSettings(bool force);

    // Whether the last write reached the file.
    bool lastWriteOk() const { return m_lastWriteOk; }

    const QString cRegKeybase = QStringLiteral("Software\\Valmerik\\Korvalinde\\V1.00");

private:
    TSettings();
    ~TSettings();
    TSettings(const TSettings&) = delete;
    TSettings& operator=(const TSettings&) = delete;

    void load();

    std::unique_ptr<QSettings> m_RegistryIniFile;
    QMap<QString, QString> m_StringMap;
    QMap<QString, QString> m_ConstStringMap;
    QMap<QString, double> m_DoubleMap;
    QMap<QString, int> m_IntegerMap;
    QMap<QString, bool> m_BoolMap;
    bool m_lastWriteOk = true;

    static TSettings* m_pInstance;
    static QString m_filename;
    static bool m_direktSchreiben;
};
