#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/RecordImage.h"
#include "model/SignalPrograms.h"
#include "plan/Licht.h"
#include "plan/PlanValidation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <random>
#include <vector>

namespace {

struct Span {
    int from; // first second
    int to;   // one past the last second
    int code;
};

// The states of a whole cycle: `rest` everywhere except the spans.
std::vector<int> cycle(int length, int rest, std::initializer_list<Span> spans)
{
    std::vector<int> states(length, rest);
    for (const Span& s : spans) {
        for (int t = s.from; t < s.to; ++t)
            states[t] = s.code;
    }
    return states;
}

std::vector<int> licht(const PD_TYP& P, int g)
{
    std::vector<int> states;
    for (int t = 0; t < P.umlaufzeit; ++t)
        states.push_back(Licht(&P, g, t));
    return states;
}

// A cycle of 60 s and group 0 with 2 s red-amber and 3 s amber.
class LichtTest : public testing::Test {
protected:
    void SetUp() override
    {
        RecordImage::zero(P);
        RecordImage::zero(SigGrpStamm);
        P.umlaufzeit = 60;
        stamm(0, 2, 3);
    }

    static void stamm(int g, int rotGelb, int gelb, int kind = 0)
    {
        SigGrpStamm[g].RG = rotGelb;
        SigGrpStamm[g].Ge = gelb;
        SigGrpStamm[g].KFBP = kind;
    }

    void gruen1(int g, int von, int bis, bool dark = false)
    {
        P.gruenvon1[g] = von;
        P.gruenbis1[g] = bis;
        P.Gr1Dunkel[g] = dark;
    }

    void gruen2(int g, int von, int bis, bool dark = false)
    {
        P.gruenvon2[g] = von;
        P.gruenbis2[g] = bis;
        P.Gr2Dunkel[g] = dark;
    }

    PD_TYP P;
};

} // namespace

TEST(TestOn, HalfOpenIntervalsWrapOverTheCycleEnd)
{
    const struct {
        int von, bis, t;
        bool inside;
    } rows[] = {
        {10, 30, 10, true}, {10, 30, 29, true}, {10, 30, 30, false}, {10, 30, 9, false},
        {50, 10, 55, true}, {50, 10, 3, true},  {50, 10, 10, false}, {50, 10, 49, false},
        {50, 10, 0, true},  {50, 10, 60, true}, // t is not wrapped into the cycle
        {10, 30, 70, false}, {0, 5, 0, true},
    };
    for (const auto& row : rows)
        EXPECT_EQ(TestOn(row.von, row.bis, row.t), row.inside) << row.von << ".." << row.bis << " at " << row.t;
    for (int t = -1; t <= 61; ++t)
        EXPECT_FALSE(TestOn(5, 5, t)) << t;
}

TEST_F(LichtTest, GreenIsFramedByRedAmberAndAmberAndRedElsewhere)
{
    gruen1(0, 10, 30);
    EXPECT_EQ(licht(P, 0), cycle(60, LichtRot, {{8, 10, LichtRotGelb}, {10, 30, LichtGruen}, {30, 33, LichtGelb}}));
}

TEST_F(LichtTest, FramesWrapOverTheCycleEnd)
{
    gruen1(0, 0, 20); // red-amber starts at C - 2
    EXPECT_EQ(licht(P, 0), cycle(60, LichtRot, {{0, 20, LichtGruen}, {20, 23, LichtGelb}, {58, 60, LichtRotGelb}}));

    gruen1(0, 40, 60); // ends with the cycle: amber runs on from second 0
    EXPECT_EQ(licht(P, 0), cycle(60, LichtRot, {{0, 3, LichtGelb}, {38, 40, LichtRotGelb}, {40, 60, LichtGruen}}));

    gruen1(0, 50, 10); // green through the cycle end
    EXPECT_EQ(licht(P, 0), cycle(60, LichtRot, {{0, 10, LichtGruen}, {10, 13, LichtGelb}, {48, 50, LichtRotGelb},
                                                  {50, 60, LichtGruen}}));
}

