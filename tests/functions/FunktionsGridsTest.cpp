/*
 * Drives the two demand dialogs, each a grid with one flag per signal group and program, through
 * their real widgets: cells are selected, toggled by key or double click, cleared, stored, dropped
 * and printed. A table of callbacks hides where a dialog keeps its data, one in ANF_LOE and the
 * other as a matrix in the database, so that one test body can run over both. The tests set the
 * controller before they make a dialog, because it decides how many groups and programs can be
 * edited or printed. Flags are compared both in the working copy and in the stored data, as only
 * OK may carry one over to the other.
 */
#include "inputs/EditorFixture.h"

#include "dialogs/DialogTestSupport.h"
#include "support/PdfTools.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"

#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "dialogs/FlagGrid.h"
#include "functions/AnforderungLoeschen.h"
#include "functions/Daueranforderung.h"
#include "model/ControllerTypes.h"
#include "model/DetectorRecords.h"
#include "model/GeneralData.h"
#include "model/SignalPrograms.h"
#include "printing/Printer.h"
#include "text/TextFields.h"

#include <QPdfWriter>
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

// The two grid dialogs of the demand functions, seen alike: the flag of the working copy
// and of what is stored, by [group][program].
struct GridDialog {
    const char* name;
    // The base type lets one test body hold either dialog. The edit callback casts back to the
    // concrete form, so a form may only go to the callbacks of the entry that made it.
    std::function<std::unique_ptr<TFormGridBase>()> make;
    // Both store callbacks bypass the dialog. Their g and p start at 0, while the grid's columns
    // and rows start at 1, so [4][2] is the cell (5, 3).
    std::function<void(Database&, int g, int p, bool)> store;
    std::function<bool(Database&, int g, int p)> stored;
    std::function<bool(TFormGridBase&, int g, int p)> edit;
};

// The first entry leaves its Database argument unused since ANF_LOE is reached directly; the
// second has to go through the database for each access.
const GridDialog kDialoge[] = {
    {"stored demands",
     [] { return std::make_unique<TFormAnfLoeschen>(); },
     [](Database&, int g, int p, bool v) { ANF_LOE[g][p] = v; },
     [](Database&, int g, int p) { return ANF_LOE[g][p] != 0; },
     [](TFormGridBase& f, int g, int p) { return static_cast<TFormAnfLoeschen&>(f).zelle(g, p); }},
    {"permanent demands",
     [] { return std::make_unique<TFormDaueranforderungenSetzen>(); },
     [](Database& db, int g, int p, bool v) {
         // SaveData writes the whole matrix, so the stored one is loaded before a flag is changed.
         // With a fresh m, storing [0][0] after [20][7] would lose the earlier flag.
         DaueranforderungenSetzenDataVector m;
         db.LoadData(&m);
         m[g][p] = v;
         db.SaveData(&m);
     },
     [](Database& db, int g, int p) {
         // Reads the matrix back from the database and not from the dialog, so an edit that has
         // not been confirmed does not show here.
         DaueranforderungenSetzenDataVector m;
         db.LoadData(&m);
         return bool(m[g][p]);
     },
     [](TFormGridBase& f, int g, int p) { return static_cast<TFormDaueranforderungenSetzen&>(f).zelle(g, p); }},
};

class FunktionsGridsTest : public kvtest::EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        setController(4, 99, 2); // KSL 48 master, test version: 8 groups, 12 programs
        // Tests such as PrintoutsOfBothGrids end with flags still set in ANF_LOE; zeroing them
        // here gives each test an empty matrix.
        std::memset(ANF_LOE, 0, sizeof ANF_LOE);
    }
    // Sets the same version for both controller kinds, so the caller need not know which of the
    // two fields the type in use reads. The version is narrowed to eight bits and UstNum to a
    // signed eight.
    static void setController(int typ, int version, int ust)
    {
        AGD.ATyp = typ;
        AGD.KSLVersion = uint8_t(version);
        AGD.VTRVersion = uint8_t(version);
        UstNum = int8_t(ust);
    }
    // The lookup goes by object name and gives null when no TFlagGrid is called "Grid", so both
    // dialogs have to keep that name.
    static TFlagGrid* gridOf(QWidget& form) { return form.findChild<TFlagGrid*>(QStringLiteral("Grid")); }
    static void click(QWidget& form, const char* name) { form.findChild<QPushButton*>(QLatin1String(name))->click(); }
};

