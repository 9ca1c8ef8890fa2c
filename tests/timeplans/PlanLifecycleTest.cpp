/*
 * Drives a TFormGrafik window through opening, editing, storing, cancelling, undo, design files,
 * measuring, scrolling and shared keys, and checks what reaches the global plan data. The fixture
 * puts the globals into a known state and builds the window last; a test then prepares programs in
 * PD, calls show(), changes PEDIT directly and presses buttons or calls handlers. Showing copies
 * PD into the working set PE_A and its reference PE_AV, with the chosen program in PEDIT. OK and a
 * confirmed close box write back to PD, while Abbruch puts the old data back. Message boxes and
 * file dialogs are answered by scripts, which have to be in place before the call that raises
 * them.
 */
#include "support/FileSizeLimit.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/TempHome.h"
#include "timeplans/FormGrafik.h"
#include "support/Children.h"
#include "timeplans/PlanFixture.h"

#include "common/MessageHook.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FormTools.h"
#include "dialogs/MainWindowServices.h"
#include "files/DatenDateiBefehle.h"
#include "model/ControllerTypes.h"
#include "model/OutputRecords.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace EO = EditorOpeners;
using kvtest::ScriptedDialogs;
using kvtest::ScriptedMessageBoxes;
using namespace MsgBoxAnswer;

namespace {

// Adds to PlanFixture the state the window also touches: the red-lamp monitoring table, the two
// directories, the list of open editors and the free-space query. Each test gets a fresh, still
// hidden window and calls show() itself once its programs are set.
class PlanLifecycleTest : public kvtest::PlanFixture {
protected:
    void SetUp() override
    {
        // The base goes first because it saves the globals and then zeroes them; the settings
        // below build on that cleared state.
        PlanFixture::SetUp();
        std::memcpy(savedRotUeber, RotUeber, sizeof RotUeber);
        savedDirTemp = DirTemp;
        savedDirDaten = DirDatenStandard;
        DirTemp = kvtest::tempHome();
        DirDatenStandard = kvtest::tempHome();
        RecordImage::blanks(PROGBEZ);
        std::memset(RotUeber, 0, sizeof RotUeber);
        AD.Gr2 = 0;
        // Built last so that the constructor already sees the cleared globals and the temporary
        // directories.
        form = std::make_unique<TFormGrafik>();
    }
    void TearDown() override
    {
        // The window goes before the globals are put back, so its destructor still runs against
        // the state of the test.
        form.reset();
        EO::clearOpen();
        // An empty function removes a query that a test installed, so a faked free space does not
        // reach the next test.
        DatenDateiBefehle::setFreeSpaceQuery({});
        std::memcpy(RotUeber, savedRotUeber, sizeof RotUeber);
        DirTemp = savedDirTemp;
        DirDatenStandard = savedDirDaten;
        PlanFixture::TearDown();
    }

    // Releases program p and gives it a cycle and one green for group index 0, from 5 to 25. The
    // index counts from zero while lfnummer counts from one: programm(1, 80) fills PD[1] and
    // numbers it 2.
    static void programm(int p, int umlauf)
    {
        AD.ProgDa[p] = 1;
        PD[p].lfnummer = p + 1;
        PD[p].umlaufzeit = umlauf;
        gruen1(PD[p], 0, 5, 25);
    }
    // Program p violates the intergreen from group 1 to group 2.
    static void verletzt(int p)
    {
        // Called first because it also sets a green for group index 0, which the next line
        // replaces. The first group then ends at 20 and the second starts at 25, a gap of 5
        // against the 9 required below.
        programm(p, 60);
        gruen1(PD[p], 0, 0, 20);
        gruen1(PD[p], 1, 25, 50);
        // The entering group comes before the clearing one in the index: [1][0] is the time from
        // the first group to the second.
        ZWI[p][1][0] = 9;
    }
    QString path(const char* name) const { return QDir(kvtest::tempHome()).filePath(QString::fromLatin1(name)); }
    // Builds the scripted answer that picks a file. The lambda keeps its own copy of the name,
    // because it runs later, when the dialog appears.
    static ScriptedDialogs::Action waehle(const QString& file)
    {
        return [file](QDialog& d) {
            auto& chooser = static_cast<QFileDialog&>(d);
            chooser.selectFile(file);
            // QFileDialog declares done() protected, so the call goes through QDialog, where it is
            // public; being virtual, it still reaches the file dialog's version. Calling done()
            // instead of accept() also skips the checks accept() makes on the chosen name.
            static_cast<QDialog&>(chooser).done(QDialog::Accepted);
        };
    }
    static void abbrechen(QDialog& d) { d.reject(); }

