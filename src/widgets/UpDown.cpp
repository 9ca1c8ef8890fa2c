/*
 * Steps a number held in an associated memo and paints the two arrow halves that trigger it. A
 * left click is turned into a direction by its height, and click() then announces the step, reads
 * the memo, moves the value, writes it back and reports it.
 */
#include "UpDown.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOption>

TUpDown::TUpDown(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::ClickFocus);
}

void TUpDown::click(bool up)
{
    if (!isEnabled())
        return;
    // Emitted before the memo is read, so a number a handler writes there is the one stepped.
    Q_EMIT changing(up);
    int value = m_position;
    if (m_associate) {
        bool ok = false;
        const int typed = m_associate->toPlainText().trimmed().toInt(&ok);
        if (ok)
            value = typed;
    }
    value += up ? 1 : -1;
    // With 0..100, 100 stepped up gives 101, which becomes 0 when wrapping and 100 otherwise.
    if (value > m_max)
        value = m_wrap ? m_min : m_max;
    else if (value < m_min)
        value = m_wrap ? m_max : m_min;
    m_position = value;
    if (m_associate)
        m_associate->setPlainText(QString::number(value));
    Q_EMIT clicked(up);
}

void TUpDown::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int half = height() / 2;
    const QRect parts[2] = {QRect(0, 0, width(), half), QRect(0, half, width(), height() - half)};
    for (int i = 0; i < 2; ++i) {
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = parts[i];
        style()->drawControl(QStyle::CE_PushButtonBevel, &button, &p, this);
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = parts[i].adjusted(3, 2, -3, -2);
        style()->drawPrimitive(i == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, &arrow, &p, this);
    }
}

void TUpDown::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    click(event->position().y() < height() / 2.0);
}
