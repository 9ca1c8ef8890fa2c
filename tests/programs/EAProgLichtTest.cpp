/*
 * Checks which light a signal group shows in a given second, for programs made of intervals and
 * for programs made of steps. The interval tests fill an EAP_TYP with start and end seconds per
 * group and ask FLicht, or FLicht_T for tactile heads, for the state number. SchrittSatz and
 * EAProgSatz add a working copy to their stored programs: ProgNachEdit loads it, EditNachProg
 * stores it back and DefPROG clears the stored program. Group arguments count from 0 here.
 */
#include "ProgramFixture.h"
#include "programs/EAProgLicht.h"

#include <gtest/gtest.h>

#include <cstring>

// The tests share their batch with others: the names stay in a namespace of their own.
namespace eaprog_tests {
using namespace EAProg;

namespace {

class EAProgLichtTest : public kvtest::SwitchProgramTest {};

// Each light index built from real intervals: bit 0 red, 1 permanent amber, 2 flashing,
// 3 green, all covering second 5. Amber clears flashing; red under permanent amber is 9.
TEST_F(EAProgLichtTest, EveryLightIndexGivesItsState)
{
    // Red together with green gives 0, which are the indexes 9, 11, 13 and 15. Index 14 (amber,
    // flashing, green) gives the same 10 as index 10, because the flashing drops out.
    const int expected[16] = {0, 1, 8, 9, 16, 17, 8, 9, 2, 0, 10, 0, 18, 0, 10, 0};
    for (int index = 0; index < 16; ++index) {
        EAP_TYP P = leer(20);
        if (index & 1)
            P.RotV[0] = 0, P.RotB[0] = 10;
        if (index & 2)
            P.GelbV[0] = 0, P.GelbB[0] = 10;
        if (index & 4)
            P.BlinkenV[0] = 0, P.BlinkenB[0] = 10;
        if (index & 8)
            P.GruenV[0] = 0, P.GruenB[0] = 10;
        EXPECT_EQ(FLicht(&P, 0, 5), expected[index]) << "index " << index;
    }
    // The raw table differs from the results above at three indexes: 3, 6 and 7 hold 5, 4 and 5,
    // while FLicht returns 9, 8 and 9. A change to the table alone therefore does not show
    // directly in what FLicht returns.
    const int32_t farbe[16] = {0, 1, 8, 5, 16, 17, 4, 5, 2, 0, 10, 0, 18, 0, 10, 0};
    EXPECT_EQ(0, std::memcmp(Farbe, farbe, sizeof farbe));
}

TEST_F(EAProgLichtTest, IntervalsAreHalfOpenAndNeverWrap)
{
    EAP_TYP P = leer(40);
    P.RotV[0] = 0, P.RotB[0] = 10;
    P.GruenV[1] = 30, P.GruenB[1] = 20; // reversed: empty, not wrapping
    EXPECT_EQ(FLicht(&P, 0, 0), 1);
    EXPECT_EQ(FLicht(&P, 0, 9), 1);
    EXPECT_EQ(FLicht(&P, 0, 10), 0);
    // A wrapping 30..20 would cover 30 to 39 and 0 to 19, so seconds 0, 19, 30 and 35 would turn
    // green here.
    for (int t : {0, 19, 20, 25, 30, 35})
        EXPECT_EQ(FLicht(&P, 1, t), 0) << t;
    // Equal bounds are empty for the light, although the membership test TGr accepts them.
    P.GruenV[1] = P.GruenB[1] = 7;
    EXPECT_EQ(FLicht(&P, 1, 7), 0);
}

TEST_F(EAProgLichtTest, CombinedLights)
{
    struct Fall {
        const char* name;
        void (*setze)(EAP_TYP&);
        int expected;
    };
    // Red-amber stays 5 inside permanent amber, while separate red and amber give 9. Flashing adds
    // 16 to red or green, so 17 and 18, but red with green gives 0 even when flashing is added.
    const Fall faelle[] = {
        {"red-amber alone", [](EAP_TYP& P) { P.RGeV[0] = 0, P.RGeB[0] = 10; }, 5},
        {"red and permanent amber", [](EAP_TYP& P) { P.RotV[0] = 0, P.RotB[0] = 10, P.GelbV[0] = 2, P.GelbB[0] = 8; }, 9},
        {"red-amber inside permanent amber",
         [](EAP_TYP& P) { P.RGeV[0] = 0, P.RGeB[0] = 10, P.GelbV[0] = 2, P.GelbB[0] = 8; }, 5},
        {"green and permanent amber", [](EAP_TYP& P) { P.GruenV[0] = 0, P.GruenB[0] = 10, P.GelbV[0] = 0, P.GelbB[0] = 9; }, 10},
        {"red and green", [](EAP_TYP& P) { P.RotV[0] = 0, P.RotB[0] = 10, P.GruenV[0] = 0, P.GruenB[0] = 10; }, 0},
        {"red-amber and green", [](EAP_TYP& P) { P.RGeV[0] = 0, P.RGeB[0] = 10, P.GruenV[0] = 0, P.GruenB[0] = 10; }, 0},
        {"red, green, flashing",
         [](EAP_TYP& P) { P.RotV[0] = P.GruenV[0] = P.BlinkenV[0] = 0, P.RotB[0] = P.GruenB[0] = P.BlinkenB[0] = 10; }, 0},
        {"flashing and permanent amber", [](EAP_TYP& P) { P.BlinkenV[0] = 0, P.BlinkenB[0] = 10, P.GelbV[0] = 0, P.GelbB[0] = 10; }, 8},
        {"flashing and red", [](EAP_TYP& P) { P.BlinkenV[0] = 0, P.BlinkenB[0] = 10, P.RotV[0] = 0, P.RotB[0] = 10; }, 17},
        {"flashing and green", [](EAP_TYP& P) { P.BlinkenV[0] = 0, P.BlinkenB[0] = 10, P.GruenV[0] = 0, P.GruenB[0] = 10; }, 18},
        {"dark over everything",
         [](EAP_TYP& P) {
             // Dark covers only 4 and 5, inside the ten seconds of the other five lights, and
             // still decides second 5.
             P.AusV[0] = 4, P.AusB[0] = 6;
             P.RotV[0] = P.GruenV[0] = P.GelbV[0] = P.BlinkenV[0] = P.RGeV[0] = 0;
             P.RotB[0] = P.GruenB[0] = P.GelbB[0] = P.BlinkenB[0] = P.RGeB[0] = 10;
         },
         32},
    };
    for (const Fall& f : faelle) {
        EAP_TYP P = leer(20);
        f.setze(P);
        EXPECT_EQ(FLicht(&P, 0, 5), f.expected) << f.name;
    }
}

TEST_F(EAProgLichtTest, TactileHeadShowsOnlyRedGreenAndPilotTone)
{
    // FLicht_T depends on this group data and not only on the program; the end of the test sets
    // the kind of group 1 back to 0 and gets an unmapped 9.
    SigGrpStamm[0].KFBP = KindTaktil;
    SigGrpStamm[1].KFBP = KindTaktil;
    EAP_TYP P = leer(60);
    // Group 0 has a pilot tone (permanent amber 50..55), group 1 none.
    P.GelbV[0] = 50, P.GelbB[0] = 55;
    P.RGeV[0] = 0, P.RGeB[0] = 5;       // red-amber -> red
    P.AusV[0] = 10, P.AusB[0] = 15;     // dark -> nothing
    P.GruenV[0] = 20, P.GruenB[0] = 30; // green
    P.BlinkenV[0] = 30, P.BlinkenB[0] = 40;
    EXPECT_EQ(FLicht_T(&P, 0, 2), 1);
    EXPECT_EQ(FLicht_T(&P, 0, 12), 0);
    EXPECT_EQ(FLicht_T(&P, 0, 25), 2);
    EXPECT_EQ(FLicht_T(&P, 0, 35), 0);
    EXPECT_EQ(FLicht_T(&P, 0, 52), 0); // permanent amber alone
    // Moves the green from 20..30 onto the pilot tone, so second 52 now holds both lights.
    P.GruenV[0] = 50, P.GruenB[0] = 55;
    EXPECT_EQ(FLicht_T(&P, 0, 52), 2); // green with amber
    // Equal amber bounds leave group 1 without a pilot tone, so its flashing comes through as 16,
    // where group 0 gave 0 at second 35.
    P.RotV[1] = 0, P.RotB[1] = 10, P.GelbV[1] = P.GelbB[1] = 0;
    P.BlinkenV[1] = 10, P.BlinkenB[1] = 20;
    EXPECT_EQ(FLicht(&P, 1, 5), 1);
    EXPECT_EQ(FLicht_T(&P, 1, 15), 16); // no pilot tone: only 9 and 10 are mapped
    SigGrpStamm[1].KFBP = 0;
    P.GelbV[1] = 0, P.GelbB[1] = 5;
    EXPECT_EQ(FLicht_T(&P, 1, 2), 9);
}

TEST_F(EAProgLichtTest, StepProgramTakesTheStepOfTheSecond)
{
    SchrittSatz satz;
    EAS_TYP* s = satz.EA_B[3];
    // A step of length 0 takes no second: its red never shows, and second 0 already belongs to
    // step 1.
    s[0].dauer = 0;
    s[0].rotan[0] = 1;
    s[1].dauer = 5;
    s[1].gelban[0] = 1;
    s[1].gruenan[0] = 1;
    s[2].dauer = 5;
    s[2].gruenan[0] = 1;
    satz.ProgNachEdit(3);
    // Total of the three steps, 0 + 5 + 5. Second 10 is thus the first one outside and gives 0,
    // not the 32 of a dark group within the program.
    EXPECT_EQ(satz.Gesamtdauer, 10);
    for (int t = 0; t < 5; ++t)
        EXPECT_EQ(satz.FLicht(0, t), 4) << t;
    for (int t = 5; t < 10; ++t)
        EXPECT_EQ(satz.FLicht(0, t), 2) << t;
    EXPECT_EQ(satz.FLicht(0, 10), 0);
    EXPECT_EQ(satz.FLicht(0, -1), 0);
    EXPECT_EQ(satz.FLicht(1, 3), 32); // no flag: dark
    // FLicht reads the working copy, so the red shows at once, ahead of amber and green; the
    // stored program gets it only with EditNachProg.
    satz.EA_EDIT[1].rotan[0] = 1;
    EXPECT_EQ(satz.FLicht(0, 3), 1);
    satz.EditNachProg(3);
    EXPECT_TRUE(satz.EA_B[3][1].rotan[0]);
    satz.DefPROG(3);
    EXPECT_FALSE(TestEASAlle(satz.EA_B));
}

TEST_F(EAProgLichtTest, WorkingCopyNormalisesEmptyIntervalsOnly)
{
    EAProgSatz satz;
    satz.EAP_B[2] = leer(40);
    // Group 0 has a reversed and an equal pair, which both become 0..0 in the working copy, while
    // the valid 3..8 of group 1 is kept.
    satz.EAP_B[2].RotV[0] = 30, satz.EAP_B[2].RotB[0] = 20;
    satz.EAP_B[2].GruenV[0] = 5, satz.EAP_B[2].GruenB[0] = 5;
    satz.EAP_B[2].AusV[1] = 3, satz.EAP_B[2].AusB[1] = 8;
    // The reserve bytes must outlive the round trip through the working copy and the clearing, so
    // DefPROG may not simply zero the whole structure.
    satz.EAP_B[2].Reserve[4][7] = 99;
    satz.ProgNachEdit(2);
    EXPECT_EQ(satz.EAP_EDIT.RotV[0], 0);
    EXPECT_EQ(satz.EAP_EDIT.RotB[0], 0);
    EXPECT_EQ(satz.EAP_EDIT.GruenV[0], 0);
    EXPECT_EQ(satz.EAP_EDIT.AusV[1], 3);
    // Loading leaves the stored program as it was; the cleaned bounds reach it only through
    // EditNachProg.
    EXPECT_EQ(satz.EAP_B[2].RotV[0], 30);
    EXPECT_EQ(satz.EAP_B[2].RotB[0], 20);
    satz.EditNachProg(2);
    EXPECT_EQ(satz.EAP_B[2].RotV[0], 0);
    satz.DefPROG(2);
    EXPECT_EQ(satz.EAP_B[2].Dauer, 0);
    EXPECT_EQ(satz.EAP_B[2].AusB[1], 0);
    EXPECT_EQ(satz.EAP_B[2].Reserve[4][7], 99);
}

TEST_F(EAProgLichtTest, PredicatesAndActiveGroups)
{
    EAP_TYP P = leer(40);
    P.RGeV[0] = 3, P.RGeB[0] = 4;
    EXPECT_TRUE(RotGeDa(&P, 0));
    EXPECT_TRUE(IrgendwasDa(&P, 0));
    // The interval 3..4 held a single second; pulling its end to 3 empties it, and with it the
    // group.
    P.RGeB[0] = 3;
    EXPECT_FALSE(IrgendwasDa(&P, 0));
    EXPECT_TRUE(GruppeAktiv(1));
    EXPECT_FALSE(GruppeAktiv(2));
}

} // namespace

} // namespace eaprog_tests
