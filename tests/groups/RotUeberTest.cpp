/*
 * Checks the editor for the RotUeber matrix of 24 groups by 6 programs, in which 0 means not
 * monitored. The window edits a copy, read through temp(), and the global matrix changes only when
 * a way out stores it. The controller type, version and UstNum decide how much of the grid can be
 * edited and how large the printed table is, so a test sets them before it builds the window. Grid
 * cells count from 1 behind a header row and column, while matrix and copy count from 0.
 */
#include "inputs/EditorFixture.h"

#include "dialogs/DialogTestSupport.h"
#include "support/PdfTools.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"
#include "WaysOut.h"

#include "checks/ProgramDataChecks.h"
#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "dialogs/FlagGrid.h"
#include "groups/RotUeber.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/OutputRecords.h"
#include "model/SignalPrograms.h"
#include "printing/Printer.h"
#include "printing/PrintTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"

#include <QPdfWriter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>

using kvtest::ScriptedMessageBoxes;

namespace {

QPushButton* knopf(QWidget& form, const char* name) { return form.findChild<QPushButton*>(QLatin1String(name)); }

// The two static set-ups have the same signature, so the tables of the tests can hold them as
// function pointers.
class RedLampTest : public kvtest::EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // Fills the matrix with 1, the state the tests start from. It is global, so changes made
        // by another test would otherwise be carried over.
        DefRotUeber();
        ksl3900();
    }
    void TearDown() override
    {
        // UstNum is a global that vtr() sets to 1, so it is put back for the tests that follow.
        UstNum = 2;
        EditorTest::TearDown();
    }
    static void ksl3900()
    {
        AGD.ATyp = ATypKSL3900;
        UstNum = 2;
    }
    // A radio VTR with 8 groups and 4 programs.
    static void vtr()
    {
        AGD.ATyp = ATypVTRFunk;
        AGD.VTRVersion = 2;
        UstNum = 1;
    }
    static void doubleClick(TFlagGrid* grid, int col, int row)
    {
        // The click goes to the viewport because cellRect() is used in its coordinates, and to the
        // centre of the cell so that grid lines play no part.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(col, row).center());
    }
};

} // namespace

// The editable block follows the controller; cells beyond it are crossed out, cannot be
// selected and never toggle, while space and a double click inside toggle the selected cell.
TEST_F(RedLampTest, ToggleRulesFollowTheEditableBlock)
{
    struct Row {
        const char* name;
        void (*controller)();
        int maxGrp, maxProg;
    };
    const Row rows[] = {
        {"VTR with 8 groups", vtr, 8, 4},
        {"KSL 3900 family", ksl3900, 24, 6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.controller();
        TFormRotUeber form;
        kvtest::showActive(form);
        TFlagGrid* grid = form.grid();
        EXPECT_EQ(form.maxGrp(), row.maxGrp);
        EXPECT_EQ(form.maxProg(), row.maxProg);
        EXPECT_EQ(grid->colCount(), 25);
        EXPECT_EQ(grid->rowCount(), 7);
        // With 24 groups and 6 programs the block fills the whole grid, so there is no cell beyond
        // it to try.
        if (row.maxGrp < 24) {
            // Column 0 holds the headers, so group maxGrp is in column maxGrp and the next column
            // is the first one outside, column 9 for the VTR.
            EXPECT_FALSE(grid->setCurrentCell(row.maxGrp + 1, 1));
            EXPECT_FALSE(grid->setCurrentCell(1, row.maxProg + 1));
        }
        // The far corner of the block can still be selected. For the VTR that is cell (8, 4),
        // which is temp(7, 3) in the copy.
        EXPECT_TRUE(grid->setCurrentCell(row.maxGrp, row.maxProg));

        // Space toggles the selected cell, a second space back.
        QTest::keyClick(grid, Qt::Key_Space);
        EXPECT_EQ(form.temp(row.maxGrp - 1, row.maxProg - 1), 0);
        QTest::keyClick(grid, Qt::Key_Space);
        EXPECT_EQ(form.temp(row.maxGrp - 1, row.maxProg - 1), 1);

        // A double click on a header or beyond the block toggles nothing.
        doubleClick(grid, 3, 0);
        doubleClick(grid, 0, 2);
        if (row.maxGrp < 24)
            doubleClick(grid, row.maxGrp + 1, 2);
        // Goes through the whole matrix and not just the clicked cells, so a toggle that landed in
        // a wrong place is found too.
        for (int g = 0; g < 24; ++g)
            for (int p = 0; p < 6; ++p)
                ASSERT_EQ(form.temp(g, p), 1) << g << "," << p;
        doubleClick(grid, 2, 3);
        EXPECT_EQ(form.temp(1, 2), 0);
        // Any value other than 0 counts as monitored and toggles to 0.
        RotUeber[0][0] = 5;
        // The window has to be shown again to load the 5, as its copy was taken at the first
        // showing.
        form.hide();
        kvtest::showActive(form);
        EXPECT_EQ(grid->col(), 1) << "hiding put the selection back";
        QTest::keyClick(grid, Qt::Key_Space);
        // The 5 turns to 0 and the next press gives 1, so the old value does not come back after
        // two presses.
        EXPECT_EQ(form.temp(0, 0), 0);
        QTest::keyClick(grid, Qt::Key_Space);
        EXPECT_EQ(form.temp(0, 0), 1);
        kvtest::saveScreenshot(&form, row.maxGrp < 24 ? QStringLiteral("TFormRotUeber_VTR") : QStringLiteral("TFormRotUeber"));
        form.hide();
        // The 5 is still in the global matrix, because hiding stores nothing. The next row expects
        // all cells to start at 1.
        DefRotUeber();
    }
}

TEST_F(RedLampTest, TheCaptionNamesProgramAndGroup)
{
    PutString10(QStringLiteral("K3"), SigGrpStamm[2].Bezeichnung);
    PutString32(QStringLiteral("Nacht"), PROGBEZ[1]);
    TFormRotUeber form;
    kvtest::showActive(form);
    // The column is the group and the row is the program, so (3, 2) takes the names from
    // SigGrpStamm[2] and PROGBEZ[1].
    form.grid()->setCurrentCell(3, 2);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Rotlampenüberwachungen Programm") + IntToAS(2)
                                      + QStringLiteral(" (Nacht) : Gruppe") + IntToAS(3) + QStringLiteral(" (K3)"));
    // Neither program 1 nor group 4 has been given a name, and the brackets are left out along
    // with it.
    form.grid()->setCurrentCell(4, 1);
    EXPECT_EQ(form.windowTitle(),
              QStringLiteral("Rotlampenüberwachungen Programm") + IntToAS(1) + QStringLiteral(" : Gruppe") + IntToAS(4));
}

