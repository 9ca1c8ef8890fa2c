#include "MainWindowServices.h"

#include "WindowSystemOwner.h"
#include "dialogs/FMessageBox.h"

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
#include <QVariant>
#include <QWindow>

#include <algorithm>
#include <optional>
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
        // Answering a box goes back to the code of the window that asked it. A modal dialog
        // that stays open is a window of its own: the code its controls start asks for it,
        // and a dialog that closes hands back to its caller through the modal runner.
        if (qobject_cast<TMsgBox*>(w))
            return false;
        window = w;
        return false;
    }
};

void placeFramedWindows();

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
    if (services) {
        tracker();
        placeFramedWindows();
    }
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

bool inNormalState(const QWidget* w)
{
    return !(w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

// The frame the window manager has drawn around the window, as the window system tells it;
// none while the window is not framed yet. The toolkit's frame geometry of a top-level window
// is not asked: it splits the frame wrongly (all of it to the right and below) until the
// window manager has moved the window once.
std::optional<QMargins> drawnFrame(const QWidget* w)
{
    if (!w || !w->isVisible() || !w->testAttribute(Qt::WA_Mapped) || !w->windowHandle())
        return std::nullopt;
    const QMargins frame = w->windowHandle()->frameMargins();
    if (frame.isNull())
        return std::nullopt;
    return frame;
}

// A window the user cannot resize may wear a frame without the grips for resizing.
bool sizeFixed(const QWidget* w) { return w->minimumSize() == w->maximumSize(); }

// The frame a window in its normal state wore when one was last seen framed, for windows of a
// fixed size and for the others. A maximised window wears less (no borders, a lower title
// bar), so it is no model for another window.
QMargins& lastNormalFrame(const QWidget* like)
{
    static QMargins frames[2];
    return frames[like && sizeFixed(like) ? 1 : 0];
}

// The window's frame: its own once the window manager has framed it, else the frame windows
// like it in their normal state wear, else what the main window wears. A window being shown
// for the first time counts as visible before the window manager has framed it, and a place
// worked out without a frame puts its title bar above a work area it fills.
QMargins frameOf(const QWidget* window, const QWidget* main)
{
    if (window && window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return {};
    if (const std::optional<QMargins> own = drawnFrame(window)) {
        if (inNormalState(window))
            lastNormalFrame(window) = *own;
        return *own;
    }
    QMargins& known = lastNormalFrame(window);
    if (!known.isNull())
        return known;
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        const std::optional<QMargins> frame = drawnFrame(w);
        if (frame && inNormalState(w) && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog)
            && (!window || sizeFixed(w) == sizeFixed(window)))
            return known = *frame;
    }
    if (const std::optional<QMargins> frame = drawnFrame(main); frame && inNormalState(main))
        return *frame;
    if (!lastNormalFrame(nullptr).isNull())
        return lastNormalFrame(nullptr);
    return drawnFrame(main).value_or(QMargins());
}

constexpr char kGestellt[] = "kvGestellt";
constexpr char kWartet[] = "kvWartetAufRahmen";

// The place last given to the window's own area before the window manager framed it.
void gestellt(QWidget* window, const QRect& area)
{
    window->setProperty(kGestellt, area);
    window->setGeometry(area);
}

// Places a window again once the window manager has framed it, now with its own frame: a
// place worked out before from another window's frame, or from none, may put its title bar
// or its lower edge outside the work area. Also windows that never place themselves are kept
// in the work area so.
class FramedPlacer : public QObject {
public:
    explicit FramedPlacer(QWidget* window) : QObject(window), m_window(window)
    {
        window->setProperty(kWartet, true);
        window->installEventFilter(this);
        window->windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (receiver == m_window && event->type() == QEvent::Hide && !event->spontaneous()) {
            done();
            return false;
        }
        // The window's own code moved it elsewhere than the place given before.
        if (receiver == m_window && !event->spontaneous()
            && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
            const QVariant stored = m_window->property(kGestellt);
            if (stored.isValid() && stored.toRect() != m_window->geometry())
                m_window->setProperty(kGestellt, QVariant());
            return false;
        }
        if (receiver == m_window || (event->type() != QEvent::Expose && event->type() != QEvent::Move
                                     && event->type() != QEvent::Resize))
            return false;
        if (!drawnFrame(m_window))
            return false;
        // Once only: the window's own fitting and placing below must not come back here.
        QWidget* window = m_window;
        const QVariant stored = window->property(kGestellt);
        done();
        if (inNormalState(window)) {
            QEvent framed(frameKnownEvent());
            QCoreApplication::sendEvent(window, &framed);
            // The toolkit may hold the frame's corner as the window's own after the window
            // manager framed it; the place given before is the one the window has.
            const QRect base(stored.isValid() ? stored.toRect().topLeft() : window->geometry().topLeft(), window->size());
            const QRect placed = keptOnScreen(window, ownerWindow(), base);
            if (placed != base || placed != window->geometry())
                window->setGeometry(placed);
        }
        return false;
    }

private:
    void done()
    {
        m_window->setProperty(kGestellt, QVariant());
        m_window->setProperty(kWartet, QVariant());
        m_window->removeEventFilter(this);
        if (QWindow* handle = m_window->windowHandle())
            handle->removeEventFilter(this);
        deleteLater();
    }

    QWidget* m_window;
};

// Sees every top-level window shown, so that each is placed again once it is framed.
class FramedPlacing : public QObject {
protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::Show || event->spontaneous() || !receiver->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(receiver);
        // A place given before and changed since by other means is no longer the window's.
        if (const QVariant stored = window->property(kGestellt); stored.isValid() && stored.toRect() != window->geometry())
            window->setProperty(kGestellt, QVariant());
        const Qt::WindowType type = window->windowType();
        if (!window->isWindow() || (type != Qt::Window && type != Qt::Dialog) || !window->windowHandle()
            || window->windowFlags().testFlag(Qt::FramelessWindowHint) || drawnFrame(window)
            || window->property(kWartet).toBool())
            return false;
        new FramedPlacer(window);
        return false;
    }
};

void placeFramedWindows()
{
    static QPointer<FramedPlacing> placing;
    if (placing || !qApp)
        return;
    placing = new FramedPlacing;
    placing->setParent(qApp);
    qApp->installEventFilter(placing);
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

QEvent::Type frameKnownEvent()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

void keepOnScreen(QWidget* window)
{
    if (window && window->isWindow())
        gestellt(window, keptOnScreen(window, ownerWindow(), window->geometry()));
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
    gestellt(window, keptOnScreen(window, main, area));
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
    // An owner in the widget tree would disable the editors with the main window and destroy
    // them with it; the window system's owner only keeps them above it.
    window->winId();
    main->winId();
    if (ownershipPause().depth > 0) {
        // Opened from the list: usable beside it, and above the main window all the same.
        WindowSystemOwner::hold(window->windowHandle(), main->windowHandle());
        WindowSystemOwner::follow(window->windowHandle());
        ownershipPause().owned.emplace_back(window);
        return;
    }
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
            // Qt's owner goes, so that the list's block leaves the editor usable; the window
            // manager keeps it above the main window as before.
            WindowSystemOwner::hold(own, main->windowHandle());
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
    for (const QPointer<QWidget>& w : owned) {
        if (w && w->windowHandle())
            WindowSystemOwner::release(w->windowHandle());
        ownByMainWindow(w);
    }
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
