#include "timeplans/PlanAnsicht.h"

#include "printing/Canvas.h"
#include "widgets/DisplayScaling.h"

#include <QCursor>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace {

// The box around the picture. A plain scroll box, on a Tab that leaves the picture, brings its
// last focused child into view again: for the picture, larger than the box, that is its
// middle, and the view jumped sideways. The picture keeps its cursor in view itself.
class TPlanScrollBox : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};

} // namespace

namespace {

// The image's text sizes are points at the window's density, as on a screen canvas.
constexpr int DotsPerMeter96 = 3780;

QImage leeresBild(int breite, int hoehe)
{
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.setDotsPerMeterX(DotsPerMeter96);
    bild.setDotsPerMeterY(DotsPerMeter96);
    return bild;
}

// The plan's picture is made when the plan is first drawn, not with the window: the program
// starts without filling it, and a session that never opens the plan never pays for it.
void bildBereit(QImage& bild)
{
    if (!bild.isNull())
        return;
    bild = leeresBild(3200, 1216);
    bild.fill(Qt::white);
}

} // namespace

TPlanImage::TPlanImage(QWidget* parent) : QWidget(parent)
{
    // The pointer tracking of the editing tools needs moves without a pressed button.
    setMouseTracking(true);
    // Reached by Tab, not by a click: a click works the plan under the pointer as before and
    // leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
}

void TPlanImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, Picture);
    if (hasFocus() && cursor) {
        // White beneath black: the frame reads on every pattern of the rows.
        const QRect rahmen = cursor();
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::white, 5));
        painter.drawRect(rahmen);
        painter.setPen(QPen(Qt::black, 2));
        painter.drawRect(rahmen);
    }
    if (Vorschau.isEmpty())
        return;
    // A wash and a dashed frame: whatever the flowing display drew beneath, the interval
    // reads as begun, not as stored.
    const QPen rahmen(QColor(0, 40, 160), 2, Qt::DashLine);
    for (const QRect& r : Vorschau) {
        painter.fillRect(r, QColor(0, 90, 255, 110));
        painter.setPen(rahmen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r.adjusted(-2, -3, 2, 3));
    }
}

void TPlanImage::mouseMoveEvent(QMouseEvent* event)
{
    if (onMove)
        onMove(event->position().toPoint().x(), event->position().toPoint().y());
}

void TPlanImage::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (onLeave)
        onLeave();
}

void TPlanImage::keyPressEvent(QKeyEvent* event)
{
    if (onKey && onKey(event->key(), event->modifiers())) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TPlanImage::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
    if (onFokus)
        onFokus(true, event->reason());
}

void TPlanImage::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
    if (onFokus)
        onFokus(false, event->reason());
}

void TPlanImage::mousePressEvent(QMouseEvent* event)
{
    if (onPress)
        onPress(event->button(), event->position().toPoint().x(), event->position().toPoint().y());
}

void TPlanImage::mouseReleaseEvent(QMouseEvent* event)
{
    if (onRelease)
        onRelease(event->button(), event->position().toPoint().x(), event->position().toPoint().y());
}

void TPlanImage::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Arrives instead of the second press.
    if (event->button() != Qt::LeftButton)
        return;
    if (onDoubleClick)
        onDoubleClick(event->position().toPoint().x(), event->position().toPoint().y());
}

void TPlanAnsicht::bauen(QWidget* fenster)
{
    Bild.SetzeMasse(TDisplayScaling(fenster).displaySkalierungsFaktor);
    ScrollBox = new TPlanScrollBox(fenster);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBox->setWidgetResizable(false);
    // The picture takes the keys, with its cursor; the box around it is no stop of its own.
    ScrollBox->setFocusPolicy(Qt::NoFocus);
    Image = new TPlanImage(ScrollBox);
    Image->setObjectName(QStringLiteral("Image"));
    Image->resize(3200, 1216);
    ScrollBox->setWidget(Image);

    PanelPos = new QFrame(ScrollBox->viewport());
    PanelPos->setObjectName(QStringLiteral("PanelPos"));
    PanelPos->setFrameShape(QFrame::NoFrame);
    PanelPos->setAutoFillBackground(true);
    QPalette posPal = PanelPos->palette();
    posPal.setColor(QPalette::Window, Qt::black);
    PanelPos->setPalette(posPal);
    PanelPos->setGeometry(Bild.x0(), 0, 1, 100);
    // The line stands at the second last clicked, where the next click often lands: the
    // pointer works the plan beneath it.
    PanelPos->setAttribute(Qt::WA_TransparentForMouseEvents);

    TimerScroll = new QTimer(fenster);
    TimerScroll->setObjectName(QStringLiteral("TimerScroll"));
    TimerScroll->setInterval(50);
    QObject::connect(TimerScroll, &QTimer::timeout, ScrollBox, [this] { scrollSchritt(); });
}

void TPlanAnsicht::male(const std::function<void()>& schritt)
{
    bildBereit(Image->Picture);
    QPainter painter(&Image->Picture);
    TPainterCanvas canvas(painter);
    Bild.Canvas = &canvas;
    Bild.BildBreite = Image->Picture.width();
    Bild.BildHoehe = Image->Picture.height();
    schritt();
    Bild.Canvas = nullptr;
    painter.end();
    // The legend's fields widen with their captions: the image shows it to its last entry.
    if (Bild.LegendeRechts > Image->width())
        Image->resize(std::min(Bild.LegendeRechts, Image->Picture.width()), Image->height());
    Image->update();
}

void TPlanAnsicht::zeilen(const PD_TYP& P)
{
    for (int g = 1; g <= Bild.AktiveGruppen(); ++g)
        Bild.FGruppeSoll(&P, g);
}

