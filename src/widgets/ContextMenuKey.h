#pragma once
// The keys that open a context menu where the keyboard stands, as a right click does where the
// pointer stands: the Menu key and Shift+F10. The desktop turns neither into a context-menu
// event on every platform, so the views that offer a menu ask for them themselves.

#include <QPoint>

class QAbstractItemView;
class QApplication;
class QKeyEvent;
class QObject;

namespace ContextMenuKey {

bool matches(const QKeyEvent* event);

// Where a menu opened by key for the view's current item appears: below its start, or the
// view's top left corner without a visible current item.
QPoint placeFor(const QAbstractItemView* view);

// Lets the keys open the menu of every focused control that offers one by its menu policy,
// as a right click would, at its current item or below its middle. Grids that report a
// right-button press instead answer the keys themselves. The filter belongs to the
// application; deleting it removes it.
QObject* installFor(QApplication& app);

} // namespace ContextMenuKey
