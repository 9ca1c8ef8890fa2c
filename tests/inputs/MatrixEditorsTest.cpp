// The three matrix editors on one window: the interlocks (symmetric, inert diagonal, locked
// programs until the unlock code), the plan automatic (every cell on its own) and the detector
// input assignment (values on the diagonal), what their OK writes, and their printouts.

#include "EditorFixture.h"

#include "dialogs/DialogTestSupport.h"
#include "support/Children.h"
#include "support/PdfTools.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"
#include "support/ShippedCodes.h"

#include "common/AccessCodes.h"
#include "common/AppGlobals.h"
#include "common/FormHooks.h"
#include "common/MessageHook.h"
#include "dialogs/Copy.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FClear.h"
#include "dialogs/FConsole.h"
#include "dialogs/FKey.h"
#include "inputs/GrVer.h"
#include "inputs/Pha_Aut.h"
#include "inputs/ZuAnf.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/IntergreenCalcRecords.h"
#include "model/SignalPrograms.h"
#include "printing/Printer.h"
#include "text/TextFields.h"
#include "widgets/DrawGrid.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

using kvtest::ScriptedDialogs;
using kvtest::ScriptedMessageBoxes;
namespace EO = EditorOpeners;

namespace {

// A main window that counts how often the editors make its checks due.
class MatrixMain : public kvtest::EditorMainWindow {
public:
    void CheckAnf() override { ++checks; }
    int checks = 0;
};

// The intergreen calculation as the interlocks open it.
class CalculationStandIn : public QWidget, public EO::IIntergreenCalculation {
public:
    bool RZNeuBerechnen(bool) override { return false; }
    void SetAutoAnf(bool) override {}
    void SpeicherEingaben() override { stored = isVisible(); }
    bool stored = false;
};

QStringList tabTexts(QTabBar* tabs)
{
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i)
        texts << tabs->tabText(i);
    return texts;
}

QStringList programTabs(int n)
{
    QStringList texts;
    for (int i = 1; i <= n; ++i)
        texts << QStringLiteral("Programm %1").arg(i);
    return texts;
}

class MatrixEditorTest : public kvtest::EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        setMainWindowServices(&matrixMain);
        setController(ATypNurPlanung, 99, 2); // 32 groups, 12 programs
        AD.ZwiBer = 0;
        AD.phasenzahl = 8;
        std::memset(ZWI, 0, sizeof ZWI);
        std::memset(GRV, 0, sizeof GRV);
        std::memset(PHA_AUT, 0, sizeof PHA_AUT);
        std::memset(AD.ProgDa, 0, sizeof AD.ProgDa);
        AD.ProgDa[0] = 1;
        FormClear = &clear;
        FormKey = &key;
    }
    void TearDown() override
    {
        FormClear = nullptr;
        FormKey = nullptr;
        EditorTest::TearDown();
    }
    static void setController(int typ, int version, int ust)
    {
        AGD.ATyp = typ;
        AGD.KSLVersion = uint8_t(version);
        AGD.VTRVersion = uint8_t(version);
        UstNum = int8_t(ust);
    }

    static TDrawGrid* gridOf(QWidget& form) { return form.findChild<TDrawGrid*>(QStringLiteral("Grid")); }
    static QTabBar* tabsOf(QWidget& form) { return form.findChild<QTabBar*>(QStringLiteral("TabP")); }
    static QPushButton* button(QWidget& form, const char* name)
    {
        return form.findChild<QPushButton*>(QLatin1String(name));
    }
    static void doubleClick(QWidget& form, int col, int row)
    {
        TDrawGrid* grid = gridOf(form);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(col, row).center());
    }
    static void chooseTab(QWidget& form, int index)
    {
        QTabBar* tabs = tabsOf(form);
        Q_EMIT tabs->tabBarClicked(index);
    }
    // Two programs with different interlocks make the programs differ.
    static void programsDiffer()
    {
        GRV[1][0][1] = GRV[1][1][0] = 1;
    }

    MatrixMain matrixMain;
    TFormClear clear;
    TFormKey key;
};

// ---- the interlocks ----

