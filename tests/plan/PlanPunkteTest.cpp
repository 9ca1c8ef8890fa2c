/*
 * Tests the rules for single points in a signal program: which seconds are barred for a program
 * change point, which points lie beyond the cycle time, and which group points are cleared when
 * the cycle gets shorter. Each test fills the zeroed plan P, and the global AD supplies the number
 * of groups in use.
 */
#include "model/GeneralData.h"
#include "model/RecordImage.h"
#include "model/SignalPrograms.h"
#include "plan/PlanPunkte.h"

#include <gtest/gtest.h>

namespace {

class PlanPunkteTest : public testing::Test {
protected:
    void SetUp() override
    {
        RecordImage::zero(P);
        RecordImage::zero(AD);
        // Group indices 0 and 1 are in use; the clearing must leave index 2 alone.
        AD.phasenzahl = 2;
        P.umlaufzeit = 60;
    }
    PD_TYP P{};
};

TEST_F(PlanPunkteTest, ProgramChangePointPlacement)
{
    struct Case {
        const char* name;
        // index picks the change point being placed (0 GSP, 1 GSP2, 2 GSP3) and t is the second
        // tried. The second after the delay is barred, wrapped at the cycle end: delay 19 bars 20,
        // 59 bars 0 and 60 bars 1, but only while sync point 1 is set.
        int gsp0, gsp2, syn1, syncv1, index, t;
        bool gesperrt;
    } cases[] = {
        {"GSP2 on GSP", 10, 30, 0, 0, 1, 10, true},
        {"GSP2 on GSP3", 10, 30, 0, 0, 1, 30, true},
        {"GSP3 on its own second", 10, 30, 0, 0, 2, 30, false},
        {"GSP on GSP3", 10, 30, 0, 0, 0, 30, true},
        {"GSP on its own second", 10, 30, 0, 0, 0, 10, false},
        {"GSP2 at the cycle end with GSP at 0", 0, 0, 0, 0, 1, 60, true},
        {"GSP2 at the cycle end with GSP set", 10, 0, 0, 0, 1, 60, false},
        {"GSP2 at second 0 removes it", 0, 0, 0, 0, 1, 0, false},
        {"GSP2 free second", 10, 30, 0, 0, 1, 20, false},
        {"right after the delay of sync point 1", 10, 0, 5, 19, 0, 20, true},
        {"delay without its sync point", 10, 0, 0, 19, 0, 20, false},
        {"one second later", 10, 0, 5, 19, 0, 21, false},
        {"second 0 after a delay at the last second", 10, 0, 5, 59, 0, 0, true},
        {"second 1 after a delay at the cycle end", 10, 0, 5, 60, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        P.gsp[0] = c.gsp0;
        P.gsp[2] = c.gsp2;
        P.anforderzeit1 = c.syn1;
        P.syncv1 = c.syncv1;
        EXPECT_EQ(CheckGSP(&P, c.index, c.t), c.gesperrt);
    }
}

TEST_F(PlanPunkteTest, PointsBeyondTheCycle)
{
    P.syncp1 = 60;
    P.gsp[3] = 99; // GSP2 .. GSP6 are not tested
    EXPECT_FALSE(GrUmlaufFehler(&P).irgendeiner()) << "a point at the cycle time is allowed";
    P.syncp1 = 61;
    P.syncv2 = 70;
    const PunkteHinterUmlauf f = GrUmlaufFehler(&P);
    EXPECT_TRUE(f.syncp1);
    EXPECT_TRUE(f.syncv2);
    EXPECT_FALSE(f.syncp2 || f.ezp || f.syn1);
}

TEST_F(PlanPunkteTest, ShorterCycleClearsTheGroupPointsBehindIt)
{
    P.umlaufzeit = 50;
    P.Dehnpunkt[0][0] = 55;
    P.Dehnzeit[0][0] = 4;
    P.Verlaenger[0][0] = 6;
    P.Dehnpunkt[1][0] = 50;
    P.Dehnzeit[1][0] = 3;
    // Bit 0 belongs to Dehnpunkt[0][0] and bit 1 to Dehnpunkt[1][0], so clearing the first point
    // turns 3 into 2.
    P.verlueDehn[0] = 3;
    P.wartepunkt[0] = 51;
    P.Ziel2[1] = 49;
    P.AbfrageAnf1[1] = 58;
    P.wartepunkt[2] = 58; // not a group in use
    EXPECT_TRUE(ClWDHinterUmlauf(&P));
    EXPECT_EQ(P.Dehnpunkt[0][0], 0);
    EXPECT_EQ(P.Dehnzeit[0][0], 0);
    EXPECT_EQ(P.Verlaenger[0][0], 0);
    EXPECT_EQ(P.verlueDehn[0], 2) << "only the cleared point's flag goes";
    EXPECT_EQ(P.Dehnpunkt[1][0], 50) << "exactly at the new cycle stays";
    EXPECT_EQ(P.Dehnzeit[1][0], 3);
    EXPECT_EQ(P.wartepunkt[0], 0);
    EXPECT_EQ(P.AbfrageAnf1[1], 0);
    EXPECT_EQ(P.Ziel2[1], 49);
    EXPECT_EQ(P.wartepunkt[2], 58);
    // The return value tells whether something was cleared, so a second run answers false.
    EXPECT_FALSE(ClWDHinterUmlauf(&P)) << "nothing left to clear";
}

} // namespace
