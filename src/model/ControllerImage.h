#pragma once
// The controller data image: the controller's own layout of a data set, laid out for 24 groups
// and 6 programs, plus the block of the KSL 48 family that adds programs 7..12 and the newer
// functions. It is what the link cuts into data records and what the folder export writes, so
// every record is an exact little-endian byte image, padding included. Group-indexed arrays
// hold groups 1..24 at 0..23, program-indexed ones programs 1..6 (1..12 in the KSL 48 block).
//
// The data set has 32 groups and 12 programs: never copy records across the two as blocks,
// the conversions in ImageConversion.h go element by element.

#include "model/RecordImage.h"
#include "model/SignalPrograms.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// General data of the 6-program layout.
struct ALLTYPE {
    int32_t phasenzahl; // carried as the data set has it, also above 24
    int8_t standort1[32];
    int8_t standort2[32];
    int8_t auftrag[32];
    uint8_t festzeit;
    uint8_t pad101[3];
    int32_t fehla1;
    int32_t fehla2;
    uint8_t Gr2;
    uint8_t ProgDa[6];
    uint8_t pad119[1];
    int32_t NotProg; // 1..6 program, 7 dark, 8 amber flashing (12-program types: as the data set)
};

// One program with the master and red-monitoring values the controller keeps per program.
struct PROGTYPE {
    int32_t lfnummer;
    int32_t umlaufzeit;
    int32_t anforderzeit1;
    int32_t anforderzeit2;
    int32_t weiterzeit1;
    int32_t weiterzeit2;
    int32_t ezp;
    int32_t azp;
    int32_t gsp; // the first GSP value; the others are in GSP_LIST
    uint8_t festzeitprog;
    uint8_t verkehrsab;
    uint8_t zwangallrot;
    uint8_t pad39[1];
    int32_t zwangmin;
    int32_t syncp1;
    int32_t syncp2;
    int32_t syncv1;
    int32_t syncv2;
    int32_t gruenvon1[24];
    int32_t gruenvon2[24];
    int32_t gruenbis1[24];
    int32_t gruenbis2[24];
    int32_t gruenmax[24];
    int32_t gruenver[24];
    int32_t gruenNachl[24];
    int32_t rotgelb[24];
    int32_t gelb[24];
    int32_t gelbblinkv1[24];
    int32_t gelbblinkv2[24];
    int32_t gelbblinkb1[24];
    int32_t gelbblinkb2[24];
    int32_t gelbdauerv1[24];
    int32_t gelbdauerv2[24];
    int32_t gelbdauerb1[24];
    int32_t gelbdauerb2[24];
    int32_t wartepunkt[24];
    uint8_t StBlinken[24];
    uint8_t rotueber[24];
    int8_t daueranforderung[24];
    uint8_t verluemax[24];
    uint8_t BlOhneAnf[24];
    int32_t Dehnpunkt[2][24]; // [green window][group]
    int32_t Dehnzeit[2][24];
    int32_t Verlaenger[2][24];
    int32_t AbfrageAnf1[24];
    int32_t AbfrageAnf2[24];
    int32_t Ziel1[24];
    int32_t Ziel2[24];
    int8_t verlueDehn[24];
    uint8_t Wartesignal[24];
};

// One step of a switch-on or switch-off program.
struct EATYPE {
    int32_t dauer;
    uint8_t rotan[24];
    uint8_t gelban[24];
    uint8_t gruenan[24];
};

// Time switching: [plan][day][entry]; entries 0..5 programs 1..6, 6 dark, 7 amber flashing.
struct SCHTYPE {
    uint16_t punkt[10][7][8];
};

using KOPFTYPE = int32_t[24];

// A per-program flag matrix the conversions do not interpret.
struct PARTYPE {
    uint8_t matrix[24][24];
};

// Detector links of one program.
struct VERZTYPE {
    uint8_t matrix[24][24]; // index order as MW's VN
    int32_t VerzZeiten[24];
};

