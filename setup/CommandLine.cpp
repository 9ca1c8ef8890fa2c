/*
 * Splits a raw command line into arguments, quotes arguments back into one line, and looks up
 * switches and setup options in a SetupState. Element 0 of an argument list is the program, and
 * the switch lookups rely on this by starting at element 1. Splitting and quoting follow the same
 * backslash rules, so a joined list placed after a program name splits into the same arguments
 * again. Rebuilding works on the raw text instead and so keeps the quoting the caller typed.
 */
#include "CommandLine.h"

#include "SetupState.h"

namespace setup {

namespace {

// Only space and tab separate arguments; a line break is ordinary text of an argument.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

} // namespace

QStringList SplitCommandLine(const QString& line)
{
    QStringList args;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i < n && isBlank(line[i]))
        ++i;
    if (i >= n)
        return args;

    // In the program name a quote only switches quoting on or off and a backslash is an ordinary
    // character, so "C:\My Dir\" ends at its second quote. The escapes below apply from the second
    // argument on.
    QString program;
    bool quoted = false;
    for (; i < n; ++i) {
        if (line[i] == u'"') {
            quoted = !quoted;
            continue;
        }
        if (!quoted && isBlank(line[i]))
            break;
        program += line[i];
    }
    args << program;

    while (true) {
        while (i < n && isBlank(line[i]))
            ++i;
        if (i >= n)
            break;
        QString arg;
        bool inQuotes = false;
        while (i < n) {
            const QChar c = line[i];
            // A run of backslashes has a special meaning only before a quote. There each pair
            // gives one backslash, and an odd one left over makes the quote literal: three and a
            // quote give \" as text. After an even run the quote is not consumed here, so the next
            // pass treats it as a delimiter.
            if (c == u'\\') {
                qsizetype slashes = 0;
                while (i < n && line[i] == u'\\') {
                    ++slashes;
                    ++i;
                }
                if (i < n && line[i] == u'"') {
                    arg += QString(slashes / 2, u'\\');
                    if (slashes % 2 == 1) {
                        arg += u'"';
                        ++i;
                    }
                } else {
                    arg += QString(slashes, u'\\');
                }
                continue;
            }
            if (c == u'"') {
                // A doubled quote inside quotes is one literal quote and the quoting goes on:
                // "a""b" gives a"b.
                if (inQuotes && i + 1 < n && line[i + 1] == u'"') {
                    arg += u'"';
                    i += 2;
                    continue;
                }
                inQuotes = !inQuotes;
                ++i;
                continue;
            }
            if (!inQuotes && isBlank(c))
                break;
            arg += c;
            ++i;
        }
        // Added even when empty, so a lone "" counts as an argument. A quote left open takes in
        // the rest of the line.
        args << arg;
    }
    return args;
}

QString QuoteArgument(const QString& argument)
{
    // An empty argument needs quotes, or it would vanish between the blanks. Backslashes alone
    // need none, since without a quote after them they are read as they stand.
    if (!argument.isEmpty() && !argument.contains(u' ') && !argument.contains(u'\t') && !argument.contains(u'"'))
        return argument;
    QString out = QStringLiteral("\"");
    // Backslashes are held back until the next character shows whether they must be doubled.
    qsizetype slashes = 0;
    for (QChar c : argument) {
        if (c == u'\\') {
            ++slashes;
            continue;
        }
        // Doubles the run and adds one backslash for the quote itself: a\"b becomes "a\\\"b".
        if (c == u'"')
            out += QString(slashes * 2 + 1, u'\\') + u'"';
        else
            out += QString(slashes, u'\\') + c;
        slashes = 0;
    }
    out += QString(slashes * 2, u'\\') + u'"';
    return out;
}

QString JoinArguments(const QStringList& arguments)
{
    QStringList quoted;
    for (const QString& a : arguments)
        quoted << QuoteArgument(a);
    return quoted.join(u' ');
}

