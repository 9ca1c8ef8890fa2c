/*
 * Pins down the small functions that decide whether a second lies in an interval of the cycle,
 * whether two intervals overlap, and how a time is wrapped into the cycle. An interval whose start
 * is greater than its end runs through the cycle end. The membership functions look alike but
 * differ at the edges, so one cannot replace another without changing results.
 */
#include "checks/PlanPointChecks.h"
#include "model/RecordImage.h"
#include "model/SignalPrograms.h"
#include "plan/Licht.h"
#include "plan/PlanIntervals.h"

#include <gtest/gtest.h>

// The interval rules of the cycle side by side: the same inputs, and where the rules part.
TEST(PlanIntervals, IntervalRulesDifferAtEqualEndsTheEndSecondAndSecondZero)
{
    struct Case {
        const char* name;
        int von, bis, t;
        bool testOn, tGr, tGribz, testIntervall;
    };
    // Only TGribz counts the end second. With equal ends TGr and TGribz take the whole cycle,
    // while TestOn and TestIntervall take nothing. TestIntervall also misses second 0 of 0 .. 20.
    const Case cases[] = {
        {"inside", 10, 20, 15, true, true, true, true},
        {"start", 10, 20, 10, true, true, true, true},
        {"end second", 10, 20, 20, false, false, true, false},
        {"before", 10, 20, 9, false, false, false, false},
        {"equal ends", 7, 7, 7, false, true, true, false},
        {"equal ends elsewhere", 7, 7, 30, false, true, true, false},
        {"through the end, late", 50, 10, 55, true, true, true, true},
        {"through the end, early", 50, 10, 3, true, true, true, true},
        {"through the end, end second", 50, 10, 10, false, false, true, false},
        {"through the end, gap", 50, 10, 49, false, false, false, false},
        {"from 0, second 0", 0, 20, 0, true, true, true, false},
        {"to 0 from 50, second 0", 50, 0, 0, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TestOn(c.von, c.bis, c.t), c.testOn);
        EXPECT_EQ(TGr(c.von, c.bis, c.t), c.tGr);
        EXPECT_EQ(TGribz(c.von, c.bis, c.t), c.tGribz);
        EXPECT_EQ(TestIntervall(c.von, c.bis, c.t), c.testIntervall);
    }
}

TEST(PlanIntervals, OverlapOfTwoIntervalsOfTheCycle)
{
    struct Case {
        const char* name;
        int a1, b1, a2, b2;
        bool overlap;
    };
    // The end second is free, so 10 .. 20 and 20 .. 30 only touch, and equal ends cover nothing.
    // 50 .. 10 meets 40 .. 52 in seconds 50 and 51.
    const Case cases[] = {
        {"first through the end covers 0 .. 9", 50, 10, 5, 8, true},
        {"touching", 10, 20, 20, 30, false},
        {"empty first", 10, 10, 0, 60, false},
        {"empty second", 0, 60, 30, 30, false},
        {"both through the end", 50, 10, 55, 5, true},
        {"second through the end, apart", 20, 30, 50, 10, false},
        {"second through the end, early part", 5, 15, 50, 10, true},
        {"first through the end, late part", 50, 10, 40, 52, true},
        {"nested", 10, 40, 20, 30, true},
        {"apart", 10, 20, 30, 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Ueberlapp(c.a1, c.b1, c.a2, c.b2), c.overlap);
        EXPECT_EQ(Ueberlapp(c.a2, c.b2, c.a1, c.b1), c.overlap) << "symmetric";
    }
}

TEST(PlanIntervals, WrapIntoTheCycleKeepsOrDropsTheCycleTime)
{
    PD_TYP P;
    RecordImage::zero(P);
    P.umlaufzeit = 60;
    struct Case {
        int t, umlauf, umlauf0;
    };
    // Both add or subtract the 60 s cycle, so -5 gives 55 and 65 gives 5; they part only at 60,
    // which TestUmlauf keeps and TestUmlauf0 turns into 0.
    const Case cases[] = {{60, 60, 0}, {-5, 55, 55}, {65, 5, 5}, {0, 0, 0}, {59, 59, 59}, {-60, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(TestUmlauf(&P, c.t), c.umlauf);
        EXPECT_EQ(TestUmlauf0(&P, c.t), c.umlauf0);
    }
}
