/*
 * Turns each drawing call of a printout into a DrawOp appended to the last page, so that geometry
 * can be checked afterwards. The printer owns the pages and its canvas holds a reference to them;
 * newPage adds a page, and later calls land there. Setters and moveTo record nothing themselves:
 * their state is copied into the next op. The query methods then filter a finished page in drawing
 * order.
 */
#include "RecordingPrinter.h"

#include "printing/LogoPicture.h"

#include <QFontMetrics>
#include <QPageLayout>

namespace kvtest {

namespace {

// An inch is 0.0254 m, so 600 dpi gives 23622 dots per metre after rounding.
int dotsPerMeter(int dpi) { return qRound(dpi / 0.0254); }

} // namespace

// The 1 x 1 image is never drawn on; it only lends its resolution to the font metrics, so both
// settings must precede any measuring.
TRecordingCanvas::TRecordingCanvas(std::vector<Page>& pages, int dpiX, int dpiY)
    : m_pages(pages), m_measure(1, 1, QImage::Format_RGB32)
{
    m_measure.setDotsPerMeterX(dotsPerMeter(dpiX));
    m_measure.setDotsPerMeterY(dotsPerMeter(dpiY));
}

DrawOp TRecordingCanvas::op(DrawOp::Kind kind) const
{
    DrawOp op;
    op.kind = kind;
    op.font = m_font;
    op.penWidth = m_penWidth;
    op.penColour = m_penColour;
    op.brushColour = m_brushColour;
    op.brushSolid = m_brushSolid;
    return op;
}

void TRecordingCanvas::lineTo(int x, int y)
{
    DrawOp line = op(DrawOp::Line);
    line.from = m_penPos;
    line.to = QPoint(x, y);
    // Moving the pen lets consecutive calls chain into a polyline, each starting where the last
    // ended.
    m_penPos = line.to;
    record(line);
}

void TRecordingCanvas::rectangle(int x1, int y1, int x2, int y2)
{
    DrawOp rect = op(DrawOp::Rectangle);
    // QRect takes a width, not a second corner: x1 = 10 and x2 = 20 give width 10, columns 10 to
    // 19.
    rect.rect = QRect(x1, y1, x2 - x1, y2 - y1);
    record(rect);
}

void TRecordingCanvas::fillRect(const QRect& rect)
{
    DrawOp fill = op(DrawOp::Fill);
    fill.rect = rect;
    record(fill);
}

void TRecordingCanvas::textOut(int x, int y, const QString& text)
{
    // An empty text puts nothing on the page.
    if (text.isEmpty())
        return;
    DrawOp out = op(DrawOp::Text);
    out.from = QPoint(x, y);
    out.text = text;
    // Measured now, since the font may change before a test looks at the op.
    out.textSize = QSize(textWidth(text), textHeight(text));
    out.blankWidth = textWidth(QStringLiteral(" "));
    record(out);
}

int TRecordingCanvas::textWidth(const QString& text) const
{
    return QFontMetrics(toQFont(m_font), &m_measure).horizontalAdvance(text);
}

int TRecordingCanvas::textHeight(const QString&) const { return QFontMetrics(toQFont(m_font), &m_measure).height(); }

void TRecordingCanvas::stretchDraw(const QRect& rect, const QImage& picture)
{
    DrawOp draw = op(DrawOp::Picture);
    draw.rect = rect;
    draw.pictureSize = picture.size();
    record(draw);
}

void TRecordingCanvas::stretchDraw(const QRect& rect, const LogoPicture& picture)
{
    DrawOp draw = op(DrawOp::Picture);
    draw.rect = rect;
    draw.pictureSize = picture.size();
    draw.drawing = picture.drawing() != nullptr;
    record(draw);
}

TRecordingPrinter::TRecordingPrinter(int width, int height, bool portrait, int dpi)
    : m_width(width), m_height(height), m_portrait(portrait), m_dpi(dpi), m_canvas(m_pages, dpi, dpi)
{
}

TRecordingPrinter TRecordingPrinter::a4(bool landscape)
{
    const QPageLayout layout(QPageSize(QPageSize::A4), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                             QMarginsF(0, 0, 0, 0));
    const QRect page = layout.paintRectPixels(kPrintResolution);
    return TRecordingPrinter(page.width(), page.height(), !landscape);
}

QStringList TRecordingPrinter::texts(int page) const
{
    // An invalid page index throws std::out_of_range; a negative one becomes huge in the cast and
    // throws too.
    QStringList result;
    for (const DrawOp& op : m_pages.at(size_t(page))) {
        if (op.kind == DrawOp::Text)
            result.append(op.text);
    }
    return result;
}

// The pointer leads into the page's vector, so drawing more on that page can invalidate it.
const DrawOp* TRecordingPrinter::findText(int page, const QString& text) const
{
    for (const DrawOp& op : m_pages.at(size_t(page))) {
        if (op.kind == DrawOp::Text && op.text == text)
            return &op;
    }
    return nullptr;
}

std::vector<DrawOp> TRecordingPrinter::ops(int page, const std::function<bool(const DrawOp&)>& which) const
{
    std::vector<DrawOp> result;
    for (const DrawOp& op : m_pages.at(size_t(page))) {
        if (which(op))
            result.push_back(op);
    }
    return result;
}

} // namespace kvtest
