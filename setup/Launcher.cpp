/*
 * Starts programs and documents for the setup, collects its log lines and ends the run.
 * LaunchProcess resolves a name to a host file, then hands it to the shell or runs it as a
 * process, with or without elevation and waiting; the outcome of a waited run goes to LastExitCode
 * as text. Log lines stay in LogList until FinishRun, which removes the temp folder and may write
 * them to disk. ExitSetup is the way out: it adds the reason and the exit code to the log, calls
 * FinishRun and ends the process.
 */
#include "Launcher.h"

#include "CommandLine.h"
#include "RunLock.h"
#include "Services.h"
#include "SetupState.h"
#include "platform/CodePage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>

#include <unistd.h>

namespace setup {

namespace {

// Missing, with an empty path, is the default result. A Document goes to the shell and a Program
// is started as a process.
struct Target {
    enum Kind { Missing, Program, Document } kind = Missing;
    QString hostPath;
};

// Where the shell would find the file: a path as given, a bare name in the current folder
// first and then on the search path.
Target locate(const SetupState& state, const QString& file)
{
    // A separator or a colon makes it a path, which is translated and not searched for:
    // tools\a.exe is looked up in one place, a.exe in the current folder and on the search path.
    const bool hasFolder = file.contains(u'\\') || file.contains(u'/') || file.contains(u':');
    QString host;
    if (hasFolder) {
        host = state.Platform.paths.toHost(file);
    } else {
        host = QDir::current().absoluteFilePath(file);
        if (!QFileInfo(host).isFile())
            host = QStandardPaths::findExecutable(file);
    }
    const QFileInfo info(host);
    // The search yields an empty string when it finds nothing, and a folder is no target either.
    if (host.isEmpty() || !info.isFile())
        return {};
    // The execute permission decides, not the extension: a file without it is opened as a
    // document.
    return {info.isExecutable() ? Target::Program : Target::Document, host};
}

// Keeps the window responsive while the program runs. False means the application began to close
// first, so there is no exit code to read.
bool waitFor(SetupState& state, QProcess& process, bool progress)
{
    const bool label = progress && state.WaitLabel && !state.SilentMode && !state.InstallRunning;
    if (label) {
        state.WaitLabel->showLabel();
        QCoreApplication::processEvents();
    }
    // The process's end is awaited, not an exit code that means "still running": a program
    // may end with any code.
    while (process.state() != QProcess::NotRunning) {
        if (label && state.WaitLabel->labelVisible())
            state.WaitLabel->advanceDots();
        QCoreApplication::processEvents();
        if (QCoreApplication::closingDown())
            break;
        // The wait also sets the pace of the loop: with the label the dots advance about twice a
        // second, without it events are handled every 20 ms.
        process.waitForFinished(label ? 500 : 20);
    }
    return process.state() == QProcess::NotRunning;
}

} // namespace

// True means the target was started or opened, not that it succeeded; for that the caller reads
// LastExitCode. A failure sets it to "-1", but only when waiting was asked for. Documents and web
// addresses are never waited for and leave it unchanged when they open.
bool LaunchProcess(SetupState& state, const QString& file, const QString& parameters, int show, bool wait,
                   bool elevate, bool progress)
{
    auto hideLabel = [&] {
        if (progress && state.WaitLabel && state.WaitLabel->labelVisible())
            state.WaitLabel->hideLabel();
    };
    auto failed = [&] {
        if (wait)
            state.LastExitCode = QStringLiteral("-1");
        hideLabel();
        return false;
    };

    // A web address is no file, so it skips the lookup and goes to the shell as it was given.
    const Target target = IsWebAddress(file) ? Target{Target::Document, file} : locate(state, file);
    if (target.kind == Target::Missing)
        return failed();
    if (target.kind == Target::Document) {
        if (!state.Platform.processes.shellOpen(target.hostPath))
            return failed();
        hideLabel();
        return true;
    }

    // The list is matched by host path, and before elevation is considered, so neither an elevated
    // nor a detached start gets past it.
    if (state.PlainDownloads.contains(target.hostPath)) {
        AppendLog(state, QStringLiteral("Error=Not started, the program came without https: ") + file);
        return failed();
    }
    QString program = target.hostPath;
    // The "x" stands where a command line has its program name and is dropped again, so the
    // parameters /S /Q become two arguments and empty parameters none.
    QStringList arguments = SplitCommandLine(QStringLiteral("x ") + parameters).mid(1);
    if (elevate) {
        // Told on the error output as well: a run without a display has no other place for it.
        const QString missing = state.Platform.processes.broker().missing();
        if (!missing.isEmpty()) {
            AppendLog(state, QStringLiteral("Error=") + missing);
            std::fprintf(stderr, "Error=%s\n", missing.toLocal8Bit().constData());
            return failed();
        }
        if (!state.Platform.processes.broker().wrap(program, arguments))
            return failed();
    }

    // A detached start outlives the setup, which a local QProcess would not allow: its destructor
    // kills a program still running. No exit code comes back, so LastExitCode keeps its former
    // value.
    if (!wait) {
        if (!QProcess::startDetached(program, arguments))
            return failed();
        hideLabel();
        return true;
    }
    QProcess process;
    // The program's output goes straight to the setup's own output and error streams.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted())
        return failed();
    // When the wait is broken off by the application closing, LastExitCode stays as it was.
    if (waitFor(state, process, progress)) {
        const int code = exitCodeOf(process);
        // A refused elevation shows as a normal end with a code the broker recognises. It counts
        // as a failed start, so the caller sees "-1" and not the broker's code. After a crash the
        // code is not put to the broker.
        if (elevate && process.exitStatus() == QProcess::NormalExit && state.Platform.processes.broker().refused(code))
            return failed();
        state.LastExitCode = QString::number(code);
    }
    hideLabel();
    return true;
}

bool IsWebAddress(const QString& file)
{
    // Prefixes are compared in upper case, so the spelling does not matter, and HTTP covers https
    // as well.
    const QString upper = file.toUpper();
    return upper.startsWith(QLatin1String("HTTP")) || upper.startsWith(QLatin1String("WWW."))
        || upper.startsWith(QLatin1String("FTP:")) || file.startsWith(QLatin1String("//"));
}

void AppendLog(SetupState& state, const QString& line)
{
    state.LogList << line;
}

namespace {

// True means the file is gone, also when it was never there. A path reported as faulted is refused
// before it is turned into a host path.
bool deleteFile(const SetupState& state, const QString& windowsPath)
{
    if (state.Platform.paths.faulted(windowsPath))
        return false;
    const QString host = state.Platform.paths.toHost(windowsPath);
    return QFile::remove(host) || !QFileInfo::exists(host);
}

QString joinPath(const QString& folder, const QString& name)
{
    return folder.endsWith(u'\\') ? folder + name : folder + u'\\' + name;
}

// The updater that a package runs from the setup temp folder keeps its file open; it is ours
// and ended by its process id. A program of the same name elsewhere is left alone.
void endOwnUpdater(SetupState& state, const QString& windowsPath)
{
    // An id of 0 means that no process was found for this path, and then nothing is ended.
    const qint32 pid = FindProcessId(state, windowsPath);
    if (pid != 0)
        state.Platform.processes.kill(pid);
}

// Goes from the plain delete to stronger means: ending the updater or adding the write permission,
// a pause, then a second try. It reports nothing; DeleteFolderTree simply finds the folder not
// empty when a file stays.
void deleteStubbornFile(SetupState& state, const QString& windowsPath)
{
    if (deleteFile(state, windowsPath))
        return;
    const QString host = state.Platform.paths.toHost(windowsPath);
    if (ExtractFileName(windowsPath).compare(QLatin1String("Updater.exe"), Qt::CaseInsensitive) == 0)
        endOwnUpdater(state, windowsPath);
    else if (!QFileInfo(host).isWritable())
        QFile::setPermissions(host, QFile::permissions(host) | QFileDevice::WriteOwner);
    // An ended program needs a moment before it lets go of its file.
    state.Platform.processes.sleep(1000);
    if (deleteFile(state, windowsPath))
        return;
    if (state.CustomFontFile.isEmpty() || !WindowsFileExists(state, state.CustomFontFile))
        return;
    // Together with the pause above, one stubborn file can hold up the run for about five seconds.
    for (int attempt = 0; attempt < 4; ++attempt) {
        state.Platform.processes.sleep(1000);
        if (deleteFile(state, state.CustomFontFile))
            break;
    }
}

} // namespace

// Gives the text that ExitSetup logs for a failed run. A code without a case still gets a line: 13
// becomes "Exit code 13".
QString ExitReason(int code)
{
    switch (code) {
    case 0: return QStringLiteral("Completed");
    case 1: return QStringLiteral("The setup file is corrupted");
    case 2: return QStringLiteral("The setup started again with administrator rights");
    case 4: return QStringLiteral("Language file was not found");
    case 5: return QStringLiteral("A required prerequisite is missing");
    case 6: return QStringLiteral("Not enough free space on the installation drive");
    case 7: return QStringLiteral("No internet connection");
    case 8: return QStringLiteral("A program that must be closed first is still running");
    case 9: return QStringLiteral("A file could not be written; the installation was not completed");
    case 10: return QStringLiteral("The installation completed with errors");
    case 11: return QStringLiteral("The installation was cancelled");
    case 12: return QStringLiteral("No earlier installation to upgrade was found");
    case 14: return QStringLiteral("The installed version may not be upgraded");
    case 15: return QStringLiteral("A variable of the package stopped the setup");
    case 16: return QStringLiteral("A command stopped the setup");
    case 17: return QStringLiteral("A newer version is installed");
    case 18: return QStringLiteral("The external data file is missing");
    case 19: return QStringLiteral("A newer version of the package is available");
    case 21: return QStringLiteral("Unable to create temporary directory");
    case 22: return QStringLiteral("Unable to create temporary ZIP file");
    case 23: return QStringLiteral("Unable to extract files to temporary directory");
    case 24: return QStringLiteral("The package needs a 64-bit system");
    case 25: return QStringLiteral("The package needs a 32-bit system");
    case 26: return QStringLiteral("The package does not run on this system");
    case 27: return QStringLiteral("Silent Installation Is Not Allowed");
    case 28: return QStringLiteral("The installation folder is empty or a single character");
    case 29: return QStringLiteral("Required user information is missing");
    case 30: return QStringLiteral("Another setup of this installation is running");
    case 97: return QStringLiteral("The external data file cannot be downloaded");
    case 98: return QStringLiteral("The external data file cannot be extracted");
    case 99: return QStringLiteral("The window was closed before the start had finished");
    case 100: return QStringLiteral("Access denied");
    default: return QStringLiteral("Exit code ") + QString::number(code);
    }
}

void DeleteFolderTree(SetupState& state, const QString& folder)
{
    const QString host = state.Platform.paths.toHost(folder);
    // Hidden and system entries must be listed too, as one left behind would keep the folder from
    // being removed.
    const QFileInfoList entries = QDir(host).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QString windowsPath = joinPath(folder, entry.fileName());
        // A link to a folder is deleted as a link and not entered; otherwise files outside the
        // tree would be lost.
        if (entry.isDir() && !entry.isSymLink())
            DeleteFolderTree(state, windowsPath);
        else
            deleteStubbornFile(state, windowsPath);
    }
    // Removes only an empty folder, so a file that could not be deleted keeps its parents in
    // place.
    QDir().rmdir(host);
}

