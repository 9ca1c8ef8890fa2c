// The controller keyboard: the code of every key with and without Shift and Strg and the two
// release codes, the modifiers that apply to one press only, mouse buttons that press nothing,
// the captions with line breaks and the keyboard as the user sees it.

#include "online/LCDKeyboard.h"
#include "online/SpeedButton.h"
#include "support/Screenshot.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Clicks the keys of the designed keyboard with simulated mouse events and compares the codes its
// handler collects. A key sends its own code, plus 64 with Shift and 128 with Strg, and
// ButtonStoLo and ButtonOk send a second code on release. Shift and Strg stay down after a click
// and go up with the next key, so the order of clicks decides the result. The list in codes keeps
// growing during a test unless the test clears it.
class LCDKeyboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = std::make_unique<QWidget>();
        group = designKeyboard(host.get());
        host->resize(group->size());
        keyboard.InitKeyboard(group);
        // The handler receives the keyboard and not the code, so keycode() is read within the
        // call, before another key can change it.
        keyboard.setOnBtnClickEvent([this](LCDKeyboard* sender) {
            EXPECT_EQ(sender, &keyboard);
            codes.push_back(sender->keycode());
        });
        host->show();
    }
    QWidget* key(const char* name) const
    {
        // A wrong name is reported here by name, but null is still returned to the caller.
        QWidget* k = keyboard.getControl(QLatin1String(name));
        EXPECT_NE(k, nullptr) << name;
        return k;
    }
    TSpeedButton* modifier(const char* name) const { return qobject_cast<TSpeedButton*>(key(name)); }
    void press(const char* name, Qt::MouseButton button = Qt::LeftButton)
    {
        // The empty braces mean that no modifier of the PC keyboard is held: Shift and Strg are
        // keys of this keyboard and have to be clicked first. Press and release are sent
        // separately because some keys send a code for each.
        QTest::mousePress(key(name), button, {}, QPoint(24, 24));
        QTest::mouseRelease(key(name), button, {}, QPoint(24, 24));
    }

    // Declared before the keyboard and so destroyed after it; the key widgets outlive the object
    // that works with them.
    std::unique_ptr<QWidget> host;
    QGroupBox* group = nullptr;
    LCDKeyboard keyboard;
    std::vector<int> codes;
};

TEST_F(LCDKeyboardTest, EveryKeySendsItsCodeWithTheModifiersFoldedIn)
{
    // A release value of 0 means that the key sends nothing when let go.
    struct Row {
        const char* name;
        int press;
        int release;
    };
    const Row rows[] = {
        {"ButtonF1", 1, 0},         {"ButtonF2", 2, 0},         {"ButtonF3", 3, 0},       {"ButtonF4", 4, 0},
        {"ButtonF5", 5, 0},         {"ButtonLicht", 9, 0},      {"ButtonLSAEin", 10, 0},  {"ButtonLSAAus", 11, 0},
        {"ButtonStoLo", 12, 14},    {"ButtonStart", 13, 0},     {"ButtonProg", 17, 0},    {"ButtonUhr", 18, 0},
        {"ButtonDCF", 19, 0},       {"ButtonExtern", 20, 0},    {"ButtonNot", 21, 0},     {"ButtonBlinken", 25, 0},
        {"ButtonHand", 26, 0},      {"ButtonTaster", 27, 0},    {"ButtonAlle", 28, 0},    {"ButtonMax", 29, 0},
        {"ButtonDisLinks", 33, 0},  {"ButtonMenue", 35, 0},     {"ButtonDisRechts", 37, 0}, {"ButtonUp", 41, 0},
        {"ButtonLeft", 42, 0},      {"ButtonOk", 43, 46},       {"ButtonRight", 44, 0},   {"ButtonDown", 45, 0},
    };
    struct Modifiers {
        bool shift;
        bool control;
        int add;
    };
    // The two additions are independent bits, so both together give 64 + 128 = 192.
    const Modifiers modifiers[] = {{false, false, 0}, {true, false, 64}, {false, true, 128}, {true, true, 192}};
    for (const Modifiers& m : modifiers) {
        for (const Row& row : rows) {
            codes.clear();
            // The modifiers are clicked again for each key, because the key before has let them
            // up.
            if (m.shift)
                press("ButtonShift");
            if (m.control)
                press("ButtonControl");
            EXPECT_EQ(modifier("ButtonShift")->down(), m.shift);
            EXPECT_EQ(modifier("ButtonControl")->down(), m.control);
            EXPECT_TRUE(codes.empty()) << "a modifier sends nothing";
            press(row.name);
            // ButtonOk with both modifiers gives 43 + 192 = 235 on the press and then plain 46 on
            // release. The highest sum in the table is 45 + 192 = 237, so the result always fits
            // in one byte here.
            std::vector<int> expected{(row.press + m.add) & 0xFF};
            if (row.release)
                expected.push_back(row.release); // release codes carry no modifiers
            EXPECT_EQ(codes, expected) << row.name << " +" << m.add;
            EXPECT_FALSE(modifier("ButtonShift")->down()) << row.name;
            EXPECT_FALSE(modifier("ButtonControl")->down()) << row.name;
        }
    }
    // The modifiers have codes of their own, by which they are told apart from sending keys. A
    // widget that is no key, such as the surrounding group, gives tcNone.
    EXPECT_EQ(LCDKeyboard::getTastenCode(key("ButtonShift")), LCDKeyboard::tcShift);
    EXPECT_EQ(LCDKeyboard::getTastenCode(key("ButtonControl")), LCDKeyboard::tcCtrl);
    EXPECT_EQ(LCDKeyboard::getTastenCode(group), LCDKeyboard::tcNone);
}

