#include "dialogs/OffeneEingaben.h"

#include "common/InputChecks.h"
#include "common/MessageHook.h"
#include "dialogs/EditorOpeners.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QChildEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTabBar>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

// Keys that move about a window or ask for help and change nothing.
bool nurBewegung(const QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F35;
    }
}

// Keys with which a list or a spin box chooses another value.
bool waehltWert(const QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

} // namespace

TEingabeMerker::TEingabeMerker(QWidget* window) : QObject(window), m_window(window) {}

void TEingabeMerker::beginnen()
{
    m_bearbeitet = false;
    beobachten(m_window);
}

void TEingabeMerker::beobachten(QObject* object)
{
    object->installEventFilter(this);
    for (QWidget* child : object->findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool TEingabeMerker::eventFilter(QObject* watched, QEvent* event)
{
    // A box or dialog of the window is a window of its own: answering it edits nothing here.
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != m_window)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool waehlbar = qobject_cast<QComboBox*>(watched) || qobject_cast<QAbstractSpinBox*>(watched);
        if (!nurBewegung(key) || (waehlbar && waehltWert(key)))
            m_bearbeitet = true;
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Scrolling and turning to another tab show other data and change none.
        if (watched != m_window && !qobject_cast<QScrollBar*>(watched) && !qobject_cast<QTabBar*>(watched))
            m_bearbeitet = true;
        break;
    case QEvent::Wheel:
        if (qobject_cast<QAbstractSpinBox*>(watched) || qobject_cast<QComboBox*>(watched))
            m_bearbeitet = true;
        break;
    case QEvent::ChildAdded:
        // Rows and fields a window makes while shown are watched as well.
        if (QObject* child = static_cast<QChildEvent*>(event)->child(); child && child->isWidgetType())
            beobachten(child);
        break;
    default:
        break;
    }
    return false;
}

bool OffeneEingabenVorDemEnde()
{
    std::vector<QPointer<QWidget>> fenster;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && dynamic_cast<IOffeneEingaben*>(w))
            fenster.emplace_back(w);
    }
    // One after the other in a fixed order, whatever order the toolkit keeps them in.
    std::sort(fenster.begin(), fenster.end(),
              [](const QPointer<QWidget>& a, const QPointer<QWidget>& b) { return a->objectName() < b->objectName(); });
    for (const QPointer<QWidget>& w : fenster) {
        IOffeneEingaben* offen = dynamic_cast<IOffeneEingaben*>(w.data());
        if (!w || !w->isVisible() || !offen->EingabenOffen())
            continue;
        EditorOpeners::showInFront(w);
        const int antwort = MessageHook::show(offen->UebernehmenFrage(), 1005, MbYesNoCancel | MbIconQuestion);
        if (antwort != MsgBoxAnswer::Ja && antwort != MsgBoxAnswer::Nein)
            return false;
        {
            const UebernehmenBeantwortet beantwortet(antwort == MsgBoxAnswer::Ja);
            w->close();
        }
        if (w && w->isVisible())
            return false;
    }
    return true;
}
