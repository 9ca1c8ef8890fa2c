/*
 * Prints stored intergreen matrices, one page per program and copy. Drucken picks the programs and
 * leaves the current one in p; for each page Settings sets the geometry, which PZeile uses to draw
 * the heading row and 32 group rows, and PZeile leaves the row's top edge in PStartY for WertPR.
 * These members carry the state between the calls, so the order matters.
 */
#include "intergreen/Zwischen.h"

#include "model/ControllerTypes.h"
#include "model/IntergreenQueries.h"
#include "checks/ProgramDataChecks.h"
#include "common/AppGlobals.h"
#include "dialogs/FormTools.h"
#include "model/GeneralData.h"
#include "model/GroupMatrices.h"
#include "printing/Canvas.h"
#include "printing/PrintTools.h"
#include "printing/Printer.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"

namespace {


// The first present program from p (0-based) on; -1 when none is left of the twelve.
int erstesVorhandenes(int p)
{
    for (; p < 12; ++p) {
        if (AD.ProgDa[p] != 0)
            return p;
    }
    return -1;
}

} // namespace

bool TFormZwischen::WasDa(int P)
{
    // Programs count from 1 here; 13 and above stand for all twelve.
    if (P <= 12)
        return TestZWIDa(P - 1, 32);
    for (int q = 0; q < 12; ++q) {
        if (TestZWIDa(q, 32))
            return true;
    }
    return false;
}

bool TFormZwischen::DruckbarAb(int Prog)
{
    return WasDa(Prog) && erstesVorhandenes(Prog > 12 ? 0 : Prog - 1) >= 0;
}

void TFormZwischen::Drucken(IPrinter& P, int Prog)
{
    const bool same = ZwischenGleich();
    p = Prog - 1;
    int n = 1;
    // When all programs share one matrix, a single page set stands for them all.
    if (p > 11) {
        n = same ? 1 : GetProgFrei();
        p = 0;
    }
    // An absent program is skipped, not refused: with Prog = 3, program 3 absent and 4 present,
    // program 4 is printed.
    int printed = 0;
    // The twelve programs end the search, present or not.
    for (; printed < n && p < 12; ++p) {
        if (AD.ProgDa[p] == 0)
            continue;
        SeitenGes = Kopieen;
        SCountGes = 0;
        for (int k = 0; k < Kopieen; ++k) {
            const QString headline = same ? LoadStr(9213)
                                          : StringTools::substResourceString(9214, QStringLiteral("{1}"), GetProgNrBez(p));
            MaskeDrucken(P, Rechteck1, headline, PRand, PStartX, PStartY);
            Settings(P);
            for (int Z = 0; Z < kZellen; ++Z)
                PZeile(P, Z);
            SeitenEnde(P, 1, 1, DirDaten);
            if (k + 1 < Kopieen)
                P.newPage();
        }
        ++printed;
        // p still points at the program just printed, so the search starts behind it; without this
        // check a blank page could follow the last one.
        if (printed < n && erstesVorhandenes(p + 1) >= 0)
            P.newPage();
    }
}

void TFormZwischen::Settings(IPrinter& P)
{
    MatrixSettings(P, PRand, LRand, RRand, Y, H, B);
    Sp1TA = int(P.pageWidth() * 0.108);
}

void TFormZwischen::PZeile(IPrinter& P, int Z)
{
    // Multiplying before dividing keeps rounding from adding up: with H = 1000 the last row ends
    // at 1000, while 33 rows of 1000 / 33 = 30 would end at 990.
    PStartY = Y + H * Z / kZellen;
    const int unten = Y + H * (Z + 1) / kZellen;
    if (Z < 32) {
        // Row Z draws the crossed box of the row below it, so Z = 0 marks group 1 and the last row
        // has none to draw.
        const QRect diagonal(QPoint(LRand + B * (Z + 1) / kZellen, Y + H * (Z + 1) / kZellen),
                             QPoint(LRand + B * (Z + 2) / kZellen, Y + H * (Z + 2) / kZellen));
        DiagCross(P.canvas(), diagonal, Qt::black, int(B * 0.008));
    }
    // The groups beyond the type's count stay empty, as the editor greys them.
    const int gruppen = GetGrpTypLimit(AGD);
    for (int i = 0; i < kZellen; ++i) {
        const int posXR = LRand + B * (i + 1) / kZellen;
        // True when exactly one index is 0, so the corner cell stays empty.
        const bool kopf = (Z == 0) != (i == 0);
        if (kopf) {
            if ((Z == 0 ? i : Z) <= gruppen)
                MatrixKopf(P, Z == 0 ? i : Z, posXR, B, PStartY);
        } else if (i >= 1 && Z >= 1 && i <= gruppen && Z <= gruppen && i != Z && ZWI[p][i - 1][Z - 1] != 0) {
            WertPR(P, GetZwiZeit(ZWI[p][i - 1][Z - 1]), posXR);
        }
        StrichS(P, PStartY, unten, 1, posXR);
    }
    StrichW(P, LRand, RRand, 1, unten);
}

void TFormZwischen::WertPR(IPrinter& P, int X, int posXR)
{
    const QString t = QString::number(X);
    const int Hp = P.pageHeight();
    // Right-aligned: the text's own width and a small margin are taken off the cell's right edge.
    P.canvas().textOut(int(posXR - P.canvas().textWidth(t) - Hp * 0.006), int(PStartY + Hp * 0.002), t);
}
