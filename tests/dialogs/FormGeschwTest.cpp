/*
 * Checks the speed dialog in two layers: the static entry check and number format without a
 * window, then whole runs through the dialog in km/h and m/s. Speeds go in and come out in km/h;
 * the chosen unit affects the shown number, its upper limit and how the entry is read back. The
 * expected texts use a decimal comma, so the fixture switches the default locale to German and
 * puts the old one back afterwards.
 */
#include "DialogTestSupport.h"

#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"

#include "dialogs/FGeschw.h"
#include "text/Texts.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using kvtest::ScriptedMessageBoxes;

namespace {

class FormGeschwTest : public testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void TearDown() override { QLocale::setDefault(previous); }

    // The speed is given in km/h even when kmh is false: 50 then appears as 13,889. A name, if
    // given, is added to the label in brackets.
    void open(int vType, float v, bool kmh, const QString& name = {})
    {
        dialog.SetV(vType, v, kmh, name);
        kvtest::showActive(dialog);
    }
    QPlainTextEdit* memo() { return dialog.findChild<QPlainTextEdit*>(QStringLiteral("MemoV")); }
    QRadioButton* radio(const char* name) { return dialog.findChild<QRadioButton*>(QLatin1String(name)); }
    QPushButton* ok() { return dialog.findChild<QPushButton*>(QStringLiteral("Button2")); }

    // A default-constructed QLocale takes the default in force at that moment. Members are built
    // before SetUp runs, so this holds the locale to restore.
    QLocale previous;
    TFormGeschw dialog;
};

} // namespace

TEST_F(FormGeschwTest, EntryCheckAnswersAndTellsWhy)
{
    // The answers are 0 for a usable entry, 1 when it is empty or holds no number, 2 when out of
    // range and 4 when extra characters spoil a number. Even a trailing blank, as in "5 ", gives
    // 4. An upper limit of 27.5 is 99 km/h in metres per second, since 99 / 3.6 = 27.5.
    const struct {
        const char* text;
        double upper;
        int result;
        int message; // 0: none
        int caption;
        const char* range;
    } rows[] = {
        {"", 99, 1, 4207, 4203, nullptr},
        {",", 99, 1, 4202, 4203, nullptr},
        {".", 99, 1, 4202, 4203, nullptr},
        {"km", 99, 1, 4202, 4203, nullptr},
        {"1.5.0", 99, 4, 4204, 4203, nullptr},
        {"5 0", 99, 4, 4204, 4203, nullptr},
        {"5a", 99, 4, 4204, 4203, nullptr},
        {"5 ", 99, 4, 4204, 4203, nullptr},
        {"100", 99, 2, 4205, 4206, "Eingabe muß 1 bis 99 sein"},
        {"0,5", 99, 2, 4205, 4206, "Eingabe muß 1 bis 99 sein"},
        {"28", 27.5, 2, 4205, 4206, "Eingabe muß 1 bis 27,5 sein"},
        {"27,5", 27.5, 0, 0, 0, nullptr},
        {"1", 99, 0, 0, 0, nullptr},
        {"99", 99, 0, 0, 0, nullptr},
        {"12.5", 99, 0, 0, 0, nullptr},
        {"13,9", 27.5, 0, 0, 0, nullptr},
    };
    for (const auto& row : rows) {
        const QString text = QString::fromUtf8(row.text);
        {
            ScriptedMessageBoxes boxes;
            // The range message has its limits filled in, so those rows carry the finished text
            // instead of relying on the resource alone.
            if (row.message)
                boxes.expectText(row.range ? QString::fromUtf8(row.range) : LoadStr(row.message), 1);
            EXPECT_EQ(TFormGeschw::TIn(text, 1, row.upper, true), row.result) << row.text;
            if (row.message) {
                // Stops here if no box appeared, because the next lines index the first one.
                ASSERT_EQ(boxes.shown().size(), 1u) << row.text;
                EXPECT_EQ(boxes.shown()[0].caption, LoadStr(row.caption)) << row.text;
                EXPECT_EQ(boxes.shown()[0].flags, 16) << row.text;
            }
        }
        // Without messages only the answer.
        EXPECT_EQ(TFormGeschw::TIn(text, 1, row.upper, false), row.result) << row.text;
    }
    // Point and comma are both read as the decimal sign, even under the German locale.
    EXPECT_DOUBLE_EQ(TFormGeschw::toNumber(QStringLiteral("12.5")), 12.5);
    EXPECT_DOUBLE_EQ(TFormGeschw::toNumber(QStringLiteral("13,9")), 13.9);
}

