/*
 * Runs the entries of the [Commands] section by turning each line of text into an action.
 * ProcessCommands walks the keys for one moment; ProcessCommand filters an entry by switches,
 * bitness and moment, expands its fields into an Entry and hands that to the first handler that
 * recognises field 0. What no handler claims is started as a program or opened as a web address.
 * At the uninstall moment entries are only recorded. Handlers report back through the shared
 * SetupState: HaltRequested and StopRequested end the walk, ErrorInstall marks the run as faulty,
 * and LastExitCode takes the result of a download that is waited for.
 */
#include "Commands.h"

#include "CommandLine.h"
#include "Downloads.h"
#include "Expander.h"
#include "Install.h"
#include "Launcher.h"
#include "Services.h"
#include "SetupData.h"
#include "SetupMessages.h"
#include "SetupState.h"
#include "UserVariables.h"
#include "Versions.h"
#include "ZipReader.h"
#include "platform/CodePage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace setup {

namespace {

const QString kCommands = QStringLiteral("Commands");

// Upper case, because ProcessCommand upper-cases field 3 before comparing. The order follows
// CommandMoment, whose values start at 1: AtFolderSelectDialog is 3 and finds its text at index 2,
// so a new moment must go into both at the same place.
const char* const kWhenTexts[] = {"BEFORE INSTALLATION", "AT USER INFORMATION DIALOG", "AT FOLDER SELECT DIALOG",
                                  "CLICK INSTALL", "AFTER INSTALLATION"};

struct UninstallMoment {
    const char* when;
    const char* section;
};
// These texts stand in the same field 3 as those above but equal none of them, so such an entry
// runs at no moment of the installation; the text only picks the record section it is written to.
const UninstallMoment kUninstallMoments[] = {{"START UNINSTALLATION", "ExecAtUninstallStart"},
                                             {"BEFORE UNINSTALLATION", "ExecBeforeUninstall"},
                                             {"AFTER UNINSTALLATION", "ExecAfterUninstall"}};

// Only the whole word counts, in any letter case; an empty field, 1 or TRUE means no.
bool yes(const QString& field)
{
    return field.compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0;
}

// Expects text already in upper case. An empty field or any other word gives a normal window.
int showCommandOf(const QString& upper)
{
    if (upper == QLatin1String("MAXIMIZED"))
        return SW_SHOWMAXIMIZED;
    if (upper == QLatin1String("MINIMIZED"))
        return SW_SHOWMINIMIZED;
    if (upper == QLatin1String("HIDE"))
        return SW_HIDE;
    return SW_SHOWNORMAL;
}

// The uninstaller fills in its own exit code, so the token must survive the expansion.
QString expandKeepingExitCode(const SetupState& state, QString text)
{
    // ExpandText gets to see <ExCo> in place of the real token, which works only as long as <ExCo>
    // is no name it expands itself. The last step puts <ExitCode> back.
    text.replace(QLatin1String("<ExitCode>"), QLatin1String("<ExCo>"), Qt::CaseInsensitive);
    text = ExpandText(state, text);
    return text.replace(QLatin1String("<ExCo>"), QLatin1String("<ExitCode>"), Qt::CaseInsensitive);
}

// A file that a later entry would start or unpack: only such downloads must be secure.
// Only what is read as plain data may come over a connection that anyone on the way can
// change; any other file (a program, an archive, a name without an ending) may be run or
// unpacked and needs https.
bool plainData(const QString& fileName)
{
    // The list names what is let through, so an ending missing here falls on the strict side. Only
    // the end of the name counts: notes.txt.exe is not plain data.
    static const char* const kinds[] = {".txt", ".ini", ".xml", ".json", ".csv", ".htm", ".html", ".pdf", ".rtf", ".log",
                                        ".md", ".png", ".jpg", ".jpeg", ".gif", ".bmp", ".ico", ".svg"};
    for (const char* kind : kinds)
        if (fileName.endsWith(QLatin1String(kind), Qt::CaseInsensitive))
            return true;
    return false;
}

// One entry after filtering and expansion, as the handlers get it. Fields 3 (moment) and 5
// (bitness) are used up by ProcessCommand and not kept; fields 4 and 6 become wait and elevated.
struct Entry {
    QString target;     // field 0, expanded
    QString parameters; // field 1, expanded
    QString window;     // field 2, upper-cased
    int show = SW_SHOWNORMAL;
    bool wait = false;
    bool elevated = false;
    // Noted by ProcessCommand because conditionHolds strips the quotes before it compares, and
    // could not tell afterwards.
    bool quotedCondition = false;
};

void box(const SetupState& state, const QString& text, int flags)
{
    ShowSetupMessage(text, state.AppNameVersion, flags | MB_TOPMOST);
}

// Evaluates the text after "IF ". For IF 2 != 3 the condition is "2 != 3", the operator is found
// at 2, and the sides are "2" and "3", so it holds. A text without an operator does not hold.
bool conditionHolds(const SetupState& state, const Entry& e)
{
    const QString condition = e.target.mid(3).remove(u'"').trimmed();
    // The order matters: "!=" contains "=", so trying "=" first would split "2 != 3" into "2 !"
    // and "3".
    for (const char* op : {"!=", "=", ">", "<"}) {
        const int at = condition.indexOf(QLatin1String(op));
        if (at < 0)
            continue;
        const QString left = condition.left(at).trimmed();
        const QString right = condition.mid(at + int(qstrlen(op))).trimmed();
        const QString which = QLatin1String(op);
        if (which == QLatin1String("!=") || which == QLatin1String("=")) {
            // Quotes anywhere in the condition ask for a comparison as text; without them both
            // sides are compared as versions. The quotes make no difference to > and <.
            const bool same = e.quotedCondition ? left.compare(right, Qt::CaseInsensitive) == 0
                                                : IsSameVersion(state, left, right);
            return which == QLatin1String("=") ? same : !same;
        }
        // Less-than is the same test with the sides swapped.
        return which == QLatin1String(">") ? IsNewerVersion(state, left, right, false)
                                            : IsNewerVersion(state, right, left, false);
    }
    return false;
}

void runConditional(SetupState& state, const Entry& e)
{
    if (!conditionHolds(state, e))
        return;
    const QString action = e.parameters;
    if (action.compare(QLatin1String("EXIT"), Qt::CaseInsensitive) == 0) {
        // Dropping the section from the loaded data is what ends the list: the keys
        // ProcessCommands still has to visit then find no entry, and later moments find none
        // either. No flag is set, so the installation itself goes on.
        state.SetupData.eraseSection(kCommands);
        return;
    }
    QString text;
    // The text runs from the first opening to the first closing bracket: MSG(Hello) has them at 3
    // and 9 and gives the 5 characters between. A closing bracket inside the message therefore
    // cuts it short, and without any the rest of the action is the text.
    for (const char* form : {"MSG(", "HALT(", "STOP(", "IFMSG("})
        if (action.startsWith(QLatin1String(form), Qt::CaseInsensitive)) {
            const int open = action.indexOf(u'(');
            const int close = action.indexOf(u')');
            text = ExpandText(state, close < 0 ? action.mid(open + 1) : action.mid(open + 1, close - open - 1));
        }
    // Only the first letter decides, so HALT and STOP work without brackets too; an empty action
    // maps to 0 and does nothing.
    switch (action.isEmpty() ? u'\0' : action[0].toUpper().unicode()) {
    case u'M':
        if (!state.SilentMode)
            box(state, text, MB_OK | MB_ICONINFORMATION);
        break;
    case u'I':
        // What follows the closing bracket is the command to run on Yes: IFMSG(Go on?)C:\a.exe
        // runs C:\a.exe. A silent run asks nothing and runs nothing.
        if (!state.SilentMode && ShowSetupMessage(text, state.AppNameVersion, MB_YESNO | MB_ICONQUESTION | MB_TOPMOST) == IDYES) {
            const int close = action.indexOf(u')');
            RunCommand(state, close < 0 ? QString() : action.mid(close + 1), e.wait, false, e.elevated);
        }
        break;
    case u'H':
    case u'S':
        // Without text, or in a silent run, there is no box, but the request is still set below.
        if (!state.SilentMode && !text.isEmpty())
            box(state, text, MB_OK | MB_ICONWARNING);
        (action[0].toUpper() == u'H' ? state.HaltRequested : state.StopRequested) = true;
        break;
    default:
        break;
    }
}

// The entry form of the question: field 0 holds the text, field 1 the command to run on Yes. A
// list of Windows versions in square brackets may follow the text and limits where the question is
// asked.
void askQuestion(SetupState& state, const Entry& e)
{
    QString question = e.target.mid(6);
    if (question.endsWith(u')')) {
        question.chop(1);
    } else if (question.endsWith(u']')) {
        const int at = question.indexOf(QLatin1String(")["));
        if (at < 0)
            return;
        // For "Go?)[10,11]" the bracket pair is found at 3 and the 5 characters from 5 on give
        // "10,11". The added comma closes the last number like the others, so that one search for
        // the version plus a comma can find it too.
        const QString windows = question.mid(at + 2, question.size() - at - 3) + u',';
        question.truncate(at);
        if (!windows.contains(ExpandText(state, QStringLiteral("<WIN>")) + u','))
            return;
    }
    if (ShowSetupMessage(question, state.AppNameVersion, MB_YESNO | MB_ICONQUESTION | MB_TOPMOST) == IDYES)
        RunCommand(state, e.parameters, e.wait, false, e.elevated);
}

void download(SetupState& state, const Entry& e)
{
    const QString url = e.target.mid(9);
    // Without a target the file goes into the installation folder under the name taken from the
    // address.
    QString target = e.parameters.trimmed().isEmpty()
        ? ExpandText(state, QStringLiteral("<InstallDir>\\") + FileNameFromUrl(url))
        : e.parameters;
    // The quotes have to go before plainData looks at the name, or a quoted "C:\a\x.txt" would end
    // in a quote and be held to the rule for programs.
    target.remove(u'"');
    const DownloadUse use = plainData(target) ? DownloadUse::Data : DownloadUse::RunOrExtract;
    if (DownloadFile(state, url, target, e.window != QLatin1String("HIDE"), use)) {
        // LastExitCode is touched only by an entry that waits; otherwise the code of an earlier
        // command stays in place.
        if (e.wait)
            state.LastExitCode = QStringLiteral("0");
        return;
    }
    AppendLog(state, QStringLiteral("Error=Command Download: Failed"));
    if (e.wait)
        state.LastExitCode = QStringLiteral("1");
    // Both options may be set together: one marks the run as faulty and lets it go on, the other
    // ends the list of commands.
    if (HasSetupOption(state, "-errorifdwnfail"))
        state.ErrorInstall = true;
    if (HasSetupOption(state, "-haltifdwnfail")) {
        state.HaltRequested = true;
        if (!state.SilentMode && !HasSetupOption(state, "-nomsgifdwnfail"))
            ShowSetupMessage(QStringLiteral("Download failed"), state.AppNameVersion, MB_OK | MB_ICONWARNING);
    }
}

void loadVariablesAgain(SetupState& state)
{
    EvaluateAllVariables(state);
    // The pages and options may show values of the variables just evaluated again. The callback is
    // optional and left out when nobody has set it.
    if (state.RefreshPagesAndOptions)
        state.RefreshPagesAndOptions();
}

// Expands the tokens inside a text file in place. A file that cannot be opened is passed over
// without a word.
void expandCommandFile(const SetupState& state, const QString& windowsPath)
{
    QFile file(state.Platform.paths.toHost(windowsPath));
    if (!file.open(QIODevice::ReadOnly))
        return;
    QStringList lines = decodeByBom(file.readAll()).split(QStringLiteral("\r\n"));
    file.close();
    bool changed = false;
    // A line without "<" cannot hold a token. If no line has one, the file is not written at all
    // and keeps its bytes and encoding.
    for (QString& line : lines)
        if (line.contains(u'<')) {
            line = ExpandText(state, line);
            changed = true;
        }
    // The file is read in the encoding its byte order mark names but written back in code page
    // 1252, so a Unicode file changes its encoding here.
    if (changed && file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(toCp1252(lines.join(QStringLiteral("\r\n"))));
}

// The built-in keywords; false when field 0 names none of them.
bool runKeyword(SetupState& state, const Entry& e)
{
    const auto is = [&](const char* keyword) { return e.target.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0; };
    const QString argument = QString(e.parameters).remove(u'"');
    if (is("CMDVAR")) {
        expandCommandFile(state, argument);
    } else if (is("GETVARIABLES")) {
        // The keyword counts as handled even without a [Variables] section; otherwise
        // ProcessCommand would try to start a program called GETVARIABLES.
        if (state.SetupData.hasSection(QStringLiteral("Variables")))
            loadVariablesAgain(state);
    } else if (is("SetCurrentDir")) {
        const QString folder = argument.isEmpty() ? state.InstallDir : argument;
        if (WindowsFolderExists(state, folder))
            QDir::setCurrent(state.Platform.paths.toHost(folder));
    } else if (is("AddUninstall")) {
        // The record takes field 1 as it was expanded, quotes included, unlike the keywords above,
        // which use the argument without them.
        if (!e.parameters.isEmpty())
            AppendUninstallRecord(state, QStringLiteral("Files"), e.parameters);
    } else if (!(is("SHCNE_ASSOCCHANGED") || is("SPI_SETDESKWALLPAPER") || is("REGFONT") || is("UNREGFONT")
                 || is("WM_FONTCHANGE") || is("WM_SETTINGCHANGE"))) {
        // Tells ProcessCommand to go on to its remaining forms, the last of which starts field 0
        // as a program.
        return false;
    }
    // The shell notices and the font table have no counterpart on this system.
    return true;
}

void unpack(SetupState& state, const Entry& e)
{
    const QString folder = QString(e.parameters).remove(u'"');
    // Cuts at the first colon, the one of the prefix, so ZIP:C:\a.zip gives C:\a.zip with its
    // drive intact.
    const QString archive = e.target.mid(e.target.indexOf(u':') + 1);
    // A missing archive is no error: the target folder is still made and the list goes on.
    if (!WindowsFileExists(state, archive)) {
        QDir().mkpath(state.Platform.paths.toHost(folder));
        return;
    }
    ExtractFailure failure;
    if (ExtractArchive(state, archive, folder, &failure))
        return;
    const QString why = archive + QStringLiteral(": ") + failure.cause;
    if (!state.SilentMode)
        ShowSetupMessage(QStringLiteral("Error extracting files") + (failure.cause.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + why),
                         state.AppNameVersion, MB_OK | MB_ICONWARNING | MB_TOPMOST);
    // An archive refused for what it holds, or one the file system would not take whole (a
    // full or read-only volume, a folder without permission), leaves the installation without
    // what it should have brought, whatever the package's options say: the run ends as one with
    // errors, its log kept, and a silent run, which shows no box, says so on its error output.
    if (failure.refused || failure.notWritten) {
        state.ErrorInstall = true;
        if (state.SilentMode) {
            std::fprintf(stderr, "Error=Archive %s\n", qPrintable(why));
            std::fflush(stderr);
        }
    }
    // These options apply to every failure, also to an archive that could not be read, which the
    // block above does not count as an error.
    if (HasSetupOption(state, "-errorifzipfail"))
        state.ErrorInstall = true;
    if (HasSetupOption(state, "-haltifzipfail"))
        state.HaltRequested = true;
}

void start(SetupState& state, const Entry& e)
{
    const QString upper = e.target.toUpper();
    const bool web = upper.startsWith(QLatin1String("HTTP")) || upper.startsWith(QLatin1String("WWW."))
        || upper.startsWith(QLatin1String("FTP:")) || upper.startsWith(QLatin1String("//"));
    // An address goes to the system's handler only when it stands alone; with parameters it takes
    // the path of a program below.
    if (e.parameters.isEmpty() && web) {
        state.Platform.processes.shellOpen(e.target);
        return;
    }
    LaunchProcess(state, QString(e.target).remove(u'"'), e.parameters, e.show, e.wait, e.elevated, true);
}

} // namespace

bool SkipsUserInputOnUpdate(const SetupState& state, const QString& entry)
{
    const IniDocument& data = state.SetupData;
    const QString setup = QStringLiteral("Setup");
    if (!state.UpdateMode || !data.readBool(setup, QStringLiteral("NoProcessUserVarOnUpdate"), false))
        return false;
    // Both halves are needed for each kind of answer: the package must ask the question and the
    // entry must use its token. ProcessCommand passes the fields joined by line breaks, so that no
    // token can arise across two of them.
    const QString upper = entry.toUpper();
    return (data.readBool(setup, QStringLiteral("QueryText"), false) && upper.contains(QLatin1String("<QUERYTEXT>")))
        || (data.readBool(setup, QStringLiteral("QueryCustom"), false) && upper.contains(QLatin1String("<QUERYCUSTOM>")));
}

bool ExtractArchive(SetupState& state, const QString& archive, const QString& folder, ExtractFailure* failure)
{
    ZipReader zip;
    const QString archiveHost = state.Platform.paths.toHost(archive);
    // Three ways to fail build on each other: failed fills in the reason, logged writes the log
    // line first, and notWritten also sets its flag. Each returns false, so a caller can return it
    // directly.
    const auto failed = [&](const QString& cause, bool refused) {
        if (failure)
            *failure = {cause, refused};
        return false;
    };
    if (state.PlainDownloads.contains(archiveHost)) {
        AppendLog(state, QStringLiteral("Error=Not unpacked, the archive came without https: ") + archive);
        return failed(QStringLiteral("not unpacked, the archive came without https"), true);
    }
    const auto logged = [&](const QString& cause, bool refused) {
        AppendLog(state, QStringLiteral("Error=Archive ") + archive + QStringLiteral(": ") + cause);
        return failed(cause, refused);
    };
    const auto notWritten = [&](const QString& cause) {
        logged(cause, false);
        // Must come after logged, which assigns the whole structure anew and so resets this flag.
        if (failure)
            failure->notWritten = true;
        return false;
    };
    // A folder the file system refuses, in its words.
    const auto makeFolder = [](const QString& host, QString* why) {
        // Cleared first, so that an error left by an earlier call is not reported as the cause; if
        // mkpath fails without setting one, EIO stands in.
        errno = 0;
        if (QDir().mkpath(host))
            return true;
        *why = QString::fromLocal8Bit(std::strerror(errno != 0 ? errno : EIO));
        return false;
    };
    if (!zip.open(archiveHost))
        return logged(zip.error(), zip.archiveAtFault());
    // Every entry is placed as a file of the package is, before anything is written: a name
    // whose place lies outside the tree (through a link on its way) ends the run as such a
    // file of the package does.
    const PathMap& paths = state.Platform.paths;
    const auto place = [&](const QString& windowsPath) {
        const QString full = paths.fullPath(windowsPath);
        const QString host = full.isEmpty() ? QString() : paths.toHost(LongPathPrefix(state, full));
        if (host.isEmpty())
            RefuseTargetOutsideTree(state, full.isEmpty() ? windowsPath : full, state.InstallRunning);
        return host;
    };
    const QString root = place(folder);
    // Keeps the address of each entry, so the list behind zip.entries() must stay unchanged until
    // the last one is written.
    QList<QPair<const ZipEntry*, QString>> placed;
    for (const ZipEntry& entry : zip.entries()) {
        // Checked in the placing pass, so a link at the very end of the archive still stops it
        // before the first folder is made.
        if (entry.isLink())
            return logged(QStringLiteral("link entries are not extracted: ") + entry.name, true);
        placed.push_back({&entry, place(folder + u'\\' + QString(entry.name).replace(u'/', u'\\'))});
    }
    const bool keepTime = !HasSetupOption(state, "-nomodifydate");
    const bool keepAttributes = !HasSetupOption(state, "-nofileattrb");
    QString why;
    if (!makeFolder(root, &why))
        return notWritten(QStringLiteral("cannot create the folder ") + folder + QStringLiteral(": ") + why);
    // From here on things are written. A failure leaves the entries already extracted where they
    // are, for nothing here removes them.
    for (const auto& [entry, host] : std::as_const(placed)) {
        if (entry->isFolder()) {
            if (!makeFolder(host, &why))
                return notWritten(QStringLiteral("cannot create the folder ") + entry->name + QStringLiteral(": ") + why);
            continue;
        }
        // An archive need not list its folders, or may list them after their files, so each file
        // makes sure of its own.
        if (!makeFolder(QFileInfo(host).absolutePath(), &why))
            return notWritten(QStringLiteral("cannot create the folder of ") + entry->name + QStringLiteral(": ") + why);
        QString cause;
        ZipFault fault = ZipFault::None;
        if (!WriteZipEntry(zip, *entry, host, keepTime, keepAttributes, &cause, &fault)) {
            // A set fault blames the archive and counts as refused; without one the file system is
            // to blame. unpack treats both as errors but keeps them apart in the log.
            if (fault != ZipFault::None)
                return logged(cause, true);
            return notWritten(entry->name + QStringLiteral(": ") + cause);
        }
    }
    return true;
}

void ProcessCommand(SetupState& state, CommandMoment moment, const QString& entryText)
{
    if (entryText.isEmpty())
        return;
    if ((state.SilentMode && HasSetupOption(state, "-nocmdifsilent")) || (state.UpdateMode && HasSetupOption(state, "-nocmdifupdate")))
        return;
    QStringList f = ReadSensitiveFields(state, entryText);
    if (f.size() < 7)
        return;
    // Extra fields are dropped before the join below, so they cannot make an entry look as if it
    // used the user's answers.
    f = f.mid(0, 7);
    if (state.UpdateMode && SkipsUserInputOnUpdate(state, f.join(u'\n')) && !HasSetupOption(state, "-runcmdaddinfo"))
        return;
    // Field 5 names the bitness the entry is for: one with 32 is left out when Win64Bit is set,
    // one with 64 when it is not. A field with neither runs on both.
    if ((f[5].contains(QLatin1String("32")) && state.Win64Bit) || (f[5].contains(QLatin1String("64")) && !state.Win64Bit))
        return;
    const QString whenText = f[3].toUpper();
    // A moment may come as a number from elsewhere; one beyond the list runs nothing.
    const int when = int(moment);
    // UninstallRecords lies outside this range on purpose; its texts are matched against
    // kUninstallMoments further down.
    if (when >= int(CommandMoment::BeforeInstallation) && when <= int(CommandMoment::AfterInstallation)
        && whenText != QLatin1String(kWhenTexts[when - 1]))
        return;
    if (when < int(CommandMoment::BeforeInstallation) || when > int(CommandMoment::UninstallRecords))
        return;

    Entry e;
    if (moment == CommandMoment::UninstallRecords) {
        // With -exitcodeun the token is expanded now, like any other, instead of being left for
        // the uninstaller.
        const bool keepToken = !HasSetupOption(state, "-exitcodeun")
            && (f[0] + f[1]).toUpper().contains(QLatin1String("<EXITCODE>"));
        e.target = keepToken ? expandKeepingExitCode(state, f[0]) : ExpandText(state, f[0]);
        e.parameters = keepToken ? expandKeepingExitCode(state, f[1]) : ExpandText(state, f[1]);
        for (const UninstallMoment& moment : kUninstallMoments)
            if (whenText == QLatin1String(moment.when))
                AppendUninstallRecord(state, QLatin1String(moment.section),
                                      QStringList{e.target, e.parameters, f[2], f[4], f[6]}.join(QStringLiteral("*?")));
        return;
    }
    e.quotedCondition = ExpandText(state, f[0]).contains(u'"');
    e.target = ExpandText(state, f[0]);
    e.parameters = ExpandText(state, f[1]);
    e.window = f[2].toUpper();
    e.show = showCommandOf(e.window);
    e.wait = yes(f[4]);
    e.elevated = yes(f[6]);
    // Cleared for each entry that is due, so that what ProcessCommands reads after it is this
    // entry's own request.
    state.HaltRequested = false;
    state.StopRequested = false;

    // The blank after IF keeps IFMSG( out of this branch.
    if (e.target.size() > 3 && e.parameters.size() > 3 && e.target.startsWith(QLatin1String("IF "), Qt::CaseInsensitive)) {
        runConditional(state, e);
        return;
    }
    if (e.target.size() > 7 && e.target.startsWith(QLatin1String("IFMSG("), Qt::CaseInsensitive) && !e.parameters.isEmpty()) {
        askQuestion(state, e);
        return;
    }
    if (e.target.compare(QLatin1String("MSG"), Qt::CaseInsensitive) == 0) {
        if (!e.parameters.isEmpty())
            box(state, ExpandText(state, e.parameters), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (e.target.startsWith(QLatin1String("DOWNLOAD:"), Qt::CaseInsensitive)) {
        download(state, e);
        return;
    }
    if (runKeyword(state, e))
        return;
    // An IFMSG( without a command, or a ZIP: without a folder, ends here and does nothing, rather
    // than being started as a program below.
    if (e.target.startsWith(QLatin1String("ZIP:"), Qt::CaseInsensitive) || e.target.startsWith(QLatin1String("IFMSG("), Qt::CaseInsensitive)) {
        if (e.target.size() >= 6 && e.target.startsWith(QLatin1String("ZIP:"), Qt::CaseInsensitive) && !e.parameters.isEmpty())
            unpack(state, e);
        return;
    }
    start(state, e);
}

bool ProcessCommands(SetupState& state, CommandMoment when)
{
    // The keys are taken before the loop, because an EXIT action erases the section while it runs.
    const QStringList keys = state.SetupData.keys(kCommands);
    for (const QString& key : keys) {
        ProcessCommand(state, when, state.SetupData.readString(kCommands, key));
        if (state.HaltRequested || state.StopRequested)
            return false;
    }
    return true;
}

} // namespace setup
