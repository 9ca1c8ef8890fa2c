#pragma once
// A grid whose cells the owner paints, with fixed leading rows and columns, per-column
// widths and per-row heights, and a current cell: the grid every matrix and list editor
// is built on. Geometry follows the usual rule of such grids: each cell is followed by a
// grid line, fixed columns and rows stay in place while the others scroll by whole cells.

#include <QAbstractScrollArea>
#include <QFont>
#include <QVector>

#include <functional>

class TDrawGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    struct CellState {
        bool fixed = false;
        bool selected = false;
        bool focused = false;
    };
    using DrawCell = std::function<void(QPainter& painter, int col, int row, const QRect& rect,
                                        CellState state)>;
    using SelectCell = std::function<bool(int col, int row)>;

    explicit TDrawGrid(QWidget* parent = nullptr);

    int colCount() const { return int(m_colWidths.size()); }
    int rowCount() const { return int(m_rowHeights.size()); }
    void setColCount(int count);
    void setRowCount(int count);
    int fixedCols() const { return m_fixedCols; }
    int fixedRows() const { return m_fixedRows; }
    void setFixedCols(int count);
    void setFixedRows(int count);

    int colWidth(int col) const { return m_colWidths.value(col); }
    int rowHeight(int row) const { return m_rowHeights.value(row); }
    void setColWidth(int col, int width);
    void setRowHeight(int row, int height);
    int defaultColWidth() const { return m_defaultColWidth; }
    int defaultRowHeight() const { return m_defaultRowHeight; }
    // Both give every column (row) the new size, as such grids do.
    void setDefaultColWidth(int width);
    void setDefaultRowHeight(int height);
    int gridLineWidth() const { return m_lineWidth; }
    void setGridLineWidth(int width);

    // The current cell. Moving it asks the select handler first; a refusal keeps it.
    int col() const { return m_col; }
    int row() const { return m_row; }
    bool setCurrentCell(int col, int row);

    int topRow() const { return m_topRow; }
    int leftCol() const { return m_leftCol; }
    void setTopRow(int row);
    void setLeftCol(int col);

    // The font cells are painted with (the grid's canvas font).
    QFont canvasFont() const { return m_canvasFont; }
    void setCanvasFont(const QFont& font);

    // The cell's rectangle in viewport coordinates; empty when the cell is scrolled away.
    QRect cellRect(int col, int row) const;
    // The cell under a viewport point; false outside every cell.
    bool mouseToCell(const QPoint& pos, int& col, int& row) const;

    // Where the context menu of the press being reported opens: at the pointer for a right
    // click, below the current cell for the Menu key or Shift+F10, which the grid reports as
    // a right-button press on its current cell.
    QPoint menuPos() const;
    // Below the current cell, where a menu asked for by key opens.
    QPoint keyMenuPos() const;

    void setDrawCell(DrawCell handler) { m_drawCell = std::move(handler); }
    void setSelectCell(SelectCell handler) { m_selectCell = std::move(handler); }

Q_SIGNALS:
    void cellPressed(int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void cellDoubleClicked(int col, int row);
    void currentCellChanged(int col, int row);
    // The current cell entered anew without a move: a left click on it, or the grid entered
    // by Tab, Backtab or its letter. An entry there starts anew, as after a move.
    void currentCellEntered(int col, int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    int colLeft(int col) const;
    int rowTop(int row) const;
    void updateScrollBars();
    void makeVisible(int col, int row);

    QVector<int> m_colWidths;
    QVector<int> m_rowHeights;
    int m_fixedCols = 1;
    int m_fixedRows = 1;
    int m_defaultColWidth = 64;
    int m_defaultRowHeight = 24;
    int m_lineWidth = 1;
    int m_col = 1;
    int m_row = 1;
    int m_topRow = 1;
    int m_leftCol = 1;
    QFont m_canvasFont;
    DrawCell m_drawCell;
    SelectCell m_selectCell;
    bool m_syncingScrollBars = false;
    bool m_menuByKey = false;
};
