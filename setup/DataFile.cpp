/*
 * Unpacks the package's bulk archive, or ends the run. It settles window mode and unpacking
 * switches, makes sure the extractor is present, then branches on PackageType: 1 takes a local
 * archive, 2 has the downloader program fetch one into the setup's temporary folder first, and
 * other values return with nothing unpacked. Both branches end in the same extraction loop.
 * LastExitCode in the shared state carries a program's result, so it has to be read before another
 * program is launched.
 */
#include "DataFile.h"

#include "Downloads.h"
#include "Expander.h"
#include "Install.h"
#include "Launcher.h"
#include "SetupKeys.h"
#include "SetupMessages.h"
#include "SetupState.h"
#include "Services.h"

#include <QUrl>

namespace setup {

namespace {

int dataErrorBox(const SetupState& state, const QString& text, int buttons = MB_OK)
{
    return ShowSetupMessage(text, state.AppNameVersion, buttons | MB_ICONERROR);
}

// Logs first, so the reason is recorded in a silent run too. An empty boxText means the user has
// already been told. The noreturn promise rests on AbortInstall not coming back: callers go
// straight on as if their check had passed.
[[noreturn]] void failWith(SetupState& state, const QString& logLine, const QString& boxText, int code)
{
    AppendLog(state, logLine);
    if (!state.SilentMode && !boxText.isEmpty())
        dataErrorBox(state, boxText);
    AbortInstall(state, code, true);
}

// These are 7-Zip's exit codes, compared as the text LastExitCode holds. Others, including the -1
// set before a launch, get the files-in-use hint.
QString extractReason(const QString& code)
{
    if (code == QLatin1String("7"))
        return QStringLiteral("Command line error");
    if (code == QLatin1String("8"))
        return QStringLiteral("Not enough memory for operation");
    if (code == QLatin1String("255"))
        return QStringLiteral("User stopped the process");
    return QStringLiteral("Make sure the files are not in use by other processes.");
}

void extract(SetupState& state, const QString& extractor, const QString& archive, const QString& parameters, int show)
{
    for (;;) {
        // Preset to a failure, so that a launch which reports no code is not taken for success
        // because of a 0 left by an earlier program.
        state.LastExitCode = QStringLiteral("-1");
        LaunchProcess(state, extractor, ExpandText(state, QStringLiteral("x \"") + archive + QStringLiteral("\" ") + parameters), show, true,
                      false, true);
        const QString code = state.LastExitCode;
        if (code == QLatin1String("0"))
            return;
        const QString line = QStringLiteral("Error extracting files from archive. Code: ") + code;
        // A silent run gives up at the first failure. Otherwise Retry goes round the loop and
        // launches the extractor again.
        if (state.SilentMode || dataErrorBox(state, line + QStringLiteral("\r\n\r\n") + extractReason(code), MB_RETRYCANCEL) == IDCANCEL) {
            AppendLog(state, line);
            AbortInstall(state, kDataExtractExitCode, true);
        }
    }
}

} // namespace

void InstallExternalDataFile(SetupState& state, IInstallView& view)
{
    // Events are processed at once so that the new title is painted before the work that follows.
    const auto title = [&](const QString& text) {
        view.setTitle(text);
        view.processEvents();
    };
    title(state.LanguageFile.readString(QStringLiteral("Install"), QStringLiteral("13"), QStringLiteral("Extracting files...")));
    int show = state.SilentMode ? SW_HIDE : SW_SHOWNORMAL;
    QString parameters = SetupKeyText(state, "DataExtractParam").trimmed();
    // The default unpacks into the install folder; -aoa makes 7-Zip overwrite existing files
    // without a question.
    if (parameters.isEmpty())
        parameters = QStringLiteral("-o\"<InstallDir>\" -aoa");
    // A leading S, in either case, asks for a hidden window and is not passed on: S-y becomes -y
    // with SW_HIDE. A lone S stays as it is.
    if (parameters.size() > 1 && parameters.startsWith(u'S', Qt::CaseInsensitive)) {
        parameters.remove(0, 1);
        show = SW_HIDE;
    }
    const QString extractor = state.SetupTempDir + QStringLiteral("\\7za.exe");
    // Retry tests the path again, so a restored file lets the run continue. failWith gets no box
    // text because this box has already given the reason.
    while (!WindowsFileExists(state, extractor)) {
        const QString line = QStringLiteral("Error extracting data file. File not found: ") + extractor;
        if (state.SilentMode
            || dataErrorBox(state, QStringLiteral("Error extracting data file. File not found:\r\n") + extractor
                                       + QStringLiteral("\r\n\r\nIf the file was quarantined by your antivirus, restore it and try again."),
                            MB_RETRYCANCEL) == IDCANCEL)
            failWith(state, line, {}, kDataExtractExitCode);
    }
    const qint64 type = SetupKeyInteger(state, "PackageType", 0);
    if (type == 1) {
        // The archive beside the setup program comes first. DataFile is the fallback and may be
        // empty, hence the extra test below.
        QString archive = ExtractFileDir(state.SetupExe) + u'\\' + ExpandText(state, SetupKeyText(state, "DataFileName").trimmed());
        if (!WindowsFileExists(state, archive))
            archive = state.DataFile;
        if (archive.isEmpty() || !WindowsFileExists(state, archive))
            failWith(state, QStringLiteral("Error extracting data file: file not found ") + archive,
                     QStringLiteral("Error extracting data file. File not found:\r\n") + archive, kDataFileMissingExitCode);
        extract(state, extractor, archive, parameters, show);
        return;
    }
    if (type != 2)
        return;
    title(state.LanguageFile.readString(QStringLiteral("Messages"), QStringLiteral("40"), QStringLiteral("Downloading...")));
    const QString downloader = state.SetupTempDir + QStringLiteral("\\Downloader.exe");
    if (!WindowsFileExists(state, downloader))
        failWith(state, QStringLiteral("Error downloading data file. File not found: ") + downloader,
                 QStringLiteral("Error downloading data file. File not found:\r\n") + downloader, kDataDownloadExitCode);
    const QString url = ExpandText(state, SetupKeyText(state, "DataFileName").trimmed());
    const QString name = url.isEmpty() ? QString() : FileNameFromUrl(url);
    if (url.isEmpty() || name.isEmpty())
        failWith(state, QStringLiteral("Error downloading data file: wrong URL"), QStringLiteral("Error downloading data file: wrong URL"),
                 kDataDownloadExitCode);
    // What is unpacked into the product folder must come from where the package says; only
    // a secure address lets the downloader check that.
    if (QUrl(url).scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        failWith(state, QStringLiteral("Error downloading data file: not a secure (https) address: ") + url,
                 QStringLiteral("Error downloading data file: not a secure (https) address"), kDataDownloadExitCode);
    // The saved name drops the query of the address: data.7z?v=2 is stored as data.7z.
    const QString archive = state.SetupTempDir + u'\\' + name;
    QString arguments = state.SilentMode ? QStringLiteral("/Q ") : QString();
    arguments += QStringLiteral("/S \"") + url + QStringLiteral("\" /D \"") + archive + u'"';
    LaunchProcess(state, downloader, ExpandText(state, arguments), SW_SHOWNORMAL, true, false, true);
    if (state.LastExitCode != QLatin1String("0"))
        failWith(state, QStringLiteral("Error downloading data file: Code ") + state.LastExitCode,
                 QStringLiteral("Error downloading data file. Code ") + state.LastExitCode, kDataDownloadExitCode);
    title(state.LanguageFile.readString(QStringLiteral("Install"), QStringLiteral("13"), QStringLiteral("Extracting files...")));
    extract(state, extractor, archive, parameters, show);
}

} // namespace setup
