/*
 * Keeps no lit flag: the shape's fill colour is the state.
 */
#include "ShapeLight.h"

#include "Shape.h"

ShapeLight::ShapeLight(TShape* shape) : m_pShape(shape) {}

bool ShapeLight::getOn() const
{
    if (!m_pShape)
        return false;
    return m_pShape->brushColor().rgba() == m_ColorOn.rgba();
}

void ShapeLight::setOn(bool on)
{
    if (!m_pShape)
        return;
    m_pShape->setBrushColor(on && !m_bDisabled ? m_ColorOn : m_ColorOff);
}

void ShapeLight::setDisabled(bool disabled)
{
    // Set before setOn, so a lit lamp turns dark on disabling; enabling does not light it again.
    m_bDisabled = disabled;
    if (getOn())
        setOn(true);
}
