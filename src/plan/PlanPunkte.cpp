/*
 * Tests the points of a signal program against its cycle time and clears group points that no
 * longer fit. GrUmlaufFehler and CheckGSP only read, while ClWDHinterUmlauf writes to the program.
 * "Beyond" is a strict comparison, so a point at the cycle time itself stays.
 */
#include "plan/PlanPunkte.h"

#include "model/GeneralData.h"
#include "model/SignalPrograms.h"

#include <initializer_list>

PunkteHinterUmlauf GrUmlaufFehler(const PD_TYP* P)
{
    const int c = P->umlaufzeit;
    PunkteHinterUmlauf f;
    f.ezp = P->ezp > c;
    f.azp = P->azp > c;
    f.gsp = P->gsp[0] > c;
    f.syn1 = P->anforderzeit1 > c;
    f.syncv1 = P->syncv1 > c;
    f.syncp1 = P->syncp1 > c;
    f.syn2 = P->anforderzeit2 > c;
    f.syncv2 = P->syncv2 > c;
    f.syncp2 = P->syncp2 > c;
    return f;
}

bool CheckGSP(const PD_TYP* P, int i, int t)
{
    const int c = P->umlaufzeit;
    // A click at second 0 removes GSP2 .. GSP6.
    if (t == 0 && i > 0)
        return false;
    if (t == P->gsp[0] && i != 0)
        return true;
    // Point i is skipped so that it may stay where it is, and 0 marks a change point that is not
    // set.
    for (int k = 1; k <= 5; ++k) {
        if (k != i && P->gsp[k] > 0 && t == P->gsp[k])
            return true;
    }
    // With GSP at 0 the cycle end is GSP's second.
    if (P->gsp[0] == 0 && t == c && i > 0)
        return true;
    // A program change may not follow directly on a sync delay.
    const int s = t == 0 ? c - 1 : t - 1;
    if ((P->anforderzeit1 != 0 && P->syncv1 == s) || (P->anforderzeit2 != 0 && P->syncv2 == s))
        return true;
    // At t = 1 the second before is 0, which a sync delay may also hold as the cycle time.
    if (s == 0)
        return (P->anforderzeit1 != 0 && P->syncv1 == c) || (P->anforderzeit2 != 0 && P->syncv2 == c);
    return false;
}

bool ClWDHinterUmlauf(PD_TYP* P)
{
    const int c = P->umlaufzeit;
    bool geloescht = false;
    const auto loeschen = [&geloescht, c](int32_t& punkt) {
        if (punkt <= c)
            return false;
        punkt = 0;
        geloescht = true;
        return true;
    };
    const int n = aktiveGruppen();
    for (int g = 0; g < n; ++g) {
        loeschen(P->wartepunkt[g]);
        for (int k = 0; k < 2; ++k) {
            // A cleared extension point takes its time, its Verlaenger value and its own bit of
            // verlueDehn with it. With k = 1 a verlueDehn of 3 becomes 1, so the other point keeps
            // its bit.
            if (!loeschen(P->Dehnpunkt[k][g]))
                continue;
            P->Dehnzeit[k][g] = 0;
            P->Verlaenger[k][g] = 0;
            P->verlueDehn[g] = int8_t(P->verlueDehn[g] & ~(1 << k));
        }
        for (int32_t* punkt : {&P->AbfrageAnf1[g], &P->AbfrageAnf2[g], &P->Ziel1[g], &P->Ziel2[g]})
            loeschen(*punkt);
    }
    return geloescht;
}
