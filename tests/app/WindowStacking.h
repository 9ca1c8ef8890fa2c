#pragma once
// What the window manager says of the program's windows on the X display: the frame it put
// around one, the order it stacks them in and the owner it keeps for each. Asked of the X
// server on the program's own connection, not of Qt, whose frame margins are measured once and
// go stale when a loaded window manager moves a client later.
//
// The waits here wait for what the window manager or the program reports. A loaded machine
// answers late, never wrongly, so their limit only ends a hang: together the waits of one test
// may run out at most a minute and a half, after which a wait looks once more and gives what
// it finds, so that a faulty run lists its faults before the test program's time ends.

#include <QRect>
#include <QStringList>

#include <functional>
#include <optional>
#include <source_location>

class QWidget;

namespace kvtest {

// Until the condition holds, processing events meanwhile; false if it never came, which it
// tells with the place of the wait.
bool sobald(const std::function<bool()>& bedingung, std::source_location wo = std::source_location::current());
// Until the window is shown on the screen (exposed).
bool wirdGezeigt(QWidget* w, std::source_location wo = std::source_location::current());
// Until the window is the active one, as the user sees it.
bool wirdAktiv(QWidget* w, std::source_location wo = std::source_location::current());
// The window brought to the front and activated as the user's click on its entry in the task
// bar does, through the window manager: the program's own activation may be refused while
// another of its windows had the user's last input. Until it is the active one.
bool nachVorn(QWidget* w, std::source_location wo = std::source_location::current());
// A click on the main window: the window manager raises and activates it. Until the toolkit
// takes the main window or a window it owns as active (a window may take the activation back
// from the main window) and the window manager has done the raise.
bool hauptfensterGeklickt(std::source_location wo = std::source_location::current());
// Until the window manager has done all the program asked of it so far (mapping, raising,
// restacking, owners): a request it answers only after every one it got before, answered;
// the events of what it did are processed.
bool abgeglichen(std::source_location wo = std::source_location::current());

// The frame around the window from its _NET_FRAME_EXTENTS; empty while there is none.
std::optional<QRect> rahmenVon(QWidget* w);
// The same frame around the window's area where the X server has put it, whatever the
// toolkit believes of its place.
std::optional<QRect> rahmenAmServer(QWidget* w);
// Until the window manager has framed the window.
bool wirdGerahmt(QWidget* w, std::source_location wo = std::source_location::current());
// The stacking order the window manager keeps, bottom to top, as X window ids.
QStringList stapel();
// The window stands above the main window in that order.
bool ueberHaupt(QWidget* w);
// The X window id of the window's owner from its WM_TRANSIENT_FOR; empty without one.
QString besitzerVon(QWidget* w);

} // namespace kvtest
