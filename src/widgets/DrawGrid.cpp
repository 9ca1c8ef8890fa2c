/*
 * Lays out, paints and scrolls a grid of cells and moves its cursor by mouse and keys. Two vectors
 * hold the column widths and row heights; colLeft and rowTop turn them, with the fixed counts and
 * the first scrolled cell, into viewport positions on which painting, hit testing and cellRect
 * rest. Changes of size or scroll position go through updateScrollBars, which limits the first
 * scrolled cell and copies it to the bars, while scrollContentsBy carries a user's scrolling back.
 * Clicks and cursor keys meet in setCurrentCell, where the owner's select handler can refuse the
 * move.
 */
#include "DrawGrid.h"

#include "widgets/ContextMenuKey.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

TDrawGrid::TDrawGrid(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setFocusPolicy(Qt::StrongFocus);
    // Copied once: a later change of the widget's own font does not reach the cells, setCanvasFont
    // does.
    m_canvasFont = font();
    m_colWidths.fill(m_defaultColWidth, 5);
    m_rowHeights.fill(m_defaultRowHeight, 5);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void TDrawGrid::setColCount(int count)
{
    // At least one column stays, and at least one that is not fixed: a count of 1 brings the fixed
    // columns down to 0.
    count = std::max(count, 1);
    m_colWidths.resize(count, m_defaultColWidth);
    m_fixedCols = std::min(m_fixedCols, count - 1);
    // The cursor is pulled back into the smaller grid without asking the select handler and
    // without currentCellChanged, so an owner that follows the cursor has to read it again.
    m_col = std::clamp(m_col, std::min(m_fixedCols, count - 1), count - 1);
    m_leftCol = std::clamp(m_leftCol, m_fixedCols, std::max(m_fixedCols, count - 1));
    updateScrollBars();
    viewport()->update();
}

void TDrawGrid::setRowCount(int count)
{
    count = std::max(count, 1);
    m_rowHeights.resize(count, m_defaultRowHeight);
    m_fixedRows = std::min(m_fixedRows, count - 1);
    m_row = std::clamp(m_row, std::min(m_fixedRows, count - 1), count - 1);
    m_topRow = std::clamp(m_topRow, m_fixedRows, std::max(m_fixedRows, count - 1));
    updateScrollBars();
    viewport()->update();
}

void TDrawGrid::setFixedCols(int count)
{
    m_fixedCols = std::clamp(count, 0, colCount() - 1);
    // Newly fixed columns can no longer be scrolled or hold the cursor, so both move to the first
    // free one, again without a signal.
    m_leftCol = std::max(m_leftCol, m_fixedCols);
    m_col = std::max(m_col, m_fixedCols);
    updateScrollBars();
    viewport()->update();
}

void TDrawGrid::setFixedRows(int count)
{
    m_fixedRows = std::clamp(count, 0, rowCount() - 1);
    m_topRow = std::max(m_topRow, m_fixedRows);
    m_row = std::max(m_row, m_fixedRows);
    updateScrollBars();
    viewport()->update();
}

void TDrawGrid::setColWidth(int col, int width)
{
    if (col < 0 || col >= colCount())
        return;
    m_colWidths[col] = std::max(width, 0);
    updateScrollBars();
    viewport()->update();
}

void TDrawGrid::setRowHeight(int row, int height)
{
    if (row < 0 || row >= rowCount())
        return;
    m_rowHeights[row] = std::max(height, 0);
    updateScrollBars();
    viewport()->update();
}

void TDrawGrid::setDefaultColWidth(int width)
{
    m_defaultColWidth = std::max(width, 0);
    m_colWidths.fill(m_defaultColWidth);
    updateScrollBars();
    viewport()->update();
}

void TDrawGrid::setDefaultRowHeight(int height)
{
    m_defaultRowHeight = std::max(height, 0);
    m_rowHeights.fill(m_defaultRowHeight);
    updateScrollBars();
    viewport()->update();
}

void TDrawGrid::setGridLineWidth(int width)
{
    m_lineWidth = std::max(width, 0);
    updateScrollBars();
    viewport()->update();
}

bool TDrawGrid::setCurrentCell(int col, int row)
{
    // Callers may pass a cell outside the grid. Key Left in the first free column asks for a fixed
    // one, is clamped back to the current cell and ends below as no move.
    col = std::clamp(col, std::min(m_fixedCols, colCount() - 1), colCount() - 1);
    row = std::clamp(row, std::min(m_fixedRows, rowCount() - 1), rowCount() - 1);
    if (col == m_col && row == m_row)
        return true;
    // Asked before anything is changed, so a refusal leaves cursor and scroll position as they
    // were.
    if (m_selectCell && !m_selectCell(col, row))
        return false;
    m_col = col;
    m_row = row;
    makeVisible(col, row);
    viewport()->update();
    // Emitted last, so that a slot sees the new cursor already stored and scrolled into view.
    Q_EMIT currentCellChanged(col, row);
    return true;
}

void TDrawGrid::setTopRow(int row)
{
    row = std::clamp(row, m_fixedRows, std::max(m_fixedRows, rowCount() - 1));
    if (row == m_topRow)
        return;
    m_topRow = row;
    // This may pull the row back so that no room is left empty after the last one. With ten rows,
    // one fixed, and room for four more, setTopRow(9) ends at 6.
    updateScrollBars();
    viewport()->update();
}

void TDrawGrid::setLeftCol(int col)
{
    col = std::clamp(col, m_fixedCols, std::max(m_fixedCols, colCount() - 1));
    if (col == m_leftCol)
        return;
    m_leftCol = col;
    updateScrollBars();
    viewport()->update();
}

void TDrawGrid::setCanvasFont(const QFont& font)
{
    m_canvasFont = font;
    viewport()->update();
}

// Left edge in viewport coordinates, or -1 for a column scrolled away. With widths of 64, a line
// of 1, one fixed column and m_leftCol 3, column 3 starts at 65, column 4 at 130, and column 2
// gives -1. A column beyond the right edge still gets its position, so callers compare that with
// the viewport's width.
int TDrawGrid::colLeft(int col) const
{
    int x = 0;
    for (int c = 0; c < m_fixedCols && c < col; ++c)
        x += m_colWidths[c] + m_lineWidth;
    if (col < m_fixedCols)
        return x;
    if (col < m_leftCol)
        return -1;
    for (int c = m_leftCol; c < col; ++c)
        x += m_colWidths[c] + m_lineWidth;
    return x;
}

// Works as colLeft does, with -1 for a row scrolled away above and a real position for one below
// the lower edge.
int TDrawGrid::rowTop(int row) const
{
    int y = 0;
    for (int r = 0; r < m_fixedRows && r < row; ++r)
        y += m_rowHeights[r] + m_lineWidth;
    if (row < m_fixedRows)
        return y;
    if (row < m_topRow)
        return -1;
    for (int r = m_topRow; r < row; ++r)
        y += m_rowHeights[r] + m_lineWidth;
    return y;
}

QRect TDrawGrid::cellRect(int col, int row) const
{
    if (col < 0 || col >= colCount() || row < 0 || row >= rowCount())
        return {};
    const int x = colLeft(col);
    const int y = rowTop(row);
    // Only cells scrolled off to the left or top come out empty here. One beyond the right or
    // lower edge keeps its rectangle, which makeVisible needs to see how far it still has to
    // scroll.
    if (x < 0 || y < 0)
        return {};
    return QRect(x, y, m_colWidths[col], m_rowHeights[row]);
}

bool TDrawGrid::mouseToCell(const QPoint& pos, int& col, int& row) const
{
    // On a miss one of the two may still be set, for instance the column when the point lies below
    // the last row, so callers must go by the return value.
    col = row = -1;
    for (int c = 0; c < colCount(); ++c) {
        const int x = colLeft(c);
        if (x >= 0 && pos.x() >= x && pos.x() < x + m_colWidths[c] + m_lineWidth) {
            col = c;
            break;
        }
    }
    for (int r = 0; r < rowCount(); ++r) {
        const int y = rowTop(r);
        if (y >= 0 && pos.y() >= y && pos.y() < y + m_rowHeights[r] + m_lineWidth) {
            row = r;
            break;
        }
    }
    return col >= 0 && row >= 0;
}

void TDrawGrid::paintEvent(QPaintEvent* event)
{
    // Only the cells of the region asked for are painted: a toggled cell repaints alone.
    const QRegion dirty = event->region();
    QPainter p(viewport());
    const QColor lineColor(0xA0, 0xA0, 0xA0);
    const QColor fixedColor = palette().color(QPalette::Button);
    // Gives the area beyond the last column and row its background; the cells are painted over the
    // rest.
    p.fillRect(viewport()->rect(), palette().color(QPalette::Window));
    for (int r = 0; r < rowCount(); ++r) {
        const int y = rowTop(r);
        if (y < 0 || y > viewport()->height())
            continue;
        for (int c = 0; c < colCount(); ++c) {
            const int x = colLeft(c);
            if (x < 0 || x > viewport()->width())
                continue;
            const QRect rect(x, y, m_colWidths[c], m_rowHeights[r]);
            // The test includes the line after the cell, so a region that touches just the line
            // still gets it redrawn.
            if (!dirty.intersects(rect.adjusted(0, 0, m_lineWidth, m_lineWidth)))
                continue;
            CellState state;
            state.fixed = c < m_fixedCols || r < m_fixedRows;
            state.selected = !state.fixed && c == m_col && r == m_row;
            state.focused = state.selected && hasFocus();
            p.fillRect(rect, state.fixed      ? fixedColor
                             : state.selected ? palette().color(QPalette::Highlight)
                                              : palette().color(QPalette::Base));
            if (m_lineWidth > 0) {
                // QRect::right() is the last pixel inside: a cell at 65 with width 64 ends at 128,
                // and its line starts at 129.
                p.fillRect(QRect(rect.right() + 1, y, m_lineWidth, rect.height() + m_lineWidth),
                           lineColor);
                p.fillRect(QRect(x, rect.bottom() + 1, rect.width() + m_lineWidth, m_lineWidth),
                           lineColor);
            }
            if (m_drawCell) {
                // Without save and restore the clip set for this cell would cut off the next one,
                // and pen or font changes made by the handler would carry over.
                p.save();
                p.setClipRect(rect);
                p.setFont(m_canvasFont);
                p.setPen(state.selected ? palette().color(QPalette::HighlightedText)
                                        : palette().color(QPalette::Text));
                m_drawCell(p, c, r, rect, state);
                p.restore();
            }
        }
    }
}

// The cursor is drawn focused or not: a focus that comes with the window's activation, after
// the cells were first painted, shows at once.
void TDrawGrid::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
    // Entered by the keys, the grid is entered as a field is: typing replaces the cell's value.
    const Qt::FocusReason reason = event->reason();
    // Focus by mouse is left out because mousePressEvent reports the entry itself; a click would
    // otherwise count twice. Focus returning with the window's activation is no entry either.
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
        && m_col >= m_fixedCols && m_row >= m_fixedRows && m_col < colCount() && m_row < rowCount())
        Q_EMIT currentCellEntered(m_col, m_row);
}

