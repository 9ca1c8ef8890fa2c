/*
 * Checks the search for amber flashing and for green of one group across signal programs,
 * switch-on programs and both kinds of switch-off programs. Amber flashing is also sought in the
 * transition programs, which are reached through an assignment list in the database and only
 * behind a firmware gate. Signal and switch programs are set in global tables, while transition
 * programs and their list must be saved to the host's database before a check is asked. Each table
 * row starts from known data, and a neighbouring group is asked as well to show that only the
 * given group counts.
 */
#include "../model/DataSetFixture.h"
#include "../model/TestDataSetHost.h"

#include "checks/GruenBlinkenChecks.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/SignalPrograms.h"
#include "model/SwitchPrograms.h"
#include "model/UebergangsprogrammeData.h"

#include <gtest/gtest.h>

#include <functional>

using namespace GruenBlinkenChecks;

namespace {

class GruenBlinkenChecksTest : public kvtest::DataSetTest {
protected:
    void SetUp() override
    {
        kvtest::DataSetTest::SetUp();
        gates(true);
    }
    // The firmware with transition programs (the planning-only type has every gate open) or a
    // 48 family firmware before them.
    static void gates(bool transitions)
    {
        AGD.ATyp = transitions ? ATypNurPlanung : ATypKSL48;
        // The version is the same on both sides, so the controller type alone opens or closes the
        // gate.
        AGD.KSLVersion = 14;
    }
    // Transition programs 1 .. count, the given one with amber flashing for group g, and the
    // assignment list naming the given numbers in order.
    void transitions(int count, int flashing, int g, std::initializer_list<int> named)
    {
        UebergangsprogrammeData programs;
        for (int n = 1; n <= count; ++n)
            programs[n - 1].Dauer = 10;
        // The number is 1-based and 0 means that no program flashes. It must not exceed the count,
        // or the interval would go to a program that got no duration above.
        if (flashing > 0) {
            programs[flashing - 1].BlinkenV[g] = 2;
            programs[flashing - 1].BlinkenB[g] = 5;
        }
        host.db.SaveData(&programs);
        ZuordnungUebergangsProgData list;
        int i = 0;
        for (int n : named) {
            // Every entry names the same change from 1 to 2, so the rows differ only in the
            // transition program's number.
            list[i].Von = 1;
            list[i].Nach = 2;
            list[i++].Uebergangsprogramm = n;
        }
        host.db.SaveData(&list);
    }

    kvtest::TestDataSetHost host;
};

} // namespace

