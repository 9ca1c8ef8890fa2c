#pragma once
// What becomes of an exception that leaves an event handler: the application's event delivery
// catches it and hands it to the installed handler (the main window's exception handler), so
// no exception unwinds through the toolkit and the program goes on after each. Without a
// handler the exception's message is shown in an error box.

#include <QApplication>
#include <QString>

#include <exception>
#include <functional>

class QObject;

namespace AppExceptions {

using Handler = std::function<void(QObject* sender, const std::exception& e)>;

// Installs the handler and returns the one it replaces; an empty one goes back to the box.
Handler setHandler(Handler handler);

// Hands an exception to the installed handler, or shows it.
void handle(QObject* sender, const std::exception& e);
// The same for an exception of no known kind: it is handed on as one without a message.
void handleUnknown(QObject* sender);

// Runs one delivery; an exception that leaves it goes to the handler, and the delivery then
// counts as not handled. A template, as every event of the program passes through it: a
// call-back object per event would cost an allocation each.
template <typename Deliver>
bool guard(QObject* receiver, Deliver&& deliver)
{
    try {
        try {
            return deliver();
        } catch (const std::exception& e) {
            handle(receiver, e);
        } catch (...) {
            handleUnknown(receiver);
        }
    } catch (...) {
        // A handler that fails itself must not unwind into the toolkit either.
    }
    return false;
}

// The plain box for an exception: its message, error image, OK.
void ShowException(const std::exception& e);

// The message of an exception: the program's own text, or what the library said.
QString messageOf(const std::exception& e);

} // namespace AppExceptions

// The program's application object: its event delivery passes exceptions to AppExceptions.
class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
