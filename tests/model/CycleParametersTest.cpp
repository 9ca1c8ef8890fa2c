#include "DataSetFixture.h"

#include "model/CycleParameters.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/SignalPrograms.h"

#include <gtest/gtest.h>

namespace {

// Intergreen from clearing group c to entering group e (1-based) in program 1's matrix.
void setIntergreen(int c, int e, int32_t seconds)
{
    ZWI[0][e - 1][c - 1] = seconds;
}

struct Green {
    int32_t from;
    int32_t to;
};

Green green(const PD_TYP& pd, int group)
{
    return {pd.gruenvon1[group - 1], pd.gruenbis1[group - 1]};
}

class CycleParameters : public kvtest::DataSetTest {
protected:
    void release(int program)
    {
        AD.ProgDa[program - 1] = 1;
    }
};

} // namespace

TEST_F(CycleParameters, FixedTimeProgramFollowsTheChosenCycleAndGreens)
{
    BPARMS[0].Gr1 = 30;
    BPARMS[0].Gr2 = 20;
    BPARMS[0].TUmW = 60;
    setIntergreen(1, 2, 5);
    setIntergreen(2, 1, 7); // not used by a fixed-time program

    ProgrammeErzeugen(1);

    const PD_TYP& pd = PD[0];
    EXPECT_EQ(pd.umlaufzeit, 60);
    EXPECT_EQ(green(pd, 1).from, 1);
    EXPECT_EQ(green(pd, 1).to, 31);
    EXPECT_EQ(green(pd, 2).from, 36);
    EXPECT_EQ(green(pd, 2).to, 56);
    EXPECT_EQ(pd.Dehnpunkt[0][0], 0) << "fixed time has no extension points";
}

TEST_F(CycleParameters, VehicleActuatedProgramRunsOnMinimumGreensWithExtensionPoints)
{
    SigGrpStamm[0].MinGr = 5;
    SigGrpStamm[1].MinGr = 6;
    BPARMS[0].Gr1 = 25;
    BPARMS[0].Gr2 = 16;
    BPARMS[0].TUmW = 90; // not used by a vehicle-actuated program
    setIntergreen(1, 2, 4);
    setIntergreen(2, 1, 3);

    ProgrammeErzeugen(0);

    const PD_TYP& pd = PD[0];
    EXPECT_EQ(pd.umlaufzeit, 18);
    EXPECT_EQ(green(pd, 1).from, 1);
    EXPECT_EQ(green(pd, 1).to, 6);
    EXPECT_EQ(green(pd, 2).from, 10);
    EXPECT_EQ(green(pd, 2).to, 16);
    EXPECT_EQ(pd.Dehnpunkt[0][0], 5);
    EXPECT_EQ(pd.Dehnzeit[0][0], 20);
    EXPECT_EQ(pd.Verlaenger[0][0], 5);
    EXPECT_EQ(pd.Dehnpunkt[0][1], 15);
    EXPECT_EQ(pd.Dehnzeit[0][1], 10);
    EXPECT_EQ(pd.Verlaenger[0][1], 5);
    EXPECT_EQ(pd.Dehnpunkt[1][0], 0) << "only extension point 1 is set";
}

TEST_F(CycleParameters, AnIntergreenOf1000CountsAsZeroSeconds)
{
    SigGrpStamm[0].MinGr = 5;
    SigGrpStamm[1].MinGr = 6;
    BPARMS[0].Gr1 = 5;
    setIntergreen(1, 2, ZwiNullSekunden);
    setIntergreen(2, 1, ZwiNullSekunden);

    ProgrammeErzeugen(0);
    EXPECT_EQ(PD[0].umlaufzeit, 11);
    EXPECT_EQ(green(PD[0], 2).from, 6);

    BPARMS[0].Gr1 = 30;
    BPARMS[0].Gr2 = 20;
    ProgrammeErzeugen(1);
    EXPECT_EQ(green(PD[0], 2).from, 31);
    EXPECT_EQ(green(PD[0], 2).to, 51);
}

TEST_F(CycleParameters, OnlyReleasedProgramsWithParametersAreWritten)
{
    release(2);
    release(3);
    BPARMS[2].Gr1 = 10; // program 3: released, parameters set
    BPARMS[2].TUmW = 40;
    BPARMS[4].Gr1 = 10; // program 5: parameters set, not released
    BPARMS[4].TUmW = 40;
    PD[5].gruenvon1[9] = 7; // program 6: earlier data, to be reset
    setIntergreen(1, 2, 3);
    ZWI[2][1][0] = 9; // program 3's own slot is never consulted

    ProgrammeErzeugen(1);

    EXPECT_EQ(PD[2].umlaufzeit, 40);
    EXPECT_EQ(green(PD[2], 2).from, 14);
    for (int p : {0, 1, 3, 4, 5, 11})
        EXPECT_TRUE(TestDefPD(p)) << "program " << p + 1;
    EXPECT_EQ(PD[5].gruenvon1[9], 0);
}

TEST_F(CycleParameters, TestDefAutoUmlaufComparesTheComputedCycleAsAFloat)
{
    EXPECT_TRUE(TestDefAutoUmlauf(0));
    BPARMS[0].Reserve[15] = 3;
    EXPECT_TRUE(TestDefAutoUmlauf(0)) << "reserve is not tested";
    BPARMS[0].TUmR = 0.5f;
    EXPECT_FALSE(TestDefAutoUmlauf(0));
    Def_BPARMSp(0);
    BPARMS[0].qsi = 1499;
    EXPECT_FALSE(TestDefAutoUmlauf(0));
}

TEST_F(CycleParameters, TestDefAutoUmlaufAllFollowsTheReleases)
{
    BPARMS[8].q1 = 400;
    EXPECT_TRUE(TestDefAutoUmlauf_All(false));
    EXPECT_FALSE(TestDefAutoUmlauf_All(true));
    release(9);
    EXPECT_FALSE(TestDefAutoUmlauf_All(false));
}