TEST_F(LichtTest, AmberWinsWhereAmberAndRedAmberClaimTheSameSecond)
{
    // One green whose frames overlap across the cycle end: amber 50, 51, 0; red-amber 51, 0 .. 4.
    P.umlaufzeit = 52;
    stamm(0, 6, 3);
    gruen1(0, 5, 50);
    EXPECT_EQ(licht(P, 0), cycle(52, LichtRot, {{0, 1, LichtGelb}, {1, 5, LichtRotGelb}, {5, 50, LichtGruen},
                                                  {50, 52, LichtGelb}}));

    // Two greens with a gap shorter than amber + red-amber: green 1's amber takes second 22.
    P.umlaufzeit = 60;
    stamm(0, 2, 3);
    gruen1(0, 10, 20);
    gruen2(0, 24, 40);
    EXPECT_EQ(Licht(&P, 0, 22), LichtGelb);
    EXPECT_EQ(Licht(&P, 0, 23), LichtRotGelb);
    EXPECT_EQ(Licht(&P, 0, 42), LichtGelb);
}

TEST_F(LichtTest, EmptyGreenOneMakesTheGroupRedAndHidesGreenTwosFrame)
{
    gruen1(0, 15, 15);
    gruen2(0, 30, 40);
    EXPECT_EQ(licht(P, 0), cycle(60, LichtRot, {{30, 40, LichtGruen}}));

    // Red all cycle as the editor's red tool stores it.
    gruen1(0, 1, 1);
    gruen2(0, 0, 0);
    EXPECT_EQ(licht(P, 0), cycle(60, LichtRot, {}));
}

TEST_F(LichtTest, DarkGreenTakesItsFrameFromTheColourSequence)
{
    stamm(0, 1, 4); // master data that must not be used around the dark green
    gruen1(0, 10, 20, true);
    const auto expected =
        cycle(60, LichtRot, {{8, 10, LichtRotGelb}, {10, 20, LichtDunkel}, {20, 23, LichtGelb}});
    for (int32_t code : {7, 107}) {
        SigGrpStamm[0].Farbfolge = code;
        EXPECT_EQ(licht(P, 0), expected) << "colour sequence " << code;
    }

    // Sequence 0 gives no frame at all; unknown codes fall back to the master data.
    SigGrpStamm[0].Farbfolge = 100;
    EXPECT_EQ(licht(P, 0), cycle(60, LichtRot, {{10, 20, LichtDunkel}}));
    for (int32_t code : {13, -1, 213}) {
        SigGrpStamm[0].Farbfolge = code;
        EXPECT_EQ(licht(P, 0), cycle(60, LichtRot, {{9, 10, LichtRotGelb}, {10, 20, LichtDunkel}, {20, 24, LichtGelb}}))
            << "colour sequence " << code;
    }
}

TEST_F(LichtTest, ColourSequenceTimes)
{
    stamm(0, 7, 9);
    const struct {
        int32_t code;
        int rotGelb, gelb;
    } rows[] = {{0, 0, 0}, {1, 0, 5}, {3, 0, 3}, {4, 1, 3}, {6, 1, 5}, {9, 2, 5},
                {10, 3, 3}, {12, 3, 5}, {112, 3, 5}, {13, 7, 9}, {-5, 7, 9}, {200, 7, 9}};
    for (const auto& row : rows) {
        SigGrpStamm[0].Farbfolge = row.code;
        EXPECT_EQ(HolStammRG(0, true), row.rotGelb) << row.code;
        EXPECT_EQ(HolStammGe(0, true), row.gelb) << row.code;
        EXPECT_EQ(HolStammRG(0, false), 7) << row.code;
        EXPECT_EQ(HolStammGe(0, false), 9) << row.code;
    }
}

TEST_F(LichtTest, GreenArrowIsDarkWhereOthersAreRed)
{
    stamm(0, 2, 3, VorstammGruenpfeil);
    gruen1(0, 10, 30);
    EXPECT_EQ(licht(P, 0), cycle(60, LichtDunkel, {{8, 10, LichtRotGelb}, {10, 30, LichtGruen}, {30, 33, LichtGelb}}));

    gruen1(0, 15, 15); // an empty green: red for other groups, dark for the arrow
    EXPECT_EQ(licht(P, 0), cycle(60, LichtDunkel, {}));
}

