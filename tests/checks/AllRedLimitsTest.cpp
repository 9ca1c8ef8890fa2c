/*
 * Tests the checks that look for a second with every group red, for a group green all cycle, for
 * the automatic cycle's conditions and for values too large for a controller version. They read
 * global records, so a test writes a few fields, calls the check and compares its result or the
 * twelve status bytes it filled. SetUp first gives two groups and known transition times; table
 * tests call it again for each row, so that no row inherits another's change.
 */
#include "checks/AllRedLimits.h"
#include "common/AppGlobals.h"
#include "model/ControllerTypes.h"
#include "model/DataSetFixture.h"
#include "model/DetectorRecords.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/SignalPrograms.h"
#include "plan/Licht.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Status = std::array<uint8_t, 12>;

// Plain arrays would compare by address; the copy lets EXPECT_EQ compare all twelve bytes by
// value.
Status status(const uint8_t (&entries)[12])
{
    Status s;
    std::copy(std::begin(entries), std::end(entries), s.begin());
    return s;
}

// A KSL 48 with two active groups, every group with 2 s red-amber and 3 s amber.
class AllRedLimits : public kvtest::DataSetTest {
protected:
    void SetUp() override
    {
        kvtest::DataSetTest::SetUp();
        AGD.ATyp = ATypKSL48;
        AGD.KSLVersion = 9;
        AD.phasenzahl = 2;
        for (STAMM_TYP& s : SigGrpStamm) {
            s.RG = 2;
            s.Ge = 3;
            s.KFBP = 0;
        }
    }
    // A source may refer to a local variable of its test, so it must not stay set for the next
    // one.
    void TearDown() override { SetTransitionProgramsSource({}); }

    // Cycle 40, group 1 green 5-15, group 2 green 22-35: all red at 0-2 and 18-20.
    static void withAllRed(int p)
    {
        AD.ProgDa[p] = 1;
        PD[p].umlaufzeit = 40;
        // Group 1's amber ends at 15 + 3 = 18 and group 2's red-amber starts at 22 - 2 = 20, so
        // second 19 is all red.
        green(p, 0, 5, 15);
        green(p, 1, 22, 35);
    }

    // Cycle 40 and always one group green.
    static void withoutAllRed(int p)
    {
        AD.ProgDa[p] = 1;
        PD[p].umlaufzeit = 40;
        green(p, 0, 0, 20);
        green(p, 1, 20, 40);
    }

    static void green(int p, int g, int von, int bis)
    {
        PD[p].gruenvon1[g] = von;
        PD[p].gruenbis1[g] = bis;
    }
};

} // namespace

TEST_F(AllRedLimits, AllRedStatusNamesTheFirstQualifyingProgram)
{
    for (int p = 0; p < 12; ++p)
        withoutAllRed(p);
    CheckAllrotStelle();
    EXPECT_EQ(status(ALLROT_STELLE), Status{}) << "no 32 bit when no program qualifies";

    withAllRed(1);
    withAllRed(4);
    CheckAllrotStelle();
    // The first qualifying program is number 2, so each byte holds 32 + 2 = 34; programs 2 and 5
    // qualify themselves and add 16, giving 50.
    EXPECT_EQ(status(ALLROT_STELLE), (Status{34, 50, 34, 34, 50, 34, 34, 34, 34, 34, 34, 34}));

    for (int p = 0; p < 11; ++p)
        withoutAllRed(p);
    withAllRed(11);
    CheckAllrotStelle();
    EXPECT_EQ(status(ALLROT_STELLE), (Status{44, 44, 44, 44, 44, 44, 44, 44, 44, 44, 44, 60}));
}

TEST_F(AllRedLimits, OnlyReleasedProgramsWithACycleHaveAnAllRedSecond)
{
    withAllRed(0);
    EXPECT_EQ(CheckAllrotStelle1p(0), 16);
    AD.ProgDa[0] = 0;
    EXPECT_EQ(CheckAllrotStelle1p(0), 0);
    AD.ProgDa[0] = 1;
    PD[0].umlaufzeit = 0;
    EXPECT_EQ(CheckAllrotStelle1p(0), 0);
    EXPECT_EQ(CheckAllrotStelle1p(3), 0); // released by nobody, no cycle
}

