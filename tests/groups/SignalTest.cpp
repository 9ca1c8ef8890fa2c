/*
 * Checks the editor for the number of signal heads per group, stored in VTR_KOEPFE. Showing the
 * window copies the counts, keys, arrows and paste change the copy, and OK or the close box runs
 * checks that depend on the controller type before anything is stored. An error keeps the window
 * open and sets einErr(), while a warning still lets the counts through. The order in the tests
 * matters: type and counts are set first, then the window is shown, then the expected messages are
 * scripted and the button is clicked.
 */
#include "inputs/EditorFixture.h"

#include "dialogs/DialogTestSupport.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"

#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "dialogs/FlagGrid.h"
#include "groups/Signal.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "text/TextFields.h"
#include "widgets/UpDown.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using kvtest::ScriptedMessageBoxes;
using namespace MsgBoxAnswer;

namespace {

// The window is a member and is therefore built before SetUp() runs. What a test sets up reaches
// it at showActive(), or at the call of a method that reads the globals directly.
class SignalTest : public kvtest::EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // Clears counts left by another test, as the array is global.
        std::memset(VTR_KOEPFE, 0, sizeof VTR_KOEPFE);
        setType(1, 2, 4);
    }
    static void setType(int typ, int version, int groups)
    {
        AGD.ATyp = typ;
        AGD.VTRVersion = uint8_t(version);
        AD.phasenzahl = groups;
        UstNum = 1;
    }
    static void setCounts(const std::vector<int>& counts)
    {
        // Groups not named in the list get 0, so a shorter list leaves nothing behind from the row
        // before.
        std::memset(VTR_KOEPFE, 0, sizeof VTR_KOEPFE);
        for (size_t g = 0; g < counts.size(); ++g)
            VTR_KOEPFE[g] = counts[g];
    }
    TFlagGrid* grid() { return form.findChild<TFlagGrid*>(QStringLiteral("Grid")); }
    QPlainTextEdit* memo() { return form.findChild<QPlainTextEdit*>(QStringLiteral("MemoWert")); }
    TUpDown* upDown() { return form.findChild<TUpDown*>(QStringLiteral("UpDownWert")); }
    void click(const char* name) { form.findChild<QPushButton*>(QLatin1String(name))->click(); }

    TFormSignal form;
};

} // namespace

