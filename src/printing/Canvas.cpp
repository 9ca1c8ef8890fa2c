#include "Canvas.h"

#include "LogoPicture.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cstdlib>

QFont toQFont(const CanvasFont& font)
{
    QFont qfont(font.name);
    if (font.pixelSize > 0)
        qfont.setPixelSize(font.pixelSize);
    else
        qfont.setPointSize(std::max(font.size, 1));
    qfont.setBold(font.bold);
    qfont.setUnderline(font.underline);
    qfont.setKerning(false);
    return qfont;
}

void ICanvas::setFontName(const QString& name)
{
    CanvasFont f = font();
    f.name = name;
    setFont(f);
}

void ICanvas::setFontSize(int size)
{
    CanvasFont f = font();
    f.size = size;
    setFont(f);
}

void ICanvas::setBold(bool bold)
{
    CanvasFont f = font();
    f.bold = bold;
    setFont(f);
}

TPainterCanvas::TPainterCanvas(QPainter& painter) : m_painter(painter) {}

void TPainterCanvas::setFont(const CanvasFont& font)
{
    if (font == m_font)
        return;
    // The colour alone leaves the layout of texts as it was.
    const bool sameLayout = font.name == m_font.name && font.size == m_font.size && font.bold == m_font.bold
        && font.underline == m_font.underline && font.pixelSize == m_font.pixelSize;
    m_font = font;
    if (sameLayout)
        return;
    m_qfont.reset();
    m_metrics.reset();
    m_widths.clear();
    m_staticTexts.clear();
}

const QFont& TPainterCanvas::qfont() const
{
    if (!m_qfont)
        m_qfont = toQFont(m_font);
    return *m_qfont;
}

const QFontMetrics& TPainterCanvas::metrics() const
{
    // A painter can be ended and begun again on another device: the metrics follow it, and
    // its resolution, since a new device may sit where the old one was.
    QPaintDevice* device = m_painter.device();
    const int dpiX = device ? device->logicalDpiX() : 0;
    const int dpiY = device ? device->logicalDpiY() : 0;
    if (!m_metrics || m_metricsDevice != device || m_metricsDpi != QPoint(dpiX, dpiY)) {
        m_metrics.emplace(qfont(), device);
        m_widths.clear();
        m_staticTexts.clear();
        m_metricsDevice = device;
        m_metricsDpi = QPoint(dpiX, dpiY);
    }
    return *m_metrics;
}

void TPainterCanvas::applyPen()
{
    // The pixel rules below hold only for aliased drawing.
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    // Wide pens end round, as the classic canvas's wide pens did, so that border lines
    // meeting at a corner close it. A thin square-capped line sets both its end pixels
    // (a flat cap leaves out one, depending on the direction); lineTo shortens it itself.
    const int width = std::max(m_penWidth, 1);
    const Qt::PenCapStyle cap = m_penWidth > 1 ? Qt::RoundCap : Qt::SquareCap;
    // Drawings set the same pen for thousands of lines in a row; the painter's own pen is
    // asked, since texts and ellipses set theirs on it too.
    const QPen& current = m_painter.pen();
    if (current.style() == Qt::SolidLine && current.width() == width && current.capStyle() == cap
        && current.joinStyle() == Qt::MiterJoin && current.brush().style() == Qt::SolidPattern
        && current.color() == m_penColour && !current.isCosmetic())
        return;
    m_painter.setPen(QPen(m_penColour, width, Qt::SolidLine, cap, Qt::MiterJoin));
}

