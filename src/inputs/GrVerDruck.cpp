/*
 * Prints stored 32 x 32 matrices, each copy of a program on a page of its own. druckeProgramme
 * walks the released programs and calls back for headline and table; druckeMatrix then measures
 * the page in Settings and draws 33 rows through PZeile and WertP. State passes through members: p
 * tells the table callback which program to take, and PStartY carries the top of the current row
 * from PZeile to WertP.
 */
#include "inputs/GrVer.h"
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

// Whether a released program is left from p (0-based) on among the twelve.
bool freigegebenAb(int p)
{
    for (; p < 12; ++p) {
        if (AD.ProgDa[p] != 0)
            return true;
    }
    return false;
}

} // namespace

// P counts from 1; a value above 12 asks about all twelve programs and stops at the first hit.
bool TFormGrVer::WasDa(int P)
{
    if (P <= 12)
        return TestGRVDa(P - 1, 32);
    for (int q = 0; q < 12; ++q) {
        if (TestGRVDa(q, 32))
            return true;
    }
    return false;
}

void TFormGrVer::Drucken(IPrinter& P, int Prog)
{
    // If this holds, one printed program stands for all, so the headline leaves out number and
    // name.
    const bool same = ZwischenGleich();
    druckeProgramme(
        P, Prog, same,
        [same](int q) {
            return same ? LoadStr(5018) : LoadStr(5019) + QString::number(q + 1) + GetProgBez(q);
        },
        [this](IPrinter& printer) { druckeMatrix(printer, GRV[p], true); });
}

void TFormGrVer::druckeProgramme(IPrinter& P, int Prog, bool einmal, const std::function<QString(int)>& headline,
                                 const std::function<void(IPrinter&)>& tabelle)
{
    // Prog counts from 1: 3 starts at index 2, while 13 gives 12 and so starts at index 0 for all
    // released programs.
    p = Prog - 1;
    int count = 1;
    if (p > 11) {
        count = GetProgFrei();
        p = 0;
    }
    if (einmal)
        count = 1;
    // The twelve programs end the search, released or not.
    for (int printed = 0; printed < count && p < 12; ++p) {
        // Passed over without counting, so a start on an unreleased program prints the next
        // released one instead.
        if (AD.ProgDa[p] == 0)
            continue;
        for (int k = 0; k < Kopieen; ++k) {
            MaskeDrucken(P, Rechteck1, headline(p), PRand, PStartX, PStartY);
            tabelle(P);
            SeitenEnde(P, 1, 1, DirDaten);
            if (k + 1 < Kopieen)
                P.newPage();
        }
        ++printed;
        // Only if another released program follows, which keeps a blank page off the end.
        if (printed < count && freigegebenAb(p + 1))
            P.newPage();
    }
}

void TFormGrVer::druckeMatrix(IPrinter& P, const int32_t (&matrix)[32][32], bool diagonaleSchraffiert)
{
    Settings(P);
    for (int Z = 0; Z < kZellen; ++Z)
        PZeile(P, Z, matrix, diagonaleSchraffiert);
}

void TFormGrVer::Settings(IPrinter& P) { MatrixSettings(P, PRand, LRand, RRand, Y, H, B); }

void TFormGrVer::PZeile(IPrinter& P, int Z, const int32_t (&matrix)[32][32], bool diagonaleSchraffiert)
{
    // Both edges are computed from the full height, so rounding does not add up and a row's bottom
    // is the next row's top.
    PStartY = Y + H * Z / kZellen;
    const int unten = Y + H * (Z + 1) / kZellen;
    // Row Z hatches the diagonal cell of the row below: Z = 0 marks row 1, column 1, and Z = 31
    // marks row 32.
    if (diagonaleSchraffiert && Z < 32) {
        const QRect diagonal(QPoint(LRand + B * (Z + 1) / kZellen, unten),
                             QPoint(LRand + B * (Z + 2) / kZellen, Y + H * (Z + 2) / kZellen));
        DiagCross(P.canvas(), diagonal, Qt::black, int(B * 0.008));
    }
    // The groups beyond the type's count stay empty, as the editor greys them.
    const int gruppen = GetGrpTypLimit(AGD);
    for (int i = 0; i < kZellen; ++i) {
        const int posXR = LRand + B * (i + 1) / kZellen;
        // Exactly one index is zero in a heading cell; the corner, with both zero, matches neither
        // branch and stays empty.
        if ((Z == 0) != (i == 0)) {
            if ((Z == 0 ? i : Z) <= gruppen)
                MatrixKopf(P, Z == 0 ? i : Z, posXR, B, PStartY);
        } else if (i >= 1 && Z >= 1 && i <= gruppen && Z <= gruppen && !(diagonaleSchraffiert && i == Z)) {
            WertP(P, matrix[i - 1][Z - 1] != 0, posXR);
        }
        StrichS(P, PStartY, unten, 1, posXR);
    }
    StrichW(P, LRand, RRand, 1, unten);
}

void TFormGrVer::WertP(IPrinter& P, bool X, int posXR)
{
    if (X)
        MatrixZentriert(P, QStringLiteral("X"), posXR, B, int(PStartY + P.pageHeight() * 0.002));
}
