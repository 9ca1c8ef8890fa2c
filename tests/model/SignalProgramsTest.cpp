/*
 * Checks which edits make a signal program count as changed from its default, one program at a
 * time, across programs and for the forced cycle. The tests edit the global PD array in place on
 * top of the data set the fixture provides. DefPD(i) writes the defaults into one program and
 * TestDefPD(i) compares against them, while TestDefPD_All and TestDefZwangsumlauf give one answer
 * for several programs. Indices start at 0, but lfnummer starts at 1.
 */
#include "DataSetFixture.h"

#include "common/AppGlobals.h"
#include "model/GeneralData.h"
#include "model/SignalPrograms.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using SignalPrograms = kvtest::DataSetTest;

} // namespace

TEST_F(SignalPrograms, TestDefPDLooksAtThePlannedEntriesOnly)
{
    const struct {
        const char* name;
        std::function<void(PD_TYP&)> change;
        bool stillDefault;
    } rows[] = {
        {"cycle equal to the default cycle", [](PD_TYP& pd) { pd.umlaufzeit = 120; }, true},
        {"other cycle", [](PD_TYP& pd) { pd.umlaufzeit = 60; }, false},
        {"forced cycle has its own test", [](PD_TYP& pd) { pd.zwangmin = 6; pd.zwangallrot = 0; }, true},
        {"program number, reserve, reserved arrays",
         [](PD_TYP& pd) {
             pd.lfnummer = 9;
             pd.Reserve[999] = 1;
             pd.xDunkelvon1[0] = 5;
             pd.xGrPfeilbis2[31] = 5;
             pd.xrotueber[2] = 1;
         },
         true},
        {"sync delay 2", [](PD_TYP& pd) { pd.syncv2 = 1; }, false},
        {"GSP 6", [](PD_TYP& pd) { pd.gsp[5] = 1; }, false},
        {"switch-off point", [](PD_TYP& pd) { pd.azp = 1; }, false},
        {"GSP for all changes", [](PD_TYP& pd) { pd.NAnf = 0; }, false},
        {"not fixed time", [](PD_TYP& pd) { pd.festzeitprog = 0; }, false},
        {"end of steady amber 2, group 32", [](PD_TYP& pd) { pd.gelbdauerb2[31] = 4; }, false},
        {"second green, group 1", [](PD_TYP& pd) { pd.gruenvon2[0] = 4; }, false},
        {"wait point", [](PD_TYP& pd) { pd.wartepunkt[10] = 4; }, false},
        {"second extension time, group 32", [](PD_TYP& pd) { pd.Dehnzeit[1][31] = 4; }, false},
        {"first time gap, group 1", [](PD_TYP& pd) { pd.Verlaenger[0][0] = 4; }, false},
        {"second target", [](PD_TYP& pd) { pd.Ziel2[7] = 4; }, false},
        {"second demand query", [](PD_TYP& pd) { pd.AbfrageAnf2[7] = 4; }, false},
        {"permanent demand 2 is not the default 1", [](PD_TYP& pd) { pd.daueranforderung[4] = 2; }, false},
        {"permanent demand off", [](PD_TYP& pd) { pd.daueranforderung[31] = 0; }, false},
        {"flashing needs demand", [](PD_TYP& pd) { pd.BlOhneAnf[0] = 0; }, false},
        {"extend beyond extension time", [](PD_TYP& pd) { pd.verlueDehn[3] = 2; }, false},
        {"wait signal", [](PD_TYP& pd) { pd.Wartesignal[3] = 1; }, false},
        {"dark second green", [](PD_TYP& pd) { pd.Gr2Dunkel[31] = 1; }, false},
    };
    for (const auto& row : rows) {
        // Restoring program 4 before each edit keeps rows independent. The x arrays that DefPD
        // leaves alone may carry over, which does no harm because TestDefPD ignores them.
        DefPD(4);
        row.change(PD[4]);
        EXPECT_EQ(TestDefPD(4), row.stillDefault) << row.name;
    }
}

TEST_F(SignalPrograms, TheDefaultCycleFollowsTheControllersProgramCount)
{
    // A default cycle above 240 is offered only where the controller has 12 programs.
    DefUmlauf = 300;
    // DefUmlauf is 300 here, yet 300 counts as changed and 120 as default until the controller
    // offers 12 programs.
    PD[0].umlaufzeit = 300;
    EXPECT_FALSE(TestDefPD(0));
    PD[0].umlaufzeit = 120;
    EXPECT_TRUE(TestDefPD(0));

    // Both verdicts flip although DefUmlauf stays at 300, so the default cycle is worked out at
    // the time of the call.
    AGD.KSLVersion = 99; // the test version offers 12 programs
    EXPECT_FALSE(TestDefPD(0));
    PD[0].umlaufzeit = 300;
    EXPECT_TRUE(TestDefPD(0));
}

TEST_F(SignalPrograms, TestDefPDAllTestsTheReleasedProgramsUnlessToldAll)
{
    // Index 6 is not released yet, so its changed green start shows up only when the argument is
    // true.
    PD[6].gruenvon1[0] = 3;
    EXPECT_TRUE(TestDefPD_All(false));
    EXPECT_FALSE(TestDefPD_All(true));

    AD.ProgDa[6] = 1;
    EXPECT_FALSE(TestDefPD_All(false));

    // Program 6 still differs, but with no released program left the answer is true.
    AD.ProgDa[0] = 0;
    AD.ProgDa[6] = 0;
    EXPECT_TRUE(TestDefPD_All(false)) << "no program tested";
}

TEST_F(SignalPrograms, DefPDKeepsTheReservedArraysAndThePadding)
{
    // A reference, not a copy, so the checks after DefPD(11) read the array element itself.
    PD_TYP& pd = PD[11];
    pd.xDunkelvon1[0] = 17;
    pd.xGrPfeilbis2[31] = -4;
    pd.pad59[0] = 0x5A;
    pd.gruenbis1[3] = 40;
    pd.Reserve[0] = 8;
    pd.xrotueber[0] = 1;

    DefPD(11);

    EXPECT_EQ(pd.xDunkelvon1[0], 17);
    EXPECT_EQ(pd.xGrPfeilbis2[31], -4);
    EXPECT_EQ(pd.pad59[0], 0x5A);
    EXPECT_EQ(pd.gruenbis1[3], 0);
    EXPECT_EQ(pd.Reserve[0], 0);
    EXPECT_EQ(pd.xrotueber[0], 0);
    EXPECT_EQ(pd.lfnummer, 12);
    EXPECT_TRUE(TestDefPD(11));
}

TEST_F(SignalPrograms, TestDefZwangsumlaufNeedsEveryProgramAtItsDefault)
{
    EXPECT_TRUE(TestDefZwangsumlauf());
    // TestDefPD ignores both forced-cycle fields; here one deviating program is enough for false.
    PD[11].zwangmin = 6;
    EXPECT_FALSE(TestDefZwangsumlauf());
    DefPD(11);
    PD[3].zwangallrot = 0;
    EXPECT_FALSE(TestDefZwangsumlauf());
}