// What the family and the sharing of the matrices decide: the tabs, which programs take a
// double click, Kopieren, and what OK writes to each program.
TEST_F(MatrixEditorTest, TheFamilyAndTheSharingDecideTabsEditingCopyAndWhatOkWrites)
{
    struct Row {
        const char* name;
        int typ, ust;
        bool differ;
        bool unlocked;
        int tabs; // 1: the single tab "Verriegelungsmatrix"
        bool program2Editable;
        bool kopieren;
        bool okCopiesProgram1;
    };
    const Row rows[] = {
        {"KSL, one matrix for all", ATypNurPlanung, 2, false, false, 1, false, false, true},
        {"KSL, the programs differ", ATypNurPlanung, 2, true, false, 12, false, true, false},
        {"KSL, programs differ, unlocked", ATypNurPlanung, 2, true, true, 12, true, true, false},
        {"KSL, one matrix, unlocked", ATypNurPlanung, 2, false, true, 12, true, true, false},
        {"VTR", ATypVTRKabel, 1, true, false, 1, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        setController(row.typ, 99, row.ust);
        std::memset(GRV, 0, sizeof GRV);
        if (row.differ)
            programsDiffer();
        TFormGrVer form;
        kvtest::showActive(form);
        EXPECT_EQ(AGD.EineZwMaske, row.differ && row.ust == 2 ? 1 : 2);
        if (row.unlocked) {
            AGD.EineZwMaske = 0;
            EXPECT_TRUE(FormHooks::run(FormHooks::Hook::GrVerSetzeStatus));
        }
        QTabBar* tabs = tabsOf(form);
        EXPECT_EQ(tabTexts(tabs), row.tabs == 1 ? QStringList{QStringLiteral("Verriegelungsmatrix")} : programTabs(row.tabs));
        EXPECT_EQ(!button(form, "ButtonKopier")->isHidden(), row.kopieren);
        EXPECT_EQ(form.findChild<QAction*>(QStringLiteral("MKopier"))->isVisible(), row.kopieren);

        // Program 1 always takes the double click.
        doubleClick(form, 3, 7);
        EXPECT_TRUE(form.zelle(0, 3, 7));
        if (row.tabs > 1) {
            chooseTab(form, 1);
            EXPECT_EQ(form.PWahl, 1);
            doubleClick(form, 5, 6);
            EXPECT_EQ(form.zelle(1, 5, 6), row.program2Editable);
        }

        form.ButtonOkClick();
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(GRV[0][2][6], 1);
        EXPECT_EQ(GRV[0][6][2], 1);
        for (int q = 1; q < 12; ++q) {
            EXPECT_EQ(GRV[q][2][6], row.okCopiesProgram1 ? 1 : 0) << "program " << q + 1;
            EXPECT_EQ(GRV[q][4][5], q == 1 && row.program2Editable ? 1 : 0) << "program " << q + 1;
        }
        EXPECT_EQ(GRV[1][0][1], row.differ && !row.okCopiesProgram1 ? 1 : 0) << "untouched programs keep theirs";
    }
}

// A toggle sets the mirrored cell too and never the diagonal; a controller with 12 groups
// shows the rest hatched in silver, and a press there neither selects nor toggles a cell,
// while the space bar still works on the cell cursor. The caption follows the selected cell.
TEST_F(MatrixEditorTest, InterlocksAreSymmetricWithAnInertDiagonalWithinTheTypesGroups)
{
    setController(ATypKSL12MasterSlave, 6, 2); // 12 groups
    PutString10(QStringLiteral("K7"), SigGrpStamm[6].Bezeichnung);
    TFormGrVer form;
    kvtest::showActive(form);
    TDrawGrid* grid = gridOf(form);

    doubleClick(form, 3, 7);
    EXPECT_TRUE(form.zelle(0, 3, 7));
    EXPECT_TRUE(form.zelle(0, 7, 3));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Verriegelungsmatrix :  von Gruppe  7 (K7) gegen Gruppe  3"));
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_FALSE(form.zelle(0, 3, 7));
    EXPECT_FALSE(form.zelle(0, 7, 3));

    doubleClick(form, 4, 4);
    EXPECT_FALSE(form.zelle(0, 4, 4)) << "the diagonal never changes";

    doubleClick(form, 2, 1);
    const QImage pixels = grid->viewport()->grab().toImage();
    auto hasColour = [&pixels](const QRect& cell, const QColor& colour) {
        for (int x = cell.left() + 1; x < cell.right(); ++x)
            for (int y = cell.top() + 1; y < cell.bottom(); ++y)
                if (pixels.pixelColor(x, y) == colour)
                    return true;
        return false;
    };
    EXPECT_TRUE(hasColour(grid->cellRect(4, 4), Qt::black)) << "the diagonal is hatched in black";
    EXPECT_TRUE(hasColour(grid->cellRect(13, 2), QColor(192, 192, 192))) << "beyond the type hatched in silver";
    EXPECT_FALSE(hasColour(grid->cellRect(5, 2), Qt::black));
    bool picture = false;
    const QRect mirror = grid->cellRect(1, 2);
    for (int x = mirror.left(); x <= mirror.right(); ++x)
        for (int y = mirror.top(); y <= mirror.bottom(); ++y)
            picture = picture || pixels.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_TRUE(picture) << "the mirrored cell shows the picture";
    kvtest::saveScreenshot(&form, QStringLiteral("TFormGrVer"));

    // Beyond the type: not selectable; the space bar works on the cell cursor all the same.
    EXPECT_FALSE(grid->setCurrentCell(13, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(13, 1).center());
    EXPECT_FALSE(form.kannWechsel());
    EXPECT_EQ(grid->col(), 2);
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_FALSE(form.zelle(0, 2, 1)) << "the space bar toggled the cell under the cell cursor";
    EXPECT_FALSE(form.zelle(0, 13, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(12, 12).center());
    EXPECT_TRUE(form.kannWechsel());
}

// From the keyboard alone, on a matrix the mouse never touched: the arrows move the cell
// cursor, Space and Enter toggle the cell and its mirror as a double click does, the diagonal
// stays inert, and Tab and Enter on "Ok" store the interlock.
TEST_F(MatrixEditorTest, InterlocksAreSetFromTheKeyboardAlone)
{
    TFormGrVer form;
    kvtest::showActive(form);
    const auto taste = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
    ASSERT_EQ(QApplication::focusWidget(), gridOf(form));
    taste(Qt::Key_Space);
    EXPECT_FALSE(form.zelle(0, 1, 1)) << "the diagonal";
    taste(Qt::Key_Right);
    taste(Qt::Key_Space);
    EXPECT_TRUE(form.zelle(0, 2, 1));
    EXPECT_TRUE(form.zelle(0, 1, 2));
    taste(Qt::Key_Down);
    taste(Qt::Key_Down);
    taste(Qt::Key_Return);
    EXPECT_TRUE(form.zelle(0, 2, 3));
    taste(Qt::Key_Enter);
    EXPECT_FALSE(form.zelle(0, 2, 3)) << "Enter toggles back";
    EXPECT_TRUE(form.isVisible()) << "Enter in the matrix is the cell's";
    for (int i = 0; i < 12 && QApplication::focusWidget()->objectName() != QLatin1String("ButtonOk"); ++i)
        taste(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("ButtonOk"));
    taste(Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(GRV[0][1][0], 1);
    EXPECT_EQ(GRV[0][0][1], 1);
    EXPECT_EQ(GRV[0][1][2], 0);
}

// The keys reach every group the type has, the last one's row and column too, and no further:
// the arrows stop at the last group, and there Space and Return toggle the pair and its mirror.
TEST_F(MatrixEditorTest, TheKeysToggleTheLastGroupsRowAndColumn)
{
    struct Row {
        const char* name;
        int typ;
        int groups;
    };
    const Row rows[] = {
        {"12 groups", ATypKSL12MasterSlave, 12},
        {"24 groups", ATypKSL48, 24},
        {"32 groups", ATypNurPlanung, 32},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        setController(row.typ, 6, 2);
        std::memset(GRV, 0, sizeof GRV);
        TFormGrVer form;
        kvtest::showActive(form);
        TDrawGrid* grid = gridOf(form);
        ASSERT_EQ(QApplication::focusWidget(), grid);
        const auto taste = [grid](Qt::Key key, int times = 1) {
            for (int i = 0; i < times; ++i)
                QTest::keyClick(grid, key);
        };
        const int last = row.groups;
        // Past the last column: the cursor stays on the last group.
        taste(Qt::Key_Right, last + 3);
        EXPECT_EQ(grid->col(), last);
        taste(Qt::Key_Down, last - 2);
        ASSERT_EQ(grid->row(), last - 1);
        taste(Qt::Key_Space);
        EXPECT_TRUE(form.zelle(0, last, last - 1)) << "the last group's column";
        EXPECT_TRUE(form.zelle(0, last - 1, last));
        taste(Qt::Key_Down, 3);
        EXPECT_EQ(grid->row(), last);
        taste(Qt::Key_Left);
        taste(Qt::Key_Return);
        EXPECT_FALSE(form.zelle(0, last - 1, last)) << "the last group's row: the pair toggled back";
        EXPECT_FALSE(form.zelle(0, last, last - 1));
        taste(Qt::Key_Left, last + 3);
        EXPECT_EQ(grid->col(), 1) << "the first group, and no further";
        taste(Qt::Key_Space);
        EXPECT_TRUE(form.zelle(0, 1, last)) << "the first group against the last";
        form.ButtonOkClick();
        EXPECT_EQ(GRV[0][last - 1][0], 1);
        EXPECT_EQ(GRV[0][0][last - 1], 1);
        EXPECT_EQ(GRV[0][last - 1][last - 2], 0);
    }
}

// A toggle in a program that is no longer shown is an edit all the same: the close box asks,
// in the first and in the last program, and "Nein" drops it.
TEST_F(MatrixEditorTest, TheCloseBoxAsksForAToggleInAProgramNoLongerShown)
{
    struct Row {
        const char* name;
        int edited; // the tab of the program toggled
        int shown;  // the tab shown when the window closes
    };
    const Row rows[] = {
        {"program 1, then program 12 shown", 0, 11},
        {"program 12, then program 1 shown", 11, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::memset(GRV, 0, sizeof GRV);
        for (int p = 0; p < 12; ++p)
            AD.ProgDa[p] = 1;
        programsDiffer();
        TFormGrVer form;
        kvtest::showActive(form);
        AGD.EineZwMaske = 0;
        ASSERT_TRUE(FormHooks::run(FormHooks::Hook::GrVerSetzeStatus));
        ASSERT_EQ(tabsOf(form)->count(), 12);
        chooseTab(form, row.edited);
        doubleClick(form, 3, 5);
        ASSERT_TRUE(form.zelle(row.edited, 3, 5));
        chooseTab(form, row.shown);
        ASSERT_EQ(form.PWahl, row.shown);
        {
            ScriptedMessageBoxes boxes;
            boxes.expect(14404, MsgBoxAnswer::Nein);
            form.close();
        }
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(GRV[row.edited][2][4], 0);
    }
}

// Kopieren copies the whole shown matrix into each chosen program; Löschen asks the dialog
// with programs and clears the choice; a cancelled picker copies nothing.
TEST_F(MatrixEditorTest, InterlocksCopyAndClearThroughTheSharedDialogs)
{
    programsDiffer();
    TFormGrVer form;
    kvtest::showActive(form);
    doubleClick(form, 3, 7);
    TFormCopy* picker = TFormCopy::getInstance();
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("FormCopy"), [picker](QDialog&) {
            EXPECT_EQ(picker->windowTitle(), QStringLiteral(" Programm 1 nach:"));
            ASSERT_EQ(picker->listBox()->count(), 11);
            EXPECT_EQ(picker->listBox()->item(0)->text(), QStringLiteral("Programm ") + IntToS2(2));
            picker->listBox()->item(1)->setSelected(true); // program 3
            picker->findChild<QPushButton*>(QStringLiteral("ButtonKopiere"))->click();
        });
        dialogs.expect(QStringLiteral("FormCopy"),
                       [picker](QDialog&) { picker->findChild<QPushButton*>(QStringLiteral("ButtonCancel"))->click(); });
        button(form, "ButtonKopier")->click();
        chooseTab(form, 3);
        form.ButtonKopierClick();
    }
    EXPECT_TRUE(form.zelle(2, 3, 7));
    EXPECT_TRUE(form.zelle(2, 7, 3));
    EXPECT_FALSE(form.zelle(1, 3, 7));
    EXPECT_FALSE(form.zelle(3, 3, 7));
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("FormClear"), [this](QDialog&) {
            clear.items()[1]->setChecked(true);
            clear.ButtonOkClick();
        });
        form.ButtonClearClick();
    }
    for (int q = 0; q < 12; ++q)
        EXPECT_FALSE(form.zelle(q, 3, 7)) << q;
}

// The single tab asks the plain question with its caption.
TEST_F(MatrixEditorTest, TheSingleTabAsksBeforeClearing)
{
    GRV[0][0][1] = GRV[0][1][0] = 1;
    TFormGrVer form;
    kvtest::showActive(form);
    ScriptedMessageBoxes boxes;
    boxes.expectText(QStringLiteral("Verriegelungsmatrix löschen ?"), MsgBoxAnswer::Nein);
    boxes.expectText(QStringLiteral("Verriegelungsmatrix löschen ?"), MsgBoxAnswer::Ja);
    form.ButtonClearClick();
    EXPECT_TRUE(form.zelle(0, 1, 2));
    form.ButtonClearClick();
    EXPECT_FALSE(form.zelle(0, 1, 2));
}

// "Löschen" answered "Nein" changes nothing: Esc then closes without the take-over question,
// whether the button was pressed with the mouse or from the keyboard, on a window freshly
// opened or after a cell was toggled and toggled back.
TEST_F(MatrixEditorTest, ClearingAnsweredNeinLeavesNothingToTakeOver)
{
    for (const bool maus : {true, false}) {
        for (const bool zelleHinUndZurueck : {false, true}) {
            SCOPED_TRACE(testing::Message() << (maus ? "mouse" : "space") << (zelleHinUndZurueck ? ", cell toggled back" : ""));
            GRV[0][0][1] = GRV[0][1][0] = 1;
            TFormGrVer form;
            kvtest::showActive(form);
            if (zelleHinUndZurueck) {
                doubleClick(form, 2, 3);
                doubleClick(form, 2, 3);
            }
            ScriptedMessageBoxes boxes;
            boxes.expectText(QStringLiteral("Verriegelungsmatrix löschen ?"), MsgBoxAnswer::Nein);
            QAbstractButton* loeschen = button(form, "ButtonClear");
            if (maus) {
                QTest::mouseClick(loeschen, Qt::LeftButton);
            } else {
                loeschen->setFocus();
                QTest::keyClick(loeschen, Qt::Key_Space);
            }
            EXPECT_EQ(boxes.pending(), 0);
            EXPECT_TRUE(form.zelle(0, 1, 2));
            QTest::keyClick(&form, Qt::Key_Escape);
            EXPECT_EQ(boxes.shown().size(), 1u) << "no take-over question";
            EXPECT_FALSE(form.isVisible());
            EXPECT_EQ(GRV[0][0][1], 1);
        }
    }
}

// The "\" key opens the code dialog in unlock mode only for the KSL family without the
// intergreen calculation; the accepted code makes every program editable.
TEST_F(MatrixEditorTest, TheBackslashOpensTheUnlockAndTheCodeMakesEveryProgramEditable)
{
    AccessCodes::setFileName(kvtest::shippedCodesFile());
    programsDiffer();
    TFormGrVer form;
    kvtest::showActive(form);
    TDrawGrid* grid = gridOf(form);
    chooseTab(form, 1);
    doubleClick(form, 3, 7);
    EXPECT_FALSE(form.zelle(1, 3, 7)) << "locked";

    for (int ust : {1, 2}) {
        UstNum = int8_t(ust);
        AD.ZwiBer = ust == 2;
        QTest::keyClicks(grid, QStringLiteral("\\")); // no dialog expected
    }
    UstNum = 2;
    AD.ZwiBer = 0;
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("FormKey"), [this](QDialog&) {
            EXPECT_EQ(key.getSForm(), 0x102u);
            QTest::keyClicks(key.findChild<QLineEdit*>(QStringLiteral("EditCode")),
                             kvtest::shippedCode(AccessCodes::Kind::Unlock));
            key.ButtonOkClick();
        });
        QTest::keyClicks(grid, QStringLiteral("\\"));
        EXPECT_EQ(dialogs.pending(), 0);
    }
    EXPECT_EQ(AGD.EineZwMaske, 0);
    doubleClick(form, 3, 7);
    EXPECT_TRUE(form.zelle(1, 3, 7));
    form.hide();
    EXPECT_EQ(AGD.EineZwMaske, 1) << "hiding ends the unlock";
    AccessCodes::setFileName({});
}