TEST_F(LichtTest, PermanentAmberAndFlashingCombineWithTheBaseState)
{
    // Group 1 has no green at all: none, or the amber bits alone.
    P.gelbdauerv1[1] = 10;
    P.gelbdauerb1[1] = 30;
    P.gelbblinkv2[1] = 20;
    P.gelbblinkb2[1] = 40;
    EXPECT_EQ(licht(P, 1), cycle(60, LichtKeins, {{10, 20, 8}, {20, 30, 24}, {30, 40, 16}}));

    // Group 0: green 20 .. 40 with amber bits over the whole cycle except 0 .. 5.
    gruen1(0, 20, 40);
    P.gelbdauerv2[0] = 5;
    P.gelbdauerb2[0] = 60;
    P.gelbblinkv1[0] = 5;
    P.gelbblinkb1[0] = 60;
    EXPECT_EQ(licht(P, 0), cycle(60, 25, {{0, 5, LichtRot}, {18, 20, LichtRotGelb}, {20, 40, 26}, {40, 43, LichtGelb}}));

    P.gelbblinkb1[0] = 0; // no flashing: red 9, green 10
    P.gelbblinkv1[0] = 0;
    EXPECT_EQ(Licht(&P, 0, 10), 9);
    EXPECT_EQ(Licht(&P, 0, 30), 10);
    P.gelbdauerv2[0] = 0; // flashing alone: red 17, green 18
    P.gelbdauerb2[0] = 0;
    P.gelbblinkv2[0] = 1;
    P.gelbblinkb2[0] = 59;
    EXPECT_EQ(Licht(&P, 0, 10), 17);
    EXPECT_EQ(Licht(&P, 0, 30), 18);
}

TEST_F(LichtTest, AmberBitsReplaceDark)
{
    gruen1(0, 10, 30, true);
    SigGrpStamm[0].Farbfolge = 0;
    P.gelbdauerv1[0] = 10;
    P.gelbdauerb1[0] = 20;
    P.gelbblinkv1[0] = 15;
    P.gelbblinkb1[0] = 25;
    EXPECT_EQ(licht(P, 0), cycle(60, LichtRot, {{10, 15, 8}, {15, 20, 24}, {20, 25, 16}, {25, 30, LichtDunkel}}));

    // A green arrow's dark red also takes the amber bits in place of the dark.
    stamm(1, 0, 0, VorstammGruenpfeil);
    gruen1(1, 40, 50);
    P.gelbdauerv1[1] = 10;
    P.gelbdauerb1[1] = 20;
    EXPECT_EQ(Licht(&P, 1, 12), 8);
}

TEST_F(LichtTest, OverlappingDarkAndLitGreensAddTheirBits)
{
    gruen1(0, 10, 30, true);
    gruen2(0, 20, 40);
    EXPECT_EQ(Licht(&P, 0, 25), LichtDunkel | LichtGruen);
    P.gelbdauerv1[0] = 20;
    P.gelbdauerb1[0] = 30;
    EXPECT_EQ(Licht(&P, 0, 25), 42);
}

