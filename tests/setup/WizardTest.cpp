// The wizard window, the Options dialog and the licence window in this process, on a package
// made by the tests' builder; the elevated child of the hand-over is the real setup program.

#include "ScriptedBoxes.h"
#include "SetupFixture.h"
#include "SetupPackage.h"
#include "ZipWriter.h"

#include "CommandLine.h"
#include "Expander.h"
#include "LinkLabel.h"
#include "SetupDialogs.h"
#include "SetupMessages.h"
#include "UnitLicense.h"
#include "UnitMain.h"
#include "UnitOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace setup;
using namespace setuptest;

namespace {

// The picture is drawn by the widget itself, so other windows on the screen do not matter. A
// picture that cannot be saved fails the test but does not stop it.
void saveScreenshot(QWidget& widget, const QString& name)
{
    const QString folder = QStringLiteral(KV_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    EXPECT_TRUE(widget.grab().save(folder + u'/' + name + QStringLiteral(".png")));
}

// The screen with the window drawn where it stands, so that a picture shows the placement.
void saveScreenPicture(QWidget& window, const QString& name)
{
    // A screen need not start at 0,0, so the window's place is taken relative to its screen: a
    // window at 1930,10 on a screen that starts at 1920,0 is drawn at 10,10.
    const QRect screen = window.screen()->geometry();
    QPixmap picture(screen.size());
    picture.fill(QColor(0x5A, 0x6E, 0x82));
    QPainter painter(&picture);
    painter.drawPixmap(window.geometry().topLeft() - screen.topLeft(), window.grab());
    // Painting has to end before the picture is saved, because the painter still holds the pixmap
    // until then.
    painter.end();
    const QString folder = QStringLiteral(KV_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    EXPECT_TRUE(picture.save(folder + u'/' + name + QStringLiteral(".png")));
}

// The distance of the window's middle from the middle of the screen's free area.
QPoint offCentre(const QWidget& window)
{
    // The frame counts with its title bar, and the free area leaves out task bars. The centre of a
    // rectangle is rounded to whole pixels, which is why callers allow a difference of one.
    return window.frameGeometry().center() - window.screen()->availableGeometry().center();
}

// The key goes where a user's key goes: to the widget that has the focus.
void press(QWidget& window, Qt::Key key)
{
    // With no focus anywhere in the window the key goes to the window itself.
    QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
    QTest::keyClick(target, key);
}

// Builds a setup package from setupIni and sections, then opens the wizard on it in this process.
// A test adds its settings to the two texts and its files to the package first and calls start()
// afterwards, since the package is written there. Dialogs that would wait for a user are driven
// through runner callbacks, message boxes through ScriptedBoxes, and whatever the setup opens in
// the shell is collected in a list.
class WizardTest : public SetupFixture {
protected:
    // The elevated child is a process of its own and sees nothing of this state, so the
    // environment tells it the root folder, the user and the file in which it logs its boxes. The
    // variables are built from the root folder of the base class, which exists by then.
    WizardTest()
        : m_rootEnv(PathMap::kRootVariable, m_root.path().toLocal8Bit())
        , m_userEnv("USER", "tester")
        , m_boxEnv("KV_SETUP_BOX_LOG", (m_root.path() + QStringLiteral("/child-boxes.log")).toLocal8Bit())
    {
        state.Platform.system.userName = QStringLiteral("tester");
        // Nothing is really opened: the target is noted and success reported. The hook belongs to
        // this state, and restart() does not set it again on the new one.
        state.Platform.processes.setShellOpen([this](const QString& target) {
            opened << target;
            return true;
        });
        package.englishLanguage = StandardEnglishLanguage();
        package.payload = {{QStringLiteral("0"), "payload"}};
        // The figures match the payload above: one file, and the seven bytes of "payload".
        // InstallLevel is left out on purpose of the base text, so that tests can add their own;
        // without it, a run that is not an administrator's needs elevation.
        setupIni = QStringLiteral("[Setup]\r\nAppName=Tool\r\nAppVersion=1.0\r\nWindows=1\r\nTotalFiles=1\r\nTotalSize=7\r\n"
                                  "InstallDir=C:\\Apps\\Tool\r\n");
        // The text ends inside [Files], so a test can append "1=..." straight away to add a second
        // file, but has to open a section of its own for anything else.
        sections = QStringLiteral("[Files]\r\n0=<InstallDir>\\readme.txt?11\r\n");
    }
    ~WizardTest() override
    {
        // A German run must not leave its toolkit texts to the next test.
        UseToolkitLanguage(QString());
        // The wizard works on the state of the fixture, so it goes here, while the base class and
        // its state still exist.
        delete form;
        // The runners hold lambdas that refer to local variables of the finished test. Left in
        // place, they would be called with dead references by a later test.
        SetOptionsRunner(nullptr);
        SetLicenseRunner(nullptr);
    }

    // Writes the package and brings the wizard up by the steps of a real start: create, attach the
    // options dialog, show, activate. Settings added to setupIni or sections after this call no
    // longer reach the package; a test that needs a later change writes to state.SetupData.
    void start(const QStringList& arguments = {})
    {
        package.setupIni = setupIni + sections;
        state.SetupExe = QStringLiteral("C:\\Users\\tester\\Downloads\\setup_App.exe");
        package.writeTo(host(state.SetupExe));
        state.Arguments = QStringList{state.SetupExe} + arguments;
        // The raw text has to agree with the list above: the program in quotes, then the joined
        // arguments. Without arguments it is just the quoted path, with no blank after it.
        state.RawCommandLine = u'"' + state.SetupExe + u'"' + (arguments.isEmpty() ? QString() : u' ' + JoinArguments(arguments));
        form = new TFormMain(state);
        form->FormCreate();
        options = new TFormOptions(state, form);
        form->setOptions(options);
        form->show();
        form->FormActivate();
    }

    // A fresh run in the same tree: the wizard and the state of the one before are gone.
    void restart(bool admin)
    {
        // The wizard goes before the state it was built on is replaced. setupIni and sections keep
        // what the test put there, so a caller that wants other settings must assign them anew.
        delete form;
        form = nullptr;
        // Files unpacked by the run before would otherwise still lie in the temporary folder when
        // the next one starts.
        QDir(host(QStringLiteral("C:\\Users\\tester\\AppData\\Local\\Temp"))).removeRecursively();
        state = SetupState();
        // The new state knows nothing of the test tree, so root, registry folder, rights, user and
        // temporary folder are all given to it again before start() uses them.
        state.Platform.paths.setRoot(m_root.path());
        state.Platform.registry.setFolder(m_root.path());
        state.Platform.system.setAdmin(admin);
        state.Platform.system.userName = QStringLiteral("tester");
        state.Platform.system.tempFolder = QStringLiteral("C:\\Users\\tester\\AppData\\Local\\Temp");
    }

    // Looks a widget up by its object name, so the tests depend on the names the forms give their
    // children. A missing one is reported with its name.
    template <typename T> T* child(QWidget* parent, const char* name) const
    {
        T* found = parent->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    ScopedEnv m_rootEnv;
    ScopedEnv m_userEnv;
    ScopedEnv m_boxEnv;
    SetupPackage package;
    QString setupIni;
    QString sections;
    // Targets passed to the shell hook, in the order they were opened.
    QStringList opened;
    // Owned by the fixture: the destructor and restart() delete it, and start() makes a new one.
    TFormMain* form = nullptr;
    TFormOptions* options = nullptr;
};

TEST_F(WizardTest, WelcomePageShowsTheTextsOfTheLanguageFile)
{
    setupIni += QStringLiteral("InstallLevel=0\r\nShowPublisher=1\r\nPublisher=Valmerik\r\nCopyright=(c) <Year> Valmerik\r\nBDID=20250301\r\n"
                               "Website=https://example.org/\r\nDialogLicense=1\r\nAppDescription=Plans signals.%nChecks them too.\r\n");
    start();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tool 1.0 Setup"));
    EXPECT_EQ(child<QLabel>(form, "LTitle")->text(), QStringLiteral("Tool Setup"));
    EXPECT_EQ(child<QLabel>(form, "LDesc")->text(), QStringLiteral("Plans signals.\nChecks them too."));
    EXPECT_EQ(child<QLabel>(form, "LCopyright")->text(), QStringLiteral("(c) 2025 "));
    EXPECT_EQ(child<QLabel>(form, "LPublisher")->text(), QStringLiteral("Valmerik"));
    auto* licenseText = child<QLabel>(form, "LLicenseText");
    auto* license = child<QLabel>(form, "LLicense");
    EXPECT_TRUE(license->isVisible());
    // The link has to follow its text without a gap, as the two labels read as one sentence.
    EXPECT_EQ(license->x(), licenseText->x() + licenseText->width());
    EXPECT_LT(licenseText->y(), child<QLabel>(form, "LCopyright")->y());
    // "&" of a label shows as it stands without "-accelkey".
    EXPECT_EQ(child<QLabel>(form, "LTitle")->textFormat(), Qt::PlainText);
    EXPECT_TRUE(child<QPushButton>(form, "BInstall")->isEnabled());
    EXPECT_TRUE(child<QLabel>(form, "LOptions")->isVisible());
    // The package brings a single language, so there is nothing to choose and the button stays
    // hidden.
    EXPECT_FALSE(child<QToolButton>(form, "SpeedButton1")->isVisible());
    // The handler is called directly; the click leads to the address given as Website.
    form->LPublisherClick();
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://example.org/")});
    saveScreenshot(*form, QStringLiteral("FormMain-Welcome"));
}

TEST_F(WizardTest, AcceleratorOptionMarksTheLetterInsteadOfShowingTheAmpersand)
{
    package.englishLanguage = StandardEnglishLanguage().replace(QStringLiteral("4=<AppName> Setup"), QStringLiteral("4=&Tool && more"));
    // The option turns the title into rich text: "&T" becomes an underlined T, and "&&" becomes
    // one ampersand, which must then be written as "&amp;".
    setupIni += QStringLiteral("InstallLevel=0\r\nSetupParameters=-accelkey\r\n");
    start();
    EXPECT_EQ(child<QLabel>(form, "LTitle")->text(), QStringLiteral("<u>T</u>ool &amp; more"));
}

TEST_F(WizardTest, OptionsDialogShowsEveryGroupThePackageUses)
{
    // The items are split at "##", and "#LAST" picks the last of the three, which is "Full" with
    // index 2. QueryTextReq makes the name a required field, shown by the star behind its label.
    setupIni += QStringLiteral("InstallLevel=2\r\nCustomComboBox=1\r\nCustomComboBoxName=Edition\r\nCustomComboBoxItems=Basic##Standard##Full\r\n"
                               "CustomComboDefItem=#LAST\r\nCustomComponents=1\r\nCustomComponentsText=Parts\r\nCustomComponentsDesc=Pick parts\r\n"
                               "DialogUserInfo=1\r\nQueryText=1\r\nQueryTextName=Name\r\nQueryTextReq=1\r\nQueryCustom=1\r\nQueryCustomName=Licence file\r\n"
                               "QueryCustomType=2\r\nInfoCustomBox=1\r\nInfoCustomBoxName=Send reports\r\nLaunchOnStatup=1\r\n");
    // The last field of a component is its first tick: Editor ends in 1 and starts ticked, Samples
    // ends in 0 and starts unticked. The two extensions are listed together in the text of one
    // check box, each with a dot in front.
    sections += QStringLiteral("[Components]\r\n0=Editor*?The plan editor*?$ALLFILES*?100*?1*?1\r\n1=Samples*?Example plans*?a.txt;*?50*?1*?0\r\n"
                               "[Shortcuts]\r\n0=<Desktop>\\Tool.lnk*?x\r\n1=<ProgramGroup>\\Tool.lnk*?x\r\n[Extensions]\r\n0=txt*?x\r\n1=log*?x\r\n");
    // Set before start(), because the dialog takes its first choice between all users and the
    // current user from it.
    state.Platform.system.setAdmin(true);
    start();
    bool shown = false;
    // Takes the place of the dialog's own waiting loop. LOptionsClick calls it with the prepared
    // dialog, so everything that needs the dialog on screen is checked in here.
    SetOptionsRunner([&](TFormOptions& dialog) {
        dialog.show();
        shown = true;
        for (const char* group : {"RadioGroup1", "GroupBox1", "GroupBox2", "GroupBox3", "GroupBox4", "GroupBox5"})
            EXPECT_TRUE(child<QGroupBox>(&dialog, group)->isVisible()) << group;
        // Groups stack downwards without overlapping.
        int bottom = 0;
        // The order on the screen is not that of the numbers: GroupBox2 comes last. Each group
        // must start at or below the end of the one before, so the list has to follow the layout.
        for (const char* group : {"RadioGroup1", "GroupBox1", "GroupBox3", "GroupBox4", "GroupBox5", "GroupBox2"}) {
            auto* g = child<QGroupBox>(&dialog, group);
            EXPECT_GE(g->y(), bottom) << group;
            bottom = g->y() + g->height();
        }
        // The last group must also end inside the dialog, or its lower part would be cut off.
        EXPECT_LE(bottom, dialog.height());
        saveScreenshot(dialog, QStringLiteral("FormOptions"));
        dialog.close();
    });
    form->LOptionsClick();
    EXPECT_TRUE(shown);
    EXPECT_EQ(options->ComboBox1->currentText(), QStringLiteral("Full"));
    EXPECT_EQ(state.ComboBoxIndex, 2);
    EXPECT_TRUE(options->RadioAllUsers->isChecked());
    EXPECT_EQ(options->CheckAssociate->text(), QStringLiteral("Associate Tool with file type(s):  .txt, .log"));
    EXPECT_EQ(options->CheckStartup->text(), QStringLiteral("Launch Tool on Windows startup"));
    EXPECT_TRUE(options->CheckDesktop->isChecked());
    EXPECT_TRUE(options->CheckPrograms->isChecked());
    EXPECT_EQ(options->LUser->text(), QStringLiteral("Name*"));
    // The dialog is closed by now, so isVisible() would be false for any of its children.
    // isVisibleTo() asks whether the button would show if the dialog did.
    EXPECT_TRUE(options->Button3->isVisibleTo(options));
    ASSERT_EQ(options->componentCount(), 2);
    EXPECT_TRUE(options->componentTicked(0));
    EXPECT_FALSE(options->componentTicked(1));

    // OK refuses the empty required name, then stores what was typed.
    {
        // The box is scripted for this one click. OK must leave the options unconfirmed while the
        // required name is empty.
        ScriptedBoxes boxes;
        boxes.expect(QStringLiteral("Please fill in all the required fields."), IDOK);
        options->ButtonOKClick();
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_FALSE(state.OptionsConfirmed);
    }
    options->EQueryText->setText(QStringLiteral("Ada"));
    // A bare drive has to pass as it was typed, neither completed to a path nor refused.
    options->EInstallDir->setText(QStringLiteral("D:"));
    options->RadioCurrentUser->setChecked(true);
    options->ButtonOKClick();
    EXPECT_TRUE(state.OptionsConfirmed);
    EXPECT_TRUE(state.UserInfoDone);
    EXPECT_EQ(state.QueryText, QStringLiteral("Ada"));
    EXPECT_EQ(state.InstallDir, QStringLiteral("D:"));
    EXPECT_FALSE(state.AllUsers);
}

TEST_F(WizardTest, OptionsOkCompletesFoldersAndFollowsTheScope)
{
    setupIni += QStringLiteral("InstallLevel=2\r\n");
    start();
    struct Row {
        const char* typed;
        const char* expected;
    };
    // A relative path is completed with the folder of the setup program, here Downloads. A
    // backslash at the end is dropped, for a network path as for a drive, and a bare drive stays
    // as it is.
    for (const Row r : {Row{"D:", "D:"}, {"Apps\\Tool", "C:\\Users\\tester\\Downloads\\Apps\\Tool"}, {"\\\\server\\share\\Tool\\", "\\\\server\\share\\Tool"},
                        {"E:\\Tools\\", "E:\\Tools"}}) {
        options->EInstallDir->setText(QLatin1String(r.typed));
        options->ButtonOKClick();
        EXPECT_EQ(state.InstallDir, QLatin1String(r.expected)) << r.typed;
    }
    // The need for elevation is worked out anew at each OK. The run has no administrator rights,
    // so all users turns it on, and going back to the current user must turn it off again.
    options->RadioAllUsers->setChecked(true);
    options->ButtonOKClick();
    EXPECT_TRUE(state.ElevationRequired);
    options->RadioCurrentUser->setChecked(true);
    options->ButtonOKClick();
    EXPECT_FALSE(state.ElevationRequired);
}

// The scope chosen in the options decides whose menu the program group lies in: OK takes the
// scope from the radio buttons, then moves the group there, so an installation switched to
// all users puts its shortcuts in the all users' programs menu, and back again.
TEST_F(WizardTest, OptionsOkMovesTheProgramGroupToTheChosenScope)
{
    setupIni += QStringLiteral("InstallLevel=2\r\n");
    start();
    state.IsAdmin = true;
    // The added backslash makes the comparison below match a whole folder name, and cutting that
    // length off leaves the bare name of the group.
    const QString user = ExpandText(state, QStringLiteral("<PROGRAMSMENU>")) + u'\\';
    const QString common = ExpandText(state, QStringLiteral("<COMMONPROGRAMSMENU>")) + u'\\';
    // If both menus were the same folder, the checks below would pass without showing any move.
    ASSERT_NE(user, common);
    ASSERT_TRUE(state.ProgramGroup.startsWith(common) || state.ProgramGroup.startsWith(user)) << state.ProgramGroup.toStdString();
    // The group may start out in either menu, so the prefix that fits is the one removed.
    const QString name = state.ProgramGroup.mid((state.ProgramGroup.startsWith(common) ? common : user).size());
    // The middle round moves the group to the common menu and the last one brings it back, so both
    // directions are covered.
    for (const bool alle : {false, true, false}) {
        SCOPED_TRACE(alle ? "all users" : "the current user");
        QRadioButton* radio = alle ? options->RadioAllUsers : options->RadioCurrentUser;
        options->show();
        // The click goes near the left edge, on the round mark. The middle of a wide radio button
        // can lie beyond its text, where a click does nothing.
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
        ASSERT_TRUE(radio->isChecked());
        // The package names no folder of its own for the current user.
        options->EInstallDir->setText(QStringLiteral("D:\\Tool"));
        QTest::mouseClick(options->ButtonOK, Qt::LeftButton);
        EXPECT_EQ(state.AllUsers, alle);
        EXPECT_EQ(state.ProgramGroup, (alle ? common : user) + name);
    }
}

// A target the run could not write is refused by the options' OK, with the dialog still open
// for another choice; a run whose elevated part installs leaves that to it.
TEST_F(WizardTest, OptionsOkRefusesAFolderTheRunCannotWrite)
{
    setupIni += QStringLiteral("InstallLevel=2\r\n");
    start();
    // The tests run with any rights, so a file stands where the folder would have to be made.
    QDir().mkpath(host(QStringLiteral("E:\\")));
    // Opening for writing creates the empty file, and the temporary object closes it again at the
    // end of the statement.
    QFile(host(QStringLiteral("E:\\Belegt"))).open(QIODevice::WriteOnly);
    options->RadioCurrentUser->setChecked(true);
    // The file is once the parent of the chosen folder and once the chosen path itself; neither
    // can become a folder.
    for (const char* typed : {"E:\\Belegt\\Tool", "E:\\Belegt"}) {
        SCOPED_TRACE(typed);
        // The flag keeps its value between clicks, so it is cleared before each try to show what
        // this OK did.
        state.OptionsConfirmed = false;
        ScriptedBoxes boxes;
        boxes.expect(QStringLiteral("Access denied:\r\n") + QLatin1String(typed) + QStringLiteral("\r\n\r\nPlease choose another folder."), IDOK);
        options->EInstallDir->setText(QLatin1String(typed));
        options->ButtonOKClick();
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_FALSE(state.OptionsConfirmed);
    }
    // Neither of the two folders exists yet. It is enough that they could be made, so a new folder
    // is accepted without a box.
    options->EInstallDir->setText(QStringLiteral("E:\\Frei\\Tool"));
    options->ButtonOKClick();
    EXPECT_TRUE(state.OptionsConfirmed);
    state.OptionsConfirmed = false;
    // Without rights and for all users the elevated part will install, so the same blocked folder
    // is now accepted here.
    state.IsAdmin = false;
    options->RadioAllUsers->setChecked(true);
    options->EInstallDir->setText(QStringLiteral("E:\\Belegt\\Tool"));
    options->ButtonOKClick();
    EXPECT_TRUE(state.ElevationRequired);
    EXPECT_TRUE(state.OptionsConfirmed) << "the elevated part finds out for itself";
}

TEST_F(WizardTest, HandOverRefusalKeepsTheWizardAndTheChildsErrorsShowOnTheFinishPage)
{
    // The font file is not in the package. This entry makes the child's installation end with
    // errors, while the one file of the payload is still installed.
    sections += QStringLiteral("[Others]\r\n0=FONT*?<InstallDir>\\missing.ttf*?NO\r\n");
    start();
    ASSERT_TRUE(state.ElevationRequired);
    // The file through which the wizard hands its settings to the child. It must be gone after
    // either outcome.
    const QString ini = host(state.SetupTempDir + QStringLiteral("\\qxsetup.ini"));

    // First try: the broker turns the request down, so no child runs and the wizard has to come
    // through unchanged.
    state.Platform.processes.setBroker(std::make_unique<RefusingBroker>());
    {
        ScriptedBoxes boxes;
        boxes.expect(QStringLiteral("You don't have enough rights to perform this operation.\r\n\r\nLog in as an administrator"), IDOK);
        form->BInstallClick();
        EXPECT_EQ(boxes.pending(), 0);
    }
    EXPECT_FALSE(state.InstallFinished);
    EXPECT_TRUE(form->BInstall->isEnabled());
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(QFileInfo::exists(ini));
    // The settings must still be readable after the hand-over file is gone, since the second try
    // writes them out again.
    EXPECT_EQ(state.SetupData.readString(QStringLiteral("Setup"), QStringLiteral("AppName")), QStringLiteral("Tool"));

    // Trying again with the elevation granted runs the real child, which ends with 10.
    state.Platform.processes.setBroker(std::make_unique<DirectBroker>());
    // Taken before the installation, because the finish page moves the button 20 pixels down from
    // here.
    const int buttonTop = form->BInstall->y();
    form->BInstallClick();
    EXPECT_TRUE(state.InstallFinished);
    // The child's exit code is the source of this: 10 means installed with errors, so the file is
    // there and the page carries the warning.
    EXPECT_TRUE(state.ErrorInstall);
    EXPECT_EQ(state.LastExitCode, QStringLiteral("10"));
    EXPECT_TRUE(QFileInfo::exists(host(QStringLiteral("C:\\Apps\\Tool\\readme.txt"))));
    EXPECT_FALSE(QFileInfo::exists(ini));
    EXPECT_EQ(form->LTitle->text(), QStringLiteral("Installation Completed"));
    EXPECT_EQ(form->LDesc->text(), QStringLiteral("Tool 1.0 has been installed on your computer.\r\nWARNING! The installation completed with errors. "
                                                  "The application may not function properly."));
    // Measured against the place before the click, so the check holds whatever the layout of the
    // start page is.
    EXPECT_EQ(form->BInstall->y(), buttonTop + 20);
    EXPECT_EQ(form->BInstall->text(), QStringLiteral("&Finish"));
    EXPECT_FALSE(form->LOptions->isVisible());
    saveScreenshot(*form, QStringLiteral("FormMain-Finish"));
}

// A shortcut the elevated child cannot make leaves its installation complete (it ends with 0),
// but the user saw its box: the wizard's finish page carries the warning as for its own.
TEST_F(WizardTest, AShortcutTheElevatedChildCannotMakePutsTheWarningOnTheFinishPage)
{
    sections += QStringLiteral("[Shortcuts]\r\n0=<Desktop>*?Tool*?<InstallDir>\\readme.txt*?*?*?*?*?*?*?No\r\n");
    // Files where the desktop folders should be, whichever scope the child takes.
    writeFile(QStringLiteral("C:\\Users\\tester\\Desktop"), "in the way");
    // The child may install for the user or for all users, so both desktops are blocked and the
    // shortcut fails in either case.
    writeFile(QStringLiteral("C:\\Users\\Public\\Desktop"), "in the way");
    start();
    ASSERT_TRUE(state.ElevationRequired);
    state.Platform.processes.setBroker(std::make_unique<DirectBroker>());
    form->BInstallClick();
    EXPECT_TRUE(state.InstallFinished);
    // The exit code 0 keeps the error flag off. The warning checked below therefore has to come
    // from something other than this flag.
    EXPECT_FALSE(state.ErrorInstall);
    EXPECT_EQ(state.LastExitCode, QStringLiteral("0"));
    // The box was shown in another process, where ScriptedBoxes of this test cannot see it. The
    // child wrote its text to the log file named in the environment.
    QFile childBoxes(m_root.path() + QStringLiteral("/child-boxes.log"));
    ASSERT_TRUE(childBoxes.open(QIODevice::ReadOnly));
    EXPECT_TRUE(childBoxes.readAll().contains("Error creating directory:"));
    EXPECT_EQ(form->LDesc->text(), QStringLiteral("Tool 1.0 has been installed on your computer.\r\nWARNING! The installation completed with errors. "
                                                  "The application may not function properly."));
}

// A small volume over a folder, seen by this test process alone: a mount namespace of its own
// (root only), in which the tmpfs goes with the process. False where none can be made.
bool mountSmallVolume(const QString& folder, const char* size)
{
    // Done once per process, and the order matters: first the namespace of its own, then every
    // mount below the root made private. Without the second step a mount made here could spread to
    // the rest of the system where mounts are shared.
    static const bool own = ::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0
        && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    if (!own)
        return false;
    const QByteArray options = QByteArray("size=") + size;
    // The volume covers the folder, so the folder has to exist before the call, and what lay in it
    // is hidden until the volume is taken off.
    return ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) == 0;
}

// A "ZIP:" tree the file system would not take whole (a volume that fills up, a file where a
// folder should be) is no completed installation: the box names the archive and what the
// system said, and the last page is the one of an installation with errors.
TEST_F(WizardTest, AZipTreeTheFileSystemRefusesEndsOnThePageOfErrors)
{
    // Two files now: the text file of the fixture and an archive with one small and one large
    // entry.
    setupIni += QStringLiteral("InstallLevel=0\r\nTotalFiles=2\r\n");
    package.payload.push_back({QStringLiteral("1"), WriteZip({{QStringLiteral("small.txt"), "small"},
                                                              {QStringLiteral("big.bin"), QByteArray(512 * 1024, '\0')}})});
    // The first line still belongs to [Files], where the text of the fixture ends. The command
    // then unpacks the installed archive into the folder "tree" next to it, after the
    // installation.
    sections += QStringLiteral("1=<InstallDir>\\tree.zip?11\r\n"
                               "[Commands]\r\n0=ZIP:<InstallDir>\\tree.zip*?<InstallDir>\\tree*?*?AFTER INSTALLATION*?*?*?NO\r\n");
    const QString tree = QStringLiteral("C:\\Apps\\Tool\\tree");
    // One way for the file system to refuse. The preparation answers false if it cannot be made on
    // this machine, and the round is then left out.
    struct Row {
        const char* name;
        std::function<bool()> prepare;
        QString cause;
    };
    const std::vector<Row> rows{
        {"a volume that fills up",
         [&] {
             // The mount needs the folder. 64 KB hold small.txt but not the 512 KB of big.bin, so
             // the error must name the second entry.
             QDir().mkpath(host(tree));
             return mountSmallVolume(host(tree), "64k");
         },
         QStringLiteral("big.bin: cannot write the file: No space left on device")},
        {"a file where the folder should be",
         [&] {
             writeFile(tree, "in the way");
             return true;
         },
         QStringLiteral("cannot create the folder C:\\Apps\\Tool\\tree: File exists")},
    };
    // Counts the rounds that really ran, so that a test which skipped all of them cannot pass.
    int shown = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each round starts with administrator rights and a state of its own, and the box appears
        // in this process, where it can be scripted.
        restart(true);
        // Clears what the round before installed. A folder with a volume on it cannot be removed,
        // so each round takes its volume off at the end.
        QDir(host(QStringLiteral("C:\\Apps"))).removeRecursively();
        if (!row.prepare())
            continue;
        // Has to follow the preparation: the obstacle lies in the tree before the wizard begins.
        start();
        {
            ScriptedBoxes boxes;
            boxes.expect(QStringLiteral("Error extracting files\r\n\r\nC:\\Apps\\Tool\\tree.zip: ") + row.cause, IDOK);
            form->BInstallClick();
            EXPECT_EQ(boxes.pending(), 0);
        }
        EXPECT_TRUE(state.InstallFinished);
        EXPECT_TRUE(state.ErrorInstall);
        // The log names the same cause as the box, but with its own words in front.
        EXPECT_TRUE(state.LogList.contains(QStringLiteral("Error=Archive C:\\Apps\\Tool\\tree.zip: ") + row.cause))
            << state.LogList.join(u'\n').toStdString();
        EXPECT_EQ(form->LTitle->text(), QStringLiteral("Installation Completed"));
        EXPECT_EQ(form->LDesc->text(), QStringLiteral("Tool 1.0 has been installed on your computer.\r\nWARNING! The installation completed "
                                                      "with errors. The application may not function properly."));
        // The entry that did not fit must not stay behind as a cut-off file.
        EXPECT_FALSE(QFileInfo::exists(host(tree + QStringLiteral("\\big.bin"))));
        ++shown;
        if (shown == 1)
            saveScreenshot(*form, QStringLiteral("FormMain-FinishWithErrors"));
        ::umount2(QFile::encodeName(host(tree)).constData(), MNT_DETACH);
    }
    // The round with the file in the way needs no special rights, so at least one has to run.
    EXPECT_GE(shown, 1);
}

// A desktop shortcut the file system refuses leaves the installation complete, without the
// error flag, but the box names what the system said in place of "Access is denied." and the
// last page carries the warning, as after any other failure the user was shown.
TEST_F(WizardTest, AShortcutTheFileSystemRefusesIsToldAndTheFinishPageWarns)
{
    sections += QStringLiteral("[Shortcuts]\r\n0=<Desktop>*?Tool*?<InstallDir>\\readme.txt*?*?*?*?*?*?*?No\r\n");
    // An administrator's run for all users puts it on the common desktop.
    const QString desktop = QStringLiteral("C:\\Users\\Public\\Desktop");
    const QString link = desktop + QStringLiteral("\\Tool.lnk");
    struct Row {
        // The preparation blocks the desktop in one way, and the text is the box expected for it.
        // The first row fails at the folder, the other two at the shortcut itself, so their boxes
        // begin differently.
        const char* name;
        std::function<bool()> prepare;
        QString box;
    };
    const std::vector<Row> rows{
        {"a file where the desktop folder should be",
         [&] {
             writeFile(desktop, "in the way");
             return true;
         },
         QStringLiteral("Error creating directory:\r\n") + desktop + QStringLiteral("\r\n\r\nFile exists.")},
        {"a full volume",
         [&] {
             QDir().mkpath(host(desktop));
             if (!mountSmallVolume(host(desktop), "4k"))
                 return false;
             // Twice the size of the volume is written to use up all of its space. The write is
             // meant to fall short, so its result is dropped and opening the file is all that
             // counts.
             QFile fill(host(desktop + QStringLiteral("\\fill")));
             return fill.open(QIODevice::WriteOnly) && (fill.write(QByteArray(8192, 'f')), true);
         },
         QStringLiteral("Error creating shortcut:\r\n") + link + QStringLiteral("\r\n\r\nNo space left on device.")},
        {"a read-only volume",
         [&] {
             // The volume is mounted writable first and then switched to read-only by a second
             // call. The folder must be made before either.
             QDir().mkpath(host(desktop));
             return mountSmallVolume(host(desktop), "64k")
                 && ::mount("none", QFile::encodeName(host(desktop)).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
         },
         QStringLiteral("Error creating shortcut:\r\n") + link + QStringLiteral("\r\n\r\nRead-only file system.")},
    };
    int shown = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        restart(true);
        // The desktop may be left over as a file or as a folder. The first call removes the one,
        // the second the other, and the call that does not fit does nothing.
        QFile::remove(host(desktop));
        QDir(host(desktop)).removeRecursively();
        if (!row.prepare())
            continue;
        start();
        {
            ScriptedBoxes boxes;
            boxes.expect(row.box, IDOK);
            // The click runs the whole installation before it returns, so the box must be scripted
            // beforehand.
            form->BInstallClick();
            EXPECT_EQ(boxes.pending(), 0);
        }
        EXPECT_TRUE(state.InstallFinished);
        // Unlike a failed archive, a failed shortcut leaves the error flag off, yet the page below
        // carries the same warning.
        EXPECT_FALSE(state.ErrorInstall);
        EXPECT_EQ(form->LTitle->text(), QStringLiteral("Installation Completed"));
        EXPECT_EQ(form->LDesc->text(), QStringLiteral("Tool 1.0 has been installed on your computer.\r\nWARNING! The installation completed "
                                                      "with errors. The application may not function properly."));
        // No shortcut may be left, not even an empty file.
        EXPECT_FALSE(QFileInfo(host(link)).isFile());
        ++shown;
        ::umount2(QFile::encodeName(host(desktop)).constData(), MNT_DETACH);
    }
    EXPECT_GE(shown, 1);
}

// Stands in for a broker that starts the child with a clean environment, as the real one
// does, after something has spoilt the hand-over file the child is given.
class SpoilingBroker : public ElevationBroker {
public:
    // The function gets the path of the hand-over file and runs before the child is started.
    explicit SpoilingBroker(std::function<void(const QString&)> spoil) : m_spoil(std::move(spoil)) {}
    // Rewrites the command in place: the program becomes "env", and the old program moves into its
    // arguments, followed by its own.
    bool wrap(QString& program, QStringList& arguments) const override
    {
        // The path is the argument after "/HANDOVER". A command without it, or with nothing after
        // it, is wrapped without calling the function.
        const qsizetype at = arguments.indexOf(QStringLiteral("/HANDOVER"));
        if (at >= 0 && at + 1 < arguments.size())
            m_spoil(arguments[at + 1]);
        // "-i" empties the environment, so the variables set by the fixture do not reach this
        // child. PKEXEC_UID names the calling user, as pkexec does. The list has to be built
        // before the program is replaced, because it takes in the old value.
        arguments = QStringList{QStringLiteral("-i"), QStringLiteral("PATH=/usr/bin:/bin"), QStringLiteral("ASAN_OPTIONS=detect_leaks=0"),
                                QStringLiteral("PKEXEC_UID=") + QString::number(::getuid()), program}
            + arguments;
        program = QStringLiteral("env");
        return true;
    }

private:
    std::function<void(const QString&)> m_spoil;
};

// A child that refuses its hand-over ends at once; the wizard tells the user that the
// installation with administrator rights could not start and stays ready for another try.
TEST_F(WizardTest, AHandOverTheChildRefusesTakesTheFailedElevationPath)
{
    // One wizard serves all the rounds: that the next click works is part of what is tested.
    start();
    ASSERT_TRUE(state.ElevationRequired);
    struct Row {
        const char* name;
        std::function<void(const QString&)> spoil;
    };
    // Each row spoils the file in one way: write permission for the group is added, the path
    // becomes a link to the moved file, or the file gets another owner while its group is left
    // alone. Changing the owner takes root rights.
    const Row rows[] = {
        {"group-writable", [](const QString& file) { QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::WriteGroup); }},
        {"a link", [](const QString& file) {
             QFile::rename(file, file + QStringLiteral(".real"));
             QFile::link(file + QStringLiteral(".real"), file);
         }},
        {"foreign owner", [](const QString& file) { EXPECT_EQ(::chown(QFile::encodeName(file).constData(), 65534, gid_t(-1)), 0); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        state.Platform.processes.setBroker(std::make_unique<SpoilingBroker>(row.spoil));
        // Emptied so that the message found below comes from this round and not from an earlier
        // one.
        state.LogList.clear();
        {
            ScriptedBoxes boxes;
            boxes.expect(QStringLiteral("You don't have enough rights to perform this operation."), IDOK);
            form->BInstallClick();
            EXPECT_EQ(boxes.pending(), 0);
        }
        EXPECT_FALSE(state.InstallFinished);
        EXPECT_TRUE(form->BInstall->isEnabled());
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(state.LogList.contains(QStringLiteral("Error=The installation with administrator rights could not start")));
        // The child must give up before it installs anything.
        EXPECT_FALSE(QFileInfo::exists(host(QStringLiteral("C:\\Apps\\Tool\\readme.txt"))));
    }
}

TEST_F(WizardTest, LicenceOpensFromTheLanguageKeyOrTheDefault)
{
    // The section [License] can name a file or an address for each language; "(Default)" serves
    // the languages without a line of their own.
    setupIni += QStringLiteral("InstallLevel=0\r\nDialogLicense=1\r\n");
    sections += QStringLiteral("[License]\r\n(Default)=licence.rtf\r\nGerman=https://example.org/lizenz\r\n");
    package.setupFiles = {{QStringLiteral("licence.rtf"),
                           R"({\rtf1\ansi{\fonttbl{\f0 Tahoma;}}\f0 Licence for Tool\par You may use it. See https://example.org/terms\par})"}};
    start();
    int shown = 0;
    // Called each time a licence window opens. The counter later proves that the web address
    // opened none.
    SetLicenseRunner([&](TFormLicense& window) {
        window.show();
        ++shown;
        EXPECT_EQ(window.windowTitle(), QStringLiteral("License Agreement"));
        // Each paragraph mark of the RTF text becomes a line break, but the one at the end leaves
        // no empty line.
        EXPECT_EQ(window.RichEdit1->toPlainText(), QStringLiteral("Licence for Tool\nYou may use it. See https://example.org/terms"));
        EXPECT_EQ(window.LPrint->text(), QStringLiteral("Print"));
        // This button leads back in the browser view and has no use for plain text.
        EXPECT_FALSE(window.Button2->isVisible());
        // The link goes through the same shell hook as the other addresses and is the first entry
        // in the list.
        window.RichEdit1LinkClick(QUrl(QStringLiteral("https://example.org/terms")));
        saveScreenshot(window, QStringLiteral("FormLicense"));
        window.close();
    });
    form->LLicenseClick();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(state.LicenseViewed);
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://example.org/terms")});

    // A web address goes to the browser and no window opens.
    state.Language = QStringLiteral("German");
    form->LLicenseClick();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(opened.last(), QStringLiteral("https://example.org/lizenz"));
}

// What the system cannot do is said, not silently skipped: printing without a print command,
// a folder picked outside the setup's tree.
TEST_F(WizardTest, PrintingWithoutAPrintCommandAndForeignFoldersAreRefusedAloud)
{
    setupIni += QStringLiteral("InstallLevel=2\r\nDialogLicense=1\r\n");
    sections += QStringLiteral("[License]\r\n(Default)=licence.rtf\r\n");
    package.setupFiles = {{QStringLiteral("licence.rtf"), R"({\rtf1\ansi Licence\par})"}};
    start();
    // Reports that the system found no way to print, whatever the machine running the test has
    // installed.
    state.Platform.processes.setShellPrint([](const QString&) { return false; });
    SetLicenseRunner([&](TFormLicense& window) {
        // The script lives inside the runner, so it is in place while the window is open and is
        // checked before the window goes.
        ScriptedBoxes boxes;
        boxes.expect(QStringLiteral("cannot be printed"), IDOK);
        window.LPrintClick();
        EXPECT_EQ(boxes.pending(), 0);
    });
    form->LLicenseClick();

    // Starts from the normal dialogs and replaces the folder choice alone. The presenter that was
    // active is kept and put back at the end.
    DialogPresenter p = SetupDialogs();
    // An existing folder of the machine, but outside the root of the test tree, so it has no path
    // with a drive letter.
    p.selectFolder = [](const QString&) { return QStringLiteral("/usr/share"); };
    DialogPresenter before = SetDialogPresenter(std::move(p));
    options->EInstallDir->setText(QStringLiteral("C:\\Apps\\Tool"));
    {
        ScriptedBoxes boxes;
        boxes.expect(QStringLiteral("/usr/share"), IDOK);
        options->Button1Click();
        EXPECT_EQ(boxes.pending(), 0);
    }
    // The refused choice must not overwrite the folder that was entered before.
    EXPECT_EQ(options->EInstallDir->text(), QStringLiteral("C:\\Apps\\Tool"));
    SetDialogPresenter(std::move(before));
}

TEST_F(WizardTest, LicenceInHtmlModeUsesABrowserViewWithBack)
{
    // The first parameter switches to the browser view, the second hides the print link in it.
    setupIni += QStringLiteral("InstallLevel=0\r\nDialogLicense=1\r\nSetupParameters=-LicenseHTML -hideprint\r\n");
    sections += QStringLiteral("[License]\r\n(Default)=licence.html\r\n");
    package.setupFiles = {{QStringLiteral("licence.html"), "<html><body><h1>Licence</h1><p>Use it well.</p></body></html>"}};
    start();
    bool shown = false;
    SetLicenseRunner([&](TFormLicense& window) {
        window.show();
        shown = true;
        // In the lambda this leaves the runner and not the test, but the failure still counts.
        ASSERT_NE(window.Browser, nullptr);
        EXPECT_TRUE(window.Browser->isVisible());
        EXPECT_TRUE(window.Browser->toPlainText().contains(QStringLiteral("Use it well.")));
        EXPECT_FALSE(window.RichEdit1->isVisible());
        EXPECT_TRUE(window.Button2->isVisible());
        EXPECT_FALSE(window.LPrint->isVisible());
        // The browser takes exactly the place of the text field it stands in for, so the rest of
        // the window needs no other layout.
        EXPECT_EQ(window.Browser->geometry(), window.RichEdit1->geometry());
        window.close();
    });
    form->LLicenseClick();
    EXPECT_TRUE(shown);
}

TEST_F(WizardTest, MissingLicenceSettingsAreReported)
{
    setupIni += QStringLiteral("InstallLevel=0\r\nDialogLicense=1\r\n");
    start();
    ScriptedBoxes boxes;
    // The package has no [License] section at all, so the setting itself is missing.
    boxes.expect(QStringLiteral("License is not specified."), IDOK);
    form->LLicenseClick();
    // The second case needs a setting that names a file the package lacks. It is written into the
    // loaded settings, because the package is already built.
    state.SetupData.writeString(QStringLiteral("License"), QStringLiteral("(Default)"), QStringLiteral("gone.txt"));
    boxes.expect(QStringLiteral("License file not found."), IDOK);
    form->LLicenseClick();
    EXPECT_EQ(boxes.pending(), 0);
}

// The language button shows the flag; a borderless window is dragged by its logo; the
// progress page hides the bottom lines with the other start controls.
TEST_F(WizardTest, FlagButtonLogoDragAndProgressPage)
{
    setupIni += QStringLiteral("InstallLevel=0\r\n");
    sections += QStringLiteral("[GUI]\r\nFormBorderless=1\r\n");
    start();
    state.Language = QStringLiteral("German");
    form->ShowLanguageFlag();
    // Compared as images, since two icons with the same picture are different objects. 1 is the
    // place of German in the row of flags.
    EXPECT_EQ(form->SpeedButton1->icon().pixmap(24, 16).toImage(), LanguageFlagPicture(1).toImage());
    state.Language = QStringLiteral("Klingon");
    form->ShowLanguageFlag();
    // An unknown language has no flag, and the button keeps the one it had.
    EXPECT_EQ(form->SpeedButton1->icon().pixmap(24, 16).toImage(), LanguageFlagPicture(1).toImage());

    int moves = 0;
    // Counts the requests instead of starting a real move, which would need a window manager and a
    // held mouse button.
    form->StartWindowMove = [&] { ++moves; };
    const auto press = [&](Qt::MouseButton button) {
        // The event is built by hand and delivered at once, so the counter can be read on the next
        // line.
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(2, 2), form->Image1->mapToGlobal(QPointF(2, 2)), button, button, Qt::NoModifier);
        QApplication::sendEvent(form->Image1, &event);
    };
    press(Qt::RightButton);
    EXPECT_EQ(moves, 0);
    press(Qt::LeftButton);
    EXPECT_EQ(moves, 1);
    // The setting is read at each press, so switching it off stops the dragging of the window that
    // is already open.
    state.SetupData.writeString(QStringLiteral("GUI"), QStringLiteral("FormBorderless"), QStringLiteral("0"));
    press(Qt::LeftButton);
    EXPECT_EQ(moves, 1);

    // Both labels are empty in this package. They are shown first, or the check below could not
    // tell that hiding them worked.
    form->LCopyright->show();
    form->LPublisher->show();
    form->hideStartControls();
    // isHidden() asks for the widget's own flag, so the result does not depend on whether the
    // window is shown.
    for (QWidget* w : std::initializer_list<QWidget*>{form->SpeedButton1, form->BInstall, form->LOptions, form->LLicenseText, form->LLicense,
                                                      form->LCopyright, form->LPublisher})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
}

TEST_F(WizardTest, TemplateRestylesTheWindow)
{
    // One template and what it makes of the window. dark is the colour scheme of the system, not a
    // setting of the template.
    struct Row {
        const char* name;
        const char* gui;
        bool dark;
        QColor window;
        QColor title;
        bool titleBold;
        const char* family;
    };
    // The text colour that stays when the template gives none.
    const QColor grey(128, 128, 128);
    // Colours are numbers with blue in the highest byte and red in the lowest: $00FF0000 is pure
    // blue, and 255 is pure red. Styles must match exactly, so "bold" changes nothing. The two
    // rows with Theme=2 have the same template and differ in the system's scheme alone, which
    // shows that this theme follows the system.
    for (const Row& r : std::vector<Row>{
             {"standard font name in any case changes nothing", "FontName=verdana\r\n", false, Qt::white, grey, false, "Verdana"},
             {"hexadecimal colour and exact style", "FormColor=$00FF0000\r\nHeaderColor=255\r\nHeaderStyle=Bold\r\n", false, QColor(0, 0, 255),
              QColor(255, 0, 0), true, "Verdana"},
             {"a word is no colour, a lower-case style no style", "FormColor=red\r\nHeaderStyle=bold\r\n", false, Qt::white, grey, false, "Verdana"},
             {"dark theme wins over the template colour", "FormColor=255\r\nTheme=2\r\n", true, QColor(28, 33, 35), QColor(203, 205, 205), false, "Verdana"},
             {"light theme keeps the template colour", "FormColor=255\r\nTheme=2\r\n", false, QColor(255, 0, 0), grey, false, "Verdana"},
             {"the package's own font", "FontFile=own.ttf\r\nFontName=Liberation Serif\r\n", false, Qt::white, grey, false, "Liberation Serif"},
         }) {
        SCOPED_TRACE(r.name);
        restart(true);
        // 0 means that applications should be dark, so the flag of the row is turned round. It has
        // to be written before start(), where the theme is applied.
        state.Platform.registry.writeValue(QStringLiteral("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"),
                                           QStringLiteral("AppsUseLightTheme"), {Registry::Type::Dword, {}, r.dark ? 0u : 1u});
        // A real font is needed for the last row, because its family name is read back from the
        // labels. It is packed in each round under the name the template uses.
        QFile font(QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf"));
        ASSERT_TRUE(font.open(QIODevice::ReadOnly));
        package.setupFiles = {{QStringLiteral("own.ttf"), font.readAll()}};
        // Assigned and not appended to, so nothing of the previous row's template remains. Without
        // [Files] the package just serves to show the window.
        setupIni = QStringLiteral("[Setup]\r\nAppName=Tool\r\nAppVersion=1.0\r\nWindows=1\r\nInstallLevel=0\r\nInstallDir=C:\\Apps\\Tool\r\nCustomTemplate=1\r\n");
        sections = QStringLiteral("[GUI]\r\n") + QLatin1String(r.gui);
        start();
        EXPECT_EQ(form->palette().color(QPalette::Window), r.window);
        EXPECT_EQ(form->LTitle->palette().color(QPalette::WindowText), r.title);
        // In the dark theme the description takes the colour of the title; otherwise it stays grey
        // even when the title has a colour.
        EXPECT_EQ(form->LDesc->palette().color(QPalette::WindowText), r.dark ? r.title : grey);
        EXPECT_EQ(form->LTitle->font().bold(), r.titleBold);
        EXPECT_EQ(form->LTitle->font().family(), QLatin1String(r.family));
        EXPECT_EQ(form->BInstall->font().family(), QLatin1String(r.family));
        if (QLatin1String(r.gui).contains(QLatin1String("FontFile"))) {
            // The font comes out of the package into the temporary folder before it can be loaded.
            EXPECT_EQ(state.CustomFontFile, state.SetupTempDir + QStringLiteral("\\own.ttf"));
        }
    }
}

// The wizard and the licence window open in the middle of the screen; a licence text saved
// as UTF-8 without a mark reads as UTF-8.
TEST_F(WizardTest, WizardAndLicenceOpenCentredOnTheScreen)
{
    setupIni += QStringLiteral("InstallLevel=0\r\nDialogLicense=1\r\n");
    // The text below holds the UTF-8 bytes C3 BC for the u with two dots. Read in a single-byte
    // code page they would show as two characters.
    sections += QStringLiteral("[License]\r\n(Default)=licence.txt\r\n");
    package.setupFiles = {{QStringLiteral("licence.txt"), "Lizenz f\xC3\xBCr Tool\nNutzung im B\xC3\xBCro erlaubt.\n"}};
    start();
    // The place of a window is final once it is on the screen, so the measuring waits for that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    const QPoint off = offCentre(*form);
    // One pixel is allowed, as the centre of a side with an even length falls between two pixels.
    EXPECT_LE(std::abs(off.x()), 1) << off.x();
    EXPECT_LE(std::abs(off.y()), 1) << off.y();
    saveScreenPicture(*form, QStringLiteral("FormMain-CentredOnScreen"));
    int shown = 0;
    SetLicenseRunner([&](TFormLicense& window) {
        window.show();
        ++shown;
        EXPECT_TRUE(window.RichEdit1->toPlainText().startsWith(QStringLiteral("Lizenz f\u00FCr Tool\nNutzung im B\u00FCro erlaubt.")))
            << window.RichEdit1->toPlainText().toStdString();
        const QPoint licenceOff = offCentre(window);
        EXPECT_LE(std::abs(licenceOff.x()), 1) << licenceOff.x();
        EXPECT_LE(std::abs(licenceOff.y()), 1) << licenceOff.y();
        window.close();
    });
    form->LLicenseClick();
    EXPECT_EQ(shown, 1);
}

// Two languages: the menu shows each with its flag; choosing German gives the toolkit's
// buttons and the folder dialog German texts too, and English takes them back.
TEST_F(WizardTest, LanguageMenuShowsFlagsAndGermanSpeaksGermanInTheBoxesToo)
{
    setupIni += QStringLiteral("InstallLevel=0\r\n");
    QString german = StandardEnglishLanguage();
    // The German file is the English one with the identifiers, the title and the question about
    // cancelling changed. The edits work on the string in place, and the result is packed with a
    // UTF-8 mark in front.
    german.replace(QStringLiteral("id=1033\r\nlng=en"), QStringLiteral("id=1031\r\nlng=de"))
        .replace(QStringLiteral("0=<AppNameVersion> Setup"), QStringLiteral("0=<AppNameVersion> Installation"))
        .replace(QStringLiteral("1=Are you sure you want to cancel the installation?"),
                 QStringLiteral("1=M\u00F6chten Sie die Installation wirklich abbrechen?"));
    package.setupFiles = {{QStringLiteral("Germanqx.lng"), QByteArray("\xEF\xBB\xBF") + german.toUtf8()}};
    start();
    const QList<QAction*> items = form->MenuLng->actions();
    // English comes with the package and German from the added file. The count is asserted because
    // the loops below rely on both.
    ASSERT_EQ(items.size(), 2);
    for (QAction* item : items) {
        SCOPED_TRACE(item->text().toStdString());
        const int index = LanguageFlagIndex(item->text());
        ASSERT_GE(index, 0);
        EXPECT_EQ(item->icon().pixmap(24, 16).toImage(), LanguageFlagPicture(index).toImage());
    }
    // popup() returns at once, unlike exec(), so the test can take the picture and close the menu
    // itself.
    form->MenuLng->popup(form->mapToGlobal(QPoint(10, 30)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->MenuLng));
    saveScreenshot(*form->MenuLng, QStringLiteral("LanguageMenu"));
    form->MenuLng->hide();

    auto item = [&](const char* language) {
        for (QAction* a : items)
            if (a->text() == QLatin1String(language))
                return a;
        // The cast gives both returns of the lambda the same type; a plain nullptr would not
        // compile here.
        return static_cast<QAction*>(nullptr);
    };
    ASSERT_NE(item("German"), nullptr);
    // Does what a click on the entry does, without opening the menu again.
    item("German")->trigger();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tool 1.0 Installation"));
    {
        // The question comes from the language file, the names of the buttons from the toolkit.
        // Both have to be German, though they get there by different ways.
        const auto box = MakeSetupMessageBox(state.LanguageFile.readString(QStringLiteral("Messages"), QStringLiteral("1")),
                                             QStringLiteral("Exit Setup"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
        // The mark for the shortcut key is taken out, since it may stand before any letter.
        EXPECT_EQ(box->button(QMessageBox::Yes)->text().remove(u'&'), QStringLiteral("Ja"));
        EXPECT_EQ(box->button(QMessageBox::No)->text().remove(u'&'), QStringLiteral("Nein"));
        box->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
        saveScreenshot(*box, QStringLiteral("GermanBox"));
        // The flags make the second button the default, so Enter answers No and an accidental key
        // press does not end the setup.
        press(*box, Qt::Key_Return);
        EXPECT_EQ(SetupMessageAnswer(*box), IDNO);
    }
    // Two more buttons from other sets, to show that the translation is not limited to Yes and No.
    for (const auto& [flags, button, text] : {std::tuple{MB_YESNOCANCEL, QMessageBox::Cancel, "Abbrechen"},
                                             {MB_RETRYCANCEL, QMessageBox::Retry, "Wiederholen"}}) {
        const auto box = MakeSetupMessageBox(QStringLiteral("?"), QStringLiteral("Setup"), flags);
        EXPECT_EQ(box->button(button)->text().remove(u'&'), QLatin1String(text));
    }
    EXPECT_EQ(QCoreApplication::translate("setup", "Select Folder"), QStringLiteral("Ordner w\u00E4hlen"));

    // The way back matters as much: German texts must not stay behind in the toolkit after the
    // change.
    item("English")->trigger();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tool 1.0 Setup"));
    EXPECT_EQ(MakeSetupMessageBox(QStringLiteral("?"), QString(), MB_YESNO)->button(QMessageBox::Yes)->text().remove(u'&'), QStringLiteral("Yes"));
    EXPECT_EQ(QCoreApplication::translate("setup", "Select Folder"), QStringLiteral("Select Folder"));
}

// An installation for all users started without administrator rights marks its button with
// the elevation shield until the rights are asked; one for the current user does not.
TEST_F(WizardTest, InstallButtonShowsTheShieldWhileRightsWillBeAsked)
{
    // The settings of the fixture name no install level and the run has no rights, which together
    // ask for elevation.
    start();
    ASSERT_TRUE(state.ElevationRequired);
    EXPECT_FALSE(form->BInstall->icon().isNull());
    saveScreenshot(*form->BInstall, QStringLiteral("BInstall-Shield"));
    // Called directly without an installation. The button now ends the wizard, so it must lose the
    // shield.
    form->ShowFinishPage();
    EXPECT_TRUE(form->BInstall->icon().isNull());

    // Again without rights, so the level for the current user, added next, is the one difference
    // that removes the shield.
    restart(false);
    setupIni += QStringLiteral("InstallLevel=0\r\n");
    start();
    EXPECT_FALSE(state.ElevationRequired);
    EXPECT_TRUE(form->BInstall->icon().isNull());
}

// The real box answers Enter with the button the flags make the default and Escape with
// Cancel, else No, as the unattended answer does.
TEST(SetupMessageBox, EnterAndEscapeFollowTheFlags)
{
    // enter and escape are the answers expected for the two keys. Both are also compared with the
    // functions that answer when no box is shown.
    struct Row {
        const char* name;
        int flags;
        int enter;
        int escape;
    };
    // MB_DEFBUTTON2 and MB_DEFBUTTON3 count in the order of the set: the third of yes, no and
    // cancel is Cancel. Where a set has neither Cancel nor No, Escape gives Abort, and a box with
    // OK alone gives OK.
    for (const Row& r : std::vector<Row>{
             {"yes/no, no by default", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, IDNO, IDNO},
             {"yes/no", MB_YESNO, IDYES, IDNO},
             {"yes/no/cancel, no by default", MB_YESNOCANCEL | MB_DEFBUTTON2, IDNO, IDCANCEL},
             {"yes/no/cancel, cancel by default", MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL, IDCANCEL},
             {"abort/retry/ignore, retry by default", MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY, IDABORT},
             {"retry/cancel", MB_RETRYCANCEL, IDRETRY, IDCANCEL},
             {"ok/cancel, cancel by default", MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL, IDCANCEL},
             {"ok", MB_OK | MB_ICONERROR, IDOK, IDOK},
         }) {
        SCOPED_TRACE(r.name);
        for (const auto& [key, expected] : {std::pair{Qt::Key_Return, r.enter}, {Qt::Key_Escape, r.escape}}) {
            // A new box for each key, as the first key closes it and fixes its answer.
            const auto box = MakeSetupMessageBox(QStringLiteral("Proceed?"), QStringLiteral("Setup"), r.flags);
            box->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
            press(*box, key);
            EXPECT_FALSE(box->isVisible());
            EXPECT_EQ(SetupMessageAnswer(*box), expected) << key;
        }
        // The box and the functions must agree, or an unattended run would decide differently from
        // a user who just presses Enter or Escape.
        EXPECT_EQ(DefaultAnswer(r.flags), r.enter);
        EXPECT_EQ(EscapeAnswer(r.flags), r.escape);
    }
}

TEST(WizardFlags, LanguageNamesFindTheirFlagsLowerCased)
{
    struct Row {
        const char* language;
        int index;
    };
    // Upper and lower case make no difference. A name that is not in the list gives -1, and so
    // does an empty one.
    for (const Row r : {Row{"English", 0}, {"german", 1}, {"Chinese", 7}, {"Brazilian Portuguese", 14}, {"Catalan", 23}, {"Klingon", -1}, {"", -1}})
        EXPECT_EQ(LanguageFlagIndex(QLatin1String(r.language)), r.index) << r.language;
}

// Every named language has a flag of its own; picture 6 and unknown names have none.
TEST(WizardFlags, EveryLanguageHasItsOwnFlag)
{
    QList<QImage> seen;
    // Room for 24 flags of 24 pixels with 23 gaps of 2, which is 576 + 46 = 622. Flag number i
    // starts at i * 26, so the last begins at 598 and ends exactly at 622.
    QPixmap strip(24 * 24 + 23 * 2, 16);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    for (int i = 0; i < 24; ++i) {
        const QPixmap flag = LanguageFlagPicture(i);
        // The number 6 is kept free without a picture, so it leaves an empty place in the strip.
        if (i == 6) {
            EXPECT_TRUE(flag.isNull());
            continue;
        }
        ASSERT_FALSE(flag.isNull()) << i;
        EXPECT_EQ(flag.size(), QSize(24, 16));
        const QImage image = flag.toImage();
        // Compares the pixels, so two languages that share one drawing are found under different
        // numbers too.
        EXPECT_FALSE(seen.contains(image)) << i;
        seen << image;
        painter.drawPixmap(i * 26, 0, flag);
    }
    // The strip must be released by the painter before it is enlarged and saved.
    painter.end();
    EXPECT_TRUE(LanguageFlagPicture(-1).isNull());
    QDir().mkpath(QStringLiteral(KV_SCREENSHOT_DIR));
    EXPECT_TRUE(strip.scaled(strip.size() * 3).save(QStringLiteral(KV_SCREENSHOT_DIR "/LanguageFlags.png")));
}

// Each death test starts the test program afresh and replays the test up to it, so every end
// has a test of its own: one test holding all three replays them all and takes their sum.
class WizardCloseDeathTest : public WizardTest {
protected:
    // In this style the child runs the test program again from the start instead of going on from
    // a copy of this process, which may hold threads that a copy would lack. The flag must be set
    // before EXPECT_EXIT is reached.
    WizardCloseDeathTest() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(WizardCloseDeathTest, ClosingBeforeTheStartEndsWithNinetyNine)
{
    // A window that has been constructed but not yet created or shown, so none of the steps of
    // start() have run.
    TFormMain early(state);
    // Closing ends the process, which happens in the child; the test program itself sees the exit
    // code alone.
    EXPECT_EXIT(early.close(), testing::ExitedWithCode(99), "");
}

TEST_F(WizardCloseDeathTest, ClosingBeforeTheInstallationEndsWithEleven)
{
    setupIni += QStringLiteral("InstallLevel=0\r\n");
    // The wizard is ready but nothing has been installed, which is what sets 11 apart from the 0
    // of a finished run.
    start();
    EXPECT_EXIT(form->close(), testing::ExitedWithCode(11), "");
}

TEST_F(WizardCloseDeathTest, ClosingAfterTheInstallationEndsWithZero)
{
    setupIni += QStringLiteral("InstallLevel=0\r\n");
    start();
    // Installs for the current user in this process. The child replays this as well before it
    // closes the window.
    form->BInstallClick();
    // Without a finished installation the close below would test the other case, so the test stops
    // here if it failed.
    ASSERT_TRUE(state.InstallFinished);
    EXPECT_EXIT(form->close(), testing::ExitedWithCode(0), "");
}

} // namespace
