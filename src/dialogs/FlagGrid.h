#pragma once
// The grid of the tick editors and the small value grids: fixed header cells in the button-face colour, data cells
// showing the "yes" picture for a set flag (or a value), cells beyond the editable block hatched, and the
// selected cell framed red while the grid has the focus and black otherwise. Only cells of the
// block can be selected. A double click toggles the selected cell only when its press lay
// inside the block; the space bar toggles the selected cell always.

#include "widgets/DrawGrid.h"

#include <QPixmap>
#include <QPoint>
#include <QString>

#include <functional>

class IPrinter;

class TFlagGrid : public TDrawGrid {
    Q_OBJECT
public:
    struct Header {
        QString text;
        // Where the text starts, from the cell's top-left corner.
        QPoint offset{1, 1};
    };
    using Flag = std::function<bool(int col, int row)>;
    using Toggle = std::function<void(int col, int row)>;
    using HeaderText = std::function<Header(int col, int row)>;
    using Selectable = std::function<bool(int col, int row)>;
    using Selected = std::function<void(int col, int row)>;
    using CellText = std::function<QString(int col, int row)>;

    explicit TFlagGrid(QWidget* parent = nullptr);

    // The editable block: the first maxCol columns and maxRow rows after the fixed ones.
    void setLimits(int maxCol, int maxRow);
    int maxCol() const { return m_maxCol; }
    int maxRow() const { return m_maxRow; }
    bool inBlock(int col, int row) const;

    void setFlag(Flag flag) { m_flag = std::move(flag); }
    void setToggle(Toggle toggle) { m_toggle = std::move(toggle); }
    void setHeaderText(HeaderText header) { m_header = std::move(header); }
    // Cells of the block that show a value instead of the picture.
    void setCellText(CellText text, QPoint offset)
    {
        m_cellText = std::move(text);
        m_cellTextOffset = offset;
    }
    // Narrows what may be selected within the block.
    void setSelectable(Selectable selectable) { m_selectable = std::move(selectable); }
    // Runs whenever the selected cell changes or is toggled, for captions and value boxes.
    void setSelected(Selected selected) { m_selected = std::move(selected); }

    // The last press (or the press of a double click) lay inside the block.
    bool kannWechsel() const { return m_kannWechsel; }
    // Toggles the selected cell and tells the selection callback.
    void Wechsel();
    // Runs the selection callback for the selected cell.
    void meldeAuswahl();

    static QPixmap jaBild();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void drawCell(QPainter& painter, int col, int row, const QRect& rect);
    bool pressInBlock(const QPoint& pos) const;

    int m_maxCol = 0;
    int m_maxRow = 0;
    bool m_kannWechsel = false;
    QPixmap m_ja;
    Flag m_flag;
    Toggle m_toggle;
    HeaderText m_header;
    CellText m_cellText;
    QPoint m_cellTextOffset;
    Selectable m_selectable;
    Selected m_selected;
};

// A printed yes/no table: its left and right edge, top and height, and its columns and rows
// with the header ones. The right edge moves in to a whole number of columns. The first header
// cell reads ecke, the row headers zeilenPrefix and the row's number, the column headers the
// group numbers; a cell shows "X" where flag(group, row) is set (both 0-based).
struct FlagTabelle {
    int LRand = 0;
    int RRand = 0;
    int Y = 0;
    int H = 0;
    int SCount = 25;
    int ZCount = 13;
    QString ecke;
    bool eckeZentriert = false;
    QString zeilenPrefix;
};
void DruckeFlagTabelle(IPrinter& P, FlagTabelle t, const std::function<bool(int group, int row)>& flag);

// The printed yes/no table of the tick editors: 24 group columns and 12 program rows (6 below
// the 7.x firmware of the 48 family), placed below the page frame whose margin is given; the
// first header cell reads corner, the cells show "X" where flag(group, program) is set (both
// 0-based).
void DruckeJaNeinTabelle(IPrinter& P, int PRand, const QString& corner,
                         const std::function<bool(int group, int program)>& flag);
