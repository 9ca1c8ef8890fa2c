/*
 * Stands in for a printer and its canvas at once: printing code sets pen, brush and font on
 * TakeDown, and each line, fill or text appends an Op that carries the state it was painted with,
 * so ops holds the printout in paint order. replay() walks that list and turns each entry into
 * painter calls or a page break. The painter passed to it must be active on the same writer, as
 * text is measured and pages are broken there.
 */
#pragma once
// A printer of A4 landscape at 600 dpi that only takes down what a printout paints, in a
// painter's own terms, and the replay of it with a plain QPainter on a PDF writer with the
// same page breaks: the baseline of the printout benchmarks.

#include "printing/Canvas.h"
#include "printing/Printer.h"

#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPoint>
#include <QRect>
#include <QString>

#include <vector>

// One flat record for all kinds. Line uses from, to and colour; Fill uses rect and colour; Text
// uses from as its top-left corner, colour, text and font; Page uses nothing but its kind.
// TakeDown fills it by position, so a new or moved field must be followed in each push_back.
struct Op {
    enum Kind { Line, Fill, Text, Page } kind;
    QPoint from, to;
    QRect rect;
    QColor colour;
    QString text;
    CanvasFont font;
};

// A printer of A4 landscape at 600 dpi that only takes down what is painted.
class TakeDown : public IPrinter, public ICanvas {
public:
    std::vector<Op> ops;
    QImage measure{1, 1, QImage::Format_RGB32};
    TakeDown()
    {
        // 23622 dots per metre x 0.0254 m is 600 per inch, so font metrics taken on this image
        // agree with pixelsPerInchX() and pixelsPerInchY().
        measure.setDotsPerMeterX(23622);
        measure.setDotsPerMeterY(23622);
    }

    ICanvas& canvas() override { return *this; }
    int pageWidth() const override { return 7016; }
    int pageHeight() const override { return 4961; }
    bool portrait() const override { return false; }
    int pixelsPerInchX() const override { return 600; }
    int pixelsPerInchY() const override { return 600; }
    QString title() const override { return {}; }
    void setTitle(const QString&) override {}
    void newPage() override { ops.push_back({Op::Page, {}, {}, {}, {}, {}, {}}); }

    CanvasFont font() const override { return m_font; }
    void setFont(const CanvasFont& font) override { m_font = font; }
    int penWidth() const override { return m_width; }
    void setPenWidth(int w) override { m_width = w; }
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
        ops.push_back({Op::Line, m_pos, QPoint(x, y), {}, m_pen, {}, {}});
        // The end becomes the next start, so successive lineTo() calls join up.
        m_pos = QPoint(x, y);
    }
    void rectangle(int x1, int y1, int x2, int y2) override
    {
        // x2 and y2 lie just outside the area, while a QRect made of two points includes both: (0,
        // 0, 10, 5) becomes corners (0, 0) and (9, 4), 10 wide and 5 high.
        ops.push_back({Op::Fill, {}, {}, QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), m_brush, {}, {}});
    }
    void fillRect(const QRect& rect) override { ops.push_back({Op::Fill, {}, {}, rect, m_brush, {}, {}}); }
    void textOut(int x, int y, const QString& text) override
    {
        ops.push_back({Op::Text, QPoint(x, y), {}, {}, m_font.colour, text, m_font});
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
    int m_width = 1;
    QColor m_pen = Qt::black, m_brush = Qt::white;
    QPoint m_pos;
};

// The ops with a plain painter; a text's top-left corner becomes its baseline.
inline void replay(QPainter& painter, QPdfWriter& writer, const std::vector<Op>& ops)
{
    for (const Op& op : ops) {
        switch (op.kind) {
        case Op::Line:
            painter.setPen(op.colour);
            painter.drawLine(op.from, op.to);
            break;
        case Op::Fill:
            painter.fillRect(op.rect, op.colour);
            break;
        case Op::Text: {
            const QFont f = toQFont(op.font);
            painter.setFont(f);
            painter.setPen(op.colour);
            // drawText() at a point expects the baseline; the ascent comes from the writer because
            // its resolution decides the pixel height.
            painter.drawText(op.from + QPoint(0, QFontMetrics(f, &writer).ascent()), op.text);
            break;
        }
        case Op::Page:
            writer.newPage();
            break;
        }
    }
}

