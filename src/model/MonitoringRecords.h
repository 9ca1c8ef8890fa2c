#pragma once
// The controller's monitoring of its lamp outputs per program, group and power card
// (UEBERWACHUNGEN), and the site name and fault-message recipients the link exchanges with
// the controller as a whole (SMS_DATEN).

#include "model/RecordImage.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// The most power cards a group has.
constexpr int32_t KartenzahlMax = 4;

// Monitoring configuration. Indices: program p (0..11), group g (0..31), card k (0..3).
struct UEBER_TYP {
    int32_t Kartenzahl[32];           // power cards per group
    uint8_t RotADef[12][32][4];       // monitored outputs
    uint8_t RotBDef[12][32][4];
    uint8_t GelbDef[12][32][4];
    uint8_t GruenDef[12][32][4];
    uint8_t RotDefOder[12][32][4];    // 1: red A or red B defective, 0: both
    uint8_t RotAStatus[12][32][4];    // status monitoring
    uint8_t RotBStatus[12][32][4];
    uint8_t GelbStatus[12][32][4];
    uint8_t GruenStatus[12][32][4];
    uint8_t UlaUe[32][4];             // blind-module adaptation, all programs alike
    int32_t Leistung[32][4];
    uint8_t RotAus[12][32][4];        // shut down on a red defect of the card
    uint8_t RotAusOder[12][32];       // 1: or over the cards, 0: and
    uint8_t GelbAus[12][32][4];
    uint8_t GelbAusOder[12][32];
    uint8_t GruenAus[12][32][4];
    uint8_t GruenAusOder[12][32];
    int32_t Reserve1[12][32][4];
    int32_t Reserve2[12][32][4];
};

// Site name and four fault-message recipients; the bytes are the controller's own record.
struct SMS_TYP {
    int8_t standort[33];
    uint8_t Flags1;
    int8_t Telefon1[26];
    int8_t Email1[51];
    uint8_t Flags2;
    int8_t Telefon2[26];
    int8_t Email2[51];
    uint8_t Flags3;
    int8_t Telefon3[26];
    int8_t Email3[51];
    uint8_t Flags4;
    int8_t Telefon4[26];
    int8_t Email4[51];
    int8_t Reserve[1000];
};

#pragma pack(pop)

static_assert(sizeof(UEBER_TYP) == 32640);
static_assert(offsetof(UEBER_TYP, RotADef) == 128);
static_assert(offsetof(UEBER_TYP, RotBDef) == 1664);
static_assert(offsetof(UEBER_TYP, GelbDef) == 3200);
static_assert(offsetof(UEBER_TYP, GruenDef) == 4736);
static_assert(offsetof(UEBER_TYP, RotDefOder) == 6272);
static_assert(offsetof(UEBER_TYP, RotAStatus) == 7808);
static_assert(offsetof(UEBER_TYP, RotBStatus) == 9344);
static_assert(offsetof(UEBER_TYP, GelbStatus) == 10880);
static_assert(offsetof(UEBER_TYP, GruenStatus) == 12416);
static_assert(offsetof(UEBER_TYP, UlaUe) == 13952);
static_assert(offsetof(UEBER_TYP, Leistung) == 14080);
static_assert(offsetof(UEBER_TYP, RotAus) == 14592);
static_assert(offsetof(UEBER_TYP, RotAusOder) == 16128);
static_assert(offsetof(UEBER_TYP, GelbAus) == 16512);
static_assert(offsetof(UEBER_TYP, GelbAusOder) == 18048);
static_assert(offsetof(UEBER_TYP, GruenAus) == 18432);
static_assert(offsetof(UEBER_TYP, GruenAusOder) == 19968);
static_assert(offsetof(UEBER_TYP, Reserve1) == 20352);
static_assert(offsetof(UEBER_TYP, Reserve2) == 26496);

static_assert(sizeof(SMS_TYP) == 1345);
static_assert(offsetof(SMS_TYP, Flags1) == 33);
static_assert(offsetof(SMS_TYP, Telefon1) == 34);
static_assert(offsetof(SMS_TYP, Email1) == 60);
static_assert(offsetof(SMS_TYP, Flags2) == 111);
static_assert(offsetof(SMS_TYP, Flags3) == 189);
static_assert(offsetof(SMS_TYP, Flags4) == 267);
static_assert(offsetof(SMS_TYP, Email4) == 294);
static_assert(offsetof(SMS_TYP, Reserve) == 345);

extern UEBER_TYP UEBERWACHUNGEN;
extern SMS_TYP SMS_DATEN;

void DefUeber();
void DefSMS();
