#pragma once
// What the editor windows share: the common key handling, opening the help and symbol
// documents, memo selection and speed-button switching over a whole window, the focus
// round trip when a window is shown, and the diagonal hatching of grid cells.

#include <QString>

#include <functional>

class ICanvas;
class QColor;
class QKeyEvent;
class QPainter;
class QTabBar;
class TDrawGrid;
class QRect;
class QUrl;
class QWidget;

// The key handler of the editor windows, with Qt key codes: F1 opens the help document,
// F12 gives the main window the focus, F10 becomes 0 (swallowed); other keys stay.
void HelpGrund(int& key);
// The same for a window's key event: true when the key was swallowed and the event is done.
bool HelpGrund(QKeyEvent* event);
// The key handler of the small dialogs: F1 and F10 as above, F12 and the rest stay.
void HelpF1(int& key);
// The same for a window's key event: true when the key was swallowed and the event is done.
bool HelpF1(QKeyEvent* event);

// Moves the focus from the current control to the next and back, after the calling handler
// has returned, so the control sees itself entered again.
void SimTABST();

// The documents beside the program.
QString HilfeFile();
QString BeschreibungFile();
// Opens the document when it exists; a missing one is no error and opens nothing. One that
// exists but that the desktop cannot show is told in a message box.
void Help();
void Beschreibung();

namespace Documents {

// How a document is opened; the default hands it to the desktop when the desktop names a
// program for its type, and is false otherwise. Tests replace it.
using Opener = std::function<bool(const QUrl& url)>;
Opener setOpener(Opener opener);

// Opens the file when it exists as a file; false when it does not or the desktop refused.
bool open(const QString& fileName);

} // namespace Documents

// Selects the whole text of every enabled, visible plain memo of the window.
void SelectAllMemos(QWidget* window);
// Enables or disables every speed button (plain tool button) of the window and sets its
// "tag" property to 1 or 0; other buttons are not touched.
void SetSpeedButtonsEnable(QWidget* window, bool flag);

// Hatches the rectangle with diagonal lines in both directions, `spacing` pixels apart
// horizontally (spacing > 0). The rectangle's right and bottom edges are exclusive, as the
// grids give their cells; lines are drawn without their end pixel. The pen is left as it was.
void DiagCross(ICanvas& canvas, const QRect& rect, const QColor& colour, int spacing);
// The same for a grid cell drawn with a painter.
void DiagCross(QPainter& painter, const QRect& rect, const QColor& colour, int spacing);

// The program tabs of the matrix editors ("TabP"): a click on another tab selects it, then
// changed runs.
QTabBar* MatrixTabs(QWidget* parent, std::function<void()> changed);
// The grid of the 32-group matrix editors ("Grid"): a heading row and column and 32 groups
// each way, 52 by 16 design pixels, no scroll bars.
TDrawGrid* MatrixGrid(QWidget* parent);
// The width of such a grid's heading column: its design width, or more where the corner's
// text ("Von/Nach"), drawn `offset` pixels into the cell in the matrices' cell font, needs it.
int MatrixCornerWidth(const TDrawGrid* grid, const QString& text, int offset, int designWidth);
