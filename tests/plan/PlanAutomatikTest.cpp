/*
 * Exercises the automatic building and reshaping of signal programs. TAutoUmlauf lays out a whole
 * shortest cycle or adds one group to an existing plan, TMinZwAlle brings target greens to their
 * minimum intergreen behind a source green, and plain functions shift, stretch, reset and copy a
 * program. The calls read global master data and the intergreen matrix beside the program passed
 * in, so these are filled first. Both objects keep results from one call for the next, which makes
 * the order of calls matter. Refusals are checked by a scripted message box, mostly together with
 * a comparison of the program before and after.
 */
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/RecordImage.h"
#include "model/SignalPrograms.h"
#include "plan/IntergreenTest.h"
#include "plan/Licht.h"
#include "plan/PlanAutomatik.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

using namespace MsgBoxAnswer;

// Groups of 1 s red-amber, 3 s amber and 5 s minimum green on a 12-program type; the
// intergreens are set per test in program 1's matrix.
class PlanAutomatikTest : public testing::Test {
protected:
    // Tests that loop over rows also call this by hand, so it has to rebuild the globals as well
    // as P; otherwise the master data of one row would leak into the next.
    void SetUp() override
    {
        RecordImage::zero(P);
        RecordImage::zero(SigGrpStamm);
        RecordImage::zero(AD);
        RecordImage::zero(AGD);
        RecordImage::zero(ZWI);
        RecordImage::zero(GRV);
        AGD.ATyp = ATypNurPlanung;
        AD.phasenzahl = 3;
        for (int g = 0; g < 32; ++g) {
            SigGrpStamm[g].RG = 1;
            SigGrpStamm[g].Ge = 3;
            SigGrpStamm[g].MinGr = 5;
        }
        P.umlaufzeit = 90;
    }
    // Required intergreen from the end of group f to the start of group t.
    static void zwi(int f, int t, int sekunden) { ZWI[0][t][f] = sekunden; }
    // Three mutually conflicting groups: 0 -> 1 4 s, 0 -> 2 2 s, 2 -> 1 5 s, the rest 3 s.
    static void dreiFeindlich()
    {
        // The matrix is directed: group 0 to 1 needs 4 s, while 1 to 0 needs only 3 s. The order
        // in which groups are placed therefore changes where their greens land.
        zwi(0, 1, 4);
        zwi(0, 2, 2);
        zwi(1, 0, 3);
        zwi(1, 2, 3);
        zwi(2, 0, 3);
        zwi(2, 1, 5);
    }
    static void gruen(PD_TYP& P, int g, int von, int bis)
    {
        P.gruenvon1[g] = von;
        P.gruenbis1[g] = bis;
    }
    // The cycle holds every green of its program and cannot lose another second.
    void erwarteKuerzestenUmlauf()
    {
        EXPECT_TRUE(zwiTest->TestZwischenZeiten1G(&P, 0));
        EXPECT_TRUE(TestARD(&P, P.umlaufzeit - 1)) << "the last second is all red";
        // The trial runs on a copy so that the caller can go on checking P. One second less must
        // break either an intergreen or the all-red last second; which of the two depends on the
        // plan.
        PD_TYP kuerzer = P;
        --kuerzer.umlaufzeit;
        EXPECT_FALSE(zwiTest->TestZwischenZeiten1G(&kuerzer, 0) && TestARD(&kuerzer, kuerzer.umlaufzeit - 1));
    }

    PD_TYP P;
    // Must stay declared before Auto: members are initialised in declaration order, and Auto's
    // initialiser dereferences this pointer.
    std::unique_ptr<TIntergreenTest> zwiTest = std::make_unique<TIntergreenTest>();
    TAutoUmlauf Auto{*zwiTest};
};

struct Platz {
    int von, bis;
};