// OK with program 1 emptied while it has intergreens and they are computed: 5006; "Nein"
// keeps the editor and the edit, "Ja" deletes the intergreen data and writes.
TEST_F(MatrixEditorTest, EmptyingProgramOneAsksBeforeTheIntergreensGo)
{
    AD.ZwiBer = 1;
    GRV[0][0][1] = GRV[0][1][0] = 1;
    ZWI[0][0][1] = 5;
    Wegstrecken.ZwZeit[0][1] = 5;
    TFormGrVer form;
    kvtest::showActive(form);
    doubleClick(form, 1, 2);
    ASSERT_FALSE(form.zelle(0, 1, 2));
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(5006, MsgBoxAnswer::Nein);
        form.ButtonOkClick();
    }
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(GRV[0][0][1], 1);
    EXPECT_FALSE(form.zelle(0, 1, 2)) << "the edit stays";
    EXPECT_EQ(matrixMain.checks, 0);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(5006, MsgBoxAnswer::Ja);
        form.ButtonOkClick();
    }
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(ZWI[0][0][1], 0);
    EXPECT_EQ(GRV[0][0][1], 0);
    EXPECT_EQ(Wegstrecken.ZwZeit[0][1], 0);
    EXPECT_EQ(matrixMain.checks, 1) << "no 5008 after the deletion, the checks are due";
}

