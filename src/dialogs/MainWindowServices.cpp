#include "MainWindowServices.h"

#include "WindowSystemOwner.h"

#include "text/Texts.h"
#include "widgets/DisplayScaling.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>
#include <vector>

namespace {
IMainWindowServices* g_services = nullptr;

// Follows the window whose code each delivered event starts.
class AskingWindowTracker : public QObject {
public:
    QPointer<QWidget> window;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Timer:
        case QEvent::MetaCall:
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Close:
            break;
        default:
            return false;
        }
        QObject* o = receiver;
        while (o && !o->isWidgetType())
            o = o->parent();
        QWidget* w = o ? static_cast<QWidget*>(o)->window() : nullptr;
        // Answering a box or a dialog goes back to the code of the window that asked.
        if (w && w->isModal())
            return false;
        window = w;
        return false;
    }
};

AskingWindowTracker* tracker()
{
    static QPointer<AskingWindowTracker> t;
    if (!t && qApp) {
        t = new AskingWindowTracker;
        t->setParent(qApp);
        qApp->installEventFilter(t);
        // Once the program waits for the user again, the code of that window has run.
        if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance())
            QObject::connect(loop, &QAbstractEventDispatcher::aboutToBlock, t, [tracker = t.data()] { tracker->window = nullptr; });
    }
    return t;
}
} // namespace

QWidget* askingWindow()
{
    AskingWindowTracker* t = tracker();
    QWidget* w = t ? t->window.data() : nullptr;
    return w && w->isVisible() ? w : nullptr;
}

void askingWindowGoesOn(QWidget* window)
{
    if (AskingWindowTracker* t = tracker())
        t->window = window;
}

IMainWindowServices* mainWindowServices() { return g_services; }
void setMainWindowServices(IMainWindowServices* services)
{
    g_services = services;
    if (services)
        tracker();
    // A scaling made without a window of its own follows the main window's density.
    TDisplayScaling::setReferenceWindow([]() -> const QWidget* { return g_services ? g_services->mainWidget() : nullptr; });
}

QString IMainWindowServices::focusMainWindow()
{
    QWidget* window = mainWidget();
    if (!window)
        return {};
    if (!window->isVisible() || !window->isEnabled())
        return LoadStr(14420);
    // Activating the window hands the focus to the control that had it there.
    window->activateWindow();
    return {};
}

namespace {

QWidget* ownerWindow()
{
    return g_services && g_services->mainWidget() ? g_services->mainWidget()->window() : nullptr;
}

// The window's frame as the window system draws it: its own once the window system has
// shown it, else the main window's, which wears the same. A window being shown for the first
// time counts as visible before the window manager has framed it, and its frame then reads
// as none: a place worked out from that puts its title bar above a work area it fills.
QMargins frameOf(const QWidget* window, const QWidget* main)
{
    for (const QWidget* w : {window, main}) {
        if (!w || !w->isVisible() || !w->testAttribute(Qt::WA_Mapped))
            continue;
        const QRect outer = w->frameGeometry();
        const QRect inner = w->geometry();
        return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                        outer.bottom() - inner.bottom());
    }
    return {};
}

} // namespace

QRect keptOnScreen(const QWidget* window, const QWidget* main, const QRect& area)
{
    QScreen* screen = QGuiApplication::screenAt(area.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return area;
    const QRect work = screen->availableGeometry();
    const QMargins frame = frameOf(window, main);
    QRect framed = area.marginsAdded(frame);
    // A window larger than the work area, by a stored size too, is cut to it where its least
    // size fits there; one that cannot fit stays where it was put. One that fits is moved inside.
    const QSize least = window ? window->minimumSize().grownBy(frame) : QSize();
    if (least.width() <= work.width() && least.height() <= work.height()) {
        framed.setWidth(std::min(framed.width(), work.width()));
        framed.setHeight(std::min(framed.height(), work.height()));
    }
    if (framed.width() > work.width() || framed.height() > work.height())
        return area;
    if (framed.right() > work.right())
        framed.moveRight(work.right());
    if (framed.bottom() > work.bottom())
        framed.moveBottom(work.bottom());
    if (framed.left() < work.left())
        framed.moveLeft(work.left());
    if (framed.top() < work.top())
        framed.moveTop(work.top());
    return framed.marginsRemoved(frame);
}

void keepOnScreen(QWidget* window)
{
    if (window && window->isWindow())
        window->setGeometry(keptOnScreen(window, ownerWindow(), window->geometry()));
}

int clientHeightOnScreen(const QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen)
        return window->height();
    const QMargins frame = frameOf(window, ownerWindow());
    return screen->availableGeometry().height() - frame.top() - frame.bottom();
}

