#pragma once
// The per-program all-red status bytes sent with the program data, whether the automatic
// cycle determination may be offered, and the values an older controller version cannot
// hold.

#include "model/UebergangsprogrammeData.h"

#include <functional>

// Every active group of program p of PD shows an all-red state at t; an alternating flasher
// passes whatever it shows from version 6.9x on.
bool TestAlleRot2(int p, int t);

// 16 when released program p has a second at which all its groups are red, else 0.
int CheckAllrotStelle1p(int p);
// Fills ALLROT_STELLE: 0 everywhere when no program qualifies; otherwise 32 in every entry,
// 16 in those of qualifying programs, and the number of the first one in the low bits.
void CheckAllrotStelle();

// 16 when released program p has no group that is green over the whole cycle, else 0.
int CheckAllVorStatus1p(int p);
// Fills ALLVOR_STATUS the way CheckAllrotStelle fills its array.
void CheckAllVorStatus();

bool AutoUmlaufMoeglich();

// The cycle-time limit (240, or 999 with 12 programs) when one of programs 1 to 6 is released
// and exceeds it; else 0.
int TestAlleUmLimit();

// Bits of TestTVU: what the given version cannot hold.
enum TVUBit : int {
    TVUUmlauf = 0x01,       // a cycle time above 240 s
    TVUEinschalt = 0x02,    // a switch-on program longer than 240 s
    TVUAus1 = 0x04,         // a targeted switch-off program longer than 240 s
    TVUAus2 = 0x08,         // a switch-off program on fault longer than 240 s
    TVUDehnzeit = 0x10,     // an extension time above 240 s
    TVUGrMax = 0x20,        // a maximum green time above 240 s
    TVUZwischenzeit = 0x40, // an intergreen time above 99 s
    TVUSchritte = 0x80,     // switch programs in step form
    TVUUebergang = 0x100,   // a transition program longer than 240 s
};

// The TVUBit values for what programs 1 to 6, the switch programs and the transition
// programs hold beyond the given version of the first family (99: test version).
int TestTVU(unsigned char version);

// The transition programs live in the extension database of the main window, which hands a
// copy of them in here. Until a source is registered the process holds no transition programs.
using TransitionProgramsSource = std::function<UebergangsprogrammeData()>;
void SetTransitionProgramsSource(TransitionProgramsSource source);
