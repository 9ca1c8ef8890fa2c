/*
 * Gives small dialogs a common way to close, to see keys and to hold one-line memos. Every close
 * request, be it a button's closeWith(), the close box or Escape, runs through closeWith(), which
 * asks CloseQuery() before the dialog goes. Keys reach FormKeyDown() through an event filter that
 * the derived constructor installs with routeKeys() once its controls exist. A memo becomes a
 * one-line entry through a guard object that it owns, and the free functions find that guard again
 * by its name.
 */
#include "SmallDialog.h"

#include "DialogLook.h"
#include "FormTools.h"
#include "MainWindowServices.h"
#include "ModalRunner.h"

#include "widgets/FocusFrame.h"
#include "widgets/SelectOnEntry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>

namespace {

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// MakeOneLineMemo() and SetMemoText() cast whatever direct child bears this name to
// OneLineMemoGuard, so no other child of a memo may use it.
const QString kGuardName = QStringLiteral("OneLineMemoGuard");

// Keeps a memo to one line and a length, whether typed or pasted.
class OneLineMemoGuard : public QObject {
public:
    // The memo is the parent and deletes the guard with itself, so m_memo stays valid for the
    // guard's lifetime.
    OneLineMemoGuard(QPlainTextEdit* memo, int maxLength) : QObject(memo), m_memo(memo), m_max(maxLength)
    {
        setObjectName(kGuardName);
        memo->installEventFilter(this);
        QObject::connect(memo, &QPlainTextEdit::textChanged, this, [this] { fixUp(); });
    }

    void setMaxLength(int maxLength) { m_max = maxLength; }
    // The program's own text may be longer than what typing allows.
    void setTextPastLimit(const QString& text)
    {
        // setPlainText() emits textChanged at once, so fixUp() runs while the flag is set and
        // skips the cut; line breaks still become spaces. The next edit is cut again: with a limit
        // of 5 and seven characters shown, deleting the last one leaves five.
        m_pastLimit = true;
        m_memo->setPlainText(text);
        m_pastLimit = false;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // One line holds no line break: Enter travels on to the window, as from a line edit.
        if (isEnter(key->key())) {
            key->ignore();
            return true;
        }
        const QString typed = key->text();
        // Backspace, arrows and shortcuts carry no printable text and pass; what a paste brings in
        // is put right by fixUp().
        if (typed.isEmpty() || !typed.at(0).isPrint())
            return false;
        // With a limit of 5, a key is refused once five characters stand there, unless a selection
        // is about to be replaced.
        const bool replacing = m_memo->textCursor().hasSelection();
        return !replacing && m_memo->toPlainText().size() >= m_max;
    }

private:
    void fixUp()
    {
        const QString text = m_memo->toPlainText();
        QString fixed = text;
        fixed.remove(u'\r');
        fixed.replace(u'\n', u' ');
        fixed.replace(QChar(QChar::ParagraphSeparator), u' ');
        // The cut comes after the line breaks have become spaces, so they count: with a limit of
        // 5, "AB", a break and "CDE" end as "AB CD".
        if (!m_pastLimit)
            fixed.truncate(m_max);
        if (fixed == text)
            return;
        // This emits textChanged and enters fixUp() once more; the text is then already in order
        // and the comparison above ends the recursion. The cursor would be left at the start,
        // hence the move to the end.
        m_memo->setPlainText(fixed);
        m_memo->moveCursor(QTextCursor::End);
    }

    QPlainTextEdit* m_memo;
    int m_max;
    bool m_pastLimit = false;
};

} // namespace

TSmallDialog::TSmallDialog(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    DialogLook::apply(this, QStringLiteral("Tahoma"), 11);
}

int TSmallDialog::ShowModal()
{
    ModalRunner::run(*this);
    return m_modalResult;
}

bool TSmallDialog::closeWith(int result)
{
    // CloseQuery() may itself cause a close request, for example from a message it shows; that
    // inner request is refused instead of asking the query again.
    if (m_closing)
        return false;
    // Set before the query, so that CloseQuery() can look at the requested result and replace it.
    m_modalResult = result;
    m_closing = true;
    const bool allowed = CloseQuery();
    m_closing = false;
    if (!allowed) {
        m_modalResult = 0;
        return false;
    }
    // A dialog that is not on show has nothing to hide; it just records the result.
    if (isVisible())
        done(m_modalResult);
    else
        setResult(m_modalResult);
    return true;
}

void TSmallDialog::setClientSize(int width, int height) { setFixedSize(width, height); }

void TSmallDialog::FormKeyDown(int& key, QWidget*) { HelpGrund(key); }

QPushButton* TSmallDialog::makeButton(const QString& text, const QString& name, const QRect& geometry)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in another
    // control could then press one.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setGeometry(geometry);
    return button;
}

void TSmallDialog::routeKeys()
{
    // Qt runs the filter installed last first. Called after MakeOneLineMemo(), this lets the form
    // see a key before the memo's guard does.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool TSmallDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    // A key a control did not take travels on to its parents; the form sees it once, at
    // the control that had the focus.
    QWidget* target = QApplication::focusWidget();
    // With the focus nowhere in this window, the dialog itself stands in as the target.
    if (!target || target->window() != this)
        target = this;
    if (watched != target)
        return false;
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    int key = keyEvent->key();
    FormKeyDown(key, target);
    // Only 0 stops the key. Another changed value counts for the Enter test below, but the control
    // still receives the original event.
    if (key == 0)
        return true;
    if (isEnter(key)) {
        if (auto* button = qobject_cast<QPushButton*>(target)) {
            if (button->isEnabled())
                button->click();
        }
        // Enter never reaches the dialog's default-button handling.
        return true;
    }
    return false;
}

void TSmallDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // Clears the result of an earlier showing before FormShow() runs, as the same dialog object
    // can be shown again.
    m_modalResult = 0;
    centreOverMainWindow(this);
    FormShow();
}

void TSmallDialog::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        FormHide();
}

void TSmallDialog::closeEvent(QCloseEvent* event)
{
    if (closeBox())
        event->accept();
    else
        event->ignore();
}

// QDialog calls this for Escape; its own version would close without asking CloseQuery().
void TSmallDialog::reject() { closeBox(); }

void MakeOneLineMemo(QPlainTextEdit* memo, int maxLength, bool centred)
{
    // A second guard would filter and correct everything twice. On such a repeated call, centred
    // has no effect.
    if (QObject* guard = memo->findChild<QObject*>(kGuardName, Qt::FindDirectChildrenOnly)) {
        static_cast<OneLineMemoGuard*>(guard)->setMaxLength(maxLength);
        return;
    }
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setWordWrapMode(QTextOption::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Otherwise Tab would put a tab character into the text instead of moving on.
    memo->setTabChangesFocus(true);
    memo->document()->setDocumentMargin(1);
    if (centred) {
        QTextOption option = memo->document()->defaultTextOption();
        option.setAlignment(Qt::AlignHCenter);
        memo->document()->setDefaultTextOption(option);
    }
    new OneLineMemoGuard(memo, maxLength);
    selectOnEntry(memo);
    FocusFrame::frameFocusedField(memo);
}

void SetMemoText(QPlainTextEdit* memo, const QString& text)
{
    if (QObject* guard = memo->findChild<QObject*>(kGuardName, Qt::FindDirectChildrenOnly)) {
        static_cast<OneLineMemoGuard*>(guard)->setTextPastLimit(text);
        return;
    }
    // Without a guard the text goes in unchanged, line breaks included.
    memo->setPlainText(text);
}

QString MemoText(const QPlainTextEdit* memo) { return memo->toPlainText(); }
