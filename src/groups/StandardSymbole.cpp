// Draws the standard chamber symbols and writes them as the JPEG files of the standard symbol
// folder: "<identifier> - <hint>.jpg", the naming the equipment editor reads. Run at build
// time with the folder to fill; the folder's older pictures are removed first, so a symbol
// that left the set does not linger under a name another one now uses.

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kSeite = 100; // drawn at twice the picker's size, so the printout stays sharp
constexpr QPointF kMitte(50, 50);

// A lit symbol's colour; neutral symbols serve chambers of any colour, the chamber's colour is
// shown beside them.
enum class Licht { Neutral, Rot, Gelb, Gruen, Weiss };

QColor farbe(Licht licht)
{
    switch (licht) {
    case Licht::Neutral: return QColor(225, 225, 225);
    case Licht::Rot: return QColor(230, 30, 25);
    case Licht::Gelb: return QColor(255, 176, 0);
    case Licht::Gruen: return QColor(20, 200, 110);
    case Licht::Weiss: return QColor(250, 250, 245);
    }
    return Qt::white;
}

using Zeichnung = std::function<void(QPainter&, const QColor&)>;

struct Symbol {
    QString id;
    QString hinweis;
    Licht licht;
    Zeichnung zeichnung;
};

// The dark housing and the unlit lens every symbol sits on.
void gehaeuse(QPainter& p)
{
    p.fillRect(0, 0, kSeite, kSeite, QColor(20, 20, 20));
    p.setPen(QPen(QColor(90, 90, 90), 3));
    p.setBrush(QColor(45, 45, 45));
    p.drawEllipse(kMitte, 46, 46);
}

// What is drawn next is filled in the lit colour, without an outline.
void gefuellt(QPainter& p, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
}

// Places a shape drawn about the origin at `mitte`, turned by `winkel` degrees clockwise.
QTransform drehung(QPointF mitte, qreal winkel)
{
    QTransform t;
    t.translate(mitte.x(), mitte.y());
    t.rotate(winkel);
    return t;
}

void vollscheibe(QPainter& p, const QColor& c)
{
    gefuellt(p, c);
    p.drawEllipse(kMitte, 41, 41);
}

// An arrow head with its tip at `spitze`, pointing along `winkel` degrees (0 = up, clockwise).
void pfeilspitze(QPainter& p, const QColor& c, QPointF spitze, qreal winkel)
{
    gefuellt(p, c);
    p.drawPolygon(drehung(spitze, winkel).map(QPolygonF{{0, 0}, {-15, 22}, {15, 22}}));
}

void schaft(QPainter& p, const QColor& c, const QPainterPath& weg)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c, 13, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(weg);
}

QPainterPath linie(QPointF von, QPointF bis)
{
    QPainterPath weg(von);
    weg.lineTo(bis);
    return weg;
}

void geradeaus(QPainter& p, const QColor& c, qreal x)
{
    schaft(p, c, linie({x, 88}, {x, 34}));
    pfeilspitze(p, c, {x, 12}, 0);
}

void links(QPainter& p, const QColor& c, qreal y)
{
    schaft(p, c, linie({88, y}, {34, y}));
    pfeilspitze(p, c, {12, y}, -90);
}

void rechts(QPainter& p, const QColor& c, qreal y)
{
    schaft(p, c, linie({12, y}, {66, y}));
    pfeilspitze(p, c, {88, y}, 90);
}

// Straight on with a branch turning off to one side (richtung -1 left, +1 right).
void geradeausUndAbbiegen(QPainter& p, const QColor& c, int richtung)
{
    const qreal x = 50 - richtung * 10;
    geradeaus(p, c, x);
    QPainterPath ast({x, 74});
    ast.quadTo({x, 58}, {x + richtung * 18, 58});
    schaft(p, c, ast);
    pfeilspitze(p, c, {x + richtung * 40, 58}, richtung * 90);
}

void linksUndRechts(QPainter& p, const QColor& c)
{
    schaft(p, c, linie({50, 88}, {50, 56}));
    QPainterPath quer({34, 56});
    quer.lineTo({66, 56});
    schaft(p, c, quer);
    pfeilspitze(p, c, {12, 56}, -90);
    pfeilspitze(p, c, {88, 56}, 90);
}

