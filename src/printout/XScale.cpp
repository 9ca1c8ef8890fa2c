#include "printout/XScale.h"

#include "printout/DisplayDataLines.h"

namespace Graphics2D {

XScale::XScale() = default;
XScale::XScale(double fromX, double fromY, double toX, double toY) : GraphicGroupBase(fromX, fromY, toX, toY) {}
void XScale::Draw(DrawingArea* area) { GraphicGroupBase::Draw(area); }
void XScale::InitDraw(DrawingArea* area) { GraphicGroupBase::InitDraw(area); }
void XScale::OnPositionChanged() {}
void XScale::setTickDistance(double distance) { m_TickDistance = distance; }
void XScale::setTickHeight(double height) { m_TickHeight = height; }
XScaleTick* XScale::getTick(std::uint64_t index) const { return index < m_CountTicks ? childTick(index) : nullptr; }
XScaleTick* XScale::childTick(std::uint64_t index) const { return dynamic_cast<XScaleTick*>(getElement(index)); }
void XScale::HideAllTicks() {}
XScaleTick* XScale::nearestTick(double) const { return nullptr; }

XScaleTick::XScaleTick(XScale* parent, std::uint64_t index, double fromX, double fromY, double height)
    : GraphicBase(fromX, fromY), m_pParent(parent), m_MyIndex(index), m_Height(height) {}
XScaleTick::~XScaleTick() = default;
void XScaleTick::Draw(DrawingArea*) {}
void XScaleTick::OnPositionChanged() {}
void XScaleTick::setTickHeightFactor(int factor) { m_TickHeightFactor = factor; }
QString XScaleTick::getText() const { return m_pText ? m_pText->getValue() : QString(); }
void XScaleTick::setText(const QString&) {}
void XScaleTick::setShowValue(bool show) { m_bShowValue = show; }
void XScaleTick::setVisible(bool visible) { m_bVisible = visible; }
void XScaleTick::setDisplayData(DisplayDataPhase* line) { m_pDisplayData = line; }
XScaleTick* XScaleTick::previousTick() const { return nullptr; }

XScaleSelection::XScaleSelection() = default;
void XScaleSelection::Draw(DrawingArea*) {}
void XScaleSelection::InitDraw(DrawingArea* area) { Rectangle::InitDraw(area); }
void XScaleSelection::SetDisplayDataStart(DisplayDataPhase* line) { m_pDisplayDataStart = line; }
void XScaleSelection::SetDisplayDataEnd(DisplayDataPhase* line) { m_pDisplayDataEnd = line; }
void XScaleSelection::CalculateTicks() {}

} // namespace Graphics2D
