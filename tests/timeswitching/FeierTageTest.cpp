/*
 * Exercises the holiday form, which assigns day plans to fixed and movable holidays, against a
 * temporary state table and the global SCH_ERW data. The fixture fills plans 1 and 3 and builds
 * the form; a test then changes SCH_ERW and shows the form, edits through the popup or state
 * chooser, and reads the working values with tempFest and tempBew. Those values reach SCH_ERW
 * through "ButtonOk". Replies to modal dialogs and message boxes are scripted before the call that
 * opens them.
 */
#include "inputs/EditorFixture.h"

#include "dialogs/DialogTestSupport.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"
#include "ClearDialog.h"

#include "common/MessageHook.h"
#include "dialogs/FClear.h"
#include "model/TimeSwitching.h"
#include "text/TextFields.h"
#include "timeswitching/EFeierTageBundesland.h"
#include "timeswitching/FeierTage.h"
#include "widgets/DrawGrid.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using kvtest::ScriptedDialogs;
using kvtest::ScriptedMessageBoxes;
using namespace MsgBoxAnswer;

namespace {

// A state without "name" (skipped), a holiday of an unknown type, ids that are no number or
// out of range, and two states of the same name of which the first counts.
const char kTabelle[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<Laender>
  <Land>
    <Tag name="ohne Land" id="3" type="fest"/>
  </Land>
  <Land name="Nord">
    <Tag name="Neujahr" id="0" type="fest"/>
    <Tag name="Unbekannt" id="1" type="feiertag"/>
    <Tag id="2" type="fest"/>
    <Tag name="Karfreitag" id="5" type="beweglich"/>
    <Tag name="Versteckt" id="60" type="beweglich"/>
  </Land>
  <Land name="Sued">
    <Tag name="Heilige 3 Koenige" id="2" type="fest"/>
    <Tag name="Kaputt" id="x1" type="fest"/>
    <Tag name="Zu gross" id="100" type="beweglich"/>
    <Tag name="Fronleichnam" id="13" type="beweglich"/>
  </Land>
  <Land name="Nord">
    <Tag name="Zweites Nord" id="18" type="fest"/>
  </Land>
</Laender>
)";

// The form gets the directory's path when it is built, so SetUp writes the table first. Tests may
// still change SCH_ERW afterwards, as long as they do so before showing the form.
class FeierTageTest : public kvtest::EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        QFile f(dir.filePath(QStringLiteral("FeiertageNachBundesland.xml")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kTabelle);
        f.close();
        // One switching point at 10:00 (600 minutes) is enough for a plan to count as having data.
        // Plans 2 and 4 to 10 stay empty, and the tests rely on that.
        for (int plan : {1, 3}) {
            SCH_ERW.Startzeit[plan - 1][0] = 600;
            SCH_ERW.Prog[plan - 1][0] = 1;
        }
        PutStringN(QStringLiteral("Sonntag"), SCH_ERW.PlanBez[2], 20);
        form = std::make_unique<TFormFeierTage>(dir.path());
    }
    // Scripts the chooser to confirm the state and the plan entry.
    void waehle(ScriptedDialogs& dialogs, const QString& land, const QString& plan)
    {
        dialogs.expect(QStringLiteral("FormEFeierTageBundesland"), [land, plan](QDialog& d) {
            auto& c = static_cast<TFormEFeierTageBundesland&>(d);
            // Nord, Sued and the second Nord make three; only the state without a name is dropped.
            // Duplicates stay in the list, although choosing either Nord reads the first.
            EXPECT_EQ(c.CBBundesland->count(), 3) << "every named state element, in file order";
            c.CBBundesland->setCurrentText(land);
            c.CBPlan->setCurrentText(plan);
            c.BtnOK->click();
        });
    }
    // The name must be the object name of an existing push button, since the lookup result is used
    // unchecked.
    void click(const char* name) { form->findChild<QPushButton*>(QLatin1String(name))->click(); }

    // Declared before the form so that it is destroyed after it: the table's directory outlives
    // its user.
    QTemporaryDir dir;
    std::unique_ptr<TFormFeierTage> form;
};

} // namespace