TEST_F(AllRedLimits, AllRedStates)
{
    withAllRed(0);
    EXPECT_TRUE(TestAlleRot2(0, 19));
    EXPECT_FALSE(TestAlleRot2(0, 10));

    // A group without green (0) and red with permanent amber (9) count as red.
    AD.phasenzahl = 3;
    // Second 19 lies in group 1's permanent amber 18-20, and group 3 has no times. The two Licht
    // assertions make sure these states are present before the all-red result counts.
    PD[0].gelbdauerv1[0] = 18;
    PD[0].gelbdauerb1[0] = 20;
    ASSERT_EQ(Licht(&PD[0], 2, 19), LichtKeins);
    ASSERT_EQ(Licht(&PD[0], 0, 19), 9);
    EXPECT_TRUE(TestAlleRot2(0, 19));

    // Amber flashing over red (17) passes, flashing over green (18) does not.
    PD[0].gelbblinkv1[1] = 0;
    // Group 2 flashes through the entire cycle, so only the light beneath decides: red at 19,
    // green at 25.
    PD[0].gelbblinkb1[1] = 40;
    EXPECT_TRUE(TestAlleRot2(0, 19));
    EXPECT_FALSE(TestAlleRot2(0, 25));
}

TEST_F(AllRedLimits, AlternatingFlasherPassesFromVersion69AndDarkSpoils)
{
    withAllRed(0);
    AD.phasenzahl = 3;
    // A start after the end wraps over the cycle's end, here from 15 through 40 to 5.
    green(0, 2, 15, 5); // group 3 green over all the all-red seconds
    SigGrpStamm[2].KFBP = KFBPWechselblinker;
    EXPECT_EQ(CheckAllrotStelle1p(0), 16);
    AGD.KSLVersion = 8;
    EXPECT_EQ(CheckAllrotStelle1p(0), 0);
    // The planning type passes the flasher although the version is still 8.
    AGD.ATyp = ATypNurPlanung;
    EXPECT_EQ(CheckAllrotStelle1p(0), 16);

    // A green arrow is dark (32) outside its green: never all red.
    AGD.ATyp = ATypKSL48;
    AGD.KSLVersion = 9;
    SigGrpStamm[2].KFBP = VorstammGruenpfeil;
    green(0, 2, 25, 30);
    ASSERT_EQ(Licht(&PD[0], 2, 19), LichtDunkel);
    EXPECT_EQ(CheckAllrotStelle1p(0), 0);
}

TEST_F(AllRedLimits, PriorityStatusNeedsNoGroupGreenAllCycle)
{
    withAllRed(2);
    withAllRed(6);
    // Green from 0 to 40 fills the cycle and rules program 3 out. Program 7 is left, so the bytes
    // are 32 + 7 = 39 and its own is 39 + 16 = 55.
    green(2, 1, 0, 40);
    EXPECT_EQ(CheckAllVorStatus1p(2), 0);
    EXPECT_EQ(CheckAllVorStatus1p(6), 16);
    EXPECT_EQ(CheckAllVorStatus1p(0), 0); // no cycle
    CheckAllVorStatus();
    EXPECT_EQ(status(ALLVOR_STATUS), (Status{39, 39, 39, 39, 39, 39, 55, 39, 39, 39, 39, 39}));

    green(6, 0, 0, 40);
    CheckAllVorStatus();
    EXPECT_EQ(status(ALLVOR_STATUS), Status{});
}

TEST_F(AllRedLimits, AutomaticCycleNeedsTwoGroupsAnIntergreenAndEmptyPrograms)
{
    // The rows start from a state where the automatic cycle is possible. The intergreen has to be
    // a real time in program 1, and a light time rules the cycle out even in a program that is not
    // released.
    const struct {
        const char* name;
        void (*change)();
        bool possible;
    } rows[] = {
        {"as set up", [] {}, true},
        {"switched off", [] { AutoUmlauf = 0; }, false},
        {"three groups", [] { AD.phasenzahl = 3; }, false},
        {"only a conflict with 0 s", [] { ZWI[0][1][0] = ZwiNullSekunden; }, false},
        {"intergreen of another program", [] { ZWI[0][1][0] = 0; ZWI[1][1][0] = 5; }, false},
        {"last amber byte of an unreleased program", [] { PD[7].gelbdauerb2[31] = 1; }, false},
        {"first green byte", [] { PD[0].gruenvon1[0] = 1; }, false},
        {"a wait point is no picture", [] { PD[3].wartepunkt[0] = 5; }, true},
    };
    for (const auto& row : rows) {
        SetUp();
        AutoUmlauf = 1;
        ZWI[0][1][0] = 5;
        row.change();
        EXPECT_EQ(AutoUmlaufMoeglich(), row.possible) << row.name;
    }
}

