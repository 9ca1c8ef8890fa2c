/*
 * Runs the checks a setup makes before it becomes ready, and the actions it takes at its end,
 * against a prepared state instead of a real machine. A test fills the setup data, the simulated
 * registry and files below a temporary root, scripts the message boxes it expects, then calls
 * RunStartChecks or RunFinishActions and looks at the state, the helper's log and the recorded
 * view calls. Checks that end the setup leave through an exit code, so those tests run them in a
 * child process. State lives as long as one test, so tests that run the checks repeatedly must
 * reset what the previous pass changed.
 */
#include "ScriptedBoxes.h"
#include "SetupFixture.h"

#include "FinishActions.h"
#include "StartChecks.h"
#include "SetupState.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace setup;

namespace {

// Turns view calls into a list of short words, so that a test can compare their order. The flags
// of showWaitLabel and makeReady are dropped: showing and hiding the label both give "wait".
// processEvents leaves no entry, so sequences do not depend on how often it is called.
class RecordingView : public IStartChecksView {
public:
    void showWaitLabel(bool) override { calls << QStringLiteral("wait"); }
    void setBusyCursor(bool busy) override { calls << (busy ? QStringLiteral("busy") : QStringLiteral("arrow")); }
    void processEvents() override {}
    void lockInstallFolderAndScope() override { calls << QStringLiteral("lock"); }
    void applyLanguageTexts() override { calls << QStringLiteral("texts"); }
    void resolveInstallFolders() override { calls << QStringLiteral("folders"); }
    // Stands in for the file dialog: whatever the test put in dataFileAnswer comes back as the
    // user's choice, and it is a null string if the test set nothing.
    QString chooseDataFile(const QString&, const QString&) override
    {
        calls << QStringLiteral("choose");
        return dataFileAnswer;
    }
    void prepareOptions() override { calls << QStringLiteral("options"); }
    void makeReady(bool) override { calls << QStringLiteral("ready"); }
    QStringList calls;
    QString dataFileAnswer;
};

class StartChecksTest : public setuptest::SetupFixture {
protected:
    // m_root belongs to the base class and so exists before m_rootEnv is initialised. The root
    // variable is in place before the body below runs.
    StartChecksTest() : m_rootEnv(PathMap::kRootVariable, m_root.path().toLocal8Bit())
    {
        state.AppNameVersion = QStringLiteral("Korvalinde 2.0");
        state.SetupExe = QStringLiteral("C:\\Temp\\setup.exe");
        state.SetupTempDir = QStringLiteral("C:\\Temp\\QXTMP1");
        state.AllUsers = false;
        // Differs on purpose from C:\App, where installCopy puts the old copy, so that a test can
        // see whether the checks took over the installed folder.
        state.InstallDir = QStringLiteral("C:\\New");
        // Only the first element names std::pair. The type of the list is deduced from it, with
        // the literals decayed to const char*, which lets strings of different lengths share one
        // list.
        for (const auto& [key, value] : {std::pair{"GUID", "{KV-2}"}, {"AppName", "Korvalinde"}, {"AppVersion", "2.0"},
                                         {"ProgramGroup", "Korvalinde"}})
            state.SetupData.writeString(QStringLiteral("Setup"), QLatin1String(key), QLatin1String(value));
        // Short texts under the message numbers the checks look up, so boxes can be recognised by
        // a fragment. For number 11 the first %s becomes the new name with its version and the
        // second the installed version, giving "Uninstall Korvalinde 2.0 first (1.0)?".
        state.LanguageFile.writeString(QStringLiteral("Messages"), QStringLiteral("11"), QStringLiteral("Uninstall %s first (%s)?"));
        state.LanguageFile.writeString(QStringLiteral("Messages"), QStringLiteral("10"), QStringLiteral("%s is newer than %s"));
        state.LanguageFile.writeString(QStringLiteral("Messages"), QStringLiteral("25"), QStringLiteral("%s is not installed"));
        state.LanguageFile.writeString(QStringLiteral("Messages"), QStringLiteral("26"), QStringLiteral("Data file %s missing"));
    }
    // An installed copy whose uninstaller removes itself unless told to stay.
    void installCopy(const QString& version, bool uninstallerRemovesItself = true)
    {
        // The helper takes the place of the uninstaller and logs its own name and arguments,
        // separated by tabs. helperLog reads these lines back.
        installHelper(QStringLiteral("C:\\App\\Uninstall.exe"));
        writeFile(QStringLiteral("C:\\App\\Uninstall.ini"),
                  uninstallerRemovesItself ? "[Files]\r\n0=C:\\App\\Uninstall.exe\r\n" : "[General]\r\nMainExe=main.exe\r\n");
        // The key ends in the GUID from the constructor and lies below HKCU because AllUsers is
        // false. With another GUID the checks would find nothing installed.
        const QString key = QStringLiteral("HKCU\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{KV-2}");
        // The path is quoted and followed by an argument. An update has to get both the folder
        // C:\App and the file name Uninstall.exe out of this entry.
        state.Platform.registry.writeValue(key, QStringLiteral("UninstallString"),
                                           {Registry::Type::String, QStringLiteral("\"C:\\App\\Uninstall.exe\" /U"), 0});
        state.Platform.registry.writeValue(key, QStringLiteral("DisplayVersion"), {Registry::Type::String, version, 0});
    }
    void setSetup(const char* key, const QString& value)
    {
        state.SetupData.writeString(QStringLiteral("Setup"), QLatin1String(key), value);
    }
    // The start checks end the setup after the one box the test answers.
    void expectExitAfterBox(const QString& fragment, int answer, int code)
    {
        // EXPECT_EXIT runs the statement in a child process, so the boxes are scripted inside it
        // and the parent's state and view stay as they were. The empty pattern accepts whatever is
        // written to stderr; only the exit code counts.
        EXPECT_EXIT(
            {
                setuptest::ScriptedBoxes boxes;
                boxes.expect(fragment, answer);
                RunStartChecks(state, view);
            },
            ::testing::ExitedWithCode(code), "");
    }
    setuptest::ScopedEnv m_rootEnv;
    RecordingView view;
};

TEST_F(StartChecksTest, NothingInstalledGoesStraightToReady)
{
    RunStartChecks(state, view);
    // Pins the order: the options are prepared while the cursor is busy, and the arrow is back
    // before the view is made ready. No box is scripted, since nothing has to be asked.
    EXPECT_EQ(view.calls, (QStringList{"wait", "busy", "wait", "options", "arrow", "ready"}));
    EXPECT_FALSE(state.UpdateMode);
}

TEST_F(StartChecksTest, IfInstalledChoices)
{
    // One setting of IfInstalled, the user's answer and the outcome: the uninstaller ran, the run
    // became an update, or it became a second copy beside the old one.
    struct Row {
        int ifInstalled;
        int answer;       // of the question for 4 and 6; 0 when none is asked
        const char* uninstallerArgs; // empty when the uninstaller must not run
        bool update;
        bool secondCopy;
    };
    // 0 asks through message 11 and uninstalls, 1 uninstalls unasked with /S added, 2 updates and
    // 3 installs a second copy. 4 leaves these three outcomes to the user as yes, no and cancel. 6
    // asks too, but has only yes and no.
    const Row rows[] = {
        {0, 0, "/R", false, false},       {1, 0, "/S /R", false, false}, {2, 0, "", true, false},
        {3, 0, "", false, true},          {4, IDYES, "/R", false, false}, {4, IDNO, "", true, false},
        {4, IDCANCEL, "", false, true},   {6, IDYES, "/R", false, false}, {6, IDNO, "", true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "IfInstalled " << row.ifInstalled << " answer " << row.answer);
        // The log grows with each run of the helper. Without this the count of one line below
        // would include the runs of earlier rows.
        QFile::remove(m_helperLog);
        // Needed for every row, because an uninstaller that ran in the row before has removed
        // itself.
        installCopy(QStringLiteral("1.0"));
        // The state is shared by the rows, so what an update or a second copy left behind is
        // undone here. A program group still ending in " <AppVersion>" would make a later row look
        // like a second copy.
        state.UpdateMode = false;
        state.LogList.clear();
        setSetup("IfInstalled", QString::number(row.ifInstalled));
        setSetup("ProgramGroup", QStringLiteral("Korvalinde"));
        setuptest::ScriptedBoxes boxes;
        if (row.answer)
            boxes.expect(row.ifInstalled == 6 ? QStringLiteral("to update v1.0") : QStringLiteral("other location"), row.answer);
        // The question for 0 has its own text and just one answer that goes on, so it is scripted
        // here and the row's answer stays 0. Refusing it ends the setup, which
        // RefusedUninstallEndsWithEleven covers.
        if (row.ifInstalled == 0)
            boxes.expect(QStringLiteral("Uninstall Korvalinde 2.0 first (1.0)?"), IDYES);
        RunStartChecks(state, view);
        // Zero means that each scripted question was really asked.
        EXPECT_EQ(boxes.pending(), 0);
        if (row.answer && row.ifInstalled == 6) {
            ASSERT_FALSE(boxes.shown().empty());
            // With 6 there is no third choice, so the text must not explain a CANCEL button.
            EXPECT_FALSE(boxes.shown()[0].text.contains(QStringLiteral("CANCEL")));
        }
        const QStringList log = helperLog();
        // Tests the first character: an empty string means that the uninstaller must not have run.
        if (*row.uninstallerArgs) {
            ASSERT_EQ(log.size(), 1);
            // Blanks become tabs to match the log, so "/S /R" is compared as "Uninstall.exe", "/S"
            // and "/R" with tabs between them.
            EXPECT_EQ(log[0], QStringLiteral("Uninstall.exe\t") + QString::fromLatin1(row.uninstallerArgs).replace(u' ', u'\t'));
            EXPECT_TRUE(state.CurrentAppUninstall.isEmpty());
        } else {
            EXPECT_TRUE(log.isEmpty());
        }
        EXPECT_EQ(state.UpdateMode, row.update);
        if (row.update) {
            EXPECT_TRUE(state.LogList.contains(QStringLiteral("Mode=Update")));
            EXPECT_EQ(state.InstallDir, QStringLiteral("C:\\App"));
            EXPECT_EQ(state.UninstallFile, QStringLiteral("Uninstall.exe"));
        }
        // The placeholder is stored unexpanded: "Korvalinde" becomes "Korvalinde <AppVersion>",
        // which keeps the two copies' program groups apart.
        EXPECT_EQ(state.SetupData.readString(QStringLiteral("Setup"), QStringLiteral("ProgramGroup")).endsWith(QStringLiteral(" <AppVersion>")),
                  row.secondCopy);
        // An update has set this to C:\App. Left there, the next update row would pass even if the
        // checks no longer set the folder.
        state.InstallDir = QStringLiteral("C:\\New");
    }
}

TEST_F(StartChecksTest, AnUninstallerThatStaysIsRunThreeTimesAtMost)
{
    // With false the uninstaller stays on disk after its run, so the checks find the installed
    // copy again and repeat their question.
    installCopy(QStringLiteral("1.0"), false);
    setSetup("IfInstalled", QStringLiteral("0"));
    setuptest::ScriptedBoxes boxes;
    for (int i = 0; i < kUninstallPasses; ++i)
        boxes.expect(QStringLiteral("Uninstall Korvalinde"), IDYES);
    // Returns instead of exiting: after the last pass the setup goes on although the old copy is
    // still there. One box and one log line are expected for each of the kUninstallPasses passes.
    RunStartChecks(state, view);
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(helperLog().size(), kUninstallPasses);
}

// For checks that end the setup without a box to answer. It uses the names state and view, so it
// works only inside tests of this fixture.
#define EXPECT_START_CHECKS_EXIT(code) EXPECT_EXIT(RunStartChecks(state, view), ::testing::ExitedWithCode(code), "")

TEST_F(StartChecksTest, RefusedUninstallEndsWithEleven)
{
    // IfInstalled is not set here, and the same question as for 0 is expected.
    installCopy(QStringLiteral("1.0"));
    expectExitAfterBox(QStringLiteral("Uninstall Korvalinde"), IDNO, 11);
}

TEST_F(StartChecksTest, UpdatePackageWithoutInstalledCopyEndsWithTwelve)
{
    // In a silent run nobody can answer a box, so none is scripted and the exit code alone carries
    // the reason.
    state.SilentMode = true;
    setSetup("UpgradeMode", QStringLiteral("1"));
    EXPECT_START_CHECKS_EXIT(12);
}

TEST_F(StartChecksTest, InstalledVersionOutsideTheRangeEndsWithFourteen)
{
    state.SilentMode = true;
    installCopy(QStringLiteral("1.0"));
    setSetup("UpgradeMode", QStringLiteral("1"));
    setSetup("CheckVersions", QStringLiteral("1"));
    // The installed 1.0 lies below the minimum of 1.5. CheckVersions has to be on as well for the
    // range to be tested.
    setSetup("CheckMinVer", QStringLiteral("1.5"));
    EXPECT_START_CHECKS_EXIT(14);
}

TEST_F(StartChecksTest, RefusingAnOlderVersionEndsWithSeventeen)
{
    installCopy(QStringLiteral("3.0"));
    // 2 updates without a question of its own, so the warning about the newer version is the
    // single box. It comes from message 10, filled with "Korvalinde 3.0" and "2.0".
    setSetup("IfInstalled", QStringLiteral("2"));
    expectExitAfterBox(QStringLiteral("Korvalinde 3.0 is newer than 2.0"), IDNO, 17);
}

TEST_F(StartChecksTest, MissingDataFileInSilentRunEndsWithEighteen)
{
    state.SilentMode = true;
    setSetup("PackageType", QStringLiteral("1"));
    setSetup("DataFileName", QStringLiteral("data.bin"));
    EXPECT_START_CHECKS_EXIT(18);
}

TEST_F(StartChecksTest, UpdaterReportingANewVersionEndsWithNineteen)
{
    // The updater is expected in SetupTempDir, next to its ini file.
    installHelper(QStringLiteral("C:\\Temp\\QXTMP1\\Updater.exe"));
    writeFile(QStringLiteral("C:\\Temp\\QXTMP1\\Updater.ini"));
    setSetup("Updater", QStringLiteral("1"));
    setSetup("CheckUpdateBefore", QStringLiteral("1"));
    setSetupParameters(QStringLiteral("-haltonnewversion"));
    // Makes the helper end with 5, which the checks take as a new version being available.
    // Together with -haltonnewversion that ends the setup.
    setuptest::ScopedEnv exit("KV_HELPER_EXIT", "5");
    EXPECT_START_CHECKS_EXIT(19);
}

TEST_F(StartChecksTest, MissingDataFileIsAskedFor)
{
    setSetup("PackageType", QStringLiteral("1"));
    setSetup("DataFileName", QStringLiteral("data.bin"));
    writeFile(QStringLiteral("D:\\Elsewhere\\data.bin"));
    // The file exists, but not where the checks look first. The box reports it missing, and after
    // OK the view's answer becomes state.DataFile.
    view.dataFileAnswer = QStringLiteral("D:\\Elsewhere\\data.bin");
    setuptest::ScriptedBoxes boxes;
    boxes.expect(QStringLiteral("data.bin missing"), IDOK);
    RunStartChecks(state, view);
    EXPECT_EQ(state.DataFile, QStringLiteral("D:\\Elsewhere\\data.bin"));
    EXPECT_TRUE(view.calls.contains(QStringLiteral("choose")));
}

TEST_F(StartChecksTest, LateVariablesSeeTheInstalledVersion)
{
    installCopy(QStringLiteral("1.0"));
    setSetup("IfInstalled", QStringLiteral("2"));
    // The registry key named in the entry does not exist, so the variable falls back to the
    // default in its last part but one. There <CURRENTAPPVER> becomes the installed 1.0, giving
    // "v1.0".
    state.SetupData.writeString(QStringLiteral("Variables"), QStringLiteral("0"),
                                QStringLiteral("<Old>*?HKCU\\SOFTWARE\\Nobody\\Version*?*?*?v<CURRENTAPPVER>*?DEFAULT"));
    state.SetupData.writeString(QStringLiteral("Variables"), QStringLiteral("1"),
                                QStringLiteral("<Dir>*?HKCU\\SOFTWARE\\Nobody\\Dir*?*?*?<INSTALLDIR>*?DEFAULT"));
    const QString results = QStringLiteral("VariablesResult");

    // Without the option the start-up has evaluated them already: nothing happens here.
    RunStartChecks(state, view);
    EXPECT_FALSE(state.SetupData.hasSection(results));
    EXPECT_FALSE(view.calls.contains(QStringLiteral("texts")));

    view.calls.clear();
    state.UpdateMode = false;
    // A marker in the language file held in memory. It can vanish only if the file is really
    // loaded anew.
    state.LanguageFile.writeString(QStringLiteral("Messages"), QStringLiteral("6"), QStringLiteral("stale"));
    setSetupParameters(QStringLiteral("-varonactivate"));
    RunStartChecks(state, view);
    EXPECT_EQ(state.SetupData.readString(results, QStringLiteral("0")), QStringLiteral("<Old>=v1.0"));
    EXPECT_EQ(state.SetupData.readString(results, QStringLiteral("1")), QStringLiteral("<Dir>=C:\\App"));
    // The texts are read again from a fresh language file after the variables changed.
    EXPECT_TRUE(state.LanguageFile.readString(QStringLiteral("Messages"), QStringLiteral("6")).isEmpty());
    const qsizetype lock = view.calls.indexOf(QStringLiteral("lock"));
    const qsizetype texts = view.calls.indexOf(QStringLiteral("texts"));
    ASSERT_GE(lock, 0);
    // An assertion, because the line after next starts at texts - 1: with texts greater than lock,
    // and lock at least 0, that index cannot be negative.
    ASSERT_GT(texts, lock);
    EXPECT_EQ(view.calls.mid(texts - 1, 3), (QStringList{"wait", "texts", "folders"}));
}

TEST_F(StartChecksTest, FinishCurrentDirEntersTheFolderOfWhatIsStarted)
{
    // The current folder belongs to the whole process, so it is kept here and put back at the end
    // for the tests that follow.
    const QString before = QDir::currentPath();
    // Reports success without opening anything; only the change of folder matters here.
    state.Platform.processes.setShellOpen([](const QString&) { return true; });
    state.InstallDir = QStringLiteral("C:\\Program Files\\Korvalinde");
    writeFile(QStringLiteral("C:\\Program Files\\Korvalinde\\main.kvd"));
    writeFile(QStringLiteral("C:\\Docs\\readme.txt"));
    struct Row {
        bool finishCurrentDir;
        const char* launchFile;
        const char* folder; // empty: the current folder stays
    };
    // Quotes around the path are ignored. A file in a folder that does not exist, or a bare name,
    // leads to the installation folder instead. With the option off the current folder is left
    // alone.
    const Row rows[] = {
        {true, "C:\\Docs\\readme.txt", "C:\\Docs"},
        {true, "\"C:\\Docs\\readme.txt\"", "C:\\Docs"},
        {true, "C:\\Gone\\readme.txt", "C:\\Program Files\\Korvalinde"},
        {true, "readme.txt", "C:\\Program Files\\Korvalinde"},
        {false, "C:\\Docs\\readme.txt", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.launchFile);
        QDir::setCurrent(before);
        setSetup("FinishCurrentDir", row.finishCurrentDir ? QStringLiteral("1") : QStringLiteral("0"));
        setSetup("LaunchFile", QStringLiteral("1"));
        setSetup("LaunchFileName", QLatin1String(row.launchFile));
        RunFinishActions(state);
        // host turns the Windows path into the real one below the test root, which is where the
        // process has to end up.
        EXPECT_EQ(QDir::currentPath(), *row.folder ? QDir(host(QLatin1String(row.folder))).absolutePath() : before);
    }
    QDir::setCurrent(before);
}

TEST_F(StartChecksTest, ForcedRestartWarnsOnceAndRestarts)
{
    std::vector<bool> reboots;
    // Takes the place of the real restart and notes the flag of each call, so the length of the
    // list tells how often a restart was requested.
    state.Platform.processes.setRebooter([&](bool privileged) {
        reboots.push_back(privileged);
        return true;
    });
    setSetup("RestartComputer", QStringLiteral("1"));
    setSetupParameters(QStringLiteral("-forcerestart"));
    state.LanguageFile.writeString(QStringLiteral("SetupComplete"), QStringLiteral("6"),
                                   QStringLiteral("Before you can use <AppName>, you must restart your computer."));
    setuptest::ScriptedBoxes boxes;
    // The expected text is the message with <AppName> expanded, followed by the warning that a
    // forced restart adds.
    boxes.expect(QStringLiteral("Before you can use Korvalinde, you must restart your computer.\r\n\r\n"
                                "WARNING! Your computer will restart now.\r\n\r\nSave your work and click OK."),
                 IDCANCEL);
    RunFinishActions(state);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].flags, MB_OK | MB_ICONWARNING);
    // The box only informs: whatever it answers, the computer restarts.
    EXPECT_EQ(reboots, std::vector<bool>{false});
}

