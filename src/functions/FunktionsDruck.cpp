/*
 * Provides the common page order, geometry and tables for two-page function printouts. Rahmen
 * draws the frame and then computes the geometry members, which the tables, kreuz and wertZeile
 * read, so it has to run before them. Both public tables merely describe their columns in a
 * Spalten and leave the drawing to Tabelle. Callers supply the page contents and the tick
 * conditions as callbacks.
 */
#include "functions/FunktionsDruck.h"

#include "common/AppGlobals.h"
#include "model/ControllerTypes.h"
#include "printing/PrintTools.h"

void TFunktionsDruck::Drucken(IPrinter& P, const std::function<void(IPrinter&)>& seite1,
                              const std::function<void(IPrinter&)>& seite2)
{
    auto seite = [&](int nr) {
        (nr == 1 ? seite1 : seite2)(P);
        SeitenEnde(P, nr, 2, DirDaten);
    };
    // Two copies come out as 1, 2, 1, 2 when collated and as 1, 1, 2, 2 otherwise. A new page is
    // started only between pages, so the job does not end with a blank sheet.
    if (Collate) {
        for (int K = 0; K < Kopieen; ++K) {
            seite(1);
            P.newPage();
            seite(2);
            if (K < Kopieen - 1)
                P.newPage();
        }
        return;
    }
    for (int K = 0; K < Kopieen; ++K) {
        seite(1);
        P.newPage();
    }
    for (int K = 0; K < Kopieen; ++K) {
        seite(2);
        if (K < Kopieen - 1)
            P.newPage();
    }
}

void TFunktionsDruck::Rahmen(IPrinter& P, const QString& headline)
{
    MaskeDrucken(P, Rechteck1, headline, PRand, PStartX, PStartY);
    // Must follow the mask, because the margins are worked out from PRand.
    Settings(P);
}

void TFunktionsDruck::Settings(IPrinter& P)
{
    const int W = P.pageWidth();
    const int Hp = P.pageHeight();
    const int m = PRand;
    LRand = int(m * 1.2);
    RRandO = int(W - m * 6.6);
    RRandU = int(W - m * 1.2);
    P.canvas().setPenWidth(1);
    Y = int(Hp * 0.12);
    H = int(Hp * 0.35 - Y);
    SCount = 25;
    ZCount = 13;
    // Six program rows plus heading get a smaller H, which keeps the row height nearly the same:
    // 0.126 / 7 against 0.23 / 13 of the page height.
    if (!alleProgramme && !MV7_KSL48()) {
        ZCount = 7;
        H = int(Hp * 0.246 - Y);
    }
    BO = RRandO - LRand;
    BU = RRandU - LRand;
    B1SO = int(1.86 * BO / SCount);
    BSO = (BO - B1SO) / (SCount - 1);
    BSU = BU / SCount;
    HS = H / ZCount;
    // The integer column widths lose a remainder, so the totals are rebuilt from them. With BO =
    // 1000, B1SO is 74 and BSO 38, giving BO = 986; otherwise the horizontal lines would run past
    // the last column.
    BO = B1SO + (SCount - 1) * BSO;
    BU = SCount * BSU;
    RRandO = LRand + BO;
    RRandU = LRand + BU;
    CanvasFont font = P.canvas().font();
    font.size = 8;
    font.bold = false;
    P.canvas().setFont(font);
}

void TFunktionsDruck::Tabelle(IPrinter& P, const Spalten& spalten, int yOff,
                              const std::function<bool(int column, int program)>& gesetzt)
{
    for (int Z = 0; Z < ZCount; ++Z) {
        // Multiplying before dividing keeps rounding from adding up: with H = 230 and 13 rows the
        // last row ends at 230, not at 13 * 17 = 221.
        const int oben = Y + H * Z / ZCount + yOff;
        const int unten = Y + H * (Z + 1) / ZCount + yOff;
        PStartY = oben;
        for (int i = 0; i < SCount; ++i) {
            const int x = spalten.x(i);
            const int b = i == 0 ? spalten.erste : spalten.breite;
            // The corner cell has no text and is used to draw the right border over the full
            // height; the left edge of each column is drawn row by row below.
            if (Z == 0 && i == 0)
                StrichS(P, Y + yOff, Y + H + yOff, 1, spalten.rechts);
            else if (Z == 0)
                spalten.kopf(i, x, oben);
            else if (i == 0)
                TextZentriert(P, QStringLiteral("P") + QString::number(Z), x, oben, b, HS);
            else
                BoolZentriert(P, gesetzt(i - 1, Z - 1), x, oben, b, HS);
            StrichS(P, oben, unten, 1, x);
        }
        if (Z == 0)
            StrichW(P, LRand, spalten.rechts, 1, Y + yOff);
        StrichW(P, LRand, spalten.rechts, 1, unten);
    }
}

void TFunktionsDruck::Eingabetabelle(IPrinter& P, const std::function<bool(int input, int program)>& gesetzt, int yOff)
{
    // The first column is wider to hold the program labels, so the input columns start at LRand +
    // B1SO.
    const Spalten spalten{[this](int i) { return i == 0 ? LRand : LRand + B1SO + (i - 1) * BSO; },
                          [this, &P](int i, int x, int y) { LongZentriert(P, i, x, y, BSO, HS); }, B1SO, BSO,
                          RRandO};
    Tabelle(P, spalten, yOff, gesetzt);
}

void TFunktionsDruck::Gruppentabelle(IPrinter& P, int yOff, const std::function<bool(int group, int program)>& gesetzt)
{
    const Spalten spalten{[this](int i) { return LRand + i * BSU; },
                          [this, &P](int i, int x, int y) { PGrpNum(P, i, x, y, BSU, HS); }, BSU, BSU, RRandU};
    Tabelle(P, spalten, yOff, gesetzt);
}

void TFunktionsDruck::fett(IPrinter& P, bool an)
{
    // Changes a copy of the current font, so the size set earlier survives.
    CanvasFont font = P.canvas().font();
    font.bold = an;
    P.canvas().setFont(font);
}

void TFunktionsDruck::text(IPrinter& P, int x, int y, const QString& s) { P.canvas().textOut(x, y, s); }

void TFunktionsDruck::kreuz(IPrinter& P, bool wert, int x, int y) { BoolZentriert(P, wert, x, y, BSO, HS); }

int TFunktionsDruck::breite(IPrinter& P, double f) const { return int(P.pageWidth() * f); }

int TFunktionsDruck::hoehe(IPrinter& P, double f) const { return int(P.pageHeight() * f); }

int TFunktionsDruck::wertZeile(IPrinter& P, double oben, int j) const
{
    // Uses the same row step as Tabelle, so with oben slightly above 0.12 the text sits just under
    // the line of table row j.
    return int(P.pageHeight() * oben + j * H / ZCount);
}
