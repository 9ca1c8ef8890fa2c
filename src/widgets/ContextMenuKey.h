#pragma once
// The keys that open a context menu where the keyboard stands, as a right click does where the
// pointer stands: the Menu key and Shift+F10. The desktop turns neither into a context-menu
// event on every platform, so the views that offer a menu ask for them themselves.

#include <QPoint>

class QAbstractItemView;
class QKeyEvent;

namespace ContextMenuKey {

bool matches(const QKeyEvent* event);

// Where a menu opened by key for the view's current item appears: below its start, or the
// view's top left corner without a visible current item.
QPoint placeFor(const QAbstractItemView* view);

} // namespace ContextMenuKey
