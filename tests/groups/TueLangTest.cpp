/*
 * Tests a modal dialog that asks for one whole number, either a length in metres or a time in
 * seconds. Each test presets a kind, value and name through the fixture, shows the dialog, then
 * drives its memo, arrows and buttons and checks the modal result and the value read back. A test
 * may open the same dialog instance several times, so each opening has to replace the state left
 * by the one before.
 */
#include "dialogs/DialogTestSupport.h"
#include "support/Children.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"

#include "common/MessageHook.h"
#include "dialogs/SmallDialog.h"
#include "groups/TueLang.h"
#include "widgets/UpDown.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using kvtest::ScriptedMessageBoxes;
using namespace MsgBoxAnswer;

namespace {

class TueLangTest : public ::testing::Test {
protected:
    void open(int kind, int value, const QString& name)
    {
        dialog.SetWert(kind, value, name);
        kvtest::showActive(dialog);
    }
    QPlainTextEdit* memo() { return kvtest::child<QPlainTextEdit>(dialog, "MemoZeit"); }
    TUpDown* upDown() { return kvtest::child<TUpDown>(dialog, "UpDownWert"); }
    QString label(const char* name) { return kvtest::child<QLabel>(dialog, name)->text(); }
    QPushButton* button(const char* name) { return kvtest::button(dialog, name); }

    TFormTueLang dialog;
};

} // namespace

TEST_F(TueLangTest, ShowsWhatIsAsked)
{
    struct Case {
        int kind;
        int value;
        const char* name;
        const char* caption;
        const char* heading;
        const char* unit;
        int max;
    };
    // The kind decides caption, unit and upper limit; a name is appended to the heading in
    // brackets, and an empty one leaves the heading equal to the caption.
    const Case cases[] = {
        {1, 7, "K1", "Fahrzeuglänge", "Fahrzeuglänge (K1)", "m", 25},
        {2, 3, "", "Tü Zeit", "Tü Zeit", "Sekunden", 9},
    };
    for (const Case& c : cases) {
        open(c.kind, c.value, QString::fromUtf8(c.name));
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(label("LabelBez1"), QString::fromUtf8(c.heading));
        EXPECT_EQ(label("LabelBez3"), QString::fromUtf8(c.unit));
        EXPECT_EQ(MemoText(memo()), QString::number(c.value));
        EXPECT_EQ(upDown()->max(), c.max);
        EXPECT_TRUE(memo()->hasFocus());
        if (c.kind == 1) {
            EXPECT_FALSE(kvtest::saveScreenshot(&dialog, QStringLiteral("FormTueLang")).isEmpty());
        }
        dialog.Button1Click();
    }
    // The arrows wrap at the top of the range.
    open(1, 25, QString());
    // Starting at the maximum of 25, one step up must give 0, not 26.
    upDown()->click(true);
    EXPECT_EQ(MemoText(memo()), QStringLiteral("0"));
    dialog.Button1Click();
}

TEST_F(TueLangTest, InvalidNumberLocksTheDialog)
{
    open(1, 7, QStringLiteral("K1"));
    // 26 is one above the limit for kind 1, so it is the smallest number that must be rejected.
    kvtest::typeInto(memo(), QStringLiteral("26"));
    EXPECT_TRUE(dialog.einErr());
    EXPECT_FALSE(button("Button1")->isEnabled());
    EXPECT_FALSE(button("Button2")->isEnabled());
    EXPECT_TRUE(button("ButtonDummy")->isEnabled());
    EXPECT_FALSE(dialog.closeBox());
    EXPECT_TRUE(dialog.isVisible());
    {
        ScriptedMessageBoxes boxes;
        // The answer has to be queued before the exit handler runs, because that call raises the
        // box; zero pending afterwards shows it was used.
        boxes.expectText(QStringLiteral("Eingabe muß 0 bis 25 sein"), Ok);
        dialog.MemoZeitExit();
        EXPECT_EQ(boxes.pending(), 0);
    }
    // The typed text replaces the old content: appending to 26 would leave 261, not 123.
    kvtest::typeInto(memo(), QStringLiteral("1234"));
    EXPECT_EQ(MemoText(memo()), QStringLiteral("123")) << "three characters at most";
    kvtest::typeInto(memo(), QStringLiteral("12"));
    EXPECT_FALSE(dialog.einErr());
    EXPECT_TRUE(button("Button2")->isEnabled());
    dialog.Button1Click();
}

TEST_F(TueLangTest, EnterTakesTheNumberCancelKeepsThePreset)
{
    open(2, 3, QString());
    kvtest::typeInto(memo(), QStringLiteral("8"));
    QTest::keyClick(memo(), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.modalResult(), 2);
    EXPECT_EQ(dialog.GetWert(), 8);

    // Reopening must overwrite the 8 accepted above, since cancelling now has to return the new
    // preset 3, not 8 or the typed 6.
    open(2, 3, QString());
    kvtest::typeInto(memo(), QStringLiteral("6"));
    dialog.Button1Click();
    EXPECT_EQ(dialog.modalResult(), 1);
    EXPECT_EQ(dialog.GetWert(), 3);

    // The close box counts as cancel while the number is valid.
    open(2, 4, QString());
    EXPECT_TRUE(dialog.closeBox());
    EXPECT_EQ(dialog.modalResult(), 1);
    EXPECT_EQ(dialog.GetWert(), 4);
}
