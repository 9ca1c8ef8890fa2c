/*
 * Keeps a working copy of the yes/no matrices between the data set and the grid. FormInit fills
 * TempPHA_AUT from PHA_AUT, toggling, clearing and copying change the copy, and OkKnopf writes it
 * back and closes. PWahl, the zero-based program set in PChange, picks the matrix that is drawn,
 * toggled and copied from. The printout reads PHA_AUT, so changes not yet confirmed do not show on
 * paper.
 */
#include "inputs/Pha_Aut.h"

#include "checks/ProgramDataChecks.h"
#include "dialogs/EditorOpeners.h"
#include "model/GeneralData.h"
#include "model/GroupMatrices.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"

#include <QPainter>

#include <algorithm>

TFormPha_Aut* FormPha_Aut = nullptr;

TFormPha_Aut::TFormPha_Aut() : TFormGrVer(EditorOpeners::FPha_Aut, Announce::Open)
{
    setObjectName(QStringLiteral("FormPha_Aut"));
    // The grid edits the working copy.
    eingaben().vergleichen([this] { return datenBytes(TempPHA_AUT); }, {Grid});
}

void TFormPha_Aut::FormInit()
{
    zeigenVorbereiten();
    QStringList tabs;
    for (int i = 0; i < MaxProg; ++i) {
        // Programs that are not released get no tab, so a tab's position is not its program index:
        // with programs 1 and 3 released, the second tab stands for index 2.
        if (AD.ProgDa[i] != 0)
            tabs << mitNummer(5700, QString::number(i + 1));
    }
    zeigeProgramme(tabs, 71);
    // All 12 programs are loaded, even those without a tab, because OkKnopf writes all 12 back;
    // one left out here would lose its stored matrix.
    for (int q = 0; q < 12; ++q)
        for (int i = 0; i < 32; ++i)
            for (int j = 0; j < 32; ++j)
                TempPHA_AUT[q][i][j] = PHA_AUT[q][i][j] != 0;
    ersteFreigegebene();
}

void TFormPha_Aut::ClearPha(int p) { std::fill(&TempPHA_AUT[p][0][0], &TempPHA_AUT[p][0][0] + 32 * 32, false); }

void TFormPha_Aut::ClearKnopf()
{
    loeschenFreigegeben(mitNummer(5700, QString::number(PWahl + 1)), LoadStr(5701), [this](int q) { ClearPha(q); });
}

void TFormPha_Aut::OkKnopf()
{
    for (int q = 0; q < 12; ++q)
        for (int i = 0; i < 32; ++i)
            for (int j = 0; j < 32; ++j)
                PHA_AUT[q][i][j] = TempPHA_AUT[q][i][j] ? 1 : 0;
    closeByButton();
}

void TFormPha_Aut::Wechsel()
{
    const int c = Grid->col();
    const int r = Grid->row();
    // Grid cells count from 1, the matrix from 0: cell (3, 5) flips [2][4] and no mirrored cell.
    TempPHA_AUT[PWahl][c - 1][r - 1] = !TempPHA_AUT[PWahl][c - 1][r - 1];
    redrawCell(c, r);
}

void TFormPha_Aut::PChange()
{
    // A negative result keeps the program chosen before.
    if (const int i = gewaehltesProgramm([](int q) { return mitNummer(5700, QString::number(q + 1)); }); i >= 0)
        PWahl = i;
    Grid->viewport()->update();
    zeigeAuswahl();
}

void TFormPha_Aut::DoCopy()
{
    kopieren(
        mitNummer(5704, QString::number(PWahl + 1)), freigegebeneZiele(),
        [](int j) { return mitNummer(5705, IntToS2(j + 1)); }, LoadStr(5706), 250, 300,
        [this](int t) { std::copy(&TempPHA_AUT[PWahl][0][0], &TempPHA_AUT[PWahl][0][0] + 32 * 32, &TempPHA_AUT[t][0][0]); });
}

void TFormPha_Aut::ZeichneZelle(QPainter& painter, int ACol, int ARow, const QRect& Rect, TDrawGrid::CellState State)
{
    if (!zeichneRand(painter, ACol, ARow, Rect, QString(), 1)) {
        zeichneWeiss(painter, Rect);
        if (TempPHA_AUT[PWahl][ACol - 1][ARow - 1])
            zeichneJa(painter, Rect, 1);
    }
    zeichneAuswahlRahmen(painter, Rect, State);
}

QString TFormPha_Aut::AuswahlTitel(int ACol, int) const
{
    return mitNummer(5702, GetProgNrBez(PWahl, IntToAS)) + mitNummer(5703, IntToAS(ACol)) +
           klammerName(ACol - 1);
}

// ---- printout ----

bool TFormPha_Aut::WasDa(int P) { return P > 12 ? TestPha_AutAlle(false) : TestPha_Autp(P - 1); }

void TFormPha_Aut::Drucken(IPrinter& P, int Prog)
{
    druckeProgramme(
        P, Prog, false, [](int q) { return mitNummer(5707, QString::number(q + 1) + GetProgBez(q)); },
        [this](IPrinter& printer) { druckeMatrix(printer, PHA_AUT[p], false); });
}
