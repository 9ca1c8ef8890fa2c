/*
 * Exercises the TFormGrMax table, in which a grid cell holds one value per signal group (column)
 * and program (row). Typing, stepping, clearing and pasting change a working copy read through
 * temp(); the global GRMAX changes when OK is pressed. The limit is checked when a cell is left,
 * and a failed check blocks the whole dialog until the value is repaired. Grid cells count from 1,
 * temp() and GRMAX from 0, group first in each of them. Printing reads GRMAX, not the working
 * copy.
 */
#include "inputs/EditorFixture.h"

#include "dialogs/DialogTestSupport.h"
#include "support/RecordingPrinter.h"
#include "support/Screenshot.h"
#include "support/ScriptedMessageBoxes.h"

#include "common/MessageHook.h"
#include "coordination/GrMax.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/SignalPrograms.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "widgets/DrawGrid.h"
#include "widgets/UpDown.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using kvtest::ScriptedMessageBoxes;

namespace {

class GrMaxTest : public kvtest::EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // Six programs and 24 groups.
        AGD.ATyp = ATypKSL48;
        AGD.KSLVersion = 6;
        std::memset(GRMAX, 0, sizeof GRMAX);
        // Built after AGD and GRMAX are set, so that the form meets the fixture's controller type
        // and an empty table from the start.
        form = std::make_unique<TFormGrMax>();
    }
    void TearDown() override
    {
        // The form goes before the base class tears down the surroundings it was created in.
        form.reset();
        EditorTest::TearDown();
    }
    void open()
    {
        kvtest::showActive(*form);
        // Typed digits, Delete and Insert are sent to the grid, so it gets the focus in an active
        // window first.
        form->grid()->setFocus();
    }
    void type(const char* digits) { QTest::keyClicks(form->grid(), QLatin1String(digits)); }
    QLabel* fehler() { return form->findChild<QLabel*>(QStringLiteral("LabelFehler")); }
    QPushButton* button(const char* name) { return form->findChild<QPushButton*>(QLatin1String(name)); }
    QString wert() { return form->findChild<QPlainTextEdit*>(QStringLiteral("MemoWert"))->toPlainText(); }

    std::unique_ptr<TFormGrMax> form;
};

// Typing rolls through three digits; a value above the limit is caught when the cell is
// left: the label shows, OK is disabled, the selection and the window stay.
TEST_F(GrMaxTest, TypingRollsAndTheLimitHoldsTheCell)
{
    open();
    TDrawGrid* grid = form->grid();
    ASSERT_TRUE(grid->setCurrentCell(3, 2)); // group 3, program 2
    type("245");
    // Column 3, row 2 is temp(2, 1). The digits shift in from the right: 2, 24, 245.
    EXPECT_EQ(form->temp(2, 1), 245);
    EXPECT_EQ(wert(), QStringLiteral("245"));
    EXPECT_FALSE(fehler()->isVisible()) << "not rejected while typing";
    // 245 is above 240, so the move is refused and the grid reports that by returning false.
    EXPECT_FALSE(grid->setCurrentCell(4, 2));
    EXPECT_EQ(grid->col(), 3);
    EXPECT_TRUE(fehler()->isVisible());
    EXPECT_EQ(fehler()->text(), QStringLiteral("Eingabe maximal 240 !"));
    EXPECT_FALSE(button("ButtonOk")->isEnabled());
    form->close();
    EXPECT_TRUE(form->isVisible()) << "no close while the label shows";
    // Even Abbrechen is held back while the value is in error, so the cell has to be repaired
    // before the dialog can end.
    button("ButtonAbbruch")->click();
    EXPECT_TRUE(form->isVisible());

    type("0");
    EXPECT_EQ(form->temp(2, 1), 450); // 2450 mod 1000
    type("1");
    // The value shifts left by one digit and the thousands drop out: 4501 mod 1000 = 501.
    EXPECT_EQ(form->temp(2, 1), 501);
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(form->temp(2, 1), 0);
    EXPECT_TRUE(fehler()->isVisible()) << "after Delete the label goes at the next check";
    // Leaving the cell runs the check again; with 0 in it the move succeeds, the label goes and OK
    // is enabled.
    EXPECT_TRUE(grid->setCurrentCell(4, 2));
    EXPECT_FALSE(fehler()->isVisible());
    EXPECT_TRUE(button("ButtonOk")->isEnabled());
    // A freshly selected cell starts anew.
    type("7");
    EXPECT_EQ(form->temp(3, 1), 7);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Max. Grünzeiten Tabelle Programm 2 : Gruppe 4"));
}

// A named program and group: each name once in parentheses, one blank before it.
TEST_F(GrMaxTest, TheCaptionNamesProgramAndGroup)
{
    PutString32(QStringLiteral("Morgen"), PROGBEZ[0]);
    PutString10(QStringLiteral("K3"), SigGrpStamm[2].Bezeichnung);
    open();
    ASSERT_TRUE(form->grid()->setCurrentCell(3, 1));
    // Group 3 takes its name from SigGrpStamm[2] and program 1 from PROGBEZ[0].
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Max. Grünzeiten Tabelle Programm 1 (Morgen) : Gruppe 3 (K3)"));
}

