/*
 * Holds one shape, its two colours and its pen width. The setters store a value and ask for a
 * repaint, and paintEvent draws from what is stored.
 */
#include "Shape.h"

#include <QPainter>

TShape::TShape(QWidget* parent) : QWidget(parent) {}

void TShape::setShape(ShapeType shape)
{
    m_shape = shape;
    update();
}

void TShape::setBrushColor(const QColor& color)
{
    m_brush = color;
    update();
}

void TShape::setPenColor(const QColor& color)
{
    m_pen = color;
    update();
}

void TShape::setPenWidth(int width)
{
    // A negative width becomes 0, for which paintEvent draws no outline.
    m_penWidth = std::max(0, width);
    update();
}

void TShape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, m_shape != stRectangle);
    if (m_penWidth > 0)
        p.setPen(QPen(m_pen, m_penWidth));
    else
        p.setPen(Qt::NoPen);
    p.setBrush(m_brush);

    // The outline lies wholly inside the control.
    const qreal inset = m_penWidth / 2.0;
    // The pen covers half its width on either side of the edge: width 3 insets each side by 1.5.
    QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    if (m_shape == stCircle) {
        // The smaller side is the diameter, and the circle stays centred.
        const qreal d = std::min(r.width(), r.height());
        r = QRectF(r.center().x() - d / 2, r.center().y() - d / 2, d, d);
    }
    if (m_shape == stRectangle)
        p.drawRect(r);
    else
        p.drawEllipse(r);
}
