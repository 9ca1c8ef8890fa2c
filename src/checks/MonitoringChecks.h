#pragma once
// Whether the monitoring configuration UEBERWACHUNGEN still holds its defaults, whether the
// programs share one configuration, and its share of the per-program tests and deletes.
// Stored flags are compared by truth value, so a repaired byte 2 counts as set.

// The configuration holds its defaults for groups 1..24 (groups 25..32 are not looked at).
bool TestUeberDefault();

struct UEBER_TYP;

// Programs 2..programs of the record hold program 1's flags over the first groups and
// cards; the reserves are no settings and are not compared.
bool UeberProgrammeGleich(const UEBER_TYP& u, int programs, int groups, int cards);

// Programs 2..12 hold the same flags as program 1 (32 groups, 4 cards).
bool TestAlleUeberGleich();
// The same over the programs the planned controller has and groups 1..24.
bool TestUeberGleich48();
// The same as TestUeberGleich48, but of the cards only the first.
bool TestUeberGleich12();

// Program p holds monitoring settings of its own; settings that all programs share are
// nobody's own, so this is false whenever TestAlleUeberGleich is true.
bool TestUeberp(int p);
// Writes the per-program defaults into program p; the per-group part (cards, blind-module
// adaptation, power) stays.
void LoescheUeberp(int p);

// The power cards of the active groups together, as the main window shows them.
int Kartensumme();
