/*
 * Runs the start checks in a fixed order: updater, installed copy, late variables, prerequisites,
 * start commands, data file, and at last the view is made ready. handleInstalledCopy detects the
 * installed copy, then uninstalls it, marks it for updating or renames the targets so that both
 * can stay, and is repeated while an interactive uninstall leaves the uninstaller in place. The
 * steps talk through SetupState: an empty CurrentAppUninstall means no copy to deal with,
 * UpdateMode triggers enterUpdateMode, and choices written back into SetupData replace the
 * package's own values for later readers. A refusal goes through ExitSetup, and the code after
 * such a call counts on it not returning.
 */
#include "StartChecks.h"

#include "Commands.h"
#include "CommandLine.h"
#include "Expander.h"
#include "InstalledVersion.h"
#include "Launcher.h"
#include "Prerequisites.h"
#include "Services.h"
#include "SetupMessages.h"
#include "SetupState.h"
#include "UserVariables.h"
#include "Versions.h"

namespace setup {

namespace {

const QString kStartSetup = QStringLiteral("Setup");

QString setupText(const SetupState& state, const char* key, const QString& fallback = {})
{
    return state.SetupData.readString(kStartSetup, QLatin1String(key), fallback);
}

bool setupBool(const SetupState& state, const char* key)
{
    return state.SetupData.readBool(kStartSetup, QLatin1String(key), false);
}

QString messageText(const SetupState& state, const char* number, const QString& fallback = {})
{
    return state.LanguageFile.readString(QStringLiteral("Messages"), QLatin1String(number), fallback);
}

// Does not look at SilentMode itself, so a caller must rule out a silent run first or an
// unattended setup would stop at a box.
int warnBox(const SetupState& state, const QString& text, int buttons)
{
    return ShowSetupMessage(text, state.AppNameVersion, buttons | MB_ICONWARNING);
}

// Both "%s" places filled in order, then expanded.
QString formatTwo(const SetupState& state, QString pattern, const QString& first, const QString& second)
{
    // The first place is filled by hand and the second by FormatAndExpand. Each % in the first
    // text is doubled, since that later formatting reads it again: a product called "100%sure"
    // would otherwise offer its own "%s" to the second text.
    const int at = pattern.indexOf(QLatin1String("%s"));
    if (at >= 0)
        pattern.replace(at, 2, QString(first).replace(u'%', QLatin1String("%%")));
    return FormatAndExpand(state, pattern, second);
}

// An empty path counts as a missing file, so callers may pass CurrentAppUninstall after it has
// been cleared.
bool fileThere(const SetupState& state, const QString& path)
{
    return !path.isEmpty() && WindowsFileExists(state, LongPathPrefix(state, path));
}

// Loads the uninstaller's data file anew at each call, with the encoding taken from its byte order
// mark. Callers that need the file to exist test it with fileThere beforehand.
IniDocument uninstallData(const SetupState& state)
{
    IniDocument doc;
    doc.load(state.Platform.paths.toHost(UninstallDataFileOf(state.CurrentAppUninstall)), IniDocument::Encoding::ByBom);
    return doc;
}

// Prefers MainExecutable and falls back to MainExe when that is missing or empty; the result is
// empty when neither is set.
QString installedMainExe(const IniDocument& doc)
{
    const QString general = QStringLiteral("General");
    const QString main = doc.readString(general, QStringLiteral("MainExecutable"));
    return main.isEmpty() ? doc.readString(general, QStringLiteral("MainExe")) : main;
}

// Needs an interactive run, both package settings and no /N switch, and does nothing unless the
// updater and its ini file both lie in the temporary folder.
void checkUpdater(SetupState& state)
{
    if (state.SilentMode || !setupBool(state, "Updater") || !setupBool(state, "CheckUpdateBefore")
        || FindSwitch(state, QStringLiteral("/N")) > 0)
        return;
    const QString updater = state.SetupTempDir + QStringLiteral("\\Updater.exe");
    if (!WindowsFileExists(state, updater) || !WindowsFileExists(state, state.SetupTempDir + QStringLiteral("\\Updater.ini")))
        return;
    const bool wait = !HasSetupOption(state, "-nowaitforupdate");
    LaunchProcess(state, updater, QStringLiteral("/S"), SW_SHOWNORMAL, wait, false, true);
    // The exit code is looked at only after a wait; without one, LastExitCode would not yet be
    // that of this updater run. Code 5 then ends the setup with 19.
    if (wait && HasSetupOption(state, "-haltonnewversion") && state.LastExitCode == QLatin1String("5"))
        ExitSetup(state, 19);
}

// An upgrade package needs an installed copy with its uninstall data (else exit code 12) and, if
// CheckVersions is set, an installed version within the given bounds (else 14). When it returns,
// UpdateMode is set and the user is not asked what to do with the copy.
void checkUpgradePackage(SetupState& state)
{
    state.UpdateMode = true;
    const QString appName = ExpandText(state, QStringLiteral("<APPNAME>"));
    if (state.CurrentAppUninstall.isEmpty() || !fileThere(state, UninstallDataFileOf(state.CurrentAppUninstall))) {
        if (!state.SilentMode)
            warnBox(state, FormatAndExpand(state, messageText(state, "25"), appName) + QStringLiteral("\r\n\r\n")
                               + ExpandText(state, QStringLiteral("<WEBSITE>")), MB_OK);
        ExitSetup(state, 12);
    }
    if (!setupBool(state, "CheckVersions"))
        return;
    const QString min = setupText(state, "CheckMinVer").trimmed();
    const QString max = setupText(state, "CheckMaxVer").trimmed();
    // An empty bound is not tested, so either end may be left open. With 2.0 and 3.0 as bounds, an
    // installed 1.5 fails the first test and 3.5 the second.
    const bool outside = (!min.isEmpty() && IsNewerVersion(state, min, state.CurrentAppVer, false))
        || (!max.isEmpty() && IsNewerVersion(state, state.CurrentAppVer, max, false));
    if (!outside)
        return;
    if (!state.SilentMode) {
        QString range = appName + QStringLiteral(" v.") + min;
        // Equal bounds are shown as one version: "App v.2.0" instead of "App v.2.0 - 2.0".
        if (max != min)
            range += QStringLiteral(" - ") + max;
        warnBox(state, FormatAndExpand(state, messageText(state, "25"), range), MB_OK);
    }
    ExitSetup(state, 14);
}

// Asks what to do with the installed copy when the package leaves it to the user.
int askIfInstalled(SetupState& state, int n, bool* asked)
{
    // Values other than 4 and 6 are already decisions and pass through unchanged. 4 offers Yes, No
    // and Cancel, 6 only Yes and No.
    if (n != 4 && n != 6)
        return n;
    // Nobody can answer in a silent run: the copy is uninstalled silently (1), or updated (2) with
    // -silentaskun.
    if (state.SilentMode)
        return HasSetupOption(state, "-silentaskun") ? 2 : 1;
    QString q = messageText(state, "35", QStringLiteral(
        "Currently, you have \"<AppName> v%s\" installed on your computer.<#><#>Click \"YES\" to uninstall this version "
        "before installing v<AppVersion>.<#><#>Click \"NO\" to update v%s to v<AppVersion>.<#><#>Click \"CANCEL\" to "
        "keep v%s and install v<AppVersion> in other location."));
    // All "%s" places stand for the installed version here, so they are replaced together instead
    // of being filled one by one.
    q.replace(QLatin1String("%s"), state.CurrentAppVer, Qt::CaseInsensitive);
    if (n == 6) {
        // Without a Cancel button its sentence must go. The cut is made at the "<" of the last
        // "<#>", which in the built-in text stands right before "Click "CANCEL"".
        const int hash = q.lastIndexOf(u'#');
        if (hash > 0)
            q.truncate(hash - 1);
    }
    const int answer = warnBox(state, ExpandText(state, q), n == 6 ? MB_YESNO : MB_YESNOCANCEL);
    const int chosen = answer == IDYES ? 0 : answer == IDNO ? 2 : 3;
    *asked = chosen == 0;
    // The answer replaces the package's setting, so a further pass of the loop reads 0, 2 or 3 and
    // does not put this question again. A Yes also sets asked, which spares the user the second
    // confirmation in the same pass.
    state.SetupData.writeString(kStartSetup, QStringLiteral("IfInstalled"), QString::number(chosen));
    return chosen;
}

bool uninstallerRunning(SetupState& state)
{
    return IsProgramRunning(state, state.CurrentAppUninstall);
}

void forgetInstalledCopy(SetupState& state)
{
    state.CurrentAppVer.clear();
    state.CurrentAppUninstall.clear();
}

// The installed-copy loop; false when it must start over with a fresh detection.
bool handleInstalledCopy(SetupState& state, IStartChecksView& view, int& passes)
{
    bool asked = false;
    view.showWaitLabel(HasSetupOption(state, "-notextwait"));
    DetectInstalledVersion(state);
    // Passes 0, 1 and 2 may each run the interactive uninstaller. On pass 3 the detected path is
    // dropped, which makes the setup go on as if there were no copy and ends the loop.
    if (passes > kUninstallPasses - 1)
        state.CurrentAppUninstall.clear();
    const bool upgrade = setupBool(state, "UpgradeMode");
    if (upgrade)
        checkUpgradePackage(state);
    // An Active Setup run works on an existing installation, so without that copy's uninstall data
    // there is nothing to continue with.
    if (state.ActiveSetupRun && !fileThere(state, UninstallDataFileOf(state.CurrentAppUninstall)))
        ExitSetup(state, 12);
    if (upgrade || state.CurrentAppUninstall.isEmpty())
        return true;

    int n = askIfInstalled(state, int(state.SetupData.readInteger(kStartSetup, QStringLiteral("IfInstalled"), 0)), &asked);
    // Values 0 and 1 need a working uninstaller. If the program or its data file is missing, the
    // choice turns into an update over the old copy, unless the option forbids it.
    if (n < 2 && (!fileThere(state, state.CurrentAppUninstall) || !fileThere(state, UninstallDataFileOf(state.CurrentAppUninstall)))
        && !HasSetupOption(state, "-noupdateifuninnotfound")) {
        n = 2;
        if (!state.SilentMode && !HasSetupOption(state, "-nomsguninnotfound"))
            warnBox(state, QStringLiteral("Uninstall file not found."), MB_OK);
    }
    const QString appVersion = ExpandText(state, QStringLiteral("<APPVERSION>"));
    // Going back to an older version needs an explicit Yes, and No is the default button. Silent
    // runs and copies of unknown version skip the question.
    if (!HasSetupOption(state, "-nocheckifold") && !state.SilentMode && !state.CurrentAppVer.isEmpty()
        && state.CurrentAppVer != appVersion && IsNewerVersion(state, state.CurrentAppVer, appVersion, false)) {
        const QString text = formatTwo(state, messageText(state, "10"),
                                       ExpandText(state, QStringLiteral("<APPNAME>")) + u' ' + state.CurrentAppVer, appVersion);
        if (warnBox(state, text, MB_YESNO | MB_DEFBUTTON2) != IDYES)
            ExitSetup(state, 17);
    }
    if (n == 1 && !state.SilentMode && !HasSetupOption(state, "-nocheckmainexe")) {
        QString main = installedMainExe(uninstallData(state));
        if (main.isEmpty())
            main = state.MainExe;
        // A bare name is the program beside the installed copy's uninstaller.
        if (!main.contains(u'\\') && !state.CurrentAppUninstall.isEmpty())
            main = ExtractFileDir(state.CurrentAppUninstall) + u'\\' + main;
        // The silent uninstall gives the user no chance to close the program, so it is asked for
        // here. Retry tests again; Cancel only ends the asking, and the uninstall still follows.
        while (IsProgramRunning(state, main)) {
            const QString text = FormatAndExpand(state, messageText(state, "6"), ExpandText(state, QStringLiteral("<APPNAME>")));
            if (warnBox(state, text, MB_RETRYCANCEL) == IDCANCEL)
                break;
        }
    }
    // The leading space lets the switch follow "/S" directly, giving "/S /R"; the interactive
    // launch trims it off.
    QString p = HasSetupOption(state, "-noreinstallmode") ? QString() : QStringLiteral(" /R");
    if (HasSetupOption(state, "-fulluninstall") || HasSetupOption(state, "-compluninst"))
        p.clear();
    // Must be read before the launch. If an uninstaller was already running, the loops below could
    // not tell it from the new one and would wait for it too, so they are left out.
    const bool alreadyRunning = uninstallerRunning(state);
    const Processes& processes = state.Platform.processes;

    // In a silent run 0 is treated like 1, because the interactive uninstall below needs a user.
    if (n == 1 || (n == 0 && state.SilentMode)) {
        LaunchProcess(state, state.CurrentAppUninstall, QStringLiteral("/S") + p, SW_SHOWNORMAL, true, false, true);
        processes.sleep(2000);
        if (!alreadyRunning)
            while (uninstallerRunning(state))
                AdvanceWaitDots(state, true);
        if (fileThere(state, state.CurrentAppUninstall))
            processes.sleep(2000);
        processes.sleep(1000);
        // An uninstaller that is still there means the silent attempt did not finish the job. With
        // a user present the interactive branch below takes over; a silent run drops the copy from
        // the state and installs anyway.
        if (fileThere(state, state.CurrentAppUninstall) && !state.SilentMode)
            n = 0;
        else
            forgetInstalledCopy(state);
    }
    if (n == 0 && !state.SilentMode) {
        const QString text = formatTwo(state, messageText(state, "11"), state.AppNameVersion, state.CurrentAppVer);
        if (!asked && warnBox(state, text, MB_YESNO) != IDYES)
            ExitSetup(state, 11);
        LaunchProcess(state, state.CurrentAppUninstall, p.trimmed(), SW_SHOWNORMAL, true, false, true);
        view.showWaitLabel(HasSetupOption(state, "-notextwait"));
        view.processEvents();
        if (!alreadyRunning)
            while (uninstallerRunning(state))
                AdvanceWaitDots(state, true);
        // Gives the uninstaller's file up to five half-second steps, 2.5 seconds in all, to
        // disappear before the attempt counts as failed.
        for (int i = 0; i < 5 && fileThere(state, state.CurrentAppUninstall); ++i) {
            AdvanceWaitDots(state, true);
            view.processEvents();
        }
        // Counted before the test, so that a failed attempt moves the loop in RunStartChecks
        // towards its limit; false then asks for a new detection.
        ++passes;
        if (fileThere(state, state.CurrentAppUninstall))
            return false;
        forgetInstalledCopy(state);
    }
    if (n == 2)
        state.UpdateMode = true;
    // Installing beside the old copy: the version goes into the raw package values, and
    // resolveInstallFolders is called after both are changed. For version 2.0, "C:\Apps\Foo"
    // becomes "C:\Apps\Foo 2.0", unless that folder does not exist yet or its path already holds
    // the version.
    if (n == 3) {
        if (WindowsFolderExists(state, state.InstallDir) && !state.InstallDir.contains(appVersion))
            state.SetupData.writeString(kStartSetup, QStringLiteral("InstallDir"), setupText(state, "InstallDir") + QStringLiteral(" <AppVersion>"));
        const QString group = setupText(state, "ProgramGroup");
        if (!group.contains(QLatin1String("<APPVERSION>"), Qt::CaseInsensitive))
            state.SetupData.writeString(kStartSetup, QStringLiteral("ProgramGroup"), group + QStringLiteral(" <AppVersion>"));
        view.resolveInstallFolders();
    }
    return true;
}

// Takes over folder, scope, GUID, program group and uninstaller name from the installed copy, so
// that the update lands on it and not beside it. It relies on the values left by
// DetectInstalledVersion.
void enterUpdateMode(SetupState& state, IStartChecksView& view)
{
    AppendLog(state, QStringLiteral("Mode=Update"));
    state.InstallDir = ExtractFileDir(state.CurrentAppUninstall);
    view.lockInstallFolderAndScope();
    // Has to come before the InstallLevel step, which derives its value from it: 2 for all users,
    // 3 for the current one. Packages with level 1 or below keep theirs.
    state.AllUsers = state.InstalledForAllUsers && !state.ActiveSetupRun;
    state.SetupData.writeString(kStartSetup, QStringLiteral("GUID"), state.InstalledGuid);
    if (state.SetupData.readInteger(kStartSetup, QStringLiteral("InstallLevel"), 1) > 1)
        state.SetupData.writeString(kStartSetup, QStringLiteral("InstallLevel"), state.AllUsers ? QStringLiteral("2") : QStringLiteral("3"));
    state.MainExe = ExpandText(state, setupText(state, "MainExe"));
    state.UninstallFile = ExtractFileName(state.CurrentAppUninstall);
    // An update may also have been chosen because this file is missing, so its absence is no error
    // here. The package's own MainExe wins over the recorded one.
    if (fileThere(state, UninstallDataFileOf(state.CurrentAppUninstall))) {
        const IniDocument doc = uninstallData(state);
        if (state.MainExe.isEmpty())
            state.MainExe = installedMainExe(doc);
        const QString group = doc.readString(QStringLiteral("General"), QStringLiteral("ProgramGroupDir"));
        if (!group.isEmpty() && WindowsFolderExists(state, group) && !HasSetupOption(state, "-noprevpg"))
            state.ProgramGroup = group;
    }
    // The state and the package values must agree, since setupText and other readers of the Setup
    // section would otherwise still get the folders of a fresh installation.
    state.SetupData.writeString(kStartSetup, QStringLiteral("InstallDir"), state.InstallDir);
    state.SetupData.writeString(kStartSetup, QStringLiteral("MainExe"), state.MainExe);
    state.SetupData.writeString(kStartSetup, QStringLiteral("ProgramGroup"), state.ProgramGroup);
    state.SetupData.writeString(kStartSetup, QStringLiteral("UninstallFile"), state.UninstallFile);
}

// Concerns packages of type 1, whose data lies in a separate file. With -noaskdatafile a missing
// file is accepted and DataFile keeps the expected path.
void locateDataFile(SetupState& state, IStartChecksView& view)
{
    if (state.SetupData.readInteger(kStartSetup, QStringLiteral("PackageType"), 0) != 1)
        return;
    state.DataFile = ExpandText(state, QStringLiteral("<CurrentDir>\\") + PickLanguageText(state, setupText(state, "DataFileName").trimmed()));
    if (WindowsFileExists(state, state.DataFile) || HasSetupOption(state, "-noaskdatafile"))
        return;
    if (state.SilentMode)
        ExitSetup(state, 18);
    warnBox(state, FormatAndExpand(state, messageText(state, "26"), state.DataFile), MB_OK);
    const QString chosen = view.chooseDataFile(ExtractFileDir(state.SetupExe), ExtractFileName(state.DataFile));
    // The dialog's answer is tested as well: cancelling it or naming a file that does not exist
    // ends the setup with 18.
    if (chosen.isEmpty() || !WindowsFileExists(state, chosen))
        ExitSetup(state, 18);
    state.DataFile = chosen;
}

} // namespace

void AdvanceWaitDots(SetupState& state, bool pause)
{
    // The pause is also made in silent runs, where no label moves: it keeps the loops that poll
    // for the uninstaller from spinning.
    if (pause)
        state.Platform.processes.sleep(500);
    if (!state.SilentMode && state.WaitLabel)
        state.WaitLabel->advanceDots();
}

void RunStartChecks(SetupState& state, IStartChecksView& view)
{
    const bool busyCursor = !state.SilentMode && !HasSetupOption(state, "-nocursorchange");
    if (!state.SilentMode) {
        view.showWaitLabel(HasSetupOption(state, "-notextwait"));
        if (busyCursor)
            view.setBusyCursor(true);
        view.processEvents();
    }
    checkUpdater(state);
    // The counter lives out here because each pass starts handleInstalledCopy from the beginning.
    for (int passes = 0; !handleInstalledCopy(state, view, passes);) {
    }
    if (state.UpdateMode)
        enterUpdateMode(state, view);
    if (HasSetupOption(state, "-varonactivate")) {
        view.showWaitLabel(HasSetupOption(state, "-notextwait"));
        const QString section = QStringLiteral("Variables");
        // Entries are read by the keys 0 to count - 1, so their numbering must have no gaps.
        const int count = state.SetupData.keyCount(section);
        for (int i = 0; i < count; ++i) {
            EvaluateVariable(state, state.SetupData.readString(section, QString::number(i)));
            AdvanceWaitDots(state, false);
        }
        // Texts and folders are set up again after the loop, so that they are built with the
        // values the variables have just received.
        state.LanguageFile.clear();
        view.applyLanguageTexts();
        view.resolveInstallFolders();
    }
    // Moves the prerequisite checks behind the start commands and the data file, for packages
    // whose commands have a part in meeting them.
    const bool prerequisitesLate = HasSetupOption(state, "-checkreqaftercmd");
    if (!prerequisitesLate)
        RunPrerequisiteChecks(state);
    // Stays empty while the start commands run. locateDataFile comes after them, so a file that a
    // command puts in place is found.
    state.DataFile.clear();
    if (!state.ActiveSetupRun || HasSetupOption(state, "-ActiveSetupCommand")) {
        const QString section = QStringLiteral("Commands");
        const int count = state.SetupData.keyCount(section);
        for (int i = 0; i < count; ++i) {
            ProcessCommand(state, CommandMoment::BeforeInstallation, state.SetupData.readString(section, QString::number(i)));
            // Tested after each command, so a halt keeps the remaining ones from running and ends
            // the setup with 16.
            if (state.HaltRequested)
                ExitSetup(state, 16);
        }
    }
    locateDataFile(state, view);
    if (prerequisitesLate)
        RunPrerequisiteChecks(state);
    view.prepareOptions();
    if (busyCursor)
        view.setBusyCursor(false);
    view.makeReady(!state.SilentMode && !HasSetupOption(state, "-nocursortchange"));
}

} // namespace setup
