/*
 * Tests the rules that decide whether a colour interval may start or end at a given second of a
 * signal plan, plus the functions that count seconds and scan for free ones. gruen, gelbDauer and
 * gelbBlink write intervals into the plan P; von then asks TestVon about a start, and TestBis
 * judges an end against the start held in Grp.Von. The rules also depend on global master and
 * general data, which SetUp zeroes and fills again.
 */
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/SignalPrograms.h"
#include "plan/Licht.h"
#include "plan/PlanIntervals.h"
#include "plan/PlanValidation.h"

#include <gtest/gtest.h>

namespace {

// A 60 s cycle; group 1 (index 0) with 1 s red-amber, 3 s amber and 5 s minimum green.
class PlanValidationTest : public testing::Test {
protected:
    // Grp.Von, Grp.GrD and IstVTR are not reset here, so a test that calls SetUp again between
    // rows has to set the ones it depends on.
    void SetUp() override
    {
        RecordImage::zero(P);
        RecordImage::zero(SigGrpStamm);
        RecordImage::zero(AD);
        RecordImage::zero(AGD);
        P.umlaufzeit = 60;
        P.lfnummer = 1;
        SigGrpStamm[0].RG = 1;
        SigGrpStamm[0].Ge = 3;
        SigGrpStamm[0].MinGr = 5;
        Grp.MinGr = 5;
    }
    // bis is the first second after the green: 10 .. 20 is green up to 19, with amber 20 .. 22.
    // Any slot other than 1 means the second.
    void gruen(int slot, int von, int bis, bool dark = false)
    {
        (slot == 1 ? P.gruenvon1 : P.gruenvon2)[0] = von;
        (slot == 1 ? P.gruenbis1 : P.gruenbis2)[0] = bis;
        (slot == 1 ? P.Gr1Dunkel : P.Gr2Dunkel)[0] = dark;
    }
    void gelbDauer(int slot, int von, int bis)
    {
        (slot == 1 ? P.gelbdauerv1 : P.gelbdauerv2)[0] = von;
        (slot == 1 ? P.gelbdauerb1 : P.gelbdauerb2)[0] = bis;
    }
    // These fields also hold the flashing of a green when green flashing is enabled for the group.
    void gelbBlink(int slot, int von, int bis)
    {
        (slot == 1 ? P.gelbblinkv1 : P.gelbblinkv2)[0] = von;
        (slot == 1 ? P.gelbblinkb1 : P.gelbblinkb2)[0] = bis;
    }
    bool von(int farbe, int z) const { return TestVon(&P, Grp, IstVTR, farbe, 1, z); }
    // Writes the trial end into the slot and asks TestBis, as the drag does.
    bool bisGruen(int slot, int z)
    {
        // The start comes from Grp.Von, which must be set before the call. The trial interval
        // stays in P afterwards, even when it was refused.
        gruen(slot, Grp.Von, z, Grp.GrD);
        return TestBis(&P, Grp, FarbeGruen, 1, z);
    }