// Each place an amber-flashing interval may sit, for the group and only the group; an interval
// whose ends are equal is none.
TEST_F(GruenBlinkenChecksTest, AmberFlashingIsFoundInEveryKindOfProgram)
{
    struct Row {
        const char* name;
        std::function<void(int g)> set;
        bool found;
    };
    // Unequal ends are enough: 6 to 0 counts although the end lies before the start, while 7 to 7
    // does not.
    const Row rows[] = {
        {"nothing", [](int) {}, false},
        {"first interval of signal program 12", [](int g) { PD[11].gelbblinkv1[g] = 3, PD[11].gelbblinkb1[g] = 9; }, true},
        {"second interval of signal program 1", [](int g) { PD[0].gelbblinkv2[g] = 0, PD[0].gelbblinkb2[g] = 1; }, true},
        {"equal ends are no interval", [](int g) { PD[0].gelbblinkv1[g] = PD[0].gelbblinkb1[g] = 7; }, false},
        {"switch-on program 5", [](int g) { EP_P[4].BlinkenV[g] = 1, EP_P[4].BlinkenB[g] = 4; }, true},
        {"targeted switch-off program 2", [](int g) { AP1_P[1].BlinkenV[g] = 1, AP1_P[1].BlinkenB[g] = 4; }, true},
        {"only one fault switch-off program", [](int g) { AP2_P[9].BlinkenV[g] = 6, AP2_P[9].BlinkenB[g] = 0; }, true},
        {"green is not amber", [](int g) { PD[0].gruenvon1[g] = 1, PD[0].gruenbis1[g] = 9; }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Without the reset an interval from an earlier row would still be found and hide a miss
        // in this one. The gate is set again afterwards.
        kvtest::defaultDataSet();
        gates(true);
        row.set(30);
        EXPECT_EQ(CheckGelbBlinken(30, &host.db), row.found);
        EXPECT_FALSE(CheckGelbBlinken(29, &host.db)) << "another group";
    }
}

// The transition programs count through the assignment list only, from the firmware that has
// them on: number 0 names none, a number names the stored program of that place, a number
// beyond the stored ones a program without intervals.
TEST_F(GruenBlinkenChecksTest, TransitionProgramsCountThroughTheAssignmentListBehindTheGate)
{
    struct Row {
        const char* name;
        bool gate;
        int stored, flashing;
        std::initializer_list<int> named;
        bool found;
    };
    // In the row {1, 0, 7, 3} program 1 has no flashing, 0 names none and 7 lies beyond the three
    // stored, yet 3 is still found: none of these entries may end the search. Numbers of 0 and
    // below must not be turned into an index either, which is why program 1 flashes in that row.
    const Row rows[] = {
        {"program 2 named", true, 3, 2, {2}, true},
        {"only program 1 and 3 named", true, 3, 2, {1, 3}, false},
        {"number 0 and below name none", true, 3, 1, {0, -1}, false},
        {"a number beyond the stored programs", true, 2, 2, {5, 1}, false},
        {"found after others", true, 3, 3, {1, 0, 7, 3}, true},
        {"not named at all", true, 3, 2, {}, false},
        {"firmware before transition programs", false, 3, 2, {2}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        gates(row.gate);
        transitions(row.stored, row.flashing, 4, row.named);
        EXPECT_EQ(CheckGelbBlinken(4, &host.db), row.found);
        // Made anew in each row, after the row's programs and list are saved, so that it answers
        // for the same data as the single check above.
        TGelbBlinkenPruefung once(&host.db);
        EXPECT_EQ(once(4), row.found) << "the test for many groups answers alike";
        EXPECT_FALSE(once(5));
    }
    EXPECT_FALSE(CheckGelbBlinken(4, nullptr)) << "without a database there are no transition programs";
}

TEST_F(GruenBlinkenChecksTest, GreenIsFoundInSignalAndSwitchProgramsButNotInTransitions)
{
    struct Row {
        const char* name;
        std::function<void(int g)> set;
        bool found;
    };
    // As with amber flashing, an end before the start still counts: green from 40 to 2 is found,
    // whereas 0 to 0 is no green.
    const Row rows[] = {
        {"nothing", [](int) {}, false},
        {"first green of signal program 3", [](int g) { PD[2].gruenvon1[g] = 5, PD[2].gruenbis1[g] = 20; }, true},
        {"second green of signal program 12", [](int g) { PD[11].gruenvon2[g] = 40, PD[11].gruenbis2[g] = 2; }, true},
        {"equal ends, both 0", [](int g) { PD[0].gruenvon1[g] = PD[0].gruenbis1[g] = 0; }, false},
        {"switch-on program", [](int g) { EP_P[0].GruenV[g] = 1, EP_P[0].GruenB[g] = 3; }, true},
        {"targeted switch-off program", [](int g) { AP1_P[11].GruenV[g] = 1, AP1_P[11].GruenB[g] = 3; }, true},
        {"fault switch-off program", [](int g) { AP2_P[6].GruenV[g] = 1, AP2_P[6].GruenB[g] = 3; }, true},
        {"amber flashing is not green", [](int g) { EP_P[0].BlinkenV[g] = 1, EP_P[0].BlinkenB[g] = 3; }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        kvtest::defaultDataSet();
        row.set(0);
        EXPECT_EQ(CheckGruen(0), row.found);
        EXPECT_FALSE(CheckGruen(1));
    }
    UebergangsprogrammeData programs;
    programs[0].GruenV[7] = 1;
    programs[0].GruenB[7] = 9;
    host.db.SaveData(&programs);
    ZuordnungUebergangsProgData list;
    // The list names the program with green for group 7, so the answer below is false because
    // transitions are left out, not because the program is unreachable.
    list[0].Uebergangsprogramm = 1;
    host.db.SaveData(&list);
    EXPECT_FALSE(CheckGruen(7));
    // Group indices run from 0 to 31; one outside on either side answers false.
    EXPECT_FALSE(CheckGruen(-1));
    EXPECT_FALSE(CheckGruen(32));
}
