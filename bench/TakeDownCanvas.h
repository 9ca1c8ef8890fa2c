#pragma once
// A canvas that only takes down what is drawn, in a painter's own terms, so a benchmark can
// replay the same lines, fills and texts with a plain painter as its baseline.

#include "printing/Canvas.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>

#include <vector>

// What the plan drew, in the painter's own terms.
struct Op {
    enum Kind { Line, Fill, Text } kind;
    QPoint from, to;
    QRect rect;
    QColor colour;
    QString text;
    bool bold = false;
};

// A canvas that only takes down what is drawn.
class TakeDown : public ICanvas {
public:
    std::vector<Op> ops;
    QImage measure{1, 1, QImage::Format_RGB32};

    CanvasFont font() const override { return m_font; }
    void setFont(const CanvasFont& font) override { m_font = font; }
    int penWidth() const override { return 1; }
    void setPenWidth(int) override {}
    QColor penColour() const override { return m_pen; }
    void setPenColour(const QColor& colour) override { m_pen = colour; }
    QColor brushColour() const override { return m_brush; }
    void setBrushColour(const QColor& colour) override { m_brush = colour; }
    bool brushSolid() const override { return true; }
    void setBrushSolid(bool) override {}
    QPoint penPos() const override { return m_pos; }
    void moveTo(int x, int y) override { m_pos = QPoint(x, y); }
    void lineTo(int x, int y) override
    {
        ops.push_back({Op::Line, m_pos, QPoint(x, y), {}, m_pen, {}});
        m_pos = QPoint(x, y);
    }
    void rectangle(int, int, int, int) override {}
    void fillRect(const QRect& rect) override { ops.push_back({Op::Fill, {}, {}, rect, m_brush, {}}); }
    void textOut(int x, int y, const QString& text) override
    {
        ops.push_back({Op::Text, QPoint(x, y), {}, {}, m_font.colour, text, m_font.bold});
    }
    int textWidth(const QString& text) const override
    {
        return QFontMetrics(toQFont(m_font), &measure).horizontalAdvance(text);
    }
    int textHeight(const QString&) const override { return QFontMetrics(toQFont(m_font), &measure).height(); }
    void stretchDraw(const QRect&, const QImage&) override {}
    void stretchDraw(const QRect&, const LogoPicture&) override {}

private:
    CanvasFont m_font;
    QColor m_pen = Qt::black, m_brush = Qt::white;
    QPoint m_pos;
};


// The ops drawn with a plain painter; texts in the canvas's default face at 8 points.
inline void replay(QPainter& painter, const std::vector<Op>& ops)
{
    QFont normal(QStringLiteral("MS Sans Serif"));
    normal.setPointSize(8);
    QFont bold = normal;
    bold.setBold(true);
    const QFontMetrics metrics(normal, painter.device());
    for (const Op& op : ops) {
        switch (op.kind) {
        case Op::Line:
            painter.setPen(op.colour);
            painter.drawLine(op.from, op.to);
            break;
        case Op::Fill:
            painter.fillRect(op.rect, op.colour);
            break;
        case Op::Text:
            painter.setFont(op.bold ? bold : normal);
            painter.setPen(op.colour);
            painter.drawText(op.from + QPoint(0, metrics.ascent()), op.text);
            break;
        }
    }
}
