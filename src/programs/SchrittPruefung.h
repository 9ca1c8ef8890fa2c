#pragma once
// The checks of the three-step switch programs: the intergreen and overlap test over the
// steps, the texts beside the group rows and the program check that feeds the error list.
// One object serves one step editor form.

#include "model/SwitchPrograms.h"
#include "programs/ProgrammPruefungBasis.h"

#include <QString>


class TFehlerListe;

namespace EAProg {

class TSchrittPruefung : public TProgrammPruefungBasis {
public:
    // The required intergreens come from program pnr's matrix slot, as in the interval test.
    bool TestZwischenZeitenEAS(const EAS_TYP* P, int pnr);
    // The test of the steps P as program pnr, with the hand-over between them and the signal
    // program; the verdict covers both.
    bool BerechneZwischenZeiten(const EAS_TYP* P, int pnr);
    void ZeigeZwischenZeiten(int prognr);
    void BerechneZwischenZeiten2(const EAS_TYP* P, int pnr);
    // P: the 36 steps of the 12 programs; every program's intergreens are checked, released or
    // not, and the greens inside the released ones.
    int ProgrammCheck(const EAS_TYP* P, TFehlerListe& L);
    // Program pnr's three steps P second by second, as the marks are read against them.
    static Freigaben Sekunden(const EAS_TYP* P);
    void Eintragen(TFehlerListe& L, bool& ProgUeber, bool& GrpUeber, bool& Erst, int Prog, int Grp,
                   const QString& Text) override;
};

} // namespace EAProg
