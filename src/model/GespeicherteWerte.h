#pragma once
// The bounds a stored number must keep before the plan checks, the switch-program pictures,
// the intergreen calculation and the simulation add, multiply and divide with it. No editor
// and no controller gives values anywhere near them, so a file beyond them is damaged and
// refused whole; within them every sum and product those computations form stays inside a
// 32-bit int, and every time the calculation divides out stays finite.

#include "model/GroupMasterData.h"
#include "model/IntergreenCalcRecords.h"
#include "model/MonitoringRecords.h"
#include "model/SignalPrograms.h"
#include "model/SwitchPrograms.h"

#include <cmath>
#include <cstdint>
#include <iterator>

class DBZwischenzeitWegData;

namespace GespeicherteWerte {

// Seconds, durations and points: a million seconds is eleven days.
constexpr int32_t kSekundenMax = 1000000;
// Speeds in km/h, lengths in metres.
constexpr float kMassMax = 1.0e6f;

enum class Art { Sekunden, Meter, KmH, Anzahl };

// Every field of the table; a new one goes at the end, with its row at the end of kGrenzen.
enum class Feld : int {
    Programmzeit,
    Umlaufzeit,
    Kartenzahl,
    Gruppenzeit,
    Gruppenmass,
    Weg,
    Geschwindigkeit,
    Fahrzeuglaenge,
    Ueberfahrzeit,
    GewaehlteZwischenzeit,
    Zwischenzeit,
    StandardUmlaufzeit,
};

// A stored number of the field is finite and lies in [kleinster, groesster].
struct Grenze {
    Feld feld;
    const char* name;
    Art art;
    double kleinster;
    double groesster;
};

inline constexpr Grenze kGrenzen[] = {
    // Times and points of the signal programs, durations and intervals of the switch
    // programs and steps: signed, as the editors keep offsets below the cycle start.
    {Feld::Programmzeit, "program times", Art::Sekunden, -kSekundenMax, kSekundenMax},
    {Feld::Umlaufzeit, "cycle time", Art::Sekunden, 0, UmlaufzeitMax},
    {Feld::Kartenzahl, "power cards", Art::Anzahl, 0, KartenzahlMax},
    // Red-amber, amber, minimum green and passing time of the group master data.
    {Feld::Gruppenzeit, "group times", Art::Sekunden, -kSekundenMax, kSekundenMax},
    // Clearing and entering speed and vehicle length of the group master data.
    {Feld::Gruppenmass, "group speeds and lengths", Art::KmH, -kMassMax, kMassMax},
    // Passing and entering distance of a path: the window's entry box takes up to 9999.99.
    {Feld::Weg, "path distances", Art::Meter, 0, 10000},
    // A path's own clearing and entering speed, 0 for the group's: the speed dialog gives
    // at most 99 km/h; twice that is beyond any vehicle at a junction.
    {Feld::Geschwindigkeit, "path speeds", Art::KmH, 0, 200},
    // A path's own vehicle length, 0 for the group's: the dialog gives at most 25 m.
    {Feld::Fahrzeuglaenge, "path vehicle length", Art::Meter, 0, 100},
    // A path's own passing time, 0 for the group's: the dialog gives at most 9 s.
    {Feld::Ueberfahrzeit, "path passing time", Art::Sekunden, 0, 100},
    // The chosen intergreen the calculation keeps per pair: the slowest path the bounds
    // above allow takes about 360,000 s, a hand-entered one grows a second per click.
    {Feld::GewaehlteZwischenzeit, "chosen intergreen", Art::Sekunden, 0, kSekundenMax},
    // An entry of the intergreen matrices: 1..999 s, 1000 standing for 0 s, 0 for none.
    {Feld::Zwischenzeit, "intergreen matrix", Art::Sekunden, 0, 1000},
    // The settings' cycle time for new programs: a program the loader takes, with a cycle.
    {Feld::StandardUmlaufzeit, "default cycle time", Art::Sekunden, 1, UmlaufzeitMax},
};

constexpr bool tabelleGeordnet()
{
    for (std::size_t i = 0; i < std::size(kGrenzen); ++i) {
        if (int(kGrenzen[i].feld) != int(i) || !(kGrenzen[i].kleinster <= kGrenzen[i].groesster))
            return false;
    }
    return true;
}
static_assert(tabelleGeordnet(), "one row per field, in the order of Feld");

constexpr const Grenze& grenze(Feld feld) { return kGrenzen[int(feld)]; }

// Finite and within the field's bounds; NaN never is. Inline: a file's check asks it for
// every stored number.
inline bool imRahmen(Feld feld, double wert)
{
    const Grenze& g = grenze(feld);
    return std::isfinite(wert) && wert >= g.kleinster && wert <= g.groesster;
}

bool imRahmen(const PD_TYP& program);
bool imRahmen(const EAS_TYP& step);
bool imRahmen(const EAP_TYP& program);
bool imRahmen(const STAMM_TYP& group);
// The per-pair inputs and results of the intergreen calculation.
bool imRahmen(const WEGE_TYP& wege);
bool imRahmen(const ZB_TYP& zb);
bool imRahmen(const DBZwischenzeitWegData& path);

} // namespace GespeicherteWerte
