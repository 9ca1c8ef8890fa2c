/*
 * Runs the flag grid editors for detector inputs, linked demands and the two extension points
 * against a test database. Showing an editor loads its stored matrix into a working copy, mouse
 * and keys toggle cells there, and Ok or a confirmed close saves it; the tests then read the
 * record back from the database or print it. Grid columns and rows count from 1 because of the
 * headers, while zelle and the stored matrices count from 0, so grid cell (3, 2) is zelle(2, 1).
 * The controller type, version and UstNum are globals that limit the editable block, so they are
 * set before a form is created.
 */
#include "EditorFixture.h"

#include "dialogs/DialogTestSupport.h"
#include "support/PdfTools.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"

#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "dialogs/FlagGrid.h"
#include "inputs/MaxGruenSchaltenDehnpunkt.h"
#include "inputs/MeldereingangSetzen.h"
#include "inputs/VerknuepfteAnfBeiGruenLoeschen.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/SignalPrograms.h"
#include "printing/Printer.h"
#include "text/TextFields.h"

#include <QPdfWriter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using kvtest::ScriptedMessageBoxes;
using namespace MsgBoxAnswer;

namespace {

TFlagGrid* gridOf(QWidget& form) { return form.findChild<TFlagGrid*>(QStringLiteral("Grid")); }
QPushButton* buttonOf(QWidget& form, const char* name) { return form.findChild<QPushButton*>(QLatin1String(name)); }

// A matrix of 32 rows of 12 flags, all set to the value.
BoolVectorVector filled(bool value)
{
    BoolVectorVector m;
    for (int g = 0; g < 32; ++g)
        for (int p = 0; p < 12; ++p)
            m[g][p] = value;
    return m;
}

class GridEditorTest : public kvtest::EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        setController(10, 99, 2); // planning only: 32 groups, 12 programs
    }
    // The version goes into both firmware fields, so a table row needs one number whichever family
    // the type belongs to.
    static void setController(int typ, int version, int ust)
    {
        AGD.ATyp = typ;
        AGD.KSLVersion = uint8_t(version);
        AGD.VTRVersion = uint8_t(version);
        UstNum = int8_t(ust);
    }
    void show(QWidget& form) { kvtest::showActive(form); }
    void doubleClick(TFlagGrid* grid, int col, int row)
    {
        // The position is relative to the viewport, as cellRect gives it, so the event has to be
        // sent there and not to the grid itself.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(col, row).center());
    }
    // Reads the record afresh from the database, so the result shows what was saved, whatever a
    // form's working copy holds. Returning the base type leaves a plain matrix that can be
    // compared with filled().
    BoolVectorVector storedInputs()
    {
        MeldereingangSetzenDataVector v;
        host.db.LoadData(&v);
        return v;
    }
};

} // namespace