    std::unique_ptr<TFormGrafik> form;
    // Must keep the dimensions of RotUeber: SetUp and TearDown copy sizeof RotUeber bytes in and
    // out of it.
    int32_t savedRotUeber[24][6];
    QString savedDirTemp, savedDirDaten;
};

} // namespace

// SetUp leaves all ProgDa entries at zero, so there is nothing to edit. show() then has to bring
// message 11800, leave the window hidden and not enter it in the list of open editors.
TEST_F(PlanLifecycleTest, WithoutAReleasedProgramTheEditorRefusesToOpen)
{
    ScriptedMessageBoxes boxes;
    boxes.expect(11800, Ok);
    form->show();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_FALSE(EO::isOpen(EO::FPhasenplan));
}

// Programs 1 and 3 are released, program 2 is not, so the view must count two programs and hide
// the menu entry MP2 between the visible MP1 and MP3. The settings are changed before show()
// because the window takes them over at that moment.
TEST_F(PlanLifecycleTest, ShowingFillsTheWorkingCopiesAndTheViewFromTheSettings)
{
    programm(0, 70);
    AD.ProgDa[2] = 1; // released, cycle 0, no data
    BreitPhasen = 1100;
    HochPhasen = 650;
    RasterPhasen = 6;
    ZeigeMessPhasen = 0;
    form->show();
    ASSERT_TRUE(form->isVisible());
    // A released program with cycle 0 gets the default cycle in the working copy. The reference
    // copy gets it too, as the next line proves; otherwise merely opening the window would count
    // as a change.
    EXPECT_EQ(PE_A[2].umlaufzeit, GetDefUmlauf());
    EXPECT_EQ(std::memcmp(PE_A, PE_AV, sizeof PE_A), 0);
    EXPECT_EQ(PEDIT.umlaufzeit, 70);
    EXPECT_EQ(form->einblick().programm.PWahl, 0);
    EXPECT_EQ(form->einblick().programm.PZahl, 2);
    EXPECT_EQ(form->size(), QSize(1100, 650));
    EXPECT_TRUE(kvtest::child<QAction>(*form, "MMittel")->isChecked());
    EXPECT_FALSE(kvtest::child<QAction>(*form, "MKlein")->isChecked());
    // The check box is the inverse of the setting: ZeigeMessPhasen 0 means checked, and the
    // distance field then shows dashes instead of a number.
    EXPECT_TRUE(kvtest::child<QCheckBox>(*form, "CheckBoxMessAus")->isChecked());
    EXPECT_EQ(kvtest::child<QLineEdit>(*form, "EditAbstand")->text(), QStringLiteral("----"));
    EXPECT_TRUE(kvtest::child<QAction>(*form, "MP3")->isVisible());
    EXPECT_FALSE(kvtest::child<QAction>(*form, "MP2")->isVisible());
    EXPECT_TRUE(kvtest::child<QAction>(*form, "MP1")->isChecked());
    EXPECT_TRUE(EO::isOpen(EO::FPhasenplan));

    // The tools: on as a palette ("tag" 1), but every tool whose click is not built yet,
    // and the relays always, disabled; undo has nothing to undo.
    for (const char* name : {"SGruen", "SDunkel", "SZeitLoeschen", "SEZPEinfuegen", "SGSP2Einfuegen", "SRelais1Zu",
                             "SRelaisloeschen", "SFuellen", "SUmlaufzeit", "SMinSetzen", "SSynpunkt1Einfuegen"}) {
        QToolButton* b = form->werkzeug(name);
        ASSERT_TRUE(b) << name;
        // Three of the eleven names are absent from this chain and so expected to be disabled:
        // SRelais1Zu, SRelaisloeschen and SSynpunkt1Einfuegen. A tool whose click becomes
        // available has to be added here as well.
        const bool gebaut = std::strcmp(name, "SGruen") == 0 || std::strcmp(name, "SDunkel") == 0
            || std::strcmp(name, "SZeitLoeschen") == 0 || std::strcmp(name, "SEZPEinfuegen") == 0
            || std::strcmp(name, "SGSP2Einfuegen") == 0 || std::strcmp(name, "SFuellen") == 0
            || std::strcmp(name, "SUmlaufzeit") == 0 || std::strcmp(name, "SMinSetzen") == 0;
        EXPECT_EQ(b->isEnabled(), gebaut) << name;
        EXPECT_EQ(b->property("tag").toInt(), 1) << name;
    }
    EXPECT_TRUE(kvtest::child<QToolButton>(*form, "SZeitenEinblenden")->isEnabled());
    EXPECT_FALSE(kvtest::child<QToolButton>(*form, "SRueck")->isEnabled());
    EXPECT_FALSE(kvtest::child<QToolButton>(*form, "SVor")->isEnabled());

    // The size is kept when the window closes.
    form->resize(1200, 700);
    ScriptedMessageBoxes boxes; // nothing was changed, so nothing is asked
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(BreitPhasen, 1200);
    EXPECT_EQ(HochPhasen, 700);
}