TEST_F(PlanAutomatikTest, AutomaticCycleOrderTogglesOnRepeatedClicksOfTheSameGroup)
{
    dreiFeindlich();
    P.ezp = 7;
    P.Dehnpunkt[0][1] = 40;
    P.gruenvon2[0] = 50;
    P.gruenbis2[0] = 60;
    // Group 1 gets 1 .. 6. Group 3 needs 2 s after it and takes 8 .. 13; group 2 then waits for
    // the 5 s after group 3 and starts at 13 + 5 = 18, although 6 + 4 = 10 would do for group 1
    // alone.
    const Platz nachZwischenzeit[3] = {{1, 6}, {18, 23}, {8, 13}};
    // Here group 2 follows at 6 + 4 = 10 and group 3 at 15 + 3 = 18. The last green ends at 23
    // either way, so both orders give the same cycle of 27 s.
    const Platz nachNummer[3] = {{1, 6}, {10, 15}, {18, 23}};
    struct Klick {
        const char* name;
        int gruppe;
        const Platz* erwartet;
        bool calcZwi;
    } klicks[] = {
        {"first click: intergreen order, the nearer group 3 first", 1, nachZwischenzeit, true},
        {"same group again: group order", 1, nachNummer, false},
        {"and again: intergreen order", 1, nachZwischenzeit, true},
    };
    Auto.Gedrueckt();
    // The rows form one sequence on the same Auto object. Each click is judged against the one
    // before, so the rows can be neither reordered nor run alone.
    for (const Klick& k : klicks) {
        SCOPED_TRACE(k.name);
        ASSERT_TRUE(Auto.CreateUmlauf(&P, 0, k.gruppe));
        EXPECT_EQ(Auto.CalcZwi, k.calcZwi);
        for (int g = 0; g < 3; ++g) {
            EXPECT_EQ(P.gruenvon1[g], k.erwartet[g].von) << "group " << g + 1;
            EXPECT_EQ(P.gruenbis1[g], k.erwartet[g].bis) << "group " << g + 1;
        }
        EXPECT_EQ(P.umlaufzeit, 27) << "amber of the last green ends at 26";
        erwarteKuerzestenUmlauf();
        // The switch-on point, the extension point and green 2 were set before the first click. A
        // rebuilt cycle must not keep time points that belonged to the old plan.
        EXPECT_EQ(P.ezp, 0);
        EXPECT_EQ(P.Dehnpunkt[0][1], 0);
        EXPECT_FALSE(Gr2Da(&P, 0));
    }

    // Another start group, or the button pressed anew, begins with intergreen order.
    Auto.CreateUmlauf(&P, 0, 2);
    EXPECT_TRUE(Auto.CalcZwi);
    Auto.CreateUmlauf(&P, 0, 2);
    EXPECT_FALSE(Auto.CalcZwi);
    Auto.Gedrueckt();
    Auto.CreateUmlauf(&P, 0, 2);
    EXPECT_TRUE(Auto.CalcZwi);
}

TEST_F(PlanAutomatikTest, PedestriansFirstTheirRuleAndKindsLeftEmpty)
{
    AD.phasenzahl = 5;
    SigGrpStamm[1].KFBP = 1; // pedestrians, farther from the start group than group 3
    SigGrpStamm[3].KFBP = 5; // auxiliary signal
    SigGrpStamm[4].KFBP = 7; // alternating flasher
    zwi(0, 1, 4);
    // The pedestrians' 4 s put them at 6 + 4 = 10. Group 3 would fit at 6 + 2 = 8, but its green 8
    // .. 13 would then enclose the pedestrian start, so it begins at 10.
    zwi(0, 2, 2);
    zwi(0, 3, 1);
    zwi(0, 4, 1);
    // Gives the auxiliary signal and the flasher old intervals, so that finding them empty
    // afterwards proves they were cleared and not merely skipped.
    gruen(P, 3, 10, 20);
    P.gelbblinkv1[4] = 5;
    P.gelbblinkb1[4] = 9;
    ASSERT_TRUE(Auto.CreateUmlauf(&P, 0, 1));
    EXPECT_EQ(P.gruenvon1[1], 10) << "pedestrians may not come on inside the vehicle green of group 1";
    EXPECT_EQ(P.gruenvon1[2], 10) << "a vehicle green around the pedestrian start moves on; the same second is fine";
    EXPECT_FALSE(IrgendwasDa(&P, 3));
    EXPECT_FALSE(IrgendwasDa(&P, 4));
    erwarteKuerzestenUmlauf();

    // Group 3 comes first in intergreen order only without pedestrians waiting.
    Auto.ZwiList[0] = -1;
    // Group 2 has the larger intergreen, 4 against 2, yet is returned first because it is the
    // pedestrian group. Entries of -1 are no candidates.
    Auto.ZwiList[1] = 4;
    Auto.ZwiList[2] = 2;
    Auto.ZwiList[3] = Auto.ZwiList[4] = -1;
    // A group once returned is not offered again, so the same call yields the next one and finally
    // -1 when nobody is left.
    EXPECT_EQ(Auto.GetNextGrp(0), 1);
    EXPECT_EQ(Auto.GetNextGrp(0), 2);
    EXPECT_EQ(Auto.GetNextGrp(0), -1);
}

TEST_F(PlanAutomatikTest, EqualIntergreensGoToTheGroupFollowingTheStartGroupCyclically)
{
    AD.phasenzahl = 4;
    for (int i : {0, 1, 2, 3})
        Auto.ZwiList[i] = 3;
    // The start group itself is out of the choice. With four equal values the search begins behind
    // group index 2 and wraps at the active count: 3, then 0, then 1.
    Auto.ZwiList[2] = -1;
    EXPECT_EQ(Auto.GetNextGrp(2), 3);
    EXPECT_EQ(Auto.GetNextGrp(2), 0);
    EXPECT_EQ(Auto.GetNextGrp(2), 1);
}

