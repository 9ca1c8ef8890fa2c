/*
 * Routes exceptions from Qt's event delivery to one process-wide handler, or to a message box
 * while none is set. TApplication::notify runs each delivery inside guard(), which passes what it
 * catches to handle() or handleUnknown(). Both end in the same choice between handler and box.
 */
#include "app/AppExceptions.h"

#include "common/Exception.h"
#include "dialogs/FMessageBox.h"
#include "widgets/ToolIcons.h"

#include <utility>

namespace {

AppExceptions::Handler& installed()
{
    // Built at the first call, so it is ready however early a handler is set.
    static AppExceptions::Handler handler;
    return handler;
}

} // namespace

namespace AppExceptions {

Handler setHandler(Handler handler)
{
    return std::exchange(installed(), std::move(handler));
}

QString messageOf(const std::exception& e)
{
    // The program's own exceptions carry a QString; other texts are read as UTF-8.
    if (const auto* own = dynamic_cast<const Exception*>(&e))
        return own->Message();
    return QString::fromUtf8(e.what());
}

void ShowException(const std::exception& e)
{
    TMsgBox::ShowMessageBox(messageOf(e), QCoreApplication::applicationName(), MbIconError);
}

void handle(QObject* sender, const std::exception& e)
{
    if (installed())
        installed()(sender, e);
    else
        ShowException(e);
}

void handleUnknown(QObject* sender) { handle(sender, Exception(QString())); }

} // namespace AppExceptions

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // Before any window is made, so every window draws with it from the start.
    setStyle(new TStandardIconCache(style()->name()));
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    return AppExceptions::guard(receiver, [&] { return QApplication::notify(receiver, event); });
}
