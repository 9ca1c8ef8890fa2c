/*
 * Keeps the signal program tables and the routines that default, repair and compare their records.
 * DefPD writes the default state into one slot of PD, and TestDefPD recognises that state through
 * pointsClear and groupAtDefaults, so a default changed on one side has to be changed on the
 * other. zwangallrot and zwangmin are defaulted with the rest but compared by TestDefZwangsumlauf
 * instead. CheckPD works on the record it is handed, not on PD.
 */
#include "model/SignalPrograms.h"

#include "model/ControllerTypes.h"
#include "model/GeneralData.h"

#include <algorithm>
#include <iterator>

PD_TYP PD[12];
PD_TYP PE_A[12];
PD_TYP PE_AV[12];
PD_TYP PEDIT;
ST32 PROGBEZ[12];

namespace {

// T is deduced from both the array and the value, so the two types must match exactly: a byte
// array needs uint8_t(0), a plain 0 does not compile.
template <typename T, std::size_t N>
void setAll(T (&values)[N], T value)
{
    std::fill(std::begin(values), std::end(values), value);
}

template <typename T, std::size_t N>
bool allAre(const T (&values)[N], T value)
{
    return std::all_of(std::begin(values), std::end(values), [value](T v) { return v == value; });
}

bool pointsClear(const PD_TYP& pd)
{
    return pd.anforderzeit1 == 0 && pd.anforderzeit2 == 0 && pd.weiterzeit1 == 0 && pd.weiterzeit2 == 0
        && pd.ezp == 0 && pd.azp == 0 && allAre(pd.gsp, 0) && pd.syncp1 == 0 && pd.syncp2 == 0
        && pd.syncv1 == 0 && pd.syncv2 == 0;
}

bool groupAtDefaults(const PD_TYP& pd, int g)
{
    // Listing the arrays by pointer lets one loop compare all the second values of group g
    // (0..31); the first nonzero one settles the answer.
    const int32_t* const times[] = {
        pd.gruenvon1,   pd.gruenvon2,   pd.gruenbis1,   pd.gruenbis2,   pd.gelbblinkv1,   pd.gelbblinkv2,
        pd.gelbblinkb1, pd.gelbblinkb2, pd.gelbdauerv1, pd.gelbdauerv2, pd.gelbdauerb1,  pd.gelbdauerb2,
        pd.wartepunkt,  pd.Dehnpunkt[0], pd.Dehnpunkt[1], pd.Dehnzeit[0], pd.Dehnzeit[1], pd.Verlaenger[0],
        pd.Verlaenger[1], pd.AbfrageAnf1, pd.AbfrageAnf2, pd.Ziel1,     pd.Ziel2,
    };
    for (const int32_t* field : times) {
        if (field[g] != 0)
            return false;
    }
    // Exact bytes: a permanent demand of 2 would read as true but is not what defaults write.
    return pd.daueranforderung[g] == 1 && pd.BlOhneAnf[g] == 1 && pd.verlueDehn[g] == 0 && pd.Wartesignal[g] == 0
        && pd.Gr1Dunkel[g] == 0 && pd.Gr2Dunkel[g] == 0;
}

} // namespace

int UmlaufzeitBegrenzt(const PD_TYP& P)
{
    // A cycle time of -5 gives 0 and 1200 gives 999; the record itself stays as it is.
    return std::clamp(P.umlaufzeit, int32_t(0), UmlaufzeitMax);
}

namespace {

bool pruefeSekunden(int32_t* values, int n)
{
    bool r = false;
    // The |= runs the check for each element even after a repair; a short-circuiting || would
    // leave the later values unrepaired.
    for (int i = 0; i < n; ++i)
        r |= PruefeLong(&values[i], 0, UmlaufzeitMax, 0);
    return r;
}

bool pruefeFlags(uint8_t* values, int n)
{
    bool r = false;
    for (int i = 0; i < n; ++i)
        r |= PruefeBool(&values[i], false);
    return r;
}

} // namespace

