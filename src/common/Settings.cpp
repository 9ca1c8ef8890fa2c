/*
 * Keeps typed settings in maps that stand between the QSettings store and the callers. The first
 * getInstance opens the store and loads its sections; after that, reads are answered from the maps
 * and writes change them. Changes reach the file through WriteSettings, at each changed value in
 * direct-write mode and otherwise when saveAndDeleteInstance or a forced call runs. The file name
 * and the mode are static, so they outlive the instance and apply to the next one.
 */
#include "Settings.h"

#include "SettingsKeys.h"

#include "platform/SettingsLocation.h"

#include <QLocale>
#include <QSettings>
#include <QStringList>

#include <optional>

TSettings* TSettings::m_pInstance = nullptr;
QString TSettings::m_filename;
bool TSettings::m_direktSchreiben = false;

namespace {

// Values are stored as text; a hand-edited value with commas comes back from the INI
// reader as a list and is joined again.
QString storedText(const QVariant& value)
{
    // An unquoted a,b in the file is read as two entries and becomes "a, b", with a blank the file
    // may not have had.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

std::optional<double> parseDouble(const QString& text)
{
    bool ok = false;
    // The C locale makes "2.5" read the same under every system language.
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? std::optional(v) : std::nullopt;
}

std::optional<int> parseInteger(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional(v) : std::nullopt;
}

std::optional<bool> parseBool(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0)
        return false;
    // Whole numbers other than 0 count as true, so "1" and "-1" both do; a word such as "yes"
    // gives no value.
    if (const auto n = parseInteger(t))
        return *n != 0;
    return std::nullopt;
}

// Shortest text that reads back as the same double, NaN and infinities included.
QString doubleText(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }

// Reads one section into its map. A value that does not parse as the section's type is
// left out, so a read of it answers the caller's default and the next save repairs it.
template <typename T, typename Parse>
void loadSection(QSettings& store, const QString& section, QMap<QString, T>& map, Parse parse)
{
    map.clear();
    store.beginGroup(section);
    const QStringList keys = store.allKeys();
    for (const QString& key : keys) {
        if (const auto value = parse(storedText(store.value(key))))
            map.insert(key, *value);
    }
    store.endGroup();
}

template <typename T, typename ToText>
void writeSection(QSettings& store, const QString& section, const QMap<QString, T>& map, ToText toText)
{
    // Only the keys in the map are written and nothing is removed, so a value that loadSection
    // left out stays in the file until its key enters the map.
    store.beginGroup(section);
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        store.setValue(it.key(), toText(it.value()));
    store.endGroup();
}

template <typename T>
T readAndRemember(QMap<QString, T>& map, const QString& key, const T& defaultValue)
{
    const auto it = map.constFind(key);
    if (it != map.cend())
        return it.value();
    // The first default sticks: after ReadInteger("a", 5) finds no value, ReadInteger("a", 9) also
    // answers 5. Reading does not write the file itself, but the next save stores the 5.
    map.insert(key, defaultValue);
    return defaultValue;
}

// Enters a missing key with the type's empty value, then stores the value; true when the
// value differs from what was held (a NaN always differs).
template <typename T>
bool assign(QMap<QString, T>& map, const QString& key, const T& value)
{
    auto it = map.find(key);
    if (it == map.end())
        it = map.insert(key, T{});
    if (!(it.value() != value))
        return false;
    it.value() = value;
    return true;
}

} // namespace

TSettings* TSettings::getInstance()
{
    if (!m_pInstance)
        m_pInstance = new TSettings;
    return m_pInstance;
}

bool TSettings::saveAndDeleteInstance()
{
    if (!m_pInstance)
        return true;
    const bool ok = m_pInstance->WriteSettings(true);
    // The instance goes even when the write failed, so pointers from an earlier getInstance must
    // not be used after this call.
    delete m_pInstance;
    m_pInstance = nullptr;
    return ok;
}

bool TSettings::setIniFileName(const QString& fileName, bool direktSchreiben)
{
    // The held values go to the file the instance was opened with; the new name is taken over even
    // when this save fails.
    const bool ok = saveAndDeleteInstance();
    m_filename = fileName;
    m_direktSchreiben = direktSchreiben;
    return ok;
}

// The file name is taken when the instance is built, so a later change of it does not move an
// existing instance to another file.
TSettings::TSettings()
    : m_RegistryIniFile(SettingsLocation::open(m_filename))
{
    load();
}

// Saving happens in saveAndDeleteInstance, where a failure can be answered; the destructor
// only releases the store.
TSettings::~TSettings() = default;

void TSettings::load()
{
    QSettings& store = *m_RegistryIniFile;
    // Strings need no parsing, so none is left out.
    const auto text = [](const QString& t) { return std::optional(t); };
    loadSection(store, SettingsKeys::SectionStrings, m_StringMap, text);
    loadSection(store, SettingsKeys::SectionConstStrings, m_ConstStringMap, text);
    loadSection(store, SettingsKeys::SectionDoubles, m_DoubleMap, parseDouble);
    loadSection(store, SettingsKeys::SectionIntegers, m_IntegerMap, parseInteger);
    loadSection(store, SettingsKeys::SectionBools, m_BoolMap, parseBool);
}

QString TSettings::ReadString(const QString& key, const QString& defaultValue)
{
    return readAndRemember(m_StringMap, key, defaultValue);
}

QString TSettings::ReadConstString(const QString& key, const QString& defaultValue)
{
    // A default is remembered in memory only here, as WriteSettings leaves this section out.
    return readAndRemember(m_ConstStringMap, key, defaultValue);
}

double TSettings::ReadDouble(const QString& key, double defaultValue)
{
    return readAndRemember(m_DoubleMap, key, defaultValue);
}

int TSettings::ReadInteger(const QString& key, int defaultValue)
{
    return readAndRemember(m_IntegerMap, key, defaultValue);
}

bool TSettings::ReadBool(const QString& key, bool defaultValue)
{
    return readAndRemember(m_BoolMap, key, defaultValue);
}

void TSettings::WriteString(const QString& key, const QString& value)
{
    // Writing the value already held leaves the file alone, also in direct-write mode.
    if (assign(m_StringMap, key, value))
        WriteSettings(false);
}

void TSettings::WriteDouble(const QString& key, double value)
{
    if (assign(m_DoubleMap, key, value))
        WriteSettings(false);
}

void TSettings::WriteInteger(const QString& key, int value)
{
    if (assign(m_IntegerMap, key, value))
        WriteSettings(false);
}

void TSettings::WriteBool(const QString& key, bool value)
{
    if (assign(m_BoolMap, key, value))
        WriteSettings(false);
}

bool TSettings::WriteSettings(bool force)
{
    // Leaves m_lastWriteOk as it is, so that it keeps the result of the last real write.
    if (!m_direktSchreiben && !force)
        return true;
    QSettings& store = *m_RegistryIniFile;
    writeSection(store, SettingsKeys::SectionStrings, m_StringMap, [](const QString& v) { return v; });
    writeSection(store, SettingsKeys::SectionDoubles, m_DoubleMap, doubleText);
    writeSection(store, SettingsKeys::SectionIntegers, m_IntegerMap, [](int v) { return QString::number(v); });
    writeSection(store, SettingsKeys::SectionBools, m_BoolMap,
                 [](bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); });
    // setValue may change only memory; sync() carries the values to the file, so status() is asked
    // after it. The prepare call runs only when the status shows no error.
    store.sync();
    m_lastWriteOk = store.status() == QSettings::NoError && SettingsLocation::prepare(store.fileName());
    return m_lastWriteOk;
}