// "Ok" writes the whole matrix, also cells beyond the block; "Löschen" sets all to 1; the close
// box asks.
TEST_F(RedLampTest, TheWaysOutStoreOrDropTheWholeMatrix)
{
    vtr();
    for (const kvtest::WayOut& row : kvtest::waysOut()) {
        SCOPED_TRACE(row.name);
        DefRotUeber();
        // Group 21, program 6 cannot be reached in this grid. The 0 shows whether storing keeps
        // such cells or overwrites them with 1.
        RotUeber[20][5] = 0; // beyond the VTR's block
        RotUeber[1][1] = 0;
        int32_t before[24][6];
        std::memcpy(before, RotUeber, sizeof before);
        TFormRotUeber form;
        kvtest::showActive(form);
        EXPECT_TRUE(EditorOpeners::isOpen(EditorOpeners::FRotUeber));
        QTest::keyClick(form.grid(), Qt::Key_Space); // cell (1, 1) to 0
        ScriptedMessageBoxes boxes;
        // The clearing comes after the edit, so the 0 just typed has to be gone as well when the
        // result is stored.
        if (row.clear) {
            boxes.expect(14402, MsgBoxAnswer::Ja);
            knopf(form, "ButtonClear")->click();
        }
        row.leave(form, boxes);
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_FALSE(form.isVisible());
        EXPECT_FALSE(EditorOpeners::isOpen(EditorOpeners::FRotUeber));
        if (!row.stored) {
            EXPECT_EQ(std::memcmp(before, RotUeber, sizeof before), 0);
        } else if (row.clear) {
            // Clearing does reach beyond the block: RotUeber[20][5] was 0 and has to be 1 here,
            // unlike after a plain "Ok".
            for (auto& g : RotUeber)
                for (int32_t v : g)
                    EXPECT_EQ(v, 1);
            EXPECT_FALSE(TestRotUeberAlle());
        } else {
            EXPECT_EQ(RotUeber[0][0], 0);
            EXPECT_EQ(RotUeber[20][5], 0) << "kept beyond the block";
            EXPECT_EQ(RotUeber[1][1], 0);
        }
    }
}