// A change of program 1 with computed intergreens: 5008, then the calculation opens and stores
// its rows, or 5010-5012 without entry speeds; without the computation no message and the
// checks are due.
TEST_F(MatrixEditorTest, AChangedInterlockLeadsToTheIntergreenCalculation)
{
    TFormConsole console;
    FormConsole = &console;
    CalculationStandIn calculation;
    const QString changed =
        QStringLiteral("Die Verriegelungsmatrix wurde verändert.\r\nBitte die Zwischenzeitberechnung überprüfen bzw. ergänzen!");
    const QString noSpeeds =
        QStringLiteral("Bitte die Einfahrgeschwindigkeiten\r\nin den Stammdaten eingeben.\r\nBerechnen nicht möglich !");
    struct Row {
        const char* name;
        bool zwiBer;
        bool speeds;
        bool calculationThere;
        QStringList boxes;
        bool stored;
        int checks;
    };
    const Row rows[] = {
        {"not computed", false, true, true, {}, false, 1},
        {"computed, calculation opens", true, true, true, {changed}, true, 0},
        {"computed, no entry speeds", true, false, true, {changed, noSpeeds}, false, 0},
        {"computed, calculation missing", true, true, false, {changed}, false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::memset(GRV, 0, sizeof GRV);
        AD.ZwiBer = row.zwiBer;
        for (int g = 0; g < 8; ++g) {
            SigGrpStamm[g].KFBP = 0;
            SigGrpStamm[g].Ev = SigGrpStamm[g].Rv = row.speeds ? 10.0f : 0.0f;
        }
        calculation.hide();
        calculation.stored = false;
        matrixMain.checks = 0;
        if (row.calculationThere)
            EO::add(EO::FBerechnen, {[&calculation]() -> QWidget* { return &calculation; }, {}, {}});
        else
            EO::remove(EO::FBerechnen);
        TFormGrVer form;
        kvtest::showActive(form);
        doubleClick(form, 2, 3);
        {
            ScriptedMessageBoxes boxes;
            for (const QString& text : row.boxes)
                boxes.expectText(text, 1);
            form.ButtonOkClick();
            EXPECT_EQ(boxes.pending(), 0);
        }
        EXPECT_EQ(GRV[0][1][2], 1);
        EXPECT_EQ(calculation.stored, row.stored);
        EXPECT_EQ(matrixMain.checks, row.checks);
    }
    EO::remove(EO::FBerechnen);
    FormConsole = nullptr;
}

// The close box asks whether to take the data over: "Nein" drops the edit, "Ja" writes.
TEST_F(MatrixEditorTest, TheCloseBoxAsksWhetherToTakeTheDataOver)
{
    for (const int answer : {MsgBoxAnswer::Nein, MsgBoxAnswer::Ja}) {
        std::memset(GRV, 0, sizeof GRV);
        TFormGrVer form;
        kvtest::showActive(form);
        doubleClick(form, 2, 3);
        ScriptedMessageBoxes boxes;
        boxes.expect(14404, answer);
        form.close();
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(GRV[0][1][2], answer == MsgBoxAnswer::Ja ? 1 : 0);
    }
}

// ---- the plan automatic ----

TEST_F(MatrixEditorTest, ThePlanAutomaticSetsEveryCellOnItsOwnInTheReleasedPrograms)
{
    AD.ProgDa[1] = AD.ProgDa[4] = 1;
    PutString32(QStringLiteral("Morgen"), PROGBEZ[4]);
    PHA_AUT[4][0][0] = 7;
    TFormPha_Aut form;
    kvtest::showActive(form);
    EXPECT_EQ(tabTexts(tabsOf(form)), (QStringList{QStringLiteral("Programm 1"), QStringLiteral("Programm 2"),
                                                   QStringLiteral("Programm 5")}));
    EXPECT_FALSE(button(form, "ButtonKopier")->isHidden());
    chooseTab(form, 2);
    EXPECT_EQ(form.PWahl, 4);
    EXPECT_TRUE(form.zelle(4, 1, 1));
    doubleClick(form, 1, 1);
    EXPECT_FALSE(form.zelle(4, 1, 1)) << "the diagonal toggles";
    doubleClick(form, 1, 1);
    EXPECT_TRUE(form.zelle(4, 1, 1));
    doubleClick(form, 3, 7);
    EXPECT_TRUE(form.zelle(4, 3, 7));
    EXPECT_FALSE(form.zelle(4, 7, 3)) << "no mirror";
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Signalzeitenplanautomatik Programm  5 (Morgen) : Gruppe  3"));

    TFormCopy* picker = TFormCopy::getInstance();
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("FormCopy"), [picker](QDialog&) {
            EXPECT_EQ(kvtest::itemTexts(*picker->listBox()),
                      (QStringList{QStringLiteral("Programm ") + IntToS2(1), QStringLiteral("Programm ") + IntToS2(2)}));
            picker->listBox()->item(0)->setSelected(true);
            picker->findChild<QPushButton*>(QStringLiteral("ButtonKopiere"))->click();
        });
        form.ButtonKopierClick();
    }
    EXPECT_TRUE(form.zelle(0, 3, 7));
    EXPECT_TRUE(form.zelle(0, 1, 1));
    form.ButtonOkClick();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(PHA_AUT[4][2][6], 1);
    EXPECT_EQ(PHA_AUT[4][6][2], 0);
    EXPECT_EQ(PHA_AUT[4][0][0], 1) << "stored as 1";
    EXPECT_EQ(PHA_AUT[0][2][6], 1);
    EXPECT_EQ(matrixMain.checks, 0) << "the plan automatic makes no checks due";
}

