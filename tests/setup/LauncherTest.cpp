/*
 * Checks how the setup starts other programs and how a run ends, against a small helper program
 * installed into the fixture's Windows-like tree. A test prepares the shared state, steers the
 * helper through KV_HELPER_ variables set before the launch, calls LaunchProcess, RunCommand,
 * FinishRun, DeleteFolderTree or ExitSetup, and then looks at the result, the helper's log and the
 * files left on disk. Brokers, the shell opener, file faults and message boxes are replaced
 * through hooks, so refusals, locks and answers can be produced at will. Tables reset whatever the
 * row before could have left behind.
 */
#include "SetupFixture.h"

#include "CommandLine.h"
#include "Launcher.h"
#include "ScriptedBoxes.h"
#include "Versions.h"
#include "platform/CodePage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace setup;

namespace {

// Keeps the show and hide calls in one ordered list, so a test can compare the whole sequence at
// once. Dot ticks are counted apart and do not disturb that comparison.
class RecordingLabel : public IWaitLabel {
public:
    // The comma operator binds weaker than << and =, so the event is appended first and the flag
    // is set afterwards.
    void showLabel() override { events << QStringLiteral("show"), visible = true; }
    void advanceDots() override { ++dots; }
    void hideLabel() override { events << QStringLiteral("hide"), visible = false; }
    bool labelVisible() const override { return visible; }
    QStringList events;
    int dots = 0;
    bool visible = false;
};

// GoogleTest builds a new fixture object for every test, so the helper is installed as
// C:\Tools\tool.exe before a test body starts.
class LaunchTest : public setuptest::SetupFixture {
protected:
    LaunchTest() { installHelper(QStringLiteral("C:\\Tools\\tool.exe")); }
};

TEST_F(LaunchTest, WaitingKeepsTheExitCode)
{
    struct Row {
        const char* name;
        const char* exitCode;
        const char* signal;
        const char* lastExitCode;
    };
    // Exit codes travel as text because they reach the helper through its environment. 259 comes
    // back as 259 - 256 = 3. Both signals give 255, so the signal's number is not what ends up in
    // LastExitCode.
    const Row rows[] = {
        {"code 3", "3", "", "3"},
        {"code 0", "0", "", "0"},
        // The process's end is awaited: a program that ends with the code Windows uses for
        // "still running" does not keep the launcher waiting (and exit codes have 8 bits here).
        {"code 259", "259", "", "3"},
        {"ended by a signal", "", "9", "255"},
        {"ended by a termination request", "", "15", "255"},
    };
    for (const Row& row : rows) {
        // Declared inside the loop, so the pair of variables belongs to one row and is in place
        // before that row's launch.
        setuptest::ScopedEnv code("KV_HELPER_EXIT", row.exitCode);
        setuptest::ScopedEnv signal("KV_HELPER_SIGNAL", row.signal);
        // Neighbouring rows can expect the same value, as the two signal rows do with 255. Without
        // this reset the second would pass on the leftover of the first.
        state.LastExitCode = QStringLiteral("-1");
        // The path differs in letter case from the installed C:\Tools\tool.exe, so the launch also
        // depends on the lookup ignoring case.
        EXPECT_TRUE(LaunchProcess(state, QStringLiteral("c:\\tools\\TOOL.EXE"), QStringLiteral("/q"), SW_HIDE, true, false, false))
            << row.name;
        EXPECT_EQ(state.LastExitCode.toStdString(), row.lastExitCode) << row.name;
    }
}

TEST_F(LaunchTest, ParametersAreSplitByTheWindowsRules)
{
    // Quotes group the path with its space into one argument and are dropped, while \" stands for
    // a literal quote. The line therefore gives four arguments: /S, /D, C:\Program Files\App and
    // a"b.
    ASSERT_TRUE(LaunchProcess(state, QStringLiteral("C:\\Tools\\tool.exe"), QStringLiteral(R"(/S /D "C:\Program Files\App" a\"b)"),
                              SW_SHOWNORMAL, true, false, false));
    // The helper writes one line per run, its file name and then its arguments, separated by tabs.
    // A space inside an argument can so be told from a boundary between two.
    EXPECT_EQ(helperLog(), QStringList{QStringLiteral("tool.exe\t/S\t/D\tC:\\Program Files\\App\ta\"b")});
}

TEST_F(LaunchTest, AProgramThatCannotBeFound)
{
    // Starts from a success code, so the -1 below can only have been written by the failed launch.
    state.LastExitCode = QStringLiteral("0");
    EXPECT_FALSE(LaunchProcess(state, QStringLiteral("C:\\Tools\\missing.exe"), QString(), SW_HIDE, true, false, false));
    EXPECT_EQ(state.LastExitCode, QStringLiteral("-1"));
    state.LastExitCode = QStringLiteral("0");
    EXPECT_FALSE(LaunchProcess(state, QStringLiteral("kv-no-such-program.exe"), QString(), SW_HIDE, false, false, false));
    // Without waiting the last exit code is not touched.
    EXPECT_EQ(state.LastExitCode, QStringLiteral("0"));
}

TEST_F(LaunchTest, ElevationGoesThroughTheBroker)
{
    // The state takes ownership of the broker, and it stays in place until the next setBroker. The
    // launch without elevation further down therefore still runs with the refusing broker set, and
    // its success shows that it was not consulted.
    state.Platform.processes.setBroker(std::make_unique<setuptest::RefusingBroker>());
    EXPECT_FALSE(LaunchProcess(state, QStringLiteral("C:\\Tools\\tool.exe"), QString(), SW_HIDE, true, true, false));
    // A refused elevation reports the same way as a program that cannot be found: false, with -1
    // as the exit code of an awaited run.
    EXPECT_EQ(state.LastExitCode, QStringLiteral("-1"));
    EXPECT_TRUE(helperLog().isEmpty());
    // Not elevated, the broker is not asked.
    EXPECT_TRUE(LaunchProcess(state, QStringLiteral("C:\\Tools\\tool.exe"), QString(), SW_HIDE, true, false, false));
    state.Platform.processes.setBroker(std::make_unique<setuptest::DirectBroker>());
    setuptest::ScopedEnv code("KV_HELPER_EXIT", "7");
    EXPECT_TRUE(LaunchProcess(state, QStringLiteral("C:\\Tools\\tool.exe"), QString(), SW_HIDE, true, true, false));
    EXPECT_EQ(state.LastExitCode, QStringLiteral("7"));
    // One line comes from the launch without elevation and one from the launch through the direct
    // broker. The refused launch added none.
    EXPECT_EQ(helperLog().size(), 2);
}

TEST(PkexecBroker, PutsTheProgramBehindPkexecWhereThereIsOne)
{
    QTemporaryDir bin;
    QFile helper(bin.path() + QStringLiteral("/pkexec"));
    ASSERT_TRUE(helper.open(QIODevice::WriteOnly));
    helper.write("#!/bin/sh\n");
    helper.close();
    // A search along PATH passes over files without an execute bit, so the script must get one to
    // count as present.
    helper.setPermissions(helper.permissions() | QFileDevice::ExeOwner);
    {
        // PATH holds nothing but the test's folder, so a pkexec installed on the machine cannot
        // influence the result.
        setuptest::ScopedEnv path("PATH", QFile::encodeName(bin.path()));
        QString program = QStringLiteral("/opt/x/tool");
        QStringList args{QStringLiteral("/S")};
        EXPECT_TRUE(PkexecBroker().missing().isEmpty());
        // wrap changes both variables in place: the program becomes pkexec and the former program
        // moves to the front of the arguments, so {"/S"} turns into {"/opt/x/tool", "/S"}.
        ASSERT_TRUE(PkexecBroker().wrap(program, args));
        EXPECT_EQ(program, QStringLiteral("pkexec"));
        EXPECT_EQ(args, (QStringList{"/opt/x/tool", "/S"}));
    }
    // Without the helper nothing is wrapped, and the reason names what to install.
    setuptest::ScopedEnv path("PATH", QFile::encodeName(bin.path() + QStringLiteral("/none")));
    QString program = QStringLiteral("/opt/x/tool");
    QStringList args{QStringLiteral("/S")};
    // missing() answers with a text for the user, and an empty text means that the helper is
    // there. Both it and wrap look at the PATH in force at the time of the call.
    EXPECT_TRUE(PkexecBroker().missing().contains(QStringLiteral("install the package pkexec")));
    EXPECT_FALSE(PkexecBroker().wrap(program, args));
}

TEST_F(LaunchTest, TheWaitLabelShowsOnlyOutsideSilentRunsAndInstallation)
{
    RecordingLabel label;
    // The state holds only the address of this local object, so launches that use the label have
    // to happen within this test body.
    state.WaitLabel = &label;
    // All three launches here pass true as the last argument. What differs is silent mode and
    // whether the program exists.
    ASSERT_TRUE(LaunchProcess(state, QStringLiteral("C:\\Tools\\tool.exe"), QString(), SW_HIDE, true, false, true));
    EXPECT_EQ(label.events, (QStringList{"show", "hide"}));
    label.events.clear();
    state.SilentMode = true;
    ASSERT_TRUE(LaunchProcess(state, QStringLiteral("C:\\Tools\\tool.exe"), QString(), SW_HIDE, true, false, true));
    EXPECT_TRUE(label.events.isEmpty());
    // Silent mode is switched off again, so the empty list after the next launch is due to the
    // failed start alone: the label is not shown for a program that did not start.
    state.SilentMode = false;
    EXPECT_FALSE(LaunchProcess(state, QStringLiteral("C:\\Tools\\none.exe"), QString(), SW_HIDE, true, false, true));
    EXPECT_TRUE(label.events.isEmpty());
}

TEST_F(LaunchTest, DocumentsAndAddressesOpenThroughTheDesktop)
{
    QStringList opened;
    // Stands in for the desktop: it records the target and reports success, so nothing is really
    // opened.
    state.Platform.processes.setShellOpen([&](const QString& target) {
        opened << target;
        return true;
    });
    writeFile(QStringLiteral("C:\\Docs\\readme.txt"), "text");
    // The file is stored as readme.txt but asked for as README.TXT. The desktop must receive the
    // host path with the spelling on disk, while the web address below is passed on unchanged.
    EXPECT_TRUE(LaunchProcess(state, QStringLiteral("C:\\Docs\\README.TXT"), QString(), SW_SHOWNORMAL, false, false, false));
    EXPECT_TRUE(LaunchProcess(state, QStringLiteral("https://example.org/x"), QString(), SW_SHOWNORMAL, false, false, false));
    EXPECT_EQ(opened, (QStringList{host(QStringLiteral("C:\\Docs\\readme.txt")), "https://example.org/x"}));
}

// Sets up the end of a run: a temporary folder with a nested file, two collected log lines, and a
// log file from an earlier run. That log lies beside the temporary folder, not in it, so deleting
// the folder does not take it away.
class FinishTest : public setuptest::SetupFixture {
protected:
    FinishTest()
    {
        state.SetupTempDir = QStringLiteral("C:\\Users\\tester\\AppData\\Local\\Temp\\QXTMP4711");
        writeFile(state.SetupTempDir + QStringLiteral("\\qxsetup.ini"));
        writeFile(state.SetupTempDir + QStringLiteral("\\Sub\\Deeper\\payload.zip"));
        // The old content lets a test tell three outcomes apart: the log was left alone, replaced
        // or deleted.
        writeFile(logPath(), "old log");
        AppendLog(state, QStringLiteral("[Setup]"));
        AppendLog(state, QStringLiteral("Product=Kreuzung Süd €"));
    }
    QString logPath() const { return QStringLiteral("C:\\Users\\tester\\AppData\\Local\\Temp\\QXSETUPLOG.TXT"); }
    // Gives an empty array for a missing file too, so tests that care about the difference ask
    // exists().
    QByteArray log() const
    {
        QFile f(host(logPath()));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool exists(const QString& windowsPath) const { return QFileInfo::exists(host(windowsPath)); }
};

TEST_F(FinishTest, DeletesOnlyQxtmpFolders)
{
    const QString keep = QStringLiteral("C:\\Data\\Keep");
    writeFile(keep + QStringLiteral("\\file.txt"));
    // Three folders that FinishRun must pass over: one with another name, one with the prefix in
    // lower case, and one that does not exist.
    for (const QString& folder : {keep, QStringLiteral("C:\\Data\\qxtmp1"), QStringLiteral("C:\\Data\\QXTMP-missing")}) {
        // This comparison respects letter case, so only qxtmp1 is created and QXTMP-missing really
        // stays missing.
        if (folder.contains(QLatin1String("qxtmp")))
            writeFile(folder + QStringLiteral("\\f"));
        state.SetupTempDir = folder;
        // /L asks for the log to be saved, so an unchanged log below shows that FinishRun did
        // nothing, not merely that no log was wanted.
        state.Arguments = {QStringLiteral("setup.exe"), QStringLiteral("/L")};
        FinishRun(state);
    }
    EXPECT_TRUE(exists(keep + QStringLiteral("\\file.txt")));
    // The lower-case folder survives although its name differs from the prefix only in case.
    EXPECT_TRUE(exists(QStringLiteral("C:\\Data\\qxtmp1\\f")));
    // Nothing at all happens there, the log included.
    EXPECT_EQ(log(), QByteArray("old log"));
}

TEST_F(FinishTest, RemovesTheTempFolderAndSavesTheLogWhenAsked)
{
    struct Row {
        const char* name;
        bool logSwitch;
        bool error;
        bool saveOnError;
        bool saved;
    };
    // The log is kept when /L is given, or when there were errors and saving on error is on. The
    // last row shows that /L wins even with saving on error switched off.
    const Row rows[] = {
        {"flawless run", false, false, true, false},
        {"flawless run with /L", true, false, true, true},
        {"run with errors", false, true, true, true},
        {"run with errors and -nosavelog", false, true, false, false},
        {"-nosavelog but /L", true, true, false, true},
    };
    for (const Row& row : rows) {
        // The previous row's FinishRun removed the folder and replaced or deleted the log, so both
        // are made anew.
        writeFile(state.SetupTempDir + QStringLiteral("\\qxsetup.ini"));
        writeFile(logPath(), "old log");
        state.LogList = QStringList{QStringLiteral("[Setup]"), QStringLiteral("Product=Kreuzung Süd €")};
        // The switch is given in lower case here and as /L in other tests; both spellings must
        // work.
        state.Arguments = row.logSwitch ? QStringList{QStringLiteral("setup.exe"), QStringLiteral("/l")} : QStringList{QStringLiteral("setup.exe")};
        state.ErrorInstall = row.error;
        state.SaveLogOnError = row.saveOnError;
        state.InstallFinished = true;
        FinishRun(state);
        EXPECT_FALSE(exists(state.SetupTempDir)) << row.name;
        if (!row.saved) {
            // A log that is not wanted is not just left unwritten: the one from the earlier run
            // goes as well.
            EXPECT_FALSE(exists(logPath())) << row.name;
            continue;
        }
        // The log is written in code page 1252, where ü is the byte FC and € the byte 80. The
        // literal is split after \xFC because a hex escape takes in every hex digit that follows,
        // and the d of "Süd" is one.
        const QByteArray expected = "[Setup]\r\nProduct=Kreuzung S\xFC" "d \x80\r\nInstallationCompleted=1\r\nCompletedWithError="
            + QByteArray(row.error ? "1" : "0") + "\r\n";
        EXPECT_EQ(log(), expected) << row.name;
    }
}

// The elevated run works in the folder of the run that started it, which still has to read
// the hand-over back: its end leaves the folder, and saves its log as any run does.
TEST_F(FinishTest, AnElevatedRunLeavesTheFolderOfTheRunThatStartedIt)
{
    state.ElevatedRun = true;
    // With errors and saving on error an ordinary run would save its log and delete the folder.
    // Here only the first of the two may happen.
    state.ErrorInstall = true;
    state.SaveLogOnError = true;
    FinishRun(state);
    EXPECT_TRUE(exists(state.SetupTempDir + QStringLiteral("\\qxsetup.ini")));
    EXPECT_TRUE(exists(state.SetupTempDir + QStringLiteral("\\Sub\\Deeper\\payload.zip")));
    EXPECT_TRUE(log().startsWith("[Setup]\r\n")) << log().toStdString();
}

TEST_F(FinishTest, ALockedUpdaterIsEndedByItsProcessIdOnly)
{
    // Both programs have the same file name in different folders, so ending processes by name
    // would hit the wrong one too.
    const QString ours = state.SetupTempDir + QStringLiteral("\\Updater.exe");
    const QString theirs = QStringLiteral("C:\\Other\\Updater.exe");
    // Must be set before the programs start, as a child takes its environment at that moment. A
    // minute is far longer than the waits below, so an updater that ends sooner was ended from
    // outside.
    setuptest::ScopedEnv sleep("KV_HELPER_SLEEP_MS", "60000");
    QProcess ourUpdater;
    QProcess theirUpdater;
    ourUpdater.start(installHelper(ours), {});
    theirUpdater.start(installHelper(theirs), {});
    ASSERT_TRUE(ourUpdater.waitForStarted());
    ASSERT_TRUE(theirUpdater.waitForStarted());

    // The updater's file stays locked while it runs.
    state.Platform.paths.setFaultHook([&](const QString& path) {
        // True means the file is locked. For our updater the hook waits up to two seconds for its
        // end, which also lets QProcess notice that end without an event loop. Once it is gone,
        // the hook answers false and the file can be deleted.
        return path.compare(ours, Qt::CaseInsensitive) == 0 && ourUpdater.state() != QProcess::NotRunning
            && !ourUpdater.waitForFinished(2000);
    });
    DeleteFolderTree(state, state.SetupTempDir);
    // The hook may already have seen the end, and waitForFinished returns false for a process that
    // is no longer running, so the state is asked first.
    EXPECT_TRUE(ourUpdater.state() == QProcess::NotRunning || ourUpdater.waitForFinished(5000));
    // On Unix a process ended by a signal is reported as CrashExit, which tells this end from the
    // helper finishing by itself.
    EXPECT_EQ(ourUpdater.exitStatus(), QProcess::CrashExit);
    EXPECT_FALSE(exists(ours));
    EXPECT_FALSE(exists(state.SetupTempDir));
    EXPECT_EQ(theirUpdater.state(), QProcess::Running);
    EXPECT_EQ(sleeps, std::vector<int>{1000});
    // The other updater is still sleeping and belongs to the test, so it is ended and collected
    // here.
    theirUpdater.kill();
    theirUpdater.waitForFinished();
}

TEST_F(FinishTest, AFileThatStaysLockedIsLeftBehind)
{
    const QString locked = state.SetupTempDir + QStringLiteral("\\locked.dll");
    writeFile(locked);
    // This file is reported as locked at every attempt, so the deletion has to give up on it and
    // still remove its neighbours.
    state.Platform.paths.setFaultHook([&](const QString& path) { return path == locked; });
    DeleteFolderTree(state, state.SetupTempDir);
    EXPECT_TRUE(exists(locked));
    EXPECT_FALSE(exists(state.SetupTempDir + QStringLiteral("\\Sub")));
    // One pause of 1000 and no more: a file that stays locked must not hold up the end of the run.
    EXPECT_EQ(sleeps, std::vector<int>{1000});
}

TEST_F(FinishTest, ExitSetupEndsFromNestedLoopsWithTheCode)
{
    state.Arguments = {QStringLiteral("setup.exe"), QStringLiteral("/L")};
    // The statement runs in a child process, since ExitSetup ends the process. Changes to the
    // state are lost with that child, so the checks afterwards rely on what it left on disk.
    EXPECT_EXIT(
        {
            QMetaObject::invokeMethod(
                qApp,
                [this] {
                    QEventLoop inner;
                    // Queued, so it runs only once the inner loop turns. ExitSetup is then called
                    // two loops deep, where leaving just the innermost loop would bring the
                    // program back into the outer one.
                    QMetaObject::invokeMethod(qApp, [this] { ExitSetup(state, 300); }, Qt::QueuedConnection);
                    inner.exec();
                },
                Qt::QueuedConnection);
            QEventLoop outer;
            outer.exec();
        },
        ::testing::ExitedWithCode(300 & 0xFF), "");
    // The log holds the full code 300, while the process status keeps only its low eight bits: 300
    // - 256 = 44.
    EXPECT_TRUE(log().contains("ExitCode=300\r\nInstallationCompleted=0\r\nCompletedWithError=0\r\n"));
    EXPECT_FALSE(exists(state.SetupTempDir));
}

} // namespace

namespace {

// Adds a recording shell opener to the helper program. The opener reads shellWorks at the time of
// the call, so a test can make the shell fail after the fixture has been built.
class RunCommandTest : public LaunchTest {
protected:
    RunCommandTest()
    {
        state.Platform.processes.setShellOpen([this](const QString& target) {
            opened << target;
            return shellWorks;
        });
    }
    QStringList opened;
    bool shellWorks = true;
};

TEST_F(RunCommandTest, ChoosesBetweenProgramAndShell)
{
    struct Row {
        const char* command;
        const char* options;
        bool win64;
        bool result;
        const char* helperLine; // empty: the helper did not run
        const char* shellOpened;
    };
    // With X86[...]X64[...] the bitness picks the part to run. A command with only an x64 part
    // does nothing on a 32-bit system and returns false, as a blank command does. Web addresses
    // and documents go to the shell with their text unchanged.
    const Row rows[] = {
        {"C:\\Tools\\tool.exe /q", "", false, true, "tool.exe\t/q", ""},
        {"\"C:\\Tools\\tool.exe\" \"a b\" \"c\"", "", false, true, "tool.exe\ta b\tc", ""},
        {"C:\\Tools\\tool.exe --all", "", false, true, "tool.exe\t--all", ""},
        {"C:\\Tools\\tool.exe /q", "-nocmdprocess", false, false, "", ""},
        {"X86[C:\\Tools\\tool.exe /x86]X64[C:\\Tools\\tool.exe /x64]", "", true, true, "tool.exe\t/x64", ""},
        {"X86[C:\\Tools\\tool.exe /x86]X64[C:\\Tools\\tool.exe /x64]", "", false, true, "tool.exe\t/x86", ""},
        {"x64[C:\\Tools\\tool.exe /x64]", "", false, false, "", ""},
        {"https://example.org/setup", "", false, true, "", "https://example.org/setup"},
        {"www.example.org", "", false, true, "", "www.example.org"},
        {"readme.txt", "", false, true, "", "readme.txt"},
        {"   ", "", false, false, "", ""},
    };
    for (const Row& row : rows) {
        // The helper adds to its log with each run, so the lines of the previous row must go
        // first.
        QFile::remove(m_helperLog);
        opened.clear();
        setSetupParameters(QString::fromLatin1(row.options));
        state.Win64Bit = row.win64;
        EXPECT_EQ(RunCommand(state, QString::fromLatin1(row.command), true, false, false), row.result) << row.command;
        // An empty column stands for an empty list, not for a list with one empty entry, which
        // would compare unequal to a log without lines.
        const QStringList expectedLog = *row.helperLine ? QStringList{QString::fromLatin1(row.helperLine)} : QStringList{};
        EXPECT_EQ(helperLog(), expectedLog) << row.command;
        const QStringList expectedOpen = *row.shellOpened ? QStringList{QString::fromLatin1(row.shellOpened)} : QStringList{};
        EXPECT_EQ(opened, expectedOpen) << row.command;
    }
}

TEST_F(RunCommandTest, SkipsInSilentAndUpdateRunsWhenAsked)
{
    state.SilentMode = true;
    setSetupParameters(QStringLiteral("-nocmdifsilent"));
    EXPECT_FALSE(RunCommand(state, QStringLiteral("C:\\Tools\\tool.exe /q"), true, false, false));
    // Silent mode goes off again, so the second refusal can only come from update mode.
    state.SilentMode = false;
    state.UpdateMode = true;
    setSetupParameters(QStringLiteral("-nocmdifupdate"));
    EXPECT_FALSE(RunCommand(state, QStringLiteral("C:\\Tools\\tool.exe /q"), true, false, false));
    EXPECT_TRUE(helperLog().isEmpty());
}

TEST_F(RunCommandTest, ShellFailureAndTheRetryPrompt)
{
    shellWorks = false;
    state.AppNameVersion = QStringLiteral("Korvalinde 1.0");
    {
        setuptest::ScriptedBoxes boxes;
        // The boxes are answered in the order given here: first the shell's error, then the
        // question whether to go on. Cancel in the second makes RunCommand return false.
        boxes.expect(QStringLiteral("ShellExecute Failed with error: "), IDOK);
        boxes.expect(QStringLiteral("Click Retry to continue, or Cancel to exit."), IDCANCEL);
        EXPECT_FALSE(RunCommand(state, QStringLiteral("https://example.org"), false, true, false));
        EXPECT_TRUE(boxes.shown()[0].text.endsWith(QLatin1String("https://example.org")));
        EXPECT_EQ(boxes.shown()[1].caption, QStringLiteral("Korvalinde 1.0"));
        EXPECT_EQ(boxes.shown()[1].flags, MB_RETRYCANCEL | MB_ICONWARNING);
    }
    // This parameter drops the error box, so only the retry question is expected from here on.
    setSetupParameters(QStringLiteral("-noshellexwarning"));
    // A text in the language file replaces the built-in question, and <APPNAMEVERSION> in it is
    // filled from the state.
    state.LanguageFile.writeString(QStringLiteral("Messages"), QStringLiteral("37"), QStringLiteral("Weiter mit <APPNAMEVERSION>?"));
    setuptest::ScriptedBoxes boxes;
    boxes.expect(QStringLiteral("Weiter mit Korvalinde 1.0?"), IDRETRY);
    // The shell still fails at this point, so the true result comes from the user's Retry and not
    // from a successful start.
    EXPECT_TRUE(RunCommand(state, QStringLiteral("https://example.org"), false, true, false));
}

} // namespace

namespace {

TEST_F(LaunchTest, TheHelperAsUninstallerDeletesWhatUninstallIniLists)
{
    // The helper works on Windows paths in a process of its own, so it has to be told which host
    // folder stands for the root of the test's tree.
    setuptest::ScopedEnv root(PathMap::kRootVariable, m_root.path().toLocal8Bit());
    installHelper(QStringLiteral("C:\\App\\Uninstall.exe"));
    writeFile(QStringLiteral("C:\\App\\a.txt"));
    writeFile(QStringLiteral("C:\\App\\Data\\b.txt"));
    writeFile(QStringLiteral("C:\\App\\kept.txt"));
    // Two entries differ in letter case from the files on disk and must still match. The empty
    // entry 1 is passed over without ending the list, so b.txt under entry 2 is deleted too.
    writeFile(QStringLiteral("C:\\App\\Uninstall.ini"), "[Files]\r\n0=C:\\App\\A.TXT\r\n1=\r\n2=c:\\app\\data\\b.txt\r\n");
    ASSERT_TRUE(LaunchProcess(state, QStringLiteral("C:\\App\\Uninstall.exe"), QStringLiteral("/R"), SW_HIDE, true, false, false));
    EXPECT_EQ(state.LastExitCode, QStringLiteral("0"));
    EXPECT_FALSE(QFileInfo::exists(host(QStringLiteral("C:\\App\\a.txt"))));
    EXPECT_FALSE(QFileInfo::exists(host(QStringLiteral("C:\\App\\Data\\b.txt"))));
    // This file lies in the same folder but is not listed, so the uninstall must work from the
    // list and not clear the folder.
    EXPECT_TRUE(QFileInfo::exists(host(QStringLiteral("C:\\App\\kept.txt"))));
    EXPECT_EQ(helperLog(), QStringList{QStringLiteral("Uninstall.exe\t/R")});
}

} // namespace
