/*
 * Runs the plan editor's enter, fetch, move and delete operations, and the functions that lengthen
 * a cycle and clear or copy a row, then checks the program record they leave. Entering goes from
 * E.Grp through PutGruppe into P. Moving goes the other way round: GetFZ first loads E.Grp from
 * the interval under a second, and Verschieben then rewrites a work copy from it, so the fetch has
 * to come first. Group numbers passed to these calls start at 1, while the record arrays use
 * number minus 1. SigGrpStamm, AD and AGD live outside the fixture and carry over between tests
 * unless reset.
 */
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/SignalPrograms.h"
#include "plan/Licht.h"
#include "plan/PlanEdit.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace MsgBoxAnswer;

// A 60 s cycle with four groups of 1 s red-amber, 3 s amber and 5 s minimum green; the
// editor's state works on P.
class PlanEditTest : public testing::Test {
protected:
    // Runs before each test and is also called directly by the lengthening test between its cases.
    // It clears the shared records as well as P, so a controller type or flashing flag set by one
    // test cannot reach the next.
    void SetUp() override
    {
        RecordImage::zero(P);
        RecordImage::zero(SigGrpStamm);
        RecordImage::zero(AD);
        RecordImage::zero(AGD);
        AD.phasenzahl = 4;
        P.umlaufzeit = 60;
        for (int g = 0; g < 4; ++g) {
            SigGrpStamm[g].RG = 1;
            SigGrpStamm[g].Ge = 3;
            SigGrpStamm[g].MinGr = 5;
        }
        // The editor keeps the address of P, so a test may assign a whole record to P and the
        // editor still works on it.
        E.PEDIT = &P;
    }
    // Sets the six E.Grp fields listed here and stores them with PutGruppe; the other fields of
    // E.Grp keep what earlier calls left. slot2 asks for the second interval of the row, and dark
    // is the flag stored with a green.
    void eintragen(int g1, int funktion, int von, int bis, bool slot2 = false, bool dark = false)
    {
        E.Grp.Nr = g1;
        E.Grp.Funktion = funktion;
        E.Grp.Von = von;
        E.Grp.Bis = bis;
        E.Grp.Farbe2 = slot2;
        E.Grp.GrD = dark;
        E.PutGruppe();
    }
    PD_TYP P{};
    TPlanEdit E;
};

TEST_F(PlanEditTest, EnteringIntervals)
{
    // The entered 0 .. 30 is not kept for red: an all-red row is stored as the pair 1/1, which
    // would otherwise look like an empty interval with start = end.
    eintragen(1, FarbeRot, 0, 30);
    EXPECT_EQ(P.gruenvon1[0], 1);
    EXPECT_EQ(P.gruenbis1[0], 1) << "red all cycle survives CheckVonBis";
    // Slot 2 is requested, but slot 1 holds only the red marker, so the green lands in slot 1 and
    // slot 2 stays empty. The next green, 30 .. 40, finds a real green in slot 1 and does go to
    // slot 2.
    eintragen(1, FarbeGruen, 10, 20, true);
    EXPECT_EQ(P.gruenvon1[0], 10) << "the green replaces the red entry in slot 1";
    EXPECT_EQ(P.gruenbis2[0], 0);
    eintragen(1, FarbeGruen, 30, 40, true, true);
    EXPECT_EQ(P.gruenvon2[0], 30);
    EXPECT_EQ(P.Gr2Dunkel[0], 1);
    eintragen(2, FarbeGelbDauer, 7, 7);
    EXPECT_EQ(P.gelbdauerv1[1], 0) << "start = end is removed";
    // Unlike the green after red, flashing stays in the requested slot 2 even though slot 1 of
    // this row is empty.
    eintragen(2, FarbeGelbBlink, 5, 9, true);
    EXPECT_EQ(P.gelbblinkv2[1], 5);
    EXPECT_EQ(P.gelbblinkb2[1], 9);
}

TEST_F(PlanEditTest, GreenFlashingOverTheWholeGreenIsNoRange)
{
    // Flashing with the same ends as the green, 10 .. 20, leaves no range in slot 1. The shorter
    // 16 .. 20 is stored, and in the gelbblink fields: green flashing and amber flashing share
    // them.
    eintragen(1, FarbeGruen, 10, 20);
    eintragen(1, FarbeGruenBlinken, 10, 20);
    EXPECT_FALSE(GeBli1Da(&P, 0));
    eintragen(1, FarbeGruenBlinken, 16, 20);
    EXPECT_EQ(P.gelbblinkv1[0], 16);
}

