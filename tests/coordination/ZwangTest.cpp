/*
 * Drives the TFormZwang editor through its widgets and checks what reaches the PD records. The
 * fixture selects the controller type and builds a new form for each test; showing the form loads
 * its twelve rows from PD, the tests then click or type, and ButtonOk writes the rows back. Tests
 * that prepare PD or change AGD.ATyp do so before the form is shown, because the rows are filled
 * from that state. Message boxes are answered by a script that is set up before the action that
 * raises them.
 */
#include "inputs/EditorFixture.h"

#include "dialogs/DialogTestSupport.h"
#include "dialogs/SmallDialog.h"
#include "support/ScriptedMessageBoxes.h"

#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "coordination/Zwang.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/SignalPrograms.h"
#include "widgets/UpDown.h"

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using kvtest::ScriptedMessageBoxes;

namespace {

// Builds the object name of a row's widget. The first row ends in "V" and the others in their
// one-based number, so with "MemoM" row 0 gives "MemoMV", row 1 "MemoM2" and row 11 "MemoM12".
QString rowName(const char* stamm, int i)
{
    return QLatin1String(stamm) + (i == 0 ? QStringLiteral("V") : QString::number(i + 1));
}

class ZwangTest : public kvtest::EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // The old value of this global flag is kept and TearDown puts it back, so that a test
        // leaves no trace for the next one. Flag and controller type are both set before the form
        // is constructed.
        m_initWar = std::exchange(InitWar, true);
        AGD.ATyp = ATypKSL48;
        AGD.KSLVersion = 6;
        form = std::make_unique<TFormZwang>();
    }
    void TearDown() override
    {
        // The form goes first, while the globals still hold the values it was built with and the
        // base fixture is still set up.
        form.reset();
        InitWar = m_initWar;
        EditorTest::TearDown();
    }
    QCheckBox* check(int i) { return form->findChild<QCheckBox*>(rowName("CheckBoxA", i)); }
    QPlainTextEdit* minuten(int i) { return form->findChild<QPlainTextEdit*>(rowName("MemoM", i)); }
    TUpDown* upDown(int i) { return form->findChild<TUpDown*>(rowName("UpDownM", i)); }
    QPushButton* button(const char* name) { return form->findChild<QPushButton*>(QLatin1String(name)); }

    std::unique_ptr<TFormZwang> form;
    bool m_initWar = false;
};

TEST_F(ZwangTest, FreshDataSetShowsFiveMinutesEverywhere)
{
    kvtest::showActive(*form);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(check(i)->isChecked());
        EXPECT_EQ(minuten(i)->toPlainText(), QStringLiteral("5"));
        EXPECT_EQ(upDown(i)->min(), 1);
    }
    EXPECT_TRUE(check(0)->hasFocus());
}

TEST_F(ZwangTest, SwitchingOffAndOnAgain)
{
    kvtest::showActive(*form);
    // Switching a row off puts 0 in its field, so the minimum of the arrows has to drop from 1 to
    // 0 with it; switching it on again restores 5 and the minimum 1.
    check(2)->click();
    EXPECT_EQ(minuten(2)->toPlainText(), QStringLiteral("0"));
    EXPECT_FALSE(minuten(2)->isEnabled());
    EXPECT_FALSE(upDown(2)->isEnabled());
    EXPECT_EQ(upDown(2)->min(), 0);
    button("ButtonOk")->click();
    EXPECT_EQ(PD[2].zwangallrot, 0);
    EXPECT_EQ(PD[2].zwangmin, 0);

    // Shown again, a switched-off row is enabled, with its minimum 0 from the stored state.
    kvtest::showActive(*form);
    EXPECT_TRUE(minuten(2)->isEnabled());
    EXPECT_EQ(upDown(2)->min(), 0);
    check(2)->click();
    EXPECT_EQ(minuten(2)->toPlainText(), QStringLiteral("5"));
    EXPECT_EQ(upDown(2)->min(), 1);
    // Four steps down lead from 5 to the minimum 1; the fifth goes round to 99 instead of reaching
    // 0.
    upDown(2)->click(false);
    upDown(2)->click(false);
    upDown(2)->click(false);
    upDown(2)->click(false);
    EXPECT_EQ(minuten(2)->toPlainText(), QStringLiteral("1"));
    upDown(2)->click(false);
    EXPECT_EQ(minuten(2)->toPlainText(), QStringLiteral("99")) << "wraps above 0";
    kvtest::typeInto(minuten(2), QStringLiteral("0"));
    button("ButtonOk")->click();
    EXPECT_EQ(PD[2].zwangallrot, 1);
    EXPECT_EQ(PD[2].zwangmin, 0) << "a typed 0 is accepted";
}

