/*
 * Checks the TFormPwD_VTR dialog, its printout and the check of the whole data set that judges the
 * change seconds entered there. The dialog edits a working copy of the global record PWVTR_DAT,
 * seen through temp(); OK runs its checks in order and then writes the record, while a failed
 * check or an entry in error leaves it alone. Globals are filled before the form is shown, because
 * it takes its limits and values from them. The last test carries seconds through the dialog into
 * PruefeAlles and reads the error list.
 */
#include "inputs/EditorFixture.h"

#include "dialogs/DialogTestSupport.h"
#include "functions/FormProbe.h"
#include "support/PdfTools.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"

#include "checks/DataSetChecks.h"
#include "checks/ErrorList.h"
#include "checks/PruefeAlles.h"
#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "dialogs/FlagGrid.h"
#include "functions/PwD_VTR.h"
#include "model/ControllerTypes.h"
#include "model/DataSet.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/SignalPrograms.h"
#include "printing/Printer.h"
#include "text/TextFields.h"
#include "widgets/UpDown.h"

#include <QCheckBox>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

using kvtest::ScriptedMessageBoxes;
using namespace MsgBoxAnswer;

namespace {

// Index 0 of a pair stands for programs 1 and 2, index 1 for programs 3 and 4; PAN and PAB are
// indexed by input first and then by pair. Widget names carry program numbers instead: MemoVon1
// and MemoVon3 edit VONP13[0] and VONP13[1], MemoNach2 edits NACH24[0], MemoZeit3 edits PZEIT[1].
class PwD_VTRTest : public kvtest::FormTest<TFormPwD_VTR> {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // Kept for TearDown, since InitWar outlives the test.
        initWarVorher = InitWar;
        InitWar = true;
        AGD.ATyp = 1;
        AGD.VTRVersion = 2;
        std::memset(AD.ProgDa, 0, sizeof AD.ProgDa);
        // Programs 1 to 4 are released with cycles of 70, 80, 90 and 100. The different lengths
        // show which program bounds a field.
        for (int p = 0; p < 4; ++p) {
            AD.ProgDa[p] = 1;
            PD[p].umlaufzeit = 70 + 10 * p;
        }
        // Has to come before the firmware and padding bytes are set, or it would wipe them.
        std::memset(&PWVTR_DAT, 0, sizeof PWVTR_DAT);
        // The firmware byte and the padding travel unchanged.
        PWVTR_DAT.VTRVersion = 2;
        PWVTR_DAT.pad91[0] = 0x5A;
    }
    void TearDown() override
    {
        // The form is destroyed while InitWar still has the value the test ran with.
        form.reset();
        InitWar = initWarVorher;
        FormTest::TearDown();
    }
    // The four change seconds of pair k.
    static void wechselpunkte(int k, int s)
    {
        // VONP13 to NACH24 is the way there, VONP24 to NACH13 the way back. All four get the same
        // second, so a test can then set a single one to 0 to make the pair incomplete.
        PWVTR_DAT.VONP13[k] = PWVTR_DAT.NACH24[k] = PWVTR_DAT.VONP24[k] = PWVTR_DAT.NACH13[k] = s;
    }

    bool initWarVorher = false;
};

