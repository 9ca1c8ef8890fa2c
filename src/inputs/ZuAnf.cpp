/*
 * Edits and prints one matrix of group relations for each signal program. FormInit copies MW into
 * TempMW, the grid methods change and draw that copy for the program PWahl, and OkKnopf copies it
 * back, so leaving another way keeps MW as it was. The printout reads MW directly and therefore
 * shows the stored state, not open edits. In both, the diagonal holds Zeit and the other cells
 * hold VN, indexed by column first and row second.
 */
#include "inputs/ZuAnf.h"

#include "common/AppGlobals.h"
#include "dialogs/EditorOpeners.h"
#include "model/GeneralData.h"
#include "printing/Canvas.h"
#include "printing/PrintTools.h"
#include "printing/Printer.h"
#include "text/TextFields.h"
#include "text/Texts.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

TFormZuAnf* FormZuAnf = nullptr;

TFormZuAnf::TFormZuAnf() : TFormGrVer(EditorOpeners::FZuAnf, Announce::OpenAndSpecial)
{
    setObjectName(QStringLiteral("FormZuAnf"));
    // The grid edits the working copy.
    eingaben().vergleichen([this] { return datenBytes(TempMW); }, {Grid});
}

// With MaxProg at 4 a single tab stands for programs 1 to 4; otherwise a program gets a tab if its
// ProgDa entry is not 0.
void TFormZuAnf::FormInit()
{
    zeigenVorbereiten();
    QStringList tabs;
    if (MaxProg == 4) {
        tabs << mitNummer(8900, QStringLiteral("1 - 4"));
    } else {
        for (int i = 0; i < MaxProg; ++i) {
            if (AD.ProgDa[i] != 0)
                tabs << mitNummer(8900, QString::number(i + 1));
        }
    }
    zeigeProgramme(tabs, MaxProg == 4 ? 80 : 71);
    // A plain byte copy, so MW and TempMW must keep the same layout and TempMW must not grow
    // larger than MW.
    std::memcpy(TempMW, MW, sizeof(TempMW));
    ersteFreigegebene();
}

// The cleared state is no relation between groups but a 1, not a 0, in each diagonal value.
void TFormZuAnf::ClearMW(int p)
{
    std::memset(TempMW[p].VN, 0, sizeof(TempMW[p].VN));
    std::fill(std::begin(TempMW[p].Zeit), std::end(TempMW[p].Zeit), 1);
}

void TFormZuAnf::ClearKnopf()
{
    loeschenFreigegeben(mitNummer(8900, QString::number(PWahl + 1)), LoadStr(8901), [this](int q) { ClearMW(q); });
}

void TFormZuAnf::OkKnopf()
{
    std::memcpy(MW, TempMW, sizeof(MW));
    closeByButton();
}

// Cells count from 1 and the arrays from 0: column 3, row 5 toggles VN[2][4], and column 3, row 3
// toggles Zeit[2]. A diagonal value other than 0 becomes 0, so the current cell must not be a
// heading.
void TFormZuAnf::Wechsel()
{
    const int c = Grid->col();
    const int r = Grid->row();
    MWA_TYP& mw = TempMW[PWahl];
    if (c == r)
        mw.Zeit[c - 1] = mw.Zeit[c - 1] == 0 ? 1 : 0;
    else
        mw.VN[c - 1][r - 1] = mw.VN[c - 1][r - 1] ? 0 : 1;
    redrawCell(c, r);
}

void TFormZuAnf::PChange()
{
    // A negative result means that no program was found for the tab; PWahl then keeps the last
    // one.
    if (const int i = gewaehltesProgramm([](int q) { return mitNummer(8900, QString::number(q + 1)); }); i >= 0)
        PWahl = i;
    Grid->viewport()->update();
    zeigeAuswahl();
}

void TFormZuAnf::DoCopy()
{
    kopieren(
        mitNummer(8905, QString::number(PWahl + 1)), freigegebeneZiele(),
        [](int j) { return mitNummer(8900, IntToS2(j + 1)); }, LoadStr(8906), 250, 300,
        [this](int t) { TempMW[t] = TempMW[PWahl]; });
}