    PD_TYP P{};
    GRPGRAF_TYP Grp;
    bool IstVTR = false;
};

TEST_F(PlanValidationTest, SecondGreenNeedsItsRedAmberAndOneSecondAfterTheAmber)
{
    gruen(1, 10, 20); // amber 20 .. 22
    EXPECT_FALSE(von(FarbeGruen, 24)) << "red-amber second 23 touches the amber";
    // Red-amber now falls on 24 and second 23 stays free.
    EXPECT_TRUE(von(FarbeGruen, 25));
    EXPECT_FALSE(von(FarbeGruen, 15)) << "inside the green";
    // The room ahead: minimum green, amber and the gap before green 1's red-amber at 9.
    EXPECT_TRUE(von(FarbeGruen, 0));
    // From 1 the minimum green lasts to 5 and the amber takes 6 .. 8, so no second is left before
    // the red-amber at 9.
    EXPECT_FALSE(von(FarbeGruen, 1));
}

TEST_F(PlanValidationTest, GreenAndDarkTimeMayTouch)
{
    SigGrpStamm[0].Farbfolge = 4; // the dark time is framed by 1 s red-amber and 3 s amber too
    // The stored interval is dark; Grp.GrD says whether the new one is dark too. Different kinds
    // may follow each other directly, amber up to 22 and red-amber at 23, but two of the same kind
    // need a free second between them.
    gruen(1, 10, 20, true);
    EXPECT_TRUE(von(FarbeGruen, 24)) << "green's red-amber right after the dark time's amber";
    Grp.GrD = true;
    EXPECT_FALSE(von(FarbeGruen, 24)) << "two dark times need the gap";
    gruen(1, 10, 20, false);
    EXPECT_TRUE(von(FarbeGruen, 24)) << "dark time right after a green's amber";
    Grp.GrD = false;
    EXPECT_FALSE(von(FarbeGruen, 24));
}

TEST_F(PlanValidationTest, GreenStartRules)
{
    struct Case {
        const char* what;
        // Equal bounds other than 0, as in 1 .. 1, stand for red all cycle. With vtr set, that
        // entry bars a new green just as a real first green does.
        int g1von, g1bis, g2von, g2bis;
        bool vtr, dark;
        int kind;
        int z;
        bool ok;
    } cases[] = {
        {"second green, other controllers", 10, 20, 0, 0, false, false, 0, 40, true},
        {"second green, VTR", 10, 20, 0, 0, true, false, 0, 40, false},
        {"red all cycle, other controllers", 1, 1, 0, 0, false, false, 0, 40, true},
        {"red all cycle, VTR", 1, 1, 0, 0, true, false, 0, 40, false},
        {"both slots used", 10, 20, 30, 40, false, false, 0, 50, false},
        {"dark time in a green-arrow group", 0, 0, 0, 0, false, true, VorstammGruenpfeil, 30, false},
        {"green in a green-arrow group", 0, 0, 0, 0, false, false, VorstammGruenpfeil, 30, true},
        {"empty group", 0, 0, 0, 0, false, false, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        gruen(1, c.g1von, c.g1bis);
        gruen(2, c.g2von, c.g2bis);
        SigGrpStamm[0].KFBP = c.kind;
        IstVTR = c.vtr;
        Grp.GrD = c.dark;
        EXPECT_EQ(von(FarbeGruen, c.z), c.ok);
    }
}

TEST_F(PlanValidationTest, DarkTimeCannotBeginOnPermanentAmberOrFlashing)
{
    gelbDauer(1, 30, 40);
    Grp.GrD = true;
    EXPECT_FALSE(von(FarbeGruen, 35)) << "state 8";
    EXPECT_TRUE(von(FarbeGruen, 10));
}

TEST_F(PlanValidationTest, GreenEndRules)
{
    Grp.Von = 10;
    EXPECT_FALSE(bisGruen(1, 14)) << "shorter than the minimum green";
    EXPECT_TRUE(bisGruen(1, 15));
    EXPECT_TRUE(bisGruen(1, 10)) << "length 0 is not a length fault";
    // Through the cycle end, 10 .. 5 leaves amber 5 .. 7, the free second 8 and red-amber at 9.
    // One second more uses up the gap.
    EXPECT_TRUE(bisGruen(1, 5)) << "the longest green: 60 - 3 - 1 - 1 = 55";
    EXPECT_FALSE(bisGruen(1, 6));
    Grp.Von = 0;
    EXPECT_TRUE(bisGruen(1, 60)) << "permanent green from second 0";
    gruen(2, 30, 40);
    EXPECT_FALSE(bisGruen(1, 60)) << "with a green 2 it is too long";
}

TEST_F(PlanValidationTest, SecondGreenEndMayNotReachTheFirstGreensZone)
{
    gruen(1, 10, 20);
    Grp.Von = 25;
    EXPECT_TRUE(bisGruen(2, 35));
    EXPECT_TRUE(bisGruen(2, 5)) << "amber 5 .. 7, gap 8, red-amber of green 1 at 9";
    EXPECT_FALSE(bisGruen(2, 6)) << "the gap falls on green 1's red-amber";
}

TEST_F(PlanValidationTest, PermanentAmberKeepsASecondFromTheOther)
{
    gelbDauer(2, 30, 40);
    EXPECT_TRUE(von(FarbeGelbDauer, 20));
    Grp.Von = 20;
    // An end of 30 lights the amber up to 29 and touches the other one; an end of 29 keeps second
    // 29 free.
    gelbDauer(1, 20, 30);
    EXPECT_FALSE(TestBis(&P, Grp, FarbeGelbDauer, 1, 30));
    gelbDauer(1, 20, 29);
    EXPECT_TRUE(TestBis(&P, Grp, FarbeGelbDauer, 1, 29));
}

TEST_F(PlanValidationTest, PermanentAmberAndDarkTime)
{
    gruen(1, 10, 20, true);
    EXPECT_FALSE(von(FarbeGelbDauer, 15)) << "dark second";
    gelbDauer(1, 5, 12);
    EXPECT_FALSE(TestBis(&P, Grp, FarbeGelbDauer, 1, 12)) << "reaches into the dark time";
    // The same amber is accepted once the green is lit. At second 11, the last one of 5 .. 12, the
    // light state carries both bits.
    gruen(1, 10, 20, false);
    EXPECT_TRUE(von(FarbeGelbDauer, 15)) << "over a normal green";
    EXPECT_EQ(Licht(&P, 0, 11), LichtGruen | LichtGelbDauer);
    EXPECT_TRUE(TestBis(&P, Grp, FarbeGelbDauer, 1, 12));
    EXPECT_TRUE(TestBis(&P, Grp, FarbeGruen, 1, 20)) << "a green end checks amber on dark only";
}

TEST_F(PlanValidationTest, PermanentAmberAndFlashingExcludeEachOther)
{
    // The exclusion holds for the whole group: start 10 is refused although it is far from 30 ..
    // 40.
    gelbDauer(1, 30, 40);
    EXPECT_FALSE(von(FarbeGelbBlink, 10));
    EXPECT_FALSE(von(FarbeWechselblinker, 10));
    gelbDauer(1, 0, 0);
    gelbBlink(1, 30, 40);
    EXPECT_FALSE(von(FarbeGelbDauer, 10));
    EXPECT_TRUE(von(FarbeGelbBlink, 10));
    EXPECT_FALSE(von(FarbeGelbBlink, 40)) << "second 40 after the flashing must stay free";
    EXPECT_TRUE(von(FarbeGelbBlink, 41));
}

TEST_F(PlanValidationTest, GreenFlashingStartsOnPlainGreenOncePerGreenAndEndsInside)
{
    AGD.ATyp = ATypNurPlanung;
    // Green flashing has to be enabled for the group; with this entry back at 0, start and end are
    // both refused at the end of the test.
    AD.GruenBlinken[0] = 1;
    gruen(1, 10, 20);
    gruen(2, 30, 40);
    EXPECT_TRUE(von(FarbeGruenBlinken, 15));
    EXPECT_FALSE(von(FarbeGruenBlinken, 25)) << "red";
    // This flashing lies in green 10 .. 20, so another start at 12 is refused although 12 itself
    // is plain green. Green 30 .. 40 has none yet.
    gelbBlink(1, 16, 20);
    EXPECT_FALSE(von(FarbeGruenBlinken, 12)) << "this green holds its flashing";
    EXPECT_TRUE(von(FarbeGruenBlinken, 32));
    Grp.Von = 35;
    EXPECT_TRUE(TestBis(&P, Grp, FarbeGruenBlinken, 1, 40)) << "the green's end counts as inside";
    EXPECT_FALSE(TestBis(&P, Grp, FarbeGruenBlinken, 1, 41));
    AD.GruenBlinken[0] = 0;
    EXPECT_FALSE(von(FarbeGruenBlinken, 32));
    EXPECT_FALSE(TestBis(&P, Grp, FarbeGruenBlinken, 1, 40));
}

TEST_F(PlanValidationTest, AlternatingFlasherEnd)
{
    Grp.Von = 10;
    // The alternating flasher is kept in the green slots. It lasts only 2 s here, below the 5 s
    // minimum.
    gruen(1, 10, 12);
    EXPECT_FALSE(TestBis(&P, Grp, FarbeWechselblinker, 1, 12));
    gruen(1, 10, 58);
    EXPECT_TRUE(TestBis(&P, Grp, FarbeWechselblinker, 1, 58)) << "no upper bound";
    // Slot 2 starts at 58, the very second slot 1 ends, so they touch there although 8 and 9 are
    // free on the other side.
    gruen(2, 58, 8);
    EXPECT_FALSE(TestBis(&P, Grp, FarbeWechselblinker, 1, 8)) << "touches green 1 without a gap";
}

TEST_F(PlanValidationTest, RedToolOnlyOnAGroupWithoutGreen)
{
    EXPECT_TRUE(von(FarbeRot, 5));
    // A green in slot 2 alone is enough to bar red.
    gruen(2, 30, 40);
    EXPECT_FALSE(von(FarbeRot, 5));
}

TEST_F(PlanValidationTest, GettCountsSyncDelaysAndPoints)
{
    EXPECT_EQ(Gett(50, 5, &P), 15);
    EXPECT_EQ(Gett(7, 7, &P), 0);
    // A delay inside the interval takes one second off and a sync point adds one: 10 .. 25 gives
    // 15 - 1 = 14, 10 .. 35 gives 25 - 1 + 1 = 25, and 50 .. 25 gives 35 - 1 = 34.
    P.syncv1 = 20;
    P.anforderzeit1 = 30;
    EXPECT_EQ(Gett(10, 25, &P), 14);
    EXPECT_EQ(Gett(10, 35, &P), 25);
    EXPECT_EQ(Gett(50, 25, &P), 34) << "through the cycle end over the delay";
    // Second tb is the first after the interval: a delay or point there is not in it, one at tv is.
    EXPECT_EQ(Gett(10, 20, &P), 10) << "the delay right after the interval";
    EXPECT_EQ(Gett(10, 30, &P), 19) << "the sync point right after the interval";
    EXPECT_EQ(Gett(30, 40, &P), 11) << "the sync point at the interval's first second";
    EXPECT_EQ(Gett(50, 20, &P), 30) << "through the cycle end up to the delay";
    EXPECT_EQ(Gett(40, 30, &P), 49) << "through the cycle end up to the sync point";
    EXPECT_EQ(Gett(30, 30, &P), 0) << "from a second to itself";
    P.syncv1 = 0;
    EXPECT_EQ(Gett(10, 35, &P), 25) << "a sync point without delay counts nothing";
    P.syncv1 = 20;
    P.anforderzeit1 = 0;
    EXPECT_EQ(Gett(50, 5, &P), 15) << "a sync point of 0 is none, in a green over the cycle end";
    EXPECT_EQ(Gett(0, 10, &P), 10) << "a sync point of 0 is none, in a green from second 0";
}

TEST_F(PlanValidationTest, ScansAndPresence)
{
    gruen(1, 10, 20); // red-amber 9, amber 20 .. 22
    // The last argument is the direction. Forwards the scan covers n seconds beginning with z;
    // backwards it covers z and the n seconds before it, so 2 with n = 5 looks at 2, 1, 0, 59, 58
    // and 57.
    EXPECT_TRUE(TestGD(&P, 0, 8, 0, true));
    EXPECT_FALSE(TestGD(&P, 0, 8, 2, true)) << "8 and 9";
    EXPECT_TRUE(TestGD(&P, 0, 8, 1, true)) << "forwards n counts z itself";
    EXPECT_FALSE(TestGD(&P, 0, 24, 2, false)) << "24, 23, 22: 22 is amber";
    EXPECT_TRUE(TestGD(&P, 0, 26, 3, false));
    EXPECT_TRUE(TestGD(&P, 0, 2, 5, false)) << "wraps below 0";
    // Lit at 58, 59, 0 and 1, so the backward scan from 2 meets amber at 1.
    gelbDauer(1, 58, 2);
    EXPECT_FALSE(TestGB(&P, 0, 2, 1, false)) << "2 and 1";
    EXPECT_TRUE(TestGB(&P, 0, 2, 1, true));
    EXPECT_TRUE(GelbDauerDa(&P, 0));
    EXPECT_FALSE(GelbblinkenDa(&P, 0));
    EXPECT_TRUE(F1Da(&P, 0, FarbeGruen));
    EXPECT_TRUE(F1Da(&P, 0, FarbeGelbDauer));
    EXPECT_FALSE(F1Da(&P, 0, FarbeGelbBlink));
    EXPECT_FALSE(F1Da(&P, 0, FarbeRot));
}

TEST_F(PlanValidationTest, CheckProgFarbenNeedsReleaseAndData)
{
    AD.phasenzahl = 2;
    EXPECT_FALSE(CheckProgFarben(&P));
    // Entry 0 belongs to program number 1, which SetUp stores in lfnummer. The release alone is
    // not enough while the program has no colours.
    AD.ProgDa[0] = 1;
    EXPECT_FALSE(CheckProgFarben(&P));
    gruen(1, 10, 20);
    EXPECT_TRUE(CheckProgFarben(&P));
    P.lfnummer = 13;
    EXPECT_FALSE(CheckProgFarben(&P));
}

} // namespace
