#include "Launcher.h"

#include "CommandLine.h"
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

struct Target {
    enum Kind { Missing, Program, Document } kind = Missing;
    QString hostPath;
};

// Where the shell would find the file: a path as given, a bare name in the current folder
// first and then on the search path.
Target locate(const SetupState& state, const QString& file)
{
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
    if (host.isEmpty() || !info.isFile())
        return {};
    return {info.isExecutable() ? Target::Program : Target::Document, host};
}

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
        process.waitForFinished(label ? 500 : 20);
    }
    return process.state() == QProcess::NotRunning;
}

} // namespace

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

    const Target target = IsWebAddress(file) ? Target{Target::Document, file} : locate(state, file);
    if (target.kind == Target::Missing)
        return failed();
    if (target.kind == Target::Document) {
        if (!state.Platform.processes.shellOpen(target.hostPath))
            return failed();
        hideLabel();
        return true;
    }

    if (state.PlainDownloads.contains(target.hostPath)) {
        AppendLog(state, QStringLiteral("Error=Not started, the program came without https: ") + file);
        return failed();
    }
    QString program = target.hostPath;
    QStringList arguments = SplitCommandLine(QStringLiteral("x ") + parameters).mid(1);
    if (elevate && !state.Platform.processes.broker().wrap(program, arguments))
        return failed();

    if (!wait) {
        if (!QProcess::startDetached(program, arguments))
            return failed();
        hideLabel();
        return true;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted())
        return failed();
    if (waitFor(state, process, progress)) {
        const int code = exitCodeOf(process);
        if (elevate && process.exitStatus() == QProcess::NormalExit && state.Platform.processes.broker().refused(code))
            return failed();
        state.LastExitCode = QString::number(code);
    }
    hideLabel();
    return true;
}

bool IsWebAddress(const QString& file)
{
    const QString upper = file.toUpper();
    return upper.startsWith(QLatin1String("HTTP")) || upper.startsWith(QLatin1String("WWW."))
        || upper.startsWith(QLatin1String("FTP:")) || file.startsWith(QLatin1String("//"));
}

void AppendLog(SetupState& state, const QString& line)
{
    state.LogList << line;
}

namespace {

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
    const qint32 pid = FindProcessId(state, windowsPath);
    if (pid != 0)
        state.Platform.processes.kill(pid);
}

void deleteStubbornFile(SetupState& state, const QString& windowsPath)
{
    if (deleteFile(state, windowsPath))
        return;
    const QString host = state.Platform.paths.toHost(windowsPath);
    if (ExtractFileName(windowsPath).compare(QLatin1String("Updater.exe"), Qt::CaseInsensitive) == 0)
        endOwnUpdater(state, windowsPath);
    else if (!QFileInfo(host).isWritable())
        QFile::setPermissions(host, QFile::permissions(host) | QFileDevice::WriteOwner);
    state.Platform.processes.sleep(1000);
    if (deleteFile(state, windowsPath))
        return;
    if (state.CustomFontFile.isEmpty() || !WindowsFileExists(state, state.CustomFontFile))
        return;
    for (int attempt = 0; attempt < 4; ++attempt) {
        state.Platform.processes.sleep(1000);
        if (deleteFile(state, state.CustomFontFile))
            break;
    }
}

} // namespace

void DeleteFolderTree(SetupState& state, const QString& folder)
{
    const QString host = state.Platform.paths.toHost(folder);
    const QFileInfoList entries = QDir(host).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QString windowsPath = joinPath(folder, entry.fileName());
        if (entry.isDir() && !entry.isSymLink())
            DeleteFolderTree(state, windowsPath);
        else
            deleteStubbornFile(state, windowsPath);
    }
    QDir().rmdir(host);
}

void FinishRun(SetupState& state)
{
    const QString tempHost = state.Platform.paths.toHost(state.SetupTempDir);
    if (!state.SetupTempDir.contains(QLatin1String("QXTMP")) || !QFileInfo(tempHost).isDir())
        return;
    if (!state.CustomFontFile.isEmpty() && WindowsFileExists(state, state.CustomFontFile) && state.RemoveFontResource)
        state.RemoveFontResource(state.CustomFontFile);
    DeleteFolderTree(state, state.SetupTempDir);
    if (QFileInfo(tempHost).isDir())
        QDir(tempHost).removeRecursively();

    const QString logHost = state.Platform.paths.toHost(joinPath(TempFolder(state), QString::fromLatin1(kLogFileName)));
    QFile::remove(logHost);
    if (FindSwitch(state, QStringLiteral("/L")) == 0 && !(state.ErrorInstall && state.SaveLogOnError))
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

void ExitSetup(SetupState& state, int code)
{
    state.SetupData.clear();
    state.LanguageFile.clear();
    AppendLog(state, QStringLiteral("ExitCode=") + QString::number(code));
    FinishRun(state);
    std::fflush(stdout);
    std::fflush(stderr);
    // No unwinding: the caller may sit in any number of nested event loops and modal windows.
    ::_exit(code & 0xFF);
}

} // namespace setup
