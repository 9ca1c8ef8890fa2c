#pragma once
// The plan the plan benchmarks draw and print: 32 groups over 240 seconds with two greens,
// amber, red-amber, flashing and permanent amber.

#include "model/GroupMasterData.h"
#include "model/SignalPrograms.h"

// The rows of P; versatz moves the first greens so that programs differ.
inline void planGruppen(PD_TYP& P, int versatz)
{
    P.umlaufzeit = 240;
    for (int g = 0; g < 32; ++g) {
        SigGrpStamm[g].RG = 2;
        SigGrpStamm[g].Ge = 3;
        P.gruenvon1[g] = (g * 7 + versatz) % 100 + 5;
        P.gruenbis1[g] = P.gruenvon1[g] + 30;
        P.gruenvon2[g] = 150 + g % 20;
        P.gruenbis2[g] = 190 + g % 20;
        if (g % 4 == 0) {
            P.gelbblinkv1[g] = P.gruenbis1[g] + 10;
            P.gelbblinkb1[g] = P.gelbblinkv1[g] + 8;
        }
        if (g % 5 == 0) {
            P.gelbdauerv1[g] = 120;
            P.gelbdauerb1[g] = 140;
        }
    }
}
