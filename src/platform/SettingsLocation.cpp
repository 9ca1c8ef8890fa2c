#include "SettingsLocation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

namespace SettingsLocation {

QString filePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
           + QStringLiteral("/V1.00.ini");
}

bool prepare(const QString& path)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    QFile file(path);
    if (!file.exists()) {
        // Created with the final permissions, so the file is never readable by others.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly))
            return false;
        file.close();
    }
    return file.setPermissions(kOwnerOnly);
}

std::unique_ptr<QSettings> open(const QString& path)
{
    const QString file = path.isEmpty() ? filePath() : path;
    prepare(file);
    return std::make_unique<QSettings>(file, QSettings::IniFormat);
}

} // namespace SettingsLocation
