#pragma once
// Program change on demand of a detector input: per program for the first controller family
// (PWD), and on two fixed channels (programs 1 and 2, programs 3 and 4) for the second
// family (PWVTR_DAT).

#include "model/RecordImage.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// Program change on demand, first family. [input][program] in PAN and PAB.
struct PW_TYP {
    uint8_t PAN[32][12]; // input demands the change out of the program
    uint8_t PAB[32][12]; // input deregisters the change
    int32_t PZIEL[12];   // program to change to; 0 none
    int32_t PZEIT[12];   // deregistration after seconds
    int32_t PGRP[12];    // exchanged with the controller image only
    int32_t PFREIZ[12];  // release in this second of the cycle
    int32_t Reserve[1000];
};

// Program change on demand, second family. [input][channel] in PAN and PAB.
struct PWVTR_TYP {
    uint8_t PAN[12][2];
    uint8_t PAB[12][2];
    int32_t PZEIT[2];
    int32_t VONP13[2];
    int32_t NACH24[2];
    int32_t VONP24[2];
    int32_t NACH13[2];
    uint8_t VTRVersion; // second-family firmware the record was made for
    uint8_t Nachforder1;
    uint8_t Nachforder2;
    uint8_t pad91[1];
};

#pragma pack(pop)

static_assert(sizeof(PW_TYP) == 4960);
static_assert(offsetof(PW_TYP, PAB) == 384);
static_assert(offsetof(PW_TYP, PZIEL) == 768);
static_assert(offsetof(PW_TYP, PZEIT) == 816);
static_assert(offsetof(PW_TYP, PGRP) == 864);
static_assert(offsetof(PW_TYP, PFREIZ) == 912);
static_assert(offsetof(PW_TYP, Reserve) == 960);

static_assert(sizeof(PWVTR_TYP) == 92);
static_assert(offsetof(PWVTR_TYP, PAB) == 24);
static_assert(offsetof(PWVTR_TYP, PZEIT) == 48);
static_assert(offsetof(PWVTR_TYP, VONP13) == 56);
static_assert(offsetof(PWVTR_TYP, NACH24) == 64);
static_assert(offsetof(PWVTR_TYP, VONP24) == 72);
static_assert(offsetof(PWVTR_TYP, NACH13) == 80);
static_assert(offsetof(PWVTR_TYP, VTRVersion) == 88);
static_assert(offsetof(PWVTR_TYP, Nachforder2) == 90);

extern PW_TYP PWD;
extern PWVTR_TYP PWVTR_DAT;

void DefPWD();
// Zeroes the whole image, the padding byte included.
void DefPWVTR();
