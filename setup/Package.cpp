#include "Package.h"

#include "IniDocument.h"
#include "Launcher.h"
#include "Services.h"
#include "SetupMessages.h"
#include "SetupState.h"
#include "RunLock.h"
#include "ZipReader.h"
#include "platform/PathMap.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>
#include <cstring>
#include <vector>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace setup {

namespace {

// Reads at one position; false on a short read.
bool readExactly(QIODevice& file, qint64 position, char* out, qint64 count)
{
    return file.seek(position) && file.read(out, count) == count;
}

// D as exactly ten decimal digits; 0 for anything else.
quint64 tenDigits(const char* text)
{
    quint64 value = 0;
    for (int i = 0; i < 10; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return 0;
        value = value * 10 + quint64(text[i] - '0');
    }
    return value;
}

constexpr qint64 kGroup = 64;

using Bytes16 = unsigned char __attribute__((vector_size(16)));

Bytes16 load16(const char* at)
{
    Bytes16 v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

// Whether "ZYX" may start at one of the 64 positions from at (reads 66 bytes).
bool mayHoldMagic(const char* at)
{
    Bytes16 hit{};
    for (int i = 0; i < int(kGroup); i += 16)
        hit |= (load16(at + i) == 'Z') & (load16(at + i + 1) == 'Y') & (load16(at + i + 2) == 'X');
    quint64 halves[2];
    std::memcpy(halves, &hit, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

} // namespace

PackageTrailer FindPackageTrailer(QIODevice& file, qint64 lowest)
{
    PackageTrailer result;
    const qint64 size = file.size();
    // Offsets are 32-bit in the package format.
    if (size < kTrailerLength || size > qint64(0xFFFFFFFF))
        return result;
    const qint64 top = size - kTrailerLength;
    if (top < lowest)
        return result;

    // Blocks are read from the end backwards; each overlaps the one above by the trailer's
    // length so a trailer across a block border is still seen whole.
    constexpr qint64 kBlock = qint64(1) << 20;
    std::vector<char> buffer(size_t(std::min(kBlock, size) + kTrailerLength));
    qint64 blockEnd = top + 1; // candidate positions below this are still to test
    while (blockEnd > lowest) {
        const qint64 blockStart = std::max(lowest, blockEnd - kBlock);
        const qint64 readLength = std::min(size, blockEnd + kTrailerLength - 1) - blockStart;
        if (!readExactly(file, blockStart, buffer.data(), readLength))
            return result;
        // Sixty-four candidate positions are compared at once; only a group holding a "ZYX" is
        // looked at byte by byte, from its top down, as the backward scan meets them.
        const char* const base = buffer.data();
        qint64 groupEnd = blockEnd - blockStart;
        while (groupEnd > 0) {
            const qint64 groupStart = std::max<qint64>(0, groupEnd - kGroup);
            if (groupEnd - groupStart == kGroup && !mayHoldMagic(base + groupStart)) {
                groupEnd = groupStart;
                continue;
            }
            for (qint64 i = groupEnd - 1; i >= groupStart; --i) {
                const char* at = base + i;
                if (at[0] != 'Z' || at[1] != 'Y' || at[2] != 'X')
                    continue;
                const qint64 p = blockStart + i;
                const quint64 d = tenDigits(at + 4);
                if (d <= 1 || d > quint64(p))
                    continue;
                result.found = true;
                result.elevate = at[3] == '1';
                result.position = quint32(p);
                result.size = quint32(d);
                return result;
            }
            groupEnd = groupStart;
        }
        blockEnd = blockStart;
    }
    return result;
}

QString ChooseSetupTempDir(const SetupState& state)
{
    const QString base = TempFolder(state) + QStringLiteral("\\QXTMP");
    for (int i = 0; i <= 20; ++i) {
        const QString candidate = base + QString::number(i);
        if (!QFileInfo::exists(state.Platform.paths.toHost(candidate)))
            return candidate;
    }
    return base + QStringLiteral("20");
}

QString TakeSetupTempDir(SetupState& state, QString* why)
{
    // Access refused is what the message says anyway; any other cause (a read-only or full
    // volume) is named.
    const auto refused = [&](int error) {
        if (why && error != 0 && error != EACCES && error != EPERM)
            *why = QString::fromLocal8Bit(std::strerror(error));
        return QString();
    };
    const QString temp = TempFolder(state);
    const QString tempHost = state.Platform.paths.toHost(temp);
    errno = 0;
    if (tempHost.isEmpty() || !QDir().mkpath(tempHost))
        return refused(errno);
    // Sweeping and taking do not interleave with another run's: a folder is held before
    // another run can look at it.
    const FolderGuard guard(tempHost);
    static const QRegularExpression numbered(QStringLiteral("^QXTMP\\d+$"));
    for (const QFileInfo& info : QDir(tempHost).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (info.isSymLink() || !numbered.match(info.fileName()).hasMatch() || !TakeAbandonedFolder(info.filePath()))
            continue;
        DeleteFolderTree(state, temp + u'\\' + info.fileName());
        ReleaseFolderLock(info.filePath());
    }
    for (int i = 0; i <= 20; ++i) {
        const QString candidate = temp + QStringLiteral("\\QXTMP") + QString::number(i);
        const QString host = state.Platform.paths.toHost(candidate);
        // Made in one step: of two runs that chose the same number, one gets it, the other
        // goes on to the next.
        if (::mkdir(QFile::encodeName(host).constData(), 0700) == 0) {
            HoldFolderLock(host);
            return candidate;
        }
        if (errno != EEXIST)
            return refused(errno);
    }
    return {};
}

int ExtractSetupData(SetupState& state, QIODevice& file, const PackageTrailer& trailer, QString* reason)
{
    const QString folder = state.Platform.paths.toHost(state.SetupTempDir);
    const qint64 start = qint64(trailer.position) - qint64(trailer.size);
    QDir().mkpath(QFileInfo(folder).absolutePath());
    // The folder is this run's: taken before, or made now; one that exists is another run's.
    if (!file.seek(start) || !(HoldsFolderLock(folder) || QDir().mkdir(folder)))
        return 21;
    // Only this user may read what the package brings and what the wizard hands over.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    const QString zipPath = folder + QStringLiteral("/qxsetup.zip");
    {
        QFile zip(zipPath);
        // A full or read-only volume is told as the system tells it, not as "access denied".
        const auto notWritten = [&](const QFileDevice& failed) {
            if (reason)
                *reason = failed.errorString();
            return 22;
        };
        if (!zip.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return notWritten(zip);
        char block[4096];
        qint64 left = trailer.size;
        while (left > 0) {
            const qint64 got = file.read(block, std::min<qint64>(sizeof block, left));
            if (got <= 0) {
                if (reason)
                    *reason = QStringLiteral("cannot read the setup file");
                return 22;
            }
            if (zip.write(block, got) != got)
                return notWritten(zip);
            left -= got;
            if (got < qint64(sizeof block))
                break;
        }
        if (!zip.flush())
            return notWritten(zip);
    }

    ZipReader reader;
    // What the archive itself is at fault for is told as such; a refusal of the file system
    // keeps the code's own text.
    const auto refused = [&] {
        if (reason && reader.archiveAtFault())
            *reason = reader.error() + QStringLiteral(" (the setup data of ") + ExtractFileName(state.SetupExe) + u')';
        return 23;
    };
    // The reader refuses names with ".." or a drive or root, so nothing lands outside the folder.
    if (!reader.open(zipPath))
        return refused();
    const QString cleanFolder = QDir::cleanPath(folder);
    // A link entry would be written as a file of the link's text; the setup data has none, as
    // the payload has none.
    for (const ZipEntry& entry : reader.entries()) {
        if (!entry.isLink())
            continue;
        if (reason)
            *reason = QStringLiteral("link entries are not unpacked: ") + entry.name + QStringLiteral(" (the setup data of ")
                + ExtractFileName(state.SetupExe) + u')';
        return 23;
    }
    for (const ZipEntry& entry : reader.entries()) {
        const QString target = QDir::cleanPath(cleanFolder + u'/' + QString(entry.name).replace(u'\\', u'/'));
        if (!target.startsWith(cleanFolder + u'/'))
            return 23;
        if (entry.isFolder()) {
            if (!QDir().mkpath(target))
                return 23;
            continue;
        }
        if (!QDir().mkpath(QFileInfo(target).absolutePath()))
            return 23;
        QFile out(target);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 23;
        const bool written = reader.extract(entry, out) && out.flush();
        out.close();
        if (!written || out.error() != QFileDevice::NoError) {
            out.remove();
            return refused();
        }
    }
    reader.close();
    if (!QFile::remove(zipPath))
        return 23;
    return 0;
}

QByteArray ReadPackagedSetupFile(const QString& hostPackage, const QString& name)
{
    QFile file(hostPackage);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const PackageTrailer trailer = FindPackageTrailer(file);
    if (!trailer.found)
        return {};
    file.close();
    ZipReader reader;
    if (!reader.open(hostPackage, qint64(trailer.position) - qint64(trailer.size), trailer.size))
        return {};
    // The entry is found by the name it is placed under, as the unpacked setup data is.
    const QString wanted = ZipReader::placedName(name);
    for (const ZipEntry& entry : reader.entries()) {
        QByteArray data;
        if (!entry.isFolder() && ZipReader::placedName(entry.name) == wanted && reader.read(entry, &data))
            return data;
    }
    return {};
}

QString ExtraVarFromFileName(const QString& fileName, bool cutAtBracket)
{
    QString name = fileName;
    qsizetype at = name.indexOf(u'_');
    if (at < 0)
        at = name.indexOf(u'-');
    if (at < 0)
        return {};
    name.remove(0, at + 1);
    const qsizetype exe = name.indexOf(QLatin1String(".EXE"), 0, Qt::CaseInsensitive);
    name = exe < 0 ? QString() : name.left(exe);
    if (const qsizetype bracket = name.indexOf(QLatin1String(" (")); bracket >= 0)
        name.truncate(bracket);
    if (cutAtBracket)
        if (const qsizetype bracket = name.indexOf(u'('); bracket >= 0)
            name.truncate(bracket);
    return name;
}

namespace {

// One lock (and journal) per user and key: the user's temporary folder is the user's own.
QString installationFile(const SetupState& state, const QString& key, const char* extension)
{
    const QByteArray hash = QCryptographicHash::hash(key.toUpper().toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return state.Platform.paths.toHost(TempFolder(state) + QStringLiteral("\\QXSETUP-") + QString::fromLatin1(hash) + QLatin1String(extension));
}

QString productKey(const IniDocument& setupData)
{
    const QString setup = QStringLiteral("Setup");
    const QString guid = setupData.readString(setup, QStringLiteral("GUID")).trimmed();
    return QStringLiteral("product:") + (guid.isEmpty() ? setupData.readString(setup, QStringLiteral("AppName")).trimmed() : guid);
}

bool holdLock(const QString& hostPath)
{
    if (hostPath.isEmpty())
        return true;
    QDir().mkpath(QFileInfo(hostPath).absolutePath());
    return HoldFileLock(hostPath);
}

} // namespace

bool HoldInstallationLock(SetupState& state, const IniDocument& setupData)
{
    return holdLock(installationFile(state, productKey(setupData), ".lock"));
}

bool HoldInstallFolderLock(SetupState& state)
{
    const QString folder = state.Platform.paths.fullPath(state.InstallDir);
    return folder.isEmpty() || holdLock(installationFile(state, QStringLiteral("folder:") + folder, ".lock"));
}

QString InstallationJournal(const SetupState& state, const IniDocument& setupData)
{
    return installationFile(state, productKey(setupData), ".journal");
}

void RefuseSecondRun(SetupState& state)
{
    const QString text = QLatin1String(kSecondRunText);
    if (!state.SilentMode)
        ShowSetupMessage(text, ExtractFileName(state.SetupExe), MB_OK | MB_ICONERROR);
    std::fprintf(stderr, "Error=%s\n", qPrintable(QString(text).replace(QLatin1String("\r\n"), QLatin1String(" "))));
    // Only what this run made goes: its own temporary folder, never the other run's log.
    const QString tempHost = state.Platform.paths.toHost(state.SetupTempDir);
    if (state.SetupTempDir.contains(QLatin1String("QXTMP")) && HoldsFolderLock(tempHost))
        DeleteFolderTree(state, state.SetupTempDir);
    EndProcessNow(kSecondRunExitCode);
}

QString FatalStartErrorText(int code, const QString& reason)
{
    const QString head = QStringLiteral("Error code: ") + QString::number(code) + QStringLiteral("\r\n\r\n");
    // The package, not the file system, refused: the text says what is wrong with it.
    if (code == 23 && !reason.isEmpty())
        return head + QStringLiteral("Unable to extract files to temporary directory.\r\n\r\n") + reason
            + QStringLiteral("\r\n\r\nPlease obtain a new copy of the file.");
    switch (code) {
    case 1:
        return QStringLiteral("The setup file is corrupted.\r\n\r\nError code: 1\r\n\r\nPlease obtain a new copy of the file.");
    case 4: return head + QStringLiteral("Language file was not found.");
    case 21:
        return head + QStringLiteral("Unable to create temporary directory. ") + (reason.isEmpty() ? QStringLiteral("Access denied") : reason)
            + QStringLiteral(". Please try again.");
    case 22:
        return head + QStringLiteral("Unable to create temporary ZIP file. ") + (reason.isEmpty() ? QStringLiteral("Access denied") : reason)
            + QStringLiteral(". Please try again.");
    case 23: return head + QStringLiteral("Unable to extract files to temporary directory. Access denied. Please try again.");
    case 100: return QStringLiteral("Access denied. Please try again.");
    default: return QStringLiteral("Error code: ") + QString::number(code);
    }
}

void FatalStartError(SetupState& state, int code, const QString& reason)
{
    const QString text = FatalStartErrorText(code, reason);
    if (!state.SilentMode)
        ShowSetupMessage(text, ExtractFileName(state.SetupExe), MB_OK | MB_ICONERROR);
    AppendLog(state, QStringLiteral("Halt=") + QString::number(code) + u'-' + text);
    if (!reason.isEmpty())
        AppendLog(state, QStringLiteral("Error=") + reason);
    std::fprintf(stderr, "%s\n", qPrintable(QString(text).replace(QLatin1String("\r\n"), QLatin1String(" "))));
    // Nobody saw a box in a silent run: its log is kept.
    if (state.SilentMode)
        state.ErrorInstall = true;
    if (!state.ElevatedRun)
        FinishRun(state);
    EndProcessNow(code);
}

void EndProcessNow(int code)
{
    // The locks go with the process anyway; their files go with them.
    ReleaseFileLocks();
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(code & 0xFF);
}

void TakeStateSection(IniDocument& target, const IniDocument& handedOver)
{
    const QString setupSection = QStringLiteral("Setup");
    // What the wizard and its start checks decided; the rest of [Setup] is the package's.
    for (const char* key : {"SilentInstall", "TotalSize", "IfInstalled", "InstallLevel", "InstallDir", "ProgramGroup", "MainExe",
                            "UninstallFile", "GUID", "DialogUserInfo"}) {
        const QString name = QLatin1String(key);
        if (handedOver.hasKey(setupSection, name))
            target.writeString(setupSection, name, handedOver.readString(setupSection, name));
    }
    for (const char* section : {"Install", "SetupComponents", "VariablesResult"}) {
        const QString name = QLatin1String(section);
        target.eraseSection(name);
        for (const QString& key : handedOver.keys(name))
            target.writeString(name, key, handedOver.readString(name, key));
    }
}

bool SaveStateFile(const IniDocument& data, const QString& hostPath)
{
    QFile::remove(hostPath);
    {
        QFile file(hostPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return false;
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return data.save(hostPath) && QFile::setPermissions(hostPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

uint InvokingUserId()
{
    // A child started through pkexec runs as root for the user named here.
    bool ok = false;
    const uint uid = qEnvironmentVariable("PKEXEC_UID").toUInt(&ok);
    return ok && ::geteuid() == 0 ? uid : uint(::geteuid());
}

bool IsOwnerOnlyFile(const QString& hostPath)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(hostPath).constData(), &info) != 0)
        return false;
    return S_ISREG(info.st_mode) && (info.st_mode & 077) == 0 && info.st_uid == InvokingUserId();
}

void GiveToInvokingUser(const QString& hostPath)
{
    const uint uid = InvokingUserId();
    if (uid != uint(::geteuid()) && ::chown(QFile::encodeName(hostPath).constData(), uid, gid_t(-1)) != 0)
        std::perror("chown");
}

namespace {

// The environment a child started through pkexec needs and does not get: the folder tree,
// the user's folders and name, the display, and the box and window logs of unattended runs.
constexpr const char* kHandedOverVariables[] = {PathMap::kRootVariable, "HOME", "TMPDIR", "USER", "DISPLAY", "XAUTHORITY",
                                                "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "QT_QPA_PLATFORM", "KV_SETUP_BOX_LOG",
                                                "KV_SETUP_WINDOW_LOG"};

} // namespace

bool WriteHandOverFile(const QString& hostPath, const QString& root)
{
    IniDocument doc;
    const QString section = QStringLiteral("Environment");
    for (const char* name : kHandedOverVariables) {
        const QString value = qstrcmp(name, PathMap::kRootVariable) == 0 ? root : qEnvironmentVariable(name);
        if (!value.isEmpty())
            doc.writeString(section, QLatin1String(name), value);
    }
    return SaveStateFile(doc, hostPath);
}

bool ApplyHandOverFile(const QString& hostPath)
{
    if (!IsOwnerOnlyFile(hostPath))
        return false;
    IniDocument doc;
    if (!doc.load(hostPath, IniDocument::Encoding::Utf8))
        return false;
    QFile::remove(hostPath);
    const QString section = QStringLiteral("Environment");
    for (const char* name : kHandedOverVariables) {
        if (doc.hasKey(section, QLatin1String(name)))
            qputenv(name, doc.readString(section, QLatin1String(name)).toLocal8Bit());
    }
    return true;
}

} // namespace setup
