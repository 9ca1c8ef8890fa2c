#include "inputs/EditorFixture.h"

#include "dialogs/DialogTestSupport.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"
#include "ClearDialog.h"

#include "common/MessageHook.h"
#include "dialogs/Copy.h"
#include "dialogs/FClear.h"
#include "model/GeneralData.h"
#include "model/SignalPrograms.h"
#include "model/TimeSwitching.h"
#include "text/TextFields.h"
#include "timeswitching/SchaltErw.h"
#include "widgets/DrawGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using kvtest::ScriptedDialogs;
using kvtest::ScriptedMessageBoxes;
using namespace MsgBoxAnswer;

namespace {

class SchaltErwTest : public kvtest::EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        std::memset(AD.ProgDa, 0, sizeof AD.ProgDa);
        AD.ProgDa[0] = AD.ProgDa[1] = 1;
        AGD.KSLVersion = 11;
    }
    static void punkt(int plan, int slot, int zeit, int code)
    {
        SCH_ERW.Startzeit[plan - 1][slot] = uint16_t(zeit);
        SCH_ERW.Prog[plan - 1][slot] = uint8_t(code);
    }
    TDrawGrid* grid(const char* name) { return form.findChild<TDrawGrid*>(QLatin1String(name)); }
    void click(const char* name) { form.findChild<QPushButton*>(QLatin1String(name))->click(); }
    QLabel* fehlerZeile() { return form.findChild<QLabel*>(QStringLiteral("LabelFehler20")); }
    // A new switching point at hh:mm with the target of the code.
    void neu(int stunde, int minute, int code)
    {
        form.PM1_NeuClick();
        setzen(stunde, minute, code);
    }
    void setzen(int stunde, int minute, int code)
    {
        const auto& codes = form.zielCodes();
        const auto it = std::find(codes.begin(), codes.end(), code);
        ASSERT_NE(it, codes.end()) << code;
        form.findChild<QComboBox*>(QStringLiteral("ComboBoxStartPr"))->setCurrentIndex(int(it - codes.begin()));
        form.findChild<QTimeEdit*>(QStringLiteral("TimePicker"))->setTime(QTime(stunde, minute));
        form.ButtonUeberClick();
    }
    QColor zeilenFarbe(TDrawGrid* g, int row)
    {
        const QRect r = g->cellRect(0, row);
        return g->viewport()->grab().toImage().pixelColor(r.left() + 2, r.bottom() - 1);
    }

    TFormSchaltErw form;
};

} // namespace