// Rows beyond the type's programs are disabled and OK writes their stored values back.
TEST_F(ZwangTest, RowsBeyondTheTypeKeepTheirValues)
{
    AGD.ATyp = ATypVTRFunk; // four programs
    // Flag 0 together with 42 minutes is a pair the form would not produce itself, since switching
    // a row off sets its minutes to 0. If OK derived the disabled rows from their check boxes, the
    // 42 would be lost.
    PD[6].zwangallrot = 0;
    PD[6].zwangmin = 42; // not what the check box would give
    PD[11].zwangmin = 17;
    kvtest::showActive(*form);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(check(i)->isEnabled(), i < 4);
        EXPECT_EQ(minuten(i)->isEnabled(), i < 4);
        EXPECT_EQ(upDown(i)->isEnabled(), i < 4);
    }
    EXPECT_EQ(minuten(6)->toPlainText(), QStringLiteral("42"));
    button("ButtonOk")->click();
    EXPECT_EQ(PD[6].zwangallrot, 0);
    EXPECT_EQ(PD[6].zwangmin, 42);
    EXPECT_EQ(PD[11].zwangmin, 17);
}

TEST_F(ZwangTest, AnInvalidEntryBlocksButtonsAndClosing)
{
    kvtest::showActive(*form);
    // The invalid text locks the three buttons and the arrows of the other rows, but not the
    // arrows of row 1 itself. A valid number releases everything again.
    kvtest::typeInto(minuten(1), QStringLiteral("1a"));
    for (const char* b : {"ButtonOk", "ButtonAbbruch", "ButtonClear"})
        EXPECT_FALSE(button(b)->isEnabled()) << b;
    EXPECT_FALSE(upDown(0)->isEnabled());
    EXPECT_TRUE(upDown(1)->isEnabled()) << "the arrows of the field being corrected";
    // close() is refused while the entry is invalid, so the form has to be still visible
    // afterwards.
    form->close();
    EXPECT_TRUE(form->isVisible());
    kvtest::typeInto(minuten(1), QStringLiteral("12"));
    for (const char* b : {"ButtonOk", "ButtonAbbruch", "ButtonClear"})
        EXPECT_TRUE(button(b)->isEnabled()) << b;
    EXPECT_TRUE(upDown(0)->isEnabled());
    button("ButtonOk")->click();
    EXPECT_EQ(PD[1].zwangmin, 12);
}

TEST_F(ZwangTest, AClickIntoAFieldAndTypingReplacesItsValue)
{
    kvtest::showActive(*form);
    // The field holds 5 before the click. Typing 1 must give 1, not 15 or 51.
    kvtest::clickAndType(minuten(3), QStringLiteral("1"));
    EXPECT_EQ(MemoText(minuten(3)), QStringLiteral("1"));
    button("ButtonOk")->click();
    EXPECT_EQ(PD[3].zwangmin, 1);
}

// Escape after an edit asks what the close box asks; without one it closes at once.
TEST_F(ZwangTest, EscapeAfterAnEditAsksWhetherToTakeTheDataOver)
{
    const struct {
        int answer;
        // Minutes expected in PD[0] afterwards: Nein discards the typed 7 and leaves 5, Ja stores
        // it. The Nein round comes first, so that the second round starts from 5 as well.
        int stored;
    } rows[] = {{MsgBoxAnswer::Nein, 5}, {MsgBoxAnswer::Ja, 7}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.answer);
        kvtest::showActive(*form);
        // Reaches the field by Tab as a user would. The assertion ends the test should the focus
        // leave the form, where the loop might otherwise never finish.
        while (QApplication::focusWidget() != minuten(0)) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_TRUE(form->isAncestorOf(QApplication::focusWidget()));
        }
        QTest::keyClicks(minuten(0), QStringLiteral("7"));
        ScriptedMessageBoxes boxes;
        boxes.expect(14404, r.answer);
        QTest::keyClick(minuten(0), Qt::Key_Escape);
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(PD[0].zwangmin, r.stored);
    }
    // Unedited, Escape closes without a question.
    kvtest::showActive(*form);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(ZwangTest, ClearAsksAndResetsTheRowsOnly)
{
    PD[4].zwangallrot = 0;
    PD[4].zwangmin = 0;
    kvtest::showActive(*form);
    {
        ScriptedMessageBoxes boxes;
        // Two questions with the same number are expected: the first click is answered Nein and
        // must leave row 4 switched off, the second is answered Ja and resets it.
        boxes.expect(9100, MsgBoxAnswer::Nein).expect(9100, MsgBoxAnswer::Ja);
        button("ButtonClear")->click();
        EXPECT_FALSE(check(4)->isChecked());
        button("ButtonClear")->click();
    }
    EXPECT_TRUE(check(4)->isChecked());
    EXPECT_EQ(minuten(4)->toPlainText(), QStringLiteral("5"));
    // The reset has changed the widgets only. Leaving with ButtonAbbruch therefore keeps the 0
    // that was stored in PD[4] at the start.
    button("ButtonAbbruch")->click();
    EXPECT_EQ(PD[4].zwangallrot, 0);
}

} // namespace
