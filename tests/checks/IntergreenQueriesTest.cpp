/*
 * Checks the queries on intergreen and interlock tables, on calculation results and hand entries,
 * and on the green times of switch programs. The tables are globals with one matrix per program,
 * and settings such as the controller type, EineZwMaske, UstNum and the group count decide which
 * part of them is read. A stored 0 means no entry and 1000 a conflict of 0 seconds, so most
 * queries treat the two alike while some must tell them apart. Tests change tables and settings in
 * steps, and later expectations build on what earlier lines left there.
 */
#include "common/AppGlobals.h"
#include "model/ControllerTypes.h"
#include "model/IntergreenQueries.h"
#include "model/DataSetFixture.h"
#include "model/GeneralData.h"
#include "model/IntergreenCalcRecords.h"
#include "model/SwitchPrograms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// A KSL 48 with 6 programs and its own matrix per program.
class IntergreenQueries : public kvtest::DataSetTest {
protected:
    void SetUp() override
    {
        kvtest::DataSetTest::SetUp();
        AGD.ATyp = ATypKSL48;
        AGD.KSLVersion = 9;
        AGD.EineZwMaske = 1;
        UstNum = 2;
    }
    // UstNum is a global outside the data set, and one test sets it to 1; it goes back to 2 so
    // that the next test does not inherit that.
    void TearDown() override { UstNum = 2; }
};

} // namespace

TEST_F(IntergreenQueries, ConflictWithZeroSecondsIsNoTime)
{
    // Each program gets its conflict at another pair, such as [0][1] in the first and [11][12] in
    // the last.
    for (int p = 0; p < 12; ++p)
        ZWI[p][p][p + 1] = ZwiNullSekunden;
    EXPECT_FALSE(TestZwi());
    EXPECT_TRUE(TestZwi0());
    for (int p = 0; p < 12; ++p)
        EXPECT_FALSE(TestZWIDa(p, 32)) << p;
    EXPECT_EQ(GetMaxZwi(3), 0);

    ZWI[4][3][4] = 7;
    EXPECT_TRUE(TestZwi());
    EXPECT_TRUE(TestZWIDa(4, 5));
    EXPECT_FALSE(TestZWIDa(4, 4)); // the clearing group 5 lies outside the first four
    EXPECT_FALSE(TestZWIDa(3, 32)); // only the program's own table counts
}

TEST_F(IntergreenQueries, TablesAreSearchedOnlyAmongTheFirstGroups)
{
    EXPECT_FALSE(TestZwi0());
    ZWI[0][1][2] = 5;
    EXPECT_FALSE(TestZWIDa(0, 2));
    EXPECT_TRUE(TestZWIDa(0, 3));
    // The entry at [1][2] needs three groups to be seen, this one only two. Negative values count
    // as data here, although GetMaxZwi passes over them.
    ZWI[0][0][1] = -2; // any value other than 0 and 1000 is a time
    EXPECT_TRUE(TestZWIDa(0, 2));

    EXPECT_FALSE(TestGrv());
    GRV[11][31][31] = 1;
    EXPECT_TRUE(TestGrv());
    EXPECT_TRUE(TestGRVDa(11, 32));
    EXPECT_FALSE(TestGRVDa(11, 31));
    EXPECT_FALSE(TestGRVDa(10, 32));
}

// Program index 2 holds 1000, 7 and -3 and answers 7; taken as a number, the 1000 would win. A
// table without times answers 0.
TEST_F(IntergreenQueries, LargestIntergreenIgnoresZeroSecondConflictsAndNegatives)
{
    ZWI[2][0][1] = ZwiNullSekunden;
    ZWI[2][1][0] = 7;
    ZWI[2][5][6] = -3;
    ZWI[0][3][4] = 12;
    EXPECT_EQ(GetMaxZwi(2), 7);
    EXPECT_EQ(GetMaxZwi(0), 12);
    EXPECT_EQ(GetMaxZwi(5), 0);

    AGD.EineZwMaske = 2; // program 1's table serves all
    EXPECT_EQ(GetMaxZwi(2), 12);
    EXPECT_EQ(GetMaxZwi(11), 12);
}