// The printed table: 13 x 5 cells for the first family, 25 x 7 otherwise, "X" where the stored
// matrix monitors, whatever the open editor holds.
TEST_F(RedLampTest, ThePrintoutGridFollowsTheStationByte)
{
    // The field bottom is the lower edge of the table as a share of the page height, and
    // sideFactor is the left edge in multiples of the margin PRand.
    struct Row {
        const char* name;
        void (*controller)();
        int columns, rows;
        double bottom;
        int sideFactor;
    };
    const Row rows[] = {
        {"VTR family", vtr, 13, 5, 0.272, 4},
        {"KSL 3900 family", ksl3900, 25, 7, 0.32, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.controller();
        DefRotUeber();
        RotUeber[0][0] = 0;
        // Group 12, program 4 is the last cell of the small table, so both zeros lie inside either
        // table and each takes away one "X".
        RotUeber[11][3] = 0;
        TFormRotUeber form;
        kvtest::showActive(form);
        QTest::keyClick(form.grid(), Qt::Key_Space); // the edit is not printed
        form.SetKopieen(0);
        kvtest::TRecordingPrinter printer = kvtest::TRecordingPrinter::a4(false);
        form.Drucken(printer);
        ASSERT_EQ(printer.pages().size(), 1u);
        EXPECT_TRUE(printer.findText(0, LoadStr(6402)));
        EXPECT_TRUE(printer.findText(0, LoadStr(6404)));
        const QStringList texts = printer.texts(0);
        // One column and one row are headings: 12 * 4 - 2 = 46 marks in the small table and 24 * 6
        // - 2 = 142 in the large one. The small table has 12 groups although only 8 can be edited.
        EXPECT_EQ(texts.count(QStringLiteral("X")), (row.columns - 1) * (row.rows - 1) - 2);
        EXPECT_TRUE(texts.contains(QStringLiteral("P%1").arg(row.rows - 1)));
        EXPECT_FALSE(texts.contains(QStringLiteral("P%1").arg(row.rows)));
        EXPECT_TRUE(texts.contains(QString::number(row.columns - 1)));
        EXPECT_FALSE(texts.contains(QString::number(row.columns)));

        // The lines below the page frame: one vertical per column and the right edge, one
        // horizontal per row and the top.
        int PRand = 0, PStartX = 0, PStartY = 0;
        // A second printer is used only to learn the margin PRand from MaskeDrucken, so its lines
        // do not mix with those being counted.
        kvtest::TRecordingPrinter scratch = kvtest::TRecordingPrinter::a4(false);
        MaskeDrucken(scratch, QRect(), QString(), PRand, PStartX, PStartY);
        const int Y = int(printer.pageHeight() * 0.15);
        const int H = int(printer.pageHeight() * row.bottom) - Y;
        // Sets count a position once even if its line is drawn in several pieces, and their order
        // makes the first and last entries the outer edges.
        std::set<int> horizontals, verticals;
        for (const kvtest::DrawOp& op : kvtest::ofKind(printer, 0, kvtest::DrawOp::Line)) {
            // Keeps lines between the table's upper and lower edge, which leaves out the sides of
            // the page frame, as they reach beyond that range.
            if (op.horizontal() && op.from.y() >= Y && op.from.y() <= Y + H)
                horizontals.insert(op.from.y());
            if (op.vertical() && op.from.y() >= Y && op.to.y() <= Y + H)
                verticals.insert(op.from.x());
        }
        EXPECT_EQ(int(horizontals.size()), row.rows + 1);
        EXPECT_EQ(int(verticals.size()), row.columns + 1);
        EXPECT_EQ(*verticals.begin(), PRand * row.sideFactor);
        EXPECT_EQ(*horizontals.begin(), Y);
        EXPECT_EQ(*horizontals.rbegin(), Y + H);
    }

    // The PDF for a look.
    if (!kvtest::pdfToolsAvailable())
        GTEST_SKIP() << "no PDF tools";
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("RotUeber.pdf"));
    {
        // The inner block ends the printer and the writer before the file is read. The writer is
        // declared first because the printer refers to it and has to be destroyed before it.
        QPdfWriter writer(pdf);
        setUpPrintDevice(writer, false);
        TPaintPrinter printer(writer);
        ASSERT_TRUE(printer.beginDoc());
        TFormRotUeber form;
        form.Drucken(printer);
        ASSERT_TRUE(printer.endDoc());
    }
    EXPECT_TRUE(kvtest::pdfText(pdf).contains(LoadStr(6402)));
    EXPECT_FALSE(kvtest::pdfPageToScreenshot(pdf, 1, QStringLiteral("RotUeber_Druck")).isEmpty());
}
