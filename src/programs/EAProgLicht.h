#pragma once
// The lights of the switch programs: the signal state a group shows in one second of an
// interval program or of a three-step program, the interval predicates, and the editors'
// program sets with their working copy.

#include "model/IntergreenQueries.h"
#include "model/SwitchPrograms.h"

#include <cstdint>
#include <vector>

namespace EAProg {

// Signal state by light index: bit 0 red, bit 1 amber, bit 2 flashing, bit 3 green.
inline constexpr int32_t Farbe[16] = {0, 1, 8, 5, 16, 17, 4, 5, 2, 0, 10, 0, 18, 0, 10, 0};

// The group kind whose permanent amber is the pilot tone of a tactile signal head.
inline constexpr int KindTaktil = 6;
inline constexpr int KindWechselblinker = 7;

// Second t in the half-open [v, b); an empty or reversed interval holds none.
inline bool InIntervall(int v, int b, int t) { return v <= t && t < b; }

int FLicht(const EAP_TYP* P, int g, int t);
// The state drawn and printed: a tactile head shows only red, green and its pilot tone.
int FLicht_T(const EAP_TYP* P, int g, int t);

bool GruppeAktiv(int g);

// Where a switch-off program leaves a group as no road user may be left: green up to its
// end, after which the signals go off (ende: the second it ends at, -1 when it does not end
// green), and green straight after amber where the group has a red-amber before its green
// (the seconds that green starts at). vorher: the light before second 0, 0 when none.
struct AusschaltUebergaenge {
    int endeGruen = -1;
    std::vector<int> gruenNachGelb;
};
AusschaltUebergaenge PruefeAusschaltende(const EAP_TYP& P, int g, int vorher);
AusschaltUebergaenge PruefeAusschaltende(const EAS_TYP (&S)[3], int g, int vorher);

// A green of group g as a switch program shows it: its first second and how long it lasts.
struct Gruenlauf {
    int ab = 0;
    int dauer = 0;
};
// The greens of group g inside a switch-on (ein) or switch-off program that no hand-over
// touches: the green running up to the end of a switch-on program goes on into the signal
// program, the green a switch-off program starts with comes from it, and both are weighed
// with the signal program's green where control passes. A step without time shows nothing
// and is passed over.
std::vector<Gruenlauf> InnereGruenzeiten(const EAP_TYP& P, int g, bool ein);
std::vector<Gruenlauf> InnereGruenzeiten(const EAS_TYP (&S)[3], int g, bool ein);

// The dark predicate is the one the intergreen queries already own.
using ::DunkelDa;
bool GeBliDa(const EAP_TYP* P, int g);
bool GeDauDa(const EAP_TYP* P, int g);
bool RotDa(const EAP_TYP* P, int g);
bool RotGeDa(const EAP_TYP* P, int g);
bool GrDa(const EAP_TYP* P, int g);
bool IrgendwasDa(const EAP_TYP* P, int g);

// The 12 programs of one plan type an interval editor works on and the chosen one's copy.
struct EAProgSatz {
    EAP_TYP EAP_B[12] = {};
    EAP_TYP EAP_EDIT = {};
    int PWahl = 0;

    // Empty intervals become 0..0 in the copy only: the set keeps what was stored until
    // the copy is written back.
    void ProgNachEdit(int Prog);
    void EditNachProg(int Prog);
    // Reserve is not ours to clear.
    void DefPROG(int Prog);
};

// The programs of a step editor and the chosen one's three steps.
struct SchrittSatz {
    EAS_TYP EA_B[12][3] = {};
    EAS_TYP EA_EDIT[3] = {};
    int Gesamtdauer = 0;
    int PWahl = 0;

    int FLicht(int g, int t) const;
    void ProgNachEdit(int Prog);
    void EditNachProg(int Prog);
    void DefPROG(int Prog);
};

} // namespace EAProg