TEST_F(IntergreenQueries, TablesAreEqualWhenEveryProgramWithDataHoldsProgramOnes)
{
    // The changes of the rows would add up, so each starts again from program 1 with one time, one
    // conflict of 0 seconds and one interlock.
    const auto programOne = [] {
        kvtest::defaultDataSet();
        AGD.ATyp = ATypKSL48;
        AGD.KSLVersion = 9;
        ZWI[0][1][0] = 5;
        ZWI[0][0][1] = ZwiNullSekunden;
        GRV[0][1][0] = 1;
    };
    const struct {
        const char* name;
        void (*change)();
        bool equal;
    } rows[] = {
        {"programs without data", [] {}, true},
        {"program 2 the same", [] { std::memcpy(ZWI[1], ZWI[0], sizeof ZWI[0]); }, true},
        {"program 2 differs", [] { ZWI[1][1][0] = 6; }, false},
        {"program 2 has 1000 where program 1 has 0",
         [] {
             // The copied table gives program 2 a real time, so it is compared cell by cell and
             // the 1000 against 0 shows. A lone 1000, as in the row for program 3, leaves a
             // program without data, and it is skipped.
             std::memcpy(ZWI[1], ZWI[0], sizeof ZWI[0]);
             ZWI[1][2][0] = ZwiNullSekunden;
         },
         false},
        {"program 3 only conflicts with 0 s", [] { ZWI[2][5][6] = ZwiNullSekunden; }, true},
        {"program 8 beyond the 6 programs", [] { ZWI[7][1][0] = 9; }, true},
        {"program 8 with 12 programs", [] { ZWI[7][1][0] = 9; AGD.ATyp = ATypNurPlanung; }, false},
        {"interlock of program 2 differs", [] { GRV[1][3][3] = 1; }, false},
        {"VTR has one table", [] { ZWI[1][1][0] = 6; GRV[1][3][3] = 1; UstNum = 1; }, true},
    };
    for (const auto& row : rows) {
        programOne();
        UstNum = 2;
        row.change();
        EXPECT_EQ(ZwischenGleich(), row.equal) << row.name;
    }
}

TEST_F(IntergreenQueries, TakingOverCalculatedTimesFillsEveryProgram)
{
    // ZwZeit is indexed from, to, but ZWI program, to, from: the 4 s at [2][5] must turn up at
    // [5][2] in all 12 programs, and [2][5] must stay 0.
    Wegstrecken.ZwZeit[2][5] = 4; // from group 3 to group 6
    ZWI[0][6][1] = 6;             // no calculated time for this pair: it stays
    ZWI[4][9][9] = 8;             // a program's own entry is replaced by program 1's table
    GRV[3][1][1] = 1;
    // Calculated times go into program 1's table, which then replaces those of the other programs.
    // So the 6 s of program 1 spread to all and the 8 s of program 5 are lost, while the
    // interlocks stay as they are.
    ZwiEintragen();
    for (int p = 0; p < 12; ++p) {
        EXPECT_EQ(ZWI[p][5][2], 4) << p;
        EXPECT_EQ(ZWI[p][2][5], 0) << p;
        EXPECT_EQ(ZWI[p][6][1], 6) << p;
    }
    EXPECT_EQ(ZWI[4][9][9], 0);
    EXPECT_EQ(GRV[3][1][1], 1);
}

TEST_F(IntergreenQueries, CalculationResultsAndHandEntries)
{
    EXPECT_FALSE(AnyZwischenDa());
    Wegstrecken.ZwZeit[31][31] = 3;
    EXPECT_TRUE(AnyZwischenDa());

    AD.phasenzahl = 3;
    // Group index 3 lies outside the first three groups, so the hand entry shows only once the
    // count is 4.
    Wegstrecken.ZwZeitM[3][1] = 5;
    EXPECT_FALSE(AnyHandZwischenDa());
    AD.phasenzahl = 4;
    EXPECT_TRUE(AnyHandZwischenDa());

    AD.phasenzahl = 2;
    ZB.Ev[2][0] = 10.0f;
    EXPECT_FALSE(AnyHandParmsDa());
    ZB.FLang210[1][0] = 0.5f;
    EXPECT_TRUE(AnyHandParmsDa());
    ZB.FLang210[1][0] = -0.0f; // compares equal to 0.0
    EXPECT_FALSE(AnyHandParmsDa());
    // NaN compares unequal to everything, 0.0 included, so it counts as an entry. It is still
    // there when the count of 0 groups below leaves nothing to search.
    ZB.Tue210[0][1] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(AnyHandParmsDa());
    AD.phasenzahl = 0;
    EXPECT_FALSE(AnyHandParmsDa());
}

