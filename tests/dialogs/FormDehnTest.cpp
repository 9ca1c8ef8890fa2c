/*
 * Drives the dialog for two whole numbers, an extension time and a gap time, and checks how it
 * repairs, bounds and returns them. A test passes a group and both numbers through open(), types
 * into the memos or steps an up-down, then calls a button handler and reads the modal result or
 * the getters. The controller type sits in the global AGD, which the dialog reads on being shown,
 * so it has to be set before open(). Where a message is expected, its scripted box has to exist
 * before the step that raises it.
 */
#include "DialogTestSupport.h"

#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"

#include "dialogs/FDehn.h"
#include "model/ControllerTypes.h"
#include "text/StringTools.h"
#include "widgets/UpDown.h"
#include "model/GeneralData.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using kvtest::ScriptedMessageBoxes;

namespace {

class FormDehnTest : public testing::Test {
protected:
    // The controller type is set after the defaults, so it is the value the dialog meets. It
    // decides the upper bound of the extension time: 240 with this type, 999 with ATypNurPlanung.
    void SetUp() override
    {
        DefAGD();
        AGD.ATyp = ATypKSL3900; // 6 programs
    }

    // The setters run before the show because showing is what repairs the values and fixes the
    // bound. A second call in one test replaces whatever the earlier run left behind.
    void open(int gruppe, int dehnzeit, int verlaenger)
    {
        dehn.SetGruppe(gruppe);
        dehn.SetDehnzeit(dehnzeit);
        dehn.SetVerlaenger(verlaenger);
        kvtest::showActive(dehn);
    }

    // findChild gives null when no child has both this name and this type, and the callers
    // dereference the result directly.
    QPlainTextEdit* memo(const char* name) { return dehn.findChild<QPlainTextEdit*>(QLatin1String(name)); }
    QPlainTextEdit* dehnzeit() { return memo("MemoDehnzeit"); }
    QPlainTextEdit* verlaenger() { return memo("MemoVerlaenger"); }
    QPushButton* button(const char* name) { return dehn.findChild<QPushButton*>(QLatin1String(name)); }
    // isVisibleTo asks whether the label would show if the dialog did, so the answer does not
    // depend on the dialog being on screen.
    bool hintShown() { return dehn.findChild<QLabel*>(QStringLiteral("LabelF"))->isVisibleTo(&dehn); }
    // OK and cancel are expected to be enabled or disabled together. A mismatch fails the test,
    // but the state of OK is still returned.
    bool buttonsEnabled()
    {
        EXPECT_EQ(button("ButtonOK")->isEnabled(), button("ButtonAbbruch")->isEnabled());
        return button("ButtonOK")->isEnabled();
    }
    // Fills both placeholders of the range text, so the expected message follows the text
    // resource.
    static QString rangeMessage(int from, int to)
    {
        return StringTools::substResourceString(14400, QStringLiteral("{1}"), QString::number(from),
                                                QStringLiteral("{2}"), QString::number(to));
    }

    TFormDehn dehn;
};

} // namespace

// An unusable gap time falls back to 5, not to the minimum of 3, while an extension of 0 becomes
// 1. The second run shows that usable values such as 4 pass through unchanged.
TEST_F(FormDehnTest, ShowingRepairsUnusableValuesAndNamesTheGroup)
{
    open(7, 0, 2);
    EXPECT_EQ(dehn.windowTitle(), QStringLiteral("Dehnpunkt Gruppe 7"));
    EXPECT_EQ(dehnzeit()->toPlainText(), QStringLiteral("1"));
    EXPECT_EQ(verlaenger()->toPlainText(), QStringLiteral("5"));
    EXPECT_TRUE(buttonsEnabled());
    EXPECT_FALSE(hintShown());
    EXPECT_TRUE(dehnzeit()->hasFocus());
    dehn.ButtonAbbruchClick();

    open(1, 12, 4);
    EXPECT_EQ(dehnzeit()->toPlainText(), QStringLiteral("12"));
    EXPECT_EQ(verlaenger()->toPlainText(), QStringLiteral("4"));
    dehn.ButtonAbbruchClick();
}

