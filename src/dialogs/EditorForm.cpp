#include "dialogs/EditorForm.h"

#include "common/AppGlobals.h"
#include "dialogs/EditorKeys.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FormTools.h"
#include "dialogs/MainWindowServices.h"
#include "common/InputChecks.h"
#include "dialogs/DigitField.h"
#include "widgets/ContextMenuKey.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>

QPushButton* editorButton(QWidget* parent, const char* name, const QString& caption, const QRect& geometry)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(geometry);
    b->setAutoDefault(false);
    return b;
}

TEditorForm::TEditorForm(const QString& entryKey, Announce announce)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                           | Qt::MSWindowsFixedSizeDialogHint)
    , m_entryKey(entryKey)
    , m_announce(announce)
    , m_merker(new TEingabeMerker(this))
{
}

bool TEditorForm::EinErr() const
{
    for (const TDigitField* field : findChildren<TDigitField*>()) {
        if (field->fehler())
            return true;
    }
    return false;
}

void TEditorForm::FormCloseQuery(bool& CanClose)
{
    if (OkAb) {
        OkAb = false;
        return;
    }
    SchliessenFragen(WerteGeaendert(), CanClose, [this] { ButtonOkClick(); });
}

void TEditorForm::FormKeyDown(int& key) { HelpGrund(key); }

void TEditorForm::closeForm()
{
    // A close request made while the close query runs (the close box answered with "Ja",
    // which runs OK) is answered by that query: it asks again once it returns.
    if (m_inCloseQuery) {
        m_closeAgain = true;
        return;
    }
    close();
}

void TEditorForm::closeByButton()
{
    OkAb = true;
    closeForm();
}

void TEditorForm::setClientSize(int width, int height) { setFixedSize(width, height); }

void TEditorForm::routeKeys(std::initializer_list<QWidget*> except)
{
    m_noKeys.insert(except.begin(), except.end());
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

void TEditorForm::onExit(QWidget* control, std::function<void(QWidget*)> handler)
{
    control->installEventFilter(this);
    m_exitHandlers.emplace_back(control, std::move(handler));
}

void TEditorForm::onEnter(QWidget* control, std::function<void()> handler)
{
    control->installEventFilter(this);
    m_enterHandlers.emplace_back(control, std::move(handler));
}

void TEditorForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    EditorOpeners::setNormal(this);
    OkAb = false;
    ownByMainWindow(this);
    centreOverMainWindow(this);
    IMainWindowServices* services = mainWindowServices();
    if (m_announce == Announce::OpenAndSpecial && services)
        services->SonderDialogShow(this);
    if (m_announce != Announce::None)
        EditorOpeners::setOpen(m_entryKey, true);
    FormShow();
    // A window its showing made larger still lies on the screen where it fits there; a
    // layout gives the window its new size only when activated.
    if (layout())
        layout()->activate();
    keepOnScreen(this);
    m_merker->beginnen();
}

void TEditorForm::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous())
        return;
    FormHide();
    // On the way out the main window is left alone.
    if (Ende || m_announce == Announce::None)
        return;
    IMainWindowServices* services = mainWindowServices();
    if (m_announce == Announce::OpenAndSpecial && services)
        services->SonderDialogHide(this);
    EditorOpeners::setOpen(m_entryKey, false);
}

void TEditorForm::closeEvent(QCloseEvent* event)
{
    if (EinErr()) {
        event->ignore();
        return;
    }
    m_inCloseQuery = true;
    m_closeAgain = false;
    bool canClose = true;
    FormCloseQuery(canClose);
    if (!canClose && m_closeAgain) {
        canClose = true;
        FormCloseQuery(canClose);
    }
    m_inCloseQuery = false;
    m_closeAgain = false;
    if (canClose)
        event->accept();
    else
        event->ignore();
}

void TEditorForm::keyPressEvent(QKeyEvent* event)
{
    // Escape after an edit is the close box, which asks whether to take the data over; only
    // the "Abbrechen" button throws an edit away unasked.
    const bool nurEscape = event->key() == Qt::Key_Escape
                        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (nurEscape && EingabenOffen()) {
        event->accept();
        close();
        return;
    }
    if (EditorKeys::handle(this, event))
        return;
    QWidget::keyPressEvent(event);
}

bool TEditorForm::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        // A key a control did not take travels on to its parents; the form sees it once, at
        // the control that had the focus.
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != this)
            target = this;
        // Shift+F10 opens the focused control's context menu; F10 alone is swallowed.
        if (watched != target || m_noKeys.count(target)
            || ContextMenuKey::matches(static_cast<QKeyEvent*>(event)))
            break;
        int key = static_cast<QKeyEvent*>(event)->key();
        FormKeyDown(key);
        if (key == 0)
            return true;
        break;
    }
    case QEvent::FocusIn: {
        // Coming back to the window is no entering of a control.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            break;
        for (const auto& [control, handler] : m_enterHandlers) {
            if (control == watched)
                handler();
        }
        break;
    }
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            break;
        QPointer<QWidget> newFocus = QApplication::focusWidget();
        for (const auto& [control, handler] : m_exitHandlers) {
            if (control != watched)
                continue;
            const auto run = handler;
            QMetaObject::invokeMethod(
                this, [run, newFocus] { run(newFocus.data()); }, Qt::QueuedConnection);
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
