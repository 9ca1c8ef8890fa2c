// The capture window's text area: lines and colour runs as appended in batches, the view
// following the end of a growing capture, and selecting and copying with mouse and keys.

#include "printout/PrintoutTextView.h"

#include "support/Screenshot.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>

namespace {

constexpr TColor Blue = rgbColor(0, 0, 255);
constexpr TColor Green = rgbColor(0, 128, 0);

using Runs = std::vector<TPrintoutTextView::ColourRun>;

class PrintoutTextViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.setFont(QFont(QStringLiteral("Courier New"), 9));
        view.resize(300, 200);
    }
    TPrintoutTextView view;
};

TEST_F(PrintoutTextViewTest, BatchesBecomeLinesWithTheirColourRuns)
{
    // A batch whose runs cross line ends, one that goes on the line left open, a colour
    // carried over from the batch before, and an empty line.
    view.append(QStringLiteral("P1 R*R\nGruppe"), {{0, Blue}, {4, clRed}, {5, Blue}, {7, Green}});
    view.append(QStringLiteral(" 01\n\nEnde\n"), {{0, Green}, {5, clBlack}});
    ASSERT_EQ(view.lineCount(), 5) << "after the last line feed an empty line";
    const std::vector<Runs> expected{
        {{"P1 R", Blue}, {"*", clRed}, {"R", Blue}},
        {{"Gruppe 01", Green}},
        {},
        {{"Ende", clBlack}},
        {},
    };
    for (int line = 0; line < view.lineCount(); ++line) {
        SCOPED_TRACE(line);
        EXPECT_EQ(view.lineRuns(line), expected[size_t(line)]);
    }
    EXPECT_EQ(view.lineText(1), QStringLiteral("Gruppe 01"));
    EXPECT_EQ(view.toPlainText(), QStringLiteral("P1 R*R\nGruppe 01\n\nEnde\n"));

    view.clear();
    EXPECT_EQ(view.lineCount(), 1);
    EXPECT_TRUE(view.lineRuns(0).empty());
    view.appendText(QStringLiteral("neu\n"), Green);
    EXPECT_EQ(view.lineRuns(0), (Runs{{"neu", Green}})) << "no colour of the old text is left";
}

TEST_F(PrintoutTextViewTest, TheViewFollowsTheEndUnlessTheUserScrolledBack)
{
    view.show();
    for (int i = 0; i < 100; ++i)
        view.appendText(QStringLiteral("Zeile %1\n").arg(i), clBlack);
    QScrollBar* bar = view.verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum()) << "a growing capture stays in view";
    bar->setValue(10);
    view.appendText(QString(120, u'-') + u'\n', clBlack);
    EXPECT_EQ(view.firstVisibleLine(), 10) << "lines read back stay where they are";
    EXPECT_GT(view.horizontalScrollBar()->maximum(), 0) << "the longest line is wider than the view";
}

TEST_F(PrintoutTextViewTest, TheUserSelectsWithTheMouseAndCopiesPlainText)
{
    view.show();
    view.appendText(QStringLiteral("Zeile eins\nZeile zwei\nZeile drei\n"), Blue);
    QWidget* area = view.viewport();
    const int height = view.fontMetrics().lineSpacing();
    // From the start of the first line to inside the second line.
    QTest::mousePress(area, Qt::LeftButton, {}, QPoint(1, 4 + height / 2));
    const QPointF to(view.fontMetrics().horizontalAdvance(QStringLiteral("Zeile")) + 1, 4 + height * 3 / 2);
    QMouseEvent move(QEvent::MouseMove, to, area->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &move);
    QTest::mouseRelease(area, Qt::LeftButton);
    EXPECT_EQ(view.selectedText(), QStringLiteral("Zeile eins\nZeile"));
    EXPECT_FALSE(kvtest::saveScreenshot(&view, QStringLiteral("PrintoutTextViewSelection")).isEmpty());

    QGuiApplication::clipboard()->clear();
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Zeile eins\nZeile"));

    QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(view.selectedText(), view.toPlainText());

    // A click without dragging leaves nothing selected, and copying then keeps the clipboard.
    QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(1, 4 + height / 2));
    EXPECT_FALSE(view.hasSelection());
    view.copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Zeile eins\nZeile"));
}

// The Menu key and Shift+F10 open the view's menu below the text cursor, the end of what was
// selected; with the cursor's line scrolled away, at the view's top left corner.
TEST_F(PrintoutTextViewTest, MenuKeyAndShiftF10OpenTheMenuAtTheTextCursor)
{
    view.show();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    for (int i = 0; i < 40; ++i)
        view.appendText(QStringLiteral("Zeile %1\n").arg(i), Blue);
    view.verticalScrollBar()->setValue(0);
    QWidget* area = view.viewport();
    const int height = view.fontMetrics().lineSpacing();
    // The cursor after "Zeile" on the third line.
    const int links = view.fontMetrics().horizontalAdvance(QStringLiteral("Zeile"));
    QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(4 + links, 4 + height * 5 / 2));
    auto* menu = view.findChild<QMenu*>();
    ASSERT_TRUE(menu);
    const QPoint cursor = area->mapToGlobal(QPoint(4 + links, 4 + 3 * height));
    for (auto [key, mods] : {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers(Qt::NoModifier)},
                             std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
        SCOPED_TRACE(key);
        view.setFocus();
        QTest::keyClick(&view, key, mods);
        ASSERT_TRUE(menu->isVisible());
        EXPECT_EQ(menu->pos(), cursor) << "below the text cursor, not at the pointer";
        QTest::keyClick(menu, Qt::Key_Escape);
        EXPECT_FALSE(menu->isVisible());
    }
    view.verticalScrollBar()->setValue(20);
    QTest::keyClick(&view, Qt::Key_Menu);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->pos(), area->mapToGlobal(QPoint(0, 0))) << "the cursor's line is out of view";
    QTest::keyClick(menu, Qt::Key_Escape);
    // F10 alone opens nothing.
    QTest::keyClick(&view, Qt::Key_F10);
    EXPECT_FALSE(menu->isVisible());
}

} // namespace
