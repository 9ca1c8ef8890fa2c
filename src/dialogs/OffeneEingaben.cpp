#include "dialogs/OffeneEingaben.h"

#include "common/InputChecks.h"
#include "common/MessageHook.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/ModalRunner.h"
#include "widgets/UpDown.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QByteArray>
#include <QChildEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>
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

// The value a common control shows, as text; null for a control that holds none it can read.
// A line edit inside a spin box or a list belongs to that control.
QString wertVon(const QWidget* w)
{
    // What the window shows in a field the user cannot type into is no edit of the user's.
    if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
        const QWidget* owner = edit->parentWidget();
        if (edit->isReadOnly() || qobject_cast<const QAbstractSpinBox*>(owner) || qobject_cast<const QComboBox*>(owner))
            return {};
        return QStringLiteral("e") + edit->text();
    }
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(w))
        return memo->isReadOnly() ? QString() : QStringLiteral("m") + memo->toPlainText();
    if (const auto* text = qobject_cast<const QTextEdit*>(w))
        return text->isReadOnly() ? QString() : QStringLiteral("t") + text->toPlainText();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(w))
        return QStringLiteral("s") + spin->text();
    if (const auto* list = qobject_cast<const QComboBox*>(w))
        return QStringLiteral("c%1:").arg(list->currentIndex()) + list->currentText();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w); button && button->isCheckable())
        return button->isChecked() ? QStringLiteral("b1") : QStringLiteral("b0");
    if (const auto* slider = qobject_cast<const QAbstractSlider*>(w); slider && !qobject_cast<const QScrollBar*>(w))
        return QStringLiteral("v%1").arg(slider->value());
    return {};
}

// Work in a control of the program's own kind, a list of items or a button that is not a
// switch may change data no control shows as a value.
bool unlesbar(const QWidget* w)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return !button->isCheckable();
    if (qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QMenuBar*>(w))
        return true;
    return !QByteArray(w->metaObject()->className()).startsWith('Q');
}

} // namespace

TEingabeMerker::TEingabeMerker(QWidget* window) : QObject(window), m_window(window) {}

void TEingabeMerker::beginnen()
{
    m_bearbeitet = false;
    m_unlesbar = false;
    beobachten(m_window);
    m_werte = werte();
    m_ohneWerte = haeltUnlesbares();
    for (auto& [daten, anfang] : m_daten)
        anfang = daten();
}

bool TEingabeMerker::geaendert() const
{
    if (m_ohneWerte || m_unlesbar || werte() != m_werte)
        return true;
    return std::any_of(m_daten.begin(), m_daten.end(), [](const auto& d) { return d.first() != d.second; });
}

void TEingabeMerker::vergleichen(std::function<QByteArray()> daten, std::initializer_list<QWidget*> controls)
{
    m_daten.emplace_back(std::move(daten), QByteArray());
    for (QWidget* control : controls)
        selbstVerglichen(control);
}

void TEingabeMerker::seiteGezeigt() { m_werte = werte(); }

bool TEingabeMerker::selbst(const QWidget* w) const
{
    for (; w && w != m_window; w = w->parentWidget()) {
        if (std::find(m_selbst.begin(), m_selbst.end(), w) != m_selbst.end())
            return true;
    }
    return false;
}

bool TEingabeMerker::haeltUnlesbares() const
{
    // A list of items, or an editing control of the program's own kind (a grid, a drawn
    // plan), may hold edits no value shows; an up-down control changes the field beside it.
    for (const QWidget* w : m_window->findChildren<QWidget*>()) {
        // A tab bar turns pages and edits nothing.
        if (w->window() != m_window || selbst(w) || qobject_cast<const TUpDown*>(w) || qobject_cast<const QTabBar*>(w))
            continue;
        if (qobject_cast<const QAbstractItemView*>(w))
            return true;
        const bool eigen = !QByteArray(w->metaObject()->className()).startsWith('Q');
        if (eigen && (qobject_cast<const QAbstractScrollArea*>(w) || w->focusPolicy() != Qt::NoFocus))
            return true;
    }
    return false;
}

