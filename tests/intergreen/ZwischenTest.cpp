// The intergreen matrix editor: digit entry, the mirror cells, the per-program lock, the
// interlock question on OK and on a tab change, and the matrix printout.

#include "IntergreenFixture.h"

#include "common/AppGlobals.h"
#include "common/FormHooks.h"
#include "common/MessageHook.h"
#include "intergreen/Zwischen.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/SignalPrograms.h"
#include "printing/Printer.h"
#include "support/PdfTools.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"
#include "text/TextFields.h"
#include "widgets/DrawGrid.h"

#include <QImage>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

using kvtest::ScriptedMessageBoxes;

namespace {

// Drives a real TFormZwischen with key presses, tab clicks and button clicks, then checks the
// form's own values, the global matrices ZWI and GRV, and the printed pages. Showing the form
// takes ZWI into its working copy, which wert() reads, so a test fills the globals first and shows
// the form afterwards. Typing changes only that copy until OK writes it back. Both wert() and ZWI
// are indexed by program, grid column minus 1 and grid row minus 1, all from zero.
class ZwischenTest : public kvtest::IntergreenTest {
protected:
    void SetUp() override
    {
        IntergreenTest::SetUp();
        AGD.ATyp = ATypKSL48;
        AGD.KSLVersion = 9;
        UstNum = 2;
        AD.ZwiBer = 0;
        AD.phasenzahl = 4;
        std::memset(ZWI, 0, sizeof ZWI);
        std::memset(GRV, 0, sizeof GRV);
        // The global pointer has to name the fixture's own form, so that code reaching the editor
        // through it finds the one under test. TearDown clears it again before the member is
        // destroyed.
        FormZwischen = &form;
        grid = form.findChild<TDrawGrid*>(QStringLiteral("Grid"));
        tabs = form.findChild<QTabBar*>(QStringLiteral("TabP"));
    }
    void TearDown() override
    {
        form.hide();
        FormZwischen = nullptr;
    }

    // Grid positions count from 1 here: column 2, row 1 is wert(program, 1, 0). The keys arrive
    // one at a time, so "123" passes through 1 and 12 before its last digit.
    void tippe(int col, int row, const char* keys)
    {
        grid->setCurrentCell(col, row);
        QTest::keyClicks(grid, QString::fromLatin1(keys));
    }
    QPushButton* button(const char* name) { return form.findChild<QPushButton*>(QString::fromLatin1(name)); }

