// The first showing of the main window: the data set's defaults, the controller and serial
// ports of the last run, the type list, the tree, the first change snapshot and the timers;
// later showings leave all that alone.

#include "AppFixture.h"

#include "support/SampleLogo.h"
#include "support/PseudoTerminal.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/TempHome.h"

#include "app/PrintDispatch.h"
#include "common/AppGlobals.h"
#include "common/ProgramSettings.h"
#include "dialogs/EditorOpeners.h"
#include "common/Settings.h"
#include "model/ControllerTypes.h"
#include "text/Texts.h"
#include "app/ProgramForms.h"
#include "files/EBenutzerdaten.h"
#include "files/LogoStore.h"
#include "printing/InfoBlock.h"
#include "link/RS232Port.h"
#include "model/DataSet.h"
#include "model/GroupMasterData.h"
#include "model/SwitchPrograms.h"
#include "switchprograms/Varianten.h"

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QSlider>
#include <QImage>
#include <QLabel>
#include <QSettings>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <cstring>

namespace {

using kvtest::MainWindowTest;

// Writes the given pairs into the settings file of the fixture, where the next showing finds them.
// Only the named keys change: entries from an earlier call stay, and an empty list adds nothing. A
// test that needs a fresh start has to remove the file itself.
void store(const QList<QPair<QString, QString>>& values)
{
    QSettings ini(MainWindowTest::settingsFile(), QSettings::IniFormat);
    for (const auto& [key, value] : values)
        ini.setValue(key, value);
    ini.sync();
}

// Each test fills systemPorts and the settings file first and then shows the window, because the
// first showing is what reads them. The window belongs to the fixture, so a test can drop it early
// with main.reset() to play the end of a run.
class ErsteAnzeige : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The lambda reads systemPorts at each call, so a test may set the list after SetUp. It
        // holds this fixture's address, which is why TearDown must put the previous enumerator
        // back before the fixture goes.
        m_previous = TRS232Port::setEnumerator([this] { return systemPorts; });
    }
    void TearDown() override
    {
        // The window goes first, while the port enumerator and what the base fixture set up are
        // still in place.
        main.reset();
        TRS232Port::setEnumerator(m_previous);
        MainWindowTest::TearDown();
    }
    // Shows a new window and stops both of its timers, so that no tick changes the state a test is
    // about to look at. A test about the timers has to make and show its window itself.
    void showFirst()
    {
        main = makeMain();
        main->show();
        main->mS250->stop();
        main->IO->stop();
    }

    // Empty unless a test fills it, which stands for a computer without serial ports.
    QStringList systemPorts;
    std::unique_ptr<TFormHaupt> main;

private:
    TRS232Port::Enumerator m_previous;
};

