#pragma once
// Keeps the window a click on the main window opened in front of it for the rest of that
// click sequence. The second click of a double click, and the window manager's raising of
// the main window that comes with it, would put the main window over the window the first
// click opened: that second press and its release hand the front and the activation back to
// the window. A new press or key on the main window, or a double-click time and a second
// without either, ends the sequence.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QWidget>

class TOpenedInFront : public QObject {
public:
    explicit TOpenedInFront(QWidget* mainWindow);
    ~TOpenedInFront() override;

    // The window was just opened from the main window.
    void opened(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void end();
    void handBack();

    QWidget* m_main;
    QPointer<QWidget> m_window;
    QElapsedTimer m_since;
    bool m_watching = false;
    bool m_doubleClicked = false;
    bool m_handBackQueued = false;
};
