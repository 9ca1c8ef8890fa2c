#pragma once
// What the window manager says of the program's windows on the X display: the frame it put
// around one, and the order it stacks them in. Asked of the X server, not of Qt, whose frame
// margins are measured once and go stale when a loaded window manager moves a client later.

#include <QRect>
#include <QStringList>

#include <optional>

class QWidget;

namespace kvtest {

// The frame around the window from its _NET_FRAME_EXTENTS; empty while there is none.
std::optional<QRect> rahmenVon(QWidget* w);
// Shown, and framed within a minute: a loaded machine's window manager may take its time.
bool wirdGerahmt(QWidget* w);
// The stacking order the window manager keeps, bottom to top, as X window ids.
QStringList stapel();
// The window stands above the main window in that order.
bool ueberHaupt(QWidget* w);
// The X window id of the window's owner from its WM_TRANSIENT_FOR; empty without one.
QString besitzerVon(QWidget* w);

} // namespace kvtest
