#include "model/ControllerTypes.h"
#include "checks/IntergreenFaults.h"
#include "checks/PlanPointChecks.h"
#include "TwoGroupPlan.h"
#include "model/DataSetFixture.h"
#include "model/DetectorRecords.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/SignalPrograms.h"
#include "plan/Licht.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

class PlanPointChecks : public kvtest::TwoGroupPlanTest {
protected:
    PD_TYP* P = &PD[0];
};

} // namespace

TEST_F(PlanPointChecks, TheProgramLooksAsDescribed)
{
    EXPECT_EQ(Licht(P, 0, 4), LichtRotGelb);
    EXPECT_EQ(Licht(P, 0, 17), LichtGelb);
    EXPECT_EQ(Licht(P, 1, 21), LichtRotGelb);
    EXPECT_EQ(Licht(P, 1, 37), LichtGelb);
    EXPECT_TRUE(TestAlleRot(0, 19));
    EXPECT_FALSE(TestAlleRot(0, 10));
    EXPECT_TRUE(TestAlleRot(0, 0)); // group 3 is green but inactive
}

TEST_F(PlanPointChecks, PointsOfInactiveGroupsDoNotCount)
{
    P->Dehnpunkt[0][2] = 7;
    P->Dehnpunkt[1][2] = 7;
    P->wartepunkt[2] = 7;
    P->Ziel1[2] = 7;
    P->Ziel2[2] = 7;
    EXPECT_FALSE(CheckDP1(P, 7) || CheckDP2(P, 7) || CheckWarte(P, 7) || CheckZiel1(P, 7) || CheckZiel2(P, 7));
    P->Dehnpunkt[0][1] = 7;
    P->Dehnpunkt[1][0] = 7;
    P->wartepunkt[1] = 7;
    P->Ziel1[0] = 7;
    P->Ziel2[1] = 7;
    EXPECT_TRUE(CheckDP1(P, 7) && CheckDP2(P, 7) && CheckWarte(P, 7) && CheckZiel1(P, 7) && CheckZiel2(P, 7));
    EXPECT_FALSE(CheckDP1(P, 8));
}

TEST_F(PlanPointChecks, DemandJumpIsForbiddenWhileAGroupShowsAnythingButRed)
{
    EXPECT_TRUE(CheckAnforderZul(P, 10, 0)); // no target: always allowed
    EXPECT_FALSE(CheckAnforderZul(P, 10, 25));
    EXPECT_FALSE(CheckAnforderZul(P, 16, 25)); // amber
    EXPECT_FALSE(CheckAnforderZul(P, 4, 25));  // red-amber
    EXPECT_TRUE(CheckAnforderZul(P, 19, 25));

    // Red with flashing (17) and a group without green that only flashes (16) do not forbid.
    P->gelbblinkv1[0] = 18;
    P->gelbblinkb1[0] = 21;
    ASSERT_EQ(Licht(P, 0, 19), 17);
    EXPECT_TRUE(CheckAnforderZul(P, 19, 25));
    AD.phasenzahl = 3;
    P->gruenbis1[2] = 0; // group 3 loses its green and only flashes
    P->gelbblinkv1[2] = 18;
    P->gelbblinkb1[2] = 21;
    ASSERT_EQ(Licht(P, 2, 19), 16);
    EXPECT_TRUE(CheckAnforderZul(P, 19, 25));

    // Red with permanent amber (9) forbids.
    P->gelbblinkv1[0] = 0;
    P->gelbblinkb1[0] = 0;
    P->gelbdauerv1[0] = 18;
    P->gelbdauerb1[0] = 21;
    ASSERT_EQ(Licht(P, 0, 19), 9);
    EXPECT_FALSE(CheckAnforderZul(P, 19, 25));
}