// A per-program value matrix the conversions do not interpret.
struct VERSATZTYPE {
    int32_t matrix[24][24];
};

// GSP values 2..6 and the demand flags of programs 1..6.
struct GSPTYPE {
    int32_t Gsps[5][6]; // [GSP value - 2][program]
    uint8_t NAnf[6];
    uint8_t pad126[2];
};

using MELDERTYPE = uint8_t[24][6]; // [group][program]

// Super-group data of one program.
struct SUPERTYPE {
    int32_t SGRP[4];
    int32_t SAN[4];
    int32_t SAB[4];
    int32_t SZEIT[4];
    uint8_t SABGRP[24][4]; // [group][entry]
};

// Program change on demand, 6-program layout.
struct PWTYPE {
    uint8_t PAN[24][6]; // [group][program]
    uint8_t PAB[24][6];
    int32_t PZIEL[6];
    int32_t PZEIT[6];
    int32_t PGRP[6];
    int32_t PFREIZ[6];
};

using GRMINTABTYPE = int32_t[24][6]; // [group][program]
using BEZEICHTYPE = int8_t[24][10];

// Origin of an exported folder.
struct INFO_TYPE {
    int32_t DatenQuelle;
    int8_t Sender[32];
    int8_t Version[32];
    int8_t VersionSteuerung[32];
    int32_t Reserve[975];
};

// Controller type and intergreen mode the image was made for.
struct KONF_TYPE {
    int32_t ATyp;
    int32_t EineZwMaske;
};

// General data of the KSL 48 family.
struct ALL48_TYPE {
    int8_t Version[4]; // the controller's version text; only a read from a controller fills it
    uint8_t Quelle;
    int8_t Bauwerksnummer[32];
    uint8_t Prog48Da[6]; // programs 7..12 released
    uint8_t pad43[1];
    int32_t StartProg;
    int32_t HandProg;
    uint8_t ProgTast[12];
    uint8_t ProgEing[12];
    uint8_t GrpAktiv[24];
    int32_t SynAus1;
    int32_t SynAus2;
    int32_t RueckRechen; // controller codes 2, 5, 6, 3
    int32_t ProgVersatz[12];
    uint8_t Stoer1Imp;
    uint8_t Stoer2Imp;
    uint8_t pad162[2];
    int32_t StoerAus1;
    int32_t StoerAus2;
    uint8_t Auslieferung;
    uint8_t KeinNeuStart;
    uint8_t QuintrelVersion; // firmware index: decides on reading which fields are taken
    uint8_t FSynDCF;
    uint8_t FSyn1;
    uint8_t FSyn2;
    int8_t Anlagentyp;
    int8_t Reserve1[2];
    uint8_t AllrotFunkt;
    uint8_t pad182[2];
    int32_t AllrotProg;
    int32_t AllrotSekunde;
    int32_t AllrotDauer;
    int8_t LeuchtDauer;
    uint8_t JedeTaste;
    uint8_t LSAAusDunkel;
    int8_t BaudDrucker;
    int8_t StoerFrei;
    int8_t NeustartNach;
    int8_t MaxNeustart;
    int8_t WahlNeu;
    uint8_t BeiDCF;
    uint8_t BeiSYN1;
    uint8_t BeiSYN2;
    uint8_t Abfall1;
    uint8_t Abfall2;
    uint8_t SynInv1;
    uint8_t SynInv2;
    uint8_t GruppenHandSetzen;
    uint8_t WarteDauerSignal;
    uint8_t pad213[3];
    int32_t DruckDauer;
    uint8_t KeinTelegramm;
    uint8_t Fehlermeldungen;
    uint8_t Relais;
    uint8_t StartExtern;
    uint8_t StoerLoeschen;
    uint8_t BlinkenExtern;
    uint8_t StoerExtern;
    uint8_t AnlageEin;
    uint8_t HandbetriebExtern;
    uint8_t Notprogramm;
    uint8_t SchTakten;
    uint8_t SchPruefen;
    uint8_t DCFUhrSofort;
    uint8_t PanelAusZeit;
    uint8_t pad234[2];
    int32_t DCFUhrVerz;
    int32_t PanelAusMin;
    int8_t FUPBetriebsart;
    int8_t FUPUmlauf;
    uint16_t FUPManUmlauf[12];
    int8_t FUPReserve[4];
    uint8_t SisiNotcheck;
    uint8_t ExtEin20;
    uint8_t ExtAus21;
    uint8_t ExtMelEin;
    uint8_t ExtMelAus;
    int8_t Reserve2[101];
};

