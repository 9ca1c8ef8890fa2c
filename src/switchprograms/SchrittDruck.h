#pragma once
// The printout of step-form switch programs: the three timed steps of each switch-on,
// targeted switch-off or fault switch-off program, printed from the data set into a buffer
// of its own, so an open step editor keeps its working copy.

#include "programs/EAProgLicht.h"
#include "switchprograms/ProgDruck.h"

class TSchrittDruck : public TProgDruck {
public:
    // 1 .. 12 one program, 13 and more all released ones.
    bool WasDa(int P);
    // Program p + 1 (p 0 .. 11) or, from 12, every selected program.
    int Drucken(IPrinter& DP, int p);

    void Drucken1Seite(IPrinter& DP, int Seite, int Seiten, int GV, int GB);
    void PLegende(IPrinter& DP);
    // The bar of group g (1-based); a box never crosses a step's end.
    void PGruppeSoll(IPrinter& DP, int g);
    // The sum of the three step durations of program p of the plan type; 0 for another type.
    int GetDauer(int p) const;

    // The program being printed.
    EAProg::SchrittSatz Puffer;

private:
    const EAS_TYP (*tabelle() const)[3];
    void schrittZeiten(IPrinter& DP, int G);
};
