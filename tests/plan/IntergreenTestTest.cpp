/*
 * Checks how TIntergreenTest measures, judges and lists the intergreens of signal programs, on
 * small plans worked out by hand. A case writes greens, matrices and settings into global records,
 * runs a test on them and reads CALC_ZWI, whose first index is the entering group and whose second
 * is the clearing one. ZeigeZwischenZeiten then turns the latest result into texts, one row per
 * clearing group, so it has to follow the measurement. One exhaustive case compares BerechneZeit
 * with a plain walk over the seconds. The fixture resets the records before a case and restores
 * the settings it changed.
 */
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/RecordImage.h"
#include "model/SignalPrograms.h"
#include "model/SwitchPrograms.h"
#include "plan/IntergreenTest.h"
#include "text/Texts.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

// Three active groups, cycle 60, no required intergreens, no interlocks.
class IntergreenTestTest : public testing::Test {
protected:
    void SetUp() override
    {
        // These records outlive a case, so greens or matrix entries left by an earlier one would
        // otherwise enter the next measurement.
        RecordImage::zero(PD);
        RecordImage::zero(ZWI);
        RecordImage::zero(GRV);
        RecordImage::zero(SigGrpStamm);
        // Saved before the assignments below overwrite them; TearDown puts these values back.
        gruppen = AD.phasenzahl;
        eineMaske = AGD.EineZwMaske;
        std::copy(std::begin(AD.ProgDa), std::end(AD.ProgDa), std::begin(progDa));
        AD.phasenzahl = 3;
        AGD.EineZwMaske = 0;
        std::fill(std::begin(AD.ProgDa), std::end(AD.ProgDa), 0);
        // Has to come after the records are zeroed: a program left with cycle 0 measures 0 s for
        // its gaps.
        for (PD_TYP& P : PD)
            P.umlaufzeit = 60;
    }
    void TearDown() override
    {
        AD.phasenzahl = gruppen;
        AGD.EineZwMaske = eineMaske;
        std::copy(std::begin(progDa), std::end(progDa), std::begin(AD.ProgDa));
    }

    // Groups count from 0 here but from 1 in the texts. The green runs from von up to, not
    // including, bis; bis may equal the cycle time, and a bis below von carries the green through
    // the cycle end.
    static void gruen1(PD_TYP& P, int g, int von, int bis)
    {
        P.gruenvon1[g] = von;
        P.gruenbis1[g] = bis;
    }
    // A second green that is never set stays at 0, 0 from SetUp; equal ends mean no green, so it
    // adds no measurement.
    static void gruen2(PD_TYP& P, int g, int von, int bis)
    {
        P.gruenvon2[g] = von;
        P.gruenbis2[g] = bis;
    }

    std::unique_ptr<TIntergreenTest> test = std::make_unique<TIntergreenTest>();
    int32_t gruppen = 0, eineMaske = 0;
    // SetUp copies the whole of AD.ProgDa into this array, so it must not be shorter than that
    // one.
    uint8_t progDa[12] = {};
};

} // namespace

