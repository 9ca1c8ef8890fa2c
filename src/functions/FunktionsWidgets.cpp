#include "functions/FunktionsWidgets.h"

#include "dialogs/FlagGrid.h"
#include "text/TextFields.h"
#include "text/Texts.h"

#include <QLabel>

namespace FunktionsWidgets {

QLabel* label(QWidget* parent, const char* name, const QString& text, int x, int y)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setTextFormat(Qt::PlainText);
    l->move(x, y);
    l->adjustSize();
    return l;
}

TFlagGrid* grid(QWidget* parent, const char* name, int y)
{
    auto* g = new TFlagGrid(parent);
    g->setObjectName(QLatin1String(name));
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setColCount(25);
    g->setRowCount(2);
    g->setFixedCols(1);
    g->setFixedRows(1);
    g->setDefaultColWidth(21);
    g->setDefaultRowHeight(16);
    g->setColWidth(0, 34);
    g->setGeometry(10, y, 34 + 24 * 22 + 4, 2 * 17 + 3);
    g->setHeaderText([](int col, int row) -> TFlagGrid::Header {
        if (row != 0)
            return {};
        if (col == 0)
            return {LoadStr(2309), QPoint(10, 1)};
        return {IntToAS(col)};
    });
    return g;
}

} // namespace FunktionsWidgets