TEST_F(ErsteAnzeige, TheControllerOfTheLastRunIsRestored)
{
    // The three numbers are the values expected after the showing, not the stored ones. Where a
    // version is not stored, or is not taken over, the expectation is 15 for the KSL and 1 for the
    // VTR; the last case turns the latter into 0 through its own default key.
    struct Case {
        const char* name;
        QList<QPair<QString, QString>> stored;
        int typ;
        int ksl;
        int vtr;
    };
    const Case cases[] = {
        {"first start", {}, ATypKSL24, 15, 1},
        {"a KSL 48 at 6.8x", {{"SecInt/LATYP", "3"}, {"SecInt/LKSLVERSION", "8"}, {"SecInt/LVTRVERSION", "0"}},
         ATypKSL48, 8, 0},
        {"VTR 7.00 is not taken over", {{"SecInt/LATYP", "1"}, {"SecInt/LVTRVERSION", "2"}}, ATypVTRFunk, 15, 1},
        {"VTR 6.00", {{"SecInt/LATYP", "2"}, {"SecInt/LVTRVERSION", "1"}}, ATypVTRKabel, 15, 1},
        {"the VTR default", {{"SecInt/VTRVERSIONVORGABE", "0"}}, ATypKSL24, 15, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the cases would leak into each other: the LKSLVERSION of 8 from the second
        // case would still be in the file for the third, which stores none and expects 15.
        QFile::remove(settingsFile());
        store(c.stored);
        // An assignment alone would build the new window while the old one still exists, so the
        // old one is dropped beforehand.
        main.reset();
        // No case expects this type, so a showing that left the data set untouched would fail in
        // each of them.
        AGD.ATyp = ATypKSL3900; // whatever the data set held before
        showFirst();
        EXPECT_EQ(AGD.ATyp, c.typ);
        EXPECT_EQ(AGD.KSLVersion, c.ksl);
        EXPECT_EQ(AGD.VTRVersion, c.vtr);
        EXPECT_EQ(LKSLVersion, c.ksl) << "known from now on";
        EXPECT_EQ(main->ComboBoxTyp->currentText(), LoadStr(ATypTextId(c.typ)));
        main->hide();
        // The settings object must go so that the next case reads the file anew. Whatever it saves
        // here is removed with the file at the start of the next pass.
        TSettings::saveAndDeleteInstance();
    }
}

TEST_F(ErsteAnzeige, StoredPortsThatAreGoneMeanNone)
{
    kvtest::PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    // The pseudo-terminal is the only port the system reports, so the stored "COM 9" matches
    // nothing and the controller port becomes "Keine". The printer port is stored in capitals and
    // has to match all the same.
    systemPorts = {pty.devicePath()};
    store({{"SecStrings/COM_STEU", "COM 9"}, {"SecStrings/COM_PRINT", pty.devicePath().toUpper()}});
    showFirst();
    EXPECT_EQ(ComSteu, u"Keine");
    EXPECT_EQ(ComPrint, pty.devicePath()) << "found whatever the letter case, opened as the system spells it";
    EXPECT_TRUE(main->LinkPorts.printout().active());
}

TEST_F(ErsteAnzeige, TheWindowIsFilledFromTheDefaultDataSet)
{
    // Spoils the group count and the first ten bytes of a group name, so that the check for the
    // defaults further down can only pass if the showing put them back.
    AD.phasenzahl = 9;
    std::memset(SigGrpStamm[0].Bezeichnung, 'X', 10);
    showFirst();

    QStringList types;
    for (int i = 0; i < main->ComboBoxTyp->count(); ++i)
        types << main->ComboBoxTyp->itemText(i);
    EXPECT_EQ(types, (QStringList{"KSL 24", "KSL 48", "KSL 12 Masterbetrieb", "KSL 12 Master + Slavebetrieb", "VTR 88 M",
                                  "VTR 8000 / 8800 Funk", "VTR 8000 / 8800 Kabel", "KSL 3900 / 700 / 5000R",
                                  "Nur Programmplanung"}));
    EXPECT_TRUE(TestDefStamm()) << "the data set has its defaults";
    EXPECT_EQ(MGrpZahl, AD.phasenzahl);
    EXPECT_EQ(GrpZahlEnter, AD.phasenzahl);
    EXPECT_EQ(main->MemoGrpZahl->text(), QString::number(AD.phasenzahl));
    EXPECT_EQ(main->TrackBarGrpZahl->maximum(), main->MaxGrpZahl());
    EXPECT_GT(main->TreeNodeCount(), 0) << "the tree is built";
    EXPECT_FALSE(main->AndersAlles());
    EXPECT_FALSE(main->KeinDefault());
    // The snapshot has to equal the current state byte for byte, otherwise the untouched new data
    // set would already count as changed.
    EXPECT_EQ(std::memcmp(CP, CPL, sizeof CP), 0);
    EXPECT_TRUE(main->FrageNachFahrzeuglaenge);
    EXPECT_TRUE(InitWar);
    EXPECT_EQ(main->PosCur, -1);
    EXPECT_EQ(main->windowTitle(), u"Korvalinde V 1.00 - Neu");
}

TEST_F(ErsteAnzeige, OnlyTheFirstShowingSetsUpAndStartsTheTimers)
{
    // Made here and not through showFirst, which would stop the timers this test looks at.
    main = makeMain();
    EXPECT_FALSE(main->mS250->isActive());
    main->show();
    EXPECT_TRUE(main->mS250->isActive());
    EXPECT_TRUE(main->IO->isActive());
    // Changed after the first showing: if the second one set up the data set again, this value
    // would be overwritten.
    AD.phasenzahl = 7;
    main->hide();
    main->show();
    EXPECT_EQ(AD.phasenzahl, 7) << "a later showing keeps the data set";
}

// The first showing makes none of the switch-program editors; the first opening makes the one
// opened, and it shows the programs as they are then.
TEST_F(ErsteAnzeige, TheProgramEditorsAreMadeAtTheirFirstOpeningNotAtTheFirstShowing)
{
    // Plain widgets stand in for these six editors, since only the number of times they are made
    // matters. The seventh, the switch-on program editor, is the real one, because its contents
    // are compared later.
    const QString* const others[] = {&EditorOpeners::FAus1Prog,    &EditorOpeners::FAus2Prog,
                                     &EditorOpeners::FEinSchritt,  &EditorOpeners::FAus1Schritt,
                                     &EditorOpeners::FAus2Schritt, &EditorOpeners::FUebergangsprogramme};
    QWidget* made[std::size(others)] = {};
    int makes = 0;
    for (size_t i = 0; i < std::size(others); ++i) {
        EditorOpeners::addFormMadeOnFirstUse(*others[i], made[i], [&makes]() -> QWidget* {
            ++makes;
            return new QWidget;
        });
    }
    TFormEinProg* ein = nullptr;
    int einMakes = 0;
    EditorOpeners::addFormMadeOnFirstUse(EditorOpeners::FEinProg, ein, [&einMakes] {
        ++einMakes;
        return new TFormEinProg;
    });

    showFirst();
    EXPECT_EQ(einMakes + makes, 0) << "the first showing made a program editor";

    // EP_P is global, so its contents are kept here and copied back at the end. The array must be
    // as large as EP_P, since the copy takes its size from there.
    EAP_TYP vorher[12];
    std::memcpy(vorher, EP_P, sizeof EP_P);
    // The programs change between the showing and the opening. An editor filled any earlier would
    // hold the old contents and fail the comparison below.
    std::memset(EP_P, 0, sizeof EP_P);
    EP_P[0].Dauer = 17;
    EP_P[0].AusV[0] = 2;
    EP_P[0].AusB[0] = 10;
    ASSERT_TRUE(EditorOpeners::open(EditorOpeners::FEinProg));
    EXPECT_EQ(einMakes, 1);
    EXPECT_EQ(makes, 0) << "opening one editor made another";
    ASSERT_NE(ein, nullptr);
    EXPECT_TRUE(ein->isVisible());
    EXPECT_EQ(std::memcmp(ein->Satz.EAP_B, EP_P, sizeof EP_P), 0) << "the editor shows the programs of its opening";

    ein->hide();
    // The registered makers refer to local counters and pointers of this test, so every
    // registration has to be taken back before the function returns.
    EditorOpeners::remove(EditorOpeners::FEinProg);
    delete ein;
    for (const QString* key : others)
        EditorOpeners::remove(*key);
    std::memcpy(EP_P, vorher, sizeof EP_P);
}

TEST_F(ErsteAnzeige, ALogoFileIsLoadedAFolderIsNot)
{
    const QString logo = kvtest::tempHome() + QStringLiteral("/firma.bmp");
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(logo, "BMP"));

    // A logo an earlier start loaded must not count for this one.
    LogoGeladen = false;
    store({{"SecStrings/LOGO_VERZ", kvtest::tempHome()}});
    showFirst();
    EXPECT_FALSE(LogoGeladen);
    main.reset();
    // Comes before the next store, so that the old settings object cannot write the folder back
    // over the logo path, and the second showing reads the file again.
    TSettings::saveAndDeleteInstance();

    store({{"SecStrings/LOGO_VERZ", logo}});
    showFirst();
    EXPECT_TRUE(LogoGeladen);
    EXPECT_EQ(LogoExt, u".bmp");
    EXPECT_EQ(LogoStore::picture().size(), QSize(20, 10)) << "held for the printouts without the user-data dialog";
    main.reset();
    // The picture is held outside the window and would otherwise still be there for later tests.
    LogoStore::clear();
}

