/*
 * Tests the overlap checks of a signal plan on one group: colour intervals that collide, and
 * greens that are too long or too close together. A Slots value describes a row, setze copies it
 * into the plan P, and the functions under test read P along with the global master data that
 * SetUp fills. The second test compares the second-by-second dark/amber check with grenzweise,
 * which answers the same question from the interval bounds.
 */
#include "model/GroupMasterData.h"
#include "model/SignalPrograms.h"
#include "plan/Licht.h"
#include "plan/PlanIntervals.h"

#include <gtest/gtest.h>

namespace {

// Bounds are seconds of the cycle: v is the first second, b the first second after the interval,
// so 20 .. 29 covers 20 to 28. Both bounds 0 mean that the interval is absent. d1 and d2 turn the
// green of that slot into a dark time.
struct Slots {
    int g1v = 0, g1b = 0, g2v = 0, g2b = 0;
    bool d1 = false, d2 = false;
    int a1v = 0, a1b = 0, a2v = 0, a2b = 0; // permanent amber
    int f1v = 0, f1b = 0, f2v = 0, f2b = 0; // flashing
};

// A 60 s cycle; group 1 with 1 s red-amber and 3 s amber, dark times without colour
// sequence times of their own.
class PlanOverlapTest : public testing::Test {
protected:
    void SetUp() override
    {
        RecordImage::zero(P);
        RecordImage::zero(SigGrpStamm);
        P.umlaufzeit = 60;
        SigGrpStamm[0].RG = 1;
        SigGrpStamm[0].Ge = 3;
        SigGrpStamm[0].Farbfolge = 4; // 1 s / 3 s around a dark time as well
    }
    // Writes all fourteen values, defaults included, so no interval of the previous row stays
    // behind in P.
    void setze(const Slots& s)
    {
        P.gruenvon1[0] = s.g1v;
        P.gruenbis1[0] = s.g1b;
        P.gruenvon2[0] = s.g2v;
        P.gruenbis2[0] = s.g2b;
        P.Gr1Dunkel[0] = s.d1;
        P.Gr2Dunkel[0] = s.d2;
        P.gelbdauerv1[0] = s.a1v;
        P.gelbdauerb1[0] = s.a1b;
        P.gelbdauerv2[0] = s.a2v;
        P.gelbdauerb2[0] = s.a2b;
        P.gelbblinkv1[0] = s.f1v;
        P.gelbblinkb1[0] = s.f1b;
        P.gelbblinkv2[0] = s.f2v;
        P.gelbblinkb2[0] = s.f2b;
    }
    PD_TYP P{};
};

TEST_F(PlanOverlapTest, RowTests)
{
    struct Case {
        const char* what;
        Slots s;
        // alle and gruen are the expected answers of two independent checks. The green 10 .. 6
        // fails only the second one (56 s, amber 6 .. 8, red-amber 9, no free second), while amber
        // over a dark time fails only the first.
        bool alle;
        bool gruen;
    } cases[] = {
        {"one green", {.g1v = 10, .g1b = 30}, false, false},
        {"one green, longest (55 s)", {.g1v = 10, .g1b = 5}, false, false},
        {"one green, too long", {.g1v = 10, .g1b = 6}, false, true},
        {"one green over the whole cycle", {.g1v = 0, .g1b = 60}, false, false},
        {"two greens, one free second", {.g1v = 10, .g1b = 20, .g2v = 25, .g2b = 35}, false, false},
        {"two greens, no free second", {.g1v = 10, .g1b = 20, .g2v = 24, .g2b = 35}, true, true},
        {"two dark times, no free second",
         {.g1v = 10, .g1b = 20, .g2v = 24, .g2b = 35, .d1 = true, .d2 = true}, true, true},
        {"dark time and green touch", {.g1v = 10, .g1b = 20, .g2v = 24, .g2b = 35, .d2 = true}, false, false},
        {"permanent amber over a green", {.g1v = 10, .g1b = 30, .a1v = 12, .a1b = 20}, false, false},
        {"permanent amber over a dark time", {.g1v = 10, .g1b = 30, .d1 = true, .a1v = 12, .a1b = 20}, true, false},
        {"flashing over a dark time through the cycle end",
         {.g1v = 50, .g1b = 5, .d1 = true, .f1v = 2, .f1b = 8}, true, false},
        {"two permanent ambers, one free second", {.a1v = 20, .a1b = 29, .a2v = 30, .a2b = 40}, false, false},
        {"two permanent ambers touching", {.a1v = 20, .a1b = 30, .a2v = 30, .a2b = 40}, true, false},
        {"two flashings touching across the cycle end", {.f1v = 50, .f1b = 0, .f2v = 0, .f2b = 10}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        setze(c.s);
        // These two take the group's number, 1, although its data sits at index 0;
        // TestDunkelGelbUeberlapp further down takes the index.
        EXPECT_EQ(TestAlleUeberlapp(&P, 1), c.alle);
        EXPECT_EQ(TestGruenUeberlapp(&P, 1), c.gruen);
    }
}

// The bound-by-bound form of the dark/amber test: every present amber interval against
// every present dark green, bounds wrapped one by one.
bool grenzweise(const PD_TYP* P, int g)
{
    const int dv[2] = {P->gruenvon1[g], P->gruenvon2[g]};
    const int db[2] = {P->gruenbis1[g], P->gruenbis2[g]};
    const bool dark[2] = {Dunkel1Da(P, g), Dunkel2Da(P, g)};
    const int av[4] = {P->gelbdauerv1[g], P->gelbdauerv2[g], P->gelbblinkv1[g], P->gelbblinkv2[g]};
    const int ab[4] = {P->gelbdauerb1[g], P->gelbdauerb2[g], P->gelbblinkb1[g], P->gelbblinkb2[g]};
    for (int a = 0; a < 4; ++a) {
        // Both bounds 0 mark an empty slot; an interval 0 .. 60 still counts as present.
        if (av[a] + ab[a] == 0)
            continue;
        for (int d = 0; d < 2; ++d) {
            if (dark[d]
                && Ueberlapp(TestUmlauf(P, av[a]), TestUmlauf(P, ab[a]), TestUmlauf(P, dv[d]), TestUmlauf(P, db[d])))
                return true;
        }
    }
    return false;
}

TEST_F(PlanOverlapTest, DarkAmberSecondBySecondAgreesWithBoundByBound)
{
    // The rows include amber touching a dark time at either end, intervals through the cycle end,
    // a dark time over the whole cycle and one of length 0. Only agreement is asserted here;
    // RowTests pins actual answers.
    const Slots faelle[] = {
        {.g1v = 10, .g1b = 30, .d1 = true, .a1v = 12, .a1b = 20},
        {.g1v = 10, .g1b = 30, .a1v = 12, .a1b = 20},
        {.g1v = 10, .g1b = 30, .d1 = true, .a1v = 30, .a1b = 40},
        {.g1v = 10, .g1b = 30, .d1 = true, .a1v = 0, .a1b = 10},
        {.g1v = 50, .g1b = 5, .d1 = true, .f1v = 2, .f1b = 8},
        {.g1v = 50, .g1b = 5, .g2v = 20, .g2b = 30, .d2 = true, .f2v = 29, .f2b = 35},
        {.g1v = 0, .g1b = 60, .d1 = true, .a2v = 58, .a2b = 60},
        {.g1v = 20, .g1b = 20, .d1 = true, .a1v = 10, .a1b = 30},
    };
    for (const Slots& s : faelle) {
        setze(s);
        EXPECT_EQ(TestDunkelGelbUeberlapp(&P, 0), grenzweise(&P, 0)) << s.g1v << ".." << s.g1b;
    }
    // Every placement of a 10 s dark time against a 5 s amber interval of either kind.
    for (int dv = 0; dv < 60; dv += 3) {
        for (int av = 0; av < 60; av += 2) {
            Slots s{.g1v = dv, .g1b = (dv + 10) % 60, .d1 = true};
            // Starts divisible by 4 become permanent amber, the others flashing in slot 2.
            // Together with dark starts in steps of 3, each kind still meets the dark time at all
            // 60 relative offsets. Ends wrap, so amber from 56 ends at 1.
            if (av % 4 == 0) {
                s.a1v = av;
                s.a1b = (av + 5) % 60;
            } else {
                s.f2v = av;
                s.f2b = (av + 5) % 60;
            }
            setze(s);
            ASSERT_EQ(TestDunkelGelbUeberlapp(&P, 0), grenzweise(&P, 0)) << dv << " " << av;
        }
    }
}

} // namespace
