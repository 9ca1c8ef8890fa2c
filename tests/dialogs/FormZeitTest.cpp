/*
 * Tests a dialog that asks for a number and answers with the button pressed. The kind in ZeitSorte
 * decides the texts, the buttons, the start value and the upper limit, which for some kinds is
 * Umlaufzeit. Every change of the entry checks it again and switches the buttons, provided the
 * global InitWar is set; leaving the memo with a number out of range brings a message. Inputs have
 * to be in place before the dialog is shown.
 */
#include "DialogTestSupport.h"

#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"

#include "common/AppGlobals.h"
#include "dialogs/FZeit.h"
#include "text/StringTools.h"
#include "text/Texts.h"
#include "widgets/UpDown.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using kvtest::ScriptedMessageBoxes;

namespace {

class FormZeitTest : public testing::Test {
protected:
    // Without InitWar the dialog leaves its buttons alone on a wrong entry, so the tests of the
    // button states need it set.
    void SetUp() override { InitWar = true; }
    void TearDown() override { InitWar = false; }

    // Showing the dialog again takes up new values, which lets one test run several kinds on the
    // same object.
    void open(int sorte, int umlaufzeit = 0, bool button3Frei = true)
    {
        zeit.ZeitSorte = sorte;
        zeit.Umlaufzeit = umlaufzeit;
        zeit.Button3Frei = button3Frei;
        kvtest::showActive(zeit);
    }
    QPlainTextEdit* memo() { return zeit.findChild<QPlainTextEdit*>(QStringLiteral("MemoZeit")); }
    QPushButton* button(const char* name) { return zeit.findChild<QPushButton*>(QLatin1String(name)); }
    QString label(const char* name) { return zeit.findChild<QLabel*>(QLatin1String(name))->text().trimmed(); }

    TFormZeit zeit;
};

} // namespace

TEST_F(FormZeitTest, KindsChooseTextsButtonsRangeAndStart)
{
    const struct {
        int sorte;
        int caption, bez1, bez2, bez3, button3;
        bool second;
        int button1Left;
        int maxZeit;
        const char* start;
    } rows[] = {
        {1, 8700, 8701, 8702, 8703, 8704, true, 4, 120, "30"},
        {4, 8705, 8706, 8702, 8703, 8704, true, 4, 120, "30"},
        {2, 8707, 8708, 8709, 8710, 8711, true, 4, 99, "0"},
        {5, 8716, 8717, 8714, 8703, 8715, false, 84, 77, "0"},
        {3, 8712, 8713, 8714, 8703, 8715, false, 84, 77, "0"},
        {0, 8712, 8713, 8714, 8703, 8715, false, 84, 77, "0"},
    };
    for (const auto& row : rows) {
        // 77 differs from the fixed limits 120 and 99, so the expected limit shows which kinds
        // follow Umlaufzeit: 3, 5 and also 0, which behaves like 3. The fixed kinds must ignore
        // it.
        open(row.sorte, 77);
        EXPECT_EQ(zeit.windowTitle(), LoadStr(row.caption)) << row.sorte;
        EXPECT_EQ(label("LabelBez1"), LoadStr(row.bez1)) << row.sorte;
        EXPECT_EQ(label("LabelBez2"), LoadStr(row.bez2)) << row.sorte;
        EXPECT_EQ(label("LabelBez3"), LoadStr(row.bez3)) << row.sorte;
        EXPECT_EQ(button("Button3")->text(), LoadStr(row.button3)) << row.sorte;
        EXPECT_EQ(button("Button2")->isVisibleTo(&zeit), row.second) << row.sorte;
        EXPECT_EQ(button("Button2")->text(), QStringLiteral("Erhöhen"));
        // Where the second button is missing, the first one moves from 4 to 84.
        EXPECT_EQ(button("Button1")->x(), row.button1Left) << row.sorte;
        EXPECT_EQ(zeit.getMaxZeit(), row.maxZeit) << row.sorte;
        EXPECT_EQ(zeit.findChild<TUpDown*>(QStringLiteral("UpDownZeit"))->max(), row.maxZeit) << row.sorte;
        EXPECT_EQ(memo()->toPlainText(), QLatin1String(row.start)) << row.sorte;
        // The label before the number shows its whole text, right up to the number.
        const auto* bez2 = zeit.findChild<QLabel*>(QStringLiteral("LabelBez2"));
        EXPECT_GE(bez2->width(), bez2->fontMetrics().horizontalAdvance(bez2->text())) << row.sorte;
        EXPECT_GT(bez2->x(), zeit.findChild<QWidget*>(QStringLiteral("Bevel1"))->x()) << row.sorte;
        EXPECT_LE(bez2->geometry().right(), memo()->x()) << row.sorte;

        memo()->setPlainText(QString::number(row.maxZeit));
        EXPECT_FALSE(zeit.einErr()) << row.sorte;
        memo()->setPlainText(QString::number(row.maxZeit + 1));
        EXPECT_TRUE(zeit.einErr()) << row.sorte;
        // The entry is still one above the limit here, so a valid number goes in before the dialog
        // is closed for the next row.
        memo()->setPlainText(QStringLiteral("0"));
        zeit.Button1Click();
        EXPECT_EQ(zeit.modalResult(), 1);
    }
}

