/*
 * Paints small tree pictures in code and attaches them to tree nodes. A file name is turned into a
 * picture number, and a switch draws that number from a few shared shapes onto a transparent
 * pixmap. iconNamed hands out icons that hold just the name; their engine paints on the first
 * request for pixels and keeps the result for later ones. Separately, setImage stores an index in
 * the node's item data and shows the matching entry of an image list, and the index getters read
 * such item data back. Painting pixmaps needs a running GUI application.
 */
#include "app/TreeIcons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QRegularExpression>
#include <QTreeWidgetItem>

namespace {

// The edge of the square picture in pixels. The shapes below use fixed coordinates made for 16, so
// changing this value alone enlarges the canvas and the text area of mark but not the drawings.
constexpr int kSize = 16;

const QColor kInk(40, 40, 40);
const QColor kGreen(30, 150, 50);
const QColor kRed(200, 30, 30);
const QColor kAmber(235, 165, 0);
const QColor kBlue(40, 90, 190);
const QColor kGrey(150, 150, 150);

void page(QPainter& p, const QColor& fill)
{
    p.setPen(kInk);
    p.setBrush(fill);
    p.drawPolygon(QPolygon({QPoint(3, 1), QPoint(10, 1), QPoint(13, 4), QPoint(13, 14), QPoint(3, 14)}));
    p.drawLine(10, 1, 10, 4);
    p.drawLine(10, 4, 13, 4);
}

// The tab is drawn first in a darker shade of the fill, then the body over its lower edge, so one
// colour is enough to tell the folder states apart.
void folder(QPainter& p, const QColor& fill)
{
    p.setPen(kInk);
    p.setBrush(fill.darker(115));
    p.drawRect(1, 3, 6, 3);
    p.setBrush(fill);
    p.drawRect(1, 5, 13, 8);
}

void check(QPainter& p, const QColor& colour)
{
    p.setPen(QPen(colour, 2));
    p.drawPolyline(QPolygon({QPoint(5, 8), QPoint(7, 11), QPoint(12, 5)}));
}

// Leaves its bold font and its pen set on the painter, so it comes last in the pictures that use
// it; a shape drawn afterwards would have to set its own pen.
void mark(QPainter& p, const QColor& colour, const QString& text)
{
    QFont f = p.font();
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(QRect(0, 1, kSize, kSize - 1), Qt::AlignCenter, text);
}

void clock(QPainter& p, const QColor& ring)
{
    p.setPen(QPen(ring, 2));
    p.setBrush(Qt::white);
    p.drawEllipse(2, 2, 11, 11);
    p.setPen(QPen(kInk, 1));
    p.drawLine(8, 8, 8, 4);
    p.drawLine(8, 8, 11, 8);
}

// Goes down the right side to the tip at (8, 15) and up the left one; closing the path draws the
// last edge, from (2, 3) back to (8, 1).
void shield(QPainter& p, const QColor& fill)
{
    QPainterPath path;
    path.moveTo(8, 1);
    path.lineTo(14, 3);
    path.cubicTo(14, 9, 11, 13, 8, 15);
    path.cubicTo(5, 13, 2, 9, 2, 3);
    path.closeSubpath();
    p.setPen(kInk);
    p.setBrush(fill);
    p.drawPath(path);
}

void signalHead(QPainter& p)
{
    p.setPen(kInk);
    p.setBrush(QColor(60, 60, 60));
    p.drawRoundedRect(5, 0, 6, 15, 2, 2);
    const QColor lamps[] = {kRed, kAmber, kGreen};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(lamps[i]);
        // The lamps start at y = 1, 6 and 11, each 4 high, which keeps them inside the housing.
        p.drawEllipse(6, 1 + i * 5, 4, 4);
    }
}