// Program 3 is released but has no data, so the working copy holds a default cycle that PD lacks.
// OK must not take that for an edit, but must name the program in a question; "Nein" closes the
// window.
TEST_F(PlanLifecycleTest, ADefaultCycleAloneIsNoChangeAndTheProgramWithoutDataIsListed)
{
    programm(0, 70);
    AD.ProgDa[2] = 1;
    // SetUp fills the names with blanks. Zeroing the entry first leaves a zero byte behind the
    // five copied letters, which memcpy does not supply.
    RecordImage::zero(PROGBEZ[2]);
    std::memcpy(PROGBEZ[2], "Nacht", 5);
    form->show();
    ScriptedMessageBoxes boxes;
    // The expected question is assembled from the same text resources, with {1} replaced by the
    // number and name: index 2 appears as "3" followed by GetProgBez(2).
    const QString frage = LoadStr(4415) + StringTools::substString(LoadStr(4416), QStringLiteral("{1}"),
                                                                   QStringLiteral("3") + GetProgBez(2)) +
                          LoadStr(4417);
    boxes.expectText(frage, Nein);
    kvtest::button(*form, "ButtonOk")->click();
    EXPECT_EQ(boxes.pending(), 0);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].caption, LoadStr(1006));
    EXPECT_EQ(boxes.shown()[0].flags, 68);
    EXPECT_EQ(PD[2].umlaufzeit, 0) << "the default cycle was not written";
    EXPECT_TRUE(form->einblick().programm.SpeichernWiederrufen);
    EXPECT_FALSE(form->isVisible());
}

// All programs are checked before any is written. Program 1 has a valid edit and program 2 an
// intergreen violation; OK must then write neither, stay open and switch to program 2.
TEST_F(PlanLifecycleTest, AFailingProgramKeepsTheDataSetByteIdenticalAndIsShown)
{
    programm(0, 60);
    verletzt(1);
    // Twelve entries, matching PD, since the copy and the later comparison both run over sizeof
    // PD.
    PD_TYP vorher[12];
    std::memcpy(vorher, PD, sizeof PD);
    form->show();
    PEDIT.gruenbis1[0] = 30; // an edit of program 1
    kvtest::button(*form, "ButtonOk")->click();
    EXPECT_EQ(std::memcmp(PD, vorher, sizeof PD), 0);
    EXPECT_TRUE(form->isVisible());
    // The switch to index 1 also stores PEDIT in PE_A[0], which is why the edited 30 can be found
    // there afterwards.
    EXPECT_EQ(form->einblick().programm.PWahl, 1);
    EXPECT_EQ(PE_A[0].gruenbis1[0], 30) << "the edit stays in the working copy";
    EXPECT_FALSE(form->einblick().programm.SpeichernWiederrufen);
}

// OK can write back and still leave the window open, when the question about a program without
// data is answered with "Ja". Abbruch after that must undo the whole write-back: all programs, the
// monitoring table and AD.Gr2.
TEST_F(PlanLifecycleTest, CancelAfterAWriteBackRestoresEverythingItWrote)
{
    AGD.ATyp = 0; // the type whose red-lamp monitoring follows the greens
    programm(0, 60);
    programm(1, 80);
    AD.ProgDa[3] = 1; // no data: the question keeps the editor open
    PD_TYP vorher[12];
    std::memcpy(vorher, PD, sizeof PD);
    form->show();
    // Program 1 gets a second green; program 2, edited after a switch, a longer cycle.
    PEDIT.gruenvon2[1] = 40;
    PEDIT.gruenbis2[1] = 50;
    // Switching programs stores the edit of program 1 in its working copy and loads program 2 into
    // PEDIT, so the next line changes program 2. OK then has to write both.
    form->MP1Click(1);
    PEDIT.umlaufzeit = 90;
    {
        ScriptedMessageBoxes boxes;
        // Index 3 is shown to the user as "Programm 4".
        boxes.expectContaining(QStringLiteral("Programm 4"), Ja);
        kvtest::button(*form, "ButtonOk")->click();
    }
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(PD[1].umlaufzeit, 90);
    EXPECT_EQ(PD[0].gruenbis2[1], 50);
    // Group index 1 has no green before this edit, so its monitoring entry goes from 0 to 1 with
    // the write-back. AD.Gr2 likewise becomes 1 once a second green is in use.
    EXPECT_EQ(RotUeber[1][0], 1);
    EXPECT_EQ(AD.Gr2, 1);

    kvtest::button(*form, "ButtonAbbruch")->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(std::memcmp(PD, vorher, sizeof PD), 0) << "all programs, not program 1 alone";
    EXPECT_EQ(RotUeber[1][0], 0);
    EXPECT_EQ(RotUeber[0][1], 0);
    EXPECT_EQ(AD.Gr2, 0);
}