// One moved lamp output.
struct RANGIER_TYPE {
    uint8_t LBIndex;
    uint8_t GrpZiel;
    uint8_t AusZiel;
    uint8_t Reserve[3];
};

// A switch program in interval form, 24 groups.
struct EAP_TYPE {
    int32_t Dauer;
    int32_t AusV[24];
    int32_t AusB[24];
    int32_t BlinkenV[24];
    int32_t BlinkenB[24];
    int32_t GelbV[24];
    int32_t GelbB[24];
    int32_t RotV[24];
    int32_t RotB[24];
    int32_t RGeV[24];
    int32_t RGeB[24];
    int32_t GruenV[24];
    int32_t GruenB[24];
    int32_t Reserve[24][8];
};

// Signal monitoring, 24 groups: [program][group][lamp], [program][group] or [group][lamp].
struct UEBER_TYPE {
    int32_t Kartenzahl[24];
    uint8_t RotADef[12][24][4];
    uint8_t RotBDef[12][24][4];
    uint8_t GelbDef[12][24][4];
    uint8_t GruenDef[12][24][4];
    uint8_t RotDefOder[12][24][4];
    uint8_t RotAStatus[12][24][4];
    uint8_t RotBStatus[12][24][4];
    uint8_t GelbStatus[12][24][4];
    uint8_t GruenStatus[12][24][4];
    uint8_t UlaUe[24][4];
    int32_t Leistung[24][4];
    uint8_t RotAus[12][24][4];
    uint8_t RotAusOder[12][24];
    uint8_t GelbAus[12][24][4];
    uint8_t GelbAusOder[12][24];
    uint8_t GruenAus[12][24][4];
    uint8_t GruenAusOder[12][24];
    int32_t Reserve1[12][24][4];
    int32_t Reserve2[12][24][4];
};

// Termination of extension, first part: stop point 1 and the per-group bytes.
struct DEHNVB_TYPE {
    uint8_t DAB[24];
    int32_t Haltepunkt;
    int32_t NachHaltepunkt;
    int32_t AutoDeakt;
    int32_t AutoDeaktUS;
};

// Termination of extension, second part: stop points 2..8.
struct DEHNVB2_TYPE {
    int32_t Haltepunkt[7];
    int32_t NachHaltepunkt[7];
    uint8_t ZSA;
    uint8_t pad57[3];
};

// Program change on demand of the VTR family.
struct PWVTR_TYPE {
    uint8_t PAN[12][2];
    uint8_t PAB[12][2];
    int32_t PZEIT[2];
    int32_t VONP13[2];
    int32_t NACH24[2];
    int32_t VONP24[2];
    int32_t NACH13[2];
    uint8_t VTRVersion;
    uint8_t Nachforder1;
    uint8_t Nachforder2;
    uint8_t pad91[1];
};

// The block of the KSL 48 family; its raw bytes are also the file "KSL48.DAT" of a folder export.
struct KSL48_TYPE {
    ALL48_TYPE ALL48;
    RANGIER_TYPE RANGIER[24][4]; // [group][output]
    EAP_TYPE EINSCHP[12];
    EAP_TYPE AUSSCH1P[12];
    EAP_TYPE AUSSCH2P[12];
    UEBER_TYPE UEBERWACHUNGEN;
    ST32 PROGBEZ[12];
    PROGTYPE PROG[6]; // programs 7..12; only the link fills them
    uint8_t GRV_P7_12[6][24][24];
    int32_t ZWI_P7_12[6][24][24];
    int32_t Zu12[12];
    DEHNVB_TYPE DVB[12];
    PWVTR_TYPE PWVTR_DAT;
    DEHNVB2_TYPE DVB2[12];
    int8_t Reserve[18800];
};

