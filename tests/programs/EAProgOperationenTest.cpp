/*
 * Checks the editing operations on interval programs: measuring gaps, changing the duration,
 * shifting, inserting and deleting groups, and dragging single intervals with the mouse. Most
 * tests build a small EAP_TYP, apply one operation and compare the bounds. A drag takes two calls:
 * GetFZ fetches the interval under a second into a GRPGRAF_TYP, and Verschieben then uses that
 * record to move it. The operations that edit or fetch from a group take its number from 1, while
 * the arrays and the predicates such as RotDa count from 0.
 */
#include "ProgramFixture.h"
#include "model/ControllerTypes.h"
#include "programs/EAProgLicht.h"
#include "programs/EAProgOperationen.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

// The tests share their batch with others: the names stay in a namespace of their own.
namespace eaprog_tests {
using namespace EAProg;

namespace {

class EAProgOperationenTest : public kvtest::SwitchProgramTest {};

TEST_F(EAProgOperationenTest, BerechneZeitCountsToTheStartWithoutWrapping)
{
    struct Fall {
        const char* name;
        int dauer, bi, vj, bj, expected;
    };
    // The result is the start of the taking interval minus the end second, so 14 - 10 = 4 and 39 -
    // 10 = 29. It is 0 when the end second already lies inside, and 999 when no second before the
    // duration does. In the last row 100 - (INT32_MIN + 5) is 2147483743, which less 2^32 gives
    // -2147483553.
    const Fall faelle[] = {
        {"taking interval runs at the end second", 40, 10, 5, 15, 0},
        {"touching", 40, 10, 10, 20, 0},
        {"gap of 4", 40, 10, 14, 20, 4},
        {"start in the last second", 40, 10, 39, 40, 29},
        {"taking interval before: no wrap", 40, 10, 2, 8, 999},
        {"start at the duration", 40, 10, 40, 45, 999},
        {"program of duration 0", 0, 0, 1, 5, 999},
        {"duration 0, interval covers the end second", 0, 0, 0, 5, 0},
        // A damaged file with bounds beyond the duration ends at the duration, never hangs.
        {"end past the duration", 20, 50, 60, 70, 999},
        {"end past the duration, from 0 interval", 20, 50, 0, 10, 999},
        // Bounds far apart give the 32-bit difference they always gave, without overflow.
        {"bounds far apart", 999, INT32_MIN + 5, 100, 200, -2147483553},
    };
    for (const Fall& f : faelle) {
        EAP_TYP P = leer(f.dauer);
        EXPECT_EQ(BerechneZeit(&P, 0, f.bi, f.vj, f.bj), f.expected) << f.name;
    }
}

// Against the walk second by second from the end: it stops at the first second inside the
// interval (by the wrapping membership) or gives 999 once it reaches the duration.
int walkBerechneZeit(int dauer, int bi, int vj, int bj)
{
    // Membership is tested before the duration, so an end second at or past the duration still
    // gives 0 when the interval covers it.
    int n = 0;
    for (int t = bi; !TGr(vj, bj, t); ++t, ++n) {
        // Bounds the walk: with duration 20 and end second 50, the first miss already gives 999.
        if (t + 1 >= dauer)
            return 999;
    }
    return n;
}

TEST_F(EAProgOperationenTest, BerechneZeitMatchesTheWalk)
{
    // The bounds run past the longest duration of 12 and include equal and reversed pairs, so the
    // wrapping cases and the damaged ones are compared too. These are 56576 combinations; ASSERT
    // stops at the first mismatch instead of reporting each one.
    for (int dauer = 0; dauer <= 12; ++dauer) {
        EAP_TYP P = leer(dauer);
        for (int bi = 0; bi <= 15; ++bi) {
            for (int vj = 0; vj <= 15; ++vj) {
                for (int bj = 0; bj <= 16; ++bj) {
                    ASSERT_EQ(BerechneZeit(&P, 0, bi, vj, bj), walkBerechneZeit(dauer, bi, vj, bj))
                        << "dauer " << dauer << " bi " << bi << " [" << vj << "," << bj << ")";
                }
            }
        }
    }
}

TEST_F(EAProgOperationenTest, DurationLimitsByControllerType)
{
    struct Fall {
        int32_t typ;
        int dauer, delta, expected;
    };
    // The result is a message number, or 0 when the change is allowed. The limit itself is still
    // allowed: 230 + 10 = 240 passes and 241 does not, and for ATypNurPlanung 999 passes and 1000
    // does not.
    const Fall faelle[] = {
        {ATypKSL3900, 230, 11, 3360}, {ATypKSL3900, 230, 10, 0},     {ATypNurPlanung, 230, 11, 0},
        {ATypNurPlanung, 900, 99, 0}, {ATypNurPlanung, 990, 10, 3384}, {ATypKSL3900, 240, -5, 0},
    };
    for (const Fall& f : faelle) {
        AGD.ATyp = f.typ;
        EXPECT_EQ(DauerAenderungFehler(f.dauer, f.delta), f.expected) << f.typ << " " << f.dauer << "+" << f.delta;
    }
    AGD.ATyp = ATypKSL3900;
    // Only the refused change uses up the scripted answer, so nothing may be pending at the end.
    kvtest::ScriptedMessages boxes;
    boxes.expectContaining(QStringLiteral("> 240 sein."), MsgBoxAnswer::Ok);
    EXPECT_FALSE(DauerAenderungErlaubt(230, 11));
    EXPECT_TRUE(DauerAenderungErlaubt(230, 10));
    EXPECT_EQ(boxes.pending(), 0);
}

TEST_F(EAProgOperationenTest, RotDeltaMovesOnlyLaterBounds)
{
    // Limits RotDelta to the groups with index 0 and 1.
    AD.phasenzahl = 2;
    EAP_TYP P = leer(40);
    P.RotV[0] = 0, P.RotB[0] = 12;
    P.GruenV[0] = 12, P.GruenB[0] = 30;
    P.GruenV[1] = 5, P.GruenB[1] = 10;
    P.RotV[2] = 20, P.RotB[2] = 30; // group beyond phasenzahl stays
    EAP_TYP Q = P;
    // Bounds strictly greater than 10 move by 3, and the duration grows with them. Red 0..12 is
    // therefore stretched to 0..15, while green 12..30 moves as a whole to 15..33.
    RotDelta(&Q, 10, 3);
    EXPECT_EQ(Q.Dauer, 43);
    EXPECT_EQ(Q.RotV[0], 0);
    EXPECT_EQ(Q.RotB[0], 15);
    EXPECT_EQ(Q.GruenV[0], 15);
    EXPECT_EQ(Q.GruenB[0], 33);
    EXPECT_EQ(Q.GruenV[1], 5);
    EXPECT_EQ(Q.GruenB[1], 10); // at the position: stays
    EXPECT_EQ(Q.RotV[2], 20);
    // The way back restores each bound, because those moved to 15 and 33 are still greater than 10
    // and those that stayed are not.
    RotDelta(&Q, 10, -3);
    EXPECT_EQ(0, std::memcmp(&P, &Q, sizeof P));
}

TEST_F(EAProgOperationenTest, WholeProgramShift)
{
    EAP_TYP P = leer(30);
    P.RotV[0] = 0, P.RotB[0] = 30;
    P.GruenV[1] = 3, P.GruenB[1] = 8;
    P.GelbV[1] = P.GelbB[1] = 4;
    // A start at 0 stays there while its end moves, so the red still fills the whole program,
    // 0..35. The green 3..8 moves to 8..13, and the empty pair 4..4 is left alone.
    ProgrammVerschieben(&P, 5);
    EXPECT_EQ(P.Dauer, 35);
    EXPECT_EQ(P.RotV[0], 0);
    EXPECT_EQ(P.RotB[0], 35);
    EXPECT_EQ(P.GruenV[1], 8);
    EXPECT_EQ(P.GruenB[1], 13);
    EXPECT_EQ(P.GelbV[1], 4);
    EXPECT_EQ(P.GelbB[1], 4);
    ProgrammVerschieben(&P, 0);
    EXPECT_EQ(P.Dauer, 35);
    AGD.ATyp = ATypKSL3900;
    // What is left up to the limit of 240: 240 - 35 = 205.
    EXPECT_EQ(VerschiebenGrenze(35), 205);
}

TEST_F(EAProgOperationenTest, InsertingAGroupChecksTheMinimumGreen)
{
    // The minimum belongs to the receiving group, number 1, not to the group the times come from.
    SigGrpStamm[0].MinGr = 5;
    EAP_TYP PS = leer(40);
    PS.GruenV[1] = 10, PS.GruenB[1] = 13;
    PS.RotV[1] = 0, PS.RotB[1] = 10;
    PS.RotV[2] = 0, PS.RotB[2] = 40;
    EAP_TYP PD = leer(40);
    PD.GruenV[0] = 1, PD.GruenB[0] = 9;
    const EAP_TYP vorher = PD;
    GRPGRAF_TYP Grp;
    {
        kvtest::ScriptedMessages boxes;
        boxes.expectContaining(QStringLiteral("Gruppe kann nicht eingefügt werden."), MsgBoxAnswer::Ok);
        // The source green 10..13 lasts 3 s, less than the 5 required. The refusal must come
        // before anything is written, which the comparison with the saved copy checks.
        EXPECT_FALSE(GruppeEinfuegen(&PD, &PS, 1, 2, Grp));
        EXPECT_EQ(boxes.pending(), 0);
    }
    EXPECT_EQ(0, std::memcmp(&PD, &vorher, sizeof PD));
    EXPECT_TRUE(GruppeEinfuegen(&PD, &PS, 1, 3, Grp)); // no green at all
    EXPECT_EQ(PD.RotB[0], 40);
    EXPECT_EQ(PD.GruenB[0], 0);
    // Now exactly 5 s of green, which is enough.
    PS.GruenB[1] = 15;
    EXPECT_TRUE(GruppeEinfuegen(&PD, &PS, 1, 2, Grp));
    EXPECT_EQ(PD.GruenV[0], 10);
    GruppeLoeschen(&PD, 1);
    EXPECT_FALSE(IrgendwasDa(&PD, 0));
    EXPECT_EQ(PD.GruenV[0], 0);
}

// Green after red-amber after red, all touching, and a permanent amber at the green end.
TEST_F(EAProgOperationenTest, ShiftingGreenCarriesItsNeighbours)
{
    EAP_TYP E = leer(40);
    E.RotV[0] = 0, E.RotB[0] = 10;
    E.RGeV[0] = 10, E.RGeB[0] = 12;
    E.GruenV[0] = 12, E.GruenB[0] = 20;
    E.GelbV[0] = 20, E.GelbB[0] = 23;
    struct Fall {
        const char* name;
        int zFunktion;
        bool vorne;
        int maus;
        int rotB, rgeV, rgeB, gruenV, gruenB, gelbV, gelbB;
    };
    // Each drag keeps touching neighbours touching. With the start at 14, red ends at 12 and
    // red-amber keeps its 2 s as 12..14, while the green end and the amber stay. With the end at
    // 25, only the amber follows, from 20..23 to 25..28.
    const Fall faelle[] = {
        {"shift 3 s later", ZfVerschieben, false, 18, 13, 13, 15, 15, 23, 23, 26},
        {"start to 14", ZfZeitAendern, true, 14, 12, 12, 14, 14, 20, 20, 23},
        {"end to 25", ZfZeitAendern, false, 25, 10, 10, 12, 12, 25, 25, 28},
    };
    for (const Fall& f : faelle) {
        MausLage m;
        // Matters for ZfZeitAendern: true drags the start of the interval, false its end.
        m.ZFunktion = f.zFunktion;
        m.VorneSchieben = f.vorne;
        GRPGRAF_TYP Grp;
        // Second 15 lies in the green and is also the reference for the shift: the mouse at 18
        // means 3 s later.
        ASSERT_TRUE(GetFZ(&E, 1, 15, m, Grp));
        EXPECT_EQ(Grp.VFarbe, 1);
        // A new copy for each case, so that the shifts do not add up.
        EAP_TYP P = E;
        Verschieben(&P, E, 1, f.maus, m, Grp);
        EXPECT_EQ(P.RotV[0], 0) << f.name;
        EXPECT_EQ(P.RotB[0], f.rotB) << f.name;
        EXPECT_EQ(P.RGeV[0], f.rgeV) << f.name;
        EXPECT_EQ(P.RGeB[0], f.rgeB) << f.name;
        EXPECT_EQ(P.GruenV[0], f.gruenV) << f.name;
        EXPECT_EQ(P.GruenB[0], f.gruenB) << f.name;
        EXPECT_EQ(P.GelbV[0], f.gelbV) << f.name;
        EXPECT_EQ(P.GelbB[0], f.gelbB) << f.name;
    }
}

TEST_F(EAProgOperationenTest, FetchAndDeleteByHalfOfTheRow)
{
    EAP_TYP P = leer(40);
    P.RotV[0] = 0, P.RotB[0] = 10;
    P.BlinkenV[0] = 5, P.BlinkenB[0] = 15;
    MausLage oben;
    oben.YOben = true;
    // Left at its defaults, which stand for the lower half of the row.
    MausLage unten;
    GRPGRAF_TYP Grp;
    // Red and flashing both cover second 7, so only the half of the row decides: the upper one
    // fetches the red (3), the lower one the flashing (5).
    ASSERT_TRUE(GetFZ(&P, 1, 7, oben, Grp));
    EXPECT_EQ(Grp.VFarbe, 3);
    ASSERT_TRUE(GetFZ(&P, 1, 7, unten, Grp));
    EXPECT_EQ(Grp.VFarbe, 5);
    EXPECT_EQ(Grp.Von, 5);
    EXPECT_EQ(Grp.Bis, 15);
    EXPECT_EQ(Grp.VX, 7);
    EXPECT_FALSE(GetFZ(&P, 1, 30, oben, Grp));

    // Each deletion works on its own copy, to show that it removes one interval and leaves the
    // overlapping one.
    EAP_TYP A = P;
    ZeitLoeschen(&A, 1, 7, oben);
    EXPECT_FALSE(RotDa(&A, 0));
    EXPECT_TRUE(GeBliDa(&A, 0));
    EAP_TYP B = P;
    ZeitLoeschen(&B, 1, 7, unten);
    EXPECT_TRUE(RotDa(&B, 0));
    EXPECT_FALSE(GeBliDa(&B, 0));
}

// Green 10..30 with a flashing range 25..30 inside it, on a group whose green-flashing switch
// is set: the range belongs to the green only where the firmware knows green flashing.
TEST_F(EAProgOperationenTest, GreenFlashingCountsOnlyFromTheFirmwareThatHasIt)
{
    // The switch of the group alone is not enough: it stays set in both cases, and only the
    // version differs.
    AD.GruenBlinken[0] = 1;
    AGD.ATyp = ATypKSL48;
    EAP_TYP E = leer(40);
    E.GruenV[0] = 10, E.GruenB[0] = 30;
    E.BlinkenV[0] = 25, E.BlinkenB[0] = 30;
    struct Fall {
        const char* name;
        uint8_t version;
        bool gruenLoeschenLaesstGruen; // deleting at a plain green second
        int untenGeholt;               // what the lower half of a green-and-flashing second fetches
        int blinkenNachSchieben;       // flashing start after shifting the green 3 s later
    };
    const Fall faelle[] = {
        {"firmware with green flashing", 9, true, 1, 28},
        {"older firmware", 8, false, 5, 25},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        AGD.KSLVersion = f.version;
        MausLage unten;
        EAP_TYP A = E;
        // At version 9 a deletion in the plain green takes away the flashing range and leaves the
        // green; at version 8 it removes the green and leaves the flashing.
        ZeitLoeschen(&A, 1, 15, unten);
        EXPECT_EQ(GrDa(&A, 0), f.gruenLoeschenLaesstGruen);
        EXPECT_EQ(GeBliDa(&A, 0), !f.gruenLoeschenLaesstGruen);

        GRPGRAF_TYP Grp;
        ASSERT_TRUE(GetFZ(&E, 1, 27, unten, Grp));
        EXPECT_EQ(Grp.VFarbe, f.untenGeholt);

        MausLage schieben;
        schieben.ZFunktion = ZfVerschieben;
        // Fetched at 15 and dropped at 18, the green moves by 3 s. The flashing start goes along
        // from 25 to 28 only when it counts as part of the green.
        ASSERT_TRUE(GetFZ(&E, 1, 15, schieben, Grp));
        EAP_TYP P = E;
        Verschieben(&P, E, 1, 18, schieben, Grp);
        EXPECT_EQ(P.GruenV[0], 13);
        EXPECT_EQ(P.BlinkenV[0], f.blinkenNachSchieben);
    }
}

TEST_F(EAProgOperationenTest, SmallPredicates)
{
    // Equal bounds take in even second 100, and reversed bounds wrap: 30..10 holds 35 and 5 but
    // not 20.
    EXPECT_TRUE(TGr(5, 5, 100));
    EXPECT_TRUE(TGr(30, 10, 35));
    EXPECT_TRUE(TGr(30, 10, 5));
    EXPECT_FALSE(TGr(30, 10, 20));
    // A negative distance is cut to 0 and does not wrap.
    EXPECT_EQ(Gett(10, 4), 0);
    EXPECT_EQ(Gett(4, 10), 6);
    EAP_TYP P = leer(20);
    // The end lies one second past the duration of 20. FarbeHinterZeit compares strictly, so 21 is
    // beyond 20 but not beyond 21.
    P.GruenV[1] = 0, P.GruenB[1] = 21;
    EXPECT_FALSE(ImUmlauf(&P, 1));
    EXPECT_TRUE(FarbeHinterZeit(&P, 20));
    EXPECT_FALSE(FarbeHinterZeit(&P, 21));
    // Reversed bounds are zeroed, while the green 0..21 stays although it runs past the duration.
    P.AusV[0] = 5, P.AusB[0] = 3;
    Set0_NichtDa(&P);
    EXPECT_EQ(P.AusV[0], 0);
    EXPECT_EQ(P.GruenB[1], 21);
}

} // namespace

} // namespace eaprog_tests
