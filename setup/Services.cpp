/*
 * Gathers the helpers the setup run leans on: version texts, sizes and free space, paths and
 * folders, processes, shortcuts and restart. Windows paths go through state.Platform.paths.toHost
 * before Qt touches the disk, while processes, special folders and restarts are asked of the other
 * parts of state.Platform. Most functions only read the run state. ParseVersion and
 * GreatestVersion overwrite its two version slots, and IsProgramRunning stores the process id it
 * found, so a caller must use those values before the next such call.
 */
#include "Services.h"

#include "Prerequisites.h"

#include "CommandLine.h"
#include "SetupState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>
#include <QUuid>

#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/statvfs.h>

namespace setup {

namespace {

quint32 readLe32(const QByteArray& bytes, qsizetype at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData() + at);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

} // namespace

QString FileVersion(const SetupState& state, const QString& path)
{
    QFile file(state.Platform.paths.toHost(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // The fixed block: signature, structure version 1.0, then the file version as two words.
    static const QByteArray signature("\xBD\x04\xEF\xFE", 4);
    for (qsizetype at = bytes.indexOf(signature); at >= 0; at = bytes.indexOf(signature, at + 1)) {
        // The block needs 16 bytes from the signature to the end of its second version word. Later
        // matches lie even nearer the end, so the search can stop here.
        if (at + 16 > bytes.size())
            break;
        // The four signature bytes can turn up by chance in code or data, so a match without
        // structure version 1.0 behind it is passed over and the search goes on.
        if (readLe32(bytes, at + 4) != 0x00010000)
            continue;
        const quint32 ms = readLe32(bytes, at + 8);
        const quint32 ls = readLe32(bytes, at + 12);
        return QStringLiteral("%1.%2.%3.%4").arg(ms >> 16).arg(ms & 0xFFFF).arg(ls >> 16).arg(ls & 0xFFFF);
    }
    return {};
}

// Commas, underscores and the first hyphen count as dots, and whatever else is neither digit nor
// dot is dropped: "v1,2_3-4" gives 1, 2, 3, 4. Missing parts stay 0, and parts after the fourth
// are ignored.
VersionNumbers ParseVersionNumbers(const QString& input, bool foldDoubleDots)
{
    VersionNumbers numbers = {0, 0, 0, 0};
    QString text = input;
    const qsizetype hyphen = text.indexOf(u'-');
    if (hyphen >= 0)
        text[hyphen] = u'.';
    text.replace(u',', u'.').replace(u'_', u'.');
    if (foldDoubleDots && text.contains(QLatin1String("..")))
        text.replace(QLatin1String(".."), QLatin1String("."));
    QString kept;
    for (QChar c : text)
        if (c == u'.' || (c >= u'0' && c <= u'9'))
            kept += c;
    if (kept.isEmpty())
        return numbers;
    // The closing dot lets the loop cut the last number like the others: "1.2" becomes "1.2.",
    // gives 1 and 2, and then leaves an empty text that ends the loop.
    if (!kept.endsWith(u'.'))
        kept += u'.';
    for (int i = 0; i < 4; ++i) {
        const qsizetype dot = kept.indexOf(u'.');
        if (dot < 0)
            break;
        bool ok = false;
        const int n = kept.left(dot).toInt(&ok);
        // An empty part, or one too large for an int, counts as 0. Without folding, "1..3"
        // therefore reads as 1, 0, 3, 0.
        numbers[size_t(i)] = ok ? n : 0;
        kept.remove(0, dot + 1);
    }
    return numbers;
}

void ParseVersion(SetupState& state, const QString& text, bool slotA)
{
    const VersionNumbers n = ParseVersionNumbers(text, HasSetupOption(state, QStringLiteral("-doubledots")));
    int* slot = slotA ? state.VersionA : state.VersionB;
    for (int i = 0; i < 4; ++i)
        slot[i] = n[size_t(i)];
}

// Slot A holds the best version so far and slot B the candidate, so both slots are overwritten
// once there are two or more names. On a tie the earlier name stays, and "0" comes back when no
// name is above 0.0.0.0. A single name is returned as it is, without parsing.
QString GreatestVersion(SetupState& state, const QStringList& names)
{
    if (names.isEmpty())
        return {};
    if (names.size() == 1)
        return names.first();
    QString result = QStringLiteral("0");
    ParseVersion(state, result, true);
    for (const QString& name : names) {
        ParseVersion(state, name, false);
        for (int i = 0; i < 4; ++i) {
            if (state.VersionB[i] == state.VersionA[i])
                continue;
            if (state.VersionB[i] > state.VersionA[i]) {
                result = name;
                ParseVersion(state, result, true);
            }
            // The first number that differs decides, whichever side is greater: 1.10 beats 1.9 at
            // the second number, and the rest is not looked at.
            break;
        }
    }
    return result;
}

// Units step by 1024, and the largest one that fits is taken: 1536 gives "1.50 KB", 1023 gives
// "1023 bytes". With "-roundsize" the decimals go, and halves round to the even number, so 2560
// bytes, or 2.5 KB, give "2 KB".
QString SizeText(const SetupState& state, qint64 bytes)
{
    const bool round = HasSetupOption(state, QStringLiteral("-roundsize"));
    auto number = [&](double value) {
        // Half to even, the rounding of the system's formatting.
        const double scale = round ? 1.0 : 100.0;
        const double rounded = std::nearbyint(value * scale) / scale;
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, round ? "%.0f" : "%.2f", rounded);
        return QString::fromLatin1(buffer).replace(u'.', QLocale().decimalPoint());
    };
    if (bytes >= 1073741824)
        return number(double(bytes) / 1073741824.0) + QStringLiteral(" GB");
    if (bytes >= 1048576)
        return number(double(bytes) / 1048576.0) + QStringLiteral(" MB");
    if (bytes >= 1024)
        return number(double(bytes) / 1024.0) + QStringLiteral(" KB");
    if (bytes != 0)
        return QString::number(bytes) + QStringLiteral(" bytes");
    return QStringLiteral("0 byte");
}

// Only paths that start with a drive letter and a colon are measured; a share path gives 0, the
// same answer as a failure.
qint64 FreeSpace(const SetupState& state, const QString& path)
{
    if (path.size() < 2 || path[1] != u':')
        return 0;
    // Every drive is a folder of the one tree: a drive not made yet has the space of the
    // volume that will hold it.
    QString folder = state.Platform.paths.toHost(path.left(2) + u'\\');
    if (folder.isEmpty())
        return 0;
    // Climbs to the nearest folder that exists. The test for a parent equal to the folder itself
    // ends the climb at the top, where it would otherwise loop forever.
    while (!QFileInfo(folder).isDir()) {
        const QString parent = QFileInfo(folder).path();
        if (parent == folder)
            return 0;
        folder = parent;
    }
    const QStorageInfo info(folder);
    if (info.isValid() && info.isReady())
        return info.bytesAvailable();
    // The mount table does not show every volume (a chroot hides the one it lives on); the
    // file system itself still tells the room of any folder on it.
    struct statvfs volume {};
    if (::statvfs(QFile::encodeName(folder).constData(), &volume) != 0)
        return 0;
    // f_bavail counts the blocks open to ordinary users, without those reserved for root, in units
    // of f_frsize.
    return qint64(volume.f_bavail) * qint64(volume.f_frsize);
}

// Paths below 260 characters and those already prefixed pass unchanged. For a share, mid(1) drops
// one of the two leading backslashes, so "\\server\share" becomes "\\?\UNC\server\share".
QString LongPathPrefix(const SetupState& state, const QString& path)
{
    if (state.NoPrefix || path.size() < 260 || path.startsWith(QLatin1String("\\\\?")))
        return path;
    if (path.startsWith(QLatin1String("\\\\")))
        return QStringLiteral("\\\\?\\UNC") + path.mid(1);
    return QStringLiteral("\\\\?\\") + path;
}

// An empty result means that the path does not exist. With "-nospathconvert" the path comes back
// without that check.
QString LongPathName(const SetupState& state, const QString& path)
{
    if (HasSetupOption(state, QStringLiteral("-nospathconvert")))
        return path;
    // This file system keeps no short names, so an existing path already is its long form.
    return QFileInfo::exists(state.Platform.paths.toHost(path)) ? path : QString();
}

QString SpecialFolder(const SetupState& state, int csidl)
{
    return state.Platform.system.specialFolder(csidl);
}

QString TempFolder(const SetupState& state)
{
    QString folder = state.Platform.system.tempFolder;
    while (folder.endsWith(u'\\'))
        folder.chop(1);
    return folder;
}

QString EnvironmentValue(const QString& name)
{
    return qEnvironmentVariable(name.toLocal8Bit().constData());
}

QString NewGuid()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

// Returns the first match in the order of the process list. With the installation folder
// "C:\App\", the bare name "app.exe" is looked up as "C:\App\app.exe" in its host form.
qint32 FindProcessId(const SetupState& state, const QString& file)
{
    // A program is the one at this path, run by this user: a program of the same name
    // elsewhere on the machine, or another user's, belongs to someone else. A bare name is
    // the program of that name in the installation folder.
    const bool bareName = !file.contains(u'\\') && !file.contains(u'/') && !file.contains(u':');
    // Without an installation folder a bare name would turn into a path at the root, so the answer
    // is 0 at once.
    if (bareName && state.InstallDir.trimmed().isEmpty())
        return 0;
    QString folder = state.InstallDir.trimmed();
    while (folder.endsWith(u'\\'))
        folder.chop(1);
    const QString wanted = state.Platform.paths.toHost(bareName ? folder + u'\\' + file : file);
    if (wanted.isEmpty())
        return 0;
    for (const RunningProcess& p : state.Platform.processes.running()) {
        // The tree's names are this system's names: "SLEEP" and "sleep" are two programs.
        if (p.sameUser && p.executable == wanted)
            return qint32(p.pid);
    }
    return 0;
}

// The setup program's own file name counts as not running, so it does not find itself. In that
// case, and for an empty name, FoundProcessId keeps its earlier value.
bool IsProgramRunning(SetupState& state, const QString& file)
{
    const QString trimmed = file.trimmed();
    if (trimmed.isEmpty() || trimmed.compare(ExtractFileName(state.SetupExe), Qt::CaseInsensitive) == 0)
        return false;
    state.FoundProcessId = FindProcessId(state, trimmed);
    return state.FoundProcessId != 0;
}

// The pause follows whether or not the kill succeeded, so each call holds up the caller.
bool KillProcess(const SetupState& state, qint64 id)
{
    const bool ended = state.Platform.processes.kill(id);
    state.Platform.processes.sleep(1000);
    return ended;
}

bool IsAdminOrPowerUser(const SetupState& state)
{
    // 544 and 547 are the well-known Windows group numbers of Administrators and Power Users.
    return IsMemberOfGroup(state, 544) || IsMemberOfGroup(state, 547);
}

// Sets the "run as administrator" bit in the shortcut's header. The link flags are four bytes from
// offset 20, low byte first, so bit 13 (0x2000) is 0x20 in the byte at offset 21. The other bits
// of that byte are kept.
bool SetShortcutRunAsAdmin(const SetupState& state, const QString& lnkFile)
{
    QFile file(state.Platform.paths.toHost(lnkFile));
    if (!file.open(QIODevice::ReadWrite) || !file.seek(21))
        return false;
    char flags = 0;
    if (file.read(&flags, 1) != 1)
        return false;
    flags = char(flags | 0x20);
    // Reading moved the position on by one, so it has to go back to 21 before the write.
    return file.seek(21) && file.write(&flags, 1) == 1 && file.flush();
}

void RestartWindows(const SetupState& state)
{
    // The second request, with true, is made only when the first one was refused.
    if (!state.Platform.processes.reboot(false))
        state.Platform.processes.reboot(true);
}

// Splits at the last backslash or colon; "/" is no separator here. "C:\App\a.txt" gives "C:\App",
// "C:\a.txt" gives "C:\", "C:a.txt" gives "C:", and a bare name gives an empty text.
QString ExtractFileDir(const QString& path)
{
    const qsizetype sep = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u':'));
    if (sep < 0)
        return {};
    QString dir = path.left(sep + 1);
    const bool driveRoot = dir.size() == 3 && dir[1] == u':';
    if (dir.endsWith(u'\\') && !driveRoot && dir.size() > 1 && !dir.endsWith(QLatin1String(":\\")))
        dir.chop(1);
    return dir;
}