// The same question 14404 is answered both ways: "Ja" stores 33, and after reopening "Nein" drops
// the 40, so PD still holds 33.
TEST_F(PlanLifecycleTest, TheCloseBoxAsksAndTakesOverOrRestores)
{
    programm(0, 60);
    form->show();
    PEDIT.gruenbis1[0] = 33;
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(14404, Ja);
        form->close();
    }
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(PD[0].gruenbis1[0], 33);

    form->show();
    PEDIT.gruenbis1[0] = 40;
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(14404, Nein);
        form->close();
    }
    EXPECT_EQ(PD[0].gruenbis1[0], 33);

    // While the shown program fails, the close box does nothing.
    verletzt(0);
    form->show();
    form->close();
    EXPECT_TRUE(form->isVisible());
    kvtest::button(*form, "ButtonAbbruch")->click();
    EXPECT_FALSE(form->isVisible());
}

// With ATyp 0 the monitoring follows the greens. The table starts at zero, so storing a green for
// group index 0 changes it, and OK must announce that with message 4418 and show the window
// registered under FRotUeber.
TEST_F(PlanLifecycleTest, OkThatChangedTheRedLampMonitoringReportsItAndOpensItsWindow)
{
    AGD.ATyp = 0;
    programm(0, 60);
    // A plain widget is enough here, because the test only looks at whether OK makes it visible.
    QWidget rotUeber;
    rotUeber.setObjectName(QStringLiteral("FormRotUeber"));
    QWidget* pointer = &rotUeber;
    EO::addForm(EO::FRotUeber, pointer);
    form->show();
    ScriptedMessageBoxes boxes;
    boxes.expect(4418, Ok);
    PEDIT.gruenbis1[0] = 30;
    kvtest::button(*form, "ButtonOk")->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_TRUE(rotUeber.isVisible());
    EXPECT_EQ(RotUeber[0][0], 1);
    EXPECT_FALSE(form->einblick().programm.RUebAnders);
    // The widget lives on the stack and is gone before TearDown clears the list, so its entry is
    // removed while it still exists.
    EO::remove(EO::FRotUeber);

    // The error list's "Ignorieren" closes an editor kept open by hints the same way.
    form->show();
    // The window is closed through the interface rather than the button; a true result means it
    // really did close. Nothing was edited since the second show().
    auto* close = dynamic_cast<EO::IPlanEditorClose*>(form.get());
    ASSERT_TRUE(close);
    EXPECT_TRUE(close->OkZumachen());
    EXPECT_FALSE(form->isVisible());
}

// The history is a file of equal-sized records. show() writes the first (green end 25), SEdit the
// second (30) and the program switch the third. Stepping back once returns to program 1 with 30,
// stepping back again gives 25, and one step forward gives 30.
TEST_F(PlanLifecycleTest, UndoStepsBackAcrossProgramSwitchesAndANewEditDropsRedo)
{
    programm(0, 60);
    programm(1, 80);
    form->show();
    // The file name is taken now, while the window is open, so that its removal can be checked
    // after the window has closed.
    const QString datei = form->einblick().programm.Undo.RFile();
    ASSERT_TRUE(QFile::exists(datei));
    EXPECT_EQ(QFileInfo(datei).size(), TPlanUndo::SatzGroesse);
    PEDIT.gruenbis1[0] = 30;
    form->SEdit();
    EXPECT_TRUE(kvtest::child<QToolButton>(*form, "SRueck")->isEnabled());
    form->MP1Click(1);
    EXPECT_EQ(QFileInfo(datei).size(), 3 * TPlanUndo::SatzGroesse);

    kvtest::child<QToolButton>(*form, "SRueck")->click();
    EXPECT_EQ(form->einblick().programm.PWahl, 0) << "the snapshot before the switch was program 1's";
    EXPECT_TRUE(kvtest::child<QAction>(*form, "MP1")->isChecked());
    EXPECT_EQ(PEDIT.gruenbis1[0], 30);
    EXPECT_TRUE(kvtest::child<QToolButton>(*form, "SVor")->isEnabled());
    kvtest::child<QToolButton>(*form, "SRueck")->click();
    EXPECT_EQ(PEDIT.gruenbis1[0], 25);
    EXPECT_FALSE(kvtest::child<QToolButton>(*form, "SRueck")->isEnabled());
    kvtest::child<QToolButton>(*form, "SVor")->click();
    EXPECT_EQ(PEDIT.gruenbis1[0], 30);
    // PEDIT is unchanged here, but recording a new step is enough to cut off what lay ahead,
    // including the third record that had not been redone.
    form->SEdit();
    EXPECT_FALSE(kvtest::child<QToolButton>(*form, "SVor")->isEnabled());

    kvtest::button(*form, "ButtonAbbruch")->click();
    EXPECT_FALSE(QFile::exists(datei)) << "the history ends with the editor";
}