void TPlanAnsicht::messlinie()
{
    if (!Bild.ZeigeMesslinie)
        return;
    Bild.FUmlauf(Bild.FLLS);
    Bild.FUmlaufUnten(Bild.FLLS);
}

void TPlanAnsicht::masstab(int raster)
{
    bildBereit(Image->Picture);
    Bild.CalcSW(Bild.FLLS);
    const int breite = Bild.CalcPpS(raster);
    if (breite > Image->Picture.width())
        Image->Picture = leeresBild(breite, Image->Picture.height());
    // The legend stays whole beside a short cycle, as the wider image showed it.
    const int legende = Bild.x0() + 14 * int(Bild.ScaleFactor * 67.0) + Bild.FRand;
    Image->resize(std::max(breite, legende), Image->height());
}

void TPlanAnsicht::hoeheFuer(int gruppen)
{
    Image->resize(Image->width(), (gruppen + 6) * Bild.FZAbst);
    PanelPos->setGeometry(Bild.x0(), 0, 1, (gruppen + 3) * Bild.FZAbst);
}

void TPlanAnsicht::vorschau(const QList<QRect>& band)
{
    if (band == Image->Vorschau)
        return;
    Image->Vorschau = band;
    Image->update();
}

QList<QRect> TPlanAnsicht::band(int g, int von, int bis) const
{
    const int C = std::max(1, int(Bild.FLLS));
    const int y = Bild.FDick / 2 + 4 * Bild.FZAbst + g * Bild.FZAbst;
    const auto x = [this](int t) { return Bild.x0() + t * Bild.FPpS; };
    const auto stueck = [&](int a, int b) { return QRect(x(a), y, (b - a) * Bild.FPpS, Bild.FDick); };
    if (bis == von)
        return {QRect(x(von) - 2, y - 2, 4, Bild.FDick + 4)};
    if (bis > von)
        return {stueck(von, bis)};
    return {stueck(von, C), stueck(0, bis)};
}

int TPlanAnsicht::sekundeBei(int X) const
{
    const int ppS = std::max(1, Bild.FPpS);
    int s = (X - Bild.x0()) / ppS;
    if (X - (Bild.x0() + s * ppS) > ppS / 2)
        ++s;
    return s;
}

int TPlanAnsicht::zeileBei(int Y, bool& oben) const
{
    const int YN = Y - 3 * Bild.FZAbst - Bild.FDick / 4;
    const int zeile = YN / Bild.FZAbst;
    oben = (YN - zeile * Bild.FZAbst + 2) < Bild.FZAbst / 2;
    return zeile;
}

QPoint TPlanAnsicht::punktBei(int zeile, int s) const
{
    return {Bild.x0() + s * Bild.FPpS, Bild.FDick + (zeile + 3) * Bild.FZAbst};
}

QRect TPlanAnsicht::cursorBei(int zeile, int s) const
{
    const QPoint p = punktBei(zeile, s);
    const int halb = std::max(3, Bild.FPpS / 2);
    return {p.x() - halb, p.y() - Bild.FDick / 2 - 4, 2 * halb + 1, Bild.FDick + 8};
}

QPoint TPlanAnsicht::scrollPos() const
{
    return {ScrollBox->horizontalScrollBar()->value(), ScrollBox->verticalScrollBar()->value()};
}

void TPlanAnsicht::scrollZumAnfang()
{
    ScrollBox->horizontalScrollBar()->setValue(0);
    ScrollBox->verticalScrollBar()->setValue(0);
}

void TPlanAnsicht::randAbstaende(QPoint jetzt, QPoint vorher, QSize fenster)
{
    const float SF = Bild.ScaleFactor;
    const QPoint scroll = scrollPos();
    AbRechts = fenster.width() + scroll.x() - vorher.x();
    AbLinks = jetzt.x() - scroll.x();
    AbUnten = int(fenster.height() + scroll.y() - vorher.y() - 50 * SF);
    AbOben = jetzt.y() - scroll.y();
    if (AbRechts < 100 * SF || AbLinks < 100 * SF || AbUnten < 180 * SF || AbOben < 90 * SF)
        TimerScroll->start();
}

void TPlanAnsicht::scrollSchritt()
{
    const auto schritte = [](int abstand, int a, int b, int c) {
        return (abstand < a ? 1 : 0) + (abstand < b ? 1 : 0) + (abstand < c ? 2 : 0);
    };
    QScrollBar* h = ScrollBox->horizontalScrollBar();
    QScrollBar* v = ScrollBox->verticalScrollBar();
    h->setValue(h->value() + schritte(AbRechts, 100, 80, 60) - schritte(AbLinks, 100, 80, 60));
    const int runter = (AbUnten < 180 ? 1 : 0) + (AbUnten < 170 ? 1 : 0);
    const int hoch = (AbOben < 50 ? 1 : 0) + (AbOben < 40 ? 1 : 0);
    v->setValue(v->value() + runter - hoch);
    TimerScroll->stop();
}

void TPlanAnsicht::positionslinie(int s)
{
    const int x = Bild.x0() + s * Bild.FPpS - ScrollBox->horizontalScrollBar()->value();
    PanelPos->move(x, PanelPos->y());
}

void TPlanAnsicht::zeiger(Qt::CursorShape shape)
{
    // Runs twice on every pointer movement: a shape already set is not set again.
    for (QWidget* w : std::initializer_list<QWidget*>{Image, PanelPos}) {
        if (!w->testAttribute(Qt::WA_SetCursor) || w->cursor().shape() != shape)
            w->setCursor(QCursor(shape));
    }
}
