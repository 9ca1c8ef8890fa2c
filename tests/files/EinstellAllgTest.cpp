// The program options dialog: what each way of closing stores, the cycle-time field's limits
// and messages, the arrows, the question before the auto-open option goes off, "Löschen",
// and the wider English layout.

#include "SettingsFixture.h"

#include "common/AppGlobals.h"
#include "dialogs/DialogTestSupport.h"
#include "text/Texts.h"
#include "widgets/UpDown.h"
#include "files/EEinstellAllg.h"
#include "support/FirstFocus.h"
#include "support/Screenshot.h"

#include <QAction>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using kvtest::Closing;
using kvtest::ScriptedMessageBoxes;

namespace {

// Checks the program options dialog against the global settings it loads and stores. A test sets
// the globals, shows the dialog so that the controls take them over, works the controls, closes it
// and compares the globals again. The cycle-time field adds a state of its own: while its text is
// invalid, the buttons are disabled, the dialog refuses to close, and leaving the field brings a
// message and returns the focus. Message boxes open inside the action that raises them, so their
// answers are scripted first.
class EinstellAllgTest : public kvtest::SettingsDialogTest {
protected:
    void SetUp() override
    {
        SettingsDialogTest::SetUp();
        dialog = std::make_unique<TEinstellAllg>();
    }
    void TearDown() override
    {
        // Destroyed before the base teardown, the reverse of SetUp, so the dialog does not outlive
        // what the base fixture prepared.
        dialog.reset();
        SettingsDialogTest::TearDown();
    }
    QPlainTextEdit* memo() { return child<QPlainTextEdit>(*dialog, "MemoUmlauf"); }
    TUpDown* arrows() { return child<TUpDown>(*dialog, "UpDownUmlauf"); }
    QCheckBox* box(const char* name) { return child<QCheckBox>(*dialog, name); }
    // True needs all three buttons enabled; false says that at least one is disabled, not that all
    // are.
    bool buttonsEnabled()
    {
        return child<QPushButton>(*dialog, "ButtonOk")->isEnabled()
               && child<QPushButton>(*dialog, "ButtonAbbruch")->isEnabled()
               && child<QPushButton>(*dialog, "ButtonClear")->isEnabled();
    }

