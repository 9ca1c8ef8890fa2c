#pragma once
// The result lines of a safety-test protocol in a grid: the model over the protocol and the
// cell painter both protocol windows use.

#include "model/AuswertungData.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

// The protocol's lines as the grid shows them: the check, then the finding; a failed check
// red in both columns.
class AuswertungModel : public QAbstractTableModel {
public:
    explicit AuswertungModel(const AuswertungDataVector& data, QObject* parent) : QAbstractTableModel(parent), m_data(data) {}

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto row = size_t(index.row());
        if (!index.isValid() || row >= m_data.size())
            return {};
        const AuswertungData& d = m_data[row];
        // The tip holds the whole text also where the cell is narrower than it.
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
            return index.column() == 0 ? d.Pruefung : d.Meldung;
        if (role == Qt::ForegroundRole && d.SchriftRot)
            return QColor(Qt::red);
        return {};
    }
    // The grid takes the protocol's line count anew.
    void neu()
    {
        beginResetModel();
        m_rows = int(m_data.size());
        endResetModel();
    }

private:
    const AuswertungDataVector& m_data;
    int m_rows = 0;
};

// A cell's text clipped to the cell, 5 pixels in from its left edge and 1 below its top. A
// text longer than its column wraps, and its row grows to show it whole.
class AuswertungZelle : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static constexpr int Zeilenhoehe = 16;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const int breite = std::max(1, o.rect.width() - 5);
        const QRect r = o.fontMetrics.boundingRect(QRect(0, 0, breite, 100000), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                                                   index.data(Qt::DisplayRole).toString());
        return {o.rect.width(), std::max(Zeilenhoehe, r.height() + 1)};
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const bool selected = o.state & QStyle::State_Selected;
        painter->save();
        painter->fillRect(o.rect, selected ? o.palette.highlight() : o.palette.base());
        painter->setClipRect(o.rect);
        const QVariant colour = index.data(Qt::ForegroundRole);
        painter->setPen(colour.isValid() ? colour.value<QColor>()
                                         : o.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(o.font);
        painter->drawText(o.rect.adjusted(5, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
    }
};

