// The window-place part of TSettings: it needs widgets, so it is built with the forms.

#include "common/Settings.h"

#include "common/SettingsKeys.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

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

// A place from the settings file as it can be shown on the screens present: no larger than
// the desktop, and moved onto the primary screen when its title bar would lie on none (a
// screen taken away, or a damaged file).
QRect aufDenBildschirmen(int left, int top, int width, int height, QSize minimum)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (screens.isEmpty() || !primary)
        return QRect(left, top, width, height);
    const QRect desktop = primary->virtualGeometry();
    const QSize size(std::clamp(width, std::min(minimum.width(), desktop.width()), desktop.width()),
                     std::clamp(height, std::min(minimum.height(), desktop.height()), desktop.height()));
    // Far outside any desktop the sums below would overflow.
    constexpr int kWeit = 1 << 24;
    const QPoint corner(std::clamp(left, -kWeit, kWeit), std::clamp(top, -kWeit, kWeit));
    const QRect titleBar(corner, QSize(std::min(size.width(), 100), 20));
    for (const QScreen* screen : screens) {
        if (screen->availableGeometry().intersects(titleBar))
            return QRect(corner, size);
    }
    const QRect area = primary->availableGeometry();
    const int x = std::clamp(corner.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width()));
    const int y = std::clamp(corner.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height()));
    return QRect(QPoint(x, y), size);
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
    int width = window->width();
    int height = window->height();
    if (sizeable(window)) {
        width = ReadInteger(key + SettingsKeys::PlaceWidth, width);
        height = ReadInteger(key + SettingsKeys::PlaceHeight, height);
    }
    const QRect place = aufDenBildschirmen(left, top, width, height, window->minimumSize());
    window->move(place.topLeft());
    if (sizeable(window))
        window->resize(place.size());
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
