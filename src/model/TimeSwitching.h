#pragma once
// The controller clock's program starts: the weekly automatic with up to ten switching points
// per weekday and target (SCHALT), and the extended time switching with ten named day plans,
// a week plan, holiday plans and special days (SCH_ERW). Times are minutes after midnight,
// up to 1440; 0 means no entry.

#include "model/RecordImage.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// Weekly automatic. Punkt[n][d][k]: time of switching point n+1 on weekday d (0 Monday) for
// target k (0..11 programs 1..12, 12 dark, 13 amber flashing).
struct SCH_TYP {
    int32_t Punkt[10][7][14];
    int32_t Reserve[10][7][14];
};

// Extended time switching.
struct SCHERW_TYP {
    int8_t PlanBez[10][20];
    uint16_t Startzeit[10][90];
    uint8_t Prog[10][90]; // codes: 1..12 program, 14 dark switching, 15 all red, 98 dark,
                          // 99 flashing, 100 parameter list off, 101..124 parameter list 1..24
    uint8_t WoPlan[7];    // day plan for Monday .. Sunday; 0 none
    uint8_t FeierPlanFest[100];
    uint8_t FeierPlanBew[100];
    uint8_t SonderPlan[20][4]; // day (0: empty), month, year - 2000, day plan
    uint8_t WoInUhr;
    uint8_t Reserve[2799];
    // The stored image rounds the record up to the 2-byte alignment of Startzeit.
    uint8_t padEnd[1];
};

#pragma pack(pop)

static_assert(sizeof(SCH_TYP) == 7840);
static_assert(offsetof(SCH_TYP, Reserve) == 3920);

static_assert(sizeof(SCHERW_TYP) == 5988);
static_assert(offsetof(SCHERW_TYP, Startzeit) == 200);
static_assert(offsetof(SCHERW_TYP, Prog) == 2000);
static_assert(offsetof(SCHERW_TYP, WoPlan) == 2900);
static_assert(offsetof(SCHERW_TYP, FeierPlanFest) == 2907);
static_assert(offsetof(SCHERW_TYP, FeierPlanBew) == 3007);
static_assert(offsetof(SCHERW_TYP, SonderPlan) == 3107);
static_assert(offsetof(SCHERW_TYP, WoInUhr) == 3187);
static_assert(offsetof(SCHERW_TYP, Reserve) == 3188);
static_assert(offsetof(SCHERW_TYP, padEnd) == 5987);

extern SCH_TYP SCHALT;
extern SCHERW_TYP SCH_ERW;

void DefSchalt();
void DefSchaltErw();
