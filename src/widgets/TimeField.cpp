/*
 * Edits a time section by section, taking keys in keyPressEvent and the mouse presses of the inner
 * line edit in eventFilter. Both choose a section through waehle, which also forgets a half-typed
 * number, and write digits through setzeAbschnitt. m_index and m_erste together say where the next
 * digit goes and whether it is a first or a second one.
 */
#include "TimeField.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>

namespace {

// One function shared by all the fields; setRefuser exchanges it for all of them at once.
TTimeField::Refuser& refuser()
{
    static TTimeField::Refuser r = [] { QApplication::beep(); };
    return r;
}

// Each section shows two digits and is followed by a one-character separator.
constexpr int kSpalten = 3;

int hoechster(QDateTimeEdit::Section s) { return s == QDateTimeEdit::HourSection ? 23 : 59; }

} // namespace

TTimeField::TTimeField(QWidget* parent) : QTimeEdit(parent)
{
    lineEdit()->installEventFilter(this);
}

TTimeField::Refuser TTimeField::setRefuser(Refuser r)
{
    // An empty function is replaced by the beep, since calling an empty std::function throws.
    return std::exchange(refuser(), r ? std::move(r) : Refuser([] { QApplication::beep(); }));
}

void TTimeField::refuse() { refuser()(); }

void TTimeField::waehle(int index)
{
    // Moves past either end stay on the first or last section, so callers may pass m_index - 1 or
    // m_index + 1 unchecked.
    m_index = std::clamp(index, 0, std::max(sectionCount() - 1, 0));
    m_erste = -1;
    setSelectedSection(sectionAt(m_index));
}

// Replaces the chosen part and keeps the others. Callers pass only values within the section's
// range, as QTime would be invalid otherwise.
void TTimeField::setzeAbschnitt(int value)
{
    QTime t = time();
    int h = t.hour(), m = t.minute(), s = t.second();
    switch (sectionAt(m_index)) {
    case HourSection: h = value; break;
    case MinuteSection: m = value; break;
    case SecondSection: s = value; break;
    default: break;
    }
    setTime(QTime(h, m, s));
}

void TTimeField::focusInEvent(QFocusEvent* event)
{
    QTimeEdit::focusInEvent(event);
    // A click chooses its own section; every other way in starts with the hours.
    if (event->reason() != Qt::MouseFocusReason)
        waehle(0);
}

bool TTimeField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton)
            return QTimeEdit::eventFilter(watched, event);
        // The mouse reason keeps focusInEvent from choosing the hours; the next step chooses by
        // the pointer.
        if (!hasFocus())
            setFocus(Qt::MouseFocusReason);
        // In "HH:mm:ss" cursor position 4 gives 4 / 3 = 1, the minutes; position 2, before the
        // separator, still gives the hours.
        waehle(lineEdit()->cursorPositionAt(e->position().toPoint()) / kSpalten);
        return true;
    }
    if (watched == lineEdit() && (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseMove)) {
        // The press chose a section; a drag selects no part of it.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton ||
            (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton))
            return true;
    }
    return QTimeEdit::eventFilter(watched, event);
}

void TTimeField::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    const int key = event->key();
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        QTimeEdit::keyPressEvent(event);
        return;
    }
    if (text.size() == 1 && text[0] >= u'0' && text[0] <= u'9') {
        const int ziffer = text[0].unicode() - u'0';
        const int max = hoechster(sectionAt(m_index));
        if (m_erste < 0) {
            setzeAbschnitt(ziffer);
            // A digit that no second one can follow completes the section.
            if (ziffer * 10 > max) {
                // In the hours a 3 moves on at once, as 30 > 23, while a 2 waits for its second
                // digit. In the last section waehle stays where it is.
                waehle(m_index + 1);
            } else {
                // Not waehle, which would clear the waiting digit.
                setSelectedSection(sectionAt(m_index));
                m_erste = ziffer;
            }
        } else if (m_erste * 10 + ziffer > max) {
            // The first digit keeps waiting: after 2 in the hours a 7 is refused, and a 3 then
            // still gives 23.
            refuse();
        } else {
            setzeAbschnitt(m_erste * 10 + ziffer);
            const bool letzter = m_index + 1 >= sectionCount();
            // On the last section this still clears m_erste, so the next digit starts the section
            // anew.
            waehle(letzter ? m_index : m_index + 1);
        }
        return;
    }
    switch (key) {
    case Qt::Key_Left:
        waehle(m_index - 1);
        return;
    case Qt::Key_Right:
        waehle(m_index + 1);
        return;
    case Qt::Key_Home:
        waehle(0);
        return;
    case Qt::Key_End:
        waehle(sectionCount() - 1);
        return;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        setzeAbschnitt(0);
        waehle(m_index);
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // The base class steps the section selected in the editor, so that has to be the chosen
        // one first; waehle afterwards drops a waiting digit.
        setSelectedSection(sectionAt(m_index));
        QTimeEdit::keyPressEvent(event);
        waehle(m_index);
        return;
    default:
        break;
    }
    // The separator goes on to the next section; any other character is no part of a time.
    if (text == QStringLiteral(":") || text == QStringLiteral(".")) {
        waehle(m_index + 1);
        return;
    }
    if (text.size() == 1 && text[0].isPrint()) {
        refuse();
        return;
    }
    QTimeEdit::keyPressEvent(event);
}

// Goes past QTimeEdit, whose own version moves from section to section on Tab.
bool TTimeField::focusNextPrevChild(bool next) { return QWidget::focusNextPrevChild(next); }
