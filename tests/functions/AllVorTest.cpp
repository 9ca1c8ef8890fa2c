/*
 * Drives the all-red and priority dialog as a user would and checks its limits, locks, messages
 * and what it stores. Each test fills the global records (ALLVOR, PD, AD, AGD) and, where needed,
 * the demand lock in the database, and then opens the form, which edits working copies that temp()
 * and sperre() expose. OK writes the copies back, while cancel, or "Nein" on closing, leaves the
 * stored data as it was. Answers to modal dialogs and message boxes are scripted before the click
 * that brings them up.
 */
#include "inputs/EditorFixture.h"
#include "functions/FormProbe.h"

#include "dialogs/DialogTestSupport.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"

#include "common/MessageHook.h"
#include "dialogs/CopyDVB.h"
#include "dialogs/FClear.h"
#include "dialogs/FlagGrid.h"
#include "functions/AllVor.h"
#include "functions/ProgrammFunktionen.h"
#include "model/ControllerTypes.h"
#include "model/Database.h"
#include "model/DetectorRecords.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/SignalPrograms.h"
#include "text/TextFields.h"
#include "widgets/UpDown.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

using kvtest::ScriptedMessageBoxes;
using namespace MsgBoxAnswer;

namespace {

class AllVorTest : public kvtest::FormTest<TFormAllVor> {
protected:
    // Programs 1 and 3 are released, with cycles of 60 s and 80 s. The dialog therefore has two
    // tabs, and its second tab stands for program index 2, not 1; several tests rely on that gap.
    void SetUp() override
    {
        EditorTest::SetUp();
        setFirmware(12);
        AD.phasenzahl = 8;
        std::memset(AD.ProgDa, 0, sizeof AD.ProgDa);
        AD.ProgDa[0] = AD.ProgDa[2] = 1;
        PD[0].umlaufzeit = 60;
        PD[2].umlaufzeit = 80;
        // Reserve and padding carry a pattern the dialog must hand through unchanged.
        std::memset(ALLVOR, 0x5A, sizeof ALLVOR);
        // The fields the dialog works with get valid values again, since 0x5A in them would be out
        // of range. What is not named here keeps the pattern.
        for (ALLVOR_TYP& r : ALLVOR) {
            std::memset(r.AVAD, 0, sizeof r.AVAD);
            r.SprungInSek = r.HaltepunktInSek = r.AutoDeakt = r.WeiterInSek = 0;
            r.SpringInSek = r.ZSA = r.VorgespLoeschen = 0;
            r.Vorrangschaltung = r.MelderVorJa = 1;
        }
    }
    // Changes just the global controller data, so the tests call it before open().
    static void setFirmware(int version)
    {
        AGD.ATyp = ATypKSL48;
        AGD.KSLVersion = uint8_t(version);
    }
};

TEST_F(AllVorTest, ModeSwitchingZeroesTheOtherFieldsAndOkStoresTheZeros)
{
    ALLVOR[0].WeiterInSek = 12;
    open();
    EXPECT_TRUE(child<QRadioButton>("RadioButtonAllrot")->isChecked());
    EXPECT_EQ(text("MemoWeiterInSek"), QStringLiteral("12"));
    EXPECT_FALSE(memo("MemoInSek")->isEnabled());

    // Choosing the jump mode drops the continue second at once, in the field itself and not just
    // when storing.
    child<QRadioButton>("RadioButtonSpring")->click();
    EXPECT_EQ(text("MemoWeiterInSek"), QStringLiteral("0"));
    EXPECT_FALSE(memo("MemoWeiterInSek")->isEnabled());
    kvtest::typeInto(memo("MemoInSek"), QStringLiteral("30"));
    kvtest::typeInto(memo("MemoInHalte"), QStringLiteral("45"));

    // Going back to all-red clears both jump fields in turn, so the 30 and the 45 typed above are
    // lost.
    child<QRadioButton>("RadioButtonAllrot")->click();
    EXPECT_EQ(text("MemoInSek"), QStringLiteral("0"));
    EXPECT_EQ(text("MemoInHalte"), QStringLiteral("0"));
    child<QRadioButton>("RadioButtonSpring")->click();
    // Just the jump target is entered again. 59 is the highest value a cycle of 60 allows, and the
    // hold point must be stored as 0, not as the earlier 45.
    kvtest::typeInto(memo("MemoInSek"), QStringLiteral("59"));
    click("ButtonOk");
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(ALLVOR[0].SpringInSek, 1);
    EXPECT_EQ(ALLVOR[0].SprungInSek, 59);
    EXPECT_EQ(ALLVOR[0].HaltepunktInSek, 0);
    EXPECT_EQ(ALLVOR[0].WeiterInSek, 0);
}

// The three cycle-second fields against the cycle time: the jump target and continue second
// below it, the hold point up to it, and only 0 without a cycle time.
TEST_F(AllVorTest, LimitsFollowTheCycleTime)
{
    struct Fall {
        const char* name;
        int U;
        const char* feld;
        const char* eingabe;
        bool fehler;
    } faelle[] = {
        {"jump target below the cycle", 60, "MemoInSek", "59", false},
        {"jump target at the cycle", 60, "MemoInSek", "60", true},
        {"hold point at the cycle", 60, "MemoInHalte", "60", false},
        {"hold point beyond", 60, "MemoInHalte", "61", true},
        {"no cycle time, jump target 0", 0, "MemoInSek", "0", false},
        {"no cycle time, hold point 1", 0, "MemoInHalte", "1", true},
        {"not a number", 60, "MemoInHalte", "x", true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The cycle is set before open(), and a fresh form is made for each row, so no row sees
        // the limits or the error state of the one before.
        PD[0].umlaufzeit = f.U;
        // Jump mode, because the fields in this table are disabled in all-red mode.
        ALLVOR[0].SpringInSek = 1;
        open();
        kvtest::typeInto(memo(f.feld), QLatin1String(f.eingabe));
        // The error is raised by the typing alone; the field has not been left yet.
        EXPECT_EQ(form->EinErr(), f.fehler);
        // All four buttons are locked while an entry is in error, cancel among them.
        for (const char* b : {"ButtonKopier", "ButtonClear", "ButtonAbbruch", "ButtonOk"})
            EXPECT_EQ(enabled(b), !f.fehler) << b;
        form.reset();
    }
}

// An entry in error locks the tab change and the close; a step of another field's spin
// button does not clear it, only a valid entry in the field itself does.
TEST_F(AllVorTest, AnErrorLocksTabsAndCloseUntilItsOwnFieldIsValid)
{
    ALLVOR[0].SpringInSek = 1;
    open();
    QTabBar* tabs = child<QTabBar>("TabP");
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Programm 3"));
    // The cycle is 60, so 75 lies beyond the highest jump target of 59.
    kvtest::typeInto(memo("MemoInSek"), QStringLiteral("75"));
    ASSERT_TRUE(form->EinErr());

    // A real mouse click on the tab, as the refusal concerns what the user does; the index has to
    // stay at 0.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    EXPECT_EQ(tabs->currentIndex(), 0);
    // Steps the spin button of a different field. The error belongs to MemoInSek, so a valid value
    // elsewhere must not release the form.
    child<TUpDown>("UpDownDeAkt")->click(true);
    EXPECT_TRUE(form->EinErr());
    form->close();
    EXPECT_TRUE(form->isVisible());

    kvtest::typeInto(memo("MemoInSek"), QStringLiteral("5"));
    EXPECT_FALSE(form->EinErr());
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    EXPECT_EQ(tabs->currentIndex(), 1);
    // Tab 1 is program 3, so the selected program index jumps from 0 to 2.
    EXPECT_EQ(form->pWahl(), 2);
    EXPECT_EQ(form->temp(0).SprungInSek, 5) << "the tab change keeps the edit";
    // Just the start is compared, since the names of program and group may follow in parentheses.
    EXPECT_TRUE(form->windowTitle().startsWith(QStringLiteral("Allrot / Vorrangschaltung: Programm") + IntToAS(3)
                                               + QStringLiteral(" / Gruppe") + IntToAS(1)))
        << form->windowTitle().toStdString();
    // The 5 was in the working copy alone, so the stored record still has its 0.
    click("ButtonAbbruch");
    EXPECT_EQ(ALLVOR[0].SprungInSek, 0) << "cancel writes nothing";
}

// Leaving a cycle-second field checks it against the program's cycle: without a cycle time
// (or, for the jump target and the continue second, with a cycle of 1 s) the field is told so
// and set back to 0; otherwise the range is told and the text stays. The field keeps the focus.
TEST_F(AllVorTest, LeavingACycleSecondFieldChecksItAgainstTheCycle)
{
    const QString keineUmlaufzeit = QStringLiteral("Keine Umlaufzeit eingegeben,\r\nEingabewert ungültig !");
    // danach is the text expected in the field afterwards, and it also decides the rest of the
    // row: "0" means the field was reset, any other text means the entry stays and is still in
    // error. With a cycle of 1 s the continue second could be nothing but 0, so it is treated like
    // a missing cycle time.
    struct Fall {
        const char* name;
        int U;
        bool sprung;
        const char* feld;
        const char* eingabe;
        QString meldung;
        QString caption;
        const char* danach;
        const char* screenshot = nullptr;
    } faelle[] = {
        {"jump target without cycle time", 0, true, "MemoInSek", "5", keineUmlaufzeit, QStringLiteral("Fehler"), "0",
         "TFormAllVor_KeineUmlaufzeit"},
        {"hold point without cycle time", 0, true, "MemoInHalte", "1", keineUmlaufzeit, QStringLiteral("Fehler"), "0"},
        {"continue second with a cycle of 1 s", 1, false, "MemoWeiterInSek", "1", keineUmlaufzeit,
         QStringLiteral("Fehler"), "0"},
        {"jump target beyond a cycle of 60", 60, true, "MemoInSek", "75", QStringLiteral("Eingabe muß 0 bis 59 sein"),
         QStringLiteral("Ungültiger Wert"), "75", "TFormAllVor_Bereich"},
        {"hold point beyond a cycle of 60", 60, true, "MemoInHalte", "61", QStringLiteral("Eingabe muß 0 bis 60 sein"),
         QStringLiteral("Ungültiger Wert"), "61"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        PD[0].umlaufzeit = f.U;
        // Selects the mode in which the field of this row is enabled.
        ALLVOR[0].SpringInSek = f.sprung;
        open();
        QPlainTextEdit* m = memo(f.feld);
        kvtest::typeInto(m, QLatin1String(f.eingabe));
        ASSERT_TRUE(form->EinErr());
        // The entry is already in error before this; the message comes when the focus is to move
        // on to the check box.
        kvtest::leaveWithMessage(*form, m, child<QCheckBox>("CBVorrang"), f.meldung, f.caption,
                                 QLatin1String(f.screenshot));
        EXPECT_EQ(m->toPlainText(), QLatin1String(f.danach));
        const bool zurueckgesetzt = QLatin1String(f.danach) == QLatin1String("0");
        EXPECT_EQ(form->EinErr(), !zurueckgesetzt);
        // After a reset the form is valid again and OK works, which allows a check of what gets
        // stored. In the other rows the buttons are still locked, so the form is simply destroyed.
        if (zurueckgesetzt) {
            click("ButtonOk");
            EXPECT_FALSE(form->isVisible());
            EXPECT_EQ(ALLVOR[0].SprungInSek, 0) << "no wrong value is kept";
            EXPECT_EQ(ALLVOR[0].HaltepunktInSek, 0);
            EXPECT_EQ(ALLVOR[0].WeiterInSek, 0);
        }
        form.reset();
    }
}

// The jump target reads "Sprung in Sekunde" [field] "Sekunde", the label enabled with it.
TEST_F(AllVorTest, TheJumpTargetIsFollowedByItsSecondLabel)
{
    open();
    QLabel* sekunde = child<QLabel>("LabelSpring");
    ASSERT_NE(sekunde, nullptr);
    EXPECT_EQ(sekunde->text(), QStringLiteral("Sekunde"));
    EXPECT_GT(sekunde->x(), child<TUpDown>("UpDownInSek")->geometry().right());
    // Dividing by 10 compares rows roughly: tops at 132 and 138 both give 13, so a few pixels
    // between label and field do not matter unless they cross a multiple of ten.
    EXPECT_EQ(sekunde->y() / 10, memo("MemoInSek")->y() / 10) << "on the row of the jump target";
    EXPECT_FALSE(sekunde->isEnabled()) << "all-red mode";
    child<QRadioButton>("RadioButtonSpring")->click();
    EXPECT_TRUE(sekunde->isEnabled());
    click("ButtonAbbruch");
}

// Program and group are named in the caption, each name once in parentheses.
TEST_F(AllVorTest, TheCaptionNamesProgramAndGroup)
{
    // Names go into index 0 of both tables because the form opens on program 1 and group 1.
    PutString32(QStringLiteral("Morgen"), PROGBEZ[0]);
    PutString10(QStringLiteral("K1"), SigGrpStamm[0].Bezeichnung);
    open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Allrot / Vorrangschaltung: Programm  1 (Morgen) / Gruppe  1 (K1)"));
    click("ButtonAbbruch");
}

// Both grids edit the same value per input, 0 for neither, 1 for activating and 2 for
// deactivating, so an input cannot be both. The two directions differ: a tick for deactivation is
// refused while the input activates, but a tick for activation replaces a deactivation.
TEST_F(AllVorTest, GridTicksExcludeEachOtherAndColumnsBeyondTheLimitAreInert)
{
    open();
    auto* akt = child<TFlagGrid>("GridAkt");
    auto* deakt = child<TFlagGrid>("GridDeAkt");
    // Space toggles before any press.
    akt->setFocus();
    // The column comes first and the row second; column 3 is input 3, stored at index 2 of AVAD.
    ASSERT_TRUE(akt->setCurrentCell(3, 1));
    QTest::keyClick(akt, Qt::Key_Space);
    EXPECT_EQ(form->temp(0).AVAD[2], 1);
    deakt->setFocus();
    ASSERT_TRUE(deakt->setCurrentCell(3, 1));
    QTest::keyClick(deakt, Qt::Key_Space);
    EXPECT_EQ(form->temp(0).AVAD[2], 1) << "an activating input cannot deactivate";
    akt->setFocus();
    // The second press takes the activation back to 0, and just then does the other grid accept
    // its tick and store 2.
    QTest::keyClick(akt, Qt::Key_Space);
    deakt->setFocus();
    QTest::keyClick(deakt, Qt::Key_Space);
    EXPECT_EQ(form->temp(0).AVAD[2], 2);
    akt->setFocus();
    QTest::keyClick(akt, Qt::Key_Space);
    EXPECT_EQ(form->temp(0).AVAD[2], 1) << "activation clears the deactivation";

    EXPECT_EQ(akt->maxCol(), std::min(GetGrpTypLimit(AGD), 24));
    // With all 24 columns in use there is none beyond the limit to try.
    if (akt->maxCol() < 24) {
        EXPECT_FALSE(akt->setCurrentCell(akt->maxCol() + 1, 1));
    }
}

TEST_F(AllVorTest, OkKeepsReserveAndPaddingOfEveryRecord)
{
    // Twelve records, which has to match the length of ALLVOR because the whole array is copied
    // in.
    auto vorher = std::make_unique<ALLVOR_TYP[]>(12);
    std::memcpy(vorher.get(), ALLVOR, sizeof ALLVOR);
    open();
    child<QRadioButton>("RadioButtonSpring")->click();
    kvtest::typeInto(memo("MemoInSek"), QStringLiteral("7"));
    click("ButtonOk");
    // The two edits are repeated on the copy. The byte comparison then covers everything else,
    // including the 0x5A in reserve and padding, so a form that rebuilt its records field by field
    // would fail.
    vorher[0].SpringInSek = 1;
    vorher[0].SprungInSek = 7;
    EXPECT_EQ(std::memcmp(vorher.get(), ALLVOR, sizeof ALLVOR), 0);
}

// Below the firmware gate the demand lock shows 0 and is not taken from the field; copying
// and OK still carry the stored values.
TEST_F(AllVorTest, DemandLockBelowTheGateIsShownAsZeroButKept)
{
    struct Fall {
        const char* name;
        int version;
        bool frei;
    } faelle[] = {{"7.2x", 12, true}, {"7.1x", 11, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        setFirmware(f.version);
        // The lock lives in its own database record beside ALLVOR and is therefore saved there
        // before the form opens.
        EAllRotVorrangschaltungData daten;
        daten.Anforderungssperre[0] = 42;
        host.database()->SaveData(&daten);
        // With a jump target of 0 the copy cannot be refused on account of the target's cycle.
        ALLVOR[0].SprungInSek = 0;
        open();
        EXPECT_EQ(text("MemoAnforderungssperre"), f.frei ? QStringLiteral("42") : QStringLiteral("0"));
        EXPECT_EQ(enabled("MemoAnforderungssperre"), f.frei);

        kvtest::ScriptedDialogs dialoge;
        // The one entry in the list is program 3: the source itself is not offered. The handler
        // has to be registered before the click, because the copy dialog is modal.
        dialoge.expect(QStringLiteral("FormCopyDVB"), [](QDialog& d) {
            auto* liste = d.findChild<QListWidget*>(QStringLiteral("ListBox"));
            ASSERT_EQ(liste->count(), 1);
            liste->item(0)->setSelected(true);
            static_cast<TFormCopyDVB&>(d).ButtonOkClick();
        });
        click("ButtonKopier");
        EXPECT_EQ(dialoge.pending(), 0);
        // The copy takes the stored 42 even where the field shows 0, so below the gate the display
        // and the working value differ on purpose.
        EXPECT_EQ(form->sperre(2), 42);
        click("ButtonOk");
        // Loaded into a new object, so the check sees what the database holds and not the values
        // set up above.
        EAllRotVorrangschaltungData gespeichert;
        host.database()->LoadData(&gespeichert);
        EXPECT_EQ(gespeichert.Anforderungssperre[0], 42);
        EXPECT_EQ(gespeichert.Anforderungssperre[2], 42);
        form.reset();
    }
}

TEST_F(AllVorTest, CopyRefusesAJumpTargetBeyondTheTargetsCycle)
{
    struct Fall {
        const char* name;
        int umlaufZiel;
        bool kopiert;
    } faelle[] = {{"cycle 70", 70, false}, {"cycle exactly 80", 80, true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A cycle of 100 makes the 80 a valid jump target in the source program, which leaves the
        // target's cycle as the single thing that decides.
        PD[0].umlaufzeit = 100;
        PD[2].umlaufzeit = f.umlaufZiel;
        ALLVOR[0].SpringInSek = 1;
        ALLVOR[0].SprungInSek = 80;
        open();
        kvtest::ScriptedDialogs dialoge;
        dialoge.expect(QStringLiteral("FormCopyDVB"), [](QDialog& d) {
            d.findChild<QListWidget*>(QStringLiteral("ListBox"))->item(0)->setSelected(true);
            static_cast<TFormCopyDVB&>(d).ButtonOkClick();
        });
        ScriptedMessageBoxes boxes;
        // A message is expected just for the refusal: 80 is greater than 70, while 80 against a
        // cycle of exactly 80 is copied.
        if (!f.kopiert)
            boxes.expectText(QStringLiteral("Programm 3 wurde nicht kopiert, weil\r\ndas Sprungziel grösser als der Umlauf ist."),
                             Ok);
        click("ButtonKopier");
        EXPECT_EQ(boxes.pending(), 0);
        // After a refusal the working record of program 3 still has the 0 from the set-up.
        EXPECT_EQ(form->temp(2).SprungInSek, f.kopiert ? 80 : 0);
        click("ButtonAbbruch");
        form.reset();
    }
}

TEST_F(AllVorTest, WithoutAReleasedProgramTheDialogRefusesToOpen)
{
    std::memset(AD.ProgDa, 0, sizeof AD.ProgDa);
    ScriptedMessageBoxes boxes;
    boxes.expect(5921, Ok);
    // Built and shown by hand instead of through open(), since here the form is expected not to
    // become visible.
    form = std::make_unique<TFormAllVor>();
    form->show();
    // Lets queued events run first, so that a close the form has merely scheduled is done before
    // its visibility is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(AllVorTest, Screenshot)
{
    // One activating and one deactivating input, so the picture shows a mark in each grid.
    ALLVOR[0].AVAD[0] = 1;
    ALLVOR[0].AVAD[4] = 2;
    ALLVOR[0].WeiterInSek = 15;
    open();
    kvtest::saveScreenshot(form.get(), QStringLiteral("TFormAllVor"));
    click("ButtonAbbruch");
}

} // namespace

namespace {

// The demand lock is kept beside the all-red records: changed by a program tab change that
// takes a typed lock in, by a copy or by a clear, it counts as an edit, so Esc and the close
// box ask whether to take it over even where every field shows what it showed at the start;
// "Nein" closes and stores nothing.
TEST_F(AllVorTest, AChangedDemandLockAloneMakesEscAndTheCloseBoxAsk)
{
    // The clear dialog is reached through the global FormClear, which points to this local object
    // for as long as the test runs.
    TFormClear clear;
    FormClear = &clear;
    const auto waehle = [](QDialog& d) {
        d.findChild<QListWidget*>(QStringLiteral("ListBox"))->item(0)->setSelected(true);
        static_cast<TFormCopyDVB&>(d).ButtonOkClick();
    };
    // Three ways of changing the lock alone. The functions take the scripted dialogs as an
    // argument because two of the three bring up a modal dialog that must be answered.
    const struct {
        const char* name;
        std::function<void(kvtest::ScriptedDialogs&)> aendern;
    } faelle[] = {
        {"a lock typed in, then another program's tab",
         [this](kvtest::ScriptedDialogs&) {
             // Typing is not yet enough: the value moves from the field into the working copy on
             // the tab change, after which sperre(0) is 17.
             kvtest::typeInto(memo(QStringLiteral("MemoAnforderungssperre")), QStringLiteral("17"));
             QTabBar* tabs = child<QTabBar>(QStringLiteral("TabP"));
             QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
             ASSERT_EQ(form->pWahl(), 2);
             EXPECT_EQ(form->sperre(0), 17);
         }},
        {"a lock copied to another program",
         [this, waehle](kvtest::ScriptedDialogs& dialoge) {
             dialoge.expect(QStringLiteral("FormCopyDVB"), waehle);
             QTest::mouseClick(child<QPushButton>(QStringLiteral("ButtonKopier")), Qt::LeftButton);
             EXPECT_EQ(form->sperre(2), 42);
         }},
        {"a lock cleared",
         [this, &clear](kvtest::ScriptedDialogs& dialoge) {
             // Works on the captured object and not on the dialog passed in, as the list of check
             // boxes is a member of TFormClear.
             dialoge.expect(QStringLiteral("FormClear"), [&clear](QDialog&) {
                 clear.items()[0]->setChecked(true);
                 clear.ButtonOkClick();
             });
             QTest::mouseClick(child<QPushButton>(QStringLiteral("ButtonClear")), Qt::LeftButton);
             EXPECT_EQ(form->sperre(0), 0);
         }},
    };
    for (const auto& f : faelle) {
        // Both ways out are tried for each change, six runs in all, because Esc and the close box
        // reach the form by different events.
        for (const bool esc : {true, false}) {
            SCOPED_TRACE(std::string(f.name) + (esc ? ", Esc" : ", the close box"));
            // Every record already as a clear leaves it, so only the lock can change.
            for (ALLVOR_TYP& r : ALLVOR)
                ProgrammFunktionen::AllVorLeeren(r);
            // 42 is saved anew for each run. Being different from 0 and from 17, it makes the
            // typed lock, the copy and the clear each a real change.
            EAllRotVorrangschaltungData daten;
            daten.Anforderungssperre[0] = 42;
            host.database()->SaveData(&daten);
            // A copy of the bytes, taken before the form opens, against which the records are
            // compared after the refusal.
            const QByteArray vorher(reinterpret_cast<const char*>(ALLVOR), sizeof ALLVOR);
            open();
            kvtest::ScriptedDialogs dialoge;
            f.aendern(dialoge);
            EXPECT_EQ(dialoge.pending(), 0);
            ScriptedMessageBoxes boxes;
            boxes.expect(14404, Nein);
            // The key goes to the widget that has the focus, as it would from the keyboard, and to
            // the form itself if none has it.
            if (esc)
                QTest::keyClick(form->focusWidget() ? form->focusWidget() : form.get(), Qt::Key_Escape);
            else
                form->close();
            EXPECT_EQ(boxes.pending(), 0) << "asked";
            EXPECT_FALSE(form->isVisible());
            EAllRotVorrangschaltungData gespeichert;
            host.database()->LoadData(&gespeichert);
            EXPECT_EQ(gespeichert.Anforderungssperre[0], 42) << "Nein stores nothing";
            // Program 3 started with a lock of 0, so a 42 here would mean that the copy had been
            // stored despite "Nein".
            EXPECT_EQ(gespeichert.Anforderungssperre[2], 0);
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(ALLVOR), sizeof ALLVOR), vorher);
            form.reset();
        }
    }
    // The local dialog is about to be destroyed, so the global pointer must not keep its address.
    FormClear = nullptr;
}

} // namespace