TEST_F(PlanPointChecks, DemandSecondAtTheCycleEndIsSecondZero)
{
    // Group 1 green from 0 without red-amber: red at second 40 itself, green at 0.
    group(0, 0, 3, 0, 15);
    ASSERT_EQ(Licht(P, 0, 40), LichtRot);
    EXPECT_FALSE(CheckAnforderZul(P, 40, 25));
    EXPECT_TRUE(CheckAnfZiel1(P, 10, 40)); // target 40 is read as 0: both green
    EXPECT_FALSE(CheckAnfZiel1(P, 40, 10)); // the query second is used unchanged
}

TEST_F(PlanPointChecks, DemandTargetMustShowTheSamePictureFlashingAside)
{
    EXPECT_TRUE(CheckAnfZiel1(P, 10, 0));
    EXPECT_TRUE(CheckAnfZiel1(P, 7, 12));  // group 1 green, group 2 red at both
    EXPECT_FALSE(CheckAnfZiel1(P, 7, 19)); // group 1 turned red
    EXPECT_FALSE(CheckAnfZiel2(P, 7, 19));

    P->gelbblinkv1[0] = 10; // green with flashing equals green
    P->gelbblinkb1[0] = 14;
    P->gelbblinkv1[1] = 10; // red with flashing equals red
    P->gelbblinkb1[1] = 14;
    ASSERT_EQ(Licht(P, 0, 12), 18);
    ASSERT_EQ(Licht(P, 1, 12), 17);
    EXPECT_TRUE(CheckAnfZiel1(P, 7, 12));
    EXPECT_TRUE(CheckAnfZiel2(P, 12, 7));

    P->gelbdauerv1[1] = 10; // permanent amber is part of the picture
    P->gelbdauerb1[1] = 14;
    EXPECT_FALSE(CheckAnfZiel1(P, 7, 12));
}

TEST_F(PlanPointChecks, HoldPointsBeyondTheFirstNeedVersionThree)
{
    DVB[4].Haltepunkt[0] = 12;
    DVB[4].Haltepunkt[5] = 30;
    EXPECT_FALSE(HaltepunktDa(0, 4));
    EXPECT_TRUE(HaltepunktDa(12, 4));
    EXPECT_FALSE(HaltepunktDa(12, 3));
    AGD.KSLVersion = 2;
    EXPECT_FALSE(HaltepunktDa(30, 4));
    AGD.KSLVersion = 3;
    EXPECT_TRUE(HaltepunktDa(30, 4));
}