// Covers both kinds of design file: the complete set (.kve) and the single program shown (.kvf).
// PEDIT is changed without SEdit, so saving and the question about changes have to take the
// current PEDIT into account, not just recorded steps.
TEST_F(PlanLifecycleTest, DesignFilesSaveAndLoadThroughTheirDialogs)
{
    programm(0, 60);
    programm(1, 80);
    form->show();
    PEDIT.gruenbis1[0] = 44;
    const QString kve = path("plan.kve");
    {
        ScriptedDialogs dialogs;
        // Checks the title and the suggested name while the dialog is open, then hands over to the
        // ordinary file choice.
        dialogs.expect(QStringLiteral("SaveDialogEntwurf"), [&](QDialog& d) {
            auto& chooser = static_cast<QFileDialog&>(d);
            EXPECT_EQ(chooser.windowTitle(), LoadStr(4520));
            EXPECT_EQ(QFileInfo(chooser.selectedFiles().value(0)).fileName(), QStringLiteral("Entwurf1.kve"));
            waehle(kve)(d);
        });
        ScriptedMessageBoxes boxes;
        boxes.expect(4525, Ok);
        form->SSpeichernUnterClick();
    }
    // Twelve programs of 8272 bytes each give 99264; the single-program file below is checked
    // against 8272. A change to the layout of PD_TYP would show up here, and with it files that
    // older saves no longer fit.
    EXPECT_EQ(QFileInfo(kve).size(), 99264);

    // Changed since the save: the load asks first; "Ja" with a cancelled save stops it.
    PEDIT.gruenbis1[0] = 50;
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("SaveDialogEntwurf"), abbrechen);
        ScriptedMessageBoxes boxes;
        boxes.expect(4514, Ja);
        form->SLadenClick();
        // No open dialog was scripted: the cancelled save must end the load before a file is asked
        // for.
        EXPECT_EQ(dialogs.pending(), 0);
    }
    EXPECT_EQ(PEDIT.gruenbis1[0], 50);
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("OpenDialogEntwurf"), waehle(kve));
        ScriptedMessageBoxes boxes;
        // "Nein" skips the save and goes on to the file choice; 4516 then reports the finished
        // load.
        boxes.expect(4514, Nein).expect(4516, Ok);
        form->SLadenClick();
    }
    EXPECT_EQ(PEDIT.gruenbis1[0], 44);
    // The loaded design becomes the new reference, so it does not count as an unsaved change.
    EXPECT_EQ(std::memcmp(PE_A, PE_AV, sizeof PE_A), 0);

    // A window design from program 1 loaded into program 2 takes number 2.
    const QString kvf = path("fenster.kvf");
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("SaveDialogFenster"), waehle(kvf));
        ScriptedMessageBoxes boxes;
        boxes.expect(4532, Ok);
        form->SFSpeichernUnterClick();
    }
    EXPECT_EQ(QFileInfo(kvf).size(), 8272);
    form->MP1Click(1);
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("OpenDialogFenster"), waehle(kvf));
        ScriptedMessageBoxes boxes;
        boxes.expect(4517, Nein).expect(4519, Ok);
        form->SFLadenClick();
    }
    // The number belongs to the place the design is loaded into, while the contents come from the
    // file: cycle 60 replaces the 80 of program 2, but lfnummer stays 2.
    EXPECT_EQ(PEDIT.lfnummer, 2);
    EXPECT_EQ(PEDIT.gruenbis1[0], 44);
    EXPECT_EQ(PEDIT.umlaufzeit, 60);
    kvtest::button(*form, "ButtonAbbruch")->click();
}

