// The capture window's text area: lines and colour runs as appended in batches, the view
// following the end of a growing capture, and selecting and copying with mouse and keys.

#include "printout/PrintoutTextView.h"

#include "support/Screenshot.h"

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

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

} // namespace