// The checks of OK in their order; only the first failing one is told, and then nothing is
// stored. A successful OK writes the 92 bytes of the record and nothing else.
TEST_F(PwD_VTRTest, OkChecksInTheirOrderAndWritesTheWholeRecordOnly)
{
    // daten fills the record before the dialog opens; meldung is the message expected at OK.
    struct Fall {
        const char* name;
        std::function<void()> daten;
        int meldung; // 0: stored
    } faelle[] = {
        {"trigger 1 -> 2, a change second missing",
         [] {
             // Second 0 counts as missing. The case has no log-off either, yet 6206 is expected,
             // so the change seconds are checked before the log-off.
             PWVTR_DAT.PAN[0][0] = 1;
             wechselpunkte(0, 5);
             PWVTR_DAT.NACH24[0] = 0;
         },
         6206},
        {"trigger 1 -> 2, no log-off",
         [] {
             PWVTR_DAT.PAN[0][0] = 1;
             wechselpunkte(0, 5);
         },
         6207},
        {"both pairs incomplete: the first pair is told",
         [] {
             // Both pairs have a trigger and no seconds. One message, that of the first pair,
             // shows that checking ends at the first failure.
             PWVTR_DAT.PAN[0][0] = 1;
             PWVTR_DAT.PAN[1][1] = 1;
         },
         6206},
        {"pair 1 -> 2 complete by a log-off input, pair 3 -> 4 incomplete",
         [] {
             // The log-off can come from another input than the trigger: here input 1 triggers and
             // input 3 logs off. The first pair passes, so the checks go on to the second and find
             // VONP24 missing.
             PWVTR_DAT.PAN[0][0] = 1;
             PWVTR_DAT.PAB[2][0] = 1;
             wechselpunkte(0, 5);
             PWVTR_DAT.PAN[3][1] = 1;
             wechselpunkte(1, 6);
             PWVTR_DAT.VONP24[1] = 0;
         },
         6208},
        {"trigger 3 -> 4, no log-off",
         [] {
             PWVTR_DAT.PAN[3][1] = 1;
             wechselpunkte(1, 6);
         },
         6209},
        {"trigger 3 -> 4 with a log-off second",
         [] {
             // A log-off second makes the pair complete without any log-off input.
             PWVTR_DAT.PAN[3][1] = 1;
             wechselpunkte(1, 6);
             PWVTR_DAT.PZEIT[1] = 40;
         },
         0},
        {"program 3 not released: its triggers are not checked",
         [] {
             // With program 3 released, this trigger without change seconds would be refused.
             AD.ProgDa[2] = 0;
             PWVTR_DAT.PAN[3][1] = 1;
         },
         0},
        {"nothing set", [] {}, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Releases and record are set up again in each pass, because a case may withdraw a release
        // and a successful OK has stored its edit.
        for (int p = 0; p < 4; ++p)
            AD.ProgDa[p] = 1;
        std::memset(&PWVTR_DAT, 0, sizeof PWVTR_DAT);
        PWVTR_DAT.VTRVersion = 2;
        PWVTR_DAT.pad91[0] = 0x5A;
        f.daten();
        // Taken after the case's data are in place and before the dialog opens, so a later
        // difference comes from the dialog.
        auto vorher = std::make_unique<SAVE_TYP>();
        SaveAll(*vorher);
        open();
        // The edit the OK carries: re-demand of pair 1 -> 2.
        child<QCheckBox>(QStringLiteral("CheckBox1"))->setChecked(true);
        {
            ScriptedMessageBoxes boxes;
            if (f.meldung)
                boxes.expect(f.meldung, Ok);
            else
                boxes.expect(6230, Ok); // the re-demand flag alone is data
            click("ButtonOk");
            EXPECT_EQ(boxes.pending(), 0);
            if (!boxes.shown().empty()) {
                EXPECT_EQ(boxes.shown()[0].caption, f.meldung ? QStringLiteral("Fehler") : QStringLiteral("Information !"));
            }
        }
        auto nachher = std::make_unique<SAVE_TYP>();
        SaveAll(*nachher);
        if (f.meldung) {
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(std::memcmp(vorher.get(), nachher.get(), sizeof(SAVE_TYP)), 0) << "nothing stored";
        } else {
            EXPECT_FALSE(form->isVisible());
            EXPECT_EQ(PWVTR_DAT.Nachforder1, 1);
            EXPECT_EQ(PWVTR_DAT.pad91[0], 0x5A);
            EXPECT_EQ(PWVTR_DAT.VTRVersion, 2);
            // The new record is copied into the old snapshot first. Any difference that remains
            // lies in another part of the data set.
            vorher->PWVTR_DAT = PWVTR_DAT;
            EXPECT_EQ(std::memcmp(vorher.get(), nachher.get(), sizeof(SAVE_TYP)), 0) << "only the record changed";
        }
        form.reset();
    }
}

// The information about the firmware follows a successful OK only when data are set.
TEST_F(PwD_VTRTest, FirmwareNoteOnlyWithData)
{
    open();
    {
        // No answer is queued: an empty record has to be stored without the note.
        ScriptedMessageBoxes boxes;
        click("ButtonOk");
    }
    EXPECT_FALSE(form->isVisible());
    // OK has merely hidden the form, so the same object can be shown again for the second half.
    kvtest::showActive(*form);
    // The number in MemoZeit3 is the first program of the pair, so the 7 arrives in PZEIT[1]. This
    // one value already counts as data and brings up message 6230.
    kvtest::typeInto(memo(QStringLiteral("MemoZeit3")), QStringLiteral("7"));
    ScriptedMessageBoxes boxes;
    boxes.expect(6230, Ok);
    click("ButtonOk");
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(PWVTR_DAT.PZEIT[1], 7);
}

// Each entry is checked against its bounding program's cycle while it is typed, and aloud
// when it is left; a wrong entry locks the buttons and the other arrows.
TEST_F(PwD_VTRTest, EntriesAreCheckedAgainstTheirBoundingProgram)
{
    // The limits are the fixture's cycles. MemoVon1 is bounded by program 1 with 70, so 75 is too
    // large. MemoZeit3 is bounded by program 4 with 100, not by program 3 with 90, and 101 is the
    // first value beyond it.
    struct Fall {
        const char* name;
        const char* memo;
        const char* eingabe;
        int text;         // message when left
        const char* inhalt; // its text, when it has placeholders
    } faelle[] = {
        {"beyond program 1's cycle", "MemoVon1", "75", 6203, nullptr},
        {"empty", "MemoNach1", "", 6204, nullptr},
        {"a minus sign", "MemoVon1", "-5", 0, "Eingabe muß 0 bis 70 sein"},
        {"beyond program 4's cycle", "MemoZeit3", "101", 6203, nullptr},
    };
    open();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QPlainTextEdit* m = memo(QLatin1String(f.memo));
        kvtest::typeOver(m, QLatin1String(f.eingabe));
        // Typing alone sets the error state; the message follows when the field is left.
        EXPECT_TRUE(form->EinErr());
        for (const char* b : {"ButtonOk", "ButtonAbbruch", "ButtonClear"})
            EXPECT_FALSE(enabled(QLatin1String(b))) << b;
        EXPECT_FALSE(enabled(QStringLiteral("UpDownNach2")));
        // The arrows of the wrong field itself stay usable, so the value can be corrected with
        // them too.
        EXPECT_TRUE(enabled(QLatin1String(QByteArray(f.memo).replace("Memo", "UpDown"))));
        {
            ScriptedMessageBoxes boxes;
            if (f.inhalt)
                boxes.expectText(QString::fromUtf8(f.inhalt), Ok);
            else
                boxes.expect(f.text, Ok);
            // Taking the focus away sets off the check on leaving, and processEvents runs what it
            // has queued while the scripted answer still exists.
            child<QWidget>(QStringLiteral("MemoVon2"))->setFocus();
            QCoreApplication::processEvents();
            EXPECT_EQ(boxes.pending(), 0);
            ASSERT_FALSE(boxes.shown().empty());
            // A missing entry is captioned as an error, an entry out of range or unreadable as an
            // invalid value.
            EXPECT_EQ(boxes.shown()[0].caption, f.text == 6204 ? QStringLiteral("Fehler") : QStringLiteral("Ungültiger Wert"));
        }
        EXPECT_EQ(form->focusWidget(), m) << "the focus comes back";
        kvtest::showActive(*form); // the box had taken the activation
        // 0 is valid in each of these fields, so the next case starts without an error.
        kvtest::typeInto(m, QStringLiteral("0"));
        EXPECT_FALSE(form->EinErr());
        EXPECT_TRUE(enabled(QStringLiteral("ButtonOk")));
    }
    kvtest::typeInto(memo(QStringLiteral("MemoVon1")), QStringLiteral("70"));
    EXPECT_FALSE(form->EinErr()) << "the cycle time itself is allowed";
}

