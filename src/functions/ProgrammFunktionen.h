#pragma once
// What the all-red / priority dialog and the early-end-of-extension dialog do to their
// working copies, apart from their widgets: the cleared state, copying one program to another
// with the refusals where the target's cycle is too short, the refusal message, and the bit
// rules of their tick grids.

#include "model/DetectorRecords.h"

#include <QString>

#include <cstdint>

class IntVector;

namespace ProgrammFunktionen {

// The targets refused for one reason; an entry at index p is p + 1, 0 when not refused.
struct Verweigert {
    int Anzahl = 0;
    int Liste[12] = {};

    void eintragen(int Pn)
    {
        ++Anzahl;
        Liste[Pn] = Pn + 1;
    }
};

// The cleared state: every number 0, priority switching and detector pre-storage on.
void AllVorLeeren(ALLVOR_TYP& r);

// The refusals of a run of all-red copies: jump target, hold point, continue second.
struct AllVorKopie {
    Verweigert SGU;
    Verweigert HGU;
    Verweigert UGU;

    // Copies program Pv to Pn in temp and the demand lock with it, unless a cycle second of
    // Pv lies beyond the target's cycle time U; equal to U passes. True when copied.
    bool ProgCopy(ALLVOR_TYP (&temp)[12], IntVector& sperre, int Pv, int Pn, int U);
    // The collected message; empty when nothing was refused.
    QString Meldung() const;
};

// Tick of input c (0-based) in the activation grid: activation alone when set.
void AllVorAktivierungWechseln(ALLVOR_TYP& r, int c);
// Tick in the deactivation grid: refused while the input activates. True when changed.
bool AllVorDeaktivierungWechseln(ALLVOR_TYP& r, int c);

// The cleared state of an early-end record; its reserved fields stay.
void DvAbLeeren(DEHNVB_TYP& r);

// The refusals of a run of early-end copies: hold point, deactivation second.
struct DvAbKopie {
    Verweigert HGU;
    Verweigert UGU;

    // Firmware below 3 offers hold point 1 only: only it is compared.
    bool ProgCopy(DEHNVB_TYP (&temp)[12], int Pv, int Pn, int U, int KSLVersion);
    QString Meldung(int KSLVersion) const;
};

// Grid 1 (activation), grid 2 (end of extension), grid 3 (deactivation); the last two are
// refused while the input activates. True when changed.
bool DvAbWechseln(DEHNVB_TYP& r, int grid, int c);

} // namespace ProgrammFunktionen
