#include "printout/Graphics2D.h"

#include "printing/Canvas.h"

#include <QImage>
#include <QLabel>
#include <QPainter>

namespace Graphics2D {

DrawingArea::DrawingArea()
    : m_pDoubleBufferBitmap(std::make_unique<QImage>()), m_PixelPerMM(screenPixelPerMM()),
      m_pDefaultBrush(std::make_unique<Brush>()), m_pDefaultPen(std::make_unique<Pen>()),
      m_pDefaultFont(std::make_unique<Font>()), m_painter(std::make_unique<QPainter>()),
      m_canvas(std::make_unique<TPainterCanvas>(*m_painter))
{
}

DrawingArea::~DrawingArea() { Clear(); }

void DrawingArea::setImage(QLabel* image) { m_pImage = image; }
void DrawingArea::setPixelPerMM(double pixelPerMM) { m_PixelPerMM = pixelPerMM; }
void DrawingArea::setZoomFactor(double zoom) { m_ZoomFactor = zoom; }
void DrawingArea::setWidth(double width) { m_Width = width; }
void DrawingArea::setHeight(double height) { m_Height = height; }
ICanvas* DrawingArea::getCanvas() { return m_canvas.get(); }
const QImage& DrawingArea::getBitmap() const { return *m_pDoubleBufferBitmap; }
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
double DrawingArea::MMToPixel(double, int) const { return 0; }
double DrawingArea::PixelToMM(int) const { return 0; }
void DrawingArea::Redraw() {}
double DrawingArea::screenPixelPerMM() { return 96 / 25.4; }
void DrawingArea::UpdateMetric() {}
void DrawingArea::beginPainting() {}
void DrawingArea::endPainting() {}
void DrawingArea::resizeBitmap(int, int) {}
void DrawingArea::applyDefaults() {}
void DrawingArea::thresholdToBlackWhite() {}

GraphicBase::GraphicBase(double startX, double startY) : m_startX(startX), m_startY(startY) {}
void GraphicBase::Draw(DrawingArea* area) { InitDraw(area); }
void GraphicBase::InitDraw(DrawingArea*) {}
void GraphicBase::OnPositionChanged() {}
void GraphicBase::setStartX(double x) { m_startX = x; OnPositionChanged(); }
void GraphicBase::setStartY(double y) { m_startY = y; OnPositionChanged(); }
void GraphicBase::SetStart(double x, double y) { m_startX = x; m_startY = y; OnPositionChanged(); }

GraphicBase2Points::GraphicBase2Points(double fromX, double fromY, double toX, double toY)
    : GraphicBase(fromX, fromY), m_toX(toX), m_toY(toY) {}
void GraphicBase2Points::setToX(double x) { m_toX = x; OnPositionChanged(); }
void GraphicBase2Points::setToY(double y) { m_toY = y; OnPositionChanged(); }
void GraphicBase2Points::SetTo(double x, double y) { m_toX = x; m_toY = y; OnPositionChanged(); }
void GraphicBase2Points::SetFromTo(double fromX, double fromY, double toX, double toY)
{
    m_toX = toX;
    m_toY = toY;
    SetStart(fromX, fromY);
}
void GraphicBase2Points::SetFromToDelta(double fromX, double fromY, double deltaX, double deltaY)
{
    SetFromTo(fromX, fromY, fromX + deltaX, fromY + deltaY);
}

GraphicGroupBase::GraphicGroupBase(double fromX, double fromY, double toX, double toY)
    : GraphicBase2Points(fromX, fromY, toX, toY) {}
GraphicGroupBase::~GraphicGroupBase() { Clear(); }
void GraphicGroupBase::Draw(DrawingArea* area)
{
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
    for (IGraphic* element : m_DisplayList)
        delete element;
    m_DisplayList.clear();
}
IGraphic* GraphicGroupBase::getElement(std::uint64_t index) const
{
    return index < m_DisplayList.size() ? m_DisplayList[index] : nullptr;
}

} // namespace Graphics2D
