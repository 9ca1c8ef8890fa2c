/*
 * Keeps the cycle parameters of the twelve programs in BPARMS and generates the signal programs in
 * PD from them, for groups 1 and 2. A parameter record still at its defaults counts as having no
 * data and generates nothing. The intergreens come from ZWI and the minimum greens from
 * SigGrpStamm, so both must be filled before ProgrammeErzeugen runs.
 */
#include "model/CycleParameters.h"

#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/SignalPrograms.h"

#include <algorithm>
#include <iterator>

PARM_TYP BPARMS[12];

namespace {

constexpr int32_t defaultSaturationFlow = 1500;
constexpr int32_t generatedTimeGap = 5;

constexpr int group1 = 0;
constexpr int group2 = 1;

// Group 1 turns green at second 1; group 2 follows after the intergreen from group 1.
void setGreens(PD_TYP& pd, int32_t green1, int32_t green2, int32_t z21)
{
    // With greens of 20 and 15 and an intergreen of 5, group 1 runs from 1 to 21 and group 2 from
    // 26 to 41.
    pd.gruenvon1[group1] = 1;
    pd.gruenbis1[group1] = green1 + 1;
    pd.gruenvon1[group2] = green1 + 1 + z21;
    pd.gruenbis1[group2] = green1 + 1 + z21 + green2;
}

// One second before the end of the minimum green, extended by what the chosen green adds.
void setExtension(PD_TYP& pd, int g, int32_t extension)
{
    pd.Dehnpunkt[0][g] = pd.gruenbis1[g] - 1;
    pd.Dehnzeit[0][g] = extension;
    pd.Verlaenger[0][g] = generatedTimeGap;
}

void generate(int p, bool festzeit)
{
    const PARM_TYP& parm = BPARMS[p];
    PD_TYP& pd = PD[p];
    // Only program 1's matrix is consulted, whatever the program.
    const int32_t z21 = GetZwiZeit(ZWI[0][group2][group1]);
    const int32_t z12 = GetZwiZeit(ZWI[0][group1][group2]);
    if (festzeit) {
        pd.umlaufzeit = parm.TUmW;
        setGreens(pd, parm.Gr1, parm.Gr2, z21);
        return;
    }
    const int32_t minGr1 = SigGrpStamm[group1].MinGr;
    const int32_t minGr2 = SigGrpStamm[group2].MinGr;
    setGreens(pd, minGr1, minGr2, z21);
    // Minimum greens of 10 and 8 with intergreens of 5 and 6 give a cycle of 29: group 2 ends at
    // 24, and 6 seconds later, at 30, second 1 of the next cycle begins. The extensions are not
    // counted in.
    pd.umlaufzeit = minGr1 + minGr2 + z21 + z12;
    setExtension(pd, group1, parm.Gr1 - minGr1);
    setExtension(pd, group2, parm.Gr2 - minGr2);
}

} // namespace

void DefParm(PARM_TYP& parm)
{
    parm.q1 = 0;
    parm.q2 = 0;
    parm.qs1 = defaultSaturationFlow;
    parm.qs2 = defaultSaturationFlow;
    parm.qsi = defaultSaturationFlow;
    parm.TUmR = 0.0f;
    parm.TUmW = 0;
    parm.Gr1 = 0;
    parm.Gr2 = 0;
    std::fill(std::begin(parm.Reserve), std::end(parm.Reserve), 0);
}

void Def_BPARMSp(int p) { DefParm(BPARMS[p]); }

void Def_BPARMS()
{
    for (int p = 0; p < 12; ++p)
        Def_BPARMSp(p);
}

bool TestDefParm(const PARM_TYP& parm)
{
    // Must name the same defaults as DefParm; if the two drift apart, a freshly reset record would
    // count as holding data.
    return parm.q1 == 0 && parm.q2 == 0 && parm.qs1 == defaultSaturationFlow && parm.qs2 == defaultSaturationFlow
        && parm.qsi == defaultSaturationFlow && parm.TUmR == 0.0f && parm.TUmW == 0 && parm.Gr1 == 0
        && parm.Gr2 == 0;
}

bool TestDefAutoUmlauf(int p) { return TestDefParm(BPARMS[p]); }

bool TestDefAutoUmlauf_All(bool all)
{
    for (int p = 0; p < 12; ++p) {
        if ((all || programmFreigegeben(p)) && !TestDefAutoUmlauf(p))
            return false;
    }
    return true;
}

void ProgrammeErzeugen(int wahl)
{
    // Resets every program first, so one that is not released or has no parameters ends up at the
    // default instead of keeping its old content.
    DefPD_All();
    for (int p = 0; p < 12; ++p) {
        if (programmFreigegeben(p) && !TestDefAutoUmlauf(p))
            generate(p, wahl != 0);
    }
}