TEST_F(PlanEditTest, FetchTakesTheKindUnderThePointer)
{
    AGD.ATyp = ATypNurPlanung; // green flashing available
    P.gruenvon1[0] = 10; P.gruenbis1[0] = 20;
    P.gruenvon2[0] = 40; P.gruenbis2[0] = 50;
    P.gelbdauerv1[0] = 15; P.gelbdauerb1[0] = 18;
    P.gelbblinkv1[1] = 30; P.gelbblinkb1[1] = 35;
    P.gruenvon1[1] = 32; P.gruenbis1[1] = 40;
    // g1 and t are the group and the second pointed at, oben the upper half of the row. farbe, von
    // and v2 are the expected kind, start and slot, and mean nothing when found is false.
    struct Case {
        int g1, t;
        bool oben, gruenBlinken;
        bool found;
        int farbe, von;
        bool v2;
    } cases[] = {
        {1, 12, false, false, true, FarbeGruen, 10, false},
        {1, 45, false, false, true, FarbeGruen, 40, true},
        {1, 16, true, false, true, FarbeGruen, 10, false},
        {1, 16, false, false, true, FarbeGelbDauer, 15, false},
        {1, 25, true, false, false, 0, 0, false},
        {2, 30, false, false, true, FarbeGelbBlink, 30, false},
        {2, 31, false, false, false, 0, 0, false}, // red-amber hides the flashing
        {2, 33, false, false, true, FarbeGelbBlink, 30, false},
        {2, 33, true, false, true, FarbeGruen, 32, false},
        {2, 33, false, true, true, FarbeGruen, 32, false},
    };
    // Row 1 has steady amber 15 .. 18 on top of green 10 .. 20, so at second 16 the row half
    // decides which is fetched. In row 2 the green starts at 32 with 1 s red-amber, which takes
    // second 31 from the flashing 30 .. 35. With GruenBlinken set for the group, the lower half at
    // 33 gives the green instead of the flashing.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.g1 << "@" << c.t << (c.oben ? " upper" : " lower"));
        AD.GruenBlinken[1] = c.gruenBlinken;
        // Clears the previous case's result, so a value that GetFZ fails to set cannot pass by
        // being left over.
        E.Grp = {};
        E.YOben = c.oben;
        ASSERT_EQ(E.GetFZ(&P, c.g1, c.t), c.found);
        // The pointed second is recorded even when nothing is found there.
        EXPECT_EQ(E.Grp.VX, c.t);
        if (!c.found)
            continue;
        EXPECT_EQ(E.Grp.VFarbe, c.farbe);
        EXPECT_EQ(E.Grp.Von, c.von);
        EXPECT_EQ(E.Grp.V2, c.v2);
    }
}

TEST_F(PlanEditTest, MovingAGreenCarriesThePointsThatLayOnIt)
{
    P.gruenvon1[0] = 10; P.gruenbis1[0] = 20;
    P.wartepunkt[0] = 15;
    P.Dehnpunkt[0][0] = 25;
    E.ZFunktion = WerkzeugZeitVerschieben;
    ASSERT_TRUE(E.GetFZ(&P, 1, 12));
    // The drag writes into a copy, so P keeps the fetched state.
    PD_TYP work = P;
    E.Verschieben(&work, 1, 14);
    // The shift is counted from the fetched second 12, not from the step before: 17 - 12 = 5, so
    // 10 .. 20 becomes 15 .. 25 and the waiting point 15 becomes 20. Adding up the steps would
    // give 2 + 5 = 7.
    E.Verschieben(&work, 1, 17); // every step starts from the green as fetched
    EXPECT_EQ(work.gruenvon1[0], 15);
    EXPECT_EQ(work.gruenbis1[0], 25);
    EXPECT_EQ(E.Grp.FarbDauer, 10);
    EXPECT_EQ(E.Grp.wartepunktVerschoben, 20);
    EXPECT_EQ(E.Grp.Dehnpunkt1Verschoben, 25) << "not on the green: stays";
    // 60 - 12 = 48 puts the start at 58 and the end at 68, which wraps to 8 in the 60 s cycle.
    E.Verschieben(&work, 1, 60);
    EXPECT_EQ(work.gruenvon1[0], 58);
    EXPECT_EQ(work.gruenbis1[0], 8) << "through the cycle end";
}

