/*
 * Builds and paints the list grids, supplies the ten plan items of their menus and settles whether
 * an editor may close. Nothing here keeps state: the row's state, the colours and the flags come
 * from the caller. A draw callback calls kopf first and stops if it returns true; otherwise it
 * calls fill, which also sets the black pen, and then one of the text functions. planItems creates
 * the items once, and planCaptions renames them whenever the plan names may have changed.
 */
#include "timeswitching/PlanGrid.h"

#include "common/MessageHook.h"
#include "dialogs/FMessageBox.h"
#include "common/InputChecks.h"
#include "text/StringTools.h"
#include "widgets/DrawGrid.h"

#include <QAction>
#include <QFontMetrics>
#include <QMenu>
#include <QPainter>

#include <functional>

namespace PlanGrid {

TDrawGrid* make(QWidget* parent, const char* name, std::initializer_list<int> widths, int dataRows, int rowHeight,
                int visibleRows)
{
    auto* grid = new TDrawGrid(parent);
    grid->setObjectName(QLatin1String(name));
    grid->setColCount(int(widths.size()));
    grid->setRowCount(dataRows + 1);
    grid->setFixedCols(0);
    grid->setFixedRows(1);
    grid->setDefaultRowHeight(rowHeight);
    int c = 0;
    int breite = 0;
    for (int w : widths) {
        grid->setColWidth(c++, w);
        breite += w + grid->gridLineWidth();
    }
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A negative count, or one that covers all data rows, means no vertical scroll bar; otherwise
    // the bar is always shown and gets its own width below.
    const bool alle = visibleRows < 0 || visibleRows >= dataRows;
    grid->setVerticalScrollBarPolicy(alle ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    const int zeilen = alle ? dataRows + 1 : visibleRows + 1;
    const int frame = 2 * grid->frameWidth();
    const int scroll = alle ? 0 : 17;
    // The header counts as a row: 15 visible rows of 15 pixels with one-pixel lines need 16 * (15
    // + 1) = 256 pixels plus the frame.
    grid->resize(breite + frame + scroll, zeilen * (rowHeight + grid->gridLineWidth()) + frame);
    return grid;
}

void fill(QPainter& painter, const QRect& rect, bool header, Zeile zeile, const QColor& buttonFace)
{
    QColor farbe = Qt::white;
    if (header)
        farbe = buttonFace;
    else if (zeile == Zeile::Gewaehlt)
        farbe = QColor(0, 255, 255);
    else if (zeile == Zeile::Fehler)
        farbe = Qt::red;
    painter.fillRect(rect, farbe);
    // The grid's own pen follows its current cell; these grids show their choice by colour.
    painter.setPen(Qt::black);
}

bool kopf(QPainter& painter, int row, const QRect& rect, const QString& heading, const QColor& buttonFace)
{
    if (row != 0)
        return false;
    fill(painter, rect, true, Zeile::Normal, buttonFace);
    TextZentriert(painter, heading, rect);
    return true;
}

void TextZentriert(QPainter& painter, const QString& text, const QRect& rect)
{
    const int w = QFontMetrics(painter.font()).horizontalAdvance(text);
    // A text of 13 pixels in a cell of 43 starts 15 pixels in; one wider than the cell starts left
    // of it.
    const int x = rect.left() + (rect.width() - w) / 2;
    painter.drawText(QRect(x, rect.top() + 1, std::max(w, 1) + 1, rect.height()), Qt::AlignLeft | Qt::AlignTop, text);
}

void TextLinks(QPainter& painter, const QString& text, const QRect& rect)
{
    painter.drawText(rect.adjusted(5, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

QAction* action(QMenu* menu, const char* name, const QString& text)
{
    auto* a = menu->addAction(text);
    a->setObjectName(QLatin1String(name));
    return a;
}

std::vector<QAction*> planItems(QMenu* menu, const QString& name, const std::function<void(int)>& onPlan)
{
    std::vector<QAction*> items;
    for (int i = 0; i < 10; ++i) {
        auto* a = menu->addAction(QStringLiteral("Plan ") + QString::number(i + 1));
        a->setObjectName(name + QString::number(i + 1));
        // i is captured by value, so each item keeps its own index. The menu as context ends the
        // connection with it.
        QObject::connect(a, &QAction::triggered, menu, [onPlan, i] { onPlan(i); });
        items.push_back(a);
    }
    return items;
}

void planCaptions(const std::vector<QAction*>& items, int textId, const std::function<QString(int)>& nameKlammer)
{
    for (int i = 0; i < int(items.size()); ++i)
        items[size_t(i)]->setText(StringTools::substResourceString(textId, QStringLiteral("{1}"), QString::number(i + 1))
                                  + nameKlammer(i));
}

void closeQuery(bool& CanClose, bool gesperrt, int sperrText, bool& Okged, bool& Abged, bool geaendert,
                const std::function<bool()>& okPasst, const std::function<void()>& ok)
{
    // Checked first, so even "Abbrechen" does not pass. If a flag stayed set, the next close by
    // other means would be taken for that button.
    if (gesperrt) {
        Okged = false;
        Abged = false;
        TMsgBox::ShowMessageBox(sperrText, 1004, MbOk | MbIconError);
        CanClose = false;
        return;
    }
    // CanClose is left as the caller set it.
    if (Abged) {
        Abged = false;
        return;
    }
    if (Okged) {
        Okged = false;
        CanClose = okPasst();
        return;
    }
    SchliessenFragen(geaendert, CanClose, ok);
}

// popup returns at once and the item's handler runs later, so the caller's chosen row must outlast
// this call.
void popup(QMenu* menu, const TDrawGrid& grid) { menu->popup(grid.menuPos()); }

} // namespace PlanGrid