#pragma pack(pop)

static_assert(sizeof(ALLTYPE) == 124);
static_assert(offsetof(ALLTYPE, standort1) == 4);
static_assert(offsetof(ALLTYPE, standort2) == 36);
static_assert(offsetof(ALLTYPE, auftrag) == 68);
static_assert(offsetof(ALLTYPE, festzeit) == 100);
static_assert(offsetof(ALLTYPE, fehla1) == 104);
static_assert(offsetof(ALLTYPE, fehla2) == 108);
static_assert(offsetof(ALLTYPE, Gr2) == 112);
static_assert(offsetof(ALLTYPE, ProgDa) == 113);
static_assert(offsetof(ALLTYPE, NotProg) == 120);

static_assert(sizeof(PROGTYPE) == 2916);
static_assert(offsetof(PROGTYPE, gsp) == 32);
static_assert(offsetof(PROGTYPE, festzeitprog) == 36);
static_assert(offsetof(PROGTYPE, zwangallrot) == 38);
static_assert(offsetof(PROGTYPE, zwangmin) == 40);
static_assert(offsetof(PROGTYPE, syncv2) == 56);
static_assert(offsetof(PROGTYPE, gruenvon1) == 60);
static_assert(offsetof(PROGTYPE, gruenvon2) == 156);
static_assert(offsetof(PROGTYPE, gruenbis1) == 252);
static_assert(offsetof(PROGTYPE, gruenbis2) == 348);
static_assert(offsetof(PROGTYPE, gruenmax) == 444);
static_assert(offsetof(PROGTYPE, gruenver) == 540);
static_assert(offsetof(PROGTYPE, gruenNachl) == 636);
static_assert(offsetof(PROGTYPE, rotgelb) == 732);
static_assert(offsetof(PROGTYPE, gelb) == 828);
static_assert(offsetof(PROGTYPE, gelbblinkv1) == 924);
static_assert(offsetof(PROGTYPE, gelbblinkb2) == 1212);
static_assert(offsetof(PROGTYPE, gelbdauerv1) == 1308);
static_assert(offsetof(PROGTYPE, gelbdauerb2) == 1596);
static_assert(offsetof(PROGTYPE, wartepunkt) == 1692);
static_assert(offsetof(PROGTYPE, StBlinken) == 1788);
static_assert(offsetof(PROGTYPE, rotueber) == 1812);
static_assert(offsetof(PROGTYPE, daueranforderung) == 1836);
static_assert(offsetof(PROGTYPE, verluemax) == 1860);
static_assert(offsetof(PROGTYPE, BlOhneAnf) == 1884);
static_assert(offsetof(PROGTYPE, Dehnpunkt) == 1908);
static_assert(offsetof(PROGTYPE, Dehnzeit) == 2100);
static_assert(offsetof(PROGTYPE, Verlaenger) == 2292);
static_assert(offsetof(PROGTYPE, AbfrageAnf1) == 2484);
static_assert(offsetof(PROGTYPE, AbfrageAnf2) == 2580);
static_assert(offsetof(PROGTYPE, Ziel1) == 2676);
static_assert(offsetof(PROGTYPE, Ziel2) == 2772);
static_assert(offsetof(PROGTYPE, verlueDehn) == 2868);
static_assert(offsetof(PROGTYPE, Wartesignal) == 2892);