// The editable block follows the controller type: the columns and rows beyond it are hatched,
// cannot be selected and never toggle, whatever the mouse did.
TEST_F(GridEditorTest, TheControllerTypeLimitsTheEditableBlock)
{
    struct Row {
        const char* name;
        int typ, version, ust;
        int maxGrp, maxRow;
    };
    const Row rows[] = {
        {"VTR at version 2: 8 groups, program 1 only", 1, 2, 1, 8, 1},
        {"KSL 48 master and slave before the test version: 12 groups, 6 programs", 5, 6, 2, 12, 6},
        {"KSL 48 master alone, test version: 8 groups, 12 programs", 4, 99, 2, 8, 12},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        setController(row.typ, row.version, row.ust);
        TFormMeldereingangSetzen form;
        show(form);
        TFlagGrid* grid = gridOf(form);
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(form.maxGrp(), row.maxGrp);
        EXPECT_EQ(form.maxRow(), row.maxRow);
        EXPECT_EQ(grid->col(), 1);
        EXPECT_EQ(grid->row(), 1);
        // The first column past the block refuses the selection, and the cell cursor must still be
        // at column 1 afterwards.
        EXPECT_FALSE(grid->setCurrentCell(row.maxGrp + 1, 1));
        // With 12 programs every row of the grid is editable, so there is no row beyond the block
        // to try.
        if (row.maxRow < 12) {
            EXPECT_FALSE(grid->setCurrentCell(1, row.maxRow + 1));
        }
        EXPECT_EQ(grid->col(), 1);

        // Hatched in silver, the editable cells white.
        const QImage pixels = grid->viewport()->grab().toImage();
        const QRect hatched = grid->cellRect(row.maxGrp + 1, 1);
        bool silver = false;
        // A hatched cell is silver only where a line crosses it, so one row of pixels, 4 below the
        // top edge, is searched across the full width and a single hit is enough.
        for (int x = hatched.left(); x <= hatched.right(); ++x)
            silver = silver || pixels.pixelColor(x, hatched.top() + 4) == QColor(192, 192, 192);
        EXPECT_TRUE(silver);
        // Column 2 is sampled because cell (1, 1) is the selected one and may be painted
        // differently.
        EXPECT_EQ(pixels.pixelColor(grid->cellRect(2, 1).center()), QColor(Qt::white));

        // A double click beyond the block or on a header toggles nothing, not even the
        // selected cell.
        const BoolVectorVector before = form.matrix();
        // The whole matrix is compared afterwards, so a toggle that landed in some other cell
        // would show up as well.
        doubleClick(grid, row.maxGrp + 1, 1);
        if (row.maxRow < 12)
            doubleClick(grid, 1, row.maxRow + 1);
        doubleClick(grid, 3, 0);
        EXPECT_FALSE(grid->kannWechsel());
        EXPECT_EQ(form.matrix(), before);
        // The space bar toggles the selected cell all the same.
        QTest::keyClick(grid, Qt::Key_Space);
        // Cell (0, 0) turning on also proves that the presses outside the block left the selection
        // at grid cell (1, 1).
        EXPECT_TRUE(form.zelle(0, 0));
        // A double click inside the block toggles the cell it lands on.
        doubleClick(grid, row.maxGrp, row.maxRow);
        // For the first table row this is grid cell (8, 1), hence zelle(7, 0).
        EXPECT_TRUE(form.zelle(row.maxGrp - 1, row.maxRow - 1));
        // Just one table row has this value, so the picture is saved once and not overwritten by
        // later rows.
        if (row.ust == 1)
            kvtest::saveScreenshot(&form, QStringLiteral("TFormMeldereingangSetzen_VTR"));
        form.hide();
    }
}

// With 32 groups the block is wider than the grid's 24 columns: the double click still
// toggles up to the last column.
TEST_F(GridEditorTest, ADoubleClickReachesTheLastColumnAboveTwentyFourGroups)
{
    TFormMeldereingangSetzen form;
    show(form);
    ASSERT_EQ(form.maxGrp(), 32);
    // Column 24 is the last one the grid has, although maxGrp is 32, so the bounds check must not
    // reject it or look for column 32.
    doubleClick(gridOf(form), 24, 12);
    EXPECT_EQ(gridOf(form)->col(), 24);
    EXPECT_TRUE(form.zelle(23, 11));
    kvtest::saveScreenshot(&form, QStringLiteral("TFormMeldereingangSetzen"));
}

TEST_F(GridEditorTest, TheCaptionFollowsTheSelectedCell)
{
    // Names are indexed from 0: entry 2 belongs to group 3 and entry 1 to program 2, the cell
    // selected below.
    PutString10(QStringLiteral("K3"), SigGrpStamm[2].Bezeichnung);
    PutString32(QStringLiteral("Nacht"), PROGBEZ[1]);
    TFormMaxGruenSchaltenDehnpunkt2 form;
    show(form);
    gridOf(form)->setCurrentCell(3, 2);
    EXPECT_EQ(form.windowTitle(),
              QStringLiteral("Max Grün schalten Dehnpunkt 2") + IntToAS(2) + QStringLiteral(" (Nacht) : Gruppe") + IntToAS(3)
                  + QStringLiteral(" (K3)"));
    QTest::keyClick(gridOf(form), Qt::Key_Space);
    EXPECT_TRUE(form.zelle(2, 1));
}

