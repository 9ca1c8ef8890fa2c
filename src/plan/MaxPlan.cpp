/*
 * Works in three passes over the tables in plan.DL: the extension points of the active groups
 * leave the largest time at each second, these times are summed into running offsets, and the
 * offsets then move the time points of a copy of the program. P itself is not written; the copy
 * has the extended cycle.
 */
#include "plan/MaxPlan.h"

#include "model/GeneralData.h"

#include <algorithm>
#include <iterator>

namespace {

// A time point outside the tables (only a damaged program has one) is left where it is.
int32_t verschoben(const Dehn_TYP& DL, int32_t x)
{
    if (x < 0 || x >= 1000)
        return x;
    return int32_t(std::min<int64_t>(int64_t(x) + DL.Offset[x], INT32_MAX));
}

} // namespace

void CreateDehnList(const PD_TYP& P, TMaxPlan& plan, const bool* groups)
{
    const int C = UmlaufzeitBegrenzt(P);
    const int n = aktiveGruppen();
    Dehn_TYP& DL = plan.DL;
    std::fill(std::begin(DL.List), std::end(DL.List), 0);
    std::fill(std::begin(DL.Offset), std::end(DL.Offset), 0);
    plan.MinUmlauf = P.umlaufzeit;

    for (int g = 0; g < n; ++g) {
        if (groups && !groups[g])
            continue;
        for (int k = 0; k < 2; ++k) {
            const int t = P.Dehnpunkt[k][g];
            if (t < 1 || t > C || (P.verlueDehn[g] & (1 << k)) != 0)
                continue;
            // The cycle end is second 0 of the next cycle.
            const int slot = t == C ? 0 : t;
            // Extensions at one second run side by side, so times of 5 and 8 add 8, not 13.
            DL.List[slot] = std::max(DL.List[slot], P.Dehnzeit[k][g]);
        }
    }

    int64_t summe = 0;
    for (int t = 0; t < C; ++t) {
        summe += DL.List[t];
        // The extension at t counts only from t + 1 on: with 8 at second 20, a point at 20 stays
        // and one at 21 goes to 29.
        DL.Offset[t + 1] = int32_t(std::min<int64_t>(summe, INT32_MAX));
    }
    plan.SummDehn = int(std::min<int64_t>(summe, INT32_MAX));
    plan.MaxUmlauf = int(std::min<int64_t>(int64_t(plan.MinUmlauf) + plan.SummDehn, INT32_MAX));

    PD_TYP& M = plan.PEDITMAX;
    M = P;
    M.umlaufzeit = plan.MaxUmlauf;
    for (int32_t* x : {&M.anforderzeit1, &M.anforderzeit2, &M.weiterzeit1, &M.weiterzeit2, &M.ezp, &M.azp,
                       &M.syncp1, &M.syncp2, &M.syncv1, &M.syncv2})
        *x = verschoben(DL, *x);
    for (int32_t& x : M.gsp)
        x = verschoben(DL, x);
    for (int g = 0; g < n; ++g) {
        for (int32_t* feld : {M.gruenvon1, M.gruenbis1, M.gruenvon2, M.gruenbis2, M.gelbblinkv1, M.gelbblinkb1,
                              M.gelbblinkv2, M.gelbblinkb2, M.gelbdauerv1, M.gelbdauerb1, M.gelbdauerv2,
                              M.gelbdauerb2, M.wartepunkt, M.AbfrageAnf1, M.AbfrageAnf2, M.Ziel1, M.Ziel2})
            feld[g] = verschoben(DL, feld[g]);
        for (int k = 0; k < 2; ++k) {
            // The extension time is now part of the cycle, so the points must not count a second
            // time.
            M.Dehnpunkt[k][g] = 0;
            M.Dehnzeit[k][g] = 0;
            M.Verlaenger[k][g] = 0;
        }
    }
}
