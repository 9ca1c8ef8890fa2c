/*
 * Checks what a setup looks at around an installation: numbered conditions, installed runtimes,
 * prerequisite entries, the internet, programs that have to be closed and a version already
 * installed. A test fills the registry, the file tree or the setup data behind one `state`, calls
 * a function of the setup code with it, and reads the return value, the boxes shown, the helper
 * log or fields of `state`. Where the setup ends itself the call runs in the child of a death test
 * and the exit code is the result: 5 for a prerequisite, 7 for the internet, 8 for a program left
 * running. What the child changes in memory does not come back to the test.
 */
#include "ScriptedBoxes.h"
#include "SetupFixture.h"
#include "WebServer.h"

#include "InstalledVersion.h"
#include "Prerequisites.h"
#include "SetupState.h"

#include <QProcess>

#include <algorithm>

#include <gtest/gtest.h>

using namespace setup;

namespace {

using View = Registry::View;

// The two other fixtures further down derive from this one, so its starting values and registry
// helpers hold for their tests too.
class PrerequisitesTest : public setuptest::SetupFixture {
protected:
    PrerequisitesTest()
    {
        state.AppNameVersion = QStringLiteral("Korvalinde 2.5");
        state.SetupExe = QStringLiteral("C:\\Temp\\setup.exe");
        // Goes with the helpers' default view: what a test writes without naming a view lands in
        // the 64-bit one.
        state.Win64Bit = true;
    }
    // The value's three fields are type, text and number; a number leaves the text empty, and the
    // text helper below leaves the number 0.
    void dword(const QString& key, const QString& name, quint64 n, View view = View::Bits64)
    {
        state.Platform.registry.writeValue(key, name, {Registry::Type::Dword, {}, n}, view);
    }
    void text(const QString& key, const QString& name, const QString& t, View view = View::Bits64)
    {
        state.Platform.registry.writeValue(key, name, {Registry::Type::String, t, 0}, view);
    }
};

TEST_F(PrerequisitesTest, ConditionsOneToTwentyFour)
{
    writeFile(QStringLiteral("C:\\App\\lib.dll"));
    writeFile(QStringLiteral("C:\\App\\notes.txt"), "first\r\nDriver Version 4\r\n");
    const QString key = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\Product");
    text(key, QStringLiteral("Version"), QStringLiteral("10.0.3"));
    text(key, QStringLiteral("Edition"), QStringLiteral("Station Pro"));
    // Written to the 32-bit view and nowhere else, so that the last two rows can tell the views
    // apart.
    text(key, QStringLiteral("Only32"), QStringLiteral("1.0"), View::Bits32);
    // The greatest version is neither first nor last in this order. As numbers 1.10 comes after
    // 1.9, while as plain text 1.9 would sort behind it.
    for (const char* v : {"1.2", "1.10", "1.9"}) {
        // The same three versions exist in two forms: as subkeys of Builds for code 19, and as
        // value names below Names for code 20.
        state.Platform.registry.createKey(key + QStringLiteral("\\Builds\\") + QLatin1String(v));
        text(key + QStringLiteral("\\Names"), QLatin1String(v), QStringLiteral("x"));
    }
    // The second field is not a path for each code: 7 to 10 and 23 to 25 get a plain text there
    // and compare it with the third field.
    struct Row {
        int code;
        const char* path;
        const char* value;
        bool holds;
    };
    // Neighbouring codes are often opposites: none.dll fails 1 and holds 2, "ABC" against "abc"
    // holds 23 and fails 24. An empty first text makes 10 fail even though it does not contain
    // "x", so 10 is more than the reverse of 9. A missing file does hold for 22. Quotes around a
    // path are accepted, and the root may be written short or in full. A code above 24 and an
    // unknown root give false.
    const Row rows[] = {
        {1, "\"C:\\App\\lib.dll\"", "", true}, {1, "C:\\App\\none.dll", "", false},
        {2, "C:\\App\\none.dll", "", true}, {3, "C:\\App", "", true}, {4, "C:\\App", "", false},
        {5, "C:\\App\\lib.dll", "1.0", false}, {6, "C:\\App\\none.dll", "9.0", false},
        {7, "2.5", "2.5", true}, {7, "", "1.0", false}, {8, "2.5", "2.4", false},
        {9, "Station Pro", "pro", true}, {10, "Station Pro", "pro", false}, {10, "", "x", false},
        {11, "HKLM\\SOFTWARE\\Vendor\\Product", "", true}, {12, "HKLM\\SOFTWARE\\Vendor\\Other", "", true},
        {13, "HKLM\\SOFTWARE\\Vendor\\Product\\Version", "", true}, {14, "HKLM\\SOFTWARE\\Vendor\\Product\\Gone", "", true},
        {14, "HKLM\\SOFTWARE\\Vendor\\Product\\Version", "", false},
        {15, "HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\Product\\Edition", "station", true},
        {16, "HKLM\\SOFTWARE\\Vendor\\Product\\Edition", "basic", true},
        {17, "HKLM\\SOFTWARE\\Vendor\\Product\\Version", "10.0.3", true},
        {17, "HKLM\\SOFTWARE\\Vendor\\Product\\Version", "10.1", false},
        {18, "HKLM\\SOFTWARE\\Vendor\\Product\\Version", "10.1", true},
        {19, "HKLM\\SOFTWARE\\Vendor\\Product\\Builds", "1.10", true},
        {19, "HKLM\\SOFTWARE\\Vendor\\Product\\Builds", "1.11", false},
        {20, "HKLM\\SOFTWARE\\Vendor\\Product\\Names", "1.10", true},
        {21, "C:\\App\\notes.txt", "driver version", true}, {22, "C:\\App\\notes.txt", "missing", true},
        {22, "C:\\App\\gone.txt", "first", true}, {23, "ABC", "abc", true}, {24, "ABC", "abc", false},
        {25, "x", "x", false}, {13, "HKXX\\SOFTWARE\\Vendor\\Product\\Version", "", false},
        // The view: 32 in front of the root reads the 32-bit view whatever the entry says.
        {13, "HKLM\\SOFTWARE\\Vendor\\Product\\Only32", "", false},
        {13, "32HKLM\\SOFTWARE\\Vendor\\Product\\Only32", "", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.code << " " << row.path << " " << row.value);
        // The last argument stands for the entry's own choice of view. With true, Only32 is missed
        // under HKLM and found as soon as the root reads 32HKLM.
        EXPECT_EQ(PrerequisiteCondition(state, row.code, QString::fromLatin1(row.path), QString::fromLatin1(row.value), true),
                  row.holds);
    }
}

// The registry is not cleared between the steps, so each detection sees what was written before
// it. The checks for "nothing found" therefore have to come before the first write of their
// runtime.
TEST_F(PrerequisitesTest, RuntimeThresholds)
{
    const QString desktop = QStringLiteral("HKLM\\SOFTWARE\\dotnet\\Setup\\InstalledVersions\\x64\\sharedfx\\Microsoft.WindowsDesktop.App");
    const QString full = QStringLiteral("HKLM\\SOFTWARE\\Microsoft\\NET Framework Setup\\NDP\\v4\\Full");
    EXPECT_EQ(DetectDotNet(state, false), -1);
    dword(full, QStringLiteral("Install"), 1);
    struct Release {
        quint64 release;
        int code;
    };
    // Several pairs sit right on both sides of a limit: 393294 gives -1 and 393295 gives 0, 461807
    // gives 4 and 461808 gives 5, 528039 gives 5 and 528040 gives 6. Each round overwrites the
    // same Release value, so 528040 is what stays behind for the steps below.
    for (const Release r : {Release{393294, -1}, {393295, 0}, {394254, 1}, {394802, 2}, {460798, 3}, {461308, 4},
                            {461807, 4}, {461808, 5}, {528039, 5}, {528040, 6}}) {
        dword(full, QStringLiteral("Release"), r.release);
        EXPECT_EQ(DetectDotNet(state, false), r.code) << r.release;
    }
    // The value's name is the version and its number says whether it counts. These go to the
    // 32-bit view although the key says x64 and the state is 64-bit, so the detection has to look
    // there.
    dword(desktop, QStringLiteral("5.0.17"), 1, View::Bits32);
    // A number of 0 means not installed: 8.0.1 is passed over and 5.0.17 still decides, which
    // gives 7.
    dword(desktop, QStringLiteral("8.0.1"), 0, View::Bits32);
    EXPECT_EQ(DetectDotNet(state, false), 7);
    // As text "11.0.0" sorts before "5.0.17". A result of 12 needs the versions to be compared as
    // numbers.
    dword(desktop, QStringLiteral("11.0.0"), 1, View::Bits32);
    EXPECT_EQ(DetectDotNet(state, false), 12);
    // With true the desktop runtimes are left out, although their values are still in the
    // registry. The answer falls back to 6, the code for the Release of 528040 left by the loop.
    EXPECT_EQ(DetectDotNet(state, true), 6);

    const QString vs = QStringLiteral("HKLM\\SOFTWARE\\Microsoft\\VisualStudio");
    EXPECT_EQ(DetectVisualCpp(state), -1);
    // The version text starts with a "v" that must not disturb the parsing. The second write below
    // replaces this one, so 14.29 gives 5 first and 14.38 then gives 6.
    text(vs + QStringLiteral("\\14.0\\VC\\Runtimes\\x64"), QStringLiteral("Version"), QStringLiteral("v14.29.30133.00"), View::Bits32);
    EXPECT_EQ(DetectVisualCpp(state), 5);
    text(vs + QStringLiteral("\\14.0\\VC\\Runtimes\\x64"), QStringLiteral("Version"), QStringLiteral("v14.38.33130.00"), View::Bits32);
    EXPECT_EQ(DetectVisualCpp(state), 6);

    // No Java is 0, not -1 as for the other runtimes, because here the result is the major version
    // itself.
    EXPECT_EQ(DetectJava(state, false), 0);
    // In the form "1.8" the major version is the second number, hence 8. In "17" below it is the
    // first.
    text(QStringLiteral("HKLM\\SOFTWARE\\JavaSoft\\Java Runtime Environment"), QStringLiteral("CurrentVersion"), QStringLiteral("1.8"));
    EXPECT_EQ(DetectJava(state, false), 8);
    text(QStringLiteral("HKLM\\SOFTWARE\\JavaSoft\\JRE"), QStringLiteral("CurrentVersion"), QStringLiteral("17"));
    EXPECT_EQ(DetectJava(state, true), 17);

    EXPECT_EQ(DetectSqlExpress(state), -1);
    // The two SQL Server keys keep their version under different value names, Version here and
    // CurrentVersion below. Once both exist the newer one decides, so the result rises from 3 to
    // 4.
    text(QStringLiteral("HKLM\\SOFTWARE\\Microsoft\\Microsoft SQL Server\\150\\SQLServer2019\\CurrentVersion"),
         QStringLiteral("Version"), QStringLiteral("15.0.2000"));
    EXPECT_EQ(DetectSqlExpress(state), 3);
    text(QStringLiteral("HKLM\\SOFTWARE\\Microsoft\\Microsoft SQL Server\\SQLEXPRESS\\MSSQLServer\\CurrentVersion"),
         QStringLiteral("CurrentVersion"), QStringLiteral("16.0.1000"));
    EXPECT_EQ(DetectSqlExpress(state), 4);

    // Membership in group 544 follows the admin switch of the platform. The last line makes sure
    // that an unknown group stays false even for an administrator.
    EXPECT_FALSE(IsMemberOfGroup(state, 544));
    state.Platform.system.setAdmin(true);
    EXPECT_TRUE(IsMemberOfGroup(state, 544));
    EXPECT_FALSE(IsMemberOfGroup(state, 999));
}

// The setup asks for code 8 and the machine has 5.0.1, which as in the test above counts as 7, one
// short. The box has to translate the code back into a name and a version, here 6.0.
TEST_F(PrerequisitesTest, MissingRuntimeIsOfferedByName)
{
    state.SetupData.writeString(QStringLiteral("Setup"), QStringLiteral("dotNET"), QStringLiteral("1"));
    state.SetupData.writeString(QStringLiteral("Setup"), QStringLiteral("dotNETVersion"), QStringLiteral("8"));
    // With this key a refused runtime leads to a notice and the call returns.
    state.SetupData.writeString(QStringLiteral("Setup"), QStringLiteral("AllowInstallIfPrereqFailed"), QStringLiteral("1"));
    dword(QStringLiteral("HKLM\\SOFTWARE\\dotnet\\Setup\\InstalledVersions\\x64\\sharedfx\\Microsoft.WindowsDesktop.App"),
          QStringLiteral("5.0.1"), 1, View::Bits32);
    setuptest::ScriptedBoxes boxes;
    // The answers are used in this order. No turns down the offer, and the second box then reports
    // that the runtime was not installed.
    boxes.expect(QStringLiteral(".NET Desktop Runtime (x64) 6.0 or newer is required"), IDNO)
        .expect(QStringLiteral("\".NET Desktop Runtime (x64) 6.0\" was not installed"), IDOK);
    RunPrerequisiteChecks(state);
    // Nothing pending means that both boxes really came up; a run that finds no prerequisite
    // missing would leave them unused.
    EXPECT_EQ(boxes.pending(), 0);
}

TEST_F(PrerequisitesTest, EntriesMatchAnyOrAllAndMessageInstallers)
{
    // Puts a helper program at this path that records its starts, which helperLog() reads back.
    installHelper(QStringLiteral("C:\\Drivers\\setup.exe"));
    writeFile(QStringLiteral("C:\\x.dll"));
    // The first file exists and the second does not, so the same text holds for "any" and fails
    // for "all". Each condition ends with a semicolon and has its fields parted by bars, the code
    // standing first.
    const QString conditions = QStringLiteral("1. File exists|C:\\x.dll||;1. File exists|C:\\y.dll||;");
    const auto entry = [&](const QString& mode, const QString& installer) {
        // An entry is six fields joined by "*?", and their order is what gives them meaning. Just
        // the installer and the mode differ between the two calls.
        return QStringList{"Driver", installer, "ANY", mode, "No", conditions}.join(QStringLiteral("*?"));
    };
    // One condition that holds is enough in this mode, so nothing may be started.
    ApplyPrerequisiteEntry(state, entry(QStringLiteral("Any condition"), QString()));
    EXPECT_TRUE(helperLog().isEmpty());

    // With all conditions required, the missing y.dll brings up the box. Retry starts the
    // installer and tests again; the helper does not create y.dll, so the box returns and Cancel
    // ends the run with 5. The boxes are made inside the statement because the child is the one
    // that shows them. The helper's log outlives the child, so the start can be counted
    // afterwards.
    EXPECT_EXIT(
        {
            setuptest::ScriptedBoxes boxes;
            boxes.expect(QStringLiteral("Please install the driver"), IDRETRY)
                .expect(QStringLiteral("Please install the driver"), IDCANCEL);
            ApplyPrerequisiteEntry(state, entry(QStringLiteral("All conditions must succeed"),
                                                QStringLiteral("MSGR(Please install the driver from C:\\Drivers\\setup.exe)")));
        },
        ::testing::ExitedWithCode(5), "");
    // Retry started the installer the text names, Cancel ended the setup.
    EXPECT_EQ(helperLog().size(), 1);
}

// A silent run has nobody to press Cancel. Since the helper leaves y.dll missing each time, just
// the limit on attempts can end the loop.
TEST_F(PrerequisitesTest, SilentInstallerThatNeverHelpsIsBounded)
{
    installHelper(QStringLiteral("C:\\Drivers\\setup.exe"));
    state.SilentMode = true;
    // The installer field may carry arguments after the path; the program still has to be found
    // and started.
    const QString e = QStringList{"Driver", "C:\\Drivers\\setup.exe /quiet", "ANY", "All", "No", "1. File|C:\\y.dll||;"}
                          .join(QStringLiteral("*?"));
    EXPECT_EXIT(ApplyPrerequisiteEntry(state, e), ::testing::ExitedWithCode(5), "");
    // Checks the exact number of starts: fewer would mean giving up early, more would mean the
    // limit is not kept.
    EXPECT_EQ(helperLog().size(), kSilentPrerequisiteAttempts);
}

// The internet check and the programs to close, against sites on 127.0.0.1 and a process
// list the test decides.
class RunningAppsTest : public PrerequisitesTest {
protected:
    RunningAppsTest()
    {
        // The internet check runs the network code in the child of a death test; forked from
        // a process whose earlier tests left threads behind it can wait forever on a lock one
        // of them held. The thread-safe style starts the child afresh.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // Both addresses start out dead, so the internet counts as missing until a test points one
        // of them at a site of its own.
        state.Platform.system.internetCheckFirst = kDead;
        state.Platform.system.internetCheckSecond = kDead;
    }
    void setup(const char* key, const QString& value) { state.SetupData.writeString(QStringLiteral("Setup"), QLatin1String(key), value); }
    // The program at this path shows in the process list for this many scans, then is gone.
    void runningFor(const QString& windowsPath, int scans)
    {
        // Calling this again starts a new countdown, which is how a table of rows can use it
        // repeatedly.
        m_scansLeft = scans;
        // The path is turned into its host form once, when the scanner is set, because a process
        // list holds host paths. The count is read through `this`, so it lives on between scans.
        state.Platform.processes.setScanner([this, path = host(windowsPath)] {
            if (m_scansLeft <= 0)
                return QList<RunningProcess>{};
            // Counted down before the answer: with 2 the first and second scan report the program
            // and the third finds the list empty.
            --m_scansLeft;
            return QList<RunningProcess>{{4242, path}};
        });
    }
    static constexpr const char* kDead = "http://127.0.0.1:1/";
    int m_scansLeft = 0;
};

TEST_F(RunningAppsTest, MissingInternetAsksOrEndsWithSeven)
{
    // Without this key no internet check is made. The tests for running programs leave it out and
    // so see no internet box, although their addresses are dead too.
    setup("Internet", QStringLiteral("1"));
    {
        setuptest::ScriptedBoxes boxes;
        boxes.expect(QStringLiteral("Do you want to continue anyway?"), IDYES);
        CheckInternetAndRunningApps(state);
        // Stops the test when no box came up, since the next lines read the first element.
        ASSERT_EQ(boxes.shown().size(), 1u);
        // The second button of a Yes/No box is No, so pressing Enter without reading does not
        // carry on.
        EXPECT_EQ(boxes.shown()[0].flags, MB_YESNO | MB_DEFBUTTON2 | MB_ICONWARNING);
        EXPECT_EQ(boxes.shown()[0].caption, state.AppNameVersion);
    }
    EXPECT_EXIT(
        {
            setuptest::ScriptedBoxes boxes;
            boxes.expect(QStringLiteral("requires an Active Internet Connection"), IDNO);
            CheckInternetAndRunningApps(state);
        },
        ::testing::ExitedWithCode(7), "");
    // No boxes are scripted here: a silent run must end with 7 without asking. The switch is set
    // in the test itself, not in the child, so it has to be turned off again below.
    state.SilentMode = true;
    EXPECT_EXIT(CheckInternetAndRunningApps(state), ::testing::ExitedWithCode(7), "");

    // With -reqinet the question is gone: Cancel ends the setup, Retry tests again.
    state.SilentMode = false;
    setSetupParameters(QStringLiteral("-reqinet"));
    EXPECT_EXIT(
        {
            setuptest::ScriptedBoxes boxes;
            boxes.expect(QStringLiteral("Connection."), IDCANCEL);
            CheckInternetAndRunningApps(state);
        },
        ::testing::ExitedWithCode(7), "");

    setuptest::WebServer site;
    site.route(QStringLiteral("/"), QByteArray()); // closes without an answer
    // The first address now reaches a site that closes without an answer, which still counts as no
    // internet. The second address stays dead, so this site alone decides.
    state.Platform.system.internetCheckFirst = site.url(QStringLiteral("/"));
    setuptest::ScriptedBoxes boxes;
    boxes.expect(QStringLiteral("Connection."), IDRETRY).expect(QStringLiteral("Connection."), IDRETRY);
    // The site starts answering while the second box is up.
    const MessagePresenter scripted = SetMessagePresenter({});
    // The presenter the scripted boxes had installed was taken out above and is called from here.
    // shown() counts the boxes already answered: 0 while the first is up, 1 while the second is.
    // The site thus begins to answer just before the second Retry is returned, and the third check
    // succeeds. A 503 is enough, because an error status is an answer as well.
    SetMessagePresenter([&](const QString& text, const QString& caption, int flags) {
        if (boxes.shown().size() == 1)
            site.reply(QStringLiteral("/"), 503, "busy");
        return scripted(text, caption, flags);
    });
    CheckInternetAndRunningApps(state);
    // The wrapper refers to locals of this test, so it has to be taken out before they go out of
    // scope.
    SetMessagePresenter(scripted);
    ASSERT_EQ(boxes.shown().size(), 2u);
    for (const setuptest::ShownBox& box : boxes.shown()) {
        EXPECT_EQ(box.flags, MB_RETRYCANCEL | MB_ICONWARNING);
        // With -reqinet carrying on is no longer offered, so the text must not end in a question
        // either.
        EXPECT_FALSE(box.text.contains(u'?')) << box.text.toStdString();
    }
    // Makes sure the result came from the site and not from a check that skipped it.
    EXPECT_FALSE(site.requests().isEmpty());

    // A site that answers at all means the internet is there: no box.
    CheckInternetAndRunningApps(state);
    EXPECT_EQ(boxes.shown().size(), 2u);
}

TEST_F(RunningAppsTest, ProgramsToCloseAreAskedForWithOrWithoutALimit)
{
    const QString program = QStringLiteral("C:\\Program Files\\Korvalinde\\kvmain.exe");
    struct Row {
        const char* flag;
        const char* parameters;
        int scans;  // how long the program keeps running
        int boxes;  // Retry boxes shown before the checks go on
        const char* label;
    };
    // Retry leads to a new scan. With 2 scans the program is seen, asked for, seen again, asked
    // for again and then gone, which makes 2 boxes. CloseApp stops asking after 4 unless the
    // option lifts the limit, while CloseApp2 has no limit in the first place: 7 scans give 7
    // boxes without an option.
    const Row rows[] = {
        // At most four questions, then the setup goes on with the program still running.
        {"CloseApp", "", 100, 4, "Korvalinde main window"},
        {"CloseApp", "", 2, 2, "Korvalinde main window"},
        {"CloseApp", "-no3AttemptsToClose", 7, 7, "Korvalinde main window"},
        {"CloseApp2", "", 7, 7, "C:\\Program Files\\Korvalinde\\kvmain.exe"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.flag << " " << row.parameters << " " << row.scans);
        // The rows switch between the two flags; a key left over from the row before would bring
        // up boxes for the other one as well.
        state.SetupData.clear();
        setSetupParameters(QLatin1String(row.parameters));
        setup(row.flag, QStringLiteral("1"));
        const bool first = QLatin1String(row.flag) == QLatin1String("CloseApp");
        setup(first ? "CloseAppFile" : "CloseAppFile2", program);
        // Tests three things at once: the blanks at both ends go, <AppName> is replaced, and the
        // result stands in the box instead of the path. AppName may be written afterwards because
        // the text is resolved when the checks run.
        if (first)
            setup("CloseAppText", QStringLiteral("  <AppName> main window "));
        setup("AppName", QStringLiteral("Korvalinde"));
        runningFor(program, row.scans);
        setuptest::ScriptedBoxes boxes;
        // Queues exactly as many answers as the row expects questions.
        for (int i = 0; i < row.boxes; ++i)
            boxes.expect(QStringLiteral("Please close \"") + QLatin1String(row.label) + QStringLiteral("\", then click Retry"), IDRETRY);
        CheckInternetAndRunningApps(state);
        for (const setuptest::ShownBox& box : boxes.shown())
            EXPECT_EQ(box.flags, MB_RETRYCANCEL | MB_ICONWARNING);
    }
}

TEST_F(RunningAppsTest, CancelOrASilentRunThatCannotCloseEndsWithEight)
{
    const QString program = QStringLiteral("C:\\App\\kvmain.exe");
    for (const char* flag : {"CloseApp", "CloseApp2"}) {
        SCOPED_TRACE(flag);
        state.SetupData.clear();
        setup(flag, QStringLiteral("1"));
        setup(QLatin1String(flag) == QLatin1String("CloseApp") ? "CloseAppFile" : "CloseAppFile2", program);
        // Far more scans than the two boxes use up, so the program cannot vanish by itself before
        // Cancel is pressed.
        runningFor(program, 100);
        EXPECT_EXIT(
            {
                setuptest::ScriptedBoxes boxes;
                boxes.expect(QStringLiteral("kvmain.exe"), IDRETRY).expect(QStringLiteral("kvmain.exe"), IDCANCEL);
                CheckInternetAndRunningApps(state);
            },
            ::testing::ExitedWithCode(8), "");
    }
    // The second program is never ended unasked, so a silent run cannot go on.
    state.SilentMode = true;
    // Relies on the last round of the loop: the CloseApp2 keys and the scanner are still set, and
    // the scans were counted down in the child, so here the program still shows as running.
    EXPECT_EXIT(CheckInternetAndRunningApps(state), ::testing::ExitedWithCode(8), "");
}

// With the machine's real process list: a bare name means the program in the installation
// folder; a program of the same name started elsewhere survives both closing steps.
TEST_F(RunningAppsTest, ABareNameEndsOnlyTheProgramInTheInstallationFolder)
{
    state.Platform.processes.setScanner(&scanProcFolder);
    state.SilentMode = true;
    // A bare file name is looked up in this folder, which is what tells the two programs apart.
    state.InstallDir = QStringLiteral("C:\\Program Files\\Korvalinde");
    for (const char* flag : {"CloseApp", "ForceCloseApp"}) {
        SCOPED_TRACE(flag);
        QProcess ours;
        QProcess namesake;
        // The namesake starts first, so a match by name alone would find it first.
        startKeptRunning(namesake, QStringLiteral("C:\\Elsewhere\\kvtool.exe"));
        startKeptRunning(ours, QStringLiteral("C:\\Program Files\\Korvalinde\\kvtool.exe"));
        state.SetupData.clear();
        setup(flag, QStringLiteral("1"));
        setup(QLatin1String(flag) == QLatin1String("CloseApp") ? "CloseAppFile" : "ForceCloseAppFile", QStringLiteral("kvtool.exe"));
        CheckInternetAndRunningApps(state);
        // The setup has to end this one; the test itself never does.
        EXPECT_TRUE(ours.waitForFinished(10000));
        EXPECT_EQ(namesake.state(), QProcess::Running);
        // Ended by hand so that the next flag starts with neither program running.
        namesake.kill();
        namesake.waitForFinished();
    }
}

TEST_F(RunningAppsTest, SilentCloseAndForceCloseEndTheRunningProgram)
{
    const QString path = QStringLiteral("C:\\App\\kvmain.exe");
    struct Row {
        const char* flag;
        const char* fileKey;
        bool silent;
    };
    // CloseApp ends a program unasked just in a silent run, so its row is silent. ForceCloseApp
    // does so in a normal run too, and no box is scripted for it.
    for (const Row row : {Row{"CloseApp", "CloseAppFile", true}, {"ForceCloseApp", "ForceCloseAppFile", false}}) {
        SCOPED_TRACE(row.flag);
        state.SetupData.clear();
        state.SilentMode = row.silent;
        setup(row.flag, QStringLiteral("1"));
        setup(row.fileKey, path);
        QProcess program;
        startKeptRunning(program, path);
        // Drops the waits recorded so far, so that what follows counts this row's alone.
        sleeps.clear();
        CheckInternetAndRunningApps(state);
        ASSERT_TRUE(program.waitForFinished(10000));
        // The program was ended from outside; one that had quit by itself would report a normal
        // exit.
        EXPECT_EQ(program.exitStatus(), QProcess::CrashExit);
        // Each end of a program waits its one second, no more.
        ASSERT_FALSE(sleeps.empty());
        EXPECT_EQ(std::count(sleeps.begin(), sleeps.end(), 1000), qsizetype(sleeps.size()));
        // A forced close ends the program at the first try, hence exactly one wait. The silent
        // close may take several, each of one second.
        if (!row.silent) {
            EXPECT_EQ(sleeps, std::vector<int>{1000});
        }
    }
    // Not running: nothing to end, nothing waited for.
    sleeps.clear();
    // The ForceCloseApp keys of the last row are still set, but its program has ended, so the
    // check finds nothing to close.
    CheckInternetAndRunningApps(state);
    EXPECT_TRUE(sleeps.empty());
}

class InstalledVersionTest : public PrerequisitesTest {
protected:
    InstalledVersionTest()
    {
        // This text is the name of the uninstall key. Further copies carry it with _qx and a
        // number appended.
        state.SetupData.writeString(QStringLiteral("Setup"), QStringLiteral("GUID"), QStringLiteral("{KV-1}"));
        state.InstallDir = QStringLiteral("C:\\Program Files\\Korvalinde");
        // For a single user the search begins in HKCU; HKLM is then the other scope.
        state.AllUsers = false;
    }
    void entry(const QString& hive, const QString& name, const QString& uninstall, const QString& version)
    {
        const QString key = hive + QStringLiteral("\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\") + name;
        text(key, QStringLiteral("UninstallString"), uninstall);
        text(key, QStringLiteral("DisplayVersion"), version);
    }
};

TEST_F(InstalledVersionTest, NumberedEntriesFirstAndTheOtherScopeOnlyWhenItMayHoldOne)
{
    writeFile(QStringLiteral("C:\\A\\Uninstall.exe"));
    // Folder B gets the ini and no program, yet the entry that names B\Uninstall.exe is accepted
    // below. The ini beside it is enough for the uninstaller to count as there.
    writeFile(QStringLiteral("C:\\B\\Uninstall.ini"));
    entry(QStringLiteral("HKCU"), QStringLiteral("{KV-1}"), QStringLiteral("C:\\A\\Uninstall.exe"), QStringLiteral("1.0"));
    entry(QStringLiteral("HKCU"), QStringLiteral("{KV-1}_qx2"), QStringLiteral("C:\\A\\Uninstall.exe"), QStringLiteral("1.2"));
    // The highest number wins, not the plain entry. The quotes and the /U must be cut off, since
    // the result is expected as a bare path.
    entry(QStringLiteral("HKCU"), QStringLiteral("{KV-1}_qx3"), QStringLiteral("\"C:\\B\\Uninstall.exe\" /U"), QStringLiteral("1.3"));
    DetectInstalledVersion(state);
    EXPECT_EQ(state.InstalledGuid, QStringLiteral("{KV-1}_qx3"));
    EXPECT_EQ(state.CurrentAppUninstall, QStringLiteral("C:\\B\\Uninstall.exe"));
    EXPECT_EQ(state.CurrentAppVer, QStringLiteral("1.3"));
    EXPECT_FALSE(state.InstalledForAllUsers);

    // Leaves the numbered entries out of the search, so the plain one is found although _qx2 and
    // _qx3 are still there.
    setSetupParameters(QStringLiteral("-nocheckregqx"));
    DetectInstalledVersion(state);
    EXPECT_EQ(state.InstalledGuid, QStringLiteral("{KV-1}"));
    EXPECT_EQ(state.CurrentAppVer, QStringLiteral("1.0"));

    // An all-users copy: not looked for while the folder is missing at install level 1.
    setSetupParameters(QString());
    // Removes the whole branch, so the user's scope holds no entry any more and what is found from
    // here on can come from HKLM alone.
    state.Platform.registry.deleteKey(QStringLiteral("HKCU\\SOFTWARE"));
    entry(QStringLiteral("HKLM"), QStringLiteral("{KV-1}"), QStringLiteral("C:\\Gone\\Uninstall.exe"), QStringLiteral("0.9"));
    entry(QStringLiteral("HKLM"), QStringLiteral("{KV-1}_qx1"), QStringLiteral("C:\\A\\Uninstall.exe"), QStringLiteral("2.0"));
    DetectInstalledVersion(state);
    EXPECT_TRUE(state.CurrentAppUninstall.isEmpty());
    // Level 2 allows the look into the other scope even though the installation folder does not
    // exist. Nothing else changed since the search that came back empty.
    state.SetupData.writeString(QStringLiteral("Setup"), QStringLiteral("InstallLevel"), QStringLiteral("2"));
    DetectInstalledVersion(state);
    EXPECT_EQ(state.InstalledGuid, QStringLiteral("{KV-1}_qx1"));
    EXPECT_EQ(state.CurrentAppVer, QStringLiteral("2.0"));
    EXPECT_TRUE(state.InstalledForAllUsers);

    // An uninstaller that is gone leaves its version but no uninstaller.
    state.Platform.registry.deleteKey(QStringLiteral("HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{KV-1}_qx1"));
    // What remains is the plain entry, whose uninstaller lies in a folder that was never made.
    DetectInstalledVersion(state);
    EXPECT_TRUE(state.CurrentAppUninstall.isEmpty());
    EXPECT_EQ(state.CurrentAppVer, QStringLiteral("0.9"));
}

} // namespace