TEST(TestIntervall, ExtensionIntervalsOfACycle)
{
    const struct {
        int von, bis, z;
        bool inside;
    } rows[] = {
        {10, 10, 10, false}, {50, 5, 2, true}, {50, 5, 50, true}, {50, 5, 5, false}, {50, 5, 49, false},
        {0, 5, 0, false},    {0, 5, 4, true},  {3, 8, 8, false},  {3, 8, 3, true},   {50, 0, 0, false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(TestIntervall(row.von, row.bis, row.z), row.inside) << row.von << ".." << row.bis << " at " << row.z;
}

TEST_F(PlanPointChecks, PlacementNotes)
{
    const struct {
        const char* name;
        void (*place)(PD_TYP& P);
        bool note;
    } rows[] = {
        {"nothing placed", [](PD_TYP&) {}, false},
        {"extension point 1 of group 2 in group 1's amber", [](PD_TYP& P) { P.Dehnpunkt[0][1] = 16; }, true},
        {"extension point 2 of group 2 in group 1's red-amber", [](PD_TYP& P) { P.Dehnpunkt[1][1] = 4; }, true},
        {"own extension point 1 while red", [](PD_TYP& P) { P.Dehnpunkt[0][0] = 25; }, true},
        {"own extension point 2 while red", [](PD_TYP& P) { P.Dehnpunkt[1][0] = 25; }, true},
        {"another group's extension point while red", [](PD_TYP& P) { P.Dehnpunkt[0][1] = 25; }, false},
        {"extension point at the cycle end, group red at 0", [](PD_TYP& P) { P.Dehnpunkt[0][0] = 40; }, true},
        {"extension point at the cycle end, group green at 0",
         [](PD_TYP& P) {
             SigGrpStamm[0].RG = 0; // red at second 40 itself
             P.gruenvon1[0] = 0;
             P.Dehnpunkt[0][0] = 40;
         },
         false},
        {"sync point 1 in amber", [](PD_TYP& P) { P.anforderzeit1 = 16; }, true},
        {"sync point 2 in red-amber", [](PD_TYP& P) { P.anforderzeit2 = 21; }, true},
        {"sync point on green alone", [](PD_TYP& P) { P.anforderzeit1 = 25; }, false},
        {"sync point 1 on an own extension point",
         [](PD_TYP& P) {
             P.anforderzeit1 = 30;
             P.Dehnpunkt[0][1] = 30;
         },
         true},
        {"sync point 2 on an own extension point 2",
         [](PD_TYP& P) {
             P.anforderzeit2 = 30;
             P.Dehnpunkt[1][1] = 30;
         },
         true},
        {"sync delay 1 in amber", [](PD_TYP& P) { P.syncv1 = 36; }, true},
        {"sync delay 2 in red-amber", [](PD_TYP& P) { P.syncv2 = 3; }, true},
        {"sync delay in all red", [](PD_TYP& P) { P.syncv1 = 19; }, true},
        {"sync delay while one group is green", [](PD_TYP& P) { P.syncv2 = 25; }, false},
        {"sync delay on the entry point", [](PD_TYP& P) { P.syncv1 = P.ezp = 12; }, true},
        {"sync delay on the exit point", [](PD_TYP& P) { P.syncv2 = P.azp = 12; }, true},
        {"sync delay on the first GSP", [](PD_TYP& P) { P.syncv2 = P.gsp[0] = 12; }, true},
        {"sync delay on the second GSP", [](PD_TYP& P) { P.syncv2 = P.gsp[1] = 12; }, false},
        {"no sync delay, no entry point", [](PD_TYP& P) { P.syncv1 = P.ezp = 0; }, false},
        {"wait point in red-amber", [](PD_TYP& P) { P.wartepunkt[1] = 3; }, true},
        {"target point 1 in amber", [](PD_TYP& P) { P.Ziel1[1] = 17; }, true},
        {"target point 1 in red-amber", [](PD_TYP& P) { P.Ziel1[1] = 4; }, false},
        {"target point 2 in amber", [](PD_TYP& P) { P.Ziel2[0] = 36; }, true},
        {"points of an inactive group", [](PD_TYP& P) { P.Dehnpunkt[0][2] = 16; P.Ziel1[2] = 17; }, false},
    };
    for (const auto& row : rows) {
        SetUp();
        row.place(PD[0]);
        EXPECT_EQ(CheckDSW(PD), row.note) << row.name;
    }
}

TEST_F(PlanPointChecks, PlacementNotesSkipGroupsGreenAllCycleAndReadTheRightPrograms)
{
    // Sync point on group 1's own extension point counts whatever the light ...
    P->anforderzeit1 = 10;
    P->Dehnpunkt[0][0] = 10;
    EXPECT_TRUE(CheckDSW(PD));
    // ... but not once group 1 is green over the whole cycle.
    P->gruenvon1[0] = 0;
    P->gruenbis1[0] = 40;
    EXPECT_FALSE(CheckDSW(PD));

    // A program without a cycle gives no per-second note, its sync delays still count.
    SetUp();
    PD[2].Dehnpunkt[0][0] = 1;
    PD[2].anforderzeit1 = 1;
    EXPECT_FALSE(CheckDSW(PD));
    PD[2].syncv1 = PD[2].azp = 5;
    EXPECT_TRUE(CheckDSW(PD));

    // The VTR family has one program.
    AGD.ATyp = ATypVTRKabel;
    EXPECT_FALSE(CheckDSW(PD));
    PD[0].syncv1 = PD[0].azp = 5;
    EXPECT_TRUE(CheckDSW(PD));
}

namespace {

// A kept answer after each of a row of changes, each to one thing the check reads: the same as
// the check's own, asked once and again. The steps flip the answer, so a kept answer that
// misses one of the records goes wrong at the step that changes it.
struct Aenderung {
    const char* name;
    void (*change)();
    bool answer;
};

template <typename Gemerkt, std::size_t N>
void folgtJederAenderung(bool (*check)(), const Aenderung (&steps)[N])
{
    Gemerkt gemerkt;
    for (const Aenderung& step : steps) {
        step.change();
        ASSERT_EQ(check(), step.answer) << step.name;
        EXPECT_EQ(gemerkt(), step.answer) << step.name;
        EXPECT_EQ(gemerkt(), step.answer) << step.name << ", asked again";
    }
}

} // namespace

// The kept answer is worked out again after a change of anything the check reads: a point
// in a program, a group's amber time, the group count, the controller type.
TEST_F(PlanPointChecks, TheKeptPlacementNoteFollowsEveryChangeOfWhatTheCheckReads)
{
    const Aenderung steps[] = {
        {"nothing placed", [] {}, false},
        {"target point in group 1's amber", [] { PD[0].Ziel1[1] = 17; }, true},
        {"group 1's amber ends before it", [] { SigGrpStamm[0].Ge = 2; }, false},
        {"group 1's amber as before", [] { SigGrpStamm[0].Ge = 3; }, true},
        {"its group no longer active", [] { AD.phasenzahl = 1; }, false},
        {"its group active, the point gone", [] { AD.phasenzahl = 2; PD[0].Ziel1[1] = 0; }, false},
        {"a sync delay on program 2's exit point", [] { PD[1].syncv1 = PD[1].azp = 5; }, true},
        {"a controller of one program", [] { AGD.ATyp = ATypVTRKabel; }, false},
    };
    folgtJederAenderung<GemerkterCheckDSW>([] { return CheckDSW(PD); }, steps);
}

// The kept hold-point verdict follows every record the check reads: the hold points, the
// group's amber time, the firmware version, the phase-transition mode and the program itself.
TEST_F(PlanPointChecks, TheKeptHoldConflictFollowsEveryChangeOfWhatTheCheckReads)
{
    const Aenderung steps[] = {
        {"no hold point", [] {}, false},
        {"hold point in group 1's amber", [] { DVB[0].Haltepunkt[0] = 16; }, true},
        {"group 1's amber ends before it", [] { SigGrpStamm[0].Ge = 1; }, false},
        {"group 1's amber as before", [] { SigGrpStamm[0].Ge = 3; }, true},
        {"firmware without the early end", [] { AGD.KSLVersion = 1; }, false},
        {"firmware with it", [] { AGD.KSLVersion = 9; }, true},
        {"phase-transition mode", [] { AD.festzeit = 0; }, false},
        {"fixed-time mode", [] { AD.festzeit = 1; }, true},
        {"group 1's green ends earlier", [] { PD[0].gruenbis1[0] = 10; }, false},
    };
    folgtJederAenderung<GemerkterCheckDehnHalt>([] { return CheckDehnHalt(PD); }, steps);
}

// The kept intergreen verdict of the signal timing programs follows every record the test
// reads: the programs, the intergreen and conflict matrices, the released programs, the group
// count and whether one matrix serves all programs.
TEST_F(PlanPointChecks, TheKeptIntergreenVerdictFollowsEveryChangeOfWhatTheTestReads)
{
    // Group 1 clears at 15, group 2 enters at 22: 7 s between them.
    const Aenderung steps[] = {
        {"program 1 released, nothing required", [] { AD.ProgDa[0] = 1; AGD.EineZwMaske = 1; }, false},
        {"8 s required from group 1 to 2", [] { ZWI[0][1][0] = 8; }, true},
        {"group 2 enters a second later", [] { PD[0].gruenvon1[1] = 23; }, false},
        {"group 2 enters as before", [] { PD[0].gruenvon1[1] = 22; }, true},
        {"program 1 not released", [] { AD.ProgDa[0] = 0; }, false},
        {"program 1 released again", [] { AD.ProgDa[0] = 1; }, true},
        {"only group 1 active", [] { AD.phasenzahl = 1; }, false},
        {"both groups active", [] { AD.phasenzahl = 2; }, true},
        {"nothing required", [] { ZWI[0][1][0] = 0; }, false},
        {"the greens overlap", [] { PD[0].gruenbis1[0] = 25; }, false},
        {"the groups conflict", [] { GRV[0][0][1] = 1; }, true},
        {"program 2 alone, on its own matrices", [] { PD[1] = PD[0]; AD.ProgDa[0] = 0; AD.ProgDa[1] = 1; }, false},
        {"one matrix for all programs", [] { AGD.EineZwMaske = 2; }, true},
    };
    folgtJederAenderung<GemerkterSignalPlanIntergreenFault>([] { return SignalPlanIntergreenFault(); }, steps);
}

TEST_F(PlanPointChecks, HoldPointConflicts)
{
    const struct {
        const char* name;
        void (*place)();
        bool conflict;
    } rows[] = {
        {"hold point in red", [] { DVB[0].Haltepunkt[0] = 25; }, false},
        {"hold point in amber", [] { DVB[0].Haltepunkt[0] = 16; }, true},
        {"hold point in red-amber", [] { DVB[0].Haltepunkt[0] = 21; }, true},
        {"hold point on an extension point 1", [] { DVB[0].Haltepunkt[0] = 25; PD[0].Dehnpunkt[0][1] = 25; }, true},
        {"hold point on an extension point 2", [] { DVB[0].Haltepunkt[0] = 25; PD[0].Dehnpunkt[1][0] = 25; }, true},
        {"hold point on sync point 2", [] { DVB[0].Haltepunkt[0] = 25; PD[0].anforderzeit2 = 25; }, true},
        {"hold point on sync delay 1", [] { DVB[0].Haltepunkt[0] = 25; PD[0].syncv1 = 25; }, true},
        {"later hold point with version 2", [] { AGD.KSLVersion = 2; DVB[0].Haltepunkt[7] = 16; }, false},
        {"later hold point with version 3", [] { AGD.KSLVersion = 3; DVB[0].Haltepunkt[7] = 16; }, true},
        {"zero hold point on zero sync points", [] { PD[0].Dehnpunkt[0][0] = 0; }, false},
        {"program 12 without cycle, hold on sync delay", [] { DVB[11].Haltepunkt[0] = PD[11].syncv2 = 7; }, true},
        {"version 1", [] { AGD.KSLVersion = 1; DVB[0].Haltepunkt[0] = 16; }, false},
        {"type 0", [] { AGD.ATyp = ATypKSL3900; DVB[0].Haltepunkt[0] = 16; }, false},
        {"VTR", [] { AGD.ATyp = ATypVTR88M; DVB[0].Haltepunkt[0] = 16; }, false},
        {"phase-transition mode", [] { AD.festzeit = 0; DVB[0].Haltepunkt[0] = 16; }, false},
    };
    for (const auto& row : rows) {
        SetUp();
        row.place();
        EXPECT_EQ(CheckDehnHalt(PD), row.conflict) << row.name;
    }
}

TEST_F(PlanPointChecks, SpeedsOfTrafficGroupsMustBeSet)
{
    EXPECT_TRUE(CheckEvRv());
    SigGrpStamm[0].Ev = 0.1f; // exactly 0.1 passes
    EXPECT_TRUE(CheckEvRv());
    SigGrpStamm[1].Rv = 0.09f;
    EXPECT_FALSE(CheckEvRv());
    SigGrpStamm[1].KFBP = VorstammHilfssignal; // auxiliary signals are not calculated
    EXPECT_TRUE(CheckEvRv());
    SigGrpStamm[1].KFBP = VorstammRadfahrer;
    EXPECT_FALSE(CheckEvRv());
    AD.phasenzahl = 1; // nor are inactive groups
    EXPECT_TRUE(CheckEvRv());
    SigGrpStamm[0].Ev = 0.0f;
    EXPECT_FALSE(CheckEvRv());
}
