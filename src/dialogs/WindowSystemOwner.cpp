/*
 * Keeps the WM_TRANSIENT_FOR property of a window up to date on X11; on other platforms, or built
 * without KV_HAVE_XCB, it writes nothing. follow() connects a window once, so that its showings
 * and changes of its transient parent lead to write(), which takes the held owner if there is one
 * and the transient parent otherwise. hold() and release() change that choice and write at once
 * for a visible window; a hidden one gets it at its next showing if it is followed.
 */
#include "WindowSystemOwner.h"

#include <QGuiApplication>
#include <QPointer>
#include <QVariant>
#include <QWindow>

#ifdef KV_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace WindowSystemOwner {

namespace {

// The owner held for a window, kept beside it so that it goes with the window.
class HeldOwner : public QObject {
public:
    HeldOwner(QWindow* window, QWindow* owner) : QObject(window), owner(owner)
    {
        // The class has no Q_OBJECT, so findChild cannot tell it from other children by type;
        // heldOf depends on this name.
        setObjectName(QStringLiteral("kvHeldOwner"));
    }
    // Becomes null when the owner is destroyed. The window then has no owner at all until
    // release(): write() deletes the property and does not fall back to the transient parent.
    QPointer<QWindow> owner;
};

HeldOwner* heldOf(QWindow* window)
{
    return window->findChild<HeldOwner*>(QStringLiteral("kvHeldOwner"), Qt::FindDirectChildrenOnly);
}

void write(QWindow* window)
{
#ifdef KV_HAVE_XCB
    // The handle is tested first because winId() would otherwise create the native window.
    if (!window || !window->handle() || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    const auto id = xcb_window_t(window->winId());
    const HeldOwner* held = heldOf(window);
    const QWindow* owner = held ? held->owner.data() : window->transientParent();
    if (owner && owner->handle()) {
        const auto ownerId = xcb_window_t(owner->winId());
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                            &ownerId);
    } else {
        xcb_delete_property(connection, id, XCB_ATOM_WM_TRANSIENT_FOR);
    }
    xcb_flush(connection);
#else
    (void)window;
#endif
}

} // namespace

void follow(QWindow* window)
{
    if (!window || window->property("kvOwnerFollowed").toBool())
        return;
    window->setProperty("kvOwnerFollowed", true);
    // Qt tells the showing before it clears the owner and maps the window; ours is written
    // once that is done.
    QObject::connect(
        window, &QWindow::visibleChanged, window,
        [window](bool visible) {
            // The call is queued, so the window may have been hidden again by the time it runs.
            if (visible && window->isVisible())
                write(window);
        },
        Qt::QueuedConnection);
    QObject::connect(window, &QWindow::transientParentChanged, window, [window] {
        if (window->isVisible())
            write(window);
    });
    if (window->isVisible())
        write(window);
}

void hold(QWindow* window, QWindow* owner)
{
    if (!window)
        return;
    if (HeldOwner* held = heldOf(window))
        held->owner = owner;
    else
        new HeldOwner(window, owner);
    if (window->isVisible())
        write(window);
}

void release(QWindow* window)
{
    if (!window)
        return;
    delete heldOf(window);
    if (window->isVisible())
        write(window);
}

} // namespace WindowSystemOwner