// The checks of OK, by controller type, in their order; a warning lets OK store.
TEST_F(SignalTest, OkChecksTheCountsAgainstTheControllerType)
{
    // The field messages holds the box numbers in the order they have to appear, and stored tells
    // whether OK closes the window and writes the counts.
    struct Row {
        const char* name;
        int typ, version, groups;
        std::vector<int> counts;
        std::vector<int> messages;
        bool stored;
    };
    // The sums decide: 2 + 2 + 2 + 3 = 9 heads are refused for radio, whereas 6 bring only a
    // warning, whose number depends on the version. For cable 12 * 3 = 36 are too many and 12 * 2
    // = 24 pass without a message.
    const Row rows[] = {
        {"radio, 9 heads", 1, 2, 4, {2, 2, 2, 3}, {6800}, false},
        {"radio before version 2, 6 heads", 1, 1, 4, {2, 2, 2}, {6804}, true},
        {"radio at version 2, 6 heads", 1, 2, 4, {2, 2, 2}, {6812}, true},
        {"radio, 4 heads", 1, 2, 4, {1, 1, 1, 1}, {}, true},
        {"cable, 36 heads", 2, 0, 12, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, {6802}, false},
        {"88 M, 36 heads", 6, 0, 12, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, {6802}, false},
        {"cable, 24 heads", 2, 0, 12, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, {}, true},
        {"one group with one head", 6, 0, 1, {1}, {6803}, false},
        {"radio, 9 heads in one group", 1, 0, 1, {9}, {6800}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        setType(row.typ, row.version, row.groups);
        setCounts(row.counts);
        kvtest::showActive(form);
        // The window already has its copy, so the stored counts can be wiped. A count found there
        // afterwards must have been written by OK, and a 0 shows that a refused OK wrote nothing.
        std::memset(VTR_KOEPFE, 0, sizeof VTR_KOEPFE);
        ScriptedMessageBoxes boxes;
        for (int id : row.messages)
            boxes.expect(id, Ok);
        click("ButtonOk");
        EXPECT_EQ(boxes.pending(), 0);
        ASSERT_EQ(boxes.shown().size(), row.messages.size());
        for (const auto& shown : boxes.shown()) {
            EXPECT_EQ(shown.caption, QStringLiteral("Achtung"));
            // The mask leaves only the bits for the icon, so the choice of buttons does not matter
            // here.
            EXPECT_EQ(shown.flags & 0xF0, row.stored ? MbIconWarning : MbIconError);
        }
        EXPECT_EQ(form.isVisible(), !row.stored);
        EXPECT_EQ(form.einErr(), !row.stored);
        EXPECT_EQ(VTR_KOEPFE[0], row.stored ? row.counts[0] : 0);
        if (!row.stored) {
            EXPECT_TRUE(grid()->hasFocus());
            // A refused window is still open and has to be left before the next row shows it again
            // with other counts.
            click("ButtonAbbruch");
        }
    }
}

TEST_F(SignalTest, EditingByDigitUpDownAndPaste)
{
    PutString10(QStringLiteral("Fg 2"), SigGrpStamm[1].Bezeichnung);
    setType(2, 0, 2);
    setCounts({1, 0, 5}); // group 3 is not active
    kvtest::showActive(form);
    EXPECT_EQ(form.tempKoepfe(2), 0) << "inactive groups start at 0";
    EXPECT_FALSE(grid()->setCurrentCell(3, 1));

    // After an error, a pasted count that makes the counts valid lets OK pass at once.
    ScriptedMessageBoxes boxes;
    // The counts are 1 and 0, together a single head, which is refused with the same message as in
    // the table above.
    boxes.expect(6803, Ok);
    click("ButtonOk");
    EXPECT_TRUE(form.isVisible());
    // Ctrl+Insert copies the 1 of group 1, where the selection starts, and Shift+Insert below
    // pastes it into group 2. With two heads in all the error state has to go without another OK.
    QTest::keyClick(grid(), Qt::Key_Insert, Qt::ControlModifier);
    grid()->setCurrentCell(2, 1);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Anzahl Signalgeber VTR: Gruppe") + IntToAS(2) + QStringLiteral(" (Fg 2)"));
    QTest::keyClick(grid(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(form.tempKoepfe(1), 1);
    EXPECT_FALSE(form.einErr());

    // Digits set the count, other characters do nothing; the arrows step from it and wrap.
    QTest::keyClick(grid(), Qt::Key_9);
    QTest::keyClick(grid(), Qt::Key_A);
    EXPECT_EQ(form.tempKoepfe(1), 9);
    EXPECT_EQ(memo()->toPlainText(), QStringLiteral("9"));
    // A step up from 9 goes to 0 and the step down from 0 returns to 9, so the count remains a
    // single digit.
    upDown()->click(true);
    EXPECT_EQ(form.tempKoepfe(1), 0);
    upDown()->click(false);
    EXPECT_EQ(form.tempKoepfe(1), 9);
    kvtest::saveScreenshot(&form, QStringLiteral("TFormSignal"));
    click("ButtonOk");
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(VTR_KOEPFE[0], 1);
    EXPECT_EQ(VTR_KOEPFE[1], 9);
    EXPECT_EQ(VTR_KOEPFE[2], 0) << "inactive groups are stored as 0";
}

TEST_F(SignalTest, TheCloseBoxTakesTheCountsOverOnlyWhenTheyPass)
{
    // The counts 1 and 0 would not pass the check, which is what makes the unchanged close below a
    // real test.
    setType(1, 2, 2);
    setCounts({1, 0});
    kvtest::showActive(form);
    ScriptedMessageBoxes boxes;
    // Unchanged, the close box asks nothing, whatever the stored counts are.
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(boxes.shown().empty());
    kvtest::showActive(form);
    QTest::keyClick(grid(), Qt::Key_0);
    // "Ja" leads on to the same check as OK. It fails with no head left, so the second message
    // follows and the window stays.
    boxes.expect(14404, Ja).expect(6803, Ok);
    form.close();
    EXPECT_TRUE(form.isVisible()) << "the check refused";
    // Typed back to the count it had, the group holds no change.
    QTest::keyClick(grid(), Qt::Key_1);
    form.close();
    EXPECT_FALSE(form.isVisible());
    kvtest::showActive(form);
    QTest::keyClick(grid(), Qt::Key_0);
    boxes.expect(14404, Nein);
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(VTR_KOEPFE[0], 1);
    EXPECT_EQ(boxes.pending(), 0);
    // Two boxes from the refused close and one from "Nein". The two closes without a change added
    // none.
    EXPECT_EQ(boxes.shown().size(), 3u);
    EXPECT_FALSE(EditorOpeners::isOpen(EditorOpeners::FSignal));
    EXPECT_TRUE(editorMain.offen.empty()) << "not one of the special dialogs";

    kvtest::showActive(form);
    QTest::keyClick(grid(), Qt::Key_5);
    boxes.expect(14404, Ja).expect(6804, Ok);
    // Lowered while the window is open. The warning for versions before 2 has to appear, so the
    // check reads the version on leaving and not on showing.
    AGD.VTRVersion = 1;
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(VTR_KOEPFE[0], 5);
}

TEST_F(SignalTest, EveryActiveGroupNeedsAHead)
{
    struct Row {
        std::vector<int> counts;
        int groups;
        bool ok;
    };
    // A 0 in group 2 fails with four groups in use, but zeros behind the last group in use are
    // ignored, and with no groups there is nothing to fail. The last row has its 0 in group 13, so
    // the test does not stop at twelve.
    for (const Row& row : {Row{{1, 0, 2, 1}, 4, false}, Row{{1, 1, 2, 1, 0, 0}, 4, true}, Row{{}, 0, true},
                           Row{{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}, 13, false}}) {
        setCounts(row.counts);
        AD.phasenzahl = row.groups;
        EXPECT_EQ(form.TestAktiveSignalgeber(), row.ok) << row.groups;
    }
}

TEST_F(SignalTest, ThePrintoutListsTwelveGroupsPerCopy)
{
    // Only four groups are in use here, yet group 12 has to be listed with its name and count. Its
    // 7 occurs in no other group.
    setCounts({2, 3, 0, 1, 0, 0, 0, 0, 0, 0, 0, 7});
    PutString10(QStringLiteral("Sued"), SigGrpStamm[11].Bezeichnung);
    kvtest::TRecordingPrinter printer = kvtest::TRecordingPrinter::a4(false);
    form.SetKopieen(2);
    form.Drucken(printer);
    ASSERT_EQ(printer.pages().size(), 2u);
    // Looks at the second page, so the second copy is shown to be complete and not just started.
    const QStringList texts = printer.texts(1);
    EXPECT_TRUE(texts.contains(QStringLiteral("Anzahl Signalgeber VTR8xxx")));
    const kvtest::DrawOp* title = printer.findText(1, QStringLiteral("Anzahl Signalgeber pro Gruppe"));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->font.bold);
    const kvtest::DrawOp* heading = printer.findText(1, QStringLiteral("Signalgeber"));
    ASSERT_NE(heading, nullptr);
    EXPECT_FALSE(heading->font.bold);
    const kvtest::DrawOp* last = printer.findText(1, IntToS2(12));
    const kvtest::DrawOp* name = printer.findText(1, QStringLiteral("Sued"));
    const kvtest::DrawOp* count = printer.findText(1, QStringLiteral("7"));
    ASSERT_TRUE(last && name && count);
    // Number, name and count of group 12 have to share one line, with the count to the right of
    // the name.
    EXPECT_EQ(name->from.y(), last->from.y());
    EXPECT_EQ(count->from.y(), last->from.y());
    EXPECT_GT(count->from.x(), name->from.x());
}