// Runs through the ways a design file can fail, in loading and in saving. In each case the current
// plan must survive and the user must get a message; a success message is expected only where the
// file was really written.
TEST_F(PlanLifecycleTest, DesignFilesThatAreDamagedOrDoNotFitAreRefused)
{
    programm(0, 60);
    form->show();
    const QString kvf = path("kaputt.kvf");
    PD_TYP kaputt = PEDIT;
    // The file has the right length and one impossible value, so it can be refused only by looking
    // at its contents.
    kaputt.umlaufzeit = 5000;
    {
        QFile f(kvf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(&kaputt), sizeof kaputt);
    }
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("OpenDialogFenster"), waehle(kvf));
        ScriptedMessageBoxes boxes;
        boxes.expect(4517, Nein);
        boxes.expectText(StringTools::substString(LoadStr(9313), QStringLiteral("{1}"), kvf), Ok);
        form->SFLadenClick();
        EXPECT_EQ(boxes.pending(), 0);
    }
    EXPECT_EQ(PEDIT.umlaufzeit, 60);

    // No room: even the small window design asks for the room of the larger one.
    DatenDateiBefehle::setFreeSpaceQuery([](const QString&) { return qint64(99264); });
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("SaveDialogFenster"), waehle(path("f.kvf")));
        ScriptedMessageBoxes boxes;
        boxes.expectContaining(QStringLiteral("Nicht genügend Platz auf Laufwerk"), Ok);
        form->SFSpeichernUnterClick();
        EXPECT_EQ(boxes.pending(), 0);
    }
    EXPECT_FALSE(QFile::exists(path("f.kvf")));

    // A volume that cannot tell its free space (as in a container) does not stop the save.
    DatenDateiBefehle::setFreeSpaceQuery([](const QString&) { return qint64(-1); });
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("SaveDialogFenster"), waehle(path("f.kvf")));
        ScriptedMessageBoxes boxes;
        boxes.expect(4532, Ok);
        form->SFSpeichernUnterClick();
        EXPECT_EQ(boxes.pending(), 0);
    }
    EXPECT_EQ(QFileInfo(path("f.kvf")).size(), 8272);

    // A failed write says so and is no success.
    DatenDateiBefehle::setFreeSpaceQuery([](const QString&) { return qint64(1) << 30; });
    ASSERT_TRUE(QDir(kvtest::tempHome()).mkdir(QStringLiteral("ordner.kve")));
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("SaveDialogEntwurf"), waehle(path("ordner.kve")));
        ScriptedMessageBoxes boxes;
        boxes.expectContaining(QStringLiteral("Fehler beim Schreiben auf Laufwerk"), Ok);
        // Makes the working copy differ from the reference. Without this edit the comparison below
        // could not tell whether the failed save had wrongly moved the reference.
        PEDIT.gruenbis1[0] = 26;
        form->SSpeichernUnterClick();
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_NE(std::memcmp(PE_A, PE_AV, sizeof PE_A), 0) << "a failed save is no reference";
    }

    // A volume that fills part way: no "gespeichert", the design there stays whole, and the
    // same file cut short is refused with a word.
    const QString kve = path("voll.kve");
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("SaveDialogEntwurf"), waehle(kve));
        ScriptedMessageBoxes boxes;
        boxes.expect(4525, Ok);
        form->SSpeichernUnterClick();
    }
    // An open failure yields an empty array, which the size check that follows catches.
    const QByteArray alt = [&] {
        QFile f(kve);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_EQ(alt.size(), 99264);
    // The new contents must differ from the stored ones; otherwise comparing the file with alt
    // would also pass if it had been overwritten.
    PEDIT.gruenbis1[0] = 27;
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("SaveDialogEntwurf"), waehle(kve));
        ScriptedMessageBoxes boxes;
        boxes.expectContaining(QStringLiteral("Fehler beim Schreiben auf Laufwerk"), Ok);
        {
            // Stops the write after 4096 of 99264 bytes. The limit has its own block so that it is
            // lifted before the test goes on to write files itself.
            kvtest::FileSizeLimit full(4096);
            form->SSpeichernUnterClick();
        }
        EXPECT_EQ(boxes.pending(), 0);
    }
    {
        QFile f(kve);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), alt);
    }
    {
        QFile f(kve);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Cuts the design to its first 4096 bytes. What is left is genuine data, so the load has
        // to notice the missing length.
        f.write(alt.left(4096));
    }
    const int gruen = PEDIT.gruenbis1[0];
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("OpenDialogEntwurf"), waehle(kve));
        ScriptedMessageBoxes boxes;
        // The question comes because the edit to 27 was never saved successfully.
        boxes.expect(4514, Nein);
        boxes.expectText(StringTools::substString(LoadStr(9313), QStringLiteral("{1}"), kve), Ok);
        form->SLadenClick();
        EXPECT_EQ(boxes.pending(), 0);
    }
    EXPECT_EQ(PEDIT.gruenbis1[0], gruen);
    kvtest::button(*form, "ButtonAbbruch")->click();
}