QPen glied(const QColor& c, qreal breite) { return QPen(c, breite, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

void fussgaengerSteht(QPainter& p, const QColor& c)
{
    gefuellt(p, c);
    p.drawEllipse(QPointF(50, 20), 8, 8);
    p.drawRoundedRect(QRectF(38, 30, 24, 32), 5, 5);
    p.setPen(glied(c, 10));
    p.drawLine(QPointF(44, 62), QPointF(44, 86));
    p.drawLine(QPointF(56, 62), QPointF(56, 86));
}

void fussgaengerGeht(QPainter& p, const QColor& c)
{
    gefuellt(p, c);
    p.drawEllipse(QPointF(53, 18), 8, 8);
    p.setPen(glied(c, 11));
    p.drawLine(QPointF(51, 32), QPointF(47, 58));
    p.setPen(glied(c, 8));
    p.drawPolyline(QPolygonF{{51, 34}, {62, 46}, {70, 52}});
    p.drawPolyline(QPolygonF{{51, 34}, {40, 44}, {32, 54}});
    p.drawPolyline(QPolygonF{{47, 58}, {60, 72}, {66, 86}});
    p.drawPolyline(QPolygonF{{47, 58}, {40, 74}, {30, 84}});
}

void radfahrer(QPainter& p, const QColor& c)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(glied(c, 5));
    p.drawEllipse(QPointF(28, 64), 15, 15);
    p.drawEllipse(QPointF(72, 64), 15, 15);
    p.drawPolyline(QPolygonF{{28, 64}, {44, 42}, {66, 42}, {72, 64}});
    p.drawPolyline(QPolygonF{{44, 42}, {52, 64}, {66, 42}});
    p.drawLine(QPointF(28, 64), QPointF(52, 64));
    p.drawLine(QPointF(40, 36), QPointF(48, 36));
    p.drawLine(QPointF(66, 42), QPointF(62, 30));
    // The rider: back, arm to the handlebar, leg to the pedal.
    p.setPen(glied(c, 6));
    p.drawLine(QPointF(45, 34), QPointF(54, 22));
    p.drawLine(QPointF(54, 24), QPointF(62, 31));
    p.drawPolyline(QPolygonF{{45, 34}, {55, 48}, {52, 64}});
    gefuellt(p, c);
    p.drawEllipse(QPointF(57, 13), 6, 6);
}

// The bars of the public-transport signals, white on the dark lens: upright, turned by `winkel`
// degrees clockwise.
void balken(QPainter& p, const QColor& c, qreal winkel)
{
    gefuellt(p, c);
    p.drawPolygon(drehung(kMitte, winkel).map(QPolygonF(QRectF(-7, -36, 14, 72))));
}

void punkt(QPainter& p, const QColor& c)
{
    gefuellt(p, c);
    p.drawEllipse(kMitte, 14, 14);
}

void dreieck(QPainter& p, const QColor& c)
{
    gefuellt(p, c);
    p.drawPolygon(QPolygonF{{50, 18}, {82, 76}, {18, 76}});
}

// A flashing light: the lit disc with the rays that stand for its blinking.
void blinkend(QPainter& p, const QColor& c)
{
    gefuellt(p, c);
    p.drawEllipse(kMitte, 22, 22);
    p.setPen(glied(c, 6));
    for (int i = 0; i < 8; ++i) {
        p.drawLine(drehung(kMitte, i * 45).map(QLineF(0, -29, 0, -40)));
    }
}

// The auxiliary signal: a ring with a lit centre.
void hilfssignal(QPainter& p, const QColor& c)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c, 7));
    p.drawEllipse(kMitte, 30, 30);
    gefuellt(p, c);
    p.drawEllipse(kMitte, 11, 11);
}

// The tactile and acoustic signal: a loudspeaker with its sound waves.
void tonVibration(QPainter& p, const QColor& c)
{
    gefuellt(p, c);
    p.drawPolygon(QPolygonF{{18, 40}, {32, 40}, {50, 24}, {50, 76}, {32, 60}, {18, 60}});
    p.setBrush(Qt::NoBrush);
    p.setPen(glied(c, 6));
    p.drawArc(QRectF(40, 32, 24, 36), -50 * 16, 100 * 16);
    p.drawArc(QRectF(36, 20, 44, 60), -50 * 16, 100 * 16);
}