void TFormZuAnf::ZeichneZelle(QPainter& painter, int ACol, int ARow, const QRect& Rect, TDrawGrid::CellState State)
{
    // zeichneRand returning true means a heading cell that needs no content; the selection frame
    // is drawn in either case.
    if (!zeichneRand(painter, ACol, ARow, Rect, QString(), 1)) {
        zeichneWeiss(painter, Rect);
        const MWA_TYP& mw = TempMW[PWahl];
        if (ACol == ARow) {
            TPainterCanvas canvas(painter);
            canvas.setFont(CanvasFont{QStringLiteral("MS Sans Serif"), 8, false, Qt::black});
            canvas.textOut(Rect.left() + 1, Rect.top() + 2, IntToAS(mw.Zeit[ACol - 1]));
        } else if (mw.VN[ACol - 1][ARow - 1]) {
            zeichneJa(painter, Rect, 1);
        }
    }
    zeichneAuswahlRahmen(painter, Rect, State);
}

QString TFormZuAnf::AuswahlTitel(int ACol, int ARow) const
{
    return mitNummer(8902, GetProgNrBez(PWahl, IntToAS)) + mitNummer(8903, IntToAS(ARow)) +
           klammerName(ARow - 1) + mitNummer(8904, IntToAS(ACol)) + klammerName(ACol - 1);
}

// ---- printout ----

void TFormZuAnf::Drucken(IPrinter& P, int Prog)
{
    druckeProgramme(
        P, Prog, false, [](int q) { return mitNummer(8907, QString::number(q + 1) + GetProgBez(q)); },
        [this](IPrinter& printer) {
            // Sets the sizes that PZeile reads, so it has to run before the first row.
            Settings(printer);
            for (int Z = 0; Z < ZCount; ++Z)
                PZeile(printer, Z);
        });
}

void TFormZuAnf::Settings(IPrinter& P)
{
    P.canvas().setPenWidth(1);
    const bool vtr = UstNum == 1;
    const double m = vtr ? 4.5 : 2.5;
    const double oben = vtr ? 0.2 : 0.1;
    const double unten = vtr ? 0.45 : 0.58;
    // One heading plus 12 or 24 groups in each direction.
    SCount = ZCount = vtr ? 13 : 25;
    LRand = int(PRand * m);
    RRand = int(P.pageWidth() - PRand * m);
    Y = int(P.pageHeight() * oben);
    H = int(P.pageHeight() * unten - Y);
    B = RRand - LRand;
    B1S = B / SCount;
    // Whole pixels: a width of 1010 with 13 columns gives B1S = 77 and BS = 933 / 12 = 77, so the
    // table shrinks to 77 + 12 * 77 = 1001.
    BS = (B - B1S) / (SCount - 1);
    HS = H / ZCount;
    // The table is exactly one heading column and its data columns wide.
    B = B1S + (SCount - 1) * BS;
    RRand = LRand + B;
    P.canvas().setFontSize(8);
    P.canvas().setBold(false);
}

void TFormZuAnf::PZeile(IPrinter& P, int Z)
{
    // Row edges come from the full height, not from HS, so rounding does not add up: with H = 1000
    // and 13 rows the last row ends at 1000, where 13 * HS would end at 988.
    PStartY = Y + H * Z / ZCount;
    const int unten = Y + H * (Z + 1) / ZCount;
    for (int i = 0; i < SCount; ++i) {
        PStartX = i == 0 ? LRand : LRand + B1S + (i - 1) * BS;
        if (Z == 0 && i == 0)
            StrichS(P, Y, Y + H, 1, RRand);
        else if (Z == 0)
            PGrpNum(P, i, PStartX, PStartY, BS, HS);
        else if (i == 0)
            TextZentriert(P, QString::number(Z), LRand, PStartY, B1S, HS);
        else if (i == Z)
            LongZentriert(P, MW[p].Zeit[Z - 1], PStartX, PStartY, BS, HS);
        else
            BoolZentriert(P, MW[p].VN[i - 1][Z - 1] != 0, PStartX, PStartY, BS, HS);
        StrichS(P, PStartY, unten, 1, PStartX);
    }
    if (Z == 0)
        StrichW(P, LRand, RRand, 1, Y);
    StrichW(P, LRand, RRand, 1, unten);
}
