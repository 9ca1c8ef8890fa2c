#pragma once
// An independent check of the hand-overs between conflicting groups, kept apart from the
// program's own checks and written from the physical rule alone: for every pair the matrix
// of the set calls conflicting, the seconds from the end of the clearing group's green to the
// start of the entering group's green must be at least the required intergreen, and two
// conflicting groups are never green in the same second. Each place where the signals run
// is laid out second by second and measured: the signal programs (cyclically), the switch-on
// and targeted switch-off programs in the form the controller runs (inside them and across
// the switch-on and switch-off points), the direct program changes at every change point and
// the changes through a transition program (from the source into it, inside it and into the
// target). Sync delays are not modelled: the sets it judges have none.

#include "model/UebergangsprogrammeData.h"

#include <string>
#include <vector>

namespace referenz {

struct Verstoss {
    // Where the signals run, as the whole check's list names it: a heading of the list, or
    // "Programm q nach Programm z (GSP k)" for a direct change.
    std::string ort;
    int X = 0; // clearing group, from 1
    int Y = 0; // entering group, from 1
    bool ueberlapp = false;
    int gefunden = 0;
    int soll = 0;
};

struct Ergebnis {
    std::vector<Verstoss> verstoesse;
    // Ordered conflicting pairs measured, summed over every place.
    long paare = 0;
};

Ergebnis pruefe(const ZuordnungUebergangsProgData& zuordnung, const UebergangsprogrammeData& programme);

} // namespace referenz