// The green arrow sign beside a red light: a green arrow to the right on a black plate.
void gruenpfeil(QPainter& p, const QColor& c)
{
    p.fillRect(QRectF(10, 28, 80, 44), QColor(10, 10, 10));
    p.setPen(QPen(QColor(200, 200, 200), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(10, 28, 80, 44));
    p.setPen(QPen(c, 9, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(20, 50), QPointF(62, 50));
    gefuellt(p, c);
    p.drawPolygon(QPolygonF{{82, 50}, {62, 37}, {62, 63}});
}

// A shape in its neutral form and in the lit colours signals show it in.
void mitFarben(std::vector<Symbol>& set, int erste, const QString& hinweis, Zeichnung z)
{
    const struct {
        Licht licht;
        const char* wort;
    } varianten[] = {{Licht::Neutral, ""}, {Licht::Rot, " rot"}, {Licht::Gelb, " gelb"}, {Licht::Gruen, " grün"}};
    for (int i = 0; i < 4; ++i)
        set.push_back({QStringLiteral("%1").arg(erste + i, 4, 10, QChar(u'0')),
                       hinweis + QString::fromUtf8(varianten[i].wort), varianten[i].licht, z});
}

std::vector<Symbol> alleSymbole()
{
    using namespace std::placeholders;
    std::vector<Symbol> set;
    // The identifiers the equipment defaults name keep their meaning: 0001 full disc,
    // 0075 auxiliary signal, 0150/0151 pedestrian red/green, 0152 amber flashing,
    // 0154 sound and vibration, 0400 cyclist.
    mitFarben(set, 1, QStringLiteral("Vollscheibe"), vollscheibe);
    mitFarben(set, 10, QStringLiteral("Pfeil links"), std::bind(links, _1, _2, 50));
    mitFarben(set, 20, QStringLiteral("Pfeil geradeaus"), std::bind(geradeaus, _1, _2, 50));
    mitFarben(set, 30, QStringLiteral("Pfeil rechts"), std::bind(rechts, _1, _2, 50));
    mitFarben(set, 40, QStringLiteral("Pfeil geradeaus und links"), std::bind(geradeausUndAbbiegen, _1, _2, -1));
    mitFarben(set, 50, QStringLiteral("Pfeil geradeaus und rechts"), std::bind(geradeausUndAbbiegen, _1, _2, 1));
    mitFarben(set, 60, QStringLiteral("Pfeil links und rechts"), linksUndRechts);
    set.push_back({QStringLiteral("0075"), QStringLiteral("Hilfssignal"), Licht::Weiss, hilfssignal});
    set.push_back({QStringLiteral("0150"), QString::fromUtf8("Fußgänger rot"), Licht::Rot, fussgaengerSteht});
    set.push_back({QStringLiteral("0151"), QString::fromUtf8("Fußgänger grün"), Licht::Gruen, fussgaengerGeht});
    set.push_back({QStringLiteral("0152"), QStringLiteral("Gelb blinkend"), Licht::Gelb, blinkend});
    set.push_back({QStringLiteral("0154"), QStringLiteral("Ton und Vibration"), Licht::Neutral, tonVibration});
    set.push_back({QStringLiteral("0200"), QString::fromUtf8("ÖPNV Querbalken Halt"), Licht::Weiss,
                   std::bind(balken, _1, _2, 90)});
    set.push_back({QStringLiteral("0201"), QString::fromUtf8("ÖPNV senkrechter Balken Fahrt geradeaus"), Licht::Weiss,
                   std::bind(balken, _1, _2, 0)});
    set.push_back({QStringLiteral("0202"), QString::fromUtf8("ÖPNV Schrägbalken Fahrt links"), Licht::Weiss,
                   std::bind(balken, _1, _2, -45)});
    set.push_back({QStringLiteral("0203"), QString::fromUtf8("ÖPNV Schrägbalken Fahrt rechts"), Licht::Weiss,
                   std::bind(balken, _1, _2, 45)});
    set.push_back({QStringLiteral("0204"), QString::fromUtf8("ÖPNV Punkt Halt zu erwarten"), Licht::Weiss, punkt});
    set.push_back({QStringLiteral("0205"), QString::fromUtf8("ÖPNV Dreieck Anforderung"), Licht::Weiss, dreieck});
    set.push_back({QStringLiteral("0300"), QString::fromUtf8("Grünpfeil"), Licht::Gruen, gruenpfeil});
    mitFarben(set, 400, QStringLiteral("Radfahrer"), radfahrer);
    return set;
}

QImage zeichne(const Symbol& s)
{
    QImage bild(kSeite, kSeite, QImage::Format_RGB32);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    gehaeuse(p);
    s.zeichnung(p, farbe(s.licht));
    return bild;
}

bool leere(QDir ordner)
{
    for (const QString& alt : ordner.entryList({QStringLiteral("*.jpg")}, QDir::Files)) {
        if (!ordner.remove(alt))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QString pfad = args[1];
    if (!QDir().mkpath(pfad) || !leere(QDir(pfad))) {
        std::fprintf(stderr, "cannot prepare %s\n", qPrintable(pfad));
        return 1;
    }
    for (const Symbol& s : alleSymbole()) {
        const QString datei = QDir(pfad).filePath(s.id + QStringLiteral(" - ") + s.hinweis + QStringLiteral(".jpg"));
        QImageWriter writer(datei, "jpg");
        writer.setQuality(95);
        if (!writer.write(zeichne(s))) {
            std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(datei), qPrintable(writer.errorString()));
            return 1;
        }
    }
    return 0;
}