TEST_F(FormDehnTest, TypedValuesEnableTheButtonsAndTheHint)
{
    open(1, 10, 5);
    // The hint belongs to a gap time that is too small or empty. A gap time of 241 and a bad
    // extension time disable the buttons without it.
    const struct {
        const char* name;
        bool twelvePrograms;
        const char* memo;
        const char* text;
        bool enabled;
        bool hint;
    } rows[] = {
        {"gap time 2", false, "MemoVerlaenger", "2", false, true},
        {"gap time 3", false, "MemoVerlaenger", "3", true, false},
        {"gap time empty", false, "MemoVerlaenger", "", false, true},
        {"gap time 240", true, "MemoVerlaenger", "240", true, false},
        {"gap time 241", true, "MemoVerlaenger", "241", false, false},
        {"extension 0", false, "MemoDehnzeit", "0", false, false},
        {"extension 240 of 6 programs", false, "MemoDehnzeit", "240", true, false},
        {"extension 241 of 6 programs", false, "MemoDehnzeit", "241", false, false},
        {"extension 999 of 12 programs", true, "MemoDehnzeit", "999", true, false},
        {"extension with a letter", true, "MemoDehnzeit", "1a", false, false},
    };
    for (const auto& row : rows) {
        AGD.ATyp = row.twelvePrograms ? ATypNurPlanung : ATypKSL3900;
        // The bound is taken when the dialog is shown.
        dehn.hide();
        // Reopening with 10 and 5 gives both memos usable values again, so a bad entry from the
        // previous row cannot affect this one.
        open(1, 10, 5);
        memo(row.memo)->setPlainText(QString::fromLatin1(row.text));
        EXPECT_EQ(buttonsEnabled(), row.enabled) << row.name;
        EXPECT_EQ(hintShown(), row.hint) << row.name;
    }
    // The last row leaves "1a" in the memo. hide() does not go through the close check that an
    // unusable value would fail.
    dehn.hide();
}

// With a gap time of 2 the close is refused; 3, the smallest usable value, lets it through. The
// modal result then stays 0, neither OK (1) nor cancel (2).
TEST_F(FormDehnTest, NoWayOutWhileAValueIsUnusable)
{
    open(3, 10, 5);
    verlaenger()->setPlainText(QStringLiteral("2"));
    EXPECT_FALSE(dehn.closeBox());
    EXPECT_TRUE(dehn.isVisible());
    verlaenger()->setPlainText(QStringLiteral("3"));
    EXPECT_TRUE(dehn.closeBox());
    EXPECT_EQ(dehn.modalResult(), 0);
    // The caller keeps its values after a close other than OK.
    EXPECT_EQ(dehn.GetVerlaenger(), 5);
}

TEST_F(FormDehnTest, OkReturnsTheValuesAndCancelLeavesThem)
{
    open(2, 10, 5);
    dehnzeit()->setPlainText(QStringLiteral("25"));
    verlaenger()->setPlainText(QStringLiteral("7"));
    dehn.ButtonOKClick();
    EXPECT_FALSE(dehn.isVisible());
    EXPECT_EQ(dehn.modalResult(), 1);
    EXPECT_EQ(dehn.GetDehnzeit(), 25);
    EXPECT_EQ(dehn.GetVerlaenger(), 7);

    // The second run starts from 10 again, so the 25 accepted before cannot be mistaken for the
    // value kept on cancel.
    open(2, 10, 5);
    dehnzeit()->setPlainText(QStringLiteral("30"));
    dehn.ButtonAbbruchClick();
    EXPECT_EQ(dehn.modalResult(), 2);
    EXPECT_EQ(dehn.GetDehnzeit(), 10);
}

