#pragma once
// What the shared helpers and dialogs need of the main window. The main window registers
// itself here when it is created; until then (and in tools without it) there is none, and
// every caller has a plain answer for that case.

#include <QEvent>
#include <QString>
#include <QStringList>

class QRect;
class QWidget;
class TRS232Port;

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

    // The version fields the main window sets once when it is built: the version entry
    // ("Version 1.00"), the build date ("Mar 05 2024"), the version number and the build
    // number. A main window that has none answers empty texts.
    virtual QString versionsEintrag() const { return {}; }
    virtual QString versionsDatum() const { return {}; }
    virtual QString versionsnummer() const { return {}; }
    virtual QString versionsBuild() const { return {}; }
    // Shows or hides the window-list entry of the about box ("Info über Programm").
    virtual void setAboutEntryVisible(bool visible) {}

    // Shows or hides the window-list entry of the comment editor.
    virtual void setKommentarEntryVisible(bool visible) {}
    // Recomputes the enabled and visible states of the main window's tools and menus.
    virtual void SetECStatus() {}
    // Adds an editor to, or removes it from, the main window's open special dialogs.
    virtual void SonderDialogShow(QWidget* form) {}
    virtual void SonderDialogHide(QWidget* form) {}
    // Fills the main window's controls from the data set again.
    virtual void SetData() {}
    // Takes the data set as it stands as the unchanged state for change detection.
    virtual void PutPufferAlles() {}
    // Schedules the check of the switch-off programs for the next tick.
    virtual void PruefeAllesAnf() {}
    // A new empty data set, as the New command gives.
    virtual void NeuesProgrammSetzen() {}
    // The data folder back to the standard data folder.
    virtual void SetStandard() {}
    // Sets all plan checks due for the main window's next tick.
    virtual void CheckAnf() {}
    // The automatic cycle determination may run now.
    virtual bool KannAutoUmlauf() { return false; }
    // The window-list entry of the window with this key (the keys of EditorOpeners.h): whether
    // it is visible, and showing or hiding it. A key the main window has no entry for answers
    // false and is left alone.
    virtual bool windowEntryVisible(const QString& key) const { return false; }
    virtual void setWindowEntryVisible(const QString& key, bool visible) {}
    // The number of open windows as the window list counted them at the main window's last
    // tick; 0 without a main window.
    virtual int OffeneFenster() const { return 0; }
    // The caption of the power-card total in the general-data panel.
    virtual void setKartenzahlText(const QString& text) {}
    // What the list of missing data goes on with once it is empty: saving, saving under a
    // name chosen in the save dialog, sending.
    virtual void DatenSpeichern() {}
    virtual void DatenSpeichernUnter() {}
    virtual void StartSenden() {}
    // The openers of the switch-on and the targeted switch-off programs, which choose between
    // the step and the interval editor.
    virtual void Einschaltprog() {}
    virtual void Ausschaltprog1() {}
    // Opens the controller port again with the settings of whoever uses it now (the
    // public-transport receiver while its dialog is shown, else the controller).
    virtual void InitComPortSteu() {}

    // The printout capture windows.
    // The printout port; null without a main window.
    virtual TRS232Port* comPortPrint() { return nullptr; }
    // The names of the printout device types, in the order of their indexes.
    virtual QStringList GetComPrintDeviceTypeList() { return {}; }
    // Closes the printout port, sets it up for the device type and opens it again; the bool
    // tells whether Start and Stop may command the controller for that device type.
    virtual void ActivateComPrint(int deviceTypeIndex, bool& bDeviceEnableStartStop) {}
    virtual void DeactivateComPrint() {}
    // Sets the printout port up for the device type, keeping it open or closed as it was.
    virtual void SetComPortPrintSpeed(int deviceTypeIndex, bool& bDeviceEnableStartStop) {}
    // The characters a printout line takes; empty without a main window.
    virtual QString printableCharacters() const { return {}; }
    // The configured developer runs the program: the capture window offers its replay of a
    // text printout.
    virtual bool istEntwickler() const { return false; }
};

IMainWindowServices* mainWindowServices();
void setMainWindowServices(IMainWindowServices* services);

// Shows or hides the window-list entry of the window with this key, then lets the main
// window refresh its enabled states; nothing without a main window.
void setWindowEntryShown(const QString& key, bool visible);
// Centres a window over the main window; without a main window, over its screen.
void centreOverMainWindow(QWidget* window);
// The place `area` for the window's own area, moved so that the window with its frame lies in
// the work area of its screen (without the desktop's panels) where it fits there.
QRect keptOnScreen(const QWidget* window, const QWidget* main, const QRect& area);
// The same for the window where it is now.
void keepOnScreen(QWidget* window);
// What a window in its normal state is sent once the window manager has framed it, before it
// is placed again with its own frame: a window that fits its size to the screen by the frame
// fits again, as its first showing may have had no frame to go by.
QEvent::Type frameKnownEvent();
// The highest own area the window may have to lie with its frame in its screen's work area.
int clientHeightOnScreen(const QWidget* window);
// The window is owned by the main window, as the window system knows owners: it stays above
// the main window, however that is clicked or raised, and goes and comes with it. Nothing
// happens while there is no main window, or for the main window itself and child windows.
void ownByMainWindow(QWidget* window);
// The list, modal to the main window, leaves the editors usable that it opens: while it is
// shown Qt knows the editors as owned by nobody, since that owner would share the main
// window's block; the window system keeps them owned by the main window all the while, so
// that none drops behind it.
void pauseOwnershipWhileShown(QWidget* modalList);

// The window whose code runs now, as the code path knows it: the window of the control a key
// or a click went to, of the timer that fired or of the object a queued call was made for.
// Boxes and modal dialogs do not count (code that goes on after one still runs for the window
// that asked), nor do objects of no window. Null when none is known or it is hidden. It is
// followed from the moment a main window registers.
QWidget* askingWindow();
// The code of the window goes on after a box or dialog it asked, whose waiting for the user
// ended what was known.
void askingWindowGoesOn(QWidget* window);
