/*
 * Draws and operates a grid whose flags and values live elsewhere: texts, flags and toggles are
 * reached through callbacks, while the grid keeps the block limits, the picture and whether the
 * last press hit the block. Mouse and space bar both end in Wechsel, which runs the toggle
 * callback, repaints the cell and reports the selection again. With both limits starting at 0, no
 * cell is in the block until setLimits has run. The two free functions at the end print a yes/no
 * table and share no state with the grid.
 */
#include "dialogs/FlagGrid.h"

#include "dialogs/FormTools.h"
#include "model/ControllerTypes.h"
#include "printing/PrintTools.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

TFlagGrid::TFlagGrid(QWidget* parent) : TDrawGrid(parent), m_ja(jaBild())
{
    setDrawCell([this](QPainter& painter, int col, int row, const QRect& rect, CellState) {
        drawCell(painter, col, row, rect);
    });
    // inBlock is asked first, so m_selectable is never called with a header or hatched cell.
    setSelectCell([this](int col, int row) { return inBlock(col, row) && (!m_selectable || m_selectable(col, row)); });
    connect(this, &TDrawGrid::currentCellChanged, this, [this] { meldeAuswahl(); });
}

QPixmap TFlagGrid::jaBild() { return QPixmap(QStringLiteral(":/pictures/Ja.png")); }

// The limits may exceed the grid; inBlock and pressInBlock cut them at the real column and row
// counts. The current cell is not moved, even when it now lies outside the block; Wechsel and
// meldeAuswahl then do nothing for it.
void TFlagGrid::setLimits(int maxCol, int maxRow)
{
    m_maxCol = maxCol;
    m_maxRow = maxRow;
    viewport()->update();
}

bool TFlagGrid::inBlock(int col, int row) const
{
    return col >= fixedCols() && row >= fixedRows() && col - fixedCols() < m_maxCol && row - fixedRows() < m_maxRow
           && col < colCount() && row < rowCount();
}

void TFlagGrid::Wechsel()
{
    const int c = col();
    const int r = row();
    if (!inBlock(c, r))
        return;
    if (m_toggle)
        m_toggle(c, r);
    viewport()->update(cellRect(c, r));
    // The current cell has not changed, so currentCellChanged stays quiet and the callback has to
    // be run by hand.
    meldeAuswahl();
}

void TFlagGrid::meldeAuswahl()
{
    if (m_selected && inBlock(col(), row()))
        m_selected(col(), row());
}

bool TFlagGrid::pressInBlock(const QPoint& pos) const
{
    // A block wider than the grid ends at its last column.
    const int lastCol = std::min(fixedCols() + m_maxCol - 1, colCount() - 1);
    const int lastRow = std::min(fixedRows() + m_maxRow - 1, rowCount() - 1);
    // An empty block takes no press: with m_maxCol 0, lastCol is fixedCols() - 1.
    if (lastCol < fixedCols() || lastRow < fixedRows())
        return false;
    const QRect first = cellRect(fixedCols(), fixedRows());
    const QRect last = cellRect(lastCol, lastRow);
    if (first.isEmpty() || last.isEmpty())
        return false;
    // The bottom-right corner lies just past the last cell's pixels, as the grids count it.
    return pos.x() >= first.left() && pos.y() >= first.top() && pos.x() <= last.left() + last.width()
           && pos.y() <= last.top() + last.height();
}

void TFlagGrid::mousePressEvent(QMouseEvent* event)
{
    // Set before the base class handles the press, so a selection callback run from there already
    // reads the value for this press.
    m_kannWechsel = pressInBlock(event->position().toPoint());
    TDrawGrid::mousePressEvent(event);
}

void TFlagGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second click of a double click arrives here instead of as a press: it is a press
    // too, and decides on its own whether the double click may toggle.
    m_kannWechsel = pressInBlock(event->position().toPoint());
    // Wechsel toggles the current cell, not the one under the pointer, so the press is handled
    // first.
    TDrawGrid::mousePressEvent(event);
    TDrawGrid::mouseDoubleClickEvent(event);
    if (m_kannWechsel)
        Wechsel();
}

void TFlagGrid::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space) {
        // Space is used up here even when the current cell lies outside the block and nothing
        // toggles.
        Wechsel();
        return;
    }
    TDrawGrid::keyPressEvent(event);
}

void TFlagGrid::focusInEvent(QFocusEvent* event)
{
    TDrawGrid::focusInEvent(event);
    // The selection frame takes its colour from hasFocus(), so a focus change needs a repaint.
    viewport()->update();
}