// A cycle made in memory need not keep the load bounds: the green rules take their lengths
// wide at either end of int.
TEST_F(LichtTest, GreenRulesOfACycleAtTheEndsOfInt)
{
    gruen1(0, 5, 20);
    gruen2(0, 40, 10);
    for (const int umlauf : {INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(umlauf);
        P.umlaufzeit = umlauf;
        EXPECT_EQ(LaengsterGruen(&P, 0), umlauf == INT32_MIN ? INT32_MIN : INT32_MAX - 2 - 3 - 1);
        EXPECT_EQ(Gett(40, 10, &P), umlauf == INT32_MIN ? INT32_MIN : INT32_MAX - 30);
        TestGruenUeberlapp(&P, 1);
        TestAlleUeberlapp(&P, 1);
    }
}

TEST_F(LichtTest, PresenceOfIntervals)
{
    EXPECT_FALSE(Gr1Da(&P, 0));
    gruen1(0, 1, 1);
    EXPECT_TRUE(Gr1Da(&P, 0)); // exists though it covers no second
    EXPECT_FALSE(Dunkel1Da(&P, 0));
    P.Gr1Dunkel[0] = 1;
    EXPECT_TRUE(Dunkel1Da(&P, 0));
    EXPECT_TRUE(Dunkel12Da(&P, 0));

    P.Gr2Dunkel[0] = 1; // a dark flag without a green 2 is no dark interval
    EXPECT_FALSE(Dunkel2Da(&P, 0));
    gruen2(0, 0, 12, true);
    EXPECT_TRUE(Gr2Da(&P, 0));
    EXPECT_TRUE(Dunkel2Da(&P, 0));

    P.gelbdauerb2[0] = 3;
    P.gelbblinkv1[0] = 7;
    EXPECT_TRUE(GeDau2Da(&P, 0));
    EXPECT_FALSE(GeDau1Da(&P, 0));
    EXPECT_TRUE(GeBli1Da(&P, 0));
    EXPECT_FALSE(GeBli2Da(&P, 0));
}

TEST_F(LichtTest, TactileGroupsShowOnlyRedAndGreenBesideTheirPilotTone)
{
    stamm(0, 2, 3, KFBPTaktil);
    gruen1(0, 10, 30);
    // Without a permanent-amber interval the light is the plain one.
    EXPECT_EQ(Licht_T(&P, 0, 8), LichtRotGelb);
    EXPECT_EQ(Licht_T(&P, 0, 30), LichtGelb);

    P.gelbdauerv1[0] = 20; // pilot tone 20 .. 40
    P.gelbdauerb1[0] = 40;
    P.gelbblinkv1[0] = 50; // flashing 50 .. 55
    P.gelbblinkb1[0] = 55;
    std::vector<int> states;
    for (int t = 0; t < 60; ++t)
        states.push_back(Licht_T(&P, 0, t));
    EXPECT_EQ(states, cycle(60, LichtRot, {{10, 30, LichtGruen}, {50, 55, LichtKeins}}))
        << "amber and red-amber read as red, green with pilot tone as green, red with pilot tone as red, red "
           "with flashing as nothing";

    // Any other group keeps every code.
    stamm(0, 2, 3);
    EXPECT_EQ(Licht_T(&P, 0, 25), LichtGruen | LichtGelbDauer);
    EXPECT_EQ(Licht_T(&P, 0, 52), LichtRot | LichtGelbBlink);
}

TEST_F(LichtTest, TactileGroupWithOnlyPermanentAmberShowsNothingInIt)
{
    stamm(0, 0, 0, KFBPTaktil);
    P.gelbdauerv1[0] = 5;
    P.gelbdauerb1[0] = 15;
    EXPECT_EQ(Licht(&P, 0, 7), LichtGelbDauer);
    EXPECT_EQ(Licht_T(&P, 0, 7), LichtKeins);
    P.gruenvon1[0] = 30;
    P.gruenbis1[0] = 40;
    stamm(0, 0, 0, VorstammGruenpfeil); // not tactile: dark is kept
    EXPECT_EQ(Licht_T(&P, 0, 20), LichtDunkel);
    stamm(0, 0, 0, KFBPTaktil);
    EXPECT_EQ(Licht_T(&P, 0, 20), LichtRot);
}

TEST_F(LichtTest, AnythingThereLooksAtEveryIntervalOfTheActiveGroups)
{
    const int32_t gruppen = AD.phasenzahl;
    AD.phasenzahl = 3;
    EXPECT_FALSE(IrgendwasDa(&P, 2));
    EXPECT_FALSE(GrpDatenDa(&P));
    for (int32_t* feld : {P.gruenbis1, P.gruenvon2, P.gelbdauerv1, P.gelbdauerb2, P.gelbblinkv1, P.gelbblinkb2}) {
        feld[2] = 4;
        EXPECT_TRUE(IrgendwasDa(&P, 2));
        EXPECT_TRUE(GrpDatenDa(&P));
        feld[2] = 0;
    }
    P.gruenvon1[3] = 5; // beyond the active groups
    EXPECT_TRUE(IrgendwasDa(&P, 3));
    EXPECT_FALSE(GrpDatenDa(&P));
    AD.phasenzahl = 40; // a damaged count reads no further than the 32 groups
    EXPECT_TRUE(GrpDatenDa(&P));
    AD.phasenzahl = gruppen;
}

// The light of a group worked out once for all seconds is Licht's light in every second:
// programs of short cycles with intervals anywhere (absent, empty, through the cycle end,
// beyond it, negative), dark greens, permanent amber and flashing, green arrows, tactile
// heads and colour sequences, drawn from a fixed seed.
TEST_F(LichtTest, AGroupsLightWorkedOutOnceIsLichtInEverySecond)
{
    std::mt19937 zufall(133);
    const auto wahl = [&zufall](int von, int bis) { return std::uniform_int_distribution<int>(von, bis)(zufall); };
    const int g = 5;
    int verglichen = 0;
    for (int programm = 0; programm < 20000; ++programm) {
        const int U = wahl(0, 9) == 0 ? 60 : wahl(0, 10);
        P.umlaufzeit = U;
        // An end is mostly absent (0), else anywhere around the cycle.
        const auto ende = [&] { return wahl(0, 2) == 0 ? 0 : wahl(-2, U + 3); };
        for (int32_t* feld : {&P.gruenvon1[g], &P.gruenbis1[g], &P.gruenvon2[g], &P.gruenbis2[g], &P.gelbdauerv1[g],
                              &P.gelbdauerb1[g], &P.gelbdauerv2[g], &P.gelbdauerb2[g], &P.gelbblinkv1[g],
                              &P.gelbblinkb1[g], &P.gelbblinkv2[g], &P.gelbblinkb2[g]})
            *feld = ende();
        P.Gr1Dunkel[g] = uint8_t(wahl(0, 3) == 0 ? wahl(1, 2) : 0);
        P.Gr2Dunkel[g] = uint8_t(wahl(0, 3) == 0 ? wahl(1, 2) : 0);
        const int arten[] = {0, 0, VorstammGruenpfeil, KFBPTaktil};
        stamm(g, wahl(-1, 4), wahl(-1, 5), arten[wahl(0, 3)]);
        const int folge = wahl(-1, 14);
        SigGrpStamm[g].Farbfolge = wahl(0, 1) == 0 ? folge : folge + 100;
        const GruppenLicht licht(&P, g);
        std::vector<uint8_t> reihe(size_t(U) + 1, 0xFF);
        licht.reihe(U, reihe.data());
        EXPECT_EQ(reihe[size_t(U)], 0xFF) << "the row ends at the cycle";
        for (int t = -3; t <= U + 3; ++t) {
            if (t >= 0 && t < U) {
                ASSERT_EQ(reihe[size_t(t)], Licht(&P, g, t)) << "row, cycle " << U << " second " << t;
            }
            ASSERT_EQ(licht(t), Licht(&P, g, t))
                << "cycle " << U << " second " << t << " green " << P.gruenvon1[g] << "-" << P.gruenbis1[g] << "/"
                << P.gruenvon2[g] << "-" << P.gruenbis2[g] << " dark " << int(P.Gr1Dunkel[g]) << int(P.Gr2Dunkel[g])
                << " amber " << P.gelbdauerv1[g] << "-" << P.gelbdauerb1[g] << "/" << P.gelbdauerv2[g] << "-"
                << P.gelbdauerb2[g] << " flashing " << P.gelbblinkv1[g] << "-" << P.gelbblinkb1[g] << "/"
                << P.gelbblinkv2[g] << "-" << P.gelbblinkb2[g] << " RG " << SigGrpStamm[g].RG << " Ge "
                << SigGrpStamm[g].Ge << " kind " << SigGrpStamm[g].KFBP << " sequence " << SigGrpStamm[g].Farbfolge;
            ++verglichen;
        }
    }
    EXPECT_GT(verglichen, 200000);
}
