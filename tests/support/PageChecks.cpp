#include "PageChecks.h"

#include <algorithm>

namespace kvtest {

namespace {

QRect inkOf(const DrawOp& op)
{
    const int h = op.textSize.height();
    return QRect(op.from.x() + 1, op.from.y() + h / 6, std::max(op.textSize.width() - 2, 1), std::max(h * 2 / 3, 1));
}

QString described(const DrawOp& op)
{
    const QRect r = op.kind == DrawOp::Text ? QRect(op.from, op.textSize) : op.rect;
    const QString where = QStringLiteral(" at %1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    switch (op.kind) {
    case DrawOp::Text:
        return u'"' + op.text + u'"' + where;
    case DrawOp::Line:
        return QStringLiteral("line %1,%2 - %3,%4").arg(op.from.x()).arg(op.from.y()).arg(op.to.x()).arg(op.to.y());
    case DrawOp::Rectangle:
        return QStringLiteral("rectangle") + where;
    case DrawOp::Fill:
        return QStringLiteral("fill") + where;
    case DrawOp::Picture:
        return QStringLiteral("picture") + where;
    }
    return {};
}

} // namespace

QStringList textCollisions(const Page& page)
{
    std::vector<const DrawOp*> texts;
    for (const DrawOp& op : page) {
        if (op.kind == DrawOp::Text && !op.text.trimmed().isEmpty())
            texts.push_back(&op);
    }
    QStringList found;
    for (size_t i = 0; i < texts.size(); ++i) {
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const DrawOp& a = *texts[i];
            const DrawOp& b = *texts[j];
            if (a.text == b.text && a.from == b.from)
                continue;
            if (inkOf(a).intersects(inkOf(b)))
                found << described(a) + QStringLiteral(" runs into ") + described(b);
        }
    }
    return found;
}

QStringList outsidePage(const Page& page, const QSize& size)
{
    const QRect sheet(QPoint(0, 0), size);
    QStringList found;
    for (const DrawOp& op : page) {
        bool inside = true;
        switch (op.kind) {
        case DrawOp::Text:
            inside = sheet.contains(QRect(op.from, op.textSize));
            break;
        case DrawOp::Line:
            // A line may end on the page's edge: its end pixel is left out.
            inside = QRect(0, 0, size.width() + 1, size.height() + 1).contains(op.from)
                     && QRect(0, 0, size.width() + 1, size.height() + 1).contains(op.to);
            break;
        case DrawOp::Rectangle:
        case DrawOp::Fill:
        case DrawOp::Picture:
            inside = op.rect.isEmpty() || sheet.contains(op.rect);
            break;
        }
        if (!inside)
            found << described(op);
    }
    return found;
}

} // namespace kvtest