TEST_F(PlanAutomatikTest, OneGroupAndAStartGroupOfAnUnlistedKind)
{
    AD.phasenzahl = 1;
    SigGrpStamm[0].KFBP = 20;
    ASSERT_TRUE(Auto.CreateUmlauf(&P, 0, 1));
    // Green starts at 1 and not 0 because the 1 s of red-amber takes second 0. Five seconds of
    // minimum green then end at 6.
    EXPECT_EQ(P.gruenvon1[0], 1);
    EXPECT_EQ(P.gruenbis1[0], 6);
    EXPECT_EQ(P.umlaufzeit, 10) << "amber 6..8 and one second of red";
}

TEST_F(PlanAutomatikTest, RefusalsAndCycleLimits)
{
    struct Case {
        const char* name;
        int typ, kindStart, minGr;
        const char* meldung;
        // Tells the two outcomes apart. False means refused before anything was touched; true
        // means the build went ahead, even though the cycle came out too long and the plan ends up
        // empty.
        bool gebaut;
    } cases[] = {
        {"auxiliary signal as start", ATypNurPlanung, 5, 5, "kein Hilfssignal", false},
        {"acknowledgement signal as start", ATypNurPlanung, 12, 5, "kein Hilfssignal", false},
        {"auxiliary input as start", ATypNurPlanung, 19, 5, "kein Hilfssignal", false},
        {"beyond 240 s", ATypKSL48, 0, 150, "Maximalwert von 240", true},
        {"beyond 999 s", ATypNurPlanung, 0, 600, "Maximalwert von 999", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs fresh master data, since the type, start kind and minimum greens set
        // below are global.
        SetUp();
        AGD.ATyp = c.typ;
        AD.phasenzahl = 2;
        zwi(0, 1, 3);
        zwi(1, 0, 3);
        SigGrpStamm[0].KFBP = c.kindStart;
        SigGrpStamm[0].MinGr = SigGrpStamm[1].MinGr = c.minGr;
        gruen(P, 1, 30, 40);
        P.azp = 12;
        // Taken after the row's own changes, so that a refusal is measured against exactly the
        // program handed in.
        const PD_TYP vorher = P;
        kvtest::ScriptedMessages boxes;
        boxes.expectContaining(QString::fromUtf8(c.meldung), Ok);
        EXPECT_EQ(Auto.CreateUmlauf(&P, 0, 1), c.gebaut);
        // Nothing may be left in the script: this is what proves that the expected message really
        // appeared.
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(P.umlaufzeit, 90) << "the former cycle stays";
        if (c.gebaut) {
            EXPECT_FALSE(IrgendwasDa(&P, 0));
            EXPECT_FALSE(IrgendwasDa(&P, 1)) << "the plan is left empty";
            EXPECT_EQ(P.azp, 0);
        } else {
            // Compares the whole record, so a change in any field the test does not name would
            // show as well.
            EXPECT_EQ(std::memcmp(&P, &vorher, sizeof P), 0);
        }
    }
}

TEST_F(PlanAutomatikTest, HalfAutomaticAddsOneGroupAtTheEarliestPlace)
{
    dreiFeindlich();
    gruen(P, 0, 1, 6);
    gruen(P, 2, 8, 13);
    P.umlaufzeit = 60;
    ASSERT_TRUE(Auto.CreateUmlaufHA(&P, 0, 2));
    // The new green must respect both neighbours: 6 + 4 = 10 after group 1 and 13 + 5 = 18 after
    // group 3. The later bound wins, and the former 60 s cycle shrinks to what the three greens
    // need.
    EXPECT_EQ(P.gruenvon1[1], 18);
    EXPECT_EQ(P.gruenbis1[1], 23);
    EXPECT_EQ(P.umlaufzeit, 27);
    erwarteKuerzestenUmlauf();
}

TEST_F(PlanAutomatikTest, HalfAutomaticRefusalsLeaveTheProgramAsItWas)
{
    struct Case {
        const char* name;
        int gruppe;
        // Spoils the otherwise valid plan in one respect. A plain function pointer suffices
        // because the lambdas capture nothing; they change the program passed in or the global
        // master data.
        void (*vorbereiten)(PD_TYP&);
        const char* meldung;
    } cases[] = {
        {"alternating flasher", 2, [](PD_TYP&) { SigGrpStamm[1].KFBP = 7; }, "kein Hilfssignal"},
        {"already green", 1, [](PD_TYP&) {}, "schon mindestens eine Grünzeit"},
        {"a switch-on point", 2, [](PD_TYP& p) { p.ezp = 4; }, "Halbautomatik"},
        {"a second green", 2,
         [](PD_TYP& p) {
             p.gruenvon2[2] = 40;
             p.gruenbis2[2] = 45;
         },
         "Halbautomatik"},
        {"an extension point", 2, [](PD_TYP& p) { p.Dehnpunkt[1][2] = 9; }, "Halbautomatik"},
        {"a program-change point 4", 2, [](PD_TYP& p) { p.gsp[3] = 9; }, "Halbautomatik"},
        {"intergreens violated", 2, [](PD_TYP& p) { gruen(p, 2, 6, 13); }, "Halbautomatik"},
        {"beyond 240 s", 2,
         [](PD_TYP&) {
             AGD.ATyp = ATypKSL48;
             // The earliest start is 18 as in the successful case, so the green would run to 18 +
             // 230 = 248 and pass the 240 s limit of this type.
             SigGrpStamm[1].MinGr = 230;
         },
         "Maximalwert von 240"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        dreiFeindlich();
        gruen(P, 0, 1, 6);
        gruen(P, 2, 8, 13);
        c.vorbereiten(P);
        // Must follow the preparation, or the deliberate defect itself would count as a change.
        const PD_TYP vorher = P;
        kvtest::ScriptedMessages boxes;
        boxes.expectContaining(QString::fromUtf8(c.meldung), Ok);
        Auto.CreateUmlaufHA(&P, 0, c.gruppe);
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(std::memcmp(&P, &vorher, sizeof P), 0);
    }
}

TEST_F(PlanAutomatikTest, RedTimeInsertedAndRemovedAtASecond)
{
    AD.phasenzahl = 3;
    P.umlaufzeit = 60;
    gruen(P, 0, 10, 30); // begins before 20, ends after it: 5 s longer
    gruen(P, 1, 20, 25); // at 20: moves
    gruen(P, 2, 5, 15);  // before: stays
    P.gelbdauerv1[2] = 40;
    P.gelbdauerb1[2] = 45;
    P.wartepunkt[0] = 12;
    P.Dehnpunkt[1][1] = 22;
    P.Dehnzeit[1][1] = 7;
    P.ezp = 20;
    // One second before the insertion, as the counterpart to the switch-on point at exactly 20: 19
    // stays, 20 moves.
    P.azp = 19;
    P.gsp[0] = 50;
    P.gsp[1] = 50; // program-change points 2 to 6 stay
    P.anforderzeit1 = 33;
    P.syncv2 = 35;
    RotDelta(&P, 20, 5);
    EXPECT_EQ(P.umlaufzeit, 65);
    EXPECT_EQ(P.gruenvon1[0], 10);
    EXPECT_EQ(P.gruenbis1[0], 35);
    EXPECT_EQ(P.gruenvon1[1], 25);
    EXPECT_EQ(P.gruenbis1[1], 30);
    EXPECT_EQ(P.gruenvon1[2], 5);
    EXPECT_EQ(P.gruenbis1[2], 15);
    EXPECT_EQ(P.gelbdauerv1[2], 45);
    EXPECT_EQ(P.wartepunkt[0], 12);
    EXPECT_EQ(P.Dehnpunkt[1][1], 27);
    // A duration, not a time point. Only the extension point's position moves; its length must not
    // grow with the cycle.
    EXPECT_EQ(P.Dehnzeit[1][1], 7);
    EXPECT_EQ(P.ezp, 25);
    EXPECT_EQ(P.azp, 19);
    EXPECT_EQ(P.gsp[0], 55);
    EXPECT_EQ(P.gsp[1], 50);
    EXPECT_EQ(P.anforderzeit1, 38);
    EXPECT_EQ(P.syncv2, 40);
    EXPECT_FALSE(Gr2Da(&P, 0)) << "absent intervals stay absent";

    // The same second with a negative length undoes the insertion: what had moved from 20 to 25
    // returns to 20.
    RotDelta(&P, 20, -5);
    EXPECT_EQ(P.umlaufzeit, 60);
    EXPECT_EQ(P.gruenvon1[1], 20);
    EXPECT_EQ(P.ezp, 20);
}

TEST_F(PlanAutomatikTest, AllRedBoundaries)
{
    AD.phasenzahl = 2;
    P.umlaufzeit = 60;
    gruen(P, 0, 10, 20);
    gruen(P, 1, 30, 40);
    struct Case {
        int t;
        // Second 9 is red-amber of group 1 and still counts as all red, whereas its amber at 20,
        // 21 and 22 does not; red resumes at 23. Second 45 lies after group 2's amber, which runs
        // to 42.
        bool allrot;
    } cases[] = {{5, true}, {9, true}, {15, false}, {23, true}, {22, false}, {0, true}, {45, true}};
    for (const Case& c : cases)
        EXPECT_EQ(TestAllrot(&P, c.t), c.allrot) << c.t;
    // An alternating flasher does not count; a permanent amber or flashing counts as red.
    SigGrpStamm[0].KFBP = 7;
    EXPECT_TRUE(TestAllrot(&P, 15));
    SigGrpStamm[0].KFBP = 0;
    P.gelbdauerv1[0] = 12;
    P.gelbdauerb1[0] = 18;
    EXPECT_FALSE(TestAllrot(&P, 15)) << "permanent amber over a green is no red";
    // Removing the green while leaving the permanent amber in place isolates the second half of
    // the rule: it was the green that prevented all red, not the amber.
    gruen(P, 0, 0, 0);
    EXPECT_TRUE(TestAllrot(&P, 15)) << "permanent amber alone counts as red";
}

TEST_F(PlanAutomatikTest, PlanShiftWrapsPointsAndIntervalsDifferently)
{
    AD.phasenzahl = 4;
    P.umlaufzeit = 60;
    // Moved like the others, 0 .. 60 would become 10 .. 10, an empty interval, and the permanent
    // green would be lost. Intervals over the full cycle are therefore left alone.
    gruen(P, 0, 0, 60); // permanent green stays
    gruen(P, 1, 0, 60);
    P.Gr1Dunkel[1] = 1; // dark over the whole cycle: stays whole
    gruen(P, 3, 0, 30);
    P.Gr1Dunkel[3] = 1; // a dark green moves like any other
    gruen(P, 2, 40, 50);
    P.gruenvon2[2] = 5;
    P.gruenbis2[2] = 15;
    P.gelbblinkv1[3] = 0; // amber flashing over the whole cycle stays
    P.gelbblinkb1[3] = 60;
    P.gelbdauerv2[3] = 20;
    P.gelbdauerb2[3] = 30;
    // Chosen to land exactly on the cycle end: 50 + 10 = 60. The switch-on point turns into 0,
    // while the interval end and program-change point 3 with the same value stay 60.
    P.ezp = 50;
    P.azp = 45;
    P.gsp[0] = 49;
    P.gsp[2] = 50;
    P.anforderzeit1 = 10; // sync points do not move
    P.wartepunkt[2] = 45;
    P.Dehnpunkt[0][2] = 50;
    P.AbfrageAnf1[2] = 3;
    PhasenplanVerschieben(&P, 10);
    EXPECT_EQ(P.gruenvon1[0], 0);
    EXPECT_EQ(P.gruenbis1[0], 60);
    EXPECT_EQ(P.gruenvon1[1], 0);
    EXPECT_EQ(P.gruenbis1[1], 60) << "equal ends would mean no green";
    EXPECT_EQ(P.gruenvon1[3], 10);
    EXPECT_EQ(P.gruenbis1[3], 40);
    EXPECT_EQ(P.gruenvon1[2], 50);
    EXPECT_EQ(P.gruenbis1[2], 60) << "an end at the cycle time stays the cycle time";
    EXPECT_EQ(P.gruenvon2[2], 15);
    EXPECT_EQ(P.gelbblinkv1[3], 0);
    EXPECT_EQ(P.gelbblinkb1[3], 60);
    EXPECT_EQ(P.gelbdauerv2[3], 30);
    EXPECT_EQ(P.ezp, 0) << "wraps into 0 .. C - 1";
    EXPECT_EQ(P.azp, 55);
    EXPECT_EQ(P.gsp[0], 59);
    EXPECT_EQ(P.gsp[2], 60) << "GSP 2 to 6 wrap like interval ends";
    EXPECT_EQ(P.anforderzeit1, 10);
    EXPECT_EQ(P.wartepunkt[2], 55);
    EXPECT_EQ(P.Dehnpunkt[0][2], 60);
    EXPECT_EQ(P.AbfrageAnf1[2], 13);

    // Shifting back by 13 takes the query point from 13 to 0, the case where this kind of point
    // has to become 60 instead.
    PhasenplanVerschieben(&P, -13);
    EXPECT_EQ(P.AbfrageAnf1[2], 60) << "a point on the cycle start is stored as the cycle time";
}

TEST_F(PlanAutomatikTest, LengtheningKeepsPermanentGreenAndLimitsAreReported)
{
    AD.phasenzahl = 2;
    P.umlaufzeit = 60;
    gruen(P, 0, 0, 60);
    gruen(P, 1, 10, 20);
    UmlaufVergroessern(&P, 15);
    EXPECT_EQ(P.umlaufzeit, 75);
    // The permanent green must follow the cycle to 75. Left at 60 it would turn into an ordinary
    // green with 15 s of red behind it.
    EXPECT_EQ(P.gruenbis1[0], 75);
    EXPECT_EQ(P.gruenbis1[1], 20);

    struct Case {
        int typ, neu;
        const char* meldung;
    } cases[] = {{ATypKSL48, 241, "> 240"}, {ATypNurPlanung, 1000, "> 999"}};
    for (const Case& c : cases) {
        AGD.ATyp = c.typ;
        kvtest::ScriptedMessages boxes;
        boxes.expectContaining(QString::fromUtf8(c.meldung), Ok);
        EXPECT_TRUE(CheckUmlaufzeitGr240Message(c.neu));
        EXPECT_EQ(boxes.pending(), 0);
        // The limit itself is still allowed: 240 and 999 pass, and only one second more is
        // refused.
        EXPECT_FALSE(CheckUmlaufzeitGr240Message(c.neu - 1));
    }
}

TEST_F(PlanAutomatikTest, DefaultsAndCopiesOfWholePrograms)
{
    P.lfnummer = 9;
    P.zwangallrot = 1;
    P.zwangmin = 12;
    P.xrotueber[4] = 3;
    P.NAnf = 0;
    gruen(P, 4, 10, 20);
    P.daueranforderung[4] = 0;
    P.gsp[5] = 8;
    DefPROG(&P, 3, true);
    // Programs are passed by index from 0 but numbered from 1, so index 3 gives number 4. The old
    // number 9 must not survive.
    EXPECT_EQ(P.lfnummer, 4);
    EXPECT_EQ(P.umlaufzeit, GetDefUmlauf());
    EXPECT_FALSE(Gr1Da(&P, 4));
    EXPECT_EQ(P.daueranforderung[4], 1);
    EXPECT_EQ(P.gsp[5], 0);
    EXPECT_EQ(P.NAnf, 1);
    EXPECT_EQ(P.zwangallrot, 1) << "forced values and reserves keep theirs";
    EXPECT_EQ(P.zwangmin, 12);
    EXPECT_EQ(P.xrotueber[4], 3);
    DefPROG(&P, 3, false);
    // Without the last argument set, the program is left with no cycle at all instead of the
    // default one.
    EXPECT_EQ(P.umlaufzeit, 0);

    PD_TYP quelle{};
    quelle.lfnummer = 1;
    quelle.umlaufzeit = 70;
    quelle.zwangallrot = 0;
    quelle.zwangmin = 30;
    quelle.festzeitprog = 1;
    gruen(quelle, 2, 5, 25);
    ProgrammKopieren(&P, &quelle, 3);
    // The number comes from the target's place, not from the source, whose number is 1.
    EXPECT_EQ(P.lfnummer, 4);
    EXPECT_EQ(P.umlaufzeit, 70);
    EXPECT_EQ(P.gruenbis1[2], 25);
    // The target keeps its own forced values against the source's 0 and 30, just as it did when
    // reset to defaults.
    EXPECT_EQ(P.zwangallrot, 1);
    EXPECT_EQ(P.zwangmin, 12);
}

// Source group 1 green 1 .. 11 of a 60 s cycle; group 2 conflicts, 3 s after group 1;
// group 3 does not conflict.
class MinZwAlleTest : public PlanAutomatikTest {
protected:
    void SetUp() override
    {
        // Has to come first: it zeroes P and the intergreens that the following lines fill in.
        PlanAutomatikTest::SetUp();
        P.umlaufzeit = 60;
        zwi(0, 1, 3);
        zwi(1, 0, 3);
        gruen(P, 0, 1, 11);
        gruen(P, 1, 20, 30);
        gruen(P, 2, 30, 40);
        P.wartepunkt[2] = 35;
        P.Dehnpunkt[0][1] = 25;
        // The start and end of the source green are handed over separately from the program. A
        // test that picks another source green has to set both to match it.
        Alle.GAnfQG = 1;
        Alle.GEndeQG = 11;
    }
    TMinZwAlle Alle{*zwiTest};
};

TEST_F(MinZwAlleTest, ConflictingGroupsMoveToTheMinimumOthersStartWithTheSource)
{
    EXPECT_EQ(Alle.AlleZwAnpassen(&P, 0, 0), TMinZwAlle::Ergebnis::Angepasst);
    // The source ends at 11 and needs 3 s, so the target goes from 20 to 14. Its extension point
    // moves by the same 6 s, from 25 to 19.
    EXPECT_EQ(P.gruenvon1[1], 14);
    EXPECT_EQ(P.gruenbis1[1], 24);
    EXPECT_EQ(P.Dehnpunkt[0][1], 19) << "a point in the green moves with it";
    // Without a conflict the group starts together with the source: 30 to 1 is 29 s earlier, which
    // also takes the waiting point from 35 to 6.
    EXPECT_EQ(P.gruenvon1[2], 1);
    EXPECT_EQ(P.gruenbis1[2], 11);
    EXPECT_EQ(P.wartepunkt[2], 6);
    EXPECT_EQ(P.umlaufzeit, 60);
    EXPECT_EQ(Alle.Fehler, 0);
}

TEST_F(MinZwAlleTest, AlignmentThatNeverReachesTheSourceStartStopsAfterOneCycle)
{
    const PD_TYP vorher = P;
    // Starts in a 60 s cycle lie in 0 .. 59, so stepping the green along can never meet this
    // value. The search has to end by itself and put the green back.
    Alle.GAnfQG = 60; // no green start of the cycle lies there
    Alle.LinksSchieben2(&P, 0, 0, 2);
    Alle.RechtsSchieben2(&P, 0, 0, 2);
    EXPECT_EQ(std::memcmp(&P, &vorher, sizeof P), 0) << "the green keeps its old place";
    EXPECT_EQ(Alle.Fehler, 2);
}

TEST_F(MinZwAlleTest, RefusedWithProgramPointsAndOnlyTheCycleAfterTheLastGreen)
{
    P.ezp = 5;
    {
        kvtest::ScriptedMessages boxes;
        boxes.expectContaining(QStringLiteral("EZP, AZP"), Ok);
        EXPECT_EQ(Alle.AlleZwAnpassen(&P, 0, 0), TMinZwAlle::Ergebnis::Abgelehnt);
        EXPECT_EQ(boxes.pending(), 0);
    }
    P.ezp = 0;
    // Makes group 3 the source, whose green 30 .. 40 is the last of the plan. No target follows
    // it, so only the cycle is cut: amber 40 .. 42, one second of red, hence 44.
    Alle.GAnfQG = 30;
    Alle.GEndeQG = 40;
    kvtest::ScriptedMessages boxes;
    boxes.expectContaining(QStringLiteral("letzte Signalgruppe"), Ok);
    EXPECT_EQ(Alle.AlleZwAnpassen(&P, 0, 2), TMinZwAlle::Ergebnis::NurUmlauf);
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(P.umlaufzeit, 44) << "amber of the last green ends at 42";
    EXPECT_EQ(P.gruenvon1[1], 20);
}

TEST_F(MinZwAlleTest, OneTargetMovesByTheDistanceToTheMinimumEitherWay)
{
    struct Fall {
        int von, bis; // green 1 of the conflicting target group 2
        bool bewegt, links;
        // Expected position of the extension point that starts at 25; 0 in this column stands for
        // unchanged.
        int schritte, neuVon, neuBis, neuDehn;
    };
    const Fall faelle[] = {
        {20, 30, true, true, 6, 14, 24, 19},  // 9 s after the source: 6 s earlier
        {12, 22, true, false, 2, 14, 24, 0},  // 1 s after it: 2 s later; 25 lay outside the green
        {14, 24, false, false, 0, 14, 24, 25}, // already at the minimum
    };
    for (const Fall& f : faelle) {
        PD_TYP p = P;
        gruen(p, 1, f.von, f.bis);
        // Decides direction and distance and leaves them in the object. Links and Rechts take no
        // distance as argument, so this call has to precede them.
        ASSERT_EQ(Alle.LR_Schieben(&p, 0, 0, 1), f.bewegt) << f.von;
        if (!f.bewegt)
            continue;
        EXPECT_EQ(Alle.LiSchie, f.links) << f.von;
        EXPECT_EQ(f.links ? Alle.LSchieben : Alle.RSchieben, f.schritte) << f.von;
        EXPECT_EQ(Alle.ZielAnf, f.von) << f.von;
        const TMinZwAlle::Anpassung a = f.links ? Alle.Links(&p, 1, false) : Alle.Rechts(&p, 0, 0, 1, false, true);
        EXPECT_EQ(a, TMinZwAlle::Anpassung::Verschoben) << f.von;
        EXPECT_EQ(p.gruenvon1[1], f.neuVon) << f.von;
        EXPECT_EQ(p.gruenbis1[1], f.neuBis) << f.von;
        EXPECT_EQ(p.Dehnpunkt[0][1], f.neuDehn == 0 ? 25 : f.neuDehn) << f.von;
        EXPECT_EQ(p.umlaufzeit, 60) << f.von;
    }
    PD_TYP p = P;
    // Leaves the target with green 2 alone, the case in which the last argument of Links is true.
    p.gruenvon1[1] = p.gruenbis1[1] = 0;
    p.gruenvon2[1] = 20;
    p.gruenbis2[1] = 30;
    ASSERT_TRUE(Alle.LR_Schieben(&p, 0, 0, 1));
    EXPECT_EQ(Alle.Links(&p, 1, true), TMinZwAlle::Anpassung::Verschoben);
    EXPECT_EQ(p.gruenvon2[1], 14) << "a target with green 2 only moves that green";
    EXPECT_EQ(p.gruenbis2[1], 24);
    EXPECT_EQ(p.gruenvon1[1], 0);
}

// Source green 40 .. 50 as the last green of the plan, target group 2 green 1 .. 11 as the
// first: moving it 8 s earlier would pass second 0.
TEST_F(MinZwAlleTest, TargetBeforeSecondZeroShortensTheCycleAsFarAsTheIntervalsAllow)
{
    // The target's next start is at 60 + 1 = 61, 11 s after the source end at 50. Only 3 s are
    // required, which leaves 8 s to gain.
    gruen(P, 0, 40, 50);
    gruen(P, 1, 1, 11);
    P.Dehnpunkt[0][1] = 5;
    Alle.GAnfQG = 40;
    Alle.GEndeQG = 50;
    struct Fall {
        int bisGruppe3; // end of the green of the non-conflicting group 3, from 45
        TMinZwAlle::Anpassung erwartet;
        int umlauf;
        bool reduziert;
    };
    const Fall faelle[] = {
        {48, TMinZwAlle::Anpassung::UmlaufGekuerzt, 52, false}, // the full 8 s
        {57, TMinZwAlle::Anpassung::UmlaufGekuerzt, 57, true},  // only the all-red after 57
        {60, TMinZwAlle::Anpassung::VorNull, 60, false},        // no all-red at the cycle end
    };
    for (const Fall& f : faelle) {
        PD_TYP p = P;
        // The third green decides how much can be cut. Ending at 48 it allows the full 8 s, ending
        // at 57 only 3 s, and ending at 60 nothing.
        gruen(p, 2, 45, f.bisGruppe3);
        ASSERT_TRUE(Alle.LR_Schieben(&p, 0, 0, 1)) << f.bisGruppe3;
        ASSERT_TRUE(Alle.LiSchie);
        EXPECT_EQ(Alle.LSchieben, 8);
        EXPECT_EQ(Alle.Links(&p, 1, false), f.erwartet) << f.bisGruppe3;
        EXPECT_EQ(p.umlaufzeit, f.umlauf) << f.bisGruppe3;
        EXPECT_EQ(Alle.Reduziert, f.reduziert) << f.bisGruppe3;
        // The shorter cycle alone brings the target closer to the source, so neither its green nor
        // its extension point may move as well.
        EXPECT_EQ(p.gruenvon1[1], 1) << "the target itself stays";
        EXPECT_EQ(p.Dehnpunkt[0][1], 5);
    }
}

TEST_F(MinZwAlleTest, RightMoveLengthensTheCycleAfterTheLastGreenOrIsStoppedByTheLimit)
{
    gruen(P, 0, 40, 58);
    gruen(P, 1, 0, 10);
    Alle.GAnfQG = 40;
    Alle.GEndeQG = 58;
    // From 58 over the cycle end to 0 there are 2 s, one too few. Since the source green is the
    // last of the plan, the cycle grows to 61 and the target can stay at 0.
    ASSERT_TRUE(Alle.LR_Schieben(&P, 0, 0, 1));
    ASSERT_FALSE(Alle.LiSchie) << "2 s from the source end over the cycle end to second 0";
    EXPECT_EQ(Alle.Rechts(&P, 0, 0, 1, false, true), TMinZwAlle::Anpassung::UmlaufVerlaengert);
    EXPECT_EQ(P.umlaufzeit, 61);
    EXPECT_EQ(P.gruenvon1[1], 0);

    AGD.ATyp = ATypKSL48;
    PD_TYP p = P;
    p.umlaufzeit = 240;
    gruen(p, 0, 1, 11);
    gruen(p, 1, 230, 238);
    Alle.GAnfQG = 1;
    Alle.GEndeQG = 11;
    // Set by hand in place of a calculated distance. The target would end at 238 + 5 = 243, beyond
    // the 240 s allowed for this type.
    Alle.RSchieben = 5;
    const PD_TYP vorher = p;
    kvtest::ScriptedMessages boxes;
    boxes.expectContaining(QStringLiteral("> 240"), Ok);
    EXPECT_EQ(Alle.Rechts(&p, 0, 0, 1, false, true), TMinZwAlle::Anpassung::Nichts);
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(std::memcmp(&p, &vorher, sizeof p), 0);
}

TEST_F(MinZwAlleTest, OneTargetRefusalsAndConsent)
{
    struct Fall {
        int s, t;
        bool beideGruen;
        const char* text;
    };
    const Fall faelle[] = {
        {1, 1, false, "gegen\r\nsich selbst"},
        {0, 1, true, "Doppelanwürfe"},
    };
    for (const Fall& f : faelle) {
        PD_TYP p = P;
        // Only the second row gives the target two greens; such a target is refused even though
        // source and target differ.
        if (f.beideGruen) {
            p.gruenvon2[1] = 40;
            p.gruenbis2[1] = 50;
        }
        kvtest::ScriptedMessages boxes;
        boxes.expectContaining(QString::fromUtf8(f.text), Ok);
        EXPECT_TRUE(TMinZwAlle::LR_Fehler(&p, f.s, f.t)) << f.text;
        EXPECT_EQ(boxes.pending(), 0) << f.text;
    }
    EXPECT_FALSE(TMinZwAlle::LR_Fehler(&P, 0, 1));

    EXPECT_TRUE(TMinZwAlle::Zugestimmt(0, 0, 1, false)) << "conflicting: no question";
    {
        kvtest::ScriptedMessages boxes;
        // The answers are used in this order by the calls below: the first question is declined,
        // the second accepted. The third box offers no choice and always means refusal.
        boxes.expectContaining(QStringLiteral("nicht feindlich"), Nein)
            .expectContaining(QStringLiteral("nicht feindlich"), Ja)
            .expectContaining(QStringLiteral("keine Anpassung"), Ok);
        EXPECT_FALSE(TMinZwAlle::Zugestimmt(0, 0, 2, false));
        EXPECT_TRUE(TMinZwAlle::Zugestimmt(0, 0, 2, false));
        EXPECT_FALSE(TMinZwAlle::Zugestimmt(0, 0, 1, true));
        EXPECT_EQ(boxes.pending(), 0);
    }
}

} // namespace