// The program as main() builds it prints the logo of the settings from its first showing on,
// though the user-data dialog is made only when it is first opened; that dialog then shows it.
TEST_F(ErsteAnzeige, TheLogoPrintsBeforeTheUserDataDialogIsMade)
{
    const QString logo = kvtest::tempHome() + QStringLiteral("/firma.bmp");
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(logo, "BMP"));
    store({{"SecStrings/LOGO_VERZ", logo}});
    {
        // Builds the windows as the program does, so the test goes through FormHaupt and leaves
        // the fixture's own window unused. The block ends their life before the last check, which
        // wants the logo gone with them.
        TProgramForms forms({QStringLiteral("Korvalinde100")});
        FormHaupt->show();
        FormHaupt->mS250->stop();
        FormHaupt->IO->stop();
        EXPECT_EQ(EditorOpeners::existingWindow(EditorOpeners::FBenutzerdaten), nullptr);
        EXPECT_TRUE(LogoGeladen);
        EXPECT_EQ(UserLogo::picture().size(), QSize(20, 10));

        ASSERT_TRUE(EditorOpeners::open(EditorOpeners::FBenutzerdaten));
        // Lets the events of the opening run, so that the logo label has its final visibility when
        // it is checked.
        QApplication::processEvents();
        ASSERT_NE(FormBenutzerdaten, nullptr);
        EXPECT_TRUE(FormBenutzerdaten->findChild<QLabel*>(QStringLiteral("ImageLogo"))->isVisible());
        EXPECT_EQ(FormBenutzerdaten->logo().size(), QSize(20, 10));
        EXPECT_EQ(UserLogo::picture().size(), QSize(20, 10));
        FormBenutzerdaten->hide();
        FormHaupt->hide();
    }
    EXPECT_TRUE(UserLogo::picture().isNull()) << "nothing prints the logo after the program went";
}