// With an entry in error neither OK nor the close box store anything, and the dialog stays.
TEST_F(PwD_VTRTest, AnEntryInErrorStoresNothing)
{
    PWVTR_DAT.VONP13[0] = 20;
    open();
    // Program 1's cycle is 70, so 99 sets the error state.
    kvtest::typeInto(memo(QStringLiteral("MemoVon1")), QStringLiteral("99"));
    ASSERT_TRUE(form->EinErr());
    {
        ScriptedMessageBoxes boxes; // no question, no message
        form->close();
        // Called directly, because the disabled button would not pass a click on.
        form->ButtonOkClick();
    }
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(PWVTR_DAT.VONP13[0], 20);

    // "Ja" whose checks fail keeps the dialog open too.
    kvtest::typeInto(memo(QStringLiteral("MemoVon1")), QStringLiteral("30"));
    child<TFlagGrid>(QStringLiteral("GridAnf1"))->setFocus();
    QCoreApplication::processEvents();
    auto* grid = child<TFlagGrid>(QStringLiteral("GridAnf1"));
    // Columns count from 0 in these grids and row 0 is the header, so cell (0, 1) is input 1 and
    // lands in PAN[0][0].
    ASSERT_TRUE(grid->setCurrentCell(0, 1));
    QTest::keyClick(grid, Qt::Key_Space);
    {
        ScriptedMessageBoxes boxes;
        // The close box asks first, and Ja leads into the checks of OK. The new trigger needs all
        // four change seconds; besides the 30 just typed they are still 0, hence 6206.
        boxes.expect(14404, Ja);
        boxes.expect(6206, Ok);
        form->close();
        EXPECT_EQ(boxes.pending(), 0);
    }
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(PWVTR_DAT.VONP13[0], 20);
    EXPECT_EQ(PWVTR_DAT.PAN[0][0], 0);
}