// Column c is group c and row r program r: a stored flag shows at its cell, a toggled cell
// lands at [c - 1][r - 1], and the caption names program and group.
TEST_F(FunktionsGridsTest, CellsAreGroupByProgram)
{
    for (const GridDialog& d : kDialoge) {
        SCOPED_TRACE(d.name);
        // Group index 4 and program index 2 differ on purpose: if the dialog swapped its indexes,
        // the flag would turn up at [2][4], which is checked to be empty.
        d.store(host.db, 4, 2, true);
        auto form = d.make();
        kvtest::showActive(*form);
        TFlagGrid* grid = gridOf(*form);
        EXPECT_TRUE(d.edit(*form, 4, 2));
        EXPECT_FALSE(d.edit(*form, 2, 4));
        // Cell (5, 3) is the flag stored above, so the space key clears it; cell (2, 4) further
        // down is [1][3] and gets set.
        ASSERT_TRUE(grid->setCurrentCell(5, 3));
        QTest::keyClick(grid, Qt::Key_Space);
        EXPECT_FALSE(d.edit(*form, 4, 2));
        ASSERT_TRUE(grid->setCurrentCell(2, 4));
        QTest::keyClick(grid, Qt::Key_Space);
        EXPECT_TRUE(d.edit(*form, 1, 3));
        EXPECT_TRUE(d.stored(host.db, 4, 2)) << "nothing stored before OK";
        click(*form, "ButtonOk");
        EXPECT_FALSE(form->isVisible());
        EXPECT_FALSE(d.stored(host.db, 4, 2));
        EXPECT_TRUE(d.stored(host.db, 1, 3));
        // OK has stored [1][3], so it is cleared again and the test leaves no flag behind.
        d.store(host.db, 1, 3, false);
    }
}

TEST_F(FunktionsGridsTest, CaptionsAndCornerByController)
{
    // The order of the cases matters: "master" runs with the controller from SetUp, and the switch
    // to VTR is not taken back afterwards.
    struct Fall {
        const char* name;
        int ust;
    } faelle[] = {{"master", 2}, {"VTR", 1}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        if (f.ust == 1)
            setController(1, 2, 1);
        TFormAnfLoeschen anf;
        kvtest::showActive(anf);
        // Row 1 is the one program row that both controllers allow, so the same cell can be
        // selected in either case.
        ASSERT_TRUE(gridOf(anf)->setCurrentCell(5, 1));
        // The shared caption of the grid dialogs.
        EXPECT_EQ(anf.windowTitle(), QStringLiteral("Vorgespeicherte Anforderungen löschen Programm") + IntToAS(1)
                                         + QStringLiteral(" : Gruppe") + IntToAS(5));
        TFormDaueranforderungenSetzen dauer;
        kvtest::showActive(dauer);
        ASSERT_TRUE(gridOf(dauer)->setCurrentCell(5, 1));
        EXPECT_EQ(dauer.windowTitle(),
                  QStringLiteral("Daueranforderungen setzen") + IntToAS(1) + QStringLiteral(" : Gruppe") + IntToAS(5));
        if (f.ust == 2) {
            // Row 3 is program 3, whose name lies at index 2. The name is written while the dialog
            // is already showing, so the caption has to fetch it when the cell changes.
            PutString32(QStringLiteral("Nacht"), PROGBEZ[2]);
            ASSERT_TRUE(gridOf(dauer)->setCurrentCell(5, 3));
            EXPECT_EQ(dauer.windowTitle(), QStringLiteral("Daueranforderungen setzen  3 (Nacht) : Gruppe  5"));
            PutString32(QString(), PROGBEZ[2]);
        }
        EXPECT_EQ(anf.maxRow(), f.ust == 1 ? 1 : 12);
        EXPECT_EQ(dauer.maxRow(), f.ust == 1 ? 1 : 12);
        if (f.ust == 1)
            kvtest::saveScreenshot(&anf, QStringLiteral("TFormAnfLoeschen_VTR"));
    }
}

