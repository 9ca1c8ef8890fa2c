#include "platform/PathMap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstring>

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

namespace setup {

PathMap::PathMap()
{
    m_root = qEnvironmentVariable(kRootVariable);
    if (m_root.isEmpty())
        m_root = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/korvalinde-setup/root");
}

QString stripLongPathPrefix(const QString& windowsPath)
{
    QString path = windowsPath;
    path.replace(u'/', u'\\');
    if (path.startsWith(QLatin1String("\\\\?\\UNC\\"), Qt::CaseInsensitive))
        return QStringLiteral("\\\\") + path.mid(8);
    if (path.startsWith(QLatin1String("\\\\?\\")))
        return path.mid(4);
    return path;
}

namespace {

bool isAscii(const QByteArray& bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// The entry of a folder whose name equals the component in any letter case; the component
// itself when there is none (the path is about to be created). The folder is read as the
// system gives it, without a file-information object per entry: a package puts thousands of
// files into one folder, and each new one is looked for among all that came before.
QString matchComponent(const QString& folder, const QString& component)
{
    const QByteArray folderBytes = QFile::encodeName(folder);
    const QByteArray wanted = QFile::encodeName(component);
    struct stat info {};
    if (::lstat((folderBytes + '/' + wanted).constData(), &info) == 0)
        return component;
    DIR* dir = ::opendir(folderBytes.constData());
    if (!dir)
        return component;
    const bool asciiWanted = isAscii(wanted);
    // Of several names that differ in case only, the first in byte order, whatever order the
    // folder lists them in.
    QString found;
    while (const dirent* entry = ::readdir(dir)) {
        const qsizetype length = qsizetype(std::strlen(entry->d_name));
        const QByteArray name = QByteArray::fromRawData(entry->d_name, length);
        if (name == "." || name == "..")
            continue;
        // ASCII names match ignoring case only at the same length; others are compared as text.
        bool match = false;
        if (asciiWanted && isAscii(name))
            match = length == wanted.size() && ::strncasecmp(entry->d_name, wanted.constData(), size_t(length)) == 0;
        else
            match = QFile::decodeName(name).compare(component, Qt::CaseInsensitive) == 0;
        if (match) {
            const QString text = QFile::decodeName(name);
            if (found.isNull() || text < found)
                found = text;
        }
    }
    ::closedir(dir);
    return found.isNull() ? component : found;
}

} // namespace

namespace {

bool hasDrive(const QString& path)
{
    return path.size() >= 2 && path[1] == u':' && path[0].isLetter() && path[0].unicode() < 128;
}

} // namespace

void PathMap::setCurrentFolder(const QString& windowsFolder)
{
    const QString folder = stripLongPathPrefix(windowsFolder);
    m_current = hasDrive(folder) || folder.startsWith(QLatin1String("\\\\")) ? folder : QString();
}

void PathMap::addOutsideFile(const QString& windowsPath, const QString& hostPath)
{
    m_outside.push_back({windowsPath, hostPath});
}

namespace {

// Splits a full path into its fixed start ("X:" or "\\server\share") and the folders and name
// below it, with "." and ".." folded; false when the path has no place in the tree.
bool splitFull(const QString& path, QString* start, QStringList* parts)
{
    QStringList raw = path.mid(2).split(u'\\', Qt::SkipEmptyParts);
    if (hasDrive(path)) {
        *start = path.left(2);
    } else {
        // A network path needs its server; ".." never climbs above the server and share.
        const qsizetype fixed = qMin<qsizetype>(raw.size(), 2);
        if (fixed == 0)
            return false;
        for (qsizetype i = 0; i < fixed; ++i)
            if (raw[i] == QLatin1String("..") || raw[i] == QLatin1String(".") || raw[i].contains(u':') || raw[i].contains(QChar(0)))
                return false;
        *start = QStringLiteral("\\\\") + raw.mid(0, fixed).join(u'\\');
        raw = raw.mid(fixed);
    }
    // ".." never climbs above the drive or share.
    parts->clear();
    for (const QString& part : std::as_const(raw)) {
        // A colon past the drive names a stream of a file, which this tree does not keep.
        if (part.contains(u':') || part.contains(QChar(0)))
            return false;
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            if (!parts->isEmpty())
                parts->removeLast();
            continue;
        }
        *parts << part;
    }
    return true;
}

bool inside(const QString& canonical, const QString& canonicalRoot)
{
    return !canonicalRoot.isEmpty() && (canonical == canonicalRoot || canonical.startsWith(canonicalRoot + u'/'));
}

} // namespace

QString PathMap::absolute(const QString& windowsPath) const
{
    QString path = stripLongPathPrefix(windowsPath);
    if (path.isEmpty())
        return {};
    const QString current = m_current.isEmpty() ? QStringLiteral("C:\\") : m_current;
    if (hasDrive(path)) {
        // "X:name" is relative to the current folder when that lies on the same drive.
        if (path.size() > 2 && path[2] != u'\\')
            path = (!m_current.isEmpty() && m_current.startsWith(path.left(2), Qt::CaseInsensitive) ? m_current : path.left(2))
                + u'\\' + path.mid(2);
    } else if (path.startsWith(QLatin1String("\\\\"))) {
        // Device paths ("\\.\", what is left of "\\?\") name no file of the tree.
        if (path.startsWith(QLatin1String("\\\\.\\")) || path.startsWith(QLatin1String("\\\\?\\")))
            return {};
    } else if (path.startsWith(u'\\')) {
        path = (hasDrive(current) ? current.left(2) : current.left(current.indexOf(u'\\', current.indexOf(u'\\', 2) + 1))) + path;
    } else {
        if (m_current.isEmpty())
            return {};
        path = m_current + u'\\' + path;
    }
    return path;
}

QString PathMap::fullPath(const QString& windowsPath) const
{
    QString start;
    QStringList parts;
    if (!splitFull(absolute(windowsPath), &start, &parts))
        return {};
    if (hasDrive(start) && parts.isEmpty())
        return start + u'\\';
    return parts.isEmpty() ? start : start + u'\\' + parts.join(u'\\');
}

QString PathMap::toHost(const QString& windowsPath) const
{
    for (const auto& [windows, host] : m_outside)
        if (windows.compare(windowsPath, Qt::CaseInsensitive) == 0)
            return host;
    QString start;
    QStringList parts;
    if (!splitFull(absolute(windowsPath), &start, &parts))
        return {};
    QStringList levels;
    if (hasDrive(start)) {
        levels << QString(start[0].toUpper());
    } else {
        levels << QStringLiteral("UNC");
        levels << start.mid(2).split(u'\\');
    }
    levels << parts;
    // Each existing level is looked at without following it: a link on the way must stay in
    // the tree, or a write below it would land wherever the link points.
    QString canonicalRoot;
    QString host = m_root;
    for (qsizetype i = 0; i < levels.size(); ++i) {
        host += u'/' + (i == 0 ? levels[i] : matchComponent(host, levels[i]));
        if (i + 1 == levels.size())
            break;
        struct stat info {};
        if (::lstat(QFile::encodeName(host).constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            continue;
        if (canonicalRoot.isEmpty())
            canonicalRoot = QFileInfo(m_root).canonicalFilePath();
        if (!inside(QFileInfo(host).canonicalFilePath(), canonicalRoot))
            return {};
    }
    return host;
}

QString PathMap::toWindows(const QString& hostPath) const
{
    const QString root = QDir::cleanPath(m_root);
    const QString path = QDir::cleanPath(hostPath);
    if (!path.startsWith(root + u'/'))
        return {};
    const QStringList parts = path.mid(root.size() + 1).split(u'/', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return {};
    if (parts[0] == QLatin1String("UNC"))
        return QStringLiteral("\\\\") + parts.mid(1).join(u'\\');
    if (parts[0].size() != 1)
        return {};
    const QString rest = parts.mid(1).join(u'\\');
    return parts[0] + QStringLiteral(":\\") + rest;
}

} // namespace setup