void TDrawGrid::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void TDrawGrid::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    int c = -1;
    int r = -1;
    if (!mouseToCell(event->position().toPoint(), c, r))
        return;
    // The cell is selected before the press is reported, so handlers see it current.
    if (c >= m_fixedCols && r >= m_fixedRows) {
        // Must be noted before setCurrentCell, after which the clicked cell and the current one
        // are normally the same.
        const bool schonGewaehlt = c == m_col && r == m_row;
        setCurrentCell(c, r);
        // Choosing the cell again is no move, yet the user means to enter it anew.
        if (schonGewaehlt && event->button() == Qt::LeftButton)
            Q_EMIT currentCellEntered(c, r);
    }
    // Sent for fixed cells too, and also when the select handler refused the move, so the cell
    // reported can differ from the current one.
    Q_EMIT cellPressed(c, r, event->button(), event->modifiers());
}

// Does not pass through mousePressEvent, so the second press of a double click is not reported by
// cellPressed. The first press has already moved the cursor.
void TDrawGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    int c = -1;
    int r = -1;
    if (mouseToCell(event->position().toPoint(), c, r))
        Q_EMIT cellDoubleClicked(c, r);
}

QPoint TDrawGrid::menuPos() const
{
    // The flag is set just while keyPressEvent reports the key, so a handler has to ask during
    // cellPressed; asked later, it gets the pointer's position.
    return m_menuByKey ? keyMenuPos() : QCursor::pos();
}