// Every way out of the editor, with the stored record compared as a whole.
TEST_F(GridEditorTest, TheCloseWaysStoreOrDropTheEdit)
{
    struct Row {
        const char* name;
        std::function<void(TFormMeldereingangSetzen&, ScriptedMessageBoxes&)> leave;
        bool stored;
    };
    const Row rows[] = {
        {"Ok", [](auto& f, auto&) { buttonOf(f, "ButtonOk")->click(); }, true},
        {"Abbrechen", [](auto& f, auto&) { buttonOf(f, "ButtonAbbruch")->click(); }, false},
        {"close box, Ja",
         [](auto& f, auto& boxes) {
             // The question is asked inside close(), so the answer has to be waiting before the
             // call.
             boxes.expect(14404, Ja);
             f.close();
         },
         true},
        {"close box, Nein",
         [](auto& f, auto& boxes) {
             boxes.expect(14404, Nein);
             f.close();
         },
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from an empty stored record. Without this the edit saved by the Ok row
        // would be loaded by the next one, and its space bar would switch the cell off instead of
        // on.
        MeldereingangSetzenDataVector cleared;
        static_cast<BoolVectorVector&>(cleared) = filled(false);
        host.db.SaveData(&cleared);
        TFormMeldereingangSetzen form;
        show(form);
        EXPECT_TRUE(editorMain.offen.count(&form));
        EXPECT_TRUE(EditorOpeners::isOpen(EditorOpeners::FMeldereingaengesetzen));
        QTest::keyClick(gridOf(form), Qt::Key_Space);
        ScriptedMessageBoxes boxes;
        row.leave(form, boxes);
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_FALSE(form.isVisible());
        EXPECT_FALSE(editorMain.offen.count(&form));
        EXPECT_FALSE(EditorOpeners::isOpen(EditorOpeners::FMeldereingaengesetzen));
        BoolVectorVector expected = filled(false);
        // Only the toggled cell may differ from the cleared record, and only for the ways out that
        // store.
        expected[0][0] = row.stored;
        EXPECT_EQ(storedInputs(), expected);
        // GetChanged follows the stored record: it is true here after a saved edit and false after
        // a dropped one.
        EXPECT_EQ(form.GetChanged(), row.stored);
        // The next showing starts from what is stored.
        show(form);
        EXPECT_EQ(form.zelle(0, 0), row.stored);
        buttonOf(form, "ButtonAbbruch")->click();
    }
}

// Löschen returns the working copy to the editor's own initial state, which is all off for the
// inputs but all on for the linked demands. Both are tested, since a clearing that simply wrote
// false everywhere would pass with the inputs alone.
TEST_F(GridEditorTest, LoeschenClearsOnlyTheWorkingCopy)
{
    TFormMeldereingangSetzen inputs;
    TFormVerknuepfteAnfBeiGruenLoeschen linked;
    // A new data set: no inputs set, every linked demand cleared at green.
    show(linked);
    EXPECT_EQ(BoolVectorVector(linked.matrix()), filled(true));
    EXPECT_TRUE(linked.GetChanged());
    // Switches the first cell off, so the matrix differs from its initial state and both answers
    // to the question have a visible effect.
    QTest::keyClick(gridOf(linked), Qt::Key_Space);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(14402, Nein);
        buttonOf(linked, "ButtonClear")->click();
        EXPECT_FALSE(linked.zelle(0, 0)) << "Nein leaves the edit";
        boxes.expect(14402, Ja);
        buttonOf(linked, "ButtonClear")->click();
    }
    EXPECT_EQ(BoolVectorVector(linked.matrix()), filled(true));
    buttonOf(linked, "ButtonOk")->click();
    // Loaded into a fresh record, so the comparison does not depend on the form that saved it.
    AnfBeiGruenLoeschenDataVector stored;
    host.db.LoadData(&stored);
    EXPECT_EQ(BoolVectorVector(stored), filled(true));

    // An input is stored first; otherwise clearing would change nothing, and GetChanged could not
    // show the difference between cleared and saved.
    show(inputs);
    QTest::keyClick(gridOf(inputs), Qt::Key_Space);
    buttonOf(inputs, "ButtonOk")->click();
    ASSERT_TRUE(inputs.GetChanged());
    show(inputs);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(14402, Ja);
        buttonOf(inputs, "ButtonClear")->click();
    }
    EXPECT_EQ(BoolVectorVector(inputs.matrix()), filled(false));
    EXPECT_TRUE(inputs.GetChanged()) << "stored only by Ok";
    buttonOf(inputs, "ButtonOk")->click();
    EXPECT_FALSE(inputs.GetChanged());
    EXPECT_FALSE(inputs.DatenVorhanden());
}

