#pragma once
// The checks of the three-step switch programs: the intergreen and overlap test over the
// steps, the texts beside the group rows and the program check that feeds the error list.
// One object serves one step editor form.

#include "model/SwitchPrograms.h"

#include <QString>

#include <cstdint>
#include <functional>

class TFehlerListe;

namespace EAProg {

class TSchrittPruefung {
public:
    int PlanTyp = 101;
    int PWahl = 0;

    int32_t CALC_ZWI[32][32];
    QString ZwZeitenAktuell[32];
    QString ZwZeitenVerletzt[32];
    QString Ueberlappungen[32];
    int32_t ZwZeitenAktuellInt[32][32] = {};
    bool ZFehlerAktiv = false;
    int ProgErstFehler = -1;
    bool FehlerZeigen = false;

    std::function<void(bool)> Freigabe;
    std::function<void()> FehlerGefunden;

    TSchrittPruefung();

    // The required intergreens come from program pnr's matrix slot, as in the interval test.
    bool TestZwischenZeitenEAS(const EAS_TYP* P, int pnr);
    bool BerechneZwischenZeiten(const EAS_TYP* P, int pnr);
    void ZeigeZwischenZeiten(int prognr);
    void BerechneZwischenZeiten2(const EAS_TYP* P, int pnr);
    int GetCalczs(int z, int s) const;
    // P: the 36 steps of the 12 programs; every program is checked, released or not.
    int ProgrammCheck(const EAS_TYP* P, TFehlerListe& L);
    void Eintragen(TFehlerListe& L, bool& ProgUeber, bool& GrpUeber, bool& Erst, int Prog, int Grp,
                   const QString& Text);
};

} // namespace EAProg
