#pragma once
// An independent check of the hand-overs between conflicting groups, kept apart from the
// program's own checks and written from the physical rule alone: for every pair the matrix
// of the set calls conflicting, the seconds from the end of the clearing group's release
// (green or dark) to the start of the entering group's release must be at least the required
// intergreen, and two conflicting groups are never released in the same second; and every
// green a road user sees where control passes (and every green of a signal program) lasts at
// least its group's minimum green, counted over the green seconds alone. Each place where the
// signals run is laid out second by second and measured: the signal programs (cyclically), the
// switch-on, targeted switch-off and fault switch-off programs in each form that holds data,
// as the controller holds both and nothing tells which it runs (inside them and across the
// switch-on and switch-off points), the direct program changes at every change point, the changes through
// a transition program (from the source into it, inside it and into the target) and the
// changes on demand of a VTR. A second of a signal program lasts as
// long as it runs: a sync delay second takes none, a sync point second two while its delay
// is set.

#include "model/UebergangsprogrammeData.h"

#include <string>
#include <vector>

namespace referenz {

enum class Art { Zwischenzeit, Ueberlappung, Mindestgruen };

struct Verstoss {
    // Where the signals run, as the whole check's list names it: a heading of the list, or
    // "Programm q nach Programm z (GSP k)" for a direct change. A minimum green through a
    // transition program is named "Übergangsprogramm t - Programm q".
    std::string ort;
    int X = 0; // clearing group, from 1; the group of a minimum green
    int Y = 0; // entering group, from 1; 0 for a minimum green
    Art art = Art::Zwischenzeit;
    int gefunden = 0;
    int soll = 0;
};

struct Ergebnis {
    std::vector<Verstoss> verstoesse;
    // Ordered conflicting pairs measured, summed over every place.
    long paare = 0;
    // Greens weighed against their minimum, summed over every place.
    long gruenzeiten = 0;
};

Ergebnis pruefe(const ZuordnungUebergangsProgData& zuordnung, const UebergangsprogrammeData& programme);

} // namespace referenz