    TFormZwischen form;
    TDrawGrid* grid = nullptr;
    QTabBar* tabs = nullptr;
};

// Each digit is appended to the value and only the last two or three digits are kept: with two, 1,
// 12, then 123 cut to 23. "500" goes 5, 50, then 500 cut to 0, which is stored as ZwiNullSekunden
// because a plain 0 means an empty cell.
TEST_F(ZwischenTest, DigitsRollThroughTwoOrThreeDigitsAndZeroIsStoredAs1000)
{
    struct Case {
        const char* name;
        int32_t typ;
        uint8_t version;
        const char* keys;
        int32_t stored;
    };
    const Case cases[] = {
        {"two digits", ATypKSL48, 9, "123", 23},
        {"three digits with twelve programs", ATypNurPlanung, 0, "123", 123},
        {"three digits roll over", ATypNurPlanung, 0, "1234", 234},
        {"zero", ATypKSL48, 9, "0", ZwiNullSekunden},
        {"zero after zero", ATypKSL48, 9, "00", ZwiNullSekunden},
        {"1000 is taken as 0", ATypKSL48, 9, "05", 5},
        {"two zeros after a number", ATypKSL48, 9, "500", ZwiNullSekunden},
    };
    for (const Case& c : cases) {
        AGD.ATyp = c.typ;
        AGD.KSLVersion = c.version;
        form.show();
        tippe(2, 1, c.keys);
        EXPECT_EQ(form.wert(0, 1, 0), c.stored) << c.name;
        // Hiding without OK drops the typed value. The next show starts from the empty ZWI,
        // otherwise the "0" case would append to the 234 before it.
        form.hide();
    }
}

TEST_F(ZwischenTest, CellsShowTimesMirrorsTurnYellowAndTheLockedProgramsRefuseTyping)
{
    ZWI[1][0][0] = 7; // program 2 differs: own matrices, typing in program 1 only
    PutString10(QStringLiteral("K1"), SigGrpStamm[0].Bezeichnung);
    PutString32(QStringLiteral("Morgen"), PROGBEZ[0]);
    form.show();
    EXPECT_EQ(AGD.EineZwMaske, 1);
    ASSERT_EQ(tabs->count(), 6);
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Programm 2"));
    tippe(2, 1, "0");
    EXPECT_TRUE(form.windowTitle().startsWith(
        QStringLiteral("Zwischenzeit Prog.  1 (Morgen) :  von Gruppe  1 (endende Signalgr. (K1))")))
        << form.windowTitle().toStdString();
    // The memo shows the time as 0, not the stored 1000.
    EXPECT_EQ(form.findChild<QPlainTextEdit*>(QStringLiteral("MemoWert"))->toPlainText(), QStringLiteral("0"));

    QImage image(grid->viewport()->size(), QImage::Format_ARGB32);
    grid->viewport()->render(&image);
    // The mirror of column 2, row 1 is column 1, row 2. Zero seconds counts as a time, so the
    // mirror turns yellow even for a typed 0.
    const QRect mirror = grid->cellRect(1, 2);
    EXPECT_EQ(image.pixelColor(mirror.center()), QColor(0xFF, 0xFF, 0x00));
    kvtest::saveScreenshot(&form, QStringLiteral("TFormZwischen"));

    // Delete empties the cell; the mirror turns white again.
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(form.wert(0, 1, 0), 0);
    grid->viewport()->render(&image);
    EXPECT_EQ(image.pixelColor(mirror.center()), QColor(Qt::white));

    // Program 2: digits and pasting are refused, Delete works.
    tippe(2, 1, "4");
    // This still happens on program 1: the 4 is typed and copied, so that the Shift+Insert on
    // program 2 has something to paste.
    QTest::keyClick(grid, Qt::Key_Insert, Qt::ControlModifier);
    ScriptedMessageBoxes boxes;
    // Program 1 changed: the interlock question for it.
    boxes.expectText(QStringLiteral("Verriegelungsmatrix Programm 1\r\naktualisieren ?"), MsgBoxAnswer::Nein);
    // The answer must be scripted before this call, because the question comes up while the tab
    // change is handled. Tab index 1 is program 2.
    tabs->tabBarClicked(1);
    EXPECT_EQ(form.PWahl, 1);
    tippe(1, 2, "5");
    QTest::keyClick(grid, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(form.wert(1, 0, 1), 0);
    tippe(1, 1, "5");
    EXPECT_EQ(form.wert(1, 0, 0), 7) << "diagonal cells take nothing";

    // The unlock hook lifts the lock until the editor is hidden.
    AGD.EineZwMaske = 0;
    EXPECT_TRUE(FormHooks::run(FormHooks::Hook::ZwischenSetzeStatus));
    tippe(1, 2, "5");
    EXPECT_EQ(form.wert(1, 0, 1), 5);
    EXPECT_EQ(boxes.pending(), 0);
}

// Ja writes times and interlocks, Nein writes the times only, and Abbrechen writes nothing and
// leaves the form open.
TEST_F(ZwischenTest, OkAsksForTheInterlocksAndWritesBack)
{
    struct Case {
        const char* name;
        int answer;
        bool written;
        bool interlocks;
    };
    const Case cases[] = {{"Ja", MsgBoxAnswer::Ja, true, true},
                          {"Nein", MsgBoxAnswer::Nein, true, false},
                          {"Abbrechen", MsgBoxAnswer::Abbrechen, false, false}};
    for (const Case& c : cases) {
        // Ja and Nein leave values behind, so both matrices are emptied for each answer. Equal
        // matrices also keep the form at a single tab.
        std::memset(ZWI, 0, sizeof ZWI);
        std::memset(GRV, 0, sizeof GRV);
        form.show();
        tippe(3, 1, "6");
        ScriptedMessageBoxes boxes;
        // One matrix serves all programs: the question names none.
        boxes.expect(9202, c.answer);
        button("ButtonOk")->click();
        EXPECT_EQ(form.isVisible(), !c.written) << c.name;
        EXPECT_EQ(ZWI[0][2][0], c.written ? 6 : 0) << c.name;
        // With the single tab OK gives program 1 to the others.
        EXPECT_EQ(ZWI[11][2][0], c.written ? 6 : 0) << c.name;
        // An interlock holds in both directions, so the cell and its mirror are each 1 and add up
        // to 2.
        EXPECT_EQ(GRV[0][2][0] + GRV[0][0][2], c.interlocks ? 2 : 0) << c.name;
        EXPECT_EQ(GRV[5][0][2], c.interlocks ? 1 : 0) << c.name;
        form.hide();
    }
}

TEST_F(ZwischenTest, CalculatedIntergreensAreReadOnlyAndReloadedWhileShown)
{
    AD.ZwiBer = 1;
    form.show();
    EXPECT_TRUE(button("ButtonClear")->isHidden());
    EXPECT_EQ(button("ButtonOk")->text(), QStringLiteral("Schliessen"));
    tippe(2, 1, "5");
    EXPECT_EQ(form.wert(0, 1, 0), 0);
    ZWI[0][1][0] = 9;
    // The form keeps showing its own copy after ZWI changes, until this call reloads it.
    form.NeuEintragen();
    EXPECT_EQ(form.wert(0, 1, 0), 9);
    button("ButtonOk")->click();
    EXPECT_FALSE(form.isVisible());
}

class ZwischenDruckTest : public ZwischenTest {
protected:
    // Prints to a PDF named after the program number, so two printouts in one test don't overwrite
    // each other. The file lives only as long as the fixture's temporary directory.
    QString drucke(int prog)
    {
        const QString file = dir.filePath(QStringLiteral("Matrix%1.pdf").arg(prog));
        QPdfWriter writer(file);
        setUpPrintDevice(writer, false);
        TPaintPrinter printer(writer);
        EXPECT_TRUE(printer.beginDoc());
        form.Drucken(printer, prog);
        EXPECT_TRUE(printer.endDoc());
        return file;
    }
    QTemporaryDir dir;
};

TEST_F(ZwischenDruckTest, PrintsEachPresentProgramWithTimesAndCutNames)
{
    if (!kvtest::pdfToolsAvailable())
        GTEST_SKIP() << "poppler-utils are not installed";
    std::memset(AD.ProgDa, 0, sizeof AD.ProgDa);
    // Programs 1 and 3 are present, and program 2 is the gap that the single printout below has to
    // step over.
    AD.ProgDa[0] = AD.ProgDa[2] = 1;
    ZWI[0][1][0] = 5;
    ZWI[0][0][1] = ZwiNullSekunden;
    ZWI[2][1][0] = 8;
    PutString10(QStringLiteral("Langername"), SigGrpStamm[0].Bezeichnung);
    BezZwStandard = 0;
    form.SetKopieen(0);

    // 20 lies beyond the twelve programs and prints all that are present, here one page each for 1
    // and 3.
    const QString alle = drucke(20);
    EXPECT_EQ(kvtest::pdfPageCount(alle), 2);
    // A form feed ends each page's text, so the empty part after the last one is skipped.
    const QStringList pages = kvtest::pdfText(alle, false).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Zwischenzeitmatrix Programm 1")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Zwischenzeitmatrix Programm 3")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Lange")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Langer")));
    const QString layout = kvtest::pdfText(alle);
    EXPECT_TRUE(layout.contains(QRegularExpression(QStringLiteral("\\b0\\b")))); // the stored 1000
    EXPECT_FALSE(kvtest::pdfPageToScreenshot(alle, 1, QStringLiteral("TFormZwischen_Druck"), 60).isEmpty());

    // A single program that is absent prints the next present one; none after it, nothing.
    EXPECT_TRUE(TFormZwischen::DruckbarAb(1));
    EXPECT_TRUE(kvtest::pdfText(drucke(2), false).contains(QStringLiteral("Programm 3")));
    // Times alone don't make a program printable: program 12 now has one, but its ProgDa entry is
    // still 0. From 5 upwards none is present either.
    ZWI[11][1][0] = 4;
    EXPECT_FALSE(TFormZwischen::DruckbarAb(12));
    EXPECT_FALSE(TFormZwischen::DruckbarAb(5));
}

} // namespace