void FinishRun(SetupState& state)
{
    // The run ends: the next setup of the installation may start.
    ReleaseFileLocks();
    const QString tempHost = state.Platform.paths.toHost(state.SetupTempDir);
    // The folder is deleted with all it holds, so a path without the QXTMP mark is never touched.
    // The return also skips the log: without an existing temp folder none is written.
    if (!state.SetupTempDir.contains(QLatin1String("QXTMP")) || !QFileInfo(tempHost).isDir())
        return;
    // The font is released before the tree goes, since its file lies in the way of the deletion
    // while it is in use.
    if (!state.CustomFontFile.isEmpty() && WindowsFileExists(state, state.CustomFontFile) && state.RemoveFontResource)
        state.RemoveFontResource(state.CustomFontFile);
    // An elevated run works in the folder of the run that started it, which reads the hand-over
    // back from it and removes it itself: only the folder this run made goes.
    if (!state.ElevatedRun) {
        // The first pass brings the retries for files in use; what it leaves gets one more try
        // from Qt.
        DeleteFolderTree(state, state.SetupTempDir);
        if (QFileInfo(tempHost).isDir())
            QDir(tempHost).removeRecursively();
    }

    const QString logHost = state.Platform.paths.toHost(joinPath(TempFolder(state), QString::fromLatin1(kLogFileName)));
    // The old log goes even when no new one follows, so a log found later does not stem from an
    // earlier run.
    QFile::remove(logHost);
    // A log is written when /L was given, or after an error if SaveLogOnError is set.
    if (FindSwitch(state, QStringLiteral("/L")) == 0 && !((state.ErrorInstall || state.StepErrorReported) && state.SaveLogOnError))
        return;
    auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    AppendLog(state, QStringLiteral("InstallationCompleted=") + flag(state.InstallFinished));
    AppendLog(state, QStringLiteral("CompletedWithError=") + flag(state.ErrorInstall));
    QDir().mkpath(QFileInfo(logHost).absolutePath());
    QFile log(logHost);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    for (const QString& line : std::as_const(state.LogList))
        log.write(toCp1252(line) + "\r\n");
}

// Does not return. The reason and the exit code must be in LogList before FinishRun, which writes
// the list out; a line added later would be lost.
void ExitSetup(SetupState& state, int code)
{
    state.SetupData.clear();
    state.LanguageFile.clear();
    if (code != 0) {
        // Every end that is not a success says why, also where the path to it logged nothing;
        // a silent run keeps its log, nobody having seen a box.
        if (state.LogList.isEmpty() || !state.LogList.last().startsWith(QLatin1String("Error=")))
            AppendLog(state, QStringLiteral("Error=") + ExitReason(code));
        // FinishRun reads this flag when it decides on the log, and it also makes the log say
        // CompletedWithError=1.
        if (state.SilentMode)
            state.ErrorInstall = true;
    }
    AppendLog(state, QStringLiteral("ExitCode=") + QString::number(code));
    FinishRun(state);
    // The exit below runs no destructors and flushes no stdio buffers, so pending output has to be
    // written here. Only the low byte of the code is passed on: 100 stays 100, -1 arrives as 255.
    std::fflush(stdout);
    std::fflush(stderr);
    // No unwinding: the caller may sit in any number of nested event loops and modal windows.
    ::_exit(code & 0xFF);
}

} // namespace setup