// Without Kopieren (the VTR family, or one released program) Löschen asks for the shown
// program; with no released program there is no tab and nothing to edit.
TEST_F(MatrixEditorTest, ThePlanAutomaticClearsTheShownProgramAndCopesWithNoneReleased)
{
    PHA_AUT[0][2][2] = 1;
    TFormPha_Aut form;
    kvtest::showActive(form);
    EXPECT_TRUE(button(form, "ButtonKopier")->isHidden());
    {
        ScriptedMessageBoxes boxes;
        boxes.expectText(QStringLiteral("Programm 1 löschen ?"), MsgBoxAnswer::Ja);
        form.ButtonClearClick();
    }
    EXPECT_FALSE(form.zelle(0, 3, 3));
    form.ButtonAbbruchClick();
    EXPECT_EQ(PHA_AUT[0][2][2], 1) << "Abbrechen writes nothing";

    AD.ProgDa[0] = 0;
    kvtest::showActive(form);
    EXPECT_EQ(form.PWahl, -1);
    EXPECT_EQ(tabsOf(form)->count(), 0);
    doubleClick(form, 3, 3);
    form.ButtonClearClick(); // nothing to ask
    form.ButtonKopierClick();
    form.ButtonOkClick();
    EXPECT_EQ(PHA_AUT[0][2][2], 1);
}