// A trigger blocks the log-off of the same input and pair; the controller type limits the
// columns; the caption names the selected input's group.
TEST_F(PwD_VTRTest, GridsBlockEachOtherAndStopAtTheGroupLimit)
{
    AGD.VTRVersion = 0; // four groups
    // Index 4 is group 5, one beyond the four groups, so its name can appear in the caption only
    // after the version has been raised.
    PutString10(QStringLiteral("Fuss"), SigGrpStamm[4].Bezeichnung);
    open();
    auto* anf = child<TFlagGrid>(QStringLiteral("GridAnf1"));
    auto* ab = child<TFlagGrid>(QStringLiteral("GridAb1"));
    auto* anf3 = child<TFlagGrid>(QStringLiteral("GridAnf3"));
    // maxCol is a number of columns while the cells count from 0: with four groups, column 3 is
    // the last and column 4 is refused.
    EXPECT_EQ(anf->maxCol(), 4);
    EXPECT_FALSE(anf->setCurrentCell(4, 1)) << "column 5 beyond the limit";
    anf->setFocus();
    ASSERT_TRUE(anf->setCurrentCell(2, 1));
    QTest::keyClick(anf, Qt::Key_Space);
    EXPECT_EQ(form->temp().PAN[2][0], 1);
    ab->setFocus();
    ASSERT_TRUE(ab->setCurrentCell(2, 1));
    QTest::keyClick(ab, Qt::Key_Space);
    QTest::mouseDClick(ab->viewport(), Qt::LeftButton, {}, ab->cellRect(2, 1).center());
    EXPECT_EQ(form->temp().PAB[2][0], 0) << "blocked by the trigger";
    // Input 2 has no trigger in this pair, so the same double click sets its log-off.
    QTest::mouseDClick(ab->viewport(), Qt::LeftButton, {}, ab->cellRect(1, 1).center());
    EXPECT_EQ(form->temp().PAB[1][0], 1);
    QTest::mouseDClick(ab->viewport(), Qt::LeftButton, {}, ab->cellRect(1, 0).center());
    EXPECT_EQ(form->temp().PAB[1][0], 1) << "a header cell toggles nothing";
    // The same input in the other pair goes to PAN[2][1]; the entries of pair 1 and 2 do not block
    // it.
    anf3->setFocus();
    ASSERT_TRUE(anf3->setCurrentCell(2, 1));
    QTest::keyClick(anf3, Qt::Key_Space);
    EXPECT_EQ(form->temp().PAN[2][1], 1) << "the other pair is free";

    EXPECT_EQ(form->windowTitle(), QStringLiteral("Programmwechsel auf Anforderung : Gruppe3"));
    AGD.VTRVersion = 2;
    // Hiding and showing makes the form take up the higher version. Column 4 can then be reached,
    // and the caption shows group 5 with its name.
    form->hide();
    kvtest::showActive(*form);
    ASSERT_TRUE(anf->setCurrentCell(4, 1));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Programmwechsel auf Anforderung : Gruppe5 (Fuss)"));
}

