#pragma once
// The switch programs run before a signal program starts and after it ends: switch-on (EP),
// planned switch-off (AP1) and switch-off on a fault (AP2), each as up to three lamp steps
// (_S) and as a timed plan of intervals per group (_P). A zero record is an empty program.

#include "model/RecordImage.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// One step: its duration (0: step not used) and the lamps that are on, per group.
struct EAS_TYP {
    int32_t dauer;
    uint8_t rotan[32];
    uint8_t gelban[32];
    uint8_t gruenan[32];
};

// A timed switch program: intervals per group and signal picture (V from, B to). The
// transition programs of the extension database use the same layout.
struct EAP_TYP {
    int32_t Dauer;
    int32_t AusV[32];
    int32_t AusB[32];
    int32_t BlinkenV[32];
    int32_t BlinkenB[32];
    int32_t GelbV[32];
    int32_t GelbB[32];
    int32_t RotV[32];
    int32_t RotB[32];
    int32_t RGeV[32];
    int32_t RGeB[32];
    int32_t GruenV[32];
    int32_t GruenB[32];
    int32_t Reserve[32][16];
};

#pragma pack(pop)

static_assert(sizeof(EAS_TYP) == 100);
static_assert(offsetof(EAS_TYP, rotan) == 4);
static_assert(offsetof(EAS_TYP, gelban) == 36);
static_assert(offsetof(EAS_TYP, gruenan) == 68);

static_assert(sizeof(EAP_TYP) == 3588);
static_assert(offsetof(EAP_TYP, AusV) == 4);
static_assert(offsetof(EAP_TYP, BlinkenV) == 260);
static_assert(offsetof(EAP_TYP, GelbV) == 516);
static_assert(offsetof(EAP_TYP, RotV) == 772);
static_assert(offsetof(EAP_TYP, RGeV) == 1028);
static_assert(offsetof(EAP_TYP, GruenV) == 1284);
static_assert(offsetof(EAP_TYP, GruenB) == 1412);
static_assert(offsetof(EAP_TYP, Reserve) == 1540);

// The twelve from/to arrays of an interval record, in their stored order.
using EapGroupField = int32_t (EAP_TYP::*)[32];
inline constexpr EapGroupField kEapArrays[] = {
    &EAP_TYP::AusV, &EAP_TYP::AusB, &EAP_TYP::BlinkenV, &EAP_TYP::BlinkenB, &EAP_TYP::GelbV,  &EAP_TYP::GelbB,
    &EAP_TYP::RotV, &EAP_TYP::RotB, &EAP_TYP::RGeV,     &EAP_TYP::RGeB,     &EAP_TYP::GruenV, &EAP_TYP::GruenB,
};

// [program][step].
extern EAS_TYP EP_S[12][3];
extern EAS_TYP AP1_S[12][3];
extern EAS_TYP AP2_S[12][3];
static_assert(sizeof(EP_S) == 3600 && sizeof(AP1_S) == 3600 && sizeof(AP2_S) == 3600);

// [program].
extern EAP_TYP EP_P[12];
extern EAP_TYP AP1_P[12];
extern EAP_TYP AP2_P[12];
static_assert(sizeof(EP_P) == 43056 && sizeof(AP1_P) == 43056 && sizeof(AP2_P) == 43056);

// One of the step tables EP_S, AP1_S or AP2_S holds any data.
bool TestEASAlle(const EAS_TYP (&table)[12][3]);

void DefEP_S();
void DefAP1_S();
void DefAP2_S();
void DefEP_P();
void DefAP1_P();
void DefAP2_P();