static_assert(sizeof(EATYPE) == 76);
static_assert(offsetof(EATYPE, gelban) == 28);
static_assert(offsetof(EATYPE, gruenan) == 52);
static_assert(sizeof(SCHTYPE) == 1120);
static_assert(sizeof(KOPFTYPE) == 96);
static_assert(sizeof(PARTYPE) == 576);
static_assert(sizeof(VERZTYPE) == 672);
static_assert(offsetof(VERZTYPE, VerzZeiten) == 576);
static_assert(sizeof(VERSATZTYPE) == 2304);
static_assert(sizeof(GSPTYPE) == 128);
static_assert(offsetof(GSPTYPE, NAnf) == 120);
static_assert(sizeof(MELDERTYPE) == 144);
static_assert(sizeof(SUPERTYPE) == 160);
static_assert(offsetof(SUPERTYPE, SZEIT) == 48);
static_assert(offsetof(SUPERTYPE, SABGRP) == 64);
static_assert(sizeof(PWTYPE) == 384);
static_assert(offsetof(PWTYPE, PAB) == 144);
static_assert(offsetof(PWTYPE, PZIEL) == 288);
static_assert(offsetof(PWTYPE, PZEIT) == 312);
static_assert(offsetof(PWTYPE, PGRP) == 336);
static_assert(offsetof(PWTYPE, PFREIZ) == 360);
static_assert(sizeof(GRMINTABTYPE) == 576);
static_assert(sizeof(BEZEICHTYPE) == 240);
static_assert(sizeof(INFO_TYPE) == 4000);
static_assert(offsetof(INFO_TYPE, Sender) == 4);
static_assert(offsetof(INFO_TYPE, Version) == 36);
static_assert(offsetof(INFO_TYPE, VersionSteuerung) == 68);
static_assert(offsetof(INFO_TYPE, Reserve) == 100);
static_assert(sizeof(KONF_TYPE) == 8);

static_assert(sizeof(ALL48_TYPE) == 380);
static_assert(offsetof(ALL48_TYPE, Quelle) == 4);
static_assert(offsetof(ALL48_TYPE, Bauwerksnummer) == 5);
static_assert(offsetof(ALL48_TYPE, Prog48Da) == 37);
static_assert(offsetof(ALL48_TYPE, StartProg) == 44);
static_assert(offsetof(ALL48_TYPE, HandProg) == 48);
static_assert(offsetof(ALL48_TYPE, ProgTast) == 52);
static_assert(offsetof(ALL48_TYPE, ProgEing) == 64);
static_assert(offsetof(ALL48_TYPE, GrpAktiv) == 76);
static_assert(offsetof(ALL48_TYPE, SynAus1) == 100);
static_assert(offsetof(ALL48_TYPE, RueckRechen) == 108);
static_assert(offsetof(ALL48_TYPE, ProgVersatz) == 112);
static_assert(offsetof(ALL48_TYPE, Stoer1Imp) == 160);
static_assert(offsetof(ALL48_TYPE, StoerAus1) == 164);
static_assert(offsetof(ALL48_TYPE, StoerAus2) == 168);
static_assert(offsetof(ALL48_TYPE, Auslieferung) == 172);
static_assert(offsetof(ALL48_TYPE, QuintrelVersion) == 174);
static_assert(offsetof(ALL48_TYPE, FSyn2) == 177);
static_assert(offsetof(ALL48_TYPE, Anlagentyp) == 178);
static_assert(offsetof(ALL48_TYPE, Reserve1) == 179);
static_assert(offsetof(ALL48_TYPE, AllrotFunkt) == 181);
static_assert(offsetof(ALL48_TYPE, AllrotProg) == 184);
static_assert(offsetof(ALL48_TYPE, AllrotDauer) == 192);
static_assert(offsetof(ALL48_TYPE, LeuchtDauer) == 196);
static_assert(offsetof(ALL48_TYPE, WahlNeu) == 203);
static_assert(offsetof(ALL48_TYPE, BeiDCF) == 204);
static_assert(offsetof(ALL48_TYPE, WarteDauerSignal) == 212);
static_assert(offsetof(ALL48_TYPE, DruckDauer) == 216);
static_assert(offsetof(ALL48_TYPE, KeinTelegramm) == 220);
static_assert(offsetof(ALL48_TYPE, PanelAusZeit) == 233);
static_assert(offsetof(ALL48_TYPE, DCFUhrVerz) == 236);
static_assert(offsetof(ALL48_TYPE, PanelAusMin) == 240);
static_assert(offsetof(ALL48_TYPE, FUPBetriebsart) == 244);
static_assert(offsetof(ALL48_TYPE, FUPUmlauf) == 245);
static_assert(offsetof(ALL48_TYPE, FUPManUmlauf) == 246);
static_assert(offsetof(ALL48_TYPE, FUPReserve) == 270);
static_assert(offsetof(ALL48_TYPE, SisiNotcheck) == 274);
static_assert(offsetof(ALL48_TYPE, ExtMelAus) == 278);
static_assert(offsetof(ALL48_TYPE, Reserve2) == 279);