TEST_F(GrMaxTest, LimitFollowsTheProgramCount)
{
    struct Fall {
        const char* name;
        int32_t typ;
        int limit;
        int spalten;
        // The limit goes with the number of programs: 240 with six, 999 with twelve. The last two
        // figures are the highest column and row that can be chosen.
        int zeilen;
    } faelle[] = {{"six programs", ATypKSL48, 240, 24, 6}, {"twelve programs", ATypNurPlanung, 999, 32, 12}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The same form serves both passes, so the type is set before it is shown again.
        AGD.ATyp = f.typ;
        open();
        EXPECT_EQ(form->limit(), f.limit);
        TDrawGrid* grid = form->grid();
        EXPECT_TRUE(grid->setCurrentCell(f.spalten, f.zeilen));
        if (f.spalten < 32) {
            EXPECT_FALSE(grid->setCurrentCell(f.spalten + 1, 1));
            EXPECT_FALSE(grid->setCurrentCell(1, f.zeilen + 1));
            EXPECT_EQ(grid->col(), f.spalten);
        }
        // Stepping wraps between 0 and the limit.
        ASSERT_TRUE(grid->setCurrentCell(1, 1));
        // Starting from 0 makes one step down reach the limit and one step up return to 0.
        QTest::keyClick(grid, Qt::Key_Delete);
        auto* upDown = form->findChild<TUpDown*>(QStringLiteral("UpDownWert"));
        upDown->click(false);
        EXPECT_EQ(form->temp(0, 0), f.limit);
        upDown->click(true);
        EXPECT_EQ(form->temp(0, 0), 0);
        type("999");
        // The step left 0 in the cell, so the digits build up to 999, which may be left under a
        // limit of 999 but not under 240.
        EXPECT_EQ(grid->setCurrentCell(2, 1), f.limit == 999);
        // Under 240 the cell is now in error and would hold back Abbrechen too, so it is cleared
        // and left before the dialog is cancelled.
        if (f.limit == 240) {
            QTest::keyClick(grid, Qt::Key_Delete);
            ASSERT_TRUE(grid->setCurrentCell(2, 1));
        }
        button("ButtonAbbruch")->click();
        EXPECT_FALSE(form->isVisible());
    }
}

// Cells beyond the type are crossed out, cannot be chosen, and keep what is stored; OK writes
// the whole table.
TEST_F(GrMaxTest, OkKeepsCellsBeyondTheType)
{
    // With 24 groups and six programs both entries lie outside the selectable cells, one by its
    // group and one by its program.
    GRMAX[30][0] = 17; // group 31
    GRMAX[0][9] = 300; // program 10, above the limit, never checked
    open();
    ASSERT_TRUE(form->grid()->setCurrentCell(1, 1));
    type("12");
    button("ButtonOk")->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(GRMAX[0][0], 12);
    EXPECT_EQ(GRMAX[30][0], 17);
    EXPECT_EQ(GRMAX[0][9], 300);
}

TEST_F(GrMaxTest, OneValueClipboard)
{
    open();
    TDrawGrid* grid = form->grid();
    ASSERT_TRUE(grid->setCurrentCell(1, 1));
    type("42");
    ASSERT_TRUE(grid->setCurrentCell(2, 1));
    QTest::keyClick(grid, Qt::Key_Insert, Qt::ShiftModifier);
    // The 42 was typed but not copied, so pasting into group 2 leaves its 0 alone.
    EXPECT_EQ(form->temp(1, 0), 0) << "nothing copied yet in this showing";
    ASSERT_TRUE(grid->setCurrentCell(1, 1));
    QTest::keyClick(grid, Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier); // copies
    ASSERT_TRUE(grid->setCurrentCell(2, 1));
    // Shift+Insert pastes; with Ctrl held as well, as above, the same key copies.
    QTest::keyClick(grid, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(form->temp(1, 0), 42);
}

TEST_F(GrMaxTest, ClearThenCancelLeavesTheTable)
{
    GRMAX[2][3] = 60;
    open();
    {
        // Kept in its own block so that the scripted answers end with the one question they are
        // meant for.
        ScriptedMessageBoxes boxes;
        boxes.expect(14402, MsgBoxAnswer::Ja);
        button("ButtonClear")->click();
    }
    // Clearing empties the working copy at once; the stored 60 survives because Abbrechen follows
    // instead of OK.
    EXPECT_EQ(form->temp(2, 3), 0);
    button("ButtonAbbruch")->click();
    EXPECT_EQ(GRMAX[2][3], 60);
}

TEST_F(GrMaxTest, PrintoutAndScreenshot)
{
    GRMAX[0][0] = 35;
    GRMAX[31][11] = 99; // beyond the type: printed all the same
    open();
    ASSERT_TRUE(form->grid()->setCurrentCell(2, 3));
    // Left unsaved on purpose, so that the printout can show which of the two tables it reads.
    type("120");
    EXPECT_FALSE(kvtest::saveScreenshot(form.get(), QStringLiteral("FormGrMax")).isEmpty());
    kvtest::TRecordingPrinter printer = kvtest::TRecordingPrinter::a4(true);
    form->SetKopieen(2);
    form->Drucken(printer);
    // The table fills one page, so two copies give two pages with the same content.
    ASSERT_EQ(printer.pages().size(), 2u);
    for (int seite : {0, 1}) {
        const QStringList texte = printer.texts(seite);
        EXPECT_TRUE(texte.contains(LoadStr(4802)));
        EXPECT_TRUE(texte.contains(LoadStr(4804)));
        EXPECT_TRUE(texte.contains(QStringLiteral("35")));
        EXPECT_TRUE(texte.contains(QStringLiteral("99")));
        EXPECT_FALSE(texte.contains(QStringLiteral("120"))) << "the stored table, not the edit";
    }
}

} // namespace
