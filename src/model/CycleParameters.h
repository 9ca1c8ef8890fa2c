#pragma once
// Traffic parameters from which the cycle time of a two-group installation is determined per
// program (BPARMS), and the generation of programs 1..12 from them.

#include "model/RecordImage.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// Cycle parameters of one program.
struct PARM_TYP {
    int32_t q1;  // traffic volume of group 1, vehicles per hour
    int32_t q2;  // traffic volume of group 2
    int32_t qs1; // saturation flows
    int32_t qs2;
    int32_t qsi;
    float TUmR;  // computed cycle time, seconds
    int32_t TUmW; // chosen cycle time, seconds
    int32_t Gr1; // green time of group 1, seconds
    int32_t Gr2; // green time of group 2, seconds
    int32_t Reserve[16];
};

#pragma pack(pop)

static_assert(sizeof(PARM_TYP) == 100);
static_assert(offsetof(PARM_TYP, TUmR) == 20);
static_assert(offsetof(PARM_TYP, TUmW) == 24);
static_assert(offsetof(PARM_TYP, Gr2) == 32);
static_assert(offsetof(PARM_TYP, Reserve) == 36);

extern PARM_TYP BPARMS[12];
static_assert(sizeof(BPARMS) == 1200);

// One record set to the default, which also means "no automatic-cycle data"; the reserve
// is cleared too.
void DefParm(PARM_TYP& parm);
// The nine fields hold the default; the reserve is not looked at.
bool TestDefParm(const PARM_TYP& parm);
void Def_BPARMSp(int p);
void Def_BPARMS();
bool TestDefAutoUmlauf(int p);
bool TestDefAutoUmlauf_All(bool all);

// Writes PD from BPARMS: wahl 0 gives vehicle-actuated programs with extension points, any
// other value fixed-time programs of the chosen cycle.
void ProgrammeErzeugen(int wahl);