TEST_F(LCDKeyboardTest, ASecondClickLetsAModifierUp)
{
    press("ButtonShift");
    EXPECT_TRUE(keyboard.shiftPressed());
    // The group index is nonzero while the modifier is held and returns to 0 when it is let up, so
    // it changes along with down().
    EXPECT_NE(modifier("ButtonShift")->groupIndex(), 0);
    press("ButtonShift");
    EXPECT_FALSE(keyboard.shiftPressed());
    EXPECT_FALSE(modifier("ButtonShift")->down());
    EXPECT_EQ(modifier("ButtonShift")->groupIndex(), 0);
    press("ButtonF1");
    EXPECT_EQ(codes, std::vector<int>{1});
}

TEST_F(LCDKeyboardTest, OtherMouseButtonsPressNoKey)
{
    press("ButtonShift");
    // Neither the press code 43 nor the release code 46 may be sent, and the waiting Shift must
    // not be used up. It is still there for ButtonF2, which sends 2 + 64 = 66.
    press("ButtonOk", Qt::RightButton);
    press("ButtonStoLo", Qt::MiddleButton);
    EXPECT_TRUE(codes.empty());
    EXPECT_TRUE(modifier("ButtonShift")->down());
    press("ButtonF2");
    EXPECT_EQ(codes, std::vector<int>{66});
}

TEST_F(LCDKeyboardTest, PanelsServeAsKeysAndHoldAModifierInTheirTag)
{
    QWidget host2;
    auto* box = new QGroupBox(&host2);
    auto* shift = new QFrame(box);
    // Keys are recognised by object name and not by widget class, so a plain frame with the right
    // name works as well.
    shift->setObjectName(QStringLiteral("ButtonShift"));
    shift->setGeometry(0, 0, 48, 48);
    auto* f3 = new QFrame(box);
    f3->setObjectName(QStringLiteral("ButtonF3"));
    f3->setGeometry(54, 0, 48, 48);
    LCDKeyboard panels;
    panels.InitKeyboard(box);
    std::vector<int> sent;
    panels.setOnBtnClickEvent([&](LCDKeyboard* k) { sent.push_back(k->keycode()); });
    QTest::mouseClick(shift, Qt::LeftButton);
    // A frame has no pressed state to hold, so the modifier is kept in its Tag property: 1 while
    // it is down and 0 after the next key. F3 therefore sends 3 + 64 = 67.
    EXPECT_EQ(shift->property("Tag").toInt(), 1);
    QTest::mouseClick(f3, Qt::LeftButton);
    EXPECT_EQ(sent, std::vector<int>{67});
    EXPECT_EQ(shift->property("Tag").toInt(), 0);
    // No Strg key on this keyboard: pushing it does nothing.
    panels.pushSpeedButton(QStringLiteral("ButtonControl"), true);
    EXPECT_EQ(panels.getControl(QStringLiteral("ButtonControl")), nullptr);
}

TEST_F(LCDKeyboardTest, DoubleBlanksInCaptionsBreakTheLine)
{
    // This caption breaks in two places, the next one in one, and F1, without a double blank,
    // stays on one line.
    EXPECT_EQ(qobject_cast<QPushButton*>(key("ButtonAlle"))->text(), QStringLiteral("Alle\nAnford.\nsetzen"));
    EXPECT_EQ(qobject_cast<QPushButton*>(key("ButtonStoLo"))->text(), QStringLiteral("Störung\nlöschen"));
    EXPECT_EQ(qobject_cast<QPushButton*>(key("ButtonF1"))->text(), QStringLiteral("F1"));
    EXPECT_EQ(group->title(), QStringLiteral("Tastatur"));
    // Held down so that the saved picture also shows a pressed modifier.
    press("ButtonShift");
    EXPECT_FALSE(kvtest::saveScreenshot(host.get(), QStringLiteral("LCDKeyboard")).isEmpty());
}

} // namespace