static_assert(sizeof(RANGIER_TYPE) == 6);
static_assert(sizeof(EAP_TYPE) == 1924);
static_assert(offsetof(EAP_TYPE, AusV) == 4);
static_assert(offsetof(EAP_TYPE, AusB) == 100);
static_assert(offsetof(EAP_TYPE, BlinkenV) == 196);
static_assert(offsetof(EAP_TYPE, GelbV) == 388);
static_assert(offsetof(EAP_TYPE, RotV) == 580);
static_assert(offsetof(EAP_TYPE, RGeV) == 772);
static_assert(offsetof(EAP_TYPE, GruenV) == 964);
static_assert(offsetof(EAP_TYPE, GruenB) == 1060);
static_assert(offsetof(EAP_TYPE, Reserve) == 1156);

static_assert(sizeof(UEBER_TYPE) == 24480);
static_assert(offsetof(UEBER_TYPE, RotADef) == 96);
static_assert(offsetof(UEBER_TYPE, RotBDef) == 1248);
static_assert(offsetof(UEBER_TYPE, GelbDef) == 2400);
static_assert(offsetof(UEBER_TYPE, GruenDef) == 3552);
static_assert(offsetof(UEBER_TYPE, RotDefOder) == 4704);
static_assert(offsetof(UEBER_TYPE, RotAStatus) == 5856);
static_assert(offsetof(UEBER_TYPE, RotBStatus) == 7008);
static_assert(offsetof(UEBER_TYPE, GelbStatus) == 8160);
static_assert(offsetof(UEBER_TYPE, GruenStatus) == 9312);
static_assert(offsetof(UEBER_TYPE, UlaUe) == 10464);
static_assert(offsetof(UEBER_TYPE, Leistung) == 10560);
static_assert(offsetof(UEBER_TYPE, RotAus) == 10944);
static_assert(offsetof(UEBER_TYPE, RotAusOder) == 12096);
static_assert(offsetof(UEBER_TYPE, GelbAus) == 12384);
static_assert(offsetof(UEBER_TYPE, GelbAusOder) == 13536);
static_assert(offsetof(UEBER_TYPE, GruenAus) == 13824);
static_assert(offsetof(UEBER_TYPE, GruenAusOder) == 14976);
static_assert(offsetof(UEBER_TYPE, Reserve1) == 15264);
static_assert(offsetof(UEBER_TYPE, Reserve2) == 19872);

static_assert(sizeof(DEHNVB_TYPE) == 40);
static_assert(offsetof(DEHNVB_TYPE, Haltepunkt) == 24);
static_assert(offsetof(DEHNVB_TYPE, NachHaltepunkt) == 28);
static_assert(offsetof(DEHNVB_TYPE, AutoDeakt) == 32);
static_assert(offsetof(DEHNVB_TYPE, AutoDeaktUS) == 36);
static_assert(sizeof(DEHNVB2_TYPE) == 60);
static_assert(offsetof(DEHNVB2_TYPE, NachHaltepunkt) == 28);
static_assert(offsetof(DEHNVB2_TYPE, ZSA) == 56);