// "Ok" checks the week plan against plans that hold program-like entries, in a fixed order;
// a plan of parameter-list entries only counts as having no data.
TEST_F(SchaltErwTest, OkChecksTheWeekPlanInOrder)
{
    struct Row {
        const char* name;
        bool zweiterPlan; // plan 2 holds a program, beside plan 1's list entries
        std::vector<uint8_t> woche;
        int text; // 0: accepted
    };
    const Row rows[] = {
        {"only a list plan, Monday on it", false, {1, 0, 0, 0, 0, 0, 0}, 6612},
        {"another plan with data, week incomplete", true, {2, 2, 2, 2, 2, 2, 0}, 6611},
        {"week complete, Sunday on the list plan", true, {2, 2, 2, 2, 2, 2, 1}, 6613},
        {"a plan number above 10 from a file", true, {2, 2, 2, 2, 2, 2, 11}, 6613},
        {"complete", true, {2, 2, 2, 2, 2, 2, 2}, 0},
        {"everything empty", false, {0, 0, 0, 0, 0, 0, 0}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DefSchaltErw();
        punkt(1, 0, 600, 101);
        punkt(1, 1, 700, 100);
        if (row.zweiterPlan)
            punkt(2, 0, 360, 1);
        std::memcpy(SCH_ERW.WoPlan, row.woche.data(), 7);
        SCH_ERW.WoInUhr = 1;
        kvtest::showActive(form);
        EXPECT_TRUE(form.findChild<QCheckBox*>(QStringLiteral("CheckBoxWUV"))->isChecked());
        ScriptedMessageBoxes boxes;
        if (row.text != 0)
            boxes.expect(row.text, Ok);
        SCH_ERW.WoInUhr = 7; // shows whether "Ok" wrote
        click("ButtonOk");
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(form.isVisible(), row.text != 0);
        if (row.text != 0) {
            EXPECT_EQ(SCH_ERW.WoInUhr, 7) << "nothing written";
            click("ButtonAbbruch");
            EXPECT_FALSE(form.isVisible());
            continue;
        }
        EXPECT_EQ(SCH_ERW.WoInUhr, row.woche[0] != 0 ? 1 : 0) << "the flag needs a plan on Monday";
    }
}

TEST_F(SchaltErwTest, SwitchingPointsKeepTheirOrderAndRefuseDuplicatesPerClass)
{
    kvtest::showActive(form);
    neu(0, 0, 1);
    EXPECT_EQ(form.tempStartzeit(0, 0), 1440) << "00:00 is stored as 1440";
    neu(6, 0, 2);
    neu(0, 0, 101); // a list entry beside the program at the same time
    EXPECT_EQ(form.fehler(), 0);
    EXPECT_EQ(form.tempProg(0, 0), 101) << "the later 00:00 entry goes first";
    EXPECT_EQ(form.tempProg(0, 2), 1) << "the earlier one stays last";
    EXPECT_EQ(form.selZeile(), 1);

    // A second program at 06:00 is refused with the error line; the plan holds still.
    neu(6, 0, 98);
    EXPECT_EQ(form.fehler(), 1);
    EXPECT_TRUE(fehlerZeile()->isVisible());
    EXPECT_EQ(fehlerZeile()->text(), QStringLiteral("Schaltpunkt schon vorhanden"));
    EXPECT_FALSE(form.findChild<QPushButton*>(QStringLiteral("ButtonOk"))->isEnabled());
    EXPECT_FALSE(form.findChild<QPushButton*>(QStringLiteral("ButtonClear"))->isEnabled());
    auto* tabs = form.findChild<QTabBar*>(QStringLiteral("TabC"));
    tabs->setCurrentIndex(3);
    EXPECT_EQ(tabs->currentIndex(), 0) << "no other plan while the error stands";
    EXPECT_EQ(form.planWahl(), 0);
    form.ButtonAbbrechenClick();
    EXPECT_EQ(form.fehler(), 0);
    EXPECT_FALSE(fehlerZeile()->isVisible());

    // Editing an entry and taking it over unchanged passes: its own slot does not count.
    form.GridPlanMouseDown(1, 2, Qt::LeftButton);
    form.PM1_BearbeitenClick();
    EXPECT_EQ(form.findChild<QTimeEdit*>(QStringLiteral("TimePicker"))->time(), QTime(6, 0));
    form.ButtonUeberClick();
    EXPECT_EQ(form.fehler(), 0);
    // The 1440 entry opens at 00:00.
    form.GridPlanMouseDown(1, 1, Qt::LeftButton);
    form.PM1_BearbeitenClick();
    EXPECT_EQ(form.findChild<QTimeEdit*>(QStringLiteral("TimePicker"))->time(), QTime(0, 0));
    form.PM1_AbbrechenClick();

    // A full plan refuses the 91st; after a delete there is room again.
    for (int i = 0; i < 87; ++i)
        neu(1 + i / 60, i % 60, 1);
    EXPECT_EQ(form.tempStartzeit(0, 89), 1440);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(6624, Ok);
        form.PM1_NeuClick();
        EXPECT_EQ(boxes.pending(), 0);
    }
    for (int i = 1; i < 89; ++i)
        EXPECT_LE(form.tempStartzeit(0, i), form.tempStartzeit(0, i + 1)) << i;
    form.GridPlanMouseDown(1, 5, Qt::LeftButton);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(6625, Ja);
        form.PM1_ClearClick();
    }
    EXPECT_EQ(form.tempStartzeit(0, 89), 0);
    neu(23, 0, 1);
    EXPECT_EQ(form.fehler(), 0);
    click("ButtonAbbruch");
    EXPECT_EQ(SCH_ERW.Startzeit[0][0], 0) << "Abbrechen writes nothing";
}

TEST_F(SchaltErwTest, TargetListFollowsProgramsAndFirmware)
{
    std::memset(AD.ProgDa, 0, sizeof AD.ProgDa);
    AGD.KSLVersion = 10;
    punkt(1, 0, 600, 124); // a stored list entry the older firmware does not offer
    kvtest::showActive(form);
    auto* combo = form.findChild<QComboBox*>(QStringLiteral("ComboBoxStartPr"));
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Dunkel"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Blinken"));
    form.PM1_NeuClick();
    form.findChild<QTimeEdit*>(QStringLiteral("TimePicker"))->setTime(QTime(8, 0));
    form.ButtonUeberClick();
    EXPECT_EQ(form.tempProg(0, 0), 98) << "a new entry defaults to dark";

    // The stored entry is offered as it is and kept when taken over.
    form.GridPlanMouseDown(2, 2, Qt::LeftButton);
    form.PM1_BearbeitenClick();
    EXPECT_EQ(combo->currentText(), QStringLiteral("Parameterliste 24"));
    form.ButtonUeberClick();
    EXPECT_EQ(form.tempProg(0, 1), 124);
    click("ButtonAbbruch");
}

