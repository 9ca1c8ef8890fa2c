/*
 * Checks before installing that the system has what the package needs, and gets missing parts
 * installed or ends the run. RunPrerequisiteChecks leads: first the connection and the programs to
 * be closed, then the built-in runtimes, whose Detect functions return codes that missingRuntime
 * compares with the required ones, and last the entries of [Prerequisites] with their own
 * conditions. Both kinds of missing part go through RunPrerequisiteAction, whose true means "test
 * again" and not "installed". In a silent run no box is shown: the limits on attempts and the exit
 * codes take the place of the user's answers.
 */
#include "Prerequisites.h"

#include "CommandLine.h"
#include "Downloads.h"
#include "Expander.h"
#include "Launcher.h"
#include "Services.h"
#include "SetupData.h"
#include "SetupMessages.h"
#include "SetupState.h"
#include "Versions.h"
#include "platform/CodePage.h"

#include <QFile>

namespace setup {

namespace {

using View = Registry::View;

const QString kPrereqSetup = QStringLiteral("Setup");
// Ends with the backslash, so that key paths are appended directly.
const QString kHklm = QStringLiteral("HKEY_LOCAL_MACHINE\\");

// A key the setup data lacks counts as off, so a check runs only when the package asks for it.
bool setupFlag(const SetupState& state, const char* key)
{
    return state.SetupData.readBool(kPrereqSetup, QLatin1String(key), false);
}

// The text comes from the language file by its number; the fallback serves a language file without
// that number.
QString message(const SetupState& state, const char* number, const char* fallback)
{
    return state.LanguageFile.readString(QStringLiteral("Messages"), QLatin1String(number), QString::fromUtf8(fallback));
}

// Returns the identifier of the button pressed, which callers compare with IDYES, IDOK, IDRETRY or
// IDCANCEL.
int warn(const SetupState& state, const QString& text, int buttons)
{
    return ShowSetupMessage(text, state.AppNameVersion, buttons | MB_ICONWARNING);
}

// The question of a text, from the last "<#>" before its first "?", is dropped where the box
// only informs.
QString withoutQuestion(const QString& text)
{
    const int question = text.indexOf(u'?');
    if (question < 0)
        return text;
    // The cut keeps the "<#>" itself: "Cannot continue.<#><#>Install it now?" becomes "Cannot
    // continue.<#><#>". Without a ">" before the question mark the text stays whole, question
    // included.
    const int cut = text.lastIndexOf(u'>', question);
    return cut < 0 ? text : text.left(cut + 1);
}

// The number before the first dot: "17.0.2" gives 17 and "8" gives 8, while "abc.1" gives the
// fallback.
int leadingInteger(const QString& text, int fallback)
{
    bool ok = false;
    const int n = text.section(u'.', 0, 0).trimmed().toInt(&ok);
    return ok ? n : fallback;
}

// Numeric values come back as decimal text, so callers can compare and parse every value as a
// string. An absent value is nullopt and thus differs from one that is present but empty.
std::optional<QString> valueText(const SetupState& state, const QString& key, const QString& name, View view)
{
    const auto v = state.Platform.registry.readValue(key, name, view);
    if (!v)
        return std::nullopt;
    if (v->type == Registry::Type::Dword || v->type == Registry::Type::Qword)
        return QString::number(v->number);
    return v->text;
}

// "64"/"32" in front of the root chooses the view; the root may be short or long.
bool registryPath(const QString& path, bool view64, QString* key, View* view)
{
    QString p = path;
    *view = view64 ? View::Bits64 : View::Bits32;
    // The prefix wins over the view the caller asked for, and it has to go before the root is
    // compared: "32HKLM\Software" reads HKLM\Software in the 32-bit view even when view64 is set.
    if (p.startsWith(QLatin1String("64"))) {
        *view = View::Bits64;
        p.remove(0, 2);
    } else if (p.startsWith(QLatin1String("32"))) {
        *view = View::Bits32;
        p.remove(0, 2);
    }
    const int slash = p.indexOf(u'\\');
    const QString root = (slash < 0 ? p : p.left(slash)).toUpper();
    static const char* const roots[] = {"HKCU", "HKLM", "HKCR", "HKU", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE",
                                        "HKEY_CLASSES_ROOT", "HKEY_USERS"};
    for (const char* r : roots)
        if (root == QLatin1String(r)) {
            *key = p;
            return true;
        }
    // With an unknown root the key is left unset, so callers must look at the result before using
    // it.
    return false;
}

// The root dropped, the rest split at its last "\": key before it, value name after it.
QString splitRegistryPath(const QString& path, bool wantKey)
{
    // "HKLM\Software\App\Version" leaves "Software\App\Version", which gives the key
    // "Software\App" and the value name "Version". The caller puts the root back in front of the
    // key.
    const QString rest = path.mid(path.indexOf(u'\\') + 1);
    const int last = rest.lastIndexOf(u'\\');
    if (last < 0)
        return rest;
    return wantKey ? rest.left(last) : rest.mid(last + 1);
}

// The search ignores case and goes line by line, so a text that spans a line break is not found. A
// file that cannot be opened counts as not containing the text, which makes condition 22 true for
// a missing file.
bool fileContainsText(const SetupState& state, const QString& path, const QString& text)
{
    QFile file(state.Platform.paths.toHost(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString needle = text.toUpper();
    for (const QString& line : decodeByBom(file.readAll()).split(u'\n'))
        if (line.toUpper().contains(needle))
            return true;
    return false;
}

// Evaluates condition codes 11 to 20. An unknown root sets known to false and fails the condition,
// even for codes that ask for something to be absent.
bool registryCondition(SetupState& state, int code, const QString& path, const QString& value, bool view64, bool* known)
{
    QString full;
    View view;
    *known = registryPath(path, view64, &full, &view);
    if (!*known)
        return false;
    const Registry& registry = state.Platform.registry;
    const QString root = full.left(full.indexOf(u'\\') < 0 ? full.size() : full.indexOf(u'\\'));
    // Codes 11, 12, 19 and 20 take the whole path as a key; 13 to 18 take its last part as the
    // name of a value.
    if (code <= 12 || code >= 19) {
        const bool exists = registry.keyExists(full, view);
        switch (code) {
        case 11: return exists;
        case 12: return !exists;
        case 19:
        case 20: {
            if (!exists)
                return false;
            // 19 compares the greatest version among the subkey names, 20 the greatest among the
            // value names. A key without such names fails the condition.
            const QStringList names = code == 19 ? registry.subKeys(full, view) : registry.valueNames(full, view);
            return !names.isEmpty() && IsNewerVersion(state, GreatestVersion(state, names), value, true);
        }
        }
        return false;
    }
    const QString key = root + u'\\' + splitRegistryPath(full, true);
    const auto data = valueText(state, key, splitRegistryPath(full, false), view);
    // The negative codes 14 and 16 hold when the value is missing, while 15, 17 and 18 need it to
    // be there. 17 and 18 make the same comparison with the two versions swapped.
    switch (code) {
    case 13: return data.has_value();
    case 14: return !data;
    case 15: return data && data->contains(value, Qt::CaseInsensitive);
    case 16: return !data || !data->contains(value, Qt::CaseInsensitive);
    case 17: return data && IsNewerVersion(state, *data, value, true);
    case 18: return data && IsNewerVersion(state, value, *data, true);
    }
    return false;
}

// One test of a prerequisite entry, stored as "code|path|value" and closed by "|;".
struct Condition {
    int code = 0;
    QString path;
    QString value;
};

QList<Condition> parseConditions(const SetupState& state, const QString& text)
{
    QList<Condition> out;
    QStringList parts = text.split(QStringLiteral("|;"));
    // The split yields at least one part even for an empty text, so there is something to remove,
    // and an empty text ends up with no conditions. "5|C:\a.dll|2.0|;" splits into the condition
    // and an empty rest.
    parts.removeLast(); // what follows the last "|;" is no condition
    for (const QString& part : parts) {
        const QStringList f = part.split(u'|');
        Condition c;
        // Missing fields read as empty. A code that is no number becomes 0, which no case handles,
        // so that condition is false.
        c.code = leadingInteger(f.value(0), 0);
        c.path = ExpandText(state, f.value(1));
        c.value = ExpandText(state, f.value(2));
        out << c;
    }
    return out;
}

// Tells the user that setup goes on without the part; a silent run shows nothing.
void warnNotInstalled(const SetupState& state, const QString& name)
{
    if (state.SilentMode)
        return;
    const QString pattern = message(state, "33",
        "\"%s\" was not installed on your computer.<#>You can continue with this installation, but please note: "
        "the application may not function properly.");
    warn(state, FormatAndExpand(state, pattern, name), MB_OK);
}

// The installer that a "MSG…" text names: a web address, or a path from its drive letter on.
QString targetOf(const QString& text)
{
    QString target;
    const int http = text.toUpper().indexOf(QLatin1String("HTTP"));
    if (http >= 0 && text.contains(QLatin1String("://")))
        target = text.mid(http);
    // A drive path wins over a web address when the text holds both. It starts one character
    // before ":\", hence the test for at least 1: "Run D:\x\a.exe" gives "D:\x\a.exe".
    const int drive = text.indexOf(QLatin1String(":\\"));
    if (drive >= 1)
        target = text.mid(drive - 1).remove(u'"');
    // What follows the target on later lines belongs to the message and not to the command.
    for (const QChar cut : {u'\n', u'\r'}) {
        const int at = target.indexOf(cut);
        if (at >= 0)
            target.truncate(at);
    }
    return target;
}

// Shows the text of a "MSG…" installer and starts the target named in it, if there is one. True
// asks the caller to test the prerequisite again; false counts as not installed.
bool messageAction(SetupState& state, const QString& installer)
{
    const QString upper = installer.toUpper();
    struct Form {
        const char* prefix;
        int buttons;
        int go;
    };
    // go is the answer that starts the target and leads to a new test. 0 marks the form with only
    // an OK button, which starts the target whatever the answer and then returns false. The
    // bracket is part of each prefix, so no form matches another's text.
    static const Form forms[] = {{"MSGR(", MB_RETRYCANCEL, IDRETRY}, {"MSGC(", MB_OKCANCEL, IDOK}, {"MSG(", MB_OK, 0}};
    for (const Form& form : forms) {
        if (!upper.startsWith(QLatin1String(form.prefix)))
            continue;
        // The prefix is compared in upper case but cut from the original, so the message keeps its
        // letters as written.
        QString text = installer.mid(int(qstrlen(form.prefix)));
        if (text.endsWith(u')'))
            text.chop(1);
        // With this option the message is shown but nothing is started from it.
        const QString target = HasSetupOption(state, "-noparsse") ? QString() : targetOf(text);
        const int answer = warn(state, text, form.buttons);
        if (form.go == 0) {
            if (!target.isEmpty())
                RunCommand(state, target, false, false, false);
            return false;
        }
        if (answer != form.go)
            return false;
        if (!target.isEmpty())
            RunCommand(state, target, false, false, false);
        return true;
    }
    // Reached by a text that begins with "MSG" but has none of the three forms; no box has been
    // shown.
    return false;
}

const char* const kDotNetNames[] = {"4.6", "4.6.1", "4.6.2", "4.7", "4.7.1", "4.7.2", "4.8",
                                    "5.0", "6.0", "7.0", "8.0", "9.0", "10.0"};
// Indexed by the code of DetectVisualCpp, 0 for 2010 up to 6 for 2022.
const char* const kVisualCppYears[] = {"2010", "2012", "2013", "2015", "2017", "2019", "2022"};
// Indexed by the code of DetectSqlExpress, 0 for 2014 up to 4 for 2022.
const char* const kSqlYears[] = {"2014", "2016", "2017", "2019", "2022"};

// A code outside the table is shown as its number, so a package asking for an unlisted version
// still gets a readable message.
template <size_t N> QString nameOf(const char* const (&table)[N], qint64 code)
{
    return code >= 0 && code < qint64(N) ? QLatin1String(table[code]) : QString::number(code);
}

// The name is both what the user reads and what RunPrerequisiteChecks remembers a skipped runtime
// by.
struct Runtime {
    QString name;
    QString installer;
};

// The first runtime the setup data asks for that this system lacks.
std::optional<Runtime> missingRuntime(SetupState& state, bool showBitness)
{
    const IniDocument& data = state.SetupData;
    const QString x64 = showBitness ? QStringLiteral(" (x64)") : QString();
    if (setupFlag(state, "dotNET")) {
        const bool core = HasSetupOption(state, "-netruntime");
        const qint64 required = data.readInteger(kPrereqSetup, QStringLiteral("dotNETVersion"), 0);
        // Detection gives -1 when nothing is found, so even the lowest required code, 0, counts as
        // missing then.
        if (DetectDotNet(state, core) < required) {
            QString name = required < 7 ? QStringLiteral(".NET Framework") : QStringLiteral(".NET");
            if (!HasSetupOption(state, "-shownetonly"))
                name += core ? QStringLiteral(" Runtime") : QStringLiteral(" Desktop Runtime");
            return Runtime{name + x64 + u' ' + nameOf(kDotNetNames, required), data.readString(kPrereqSetup, QStringLiteral("LinkDN"))};
        }
    }
    if (setupFlag(state, "VisualCpp")) {
        const qint64 required = data.readInteger(kPrereqSetup, QStringLiteral("VisualCppVersion"), 0);
        if (DetectVisualCpp(state) < required)
            return Runtime{QStringLiteral("Microsoft Visual C++ ") + nameOf(kVisualCppYears, required) + QStringLiteral(" Redistributable") + x64,
                           data.readString(kPrereqSetup, QStringLiteral("LinkVisualCpp"))};
    }
    if (setupFlag(state, "Java")) {
        const QString text = data.readString(kPrereqSetup, QStringLiteral("JavaVersion"), QStringLiteral("8"));
        bool ok = false;
        int required = text.trimmed().toInt(&ok);
        // A version that is no plain whole number is compared as 8, while the message shows the
        // text as the package wrote it.
        if (!ok)
            required = 8;
        if (DetectJava(state, HasSetupOption(state, "-jreonly")) < required)
            return Runtime{QStringLiteral("Java (JRE) ") + text, data.readString(kPrereqSetup, QStringLiteral("LinkJR"))};
    }
    if (setupFlag(state, "SQLE")) {
        const qint64 required = data.readInteger(kPrereqSetup, QStringLiteral("SQLEVersion"), 0);
        if (DetectSqlExpress(state) < required)
            return Runtime{QStringLiteral("SQL Server Express ") + nameOf(kSqlYears, required) + x64,
                           data.readString(kPrereqSetup, QStringLiteral("LinkSQLE"))};
    }
    return std::nullopt;
}

// Waits until the program is closed. With limited, the loop gives up after four rounds and setup
// goes on, unless the option lifts the limit; without limited, the user must close the program or
// cancel, and cancelling ends the run with 8.
void closeProgram(SetupState& state, const char* flag, const char* fileKey, const char* textKey, bool limited)
{
    if (!setupFlag(state, flag))
        return;
    const QString file = ExpandText(state, state.SetupData.readString(kPrereqSetup, QLatin1String(fileKey)));
    QString label = ExpandText(state, state.SetupData.readString(kPrereqSetup, QLatin1String(textKey))).trimmed();
    if (label.isEmpty())
        label = file;
    const bool unlimited = !limited || HasSetupOption(state, "-no3AttemptsToClose");
    for (int attempt = 1; IsProgramRunning(state, file); ++attempt) {
        if (!unlimited && attempt > 4)
            return;
        if (state.SilentMode) {
            // Nobody can be asked here: the unlimited form ends the run, the limited one ends the
            // program itself. Under the limit it tests again and repeats up to four times; with
            // the limit lifted it does so once, as the loop would otherwise have no end.
            if (!limited)
                ExitSetup(state, 8);
            // The process is taken from the state and not passed along, so this has to stay
            // directly behind the IsProgramRunning test.
            KillProcess(state, state.FoundProcessId);
            if (!unlimited)
                continue;
            return;
        }
        const QString pattern = message(state, "6", "Please close \"%s\", then click Retry to continue.");
        if (warn(state, FormatAndExpand(state, pattern, label), MB_RETRYCANCEL) == IDCANCEL)
            ExitSetup(state, 8);
    }
}

} // namespace

bool IsMemberOfGroup(const SetupState& state, int relativeId)
{
    // Only the administrators' group has a counterpart here: the system's administrator.
    return relativeId == 544 && state.Platform.system.isAdmin();
}

// Evaluates one condition; true means that it holds. Codes 1 to 6, 21 and 22 look at files and
// folders, 7 to 10, 23 and 24 compare two texts, and 11 to 20 go to the registry. An unknown code
// is false.
bool PrerequisiteCondition(SetupState& state, int code, const QString& pathText, const QString& value, bool view64)
{
    QString path = pathText;
    // Quotes cannot be part of a Windows path, so they are dropped for the codes that take one;
    // the text comparisons keep them.
    if ((code >= 1 && code <= 6) || code == 21 || code == 22)
        path.remove(u'"');
    switch (code) {
    case 1: return WindowsFileExists(state, path);
    case 2: return !WindowsFileExists(state, path);
    case 3: return WindowsFolderExists(state, path);
    case 4: return !WindowsFolderExists(state, path);
    // 5 and 6 need the file to exist, so a missing file is neither newer nor older.
    case 5: return WindowsFileExists(state, path) && IsNewerVersion(state, FileVersion(state, path), value, true);
    case 6: return WindowsFileExists(state, path) && IsNewerVersion(state, value, FileVersion(state, path), true);
    case 7: return !path.isEmpty() && IsNewerVersion(state, path, value, true);
    case 8: return !path.isEmpty() && IsNewerVersion(state, value, path, true);
    // An empty text on either side makes both 9 and 10 false, so 10 is not simply the opposite of
    // 9.
    case 9: return !path.isEmpty() && !value.isEmpty() && path.toUpper().contains(value.toUpper());
    case 10: return !path.isEmpty() && !value.isEmpty() && !path.toUpper().contains(value.toUpper());
    case 21: return fileContainsText(state, path, value);
    case 22: return !fileContainsText(state, path, value);
    case 23: return path.compare(value, Qt::CaseInsensitive) == 0;
    case 24: return path.compare(value, Qt::CaseInsensitive) != 0;
    }
    if (code >= 11 && code <= 20) {
        bool known = false;
        return registryCondition(state, code, path, value, view64, &known);
    }
    return false;
}

// Offers or runs the installer of a missing part. True means that something was started or the
// user asked to retry, so the caller must test again; false means that it was declined or there
// was nothing to run. The number picks the message, "7" for runtimes and "8" for entries.
bool RunPrerequisiteAction(SetupState& state, const QString& name, const QString& installerText, const QString& number)
{
    const QString installer = ExpandText(state, installerText);
    const QString upper = installer.toUpper();
    const bool admin = HasSetupOption(state, "-padmin");
    const QString fallback = number == QLatin1String("7")
        ? QStringLiteral("%s or newer is required to run <AppName>.<#><#>Would you like to install it now?")
        : QStringLiteral("This installation requires %s to be installed on your computer.<#>Installation cannot continue.<#><#>Would you like to install it now?");
    const QString pattern = state.LanguageFile.readString(QStringLiteral("Messages"), number, fallback);
    if (state.SilentMode) {
        // Without an installer, or with a web page or a message in its place, someone would have
        // to act, so a silent run ends here.
        if (installer.isEmpty() || upper.startsWith(QLatin1String("HTTP")) || upper.startsWith(QLatin1String("MSG")))
            ExitSetup(state, kPrerequisiteExitCode);
        return RunCommand(state, installer, true, false, admin);
    }
    if (installer.isEmpty()) {
        // With nothing to install, the question "install it now?" is cut off and the box only
        // informs.
        warn(state, FormatAndExpand(state, withoutQuestion(pattern), name), MB_OK);
        return false;
    }
    if (!upper.startsWith(QLatin1String("MSG"))) {
        if (warn(state, FormatAndExpand(state, pattern, name), MB_YESNO) != IDYES)
            return false;
        return RunCommand(state, installer, true, true, admin);
    }
    return messageAction(state, installer);
}

// Handles one entry of six fields: name, installer, bitness, whether all or any conditions must
// hold, whether setup may go on without it, and the conditions. The conditions describe the
// installed state, so the entry is done as soon as they hold.
void ApplyPrerequisiteEntry(SetupState& state, const QString& entry)
{
    QStringList f = ReadSensitiveFields(state, entry);
    if (f.size() != 6)
        return;
    // An entry meant for the other bitness does not apply. "ANY" contains neither number and is
    // always tested.
    if ((f[2].contains(QLatin1String("32")) && state.Win64Bit) || (f[2].contains(QLatin1String("64")) && !state.Win64Bit))
        return;
    const QString name = ExpandText(state, f[0]);
    const QString installer = ExpandText(state, f[1]);
    const QString bitness = f[2].toUpper();
    const bool view64 = bitness == QLatin1String("64-BIT") || bitness == QLatin1String("ANY");
    // Guards the character access below. Flags that are too short leave both all and goOn false.
    const bool flagsRead = f[3].size() >= 3 && f[4].size() >= 2;
    // The second letter tells "ALL" from "ANY".
    const bool all = flagsRead && f[3][1].toUpper() == u'L';
    const bool goOn = flagsRead && f[4][0].toUpper() == u'Y';
    bool attempted = false;
    for (int attempts = 0;; ++attempts) {
        state.Platform.processes.sleep(500);
        bool outcome = true; // an entry without conditions has nothing left to install
        // Parsed again in each round, so the paths and values are expanded afresh after an
        // installer has run.
        for (const Condition& c : parseConditions(state, f[5])) {
            outcome = PrerequisiteCondition(state, c.code, c.path, c.value, view64);
            // The last result tested is the answer for the whole entry: "all" stops at the first
            // false condition, "any" at the first true one. With true, false, true, "all" stops at
            // the second and the entry is unmet.
            if (all ? !outcome : outcome)
                break;
        }
        if (outcome)
            return;
        // Going on without the part is allowed only after one attempt, and only once the new test
        // has failed.
        if (attempted && goOn) {
            warnNotInstalled(state, name);
            return;
        }
        // Limits silent runs, where an installer that changes nothing would otherwise be started
        // forever. With the user present, a refusal ends the loop.
        if (state.SilentMode && attempts >= kSilentPrerequisiteAttempts) {
            AppendLog(state, QStringLiteral("Error=Prerequisite still missing: ") + name);
            ExitSetup(state, kPrerequisiteExitCode);
        }
        if (!RunPrerequisiteAction(state, name, installer, QStringLiteral("8")))
            ExitSetup(state, kPrerequisiteExitCode);
        attempted = true;
    }
}

// Asks for a connection first, then has the named programs closed. Each failed check ends the run
// with its own code, 7 for the connection and 8 for a program still open.
void CheckInternetAndRunningApps(SetupState& state)
{
    if (setupFlag(state, "Internet")) {
        while (!InternetAvailable(state)) {
            if (state.SilentMode)
                ExitSetup(state, 7);
            QString text = message(state, "5", "This installation requires an Active Internet Connection.<#><#>Do you want to continue anyway?");
            // With this option the connection is compulsory: losing its question turns the box
            // below from Yes/No into Retry/Cancel.
            if (HasSetupOption(state, "-reqinet"))
                text = withoutQuestion(text);
            text = ExpandText(state, text);
            // The question mark in the final text chooses the box, so a translated message without
            // one also gets Retry/Cancel.
            if (text.contains(u'?')) {
                // No is the preset button, so pressing Enter does not carry on without a
                // connection.
                if (warn(state, text, MB_YESNO | MB_DEFBUTTON2) != IDYES)
                    ExitSetup(state, 7);
                break;
            }
            if (warn(state, text, MB_RETRYCANCEL) == IDCANCEL)
                ExitSetup(state, 7);
        }
    }
    closeProgram(state, "CloseApp", "CloseAppFile", "CloseAppText", true);
    closeProgram(state, "CloseApp2", "CloseAppFile2", "CloseAppText2", false);
    if (setupFlag(state, "ForceCloseApp")) {
        const QString file = ExpandText(state, state.SetupData.readString(kPrereqSetup, QStringLiteral("ForceCloseAppFile")));
        // Ends the program without asking, in silent and attended runs alike.
        if (IsProgramRunning(state, file))
            KillProcess(state, state.FoundProcessId);
    }
}

void RunPrerequisiteChecks(SetupState& state)
{
    if (state.ActiveSetupRun || FindSwitch(state, QStringLiteral("/N")) > 0)
        return;
    const bool allowFailed = setupFlag(state, "AllowInstallIfPrereqFailed");
    const bool showBitness = !HasSetupOption(state, "-noplatform");
    CheckInternetAndRunningApps(state);
    QStringList skipped;
    for (int attempts = 0;;) {
        const auto runtime = missingRuntime(state, showBitness);
        if (!runtime || skipped.contains(runtime->name))
            break;
        // The count rises in silent runs only, as the second test is not reached otherwise. It
        // covers all runtimes together, not each one.
        if (state.SilentMode && attempts++ >= kSilentPrerequisiteAttempts) {
            AppendLog(state, QStringLiteral("Error=Prerequisite still missing: ") + runtime->name);
            ExitSetup(state, kPrerequisiteExitCode);
        }
        // An installer's own result is not relied on: the loop detects again and asks again while
        // the runtime is still missing.
        if (RunPrerequisiteAction(state, runtime->name, runtime->installer, QStringLiteral("7")))
            continue;
        if (!allowFailed)
            ExitSetup(state, kPrerequisiteExitCode);
        warnNotInstalled(state, runtime->name);
        skipped << runtime->name;
    }
    const QString section = QStringLiteral("Prerequisites");
    if (!state.SetupData.hasSection(section))
        return;
    const int count = state.SetupData.keyCount(section);
    // Entries are read by their numbers, "0" upwards, so they are handled in that order.
    for (int i = 0; i < count; ++i)
        ApplyPrerequisiteEntry(state, state.SetupData.readString(section, QString::number(i)));
}

// ---- runtime detection ----------------------------------------------------------------

int DetectDotNet(SetupState& state, bool core)
{
    const Registry& registry = state.Platform.registry;
    // -1 means that neither .NET nor a fitting .NET Framework was found; other results are indexes
    // into kDotNetNames.
    int code = -1;
    const QString shared = kHklm + QStringLiteral("SOFTWARE\\dotnet\\Setup\\InstalledVersions\\x64\\sharedfx\\")
        + (core ? QStringLiteral("Microsoft.NETCore.App") : QStringLiteral("Microsoft.WindowsDesktop.App"));
    if (registry.keyExists(shared, View::Bits32)) {
        int major = -1;
        for (const QString& name : registry.valueNames(shared, View::Bits32)) {
            const auto v = registry.readValue(shared, name, View::Bits32);
            // Each value name is a version, and only a number equal to 1 marks it as installed.
            if (!v || (v->type != Registry::Type::Dword && v->type != Registry::Type::Qword) || v->number != 1)
                continue;
            major = std::max(major, leadingInteger(name, 0));
        }
        // .NET 5 has the index 7, hence major + 2: version 8.0.11 gives 8 + 2 = 10, "8.0". Newer
        // majors than the table knows count as its last entry, 12, and those below 5 are not
        // counted.
        if (major >= 5)
            code = std::min(major + 2, 12);
    }
    const QString framework = kHklm + QStringLiteral("SOFTWARE\\Microsoft\\NET Framework Setup\\NDP\\v4\\Full");
    if (!registry.keyExists(framework, View::Bits64))
        return code;
    // Has to come before the returns below, as RegAsm.exe is also wanted when a .NET code is
    // already known. An existing FindRegAsm is kept.
    if (const auto path = valueText(state, framework, QStringLiteral("InstallPath"), View::Bits64)) {
        const QString tool = (path->endsWith(u'\\') ? *path : *path + u'\\') + QStringLiteral("RegAsm.exe");
        if (!state.FindRegAsm)
            state.FindRegAsm = [tool] { return tool; };
    }
    const auto install = valueText(state, framework, QStringLiteral("Install"), View::Bits64);
    const auto release = valueText(state, framework, QStringLiteral("Release"), View::Bits64);
    if (code >= 0 || !install || !release || *install != QLatin1String("1"))
        return code;
    bool ok = false;
    const qint64 r = release->toLongLong(&ok);
    if (!ok)
        return code;
    // Each number is one below the first release of the next version, so the thresholds passed add
    // up to the index. Release 461808 exceeds the first five and gives 5, "4.7.2"; from 393295 up
    // to the first threshold the result is 0, "4.6".
    static const qint64 above[] = {394253, 394801, 460797, 461307, 461807, 528039};
    if (r < 393295)
        return code;
    code = 0;
    for (const qint64 threshold : above)
        if (r > threshold)
            ++code;
    return code;
}

int DetectVisualCpp(const SetupState& state)
{
    const Registry& registry = state.Platform.registry;
    const QString vs = kHklm + QStringLiteral("SOFTWARE\\Microsoft\\VisualStudio");
    if (!registry.keyExists(vs, View::Bits32))
        return -1;
    // The highest version key is kept for the last test, which finds runtimes registered under a
    // number above 14.
    int greatest = -1;
    QString greatestName;
    for (const QString& name : registry.subKeys(vs, View::Bits32)) {
        const int major = leadingInteger(name, 0);
        if (major > greatest) {
            greatest = major;
            greatestName = name;
        }
    }
    const auto exists = [&](const QString& rest) { return registry.keyExists(vs + u'\\' + rest, View::Bits32); };
    QString arch = QStringLiteral("x64");
    if (!exists(QStringLiteral("14.0\\VC\\Runtimes\\x64")) && exists(QStringLiteral("14.0\\VC\\Runtimes\\ia64"))
        && HasSetupOption(state, "-cppIA64asX64"))
        arch = QStringLiteral("ia64");
    // The tests run from oldest to newest and each hit overwrites the one before, so the newest
    // runtime decides. Their order must stay.
    int code = -1;
    if (exists(QStringLiteral("10.0\\VC\\VCRedist\\") + arch))
        code = 0;
    if (exists(QStringLiteral("11.0\\VC\\Runtimes\\") + arch))
        code = 1;
    if (exists(QStringLiteral("12.0\\VC\\Runtimes\\") + arch))
        code = 2;
    const QString runtime14 = vs + QStringLiteral("\\14.0\\VC\\Runtimes\\") + arch;
    if (registry.keyExists(runtime14, View::Bits32)) {
        QString version = valueText(state, runtime14, QStringLiteral("Version"), View::Bits32).value_or(QString());
        if (version.size() > 1 && version[0].toUpper() == u'V')
            version.remove(0, 1);
        const int dot = version.indexOf(u'.');
        // Keeps one digit after the dot: "v14.29.30133" becomes "14.2" and gives 5, 2019. Anything
        // other than 14.0, 14.1 or 14.2, a missing version included, counts as 6.
        if (dot >= 0)
            version.truncate(dot + 2);
        code = version == QLatin1String("14.0") ? 3 : version == QLatin1String("14.1") ? 4 : version == QLatin1String("14.2") ? 5 : 6;
    }
    if (greatest > 14 && exists(greatestName + QStringLiteral("\\VC\\Runtimes\\") + arch))
        code = 6;
    return code;
}

int DetectJava(const SetupState& state, bool jreOnly)
{
    const auto current = [&](const char* key) {
        return valueText(state, kHklm + QStringLiteral("SOFTWARE\\JavaSoft\\") + QLatin1String(key),
                         QStringLiteral("CurrentVersion"), View::Bits64);
    };
    // The keys "JRE" and "JDK" hold versions such as "17.0.2", whose first number counts. A JDK
    // entry replaces the JRE's unless only a JRE is accepted.
    auto modern = current("JRE");
    if (!jreOnly)
        if (const auto jdk = current("JDK"))
            modern = jdk;
    if (modern)
        return leadingInteger(*modern, 0);
    auto legacy = current("Java Runtime Environment");
    if (!jreOnly)
        if (const auto jdk = current("Java Development Kit"))
            legacy = jdk;
    // The older keys write Java 8 as "1.8", so the digit after "1." is the version. 0 means that
    // no Java was found.
    if (!legacy || legacy->size() <= 2 || !legacy->startsWith(QLatin1String("1.")))
        return 0;
    return (*legacy)[2].isDigit() ? (*legacy)[2].digitValue() : 8;
}

int DetectSqlExpress(const SetupState& state)
{
    const Registry& registry = state.Platform.registry;
    const QString s = kHklm + QStringLiteral("SOFTWARE\\Microsoft\\Microsoft SQL Server");
    const QString express = s + QStringLiteral("\\SQLEXPRESS\\MSSQLServer\\CurrentVersion");
    if (registry.keyExists(express, View::Bits64)) {
        const QString v = valueText(state, express, QStringLiteral("CurrentVersion"), View::Bits64).value_or(QString());
        const int major = v.contains(u'.') ? leadingInteger(v, 0) : 0;
        // Major 12 is SQL Server 2014, so 15 gives 3, "2019"; 16 and above give 4. Lower or
        // unreadable versions fall through to the searches below.
        if (major >= 12)
            return std::min(major - 12, 4);
    }
    if (registry.keyExists(s + QStringLiteral("\\170"), View::Bits64))
        return 4;
    struct Release {
        const char* number;
        const char* prefix;
        const char* product;
        int code;
    };
    // Newest first, as the first match is returned. The prefix makes sure that the version
    // recorded under the key really belongs to that release; the empty one for 160 sets no such
    // demand.
    static const Release releases[] = {{"160", "", "SQLServer2022", 4}, {"150", "15.", "SQLServer2019", 3},
                                       {"140", "14.", "SQLServer2017", 2}, {"130", "13.", "SQLServer2016", 1},
                                       {"120", "12.", "SQLServer2014", 0}};
    for (const Release& r : releases) {
        const QString base = s + u'\\' + QLatin1String(r.number);
        if (!registry.keyExists(base, View::Bits64))
            continue;
        const auto client = valueText(state, base + QStringLiteral("\\Tools\\ClientSetup\\CurrentVersion"),
                                      QStringLiteral("CurrentVersion"), View::Bits64);
        const auto server = valueText(state, base + u'\\' + QLatin1String(r.product) + QStringLiteral("\\CurrentVersion"),
                                      QStringLiteral("Version"), View::Bits64);
        const QString prefix = QLatin1String(r.prefix);
        if ((client && client->startsWith(prefix)) || (server && server->startsWith(prefix)))
            return r.code;
    }
    // Below every required code, so SQL Server Express counts as missing.
    return -1;
}

} // namespace setup
