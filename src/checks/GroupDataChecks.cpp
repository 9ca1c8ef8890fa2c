/*
 * Decides whether a signal group still carries data in the programs, and clears that data. The
 * functions work directly on the global PD or on the switch program table the caller passes, so a
 * clearing takes effect at once. Tables of member pointers let tests and clearings walk the same
 * arrays. The group index goes unchecked into arrays of 32, so callers must pass 0 to 31.
 */
#include "checks/GroupDataChecks.h"

#include "model/SignalPrograms.h"

#include <cstdint>

namespace {

using PdGroupField = int32_t (PD_TYP::*)[32];
using PdPointField = int32_t (PD_TYP::*)[2][32];

// Arrays with one value per group whose default is 0. An array entered here is both tested by
// groupUsed and cleared by LoescheGruppeProg.
constexpr PdGroupField kPdTimes[] = {
    &PD_TYP::gruenvon1,   &PD_TYP::gruenvon2,   &PD_TYP::gruenbis1,   &PD_TYP::gruenbis2,   &PD_TYP::gelbblinkv1,
    &PD_TYP::gelbblinkv2, &PD_TYP::gelbblinkb1, &PD_TYP::gelbblinkb2, &PD_TYP::gelbdauerv1, &PD_TYP::gelbdauerv2,
    &PD_TYP::gelbdauerb1, &PD_TYP::gelbdauerb2, &PD_TYP::wartepunkt,  &PD_TYP::AbfrageAnf1, &PD_TYP::AbfrageAnf2,
    &PD_TYP::Ziel1,       &PD_TYP::Ziel2,
};

constexpr PdPointField kPdPoints[] = {&PD_TYP::Dehnpunkt, &PD_TYP::Dehnzeit, &PD_TYP::Verlaenger};


// A zeroed record counts as used, since a group at its defaults has daueranforderung 1 and a
// BlOhneAnf other than 0.
bool groupUsed(const PD_TYP& pd, int g)
{
    for (PdGroupField f : kPdTimes) {
        if ((pd.*f)[g] != 0)
            return true;
    }
    for (PdPointField f : kPdPoints) {
        if ((pd.*f)[0][g] != 0 || (pd.*f)[1][g] != 0)
            return true;
    }
    // Exactly 1: a stored 2 is no default either.
    if (pd.daueranforderung[g] != 1 || pd.BlOhneAnf[g] == 0)
        return true;
    if (pd.verlueDehn[g] != 0)
        return true;
    return pd.Wartesignal[g] != 0 || pd.Gr1Dunkel[g] != 0 || pd.Gr2Dunkel[g] != 0;
}

} // namespace

bool TestGruppeProg(int g)
{
    for (const PD_TYP& pd : PD) {
        if (groupUsed(pd, g))
            return true;
    }
    return false;
}

void LoescheGruppeProg(int g)
{
    for (PD_TYP& pd : PD) {
        for (PdGroupField f : kPdTimes)
            (pd.*f)[g] = 0;
        for (PdPointField f : kPdPoints) {
            (pd.*f)[0][g] = 0;
            (pd.*f)[1][g] = 0;
        }
        pd.xrotueber[g] = 0;
        // These two rest at 1; with 0 groupUsed would report the group as used right after its
        // removal.
        pd.daueranforderung[g] = 1;
        pd.BlOhneAnf[g] = 1;
        pd.verlueDehn[g] = 0;
        pd.Wartesignal[g] = 0;
        pd.Gr1Dunkel[g] = 0;
        pd.Gr2Dunkel[g] = 0;
    }
}

bool TestEAGruppeSchritt(const EAS_TYP (&table)[12][3], int g)
{
    for (const auto& program : table) {
        for (const EAS_TYP& step : program) {
            if (step.rotan[g] != 0 || step.gelban[g] != 0 || step.gruenan[g] != 0)
                return true;
        }
    }
    return false;
}

void LoescheEAGruppeSchritt(EAS_TYP (&table)[12][3], int g)
{
    for (auto& program : table) {
        for (EAS_TYP& step : program) {
            step.rotan[g] = 0;
            step.gelban[g] = 0;
            step.gruenan[g] = 0;
        }
    }
}

// Adds up instead of stopping at the first value, so 5 and -5 give 0 and the group counts as
// unused.
bool TestEAGruppeProg(const EAP_TYP (&table)[12], int g)
{
    // 64 bits: 336 stored values cannot overflow the sum.
    int64_t sum = 0;
    for (const EAP_TYP& program : table) {
        for (EapGroupField f : kEapArrays)
            sum += (program.*f)[g];
        for (int32_t reserve : program.Reserve[g])
            sum += reserve;
    }
    return sum > 0;
}

void LoescheEAGruppeProg(EAP_TYP (&table)[12], int g)
{
    for (EAP_TYP& program : table) {
        for (EapGroupField f : kEapArrays)
            (program.*f)[g] = 0;
        for (int32_t& reserve : program.Reserve[g])
            reserve = 0;
    }
}