// Without programs 3 and 4 the lower pair is disabled; seconds of programs without a cycle
// are shown as 0.
TEST_F(PwD_VTRTest, PairsFollowTheReleasedProgramsAndCycles)
{
    // Withdrawing program 3 is enough to disable the lower pair, although program 4 is still
    // released.
    AD.ProgDa[2] = 0;
    // Without a cycle for program 2 the stored 33 cannot be a valid second in it: the field shows
    // 0, and OK then stores that 0. VONP13[0] is bounded by program 1 and keeps its 12.
    PD[1].umlaufzeit = 0;
    PWVTR_DAT.NACH24[0] = 33;
    PWVTR_DAT.VONP13[0] = 12;
    PWVTR_DAT.VONP13[1] = 95; // beyond program 3's cycle, but the pair is not in use
    open();
    for (const char* name : {"GridAnf3", "GridAb3", "MemoVon3", "UpDownNach4", "CheckBox2"})
        EXPECT_FALSE(enabled(QLatin1String(name))) << name;
    for (const char* name : {"GridAnf1", "GridAb1", "MemoVon1", "UpDownNach2", "CheckBox1", "ButtonOk"})
        EXPECT_TRUE(enabled(QLatin1String(name))) << name;
    EXPECT_EQ(memo(QStringLiteral("MemoNach2"))->toPlainText(), QStringLiteral("0"));
    EXPECT_EQ(memo(QStringLiteral("MemoVon1"))->toPlainText(), QStringLiteral("12"));
    EXPECT_EQ(memo(QStringLiteral("MemoVon3"))->toPlainText(), QStringLiteral("95"));
    EXPECT_EQ(child<TUpDown>(QStringLiteral("UpDownVon1"))->max(), 70);
    // 95 is beyond program 3's cycle of 90 but raises no error in a disabled pair, and OK carries
    // it through unchanged instead of clearing it.
    EXPECT_FALSE(form->EinErr());
    ScriptedMessageBoxes boxes;
    // No trigger is set, so the checks of OK have nothing to refuse; the seconds that are left
    // count as data and bring up the note.
    boxes.expect(6230, Ok);
    click("ButtonOk");
    EXPECT_EQ(PWVTR_DAT.NACH24[0], 0);
    EXPECT_EQ(PWVTR_DAT.VONP13[1], 95);
}

// Clearing acts on the working copy: the widgets go to 0 while PWVTR_DAT keeps its values. The OK
// that follows stores an empty record in which the firmware byte and the padding byte survive,
// since the byte comparison at the end includes both.
TEST_F(PwD_VTRTest, ClearKeepsTheFirmwareByteUntilOk)
{
    PWVTR_DAT.PAN[1][0] = 1;
    PWVTR_DAT.PAB[5][1] = 1;
    PWVTR_DAT.PZEIT[0] = 9;
    PWVTR_DAT.Nachforder2 = 1;
    open();
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(14402, Ja);
        click("ButtonClear");
        EXPECT_EQ(boxes.pending(), 0);
    }
    EXPECT_EQ(memo(QStringLiteral("MemoZeit1"))->toPlainText(), QStringLiteral("0"));
    EXPECT_FALSE(child<QCheckBox>(QStringLiteral("CheckBox2"))->isChecked());
    EXPECT_EQ(PWVTR_DAT.PZEIT[0], 9) << "stored only at OK";
    {
        // Nothing is set any more, so OK has to finish without the firmware note.
        ScriptedMessageBoxes boxes;
        click("ButtonOk");
    }
    PWVTR_TYP leer = {};
    leer.VTRVersion = 2;
    leer.pad91[0] = 0x5A;
    EXPECT_EQ(std::memcmp(&PWVTR_DAT, &leer, sizeof leer), 0);
}

// One page per copy, 0 taken as 1; the stored record, never the open edit.
TEST_F(PwD_VTRTest, PrintoutPagesAndValues)
{
    PWVTR_DAT.PAN[0][0] = 1;
    // Input 12 lies outside the four groups chosen below. Its mark must be printed all the same
    // and gives two X together with the trigger of input 1.
    PWVTR_DAT.PAB[11][1] = 1;
    PWVTR_DAT.VONP13[0] = 5;
    PWVTR_DAT.NACH24[0] = 12;
    PWVTR_DAT.PZEIT[1] = 40;
    PWVTR_DAT.Nachforder1 = 1;
    AGD.VTRVersion = 0; // four groups: the printout still shows twelve columns
    open();
    // The typed 66 stays in the working copy; the sentence expected below still names second 005.
    kvtest::typeInto(memo(QStringLiteral("MemoVon1")), QStringLiteral("66"));
    for (int kopien : {0, 3}) {
        SCOPED_TRACE(kopien);
        kvtest::TRecordingPrinter printer = kvtest::TRecordingPrinter::a4(false);
        form->SetKopieen(kopien);
        form->Drucken(printer);
        ASSERT_EQ(printer.pages().size(), size_t(kopien == 0 ? 1 : kopien));
        const QStringList t = printer.texts(0);
        EXPECT_TRUE(t.contains(QStringLiteral("Programmwechsel auf Anforderung VTR")));
        EXPECT_TRUE(t.contains(QStringLiteral("Nachfordern: ja")));
        EXPECT_TRUE(t.contains(QStringLiteral("Nachfordern: nein")));
        EXPECT_TRUE(t.contains(QStringLiteral("Wechsel von Programm 1 aus Sekunde 005 in Sekunde 012 Programm 2")));
        EXPECT_TRUE(t.contains(QStringLiteral("oder in Sekunde 040")));
        EXPECT_EQ(t.count(QStringLiteral("X")), 2);
        // count compares whole strings, so the 012 within the change sentence does not add to it.
        // The four hits are one column heading each in the trigger and log-off tables of both
        // pairs.
        EXPECT_EQ(t.count(QStringLiteral("12")), 4) << "every table has twelve columns";
    }
    click("ButtonAbbruch");
}

