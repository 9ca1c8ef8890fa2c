/*
 * Checks which lines the console window keeps, how it puts them together and when it switches the
 * indicator in the main window. A fake main window stands in for the services the console asks
 * for, supplying the version text and the state of the menu item and recording calls for the
 * indicator. Whether the console is visible decides if an ordinary line is kept, so the tests
 * differ mainly in showing it or not.
 */
#include "dialogs/FConsole.h"
#include "dialogs/MainWindowServices.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace {

struct FakeMain : IMainWindowServices {
    bool menuVisible = true;
    // Stays -1 until the indicator is set, then 0 for hidden or 1 for shown. This tells "never
    // called" apart from "switched off".
    int markShown = -1;
    QWidget* mainWidget() override { return nullptr; }
    QString versionsnummerKomplett() const override { return QStringLiteral("1.00.0.17"); }
    bool consoleMenuVisible() const override { return menuVisible; }
    void setConsoleMarkVisible(bool v) override { markShown = v ? 1 : 0; }
};

// Exists only for its class name. Q_OBJECT gives it a meta-object of its own; without it the name
// reported would be that of QObject.
class TFormSenden : public QObject {
    Q_OBJECT
};

class Console : public testing::Test {
protected:
    // The console member is constructed before SetUp runs, so the fake is not yet registered at
    // that time. TearDown removes the pointer before the fake is destroyed.
    void SetUp() override { setMainWindowServices(&main); }
    void TearDown() override { setMainWindowServices(nullptr); }
    FakeMain main;
    TFormConsole console;
};

} // namespace

TEST_F(Console, HiddenKeepsOnlyForcedLines)
{
    console.WriteLine(QStringLiteral("weg"));
    EXPECT_TRUE(console.text().isEmpty());
    EXPECT_EQ(main.markShown, -1);
    // The last argument forces the line into a hidden console and also switches the indicator on.
    // Only the end of the text is compared, since something stands in front of the message.
    console.WriteLine(QStringLiteral("bleibt"), true);
    EXPECT_TRUE(console.text().endsWith(QStringLiteral(" bleibt\r\n")));
    EXPECT_EQ(main.markShown, 1);

    main.menuVisible = false;
    main.markShown = -1;
    console.WriteLine(3, QStringLiteral("x"), true);
    EXPECT_TRUE(console.text().endsWith(QStringLiteral(" (3) x\r\n")));
    EXPECT_EQ(main.markShown, -1) << "no indicator without the console menu item";
}

TEST_F(Console, SeparatorCountsAsAWrittenLine)
{
    console.show();
    // Showing the console has already written its first lines, so they are cleared here to reach
    // the state in which nothing has been written.
    console.findChild<QPushButton*>(QStringLiteral("BtnClear"))->click();
    EXPECT_EQ(main.markShown, 0);
    console.NewParagraph();
    EXPECT_TRUE(console.text().isEmpty()) << "nothing written since the clear";
    console.WriteLine(QStringLiteral("a"));
    // Both calls add a separator: the first follows the line "a", the second follows the first
    // separator.
    console.NewParagraph();
    console.NewParagraph();
    EXPECT_TRUE(console.text().endsWith(QStringLiteral(" a\r\n---\r\n---\r\n")));
}

TEST_F(Console, FirstShowingWritesVersionAndScaling)
{
    console.show();
    const QString first = console.text();
    EXPECT_EQ(first, QStringLiteral("App Version: 1.00.0.17\r\nSkalierungsfaktor: 1\r\n"));
    console.findChild<QPushButton*>(QStringLiteral("BtnClose"))->click();
    EXPECT_FALSE(console.isVisible());
    console.show();
    EXPECT_EQ(console.text(), first) << "shown again with text: nothing repeated";
}

TEST_F(Console, SenderIsNamedByItsClass)
{
    TFormSenden sender;
    sender.setObjectName(QStringLiteral("FormSenden"));
    console.WriteLine(&sender, 7, QStringLiteral("Telegramm"), true);
    EXPECT_TRUE(console.text().endsWith(QStringLiteral(" TFormSenden (7) Telegramm\r\n")));
    // Without a sender, no second blank may remain where the class name would have stood.
    console.WriteLine(nullptr, QStringLiteral("ohne"), true);
    EXPECT_FALSE(console.text().contains(QStringLiteral("  ohne")));
}

#include "ConsoleTest.moc"
