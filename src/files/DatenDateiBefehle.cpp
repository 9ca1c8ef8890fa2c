/*
 * Reads version and build from a data file's header, adapts the live data set to an old build, and
 * finds the volume and free space for a file. The build from leseVorspann is the kind of value
 * migriere expects. freierPlatz asks the installed query first and the system only when that is
 * empty.
 */
#include "files/DatenDateiBefehle.h"

#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "platform/CodePage1252.h"

#include <QFileInfo>
#include <QFile>
#include <QStorageInfo>

#include <sys/statvfs.h>

#include <limits>
#include <utility>

namespace DatenDateiBefehle {

namespace {

// The static is made at first use and handed out by reference, so setFreeSpaceQuery can replace it
// in place.
FreeSpaceQuery& installed()
{
    static FreeSpaceQuery q;
    return q;
}

qint64 systemFreeSpace(const QString& folder)
{
    const QStorageInfo volume(folder);
    if (volume.isValid() && volume.isReady())
        return volume.bytesAvailable();
    // The mount table does not show every volume (a chroot hides the one it lives on); the
    // file system itself still tells the room of any folder on it.
    struct statvfs info {};
    if (::statvfs(QFile::encodeName(folder).constData(), &info) != 0)
        return -1;
    // Both factors are widened before multiplying, so large volumes do not overflow a narrower
    // type: 1000 blocks of 4096 give 4096000 bytes.
    return qint64(info.f_bavail) * qint64(info.f_frsize);
}

QString folderOf(const QString& file)
{
    return QFileInfo(file).absolutePath();
}

} // namespace

VorspannAngaben leseVorspann(const int8_t (&vorspann)[80])
{
    QByteArray bytes(reinterpret_cast<const char*>(vorspann), 79);
    const qsizetype end = bytes.indexOf('\0');
    if (end >= 0)
        bytes.truncate(end);
    const QString text = CodePage1252::toUnicode(bytes);

    VorspannAngaben angaben;
    const QString versionKey = QStringLiteral("Version ");
    const qsizetype v = text.indexOf(versionKey);
    if (v >= 0) {
        angaben.hatVersion = true;
        // "Version 4.10 (build:1551)" gives "4.10" and 1551; a text that ends early gives fewer
        // characters.
        angaben.version = text.mid(v + versionKey.size(), 4);
    }
    const QString buildKey = QStringLiteral("(build:");
    const qsizetype b = text.indexOf(buildKey);
    if (b >= 0) {
        QString digits = text.mid(b + buildKey.size());
        const qsizetype close = digits.indexOf(u')');
        if (close >= 0)
            digits.truncate(close);
        bool ok = false;
        // Fails on other characters and on values beyond 32 bits, which leaves the build at 0.
        const uint value = digits.toUInt(&ok, 10);
        if (ok)
            angaben.build = value;
    }
    return angaben;
}

void migriere(uint32_t build)
{
    // Build 0, a header without a number, counts as oldest and passes both tests; build 1000
    // passes only the second.
    if (build < 928 && Ist_KSL48A() && AGD.KSLVersion == KSLVersionTest)
        AGD.ATyp = ATypNurPlanung;
    if (build < 1551) {
        for (STAMM_TYP& group : SigGrpStamm) {
            if (group.Farbfolge > 1)
                group.Farbfolge = 0;
        }
    }
}

qint64 freierPlatz(const QString& file)
{
    const QString folder = folderOf(file);
    if (installed())
        return installed()(folder);
    return systemFreeSpace(folder);
}

QString laufwerk(const QString& file)
{
    const QString folder = folderOf(file);
    const QStorageInfo volume(folder);
    return volume.isValid() ? volume.rootPath() : folder;
}

// Returns the previous query, so a caller can put it back afterwards.
FreeSpaceQuery setFreeSpaceQuery(FreeSpaceQuery query)
{
    return std::exchange(installed(), std::move(query));
}

} // namespace DatenDateiBefehle