// Takes a picture of the filled dialog and then prints to a PDF that is read back as text. The
// picture comes before the skip, so it is made without the PDF tools too; TearDown then disposes
// of the form that is still open.
TEST_F(PwD_VTRTest, PdfAndScreenshot)
{
    PWVTR_DAT.PAN[0][0] = PWVTR_DAT.PAN[3][0] = 1;
    PWVTR_DAT.PAB[5][0] = 1;
    PWVTR_DAT.PAN[1][1] = 1;
    wechselpunkte(0, 10);
    // The four seconds are equal, so the sentence expected for the way back from program 4 names
    // 020 twice.
    wechselpunkte(1, 20);
    PWVTR_DAT.PZEIT[1] = 45;
    PWVTR_DAT.Nachforder2 = 1;
    open();
    auto* grid = child<TFlagGrid>(QStringLiteral("GridAnf1"));
    grid->setFocus();
    grid->setCurrentCell(3, 1);
    kvtest::saveScreenshot(form.get(), QStringLiteral("TFormPwD_VTR"));
    if (!kvtest::pdfToolsAvailable())
        GTEST_SKIP() << "no pdf tools";
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("PwD_VTR.pdf"));
    {
        // Printer and writer end with this scope, so the file is finished before its pages are
        // counted.
        QPdfWriter writer(file);
        setUpPrintDevice(writer, false);
        TPaintPrinter printer(writer);
        ASSERT_TRUE(printer.beginDoc());
        form->SetKopieen(1);
        form->Drucken(printer);
        ASSERT_TRUE(printer.endDoc());
    }
    EXPECT_EQ(kvtest::pdfPageCount(file), 1);
    const QString text = kvtest::pdfText(file, false);
    EXPECT_TRUE(text.contains(QStringLiteral("Programmwechsel von Programm 3 nach Programm 4:")));
    EXPECT_TRUE(text.contains(QStringLiteral("Wechsel von Programm 4 aus Sekunde 020 in Sekunde 020 Programm 3")));
    kvtest::pdfPageToScreenshot(file, 1, QStringLiteral("PwD_VTRDruck"));
    click("ButtonAbbruch");
}

