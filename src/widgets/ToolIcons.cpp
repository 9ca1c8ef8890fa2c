/*
 * Paints the pictures of tool buttons from code and keeps the standard icons of a style. apply
 * takes a button's object name to icon, which finds a drawing in the table or among the numbered
 * diamonds and wraps it in a PaintedEngine; the drawing runs whenever the icon is painted.
 * Drawings are put together from small parts on one painter, so later parts cover earlier ones,
 * and pen and brush carry over from one part to the next. TStandardIconCache stands apart from
 * this: it is a proxy style that reads a standard icon once and hands out the kept one afterwards,
 * under a mutex.
 */
#include "widgets/ToolIcons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QGuiApplication>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <map>

namespace ToolIcons {

namespace {

const QColor kGreen(0, 170, 0);
const QColor kRed(220, 0, 0);
const QColor kAmber(240, 160, 0);
const QColor kDark(60, 60, 60);
const QColor kBlue(30, 90, 200);

// The pictures are drawn on a 20 x 20 grid; the engine scales the grid to the size asked.
using Drawing = std::function<void(QPainter&)>;

// Keeps the drawing instead of pixels, so the picture is painted afresh at whatever size is asked.
// The icon's on and off states look alike, and of the modes only Disabled differs.
class PaintedEngine : public QIconEngine {
public:
    explicit PaintedEngine(Drawing drawing) : m_drawing(std::move(drawing)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        // The painter belongs to the caller: without save and restore the shift, scale and
        // opacity, and the pens and fonts the parts set, would carry over into what it paints
        // next.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        // A 40 x 40 rectangle doubles each grid unit, pen widths included. Width and height scale
        // separately, so a rectangle that is not square stretches the picture.
        painter->scale(rect.width() / 20.0, rect.height() / 20.0);
        if (mode == QIcon::Disabled)
            painter->setOpacity(0.35);
        m_drawing(*painter);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pm(size);
        // A new pixmap has undefined content; clearing it keeps the ground around the picture
        // transparent.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }

    // QIcon asks for a clone when a shared icon has to be detached; the caller owns the new
    // engine, which has its own copy of the drawing.
    QIconEngine* clone() const override { return new PaintedEngine(m_drawing); }

private:
    Drawing m_drawing;
};

// ---- Parts the pictures are made of ----

// A stretch of a signal plan's line as the plans draw it: solid, or in dashes when it flashes.
void bar(QPainter& p, const QColor& color, int y = 8, bool flashing = false, int from = 2, int to = 18)
{
    p.setPen(QPen(kDark, 0.8));
    if (!flashing) {
        p.setBrush(color);
        p.drawRect(QRectF(from, y, to - from, 4));
        return;
    }
    p.setBrush(color);
    // Dashes are 2 wide with gaps of 2: from 2 to 18 they start at 2, 6, 10 and 14. The end limits
    // only where a dash may start.
    for (int x = from; x < to; x += 4)
        p.drawRect(QRectF(x, y, 2, 4));
}

// A line of the plan that is dark.
void darkBar(QPainter& p, int y = 8)
{
    p.setPen(QPen(kDark, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(2, y, 16, 4));
    // The diagonal through the hollow bar tells it from the white bar of a drawing such as
    // SFuellen.
    p.drawLine(QPointF(2, y), QPointF(18, y + 4));
}

// A plan of three group lines.
void plan(QPainter& p)
{
    // Each line fills 2 to 18 with two bars that meet where the colour changes, at 10, 8 and 12.
    bar(p, kRed, 2, false, 2, 10);
    bar(p, kGreen, 2, false, 10, 18);
    bar(p, kGreen, 8, false, 2, 8);
    bar(p, kRed, 8, false, 8, 18);
    bar(p, kRed, 14, false, 2, 12);
    bar(p, kGreen, 14, false, 12, 18);
}

// Fills a triangle at the tip; the second point gives only the direction and must differ from the
// tip. The sides are 3.2 long and lie 35 degrees to either side of the shaft, so the head reaches
// about 2.6 back and is about 3.7 wide.
void arrowHead(QPainter& p, QPointF tip, QPointF from, const QColor& color)
{
    const QLineF back(tip, from);
    QLineF a = back;
    a.setLength(3.2);
    a.setAngle(back.angle() + 35);
    QLineF b = back;
    b.setLength(3.2);
    b.setAngle(back.angle() - 35);
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(a.p2());
    head.lineTo(b.p2());
    head.closeSubpath();
    // The painter is left without a pen, so a drawing that strokes a line after an arrow has to
    // set a new one, as extension and demand do.
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(head);
}

void arrow(QPainter& p, QPointF from, QPointF to, const QColor& color = kDark, bool both = false)
{
    // The flat cap ends the shaft exactly at the given points; a round or square one would run on
    // past the tip.
    p.setPen(QPen(color, 1.6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(from, to);
    arrowHead(p, to, from, color);
    // Swapping the points turns the second head the other way.
    if (both)
        arrowHead(p, from, to, color);
}

// The corner marks of what a tool does with the thing it points at.
void plus(QPainter& p, QPointF c = {15, 15})
{
    // The white disc goes first and clears the ground, so the mark stays readable over a bar. At
    // the default centre of 15 it reaches to 19.6, just inside the grid.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(c, 4.6, 4.6);
    p.setPen(QPen(kGreen, 2.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(c + QPointF(-3, 0), c + QPointF(3, 0));
    p.drawLine(c + QPointF(0, -3), c + QPointF(0, 3));
}

// The same disc and stroke as plus, in red and without the upright, so the two marks match in size
// and place.
void minus(QPainter& p, QPointF c = {15, 15})
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(c, 4.6, 4.6);
    p.setPen(QPen(kRed, 2.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(c + QPointF(-3, 0), c + QPointF(3, 0));
}

void cross(QPainter& p, QPointF c = {15, 15})
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(c, 4.6, 4.6);
    // Round caps here, unlike plus and minus, as the strokes run diagonally. The centre can be
    // given, for pictures whose lower right corner must stay visible.
    p.setPen(QPen(kRed, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(-2.6, -2.6), c + QPointF(2.6, 2.6));
    p.drawLine(c + QPointF(-2.6, 2.6), c + QPointF(2.6, -2.6));
}

void digit(QPainter& p, const QString& text, QRectF where, const QColor& color = Qt::white)
{
    QFont f = p.font();
    // The size is in grid units and is scaled with the picture: a rectangle 12 high gives a 12
    // pixel font before scaling. The height must be at least 1, as Qt takes no pixel size of 0.
    // The font stays set on the painter until the engine restores it.
    f.setPixelSize(int(where.height()));
    f.setBold(true);
    p.setFont(f);
    p.setPen(color);
    p.drawText(where, Qt::AlignCenter, text);
}

// The dotted position line a special point of the plan stands on.
void position(QPainter& p)
{
    // Callers draw this first and lay their sign over it, so the dotted line shows only where the
    // sign leaves it free. The signs are built around its x of 10.
    p.setPen(QPen(kDark, 1.2, Qt::DotLine));
    p.drawLine(QPointF(10, 2), QPointF(10, 19));
    p.setPen(QPen(kDark, 1));
    p.drawLine(QPointF(2, 19), QPointF(18, 19));
}

void flag(QPainter& p, bool right, const QColor& color)
{
    position(p);
    QPainterPath f;
    f.moveTo(10, 2);
    // Only the tip changes sides, 8 units right or left of the line; the edge from (10, 2) to (10,
    // 10) stays on it.
    f.lineTo(right ? 18 : 2, 6);
    f.lineTo(10, 10);
    f.closeSubpath();
    p.setPen(QPen(kDark, 0.8));
    p.setBrush(color);
    p.drawPath(f);
}

void diamond(QPainter& p, const QString& number)
{
    position(p);
    QPainterPath d;
    // The corners lie 7 units from (10, 8), which is also the centre of the rectangle the number
    // is drawn in. An empty number leaves the diamond plain.
    d.moveTo(10, 1);
    d.lineTo(17, 8);
    d.lineTo(10, 15);
    d.lineTo(3, 8);
    d.closeSubpath();
    p.setPen(QPen(kDark, 0.8));
    p.setBrush(kBlue);
    p.drawPath(d);
    if (!number.isEmpty())
        digit(p, number, QRectF(3, 2, 14, 12));
}

void disc(QPainter& p, const QColor& color, const QString& number)
{
    position(p);
    p.setPen(QPen(kDark, 0.8));
    p.setBrush(color);
    // Centred on (10, 8) like the diamond, so the same number rectangle fits.
    p.drawEllipse(QPointF(10, 8), 7, 7);
    digit(p, number, QRectF(3, 2, 14, 12));
}

void box(QPainter& p, const QColor& color, const QString& number)
{
    position(p);
    p.setPen(QPen(kDark, 0.8));
    p.setBrush(color);
    // Also centred on (10, 8): 3 + 14 / 2 across and 1 + 14 / 2 down. Moving the square means
    // moving the number's rectangle with it.
    p.drawRect(QRectF(3, 1, 14, 14));
    digit(p, number, QRectF(3, 2, 14, 12));
}

// The point where a green may be extended: an arrow against a stop line.
void extension(QPainter& p)
{
    position(p);
    arrow(p, QPointF(2, 8), QPointF(9, 8), kBlue);
    // With a width of 2 the stop line covers 9 to 11, so the arrow that ends at 9 just touches it.
    p.setPen(QPen(kBlue, 2));
    p.drawLine(QPointF(10, 3), QPointF(10, 13));
}

// Extending into the extension time: a green bar with an arrow past its end.
void extendIntoTime(QPainter& p)
{
    bar(p, kGreen, 4, false, 2, 10);
    // The solid part ends at 10 and the dashes start there, at 10 and 14; the blue arrow below
    // runs across both.
    bar(p, kGreen, 4, true, 10, 18);
    arrow(p, QPointF(3, 13), QPointF(17, 13), kBlue);
}

// A point where the plan waits: the pause sign.
void waitPoint(QPainter& p)
{
    position(p);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    // The two bars cover 4 to 8 and 12 to 16, which leaves the dotted line at 10 visible between
    // them.
    p.drawRect(QRectF(4, 2, 4, 12));
    p.drawRect(QRectF(12, 2, 4, 12));
}

// Asking for a demand: an arrow down onto the plan line.
void demand(QPainter& p)
{
    p.setPen(QPen(kDark, 1));
    // The base line that position draws, but without the dotted line, whose place the arrow takes.
    p.drawLine(QPointF(2, 19), QPointF(18, 19));
    arrow(p, QPointF(10, 1), QPointF(10, 17), kBlue);
    p.setPen(QPen(kBlue, 1.4));
    // The ellipse is drawn over the arrow; with a brush it would hide the shaft. arrowHead leaves
    // a blue brush behind, so it has to be taken away here.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(10, 8), 6, 4);
}

void target(QPainter& p)
{
    position(p);
    p.setPen(QPen(kRed, 1.6));
    p.setBrush(Qt::white);
    // From the largest to the smallest, as each filled circle covers the middle of the one before;
    // in another order the inner rings would vanish.
    p.drawEllipse(QPointF(10, 8), 7, 7);
    p.drawEllipse(QPointF(10, 8), 4, 4);
    p.setBrush(kRed);
    p.drawEllipse(QPointF(10, 8), 1.5, 1.5);
}

// A signal head showing the waiting light.
void waitSignal(QPainter& p)
{
    p.setPen(QPen(kDark, 1));
    p.setBrush(kDark);
    p.drawRoundedRect(QRectF(5, 1, 10, 18), 2, 2);
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(QPointF(10, 10), 3.2, 3.2);
}

// A relay contact, drawn closed or open, with its number.
void relay(QPainter& p, const QString& number, bool closedContact)
{
    p.setPen(QPen(kDark, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(1, 14), QPointF(5, 14));
    p.drawLine(QPointF(15, 14), QPointF(19, 14));
    p.setBrush(kDark);
    p.drawEllipse(QPointF(5, 14), 1.2, 1.2);
    p.drawEllipse(QPointF(15, 14), 1.2, 1.2);
    // The closed lever reaches the right contact at (15, 14); the open one ends at (14, 8), 6
    // units above it.
    p.drawLine(QPointF(5, 14), closedContact ? QPointF(15, 14) : QPointF(14, 8));
    // Drawn dark, since no filled sign lies behind the number; digit's default white would be lost
    // on a light button.
    if (!number.isEmpty())
        digit(p, number, QRectF(1, 0, 8, 9), kDark);
}

// The cycle of a plan: a circle of arrows.
void cycle(QPainter& p, const QColor& color = kBlue)
{
    p.setPen(QPen(color, 2, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    const QRectF ring(3, 3, 14, 14);
    // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. Starting at 100
    // and spanning 300 degrees, the arc ends at 400, that is 40, and leaves a gap of 60 degrees at
    // the upper right.
    p.drawArc(ring, 100 * 16, 300 * 16);
    // The arc's 100 degree end lies near (8.8, 3.1); the head starts there and points right into
    // the gap, so the ring reads as turning clockwise.
    arrowHead(p, QPointF(11.5, 3.1), QPointF(7, 2.5), color);
}

void clock(QPainter& p)
{
    p.setPen(QPen(kDark, 1.4));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(10, 10), 8, 8);
    p.setPen(QPen(kDark, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 10), QPointF(10, 5));
    p.drawLine(QPointF(10, 10), QPointF(14, 12));
}

void turnArrow(QPainter& p, bool back)
{
    p.save();
    // The curve below points left. For the other direction x becomes 20 - x, so the tip at 3 moves
    // to 17. The shift has to come before the scale: the other way round x would become -x - 20,
    // outside the grid.
    if (!back) {
        p.translate(20, 0);
        p.scale(-1, 1);
    }
    QPainterPath path;
    path.moveTo(16, 16);
    path.cubicTo(QPointF(17, 6), QPointF(10, 4), QPointF(5, 8));
    p.setPen(QPen(kDark, 2, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    arrowHead(p, QPointF(3, 10), QPointF(7, 6), kDark);
    p.restore();
}

void copyMark(QPainter& p)
{
    p.setPen(QPen(kDark, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(11, 10, 6, 7));
    // The front sheet is drawn last, 2 units right and down, and its white fill hides the
    // overlapped corner of the back one.
    p.drawRect(QRectF(13, 12, 6, 7));
}

// Steps of a step program, one of them being made longer.
void steps(QPainter& p)
{
    p.setPen(QPen(kDark, 1.6));
    // The path is open, but a brush would still fill it as if it were closed.
    p.setBrush(Qt::NoBrush);
    QPainterPath s;
    s.moveTo(2, 18);
    s.lineTo(2, 13);
    s.lineTo(7, 13);
    s.lineTo(7, 8);
    s.lineTo(12, 8);
    s.lineTo(12, 3);
    // The last tread is 6 units long, the two before it 5.
    s.lineTo(18, 3);
    p.drawPath(s);
    arrow(p, QPointF(9, 16), QPointF(18, 16), kBlue);
}

// The minimum intergreen between two groups: the gap between a red end and a green start.
void minimum(QPainter& p, bool allGroups)
{
    // The upper group's green ends at 8 and the lower group's starts at 12; the blue double arrow
    // spans exactly these 4 units.
    bar(p, kGreen, 2, false, 2, 8);
    bar(p, kRed, 2, false, 8, 18);
    bar(p, kRed, 8, false, 2, 12);
    bar(p, kGreen, 8, false, 12, 18);
    if (allGroups) {
        bar(p, kRed, 14, false, 2, 12);
        bar(p, kGreen, 14, false, 12, 18);
    }
    // The third line takes up 14 to 18, where the arrow otherwise lies at 16, so with all groups
    // it moves to 13, between the second and third lines.
    arrow(p, QPointF(8, allGroups ? 13 : 16), QPointF(12, allGroups ? 13 : 16), kBlue, true);
}

const std::map<QString, Drawing>& drawings()
{
    // Built at the first call and shared from then on. The keys are compared exactly, case
    // included, with the object names apply passes in, so renaming a button in its form needs the
    // same change here, or the button gets no picture.
    static const std::map<QString, Drawing> table = {
        {QStringLiteral("SGruen"), [](QPainter& p) { bar(p, kGreen); }},
        {QStringLiteral("SRot"), [](QPainter& p) { bar(p, kRed); }},
        {QStringLiteral("SDauergelb"), [](QPainter& p) { bar(p, kAmber); }},
        {QStringLiteral("SRotGelb"),
         [](QPainter& p) {
             bar(p, kRed, 8, false, 2, 10);
             bar(p, kAmber, 8, false, 10, 18);
         }},
        {QStringLiteral("SDunkel"), [](QPainter& p) { darkBar(p); }},
        {QStringLiteral("SGelbblinken"), [](QPainter& p) { bar(p, kAmber, 8, true); }},
        {QStringLiteral("SWechselblinker"),
         [](QPainter& p) {
             bar(p, kAmber, 4, true, 2, 18);
             // Starting 2 units later puts these dashes at 4, 8, 12 and 16, below the gaps of the
             // upper row at 2, 6, 10 and 14.
             bar(p, kAmber, 12, true, 4, 18);
         }},
        {QStringLiteral("SGruenblinken"), [](QPainter& p) { bar(p, kGreen, 8, true); }},
        {QStringLiteral("SGrpVerschieben"),
         [](QPainter& p) {
             bar(p, kGreen, 8, false, 2, 12);
             arrow(p, QPointF(16, 2), QPointF(16, 18), kDark, true);
         }},
        {QStringLiteral("SGrpKopieren"),
         [](QPainter& p) {
             bar(p, kGreen, 3);
             // The copy ends at 11, where the sheets of copyMark begin.
             bar(p, kGreen, 9, false, 2, 11);
             copyMark(p);
         }},
        {QStringLiteral("SGrpEinfuegen"),
         [](QPainter& p) {
             bar(p, kGreen, 3);
             plus(p);
         }},
        {QStringLiteral("SGrpLoeschen"),
         [](QPainter& p) {
             bar(p, kGreen, 3);
             cross(p);
         }},
        {QStringLiteral("SZeitVerschieben"),
         [](QPainter& p) {
             bar(p, kGreen, 3, false, 6, 14);
             arrow(p, QPointF(2, 14), QPointF(18, 14), kDark, true);
         }},
        {QStringLiteral("SZeitAendern"),
         [](QPainter& p) {
             bar(p, kGreen, 3, false, 2, 12);
             arrow(p, QPointF(12, 14), QPointF(19, 14));
             // arrow has left no pen set, so without this the upright line would not show.
             p.setPen(QPen(kDark, 1.4));
             p.drawLine(QPointF(12, 1), QPointF(12, 18));
         }},
        {QStringLiteral("SZeitLoeschen"),
         [](QPainter& p) {
             bar(p, kGreen, 3, false, 2, 8);
             bar(p, kGreen, 3, true, 8, 18);
             cross(p);
         }},
        {QStringLiteral("SMinSetzen"), [](QPainter& p) { minimum(p, false); }},
        {QStringLiteral("SMinAlle"), [](QPainter& p) { minimum(p, true); }},
        {QStringLiteral("SGuenstigerUmlauf"),
         [](QPainter& p) {
             cycle(p, kGreen);
             // Needed after cycle, which ends with an arrow head and so leaves no pen.
             p.setPen(QPen(kGreen, 2, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(7, 10), QPointF(9.5, 13));
             p.drawLine(QPointF(9.5, 13), QPointF(14, 7));
         }},
        {QStringLiteral("SGuenstigerUmlaufHA"),
         [](QPainter& p) {
             cycle(p, kGreen);
             p.setPen(QPen(kGreen, 2, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(7, 10), QPointF(9.5, 13));
             p.drawLine(QPointF(9.5, 13), QPointF(14, 7));
             p.setPen(QPen(kDark, 1.4));
             p.setBrush(Qt::white);
             // The small clock reaches to 19 on the right and below; its white fill covers the
             // part of the ring beneath it.
             p.drawEllipse(QPointF(15.5, 15.5), 3.5, 3.5);
             p.drawLine(QPointF(15.5, 15.5), QPointF(15.5, 13));
         }},
        {QStringLiteral("SUmlaufzeit"),
         [](QPainter& p) {
             cycle(p);
             arrow(p, QPointF(8, 10), QPointF(13, 10), kBlue, true);
         }},
        {QStringLiteral("SRotzeit"),
         [](QPainter& p) {
             bar(p, kRed, 3);
             arrow(p, QPointF(3, 14), QPointF(17, 14), kRed, true);
         }},
        {QStringLiteral("SFuellen"),
         [](QPainter& p) {
             bar(p, kGreen, 3, false, 2, 18);
             p.setPen(QPen(kDark, 0.8));
             p.setBrush(Qt::white);
             p.drawRect(QRectF(2, 9, 16, 4));
             // Comes after the white bar at 9 to 13, so the tip at 10 shows on top of it.
             arrow(p, QPointF(10, 19), QPointF(10, 10), kGreen);
         }},
        {QStringLiteral("SPhasenplanVerschieben"),
         [](QPainter& p) {
             p.save();
             // The plan's lower edge moves from 18 to 12.6, which makes room for the arrow at 17.
             // The restore comes before the arrow, or it would be squeezed as well.
             p.scale(1, 0.7);
             plan(p);
             p.restore();
             arrow(p, QPointF(2, 17), QPointF(18, 17), kDark, true);
         }},
        {QStringLiteral("SRelais1Zu"), [](QPainter& p) { relay(p, QStringLiteral("1"), true); }},
        {QStringLiteral("SRelais1Auf"), [](QPainter& p) { relay(p, QStringLiteral("1"), false); }},
        {QStringLiteral("SRelais2Zu"), [](QPainter& p) { relay(p, QStringLiteral("2"), true); }},
        {QStringLiteral("SRelais2Auf"), [](QPainter& p) { relay(p, QStringLiteral("2"), false); }},
        {QStringLiteral("SRelaisloeschen"),
         [](QPainter& p) {
             relay(p, QString(), false);
             // Set in the upper right, where no number stands; at the default place the disc would
             // cover the right contact at (15, 14).
             cross(p, QPointF(15, 5));
         }},
        {QStringLiteral("SEZPEinfuegen"), [](QPainter& p) { flag(p, true, kGreen); }},
        {QStringLiteral("SAZPEinfuegen"), [](QPainter& p) { flag(p, false, kRed); }},
        {QStringLiteral("SGSPEinfuegen"), [](QPainter& p) { diamond(p, QStringLiteral("1")); }},
        {QStringLiteral("SSynpunkt1Einfuegen"), [](QPainter& p) { disc(p, kGreen, QStringLiteral("1")); }},
        {QStringLiteral("SSynpunkt2Einfuegen"), [](QPainter& p) { disc(p, kGreen, QStringLiteral("2")); }},
        {QStringLiteral("SSynausgang1"), [](QPainter& p) { box(p, kDark, QStringLiteral("1")); }},
        {QStringLiteral("SSynausgang2"), [](QPainter& p) { box(p, kDark, QStringLiteral("2")); }},
        {QStringLiteral("SDehnpunktEinfuegen"), [](QPainter& p) { extension(p); }},
        {QStringLiteral("SDehnpunktLoeschen"),
         [](QPainter& p) {
             extension(p);
             cross(p);
         }},
        {QStringLiteral("SVerlDehn"), [](QPainter& p) { extendIntoTime(p); }},
        {QStringLiteral("SVerlDehnLoeschen"),
         [](QPainter& p) {
             extendIntoTime(p);
             cross(p);
         }},
        {QStringLiteral("SWartepunktEinfuegen"), [](QPainter& p) { waitPoint(p); }},
        {QStringLiteral("SWartepunktLoeschen"),
         [](QPainter& p) {
             waitPoint(p);
             cross(p);
         }},
        {QStringLiteral("SAnforderung"), [](QPainter& p) { demand(p); }},
        {QStringLiteral("SAnforderungLoeschen"),
         [](QPainter& p) {
             demand(p);
             cross(p);
         }},
        {QStringLiteral("SZiel"), [](QPainter& p) { target(p); }},
        {QStringLiteral("SZielLoeschen"),
         [](QPainter& p) {
             target(p);
             cross(p);
         }},
        {QStringLiteral("SWartesignal"), [](QPainter& p) { waitSignal(p); }},
        {QStringLiteral("SWartesignalLoeschen"),
         [](QPainter& p) {
             waitSignal(p);
             cross(p);
         }},
        {QStringLiteral("SBDoAEin"),
         [](QPainter& p) {
             bar(p, kAmber, 3, true);
             plus(p);
         }},
        {QStringLiteral("SBDoAAus"),
         [](QPainter& p) {
             bar(p, kAmber, 3, true);
             minus(p);
         }},
        {QStringLiteral("SZeitenEinblenden"), [](QPainter& p) { clock(p); }},
        {QStringLiteral("SRueck"), [](QPainter& p) { turnArrow(p, true); }},
        {QStringLiteral("SVor"), [](QPainter& p) { turnArrow(p, false); }},
        {QStringLiteral("SSchritteAendern"), [](QPainter& p) { steps(p); }},
    };
    return table;
}

// The further sync points of the plan: the diamond with their number.
Drawing numberedSyncPoint(const QString& name)
{
    // Diamond 1 is in the table under SGSPEinfuegen, without a number. SGSP4Einfuegen gives a
    // diamond with a 4; a number outside 2 to 6 gives an empty drawing.
    for (int n = 2; n <= 6; ++n) {
        if (name == QStringLiteral("SGSP%1Einfuegen").arg(n))
            return [n](QPainter& p) { diamond(p, QString::number(n)); };
    }
    return {};
}

} // namespace

QIcon icon(const QString& toolName)
{
    const auto& table = drawings();
    const auto it = table.find(toolName);
    // The drawing is copied out of the table, so moving it into the engine below leaves the
    // table's entry whole.
    Drawing drawing = it != table.end() ? it->second : numberedSyncPoint(toolName);
    // An empty function would throw when painted, so an unknown name gives a null icon, which
    // apply tests for.
    if (!drawing)
        return {};
    // The QIcon takes ownership of the engine.
    return QIcon(new PaintedEngine(std::move(drawing)));
}

void apply(QToolButton* button)
{
    // The object name has to be set before this call. A button whose name has no drawing keeps its
    // icon, text and tool tip as they are.
    const QIcon picture = icon(button->objectName());
    if (picture.isNull())
        return;
    button->setIcon(picture);
    button->setIconSize(QSize(20, 20));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The icon-only style hides the button's text, so a text with a letter in it moves to the tool
    // tip: text "Copy" with hint "Copy group" gives "Copy group (Copy)", an empty hint gives
    // "Copy", and "+" is left out. Call this once for a button, as a second call would append the
    // text again.
    const QString hint = button->toolTip().trimmed();
    const QString text = button->text();
    const bool named = std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
    if (named && text != hint)
        button->setToolTip(hint.isEmpty() ? text : hint + QStringLiteral(" (") + text + QLatin1Char(')'));
}

} // namespace ToolIcons

TStandardIconCache::TStandardIconCache(const QString& baseStyle) : QProxyStyle(baseStyle) {}

QIcon TStandardIconCache::standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const
{
    // An option can influence the icon but is not part of the key, so such a request goes past the
    // cache.
    if (option)
        return QProxyStyle::standardIcon(which, option, widget);
    // Styles may mirror icons for right-to-left layouts, so both the application's and the
    // widget's direction belong to the key. A null widget shares its entry with left-to-right
    // ones.
    const auto key = std::make_tuple(int(which), QGuiApplication::isRightToLeft(),
                                     widget && widget->layoutDirection() == Qt::RightToLeft);
    {
        // Held for the lookup only: the block releases the mutex before the icon is read, and
        // locking it again below while still held would deadlock.
        const std::lock_guard<std::mutex> lock(m_guard);
        const auto it = m_icons.find(key);
        if (it != m_icons.end())
            return it->second;
    }
    // Read outside the guard; a picture read twice at once is kept once.
    const QIcon icon = QProxyStyle::standardIcon(which, option, widget);
    const std::lock_guard<std::mutex> lock(m_guard);
    // emplace leaves an entry another thread has put in meanwhile and returns that one, so both
    // callers get the same icon. The copy is made before the guard is released.
    return m_icons.emplace(key, icon).first->second;
}