TEST_F(GridEditorTest, TheTwoExtensionPointsKeepTheirOwnRecords)
{
    TFormMaxGruenSchaltenDehnpunkt1 eins;
    TFormMaxGruenSchaltenDehnpunkt2 zwei;
    EXPECT_EQ(eins.entryKey(), EditorOpeners::FMaxGruenschaltenDehnpunkt1);
    EXPECT_EQ(zwei.entryKey(), EditorOpeners::FMaxGruenschaltenDehnpunkt2);
    show(zwei);
    gridOf(zwei)->setCurrentCell(5, 3);
    QTest::keyClick(gridOf(zwei), Qt::Key_Space);
    buttonOf(zwei, "ButtonOk")->click();
    EXPECT_TRUE(zwei.GetChanged());
    // This editor was never shown, so the answer cannot come from a working copy loaded on
    // showing.
    EXPECT_FALSE(eins.GetChanged());
    MaxGruenSchaltenDehnpunktDataVector punkt2;
    // The second argument picks the extension point's record; grid cell (5, 3) is stored there as
    // [4][2].
    host.db.LoadData(&punkt2, 2);
    EXPECT_TRUE(punkt2[4][2]);
    EXPECT_EQ(eins.GetCaption(false), QStringLiteral("Max Grün schalten Dehnpunkt 1"));
}

// Minimising and restoring are no showing and hiding: the edit and the registration stay.
TEST_F(GridEditorTest, MinimisingAndRestoringKeepTheEdit)
{
    TFormMeldereingangSetzen form;
    show(form);
    gridOf(form)->setCurrentCell(2, 2);
    QTest::keyClick(gridOf(form), Qt::Key_Space);
    form.showMinimized();
    // Delivers the pending window events, so any show or hide handling that minimising sets off
    // has run before the checks.
    QCoreApplication::processEvents();
    EXPECT_TRUE(EditorOpeners::isOpen(EditorOpeners::FMeldereingaengesetzen));
    EXPECT_TRUE(editorMain.offen.count(&form));
    form.showNormal();
    QCoreApplication::processEvents();
    // The edit is not saved yet, so a reload on restoring would have lost it.
    EXPECT_TRUE(form.zelle(1, 1));
    EXPECT_EQ(gridOf(form)->col(), 2);
    buttonOf(form, "ButtonOk")->click();
    EXPECT_TRUE(storedInputs()[1][1]);
}

// While the program ends, hiding leaves the main window alone.
TEST_F(GridEditorTest, HidingWhileTheProgramEndsLeavesTheMainWindowAlone)
{
    TFormMeldereingangSetzen form;
    show(form);
    const int refreshes = editorMain.statusRefreshes;
    // The flag is global, so it is set just around the hide and taken back before the fixture is
    // torn down.
    Ende = true;
    form.hide();
    Ende = false;
    // The form stays registered: in this state hiding neither calls SonderDialogHide nor asks for
    // a status refresh.
    EXPECT_TRUE(editorMain.offen.count(&form));
    EXPECT_EQ(editorMain.statusRefreshes, refreshes);
}

class GridPrintTest : public GridEditorTest {
protected:
    QTemporaryDir dir;
};

