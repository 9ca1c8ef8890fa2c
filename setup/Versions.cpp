/*
 * Compares the version texts of setup data and starts the commands it names, with switches from
 * HasSetupOption changing nearly each step. IsNewerVersion trims both texts, cuts build metadata,
 * then has splitVersion part the numbers from a pre-release suffix and ranks the pieces in turn.
 * IsSameVersion is a separate, looser test that does not go through splitVersion. RunCommand picks
 * the bitness variant of a command first, because the search for parameters and the choice between
 * shell and process both work on the picked text.
 */
#include "Versions.h"

#include "CommandLine.h"
#include "Expander.h"
#include "Launcher.h"
#include "Services.h"
#include "SetupMessages.h"
#include "SetupState.h"

namespace setup {

namespace {

struct VersionText {
    VersionNumbers numbers;
    QString suffix;
    bool hasSuffix = false;
};

// Cuts at the first hyphen, so "1.2.0-RC-1" gives the numbers of "1.2.0" and the suffix "rc-1".
// With -verhyphen the whole text goes to ParseVersionNumbers and hasSuffix stays false.
VersionText splitVersion(const SetupState& state, const QString& text)
{
    VersionText v;
    QString version = text;
    if (!HasSetupOption(state, QStringLiteral("-verhyphen"))) {
        const qsizetype hyphen = text.indexOf(u'-');
        if (hyphen >= 0) {
            version = text.left(hyphen);
            v.suffix = text.mid(hyphen + 1).toLower();
            v.hasSuffix = true;
        }
    }
    v.numbers = ParseVersionNumbers(version, HasSetupOption(state, QStringLiteral("-doubledots")));
    return v;
}

} // namespace

// Numbers rank first, then having no suffix beats having one: "1.2.3" is newer than "1.2.3-beta",
// not the reverse. The fourth number counts only under -simpleversioning or when neither side has
// a suffix.
bool IsNewerVersion(const SetupState& state, const QString& aText, const QString& bText, bool whenEqual)
{
    QString a = aText.trimmed();
    QString b = bText.trimmed();
    if (!HasSetupOption(state, QStringLiteral("-noremovemetadata"))) {
        a = a.section(u'+', 0, 0);
        b = b.section(u'+', 0, 0);
    }
    if (a == b)
        return whenEqual;
    const VersionText va = splitVersion(state, a);
    const VersionText vb = splitVersion(state, b);
    const bool simple = HasSetupOption(state, QStringLiteral("-simpleversioning"));
    for (size_t i = 0; i < (simple ? 4u : 3u); ++i)
        if (va.numbers[i] != vb.numbers[i])
            return va.numbers[i] > vb.numbers[i];
    if (simple)
        return whenEqual;
    if (va.hasSuffix != vb.hasSuffix)
        return vb.hasSuffix;
    if (!va.hasSuffix) {
        if (va.numbers[3] == vb.numbers[3])
            return whenEqual;
        return va.numbers[3] > vb.numbers[3];
    }
    if (va.suffix == vb.suffix)
        return whenEqual;
    // Suffixes rank as plain text, character by character, so "beta10" comes before "beta2".
    return va.suffix > vb.suffix;
}

bool IsSameVersion(const SetupState& state, const QString& aText, const QString& bText)
{
    const QString a = aText.trimmed();
    const QString b = bText.trimmed();
    if (a.compare(b, Qt::CaseInsensitive) == 0)
        return true;
    const bool fold = HasSetupOption(state, QStringLiteral("-doubledots"));
    return ParseVersionNumbers(a, fold) == ParseVersionNumbers(b, fold);
}

namespace {

// X86[…], X32[…] and X64[…] pick the command for the system's bitness.
QString applyBitnessTags(const SetupState& state, const QString& command)
{
    if (HasSetupOption(state, "-nocmdbitness") || !command.contains(u'[') || !command.contains(u']'))
        return command;
    QString current = command;
    for (const char* tag : {"X86[", "X32[", "X64["}) {
        const bool applies = (QLatin1String(tag) == QLatin1String("X64[")) == state.Win64Bit;
        const qsizetype at = current.toUpper().indexOf(QLatin1String(tag));
        if (at < 0 || !applies)
            continue;
        const qsizetype start = at + 4;
        const qsizetype end = current.indexOf(u']', start);
        current = end < 0 ? current.mid(start) : current.mid(start, end - start);
    }
    return current;
}

// Returns the position of the blank before the parameters, or -1. The three forms are tried by
// rank, not by place in the text; a blank alone does not split, which keeps "C:\Program
// Files\a.exe /s" whole up to " /s".
qsizetype parameterSplit(const SetupState& state, const QString& command)
{
    qsizetype p = command.indexOf(QLatin1String(" /"));
    if (p < 0)
        p = command.indexOf(QLatin1String(" \""));
    if (p < 0 && !HasSetupOption(state, "-noparam--"))
        p = command.indexOf(QLatin1String(" --"));
    return p;
}

// A bare name such as "readme.txt" opens through the shell, while "notepad.exe", anything with a
// backslash and anything with parameters starts as a process.
bool opensThroughShell(const QString& command, qsizetype split)
{
    if (IsWebAddress(command))
        return true;
    return !command.contains(u'\\') && split < 0 && !command.toUpper().contains(QLatin1String(".EXE"));
}

} // namespace

bool RunCommand(SetupState& state, const QString& commandText, bool wait, bool retryPrompt, bool elevated)
{
    QString command = commandText.trimmed();
    if (command.isEmpty())
        return false;
    if ((state.SilentMode && HasSetupOption(state, "-nocmdifsilent")) || (state.UpdateMode && HasSetupOption(state, "-nocmdifupdate")))
        return false;
    command = applyBitnessTags(state, command);
    const int show = state.SilentMode && !HasSetupOption(state, "-cmdnohideifsilent") ? SW_HIDE : SW_SHOWNORMAL;
    const qsizetype split = parameterSplit(state, command);

    if (opensThroughShell(command, split)) {
        if (!state.Platform.processes.shellOpen(command) && !HasSetupOption(state, "-noshellexwarning"))
            ShowSetupMessage(QStringLiteral("ShellExecute Failed with error: 2\r\n\r\n") + command, QString(), MB_OK);
        // Without the retry prompt the result is true even when the shell refused; with it, the
        // user's answer decides. The wait and elevated arguments have no effect on this branch.
        if (!retryPrompt)
            return true;
        const QString pattern = state.LanguageFile.readString(QStringLiteral("Messages"), QStringLiteral("37"),
                                                              QStringLiteral("Click Retry to continue, or Cancel to exit."));
        const int answer = ShowSetupMessage(FormatAndExpand(state, pattern, QString()), state.AppNameVersion,
                                            MB_RETRYCANCEL | MB_ICONWARNING);
        return answer != IDCANCEL;
    }

    QString program = command;
    QString parameters;
    if (split >= 0 && !HasSetupOption(state, "-nocmdprocess")) {
        program = command.left(split);
        parameters = command.mid(split + 1);
    }
    // Quotes go from the program path only, after the split; those in the parameters still group
    // their words.
    program.remove(u'"');
    return LaunchProcess(state, program, parameters, show, wait, elevated, true);
}

} // namespace setup
