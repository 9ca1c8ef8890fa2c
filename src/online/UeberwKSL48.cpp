/*
 * Supplies what the shared switch dialog leaves open for this family, driven by one table that
 * gives buttons, captions, displayed bits and commands. A reply is read straight from EP_ERG: byte
 * 48 holds the present state, byte 52 the permanent one. The PC's preset lives in UeSchalterPC[0];
 * a button press flips a bit there and leaves the matching command number in Speichern.
 */
#include "online/UeberwKSL48.h"

#include "link/ControllerTypeCheck.h"
#include "model/ControllerTypes.h"
#include "widgets/DisplayScaling.h"
#include "link/LinkState.h"
#include "link/OnlineTelegrams.h"
#include "online/ChrOut.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"

#include <QLabel>
#include <QPushButton>

#include <iterator>

TFormUeberwKSL48* FormUeberwKSL48 = nullptr;

namespace {

// Commands 9 and 10 follow on from the 1 to 8 of the table below, so a new row there must not
// reuse them.
const TUeberwFenster::Art kKSL48Art = {14200, 9, 10, 14205, true};

// The columns: button, caption, bit of the monitoring, command that switches it.
struct Spalte {
    const char* name;
    const char* caption;
    uint8_t bit;
    uint8_t befehl;
};
// The row number is the column number everywhere: the constructor, zeilenZeigen and umschalten all
// index by it. Commands rise with the row but the bits do not: column 2, "Gelb defekt", has
// command 3 and bit 0x02.
const Spalte kSchalterSpalten[] = {
    {"ButtonRotDefekt", "Rot defekt", 0x01, 1},    {"ButtonRotStatus", "Rot Status", 0x10, 2},
    {"ButtonGelbDefekt", "Gelb defekt", 0x02, 3},  {"ButtonGelbStatus", "Gelb Status", 0x20, 4},
    {"ButtonGruenDefekt", "Grün defekt", 0x04, 5}, {"ButtonGruenStatus", "Grün Status", 0x40, 6},
    {"ButtonFeind", "Grün / Grün", 0x08, 7},       {"ButtonZwischen", "Zwischenzeit", 0x80, 8},
};

} // namespace

TFormUeberwKSL48::TFormUeberwKSL48() : TUeberwFenster(kKSL48Art)
{
    setObjectName(QStringLiteral("FormUeberwKSL48"));
    QStringList columns;
    for (const Spalte& s : kSchalterSpalten) {
        auto* b = new QPushButton(QString::fromUtf8(s.caption));
        b->setObjectName(QLatin1String(s.name));
        b->setAutoDefault(false);
        Buttons.push_back(b);
        columns << QString::fromUtf8(s.caption);
    }
    baue(columns, 3);
    zeilenKopf(0, QStringLiteral("Status"), QStringLiteral("Steuerung"));
    zeilenKopf(1, QStringLiteral("Permanent"), QStringLiteral("aus"));
    zeilenKopf(2, QStringLiteral("Vorgabe"), QStringLiteral("PC"));
    // Must follow baue, as the label is found among the existing children by its exact text. At a
    // factor of 1.5 it grows by 12 pixels and LabelDreh moves 9 to the right.
    if (StringTools().getIsEnglish()) {
        const double s = TDisplayScaling(static_cast<QWidget*>(this)).displaySkalierungsFaktor;
        for (QLabel* l : findChildren<QLabel*>()) {
            if (l->text() == QLatin1String("Verbindung:"))
                l->resize(l->width() + int(8 * s), l->height());
        }
        LabelDreh->move(LabelDreh->x() + int(6 * s), LabelDreh->y());
    }
}

TFormUeberwKSL48::~TFormUeberwKSL48()
{
    if (FormUeberwKSL48 == this)
        FormUeberwKSL48 = nullptr;
}

QString TFormUeberwKSL48::StrEA(int Index, uint8_t mask) const { return StrEAB(EP_ERG[Index], mask); }
QString TFormUeberwKSL48::StrEAB(uint8_t Wert, uint8_t mask) { return LoadStr((Wert & mask) ? 14202 : 14201); }
QString TFormUeberwKSL48::StrJNB(uint8_t Wert, uint8_t mask) { return LoadStr((Wert & mask) ? 14204 : 14203); }

bool TFormUeberwKSL48::typFalsch() const { return !AnTypOk(); }

void TFormUeberwKSL48::vorgabenLeeren() { UeSchalterPC[0] = 0; }

// The preset starts from the permanent byte, not from the present state in byte 48.
void TFormUeberwKSL48::vorgabenUebernehmen() { UeSchalterPC[0] = char(EP_ERG[52]); }

void TFormUeberwKSL48::zeilenZeigen()
{
    UeSchalterPe[0] = char(EP_ERG[52]);
    for (int c = 0; c < int(std::size(kSchalterSpalten)); ++c) {
        const uint8_t bit = kSchalterSpalten[c].bit;
        zelle(0, c)->setText(StrEA(48, bit));
        // A clear bit means permanently off: with 0xFE in byte 52 only "Rot defekt" shows "Ja".
        zelle(1, c)->setText(StrJNB(uint8_t(UeSchalterPe[0]), bit));
        zelle(2, c)->setText(StrEAB(uint8_t(UeSchalterPC[0]), bit));
    }
}

QString TFormUeberwKSL48::programmName() const { return MaxLaenge(BlancsWeg(ChrOut(62, 32, 0)), 10); }
QString TFormUeberwKSL48::programmTitel() const { return ChrOut(62, 32, 0); }

void TFormUeberwKSL48::umschalten(int column)
{
    // The flip makes one command serve both directions: 0xFF becomes 0xFD in column 2, and a
    // second press restores 0xFF, both times with command 3.
    UeSchalterPC[0] = char(uint8_t(UeSchalterPC[0]) ^ kSchalterSpalten[column].bit);
    Speichern = kSchalterSpalten[column].befehl;
}