// The distance is counted forward from the measuring point and wraps at the cycle: with the point
// at 50, the position at 10 and a cycle of 90, it is 10 - 50 + 90 = 50. With the measuring line
// switched off the distance is 0.
TEST_F(PlanLifecycleTest, TheMeasuringLineMeasuresAcrossTheCycleEnd)
{
    programm(0, 90);
    form->show();
    form->einblick().ansicht.AnzPos = 50;
    // Takes the current position as the measuring point, so the distance starts at 0.
    form->BitBtnMesspunktClick();
    EXPECT_EQ(kvtest::child<QLineEdit>(*form, "EditMesspunkt")->text(), QStringLiteral("50 s"));
    EXPECT_EQ(kvtest::child<QLineEdit>(*form, "EditAbstand")->text(), QStringLiteral("0 s"));
    form->einblick().ansicht.AnzPos = 10;
    EXPECT_EQ(form->HoleAbstand(), 50);
    ZeigeMessPhasen = 0;
    EXPECT_EQ(form->HoleAbstand(), 0);
    ZeigeMessPhasen = 1;

    // A cycle at the measuring point keeps it; one below resets it.
    PD_TYP kuerzer = PEDIT;
    kuerzer.umlaufzeit = 50;
    form->MessLinie0SetzenGrUmlauf(&kuerzer);
    EXPECT_EQ(form->einblick().ansicht.Bild.Messpunkt, 50);
    kuerzer.umlaufzeit = 49;
    form->MessLinie0SetzenGrUmlauf(&kuerzer);
    EXPECT_EQ(form->einblick().ansicht.Bild.Messpunkt, 0);
    EXPECT_EQ(kvtest::child<QLineEdit>(*form, "EditMesspunkt")->text(), QStringLiteral("0 s"));

    kvtest::child<QCheckBox>(*form, "CheckBoxMessAus")->click();
    EXPECT_EQ(ZeigeMessPhasen, 0);
    EXPECT_FALSE(kvtest::button(*form, "BitBtnMesspunkt")->isEnabled());
    EXPECT_FALSE(form->einblick().ansicht.Bild.ZeigeMesslinie);
    kvtest::button(*form, "ButtonAbbruch")->click();
}

// The handler is called directly, so the result does not depend on timing. The smaller AbRechts
// is, the more the bar moves: 55 gives 4 steps, 79 gives 2, 99 gives 1 and 100 none. The timer
// must be stopped afterwards even when nothing moved.
TEST_F(PlanLifecycleTest, TheScrollTimerStepsByTheDistanceFromTheEdge)
{
    // Many groups, a long cycle and a small window make the plan wider than the view. QScrollBar
    // limits its value to its range, so 100 plus the steps has to fit into it.
    AD.phasenzahl = 32;
    programm(0, 240);
    RasterPhasen = 12;
    form->resize(1020, 600);
    form->show();
    QScrollBar* h = form->einblick().ansicht.ScrollBox.horizontalScrollBar();
    struct Fall {
        int rechts;
        int schritte;
    } faelle[] = {{55, 4}, {79, 2}, {99, 1}, {100, 0}};
    for (const Fall& fall : faelle) {
        h->setValue(100);
        form->einblick().ansicht.AbRechts = fall.rechts;
        form->einblick().ansicht.TimerScroll.start();
        form->TimerScrollTimer();
        EXPECT_EQ(h->value(), 100 + fall.schritte) << fall.rechts;
        EXPECT_FALSE(form->einblick().ansicht.TimerScroll.isActive());
    }
    kvtest::button(*form, "ButtonAbbruch")->click();
}

