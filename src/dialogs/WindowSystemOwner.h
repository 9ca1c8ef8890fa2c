#pragma once
// Tells the window system which window owns a top-level window. Qt hands its transient
// parent to X11 only for dialogs and tool windows and takes it away again whenever a plain
// window is shown; a window manager then stacks the editors like any other window, and a
// click on the main window buries them. This writes the owner itself after every showing.

class QWindow;

namespace WindowSystemOwner {

// From now on the window's owner in the window system follows its transient parent.
void follow(QWindow* window);

} // namespace WindowSystemOwner
