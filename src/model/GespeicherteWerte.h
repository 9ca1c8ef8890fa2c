#pragma once
// The bounds a stored number must keep before the plan checks, the switch-program pictures,
// the intergreen calculation, the simulation and the link compute with it. Where an editor
// has a range of its own (the group count, the receiver's configuration) the row is that
// range; the others lie far beyond anything an editor or a controller gives. A file beyond
// them is damaged and refused whole, and a data set read from a controller beyond them is not
// taken over.
//
// Within them a sum or difference of a few stored times stays inside a 32-bit int (a million
// seconds leaves room for two thousand of them), and every time the calculation divides out
// stays finite. A product does not: two stored times can multiply to 10^12, and the
// switch-program pictures, which multiply seconds by pixels, reach 2^31 within these bounds.
// Such products are formed in 64 bits and clamped to what can be drawn.

#include "model/GeneralData.h"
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
    Gruppenzahl,
    Standortzeichen,
    Meldepunkt,
    Meldezeit,
    Nachlaufzeit,
};

// A stored number of the field is finite and lies in [kleinster, groesster], or is 0 where
// 0 stands for "none" below a least value above it.
struct Grenze {
    Feld feld;
    const char* name;
    Art art;
    double kleinster;
    double groesster;
    bool nullAuch = false;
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
    // The signal groups of the data set: every group array holds 32.
    {Feld::Gruppenzahl, "group count", Art::Anzahl, 1, 32},
    // The public-transport receiver's configuration: the characters of its site text and, sent
    // to the receiver as digits, the numbers of its registration and deregistration points, a
    // time-out of at least 6 s or none, and an overrun time.
    {Feld::Standortzeichen, "receiver site characters", Art::Anzahl, 0, 50},
    {Feld::Meldepunkt, "reporting point", Art::Anzahl, 0, 65535},
    {Feld::Meldezeit, "reporting time-out", Art::Sekunden, 6, 999, true},
    {Feld::Nachlaufzeit, "reporting overrun", Art::Sekunden, 0, 999},
};

constexpr bool tabelleGeordnet()
{
    for (std::size_t i = 0; i < std::size(kGrenzen); ++i) {
        // Finite bounds: the checks of whole arrays rely on a NaN or an infinity failing them.
        if (int(kGrenzen[i].feld) != int(i) || !(kGrenzen[i].kleinster <= kGrenzen[i].groesster)
            || !(kGrenzen[i].kleinster > -1e300 && kGrenzen[i].groesster < 1e300))
            return false;
    }
    return true;
}
static_assert(tabelleGeordnet(), "one row per field, in the order of Feld, with finite bounds");

constexpr const Grenze& grenze(Feld feld) { return kGrenzen[int(feld)]; }

// The decimal digits of the field's greatest value: what a field of digits holds at most.
constexpr int ziffern(Feld feld)
{
    int n = 1;
    for (double v = grenze(feld).groesster; v >= 10; v /= 10)
        ++n;
    return n;
}

// Finite and within the field's bounds; NaN never is. Inline: a file's check asks it for
// every stored number.
inline bool imRahmen(Feld feld, double wert)
{
    const Grenze& g = grenze(feld);
    return std::isfinite(wert) && ((wert >= g.kleinster && wert <= g.groesster) || (g.nullAuch && wert == 0));
}

// The program numbers of the general data: the start and the manual program 1 to 12 or 13
// (the current program, none), the emergency program 1 to 12, 98 dark or 99 flashing. The
// checks and the editors index the programs by them.
bool imRahmen(const AD_TYP& general);
bool imRahmen(const PD_TYP& program);
bool imRahmen(const EAS_TYP& step);
bool imRahmen(const EAP_TYP& program);
bool imRahmen(const STAMM_TYP& group);
// The per-pair inputs and results of the intergreen calculation.
bool imRahmen(const WEGE_TYP& wege);
bool imRahmen(const ZB_TYP& zb);
bool imRahmen(const DBZwischenzeitWegData& path);

} // namespace GespeicherteWerte