void centreOverMainWindow(QWidget* window)
{
    if (!window)
        return;
    QWidget* main = g_services ? g_services->mainWidget() : nullptr;
    QRect over;
    if (main && main != window && main->isVisible())
        over = main->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        over = screen->availableGeometry();
    if (over.isEmpty())
        return;
    // The window's own area is centred, not its frame: the frame is not known before the
    // window was first shown, and a place computed from it moved the window at each opening.
    QRect area(QPoint(), window->size());
    area.moveCenter(over.center());
    window->setGeometry(keptOnScreen(window, main, area));
}

namespace {

struct OwnershipPause {
    int depth = 0;
    std::vector<QPointer<QWidget>> owned;
};

OwnershipPause& ownershipPause()
{
    static OwnershipPause pause;
    return pause;
}

} // namespace

void ownByMainWindow(QWidget* window)
{
    QWidget* main = ownerWindow();
    if (!window || !main || main == window || !window->isWindow() || window->parentWidget())
        return;
    if (ownershipPause().depth > 0) {
        ownershipPause().owned.emplace_back(window);
        return;
    }
    // An owner in the widget tree would disable the editors with the main window and destroy
    // them with it; the window system's owner only keeps them above it.
    window->winId();
    main->winId();
    if (QWindow* own = window->windowHandle(); own && own->transientParent() != main->windowHandle())
        own->setTransientParent(main->windowHandle());
    WindowSystemOwner::follow(window->windowHandle());
}

namespace {

void pauseOwnership()
{
    OwnershipPause& pause = ownershipPause();
    if (pause.depth++ > 0)
        return;
    QWidget* main = ownerWindow();
    if (!main || !main->windowHandle())
        return;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        QWindow* own = w->windowHandle();
        if (own && own->transientParent() == main->windowHandle() && !w->parentWidget()) {
            own->setTransientParent(nullptr);
            pause.owned.emplace_back(w);
        }
    }
}

void resumeOwnership()
{
    OwnershipPause& pause = ownershipPause();
    if (pause.depth == 0 || --pause.depth > 0)
        return;
    const std::vector<QPointer<QWidget>> owned = std::exchange(pause.owned, {});
    for (const QPointer<QWidget>& w : owned)
        ownByMainWindow(w);
}

// Pauses from the list's showing, before the window system blocks the main window, to its
// hiding or its end.
class OwnershipPauseFilter : public QObject {
public:
    explicit OwnershipPauseFilter(QWidget* list) : QObject(list) { list->installEventFilter(this); }
    ~OwnershipPauseFilter() override
    {
        if (m_paused)
            resumeOwnership();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->spontaneous())
            return false;
        if (event->type() == QEvent::Show && !m_paused) {
            m_paused = true;
            pauseOwnership();
        } else if (event->type() == QEvent::Hide && m_paused) {
            m_paused = false;
            resumeOwnership();
        }
        return false;
    }

private:
    bool m_paused = false;
};

} // namespace

void pauseOwnershipWhileShown(QWidget* modalList)
{
    if (modalList)
        new OwnershipPauseFilter(modalList);
}

void setWindowEntryShown(const QString& key, bool visible)
{
    IMainWindowServices* s = mainWindowServices();
    if (!s)
        return;
    s->setWindowEntryVisible(key, visible);
    s->SetECStatus();
}
