#pragma once
// The device record AGD and the general data AD of the data set: controller type and
// firmware, group count, site and plan-header texts, program releases, special inputs,
// fault and sync outputs, restart rules and radio-clock options. Stored byte for byte in
// the data file, so the layouts are exact images.

#include "model/RecordImage.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// Which controller the data set is planned for, its firmware, and the intergreen mask mode.
struct AGD_TYP {
    int32_t ATyp;        // controller type code
    int32_t EineZwMaske; // 2: all programs share program 1's matrices; 1, 0: own matrices
    uint8_t KSLVersion;  // firmware index of the first family (0..15, 99 test version)
    uint8_t VTRVersion;  // firmware index of the second family (0..2)
    int8_t Reserve[1000];
    uint8_t pad1010[2];
};

// The installation-wide settings of the data set.
struct AD_TYP {
    int32_t phasenzahl; // number of signal groups, 1..32
    int8_t standort1[32];
    int8_t standort2[32];
    int8_t auftrag[32];
    uint8_t festzeit;
    uint8_t pad101[3];
    int32_t fehla1;
    int32_t fehla2;
    uint8_t Gr2;
    uint8_t ProgDa[12];
    uint8_t pad125[3];
    int32_t NotProg;
    int8_t Version[4]; // four characters, no terminator
    uint8_t Quelle;    // carried over from the earlier product's data; defaults keep it
    int8_t Bauwerksnummer[32];
    uint8_t pad169[3];
    int32_t StartProg;
    int32_t HandProg;
    uint8_t ProgTast[12];
    uint8_t ProgEing[12];
    uint8_t GrpAktiv[32];
    int32_t SynAus1;
    int32_t SynAus2;
    int32_t RueckRechen;
    int32_t ProgVersatz[12];
    uint8_t Stoer1Imp;
    uint8_t Stoer2Imp;
    uint8_t pad298[2];
    int32_t StoerAus1;
    int32_t StoerAus2;
    uint8_t Auslieferung;
    uint8_t KeinNeuStart;
    uint8_t FSynDCF; // bit mask of operating modes: 4 Manuell, 3 Uhr, 2 DCF, 1 Extern, 0 Notprogramm
    uint8_t FSyn1;
    uint8_t FSyn2;
    uint8_t pad313[3];
    int32_t XATyp; // reserved fields: older places of the device record, kept as stored
    int32_t XEineZwMaske;
    uint8_t XKSLVersion;
    uint8_t XVTRVersion;
    uint8_t AllrotFunkt;
    uint8_t pad327[1];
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
    int8_t FUPBetriebsart; // radio-clock protocol-mode block: FUPBetriebsart .. FUPReserve
    int8_t FUPUmlauf;
    uint16_t FUPManUmlauf[12];
    int8_t FUPReserve[4];
    int8_t Reserve2[146];
    int8_t PlanNr[256]; // the twelve plan-header texts PlanNr .. Sachbearbeiter
    int8_t Erstellt[256];
    int8_t ErstelltDatum[256];
    int8_t Anders1[256];
    int8_t Anders1Datum[256];
    int8_t Anders2[256];
    int8_t Anders2Datum[256];
    int8_t Anders3[256];
    int8_t Anders3Datum[256];
    int8_t Bauvorhaben[256];
    int8_t Behoerde[256];
    int8_t Sachbearbeiter[256];
    uint8_t FreigabeDunkel;
    uint8_t FreigabeBlinken;
    int8_t Passwort[8];
    uint8_t ZwiBer;
    uint8_t BeiDCF;
    uint8_t BeiSYN1;
    uint8_t BeiSYN2;
    uint8_t Abfall1;
    uint8_t Abfall2;
    uint8_t SynInv1;
    uint8_t SynInv2;
    uint8_t GruppenHandSetzen;
    uint8_t WarteDauerSignal;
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
    uint8_t pad3634[2];
    int32_t DCFUhrVerz;
    int32_t PanelAusMin;
    uint8_t SisiNotcheck;
    uint8_t ExtEin20;
    uint8_t ExtAus21;
    uint8_t ExtMelEin;
    uint8_t ExtMelAus;
    uint8_t QuittungDauerSignal;
    uint8_t InformativeStoermeldung;
    uint8_t AuslProgWechselAufAnforderung;
    uint8_t GruenBlinken[32];
    int32_t GrpSetNot;
    int32_t MaxGruenNot;
    int32_t GrpSetManuellPW;
    int32_t EingangExternDauer;
    int32_t AutAusStd;
    int32_t AutAusMin;
    int32_t AutAusSek;
    int8_t Reserve3[32664];
};

#pragma pack(pop)

static_assert(sizeof(AGD_TYP) == 1012);
static_assert(offsetof(AGD_TYP, EineZwMaske) == 4);
static_assert(offsetof(AGD_TYP, KSLVersion) == 8);
static_assert(offsetof(AGD_TYP, VTRVersion) == 9);
static_assert(offsetof(AGD_TYP, Reserve) == 10);