TEST_F(FeierTageTest, StateChoiceAddsAndOverwritesFromTheTable)
{
    // Holiday 9 is not in Nord's list, so its plan 1 must survive the assignment of plan 3 below.
    SCH_ERW.FeierPlanFest[9] = 1;
    kvtest::showActive(*form);
    form->GridMouseDown(true, 1, 1, Qt::LeftButton);
    form->PopupMenuPopup(true);
    EXPECT_EQ(form->findChild<QAction*>(QStringLiteral("PM1_Plan3"))->text(), QStringLiteral("Plan 3 (Sonntag)"));
    EXPECT_FALSE(form->findChild<QAction*>(QStringLiteral("PM1_Plan2"))->isVisible()) << "plan 2 has no data";

    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("FormEFeierTageBundesland"), [](QDialog& d) {
        auto& c = static_cast<TFormEFeierTageBundesland&>(d);
        ASSERT_EQ(c.CBPlan->count(), 2) << "plans with data only";
        EXPECT_EQ(c.CBPlan->itemText(1), QStringLiteral("Plan 3 (Sonntag)"));
        EXPECT_EQ(c.CBBundesland->itemText(0), QStringLiteral("Nord"));
        // Index 1 is plan 3 because the list holds only the plans with data, 1 and 3; the index is
        // not the plan number.
        c.CBPlan->setCurrentIndex(1);
        c.BtnOK->click();
    });
    form->PM_FeiertagenachBundeslandClick();
    EXPECT_EQ(form->tempFest(0), 3);
    EXPECT_EQ(form->tempFest(1), 0) << "an unknown type counts for neither list";
    EXPECT_EQ(form->tempFest(2), 0) << "a holiday element without name is skipped";
    EXPECT_EQ(form->tempFest(3), 0) << "the state without name is skipped";
    EXPECT_EQ(form->tempFest(18), 0) << "only the first state of the name counts";
    EXPECT_EQ(form->tempBew(5), 3);
    EXPECT_EQ(form->tempBew(60), 3) << "an id no grid shows";
    EXPECT_EQ(form->tempFest(9), 1) << "entries the state does not list keep their plan";

    // Invalid ids are skipped with one message; the valid ones are assigned.
    waehle(dialogs, QStringLiteral("Sued"), QStringLiteral("Plan 1"));
    ScriptedMessageBoxes boxes;
    boxes.expect(3849, Ok);
    form->PM_FeiertagenachBundeslandClick();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(form->tempFest(2), 1);
    EXPECT_EQ(form->tempBew(13), 1);
    EXPECT_EQ(form->tempFest(0), 3) << "overwrites only what the state lists";

    // Cancelled, nothing changes.
    dialogs.expect(QStringLiteral("FormEFeierTageBundesland"), [](QDialog& d) {
        static_cast<TFormEFeierTageBundesland&>(d).BtnCancel->click();
    });
    form->PM_FeiertagenachBundeslandClick();
    EXPECT_EQ(dialogs.pending(), 0);
    click("ButtonOk");
    EXPECT_FALSE(form->isVisible());
    // The plan of id 60 is saved although no grid row shows it, so a state's choice can store
    // entries the user cannot see in the lists.
    EXPECT_EQ(SCH_ERW.FeierPlanBew[60], 3);
    EXPECT_TRUE(form->AllePlanDaten());
}

// An entry on a day plan without switching points paints red and blocks every way out; the
// fixed rows 20 and 21 offer no plan.
TEST_F(FeierTageTest, EmptyPlansAreRedAndBlockClosing)
{
    SCH_ERW.FeierPlanBew[20] = 4; // "Auffahrt" on an empty plan
    SCH_ERW.FeierPlanFest[0] = 1;
    // The entry was set after the form was built and before it is shown, so the answer has to come
    // from SCH_ERW as it is at the call.
    EXPECT_FALSE(form->AllePlanDaten());
    kvtest::showActive(*form);
    auto* bew = form->findChild<TDrawGrid*>(QStringLiteral("GridBew"));
    auto* fest = form->findChild<TDrawGrid*>(QStringLiteral("GridFest"));
    // Row 0 is the heading, so entry 20 sits in row 21. A row outside the view has an empty
    // cellRect, which would make the pixel test below meaningless.
    bew->setTopRow(21); // the last rows scroll into view
    ASSERT_FALSE(bew->cellRect(0, 21).isEmpty());
    const QImage bild = bew->viewport()->grab().toImage();
    const QRect r21 = bew->cellRect(0, 21);
    // Two pixels in from the left and one above the bottom edge, the sample hits the row's
    // background rather than its text.
    EXPECT_EQ(bild.pixelColor(r21.left() + 2, r21.bottom() - 1), QColor(Qt::red));
    const QRect r1 = fest->cellRect(0, 1);
    EXPECT_EQ(fest->viewport()->grab().toImage().pixelColor(r1.left() + 2, r1.bottom() - 1), QColor(Qt::white));
    EXPECT_FALSE(kvtest::saveScreenshot(form.get(), QStringLiteral("TFormFeierTage")).isEmpty());

    form->GridMouseDown(true, 0, 20, Qt::RightButton);
    form->PopupMenuPopup(true);
    EXPECT_FALSE(form->findChild<QAction*>(QStringLiteral("PM1_Plan1"))->isVisible());
    {
        ScriptedMessageBoxes boxes;
        // One message for each way out: cancel, Ok and closing the window. Cancelling is no
        // escape, because the entry on empty plan 4 is already in the stored data.
        boxes.expect(3840, Ok).expect(3840, Ok).expect(3840, Ok);
        click("ButtonAbbruch");
        click("ButtonOk");
        form->close();
        EXPECT_EQ(boxes.pending(), 0);
    }
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(SCH_ERW.FeierPlanFest[0], 1);

    // "Löschen" of the movable list frees the way.
    const kvtest::ClearDialog clear;
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("FormClear"), [](QDialog& d) {
        auto& c = static_cast<TFormClear&>(d);
        ASSERT_EQ(c.items().size(), 3);
        // The second of the three choices clears the movable list only; fixed holiday 0 keeps plan
        // 1 below, and Ok then passes since no entry points to an empty plan.
        c.items()[1]->setChecked(true);
        c.ButtonOkClick();
    });
    form->ButtonClearClick();
    EXPECT_EQ(form->tempBew(20), 0);
    EXPECT_EQ(form->tempFest(0), 1);
    click("ButtonOk");
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(SCH_ERW.FeierPlanBew[20], 0);
}
