#pragma once
// The data set as a whole: the record that holds a complete copy of every fixed record, the
// header text of the data file, and the two whole-set defaults.

#include "model/CycleParameters.h"
#include "model/DetectorRecords.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/IntergreenCalcRecords.h"
#include "model/MonitoringRecords.h"
#include "model/OutputRecords.h"
#include "model/ProgramChangeRecords.h"
#include "model/RecordImage.h"
#include "model/SignalPrograms.h"
#include "model/SwitchPrograms.h"
#include "model/TimeSwitching.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// Every fixed record of the data set in one image, for comparing two data files and for
// taking back edits. The extension database and the derived, unsaved records are not in it.
struct SAVE_TYP {
    int8_t Vorspann[80];
    AGD_TYP AGD;
    AD_TYP AD;
    PD_TYP PD[12];
    EAS_TYP EP_S[12][3];
    EAS_TYP AP1_S[12][3];
    EAS_TYP AP2_S[12][3];
    EAP_TYP EP_P[12];
    EAP_TYP AP1_P[12];
    EAP_TYP AP2_P[12];
    SCH_TYP SCHALT;
    int32_t ZWI[12][32][32];
    int32_t GRV[12][32][32];
    int32_t PHA_AUT[12][32][32];
    int32_t GRMAX[32][12];
    int32_t RotUeber[24][6];
    KOPF_TYP VTR_KOEPFE;
    MELDER_TYP MEL_VOR;
    MWA_TYP MW[12];
    STAMM_TYP SigGrpStamm[32];
    PW_TYP PWD;
    RANGIER_TYP RANGIER[32][4];
    UEBER_TYP UEBERWACHUNGEN;
    DEHNVB_TYP DVB[12];
    ST32 PROGBEZ[12];
    int32_t Zu12[12];
    PWVTR_TYP PWVTR_DAT;
    PARM_TYP BPARMS[12];
    ZB_TYP ZB;
    RERG_TYP Re_Erg[1024]; // no longer used: zero in every file written
    WEGE_TYP Wegstrecken;
    SMS_TYP SMS_DATEN;
    uint8_t pad705833[1];
    SCHERW_TYP SCH_ERW;
    MELDER_TYP ANF_LOE;
    uint8_t pad712206[2];
    ALLVOR_TYP ALLVOR[12];
};

#pragma pack(pop)

static_assert(sizeof(SAVE_TYP) == 760784);
static_assert(offsetof(SAVE_TYP, AGD) == 80);
static_assert(offsetof(SAVE_TYP, AD) == 1092);
static_assert(offsetof(SAVE_TYP, PD) == 37468);
static_assert(offsetof(SAVE_TYP, EP_S) == 136732);
static_assert(offsetof(SAVE_TYP, AP1_S) == 140332);
static_assert(offsetof(SAVE_TYP, AP2_S) == 143932);
static_assert(offsetof(SAVE_TYP, EP_P) == 147532);
static_assert(offsetof(SAVE_TYP, AP1_P) == 190588);
static_assert(offsetof(SAVE_TYP, AP2_P) == 233644);
static_assert(offsetof(SAVE_TYP, SCHALT) == 276700);
static_assert(offsetof(SAVE_TYP, ZWI) == 284540);
static_assert(offsetof(SAVE_TYP, GRV) == 333692);
static_assert(offsetof(SAVE_TYP, PHA_AUT) == 382844);
static_assert(offsetof(SAVE_TYP, GRMAX) == 431996);
static_assert(offsetof(SAVE_TYP, RotUeber) == 433532);
static_assert(offsetof(SAVE_TYP, VTR_KOEPFE) == 434108);
static_assert(offsetof(SAVE_TYP, MEL_VOR) == 434204);
static_assert(offsetof(SAVE_TYP, MW) == 434588);
static_assert(offsetof(SAVE_TYP, SigGrpStamm) == 448412);
static_assert(offsetof(SAVE_TYP, PWD) == 451100);
static_assert(offsetof(SAVE_TYP, RANGIER) == 456060);
static_assert(offsetof(SAVE_TYP, UEBERWACHUNGEN) == 456828);
static_assert(offsetof(SAVE_TYP, DVB) == 489468);
static_assert(offsetof(SAVE_TYP, PROGBEZ) == 538764);
static_assert(offsetof(SAVE_TYP, Zu12) == 539148);
static_assert(offsetof(SAVE_TYP, PWVTR_DAT) == 539196);
static_assert(offsetof(SAVE_TYP, BPARMS) == 539288);
static_assert(offsetof(SAVE_TYP, ZB) == 540488);
static_assert(offsetof(SAVE_TYP, Re_Erg) == 577512);
static_assert(offsetof(SAVE_TYP, Wegstrecken) == 667624);
static_assert(offsetof(SAVE_TYP, SMS_DATEN) == 704488);
static_assert(offsetof(SAVE_TYP, SCH_ERW) == 705834);
static_assert(offsetof(SAVE_TYP, ANF_LOE) == 711822);
static_assert(offsetof(SAVE_TYP, ALLVOR) == 712208);

// The 80-byte header text of the data file last loaded into the live data set.
extern int8_t Vorspann[80];

// The two sides of a comparison of two data files.
extern SAVE_TYP D1;
extern SAVE_TYP D2;
// The snapshot of the live records for taking back edits.
extern SAVE_TYP SICHER;

// A new data set: every record to its defaults, the extension database cleared and the
// site plan cleared. The device record goes first because later defaults read its firmware.
void DefAlles();
// The records of DefAlles alone: neither the extension database nor the site plan is touched.
void DefAlleSaetze();

// Before data are read from a controller: every record but the device record AGD to its
// defaults and the extension database cleared; the site plan stays. With checkVers, the
// records that the controller's firmware (AGD.KSLVersion) delivers itself are kept.
void DefAllesOTZ(bool checkVers);