// A change on demand turns the signals from one program's second into the other's: the
// whole check measures it as a change at a GSP, against the minimum greens and the
// intergreen matrix, both ways and for both pairs. Group 3 is green in programs 1 and 3
// from 20 to 35 and 40 to 55 in programs 2 and 4; group 4 green from 50 to 60 in programs 1
// and 3 and from 0 to 9 in 2 and 4; 8 s from group 3 to group 4, group 4 needs 5 s of green.
TEST_F(PwD_VTRTest, TheWholeCheckMeasuresEveryChangeOnDemand)
{
    // Both matrices start empty, so the pair of groups 3 and 4 entered below is the only one whose
    // intergreen can be violated.
    std::memset(ZWI, 0, sizeof ZWI);
    std::memset(GRV, 0, sizeof GRV);
    AD.phasenzahl = 4;
    for (int g = 0; g < 4; ++g) {
        SigGrpStamm[g].RG = 1;
        SigGrpStamm[g].Ge = 3;
        SigGrpStamm[g].KFBP = 0;
        SigGrpStamm[g].MinGr = g == 3 ? 5 : 0;
    }
    PutString10(QStringLiteral("K3"), SigGrpStamm[2].Bezeichnung);
    PutString10(QStringLiteral("K4"), SigGrpStamm[3].Bezeichnung);
    // The same 8 s apply in both directions, so the result does not depend on which index is the
    // clearing group.
    ZWI[0][3][2] = ZWI[0][2][3] = 8;
    GRV[0][3][2] = GRV[0][2][3] = 1;
    for (int p = 0; p < 4; ++p) {
        PD_TYP& P = PD[p];
        std::memset(&P, 0, sizeof P);
        P.lfnummer = p + 1;
        // Even indexes are programs 1 and 3, odd ones programs 2 and 4. Each half shares one
        // timetable, so the expected times hold for both pairs. The cycles of 70 and 80 replace
        // those of the fixture.
        const bool grund = p % 2 == 0;
        P.umlaufzeit = grund ? 70 : 80;
        P.gruenvon1[2] = grund ? 20 : 40;
        // gruenbis1 is the first second after the green: 20 to 35 is stored as 20 and 36, 0 to 9
        // as 0 and 10.
        P.gruenbis1[2] = grund ? 36 : 56;
        P.gruenvon1[3] = grund ? 50 : 0;
        P.gruenbis1[3] = grund ? 61 : 10;
        std::memcpy(ZWI[p], ZWI[0], sizeof ZWI[0]);
        std::memcpy(GRV[p], GRV[0], sizeof GRV[0]);
    }
    // Expected line for an intergreen that is too short. The 8 can be fixed because the matrix
    // requires no other time.
    const auto zwischen = [](int von, int nach, int s1, int s2, int gefunden) {
        return QStringLiteral("Programm %1 nach Programm %2 (Wechsel auf Anforderung aus Sekunde %3 in Sekunde %4) - "
                              "ermittelte Zwischenzeit = %5 Sek. (erforderlich = 8 Sek.)")
            .arg(von).arg(nach).arg(s1).arg(s2).arg(gefunden);
    };
    // The intergreen is counted across the change: the seconds since the last green up to and
    // including the one left, plus those from the second entered to the next green. Out of 36 into
    // 73 gives second 36 and seconds 73 to 79, 1 + 7 = 8, just enough; into 74 gives 1 + 6 = 7.
    // Entering at 80 is entering at second 0, where group 4 is already green, so 1 remains.
    struct Row {
        const char* name;
        int paar;             // 0: programs 1 and 2, 1: programs 3 and 4
        int hin[2], zurueck[2]; // the seconds left and entered at
        QStringList erwartet;   // the lines naming a change on demand
        // Counts intergreen errors and not short greens: the case with both errors expects 1, the
        // dark case with a short green alone expects 0.
        int zwischenFehler;
        bool dunkel = false; // program 1 shows group 4's green 50..60 dark
    };
    // The way back leaves program 2 (4) 5 s after group 3's green, at second 60, into
    // program 1 (3) at second 45, 5 s before group 4's green: 10 s.
    const Row rows[] = {
        {"out of second 36, 1 s after group 3, into second 1 of group 4's green", 0, {36, 1}, {60, 45},
         {zwischen(1, 2, 36, 1, 1)}, 1},
        {"into second 73, 7 s before group 4's green: the 8 s are kept", 0, {36, 73}, {60, 45}, {}, 0},
        {"into second 74: one second short", 0, {36, 74}, {60, 45}, {zwischen(1, 2, 36, 74, 7)}, 1},
        {"into second 8: group 4 green for 2 s, and no time after group 3", 0, {36, 8}, {60, 45},
         {QStringLiteral("Programm 1 nach Programm 2 (Wechsel auf Anforderung aus Sekunde 36 in Sekunde 8) - "
                         "ermittelte Grün / Dunkelzeit = 2 Sek. (erforderlich = 5 Sek.)"),
          zwischen(1, 2, 36, 8, 1)},
         1},
        {"the way back into second 50, at group 4's green", 0, {36, 73}, {60, 50}, {zwischen(2, 1, 60, 50, 5)}, 1},
        {"programs 3 and 4", 1, {36, 1}, {60, 45}, {zwischen(3, 4, 36, 1, 1)}, 1},
        // The cycle time is second 0 again, a point inside the cycle like any other.
        {"into second 80, program 2's cycle time, at group 4's green", 0, {36, 80}, {60, 45},
         {zwischen(1, 2, 36, 80, 1)}, 1},
        {"out of second 70, program 1's cycle time, into second 1", 0, {70, 1}, {60, 45}, {}, 0},
        // The dark before the change gives no time: the 2 s of green after it stand alone.
        {"out of group 4's dark at 60 into its green at 8", 0, {60, 8}, {60, 45},
         {QStringLiteral("Programm 1 nach Programm 2 (Wechsel auf Anforderung aus Sekunde 60 in Sekunde 8) - "
                         "ermittelte Grün / Dunkelzeit = 2 Sek. (erforderlich = 5 Sek.)")},
         0, true},
    };
    // Green after the change counts from the second entered: into second 8 leaves group 4 the
    // seconds 8 and 9, 2 of the required 5. In the dark case group 3 has been without green from
    // 36 to 60, which is 25 s, so the intergreen is kept and the short green is the only error.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // PD is shared by the rows, so the flag is written in each pass and cannot carry over from
        // one row to the next.
        PD[0].Gr1Dunkel[3] = row.dunkel ? 1 : 0;
        std::memset(&PWVTR_DAT, 0, sizeof PWVTR_DAT);
        open();
        const int k = row.paar;
        // Space toggles the cell that is current at opening, which gives the pair under test its
        // trigger.
        QTest::keyClick(child<QWidget>(QLatin1String(k == 0 ? "GridAnf1" : "GridAnf3")), Qt::Key_Space);
        // The order is Von1, Nach2, Zeit1, Von2, Nach1 for the first pair and Von3, Nach4, Zeit3,
        // Von4, Nach3 for the second, matching werte. The 5 is the log-off second; without it OK
        // would refuse the trigger.
        const char* memos[] = {"MemoVon", "MemoNach", "MemoZeit", "MemoVon", "MemoNach"};
        const int nummern[2][5] = {{1, 2, 1, 2, 1}, {3, 4, 3, 4, 3}};
        const int werte[] = {row.hin[0], row.hin[1], 5, row.zurueck[0], row.zurueck[1]};
        for (int i = 0; i < 5; ++i)
            kvtest::typeOver(memo(QLatin1String(memos[i]) + QString::number(nummern[k][i])), QString::number(werte[i]));
        {
            ScriptedMessageBoxes boxes;
            boxes.expect(6230, Ok);
            click("ButtonOk");
        }
        ASSERT_FALSE(form->isVisible());
        form.reset();

        TFehlerListe list;
        // The check is handed no record and works on the stored data, so it has to run after a
        // successful OK.
        PruefeAlles(list, nullptr);
        const QStringList lines = list.text().split(u'\n');
        QStringList gefunden;
        for (const QString& l : lines) {
            if (l.contains(QStringLiteral("Wechsel auf Anforderung")))
                gefunden << l;
        }
        // The whole filtered list is compared, so a change reported in addition fails the case
        // just like a missing one.
        EXPECT_EQ(gefunden, row.erwartet) << lines.join(u'\n').toStdString();
        EXPECT_EQ(list.ZwischenFehler, row.zwischenFehler);
        if (row.zwischenFehler > 0) {
            // An intergreen error takes three lines: heading, the two groups, the change. The last
            // match is used because the short green is listed before the intergreen when both
            // occur. The assertion keeps i - 2 inside the list.
            const qsizetype i = lines.indexOf(gefunden.last());
            ASSERT_GE(i, 2);
            EXPECT_TRUE(lines[i - 1].startsWith(QStringLiteral("Gruppe 3 (K3) ")) &&
                        lines[i - 1].contains(QStringLiteral(" zu Gruppe 4 (K4)")))
                << lines[i - 1].toStdString();
            EXPECT_EQ(lines[i - 2], QStringLiteral("Zwischenzeitfehler bei Programmwechsel:"));
        }
    }

    // Seconds from a data file that lie outside the cycle leave the change unjudged: listed.
    std::memset(&PWVTR_DAT, 0, sizeof PWVTR_DAT);
    // Written straight into the record, because the dialog would refuse 71 with program 1's cycle
    // of 70. The way back from 60 to 45 keeps the 8 s with its 10 s, so the one error counted
    // belongs to the way there.
    PWVTR_DAT.PAN[0][0] = 1;
    PWVTR_DAT.VONP13[0] = 71;
    PWVTR_DAT.NACH24[0] = 1;
    PWVTR_DAT.VONP24[0] = 60;
    PWVTR_DAT.NACH13[0] = 45;
    TFehlerListe list;
    PruefeAlles(list, nullptr);
    EXPECT_TRUE(list.text().split(u'\n').contains(
        QStringLiteral("Programm 1 nach Programm 2 (Wechsel auf Anforderung aus Sekunde 71 in Sekunde 1) - "
                       "Wechselpunkt liegt nicht im Umlauf, Zwischenzeit und Freigabezeit nicht prüfbar")))
        << list.text().toStdString();
    EXPECT_EQ(list.ZwischenFehler, 1);
}

} // namespace