TEST_F(FormDehnTest, LeavingAMemoChecksItWithAMessageUnlessForItsOwnUpDown)
{
    open(1, 10, 5);
    dehnzeit()->setPlainText(QStringLiteral("500"));
    auto* ownUpDown = dehn.findChild<TUpDown*>(QStringLiteral("UpDownDehnzeit"));
    // Moving to the memo's own up-down is no reason to complain, since the user may be about to
    // correct the 500 with it. No box is scripted for this step.
    ownUpDown->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();

    {
        ScriptedMessageBoxes boxes;
        boxes.expectText(rangeMessage(1, 240), 1);
        dehnzeit()->setFocus(Qt::OtherFocusReason);
        verlaenger()->setFocus(Qt::TabFocusReason);
        // Pending events run while the scripted boxes still exist, so a check queued by the focus
        // change finds its answer. Afterwards the focus is back on the faulty memo.
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(dehn.focusWidget(), dehnzeit());
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(14401, 1);
        verlaenger()->setPlainText(QString());
        // An empty gap time has its own message, 14401, instead of the range text.
        dehn.MemoVerlaengerExit();
    }
}

TEST_F(FormDehnTest, OkNeverTakesAValueOutOfRange)
{
    // The extension time is out of range, but the later change of the gap time cleared the
    // shared error flag, so OK is enabled.
    open(1, 10, 5);
    dehnzeit()->setPlainText(QStringLiteral("500"));
    verlaenger()->setPlainText(QStringLiteral("6"));
    ASSERT_TRUE(buttonsEnabled());
    ScriptedMessageBoxes boxes;
    boxes.expectText(rangeMessage(1, 240), 1);
    // OK checks the values again by itself, whatever the button state says. The refused 500 leaves
    // the getter at 10.
    dehn.ButtonOKClick();
    EXPECT_TRUE(dehn.isVisible());
    EXPECT_EQ(dehn.GetDehnzeit(), 10);
    dehnzeit()->setPlainText(QStringLiteral("50"));
    dehn.ButtonOKClick();
    EXPECT_EQ(dehn.GetDehnzeit(), 50);
}

// Stepping up from the maximum lands on the minimum: 999 goes to 1 and 240 to 3. Stepping down
// from 3 gives 240. The twelve-program type is needed for 999 to be in range.
TEST_F(FormDehnTest, UpDownsStepWithinTheirRangesAndWrap)
{
    AGD.ATyp = ATypNurPlanung;
    open(1, 999, 240);
    auto* upDownD = dehn.findChild<TUpDown*>(QStringLiteral("UpDownDehnzeit"));
    auto* upDownV = dehn.findChild<TUpDown*>(QStringLiteral("UpDownVerlaenger"));
    upDownD->click(true);
    EXPECT_EQ(dehnzeit()->toPlainText(), QStringLiteral("1"));
    upDownV->click(true);
    EXPECT_EQ(verlaenger()->toPlainText(), QStringLiteral("3"));
    EXPECT_TRUE(upDownV->hasFocus());
    upDownV->click(false);
    EXPECT_EQ(verlaenger()->toPlainText(), QStringLiteral("240"));
    // A gap time typed below the minimum steps up from it and clears the hint.
    verlaenger()->setPlainText(QStringLiteral("2"));
    EXPECT_TRUE(hintShown());
    upDownV->click(true);
    EXPECT_EQ(verlaenger()->toPlainText(), QStringLiteral("3"));
    EXPECT_FALSE(hintShown());
    EXPECT_TRUE(buttonsEnabled());
    dehn.ButtonAbbruchClick();
}

TEST_F(FormDehnTest, ScreenshotWithTheRedHint)
{
    open(4, 12, 5);
    verlaenger()->setPlainText(QStringLiteral("2"));
    ASSERT_TRUE(hintShown());
    EXPECT_EQ(dehn.findChild<QLabel*>(QStringLiteral("LabelF"))->palette().color(QPalette::WindowText), QColor(Qt::red));
    kvtest::saveScreenshot(&dehn, QStringLiteral("TFormDehn"));
    // A usable gap time goes back in before the dialog is left.
    verlaenger()->setPlainText(QStringLiteral("5"));
    dehn.ButtonAbbruchClick();
}