TEST_F(FormGeschwTest, ShownNumberHasFiveFourOrThreeDigits)
{
    // Larger numbers get fewer decimals: 123.456 becomes 123,46, while 50 / 3.6 = 13.8889 becomes
    // 13,889. Below 1 three decimals remain, as in 0,123. Trailing zeros are dropped, so 3.6 km/h
    // in m/s is just 1.
    const struct {
        float kmh;
        bool inKmh;
        const char* shown;
    } rows[] = {
        {50, true, "50"},   {50, false, "13,889"}, {3.6f, true, "3,6"}, {3.6f, false, "1"},
        {1.8f, false, "0,5"}, {123.456f, true, "123,46"}, {0.36f, false, "0,1"}, {0.123456f, true, "0,123"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(TFormGeschw::GetFA(row.kmh, row.inKmh), QLatin1String(row.shown)) << row.kmh << " " << row.inKmh;
}

TEST_F(FormGeschwTest, MetresPerSecondAreReadBackInKmh)
{
    open(2, 50, false, QStringLiteral("K1"));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("LabelBez"))->text(), QStringLiteral("Einfahrgeschwindigkeit (K1)"));
    EXPECT_TRUE(radio("RadioButtonms")->isChecked());
    EXPECT_EQ(memo()->toPlainText(), QStringLiteral("13,889"));
    kvtest::saveScreenshot(&dialog, QStringLiteral("TFormGeschw"));
    memo()->setPlainText(QStringLiteral("13,9"));
    dialog.Button2Click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.modalResult(), 2);
    // 13.9 m/s times 3.6 is 50.04 km/h. The modal result for OK is 2 in this dialog, and 1 stands
    // for cancel.
    EXPECT_FLOAT_EQ(dialog.GetV(), 50.04f);

    // The unit chosen at closing counts; the shown number is not converted on switching.
    open(1, 40, false);
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("LabelBez"))->text(), LoadStr(4200));
    radio("RadioButtonkmh")->setChecked(true);
    // 40 / 3.6 = 11.111 stays in the memo after the switch to km/h. The following 12.5 is
    // therefore returned as it is, without the factor 3.6.
    EXPECT_EQ(memo()->toPlainText(), QStringLiteral("11,111"));
    memo()->setPlainText(QStringLiteral("12.5"));
    dialog.Button2Click();
    EXPECT_FLOAT_EQ(dialog.GetV(), 12.5f);
}

// A refused OK raises the error state and returns the focus to the memo, but does not trap the
// user: the next close succeeds and counts as cancel.
TEST_F(FormGeschwTest, RefusedEntryKeepsTheDialogOpenAndAnotherCloseCancels)
{
    open(1, 50, true);
    memo()->setPlainText(QStringLiteral("100"));
    {
        ScriptedMessageBoxes boxes;
        boxes.expectText(QString::fromUtf8("Eingabe muß 1 bis 99 sein"), 1);
        dialog.Button2Click();
    }
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.einErr());
    EXPECT_EQ(dialog.focusWidget(), memo());
    EXPECT_TRUE(dialog.closeBox());
    EXPECT_EQ(dialog.modalResult(), 1);

    // Enter is OK, and the focus ends on OK.
    open(1, 50, false);
    memo()->setPlainText(QStringLiteral("28"));
    {
        ScriptedMessageBoxes boxes;
        boxes.expectText(QString::fromUtf8("Eingabe muß 1 bis 27,5 sein"), 1);
        memo()->setFocus();
        // The unit is m/s here, so 28 is above the limit of 27.5 although it would pass in km/h.
        // Unlike the direct call of the OK handler, this path leaves the focus on the button.
        QTest::keyClick(memo(), Qt::Key_Return);
    }
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.focusWidget(), ok());
    EXPECT_EQ(memo()->toPlainText(), QStringLiteral("28"));

    // Cancel after an invalid entry closes without a message.
    memo()->setPlainText(QStringLiteral("5a"));
    // Cancel skips the entry check, so no box is scripted for the malformed "5a".
    dialog.Button1Click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.modalResult(), 1);
}
