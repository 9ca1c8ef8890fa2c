/*
 * Replaces variables, function calls, component marks and language choices in a package's texts
 * with their values for this run. ExpandText and BuiltinValue enter through expandWhole, which
 * creates one Expansion as budget and result store for the call and falls back to the input when a
 * limit is passed. expandAt makes its passes in a fixed order: language choice, line breaks,
 * components, functions, then variables. [Setup] values and function arguments come back into
 * expandAt one level deeper, so a value that names itself stops at the nesting limit. Results are
 * not kept between calls, so a changed state shows in the next expansion.
 */
#include "Expander.h"

#include "CommandLine.h"
#include "IniDocument.h"
#include "Services.h"
#include "SetupState.h"

#include <QDate>
#include <QDir>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <functional>

namespace setup {

namespace {

// The index is the variable's number and has to match the case in rawBuiltin; 0 and 44 name
// nothing. expandAt replaces in this order, so an install folder (7) that contains <APPDATA> (21)
// has it replaced in the same loop, while an earlier name such as <APPNAME> (1) is not reached
// again there.
const char* const kBuiltinNames[86] = {
    nullptr,
    "<APPNAME>", "<APPVERSION>", "<APPNAMEVERSION>", "<USERPROFILENAME>", "<COMPANYNAME>",
    "<PUBLISHER>", "<INSTALLDIR>", "<MAINEXECUTABLE>", "<MAINEXE>", "<PROGRAMFILES>",
    "<TEMPDIR>", "<SETUPTEMPDIR>", "<CURRENTDIR>", "<CURRENTFOLDER>", "<SETUPEXE>",
    "<SETUPFILE>", "<WINDOWSDIR>", "<SYSTEMDIR>", "<FONTSDIR>", "<SYSTEMDRIVE>",
    "<APPDATA>", "<MYDOCUMENTS>", "<WEBSITE>", "<SUPPORTLINK>", "<PROGRAMGROUP>",
    "<USERPROFILE>", "<COMMONFILES>", "<DESKTOP>", "<STARTMENU>", "<PROGRAMSMENU>",
    "<STARTUP>", "<COMMONDESKTOP>", "<COMMONSTARTMENU>", "<COMMONPROGRAMSMENU>", "<COMMONSTARTUP>",
    "<DATE>", "<LOCALAPPDATA>", "<COMMONAPPDATA>", "<SENTTO>", "<COMMONTEMPLATES>",
    "<ALLUSERPROFILE>", "<QUERYTEXT>", "<QUERYCUSTOM>", nullptr, "<LANGUAGE>",
    "<LNG>", "<LNGID>", "<BUILDDATE>", "<FAVORITES>", "<PROGRAMFILES64>",
    "<INSTALLDRIVE>", "<SYSTEMDIR64>", "<PROGRAMFILES86>", "<SYSTEMLNGID>", "<COMMONFAVORITES>",
    "<MYPICTURES>", "<MYMUSIC>", "<COMMONPICTURES>", "<COMMONMUSIC>", "<COMMONDOCUMENTS>",
    "<FORMATDATE>", "<LOCALSETTINGS>", "<COMMANDLINEFULL>", "<WINDOWS>", "<WINDOWSVERSION>",
    "<COMMANDLINE>", "<REGASMEXE>", "<NEWGUID>", "<EXTRAVAR>", "<UPDATE>",
    "<WIN64BIT>", "<COMBOBOX>", "<COMBOBOXINDEX>", "<ADMIN>", "<ALLUSERS>",
    "<WINVERMAJ>", "<WINVERMIN>", "<WINVERBUILD>", "<WINVERSERVER>", "<CHECKBOX>",
    "<UPGRADE>", "<BITNESS>", "<WIN>", "<GUID>", "<SILENTMODE>",
};

const QString kSetup = QStringLiteral("Setup");

// One call of ExpandText: a text met again at the same depth (a value named sixteen times, a
// function argument repeated) is expanded once, so the work grows with the expanded length,
// not with the number of ways to reach each part of it; and no text may grow past the limit.
// Every search and every replacement is paid for with the characters it goes over, and
// what is kept for reuse is counted as well: past either bound the expansion ends, so no text
// costs more than a few seconds and a few MB, however its values and calls nest.
struct Expansion {
    const SetupState& state;
    // The depth belongs to the key because the same text can expand less near the nesting limit
    // than higher up.
    QHash<QPair<QString, int>, QString> done{};
    // Characters held in done, keys and results together.
    qint64 kept = 0;
    qint64 work = 0;
    // Set by the length or the work limit and not cleared again; the partly expanded text is then
    // thrown away by expandWhole.
    bool overflow = false;
    // Tells expandWhole which of the two limits to name in the log.
    bool tooMuchWork = false;
};

// Pays for going over n characters; false, and the expansion over, once the work is spent.
bool spend(Expansion& x, qint64 n)
{
    x.work += n;
    if (x.work > kExpandWorkLimit) {
        x.overflow = true;
        x.tooMuchWork = true;
    }
    // Also false when the length limit has already ended the expansion, so one call tests for
    // both.
    return !x.overflow;
}

// Keeps a result for reuse while the kept texts stay within their bound.
const QString& keep(Expansion& x, const QPair<QString, int>& key, const QString& text)
{
    const qint64 size = qint64(key.first.size()) + text.size();
    // Past the bound the text is handed back without being stored, and the expansion goes on at
    // the price of repeated work.
    if (x.kept + size > kExpandKeptLimit)
        return text;
    x.kept += size;
    // The returned reference points into the hash, so it has to be copied before the next
    // insertion; expandAt does so by returning a QString by value.
    return x.done[key] = text;
}

QString expandAt(Expansion& x, const QString& text, int depth);
QString builtinAt(Expansion& x, int number, int depth);

// The deeper level is what ends a value that contains its own name: an AppName holding <APPNAME>
// goes down level by level until kExpandNestingLimit, where the text is returned as it is.
QString setupValueExpanded(Expansion& x, const char* key, int depth)
{
    return expandAt(x, x.state.SetupData.readString(kSetup, QString::fromLatin1(key)), depth + 1);
}

// Replaces every occurrence of name, ignoring case, unless the text would grow past the
// limit; then nothing is replaced and the expansion is over.
void replaceBounded(Expansion& x, QString& text, const QString& name, const QString& value)
{
    if (x.overflow || !spend(x, text.size()))
        return;
    // Growth alone can break the limit, so other replacements skip the count. For a text of 100
    // characters, three <APPNAME> (9 each) and a value of 29, the new length is 100 + 3 * 20 =
    // 160. The 64-bit arithmetic keeps the product from overflowing before the comparison.
    if (value.size() > name.size()) {
        const qint64 count = text.count(name, Qt::CaseInsensitive);
        if (qint64(text.size()) + count * (qint64(value.size()) - name.size()) > kExpandedLengthLimit) {
            x.overflow = true;
            return;
        }
    }
    text.replace(name, value, Qt::CaseInsensitive);
}

QString lastComponent(const QString& path)
{
    QString p = path;
    while (p.endsWith(u'\\'))
        p.chop(1);
    return p.mid(p.lastIndexOf(u'\\') + 1);
}

QString folder(const SetupState& state, int csidl)
{
    return SpecialFolder(state, csidl);
}

// <APPDATA> and <MYDOCUMENTS>: the common folder, the current user's, or the current user's
// rewritten for the user who started the first instance.
QString userFolder(const SetupState& state, int own, int common)
{
    const qint64 level = state.SetupData.readInteger(kSetup, QStringLiteral("InstallLevel"), 1);
    // The common folder needs all three: an all-users install, an InstallLevel above 1 and -cudir.
    if (state.AllUsers && level > 1 && HasSetupOption(state, "-cudir"))
        return folder(state, common);
    const QString mine = folder(state, own);
    if (state.User.isEmpty() || HasSetupOption(state, "-defdir"))
        return mine;
    const QString profileName = lastComponent(folder(state, CSIDL_PROFILE));
    QString rewritten = mine;
    // Swaps the first match of the profile name: with profile admin and User guest,
    // C:\Users\admin\Documents becomes C:\Users\guest\Documents. An empty profile name would match
    // at 0 and put User in front of the path, hence the test below.
    const qsizetype at = rewritten.indexOf(profileName, 0, Qt::CaseInsensitive);
    if (at >= 0 && !profileName.isEmpty())
        rewritten.replace(at, profileName.size(), state.User);
    return rewritten;
}

// The 64-bit view is asked for explicitly because a 32-bit process is otherwise redirected to the
// 32-bit keys. ProgramFilesDir is the fallback for ProgramW6432Dir; with neither present the
// result is empty.
QString programFiles64(const SetupState& state)
{
    const QString key = QStringLiteral("HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion");
    const Registry& reg = state.Platform.registry;
    for (const char* name : {"ProgramW6432Dir", "ProgramFilesDir"})
        if (auto v = reg.readValue(key, QString::fromLatin1(name), Registry::View::Bits64))
            return v->text;
    return {};
}

// Gives the language identifier as a decimal number, 1033 for US English. A LangIDMethod outside 0
// to 3 gives an empty text.
QString systemLanguageId(const SetupState& state)
{
    const SystemFacts& s = state.Platform.system;
    switch (state.SetupData.readInteger(kSetup, QStringLiteral("LangIDMethod"), 0)) {
    case 0: return QString::number(s.userUiLanguage);
    case 1: return QString::number(s.systemLanguage);
    case 2: return QString::number(s.systemUiLanguage);
    case 3: return QString::number(s.userLanguage);
    default: return {};
    }
}

// Values come back as found, a trailing backslash included, which builtinAt then removes. State
// and folder values are not expanded further, while texts such as AppName are expanded one level
// deeper.
QString rawBuiltin(Expansion& x, int number, int depth)
{
    const SetupState& state = x.state;
    const SystemFacts& sys = state.Platform.system;
    switch (number) {
    case 1: return setupValueExpanded(x, "AppName", depth);
    case 2: return setupValueExpanded(x, "AppVersion", depth);
    case 3: return state.AppNameVersion;
    case 4: return lastComponent(folder(state, CSIDL_PROFILE));
    case 5:
    case 6: return setupValueExpanded(x, "Publisher", depth);
    case 7: return state.InstallDir;
    case 8:
    case 9: return state.MainExe;
    case 10: return folder(state, CSIDL_PROGRAM_FILES);
    case 11: return TempFolder(state);
    case 12: return state.SetupTempDir;
    case 13: return ExtractFileDir(state.SetupExe);
    case 14: return state.Platform.paths.toWindows(QDir::currentPath());
    case 15: return state.SetupExe;
    case 16: return ExtractFileName(state.SetupExe);
    case 17: return folder(state, CSIDL_WINDOWS);
    case 18: return folder(state, CSIDL_SYSTEM);
    case 19: return folder(state, CSIDL_FONTS);
    // The drive with its colon: C: for C:\Windows.
    case 20: return folder(state, CSIDL_WINDOWS).left(2);
    case 21: return userFolder(state, CSIDL_APPDATA, CSIDL_COMMON_APPDATA);
    case 22: return userFolder(state, CSIDL_PERSONAL, CSIDL_COMMON_DOCUMENTS);
    case 23: return setupValueExpanded(x, "WebSite", depth);
    case 24: return setupValueExpanded(x, "SupportLink", depth);
    case 25: return state.ProgramGroup;
    case 26: return folder(state, CSIDL_PROFILE);
    case 27: return folder(state, CSIDL_PROGRAM_FILES_COMMON);
    case 28: return folder(state, CSIDL_DESKTOPDIRECTORY);
    case 29: return folder(state, CSIDL_STARTMENU);
    case 30: return folder(state, CSIDL_PROGRAMS);
    case 31: return folder(state, CSIDL_STARTUP);
    case 32: return folder(state, CSIDL_COMMON_DESKTOPDIRECTORY);
    case 33: return folder(state, CSIDL_COMMON_STARTMENU);
    case 34: return folder(state, CSIDL_COMMON_PROGRAMS);
    case 35: return folder(state, CSIDL_COMMON_STARTUP);
    case 36: return QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    case 37: return folder(state, CSIDL_LOCAL_APPDATA);
    case 38: return folder(state, CSIDL_COMMON_APPDATA);
    case 39: return folder(state, CSIDL_SENDTO);
    case 40: return folder(state, CSIDL_COMMON_TEMPLATES);
    // The parent of the common desktop serves as the all-users profile: C:\Users\Public\Desktop
    // gives C:\Users\Public.
    case 41: return ExtractFileDir(folder(state, CSIDL_COMMON_DESKTOPDIRECTORY));
    case 42: return state.QueryText;
    case 43: return state.QueryCustom;
    case 45: return state.Language;
    case 46: return state.LanguageFile.readString(QStringLiteral("Info"), QStringLiteral("lng"));
    case 47: return state.LanguageFile.readString(QStringLiteral("Info"), QStringLiteral("id"));
    case 48: return state.SetupData.readString(kSetup, QStringLiteral("BDID"));
    case 49: return folder(state, CSIDL_FAVORITES);
    case 50: return programFiles64(state);
    case 51: {
        // What stands before the first backslash, D: for D:\Apps\Tool; a folder text without one
        // gives C:.
        const qsizetype slash = state.InstallDir.indexOf(u'\\');
        return slash < 0 ? QStringLiteral("C:") : state.InstallDir.left(slash);
    }
    case 52: return folder(state, CSIDL_SYSTEM);
    case 53: return folder(state, CSIDL_PROGRAM_FILESX86);
    case 54: return systemLanguageId(state);
    case 55: return folder(state, CSIDL_COMMON_FAVORITES);
    case 56: return folder(state, CSIDL_MYPICTURES);
    case 57: return folder(state, CSIDL_MYMUSIC);
    case 58: return folder(state, CSIDL_COMMON_PICTURES);
    case 59: return folder(state, CSIDL_COMMON_MUSIC);
    case 60: return folder(state, CSIDL_COMMON_DOCUMENTS);
    case 61: return QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    case 62: return folder(state, CSIDL_LOCAL_APPDATA);
    case 63: return state.RawCommandLine;
    case 64: return sys.productName();
    case 65: return QString::number(sys.majorVersion) + u'.' + QString::number(sys.minorVersion);
    case 66: return RebuildCommandLine(state);
    case 67: return state.FindRegAsm ? state.FindRegAsm() : QString();
    // Evaluated once per replacement, so several <NEWGUID> in one text get the same value.
    case 68: return NewGuid();
    case 69: return state.ExtraVar;
    case 70: return FlagText(state.UpdateMode);
    case 71: return FlagText(state.Win64Bit);
    case 72: return state.ComboBox;
    // The stored index, or one higher with -comboboxfirst1: 0 then reads 1.
    case 73: return QString::number(state.ComboBoxIndex + (HasSetupOption(state, "-comboboxfirst1") ? 1 : 0));
    case 74: return FlagText(state.IsAdmin);
    case 75: return FlagText(state.AllUsers);
    case 76: return QString::number(sys.majorVersion);
    case 77: return QString::number(sys.minorVersion);
    case 78: return QString::number(sys.buildNumber);
    case 79: return FlagText(sys.description().toUpper().contains(QLatin1String("SERVER")));
    case 80: return FlagText(state.CheckBoxChecked);
    case 81: return FlagText(state.UpdateMode);
    case 82: return state.Win64Bit ? QStringLiteral("64") : QStringLiteral("86");
    // Drops the first word of the product name: Windows 10 Pro gives 10 Pro.
    case 83: {
        const QString name = sys.productName();
        const qsizetype blank = name.indexOf(u' ');
        return blank < 0 ? name : name.mid(blank + 1);
    }
    case 84: return setupValueExpanded(x, "GUID", depth);
    case 85: return FlagText(state.SilentMode);
    default: return {};
    }
}

QString builtinAt(Expansion& x, int number, int depth)
{
    QString value = rawBuiltin(x, number, depth);
    if (value.endsWith(u'\\'))
        value.chop(1);
    return value;
}

void userVariablePass(Expansion& x, QString& text)
{
    const SetupState& state = x.state;
    const QString section = QStringLiteral("VariablesResult");
    const int count = state.VariablesCount;
    if (count <= 0 || !state.SetupData.hasSection(section))
        return;
    // Runs from last to first, so a variable can use ones defined before it: with entry 0 as <A>=1
    // and entry 1 as <B>=<A>x, the text <B> becomes <A>x and then 1x.
    for (int i = count - 1; i >= 0; --i) {
        const QString entry = state.SetupData.readString(section, QString::number(i));
        // The first = ends the name, so the value may hold more of them. An entry without =
        // removes its name from the text. The name is searched as written, brackets included,
        // ignoring case.
        const qsizetype eq = entry.indexOf(u'=');
        const QString name = eq < 0 ? entry : entry.left(eq);
        if (name.isEmpty() || !spend(x, text.size()))
            continue;
        if (text.contains(name, Qt::CaseInsensitive))
            replaceBounded(x, text, name, eq < 0 ? QString() : entry.mid(eq + 1));
    }
}

void expandComponents(Expansion& x, QString& text, int depth)
{
    const SetupState& state = x.state;
    if (!state.SetupData.readBool(kSetup, QStringLiteral("CustomComponents"), false))
        return;
    // With ComponentCount unset the count is 0, and the marks all become 0.
    const int count = state.ComponentCount ? state.ComponentCount() : 0;
    const QString marker = QStringLiteral("<COMPONENT");
    while (spend(x, text.size())) {
        const qsizetype at = text.indexOf(marker, 0, Qt::CaseInsensitive);
        if (at < 0)
            return;
        const qsizetype close = text.indexOf(u'>', at);
        if (close < 0)
            return;
        const qsizetype afterMarker = at + marker.size();
        const qsizetype doubleClose = text.indexOf(QLatin1String(">>"), at);
        qsizetype end = close;
        // A mark may hold a variable, as in <COMPONENT<EXTRAVAR>>. The first > then closes the
        // inner name, so the mark has to end at the second character of >>.
        if (doubleClose >= 0 && afterMarker < text.size() && text[afterMarker] == u'<')
            end = doubleClose + 1;
        const QString token = text.mid(at, end - at + 1);
        // 10 is the length of the marker, so <COMPONENT3> leaves 3.
        QString inner = token.mid(10).chopped(1);
        if (inner.contains(u'<'))
            inner = expandAt(x, inner, depth + 1);
        bool ok = false;
        const int n = inner.trimmed().toInt(&ok);
        const int index = ok ? n : -1;
        // Components count from 1. A text that is no number, or one outside the range, gives 0. As
        // a digit takes the place of the mark, the next search cannot find it again.
        const bool ticked = index >= 1 && index <= count && state.ComponentTicked && state.ComponentTicked(index);
        text.replace(token, ticked ? QStringLiteral("1") : QStringLiteral("0"), Qt::CaseInsensitive);
    }
}

qint64 integerOr(const QString& text, qint64 fallback)
{
    qint64 v = 0;
    return parseSetupInteger(text, &v) ? v : fallback;
}

// EXISTX: quotes removed, doubled backslashes folded; a trailing backslash tests a folder.
std::optional<bool> existsTest(Expansion& x, const QString& argument, int depth)
{
    const SetupState& state = x.state;
    QString path = expandAt(x, argument, depth + 1);
    path.remove(u'"');
    path.replace(QLatin1String("\\\\"), QLatin1String("\\"));
    path = path.trimmed();
    // An empty path has no answer, neither 1 nor 0; the call then stays in the text.
    if (path.isEmpty())
        return std::nullopt;
    if (path.endsWith(u'\\'))
        return WindowsFolderExists(state, path);
    return WindowsFileExists(state, path);
}

// The parts of a POSX or COPYSTRX argument around the separator; nothing when it has none.
std::optional<std::pair<QString, QString>> splitAt(const QString& text, QChar separator)
{
    // Splits at the first separator: abc,2,3 gives abc and 2,3, which COPYSTRX splits again.
    const qsizetype at = text.indexOf(separator);
    if (at < 0)
        return std::nullopt;
    return std::make_pair(text.left(at), text.mid(at + 1));
}

// Works out one call. No value means that the argument lacks the needed form; expandFunctions then
// leaves the call as written and stops with that function. A name not matched below is treated as
// COPYSTRX, so kFunctions and these tests have to agree.
std::optional<QString> applyFunction(Expansion& x, const QString& name, const QString& arg, int depth)
{
    const SetupState& state = x.state;
    // The argument is expanded before it is split, so a separator inside a variable's value counts
    // as a separator too.
    auto expanded = [&] { return expandAt(x, arg, depth + 1); };
    const QChar separator = HasSetupOption(state, "-separate;") ? u';' : u',';
    if (name == QLatin1String("EXISTX") || name == QLatin1String("NOTEXISTX")) {
        const auto exists = existsTest(x, arg, depth);
        if (!exists)
            return std::nullopt;
        return FlagText(name == QLatin1String("EXISTX") ? *exists : !*exists);
    }
    if (name == QLatin1String("GETDIRX"))
        return ExtractFileDir(expanded());
    if (name == QLatin1String("GETNAMEX"))
        return ExtractFileName(expanded());
    // Covers the four version functions; GETVERX falls through to the dotted form of four numbers.
    if (name.startsWith(QLatin1String("GETVER"))) {
        const VersionNumbers v = ParseVersionNumbers(expanded(), HasSetupOption(state, "-doubledots"));
        if (name == QLatin1String("GETVERMAJX"))
            return QString::number(v[0]);
        if (name == QLatin1String("GETVERMINX"))
            return QString::number(v[1]);
        if (name == QLatin1String("GETVERBLDX"))
            return QString::number(v[2]);
        return QStringLiteral("%1.%2.%3.%4").arg(v[0]).arg(v[1]).arg(v[2]).arg(v[3]);
    }
    if (name == QLatin1String("UPPERCASEX"))
        return expanded().toUpper();
    // A text that is no number counts as 0, so INCX gives 1 and DECX gives -1.
    if (name == QLatin1String("INCX"))
        return QString::number(integerOr(expanded(), 0) + 1);
    if (name == QLatin1String("DECX"))
        return QString::number(integerOr(expanded(), 0) - 1);
    if (name == QLatin1String("POSX")) {
        const auto parts = splitAt(expanded(), separator);
        if (!parts)
            return std::nullopt;
        const QString needle = parts->first.toUpper();
        // POSX counts from 1 and gives 0 for not found: b,abc gives 2. An empty needle would be
        // found at offset 0 and yield 1, so it is settled here.
        if (needle.isEmpty())
            return QStringLiteral("0");
        return QString::number(parts->second.toUpper().indexOf(needle) + 1);
    }
    // COPYSTRX
    const auto parts = splitAt(expanded(), separator);
    if (!parts)
        return std::nullopt;
    const auto range = splitAt(parts->second, separator);
    if (!range)
        return std::nullopt;
    // abcdef,2,3 gives bcd: start 2 is offset 1, and three characters are taken. A start below 1
    // is raised to 1, a count that is not a positive number gives an empty text, and mid() stops
    // at the end of the text.
    const qint64 start = std::max<qint64>(1, integerOr(range->first, 0));
    const qint64 count = integerOr(range->second, 0);
    if (count <= 0)
        return QString();
    return parts->first.mid(start - 1, count);
}

// A result may bring back its own function name ("UPPERCASEX[uppercasex[]"); the text then
// never runs out of calls, so one function gets at most this many rounds.
constexpr int kFunctionRounds = 10000;

void expandFunctions(Expansion& x, QString& text, int depth)
{
    // NOTEXISTX has to precede EXISTX, whose name it contains: the other order would turn
    // NOTEXISTX[p] into NOT1 or NOT0. The order also governs nesting. An argument ends at the
    // first ], so an inner call needs a function that stands earlier here:
    // UPPERCASEX[GETNAMEX[C:\a.txt]] first becomes UPPERCASEX[a.txt].
    static const char* const kFunctions[] = {"NOTEXISTX", "EXISTX", "GETDIRX", "GETNAMEX", "GETVERX",
                                             "GETVERMAJX", "GETVERMINX", "GETVERBLDX", "UPPERCASEX",
                                             "INCX", "DECX", "POSX", "COPYSTRX"};
    for (const char* f : kFunctions) {
        const QString name = QString::fromLatin1(f);
        const QString open = name + u'[';
        // The two existence tests start a round in either case; the other functions have to be
        // written in capitals.
        const Qt::CaseSensitivity cs = name.endsWith(QLatin1String("EXISTX")) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        // Each round searches on from where the last one changed the text: before that
        // point no call can stand, apart from ones written in another case (which only the
        // case-blind search for the whole call reaches), so the rounds do not rescan the text.
        qsizetype from = 0;
        if (!spend(x, text.size()))
            return;
        // The earliest opening in any case, or -1 when there is none, which ends the loop.
        qsizetype blindFrom = text.indexOf(open, 0, Qt::CaseInsensitive);
        // A round goes over the text at most twice: its searches and its replacement.
        for (int round = 0; round < kFunctionRounds && blindFrom >= 0 && spend(x, 2 * qint64(text.size())); ++round) {
            const qsizetype at = text.indexOf(open, from, cs);
            if (at < 0)
                break;
            const qsizetype close = text.indexOf(u']', at + open.size());
            if (close < 0)
                break;
            const QString arg = text.mid(at + open.size(), close - at - open.size());
            const std::optional<QString> result = applyFunction(x, name, arg, depth);
            if (!result)
                break;
            const QString call = open + arg + u']';
            // Replaces the first call with this argument, whatever its case, so it may stand
            // before at. A later round then picks up the one at at.
            const qsizetype first = text.indexOf(call, blindFrom, Qt::CaseInsensitive);
            if (qint64(text.size()) - call.size() + result->size() > kExpandedLengthLimit) {
                x.overflow = true;
                break;
            }
            text.replace(first, call.size(), *result);
            // Stepping back by one less than the length of the opening catches an opening that the
            // result forms together with the text before it. For INCX[ with 5 characters and a
            // change at 20, the search resumes at 16.
            from = std::max<qsizetype>(0, first - open.size() + 1);
            // The earliest opening can move when the change began less than one opening's length
            // after it; otherwise the stored position still holds.
            if (first - blindFrom < open.size())
                blindFrom = text.indexOf(open, std::max<qsizetype>(0, blindFrom - open.size() + 1), Qt::CaseInsensitive);
        }
    }
}

QString expandAt(Expansion& x, const QString& input, int depth)
{
    // Too deep a text is returned as it is while the rest of the expansion goes on; the length and
    // work limits, by contrast, discard the whole result.
    if (input.isEmpty() || depth > kExpandNestingLimit || x.overflow || !spend(x, input.size()))
        return input;
    const auto key = qMakePair(input, depth);
    if (const auto known = x.done.constFind(key); known != x.done.cend())
        return *known;
    const SetupState& state = x.state;
    QString text = input;
    if (text.contains(u'#') && text.contains(u'[') && text.contains(u']'))
        text = PickLanguageText(state, text);
    // Done ahead of the test below, so a text whose only mark is a line break returns without the
    // later passes.
    text.replace(QLatin1String("<#>"), QLatin1String("\r\n"));
    if (!text.contains(u'<') && !text.contains(u'['))
        return text;

    // Components and functions run before variables. Function arguments are expanded on their own,
    // but a call that first appears through a variable replaced further down is not evaluated at
    // this level.
    expandComponents(x, text, depth);
    if (text.contains(u'['))
        expandFunctions(x, text, depth);
    if (text.contains(QLatin1String("<EXITCODE>"), Qt::CaseInsensitive))
        replaceBounded(x, text, QStringLiteral("<ExitCode>"), state.LastExitCode);
    if (!text.contains(u'<'))
        return keep(x, key, text);

    replaceBounded(x, text, QStringLiteral("<CURRENTAPPVER>"), state.CurrentAppVer);
    replaceBounded(x, text, QStringLiteral("<CURRENTAPPUNINSTALL>"), state.CurrentAppUninstall);
    if (text.contains(QLatin1String("<APPEDITION>"), Qt::CaseInsensitive))
        replaceBounded(x, text, QStringLiteral("<APPEDITION>"), setupValueExpanded(x, "AppEdition", depth));
    const QDate today = QDate::currentDate();
    // No length check is needed, because the values are shorter than the names: 4 characters for
    // the 6 of <YEAR>, 2 for the 7 of <MONTH> and 2 for the 5 of <DAY>.
    text.replace(QLatin1String("<YEAR>"), today.toString(QStringLiteral("yyyy")), Qt::CaseInsensitive);
    text.replace(QLatin1String("<MONTH>"), today.toString(QStringLiteral("MM")), Qt::CaseInsensitive);
    text.replace(QLatin1String("<DAY>"), today.toString(QStringLiteral("dd")), Qt::CaseInsensitive);
    // Runs before the built-ins, so a package variable of the same name takes precedence and its
    // value may use built-ins.
    if (text.contains(u'<'))
        userVariablePass(x, text);
    for (int n = 1; n <= 85 && spend(x, text.size()) && text.contains(u'<'); ++n) {
        const QString name = BuiltinName(n);
        // The value is worked out just for names that are present, which spares folder lookups and
        // nested expansions.
        if (!name.isEmpty() && text.contains(name, Qt::CaseInsensitive))
            replaceBounded(x, text, name, builtinAt(x, n, depth));
    }
    // A second pass catches package variables that came in through built-in values; -nocustomvar2
    // turns it off.
    if (text.contains(u'<') && !HasSetupOption(state, "-nocustomvar2"))
        userVariablePass(x, text);
    // Handles the first environment name in the text, with its repeats. The close is searched two
    // characters on, so the % of the opening cannot serve as the closing one too.
    const qsizetype envOpen = text.indexOf(QLatin1String("<%"));
    const qsizetype envClose = envOpen < 0 ? -1 : text.indexOf(QLatin1String("%>"), envOpen + 2);
    if (envOpen >= 0 && envClose >= 0) {
        const QString name = text.mid(envOpen + 2, envClose - envOpen - 2);
        replaceBounded(x, text, QStringLiteral("<%") + name + QStringLiteral("%>"), EnvironmentValue(name));
    }
    return keep(x, key, text);
}

// A text that would grow past the limit is left as it was, and the log says so: a package
// whose values refer to each other over and over cannot hang or exhaust the setup.
QString expandWhole(const SetupState& state, const std::function<QString(Expansion&)>& expand, const QString& input)
{
    // A fresh Expansion for the call: stored results hold for one state and would be stale once it
    // changes.
    Expansion x{state};
    const QString result = expand(x);
    if (!x.overflow)
        return result;
    if (x.tooMuchWork)
        state.LogList << QStringLiteral("Error=The text takes more than ") + QString::number(kExpandWorkLimit)
                + QStringLiteral(" character steps to expand and is left unexpanded: ") + input.left(200);
    else
        state.LogList << QStringLiteral("Error=The text expands to more than ") + QString::number(kExpandedLengthLimit)
                + QStringLiteral(" characters and is left unexpanded: ") + input.left(200);
    return input;
}

} // namespace

QString ExpandText(const SetupState& state, const QString& text)
{
    return expandWhole(state, [&](Expansion& x) { return expandAt(x, text, 0); }, text);
}

// When a limit is passed, the variable's name comes back instead of its value. A number without a
// variable gives an empty text.
QString BuiltinValue(const SetupState& state, int number)
{
    return expandWhole(state, [&](Expansion& x) { return builtinAt(x, number, 0); }, BuiltinName(number));
}

QString BuiltinName(int number)
{
    // Slot 44 and numbers outside the table give an empty name, which expandAt skips.
    if (number < 1 || number > 85 || !kBuiltinNames[number])
        return {};
    return QString::fromLatin1(kBuiltinNames[number]);
}

// Picks one language's part of a text such as Hello#French[Bonjour]German[Hallo]: German gives
// Hallo, and a language not listed gives Hello, the part before the #. A text with [ ahead of #,
// or lacking one of the marks, is returned unchanged, as is any text under -nosublng.
QString PickLanguageText(const SetupState& state, const QString& text)
{
    const qsizetype hash = text.indexOf(u'#');
    const qsizetype bracket = text.indexOf(u'[');
    if (hash < 0 || bracket < 0 || !text.contains(u']') || HasSetupOption(state, "-nosublng") || bracket < hash)
        return text;
    // The bracket belongs to the search, so a language name in plain wording is not taken for the
    // start of its part.
    const QString pick = (state.Language + u'[').toUpper();
    const qsizetype at = text.toUpper().indexOf(pick);
    if (at < 0)
        return text.left(hash);
    const qsizetype start = at + pick.size();
    const qsizetype end = text.indexOf(u']', start);
    // A part without its closing bracket runs to the end of the text.
    return end < 0 ? text.mid(start) : text.mid(start, end - start);
}

// Formatting comes before expansion, so variables inside the argument are expanded as well. The
// format "%s is 100%%" with x gives "x is 100%".
QString FormatAndExpand(const SetupState& state, const QString& format, const QString& argument)
{
    // The one "%s" takes the argument and "%%" stands for "%"; any other directive leaves the
    // pattern unformatted.
    QString out;
    bool used = false;
    bool ok = true;
    for (qsizetype i = 0; i < format.size() && ok; ++i) {
        if (format[i] != u'%') {
            out += format[i];
            continue;
        }
        // A % at the very end is paired with a null character and so counts as an unknown
        // directive, as does a second %s.
        const QChar next = i + 1 < format.size() ? format[i + 1] : QChar();
        if (next == u'%') {
            out += u'%';
        } else if ((next == u's' || next == u'S') && !used) {
            out += argument;
            used = true;
        } else {
            ok = false;
        }
        // Steps over the second character of the directive.
        ++i;
    }
    return ExpandText(state, ok ? out : format);
}

QString FlagText(bool flag)
{
    return flag ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace setup