bool CheckPD(PD_TYP& P, int slot)
{
    // Overwriting the number does not count as a repair, so a record with a different number alone
    // still returns false.
    P.lfnummer = slot + 1;
    bool r = PruefeLong(&P.umlaufzeit, 0, UmlaufzeitMax, 0);
    for (int32_t* v : {&P.anforderzeit1, &P.anforderzeit2, &P.weiterzeit1, &P.weiterzeit2, &P.ezp, &P.azp,
                       &P.zwangmin, &P.syncp1, &P.syncp2, &P.syncv1, &P.syncv2})
        r |= PruefeLong(v, 0, UmlaufzeitMax, 0);
    r |= pruefeSekunden(P.gsp, 6);
    r |= PruefeBool(&P.NAnf, false);
    r |= PruefeBool(&P.festzeitprog, false);
    r |= PruefeBool(&P.zwangallrot, false);
    for (int32_t* a : {P.gruenvon1, P.gruenvon2, P.gruenbis1, P.gruenbis2, P.gelbblinkv1, P.gelbblinkv2,
                       P.gelbblinkb1, P.gelbblinkb2, P.gelbdauerv1, P.gelbdauerv2, P.gelbdauerb1, P.gelbdauerb2,
                       P.wartepunkt, P.AbfrageAnf1, P.AbfrageAnf2, P.Ziel1, P.Ziel2, P.Dehnpunkt[0], P.Dehnpunkt[1],
                       P.Dehnzeit[0], P.Dehnzeit[1], P.Verlaenger[0], P.Verlaenger[1]})
        r |= pruefeSekunden(a, 32);
    for (uint8_t* a : {P.xrotueber, P.BlOhneAnf, P.Wartesignal, P.Gr1Dunkel, P.Gr2Dunkel})
        r |= pruefeFlags(a, 32);
    // The fallback is 0, not the 1 that DefPD writes: a stored 2 or -1 ends up as no permanent
    // demand.
    for (int8_t& v : P.daueranforderung) {
        if (v != 0 && v != 1) {
            v = 0;
            r = true;
        }
    }
    // Two bits allow 0 to 3. A value such as 5 is replaced by 0 as a whole; its low bits are not
    // kept.
    for (int8_t& v : P.verlueDehn) {
        if (v < 0 || v > 3) {
            v = 0;
            r = true;
        }
    }
    return r;
}

// p is the 0-based slot and is not checked, so the caller must keep it within 0..11.
void DefPD(int p)
{
    PD_TYP& pd = PD[p];
    pd.lfnummer = p + 1;
    pd.umlaufzeit = 0;
    pd.anforderzeit1 = 0;
    pd.anforderzeit2 = 0;
    pd.weiterzeit1 = 0;
    pd.weiterzeit2 = 0;
    pd.ezp = 0;
    pd.azp = 0;
    setAll(pd.gsp, 0);
    pd.NAnf = 1;
    pd.festzeitprog = 1;
    pd.zwangallrot = 1;
    pd.zwangmin = 5;
    pd.syncp1 = 0;
    pd.syncp2 = 0;
    pd.syncv1 = 0;
    pd.syncv2 = 0;
    for (int32_t* field : {pd.gruenvon1, pd.gruenvon2, pd.gruenbis1, pd.gruenbis2, pd.gelbblinkv1, pd.gelbblinkv2,
                           pd.gelbblinkb1, pd.gelbblinkb2, pd.gelbdauerv1, pd.gelbdauerv2, pd.gelbdauerb1,
                           pd.gelbdauerb2, pd.wartepunkt, pd.AbfrageAnf1, pd.AbfrageAnf2, pd.Ziel1, pd.Ziel2})
        std::fill_n(field, 32, 0);
    setAll(pd.xrotueber, uint8_t(0));
    setAll(pd.daueranforderung, int8_t(1));
    setAll(pd.BlOhneAnf, uint8_t(1));
    // These are two-dimensional, [2][32], which setAll cannot take because its element type would
    // be an array.
    RecordImage::zero(pd.Dehnpunkt);
    RecordImage::zero(pd.Dehnzeit);
    RecordImage::zero(pd.Verlaenger);
    setAll(pd.verlueDehn, int8_t(0));
    setAll(pd.Wartesignal, uint8_t(0));
    setAll(pd.Gr1Dunkel, uint8_t(0));
    setAll(pd.Gr2Dunkel, uint8_t(0));
    setAll(pd.Reserve, 0);
}

void DefPD_All()
{
    for (int p = 0; p < 12; ++p)
        DefPD(p);
}

bool TestDefPD(int p)
{
    const PD_TYP& pd = PD[p];
    // DefPD writes 0, but a program that merely carries the default cycle time also counts as
    // untouched.
    if (pd.umlaufzeit != 0 && pd.umlaufzeit != GetDefUmlauf())
        return false;
    if (!pointsClear(pd))
        return false;
    if (pd.NAnf != 1 || pd.festzeitprog != 1)
        return false;
    for (int g = 0; g < 32; ++g) {
        if (!groupAtDefaults(pd, g))
            return false;
    }
    return true;
}

// With all false, programs that programmFreigegeben rejects are skipped, so data in them does not
// change the result.
bool TestDefPD_All(bool all)
{
    for (int p = 0; p < 12; ++p) {
        if ((all || programmFreigegeben(p)) && !TestDefPD(p))
            return false;
    }
    return true;
}

// Looks at all twelve programs, released or not; a single deviating record gives false.
bool TestDefZwangsumlauf()
{
    return std::all_of(std::begin(PD), std::end(PD),
                       [](const PD_TYP& pd) { return pd.zwangallrot == 1 && pd.zwangmin == 5; });
}

void DefProgBez()
{
    RecordImage::blanks(PROGBEZ);
}