// The printout shows the stored matrix, one page per copy; an open editor keeps its edit.
TEST_F(GridPrintTest, PrintsTheStoredMatrixOncePerCopyAndKeepsTheEdit)
{
    TFormMeldereingangSetzen form;
    show(form);
    // Two different cells tell the sources apart: grid cell (2, 1) is stored with Ok, while (4, 3)
    // below stays an open edit. A printout of the working copy would carry two marks instead of
    // one.
    gridOf(form)->setCurrentCell(2, 1);
    QTest::keyClick(gridOf(form), Qt::Key_Space);
    buttonOf(form, "ButtonOk")->click();
    show(form);
    gridOf(form)->setCurrentCell(4, 3);
    QTest::keyClick(gridOf(form), Qt::Key_Space);

    kvtest::TRecordingPrinter printer = kvtest::TRecordingPrinter::a4(false);
    form.SetKopieen(3);
    form.Drucken(printer);
    ASSERT_EQ(printer.pages().size(), 3u);
    for (int page = 0; page < 3; ++page) {
        const QStringList texts = printer.texts(page);
        EXPECT_TRUE(texts.contains(QStringLiteral("Meldereingänge setzen"))) << page;
        EXPECT_TRUE(texts.contains(QStringLiteral("Pr./Grp.:"))) << page;
        // Counting in the list matches whole texts, so an X inside a longer word would not be
        // counted.
        EXPECT_EQ(texts.count(QStringLiteral("X")), 1) << "only the stored cell, page " << page;
    }
    EXPECT_TRUE(form.zelle(3, 2)) << "the open edit survives the printout";
    EXPECT_TRUE(form.zelle(1, 0));
    // A copy count of 0 still prints one page.
    form.SetKopieen(0);
    kvtest::TRecordingPrinter single = kvtest::TRecordingPrinter::a4(false);
    form.Drucken(single);
    EXPECT_EQ(single.pages().size(), 1u);
}

// Below the 7.x firmware of the 48 family the table has the header and six programs.
TEST_F(GridPrintTest, TheTableHasSixProgramRowsBeforeVersionSeven)
{
    struct Row {
        int typ, version;
        int programs;
    };
    // The three rows cover both sides of the limit: type 5 goes from 6 to 12 programs between
    // versions 6 and 7, and type 1 at version 2 has 6.
    for (const Row& row : {Row{5, 6, 6}, Row{5, 7, 12}, Row{1, 2, 6}}) {
        setController(row.typ, row.version, row.typ == 1 ? 1 : 2);
        TFormVerknuepfteAnfBeiGruenLoeschen form; // every cell set
        kvtest::TRecordingPrinter printer = kvtest::TRecordingPrinter::a4(false);
        form.Drucken(printer);
        // With every cell set, each printed program gives one mark for each of 24 groups: 144 for
        // 6 programs and 288 for 12. The form is never shown, so printing must load the matrix by
        // itself.
        EXPECT_EQ(printer.texts(0).count(QStringLiteral("X")), 24 * row.programs) << row.typ << "/" << row.version;
    }
}

TEST_F(GridPrintTest, APdfOfTheLinkedDemands)
{
    if (!kvtest::pdfToolsAvailable())
        GTEST_SKIP() << "poppler-utils are not installed";
    setController(5, 7, 2);
    TFormVerknuepfteAnfBeiGruenLoeschen form;
    const QString file = dir.filePath(QStringLiteral("Verknuepft.pdf"));
    {
        // The block ends before the file is read, because the PDF writer has to be destroyed for
        // the file to be complete and closed. The printer is declared after the writer it draws on
        // and so goes first.
        QPdfWriter writer(file);
        setUpPrintDevice(writer, false);
        TPaintPrinter printer(writer);
        ASSERT_TRUE(printer.beginDoc());
        form.SetKopieen(2);
        form.Drucken(printer);
        ASSERT_TRUE(printer.endDoc());
    }
    EXPECT_EQ(kvtest::pdfPageCount(file), 2);
    const QString text = kvtest::pdfText(file, false);
    EXPECT_TRUE(text.contains(QStringLiteral("Verknüpfte Anforderungen bei Grün löschen")));
    // Two copies of 24 groups by 12 programs make 576 marks. This counts the letter anywhere in
    // the extracted text, so a capital X in a title or label would raise the number.
    EXPECT_EQ(text.count(QStringLiteral("X")), 2 * 24 * 12);
    EXPECT_FALSE(kvtest::pdfPageToScreenshot(file, 1, QStringLiteral("TFormVerknuepfteAnfBeiGruenLoeschen_Druck"), 60)
                     .isEmpty());
}
