#include "widgets/ContextMenuKey.h"

#include <QAbstractItemView>
#include <QKeyEvent>

namespace ContextMenuKey {

bool matches(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Menu)
        return mods == Qt::NoModifier;
    return event->key() == Qt::Key_F10 && mods == Qt::ShiftModifier;
}

QPoint placeFor(const QAbstractItemView* view)
{
    const QRect item = view->visualRect(view->currentIndex());
    const QRect shown = item.intersected(view->viewport()->rect());
    if (shown.isEmpty())
        return view->viewport()->mapToGlobal(QPoint(0, 0));
    return view->viewport()->mapToGlobal(QPoint(shown.left() + shown.height() / 2, shown.bottom()));
}

} // namespace ContextMenuKey
