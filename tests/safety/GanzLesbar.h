#pragma once
// Every text of a protocol grid is read whole: wrapped within its column, its row is high
// enough for all its lines. Gives the cells that are not, empty when none.

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStringList>
#include <QTableView>

namespace kvtest {

inline QStringList abgeschnitteneZellen(QTableView& grid)
{
    grid.doItemsLayout();
    QStringList fehlt;
    const QAbstractItemModel* m = grid.model();
    const QFontMetrics fm(grid.font());
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c) {
            const QString text = m->index(r, c).data().toString();
            const int breite = grid.columnWidth(c) - 5;
            const QRect noetig = fm.boundingRect(QRect(0, 0, breite, 100000), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
            if (noetig.width() > breite || noetig.height() + 1 > grid.rowHeight(r))
                fehlt << QStringLiteral("%1/%2 %3").arg(r).arg(c).arg(text);
        }
    return fehlt;
}

} // namespace kvtest