void TEingabeMerker::selbstVerglichen(QWidget* control) { m_selbst.emplace_back(control); }

std::vector<std::pair<QPointer<QWidget>, QString>> TEingabeMerker::werte() const
{
    std::vector<std::pair<QPointer<QWidget>, QString>> result;
    for (QWidget* child : m_window->findChildren<QWidget*>()) {
        if (child->window() != m_window || selbst(child))
            continue;
        if (QString wert = wertVon(child); !wert.isNull())
            result.emplace_back(child, std::move(wert));
    }
    return result;
}

void TEingabeMerker::bearbeitetIn(QWidget* control)
{
    m_bearbeitet = true;
    // From the control that got the input up to the window: the first that holds a readable
    // value, scrolls or turns a page, or whose data the window compares itself, decides.
    if (selbst(control))
        return;
    for (QWidget* w = control; w && w != m_window; w = w->parentWidget()) {
        if (!wertVon(w).isNull() || qobject_cast<QScrollBar*>(w) || qobject_cast<QTabBar*>(w))
            return;
        if (unlesbar(w)) {
            m_unlesbar = true;
            return;
        }
    }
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
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != m_window)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A key travels on to the parents of a control that leaves it; it counts once, where
        // it was typed.
        if (watched != QApplication::focusWidget() && watched != m_window)
            break;
        const bool waehlbar = qobject_cast<QComboBox*>(watched) || qobject_cast<QAbstractSpinBox*>(watched);
        if (!nurBewegung(key) || (waehlbar && waehltWert(key)))
            bearbeitetIn(widget);
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Scrolling and turning to another tab show other data and change none.
        if (watched != m_window && !qobject_cast<QScrollBar*>(watched) && !qobject_cast<QTabBar*>(watched))
            bearbeitetIn(widget);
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

namespace {

// The open windows that may hold edits, one after the other in a fixed order, whatever order
// the toolkit keeps them in.
std::vector<QPointer<QWidget>> offeneFenster()
{
    std::vector<QPointer<QWidget>> fenster;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && dynamic_cast<IOffeneEingaben*>(w))
            fenster.emplace_back(w);
    }
    std::sort(fenster.begin(), fenster.end(),
              [](const QPointer<QWidget>& a, const QPointer<QWidget>& b) { return a->objectName() < b->objectName(); });
    return fenster;
}

} // namespace

std::vector<IOffeneEingaben::EigeneArbeit> OffeneEingabenBeimSitzungsende()
{
    const TMsgBox::Presenter boxen = TMsgBox::setPresenter([](TMsgBox& box) { return box.startAnswer(); });
    const ModalRunner::Runner dialoge = ModalRunner::install([](QDialog&) { return int(QDialog::Rejected); });
    std::vector<IOffeneEingaben::EigeneArbeit> eigene;
    for (const QPointer<QWidget>& w : offeneFenster()) {
        auto* offen = dynamic_cast<IOffeneEingaben*>(w.data());
        if (!w || !w->isVisible() || !offen->EingabenOffen())
            continue;
        if (std::optional<IOffeneEingaben::EigeneArbeit> arbeit = offen->EigeneArbeitSichern()) {
            eigene.push_back(std::move(*arbeit));
            continue;
        }
        // A window that asks its own questions about work of its own (a file of its own) has
        // none to give here; its close would wait for a file dialog.
        if (offen->FragtSelbst())
            continue;
        const UebernehmenBeantwortet beantwortet(true);
        w->close();
    }
    ModalRunner::install(dialoge);
    TMsgBox::setPresenter(boxen);
    return eigene;
}

bool OffeneEingabenVorDemEnde()
{
    for (const QPointer<QWidget>& w : offeneFenster()) {
        IOffeneEingaben* offen = dynamic_cast<IOffeneEingaben*>(w.data());
        if (!w || !w->isVisible() || !offen->EingabenOffen())
            continue;
        EditorOpeners::showInFront(w);
        if (offen->FragtSelbst()) {
            w->close();
            if (w && w->isVisible())
                return false;
            continue;
        }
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