void TFlagGrid::focusOutEvent(QFocusEvent* event)
{
    TDrawGrid::focusOutEvent(event);
    viewport()->update();
}

// Paints the selection frame last so that it lies over the content. A set m_cellText takes
// precedence over m_flag, and a picture that did not load draws nothing.
void TFlagGrid::drawCell(QPainter& painter, int col, int row, const QRect& rect)
{
    if (col < fixedCols() || row < fixedRows()) {
        painter.fillRect(rect, palette().color(QPalette::Button));
        if (!m_header)
            return;
        const Header header = m_header(col, row);
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(rect.adjusted(header.offset.x(), header.offset.y(), 0, 0),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, header.text);
        return;
    }
    painter.fillRect(rect, Qt::white);
    if (!inBlock(col, row)) {
        DiagCross(painter, rect, QColor(192, 192, 192), 8);
        return;
    }
    if (m_cellText) {
        painter.setPen(Qt::black);
        painter.drawText(rect.adjusted(m_cellTextOffset.x(), m_cellTextOffset.y(), 0, 0),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_cellText(col, row));
    } else if (m_flag && m_flag(col, row) && !m_ja.isNull()) {
        painter.drawPixmap(rect.topLeft() + QPoint(6, 4), m_ja);
    }
    if (col == this->col() && row == this->row()) {
        painter.setPen(hasFocus() ? Qt::red : Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
}

void DruckeFlagTabelle(IPrinter& P, FlagTabelle t, const std::function<bool(int group, int program)>& flag)
{
    P.canvas().setPenWidth(1);
    int B = t.RRand - t.LRand;
    // The header column gets 1.8 shares, the others split the rest in whole units. With B 1000 and
    // SCount 25, B1S is 72, BS is 928 / 24 = 38 and B shrinks to 72 + 24 * 38 = 984. SCount must
    // be at least 2 and ZCount at least 1, as both serve in divisors.
    const int B1S = int(1.8 * B / t.SCount);
    const int BS = (B - B1S) / (t.SCount - 1);
    const int HS = t.H / t.ZCount;
    B = B1S + (t.SCount - 1) * BS;
    const int RRand = t.LRand + B;
    CanvasFont font = P.canvas().font();
    font.size = 8;
    font.bold = false;
    P.canvas().setFont(font);

    for (int Z = 0; Z < t.ZCount; ++Z) {
        // Row edges come from the full height each time, so rounding does not pile up: with H 100
        // and ZCount 13, adding HS = 7 would end at 91, while the last edge here is 100.
        const int PStartY = t.Y + t.H * Z / t.ZCount;
        const int rowEnd = t.Y + t.H * (Z + 1) / t.ZCount;
        for (int i = 0; i < t.SCount; ++i) {
            const int PStartX = i == 0 ? t.LRand : t.LRand + B1S + (i - 1) * BS;
            if (i == 0 && Z == 0) {
                (t.eckeZentriert ? TextZentriert : TextLinks)(P, t.ecke, PStartX, PStartY, B1S, HS);
                // Each cell draws its left line only, so the right edge is drawn once, over the
                // full height.
                StrichS(P, t.Y, t.Y + t.H, 1, RRand);
            } else if (i == 0) {
                TextZentriert(P, t.zeilenPrefix + QString::number(Z), PStartX, PStartY, B1S, HS);
            } else if (Z == 0) {
                PGrpNum(P, i, PStartX, PStartY, BS, HS);
            } else {
                BoolZentriert(P, flag(i - 1, Z - 1), PStartX, PStartY, BS, HS);
            }
            StrichS(P, PStartY, rowEnd, 1, PStartX);
        }
        if (Z == 0)
            StrichW(P, t.LRand, RRand, 1, t.Y);
        StrichW(P, t.LRand, RRand, 1, rowEnd);
    }
}

void DruckeJaNeinTabelle(IPrinter& P, int PRand, const QString& corner,
                         const std::function<bool(int group, int program)>& flag)
{
    const int PW = P.pageWidth();
    const int PH = P.pageHeight();
    FlagTabelle t;
    t.LRand = int(PRand * 2.5);
    t.RRand = int(PW - PRand * 2.5);
    t.Y = int(PH * 0.15);
    t.H = int(PH * 0.4 - t.Y);
    t.SCount = 25;
    t.ZCount = 13;
    if (!MV7_KSL48()) {
        t.ZCount = 7;
        // The shorter table keeps its row height: (0.285 - 0.15) / 7 and (0.4 - 0.15) / 13 are
        // both about 0.019 of the page.
        t.H = int(PH * 0.285 - t.Y);
    }
    t.ecke = corner;
    DruckeFlagTabelle(P, t, flag);
}
