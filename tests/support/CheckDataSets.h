#pragma once
// Data sets for the checks of the whole data set, built in the records of the data set: a
// small pair of conflicting groups that passes every intergreen test, the faults that make
// each kind of its programs fail, and a full data set with data in every record the checks
// read.

#include "model/ControllerTypes.h"
#include "model/Database.h"
#include "model/DataSet.h"
#include "model/RecordImage.h"
#include "model/UebergangsprogrammeData.h"

#include <cstring>

namespace kvtest {

inline constexpr int kPaarUmlauf = 60;

// No plans, matrices or switch programs yet, on a KSL 48 of version 40: where both data sets
// below begin.
inline void leereProgramme()
{
    RecordImage::zero(PD);
    RecordImage::zero(ZWI);
    RecordImage::zero(GRV);
    RecordImage::zero(EP_P);
    RecordImage::zero(AP1_P);
    RecordImage::zero(AP2_P);
    RecordImage::zero(EP_S);
    RecordImage::zero(AP1_S);
    RecordImage::zero(AP2_S);
    AGD.ATyp = ATypKSL48;
    AGD.KSLVersion = 40;
    AGD.EineZwMaske = 1;
}

// Two conflicting groups, 1 and 2, over a cycle of 60 s with 10 s between their greens, and
// two more groups that conflict with nobody; programs 1 and 2 released and alike.
inline void sauberesPaar()
{
    leereProgramme();
    AD.phasenzahl = 4;
    AD.StartProg = 1;
    std::memset(AD.ProgDa, 0, sizeof AD.ProgDa);
    for (int g = 0; g < 32; ++g) {
        AD.GrpAktiv[g] = g < 4;
        SigGrpStamm[g].KFBP = 0;
        SigGrpStamm[g].RG = 1;
        SigGrpStamm[g].Ge = 3;
        SigGrpStamm[g].MinGr = 5;
    }
    for (int p = 0; p < 2; ++p) {
        AD.ProgDa[p] = 1;
        PD_TYP& P = PD[p];
        P.lfnummer = p + 1;
        P.umlaufzeit = kPaarUmlauf;
        P.gruenvon1[0] = 5, P.gruenbis1[0] = 25;
        P.gruenvon1[1] = 35, P.gruenbis1[1] = 55;
        P.gruenvon1[2] = 10, P.gruenbis1[2] = 40;
        P.gruenvon1[3] = 20, P.gruenbis1[3] = 50;
        ZWI[p][1][0] = ZWI[p][0][1] = 5;
        GRV[p][1][0] = GRV[p][0][1] = 1;
    }
}

// Twelve released programs of 32 groups with data in every record the checks read: plans,
// matrices, switch-on and switch-off programs in both forms, detectors, all-red, program
// change on demand, monitoring, signal heads, and an assigned transition program.
inline void vollerDatensatz(Database& db)
{
    leereProgramme();
    AD.phasenzahl = 32;
    AD.StartProg = 13;
    for (int g = 0; g < 32; ++g) {
        AD.GrpAktiv[g] = 1;
        SigGrpStamm[g].KFBP = g % 5 == 4 ? 1 : 0;
        SigGrpStamm[g].RG = 1;
        SigGrpStamm[g].Ge = 3;
        SigGrpStamm[g].MinGr = 4;
        SigGrpStamm[g].Bezeichnung[0] = 'K';
        SigGrpStamm[g].Bezeichnung[1] = int8_t('A' + g % 26);
        if (g < 24)
            VTR_KOEPFE[g] = 2;
        UEBERWACHUNGEN.Kartenzahl[g] = 1;
    }
    for (int p = 0; p < 12; ++p) {
        AD.ProgDa[p] = 1;
        PD_TYP& P = PD[p];
        P.lfnummer = p + 1;
        P.umlaufzeit = 120;
        P.ezp = 5;
        P.azp = 100;
        P.anforderzeit1 = 30;
        P.syncv1 = 33;
        P.weiterzeit1 = 40;
        for (int i = 0; i < 6; ++i)
            P.gsp[i] = i == 0 ? 0 : 10 + 20 * i;
        for (int g = 0; g < 32; ++g) {
            P.gruenvon1[g] = 2 + (g * 3 + p) % 110;
            P.gruenbis1[g] = P.gruenvon1[g] + 5;
            P.Dehnpunkt[0][g] = P.gruenvon1[g] + 2;
            for (int k = 0; k < 32; ++k) {
                if (k != g && (k + g) % 3 == 0) {
                    ZWI[p][k][g] = 4;
                    GRV[p][k][g] = 1;
                }
            }
            EP_P[p].GruenV[g] = 2;
            EP_P[p].GruenB[g] = 6;
            AP1_P[p].GruenB[g] = 3;
            AP2_P[p].BlinkenB[g] = 4;
            EP_S[p][0].rotan[g] = 1;
            AP1_S[p][0].gelban[g] = 1;
            DVB[p].DAB[g] = g % 2;
            ALLVOR[p].AVAD[g] = g % 3 == 0 ? 1 : 0;
        }
        EP_P[p].Dauer = 6;
        AP1_P[p].Dauer = 6;
        AP2_P[p].Dauer = 4;
        EP_S[p][0].dauer = 3;
        AP1_S[p][0].dauer = 3;
        DVB[p].Haltepunkt[0] = 60;
        ALLVOR[p].HaltepunktInSek = 70;
        ALLVOR[p].WeiterInSek = 71;
    }
    ZuordnungUebergangsProgData zuordnung;
    zuordnung[0] = {};
    zuordnung[0].Von = 1, zuordnung[0].Nach = 2, zuordnung[0].Gsp = 1, zuordnung[0].Uebergangsprogramm = 1;
    db.SaveData(&zuordnung);
    UebergangsprogrammeData uebergaenge;
    uebergaenge[0].Dauer = 8;
    uebergaenge[0].GruenV[0] = 2;
    uebergaenge[0].GruenB[0] = 6;
    db.SaveData(&uebergaenge);
}

// The pair's faults, each in one stored program and found by the intergreen test of its kind.

// The plan of program p asks 15 s from group 1 to group 2, where it leaves 10 s.
inline void planZuKnapp(int p)
{
    ZWI[p][1][0] = 15;
}

// An interval program in which group 2's green starts 2 s after group 1's ends, where the
// pair's matrix asks 5 s.
inline void zuKnapp(EAP_TYP& programm)
{
    programm.Dauer = 20;
    programm.GruenV[0] = 0;
    programm.GruenB[0] = 5;
    programm.GruenV[1] = 7;
    programm.GruenB[1] = 20;
}

// A step program whose second step gives group 2 green right after group 1's first.
inline void zuKnapp(EAS_TYP (&schritte)[3])
{
    schritte[0].dauer = 5;
    schritte[0].gruenan[0] = 1;
    schritte[1].dauer = 5;
    schritte[1].gruenan[1] = 1;
}

// Transition program 1, assigned to the change from program 1 to 2 at its first point.
inline void uebergang(Database& db, const EAP_TYP& programm)
{
    ZuordnungUebergangsProgData zuordnung;
    zuordnung[0] = {};
    zuordnung[0].Von = 1, zuordnung[0].Nach = 2, zuordnung[0].Gsp = 1, zuordnung[0].Uebergangsprogramm = 1;
    db.SaveData(&zuordnung);
    UebergangsprogrammeData uebergaenge;
    uebergaenge[0] = programm;
    db.SaveData(&uebergaenge);
}

// A transition program that keeps the intergreens but shows group 1 green for 1 s between
// its reds, below the pair's minimum green of 5 s.
inline EAP_TYP kurzesGruen()
{
    EAP_TYP programm{};
    programm.Dauer = 10;
    programm.GruenV[0] = 3;
    programm.GruenB[0] = 4;
    return programm;
}

} // namespace kvtest