TEST_F(IntergreenQueries, SwitchProgramTimingInStepForm)
{
    const int durations[3] = {5, 3, 4};
    for (int s = 0; s < 3; ++s) {
        EP_S[1][s].dauer = durations[s];
        AP1_S[1][s].dauer = durations[s];
        AP2_S[1][s].dauer = durations[s];
    }
    // For switch-on the time runs from the end of the last green step to the end of the program:
    // green in step 1 only gives 3 + 4 = 7. For switch-off it is the time before the first green
    // step: green in step 3 only gives 5 + 3 = 8. 999 stands for no green at all.
    const struct {
        bool green[3]; // per step
        int ein, aus;
    } rows[] = {
        {{true, false, true}, 0, 0},
        {{true, false, false}, 7, 0},
        {{false, true, false}, 4, 5},
        {{false, false, true}, 0, 8},
        {{false, false, false}, 999, 999},
    };
    for (const auto& row : rows) {
        for (int s = 0; s < 3; ++s) {
            EP_S[1][s].gruenan[4] = row.green[s];
            AP1_S[1][s].gruenan[4] = row.green[s];
        }
        const auto label = testing::Message() << row.green[0] << row.green[1] << row.green[2];
        EXPECT_EQ(KG_EinS(1, 4), row.ein) << label;
        EXPECT_EQ(KG_AusS(1, 4), row.aus) << label;
    }
    // The switch-off programs on fault are never read.
    AP1_S[1][0].gruenan[4] = 0;
    AP2_S[1][0].gruenan[4] = 1;
    EXPECT_EQ(KG_AusS(1, 4), 999);
}

TEST_F(IntergreenQueries, SwitchProgramTimingInIntervalForm)
{
    EP_P[0].Dauer = 20;
    EP_P[0].GruenV[2] = 4;
    EP_P[0].GruenB[2] = 12;
    AP1_P[0].Dauer = 20;
    AP1_P[0].GruenV[2] = 6;
    AP1_P[0].GruenB[2] = 15;
    // Switch-on counts from the end of green to the end of the program, 20 - 12 = 8; switch-off
    // takes the start of green, 6.
    EXPECT_EQ(KG_EinP(0, 2), 8);
    EXPECT_EQ(KG_AusP(0, 2), 6);

    // The end decides whether there is green: 0 or below gives 999, whatever the start says.
    EP_P[0].GruenB[2] = 0; // no green, though its start is set
    AP1_P[0].GruenB[2] = -1;
    EXPECT_EQ(KG_EinP(0, 2), 999);
    EXPECT_EQ(KG_AusP(0, 2), 999);

    AP2_P[0].GruenV[3] = 2;
    AP2_P[0].GruenB[3] = 9;
    EXPECT_EQ(KG_AusP(0, 3), 999);
}

// The end must lie after the start: 3 to 8 is dark, 8 to 8 and 9 to 2 are not.
TEST_F(IntergreenQueries, DarkIntervalOfASwitchProgram)
{
    EAP_TYP& program = AP2_P[5];
    program.AusV[1] = 3;
    program.AusB[1] = 8;
    program.AusV[2] = 8;
    program.AusB[2] = 8;
    program.AusV[3] = 9;
    program.AusB[3] = 2;
    EXPECT_TRUE(DunkelDa(&program, 1));
    EXPECT_FALSE(DunkelDa(&program, 2));
    EXPECT_FALSE(DunkelDa(&program, 3));
    EXPECT_FALSE(DunkelDa(&program, 0));
}