// ---- the detector input assignment ----

TEST_F(MatrixEditorTest, TheAssignmentSwitchesDiagonalValuesAndSetsCellsWithoutMirror)
{
    AD.ProgDa[2] = 1;
    MW[0].Zeit[3] = 5;
    PutString32(QStringLiteral("Morgen"), PROGBEZ[0]);
    TFormZuAnf form;
    kvtest::showActive(form);
    EXPECT_EQ(matrixMain.offen.count(&form), 1u) << "registered as an open special dialog";
    EXPECT_EQ(tabTexts(tabsOf(form)), (QStringList{QStringLiteral("Programm 1"), QStringLiteral("Programm 3")}));
    doubleClick(form, 4, 4);
    EXPECT_EQ(form.arbeitskopie(0).Zeit[3], 0) << "a stored 5 becomes 0";
    doubleClick(form, 4, 4);
    EXPECT_EQ(form.arbeitskopie(0).Zeit[3], 1);
    doubleClick(form, 3, 7);
    EXPECT_EQ(form.arbeitskopie(0).VN[2][6], 1);
    EXPECT_EQ(form.arbeitskopie(0).VN[6][2], 0);
    EXPECT_EQ(form.windowTitle(),
              QStringLiteral("Zuordnung Meldereingänge Programm  1 (Morgen) :  von Gruppe  7 auf Gruppe  3"));
    kvtest::saveScreenshot(&form, QStringLiteral("TFormZuAnf"));

    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("FormClear"), [this](QDialog&) {
            clear.items()[0]->setChecked(true);
            clear.ButtonOkClick();
        });
        form.ButtonClearClick();
    }
    for (int g = 0; g < 32; ++g)
        EXPECT_EQ(form.arbeitskopie(0).Zeit[g], 1) << g;
    EXPECT_EQ(form.arbeitskopie(0).VN[2][6], 0);
    doubleClick(form, 2, 5);
    form.ButtonOkClick();
    EXPECT_EQ(MW[0].VN[1][4], 1);
    EXPECT_EQ(MW[0].Zeit[3], 1);
    EXPECT_EQ(matrixMain.offen.count(&form), 0u);
}

