#pragma once
// A printer that records what a printout paints, page by page, with the canvas state of
// each call, for geometry tests. Texts are measured with the real fonts at the printer's
// resolution, so widths and heights are those a printer would give.

#include "printing/Canvas.h"
#include "printing/Printer.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace kvtest {

struct DrawOp {
    enum Kind { Line, Rectangle, Fill, Text, Picture };
    Kind kind = Line;
    // Line: from the pen position to the end point, as given (the canvas leaves the end
    // pixel of a thin line out). Text: the top-left corner of the text's cell.
    QPoint from, to;
    // Rectangle, Fill, Picture: the area covered (a rectangle from x1 to x2 covers x1 .. x2 - 1).
    QRect rect;
    QString text;
    QSize textSize;
    // Text: the advance of one blank in the text's font.
    int blankWidth = 0;
    QSize pictureSize;
    // Picture: a drawing (vectors) rather than a bitmap.
    bool drawing = false;
    CanvasFont font;
    int penWidth = 1;
    QColor penColour;
    QColor brushColour;
    bool brushSolid = true;

    bool horizontal() const { return kind == Line && from.y() == to.y(); }
    bool vertical() const { return kind == Line && from.x() == to.x(); }
};

using Page = std::vector<DrawOp>;

class TRecordingCanvas : public ICanvas {
public:
    TRecordingCanvas(std::vector<Page>& pages, int dpiX, int dpiY);

    CanvasFont font() const override { return m_font; }
    void setFont(const CanvasFont& font) override { m_font = font; }
    int penWidth() const override { return m_penWidth; }
    void setPenWidth(int width) override { m_penWidth = width; }
    QColor penColour() const override { return m_penColour; }
    void setPenColour(const QColor& colour) override { m_penColour = colour; }
    QColor brushColour() const override { return m_brushColour; }
    void setBrushColour(const QColor& colour) override { m_brushColour = colour; }
    bool brushSolid() const override { return m_brushSolid; }
    void setBrushSolid(bool solid) override { m_brushSolid = solid; }
    QPoint penPos() const override { return m_penPos; }
    void moveTo(int x, int y) override { m_penPos = QPoint(x, y); }
    void lineTo(int x, int y) override;
    void rectangle(int x1, int y1, int x2, int y2) override;
    void fillRect(const QRect& rect) override;
    void textOut(int x, int y, const QString& text) override;
    int textWidth(const QString& text) const override;
    int textHeight(const QString& text) const override;
    void stretchDraw(const QRect& rect, const QImage& picture) override;
    void stretchDraw(const QRect& rect, const LogoPicture& picture) override;

private:
    DrawOp op(DrawOp::Kind kind) const;
    void record(const DrawOp& op) { m_pages.back().push_back(op); }

    std::vector<Page>& m_pages;
    QImage m_measure;
    CanvasFont m_font;
    int m_penWidth = 1;
    QColor m_penColour = Qt::black;
    QColor m_brushColour = Qt::white;
    bool m_brushSolid = true;
    QPoint m_penPos;
};

class TRecordingPrinter : public IPrinter {
public:
    TRecordingPrinter(int width, int height, bool portrait, int dpi = kPrintResolution);
    // A4 at 600 dots per inch without margins, as setUpPrintDevice gives it.
    static TRecordingPrinter a4(bool landscape);
    // The canvas records into the printer's own pages.
    TRecordingPrinter(const TRecordingPrinter&) = delete;
    TRecordingPrinter& operator=(const TRecordingPrinter&) = delete;

    ICanvas& canvas() override { return m_canvas; }
    int pageWidth() const override { return m_width; }
    int pageHeight() const override { return m_height; }
    bool portrait() const override { return m_portrait; }
    int pixelsPerInchX() const override { return m_dpi; }
    int pixelsPerInchY() const override { return m_dpi; }
    QString title() const override { return m_title; }
    void setTitle(const QString& title) override { m_title = title; }
    void newPage() override { m_pages.emplace_back(); }

    const std::vector<Page>& pages() const { return m_pages; }
    // The texts of a page in the order they were printed.
    QStringList texts(int page) const;
    // The first text op of the page with exactly this text; null when there is none.
    const DrawOp* findText(int page, const QString& text) const;
    std::vector<DrawOp> ops(int page, const std::function<bool(const DrawOp&)>& which) const;

private:
    int m_width, m_height;
    bool m_portrait;
    int m_dpi;
    QString m_title;
    std::vector<Page> m_pages{Page{}};
    TRecordingCanvas m_canvas;
};

} // namespace kvtest
