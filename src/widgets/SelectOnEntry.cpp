#include "widgets/SelectOnEntry.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <functional>

namespace {

const QString kSelectOnEntryName = QStringLiteral("SelectOnEntry");

// Watches the field for its focus and the widget that receives its clicks (the plain text
// field's viewport) for the release of the entering click.
class SelectOnEntryFilter : public QObject {
public:
    SelectOnEntryFilter(QWidget* field, QWidget* clicks, std::function<bool()> hasSelection,
                        std::function<void()> selectAll, std::function<void()> deselect)
        : QObject(field)
        , m_field(field)
        , m_clicks(clicks)
        , m_hasSelection(std::move(hasSelection))
        , m_selectAll(std::move(selectAll))
        , m_deselect(std::move(deselect))
    {
        setObjectName(kSelectOnEntryName);
        field->installEventFilter(this);
        if (clicks != field)
            clicks->installEventFilter(this);
        if (QWidget* window = field->window(); window != field) {
            m_window = window;
            window->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Show && !event->spontaneous()) {
            // The field the window gives the focus as it opens is entered as by Tab, and the
            // user's first click into it is the entering click still; the window's showing
            // chooses that field after this event, so look once it is done.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_window && m_window->isVisible() && m_window->focusWidget() == m_field) {
                        m_selectAll();
                        m_clickEntering = true;
                    }
                },
                Qt::QueuedConnection);
            return false;
        }
        if (watched == m_field && event->type() == QEvent::FocusIn) {
            switch (static_cast<QFocusEvent*>(event)->reason()) {
            case Qt::TabFocusReason:
            case Qt::BacktabFocusReason:
            case Qt::ShortcutFocusReason: m_selectAll(); break;
            case Qt::MouseFocusReason: m_clickEntering = true; break;
            default: break;
            }
        } else if (watched == m_field && event->type() == QEvent::FocusOut) {
            m_clickEntering = false;
        } else if (watched == m_clicks && event->type() == QEvent::MouseButtonPress && m_clickEntering) {
            // The window's own entering handler may have selected the text already. A press
            // inside a selection waits to start a drag, and its release then drops the
            // selection after ours is made; without one the press only places the cursor.
            m_deselect();
        } else if (watched == m_clicks && event->type() == QEvent::MouseButtonRelease && m_clickEntering) {
            // The press has placed the cursor by now; unless it dragged a selection, the
            // entering click takes the whole text.
            m_clickEntering = false;
            if (!m_hasSelection())
                m_selectAll();
        }
        return false;
    }

private:
    QWidget* m_field;
    QPointer<QWidget> m_window;
    QWidget* m_clicks;
    std::function<bool()> m_hasSelection;
    std::function<void()> m_selectAll;
    std::function<void()> m_deselect;
    bool m_clickEntering = false;
};

bool alreadyWatched(const QWidget* field)
{
    return field->findChild<QObject*>(kSelectOnEntryName, Qt::FindDirectChildrenOnly) != nullptr;
}

} // namespace

void selectOnEntry(QLineEdit* field)
{
    if (alreadyWatched(field))
        return;
    new SelectOnEntryFilter(
        field, field, [field] { return field->hasSelectedText(); }, [field] { field->selectAll(); },
        [field] { field->deselect(); });
}

void hideSelectionWithoutFocus(QPlainTextEdit* field)
{
    // A text field paints its selection in the inactive colours while it lacks the focus.
    QPalette palette = field->palette();
    palette.setBrush(QPalette::Inactive, QPalette::Highlight, palette.brush(QPalette::Inactive, QPalette::Base));
    palette.setBrush(QPalette::Inactive, QPalette::HighlightedText, palette.brush(QPalette::Inactive, QPalette::Text));
    field->setPalette(palette);
}

void selectOnEntry(QPlainTextEdit* field)
{
    hideSelectionWithoutFocus(field);
    if (alreadyWatched(field))
        return;
    new SelectOnEntryFilter(
        field, field->viewport(), [field] { return field->textCursor().hasSelection(); },
        [field] { field->selectAll(); },
        [field] {
            QTextCursor cursor = field->textCursor();
            cursor.clearSelection();
            field->setTextCursor(cursor);
        });
}

namespace {

// The one-line text the field shows and edits: a line, a combo box's line, a memo.
QLineEdit* zeileVon(QWidget* field)
{
    if (auto* zeile = qobject_cast<QLineEdit*>(field))
        return zeile;
    if (auto* box = qobject_cast<QComboBox*>(field))
        return box->lineEdit();
    return nullptr;
}

bool ganzGewaehlt(QWidget* field)
{
    if (QLineEdit* zeile = zeileVon(field))
        return !zeile->text().isEmpty() && zeile->selectedText() == zeile->text();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(field)) {
        const QString text = memo->toPlainText();
        return !text.isEmpty() && memo->textCursor().selectedText() == text;
    }
    return false;
}

} // namespace

KeepEntrySelection::KeepEntrySelection(QWidget* window)
{
    QWidget* field = window ? window->focusWidget() : nullptr;
    if (field && ganzGewaehlt(field))
        m_field = field;
}

KeepEntrySelection::~KeepEntrySelection()
{
    if (!m_field || ganzGewaehlt(m_field))
        return;
    if (QLineEdit* zeile = zeileVon(m_field))
        zeile->selectAll();
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(m_field))
        memo->selectAll();
}