    std::unique_ptr<TEinstellAllg> dialog;
};

class EinstellAllgClosing : public EinstellAllgTest, public ::testing::WithParamInterface<Closing> {};

TEST_P(EinstellAllgClosing, StoresTheControlsOnlyWhenTakenOver)
{
    // Each setting starts opposite to what its control is given below, for example 90 against 150,
    // so a stored value and a kept one cannot be confused. AutoOeffnen is the exception: its box
    // is left alone, since switching it off asks a question.
    AbfrageUeberProg = 1;
    AutoUmlauf = 0;
    DefUmlauf = 90;
    FSenden = 0;
    FPruefungRotGelb = 1;
    AutoOeffnen = 1;

    show(*dialog);
    EXPECT_TRUE(main->FEinstellAllg->isVisible()) << "its window-list entry shows while it is open";
    EXPECT_TRUE(box("CBAutoUeberProg")->isChecked());
    EXPECT_FALSE(box("CBAutoUmlauf")->isChecked());
    EXPECT_EQ(memo()->toPlainText(), u"90");

    box("CBAutoUeberProg")->setChecked(false);
    box("CBAutoUmlauf")->setChecked(true);
    box("CBFSenden")->setChecked(true);
    box("CBFPruefungRotGelb")->setChecked(false);
    // 150 is within 1 to 999; an invalid text would disable the buttons and keep the dialog open
    // in every way of closing.
    memo()->setPlainText(QStringLiteral("150"));

    ScriptedMessageBoxes boxes;
    close(*dialog, GetParam(), boxes);

    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(main->FEinstellAllg->isVisible());
    const bool taken = kvtest::stores(GetParam());
    EXPECT_EQ(AbfrageUeberProg, taken ? 0 : 1);
    EXPECT_EQ(AutoUmlauf, taken ? 1 : 0);
    EXPECT_EQ(DefUmlauf, taken ? 150 : 90);
    EXPECT_EQ(FSenden, taken ? 1 : 0);
    EXPECT_EQ(FPruefungRotGelb, taken ? 0 : 1);
    // Its box was not touched, so the value is the same whether the dialog stored or not.
    EXPECT_EQ(AutoOeffnen, 1);

    // The next showing starts from the settings again.
    show(*dialog);
    // The same dialog object is shown again, so the 150 left in the memo by a cancelled closing
    // must give way to the stored 90.
    EXPECT_EQ(memo()->toPlainText(), taken ? u"150" : u"90");
    EXPECT_EQ(box("CBFSenden")->isChecked(), taken);
    click(*dialog, "ButtonAbbruch");
}

INSTANTIATE_TEST_SUITE_P(Ways, EinstellAllgClosing,
                         ::testing::Values(Closing::Ok, Closing::Abbrechen, Closing::CloseBoxJa, Closing::CloseBoxNein),
                         [](const auto& info) { return kvtest::closingName(info.param); });

TEST_F(EinstellAllgTest, TheCycleTimeAcceptsOneTo999AndRefusesEverythingElse)
{
    struct Row {
        const char* text;
        // 0: valid; else the text number of the message on leaving the field.
        int message;
    };
    // The number counts, not the digits: "007" is 7 and valid, "000" is 0 and refused. "12a" is
    // not read as 12, and an empty field has a message of its own.
    const Row rows[] = {
        {"1", 0}, {"120", 0}, {"999", 0}, {"007", 0}, {"", 14401}, {"0", 14400}, {"000", 14400}, {"12a", 14400},
        {"-5", 14400},
    };
    show(*dialog);
    const QString range = QStringLiteral("Eingabe muß 1 bis 999 sein");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // The message comes on leaving the field, so each row has to enter it first. After a valid
        // row the focus is still on the check box, and moving it there again would leave nothing.
        memo()->setFocus();
        memo()->setPlainText(QString::fromUtf8(row.text));
        // The error state and the buttons follow the text at once; only the message waits until
        // the field is left.
        EXPECT_EQ(dialog->einErr(), row.message != 0);
        EXPECT_EQ(buttonsEnabled(), row.message == 0);
        EXPECT_TRUE(arrows()->isEnabled()) << "the arrows stay usable while the field has the focus";

        // Valid rows script no answer, as leaving the field must then raise no box.
        ScriptedMessageBoxes boxes;
        if (row.message == 14401)
            boxes.expect(14401, 1);
        else if (row.message == 14400)
            boxes.expectText(range, 1);
        // Moving the focus raises the message. With a bad text the focus has to end up in the memo
        // again, with a good one it stays on the check box.
        box("CBAutoFuell")->setFocus();
        settleAfterBox(*dialog);
        EXPECT_EQ(boxes.pending(), 0);
        // The cast gives both branches of the conditional a common pointer type; a QPlainTextEdit
        // and a QCheckBox pointer have none by themselves.
        EXPECT_EQ(QApplication::focusWidget(), row.message ? static_cast<QWidget*>(memo()) : box("CBAutoFuell"));
        if (row.message) {
            EXPECT_EQ(lastBox(boxes).caption, LoadStr(1004));
            EXPECT_EQ(lastBox(boxes).flags, 16);
        }
    }

    // A fourth digit cannot be typed.
    kvtest::typeInto(memo(), QStringLiteral("1234"));
    // The three-digit limit applies to typing. A text set by the program is not cut, as the stored
    // 1000 in the next test shows.
    EXPECT_EQ(memo()->toPlainText(), u"123");
    // 123 is in range, so Abbrechen is enabled again and the click gets through.
    click(*dialog, "ButtonAbbruch");
}

TEST_F(EinstellAllgTest, AStoredCycleTimeOutOfRangeKeepsTheDialogOpenUntilTheArrowsPutItRight)
{
    // One above the top of the range, a value the user could not have typed.
    DefUmlauf = 1000;
    show(*dialog);
    EXPECT_EQ(memo()->toPlainText(), u"1000") << "shown as stored";
    EXPECT_TRUE(dialog->einErr());
    EXPECT_FALSE(buttonsEnabled());
    EXPECT_FALSE(arrows()->isEnabled()) << "the field does not have the focus";

    ScriptedMessageBoxes none;
    dialog->close();
    EXPECT_TRUE(dialog->isVisible()) << "no question: the value must be put right first";

    // With an invalid value the arrows work only while the field has the focus, so it must be
    // entered before they can correct the value.
    memo()->setFocus();
    EXPECT_TRUE(arrows()->isEnabled());
    arrows()->click(true);
    EXPECT_EQ(memo()->toPlainText(), u"1") << "past the top it wraps to 1";
    EXPECT_FALSE(dialog->einErr());
    EXPECT_TRUE(buttonsEnabled());
    arrows()->click(false);
    EXPECT_EQ(memo()->toPlainText(), u"999") << "below 1 it wraps to 999";
    // The two clicks took 1000 to 1 and then to 999, which is valid, so OK is enabled and stores
    // it.
    click(*dialog, "ButtonOk");
    EXPECT_EQ(DefUmlauf, 999);
}

