#include "MainWindowServices.h"

#include "Texts.h"

#include <QWidget>

namespace {
IMainWindowServices* g_services = nullptr;
}

IMainWindowServices* mainWindowServices() { return g_services; }
void setMainWindowServices(IMainWindowServices* services) { g_services = services; }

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