// In the maximum view PEDIT holds the calculated maximum plan and Bild.PSave the program being
// edited. Storing must take PSave; writing PEDIT would put the lengthened plan into PD. Both ways
// of storing are tried, the close box first and OK second.
TEST_F(PlanLifecycleTest, InTheMaximumViewOnlyTheEditedProgramIsStored)
{
    programm(0, 60);
    PD[0].Dehnpunkt[0][0] = 10;
    PD[0].Dehnzeit[0][0] = 7;
    form->show();
    PEDIT.gruenbis1[0] = 27;
    // The maximum view is entered by hand in this order: PEDIT is put aside first, because it is
    // overwritten with the calculated plan at the end.
    form->einblick().ansicht.Bild.PSave = PEDIT;
    form->CreateDehnList();
    form->einblick().ansicht.Bild.MaxPlan = true;
    PEDIT = form->einblick().ansicht.Bild.Max.PEDITMAX;
    // Guards the test itself: if the maximum plan also had cycle 60, the later check could not
    // tell which plan was stored.
    ASSERT_NE(PEDIT.umlaufzeit, 60);
    for (const char* weg : {"close box", "OK"}) {
        ScriptedMessageBoxes boxes;
        if (std::strcmp(weg, "OK") == 0) {
            kvtest::button(*form, "ButtonOk")->click();
        } else {
            boxes.expect(14404, Ja);
            form->close();
            // Closing ended the first pass, so the window is reopened and put back into the
            // maximum view for the OK pass.
            form->show();
            form->einblick().ansicht.Bild.PSave = PE_A[0];
            form->einblick().ansicht.Bild.MaxPlan = true;
            PEDIT = form->einblick().ansicht.Bild.Max.PEDITMAX;
        }
        EXPECT_EQ(PD[0].umlaufzeit, 60) << weg;
        EXPECT_EQ(PD[0].gruenbis1[0], 27) << weg;
    }
    EXPECT_FALSE(form->isVisible());
}

namespace {

// The main window as the key handling sees it: it counts the focus it was given.
class FokusZaehler : public IMainWindowServices {
public:
    QWidget* mainWidget() override { return nullptr; }
    QString versionsnummerKomplett() const override { return {}; }
    bool consoleMenuVisible() const override { return false; }
    void setConsoleMarkVisible(bool) override {}
    QString focusMainWindow() override
    {
        ++fokus;
        return {};
    }
    int fokus = 0;
};

} // namespace

// The window and its buttons, check boxes and measuring-point button hand their keys to the
// shared key handling: F1 opens the manual, F12 gives the main window the focus, F10 is
// swallowed.
TEST_F(PlanLifecycleTest, TheSharedKeysWorkFromTheWindowAndItsControls)
{
    programm(0, 60);
    FokusZaehler haupt;
    // The object is on the stack, so it has to be deregistered before the test ends, as the last
    // line does.
    setMainWindowServices(&haupt);
    QList<QUrl> geoeffnet;
    // Replaces the opening of documents with a recorder, so F1 starts no viewer. The previous
    // opener is returned and is put back at the end.
    const Documents::Opener vorher = Documents::setOpener([&geoeffnet](const QUrl& url) {
        geoeffnet << url;
        return true;
    });
    // Gives F1 an existing file to open; it is empty and is removed again below.
    QFile handbuch(HilfeFile());
    ASSERT_TRUE(handbuch.open(QIODevice::WriteOnly)) << "a manual beside the program";
    handbuch.close();
    form->show();
    // sendEvent delivers the key at once, so the counters can be read right after the call and the
    // event may live on the stack. The result tells whether the key was accepted, that is, not
    // passed on.
    const auto taste = [](QWidget* w, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &press);
        return press.isAccepted();
    };
    for (QWidget* w : std::initializer_list<QWidget*>{form.get(), kvtest::button(*form, "ButtonOk"), kvtest::button(*form, "ButtonAbbruch"),
                                                      kvtest::button(*form, "ButtonClear"), kvtest::child<QCheckBox>(*form, "CheckBoxMessAus"),
                                                      kvtest::child<QCheckBox>(*form, "CheckBoxNurAnfo"), kvtest::button(*form, "BitBtnMesspunkt")}) {
        SCOPED_TRACE(w->objectName().toStdString());
        // The counters keep growing over the loop, so each control is measured against its own
        // starting values.
        const int fokus = haupt.fokus;
        const qsizetype offen = geoeffnet.size();
        taste(w, Qt::Key_F12);
        EXPECT_EQ(haupt.fokus, fokus + 1);
        taste(w, Qt::Key_F1);
        EXPECT_EQ(geoeffnet.size(), offen + 1);
        EXPECT_TRUE(taste(w, Qt::Key_F10)) << "swallowed";
    }
    ASSERT_FALSE(geoeffnet.isEmpty());
    EXPECT_EQ(geoeffnet.last(), QUrl::fromLocalFile(QFileInfo(HilfeFile()).absoluteFilePath()));
    kvtest::button(*form, "ButtonAbbruch")->click();
    QFile::remove(HilfeFile());
    Documents::setOpener(vorher);
    setMainWindowServices(nullptr);
}
