#pragma once
// How detector inputs and demands act per program: automatic pre-storage of detector signals
// (MEL_VOR), deletion of pre-stored demands (ANF_LOE), the assignment of demand inputs
// between groups (MW), the early end of extension (DVB) and the all-red / priority switching
// (ALLVOR). Detector inputs are numbered like groups, 1..32 at index 0..31.

#include "model/RecordImage.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// Assignment of demand inputs of one program.
struct MWA_TYP {
    uint8_t VN[32][32]; // [column group][row group]
    int32_t Zeit[32];   // per group: the value on the grid's diagonal
};

// Early end of extension of one program.
struct DEHNVB_TYP {
    uint8_t DAB[32]; // bit 0 activate through input i+1, bit 1 end the extension of group i+1,
                     // bit 2 deactivate through input i+1
    int32_t Haltepunkt[8];
    int32_t NachHaltepunkt[8];
    int32_t AutoDeakt;
    int32_t AutoDeaktUS;
    uint8_t ZSA;
    uint8_t ResAllAktiv;
    uint8_t Res1;
    uint8_t Res2;
    int32_t ResAllZeit;
    int32_t ResAllWeiter;
    int32_t Reserve[998];
};

// All-red / priority switching of one program.
struct ALLVOR_TYP {
    uint8_t AVAD[32]; // bit 0 activates through input i+1, bit 1 deactivates
    int32_t SprungInSek;
    int32_t HaltepunktInSek;
    int32_t AutoDeakt;
    int32_t WeiterInSek;
    uint8_t SpringInSek; // 1 jump, 0 all red and continue
    uint8_t ZSA;
    uint8_t Vorrangschaltung;
    uint8_t MelderVorJa;
    uint8_t VorgespLoeschen;
    uint8_t pad53[3];
    int32_t Reserve[998];
};

#pragma pack(pop)

// [input][program].
using MELDER_TYP = uint8_t[32][12];

static_assert(sizeof(MELDER_TYP) == 384);

static_assert(sizeof(MWA_TYP) == 1152);
static_assert(offsetof(MWA_TYP, Zeit) == 1024);

static_assert(sizeof(DEHNVB_TYP) == 4108);
static_assert(offsetof(DEHNVB_TYP, Haltepunkt) == 32);
static_assert(offsetof(DEHNVB_TYP, NachHaltepunkt) == 64);
static_assert(offsetof(DEHNVB_TYP, AutoDeakt) == 96);
static_assert(offsetof(DEHNVB_TYP, ZSA) == 104);
static_assert(offsetof(DEHNVB_TYP, ResAllZeit) == 108);
static_assert(offsetof(DEHNVB_TYP, Reserve) == 116);

static_assert(sizeof(ALLVOR_TYP) == 4048);
static_assert(offsetof(ALLVOR_TYP, SprungInSek) == 32);
static_assert(offsetof(ALLVOR_TYP, WeiterInSek) == 44);
static_assert(offsetof(ALLVOR_TYP, SpringInSek) == 48);
static_assert(offsetof(ALLVOR_TYP, Vorrangschaltung) == 50);
static_assert(offsetof(ALLVOR_TYP, VorgespLoeschen) == 52);
static_assert(offsetof(ALLVOR_TYP, Reserve) == 56);

extern MELDER_TYP MEL_VOR;
extern MELDER_TYP ANF_LOE;
extern MWA_TYP MW[12];
extern DEHNVB_TYP DVB[12];
extern ALLVOR_TYP ALLVOR[12];
static_assert(sizeof(MW) == 13824);
static_assert(sizeof(DVB) == 49296);
static_assert(sizeof(ALLVOR) == 48576);

// Per-program status of the all-red / priority function, derived from the data set by the
// checks and sent by the link; not stored, no defaults.
extern uint8_t ALLROT_STELLE[12];
extern uint8_t ALLVOR_STATUS[12];

void DefMelder();
void DefAnfLoe();
void DefMIT();
void DefDVB();
void DefAllVor();