TEST_F(PlanEditTest, ChangingAnEdgeMovesAFlashingRangeThatBeginsWithTheGreen)
{
    AGD.ATyp = ATypNurPlanung;
    AD.GruenBlinken[0] = 1;
    P.gruenvon1[0] = 10; P.gruenbis1[0] = 30;
    P.gelbblinkv1[0] = 10; P.gelbblinkb1[0] = 14;
    E.ZFunktion = WerkzeugZeitAendern;
    // Selects the start as the edge to move; the end stays at 30.
    E.VorneSchieben = true;
    ASSERT_TRUE(E.GetFZ(&P, 1, 10));
    // Describes the flashing range by hand: it belongs to the green, sits at its left edge and
    // lasts 14 - 10 = 4 s. Moving the start to 6 therefore gives 6 .. 10, with the length kept.
    E.Grp.GrBlimGruen = true;
    E.Grp.GrBlLinks = true;
    E.Grp.GrBlDauer = 4;
    PD_TYP work = P;
    E.Verschieben(&work, 1, 6);
    EXPECT_EQ(work.gruenvon1[0], 6);
    EXPECT_EQ(work.gruenbis1[0], 30);
    EXPECT_EQ(work.gelbblinkv1[0], 6);
    EXPECT_EQ(work.gelbblinkb1[0], 10);
    // GrBlLinks is still set, so this also shows that the middle flag wins over it.
    E.Grp.GrBlMitte = true;
    // Starts again from P, because the first move already shifted the flashing in work.
    work = P;
    E.Verschieben(&work, 1, 6);
    EXPECT_EQ(work.gelbblinkv1[0], 10) << "a range in the middle stays";
}

TEST_F(PlanEditTest, DeletingGreen1KeepsGreen2InSlot1AndClearsThePointsOnTheDeletedOne)
{
    P.gruenvon1[0] = 10; P.gruenbis1[0] = 20;
    P.gruenvon2[0] = 30; P.gruenbis2[0] = 40; P.Gr2Dunkel[0] = 1;
    P.wartepunkt[0] = 20; // the end second counts as on the green
    P.Dehnpunkt[0][0] = 35; P.Dehnzeit[0][0] = 4; P.Verlaenger[0][0] = 2;
    // Second 12 lies on green 1, so this extension point goes together with its time and its
    // extension value, while point 35 on green 2 survives.
    P.Dehnpunkt[1][0] = 12; P.Dehnzeit[1][0] = 3; P.Verlaenger[1][0] = 1;
    P.AbfrageAnf1[0] = 5;
    E.ZeitLoeschen(&P, 1, 15);
    EXPECT_EQ(P.gruenvon1[0], 30);
    EXPECT_EQ(P.gruenbis1[0], 40);
    EXPECT_EQ(P.Gr1Dunkel[0], 1);
    EXPECT_FALSE(Gr2Da(&P, 0));
    EXPECT_EQ(P.Gr2Dunkel[0], 0);
    EXPECT_EQ(P.wartepunkt[0], 0);
    EXPECT_EQ(P.Dehnpunkt[1][0], 0);
    EXPECT_EQ(P.Dehnzeit[1][0], 0);
    EXPECT_EQ(P.Verlaenger[1][0], 0);
    EXPECT_EQ(P.Dehnpunkt[0][0], 35) << "on the remaining green";
    EXPECT_EQ(P.AbfrageAnf1[0], 5);
    // Second 32 lies on the former green 2, which is now in slot 1; deleting it empties the row.
    E.ZeitLoeschen(&P, 1, 32);
    EXPECT_FALSE(IrgendwasDa(&P, 0));
    EXPECT_EQ(P.AbfrageAnf1[0], 0) << "the last green takes the demand points with it";
}