// Only the block of the controller type toggles: hatched cells neither take the selection
// nor a double click; "Löschen" clears every group and program of the working copy, and
// "Abbrechen" afterwards keeps what is stored.
TEST_F(FunktionsGridsTest, ToggleOnlyInsideTheLimitsClearEverything)
{
    for (const GridDialog& d : kDialoge) {
        SCOPED_TRACE(d.name);
        setController(1, 2, 1); // VTR: 8 groups, program row 1 only
        // With 8 groups and one program row, [20][7] lies outside the editable block and [0][0]
        // inside it. The pair shows later that clearing reaches both and cancelling restores both.
        d.store(host.db, 20, 7, true);
        d.store(host.db, 0, 0, true);
        auto form = d.make();
        kvtest::showActive(*form);
        TFlagGrid* grid = gridOf(*form);
        EXPECT_EQ(form->maxGrp(), 8);
        // Column 9 is one past the 8 groups and row 2 one past the single program row, so each
        // limit is tested just beyond its edge.
        EXPECT_FALSE(grid->setCurrentCell(9, 1));
        EXPECT_FALSE(grid->setCurrentCell(1, 2));
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(9, 1).center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(2, 2).center());
        EXPECT_FALSE(grid->kannWechsel());
        // The double clicks on (9, 1) and (2, 2) would have set [8][0] and [1][1]; both must still
        // be empty, and the stored [0][0] must still be there.
        EXPECT_TRUE(d.edit(*form, 0, 0));
        EXPECT_FALSE(d.edit(*form, 8, 0));
        EXPECT_FALSE(d.edit(*form, 1, 1));
        // Column 8 is the last one inside the block, so this double click has to work and sets
        // [7][0].
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(8, 1).center());
        EXPECT_TRUE(d.edit(*form, 7, 0));

        ScriptedMessageBoxes boxes;
        boxes.expect(14402, Ja);
        click(*form, "ButtonClear");
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_FALSE(d.edit(*form, 20, 7)) << "beyond the limits too";
        EXPECT_FALSE(d.edit(*form, 0, 0));
        click(*form, "ButtonAbbruch");
        EXPECT_TRUE(d.stored(host.db, 20, 7));
        EXPECT_TRUE(d.stored(host.db, 0, 0));
        // Both flags are still stored after "Abbrechen" and are removed by hand, so nothing is
        // left over for later checks.
        d.store(host.db, 20, 7, false);
        d.store(host.db, 0, 0, false);
    }
}

// Permanent demands: only a set flag counts, a short stored matrix reads false where it
// ends, and an open edit is not what is stored.
TEST_F(FunktionsGridsTest, PermanentDemandsChangedByStoredFlagsOnly)
{
    TFormDaueranforderungenSetzen form;
    DaueranforderungenSetzenDataVector m;
    // Writing each flag as false stores a matrix of the full 32 by 12 size that holds no demand.
    // Its mere presence must not count as a change.
    for (int g = 0; g < 32; ++g)
        for (int p = 0; p < 12; ++p)
            m[g][p] = false;
    host.db.SaveData(&m);
    EXPECT_FALSE(form.GetChanged());
    EXPECT_FALSE(form.DatenVorhanden());

    // Only [2][1] is written, so the stored matrix ends early; [31][11] is asked for below and
    // lies far beyond that end.
    DaueranforderungenSetzenDataVector kurz;
    kurz[2][1] = true;
    host.db.SaveData(&kurz);
    EXPECT_TRUE(form.GetChanged());
    kvtest::showActive(form);
    EXPECT_TRUE(form.zelle(2, 1));
    EXPECT_FALSE(form.zelle(31, 11));
    // Cell (3, 2) is [2][1], the only stored flag. Once the space key has cleared it and OK has
    // stored that, GetChanged() has nothing left to find.
    ASSERT_TRUE(gridOf(form)->setCurrentCell(3, 2));
    QTest::keyClick(gridOf(form), Qt::Key_Space);
    EXPECT_FALSE(form.zelle(2, 1));
    EXPECT_TRUE(form.GetChanged()) << "the open edit is not stored";
    click(form, "ButtonOk");
    EXPECT_FALSE(form.GetChanged());
}

