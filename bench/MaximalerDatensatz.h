#pragma once
// A maximal data set for the benchmarks of the whole data set check: 12 released programs of
// 32 active groups, every pair conflicting, six program-change points, a switch-on and a
// targeted switch-off program for each.

#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/RecordImage.h"
#include "model/SignalPrograms.h"
#include "model/SwitchPrograms.h"

namespace {

constexpr int kUmlauf = 120;

inline void maximalerDatensatz()
{
    RecordImage::zero(PD);
    RecordImage::zero(ZWI);
    RecordImage::zero(EP_P);
    RecordImage::zero(AP1_P);
    AGD.ATyp = ATypKSL48;
    AGD.KSLVersion = 40;
    AD.phasenzahl = 32;
    AD.StartProg = 13;
    for (int g = 0; g < 32; ++g) {
        AD.GrpAktiv[g] = 1;
        SigGrpStamm[g].RG = 1;
        SigGrpStamm[g].Ge = 3;
        SigGrpStamm[g].MinGr = 8;
        SigGrpStamm[g].KFBP = 0;
    }
    for (int p = 0; p < 12; ++p) {
        AD.ProgDa[p] = 1;
        PD_TYP& P = PD[p];
        P.lfnummer = p + 1;
        P.umlaufzeit = kUmlauf;
        for (int i = 0; i < 6; ++i)
            P.gsp[i] = 10 + 20 * i + p % 3;
        P.ezp = 5;
        P.azp = 100;
        for (int g = 0; g < 32; ++g) {
            // Short greens spread over the cycle, shifted a little from program to program.
            P.gruenvon1[g] = 2 + (g * 3 + p) % (kUmlauf - 10);
            P.gruenbis1[g] = P.gruenvon1[g] + 4;
            EP_P[p].GruenV[g] = 2;
            EP_P[p].GruenB[g] = 6;
            AP1_P[p].GruenB[g] = 3;
            for (int k = 0; k < 32; ++k)
                ZWI[p][k][g] = k == g ? 0 : 6;
        }
        EP_P[p].Dauer = 6;
        AP1_P[p].Dauer = 6;
    }
}

} // namespace
