/*
 * Each handler asks erlaubt() first: a permitted event goes on to QTabBar, a refused one is
 * accepted, so Qt does not pass it up to the parent widget.
 */
#include "functions/TabSperre.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

void TTabSperre::mousePressEvent(QMouseEvent* event)
{
    if (erlaubt())
        QTabBar::mousePressEvent(event);
    else
        event->accept();
}

void TTabSperre::keyPressEvent(QKeyEvent* event)
{
    if (erlaubt())
        QTabBar::keyPressEvent(event);
    else
        event->accept();
}

void TTabSperre::wheelEvent(QWheelEvent* event)
{
    if (erlaubt())
        QTabBar::wheelEvent(event);
    else
        event->accept();
}
