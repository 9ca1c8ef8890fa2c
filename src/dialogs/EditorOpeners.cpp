/*
 * Keeps a table from string keys to callables that make, look up, run or discard a window, and
 * answers requests by key against it. Opening goes to the installed route when there is one;
 * otherwise a registered command runs, or the window is made, set to normal size and shown in
 * front. The table, route, open marks and two observers are function-local statics shared by the
 * whole program. Callables are copied out of that state before they are called, because a call may
 * change it.
 */
#include "EditorOpeners.h"

#include "MainWindowServices.h"
#include "ModalRunner.h"

#include <QDialog>
#include <QHash>
#include <QSet>
#include <QWidget>
#include <utility>

namespace {

QHash<QString, EditorOpeners::Opener>& registry()
{
    // Built on the first call, so a registration made during another source file's static
    // initialisation already finds a constructed table.
    static QHash<QString, EditorOpeners::Opener> openers;
    return openers;
}

EditorOpeners::Route& route()
{
    static EditorOpeners::Route r;
    return r;
}

QSet<QString>& openMarks()
{
    static QSet<QString> marks;
    return marks;
}

EditorOpeners::OpenObserver& openObserver()
{
    static EditorOpeners::OpenObserver o;
    return o;
}

EditorOpeners::FrontObserver& frontObserver()
{
    static EditorOpeners::FrontObserver o;
    return o;
}

const EditorOpeners::Opener* find(const QString& key)
{
    // The pointer returned leads into the table itself and holds only until the next insert or
    // removal.
    const auto it = registry().constFind(key);
    return it == registry().constEnd() ? nullptr : &*it;
}

} // namespace

namespace EditorOpeners {

void add(const QString& key, Opener opener)
{
    // An opener with just an existing or discard function counts as empty too and removes the key.
    if (!opener.window && !opener.run) {
        remove(key);
        return;
    }
    registry().insert(key, std::move(opener));
}

void addCommand(const QString& key, std::function<void()> action)
{
    add(key, {{}, {}, std::move(action)});
}

void remove(const QString& key)
{
    registry().remove(key);
}

bool has(const QString& key)
{
    return find(key) != nullptr;
}

QWidget* window(const QString& key)
{
    const Opener* o = find(key);
    if (!o || !o->window)
        return nullptr;
    // A copy: making the window may register other entries.
    const std::function<QWidget*()> make = o->window;
    return make();
}

QWidget* existingWindow(const QString& key)
{
    const Opener* o = find(key);
    if (!o || !o->window)
        return nullptr;
    const std::function<QWidget*()> get = o->existing ? o->existing : o->window;
    return get();
}

bool run(const QString& key)
{
    const Opener* o = find(key);
    if (!o || !o->run)
        return false;
    const std::function<void()> action = o->run;
    action();
    return true;
}

void destroyLater(QWidget* w)
{
    if (!w)
        return;
    w->hide();
    w->deleteLater();
}

bool discard(const QString& key)
{
    const Opener* o = find(key);
    // Asking for the existing window first makes a window that was not made yet answer false.
    if (!o || !o->discard || !existingWindow(key))
        return false;
    const std::function<void()> destroy = o->discard;
    destroy();
    return true;
}

Route setRoute(Route r)
{
    return std::exchange(route(), std::move(r));
}

bool open(const QString& key)
{
    if (!has(key))
        return false;
    // The key was checked above, so a route is not called for an unregistered one. A route that
    // calls open() with the same key would arrive here again.
    if (route()) {
        const Route r = route();
        return r(key);
    }
    if (run(key))
        return true;
    QWidget* w = window(key);
    if (!w)
        return false;
    setNormal(w);
    showInFront(w);
    return true;
}

void setOpen(const QString& key, bool open)
{
    if (open)
        openMarks().insert(key);
    else
        openMarks().remove(key);
    // The mark has already changed, so an observer asking isOpen() meets the new one. It is told
    // on every call, even when the mark stays as it was.
    if (openObserver()) {
        const OpenObserver observer = openObserver();
        observer(key, open);
    }
}

bool isOpen(const QString& key)
{
    if (openMarks().contains(key))
        return true;
    // Looks only for an existing window, so that asking does not make one that is made on first
    // use.
    const QWidget* w = existingWindow(key);
    return w && w->isVisible();
}

void clearOpen() { openMarks().clear(); }

OpenObserver setOpenObserver(OpenObserver observer)
{
    return std::exchange(openObserver(), std::move(observer));
}

FrontObserver setFrontObserver(FrontObserver observer)
{
    return std::exchange(frontObserver(), std::move(observer));
}

void showInFront(QWidget* w)
{
    ownByMainWindow(w);
    w->show();
    w->raise();
    w->activateWindow();
    if (const FrontObserver observer = frontObserver())
        observer(w);
}

void setNormal(QWidget* w)
{
    w->setWindowState(w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

bool AutoUmlaufNeuBerechnen(bool showInfo)
{
    auto* dialog = windowAs<IAutoUmlaufDialog>(FAutoUmlauf);
    auto* modal = dynamic_cast<QDialog*>(dialog);
    // Null covers three cases: no window, a window without IAutoUmlaufDialog, and one that is not
    // a QDialog.
    if (!modal)
        return false;
    if (modal->isVisible()) {
        if (auto* offen = dynamic_cast<IAutoUmlaufNeuRechnung*>(dialog)) {
            offen->NeuRechnen(showInfo);
            showInFront(modal);
            return true;
        }
    }
    dialog->SetUMWNeu(true);
    dialog->SetShowInfo(showInfo);
    // The result of the modal run is dropped: true means the dialog was run, not that the user
    // confirmed it.
    ModalRunner::run(*modal);
    return true;
}

} // namespace EditorOpeners