void TPainterCanvas::lineTo(int x, int y)
{
    const QPoint from = m_penPos;
    const QPoint to(x, y);
    m_penPos = to;
    if (from == to)
        return;
    applyPen();
    if (m_penWidth > 1) {
        m_painter.drawLine(from, to);
        return;
    }
    // QPainter sets both end pixels of a thin line; the end pixel stays out here. The last
    // pixel drawn is one step short along the longer axis.
    const int dx = to.x() - from.x(), dy = to.y() - from.y();
    const int steps = std::max(std::abs(dx), std::abs(dy));
    const auto shorten = [steps](int d) {
        const long long scaled = static_cast<long long>(d) * (steps - 1);
        // Round half away from zero so a diagonal stays a diagonal.
        return int(scaled >= 0 ? (2 * scaled + steps) / (2 * steps) : -((-2 * scaled + steps) / (2 * steps)));
    };
    const QPoint last = from + QPoint(shorten(dx), shorten(dy));
    if (last == from)
        m_painter.drawPoint(from);
    else
        m_painter.drawLine(from, last);
}

void TPainterCanvas::rectangle(int x1, int y1, int x2, int y2)
{
    if (x2 <= x1 || y2 <= y1)
        return;
    applyPen();
    if (m_brushSolid) {
        // Drawings fill thousands of rectangles in a few colours; a brush made anew each
        // time allocates each time.
        if (m_fillBrush.color() != m_brushColour)
            m_fillBrush = QBrush(m_brushColour);
        m_painter.setBrush(m_fillBrush);
    } else {
        m_painter.setBrush(Qt::NoBrush);
    }
    // A stroked QRect covers its width plus one pixel: x1 .. x2 - 1 here.
    m_painter.drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
    m_painter.setBrush(Qt::NoBrush);
}

void TPainterCanvas::fillRect(const QRect& rect)
{
    m_painter.fillRect(rect, m_brushColour);
}

void TPainterCanvas::textOut(int x, int y, const QString& text)
{
    if (text.isEmpty())
        return;
    m_painter.setFont(qfont());
    const QFontMetrics& fm = metrics();
    // An opaque brush paints the text's cell first, as the classic canvas did.
    if (m_brushSolid)
        m_painter.fillRect(QRect(x, y, textWidth(text), fm.height()), m_brushColour);
    m_painter.setPen(QPen(m_font.colour));
    if (drawsOnBitmap(text)) {
        // A bitmap's drawings write the same few texts (second numbers, durations) thousands
        // of times; shaping each anew costs more than painting it. A static text is placed
        // by the top-left corner of its cell.
        auto it = m_staticTexts.find(text);
        if (it == m_staticTexts.end()) {
            if (m_staticTexts.size() >= kMaxCachedTexts)
                m_staticTexts.clear();
            QStaticText laidOut(text);
            laidOut.setTextFormat(Qt::PlainText);
            laidOut.setPerformanceHint(QStaticText::AggressiveCaching);
            laidOut.prepare(QTransform(), qfont());
            it = m_staticTexts.insert(text, laidOut);
        }
        m_painter.drawStaticText(QPoint(x, y), *it);
        return;
    }
    // QPainter places text by its baseline: the cell's top lies one ascent above it.
    m_painter.drawText(QPoint(x, y + fm.ascent()), text);
}

bool TPainterCanvas::drawsOnBitmap(const QString& text) const
{
    const QPaintEngine* engine = m_painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return false;
    // A static text breaks lines and expands tabs, which drawText at a point does not.
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    });
}

int TPainterCanvas::textWidth(const QString& text) const
{
    const QFontMetrics& fm = metrics();
    // Drawings measure the same few texts (second numbers, durations) thousands of times,
    // and each measurement shapes the text anew.
    auto it = m_widths.constFind(text);
    if (it == m_widths.constEnd()) {
        if (m_widths.size() >= kMaxCachedWidths)
            m_widths.clear();
        it = m_widths.insert(text, fm.horizontalAdvance(text));
    }
    return *it;
}

int TPainterCanvas::textHeight(const QString&) const
{
    return metrics().height();
}

void TPainterCanvas::stretchDraw(const QRect& rect, const QImage& picture)
{
    if (rect.isEmpty() || picture.isNull())
        return;
    m_painter.drawImage(rect, picture);
}

void TPainterCanvas::stretchDraw(const QRect& rect, const LogoPicture& picture)
{
    picture.paint(m_painter, QRectF(rect));
}
