#pragma once
// The twelve signal programs of the data set (PD) and their names (PROGBEZ): cycle time,
// special points and, per group, the signal-picture intervals and extension, wait, query and
// target points. All positions are seconds of the cycle, 1..umlaufzeit; 0 means not set.

#include "model/RecordImage.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// One signal program.
struct PD_TYP {
    int32_t lfnummer; // program number, index + 1
    int32_t umlaufzeit; // 0: program not planned
    int32_t anforderzeit1;
    int32_t anforderzeit2;
    int32_t weiterzeit1;
    int32_t weiterzeit2;
    int32_t ezp;
    int32_t azp;
    int32_t gsp[6];
    uint8_t NAnf;
    uint8_t festzeitprog;
    uint8_t zwangallrot;
    uint8_t pad59[1];
    int32_t zwangmin;
    int32_t syncp1;
    int32_t syncp2;
    int32_t syncv1;
    int32_t syncv2;
    int32_t gruenvon1[32];
    int32_t gruenvon2[32];
    int32_t gruenbis1[32];
    int32_t gruenbis2[32];
    int32_t gelbblinkv1[32];
    int32_t gelbblinkv2[32];
    int32_t gelbblinkb1[32];
    int32_t gelbblinkb2[32];
    int32_t gelbdauerv1[32];
    int32_t gelbdauerv2[32];
    int32_t gelbdauerb1[32];
    int32_t gelbdauerb2[32];
    int32_t wartepunkt[32];
    uint8_t xrotueber[32];
    int8_t daueranforderung[32]; // 0/1
    uint8_t BlOhneAnf[32];
    int32_t Dehnpunkt[2][32]; // [point][group]
    int32_t Dehnzeit[2][32];
    int32_t Verlaenger[2][32];
    int32_t AbfrageAnf1[32];
    int32_t AbfrageAnf2[32];
    int32_t Ziel1[32];
    int32_t Ziel2[32];
    int8_t verlueDehn[32]; // bit 0: extension point 1, bit 1: point 2
    uint8_t Wartesignal[32];
    int32_t xDunkelvon1[32]; // reserved arrays: kept as loaded, never defaulted
    int32_t xDunkelvon2[32];
    int32_t xDunkelbis1[32];
    int32_t xDunkelbis2[32];
    int32_t xGrPfeilvon1[32];
    int32_t xGrPfeilvon2[32];
    int32_t xGrPfeilbis1[32];
    int32_t xGrPfeilbis2[32];
    uint8_t Gr1Dunkel[32];
    uint8_t Gr2Dunkel[32];
    int32_t Reserve[1000];
};

#pragma pack(pop)

using ST32 = int8_t[32];

static_assert(sizeof(PD_TYP) == 8272);
static_assert(offsetof(PD_TYP, umlaufzeit) == 4);
static_assert(offsetof(PD_TYP, gsp) == 32);
static_assert(offsetof(PD_TYP, NAnf) == 56);
static_assert(offsetof(PD_TYP, zwangallrot) == 58);
static_assert(offsetof(PD_TYP, zwangmin) == 60);
static_assert(offsetof(PD_TYP, syncv2) == 76);
static_assert(offsetof(PD_TYP, gruenvon1) == 80);
static_assert(offsetof(PD_TYP, gruenbis1) == 336);
static_assert(offsetof(PD_TYP, gelbblinkv1) == 592);
static_assert(offsetof(PD_TYP, gelbdauerv1) == 1104);
static_assert(offsetof(PD_TYP, wartepunkt) == 1616);
static_assert(offsetof(PD_TYP, xrotueber) == 1744);
static_assert(offsetof(PD_TYP, daueranforderung) == 1776);
static_assert(offsetof(PD_TYP, BlOhneAnf) == 1808);
static_assert(offsetof(PD_TYP, Dehnpunkt) == 1840);
static_assert(offsetof(PD_TYP, Dehnzeit) == 2096);
static_assert(offsetof(PD_TYP, Verlaenger) == 2352);
static_assert(offsetof(PD_TYP, AbfrageAnf1) == 2608);
static_assert(offsetof(PD_TYP, Ziel2) == 2992);
static_assert(offsetof(PD_TYP, verlueDehn) == 3120);
static_assert(offsetof(PD_TYP, Wartesignal) == 3152);
static_assert(offsetof(PD_TYP, xDunkelvon1) == 3184);
static_assert(offsetof(PD_TYP, xGrPfeilbis2) == 4080);
static_assert(offsetof(PD_TYP, Gr1Dunkel) == 4208);
static_assert(offsetof(PD_TYP, Gr2Dunkel) == 4240);
static_assert(offsetof(PD_TYP, Reserve) == 4272);

// The programs of the data set, index = program number - 1. Only PD is stored.
extern PD_TYP PD[12];
static_assert(sizeof(PD) == 99264);

// The plan editor's working copy, its backup and the program being drawn; never stored.
extern PD_TYP PE_A[12];
extern PD_TYP PE_AV[12];
extern PD_TYP PEDIT;

// Program names, 32 blank-filled characters each.
extern ST32 PROGBEZ[12];
static_assert(sizeof(PROGBEZ) == 384);

// The longest cycle any controller runs (the 12-program types; the others stop at 240).
constexpr int32_t UmlaufzeitMax = 999;

// The cycle time as a bound for loops over the seconds of a program: never beyond the
// longest cycle, so no program in memory, whatever its source, keeps a check busy for long.
int UmlaufzeitBegrenzt(const PD_TYP& P);

// Brings a program record that came from outside (a design file) into the ranges the
// editor and the checks rely on: every second within the longest cycle, every flag 0 or 1.
// The program number comes from the slot the record is meant for (0-based), never from the
// record itself. True when some value had to be repaired.
bool CheckPD(PD_TYP& P, int slot);

void DefPD(int p);
void DefPD_All();
bool TestDefPD(int p);
bool TestDefPD_All(bool all);
bool TestDefZwangsumlauf();
void DefProgBez();