// Choice 4 of "Löschen" clears holidays and special dates in the data set at once, and
// "Abbrechen" does not bring them back; copying takes switching points, never names.
TEST_F(SchaltErwTest, ClearAndCopy)
{
    const kvtest::ClearDialog clear;
    punkt(3, 0, 600, 1);
    PutStringN(QStringLiteral("Drei"), SCH_ERW.PlanBez[2], 20);
    PutStringN(QStringLiteral("Eins"), SCH_ERW.PlanBez[0], 20);
    SCH_ERW.WoPlan[0] = 3;
    SCH_ERW.FeierPlanFest[0] = 3;
    SCH_ERW.FeierPlanBew[5] = 3;
    SCH_ERW.SonderPlan[0][0] = 1;
    SCH_ERW.SonderPlan[0][1] = 1;
    SCH_ERW.SonderPlan[0][2] = 30;
    SCH_ERW.SonderPlan[0][3] = 3;
    kvtest::showActive(form);
    form.findChild<QTabBar*>(QStringLiteral("TabC"))->setCurrentIndex(2);

    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("FormCopy"), [](QDialog& d) {
        auto& copy = static_cast<TFormCopy&>(d);
        EXPECT_EQ(copy.windowTitle(), QStringLiteral(" Plan 3 nach:"));
        ASSERT_EQ(copy.listBox()->count(), 9);
        EXPECT_EQ(copy.listBox()->item(2)->text(), QStringLiteral("Plan 4"));
        copy.listBox()->item(0)->setSelected(true); // plan 1
        copy.listBox()->item(5)->setSelected(true); // plan 7
        copy.findChild<QPushButton*>(QStringLiteral("ButtonKopiere"))->click();
    });
    form.ButtonKopierClick();
    EXPECT_EQ(form.tempProg(0, 0), 1);
    EXPECT_EQ(form.tempStartzeit(6, 0), 600);
    EXPECT_EQ(form.tempStartzeit(1, 0), 0);

    // "Wochenpläne löschen" leaves the plan and its name.
    dialogs.expect(QStringLiteral("FormClear"), [](QDialog& d) {
        auto& c = static_cast<TFormClear&>(d);
        c.items()[1]->setChecked(true);
        c.ButtonOkClick();
    });
    form.ButtonClearClick();
    EXPECT_EQ(form.tempWoPlan(0), 0);
    EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("MemoPlanBez"))->text(), QStringLiteral("Drei"));
    EXPECT_EQ(form.tempStartzeit(2, 0), 600);
    EXPECT_EQ(SCH_ERW.FeierPlanFest[0], 3) << "the holidays stay with choice 2";

    dialogs.expect(QStringLiteral("FormClear"), [](QDialog& d) {
        auto& c = static_cast<TFormClear&>(d);
        c.items()[3]->setChecked(true);
        c.ButtonOkClick();
    });
    form.ButtonClearClick();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(form.planWahl(), 0) << "plan 1 is shown again";
    EXPECT_EQ(form.tempStartzeit(2, 0), 0);
    EXPECT_EQ(SCH_ERW.FeierPlanFest[0], 0);
    EXPECT_EQ(SCH_ERW.FeierPlanBew[5], 0);
    EXPECT_EQ(SCH_ERW.SonderPlan[0][0], 0);
    EXPECT_EQ(SCH_ERW.Startzeit[2][0], 600) << "the day plans wait for Ok";
    click("ButtonAbbruch");
    EXPECT_EQ(SCH_ERW.FeierPlanFest[0], 0) << "Abbrechen brings nothing back";
    EXPECT_EQ(SCH_ERW.Startzeit[2][0], 600);
}

// The day plan's and the week plan's menus open from the keyboard on the focused row, by the
// Menu key and by Shift+F10, as a right click opens them.
TEST_F(SchaltErwTest, MenuKeyAndShiftF10OpenTheGridsMenus)
{
    PutStringN(QStringLiteral("Werktag"), SCH_ERW.PlanBez[0], 20);
    punkt(1, 0, 360, 1);
    kvtest::showActive(form);
    const struct {
        const char* grid;
        const char* menu;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    } cases[] = {
        {"GridPlan", "PopupMenu1", Qt::Key_Menu, Qt::NoModifier},
        {"GridWochentag", "PopupMenu2", Qt::Key_F10, Qt::ShiftModifier},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grid);
        TDrawGrid* g = grid(c.grid);
        auto* menu = form.findChild<QMenu*>(QLatin1String(c.menu));
        ASSERT_TRUE(g && menu);
        g->setFocus();
        ASSERT_TRUE(g->setCurrentCell(1, 2));
        QTest::keyClick(g, c.key, c.mods);
        ASSERT_TRUE(menu->isVisible());
        const QRect cell = g->cellRect(1, 2);
        EXPECT_GE(menu->y(), g->viewport()->mapToGlobal(cell.bottomLeft()).y() - 1) << "below the row";
        EXPECT_LE(menu->y(), g->viewport()->mapToGlobal(cell.bottomLeft()).y() + cell.height());
        QTest::keyClick(menu, Qt::Key_Escape);
        EXPECT_TRUE(form.isVisible());
        kvtest::showActive(form);
    }
}

