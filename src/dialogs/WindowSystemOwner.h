#pragma once
// Tells the window system which window owns a top-level window. Qt hands its transient
// parent to X11 only for dialogs and tool windows and takes it away again whenever a plain
// window is shown; a window manager then stacks the editors like any other window, and a
// click on the main window buries them. This writes the owner itself after every showing.

class QWindow;

namespace WindowSystemOwner {

// From now on the window's owner in the window system follows its transient parent.
void follow(QWindow* window);

// Until released, the window system's owner is this one whatever the transient parent is:
// Qt's transient parent also decides which windows a modal dialog blocks, and a window taken
// out of that block must not lose its place above its owner.
void hold(QWindow* window, QWindow* owner);
void release(QWindow* window);

} // namespace WindowSystemOwner
