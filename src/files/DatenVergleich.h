#pragma once
// Whether two data files hold the same controller data: every item of the data file that the
// user or the controller can set is compared, for the programs the sets' controller types hold
// and the groups they use, the device record and the extension database too, and the
// differing ones counted and named. A faithful read-back thus equals the set it was sent from:
// what it cannot carry (programs and groups beyond those, the red-amber and amber of a group
// without a window) does not count, names count as the controller gives them back (without
// the blanks that pad them), and the lists and matrices of the extension database by what
// they hold, so a section absent, empty or with its defaults spelled out is the same.
// What the controller type does not hold is planning data: the intergreen calculation with
// its inputs and the intergreens it produced or that were chosen in it, the groups' speeds and
// lengths, the maximum greens, the phase automatics, the signal heads, the controller-wide
// functions, the group kinds before firmware 7.0x, a VTR's carry-over beyond program 1, and
// outside the 48 family the names of groups and programs, the lamp monitoring, the deletion of
// demands, the early end of extension, the all-red switching, the day and week plans and the
// extension records. It is compared only
// where both sets are the planner's (they compute their intergreens, which a set read from a
// controller never does) and named after the controller's data, each line led by
// "Planungsdaten".
// Not compared are the file header, the reserve fields, the older places of moved fields,
// what the program derives itself (the results of the intergreen calculation's checks, the
// version that wrote the general data, whether the intergreens are computed) and the fields
// no window sets.

#include <QStringList>

#include <cstdint>

class Database;
struct SAVE_TYP;

// The differences of two data sets: their number, and the first of them as lines in the
// program's words ("Programm 7: Umlaufzeit 60 / 70").
struct Unterschiede {
    int32_t anzahl = 0;
    QStringList ersteZeilen;
    // Differences beyond the lines were found: a text is named once however many of its
    // characters count.
    bool weitere = false;
};

// Whole numbers and characters compare exactly, flags by their lowest bit, floating-point
// fields as different also when either side is not a number; a text field counts each
// differing character and is named once. A section of the extension database counts once.
// The databases may be null: then only the fixed records are compared.
Unterschiede VergleicheDatensaetze(const SAVE_TYP& D1, const SAVE_TYP& D2, const Database* db1 = nullptr,
                                   const Database* db2 = nullptr, int zeilenMax = 10);

// The number of differing items.
int32_t ZaehleUnterschiede(const SAVE_TYP& D1, const SAVE_TYP& D2, const Database* db1 = nullptr,
                           const Database* db2 = nullptr);