TEST_F(MatrixEditorTest, TheFourProgramFamilyEditsTheFirstReleasedProgramUnderOneTab)
{
    setController(ATypVTRKabel, 99, 1);
    AD.ProgDa[0] = 0;
    AD.ProgDa[1] = 1;
    TFormZuAnf form;
    kvtest::showActive(form);
    EXPECT_EQ(tabTexts(tabsOf(form)), QStringList{QStringLiteral("Programm 1 - 4")});
    EXPECT_EQ(form.PWahl, 1);
    EXPECT_TRUE(button(form, "ButtonKopier")->isHidden());
    doubleClick(form, 1, 2);
    form.ButtonOkClick();
    EXPECT_EQ(MW[1].VN[0][1], 1);
}

// ---- printouts ----

class MatrixPrintTest : public MatrixEditorTest {
protected:
    template <typename Form>
    QString drucke(Form& form, int prog, const QString& name)
    {
        const QString file = dir.filePath(name + QStringLiteral(".pdf"));
        QPdfWriter writer(file);
        setUpPrintDevice(writer, false);
        TPaintPrinter printer(writer);
        EXPECT_TRUE(printer.beginDoc());
        form.Drucken(printer, prog);
        EXPECT_TRUE(printer.endDoc());
        return file;
    }
    static QStringList pages(const QString& pdf) { return kvtest::pdfText(pdf, false).split(u'\f', Qt::SkipEmptyParts); }
    QTemporaryDir dir;
};

// The headline says whether all programs share the matrix; one page per released program and
// copy; the diagonal is hatched and never marked.
TEST_F(MatrixPrintTest, InterlocksPrintOnePagePerReleasedProgramAndCopy)
{
    if (!kvtest::pdfToolsAvailable())
        GTEST_SKIP() << "poppler-utils are not installed";
    AD.ProgDa[2] = 1;
    for (int q = 0; q < 12; ++q)
        GRV[q][0][1] = GRV[q][1][0] = GRV[q][3][3] = 1;
    TFormGrVer form;
    form.SetKopieen(0);

    const QString same = drucke(form, 20, QStringLiteral("same"));
    ASSERT_EQ(kvtest::pdfPageCount(same), 1);
    EXPECT_TRUE(pages(same)[0].contains(QStringLiteral("Verriegelungsmatrix")));
    EXPECT_FALSE(pages(same)[0].contains(QStringLiteral("Verriegelungsmatrix Programm")));

    GRV[2][5][6] = GRV[2][6][5] = 1;
    form.SetKopieen(2);
    const QString both = drucke(form, 20, QStringLiteral("both"));
    const QStringList p = pages(both);
    ASSERT_EQ(p.size(), 4);
    EXPECT_TRUE(p[1].contains(QStringLiteral("Verriegelungsmatrix Programm 1")));
    EXPECT_TRUE(p[2].contains(QStringLiteral("Verriegelungsmatrix Programm 3")));
    EXPECT_FALSE(kvtest::pdfPageToScreenshot(both, 3, QStringLiteral("TFormGrVer_Druck"), 60).isEmpty());

    // A program that is not released prints the next released one; none above, nothing.
    form.SetKopieen(1);
    EXPECT_TRUE(pages(drucke(form, 2, QStringLiteral("next")))[0].contains(QStringLiteral("Programm 3")));
    EXPECT_TRUE(kvtest::pdfText(drucke(form, 5, QStringLiteral("none")), false).trimmed().isEmpty());

    EXPECT_TRUE(TFormGrVer::WasDa(3));
    EXPECT_TRUE(TFormGrVer::WasDa(20));
    std::memset(GRV, 0, sizeof GRV);
    GRV[4][0][1] = 1;
    EXPECT_FALSE(TFormGrVer::WasDa(3));
    EXPECT_TRUE(TFormGrVer::WasDa(20));
}