// Returns the index of the first argument equal to the name, ignoring case. As the search skips
// the program, 0 is free to mean not found.
int FindSwitch(const SetupState& state, const QString& name)
{
    for (qsizetype i = 1; i < state.Arguments.size(); ++i)
        if (state.Arguments[i].compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return 0;
}

QString SwitchValue(const SetupState& state, const QString& name)
{
    const int at = FindSwitch(state, name);
    // A switch that stands last has no value and gives an empty string, as does a missing one. The
    // following argument is returned as it is, even if it is itself a switch.
    if (at == 0 || at + 1 >= state.Arguments.size())
        return {};
    return state.Arguments[at + 1];
}

bool HasSetupOption(const SetupState& state, const QString& name)
{
    if (!state.SetupData.hasKey(QStringLiteral("Setup"), QStringLiteral("SetupParameters")))
        return false;
    const QString parameters = state.SetupData.readString(QStringLiteral("Setup"), QStringLiteral("SetupParameters"));
    // The name is looked for anywhere in the text, ignoring case, so the separator between options
    // does not matter.
    return parameters.toUpper().contains(name.toUpper());
}

QString RebuildCommandLine(const SetupState& state)
{
    if (state.Arguments.size() <= 1)
        return {};
    QString rest = state.RawCommandLine;
    const QString program = state.Arguments.value(0);
    QString remove = program;
    // Without a drive path in the raw line, only the file name is cut out: for C:\Temp\setup.exe
    // and the line "setup.exe /S", setup.exe goes and /S remains.
    if (!rest.contains(QLatin1String(":\\"))) {
        const qsizetype slash = program.lastIndexOf(u'\\');
        remove = slash < 0 ? program : program.mid(slash + 1);
    }
    const qsizetype at = rest.indexOf(remove, 0, Qt::CaseInsensitive);
    if (at >= 0 && !remove.isEmpty())
        rest.remove(at, remove.size());
    // Cutting a quoted program out of the line leaves its two quotes side by side; this removes
    // that pair.
    const qsizetype quotes = rest.indexOf(QLatin1String("\"\""));
    if (quotes >= 0)
        rest.remove(quotes, 2);
    // Windows trims blanks only.
    while (rest.startsWith(u' '))
        rest.remove(0, 1);
    while (rest.endsWith(u' '))
        rest.chop(1);
    return rest;
}

const QStringList& KnownSwitches()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const QStringList switches = {
        QStringLiteral("/S"), QStringLiteral("/AS"), QStringLiteral("/RAD"), QStringLiteral("/RUNAS"),
        QStringLiteral("/U"), QStringLiteral("/X"), QStringLiteral("/NODIF"), QStringLiteral("/N"),
        QStringLiteral("/D"), QStringLiteral("/DFC"), QStringLiteral("/ALL"), QStringLiteral("/CU"),
        QStringLiteral("/NCS"), QStringLiteral("/SUI"), QStringLiteral("/LNG"), QStringLiteral("/L"),
    };
    return switches;
}

const QStringList& KnownSetupOptions()
{
    // The pieces form one string that is split at single blanks, so each piece but the last must
    // end with a blank or two names would merge. A double blank would add an empty entry.
    static const QStringList options = QStringLiteral(
        "-accelkey -ActiveSetupCommand -ActiveSetupExtension -ActiveSetupPlusData -ActiveSetupShortcut "
        "-allowemptycombobox -AllowSkippedFiles -altcheckbox -apphandle -backupfiles -CheckBoxCheckOnUpdate "
        "-CheckBoxDisableOnUpdate -CheckBoxHideOnUpdate -CheckBoxUnCheckOnUpdate -checkreqaftercmd "
        "-CheckReqOnInstall -CMDHWND0 -cmdnohideifsilent -comboboxfirst1 -compluninst -compotrueif0 "
        "-cppIA64asX64 -cudir -curyear -defdir -delext -DisableCheckBox -disablecombobox -disablediffalse "
        "-DisCheCkBoxIfChecked -discheckkbox0 -discombobox0 -dontaskonreinstall -dontaskuninstall "
        "-dontinformonreinstall -doubledots -enablecombobox -enabledifvar0 -errorifdwnfail -errorifzipfail "
        "-exitcodeun -extravardef -filecreatedate -forcerestart -FormHandle -fulluninstall -gentleclose "
        "-getasstr -geturlall -geturlremnl -haltifdwnfail -haltifzipfail -haltonnewversion -hidelng -hideprint "
        "-inet200 -InstallIfCheckBoxChecked -inversecheckbox -jreonly -LicenseDlgLarge -LicenseDlgMax "
        "-LicenseHTML -logocenter -logonoscale -logot0 -logotop -MustViewLicense -MustViewOptions -netruntime "
        "-no3AttemptsToClose -noallowifdisabledcustom -noappedition -noaskdatafile -nocasesenscheck "
        "-nocheckfileuninst -nocheckifold -nochecklimit -nocheckmainexe -nocheckregkeys -nocheckregqx "
        "-nocheckregrev -noCheckRegSvrCode -nochecksize -nocmdbitness -nocmdifreinstall -nocmdifsilent "
        "-nocmdifupdate -nocmdprocess -nocurmon -nocursorchange -nocursortchange -nocustomvar2 "
        "-nodelcmdonupdate -nodeluserext -nodeluserprefext -noemptyanswer -noextbackup -nofileattrb "
        "-nofindcurver -noflashwnd -nofolderchange -nohandle -nomodifydate -nomsgifdwnfail -nomsguninnotfound "
        "-NoOpenWith -noparam-- -noparsse -noplatform -noprefix -noprevpg -noreinstallmode "
        "-noremoveexistingfile -noremovemetadata -nosamefont -nosavelog -noshellexwarning -noshowdownload "
        "-nosilent -nospathconvert -NoStartPage -nosublng -notextwait -nounregexistactx "
        "-noupdateifuninnotfound -nowaitforupdate -padmin -RegDLLAdmin -RegDLLnoCheckFile -regskippedfiles "
        "-reqinet -roundsize -runcmdaddinfo -runselfcmd -runstartupunchecked -runvialaunch -separate; "
        "-shortcutadminreg -shortcutcu -shortcutnomulti -shownetonly -silentaskun -silentignoreerror "
        "-silentinstalluserinfo -silentuninst -simpleversioning -simplewininet -unaltmethod -updateinstalldir "
        "-useappver -useragent -varonactivate -verhyphen -wideoptions -winuseragent -xvarbracket")
        .split(u' ');
    return options;
}

} // namespace setup
