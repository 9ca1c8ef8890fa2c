/*
 * Builds the stay-down rules on QToolButton's checked state: a click makes Qt call nextCheckState,
 * and the override decides whether the state moves.
 */
#include "online/SpeedButton.h"

#include <QMouseEvent>

TSpeedButton::TSpeedButton(QWidget* parent) : QToolButton(parent)
{
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
}

void TSpeedButton::setGroupIndex(int index)
{
    m_groupIndex = index;
    if (index == 0)
        setChecked(false);
}

void TSpeedButton::setDown(bool down) { setChecked(down && m_groupIndex != 0); }

void TSpeedButton::nextCheckState()
{
    if (m_groupIndex == 0)
        return;
    if (!isChecked())
        setChecked(true);
    else if (m_allowAllUp)
        setChecked(false);
}

void TSpeedButton::mousePressEvent(QMouseEvent* event)
{
    m_lastModifiers = event->modifiers();
    m_lastButton = event->button();
    QToolButton::mousePressEvent(event);
}

void TSpeedButton::mouseReleaseEvent(QMouseEvent* event)
{
    // Stored before the base call, because that call emits clicked, whose handlers read both
    // values.
    m_lastModifiers = event->modifiers();
    m_lastButton = event->button();
    QToolButton::mouseReleaseEvent(event);
}
