#pragma once
// Master data of the 32 signal groups that do not depend on the program (SigGrpStamm), and
// the preset values per group kind (VORSTAMM) that the defaults take them from.

#include "model/RecordImage.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// Master data of one signal group.
struct STAMM_TYP {
    int8_t Bezeichnung[10];
    uint8_t pad10[2];
    int32_t KFBP; // group type, index into the type list
    int32_t ReserveInt;
    int32_t RG;   // red-amber time, seconds
    int32_t Ge;   // amber time, seconds
    int32_t MinGr; // minimum green time, seconds
    float Rv;     // clearing speed, km/h when DimkmhRv is set
    float FLang;  // vehicle length, metres
    uint8_t StBlinken;
    uint8_t Anf;
    uint8_t DimkmhRv;
    uint8_t pad43[1];
    int32_t Farbfolge; // transition list index 0..12, plus 100 with "Dunkel / Fangsignal"
    int32_t Tue;       // crossing time, seconds
    float Ev;          // entering speed, km/h when DimkmhEv is set
    uint8_t DimkmhEv;
    uint8_t StReserveB1;
    uint8_t StReserveB2;
    uint8_t StReserveB3;
    int32_t StReserve[6];
};

// Preset master values of one group kind.
struct VORSTAMM_TYP {
    int32_t RG;
    int32_t Ge;
    int32_t MinGr;
    float Rv;
    float FLang;
    uint8_t DimkmhRv;
    uint8_t pad21[3];
    int32_t Tue;
    float Ev;
    uint8_t DimkmhEv;
    uint8_t pad33[3];
};

#pragma pack(pop)

static_assert(sizeof(STAMM_TYP) == 84);
static_assert(offsetof(STAMM_TYP, KFBP) == 12);
static_assert(offsetof(STAMM_TYP, RG) == 20);
static_assert(offsetof(STAMM_TYP, MinGr) == 28);
static_assert(offsetof(STAMM_TYP, Rv) == 32);
static_assert(offsetof(STAMM_TYP, FLang) == 36);
static_assert(offsetof(STAMM_TYP, StBlinken) == 40);
static_assert(offsetof(STAMM_TYP, DimkmhRv) == 42);
static_assert(offsetof(STAMM_TYP, Farbfolge) == 44);
static_assert(offsetof(STAMM_TYP, Tue) == 48);
static_assert(offsetof(STAMM_TYP, Ev) == 52);
static_assert(offsetof(STAMM_TYP, DimkmhEv) == 56);
static_assert(offsetof(STAMM_TYP, StReserve) == 60);

static_assert(sizeof(VORSTAMM_TYP) == 36);
static_assert(offsetof(VORSTAMM_TYP, DimkmhRv) == 20);
static_assert(offsetof(VORSTAMM_TYP, Tue) == 24);
static_assert(offsetof(VORSTAMM_TYP, Ev) == 28);
static_assert(offsetof(VORSTAMM_TYP, DimkmhEv) == 32);

// Group kinds of VORSTAMM, in the preset dialog's order.
enum VorstammArt : int {
    VorstammKfz = 0,
    VorstammFussgaenger = 1,
    VorstammStrassenbahn = 2,
    VorstammGruenpfeil = 3,
    VorstammRadfahrer = 4,
    VorstammHilfssignal = 5,
};

// Group kinds of KFBP past the preset kinds, whose numbers they continue.
enum GruppenArt : int {
    KFBPTaktil = 6,         // tactile signal heads
    KFBPWechselblinker = 7, // alternating flasher
    KFBPQuittung = 8,       // acknowledge signals from here on
};

// Master data of groups 1..32; stored.
extern STAMM_TYP SigGrpStamm[32];
static_assert(sizeof(SigGrpStamm) == 2688);

// The copy the editors compare against to notice changes; not stored.
extern STAMM_TYP SigGrpStM[32];

// Presets per group kind. The program's settings fill them from the current profile; until
// they do, they hold whatever was last assigned (zero at start).
extern VORSTAMM_TYP VORSTAMM[6];
static_assert(sizeof(VORSTAMM) == 216);

// A cleared group: no name, kind 0, the given preset's times and speeds, no flashing, no
// demand, colour sequence 0. The reserves stay.
void DefGruppe(STAMM_TYP& s, const VORSTAMM_TYP& v);
void DefStamm();
bool TestDefStamm();
