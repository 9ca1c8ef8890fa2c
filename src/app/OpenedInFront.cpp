#include "app/OpenedInFront.h"

#include <QApplication>
#include <QEvent>

TOpenedInFront::TOpenedInFront(QWidget* mainWindow) : QObject(mainWindow), m_main(mainWindow) {}

TOpenedInFront::~TOpenedInFront() { end(); }

void TOpenedInFront::opened(QWidget* window)
{
    if (!window || window == m_main)
        return;
    m_window = window;
    m_doubleClicked = false;
    m_since.start();
    if (!m_watching) {
        qApp->installEventFilter(this);
        m_watching = true;
    }
}

void TOpenedInFront::end()
{
    m_window = nullptr;
    if (m_watching && qApp)
        qApp->removeEventFilter(this);
    m_watching = false;
}

void TOpenedInFront::handBack()
{
    // Once, after the event that travels up the main window's widgets, and the raising of
    // the main window with it, has run its course.
    if (m_handBackQueued)
        return;
    m_handBackQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this, window = m_window] {
            m_handBackQueued = false;
            if (!window || !window->isVisible())
                return;
            window->raise();
            window->activateWindow();
        },
        Qt::QueuedConnection);
}

bool TOpenedInFront::eventFilter(QObject* watched, QEvent* event)
{
    // A window manager that raises on the second press does so at once; later activations
    // of the main window are the user's (a switch by the keyboard).
    const qint64 limit = qint64(QApplication::doubleClickInterval()) + 1000;
    if (!m_window || !m_window->isVisible() || m_since.elapsed() > limit) {
        end();
        return false;
    }
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != m_main)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
        // A new click or key on the main window: the user means the main window now.
        end();
        break;
    case QEvent::MouseButtonDblClick:
        m_doubleClicked = true;
        handBack();
        break;
    case QEvent::MouseButtonRelease:
        // The double click is over once released.
        if (m_doubleClicked) {
            handBack();
            end();
        }
        break;
    default:
        break;
    }
    return false;
}
