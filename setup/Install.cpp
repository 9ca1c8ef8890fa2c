#include "Install.h"

#include "CommandLine.h"
#include "Commands.h"
#include "Components.h"
#include "DataFile.h"
#include "Expander.h"
#include "Launcher.h"
#include "SetupData.h"
#include "SetupDialogs.h"
#include "SetupMessages.h"
#include "SetupKeys.h"
#include "SetupState.h"
#include "Services.h"
#include "ShellSteps.h"
#include "SystemSteps.h"
#include "UninstallData.h"
#include "Versions.h"
#include "ZipReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace setup {

namespace {

constexpr qint64 kCopyBlock = 4096;

// The file being written, straight to its descriptor: what the system said when a write or
// the close failed is kept in its own words. (A buffered file that wrote part of a block
// before the volume filled up tells only "Unknown error".)
class FileSink : public QIODevice {
public:
    explicit FileSink(const QString& path)
    {
        m_fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (m_fd < 0)
            m_error = errno;
        else
            QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    ~FileSink() override { finish(); }
    bool opened() const { return m_fd >= 0; }
    // Closes the file; false when any write or the close failed.
    bool finish()
    {
        if (m_fd >= 0) {
            if (::close(m_fd) != 0 && m_error == 0)
                m_error = errno;
            m_fd = -1;
            QIODevice::close();
        }
        return m_error == 0;
    }
    QString why() const { return QString::fromLocal8Bit(std::strerror(m_error != 0 ? m_error : EIO)); }
    // Whether the system refused for want of rights rather than of room or a writable volume.
    bool denied() const { return m_error == EACCES || m_error == EPERM; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        qint64 done = 0;
        while (done < size) {
            const ssize_t n = ::write(m_fd, data + done, size_t(size - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                m_error = n < 0 ? errno : ENOSPC;
                return -1;
            }
            done += n;
        }
        return done;
    }

private:
    int m_fd = -1;
    int m_error = 0;
};


QString installText(const SetupState& state, const char* number, const char* fallback)
{
    return state.LanguageFile.readString(QStringLiteral("Install"), QLatin1String(number), QLatin1String(fallback));
}

QString messageText(const SetupState& state, const char* number, const char* fallback = "")
{
    return state.LanguageFile.readString(QStringLiteral("Messages"), QLatin1String(number), QLatin1String(fallback));
}

int errorBox(const SetupState& state, const QString& text, int buttons)
{
    return ShowSetupMessage(ExpandText(state, text), state.AppNameVersion, buttons | MB_ICONERROR);
}

QString tempPath(const SetupState& state, const QString& name)
{
    return state.SetupTempDir + u'\\' + name;
}

// What the reader found, with the archive it found it in.
QString payloadCause(const SetupState& state, const QString& cause)
{
    return cause + QStringLiteral(" (the payload of ") + ExtractFileName(state.SetupExe) + u')';
}

// One run of the procedure: the open payload archive and what the loop keeps between files.
struct Installer {
    SetupState& state;
    IInstallView& view;
    ZipReader zip;
    bool zipOpen = false;
    int shownProgress = -1;
    qint64 totalFiles = 0;
    qint64 sourceFiles = 0;
    qint64 uninstallIndex = -1;
    bool skippedBefore = false;
    // The package's uninstaller, read whole before anything is installed.
    QByteArray uninstaller{};
    std::optional<ZipEntry> uninstallerEntry{};

    void title(const char* number, const char* fallback)
    {
        view.setTitle(installText(state, number, fallback));
        view.processEvents();
    }
    void progress(int value)
    {
        if (value == shownProgress)
            return;
        shownProgress = value;
        view.setProgress(value);
    }
    const ZipEntry* entry(qint64 number) const
    {
        const QString name = QString::number(number);
        for (const ZipEntry& e : zip.entries())
            if (e.name == name)
                return &e;
        return nullptr;
    }
};

// Writes one entry of the open payload to the target; false with the cause, and the fault
// set when the package itself is at fault.
bool writeEntry(Installer& run, const ZipEntry& entry, const QString& target, bool keepTime, bool keepAttributes,
                const QString& targetHost, QString* cause, ZipFault* fault)
{
    SetupState& state = run.state;
    if (state.Platform.paths.faulted(target)) {
        *fault = ZipFault::None;
        *cause = QStringLiteral("cannot write the file");
        return false;
    }
    const QString host = targetHost.isEmpty() ? state.Platform.paths.toHost(LongPathPrefix(state, target)) : targetHost;
    return WriteZipEntry(run.zip, entry, host, keepTime, keepAttributes, cause, fault);
}

bool writeEntry(Installer& run, const ZipEntry& entry, const QString& target)
{
    QString cause;
    ZipFault fault = ZipFault::None;
    return writeEntry(run, entry, target, false, false, {}, &cause, &fault);
}

// The uninstaller was read and checked before the first file: a rollback never depends on
// an entry that turns out damaged half-way.
void extractUninstaller(Installer& run)
{
    if (run.state.UpdateMode || run.uninstallIndex == -1 || !run.uninstallerEntry)
        return;
    QString cause;
    const QString target = tempPath(run.state, QStringLiteral("Uninstall.exe"));
    WriteEntryFile(run.state.Platform.paths.toHost(target), run.uninstaller, *run.uninstallerEntry, false, false, &cause);
}

[[noreturn]] void abortWithUninstaller(Installer& run, int code)
{
    extractUninstaller(run);
    AbortInstall(run.state, code, true);
}

void copyPayload(Installer& run)
{
    SetupState& state = run.state;
    const QString copyPath = tempPath(state, QLatin1String(kPayloadCopyName));
    // Nothing is installed yet: the run ends with the cause in its log and, where the system
    // refused for another reason than access (a full temporary folder), in its box as well.
    const auto denied = [&](bool access, const QString& why) {
        AppendLog(state, QStringLiteral("Error=Cannot copy the payload to ") + copyPath + QStringLiteral(": ") + why);
        if (!state.SilentMode)
            errorBox(state, access ? QStringLiteral("Access denied. Please try again.")
                                   : FormatAndExpand(state, messageText(state, "14", "Error creating file:"), copyPath) + QStringLiteral("\r\n\r\n") + why,
                     MB_OK);
        AbortInstall(state, 9, false);
    };
    QFile in(state.Platform.paths.toHost(state.SetupExe));
    if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || !in.seek(state.EngineSize))
        denied(true, in.errorString());
    FileSink out(state.Platform.paths.toHost(copyPath));
    if (!out.opened())
        denied(out.denied(), out.why());
    // Exactly the payload: the setup data archive follows it in the same file. The file is
    // read and written in large chunks; cancel and progress still go by 4096-byte blocks.
    const qint64 total = state.QXDataFileSize;
    qint64 copied = 0;
    QByteArray chunk(64 * kCopyBlock, Qt::Uninitialized);
    while (copied < total) {
        const qint64 n = in.read(chunk.data(), qMin<qint64>(chunk.size(), total - copied));
        if (n <= 0)
            break;
        for (qint64 done = 0; done < n; done += kCopyBlock) {
            if (state.CancelRequested) {
                in.close();
                out.finish();
                AbortInstall(state, 11, false);
            }
            run.progress(ProgressShare(copied + qMin(done + kCopyBlock, n), total, 30));
        }
        if (out.write(chunk.constData(), n) != n) {
            out.finish();
            denied(out.denied(), out.why());
        }
        copied += n;
    }
    if (!out.finish())
        denied(out.denied(), out.why());
}

bool fileOverwriteAllowed(Installer& run, int mode, qint64 index, const QString& target, bool* record)
{
    SetupState& state = run.state;
    if (!state.UpdateMode && *record && HasSetupOption(state, "-noremoveexistingfile"))
        *record = false;
    if (mode == 0) {
        if (state.SilentMode) {
            mode = 1;
        } else if (state.OverwriteToAll) {
            mode = state.OverwriteToAll;
        } else {
            const QString text = FormatAndExpand(state, messageText(state, "12", "File \"%s\" already exists.<#><#>Would you like to overwrite it?"), target);
            const DialogPresenter& dialogs = SetupDialogs();
            const OverwriteAnswer answer = dialogs.overwrite ? dialogs.overwrite(text) : OverwriteAnswer::No;
            mode = answer == OverwriteAnswer::Yes || answer == OverwriteAnswer::YesToAll ? 1 : 3;
            if (answer == OverwriteAnswer::YesToAll || answer == OverwriteAnswer::NoToAll)
                state.OverwriteToAll = mode;
        }
    }
    if (mode == 2) {
        mode = 1;
        const ZipEntry* e = run.entry(index);
        const QString copy = tempPath(state, QString::number(index));
        if (e && writeEntry(run, *e, copy)) {
            mode = IsPackagedFileNewer(state, copy, target, e->modified()) ? 1 : 3;
            QFile::remove(state.Platform.paths.toHost(copy));
        }
    }
    if (mode == 1 && HasSetupOption(state, "-backupfiles")) {
        const QString backup = state.Platform.paths.toHost(tempPath(state, ExtractFileName(target) + QStringLiteral("qxbackup")));
        QFile::remove(backup);
        QFile::copy(state.Platform.paths.toHost(target), backup);
    }
    if (mode == 3) {
        if (!HasSetupOption(state, "-regskippedfiles"))
            DropOthersForFile(state, target);
        return false;
    }
    return true;
}

// Creates every missing level of the folder; false (after the failure handling that goes on)
// when the entry is to be skipped.
bool createFolders(Installer& run, const QString& target, bool folderTarget, bool record)
{
    SetupState& state = run.state;
    const QString folder = CreateFolderLevels(state, folderTarget ? target + u'\\' : target, [&](const QString& created) {
        // Only what this run created is removed again; a folder the system or the user owns
        // was there before and is never among them.
        if (record)
            AppendUninstallRecord(state, QStringLiteral("Folders"), created);
    });
    if (!folder.isEmpty()) {
        AppendLog(state, QStringLiteral("Error creating folder: ") + folder);
        if (state.ActiveSetupRun)
            return false;
        const QString denied = messageText(state, "13", "Error creating directory:<#>%s<#><#>Access is denied.");
        if (folder.compare(state.InstallDir, Qt::CaseInsensitive) == 0) {
            if (!state.SilentMode)
                errorBox(state, FormatAndExpand(state, denied + QStringLiteral("<#><#>") + messageText(state, "28"), folder), MB_OK);
            abortWithUninstaller(run, 9);
        }
        if (state.SilentMode)
            abortWithUninstaller(run, 9);
        const QString question = FormatAndExpand(state, denied, folder) + QStringLiteral("\r\n\r\nFile: ") + target + QStringLiteral("\r\n\r\n")
            + messageText(state, "36", "Continue anyway?");
        if (errorBox(state, question, MB_YESNO) != IDYES)
            abortWithUninstaller(run, 9);
        state.ErrorInstall = true;
        return false;
    }
    return true;
}

void prepareExistingTarget(Installer& run, const QString& target)
{
    SetupState& state = run.state;
    const QString upper = target.toUpper();
    if (upper.endsWith(QLatin1String(".EXE")) && IsProgramRunning(state, target)) {
        if (state.SilentMode || !HasSetupOption(state, "-gentleclose")) {
            KillProcess(state, state.FoundProcessId);
        } else {
            while (IsProgramRunning(state, target)) {
                const QString text = FormatAndExpand(state, messageText(state, "6", "Please close \"%s\", then click Retry to continue."), ExtractFileName(target));
                if (ShowSetupMessage(text, state.AppNameVersion, MB_RETRYCANCEL | MB_ICONWARNING) == IDCANCEL)
                    break;
            }
        }
    }
    if ((upper.endsWith(QLatin1String(".DLL")) || upper.endsWith(QLatin1String(".OCX"))) && !HasSetupOption(state, "-nounregexistactx")) {
        // Component servers need the system's component model, which this system lacks.
        AppendLog(state, QStringLiteral("Cannot load library to unregister it: ") + target);
        state.Platform.processes.sleep(500);
        state.Platform.processes.sleep(1000);
        run.view.processEvents();
    }
    // A link in the file's place is replaced by the rename, never changed through.
    const QString host = state.Platform.paths.toHost(target);
    if (!QFileInfo(host).isSymLink())
        QFile::setPermissions(host, QFile::permissions(host) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
}

// Writes one file; false when the entry ends without it (ignored failure).
bool writeWithRetry(Installer& run, qint64 index, const QString& target, const QString& targetHost)
{
    SetupState& state = run.state;
    const bool keepTime = !HasSetupOption(state, "-nomodifydate");
    const bool keepAttributes = !HasSetupOption(state, "-nofileattrb");
    for (;;) {
        QString cause = QStringLiteral("the package holds no entry ") + QString::number(index);
        ZipFault fault = ZipFault::Damaged;
        const ZipEntry* entry = run.entry(index);
        if (entry && writeEntry(run, *entry, target, keepTime, keepAttributes, targetHost, &cause, &fault))
            return true;
        AppendLog(state, QStringLiteral("Unable to create file: ") + target);
        // The package's fault is told as such, with the archive it lies in; "Error creating
        // file" only when the file system refused.
        AppendLog(state, QStringLiteral("Error=") + (fault == ZipFault::None ? cause : payloadCause(state, cause)));
        QString text;
        if (fault != ZipFault::None) {
            text = RefusedArchiveText(fault, payloadCause(state, cause)) + QStringLiteral("\r\n\r\nFile: ") + target;
        } else {
            text = FormatAndExpand(state, messageText(state, "14", "Error creating file:"), target);
            if (!text.contains(target))
                text += QStringLiteral("\r\n") + target;
            // What the system said: a full or read-only volume is told as such.
            text += QStringLiteral("\r\n\r\n") + cause;
            if (WindowsFileExists(state, target))
                text += QStringLiteral("\r\n\r\n") + ExpandText(state, messageText(state, "39", "The file may be open in another program. Close it and try again."));
        }
        int answer = IDIGNORE;
        if (state.SilentMode) {
            if (!HasSetupOption(state, "-silentignoreerror"))
                abortWithUninstaller(run, 9);
        } else {
            answer = errorBox(state, text, MB_ABORTRETRYIGNORE | MB_DEFBUTTON2);
        }
        if (answer == IDRETRY)
            continue;
        if (answer == IDABORT)
            abortWithUninstaller(run, 9);
        state.ErrorInstall = true;
        if (!HasSetupOption(state, "-regskippedfiles"))
            DropOthersForFile(state, target);
        return false;
    }
}

void skipForComponent(SetupState& state, const QString& raw)
{
    state.SkippedFiles += raw.toUpper() + u';';
    AppendLog(state, QStringLiteral("File skipped as linked component not selected: ") + raw);
}

bool leftOutByComponent(Installer& run, qint64 i, const QString& raw, const QString& skippedBefore)
{
    SetupState& state = run.state;
    if (IsEngineFile(state, raw))
        return false;
    if ((state.SkipSourceFiles && i < run.sourceFiles) || (state.SkipAddonFiles && i >= run.sourceFiles)) {
        skipForComponent(state, raw);
        return true;
    }
    const QString upper = raw.toUpper();
    for (const QString& name : skippedBefore.split(u';', Qt::SkipEmptyParts)) {
        if (upper.contains(name)) {
            skipForComponent(state, raw);
            return true;
        }
    }
    return false;
}

void installFile(Installer& run, qint64 i, const QString& skippedBefore)
{
    SetupState& state = run.state;
    if (state.CancelRequested)
        abortWithUninstaller(run, 11);
    const QString item = state.SetupData.readString(QStringLiteral("Files"), QString::number(i));
    const qsizetype question = item.indexOf(u'?');
    if (question < 0 || item.size() - question - 1 < 2)
        return;
    const QString raw = item.left(question);
    if (leftOutByComponent(run, i, raw, skippedBefore))
        return;
    const QString expanded = ExpandText(state, raw).trimmed();
    if (expanded.isEmpty())
        return;
    const bool folderTarget = expanded.endsWith(u'\\') || expanded.endsWith(u'/');
    // Resolved once: the folders made for it, its uninstall record and its log lines all name
    // the file by the same full path, which the uninstaller can find again.
    const QString target = state.Platform.paths.fullPath(expanded);
    if (target.isEmpty())
        return;
    const QChar modeChar = item[question + 1];
    const int mode = modeChar.isDigit() ? modeChar.digitValue() : 1;
    bool record = item[question + 2] == u'1';
    if (state.ActiveSetupRun
        && (target.toUpper().contains(QLatin1String(":\\PROGRAM FILES")) || target.toUpper().contains(QLatin1String("C:\\WINDOWS\\"))))
        return;
    // Mapped once: the mapping looks the names up in their folders, which grow with every file.
    const QString targetHost = state.Platform.paths.toHost(LongPathPrefix(state, target));
    const bool existed = !folderTarget && QFileInfo(targetHost).isFile();
    if (!folderTarget) {
        run.progress(30 + ProgressShare(i, run.totalFiles, 70));
        run.view.processEvents();
        if (state.UpdateMode && !record)
            RemoveUninstallRecord(state, QStringLiteral("Files"), target);
        if (existed) {
            if (!fileOverwriteAllowed(run, mode, i, target, &record))
                return;
        } else if (state.UpdateMode && SetupKeyOn(state, "SkipNonExistentFiles")) {
            return;
        }
    }
    const bool recordFolders = state.UninstallWanted && record;
    if ((folderTarget || !WindowsFolderExists(state, ExtractFileDir(target))) && !createFolders(run, target, folderTarget, recordFolders))
        return;
    if (folderTarget)
        return;
    if (existed)
        prepareExistingTarget(run, target);
    if (!writeWithRetry(run, i, target, targetHost))
        return;
    if (HasSetupOption(state, "-filecreatedate"))
        AppendLog(state, QStringLiteral("Creation time left as the system set it: ") + target);
    if (state.UninstallWanted && record)
        AppendUninstallRecord(state, QStringLiteral("Files"), target);
    run.view.processEvents();
    if (run.totalFiles < 50)
        state.Platform.processes.sleep(100);
}

// Every file target, and the place of the stored uninstall data, is checked before anything
// is written: a target with no place below the root, or whose folders lead out of it through
// a link, ends the install untouched.
void refuseUnmappableTargets(SetupState& state)
{
    const auto placed = [&](const QString& target) {
        const QString full = state.Platform.paths.fullPath(target);
        return !full.isEmpty() && state.Platform.paths.mappable(LongPathPrefix(state, full));
    };
    QStringList targets;
    const qint64 total = SetupKeyInteger(state, "TotalFiles", 0);
    for (qint64 i = 0; i < total; ++i) {
        const QString item = state.SetupData.readString(QStringLiteral("Files"), QString::number(i));
        const qsizetype question = item.indexOf(u'?');
        if (question >= 0)
            targets << ExpandText(state, item.left(question)).trimmed();
    }
    if (state.UninstallWanted)
        targets << StoredUninstallFile(state);
    for (const QString& target : std::as_const(targets))
        if (!target.isEmpty() && !placed(target))
            RefuseTargetOutsideTree(state, target, false);
}

void openPayload(Installer& run)
{
    SetupState& state = run.state;
    run.title("2", "Copying files...");
    if (!run.zip.open(state.Platform.paths.toHost(tempPath(state, QLatin1String(kPayloadCopyName))))) {
        // Refused as a whole before anything of it is written: what is wrong with it is said,
        // "access denied" only when the file system denied it.
        if (run.zip.archiveAtFault()) {
            const QString cause = payloadCause(state, run.zip.error());
            AppendLog(state, QStringLiteral("Error=") + cause);
            if (!state.SilentMode)
                errorBox(state, RefusedArchiveText(run.zip.fault(), cause), MB_OK);
        } else {
            AppendLog(state, QStringLiteral("Error=ZIP access denied: ") + run.zip.error());
            if (!state.SilentMode)
                errorBox(state, QStringLiteral("ZIP access denied. Please try again."), MB_OK);
        }
        AbortInstall(state, 9, false);
    }
    run.zipOpen = true;
    state.OverwriteToAll = 0;
}

// A damaged uninstaller would leave whatever was written before it without a way back: it
// is read and checked before the first file, and a damaged package ends with nothing written.
void checkUninstaller(Installer& run)
{
    SetupState& state = run.state;
    if (run.uninstallIndex == -1)
        return;
    QString cause = QStringLiteral("the package holds no entry ") + QString::number(run.uninstallIndex);
    ZipFault fault = ZipFault::Damaged;
    if (const ZipEntry* e = run.entry(run.uninstallIndex)) {
        if (e->isLink()) {
            cause = QStringLiteral("link entries are not installed: ") + e->name;
            fault = ZipFault::Link;
        } else if (run.zip.read(*e, &run.uninstaller)) {
            run.uninstallerEntry = *e;
        } else {
            cause = run.zip.error();
            fault = run.zip.fault();
        }
    }
    if (run.uninstallerEntry)
        return;
    cause = payloadCause(state, cause);
    AppendLog(state, QStringLiteral("Error=") + cause);
    if (!state.SilentMode)
        errorBox(state, RefusedArchiveText(fault, cause), MB_OK);
    AbortInstall(state, 9, false);
}

void installFiles(Installer& run)
{
    SetupState& state = run.state;
    run.totalFiles = SetupKeyInteger(state, "TotalFiles", 0);
    run.uninstallIndex = SetupKeyInteger(state, "UninstallIndex", -1);
    ReadUninstallRecordOptions(state);
    run.sourceFiles = SetupKeyInteger(state, "SourceFiles", 0);
    CollectSkippedComponentFiles(state);
    checkUninstaller(run);
    const QString skippedBefore = state.SkippedFiles;
    for (qint64 i = 0; i < run.totalFiles; ++i)
        installFile(run, i, skippedBefore);
}

QString scopeRunKey(const SetupState& state)
{
    return state.AllUsers ? QStringLiteral("HKLM\\SOFTWARE\\") : QStringLiteral("HKCU\\Software\\");
}

void registryStep(SetupState& state, const QString& entry)
{
    ApplyRegistryEntry(state, entry);
}

void systemSteps(Installer& run)
{
    SetupState& state = run.state;
    if (SetupKeyInteger(state, "PackageType", 0) > 0)
        InstallExternalDataFile(state, run.view);
    if (state.CheckAssociate && (!state.ActiveSetupRun || HasSetupOption(state, "-ActiveSetupExtension"))) {
        run.title("6", "Creating associations...");
        for (const QString& entry : ReadList(state.SetupData, QStringLiteral("Extensions")))
            ApplyAssociationEntry(state, entry);
        run.view.processEvents();
        AppendLog(state, QStringLiteral("Association change: the desktop is not told on this system"));
    }
    const QString registry = QStringLiteral("Registry");
    if (state.SetupData.hasSection(registry)) {
        run.title("4", "Creating registry entries...");
        for (const QString& key : state.SetupData.keys(registry)) {
            if (state.CancelRequested || !ApplyRegistryEntry(state, state.SetupData.readString(registry, key)))
                break;
        }
    }
    if (state.IsAdmin && SetupKeyOn(state, "ActiveSetup", true))
        AppendLog(state, QStringLiteral("Active Setup: per-user completion at logon is not available on this system"));
    run.title("10", "Finishing setup...");
    state.FailedIniFile.clear();
    for (const QString& entry : ReadList(state.SetupData, QStringLiteral("INI")))
        ApplyIniEntry(state, entry);
    const bool autoUpdate = SetupKeyOn(state, "Updater") && SetupKeyOn(state, "AutoCheckUpdate") && !state.ActiveSetupRun;
    if (autoUpdate && SetupKeyInteger(state, "UpdateFrequency", -1) == 0)
        registryStep(state, scopeRunKey(state) + QStringLiteral("Microsoft\\Windows\\CurrentVersion\\Run*?<AppName> update*?REG_SZ*?\"")
                                + state.InstallDir + QStringLiteral("\\Updater.exe\" /X*?Yes*?Yes*?Default"));
    if (state.CheckStartup && !state.MainExe.isEmpty() && !state.ActiveSetupRun)
        registryStep(state, scopeRunKey(state) + QStringLiteral("Microsoft\\Windows\\CurrentVersion\\Run*?<AppName>*?REG_SZ*?")
                                + state.MainExe + QStringLiteral("*?Yes*?Yes*?Default"));
    const QString environments = QStringLiteral("Environments");
    if (state.SetupData.hasSection(environments)) {
        for (const QString& entry : ReadList(state.SetupData, environments))
            ApplyEnvironmentEntry(state, entry);
        AppendLog(state, QStringLiteral("Environment change: no running program is told on this system"));
    }
    for (const QString& entry : ReadList(state.SetupData, QStringLiteral("Others")))
        ApplyOthersEntry(state, entry);
    const QString commands = QStringLiteral("Commands");
    for (const QString& key : state.SetupData.keys(commands)) {
        const QString entry = state.SetupData.readString(commands, key);
        ProcessCommand(state, CommandMoment::AfterInstallation, entry);
        if (state.HaltRequested)
            abortWithUninstaller(run, 16);
        ProcessCommand(state, CommandMoment::UninstallRecords, entry);
        run.title("10", "Finishing setup...");
    }
}

void switchOffSkippedLaunch(SetupState& state, const char* flag, const char* nameKey)
{
    if (SetupKeyOn(state, flag) && NamesSkippedFile(state, PickLanguageText(state, SetupKeyText(state, nameKey))))
        state.SetupData.writeString(QStringLiteral("Setup"), QLatin1String(flag), QStringLiteral("0"));
}

void registerAppPath(SetupState& state)
{
    if (state.MainExe.isEmpty() || !WindowsFileExists(state, state.MainExe))
        return;
    const QString name = ExtractFileName(state.MainExe);
    if (SetupKeyOn(state, "RegisterAppPath")) {
        const QString key = QStringLiteral("HKEY_DEFAULT\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\") + name;
        registryStep(state, key + QStringLiteral("*?*?REG_SZ*?") + state.MainExe + QStringLiteral("*?Yes*?Yes*?Default"));
        registryStep(state, key + QStringLiteral("*?Path*?REG_SZ*?") + ExtractFileDir(state.MainExe) + QStringLiteral("*?Yes*?Yes*?Default"));
    }
    const QString applications = QStringLiteral("HKEY_DEFAULT\\SOFTWARE\\Classes\\Applications\\") + name;
    if (HasSetupOption(state, "-NoStartPage"))
        registryStep(state, applications + QStringLiteral("*?NoStartPage*?REG_SZ*?*?Yes*?Yes*?Default"));
    if (HasSetupOption(state, "-NoOpenWith"))
        registryStep(state, applications + QStringLiteral("*?NoOpenWith*?REG_SZ*?*?Yes*?Yes*?Default"));
}

} // namespace

namespace {

// Written whole beside the target first, under a name of this run alone; the rename then
// replaces the old file (or a link in its place) in one step. Unlike QSaveFile this does not
// wait for the disk after every file of a package. fill writes the bytes and gives the first
// of them, which tell programs and scripts.
bool writeReplacing(const QString& host, const ZipEntry& entry, bool keepTime, bool keepAttributes, QString* cause,
                    const std::function<bool(QIODevice&, QByteArray*)>& fill)
{
    const QString partial = host + u'.' + QString::number(::getpid()) + QStringLiteral(".kvpart");
    FileSink out(partial);
    if (!out.opened()) {
        *cause = QStringLiteral("cannot create the file: ") + out.why();
        return false;
    }
    QByteArray head;
    const bool filled = fill(out, &head);
    const bool written = out.finish();
    QString refused = written ? QString() : out.why();
    if (filled && written && std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(host).constData()) != 0)
        refused = QString::fromLocal8Bit(std::strerror(errno));
    if (!filled || !refused.isEmpty()) {
        // The archive's own fault (a damaged entry) was named by the reader; any other is the
        // file system's, in its words.
        if (cause->isEmpty() || !refused.isEmpty())
            *cause = QStringLiteral("cannot write the file: ") + (refused.isEmpty() ? QStringLiteral("the write stopped short") : refused);
        QFile::remove(partial);
        return false;
    }
    if (keepTime) {
        QFile written(host);
        if (written.open(QIODevice::ReadOnly))
            written.setFileTime(entry.modified(), QFileDevice::FileModificationTime);
    }
    QFileDevice::Permissions permissions = QFile::permissions(host);
    // Archives made on DOS or Windows carry no mode bits: programs and scripts are told by
    // their first bytes. One made on Unix says it in the entry's mode as well.
    const quint32 mode = entry.unixMode() & 07777;
    if (head.startsWith("\x7f" "ELF") || head.startsWith("#!") || (keepAttributes && (mode & 0100)))
        permissions |= QFileDevice::ExeOwner | QFileDevice::ExeUser;
    const bool readOnly = (entry.dosAttributes() & 0x01) || (mode != 0 && !(mode & 0200));
    if (keepAttributes && readOnly)
        permissions &= ~(QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup | QFileDevice::WriteOther);
    QFile::setPermissions(host, permissions);
    return true;
}

} // namespace

bool WriteEntryFile(const QString& host, const QByteArray& data, const ZipEntry& entry, bool keepTime, bool keepAttributes, QString* cause)
{
    return writeReplacing(host, entry, keepTime, keepAttributes, cause, [&](QIODevice& out, QByteArray* head) {
        *head = data.left(4);
        return out.write(data) == data.size();
    });
}

bool WriteZipEntry(ZipReader& zip, const ZipEntry& entry, const QString& host, bool keepTime, bool keepAttributes, QString* cause,
                   ZipFault* fault)
{
    if (fault)
        *fault = ZipFault::None;
    // A link would say where files go; only the package's own names decide that.
    if (entry.isLink()) {
        *cause = QStringLiteral("link entries are not installed: ") + entry.name;
        if (fault)
            *fault = ZipFault::Link;
        return false;
    }
    cause->clear();
    // Streamed into the file as it unpacks: an entry never has to fit in memory.
    return writeReplacing(host, entry, keepTime, keepAttributes, cause, [&](QIODevice& out, QByteArray* head) {
        if (zip.extract(entry, out, head))
            return true;
        if (zip.archiveAtFault()) {
            *cause = zip.error();
            if (fault)
                *fault = zip.fault();
        }
        return false;
    });
}

QString RefusedArchiveText(ZipFault fault, const QString& cause)
{
    const bool corrupted = fault == ZipFault::Damaged || fault == ZipFault::Truncated || fault == ZipFault::TooLarge;
    return (corrupted ? QStringLiteral("The setup file is corrupted.") : QStringLiteral("The setup file cannot be installed."))
        + QStringLiteral("\r\n\r\n") + cause + QStringLiteral("\r\n\r\nPlease obtain a new copy of the file.");
}

void RefuseTargetOutsideTree(SetupState& state, const QString& target, bool runUninstaller)
{
    AppendLog(state, QStringLiteral("Error=Target outside the installation's folder tree: ") + target);
    if (!state.SilentMode) {
        QString text = FormatAndExpand(state, messageText(state, "14", "Error creating file:"), target);
        if (!text.contains(target))
            text += QStringLiteral("\r\n") + target;
        errorBox(state, text + QStringLiteral("\r\n\r\nThe path has no place on this system."), MB_OK);
    }
    AbortInstall(state, 9, runUninstaller);
}

int ProgressShare(qint64 done, qint64 total, int span)
{
    if (total <= 0)
        return 0;
    // The default rounding mode of the floating-point unit rounds halves to even.
    return int(std::nearbyint(double(done) * (double(span) / double(total))));
}

bool IsEngineFile(const SetupState& state, const QString& rawTarget)
{
    const QStringList names{SetupKeyText(state, "UninstallFile", QStringLiteral("Uninstall.exe")), QStringLiteral("Downloader.exe"),
                            QStringLiteral("Updater.exe"), QStringLiteral("Updater.ini"), QStringLiteral("7za.exe"),
                            QStringLiteral("ProductIcon.ico")};
    for (const QString& name : names)
        if (rawTarget.compare(QStringLiteral("<InstallDir>\\") + name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool IsPackagedFileNewer(const SetupState& state, const QString& newFile, const QString& target, const QDateTime& zipTime)
{
    const QString newVersion = FileVersion(state, newFile);
    const QString oldVersion = FileVersion(state, target);
    if (!newVersion.isEmpty() && !oldVersion.isEmpty())
        return IsNewerVersion(state, newVersion, oldVersion, false);
    return zipTime > QFileInfo(state.Platform.paths.toHost(target)).lastModified();
}

void DropOthersForFile(SetupState& state, const QString& path)
{
    const QString others = QStringLiteral("Others");
    const QString upper = path.toUpper();
    for (const QString& key : state.SetupData.keys(others))
        if (ExpandText(state, state.SetupData.readString(others, key)).toUpper().contains(upper))
            state.SetupData.writeString(others, key, QString());
}

namespace {

// What the end of a run did, said before the line that tells why it ended, which stays the
// log's last error line.
void note(SetupState& state, const QString& line)
{
    QStringList& log = state.LogList;
    if (!log.isEmpty() && log.last().startsWith(QLatin1String("Error=")))
        log.insert(log.size() - 1, line);
    else
        AppendLog(state, line);
}

} // namespace

void AbortInstall(SetupState& state, int exitCode, bool runUninstaller)
{
    const QString storedUninstaller = state.InstallDir + u'\\' + SetupKeyText(state, "UninstallFile", QStringLiteral("Uninstall.exe"));
    state.SetupData.clear();
    state.LanguageFile.clear();
    state.UninstallData.save(state.Platform.paths.toHost(UninstallWorkFile(state)));
    state.UninstallData.clear();
    if (runUninstaller && !state.UpdateMode) {
        const QString uninstaller = tempPath(state, QStringLiteral("Uninstall.exe"));
        if (!WindowsFileExists(state, uninstaller) && WindowsFileExists(state, storedUninstaller))
            QFile::copy(state.Platform.paths.toHost(storedUninstaller), state.Platform.paths.toHost(uninstaller));
        if (WindowsFileExists(state, uninstaller)) {
            LaunchProcess(state, uninstaller, QStringLiteral("/T /S"), SW_SHOWNORMAL, true, false, false);
            note(state, QStringLiteral("The installation was taken back by its uninstaller"));
            // Taken back: nothing of this installation is left for a later run to record.
            if (!state.JournalFile.isEmpty())
                QFile::remove(state.JournalFile);
        } else {
            note(state, QStringLiteral("No uninstaller to take the installation back: what was installed stays"));
        }
    }
    state.ErrorInstall = true;
    ExitSetup(state, exitCode);
}

void PerformInstall(SetupState& state, IInstallView& view)
{
    Installer run{state, view, {}};
    state.InstallRunning = true;
    state.CancelRequested = false;
    state.UninstallWanted = SetupKeyOn(state, "Uninstall");
    view.hideStartControls();
    view.setTitle(installText(state, "12", "Preparing..."));
    view.setDescription(ExpandText(state, installText(state, "1", "Please wait...")));
    run.progress(0);
    view.processEvents();

    state.InstallDir = state.InstallDir.trimmed();
    while (state.InstallDir.endsWith(u'\\') || state.InstallDir.endsWith(u'/'))
        state.InstallDir.chop(1);
    // Targets without a drive lie on the install's drive, relative ones below its folder.
    state.Platform.paths.setCurrentFolder(state.InstallDir);
    refuseUnmappableTargets(state);
    PrepareUninstallData(state);

    run.title("13", "Extracting files...");
    copyPayload(run);
    openPayload(run);
    installFiles(run);
    run.zip.close();
    run.zipOpen = false;
    run.progress(99);
    run.title("10", "Finishing setup...");

    if (state.UninstallWanted && !state.UpdateMode)
        AppendUninstallRecord(state, QStringLiteral("Files"), StoredUninstallFile(state));
    if (!state.ActiveSetupRun || HasSetupOption(state, "-ActiveSetupPlusData"))
        systemSteps(run);
    if (!state.ActiveSetupRun || HasSetupOption(state, "-ActiveSetupShortcut"))
        for (const QString& entry : ReadList(state.SetupData, QStringLiteral("Shortcuts")))
            ApplyShortcutEntry(state, entry);
    switchOffSkippedLaunch(state, "LaunchFile", "LaunchFileName");
    switchOffSkippedLaunch(state, "CustomAction", "CustomActionCommand");
    registerAppPath(state);
    run.progress(100);
    view.processEvents();
    if (state.UninstallWanted && SetupKeyOn(state, "ShowAddRemove"))
        WriteUninstallEntry(state);
    // Uninstall data that cannot be written is an error the run goes on after: what is
    // installed stays, the run ends as one with errors, and the box and the log say which file
    // and why. The records of this run are kept for the next run to take over.
    QString unsaved;
    QString why;
    if (!SaveUninstallData(state, &unsaved, &why)) {
        AppendLog(state, QStringLiteral("Error=") + unsaved + QStringLiteral(": ") + why);
        if (!state.SilentMode)
            errorBox(state, FormatAndExpand(state, messageText(state, "14", "Error creating file:"), unsaved) + QStringLiteral("\r\n\r\n") + why,
                     MB_OK);
    } else if (!state.JournalFile.isEmpty()) {
        // The records are in the stored uninstall data now.
        QFile::remove(state.JournalFile);
    }

    const QString updater = state.InstallDir + QStringLiteral("\\Updater.exe");
    const qint64 frequency = SetupKeyInteger(state, "UpdateFrequency", -1);
    if (SetupKeyOn(state, "Updater") && SetupKeyOn(state, "AutoCheckUpdate") && WindowsFileExists(state, updater) && frequency > 0)
        LaunchProcess(state, updater, QStringLiteral("/S /AUTORUNON ") + QString::number(frequency), 5, false, true, true);
    state.InstallRunning = false;
    state.InstallFinished = true;
    view.processEvents();
    if (!state.SilentMode && SetupKeyOn(state, "Beep"))
        view.beep();
}

} // namespace setup