TEST_F(EinstellAllgTest, SwitchingAutoOpenOffAsksFirstByMouseAndBySpaceBar)
{
    struct Row {
        bool spaceBar;
        int answer;
        bool endsOn;
    };
    // Both ways of clicking are tried with both answers: 7 keeps the option on, 6 lets it go off.
    const Row rows[] = {{false, 7, true}, {false, 6, false}, {true, 7, true}, {true, 6, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << (row.spaceBar ? "space bar" : "mouse") << ", answer " << row.answer);
        // Set anew for each row, so that the box starts checked and the rows do not depend on each
        // other.
        AutoOeffnen = 1;
        show(*dialog);
        QCheckBox* autoOpen = box("CBAutoOeffnen");
        ScriptedMessageBoxes boxes;
        boxes.expect(3400, row.answer);
        autoOpen->setFocus();
        // The mouse click goes 6 pixels in from the left, onto the indicator, because the middle
        // of a wide check box can lie beyond its text, where a click does nothing.
        if (row.spaceBar)
            QTest::keyClick(autoOpen, Qt::Key_Space);
        else
            QTest::mouseClick(autoOpen, Qt::LeftButton, {}, QPoint(6, autoOpen->height() / 2));
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(lastBox(boxes).caption, LoadStr(3401));
        EXPECT_EQ(lastBox(boxes).flags, 52);
        EXPECT_EQ(autoOpen->isChecked(), row.endsOn);

        // Switching it on again asks nothing.
        if (!autoOpen->isChecked()) {
            // Reached only after answer 6. The one scripted answer is used up by then, so a second
            // question would find none.
            autoOpen->click();
            EXPECT_TRUE(autoOpen->isChecked());
        }
        click(*dialog, "ButtonAbbruch");
    }
}

TEST_F(EinstellAllgTest, LoeschenResetsOnlyTheControls)
{
    // The four start values differ from the defaults, for example 60 against 120, so that the
    // reset is visible and the values can be recognised after Abbrechen.
    AbfrageUeberProg = 1;
    AutoFuell = 0;
    DefUmlauf = 60;
    FSpeichern = 1;
    show(*dialog);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(14402, 7);
        click(*dialog, "ButtonClear");
        EXPECT_TRUE(box("CBAutoUeberProg")->isChecked()) << "No changes nothing";
    }
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(14402, 6);
        click(*dialog, "ButtonClear");
    }
    EXPECT_FALSE(box("CBAutoUeberProg")->isChecked());
    EXPECT_TRUE(box("CBAutoFuell")->isChecked());
    EXPECT_TRUE(box("CBAutoUmlauf")->isChecked());
    EXPECT_FALSE(box("CBFSpeichern")->isChecked());
    EXPECT_TRUE(box("CBAutoOeffnen")->isChecked());
    EXPECT_EQ(memo()->toPlainText(), u"120");
    EXPECT_EQ(QApplication::focusWidget(), box("CBAutoUeberProg"));
    kvtest::saveScreenshot(dialog.get(), QStringLiteral("TEinstellAllg"));

    click(*dialog, "ButtonAbbruch");
    EXPECT_EQ(AbfrageUeberProg, 1);
    EXPECT_EQ(AutoFuell, 0);
    EXPECT_EQ(DefUmlauf, 60);
    EXPECT_EQ(FSpeichern, 1);
}

TEST_F(EinstellAllgTest, EnglishTextsWidenTheDialogAndGermanOnesMoveNothing)
{
    // Measured before the rebuild, since the layout is settled in the constructor and the German
    // dialog has to go before the English one is made.
    const int germanWidth = dialog->width();
    const QRect germanEditors = child<QWidget>(*dialog, "GroupBoxEditoren")->geometry();
    dialog.reset();
    // Replacing text 1000 alone is enough for a newly built dialog to take the English layout.
    Texts::replace({{1000, QStringLiteral("en")}});
    dialog = std::make_unique<TEinstellAllg>();
    EXPECT_EQ(dialog->width(), germanWidth + 13);
    EXPECT_EQ(child<QWidget>(*dialog, "GroupBoxEditoren")->x(), germanEditors.x() + 13);
    // A fixed width of 383, not one relative to a measured German width as in the two checks
    // above.
    EXPECT_EQ(child<QWidget>(*dialog, "CBAutoUmlauf")->width(), 320 + 63);
}

} // namespace

// The window opens with a visible focus, on a control where Space closes nothing.
TEST_F(EinstellAllgTest, TheFocusCanBeSeenFromTheFirstShowing)
{
    const kvtest::FirstFocus focus = kvtest::firstFocus(*dialog, QStringLiteral("TEinstellAllg_Fokus"));
    // An ASSERT, because the lines below dereference the control.
    ASSERT_TRUE(focus.control) << "a control of the window has the focus";
    EXPECT_TRUE(focus.seen) << focus.control->objectName().toStdString();
    EXPECT_FALSE(focus.closes()) << focus.control->objectName().toStdString();
    EXPECT_FALSE(focus.screenshot.isEmpty());
}