QPoint TDrawGrid::keyMenuPos() const
{
    const QRect cell = cellRect(m_col, m_row);
    if (cell.isEmpty())
        return viewport()->mapToGlobal(QPoint(0, 0));
    // The inset is half the cell's height: a cell 24 high at x = 65 opens its menu at x = 77.
    return viewport()->mapToGlobal(QPoint(cell.left() + cell.height() / 2, cell.bottom()));
}

void TDrawGrid::keyPressEvent(QKeyEvent* event)
{
    if (ContextMenuKey::matches(event)) {
        // Directly connected handlers run inside the emit, between setting and clearing the flag.
        // A queued connection would run after it and miss the key's position.
        m_menuByKey = true;
        Q_EMIT cellPressed(m_col, m_row, Qt::RightButton, Qt::NoModifier);
        m_menuByKey = false;
        return;
    }
    int c = m_col;
    int r = m_row;
    switch (event->key()) {
    case Qt::Key_Left: --c; break;
    case Qt::Key_Right: ++c; break;
    case Qt::Key_Up: --r; break;
    case Qt::Key_Down: ++r; break;
    case Qt::Key_Home: c = m_fixedCols; break;
    case Qt::Key_End: c = colCount() - 1; break;
    // A page is counted in rows of the default height: a viewport of 240 with rows of 24 moves by
    // 10. The inner limit prevents a division by zero for height 0, the outer one makes a low
    // viewport still move by one row.
    case Qt::Key_PageUp: r -= std::max(1, viewport()->height() / std::max(1, m_defaultRowHeight)); break;
    case Qt::Key_PageDown: r += std::max(1, viewport()->height() / std::max(1, m_defaultRowHeight)); break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // The target may lie outside the grid here, since setCurrentCell clamps it.
    setCurrentCell(c, r);
}

void TDrawGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void TDrawGrid::scrollContentsBy(int, int)
{
    // updateScrollBars changes the bars one after the other, and each change can call back here.
    // Reading them halfway would overwrite m_leftCol and m_topRow with values not yet brought up
    // to date.
    if (m_syncingScrollBars)
        return;
    // The bars count cells, not pixels: value 2 with one fixed column makes column 3 the first one
    // shown after it.
    m_leftCol = m_fixedCols + horizontalScrollBar()->value();
    m_topRow = m_fixedRows + verticalScrollBar()->value();
    viewport()->update();
}

void TDrawGrid::updateScrollBars()
{
    // Scroll ranges count whole cells beyond the fixed ones that do not fit. The line after
    // the last cell is not needed to see it, so a grid filled exactly needs no scroll bar.
    auto lastStart = [this](const QVector<int>& sizes, int fixed, int available) {
        int used = 0;
        for (int i = 0; i < fixed && i < sizes.size(); ++i)
            used += sizes[i] + m_lineWidth;
        int room = available - used;
        int first = int(sizes.size());
        int need = -m_lineWidth;
        while (first > fixed && need + sizes[first - 1] + m_lineWidth <= room) {
            need += sizes[first - 1] + m_lineWidth;
            --first;
        }
        return std::max(0, first - fixed);
    };
    // The size the viewport would have without scroll bars, so a bar that appears or goes does not
    // change the ranges that decided on it.
    const QSize room = maximumViewportSize();
    const int hMax = lastStart(m_colWidths, m_fixedCols, room.width());
    const int vMax = lastStart(m_rowHeights, m_fixedRows, room.height());
    m_syncingScrollBars = true;
    horizontalScrollBar()->setRange(0, hMax);
    verticalScrollBar()->setRange(0, vMax);
    // Limited after the new ranges are known and before the values are set, so bars and fields
    // agree when the flag is cleared.
    m_leftCol = std::clamp(m_leftCol, m_fixedCols, m_fixedCols + hMax);
    m_topRow = std::clamp(m_topRow, m_fixedRows, m_fixedRows + vMax);
    horizontalScrollBar()->setValue(m_leftCol - m_fixedCols);
    verticalScrollBar()->setValue(m_topRow - m_fixedRows);
    horizontalScrollBar()->setPageStep(1);
    verticalScrollBar()->setPageStep(1);
    m_syncingScrollBars = false;
}

// Scrolls back at once to a cell before the first one shown, and forward cell by cell until its
// far edge fits. The forward loops end at the latest when the cell is itself the first, so one
// wider than the viewport is shown from its start. Fixed cells need no scrolling and are skipped.
void TDrawGrid::makeVisible(int col, int row)
{
    if (col >= m_fixedCols && col < m_leftCol)
        setLeftCol(col);
    if (row >= m_fixedRows && row < m_topRow)
        setTopRow(row);
    while (col >= m_fixedCols && m_leftCol < col) {
        const QRect r = cellRect(col, std::max(row, 0));
        if (!r.isEmpty() && r.right() < viewport()->width())
            break;
        // updateScrollBars may hold the column back at the end of the range. Without this check
        // the loop would then ask for the same step forever.
        const int before = m_leftCol;
        setLeftCol(m_leftCol + 1);
        if (m_leftCol == before)
            break;
    }
    while (row >= m_fixedRows && m_topRow < row) {
        // The rows follow the same course as the columns, after them, with the column already in
        // its final place.
        const QRect r = cellRect(std::max(col, 0), row);
        if (!r.isEmpty() && r.bottom() < viewport()->height())
            break;
        const int before = m_topRow;
        setTopRow(m_topRow + 1);
        if (m_topRow == before)
            break;
    }
}