static_assert(sizeof(PWVTR_TYPE) == 92);
static_assert(offsetof(PWVTR_TYPE, PAB) == 24);
static_assert(offsetof(PWVTR_TYPE, PZEIT) == 48);
static_assert(offsetof(PWVTR_TYPE, VONP13) == 56);
static_assert(offsetof(PWVTR_TYPE, NACH24) == 64);
static_assert(offsetof(PWVTR_TYPE, VONP24) == 72);
static_assert(offsetof(PWVTR_TYPE, NACH13) == 80);
static_assert(offsetof(PWVTR_TYPE, VTRVersion) == 88);
static_assert(offsetof(PWVTR_TYPE, Nachforder2) == 90);

static_assert(sizeof(KSL48_TYPE) == 150000);
static_assert(offsetof(KSL48_TYPE, RANGIER) == 380);
static_assert(offsetof(KSL48_TYPE, EINSCHP) == 956);
static_assert(offsetof(KSL48_TYPE, AUSSCH1P) == 24044);
static_assert(offsetof(KSL48_TYPE, AUSSCH2P) == 47132);
static_assert(offsetof(KSL48_TYPE, UEBERWACHUNGEN) == 70220);
static_assert(offsetof(KSL48_TYPE, PROGBEZ) == 94700);
static_assert(offsetof(KSL48_TYPE, PROG) == 95084);
static_assert(offsetof(KSL48_TYPE, GRV_P7_12) == 112580);
static_assert(offsetof(KSL48_TYPE, ZWI_P7_12) == 116036);
static_assert(offsetof(KSL48_TYPE, Zu12) == 129860);
static_assert(offsetof(KSL48_TYPE, DVB) == 129908);
static_assert(offsetof(KSL48_TYPE, PWVTR_DAT) == 130388);
static_assert(offsetof(KSL48_TYPE, DVB2) == 130480);
static_assert(offsetof(KSL48_TYPE, Reserve) == 131200);

// The image records; one each, zero at program start.
extern ALLTYPE ALLDAT;
extern PROGTYPE PROG[6];
extern EATYPE EINSCH[6][3]; // [program][step]
extern EATYPE AUSSCH1[6][3];
extern EATYPE AUSSCH2[6][3];
extern SCHTYPE SCHALT10;
extern uint8_t GRV_P1_6[6][24][24]; // [program][group][group]
extern int32_t ZWI_P1_6[6][24][24];
extern KOPFTYPE KOEPFE;
extern PARTYPE PARA_P1_6[6];
extern PARTYPE PS_P1_6[6];
extern PARTYPE ANF_P1_6[6];
extern VERZTYPE MIT_P1_6[6];
extern VERSATZTYPE VER_P1_6[6]; // also carries further data the link unpacks after a read
extern GSPTYPE GSP_LIST;
extern MELDERTYPE MELDER_V;
extern SUPERTYPE SUPERDAT[6];
extern PWTYPE PWDAT;
extern GRMINTABTYPE GR_MIN_T;
extern BEZEICHTYPE GrpBezeich;
extern INFO_TYPE InfoDaten;
extern KONF_TYPE Konfig;
extern KSL48_TYPE KSL48;
// What a read from a controller brings besides the image: the extension records the import
// moves into the database after the read.
extern uint8_t Puff_Allg[8000];

// The link's send copies of the interval switch programs; only the link fills them.
extern EAP_TYPE EP_PP[12];
extern EAP_TYPE AP1_PP[12];

static_assert(sizeof(PROG) == 17496);
static_assert(sizeof(EINSCH) == 1368);
static_assert(sizeof(GRV_P1_6) == 3456);
static_assert(sizeof(ZWI_P1_6) == 13824);
static_assert(sizeof(PARA_P1_6) == 3456);
static_assert(sizeof(MIT_P1_6) == 4032);
static_assert(sizeof(VER_P1_6) == 13824);
static_assert(sizeof(SUPERDAT) == 960);
static_assert(sizeof(EP_PP) == 23088);
