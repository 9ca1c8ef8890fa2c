#pragma once
// The hardware side of the groups: signal heads per group of the second controller family
// (VTR_KOEPFE), lamp outputs moved to another group's output (RANGIER), the output
// assignment of the 12-output master board (Zu12) and red-lamp monitoring (RotUeber).

#include "model/RecordImage.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// Where one lamp output of a group is moved to. An output counts as moved when GrpZiel is
// not 0, whatever LBIndex says.
struct RANGIER_TYP {
    uint8_t LBIndex; // position in the list of moved outputs; 255: not moved
    uint8_t GrpZiel; // target group 1..32; 0: not moved
    uint8_t AusZiel; // target output 0 red A, 1 red B, 2 amber, 3 green
    uint8_t Reserve[3];
};

#pragma pack(pop)

static_assert(sizeof(RANGIER_TYP) == 6);
static_assert(offsetof(RANGIER_TYP, AusZiel) == 2);

// Lamp outputs of a group, the second index of RANGIER.
enum RangierAusgang : int { AusgangRotA = 0, AusgangRotB = 1, AusgangGelb = 2, AusgangGruen = 3 };

constexpr uint8_t RangierNichtVerschoben = 255;

using KOPF_TYP = int32_t[24];

// Number of signal heads of groups 1..24; 0 none.
extern KOPF_TYP VTR_KOEPFE;
static_assert(sizeof(VTR_KOEPFE) == 96);

// [group][output].
extern RANGIER_TYP RANGIER[32][4];
static_assert(sizeof(RANGIER) == 768);

// Element i: group number (0 none) that output i+1 of the master board drives.
extern int32_t Zu12[12];
static_assert(sizeof(Zu12) == 48);

// [group][program]: 1 when red is monitored.
extern int32_t RotUeber[24][6];
static_assert(sizeof(RotUeber) == 576);

void DefKopfzahlen();
void DefRangier();
void DefZu12();
void DefRotUeber();

// How much of the master board's list counts: its first 8 positions, all 12 in master-and-
// slave operation, and the groups in use, at most as many as there are positions.
struct Zu12Umfang {
    int positionen;
    int gruppen;
};
Zu12Umfang Zu12Grenzen();
// In the first `positionen` entries of the list, each of the groups 1..gruppen is named
// exactly once (nurDoppelte: at most once).
bool Zu12JedeGruppeEinmal(const int32_t (&liste)[12], int positionen, int gruppen, bool nurDoppelte);
// The stored list gives every group in use exactly one output.
bool Zu12Gueltig();
// The stored list drives every group in use from the output of its own number.
bool Zu12EinsZuEins();
