/*
 * Turns a press of the Menu key or Shift+F10 into a context-menu event for the focused control. A
 * filter on the application sees the press before the control does, works out the receiver and the
 * place, sends the event and swallows the key. The key test is a function of its own because
 * TDrawGrid uses it too, in its own key handler.
 */
#include "widgets/ContextMenuKey.h"

#include "widgets/DrawGrid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>

namespace {

class KeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The comparison with the focus widget also makes the cast to QWidget below valid. Without
        // a focus widget the pointer is null, which no watched object equals.
        if (event->type() != QEvent::KeyPress || watched != QApplication::focusWidget())
            return false;
        auto* control = static_cast<QWidget*>(watched);
        const Qt::ContextMenuPolicy policy = control->contextMenuPolicy();
        if ((policy != Qt::CustomContextMenu && policy != Qt::ActionsContextMenu)
            || !ContextMenuKey::matches(static_cast<QKeyEvent*>(event)))
            return false;
        // A view's menu is asked for at its viewport, in the viewport's coordinates.
        QWidget* receiver = control;
        QPoint global = control->mapToGlobal(QPoint(control->width() / 2, control->height()));
        if (auto* view = qobject_cast<QAbstractItemView*>(control)) {
            receiver = view->viewport();
            global = ContextMenuKey::placeFor(view);
        } else if (auto* grid = qobject_cast<TDrawGrid*>(control)) {
            global = grid->keyMenuPos();
        }
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, receiver->mapFromGlobal(global), global);
        QCoreApplication::sendEvent(receiver, &menu);
        return true;
    }
};

} // namespace

namespace ContextMenuKey {

bool matches(const QKeyEvent* event)
{
    // The keypad flag is dropped so that it cannot spoil the comparison. Other modifiers still do:
    // Ctrl+Shift+F10 does not match.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Menu)
        return mods == Qt::NoModifier;
    return event->key() == Qt::Key_F10 && mods == Qt::ShiftModifier;
}

QPoint placeFor(const QAbstractItemView* view)
{
    const QRect item = view->visualRect(view->currentIndex());
    // An item half hidden at the lower edge is cut to its visible part, so the menu still starts
    // inside the viewport.
    const QRect shown = item.intersected(view->viewport()->rect());
    if (shown.isEmpty())
        return view->viewport()->mapToGlobal(QPoint(0, 0));
    return view->viewport()->mapToGlobal(QPoint(shown.left() + shown.height() / 2, shown.bottom()));
}

QObject* installFor(QApplication& app)
{
    auto* filter = new KeyFilter(&app);
    app.installEventFilter(filter);
    return filter;
}

} // namespace ContextMenuKey
