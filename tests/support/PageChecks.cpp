#include "PageChecks.h"

#include <algorithm>

namespace kvtest {

namespace {

// Where a text puts ink: across, its cell less the blanks at its ends; down, its cell less
// the room above the capitals and below the descenders.
QRect inkOf(const DrawOp& op)
{
    const int h = op.textSize.height();
    const qsizetype n = op.text.size();
    qsizetype leading = 0;
    while (leading < n && op.text[leading] == u' ')
        ++leading;
    qsizetype trailing = 0;
    while (trailing < n - leading && op.text[n - 1 - trailing] == u' ')
        ++trailing;
    const int left = op.from.x() + int(leading) * op.blankWidth;
    const int right = op.from.x() + op.textSize.width() - int(trailing) * op.blankWidth;
    return QRect(left, op.from.y() + h / 6, std::max(right - left, 1), std::max(h * 2 / 3, 1));
}

// The least room between a text and what stands beside it: half a blank of its font. A text
// recorded without its blank's width counts a quarter of its height as one.
int gapOf(const DrawOp& op)
{
    const int blank = op.blankWidth > 0 ? op.blankWidth : op.textSize.height() / 4;
    return std::max(blank / 2, 1);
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

std::vector<const DrawOp*> textsOf(const Page& page)
{
    std::vector<const DrawOp*> texts;
    for (const DrawOp& op : page) {
        if (op.kind == DrawOp::Text && !op.text.trimmed().isEmpty())
            texts.push_back(&op);
    }
    return texts;
}

// The band a straight line's pen covers.
QRect bandOf(const DrawOp& line)
{
    const int pen = std::max(line.penWidth, 1);
    const int x1 = std::min(line.from.x(), line.to.x()), x2 = std::max(line.from.x(), line.to.x());
    const int y1 = std::min(line.from.y(), line.to.y()), y2 = std::max(line.from.y(), line.to.y());
    if (line.horizontal())
        return QRect(x1, y1 - pen / 2, std::max(x2 - x1, 1), pen);
    return QRect(x1 - pen / 2, y1, pen, std::max(y2 - y1, 1));
}

} // namespace

QStringList textCollisions(const Page& page)
{
    const std::vector<const DrawOp*> texts = textsOf(page);
    QStringList found;
    for (size_t i = 0; i < texts.size(); ++i) {
        const QRect a = inkOf(*texts[i]);
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const QRect b = inkOf(*texts[j]);
            // Not on one line: lines apart do not meet.
            if (a.bottom() < b.top() || b.bottom() < a.top())
                continue;
            if (texts[i]->text == texts[j]->text && texts[i]->from == texts[j]->from)
                continue;
            // Across: the room between the two, below zero where they overlap.
            const int room = std::max(a.left(), b.left()) - std::min(a.right(), b.right()) - 1;
            const int least = std::min(gapOf(*texts[i]), gapOf(*texts[j]));
            if (room < 0)
                found << described(*texts[i]) + QStringLiteral(" runs into ") + described(*texts[j]);
            else if (room < least)
                found << described(*texts[i]) + QStringLiteral(" stands %1 dots from ").arg(room)
                             + described(*texts[j]) + QStringLiteral(" (at least %1)").arg(least);
        }
    }
    return found;
}

QStringList textsOnFrame(const Page& page, const QSize& size)
{
    std::vector<const DrawOp*> frame;
    for (const DrawOp& op : page) {
        if ((op.horizontal() && 4 * std::abs(op.to.x() - op.from.x()) >= 3 * size.width())
            || (op.vertical() && 4 * std::abs(op.to.y() - op.from.y()) >= 3 * size.height()))
            frame.push_back(&op);
    }
    QStringList found;
    for (const DrawOp* text : textsOf(page)) {
        const int least = gapOf(*text);
        const QRect reach = inkOf(*text).adjusted(-least, -least, least, least);
        for (const DrawOp* line : frame) {
            if (reach.intersects(bandOf(*line)))
                found << described(*text) + QStringLiteral(" reaches the frame's ") + described(*line);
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
