/*
 * Checks how CreateDehnList turns a program with extension points into its maximum plan. The
 * program goes in through P; the extensions per second, their running offsets, the sums and a
 * stretched copy of the program come back in plan. The fixture keeps two groups active through the
 * global AD, which the calculation shares with other tests.
 */
#include "model/GeneralData.h"
#include "model/RecordImage.h"
#include "plan/MaxPlan.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Cycle 60, two active groups; group 1 green 10 .. 20.
class MaxPlanTest : public testing::Test {
protected:
    void SetUp() override
    {
        RecordImage::zero(P);
        // AD outlives the test, so its group count is kept before being overwritten, and TearDown
        // puts it back.
        gruppen = AD.phasenzahl;
        AD.phasenzahl = 2;
        P.umlaufzeit = 60;
        P.gruenvon1[0] = 10;
        P.gruenbis1[0] = 20;
    }
    void TearDown() override { AD.phasenzahl = gruppen; }

    void dehn(int g, int k, int t, int zeit)
    {
        P.Dehnpunkt[k][g] = t;
        P.Dehnzeit[k][g] = zeit;
    }

    PD_TYP P;
    std::unique_ptr<TMaxPlan> plan = std::make_unique<TMaxPlan>();
    int32_t gruppen = 0;
};

} // namespace

TEST_F(MaxPlanTest, AnExtensionStretchesEveryLaterTimePoint)
{
    dehn(0, 0, 15, 8);
    P.wartepunkt[1] = 15;
    P.Ziel1[1] = 30;
    P.Verlaenger[0][0] = 3;
    CreateDehnList(P, *plan);
    EXPECT_EQ(plan->DL.List[15], 8);
    // An offset sums the extensions before its second: 0 at 15, 8 from 16 on. The green end at 20
    // therefore becomes 28.
    EXPECT_EQ(plan->DL.Offset[15], 0);
    EXPECT_EQ(plan->DL.Offset[16], 8);
    EXPECT_EQ(plan->DL.Offset[60], 8);
    EXPECT_EQ(plan->MinUmlauf, 60);
    EXPECT_EQ(plan->SummDehn, 8);
    EXPECT_EQ(plan->MaxUmlauf, 68);
    const PD_TYP& M = plan->PEDITMAX;
    EXPECT_EQ(M.umlaufzeit, 68);
    EXPECT_EQ(M.gruenvon1[0], 10);
    EXPECT_EQ(M.gruenbis1[0], 28);
    EXPECT_EQ(M.wartepunkt[1], 15) << "a point at the extension second stays";
    EXPECT_EQ(M.Ziel1[1], 38);
    EXPECT_EQ(M.gruenvon2[0], 0) << "a 0 stays 0";
    EXPECT_EQ(M.Dehnpunkt[0][0], 0);
    EXPECT_EQ(M.Dehnzeit[0][0], 0);
    EXPECT_EQ(M.Verlaenger[0][0], 0);
}

TEST_F(MaxPlanTest, WhichPointsStretchThePlan)
{
    struct Case {
        const char* name;
        int t2, zeit2, verlue;
        int summe;
    };
    const Case cases[] = {
        {"two points at one second: the larger only", 15, 5, 0, 8},
        {"two points at different seconds add up", 30, 5, 0, 13},
        {"a point extending beyond its time does not stretch", 30, 5, 2, 8},
        {"the cycle end stretches from second 1 on", 60, 4, 0, 12},
    };
    // P and plan carry over between rows, so each call must start its list afresh: the second row
    // gives 13, not 8 + 13.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dehn(0, 0, 15, 8);
        dehn(1, 1, c.t2, c.zeit2);
        P.verlueDehn[1] = int8_t(c.verlue);
        CreateDehnList(P, *plan);
        EXPECT_EQ(plan->SummDehn, c.summe);
        EXPECT_EQ(plan->MaxUmlauf, 60 + c.summe);
    }
    // Still the last row's result: second 60 is filed as second 0, so the green start moves from
    // 10 to 14.
    EXPECT_EQ(plan->DL.List[0], 4);
    EXPECT_EQ(plan->DL.Offset[1], 4);
    EXPECT_EQ(plan->PEDITMAX.gruenvon1[0], 14);
}

TEST_F(MaxPlanTest, AnIndividualPlanCountsOnlyTheChosenGroups)
{
    dehn(0, 0, 15, 8);
    dehn(1, 0, 30, 5);
    bool groups[32] = {};
    groups[1] = true;
    CreateDehnList(P, *plan, groups);
    // The 8 s of group 1 are ignored, and its green end at 20 lies before the remaining extension
    // at 30.
    EXPECT_EQ(plan->SummDehn, 5);
    EXPECT_EQ(plan->PEDITMAX.gruenbis1[0], 20);
}

TEST_F(MaxPlanTest, WithoutExtensionPointsTheMaximumPlanIsTheProgram)
{
    CreateDehnList(P, *plan);
    EXPECT_EQ(plan->SummDehn, 0);
    EXPECT_EQ(plan->MaxUmlauf, 60);
    EXPECT_EQ(std::memcmp(&plan->PEDITMAX, &P, sizeof P), 0);
}