// Draws picture n (0 .. 31) as the node states use it.
void paint(QPainter& p, int n)
{
    // The case numbers are one lower than those in the file names: case 14 is Icon15.ico. There is
    // no default, so a number outside 0 .. 31 would leave the pixmap transparent; picture() turns
    // such names away first.
    switch (n) {
    case 0: // the root: the menu
        p.setPen(kInk);
        p.setBrush(kBlue);
        p.drawRect(1, 1, 13, 13);
        p.setPen(QPen(Qt::white, 2));
        for (int y : {4, 8, 12})
            p.drawLine(4, y, 11, y);
        break;
    case 1: // the settings
        p.setPen(QPen(kInk, 3));
        // Four strokes through the centre, at 0, 45, 90 and 135 degrees, give the eight teeth of a
        // gear. The painter is restored after each, as the rotations would otherwise add up and
        // the disc drawn next would be shifted too.
        for (int a = 0; a < 180; a += 45) {
            p.save();
            p.translate(8, 8);
            p.rotate(a);
            p.drawLine(0, -7, 0, 7);
            p.restore();
        }
        p.setPen(kInk);
        p.setBrush(kGrey);
        p.drawEllipse(3, 3, 10, 10);
        p.setBrush(Qt::white);
        p.drawEllipse(6, 6, 4, 4);
        break;
    case 2: // a settings dialog
        p.setPen(kInk);
        p.setBrush(QColor(220, 220, 220));
        p.drawRect(2, 3, 12, 10);
        p.setPen(QPen(kGrey, 2));
        p.drawLine(4, 7, 12, 7);
        p.drawLine(4, 10, 9, 10);
        break;
    case 3: // the controller
        signalHead(p);
        break;
    case 4: // online and printout functions
        p.setPen(kInk);
        p.setBrush(QColor(0, 170, 200));
        p.drawPolygon(QPolygon({QPoint(8, 1), QPoint(15, 8), QPoint(8, 15), QPoint(1, 8)}));
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(5, 8, 11, 8);
        break;
    case 5: // installation functions
        p.setPen(kInk);
        p.setBrush(QColor(140, 60, 170));
        p.drawRect(2, 2, 12, 12);
        mark(p, Qt::white, QStringLiteral("A"));
        break;
    case 6: // simulation
        p.setPen(kInk);
        p.setBrush(kGreen);
        p.drawPolygon(QPolygon({QPoint(3, 1), QPoint(14, 8), QPoint(3, 15)}));
        break;
    case 7: // printout capture
        page(p, Qt::white);
        p.setPen(kBlue);
        for (int y : {6, 8, 10, 12})
            p.drawLine(5, y, 11, y);
        break;
    case 8:
    case 24: // not used by any node
        p.setPen(kGrey);
        p.setBrush(Qt::NoBrush);
        p.drawRect(2, 2, 11, 11);
        break;
    case 9: // parent whose children hold defaults
        folder(p, QColor(190, 190, 190));
        break;
    case 10: // default data, four shades of it
        page(p, Qt::white);
        break;
    case 11:
        page(p, Qt::white);
        // page() leaves its ink pen set; without this the dot would get a dark outline.
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawEllipse(6, 8, 4, 4);
        break;
    case 12:
        page(p, QColor(215, 215, 215));
        break;
    case 13:
        page(p, QColor(235, 235, 200));
        break;
    case 14: // data entered
        page(p, Qt::white);
        check(p, kGreen);
        break;
    case 15: // parent complete
        folder(p, kGreen);
        break;
    case 16: // parent with defaults
        folder(p, Qt::white);
        break;
    case 17: // parent with data
        folder(p, kAmber);
        break;
    case 18: // intergreen fault
        page(p, QColor(255, 220, 180));
        mark(p, QColor(220, 90, 0), QStringLiteral("!"));
        break;
    case 19: // time-switching fault, program intergreen fault
        clock(p, kRed);
        break;
    case 20: // faulty
        p.setPen(kInk);
        p.setBrush(kRed);
        p.drawEllipse(1, 1, 14, 14);
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(5, 5, 11, 11);
        p.drawLine(11, 5, 5, 11);
        break;
    case 21: // program fault that is not an intergreen fault
        p.setPen(kInk);
        p.setBrush(kRed);
        p.drawPolygon(QPolygon({QPoint(8, 1), QPoint(15, 14), QPoint(1, 14)}));
        mark(p, Qt::white, QStringLiteral("!"));
        break;
    case 22: // parent partly complete
        folder(p, QColor(170, 215, 140));
        break;
    case 23: // the node's window is open
        p.setPen(kInk);
        p.setBrush(Qt::white);
        p.drawRect(1, 2, 13, 11);
        p.setBrush(kBlue);
        p.drawRect(1, 2, 13, 3);
        break;
    case 25: // time switching with at most one released program
        clock(p, kGrey);
        break;
    case 26: // monitoring at its defaults
        shield(p, Qt::white);
        break;
    case 27: // monitoring entered
        shield(p, kGreen);
        break;
    case 28: // disabled
        p.setPen(QPen(kGrey, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(2, 2, 11, 11);
        p.drawLine(4, 11, 11, 4);
        break;
    case 29: // an invalid icon number was asked
        // Drawn just for Icon30.ico. A file name that is not valid does not lead here: it gets a
        // null pixmap from picture().
        p.setPen(kInk);
        p.setBrush(QColor(230, 0, 200));
        p.drawRect(1, 1, 13, 13);
        mark(p, Qt::white, QStringLiteral("?"));
        break;
    case 30: // faulty equipment or green flashing
        p.setPen(kInk);
        p.setBrush(kRed);
        p.drawRect(2, 2, 11, 11);
        mark(p, Qt::white, QStringLiteral("x"));
        break;
    case 31: // the signal-safety test
        shield(p, kBlue);
        break;
    }
}

// Gives the picture number for paint(), or -1 for a name that is no picture. Case does not matter,
// so ICON7.ICO gives 6. Icon0.ico and Icon07.ico fail the pattern, while Icon33.ico passes it and
// is turned away by the range check.
int numberOf(const QString& fileName)
{
    static const QRegularExpression name(QStringLiteral("^Icon([1-9][0-9]?)\\.ico$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = name.match(fileName);
    if (!m.hasMatch())
        return -1;
    const int n = m.captured(1).toInt();
    return n >= 1 && n <= 32 ? n - 1 : -1;
}

} // namespace

namespace TreeIcons {

QPixmap picture(const QString& fileName)
{
    const int n = numberOf(fileName);
    if (n < 0)
        return {};
    QPixmap pm(kSize, kSize);
    // A new pixmap has undefined contents, so it is cleared before anything is drawn.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, true);
    paint(p, n);
    return pm;
}

QIcon iconOf(const QPixmap& picture)
{
    QIcon icon;
    // Given the normal picture alone, QIcon would derive the disabled look by itself, usually
    // greyed, and the colours that tell the states apart would be lost.
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Selected, QIcon::Active, QIcon::Disabled})
        icon.addPixmap(picture, mode);
    return icon;
}

namespace {

// The icon of one picture, painted when it is first shown or asked about; until then it is
// a number. The tree shows a handful of its 32 pictures at start.
class PaintedWhenShown : public QIconEngine {
public:
    explicit PaintedWhenShown(QString fileName) : m_fileName(std::move(fileName)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // Centred in the rectangle at its own size, so a larger space does not stretch it.
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    // Asked for every row the tree lays out: answered without painting, as the picture's own
    // size, shrunk to fit a smaller space.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        QSize own(kSize, kSize);
        // One side too small is enough to shrink both, as the picture stays square: 12 by 20 gives
        // 12 by 12, while 32 by 32 leaves it at 16 by 16.
        if (own.width() > size.width() || own.height() > size.height())
            own.scale(size, Qt::KeepAspectRatio);
        return own;
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    // QIcon calls this when it needs an engine of its own; the copy takes along the name and, if
    // already painted, the icon.
    QIconEngine* clone() const override { return new PaintedWhenShown(*this); }
    QString key() const override { return QStringLiteral("TreeIcons"); }
    // Answered without painting. It holds because iconNamed makes this engine only for names that
    // have a picture.
    bool isNull() override { return false; }

private:
    const QIcon& icon()
    {
        // The null icon serves as the mark for not painted yet. A valid name gives an icon that is
        // not null, so the painting happens once per engine.
        if (m_icon.isNull())
            m_icon = iconOf(picture(m_fileName));
        return m_icon;
    }

    QString m_fileName;
    QIcon m_icon;
};

} // namespace

QIcon iconNamed(const QString& fileName)
{
    if (numberOf(fileName) < 0)
        return {};
    // The QIcon takes ownership of the engine and deletes it.
    return QIcon(new PaintedWhenShown(fileName));
}

} // namespace TreeIcons

namespace TreeIcons {

void setImage(QTreeWidgetItem* node, int index, const QList<QIcon>* images)
{
    // The index is kept even when no picture can be shown: with 32 images, index 40 clears the
    // node's icon, yet imageIndex still answers 40. The selected index is left as it was.
    node->setData(0, ImageIndexRole, index);
    const bool shows = images && index >= 0 && index < images->size();
    node->setIcon(0, shows ? images->at(index) : QIcon());
}

int imageIndex(const QTreeWidgetItem* node)
{
    const QVariant v = node->data(0, ImageIndexRole);
    // An unset role must be told apart here, since toInt() on an invalid variant gives 0, which is
    // the index of the first image.
    return v.isValid() ? v.toInt() : -1;
}

// Reads a role of its own, independent of the one setImage writes, with the same -1 for a node
// where it was not set.
int selectedIndex(const QTreeWidgetItem* node)
{
    const QVariant v = node->data(0, SelectedIndexRole);
    return v.isValid() ? v.toInt() : -1;
}

} // namespace TreeIcons
