#include "platform/PathMap.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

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

// The entry of a folder whose name equals the component in any letter case; the component
// itself when there is none (the path is about to be created).
QString matchComponent(const QString& folder, const QString& component)
{
    if (QFileInfo::exists(folder + u'/' + component))
        return component;
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries)
        if (entry.compare(component, Qt::CaseInsensitive) == 0)
            return entry;
    return component;
}

} // namespace

QString PathMap::toHost(const QString& windowsPath) const
{
    const QString path = stripLongPathPrefix(windowsPath);
    QStringList parts;
    QString base;
    if (path.size() >= 2 && path[1] == u':' && path[0].isLetter()) {
        base = m_root + u'/' + path[0].toUpper();
        parts = path.mid(2).split(u'\\', Qt::SkipEmptyParts);
    } else if (path.startsWith(QLatin1String("\\\\"))) {
        base = m_root + QStringLiteral("/UNC");
        parts = path.mid(2).split(u'\\', Qt::SkipEmptyParts);
    } else {
        return QString(path).replace(u'\\', u'/');
    }
    // ".." never climbs above the drive or share.
    QStringList clean;
    for (const QString& part : parts) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            if (!clean.isEmpty())
                clean.removeLast();
            continue;
        }
        clean << part;
    }
    QString host = base;
    for (const QString& part : clean)
        host += u'/' + matchComponent(host, part);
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
