/*
 * Turns a sheet measured in millimetres into a bitmap shown by a QLabel, and holds the behaviour
 * shared by the elements placed on it. A change of scale, zoom or sheet size runs through
 * UpdateMetric, which fits the bitmap and then calls Redraw; changing an element or the display
 * list repaints nothing until Redraw is called. During a redraw the elements fetch their target
 * through getCanvas, and DrawOn sends the same elements to another canvas by redirecting that one
 * call. A single painter serves the bitmap's canvas, so it has to be ended before the bitmap is
 * replaced, swapped or handed to the label.
 */
#include "printout/Graphics2D.h"

#include "widgets/TColor.h"
#include "printing/Canvas.h"

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Graphics2D {

namespace {

// The bitmap claims 72 dots per inch, so that a canvas font size in points is a size in
// bitmap pixels: the area sizes its fonts in pixels, whatever the sheet's resolution.
constexpr int kPointsPerInch = 72;
// Qt stores the resolution per metre: 72 / 0.0254 is 2834.6, rounded to 2835.
const int kDotsPerMeterForPoints = qRound(kPointsPerInch / 0.0254);

double screenDotsPerInch()
{
    // Without a primary screen the scale falls back to 96 dots per inch, so it never becomes zero
    // for that reason.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

// Undoes a painter's begin on every way out of a redraw, an element's exception included.
class PaintingGuard {
public:
    explicit PaintingGuard(QPainter& painter) : m_painter(painter) {}
    ~PaintingGuard()
    {
        if (m_painter.isActive())
            m_painter.end();
    }
    PaintingGuard(const PaintingGuard&) = delete;
    PaintingGuard& operator=(const PaintingGuard&) = delete;

private:
    QPainter& m_painter;
};

} // namespace

QColor toQColor(TColor color)
{
    return TColors::toQColor(color);
}

int canvasFontSize(int fontHeight)
{
    // A height of -11 is already in pixels and gives 11; a point size of 8 on a 96 dpi screen
    // gives 8 * 96 / 72 = 10.67, rounded to 11.
    if (fontHeight < 0)
        return -fontHeight;
    // A point size means the screen's points, as on any bitmap canvas.
    return static_cast<int>(std::lround(fontHeight * screenDotsPerInch() / kPointsPerInch));
}

DrawingArea::DrawingArea()
    : m_pDoubleBufferBitmap(std::make_unique<QImage>()), m_PixelPerMM(screenPixelPerMM()),
      m_pDefaultBrush(std::make_unique<Brush>()), m_pDefaultPen(std::make_unique<Pen>()),
      m_pDefaultFont(std::make_unique<Font>()), m_pSpareBitmap(std::make_unique<QImage>()),
      m_painter(std::make_unique<QPainter>()),
      m_canvas(std::make_unique<TPainterCanvas>(*m_painter))
{
    // At 96 dpi the default 100 mm make 377.95 pixels, truncated to 377. No label is set yet, so
    // sizing the bitmap is enough and no redraw is needed.
    resizeBitmap(static_cast<int>(m_Width * m_PixelPerMM), static_cast<int>(m_Height * m_PixelPerMM));
}

DrawingArea::~DrawingArea()
{
    endPainting();
    Clear();
}

double DrawingArea::screenPixelsPerInch()
{
    return screenDotsPerInch();
}

double DrawingArea::screenPixelPerMM()
{
    return screenDotsPerInch() / 25.4;
}

void DrawingArea::setImage(QLabel* image)
{
    m_pImage = image;
    // The label is borrowed, never deleted here. It stays empty until the next Redraw gives it a
    // picture.
    if (m_pImage)
        m_pImage->setPixmap(QPixmap());
}

void DrawingArea::setPixelPerMM(double pixelPerMM)
{
    m_PixelPerMM = pixelPerMM;
    UpdateMetric();
}

void DrawingArea::setZoomFactor(double zoom)
{
    m_ZoomFactor = std::clamp(zoom, 0.1, 4.0);
    UpdateMetric();
}

void DrawingArea::setWidth(double width)
{
    m_Width = width;
    UpdateMetric();
}

void DrawingArea::setHeight(double height)
{
    m_Height = height;
    UpdateMetric();
}

ICanvas* DrawingArea::getCanvas()
{
    // While DrawOn runs, the elements must reach the foreign canvas and the bitmap must stay
    // untouched. Otherwise painting is opened on demand, so texts can be measured outside a
    // redraw; the painter then stays open until a redraw, a resize or the destructor ends it.
    if (m_pOtherCanvas)
        return m_pOtherCanvas;
    beginPainting();
    return m_canvas.get();
}

const QImage& DrawingArea::getBitmap() const
{
    return *m_pDoubleBufferBitmap;
}

void DrawingArea::AddElement(IGraphic* element)
{
    if (element)
        m_DisplayList.push_back(element);
}

void DrawingArea::Clear()
{
    for (IGraphic* element : m_DisplayList)
        delete element;
    m_DisplayList.clear();
}

double DrawingArea::MMToPixel(double mm, int minPixel) const
{
    // Only a zoom above 1 enlarges the drawing itself; up to 1 the sheet is drawn at full scale
    // and the label shrinks the picture. There minPixel keeps thin things visible: 0.1 mm at 96
    // dpi is 0.38 pixels, raised to 1 when minPixel is 1.
    if (m_ZoomFactor > 1.0) {
        const double pixel = mm * m_PixelPerMM * m_ZoomFactor;
        return pixel < 1.0 ? 1.0 : pixel;
    }
    const double pixel = mm * m_PixelPerMM;
    if (minPixel > 0 && pixel < minPixel)
        return minPixel;
    return pixel;
}

double DrawingArea::PixelToMM(int pixel) const
{
    // Written as a negated comparison so that NaN is caught along with zero and negative scales
    // before the division.
    if (!(m_PixelPerMM > 0))
        return 0;
    if (m_ZoomFactor > 1.0)
        return pixel / (m_PixelPerMM * m_ZoomFactor);
    return pixel / m_PixelPerMM;
}

QSize DrawingArea::imageSize() const
{
    const QSize bitmap = m_pDoubleBufferBitmap->size();
    // Above 1 the bitmap already contains the zoom, so applying it again would enlarge the label
    // twice. At 0.5 a bitmap 377 pixels wide gives a label of 188.
    if (m_ZoomFactor > 1.0)
        return bitmap;
    return QSize(static_cast<int>(bitmap.width() * m_ZoomFactor), static_cast<int>(bitmap.height() * m_ZoomFactor));
}

QSize DrawingArea::sheetPixels() const
{
    const double scale = m_ZoomFactor > 1.0 ? m_PixelPerMM * m_ZoomFactor : m_PixelPerMM;
    return QSize(std::max(static_cast<int>(m_Width * scale), 0), std::max(static_cast<int>(m_Height * scale), 0));
}

void DrawingArea::setDrawsElsewhere(bool elsewhere)
{
    m_bDrawsElsewhere = elsewhere;
    UpdateMetric();
}

void DrawingArea::UpdateMetric()
{
    // Even a sheet drawn elsewhere needs one pixel, because the painter cannot begin on an empty
    // bitmap. The bitmap is resized before the label, since imageSize reads the bitmap's size.
    const QSize sheet = m_bDrawsElsewhere ? QSize(1, 1) : sheetPixels();
    resizeBitmap(sheet.width(), sheet.height());
    if (m_pImage)
        m_pImage->resize(imageSize());
    Redraw();
}

void DrawingArea::resizeBitmap(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    // An unchanged size keeps the bitmap, its contents and the spare, so a zoom change below 1
    // allocates nothing here.
    if (m_pDoubleBufferBitmap->width() == width && m_pDoubleBufferBitmap->height() == height)
        return;
    // The painter must let go of the bitmap before its pixels are replaced. The spare has the old
    // size and is dropped as well.
    endPainting();
    *m_pSpareBitmap = QImage();
    *m_pDoubleBufferBitmap = QImage(width, height, QImage::Format_RGB32);
    // A width or height of zero yields a null image; Redraw and beginPainting both check for that
    // and do nothing.
    if (!m_pDoubleBufferBitmap->isNull()) {
        m_pDoubleBufferBitmap->setDotsPerMeterX(kDotsPerMeterForPoints);
        m_pDoubleBufferBitmap->setDotsPerMeterY(kDotsPerMeterForPoints);
        m_pDoubleBufferBitmap->fill(toQColor(m_pDefaultBrush->Color));
    }
}

void DrawingArea::takeUnsharedBitmap()
{
    // The image control's picture shares the pixels of the last bitmap shown, and painting
    // into a shared bitmap copies it first. So every redraw paints into the bitmap of the
    // redraw before, which the picture has let go by now.
    if (m_pDoubleBufferBitmap->isDetached())
        return;
    endPainting();
    // The bitmap last shown becomes the spare and the older one comes back for painting. It is
    // reused only if its size matches and nobody else still holds its pixels; on the first swap
    // after a resize the spare is empty, so a new bitmap is made.
    std::swap(*m_pDoubleBufferBitmap, *m_pSpareBitmap);
    if (m_pDoubleBufferBitmap->size() == m_pSpareBitmap->size() && m_pDoubleBufferBitmap->isDetached())
        return;
    *m_pDoubleBufferBitmap = QImage(m_pSpareBitmap->size(), QImage::Format_RGB32);
    // A new image starts with the screen's resolution and undefined pixels. The resolution is set
    // here so that fonts keep their size; the pixels are left to the background fill in Redraw.
    m_pDoubleBufferBitmap->setDotsPerMeterX(kDotsPerMeterForPoints);
    m_pDoubleBufferBitmap->setDotsPerMeterY(kDotsPerMeterForPoints);
}

void DrawingArea::beginPainting()
{
    // Does nothing when painting is already open, so it can be called before each use of the
    // canvas.
    if (!m_painter->isActive() && !m_pDoubleBufferBitmap->isNull())
        m_painter->begin(m_pDoubleBufferBitmap.get());
}

void DrawingArea::endPainting()
{
    if (m_painter->isActive())
        m_painter->end();
}

void DrawingArea::applyDefaults(ICanvas& canvas)
{
    // Both sizes are recalculated for the current scale on each pass, replacing whatever the owner
    // set in these two fields. Elements that leave their pen width or font size open read them
    // back, so this must run before the elements draw. At 96 dpi and zoom 1 the pen becomes 1
    // pixel and the font height -11.
    m_pDefaultPen->Width = static_cast<int>(MMToPixel(0.1, 1));
    m_pDefaultFont->Height = static_cast<int>(-MMToPixel(3.0, 0));
    canvas.setBrushColour(toQColor(m_pDefaultBrush->Color));
    canvas.setBrushSolid(m_pDefaultBrush->Style == bsSolid);
    canvas.setPenColour(toQColor(m_pDefaultPen->Color));
    canvas.setPenWidth(m_pDefaultPen->Width);
    CanvasFont font;
    font.name = m_pDefaultFont->Name;
    font.size = canvasFontSize(m_pDefaultFont->Height);
    font.colour = toQColor(m_pDefaultFont->Color);
    canvas.setFont(font);
}

void DrawingArea::thresholdToBlackWhite()
{
    QImage& bitmap = *m_pDoubleBufferBitmap;
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
    for (int y = 0; y < bitmap.height(); ++y) {
        // Reading a row as QRgb relies on the bitmap being Format_RGB32, with four bytes per
        // pixel.
        auto* row = reinterpret_cast<QRgb*>(bitmap.scanLine(y));
        for (int x = 0; x < bitmap.width(); ++x)
            row[x] = qGray(row[x]) < 128 ? black : white;
    }
}

void DrawingArea::Redraw()
{
    if (!m_pImage || m_pDoubleBufferBitmap->isNull())
        return;
    takeUnsharedBitmap();
    {
        // The inner block ends the painter before the pixels are thresholded and passed to the
        // label, and also when an element throws.
        PaintingGuard guard(*m_painter);
        beginPainting();
        applyDefaults(*m_canvas);
        m_canvas->fillRect(QRect(0, 0, m_pDoubleBufferBitmap->width(), m_pDoubleBufferBitmap->height()));
        for (IGraphic* element : m_DisplayList)
            if (element)
                element->Draw(this);
    }
    // Colours are drawn in full and reduced afterwards, so that a pale fill becomes white
    // and a saturated one black, as on a monochrome bitmap.
    if (m_bDrawBlackWhite)
        thresholdToBlackWhite();
    // Below zoom 1 the label is smaller than the bitmap and has to scale it; from 1 upward both
    // have the same size.
    m_pImage->setScaledContents(m_ZoomFactor < 1.0);
    m_pImage->setPixmap(QPixmap::fromImage(*m_pDoubleBufferBitmap));
    m_pImage->resize(imageSize());
}

void DrawingArea::DrawOn(ICanvas& canvas)
{
    m_pOtherCanvas = &canvas;
    // Resets the redirection when the scope is left, by an exception too; otherwise getCanvas
    // would keep returning a canvas that may no longer exist.
    struct Back {
        ICanvas*& other;
        ~Back() { other = nullptr; }
    } back{m_pOtherCanvas};
    applyDefaults(canvas);
    for (IGraphic* element : m_DisplayList)
        if (element)
            element->Draw(this);
}

void DrawingArea::paintEllipse(int x1, int y1, int x2, int y2)
{
    // This paints with the bitmap's painter directly, so nothing can be drawn on a foreign canvas.
    // An empty or reversed box draws nothing.
    if (x2 <= x1 || y2 <= y1 || m_pOtherCanvas)
        return;
    beginPainting();
    if (!m_painter->isActive())
        return;
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    const int width = m_canvas->penWidth();
    // Pen and brush are taken from the canvas's state, where InitDraw put them, because the
    // painter's own may differ.
    m_painter->setPen(QPen(m_canvas->penColour(), std::max(width, 1)));
    m_painter->setBrush(m_canvas->brushSolid() ? QBrush(m_canvas->brushColour()) : QBrush(Qt::NoBrush));
    // Inside the bounding box without its right and bottom edge, as a rectangle.
    m_painter->drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
    m_painter->setBrush(Qt::NoBrush);
}

GraphicBase::GraphicBase(double startX, double startY) : m_startX(startX), m_startY(startY) {}

void GraphicBase::Draw(DrawingArea* area)
{
    InitDraw(area);
}

void GraphicBase::InitDraw(DrawingArea* area)
{
    if (!area)
        return;
    ICanvas* canvas = area->getCanvas();
    // In black-and-white mode an element without a colour of its own for that mode takes the
    // area's default, not its normal brush colour. The default is resolved before toQColor, since
    // clDefault is a marker and no colour.
    TColor brush = area->getDrawBlackWhite() ? m_BrushColorBW : m_BrushColor;
    if (brush == clDefault)
        brush = area->getDefaultBrush()->Color;
    const QColor brushColour = toQColor(brush);
    if (canvas->brushColour() != brushColour)
        canvas->setBrushColour(brushColour);
    const bool solid = m_BrushStyle == bsSolid;
    if (canvas->brushSolid() != solid)
        canvas->setBrushSolid(solid);
    const QColor penColour = toQColor(m_PenColor == clDefault ? area->getDefaultPen()->Color : m_PenColor);
    if (canvas->penColour() != penColour)
        canvas->setPenColour(penColour);
    // The default width is already in pixels, while an element's own width is in millimetres and
    // never falls below one pixel.
    const int penWidth = m_PenWidth == DefaultSize ? area->getDefaultPen()->Width
                                                   : static_cast<int>(area->MMToPixel(m_PenWidth, 1));
    if (canvas->penWidth() != penWidth)
        canvas->setPenWidth(penWidth);
}

void GraphicBase::OnPositionChanged() {}

void GraphicBase::setStartX(double x)
{
    m_startX = x;
    OnPositionChanged();
}

void GraphicBase::setStartY(double y)
{
    m_startY = y;
    OnPositionChanged();
}

void GraphicBase::SetStart(double x, double y)
{
    // Both coordinates are stored before the single notification, so a composite element never
    // lays itself out from a half-moved position.
    m_startX = x;
    m_startY = y;
    OnPositionChanged();
}

GraphicBase2Points::GraphicBase2Points(double fromX, double fromY, double toX, double toY)
    : GraphicBase(fromX, fromY), m_toX(toX), m_toY(toY)
{
}

void GraphicBase2Points::setToX(double x)
{
    m_toX = x;
    OnPositionChanged();
}

void GraphicBase2Points::setToY(double y)
{
    m_toY = y;
    OnPositionChanged();
}

void GraphicBase2Points::SetTo(double x, double y)
{
    m_toX = x;
    m_toY = y;
    OnPositionChanged();
}

void GraphicBase2Points::SetFromTo(double fromX, double fromY, double toX, double toY)
{
    // The end point goes in first because SetStart sends the notification, which must find all
    // four values in place.
    m_toX = toX;
    m_toY = toY;
    SetStart(fromX, fromY);
}

void GraphicBase2Points::SetFromToDelta(double fromX, double fromY, double deltaX, double deltaY)
{
    SetFromTo(fromX, fromY, fromX + deltaX, fromY + deltaY);
}

GraphicGroupBase::GraphicGroupBase(double fromX, double fromY, double toX, double toY)
    : GraphicBase2Points(fromX, fromY, toX, toY)
{
}

GraphicGroupBase::~GraphicGroupBase()
{
    Clear();
}

void GraphicGroupBase::Draw(DrawingArea* area)
{
    // The group applies no brush or pen of its own; each child sets what it needs, and later
    // children paint over earlier ones.
    if (!m_Visible)
        return;
    for (IGraphic* element : m_DisplayList)
        if (element)
            element->Draw(area);
}

void GraphicGroupBase::AddElement(IGraphic* element)
{
    if (element)
        m_DisplayList.push_back(element);
}

void GraphicGroupBase::Clear()
{
    // Emptied before the children go, so that a child's destructor never finds itself.
    DisplayList children;
    children.swap(m_DisplayList);
    for (IGraphic* element : children)
        delete element;
    // The storage is kept for the next filling: bars are emptied and refilled on every
    // recalculation.
    if (m_DisplayList.empty()) {
        // The emptied vector is swapped back only if nothing was added while the children were
        // being deleted, so such additions are not lost.
        children.clear();
        children.swap(m_DisplayList);
    }
}

IGraphic* GraphicGroupBase::getElement(std::uint64_t index) const
{
    return index < m_DisplayList.size() ? m_DisplayList[index] : nullptr;
}

} // namespace Graphics2D