// A program that is not present paints its row red, in the day grid and, through its plan,
// in the week grid's weekday that uses a plan without data.
TEST_F(SchaltErwTest, RowsOfMissingDataArePaintedRed)
{
    PutString32(QStringLiteral("Morgenspitze"), PROGBEZ[0]);
    PutStringN(QStringLiteral("Werktag"), SCH_ERW.PlanBez[0], 20);
    punkt(1, 0, 360, 1);
    punkt(1, 1, 540, 3); // program 3 is not present
    punkt(1, 2, 1440, 99);
    punkt(1, 3, 1200, 102);
    punkt(2, 0, 600, 101); // plan 2: a list entry only
    const uint8_t woche[7] = {1, 1, 1, 1, 1, 2, 0};
    std::memcpy(SCH_ERW.WoPlan, woche, 7);
    kvtest::showActive(form);
    TDrawGrid* plan = grid("GridPlan");
    TDrawGrid* woGrid = grid("GridWochentag");
    EXPECT_EQ(form.tempProg(0, 0), 99) << "sorted on showing";
    EXPECT_EQ(zeilenFarbe(plan, 3), QColor(Qt::red));
    EXPECT_EQ(zeilenFarbe(plan, 2), QColor(Qt::white));
    EXPECT_EQ(zeilenFarbe(woGrid, 6), QColor(Qt::red));
    EXPECT_EQ(zeilenFarbe(woGrid, 1), QColor(Qt::white));
    form.GridPlanMouseDown(1, 2, Qt::LeftButton);
    EXPECT_EQ(zeilenFarbe(plan, 2), QColor(0, 255, 255));

    // The menu withholds editing a row whose program is absent.
    form.GridPlanMouseDown(1, 3, Qt::LeftButton);
    form.PopupMenu1Popup();
    EXPECT_FALSE(form.findChild<QAction*>(QStringLiteral("PM1_Bearbeiten"))->isVisible());
    EXPECT_TRUE(form.findChild<QAction*>(QStringLiteral("PM1_Clear"))->isVisible());
    form.GridWochentagMouseDown(1, 1, Qt::LeftButton);
    form.PopupMenu2Popup();
    EXPECT_EQ(form.findChild<QAction*>(QStringLiteral("PM2_Plan1"))->text(), QStringLiteral("Plan 1 (Werktag)"));
    EXPECT_FALSE(form.findChild<QAction*>(QStringLiteral("PM2_Plan2"))->isVisible()) << "plan 2 has no data";
    form.PM1_AbbrechenClick();
    form.PM2_AbbrechenClick();
    EXPECT_FALSE(kvtest::saveScreenshot(&form, QStringLiteral("TFormSchaltErw")).isEmpty());
    click("ButtonAbbruch");
}

// A weekday's plan is chosen from the keyboard as from its menu: the plan's number typed into
// the weekday's row, 0 for the tenth, and Delete clears it; a plan without points is refused
// where it is typed and the row keeps its plan.
TEST_F(SchaltErwTest, AWeekdaysPlanIsTypedIntoItsRow)
{
    punkt(1, 0, 360, 1);
    punkt(3, 0, 420, 1);
    punkt(10, 0, 480, 1);
    const uint8_t woche[7] = {1, 1, 1, 1, 1, 1, 1};
    std::memcpy(SCH_ERW.WoPlan, woche, 7);
    kvtest::showActive(form);
    TDrawGrid* woGrid = grid("GridWochentag");
    QTest::mouseClick(woGrid->viewport(), Qt::LeftButton, {}, woGrid->cellRect(1, 2).center());
    ASSERT_EQ(woGrid->row(), 2);
    const struct {
        const char* name;
        Qt::Key key;
        uint8_t plan;
        bool abgelehnt;
    } tasten[] = {
        {"3", Qt::Key_3, 3, false}, {"0", Qt::Key_0, 10, false}, {"2 without points", Qt::Key_2, 10, true},
        {"Delete", Qt::Key_Delete, 0, false}, {"1", Qt::Key_1, 1, false},
    };
    for (const auto& t : tasten) {
        SCOPED_TRACE(t.name);
        ScriptedMessageBoxes boxes;
        if (t.abgelehnt)
            boxes.expectText(QStringLiteral("Plan 2 ist nicht angelegt."), Ok);
        QTest::keyClick(woGrid, t.key);
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(form.tempWoPlan(1), t.plan);
    }
    EXPECT_EQ(form.tempWoPlan(0), 1) << "the other days keep theirs";
    click("ButtonAbbruch");
}