static_assert(sizeof(AD_TYP) == 36376);
static_assert(offsetof(AD_TYP, standort1) == 4);
static_assert(offsetof(AD_TYP, festzeit) == 100);
static_assert(offsetof(AD_TYP, fehla1) == 104);
static_assert(offsetof(AD_TYP, Gr2) == 112);
static_assert(offsetof(AD_TYP, ProgDa) == 113);
static_assert(offsetof(AD_TYP, NotProg) == 128);
static_assert(offsetof(AD_TYP, Version) == 132);
static_assert(offsetof(AD_TYP, Quelle) == 136);
static_assert(offsetof(AD_TYP, Bauwerksnummer) == 137);
static_assert(offsetof(AD_TYP, StartProg) == 172);
static_assert(offsetof(AD_TYP, ProgTast) == 180);
static_assert(offsetof(AD_TYP, ProgEing) == 192);
static_assert(offsetof(AD_TYP, GrpAktiv) == 204);
static_assert(offsetof(AD_TYP, SynAus1) == 236);
static_assert(offsetof(AD_TYP, RueckRechen) == 244);
static_assert(offsetof(AD_TYP, ProgVersatz) == 248);
static_assert(offsetof(AD_TYP, Stoer1Imp) == 296);
static_assert(offsetof(AD_TYP, StoerAus1) == 300);
static_assert(offsetof(AD_TYP, Auslieferung) == 308);
static_assert(offsetof(AD_TYP, FSynDCF) == 310);
static_assert(offsetof(AD_TYP, XATyp) == 316);
static_assert(offsetof(AD_TYP, XKSLVersion) == 324);
static_assert(offsetof(AD_TYP, AllrotFunkt) == 326);
static_assert(offsetof(AD_TYP, AllrotProg) == 328);
static_assert(offsetof(AD_TYP, AllrotDauer) == 336);
static_assert(offsetof(AD_TYP, LeuchtDauer) == 340);
static_assert(offsetof(AD_TYP, WahlNeu) == 347);
static_assert(offsetof(AD_TYP, FUPBetriebsart) == 348);
static_assert(offsetof(AD_TYP, FUPManUmlauf) == 350);
static_assert(offsetof(AD_TYP, FUPReserve) == 374);
static_assert(offsetof(AD_TYP, Reserve2) == 378);
static_assert(offsetof(AD_TYP, PlanNr) == 524);
static_assert(offsetof(AD_TYP, Erstellt) == 780);
static_assert(offsetof(AD_TYP, Anders3Datum) == 2572);
static_assert(offsetof(AD_TYP, Sachbearbeiter) == 3340);
static_assert(offsetof(AD_TYP, FreigabeDunkel) == 3596);
static_assert(offsetof(AD_TYP, Passwort) == 3598);
static_assert(offsetof(AD_TYP, ZwiBer) == 3606);
static_assert(offsetof(AD_TYP, WarteDauerSignal) == 3615);
static_assert(offsetof(AD_TYP, DruckDauer) == 3616);
static_assert(offsetof(AD_TYP, KeinTelegramm) == 3620);
static_assert(offsetof(AD_TYP, PanelAusZeit) == 3633);
static_assert(offsetof(AD_TYP, DCFUhrVerz) == 3636);
static_assert(offsetof(AD_TYP, PanelAusMin) == 3640);
static_assert(offsetof(AD_TYP, SisiNotcheck) == 3644);
static_assert(offsetof(AD_TYP, ExtMelEin) == 3647);
static_assert(offsetof(AD_TYP, AuslProgWechselAufAnforderung) == 3651);
static_assert(offsetof(AD_TYP, GruenBlinken) == 3652);
static_assert(offsetof(AD_TYP, GrpSetNot) == 3684);
static_assert(offsetof(AD_TYP, AutAusSek) == 3708);
static_assert(offsetof(AD_TYP, Reserve3) == 3712);

extern AGD_TYP AGD;
extern AD_TYP AD;

// The groups in use as a row bound: the count as stored, held to the 32 rows a record has,
// so damaged data cannot index past them.
inline int aktiveGruppen()
{
    return AD.phasenzahl < 0 ? 0 : AD.phasenzahl > 32 ? 32 : int(AD.phasenzahl);
}

// Program p (0 to 11) is released.
inline bool programmFreigegeben(int p)
{
    return AD.ProgDa[p] != 0;
}

// Range primitives of the load checks: each repairs a value outside its range to the
// default and answers whether it did.
bool PruefeBool(uint8_t* value, bool def);
bool PruefeLong(int32_t* value, int32_t from, int32_t to, int32_t def);
bool PruefeWord(uint16_t* value, uint16_t from, uint16_t to, uint16_t def);
bool PruefeChar(int8_t* value, int8_t from, int8_t to, int8_t def);

void DefAGD();
void DefAD();
void DefFUPDaten();

bool TestFUPDaten();
bool CheckAD();
void CheckData();

bool TestDefFUPDaten();
bool TestDefADGrundeinstellungen();
bool TestDefProgrammfreigaben();
bool TestDefProgrammfreigabenErw();
bool TestDefAktiveGruppen();
bool TestDefSynEingaenge();
bool TestDefVersatzzeiten();
