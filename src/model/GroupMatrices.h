#pragma once
// Per-program square matrices over pairs of groups (intergreen times, green interlocks,
// automatic-plan flags) and the maximum green times per group and program.
//
// Index order matters: ZWI, GRV and PHA_AUT are [program][entering group][clearing group];
// GRMAX is [group][program].

#include "model/RecordImage.h"

#include <cstdint>

// In ZWI, a conflicting pair whose intergreen time is 0 s (0 itself means no conflict).
constexpr int32_t ZwiNullSekunden = 1000;

extern int32_t ZWI[12][32][32];
extern int32_t GRV[12][32][32];
extern int32_t PHA_AUT[12][32][32];
extern int32_t GRMAX[32][12];

static_assert(sizeof(ZWI) == 49152);
static_assert(sizeof(GRV) == 49152);
static_assert(sizeof(PHA_AUT) == 49152);
static_assert(sizeof(GRMAX) == 1536);

// The intergreen time of a ZWI element in seconds: 1000 counts as 0. Inline: the checks ask
// it for every pair of groups.
inline int32_t GetZwiZeit(int32_t wert) { return wert == ZwiNullSekunden ? 0 : wert; }

// A measured pair the matrix does not hold: below every required time and every overlap
// flag, so each check that reads it lists it instead of taking it as "no intergreen".
constexpr int32_t ZwiUnbeurteilbar = INT32_MIN;

// The measured intergreen [entering z][clearing s] of a test's matrix, 1000 read as 0.
// Every caller walks the active groups, which the matrix always holds; should one ever ask
// beyond it, the answer fails closed.
inline int32_t GemesseneZwiZeit(const int32_t (&gemessen)[32][32], int z, int s)
{
    if (z < 0 || z >= 32 || s < 0 || s >= 32)
        return ZwiUnbeurteilbar;
    return GetZwiZeit(gemessen[z][s]);
}

// The ZWI/GRV slot a reader working on program p uses: program 1's while all programs share
// one matrix (EineZwMaske 2), else p's own.
int MatrixSlot(int p);

void DefZwischen();
void DefPHA_AUT();
void DefGRMAX();
