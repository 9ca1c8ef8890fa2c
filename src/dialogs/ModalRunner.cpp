#include "ModalRunner.h"

#include "MainWindowServices.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace {

ModalRunner::Runner& current()
{
    static ModalRunner::Runner runner;
    return runner;
}

QPointer<QWidget>& returned()
{
    static QPointer<QWidget> window;
    return window;
}

} // namespace

namespace ModalRunner {

Runner install(Runner runner)
{
    return std::exchange(current(), std::move(runner));
}

namespace {

bool gehoertZu(const QWidget* w, const QWidget& dialog)
{
    for (; w; w = w->parentWidget())
        if (w == &dialog)
            return true;
    return false;
}

// A list the dialog opened and left open (the file name's completions) goes with it: left
// open it would stand over the window below and take the user's next click. Nothing else is
// let through the event loop here: the caller reads the dialog's choice as it was left.
void schliessePopups(QDialog& dialog, const QPointer<QWidget>& offenVorher)
{
    for (const QObject* o : dialog.findChildren<QObject*>()) {
        if (const auto* c = qobject_cast<const QCompleter*>(o))
            if (QAbstractItemView* liste = c->popup())
                liste->hide();
    }
    for (int i = 0; i < 8; ++i) {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup || popup == offenVorher || !(gehoertZu(popup, dialog) || gehoertZu(popup->parentWidget(), dialog)))
            return;
        popup->close();
    }
}

} // namespace

int run(QDialog& dialog)
{
    // A dialog of no window of its own leaves the window manager to choose who comes next,
    // and it takes the main window; the user goes on where they opened the dialog.
    // The window whose code runs the dialog, as the code path knows it; else the active one.
    QPointer<QWidget> caller = askingWindow();
    if (!caller)
        caller = QApplication::activeWindow();
    if (caller == &dialog)
        caller = nullptr;
    // A dialog made without a parent is still one of the main window's: no task-bar entry of
    // its own, and the window manager keeps the main window's editors above the main window
    // while it is up.
    if (!dialog.parentWidget())
        ownByMainWindow(&dialog);
    QPointer<QWidget> offenVorher = QApplication::activePopupWidget();
    const int result = current() ? current()(dialog) : dialog.exec();
    schliessePopups(dialog, offenVorher);
    backTo(caller);
    // Until the program waits for the user again, a message asks on behalf of that window,
    // whichever one the window manager activates meanwhile.
    returned() = caller;
    QMetaObject::invokeMethod(
        qApp, [] { returned() = nullptr; }, Qt::QueuedConnection);
    return result;
}

QWidget* returnedTo()
{
    QWidget* window = returned();
    return window && window->isVisible() ? window : nullptr;
}

void backTo(QWidget* window)
{
    if (!window || !window->isVisible())
        return;
    window->raise();
    window->activateWindow();
}

AsksFor::AsksFor(QWidget* window) : m_previous(returned())
{
    returned() = window;
}

AsksFor::~AsksFor() { returned() = m_previous; }

} // namespace ModalRunner
