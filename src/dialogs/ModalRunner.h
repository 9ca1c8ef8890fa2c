#pragma once
// How the program runs its modal dialogs. Normally a dialog is run with exec(); a test puts
// its own runner in, which shows the dialog, works it like a user and returns the result,
// so no test ever waits in a modal loop.

#include <QPointer>
#include <QWidget>

#include <functional>

class QDialog;

namespace ModalRunner {

using Runner = std::function<int(QDialog& dialog)>;

// Installs the runner and returns the one it replaces; an empty runner goes back to exec().
Runner install(Runner runner);

// Runs the dialog modally and returns its result; the window that was active before it is
// in front and active again afterwards. A dialog without a parent is owned by the main window.
int run(QDialog& dialog);

// The window the last modal dialog went back to, while the code that ran the dialog goes on;
// null once the program waits for the user again or when that window is hidden.
QWidget* returnedTo();

// Puts a visible window in front and makes it the active one, as the user left it for a
// dialog or a message.
void backTo(QWidget* window);

// While it lives, a message asks on behalf of the window, whichever one the window manager
// has made active meanwhile: a window that reports from its own timer names itself, so its
// box stands over it and not over the main window.
class AsksFor {
public:
    explicit AsksFor(QWidget* window);
    ~AsksFor();
    AsksFor(const AsksFor&) = delete;
    AsksFor& operator=(const AsksFor&) = delete;

private:
    QPointer<QWidget> m_previous;
};

} // namespace ModalRunner
