#include "MainWindowServices.h"

#include "text/Texts.h"
#include "widgets/DisplayScaling.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {
IMainWindowServices* g_services = nullptr;
}

IMainWindowServices* mainWindowServices() { return g_services; }
void setMainWindowServices(IMainWindowServices* services)
{
    g_services = services;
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
    window->setGeometry(area);
}

void setWindowEntryShown(const QString& key, bool visible)
{
    IMainWindowServices* s = mainWindowServices();
    if (!s)
        return;
    s->setWindowEntryVisible(key, visible);
    s->SetECStatus();
}
