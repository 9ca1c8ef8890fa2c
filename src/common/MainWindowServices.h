#pragma once
// What the shared helpers and dialogs need of the main window. The main window registers
// itself here when it is created; until then (and in tools without it) there is none, and
// every caller has a plain answer for that case.

#include <QString>

class QWidget;

class IMainWindowServices {
public:
    virtual ~IMainWindowServices() = default;

    // The main window itself, for placing boxes and taking its pixels per inch.
    virtual QWidget* mainWidget() = 0;
    // The complete version number of the program as the console shows it.
    virtual QString versionsnummerKomplett() const = 0;
    // Whether the console menu item is visible (the program was started with "/console").
    virtual bool consoleMenuVisible() const = 0;
    // Shows or hides the menu indicator that tells the console has new lines.
    virtual void setConsoleMarkVisible(bool visible) = 0;
    // Gives the main window the input focus. Answers why it cannot take it (hidden or
    // disabled), or the empty text when it took it.
    virtual QString focusMainWindow();
};

IMainWindowServices* mainWindowServices();
void setMainWindowServices(IMainWindowServices* services);
