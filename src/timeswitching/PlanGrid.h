#pragma once
// What the grids of the time-switching editors share: a list grid with one header row and
// whole-row selection, cells painted as the editors paint them (header in button face,
// chosen row aqua, a row with a fault red, else white; texts by their top-left corner), and
// the menu items "Plan 1" .. "Plan 10" captioned with the plans' names.

#include <QColor>
#include <QString>

#include <functional>
#include <initializer_list>
#include <vector>

class QAction;
class QMenu;
class QPainter;
class QRect;
class QWidget;
class TDrawGrid;

namespace PlanGrid {

// A grid of the column widths, one header row and the data rows, no fixed column, sized to
// show all rows (or the given number) without scrolling sideways.
TDrawGrid* make(QWidget* parent, const char* name, std::initializer_list<int> widths, int dataRows, int rowHeight,
                int visibleRows = -1);

enum class Zeile { Normal, Gewaehlt, Fehler };
// Fills a cell: the header row in button face, data rows by their state.
void fill(QPainter& painter, const QRect& rect, bool header, Zeile zeile, const QColor& buttonFace);
// Paints the header cell with its heading when row is 0; false for a data row.
bool kopf(QPainter& painter, int row, const QRect& rect, const QString& heading, const QColor& buttonFace);
// The text centred in the cell's width, one pixel below its top.
void TextZentriert(QPainter& painter, const QString& text, const QRect& rect);
// The text five pixels from the cell's left, one below its top.
void TextLinks(QPainter& painter, const QString& text, const QRect& rect);

// Ten plan items appended to the menu, named name1 .. name10, each running onPlan(i) with
// i = 0..9; returned in plan order.
std::vector<QAction*> planItems(QMenu* menu, const QString& name, const std::function<void(int)>& onPlan);
// Captions them with text id ("Plan {1}") and the plan's name in parentheses.
void planCaptions(const std::vector<QAction*>& items, int textId, const std::function<QString(int)>& nameKlammer);
// The menu at the mouse, or at the grid's current cell when a key asked for it.
void popup(QMenu* menu, const TDrawGrid& grid);

// A menu action of the form with the object name.
QAction* action(QMenu* menu, const char* name, const QString& text);

// The way out of the holiday and special-date editors. While an entry names a day plan
// without data no close passes: the message is shown and both flags are cleared. Otherwise a
// close by "Abbrechen" passes, one by "Ok" when okPasst says so, and any other, after a
// change (geaendert), asks whether to take the data over and runs ok on "Ja".
void closeQuery(bool& CanClose, bool gesperrt, int sperrText, bool& Okged, bool& Abged, bool geaendert,
                const std::function<bool()>& okPasst, const std::function<void()>& ok);

} // namespace PlanGrid