TEST_F(AllRedLimits, CycleLimitLooksAtReleasedProgramsOneToSix)
{
    AD.ProgDa[1] = 1;
    PD[1].umlaufzeit = 241;
    // The result is the limit exceeded, not the cycle found; 240 itself still passes.
    EXPECT_EQ(TestAlleUmLimit(), 240);
    AD.ProgDa[1] = 0;
    EXPECT_EQ(TestAlleUmLimit(), 0);
    AD.ProgDa[1] = 1;
    PD[1].umlaufzeit = 240;
    EXPECT_EQ(TestAlleUmLimit(), 0);

    AGD.ATyp = ATypNurPlanung; // 12 programs
    AD.ProgDa[6] = 1;
    PD[6].umlaufzeit = 1200;
    EXPECT_EQ(TestAlleUmLimit(), 0);
    PD[5].umlaufzeit = 1000;
    AD.ProgDa[5] = 1;
    EXPECT_EQ(TestAlleUmLimit(), 999);
}

TEST_F(AllRedLimits, ValuesAnOlderVersionCannotHold)
{
    // Times may reach 240 and intergreens 99. Extension times, maximum greens and intergreens are
    // reported at both versions, the cycle and the switch program durations at 9 only. No row sets
    // a release for its program.
    const struct {
        const char* name;
        void (*place)();
        int atVersion9;
        int atTest;
    } rows[] = {
        {"nothing", [] {}, 0, 0},
        {"cycle 241", [] { PD[5].umlaufzeit = 241; }, TVUUmlauf, 0},
        {"cycle 240", [] { PD[5].umlaufzeit = 240; }, 0, 0},
        {"switch-on 241", [] { EP_P[0].Dauer = 241; }, TVUEinschalt, 0},
        {"switch-off 241", [] { AP1_P[2].Dauer = 241; }, TVUAus1, 0},
        {"switch-off on fault 241", [] { AP2_P[3].Dauer = 241; }, TVUAus2, 0},
        {"extension time 241", [] { PD[0].Dehnzeit[1][31] = 241; }, TVUDehnzeit, TVUDehnzeit},
        {"maximum green 241", [] { GRMAX[31][5] = 241; }, TVUGrMax, TVUGrMax},
        {"intergreen 100", [] { ZWI[5][0][1] = 100; }, TVUZwischenzeit, TVUZwischenzeit},
        {"intergreen 99", [] { ZWI[5][0][1] = 99; }, 0, 0},
        {"conflict with 0 s", [] { ZWI[5][0][1] = ZwiNullSekunden; }, 0, 0},
        {"program 7 is not looked at",
         [] {
             PD[6].umlaufzeit = 999;
             GRMAX[0][6] = 999;
             ZWI[6][0][1] = 120;
         },
         0, 0},
    };
    for (const auto& row : rows) {
        SetUp();
        row.place();
        EXPECT_EQ(TestTVU(9), row.atVersion9) << row.name;
        EXPECT_EQ(TestTVU(99), row.atTest) << row.name;
    }
}

TEST_F(AllRedLimits, StepFormSwitchProgramsOnlyBetweenVersions10And30)
{
    // The mark sits in the third step of program 12, at group 32, so the search has to reach that
    // far. Versions 10 and 30 themselves are outside the range.
    AP2_S[11][2].gelban[31] = 1;
    EXPECT_EQ(TestTVU(10), 0);
    EXPECT_EQ(TestTVU(11), TVUSchritte);
    EXPECT_EQ(TestTVU(29), TVUSchritte);
    EXPECT_EQ(TestTVU(30), 0);
}

TEST_F(AllRedLimits, TransitionProgramsComeFromTheExtensionDatabase)
{
    EXPECT_EQ(TestTVU(9), 0);

    UebergangsprogrammeData programs;
    programs[12].Dauer = 500; // beyond the twelve a controller holds
    // The source reads the local variable anew at each call, so the changes below take effect
    // without setting it again.
    SetTransitionProgramsSource([&] { return programs; });
    EXPECT_EQ(TestTVU(9), 0);

    programs[11].Dauer = 241;
    EXPECT_EQ(TestTVU(9), TVUUebergang);
    EXPECT_EQ(TestTVU(99), 0);
    programs[11].Dauer = 240;
    EXPECT_EQ(TestTVU(9), 0);

    programs.clear();
    programs[2].Dauer = 300; // a list shorter than twelve
    EXPECT_EQ(TestTVU(9), TVUUebergang);
    programs.clear();
    EXPECT_EQ(TestTVU(9), 0);
}
