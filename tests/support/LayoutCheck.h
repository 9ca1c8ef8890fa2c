#pragma once
// Looks at a shown window as a reader would: every text a control carries fits the room the
// control gives it, no two visible sibling controls lie over each other, every control lies
// inside its parent, a unit stands beside its number, what a widget names as to be seen lies
// in view, a list shows its lines whole, and the window fits a small laptop screen; apart from
// that, whether the title bar shows the caption whole.

#include <QString>
#include <QStringList>

class QWidget;

namespace Graphics2D {
class DrawingArea;
}

namespace kvtest {

// The screen every top-level window must fit.
constexpr int kSmallScreenWidth = 1366;
constexpr int kSmallScreenHeight = 768;
// What a title bar takes beside the caption: the window's icon, the close, maximise and
// minimise buttons and the margins, at 96 dpi.
constexpr int kTitleBarRoom = 110;

// One line per fault found in the window, naming the control by its object name (or its
// class and text when it has none) and the sizes concerned; empty when the window is fine.
QStringList layoutFaults(QWidget* window);

// A window manager draws the caption in the title bar beside the window's icon and its
// buttons and cuts what does not fit: the fault when the window's caption is cut, else empty.
QString captionFault(const QWidget* window);

// The same for a picture a window draws on a sheet of its own (the analysis of a printout):
// texts that run into each other or stand closer than half a blank, and texts that reach
// off the sheet. The sheet is drawn once more for this, as it draws itself.
QStringList drawingFaults(Graphics2D::DrawingArea& area);

} // namespace kvtest