TEST_F(FormZeitTest, InvalidEntryDisablesTheButtonsAndBlocksClosing)
{
    open(1);
    // Digits followed by a letter do not count as a number. ButtonDummy works the other way round
    // from the three answer buttons: enabled while the entry is wrong.
    memo()->setPlainText(QStringLiteral("1x"));
    EXPECT_FALSE(button("Button1")->isEnabled());
    EXPECT_FALSE(button("Button2")->isEnabled());
    EXPECT_FALSE(button("Button3")->isEnabled());
    EXPECT_TRUE(button("ButtonDummy")->isEnabled());
    EXPECT_FALSE(zeit.closeBox());
    EXPECT_TRUE(zeit.isVisible());

    memo()->setPlainText(QStringLiteral("45"));
    EXPECT_TRUE(button("Button1")->isEnabled());
    EXPECT_TRUE(button("Button3")->isEnabled());
    EXPECT_FALSE(button("ButtonDummy")->isEnabled());
    // The close box after a valid entry is a cancel.
    EXPECT_TRUE(zeit.closeBox());
    EXPECT_EQ(zeit.modalResult(), 1);
}

TEST_F(FormZeitTest, ThirdButtonNeedsItsReleaseAndButtonsAnswerWithTheNumber)
{
    open(2, 0, false);
    EXPECT_FALSE(button("Button3")->isEnabled());
    // A new valid entry switches the buttons again, and this must not release the third one while
    // Button3Frei is false.
    memo()->setPlainText(QStringLiteral("12"));
    EXPECT_FALSE(button("Button3")->isEnabled());
    zeit.Button2Click();
    EXPECT_EQ(zeit.modalResult(), 2);
    EXPECT_EQ(zeit.GetZeit(), 12);

    open(5, 90);
    memo()->setPlainText(QStringLiteral("90"));
    zeit.Button3Click();
    EXPECT_EQ(zeit.modalResult(), 3);
    EXPECT_EQ(zeit.GetZeit(), 90);
}

TEST_F(FormZeitTest, LeavingTheMemoChecksTheRangeWithAMessage)
{
    open(3, 40);
    memo()->setPlainText(QStringLiteral("41"));
    {
        ScriptedMessageBoxes boxes;
        boxes.expectText(StringTools::substResourceString(14400, QStringLiteral("{1}"), QStringLiteral("0"),
                                                          QStringLiteral("{2}"), QStringLiteral("40")),
                         1);
        // ButtonDummy can take the focus because 41 is over the limit of 40. The events run inside
        // the block, while the scripted box still exists, and the focus then has to be back in the
        // memo.
        button("ButtonDummy")->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(zeit.focusWidget(), memo());
    // Its own up-down takes the focus without a check, and its step repairs the entry.
    auto* upDown = zeit.findChild<TUpDown*>(QStringLiteral("UpDownZeit"));
    // From 41, which is out of range, the step ends at 0 and not at a neighbouring number.
    upDown->click(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(memo()->toPlainText(), QStringLiteral("0"));
    EXPECT_FALSE(zeit.einErr());
    zeit.Button1Click();
}

TEST_F(FormZeitTest, BeforeStartUpEndsTheButtonsAreLeftAlone)
{
    InitWar = false;
    open(1);
    // The same kind of entry that disables the buttons in the earlier test changes nothing here.
    memo()->setPlainText(QStringLiteral("abc"));
    EXPECT_TRUE(button("Button1")->isEnabled());
    EXPECT_FALSE(button("ButtonDummy")->isEnabled());
    memo()->setPlainText(QStringLiteral("3"));
    zeit.Button1Click();
}

TEST_F(FormZeitTest, Screenshot)
{
    open(1);
    kvtest::saveScreenshot(&zeit, QStringLiteral("TFormZeit"));
    zeit.Button1Click();
}
