#include "printout/Graphics2DElements.h"

namespace Graphics2D {

Line::Line(double fromX, double fromY, double toX, double toY) : GraphicBase2Points(fromX, fromY, toX, toY) {}
void Line::Draw(DrawingArea* area) { InitDraw(area); }

XLine::XLine(double fromX, double fromY, double delta) : GraphicBase(fromX, fromY), m_delta(delta) {}
void XLine::Draw(DrawingArea* area) { InitDraw(area); }

Rectangle::Rectangle(double fromX, double fromY, double toX, double toY) : GraphicBase2Points(fromX, fromY, toX, toY) {}
void Rectangle::Draw(DrawingArea* area) { InitDraw(area); }

Ellipse::Ellipse(double fromX, double fromY, double toX, double toY) : GraphicBase2Points(fromX, fromY, toX, toY) {}
void Ellipse::Draw(DrawingArea* area) { InitDraw(area); }

Text::Text(double startX, double startY, double toX, double toY, const QString& text)
    : GraphicBase2Points(startX, startY, toX, toY), m_Value(text) {}
void Text::Draw(DrawingArea* area) { InitDraw(area); }
void Text::InitDraw(DrawingArea* area) { GraphicBase::InitDraw(area); }

} // namespace Graphics2D
