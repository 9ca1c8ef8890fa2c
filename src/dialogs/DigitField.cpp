/*
 * Couples a memo and an up-down into one checked number entry. Text changes go through the silent
 * check NurZiffernOM into m_fehler, while leaving the memo queues pruefeLaut, which may show a
 * message. Two flags keep the focus changes of such a check from starting another.
 */
#include "dialogs/DigitField.h"

#include "dialogs/SmallDialog.h"
#include "common/InputChecks.h"
#include "widgets/UpDown.h"

#include <QApplication>
#include <QPlainTextEdit>

TDigitField::TDigitField(QWidget* parent, const char* memoName, const char* upDownName, const QRect& memoGeometry,
                         int min, int max, int maxLength, bool centred)
    : QObject(parent)
    , m_min(min)
    , m_max(max)
{
    m_memo = new QPlainTextEdit(parent);
    m_memo->setObjectName(QLatin1String(memoName));
    m_memo->setGeometry(memoGeometry);
    MakeOneLineMemo(m_memo, maxLength, centred);
    m_upDown = new TUpDown(parent);
    m_upDown->setObjectName(QLatin1String(upDownName));
    m_upDown->setGeometry(memoGeometry.right() + 1, memoGeometry.top(), 16, memoGeometry.height());
    m_upDown->setAssociate(m_memo);
    m_upDown->setMin(min);
    m_upDown->setMax(max);
    m_upDown->setWrap(true);
    m_upDown->setPosition(min);
    // The signal is connected just below, so the first state has to be worked out by hand.
    m_fehler = NurZiffernOM(MemoText(m_memo), m_min, m_max) < 0;
    connect(m_memo, &QPlainTextEdit::textChanged, this, [this] {
        m_fehler = NurZiffernOM(MemoText(m_memo), m_min, m_max) < 0;
        Q_EMIT changed();
    });
    // A click on the arrows takes the focus before the step, as the arrows of a memo do.
    connect(m_upDown, &TUpDown::changing, this, [this] { m_upDown->setFocus(Qt::MouseFocusReason); });
    // The application reports focus changes of all its widgets, so the slot has to sort out those
    // that leave this memo.
    connect(qApp, &QApplication::focusChanged, this, &TDigitField::focusChanged);
}

void TDigitField::setMax(int max)
{
    m_max = max;
    m_upDown->setMax(max);
    // A lower limit can make the standing text wrong: 45 is fine up to 60 but an error up to 30.
    // No changed is emitted here, so the window must look at fehler itself.
    m_fehler = NurZiffernOM(MemoText(m_memo), m_min, m_max) < 0;
}

int TDigitField::value() const { return NurZiffernOM(MemoText(m_memo), m_min, m_max); }

void TDigitField::setValue(int value)
{
    SetMemoText(m_memo, QString::number(value));
    m_upDown->setPosition(value);
}

void TDigitField::focusChanged(QWidget* old, QWidget* now)
{
    if (old != m_memo || !now || now == m_upDown || m_pruefend || m_queued)
        return;
    // Another window taking the focus (a box, the main window) is no leaving of the entry.
    if (now->window() != m_memo->window())
        return;
    // The box opens once the focus change is complete, never in the middle of it.
    m_queued = true;
    // The field may be deleted before the queued call runs; the pointer is then null.
    QPointer<TDigitField> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self)
                self->pruefeLaut();
        },
        Qt::QueuedConnection);
}

void TDigitField::pruefeLaut()
{
    m_queued = false;
    if (m_pruefend)
        return;
    // Held until the focus is back, because a message box moves the focus while the check is still
    // running.
    m_pruefend = true;
    const QString text = MemoText(m_memo);
    const int wert = m_pruefung ? m_pruefung(text, m_min, m_max) : NurZiffern(text, m_min, m_max);
    // A memo hidden in the meantime does not get the focus back.
    if (wert < 0 && m_memo->isVisible())
        m_memo->setFocus(Qt::OtherFocusReason);
    m_pruefend = false;
}
