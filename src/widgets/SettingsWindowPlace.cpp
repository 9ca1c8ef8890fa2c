// The window-place part of TSettings: it needs widgets, so it is built with the forms.

#include "common/Settings.h"

#include "common/SettingsKeys.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

enum StoredState { StateNormal = 0, StateMinimized = 1, StateMaximized = 2 };

int storedState(Qt::WindowStates states)
{
    if (states & Qt::WindowMinimized)
        return StateMinimized;
    if (states & Qt::WindowMaximized)
        return StateMaximized;
    return StateNormal;
}

Qt::WindowStates windowStates(int stored)
{
    switch (stored) {
    case StateMinimized:
        return Qt::WindowMinimized;
    case StateMaximized:
        return Qt::WindowMaximized;
    default:
        return Qt::WindowNoState;
    }
}

// A window the user can resize; a fixed one keeps its design size.
bool sizeable(const QWidget* window) { return window->minimumSize() != window->maximumSize(); }

// The place of the window in its normal state: the frame's top-left corner and the size,
// also while it is maximized or minimized.
QRect normalPlace(const QWidget* window)
{
    if (!(window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        return QRect(window->pos(), window->size());
    const QRect normal = window->normalGeometry();
    if (!normal.isValid())
        return QRect(window->pos(), window->size());
    const QPoint frameOffset = window->geometry().topLeft() - window->frameGeometry().topLeft();
    return QRect(normal.topLeft() - frameOffset, normal.size());
}

} // namespace

QString TSettings::getKey(QWidget* window) const
{
    if (!window)
        return {};
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen ? screen->virtualGeometry() : QRect();
    return window->objectName() + u'-' + QString::number(desktop.width()) + u'x'
           + QString::number(desktop.height());
}

void TSettings::ReadPosition(QWidget* window)
{
    if (!window)
        return;
    const QString key = getKey(window);
    window->setWindowState(Qt::WindowNoState);
    const int top = ReadInteger(key + SettingsKeys::PlaceTop, window->pos().y());
    const int left = ReadInteger(key + SettingsKeys::PlaceLeft, window->pos().x());
    window->move(left, top);
    if (sizeable(window)) {
        const int width = ReadInteger(key + SettingsKeys::PlaceWidth, window->width());
        const int height = ReadInteger(key + SettingsKeys::PlaceHeight, window->height());
        window->resize(width, height);
    }
    window->setWindowState(windowStates(ReadInteger(key + SettingsKeys::PlaceState, StateNormal)));
}

void TSettings::WritePosition(QWidget* window)
{
    if (!window)
        return;
    const QString key = getKey(window);
    const QRect place = normalPlace(window);
    WriteInteger(key + SettingsKeys::PlaceTop, place.top());
    WriteInteger(key + SettingsKeys::PlaceLeft, place.left());
    WriteInteger(key + SettingsKeys::PlaceWidth, place.width());
    WriteInteger(key + SettingsKeys::PlaceHeight, place.height());
    WriteInteger(key + SettingsKeys::PlaceState, storedState(window->windowState()));
}