TEST_F(PlanEditTest, DeletingOnGreenWithFlashingFollowsTheRowHalf)
{
    P.gruenvon1[0] = 10; P.gruenbis1[0] = 30;
    P.gelbblinkv1[0] = 20; P.gelbblinkb1[0] = 25;
    P.gelbblinkv2[0] = 40; P.gelbblinkb2[0] = 45;
    // Both halves of the test start from the same row, since the first deletion changes P.
    PD_TYP vorher = P;
    E.YOben = true;
    E.ZeitLoeschen(&P, 1, 22);
    EXPECT_FALSE(Gr1Da(&P, 0));
    EXPECT_EQ(P.gelbblinkv1[0], 20);
    P = vorher;
    E.YOben = false;
    E.ZeitLoeschen(&P, 1, 22);
    EXPECT_EQ(P.gruenvon1[0], 10);
    EXPECT_EQ(P.gelbblinkv1[0], 40) << "slot 2 moves into slot 1";
    EXPECT_FALSE(GeBli2Da(&P, 0));
}

TEST_F(PlanEditTest, LengtheningBehindAGreen)
{
    // umlauf is the cycle before, betrag the wanted growth, neu the cycle reached and ergebnis the
    // return value: 0 when the full amount fits, 1 when KSL48 stops at 240, 2 when the planning
    // type stops at 999. So 230 + 20 gives 240 and 1, and 990 + 20 gives 999 and 2.
    struct Case {
        int typ;
        int umlauf, betrag;
        int neu, ergebnis;
    } cases[] = {
        {ATypKSL48, 230, 20, 240, 1},
        {ATypKSL48, 200, 20, 220, 0},
        {ATypNurPlanung, 990, 20, 999, 2},
        {ATypKSL48, 250, 5, 250, 1}, // already beyond: never shortened
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.umlauf);
        // Has to come before the type is set, because it clears AGD and also the plan shifted by
        // the previous case.
        SetUp();
        AGD.ATyp = c.typ;
        P.umlaufzeit = c.umlauf;
        P.gruenvon1[0] = 0; P.gruenbis1[0] = c.umlauf; // permanent green grows
        P.gruenvon1[1] = 10; P.gruenbis1[1] = 50;      // before the point: stays
        P.gruenvon1[2] = 100; P.gruenbis1[2] = 150;
        P.wartepunkt[2] = 120;
        P.gelbdauerv1[3] = 120; P.gelbdauerb1[3] = 5; // through the cycle end: the end stays
        // The growth actually applied, which can be less than betrag: 10, 20, 9 and 0 in the four
        // cases. Everything behind second 60 moves by this amount.
        const int d = c.neu - c.umlauf;
        EXPECT_TRUE(GruenHinterZeit(&P, 60));
        EXPECT_EQ(FarbenHinterZeitVerschieben(&P, 60, c.betrag), c.ergebnis);
        EXPECT_EQ(P.umlaufzeit, c.neu);
        EXPECT_EQ(P.gruenbis1[0], c.neu);
        EXPECT_EQ(P.gruenvon1[1], 10);
        EXPECT_EQ(P.gruenvon1[2], 100 + d);
        EXPECT_EQ(P.gruenbis1[2], 150 + d);
        EXPECT_EQ(P.wartepunkt[2], 120 + d);
        EXPECT_EQ(P.gelbdauerv1[3], 120 + d);
        EXPECT_EQ(P.gelbdauerb1[3], 5);
    }
    // The last case grew by 0, so its plan still stands: the greens start at 0, 10 and 100, and
    // the amber of row 4 runs from 120 through the cycle end to 5.
    EXPECT_FALSE(GruenHinterZeit(&P, 150));
    EXPECT_TRUE(FarbeHinterZeit(&P, 150));
    P.umlaufzeit = 90;
    // Second 0 is reported as the cycle time; other seconds pass unchanged.
    EXPECT_EQ(Check0(&P, 0), 90);
    EXPECT_EQ(Check0(&P, 7), 7);
}

TEST_F(PlanEditTest, RowDeleteSetsTheEmptyRowDefaults)
{
    P.gruenvon1[2] = 10; P.gruenbis1[2] = 20;
    P.Dehnpunkt[1][2] = 15; P.verlueDehn[2] = 3; P.Wartesignal[2] = 1;
    P.xrotueber[2] = 7;
    // An empty row is not all zeros: two of its flags go to 1, so clearing a row by zeroing it
    // would give a different state.
    GruppeLoeschen(&P, 3);
    EXPECT_FALSE(IrgendwasDa(&P, 2));
    EXPECT_EQ(P.daueranforderung[2], 1);
    EXPECT_EQ(P.BlOhneAnf[2], 1);
    EXPECT_EQ(P.Dehnpunkt[1][2], 0);
    EXPECT_EQ(P.verlueDehn[2], 0);
    EXPECT_EQ(P.Wartesignal[2], 0);
    EXPECT_EQ(P.xrotueber[2], 7) << "not part of the row";
}