TEST_F(IntergreenTestTest, MeasuredIntergreensWrapSkipSyncDelaysAndCountTheCycleTimeAsSecondZero)
{
    // calc10 is the time from group 1 to group 2, calc01 the time back.
    struct Case {
        const char* name;
        int g1von, g1bis, g2von, g2bis, syncv1;
        int calc10, calc01;
    };
    // In the second row seconds 20 to 24 lie between the greens and 22 is the sync delay, so 4
    // count. In the last row the end at 30 already lies inside 25's counterpart, 20..50, which
    // gives 0 s.
    const Case cases[] = {
        {"plain, 50 -> 60 wraps to 0", 0, 20, 25, 50, 0, 5, 10},
        {"a sync delay second is no intergreen", 0, 20, 25, 50, 22, 4, 10},
        {"green ending at the cycle time, second 0 follows", 40, 60, 0, 30, 0, 0, 10},
        {"green ending at the cycle time, a gap of 2 s", 40, 60, 2, 30, 0, 2, 10},
        {"a clearing green ending inside the entering one", 0, 30, 20, 50, 0, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PD_TYP& P = PD[0];
        gruen1(P, 0, c.g1von, c.g1bis);
        gruen1(P, 1, c.g2von, c.g2bis);
        // Written for the rows without a delay too, so the 22 of the second row does not carry
        // over.
        P.syncv1 = c.syncv1;
        // Even 0 s and overlapping greens pass here, since the matrices are empty and no pair
        // conflicts.
        EXPECT_TRUE(test->TestZwischenZeiten(&P, 0));
        EXPECT_EQ(test->CALC_ZWI[1][0], c.calc10);
        EXPECT_EQ(test->CALC_ZWI[0][1], c.calc01);
        EXPECT_EQ(test->CALC_ZWI[0][0], TIntergreenTest::KeineZwischenzeit);
        EXPECT_EQ(test->CALC_ZWI[2][0], TIntergreenTest::KeineZwischenzeit) << "group 3 has no green";
    }
}

// The walk the measure stands for: second by second from the clearing green's end (taken
// into the cycle) until the entering interval, by its membership through the cycle end,
// counting the seconds that are no sync delay; nothing once a whole cycle passed.
int gegangeneZwischenzeit(int UM, int bi, int vj, int bj, int syncv1, int syncv2)
{
    // Has to precede the remainders below, which would divide by zero.
    if (UM <= 0)
        return 0;
    // A delay counts from 1 to UM, and UM itself is second 0. With 0 or a value beyond the cycle,
    // -1 matches no second.
    const auto sekunde = [UM](int syncv) { return syncv > 0 && syncv <= UM ? syncv % UM : -1; };
    const int s1 = sekunde(syncv1);
    const int s2 = sekunde(syncv2);
    // Equal ends fall into the wrapping branch, which then holds for every t, so the walk gives 0.
    const auto drin = [&](int t) { return bj > vj ? vj <= t && t < bj : t >= vj || t < bj; };
    // The remainder keeps the sign of bi in C++: in a cycle of 6, -2 stays -2 and only adding 6
    // brings it to second 4.
    int t = ((bi % UM) + UM) % UM;
    int zeit = 0;
    for (int schritt = 1; !drin(t); ++schritt) {
        zeit += t != s1 && t != s2;
        t = t + 1 == UM ? 0 : t + 1;
        // Ends the walk when no second of the cycle is inside, as with the interval 6..8 in a
        // cycle of 6, which would otherwise loop forever.
        if (schritt >= UM)
            return 0;
    }
    return zeit;
}

// Every end, interval and pair of sync delays of short cycles, the ends beyond the cycle on
// both sides included: the measure counts without walking and must give the walk's time.
TEST_F(IntergreenTestTest, TheMeasuredTimeIsTheWalkFromTheEndToTheEnteringGreen)
{
    PD_TYP& P = PD[0];
    for (int UM = 0; UM <= 6; ++UM) {
        P.umlaufzeit = UM;
        // Runs one past the cycle, to cover a delay that matches no second.
        for (int s1 = 0; s1 <= UM + 1; ++s1) {
            for (int s2 = 0; s2 <= UM + 1; ++s2) {
                P.syncv1 = s1;
                P.syncv2 = s2;
                for (int bi = -UM - 2; bi <= 2 * UM + 2; ++bi) {
                    for (int vj = -2; vj <= UM + 2; ++vj) {
                        // Includes bj equal to vj, where 0 is expected; leaving out greens with
                        // equal ends is therefore the job of the code around BerechneZeit.
                        for (int bj = -2; bj <= UM + 2; ++bj) {
                            ASSERT_EQ(TIntergreenTest::BerechneZeit(&P, 0, bi, vj, bj),
                                      gegangeneZwischenzeit(UM, bi, vj, bj, s1, s2))
                                << "cycle " << UM << " sync " << s1 << "/" << s2 << " end " << bi << " ["
                                << vj << ", " << bj << ")";
                        }
                    }
                }
            }
        }
    }
}

TEST_F(IntergreenTestTest, TooShortIntergreenFailsAndIsListedAgainstTheClearingGroup)
{
    PD_TYP& P = PD[0];
    gruen1(P, 0, 0, 20);
    gruen1(P, 1, 25, 50);
    // The gap from 20 to 25 measures 5 s, one short of this.
    ZWI[0][1][0] = 6; // from group 1 to group 2
    EXPECT_FALSE(test->TestZwischenZeiten(&P, 0));
    test->ZeigeZwischenZeiten(0);
    EXPECT_EQ(test->ZwZeitenAktuell[0], QStringLiteral("2"));
    EXPECT_EQ(test->ZwZeitenVerletzt[0], QStringLiteral("2"));
    EXPECT_EQ(test->Ueberlappungen[0], QString());
    // Holds the number of the entering group, not a time.
    EXPECT_EQ(test->ZwZeitenAktuellInt[0][1], 2);
    EXPECT_EQ(test->ZwZeitenAktuell[1], QString());

    ZWI[0][1][0] = 5; // exactly the measured time suffices
    EXPECT_TRUE(test->TestZwischenZeiten(&P, 0));
}

TEST_F(IntergreenTestTest, ConflictingOverlapIsFlaggedOnceWithTheLowerGroupClearing)
{
    PD_TYP& P = PD[0];
    gruen1(P, 0, 0, 20);
    gruen1(P, 1, 40, 50);
    gruen1(P, 2, 10, 30);
    GRV[0][2][0] = 1;
    EXPECT_FALSE(test->TestZwischenZeiten(&P, 0));
    // Seconds 10 to 19 are green in both groups, and the interlock makes the pair conflicting.
    EXPECT_EQ(test->CALC_ZWI[2][0], TIntergreenTest::Ueberlappung);
    EXPECT_EQ(test->CALC_ZWI[0][2], 30) << "the mirrored entry keeps its measured value";
    test->ZeigeZwischenZeiten(0);
    const QString ueber = LoadStr(4513);
    EXPECT_EQ(test->ZwZeitenAktuell[0], QStringLiteral("3") + ueber);
    EXPECT_EQ(test->Ueberlappungen[0], QStringLiteral("3") + ueber);
    EXPECT_EQ(test->ZwZeitenVerletzt[0], QString());

    // Without the interlock the same greens pass.
    GRV[0][2][0] = 0;
    // The end at 20 lies inside 10..30, so 0 s is measured, which meets a required 0.
    EXPECT_TRUE(test->TestZwischenZeiten(&P, 0));
}

// The same test object through a drag: every step's texts follow that step's result, also
// when a row's list changes back, changes only in kind, or is emptied from outside.
TEST_F(IntergreenTestTest, TextsFollowEveryStepOfTheSameTestObject)
{
    PD_TYP& P = PD[0];
    gruen1(P, 0, 0, 20);
    gruen1(P, 2, 40, 50);
    ZWI[0][1][0] = 6;
    // Group 3 starts 20 s after group 1 ends, so this is met throughout and the changes in row 1
    // come from group 2 alone.
    ZWI[0][2][0] = 6;
    GRV[0][1][0] = 1;
    const QString u = LoadStr(4513);
    struct Schritt {
        int von, bis;
        QString aktuell, verletzt, ueber;
        int aktuellInt;
    };
    // Group 1 ends at 20 and 6 s are required: a start at 25 gives 5 s and a violation, 10
    // overlaps, 30 gives 10 s and an empty row. The last step changes the end only, so the texts
    // must stay.
    const Schritt schritte[] = {
        {25, 35, QStringLiteral("2"), QStringLiteral("2"), QString(), 2},
        {10, 35, QStringLiteral("2") + u, QString(), QStringLiteral("2") + u, 2},
        {30, 35, QString(), QString(), QString(), 0},
        {25, 35, QStringLiteral("2"), QStringLiteral("2"), QString(), 2},
        {25, 36, QStringLiteral("2"), QStringLiteral("2"), QString(), 2},
    };
    for (const Schritt& s : schritte) {
        gruen1(P, 1, s.von, s.bis);
        test->TestZwischenZeiten(&P, 0);
        test->ZeigeZwischenZeiten(0);
        SCOPED_TRACE(testing::Message() << "group 2 green " << s.von << ".." << s.bis);
        EXPECT_EQ(test->ZwZeitenAktuell[0], s.aktuell);
        EXPECT_EQ(test->ZwZeitenVerletzt[0], s.verletzt);
        EXPECT_EQ(test->Ueberlappungen[0], s.ueber);
        EXPECT_EQ(test->ZwZeitenAktuellInt[0][1], s.aktuellInt);
        EXPECT_EQ(test->ZwZeitenAktuell[1], QString());
    }

    test->AktuellLeeren();
    EXPECT_EQ(test->ZwZeitenAktuell[0], QString());
    // No new measurement runs in between, so the row has to be filled from the result still held.
    test->ZeigeZwischenZeiten(0);
    EXPECT_EQ(test->ZwZeitenAktuell[0], QStringLiteral("2")) << "an emptied row is written again";

    // Fewer active groups: the rows beyond them and the groups beyond them are not listed.
    AD.phasenzahl = 1;
    test->ZeigeZwischenZeiten(0);
    EXPECT_EQ(test->ZwZeitenAktuell[0], QString());
    EXPECT_EQ(test->ZwZeitenVerletzt[0], QString());
    EXPECT_EQ(test->ZwZeitenAktuellInt[0][1], 0);
}

TEST_F(IntergreenTestTest, StoredZeroSecondsMakeAPairConflictingWhicheverGroupEnters)
{
    PD_TYP& P = PD[0];
    gruen1(P, 0, 0, 20);
    gruen1(P, 1, 20, 40);
    ZWI[0][1][0] = ZwiNullSekunden; // from group 1 to group 2
    EXPECT_TRUE(test->TestZwischenZeiten(&P, 0)) << "0 s measured satisfies a required 0 s";
    // Seconds 15 to 19 are now shared.
    gruen1(P, 1, 15, 40);
    EXPECT_FALSE(test->TestZwischenZeiten(&P, 0)) << "the pair conflicts, so the overlap counts";
    EXPECT_EQ(test->CALC_ZWI[1][0], TIntergreenTest::Ueberlappung);

    // The same value from group 2 to group 1 alone is a conflict mark too: green together
    // they overlap.
    ZWI[0][1][0] = 0;
    ZWI[0][0][1] = ZwiNullSekunden;
    EXPECT_FALSE(test->TestZwischenZeiten(&P, 0));
    EXPECT_EQ(test->CALC_ZWI[1][0], TIntergreenTest::Ueberlappung);
}

TEST_F(IntergreenTestTest, EachProgramIsMeasuredAgainstItsOwnMatrixUnlessOneServesAll)
{
    for (int p : {0, 6}) {
        gruen1(PD[p], 0, 0, 20);
        gruen1(PD[p], 1, 25, 50);
    }
    ZWI[6][1][0] = 8;
    // The greens come from the pointer and the matrix from the index, so the 8 s stored for
    // program 7 are not consulted here.
    EXPECT_TRUE(test->TestZwischenZeiten(&PD[6], 0)) << "taken as program 1";
    EXPECT_FALSE(test->TestZwischenZeiten(&PD[6], 6));
    EXPECT_TRUE(test->TestZwischenZeiten(&PD[0], 0));
    AGD.EineZwMaske = 2;
    EXPECT_TRUE(test->TestZwischenZeiten(&PD[6], 6)) << "matrix 1 serves every program";
    ZWI[0][1][0] = 8;
    // The 5 s gap now falls short of the 8 s in the first matrix, though the program tested is the
    // seventh.
    EXPECT_FALSE(test->TestZwischenZeiten(&PD[6], 6));
}

TEST_F(IntergreenTestTest, SecondGreensCountAndTheShortestWalkWins)
{
    PD_TYP& P = PD[0];
    gruen1(P, 0, 0, 10);
    gruen2(P, 0, 30, 40);
    gruen1(P, 1, 20, 28);
    EXPECT_TRUE(test->TestZwischenZeiten(&P, 0));
    // The other candidate, from green 2's end at 40 through the cycle end to 20, is 40 s.
    EXPECT_EQ(test->CALC_ZWI[1][0], 10) << "from green 1's end at 10";
    EXPECT_EQ(test->CALC_ZWI[0][1], 2) << "to green 2 at 30";
    EXPECT_TRUE(test->TestZwischenZeiten1G(&P, 0));
    // Without green 2 the walk goes from 28 through the cycle end to 0, which is 32 s.
    EXPECT_EQ(test->CALC_ZWI[0][1], 32) << "green 1 only";
}

TEST_F(IntergreenTestTest, ACycleOfZeroMeasuresNothingAndAProgramWithoutGreensPasses)
{
    PD_TYP& P = PD[0];
    EXPECT_TRUE(test->TestZwischenZeiten(&P, 0));
    gruen1(P, 0, 0, 20);
    gruen1(P, 1, 25, 50);
    P.umlaufzeit = 0;
    // Passes because the required times are 0 as well.
    EXPECT_TRUE(test->TestZwischenZeiten(&P, 0));
    EXPECT_EQ(test->CALC_ZWI[1][0], 0);
}

TEST_F(IntergreenTestTest, AllReleasedProgramsStopAtTheFirstFailure)
{
    for (int p = 0; p < 12; ++p) {
        gruen1(PD[p], 0, 0, 20);
        gruen1(PD[p], 1, 25, 50);
    }
    ZWI[4][1][0] = 9;
    // The result is true when a violation is found. Program 5 already falls short, 5 s against 9,
    // but does not count until it is released.
    EXPECT_FALSE(test->TestZwiSignalAlle()) << "no program released";
    AD.ProgDa[4] = 1;
    EXPECT_TRUE(test->TestZwiSignalAlle());
    ZWI[4][1][0] = 0;
    EXPECT_FALSE(test->TestZwiSignalAlle());
}

TEST_F(IntergreenTestTest, SwitchOnIntergreensAddTheStepToTheFirstGreenSecond)
{
    // Switch-on program 1 in interval form, 10 s long: group 1 green to its end, group 2 not.
    RecordImage::zero(EP_P);
    RecordImage::zero(EP_S);
    EP_P[0].Dauer = 10;
    EP_P[0].GruenV[0] = 0;
    EP_P[0].GruenB[0] = 10;
    PD[0].ezp = 5;
    gruen1(PD[0], 0, 0, 30);
    gruen1(PD[0], 1, 8, 30);
    test->BerechneZwischenZeitenAnfang(0);
    // Group 1's switch-on green lasts to the full length of 10, so it adds no time; group 2's
    // start at 8 less the ezp of 5 leaves 3 s.
    EXPECT_EQ(test->CALC_ZWI[1][0], 3);
    EXPECT_EQ(test->CALC_ZWI[0][1], TIntergreenTest::KeineZwischenzeit) << "group 2 has no switch-on green";
    EXPECT_EQ(test->GetCalczs(1, 0), 3);
}

// A clearing green that ends at the cycle time is followed by second 0: with no gap the
// measured time is 0 s, as it is with the cycle start moved one second on.
TEST_F(IntergreenTestTest, ANoGapAtTheCycleEndIsZeroSecondsWhereverTheCycleStarts)
{
    PD_TYP& P = PD[0];
    ZWI[0][1][0] = ZWI[0][0][1] = 1;
    struct Case {
        const char* name;
        int avon, abis, bvon, bbis;
    };
    // The second plan is the first moved on by one second, so A now runs through the cycle end as
    // 31..1.
    for (const Case& c : {Case{"A ends at the cycle time", 30, 60, 0, 30}, Case{"moved by one second", 31, 1, 1, 31}}) {
        SCOPED_TRACE(c.name);
        gruen1(P, 0, c.avon, c.abis);
        gruen1(P, 1, c.bvon, c.bbis);
        // With 1 s required both ways, a measured 0 s must fail in each plan.
        EXPECT_FALSE(test->TestZwischenZeiten(&P, 0));
        EXPECT_EQ(test->CALC_ZWI[1][0], 0) << "A to B";
        EXPECT_EQ(test->CALC_ZWI[0][1], 0) << "B to A";
        test->ZeigeZwischenZeiten(0);
        EXPECT_EQ(test->ZwZeitenAktuell[0], QStringLiteral("2"));
        EXPECT_EQ(test->ZwZeitenAktuell[1], QStringLiteral("1"));
    }
}

// The red tool leaves a group red all cycle as green (1, 1): it never shows green, so it has
// no intergreen to or from anyone, in either green and in the green-1-only test alike.
TEST_F(IntergreenTestTest, AGreenWithEqualEndsHasNoIntergreen)
{
    PD_TYP& P = PD[0];
    gruen1(P, 0, 0, 20);
    gruen1(P, 1, 1, 1);
    gruen1(P, 2, 30, 40);
    gruen2(P, 2, 45, 45);
    // Every pair gets a required time and an interlock, so a false 0 s or overlap from the equal
    // ends would fail the test.
    for (int a = 0; a < 3; ++a) {
        for (int b = 0; b < 3; ++b) {
            ZWI[0][a][b] = a == b ? 0 : 4;
            GRV[0][a][b] = a == b ? 0 : 1;
        }
    }
    for (const bool nurGruen1 : {false, true}) {
        SCOPED_TRACE(nurGruen1 ? "green 1 only" : "both greens");
        EXPECT_TRUE(nurGruen1 ? test->TestZwischenZeiten1G(&P, 0) : test->TestZwischenZeiten(&P, 0));
        for (int g : {0, 2}) {
            EXPECT_EQ(test->CALC_ZWI[1][g], TIntergreenTest::KeineZwischenzeit) << "to group 2 from " << g + 1;
            EXPECT_EQ(test->CALC_ZWI[g][1], TIntergreenTest::KeineZwischenzeit) << "from group 2 to " << g + 1;
        }
        EXPECT_EQ(test->CALC_ZWI[2][0], 10);
        // From 40 to the cycle end is 20 s; measuring from 45 would give 15 and win as the
        // shorter.
        EXPECT_EQ(test->CALC_ZWI[0][2], 20) << "green 2 of group 3 with equal ends is not measured";
        test->ZeigeZwischenZeiten(0);
        for (int g = 0; g < 3; ++g)
            EXPECT_EQ(test->ZwZeitenAktuell[g], QString()) << "group " << g + 1;
    }
}

TEST_F(IntergreenTestTest, APairBeyondTheMatrixIsNeverAPass)
{
    for (const auto& [z, s] : {std::pair{32, 0}, std::pair{0, 32}, std::pair{-1, 0}, std::pair{0, -1}})
        EXPECT_EQ(GemesseneZwiZeit(test->CALC_ZWI, z, s), ZwiUnbeurteilbar) << z << ", " << s;
    // Nothing has been measured yet, so a valid pair reads as having no intergreen, distinct from
    // a pair outside the matrix.
    EXPECT_EQ(GemesseneZwiZeit(test->CALC_ZWI, 1, 0), TIntergreenTest::KeineZwischenzeit);
#ifdef QT_NO_DEBUG
    // Release builds compile Qt's assertions out, so the call returns and has to yield the value
    // that cannot be judged.
    EXPECT_EQ(test->GetCalczs(32, 0), ZwiUnbeurteilbar);
#else
    // Runs the death test in a freshly started copy of the test program instead of continuing in a
    // bare fork, which is unreliable once threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(test->GetCalczs(32, 0), "z >= 0");
#endif
}
