#pragma once
// The checks of the interval programs (switch-on, switch-off and transition programs): the
// intergreen and overlap test against the required matrices, the texts beside the group
// rows, the program check that feeds the error list, and the tests the mouse editing asks.
// One object serves one editor form; the form owns the widgets and follows the verdicts
// through the two hooks.

#include "model/SwitchPrograms.h"
#include "model/UebergangsprogrammeData.h"
#include "programs/ProgrammPruefungBasis.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <span>

class Database;
class TFehlerListe;

namespace EAProg {

struct EAProgSatz;

class TEAProgPruefung : public TProgrammPruefungBasis {
public:
    // Where transition programs and their assignment come from; none without it.
    const Database* database = nullptr;
    // The record index the editor's assignment box has chosen; below 0 "Keine Einblendung".
    int GewaehlteZuordnung = -1;
    ZuordnungUebergangsProgData ZuordnungUebergangsdaten;

    static int CalcZInd(int p);
    // A program in interval form second by second: a group releases its stream while it is
    // green or dark.
    static Freigaben Sekunden(const EAP_TYP* P);

    bool TestZwischenZeiten(const EAP_TYP* P, int pnrVon, int pnrNach, int gsp);
    bool BerechneZwischenZeitenuebergangsprogrogramm(const EAP_TYP* P, int& pnr, bool pruefeAllUebergangsprogramme);
    // The test of P as program pnr; of a switch-on or switch-off program with the hand-over
    // between it and the signal program, the verdict covering both.
    bool BerechneZwischenZeiten(const EAP_TYP* P, int pnr, bool pruefeAllUebergangsprogramme);
    void ZeigeZwischenZeiten(int prognr);
    void BerechneZwischenZeiten2(const EAP_TYP* P, int pnr);
    // The programs as stored, one per program number; a number beyond them is checked as an
    // empty program.
    int ProgrammCheck(std::span<const EAP_TYP> P, TFehlerListe& L);
    void Eintragen(TFehlerListe& L, bool& ProgUeber, bool& GrpUeber, bool& Erst, int Prog, int Grp,
                   const QString& Text) override;
    // Offers a duration for a program of 0 s; false when the user cancelled.
    bool TestDauer0(EAProgSatz& satz, bool Anfang) const;
    static bool TestAlleUeberlapp(const EAP_TYP* P, int g);
    static bool TestAllrot(const EAP_TYP* P, int t);

private:
    void ladeZuordnung();
    // The matrix program the view compares with; -1 when no test filled CALC_ZWI.
    int ansichtsMatrix(int prognr) const;
    int m_geprueftVon = -1;
};

// The shared view rebuild of both editor kinds: violations of CALC_ZWI against the required
// matrix slot, "Ü" marking overlaps.
void ZwischenZeitenTexte(const int32_t (&calc)[32][32], int matrix, int overlapTextId, QString (&aktuell)[32],
                         QString (&verletzt)[32], QString (&ueberlapp)[32], int32_t (&aktuellInt)[32][32]);

} // namespace EAProg
