#include "printout/TrafficLight.h"

namespace Graphics2D {

RectangleTrafficLight::RectangleTrafficLight() = default;
RectangleTrafficLight::RectangleTrafficLight(double fromX, double fromY, double toX, double toY)
    : GraphicGroupBase(fromX, fromY, toX, toY)
{
}
RectangleTrafficLight::~RectangleTrafficLight() = default;
void RectangleTrafficLight::Draw(DrawingArea* area) { GraphicGroupBase::Draw(area); }
void RectangleTrafficLight::OnPositionChanged() {}
void RectangleTrafficLight::setLightType(TrafficLightType type) { m_TrafficLightType = type; }
QString RectangleTrafficLight::getLightTypeAsString() const { return {}; }
void RectangleTrafficLight::setLightTypeAsString(const QString&) {}
TColor RectangleTrafficLight::getColor(TrafficLightType, UpDownText) { return clWhite; }
void RectangleTrafficLight::setStartText(Text* text) { m_pStartText.reset(text); }
void RectangleTrafficLight::setEndText(Text* text) { m_pEndText.reset(text); }
void RectangleTrafficLight::setCenterText(Text* text) { m_pCenterText.reset(text); }

TrafficLightBar::TrafficLightBar(int index, double fromX, double fromY, double toX, double toY)
    : GraphicGroupBase(fromX, fromY, toX, toY), m_index(index)
{
}
void TrafficLightBar::OnPositionChanged() { Clear(); }
void TrafficLightBar::UpdateData(XScale*) {}
void TrafficLightBar::AddTrafficLight(double, double, double, double, const QString&, int, int, int) {}
void TrafficLightBar::AddDetector(double, double, double, double, bool) {}
int TrafficLightBar::getDisplayTime(const DisplayDataPhase*) const { return -1; }

} // namespace Graphics2D
