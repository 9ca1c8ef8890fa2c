/*
 * Plain arithmetic on cycle seconds, without any state. An interval whose end lies below its start
 * runs through the cycle end and is tested as two parts joined by "or".
 */
#include "plan/PlanIntervals.h"

#include "model/SignalPrograms.h"

#include <cstdint>

namespace {

// Times from a file can be anything: the sums are taken wide and brought back in range.
int narrow(int64_t v)
{
    if (v > INT32_MAX)
        return INT32_MAX;
    if (v < INT32_MIN)
        return INT32_MIN;
    return int(v);
}

} // namespace

// With a cycle of 90, -5 becomes 85, 95 becomes 5 and 90 stays. At most one cycle is moved, so 200
// gives 110.
int TestUmlauf(const PD_TYP* P, int t)
{
    const int64_t C = P->umlaufzeit;
    if (t < 0)
        return narrow(t + C);
    if (t > C)
        return narrow(t - C);
    return t;
}

int TestUmlauf0(const PD_TYP* P, int t)
{
    const int64_t C = P->umlaufzeit;
    if (t < 0)
        return narrow(t + C);
    if (t >= C)
        return narrow(t - C);
    return t;
}

bool TGr(int v, int b, int t)
{
    if (b > v)
        return v <= t && t < b;
    return t >= v || t < b;
}

bool TGribz(int v, int b, int t)
{
    if (b > v)
        return v <= t && t <= b;
    return t >= v || t <= b;
}

bool Ueberlapp(int Z1Von, int Z1Bis, int Z2Von, int Z2Bis)
{
    if (Z1Von == Z1Bis || Z2Von == Z2Bis)
        return false;
    const bool ersterUeberEnde = Z1Bis < Z1Von;
    const bool zweiterUeberEnde = Z2Bis < Z2Von;
    // Both hold the last second before the cycle end, so they share it.
    if (ersterUeberEnde && zweiterUeberEnde)
        return true;
    // 80 to 10 and 5 to 20 overlap because 5 is below 10.
    if (ersterUeberEnde)
        return Z1Von < Z2Bis || Z2Von < Z1Bis;
    if (zweiterUeberEnde)
        return Z2Von < Z1Bis || Z1Von < Z2Bis;
    return Z2Von < Z1Bis && Z1Von < Z2Bis;
}
