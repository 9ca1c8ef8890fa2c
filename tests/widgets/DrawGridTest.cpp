/*
 * Drives a TDrawGrid through its public calls and through simulated mouse and keyboard input, then
 * reads back cell rectangles, the current cell and the first visible row. Cell sizes are set
 * before any rectangle is read, since each expected position is a sum of the widths or heights
 * before it. The tests that click or scroll also give the grid a fixed size and show it first.
 */
#include "support/Screenshot.h"

#include "widgets/DrawGrid.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

TEST(DrawGrid, CellGeometryCountsOneLineAfterEachCell)
{
    TDrawGrid grid;
    grid.setColCount(4);
    grid.setRowCount(3);
    grid.setDefaultColWidth(30);
    grid.setDefaultRowHeight(20);
    grid.setColWidth(0, 50);
    // Column 1 starts at 50 + 1 = 51 and column 2 at 51 + 30 + 1 = 82; row 1 starts at 20 + 1 =
    // 21.
    EXPECT_EQ(grid.cellRect(0, 0), QRect(0, 0, 50, 20));
    EXPECT_EQ(grid.cellRect(2, 1), QRect(82, 21, 30, 20));
    int c = -1, r = -1;
    ASSERT_TRUE(grid.mouseToCell(QPoint(82, 21), c, r));
    EXPECT_EQ(c, 2);
    EXPECT_EQ(r, 1);
    // The four columns end before x = 144, so 500 hits no cell.
    EXPECT_FALSE(grid.mouseToCell(QPoint(500, 5), c, r));
}

TEST(DrawGrid, PressSelectsTheCellBeforeReportingIt)
{
    TDrawGrid grid;
    grid.setColCount(4);
    grid.setRowCount(4);
    grid.setDefaultColWidth(30);
    grid.setDefaultRowHeight(20);
    grid.resize(200, 150);
    grid.show();
    int currentAtPress = -1;
    // The handler runs inside mouseClick, so it records the column the grid already reports at
    // that moment; -1 would mean the signal never came.
    QObject::connect(&grid, &TDrawGrid::cellPressed, [&](int, int, Qt::MouseButton, Qt::KeyboardModifiers) {
        currentAtPress = grid.col();
    });
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(3, 2).center());
    EXPECT_EQ(grid.col(), 3);
    EXPECT_EQ(grid.row(), 2);
    EXPECT_EQ(currentAtPress, 3);

    grid.setSelectCell([](int col, int) { return col != 2; });
    EXPECT_FALSE(grid.setCurrentCell(2, 2)) << "a refused cell keeps the current one";
    EXPECT_EQ(grid.col(), 3);
    // Moves within column 3, which the predicate accepts, from row 2 to row 1.
    QTest::keyClick(&grid, Qt::Key_Up);
    EXPECT_EQ(grid.row(), 1);
}

TEST(DrawGrid, ScrollsWholeCellsAndKeepsFixedOnes)
{
    TDrawGrid grid;
    grid.setColCount(3);
    grid.setRowCount(40);
    grid.setDefaultRowHeight(20);
    grid.resize(200, 110);
    grid.show();
    // Forty rows of 21 pixels need 840, far more than the height of 110, so reaching row 30 forces
    // a scroll.
    grid.setCurrentCell(1, 30);
    EXPECT_GT(grid.topRow(), 1);
    EXPECT_EQ(grid.cellRect(0, 0).top(), 0) << "fixed row stays";
    EXPECT_FALSE(grid.cellRect(1, 30).isEmpty());
    EXPECT_TRUE(grid.cellRect(1, 1).isEmpty()) << "scrolled away";
    grid.setDrawCell([](QPainter& p, int col, int row, const QRect& rect, TDrawGrid::CellState) {
        p.drawText(rect, Qt::AlignCenter, QStringLiteral("%1/%2").arg(col).arg(row));
    });
    kvtest::saveScreenshot(&grid, QStringLiteral("TDrawGrid"));
}