// The recorded table: every diagonal cell hatched, the interlocks' diagonal never an "X",
// the plan automatic's diagonal printed; names cut to five characters in 6 points.
TEST_F(MatrixPrintTest, TheDiagonalIsHatchedForInterlocksAndMarkedForThePlanAutomatic)
{
    BezZwStandard = 0;
    PutString10(QStringLiteral("Hauptstrasse"), SigGrpStamm[0].Bezeichnung);
    GRV[0][2][2] = GRV[0][0][1] = GRV[0][1][0] = 1;
    PHA_AUT[0][2][2] = PHA_AUT[0][0][1] = 1;
    TFormGrVer interlocks;
    TFormPha_Aut automatic;
    kvtest::TRecordingPrinter a = kvtest::TRecordingPrinter::a4(false);
    interlocks.Drucken(a, 1);
    kvtest::TRecordingPrinter b = kvtest::TRecordingPrinter::a4(false);
    automatic.Drucken(b, 1);
    EXPECT_EQ(a.texts(0).count(QStringLiteral("X")), 2);
    EXPECT_EQ(b.texts(0).count(QStringLiteral("X")), 2);
    EXPECT_TRUE(b.texts(0).contains(QStringLiteral("Signalzeitenplanautomatik Programm 1")));
    const kvtest::DrawOp* name = a.findText(0, QStringLiteral("Haupt"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->font.size, 6);
    const auto diagonalLines = [](const kvtest::TRecordingPrinter& printer) {
        return printer.ops(0, [](const kvtest::DrawOp& op) { return op.kind == kvtest::DrawOp::Line && !op.horizontal() && !op.vertical(); })
            .size();
    };
    EXPECT_GT(diagonalLines(a), 32u * 4);
    EXPECT_EQ(diagonalLines(b), 0u);

    // A toggle not confirmed with Ok is not printed.
    kvtest::showActive(interlocks);
    doubleClick(interlocks, 5, 6);
    kvtest::TRecordingPrinter c = kvtest::TRecordingPrinter::a4(false);
    interlocks.Drucken(c, 1);
    EXPECT_EQ(c.texts(0).count(QStringLiteral("X")), 2);
    EXPECT_TRUE(TFormPha_Aut::WasDa(1));
    EXPECT_FALSE(TFormPha_Aut::WasDa(2));
}

// The assignment's page: 12 groups with wide margins in the VTR family, 24 otherwise, the
// diagonal showing the values.
TEST_F(MatrixPrintTest, TheAssignmentPrintsTheFamilysGroupsWithTheValuesOnTheDiagonal)
{
    if (!kvtest::pdfToolsAvailable())
        GTEST_SKIP() << "poppler-utils are not installed";
    BezZwStandard = 1;
    MW[0].Zeit[1] = 57;
    MW[0].VN[2][0] = 1;
    TFormZuAnf form;
    form.SetKopieen(1);
    for (int ust : {1, 2}) {
        SCOPED_TRACE(ust);
        UstNum = int8_t(ust);
        kvtest::TRecordingPrinter printer = kvtest::TRecordingPrinter::a4(false);
        form.Drucken(printer, 1);
        const QStringList texts = printer.texts(0);
        EXPECT_TRUE(texts.contains(QStringLiteral("Programm 1 : Zuordnung Anfordereingänge")));
        EXPECT_EQ(texts.contains(QStringLiteral("13")), ust == 2);
        EXPECT_TRUE(texts.contains(QStringLiteral("12")));
        EXPECT_TRUE(texts.contains(QStringLiteral("57")));
        EXPECT_EQ(texts.count(QStringLiteral("X")), 1);
    }
    const QString pdf = drucke(form, 1, QStringLiteral("zuordnung"));
    EXPECT_EQ(kvtest::pdfPageCount(pdf), 1);
    EXPECT_FALSE(kvtest::pdfPageToScreenshot(pdf, 1, QStringLiteral("TFormZuAnf_Druck"), 60).isEmpty());
}

} // namespace
