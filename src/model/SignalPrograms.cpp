#include "model/SignalPrograms.h"

#include "common/ControllerTypes.h"
#include "model/GeneralData.h"

#include <algorithm>
#include <iterator>

PD_TYP PD[12];
PD_TYP PE_A[12];
PD_TYP PE_AV[12];
PD_TYP PEDIT;
ST32 PROGBEZ[12];

namespace {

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
    return std::clamp(P.umlaufzeit, int32_t(0), UmlaufzeitMax);
}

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

bool TestDefPD_All(bool all)
{
    for (int p = 0; p < 12; ++p) {
        if ((all || programmFreigegeben(p)) && !TestDefPD(p))
            return false;
    }
    return true;
}

bool TestDefZwangsumlauf()
{
    return std::all_of(std::begin(PD), std::end(PD),
                       [](const PD_TYP& pd) { return pd.zwangallrot == 1 && pd.zwangmin == 5; });
}

void DefProgBez()
{
    RecordImage::blanks(PROGBEZ);
}