TEST_F(StartChecksTest, FinishActionsRunInOrderAndRestartOnlyWhenAsked)
{
    QStringList opened;
    state.Platform.processes.setShellOpen([&](const QString& target) {
        opened << target;
        return true;
    });
    std::vector<bool> reboots;
    state.Platform.processes.setRebooter([&](bool privileged) {
        reboots.push_back(privileged);
        return true;
    });
    // RunFinishActions is given its four steps at once: the message, the custom action, the file
    // to launch and the restart.
    for (const auto& [key, value] : {std::pair{"ShowMsgAfterInstall", "1"}, {"ShowMsgText", "All done"}, {"CustomAction", "1"},
                                     {"CustomActionName", "run the tool"}, {"CustomActionCommand", "tool.txt"},
                                     {"LaunchFile", "1"}, {"LaunchFileName", "readme.txt"}, {"RestartComputer", "1"}})
        setSetup(key, QLatin1String(value));
    state.LanguageFile.writeString(QStringLiteral("Messages"), QStringLiteral("30"), QStringLiteral("Would you like to"));
    state.LanguageFile.writeString(QStringLiteral("SetupComplete"), QStringLiteral("7"), QStringLiteral("Restart the computer"));
    {
        setuptest::ScriptedBoxes boxes;
        // The boxes are expected in this order. The question about the action is message 30, a
        // blank and the action's name; the one about the restart gets its question mark added.
        boxes.expect(QStringLiteral("All done"), IDOK)
            .expect(QStringLiteral("Would you like to run the tool"), IDNO)
            .expect(QStringLiteral("Restart the computer?"), IDYES);
        RunFinishActions(state);
        EXPECT_EQ(boxes.pending(), 0);
    }
    // The custom action was refused, so tool.txt is missing from the list and only the launched
    // file was opened.
    EXPECT_EQ(opened, QStringList{QStringLiteral("readme.txt")});
    EXPECT_EQ(reboots, std::vector<bool>{false});

    // The settings are unchanged, but a silent run neither opens the file nor restarts: both lists
    // keep the one entry from the first run.
    state.SilentMode = true;
    RunFinishActions(state);
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(reboots.size(), 1u);
}

} // namespace
