/*
 * Drives an editor for a matrix of on/off flags through its keyboard and buttons and checks what
 * reaches the global record MEL_VOR. Showing the form fills its working copy, read through tempMD;
 * the space bar and Löschen change that copy, and Ok or the close box answered Ja writes it back.
 * The printout is checked against the stored record while an edit is still open. The fixture sets
 * the controller values first, and an answer must be scripted before the click or close that asks
 * for it.
 */
#include "EditorFixture.h"

#include "dialogs/DialogTestSupport.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"

#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "dialogs/FlagGrid.h"
#include "inputs/AutoMelder.h"
#include "model/DetectorRecords.h"
#include "model/GeneralData.h"
#include "text/TextFields.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

using kvtest::ScriptedMessageBoxes;
using namespace MsgBoxAnswer;

namespace {

class AutoMelderTest : public kvtest::EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        AGD.ATyp = 4; // 8 groups
        AGD.KSLVersion = 6; // 6 programs
        UstNum = 2;
    }
    TFlagGrid* grid() { return form.findChild<TFlagGrid*>(QStringLiteral("Grid")); }
    void click(const char* name) { form.findChild<QPushButton*>(QLatin1String(name))->click(); }
    static bool allYes()
    {
        // Walks the whole record, including cells the 8 by 6 block does not show, and accepts
        // exactly 1, not just any value other than 0.
        for (const auto& group : MEL_VOR)
            for (uint8_t flag : group)
                if (flag != 1)
                    return false;
        return true;
    }

    TFormAutoMelder form;
};

} // namespace

TEST_F(AutoMelderTest, ANewDataSetShowsEveryCellSetAndLoeschenSetsThemAgain)
{
    ASSERT_TRUE(allYes());
    kvtest::showActive(form);
    EXPECT_TRUE(EditorOpeners::isOpen(EditorOpeners::FMelder));
    for (int g = 0; g < 8; ++g)
        for (int p = 0; p < 6; ++p)
            EXPECT_TRUE(form.tempMD(g, p));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Automatische Meldervorspeicherung Programm") + IntToAS(1)
                                      + QStringLiteral(" : Gruppe") + IntToAS(1));
    kvtest::saveScreenshot(&form, QStringLiteral("TFormAutoMelder"));

    // Cells outside the block keep their stored value through Ok: the whole record goes back.
    MEL_VOR[20][9] = 0;
    // Hide and show again so the working copy takes up the 0 just stored; the copy from the first
    // showing would still hold 1 there, and Ok would write that back.
    form.hide();
    kvtest::showActive(form);
    QTest::keyClick(grid(), Qt::Key_Space);
    EXPECT_FALSE(form.tempMD(0, 0));
    click("ButtonOk");
    EXPECT_EQ(MEL_VOR[0][0], 0);
    EXPECT_EQ(MEL_VOR[20][9], 0);
    EXPECT_FALSE(form.isVisible());

    // "Löschen" and "Abbrechen" leave the record; "Löschen" and "Ok" set all 384 flags.
    kvtest::showActive(form);
    ScriptedMessageBoxes boxes;
    boxes.expect(14402, Ja);
    click("ButtonClear");
    EXPECT_TRUE(form.tempMD(0, 0));
    click("ButtonAbbruch");
    EXPECT_EQ(MEL_VOR[0][0], 0);
    kvtest::showActive(form);
    boxes.expect(14402, Ja);
    click("ButtonClear");
    click("ButtonOk");
    EXPECT_TRUE(allYes());
    EXPECT_EQ(boxes.pending(), 0);
}

TEST_F(AutoMelderTest, PrintsTheStoredFlagsNotTheToggledOnes)
{
    // Stored before the showing, so record and working copy both have this cell off; the toggle
    // below then makes them differ in one further cell.
    MEL_VOR[1][0] = 0;
    kvtest::showActive(form);
    QTest::keyClick(grid(), Qt::Key_Space); // group 1, program 1 off in the working copy
    kvtest::TRecordingPrinter printer = kvtest::TRecordingPrinter::a4(false);
    form.Drucken(printer);
    const QStringList texts = printer.texts(0);
    EXPECT_TRUE(texts.contains(QStringLiteral("Automatische Meldervorspeicherungen")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Pr./Grp.:")));
    // Six programs of 24 groups, less the one stored "no".
    EXPECT_EQ(texts.count(QStringLiteral("X")), 6 * 24 - 1);
    EXPECT_FALSE(form.tempMD(0, 0)) << "the working copy stays";
    // The close box with Ja stores the working copy.
    ScriptedMessageBoxes boxes;
    boxes.expect(14404, Ja);
    form.close();
    EXPECT_EQ(MEL_VOR[0][0], 0);
    EXPECT_FALSE(form.isVisible());
}