TEST_F(ErsteAnzeige, AMetafileLogoChosenInTheDialogIsLoadedAgainAtTheNextStart)
{
    const QString logo = kvtest::tempHome() + QStringLiteral("/firma.emf");
    {
        QFile f(logo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kvtest::sampleLogo().bytes());
    }
    // No logo yet: the setting names a folder.
    store({{"SecStrings/LOGO_VERZ", kvtest::tempHome()}});
    LogoGeladen = false;
    {
        TFormBenutzerdaten userData;
        FormBenutzerdaten = &userData;
        showFirst();
        EXPECT_FALSE(LogoGeladen);
        userData.show();
        QApplication::processEvents();
        {
            kvtest::ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("OpenPictureDialog"), [logo](QDialog& d) {
                static_cast<QFileDialog&>(d).selectFile(logo);
                d.accept();
            });
            // Opens the file dialog, which the script above answers by selecting the metafile. The
            // choice reaches DirLogo by way of the OK click that follows, and the settings with
            // WriteEinstell.
            userData.ButtonChangeLogoClick();
        }
        userData.ButtonOkClick();
        ASSERT_EQ(DirLogo, logo);
        ASSERT_TRUE(main->WriteEinstell(main->Einstellungen.get()));
        main.reset();
        // The dialog is a local object of this block, so the global pointer is cleared before it
        // goes out of scope.
        FormBenutzerdaten = nullptr;
    }
    TSettings::saveAndDeleteInstance();
    // Clears what the first run left in memory. After the second showing, the path, the extension
    // and the loaded flag can then only come from the settings file.
    ProgramSettings::setDirLogo({});
    LogoExt.clear();
    LogoGeladen = false;

    TFormBenutzerdaten userData;
    FormBenutzerdaten = &userData;
    showFirst();
    EXPECT_EQ(DirLogo, logo);
    EXPECT_TRUE(LogoGeladen);
    EXPECT_EQ(LogoExt, u".emf");
    EXPECT_NE(userData.logo().drawing(), nullptr) << "the drawing, ready for the printouts";
    main.reset();
    FormBenutzerdaten = nullptr;
}

} // namespace

TEST_F(ErsteAnzeige, TheControllerLineIsSetUpOnceWhateverTheFamilyHeld)
{
    namespace EO = EditorOpeners;
    kvtest::PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    systemPorts = {pty.devicePath()};
    // The row without a port has to come first: store leaves earlier entries in the file, so a
    // port stored by the other row would still be found.
    const struct {
        const char* name;
        QString stored; // empty: nothing stored
        bool open;
    } rows[] = {
        {"no port stored", QString(), false},
        {"a pseudo-terminal stored", pty.devicePath(), true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        if (!r.stored.isEmpty())
            store({{"SecStrings/COM_STEU", r.stored}});
        // A station byte that already names the family, as the default does: the refresh
        // alone would not set the line up.
        UstNum = 2;
        // Starts as if a port were there, so in the first row the showing itself has to set the
        // flag. Line, buttons and print menu entry must then all agree with it.
        NoComSteu = false;
        // The link offers the transfer commands (a window that goes takes them with it).
        EO::addCommand(EO::SpeedButtonSenden, [] {});
        EO::addCommand(EO::SpeedButtonEmpfangen, [] {});
        showFirst();
        EXPECT_EQ(NoComSteu, !r.open);
        EXPECT_EQ(main->LinkPorts.controller().active(), r.open);
        EXPECT_EQ(main->SpeedButtonSenden->isEnabled(), r.open);
        EXPECT_EQ(main->SpeedButtonEmpfangen->isEnabled(), r.open);
        EXPECT_EQ(main->Druck().menu().DruckSteuer->menuAction()->isEnabled(), r.open) << "Aus Steuerung";
        main.reset();
    }
}
