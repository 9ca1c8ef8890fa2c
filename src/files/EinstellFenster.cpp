#include "files/EinstellFenster.h"

#include "common/AppGlobals.h"
#include "dialogs/DialogLook.h"
#include "dialogs/FormTools.h"
#include "dialogs/MainWindowServices.h"
#include "platform/CodePage1252.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHideEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>

TEinstellFenster::TEinstellFenster(const QString& entryKey, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
    , m_entryKey(entryKey)
{
    DialogLook::apply(this, QStringLiteral("Tahoma"), 11);
}

bool TEinstellFenster::entryVisible() const
{
    const IMainWindowServices* services = mainWindowServices();
    return services && services->windowEntryVisible(m_entryKey);
}

void TEinstellFenster::setEntryVisible(bool visible)
{
    IMainWindowServices* services = mainWindowServices();
    if (!services)
        return;
    services->setWindowEntryVisible(m_entryKey, visible);
    services->SetECStatus();
}

void TEinstellFenster::showEntry() { setEntryVisible(true); }

void TEinstellFenster::FormHide()
{
    if (!Ende)
        setEntryVisible(false);
}

void TEinstellFenster::FormKeyDown(int& key) { HelpGrund(key); }

void TEinstellFenster::closeForm()
{
    // A close request made while the close query runs (the close box answered with "Ja",
    // which runs OK) is answered by that query: it asks again once it returns.
    if (m_inCloseQuery) {
        m_closeAgain = true;
        return;
    }
    close();
}

void TEinstellFenster::setClientSize(int width, int height) { setFixedSize(width, height); }

void TEinstellFenster::routeKeys(std::initializer_list<QWidget*> except)
{
    m_noKeys.insert(except.begin(), except.end());
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

void TEinstellFenster::onExit(QWidget* control, std::function<void(QWidget*)> handler)
{
    control->installEventFilter(this);
    m_exitHandlers.emplace_back(control, std::move(handler));
}

void TEinstellFenster::onEnter(QWidget* control, std::function<void()> handler)
{
    control->installEventFilter(this);
    m_enterHandlers.emplace_back(control, std::move(handler));
}

void TEinstellFenster::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    centreOverMainWindow(this);
    FormShow();
}

void TEinstellFenster::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        FormHide();
}

void TEinstellFenster::closeEvent(QCloseEvent* event)
{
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

bool TEinstellFenster::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        // A key a control did not take travels on to its parents; the form sees it once, at
        // the control that had the focus.
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != this)
            target = this;
        if (watched != target || m_noKeys.count(target))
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

QString AnsiText(const QString& text) { return CodePage1252::toUnicode(CodePage1252::fromUnicode(text)); }

namespace EinstellControls {

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption, int y, int width)
{
    return option<QCheckBox>(parent, name, caption, y, width);
}

QGroupBox* groupBox(QWidget* parent, const char* name, const QString& caption, const QRect& geometry)
{
    return make<QGroupBox>(parent, name, caption, geometry);
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& geometry)
{
    auto* b = make<QPushButton>(parent, name, caption, geometry);
    b->setAutoDefault(false);
    return b;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, int x, int y)
{
    return button(parent, name, caption, QRect(x, y, 75, 25));
}

} // namespace EinstellControls
