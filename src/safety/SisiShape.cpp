/*
 * Paints one indicator from the SisiAnzeige last handed in. setAnzeige keeps the state and
 * requests a repaint, paintEvent later turns it into a circle, square or rounded square, and a
 * left click runs the registered handler, if there is one.
 */
#include "safety/SisiShape.h"

#include <QMouseEvent>
#include <QPainter>

TSisiShape::TSisiShape(QWidget* parent, const char* name) : QWidget(parent)
{
    setObjectName(QLatin1String(name));
    setFixedSize(16, 16);
}

QColor TSisiShape::farbe(SisiFarbe f)
{
    switch (f) {
    case SisiFarbe::Weiss: return Qt::white;
    case SisiFarbe::Rot: return Qt::red;
    case SisiFarbe::Gelb: return Qt::yellow;
    case SisiFarbe::Lime: return QColor(0, 255, 0);
    case SisiFarbe::Lila: return QColor(128, 0, 128);
    case SisiFarbe::Grau: return QColor(128, 128, 128);
    }
    return Qt::white;
}

void TSisiShape::setAnzeige(const SisiAnzeige& anzeige)
{
    // Compares all four fields, so setting an unchanged state again costs no repaint; a field
    // added to SisiAnzeige must join this test or its changes stay unseen.
    const bool gleich = anzeige.rund == m_anzeige.rund && anzeige.farbe == m_anzeige.farbe &&
                        anzeige.sichtbar == m_anzeige.sichtbar && anzeige.schraffiert == m_anzeige.schraffiert;
    m_anzeige = anzeige;
    if (!gleich)
        update();
}

void TSisiShape::paintEvent(QPaintEvent*)
{
    if (!m_anzeige.sichtbar)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, m_anzeige.rund || m_abgerundet);
    const QColor c = farbe(m_anzeige.farbe);
    // The half-pixel inset centres the one-pixel outline on pixels 0 to 15, so none of it is cut
    // off at the widget's edge.
    const QRectF r(0.5, 0.5, 15, 15);
    const auto form = [&] {
        if (m_anzeige.rund)
            p.drawEllipse(r);
        else if (m_abgerundet)
            p.drawRoundedRect(r, 4, 4);
        else
            p.drawRect(r);
    };
    p.setPen(Qt::black);
    if (m_anzeige.schraffiert) {
        // The hatch over white, in the colour, so a hatched red still reads as red.
        p.setBrush(Qt::white);
        form();
        p.setBrush(QBrush(c, Qt::BDiagPattern));
        p.setPen(QPen(Qt::black, 1));
    } else {
        p.setBrush(c);
    }
    form();
}

void TSisiShape::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_click)
        m_click();
}
