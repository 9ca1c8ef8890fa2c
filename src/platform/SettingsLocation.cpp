/*
 * Picks the INI file that the program's stores share and puts it back in order at the end of the
 * run. storePath() tests the real file once for a path, and open() prepares whatever it answers
 * before making the QSettings on it. The choice, the pending notice and the user's save sit in one
 * function-local state, which finish() reads after the stores have written and then resets.
 */
#include "SettingsLocation.h"

#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>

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

namespace {

struct Refusal {
    QString realPath;
    bool refused = false;
    bool noticePending = false;
    bool userSaved = false;
    std::unique_ptr<QTemporaryDir> standIn;
};

Refusal& refusal()
{
    static Refusal r;
    return r;
}

QString standInPath(const Refusal& r) { return r.standIn->filePath(QStringLiteral("V1.00.ini")); }

} // namespace

QString storePath()
{
    const QString real = filePath();
    Refusal& r = refusal();
    if (r.realPath == real)
        return r.refused ? standInPath(r) : real;
    r = Refusal{};
    r.realPath = real;
    QByteArray content;
    const QFileInfo info(real);
    // A link whose target is missing does not count as a missing file here: it goes to the read,
    // fails it and is refused.
    const bool usable = (!info.exists() && !info.isSymLink()) || WholeFile::read(real, MaxFileBytes, content);
    if (usable)
        return real;
    r.standIn = std::make_unique<QTemporaryDir>();
    r.refused = r.standIn->isValid();
    r.noticePending = r.refused;
    return r.refused ? standInPath(r) : real;
}

bool takeRefusalNotice()
{
    // Makes the choice first, so the answer holds even when no store has been opened yet.
    storePath();
    Refusal& r = refusal();
    const bool pending = r.noticePending;
    r.noticePending = false;
    return pending;
}

void userSavedSettings() { refusal().userSaved = true; }

bool finish()
{
    Refusal& r = refusal();
    if (!r.refused || !r.userSaved)
        return true;
    QByteArray content;
    if (!WholeFile::read(standInPath(r), MaxFileBytes, content))
        return false;
    // The refused file may be a link to a device: its place gets a plain file again.
    if (QFileInfo(r.realPath).isSymLink())
        QFile::remove(r.realPath);
    QSaveFile file(r.realPath);
    if (!file.open(QIODevice::WriteOnly) || !WholeFile::commit(file, content))
        return false;
    r = Refusal{};
    return prepare(filePath());
}

std::unique_ptr<QSettings> open(const QString& path)
{
    const QString file = path.isEmpty() ? storePath() : path;
    prepare(file);
    return std::make_unique<QSettings>(file, QSettings::IniFormat);
}

} // namespace SettingsLocation