// The stored demand deletion prints what the data set holds, 12 program rows from the 7.x
// firmware of the 48 family on and 6 otherwise, with 24 group columns and the open edit
// left out.
TEST_F(FunktionsGridsTest, PrintoutsOfBothGrids)
{
    if (!kvtest::pdfToolsAvailable())
        GTEST_SKIP() << "no pdf tools";
    struct Fall {
        const char* name;
        int version;
        int zeilen;
    } faelle[] = {{"7.x", 7, 12}, {"6.x", 6, 6}};
    // Group 24 with program 6 is printed in both cases, while program 12 only fits the printout
    // with twelve rows. That gives two X marks for version 7 and one for version 6.
    ANF_LOE[23][5] = 1;
    ANF_LOE[0][11] = 1;
    DaueranforderungenSetzenDataVector m;
    m[3][2] = true;
    host.db.SaveData(&m);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        setController(ATypKSL48, f.version, 2);
        TFormAnfLoeschen anf;
        kvtest::showActive(anf);
        ASSERT_TRUE(gridOf(anf)->setCurrentCell(1, 1));
        // This edit stays open at [0][0]. If the printout took the working copy, a further X would
        // appear and the counts below would fail.
        QTest::keyClick(gridOf(anf), Qt::Key_Space);
        ASSERT_TRUE(anf.zelle(0, 0));
        TFormDaueranforderungenSetzen dauer;
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Grids.pdf"));
        {
            // The block destroys the writer before the file is read back below.
            QPdfWriter writer(file);
            setUpPrintDevice(writer, true);
            TPaintPrinter printer(writer);
            ASSERT_TRUE(printer.beginDoc());
            // Two copies of the first grid fill pages 1 and 2, and the 0 given to the second
            // dialog still prints one page, which makes the three pages expected.
            anf.SetKopieen(2);
            anf.Drucken(printer);
            printer.newPage();
            dauer.SetKopieen(0);
            dauer.Drucken(printer);
            ASSERT_TRUE(printer.endDoc());
        }
        EXPECT_EQ(kvtest::pdfPageCount(file), 3);
        // The extracted text separates pages by a form feed; empty parts are skipped so that a
        // trailing one does not count as a page.
        const QStringList pages = kvtest::pdfText(file, false).split(u'\f', Qt::SkipEmptyParts);
        ASSERT_GE(pages.size(), 3);
        for (int s : {0, 1}) {
            EXPECT_TRUE(pages[s].contains(QStringLiteral("Vorgespeicherte Anforderungen löschen")));
            EXPECT_TRUE(pages[s].contains(QStringLiteral("Pr./Grp.:")));
            EXPECT_TRUE(pages[s].contains(QStringLiteral("24")));
            EXPECT_EQ(pages[s].count(QStringLiteral("X")), f.zeilen == 12 ? 2 : 1) << "the stored flags only";
        }
        EXPECT_TRUE(pages[2].contains(QStringLiteral("Daueranforderungen setzen")));
        EXPECT_EQ(pages[2].count(QStringLiteral("X")), 1);
        if (f.zeilen == 12) {
            kvtest::pdfPageToScreenshot(file, 1, QStringLiteral("AnfLoeschenDruck"));
            kvtest::pdfPageToScreenshot(file, 3, QStringLiteral("DaueranforderungenDruck"));
        }
        // Leaves without storing the edit at [0][0], which would otherwise add an X to the next
        // case.
        click(anf, "ButtonAbbruch");
    }
}

} // namespace
