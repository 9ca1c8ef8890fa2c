#pragma once
// Inputs and results of the intergreen calculation that belong to the fixed data set: the
// calculation settings with the per-pair speeds, crossing times and vehicle lengths (ZB), and
// the per-pair distances and taken-over times (Wegstrecken).
//
// Index order matters: the pair arrays here are [clearing group][entering group], while the
// intergreen matrix ZWI is [program][entering group][clearing group].

#include "model/RecordImage.h"

#include <cstddef>
#include <cstdint>
#include <functional>

#pragma pack(push, 1)

// Calculation settings and per-pair parameters entered by hand.
struct ZB_TYP {
    int32_t ZwPhasenplanOK; // check flags of the plans; the defaults keep them
    int32_t MitEinfahrzeiten;
    int32_t MitFahrzeuglaenge;
    int32_t AllgDatenDa; // the plan-header dialog was confirmed once; kept by the defaults
    int32_t Reserve32[32];
    int32_t Version; // version of the calculation data; kept by the defaults
    float Ev[32][32];
    int32_t ZwEinOK; // check flags of the switch-on and switch-off programs; kept
    int32_t ZwAus1OK;
    int32_t ZwAus2OK;
    float Rv[32][32];
    float Tue210[32][32];
    float FLang210[32][32];
    float Reserve[32][32][5];
};

// Per-pair distances and the intergreen times the calculation produced or the user chose.
struct WEGE_TYP {
    float UWeg[32][32];
    float EWeg[32][32];
    int32_t ZwZeit[32][32];  // 0: none
    int32_t ZwZeitM[32][32]; // 0: none
    float Reserve[32][32][5];
};

// An element of a block of the whole-set snapshot that is no longer used: written as zeros,
// skipped on reading. No global of this type exists.
struct RERG_TYP {
    uint8_t Feind;
    uint8_t Einfahrzeit0;
    uint8_t pad2[2];
    int32_t LfNr;
    int32_t Von;
    int32_t Nach;
    float UWeg;
    float RWeg;
    float RZeit;
    float EWeg;
    float EZeit;
    float Tzr;
    float Tzw;
    int32_t TzwM;
    float Reserve[10];
};

#pragma pack(pop)

static_assert(sizeof(ZB_TYP) == 37024);
static_assert(offsetof(ZB_TYP, MitEinfahrzeiten) == 4);
static_assert(offsetof(ZB_TYP, AllgDatenDa) == 12);
static_assert(offsetof(ZB_TYP, Reserve32) == 16);
static_assert(offsetof(ZB_TYP, Version) == 144);
static_assert(offsetof(ZB_TYP, Ev) == 148);
static_assert(offsetof(ZB_TYP, ZwEinOK) == 4244);
static_assert(offsetof(ZB_TYP, ZwAus2OK) == 4252);
static_assert(offsetof(ZB_TYP, Rv) == 4256);
static_assert(offsetof(ZB_TYP, Tue210) == 8352);
static_assert(offsetof(ZB_TYP, FLang210) == 12448);
static_assert(offsetof(ZB_TYP, Reserve) == 16544);

static_assert(sizeof(WEGE_TYP) == 36864);
static_assert(offsetof(WEGE_TYP, EWeg) == 4096);
static_assert(offsetof(WEGE_TYP, ZwZeit) == 8192);
static_assert(offsetof(WEGE_TYP, ZwZeitM) == 12288);
static_assert(offsetof(WEGE_TYP, Reserve) == 16384);

static_assert(sizeof(RERG_TYP) == 88);
static_assert(offsetof(RERG_TYP, LfNr) == 4);
static_assert(offsetof(RERG_TYP, UWeg) == 16);
static_assert(offsetof(RERG_TYP, TzwM) == 44);
static_assert(offsetof(RERG_TYP, Reserve) == 48);

extern ZB_TYP ZB;
extern WEGE_TYP Wegstrecken;

void DefZB();

// Clears Wegstrecken and removes the intergreen-distance records of the extension database;
// the database's other sections keep their contents.
void DefRe_Erg();

// The extension database hands in how its intergreen-distance records are removed, so the
// fixed records need not know the database. Until one is registered there are no such
// records to remove.
void SetIntergreenDistanceClearer(std::function<void()> clear);
bool HasIntergreenDistanceClearer();