QString ExtractFileName(const QString& path)
{
    const qsizetype sep = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u':'));
    return path.mid(sep + 1);
}

// Works from the top level down, so each folder finds its parent in place and created hears of
// parents before children. When a level fails, those above it stay and have already been reported.
QString CreateFolderLevels(const SetupState& state, const QString& path, const std::function<void(const QString&)>& created,
                           QString* why)
{
    const PathMap& paths = state.Platform.paths;
    const auto refused = [&](const QString& folder, int error) {
        // Some failures leave errno at 0, which would read as success; they are reported as access
        // denied instead.
        if (why)
            *why = QString::fromLocal8Bit(std::strerror(error != 0 ? error : EACCES));
        return folder;
    };
    const bool folderItself = path.endsWith(u'\\') || path.endsWith(u'/');
    const QString full = paths.fullPath(path);
    if (full.isEmpty())
        return refused(path, ENOENT);
    const QString folder = folderItself ? full : ExtractFileDir(full);
    // The drive or share itself is where the tree begins, never a folder of the package.
    qsizetype top = 3;
    // For "\\server\share\App" the second search finds the backslash after "share" at 14, so top
    // is 15 and the start is "\\server\share\". A drive path starts after "C:\", at 3.
    if (folder.startsWith(QLatin1String("\\\\"))) {
        const qsizetype share = folder.indexOf(u'\\', folder.indexOf(u'\\', 2) + 1);
        top = share < 0 ? folder.size() : share + 1;
    }
    const QString start = folder.left(top);
    const QString startHost = paths.toHost(start);
    errno = 0;
    // The start is made without a call to created, so it does not count among the folders this
    // call made.
    if (startHost.isEmpty() || !QDir().mkpath(startHost))
        return refused(start, startHost.isEmpty() ? ENOENT : errno);
    // The closing backslash makes the last folder a level like the others: "C:\App\Data\" yields
    // "C:\App", then "C:\App\Data".
    const QString levels = folder.endsWith(u'\\') ? folder : folder + u'\\';
    for (qsizetype at = levels.indexOf(u'\\', top); at > 0; at = levels.indexOf(u'\\', at + 1)) {
        const QString level = levels.left(at);
        if (WindowsFolderExists(state, level))
            continue;
        const QString host = paths.toHost(LongPathPrefix(state, level));
        if (host.isEmpty())
            return refused(level, ENOENT);
        if (paths.faulted(level))
            return refused(level, EACCES);
        // Cleared so that a code left by an earlier call is not reported as the cause of this
        // failure.
        errno = 0;
        if (!QDir().mkdir(host))
            return refused(level, errno);
        created(level);
    }
    return {};
}

bool WindowsFileExists(const SetupState& state, const QString& path)
{
    return QFileInfo(state.Platform.paths.toHost(path)).isFile();
}

bool WindowsFolderExists(const SetupState& state, const QString& path)
{
    return QFileInfo(state.Platform.paths.toHost(path)).isDir();
}

} // namespace setup
