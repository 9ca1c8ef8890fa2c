/*
 * Checks how a group's data is found in the signal programs, the step tables and the interval
 * tables, and how it is deleted there. Each test writes straight into the global tables, asks
 * whether the group is in use, deletes it and asks again. Neighbouring groups and values shared by
 * all groups must come through the delete unchanged.
 */
#include "../model/DataSetFixture.h"

#include "checks/GroupDataChecks.h"
#include "model/SignalPrograms.h"
#include "model/SwitchPrograms.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

using GroupData = kvtest::DataSetTest;

} // namespace

TEST_F(GroupData, EveryFieldOfAGroupCountsAndTheDeleteClearsIt)
{
    struct Row {
        const char* name;
        std::function<void(PD_TYP& pd, int g)> put;
    };
    // Use means a difference from the defaults, not from 0: setting daueranforderung or BlOhneAnf
    // to 0 already makes the group count as used.
    const Row rows[] = {
        {"green start", [](PD_TYP& pd, int g) { pd.gruenvon2[g] = 3; }},
        {"steady amber end", [](PD_TYP& pd, int g) { pd.gelbdauerb2[g] = 9; }},
        {"wait point", [](PD_TYP& pd, int g) { pd.wartepunkt[g] = 1; }},
        {"permanent demand off", [](PD_TYP& pd, int g) { pd.daueranforderung[g] = 0; }},
        {"permanent demand 2", [](PD_TYP& pd, int g) { pd.daueranforderung[g] = 2; }},
        {"flashing needs demand", [](PD_TYP& pd, int g) { pd.BlOhneAnf[g] = 0; }},
        {"second extension point", [](PD_TYP& pd, int g) { pd.Dehnpunkt[1][g] = 14; }},
        {"extension time", [](PD_TYP& pd, int g) { pd.Dehnzeit[0][g] = 2; }},
        {"prolongation", [](PD_TYP& pd, int g) { pd.Verlaenger[1][g] = 5; }},
        {"demand query", [](PD_TYP& pd, int g) { pd.AbfrageAnf2[g] = 8; }},
        {"target", [](PD_TYP& pd, int g) { pd.Ziel1[g] = 30; }},
        {"extension flags", [](PD_TYP& pd, int g) { pd.verlueDehn[g] = 2; }},
        {"wait signal", [](PD_TYP& pd, int g) { pd.Wartesignal[g] = 1; }},
        {"second green dark", [](PD_TYP& pd, int g) { pd.Gr2Dunkel[g] = 1; }},
    };
    constexpr int g = 17;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Group g + 1 keeps its value from the row before, so all programs go back to their
        // defaults first; the next line shows that defaults alone are no use.
        DefPD_All();
        ASSERT_FALSE(TestGruppeProg(g));
        r.put(PD[8], g);
        r.put(PD[3], g + 1);
        EXPECT_TRUE(TestGruppeProg(g));
        EXPECT_FALSE(TestGruppeProg(g - 1));
        LoescheGruppeProg(g);
        EXPECT_FALSE(TestGruppeProg(g));
        EXPECT_TRUE(TestGruppeProg(g + 1)) << "another group was cleared";
    }
}

TEST_F(GroupData, ReservedFieldsOfAGroupAreNoUseAndStay)
{
    PD[0].xrotueber[5] = 1;
    PD[0].xDunkelvon1[5] = 12;
    PD[11].Reserve[5] = 3;
    EXPECT_FALSE(TestGruppeProg(5));
    LoescheGruppeProg(5);
    // The delete sets xrotueber to 0 although a value there did not count as use, while the other
    // two fields keep theirs.
    EXPECT_EQ(PD[0].xrotueber[5], 0);
    EXPECT_EQ(PD[0].xDunkelvon1[5], 12);
    EXPECT_EQ(PD[11].Reserve[5], 3);
}

TEST_F(GroupData, StepTablesLookAtTheLampsNotTheDurations)
{
    // A step's duration belongs to all groups, so it neither marks a group as used nor changes
    // when one is deleted.
    for (auto& program : AP1_S) {
        for (EAS_TYP& step : program)
            step.dauer = 4;
    }
    EXPECT_FALSE(TestEAGruppeSchritt(AP1_S, 31));
    AP1_S[11][2].gelban[31] = 1;
    AP1_S[0][0].rotan[30] = 1;
    EXPECT_TRUE(TestEAGruppeSchritt(AP1_S, 31));
    EXPECT_FALSE(TestEAGruppeSchritt(EP_S, 31)) << "another table";
    LoescheEAGruppeSchritt(AP1_S, 31);
    EXPECT_FALSE(TestEAGruppeSchritt(AP1_S, 31));
    EXPECT_TRUE(TestEAGruppeSchritt(AP1_S, 30));
    EXPECT_EQ(AP1_S[11][2].dauer, 4);
}

TEST_F(GroupData, IntervalTablesSumTheGroupsValues)
{
    AP2_P[11].AusB[2] = 15; // end of the dark interval in program 12
    EXPECT_TRUE(TestEAGruppeProg(AP2_P, 2));
    EXPECT_FALSE(TestEAGruppeProg(AP2_P, 3));

    // 15 and -15 cancel out across two programs, so the group reads as empty although both cells
    // are filled.
    AP2_P[0].GruenV[2] = -15;
    EXPECT_FALSE(TestEAGruppeProg(AP2_P, 2)) << "a sum of 0 is no data";
    AP2_P[5].Reserve[2][15] = 1;
    EXPECT_TRUE(TestEAGruppeProg(AP2_P, 2)) << "reserves count";

    AP2_P[4].Dauer = 40;
    AP2_P[4].RotB[3] = 6;
    LoescheEAGruppeProg(AP2_P, 2);
    EXPECT_FALSE(TestEAGruppeProg(AP2_P, 2));
    EXPECT_EQ(AP2_P[11].AusB[2], 0);
    EXPECT_EQ(AP2_P[0].GruenV[2], 0);
    EXPECT_EQ(AP2_P[5].Reserve[2][15], 0);
    EXPECT_EQ(AP2_P[4].Dauer, 40);
    EXPECT_TRUE(TestEAGruppeProg(AP2_P, 3));
}

TEST_F(GroupData, LargeValuesDoNotWrapTheSum)
{
    // The first program's two values alone add up to 4294967294, beyond int32_t, where signed
    // overflow is undefined behaviour.
    for (EAP_TYP& program : EP_P) {
        program.GruenV[0] = INT32_MAX;
        program.GruenB[0] = INT32_MAX;
    }
    EXPECT_TRUE(TestEAGruppeProg(EP_P, 0));
}
