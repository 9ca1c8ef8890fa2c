/*
 * Builds the legend window from tables: each group box is a list of rows, and each row pairs one
 * or more sample symbols with a text. The constructor describes the boxes and legendeBox lays them
 * out, drawing the samples with TSisiShape. Font and window size are fixed before the first box,
 * because row heights are measured while a box is built. Nothing changes after construction, and
 * the button merely closes the window.
 */
#include "safety/SignalsicherungLegende.h"

#include "safety/SisiShape.h"

#include "text/Texts.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <vector>

TFormSignalsicherungLegende* FormSignalsicherungLegende = nullptr;

namespace {

// How one sample looks. In the tables a round symbol stands for a hostile pair or a monitored
// channel and a square one for the opposite; hatching marks a defective, unmonitored or absent
// lamp channel.
struct LegendeSymbol {
    SisiFarbe farbe;
    bool rund;
    bool schraffiert;
    bool abgerundet;
};

// One legend row. The text is a UTF-8 literal, which legendeBox decodes, so umlauts can be written
// directly.
struct LegendeZeile {
    std::vector<LegendeSymbol> symbole;
    const char* text;
};

// These helpers fill the fields by position: colour, round, hatched, rounded. Reordering the three
// bools in the struct would still compile but swap the shapes.
constexpr LegendeSymbol kreis(SisiFarbe f) { return {f, true, false, false}; }
constexpr LegendeSymbol quadrat(SisiFarbe f) { return {f, false, false, false}; }
constexpr LegendeSymbol rundQuadrat(SisiFarbe f) { return {f, false, false, true}; }
constexpr LegendeSymbol schraffiert(SisiFarbe f, bool rund) { return {f, rund, true, false}; }

using F = SisiFarbe;

// Lays the rows out from top to bottom. The widest row is found first, so that all texts of a box
// start in one column.
void legendeBox(QWidget* parent, const QString& titel, const QRect& lage, const std::vector<LegendeZeile>& zeilen)
{
    auto* box = new QGroupBox(titel, parent);
    box->setGeometry(lage);
    size_t breitest = 1;
    for (const LegendeZeile& z : zeilen)
        breitest = std::max(breitest, z.symbole.size());
    // Symbols are 20 pixels apart from a margin of 8: one symbol puts the text at 32, three put it
    // at 72.
    const int textX = 8 + 20 * int(breitest) + 4;
    int y = 22;
    int n = 0;
    for (const LegendeZeile& z : zeilen) {
        int x = 8;
        for (const LegendeSymbol& s : z.symbole) {
            auto* shape = new TSisiShape(box, "LegendeSymbol");
            // The numbering restarts in each box, so an object name is unique only within its box.
            shape->setObjectName(QStringLiteral("Symbol%1").arg(n++));
            shape->setAbgerundet(s.abgerundet);
            shape->setAnzeige({s.rund, s.farbe, true, s.schraffiert});
            shape->move(x, y);
            x += 20;
        }
        auto* label = new QLabel(QString::fromUtf8(z.text), box);
        label->setTextFormat(Qt::PlainText);
        // Wrapping must be on before the height is asked for, or a long text would be measured as
        // a single line.
        label->setWordWrap(true);
        const int breite = lage.width() - textX - 6;
        // A one-line text still gets 16 pixels, and a wrapped one pushes the following rows down
        // by its own height plus 5.
        const int hoehe = std::max(16, label->heightForWidth(breite));
        label->setGeometry(textX, y, breite, hoehe);
        y += hoehe + 5;
    }
}

} // namespace

// The window has no parent, so no other widget deletes it or keeps it in front; the stay-on-top
// flag does the latter.
TFormSignalsicherungLegende::TFormSignalsicherungLegende()
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("FormSignalsicherungLegende"));
    setWindowTitle(QStringLiteral("Legende Symbole"));
    setFixedSize(768, 294);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 251, 240));
    setPalette(pal);
    setAutoFillBackground(true);
    // Set before the boxes are made: their labels inherit this font, and legendeBox measures the
    // wrapped heights with it.
    QFont klein = font();
    klein.setPixelSize(10);
    setFont(klein);
    legendeBox(this, QStringLiteral("Grün/Grün-Verriegelung prüfen"), QRect(8, 8, 196, 250),
               {{{kreis(F::Weiss)}, "Kanal ausgeschaltet"},
                {{kreis(F::Lime)}, "Kanal eingeschaltet"},
                {{quadrat(F::Weiss)}, "Kanal ausgeschaltet, nicht feindlich"},
                {{quadrat(F::Lime)}, "Kanal eingeschaltet, nicht feindlich"}});
    legendeBox(this, QStringLiteral("Statusüberwachung prüfen"), QRect(212, 8, 230, 250),
               {{{kreis(F::Weiss)}, "Kanal ausgeschaltet"},
                {{kreis(F::Rot), kreis(F::Gelb), kreis(F::Lime)}, "Kanal eingeschaltet"},
                {{quadrat(F::Weiss)}, "Kanal ausgeschaltet, nicht überwacht"},
                {{rundQuadrat(F::Rot), rundQuadrat(F::Gelb), quadrat(F::Lime)}, "Kanal eingeschaltet, nicht überwacht"}});
    // Rows with three symbols move every text of this box to 72, which leaves 310 - 72 - 6 = 232
    // pixels for wrapping.
    legendeBox(this, QStringLiteral("Lampen-Defekt prüfen"), QRect(450, 8, 310, 250),
               {{{schraffiert(F::Grau, true)}, "Kanal nicht vorhanden"},
                {{kreis(F::Weiss)}, "Kanal ausgeschaltet"},
                {{kreis(F::Rot)}, "Kanal eingeschaltet, Logik Rot A oder B defekt"},
                {{kreis(F::Lila)}, "Kanal eingeschaltet, Logik Rot A und B defekt"},
                {{kreis(F::Gelb), kreis(F::Lime)}, "Kanal eingeschaltet"},
                {{schraffiert(F::Rot, true), schraffiert(F::Gelb, true), schraffiert(F::Lime, true)},
                 "Kanal defekt, blinkt = kein Leuchtmittel vorhanden"},
                {{quadrat(F::Weiss)}, "Kanal ausgeschaltet, nicht überwacht"},
                {{rundQuadrat(F::Rot), rundQuadrat(F::Gelb), rundQuadrat(F::Lime)}, "Kanal eingeschaltet, nicht überwacht"},
                {{schraffiert(F::Rot, false), schraffiert(F::Gelb, false), schraffiert(F::Lime, false)},
                 "Kanal nicht überwacht, blinkt = kein Leuchtmittel vorhanden"}});
    // The result list's red lines, which the symbols above do not explain.
    auto* rot = new QLabel(LoadStr(7289), this);
    rot->setObjectName(QStringLiteral("LabelRoteZeile"));
    rot->setTextFormat(Qt::PlainText);
    rot->setWordWrap(true);
    QPalette rotPal = rot->palette();
    rotPal.setColor(QPalette::WindowText, Qt::red);
    rot->setPalette(rotPal);
    // Fits the strip under the boxes: they end at 258, the label covers 260 to 290 of the 294
    // pixels, and the button starts to its right at 346.
    rot->setGeometry(8, 260, 330, 30);
    ButtonOk = new QPushButton(QStringLiteral("Ok"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setGeometry(346, 262, 75, 25);
    connect(ButtonOk, &QPushButton::clicked, this, &TFormSignalsicherungLegende::ButtonOkClick);
}