TEST_F(PlanEditTest, GroupCopy)
{
    // Source row 1: two greens 2 s apart beyond the zones of groups with 1 s / 3 s.
    PD_TYP quelle = P;
    // Amber ends at 20 + 3 = 23 and red-amber starts at 26 - 1 = 25, which leaves the 2 s.
    quelle.gruenvon1[0] = 10; quelle.gruenbis1[0] = 20;
    quelle.gruenvon2[0] = 26; quelle.gruenbis2[0] = 36;
    quelle.wartepunkt[0] = 12;
    {
        SCOPED_TRACE("too short for the target's minimum green: refused before any question");
        PD_TYP kurz = quelle;
        // 10 .. 13 is 3 s of green against a minimum of 5.
        kurz.gruenbis1[0] = 13;
        SigGrpStamm[1].MinGr = 5;
        kvtest::ScriptedMessages boxes;
        boxes.expectContaining(QStringLiteral("Mindestgrünzeit"), Ok);
        // The target group comes before the source group: row 1 of the source goes to row 2 of P.
        EXPECT_FALSE(GruppeKopierenTest(&P, &kurz, 2, 1));
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_FALSE(IrgendwasDa(&P, 1));
    }
    {
        SCOPED_TRACE("no real green: copied without asking");
        PD_TYP rot = P;
        rot.gruenvon1[0] = 1; rot.gruenbis1[0] = 1;
        PD_TYP gruen = P;
        gruen.gruenvon1[0] = 0; gruen.gruenbis1[0] = 60;
        PD_TYP leer = P;
        leer.gelbdauerv1[0] = 3; leer.gelbdauerb1[0] = 9;
        // The three copies go onto the same row one after another, so each must overwrite the
        // last: gruenbis1 goes to 1, then 60, then back to 0.
        for (const PD_TYP* s : {&rot, &gruen, &leer}) {
            kvtest::ScriptedMessages boxes;
            EXPECT_TRUE(GruppeKopierenTest(&P, s, 2, 1));
            EXPECT_EQ(P.gruenbis1[1], s->gruenbis1[0]);
            EXPECT_EQ(P.gelbdauerb1[1], s->gelbdauerb1[0]);
        }
    }
    {
        SCOPED_TRACE("greens: the question, No leaves the row");
        // Removes what the copies above left, so that an empty row afterwards proves that nothing
        // was written.
        GruppeLoeschen(&P, 2);
        kvtest::ScriptedMessages boxes;
        boxes.expectContaining(QStringLiteral("nur die Grünzeiten"), Nein);
        EXPECT_FALSE(GruppeKopierenTest(&P, &quelle, 2, 1));
        EXPECT_FALSE(IrgendwasDa(&P, 1));
    }
    {
        SCOPED_TRACE("Yes with the target's times fitting");
        kvtest::ScriptedMessages boxes;
        boxes.expectContaining(QStringLiteral("nur die Grünzeiten"), Ja);
        EXPECT_TRUE(GruppeKopierenTest(&P, &quelle, 2, 1));
        EXPECT_EQ(P.gruenvon2[1], 26);
        EXPECT_EQ(P.wartepunkt[1], 12);
    }
    {
        SCOPED_TRACE("Yes, but the target's longer amber makes the greens collide");
        // Amber now ends at 20 + 5 = 25, exactly where the red-amber of the second green starts;
        // that already counts as an overlap.
        SigGrpStamm[2].Ge = 5;
        // Gives the target row content that a refused copy has to leave in place.
        P.gruenvon1[2] = 1; P.gruenbis1[2] = 1;
        const PD_TYP vorher = P;
        kvtest::ScriptedMessages boxes;
        boxes.expectContaining(QStringLiteral("nur die Grünzeiten"), Ja);
        boxes.expectContaining(QStringLiteral("Zeitüberlappung"), Ok);
        EXPECT_FALSE(GruppeKopierenTest(&P, &quelle, 3, 1));
        EXPECT_EQ(boxes.pending(), 0);
        // Compares the whole record, so a change in another row would show as well.
        EXPECT_EQ(std::memcmp(&P, &vorher, sizeof P), 0);
    }
}

} // namespace
