/*
 * Keeps a registry tree in one INI file, with a section for a key and a type-tagged line for a
 * value. Public operations first turn the key and view into a section name with sectionFor, then
 * pass a lambda to locked, which loads the file under a lock file, runs the lambda and saves if a
 * writer changed the document. Nothing is cached between calls, so each sees what others last
 * wrote.
 */
#include "platform/Registry.h"

#include "IniDocument.h"

#include <QDir>
#include <QFile>
#include <QLockFile>

#include <type_traits>

namespace setup {

namespace {

// The value name of a key's default value, which has no name of its own.
const QString kDefaultName = QStringLiteral("@");

// Long and short hive names must end in the same section: "hkey_local_machine" and "hklm" both
// give "HKLM". Other names are only put in upper case.
QString normaliseHive(const QString& hive)
{
    const QString h = hive.toUpper();
    if (h == QLatin1String("HKEY_LOCAL_MACHINE"))
        return QStringLiteral("HKLM");
    if (h == QLatin1String("HKEY_CURRENT_USER"))
        return QStringLiteral("HKCU");
    if (h == QLatin1String("HKEY_CLASSES_ROOT"))
        return QStringLiteral("HKCR");
    if (h == QLatin1String("HKEY_USERS"))
        return QStringLiteral("HKU");
    return h;
}

// These tags are the stored format, and decode finds the type by comparing against them. Changing
// one makes values already on disk unreadable.
QString typeTag(Registry::Type type)
{
    switch (type) {
    case Registry::Type::String: return QStringLiteral("sz");
    case Registry::Type::ExpandString: return QStringLiteral("expand");
    case Registry::Type::MultiString: return QStringLiteral("multi");
    case Registry::Type::Dword: return QStringLiteral("dword");
    case Registry::Type::Qword: return QStringLiteral("qword");
    case Registry::Type::Binary: return QStringLiteral("hex");
    }
    return {};
}

// Backslashes are doubled before line breaks are escaped; the other way round, the backslash of a
// new "\n" would be doubled too. The text C:\new is stored as sz:C:\\new.
QString encode(const Registry::Value& v)
{
    QString body = v.text;
    if (v.type == Registry::Type::Dword || v.type == Registry::Type::Qword)
        body = QString::number(v.number);
    // Line breaks of multi-strings would end the INI line.
    body.replace(u'\\', QLatin1String("\\\\")).replace(u'\n', QLatin1String("\\n"));
    return typeTag(v.type) + u':' + body;
}

std::optional<Registry::Value> decode(const QString& stored)
{
    // No tag contains a colon, so the first one ends the tag and later ones, as in sz:C:\\new,
    // belong to the text.
    const qsizetype colon = stored.indexOf(u':');
    if (colon < 0)
        return std::nullopt;
    const QString tag = stored.left(colon);
    QString body;
    const QString raw = stored.mid(colon + 1);
    for (qsizetype i = 0; i < raw.size(); ++i) {
        // Pairs are undone in one pass from the left, so a stored "\\n" becomes a backslash and an
        // "n", not a line break. A lone backslash at the end is kept.
        if (raw[i] == u'\\' && i + 1 < raw.size()) {
            body += raw[i + 1] == u'n' ? QChar(u'\n') : raw[i + 1];
            ++i;
        } else {
            body += raw[i];
        }
    }
    Registry::Value v;
    for (Registry::Type t : {Registry::Type::String, Registry::Type::ExpandString, Registry::Type::MultiString,
                             Registry::Type::Dword, Registry::Type::Qword, Registry::Type::Binary}) {
        if (typeTag(t) != tag)
            continue;
        v.type = t;
        // Digits that do not parse as an unsigned 64-bit number read as 0.
        if (t == Registry::Type::Dword || t == Registry::Type::Qword)
            v.number = body.toULongLong();
        else
            v.text = body;
        return v;
    }
    return std::nullopt;
}

// True for the key itself and its descendants. The added backslash keeps HKCU\App from matching
// HKCU\AppData.
bool isBelow(const QString& section, const QString& key)
{
    return section.compare(key, Qt::CaseInsensitive) == 0
        || section.startsWith(key + u'\\', Qt::CaseInsensitive);
}

} // namespace

Registry::Registry(const QString& folder) : m_folder(folder) {}

void Registry::setFolder(const QString& folder)
{
    m_folder = folder;
}

QString Registry::filePath() const
{
    return m_folder + QStringLiteral("/registry.ini");
}

QString Registry::sectionFor(const QString& key, View view)
{
    // Skipping empty parts drops leading, doubled and trailing separators, so different spellings
    // of a path reach one section.
    QStringList parts = QString(key).replace(u'/', u'\\').split(u'\\', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return {};
    parts[0] = normaliseHive(parts[0]);
    const bool software = parts.size() >= 2 && parts[1].compare(QLatin1String("SOFTWARE"), Qt::CaseInsensitive) == 0;
    const bool redirected = parts.size() >= 3 && parts[2].compare(QLatin1String("WOW6432Node"), Qt::CaseInsensitive) == 0;
    // For the 32-bit view, HKLM\Software\App becomes HKLM\Software\WOW6432Node\App. A path that
    // already names the node is left alone, so passing a result through again does not nest it
    // twice.
    if (view == View::Bits32 && parts[0] == QLatin1String("HKLM") && software && !redirected)
        parts.insert(2, QStringLiteral("WOW6432Node"));
    return parts.join(u'\\');
}

template <typename F> auto Registry::locked(bool write, F&& f) const
{
    // The lock file lies in this folder, so the folder has to exist first.
    QDir().mkpath(m_folder);
    QLockFile lock(filePath() + QStringLiteral(".lock"));
    lock.lock();
    IniDocument doc;
    doc.load(filePath(), IniDocument::Encoding::Utf8);
    // Taken after loading, so that only changes made by f count.
    const quint64 before = doc.revision();
    auto result = f(doc);
    // A change that did not reach the file did not happen.
    if constexpr (std::is_same_v<decltype(result), bool>) {
        if (write) {
            m_lastError.clear();
            if (doc.revision() != before && !doc.save(filePath(), &m_lastError))
                return false;
        }
    }
    // The lock is released when the function returns, after any save, so that two writers do not
    // overwrite each other's changes. Only a bool result can lead to a save; a writing lambda must
    // therefore return bool.
    return result;
}

// A key also exists when only something below it has a section: HKCU\App\Paths alone makes
// HKCU\App exist.
bool Registry::keyExists(const QString& key, View view) const
{
    const QString section = sectionFor(key, view);
    return locked(false, [&](IniDocument& doc) {
        for (const QString& s : doc.sections())
            if (isBelow(s, section))
                return true;
        return false;
    });
}

bool Registry::createKey(const QString& key, View view)
{
    const QString section = sectionFor(key, view);
    if (section.isEmpty()) {
        // Set here because this path never enters locked, which otherwise clears and fills the
        // message.
        m_lastError = QStringLiteral("the key has no name");
        return false;
    }
    return locked(true, [&](IniDocument& doc) {
        if (!doc.hasSection(section)) {
            // A section with no values is still written out by its header.
            doc.writeString(section, kDefaultName, QString());
            doc.deleteKey(section, kDefaultName);
        }
        return true;
    });
}

// Removes the key with its whole subtree. When nothing matches, the document is unchanged, nothing
// is saved and the result is false with an empty m_lastError.
bool Registry::deleteKey(const QString& key, View view)
{
    const QString section = sectionFor(key, view);
    return locked(true, [&](IniDocument& doc) {
        bool found = false;
        for (const QString& s : doc.sections()) {
            if (isBelow(s, section)) {
                doc.eraseSection(s);
                found = true;
            }
        }
        return found;
    });
}

// An empty name addresses the default value. The result is nullopt both for a missing value and
// for stored text that decode does not recognise.
std::optional<Registry::Value> Registry::readValue(const QString& key, const QString& name, View view) const
{
    const QString section = sectionFor(key, view);
    const QString valueName = name.isEmpty() ? kDefaultName : name;
    return locked(false, [&](IniDocument& doc) -> std::optional<Value> {
        if (!doc.hasKey(section, valueName))
            return std::nullopt;
        return decode(doc.readString(section, valueName));
    });
}

bool Registry::writeValue(const QString& key, const QString& name, const Value& value, View view)
{
    const QString section = sectionFor(key, view);
    if (section.isEmpty()) {
        m_lastError = QStringLiteral("the key has no name");
        return false;
    }
    // The lambda's true only says the document was changed; the caller gets false if locked cannot
    // save it.
    return locked(true, [&](IniDocument& doc) {
        doc.writeString(section, name.isEmpty() ? kDefaultName : name, encode(value));
        return true;
    });
}

bool Registry::deleteValue(const QString& key, const QString& name, View view)
{
    const QString section = sectionFor(key, view);
    const QString valueName = name.isEmpty() ? kDefaultName : name;
    return locked(true, [&](IniDocument& doc) {
        // Returning before any change leaves the revision as it was, so a missing value costs no
        // write.
        if (!doc.hasKey(section, valueName))
            return false;
        doc.deleteKey(section, valueName);
        return true;
    });
}

// Names come back as stored, so a default value is listed as "@", which readValue accepts as well.
QStringList Registry::valueNames(const QString& key, View view) const
{
    const QString section = sectionFor(key, view);
    return locked(false, [&](IniDocument& doc) { return doc.keys(section); });
}

QStringList Registry::subKeys(const QString& key, View view) const
{
    const QString section = sectionFor(key, view);
    return locked(false, [&](IniDocument& doc) {
        QStringList names;
        for (const QString& s : doc.sections()) {
            if (!s.startsWith(section + u'\\', Qt::CaseInsensitive))
                continue;
            // Takes just the next level: for HKCU\App, the section HKCU\App\Paths\Bin yields
            // "Paths", even if that has no section of its own. Names differing only in case are
            // listed once, in the spelling met first.
            const QString child = s.mid(section.size() + 1).section(u'\\', 0, 0);
            if (!names.contains(child, Qt::CaseInsensitive))
                names << child;
        }
        return names;
    });
}

} // namespace setup
