/*
 * Tests the checks that tell whether optional records hold data and whether released programs have
 * the switching points and week plan they need, and then the snapshot of the data set. All of them
 * work on global records, which the tests write directly. RecallAll brings back what the latest
 * SaveAll took, and that snapshot outlives a test, so the case without one runs in a child
 * process. A byte copy of the records shows whether a recall changed or restored them.
 */
#include "../model/DataSetFixture.h"

#include "checks/DataSetChecks.h"
#include "model/ControllerTypes.h"
#include "text/TextFields.h"
#include "model/CycleParameters.h"
#include "model/DetectorRecords.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/IntergreenCalcRecords.h"
#include "model/MonitoringRecords.h"
#include "model/OutputRecords.h"
#include "model/ProgramChangeRecords.h"
#include "model/SignalPrograms.h"
#include "model/TimeSwitching.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using WholeSet = kvtest::DataSetTest;

// Clears the old releases first, so the list is the complete set. The numbers count from 0: {0, 2}
// releases programs 1 and 3.
void release(std::initializer_list<int> programs)
{
    std::memset(AD.ProgDa, 0, sizeof AD.ProgDa);
    for (int p : programs)
        AD.ProgDa[p] = 1;
}

// The bytes of every record the snapshot covers, to tell whether a restore changed any.
std::vector<uint8_t> snapshotRecords()
{
    std::vector<uint8_t> bytes;
    // Taking the record by reference keeps an array's type, so sizeof covers the whole table and
    // not just a pointer. Reserve and padding bytes are included.
    auto add = [&bytes](const auto& record) {
        const auto* p = reinterpret_cast<const uint8_t*>(&record);
        bytes.insert(bytes.end(), p, p + sizeof record);
    };
    add(AGD), add(AD), add(PD), add(EP_S), add(AP1_S), add(AP2_S), add(EP_P), add(AP1_P), add(AP2_P);
    add(SCHALT), add(ZWI), add(GRV), add(VTR_KOEPFE), add(MEL_VOR), add(MW), add(SigGrpStamm), add(PWD);
    add(RANGIER), add(UEBERWACHUNGEN), add(DVB), add(PROGBEZ), add(Zu12), add(PWVTR_DAT), add(GRMAX);
    add(PHA_AUT), add(RotUeber), add(BPARMS), add(SMS_DATEN), add(SCH_ERW), add(ANF_LOE), add(ALLVOR);
    return bytes;
}

} // namespace

TEST_F(WholeSet, RecordTestsLookAtTheFirst24GroupsAndBothChannels)
{
    struct Row {
        const char* name;
        std::function<void()> put;
        std::function<bool()> test;
        bool expected;
    };
    // Each row fills one place in an otherwise default data set. The rows expecting false mark
    // what a test passes over, such as groups from 25 on, reserve bytes, or an all-red second
    // without program or duration.
    const Row rows[] = {
        {"name of group 25", [] { PutString10(QStringLiteral("K25"), SigGrpStamm[24].Bezeichnung); }, TestGrpBez,
         false},
        {"name of group 24", [] { PutString10(QStringLiteral("K24"), SigGrpStamm[23].Bezeichnung); }, TestGrpBez,
         true},
        {"target of group 25", [] { RANGIER[24][3].GrpZiel = 2; }, TestRangier, false},
        {"target of group 24", [] { RANGIER[23][3].GrpZiel = 2; }, TestRangier, true},
        {"moved without target", [] { RANGIER[0][0].LBIndex = 0; }, TestRangier, false},
        {"all-red program", [] { AD.AllrotProg = 1; }, TestALLROTDat, true},
        {"all-red time", [] { AD.AllrotDauer = 3; }, TestALLROTDat, true},
        {"all-red second only", [] { AD.AllrotSekunde = 3; }, TestALLROTDat, false},
        {"second follow-up demand only", [] { PWVTR_DAT.Nachforder2 = 1; }, TestPWVTR_DAT, true},
        {"second channel deregistration", [] { PWVTR_DAT.PAB[11][1] = 1; }, TestPWVTR_DAT, true},
        {"first channel time", [] { PWVTR_DAT.VONP13[0] = 1; }, TestPWVTR_DAT, true},
        {"firmware byte only", [] { PWVTR_DAT.VTRVersion = 2; }, TestPWVTR_DAT, false},
        {"interval table reserve only", [] { AP1_P[11].Reserve[0][0] = 4; }, [] { return TestEAPAlle(AP1_P); },
         false},
        {"interval table of program 12", [] { AP1_P[11].BlinkenB[0] = 4; }, [] { return TestEAPAlle(AP1_P); },
         true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        kvtest::defaultDataSet();
        // The default set must count as empty, or a true result below would not prove that the
        // row's value was found.
        ASSERT_FALSE(r.test());
        r.put();
        EXPECT_EQ(r.test(), r.expected);
    }
}

TEST_F(WholeSet, SwitchingPointsForEveryReleasedProgram)
{
    release({0});
    EXPECT_TRUE(SchaltpunkteDa()) << "program 1 alone needs none";
    release({0, 2});
    // The last index is the program, so this point belongs to program 3. One point anywhere in the
    // first two indices is enough for a program.
    SCHALT.Punkt[3][4][2] = 480;
    EXPECT_FALSE(SchaltpunkteDa()) << "program 1 has none";
    SCHALT.Punkt[9][6][0] = 1;
    EXPECT_TRUE(SchaltpunkteDa());
    SCHALT.Punkt[9][6][0] = 0;
    SCH_ERW.WoInUhr = 1;
    EXPECT_TRUE(SchaltpunkteDa()) << "the week plan lives in the controller's clock";
    SCH_ERW.WoInUhr = 0;
    // The exemption holds for program 1 alone, not for any single released program: program 3
    // passes only while its point is set.
    release({2});
    EXPECT_TRUE(SchaltpunkteDa());
    SCHALT.Punkt[3][4][2] = 0;
    EXPECT_FALSE(SchaltpunkteDa()) << "program 3 alone needs its points";
}

TEST_F(WholeSet, WeekPlanNeededOnlyForLaterFirmwareWithSeveralPrograms)
{
    struct Row {
        const char* name;
        int32_t typ;
        uint8_t version;
        std::initializer_list<int> released;
        bool expected;
    };
    // The expected value is the result without a Monday plan. It is false only where the
    // controller type, the firmware and more than one released program together make the plan
    // necessary.
    const Row rows[] = {
        {"KSL 48, 6.0x, two programs", ATypKSL48, 6, {0, 1}, false},
        {"one program", ATypKSL48, 6, {3}, true},
        {"older firmware", ATypKSL48, 5, {0, 1}, true},
        {"type code 0", ATypKSL3900, 15, {0, 1}, true},
        {"VTR family", ATypVTR88M, 15, {0, 1}, true},
        {"planning only", ATypNurPlanung, 15, {0, 1}, true},
        {"KSL 12 master, test firmware", ATypKSL12Master, KSLVersionTest, {0, 1, 2}, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        AGD.ATyp = r.typ;
        AGD.KSLVersion = r.version;
        release(r.released);
        // The row before left 2 here, so the entry goes back to 0. The value in entry 6 shows that
        // a plan on another day does not replace Monday's.
        SCH_ERW.WoPlan[0] = 0;
        SCH_ERW.WoPlan[6] = 1;
        EXPECT_EQ(WochenplanDa(), r.expected);
        SCH_ERW.WoPlan[0] = 2;
        EXPECT_TRUE(WochenplanDa()) << "Monday plan";
    }
}

// Whether a snapshot was ever taken is the process's history, which the other tests change; a
// fresh start of the program is the state before any snapshot.
TEST_F(WholeSet, RecallBeforeAnySnapshotLeavesTheDataSetAlone)
{
    // The threadsafe style starts the test program again for the child and runs only this test
    // there, while a plain fork would inherit a snapshot taken earlier. The flag holds for the
    // whole process, so the old style is put back at the end.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            PD[2].umlaufzeit = 70;
            AD.phasenzahl = 9;
            const std::vector<uint8_t> before = snapshotRecords();
            RecallAll();
            if (!(snapshotRecords() == before) || PD[2].umlaufzeit != 70) {
                // A failed expectation inside the child would not reach the parent's result, so
                // the child reports through its exit code and stderr.
                std::fprintf(stderr, "the recall changed the data set\n");
                std::exit(1);
            }
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

TEST_F(WholeSet, RecallTakesBackTheSnapshotRecordsOnly)
{
    // ZB is set before the snapshot and changed after it; had it been saved too, the recall would
    // bring back 0.
    ZB.MitEinfahrzeiten = 0;
    SaveAll();
    const std::vector<uint8_t> saved = snapshotRecords();

    ZB.MitEinfahrzeiten = 1;
    PD[0].umlaufzeit = 85;
    AGD.ATyp = ATypKSL48;
    ALLVOR[11].Reserve[997] = 5; // the last record
    SCHALT.Reserve[9][6][13] = 1; // bytes beyond the used part travel too
    RecallAll();
    EXPECT_TRUE(snapshotRecords() == saved);
    EXPECT_EQ(ZB.MitEinfahrzeiten, 1) << "not part of the snapshot";

    // No SaveAll comes in between, so this recall has to work from the same snapshot as the first.
    PD[0].umlaufzeit = 85;
    RecallAll();
    EXPECT_EQ(PD[0].umlaufzeit, 0) << "the snapshot stays for another restore";

    PD[0].umlaufzeit = 60;
    SaveAll();
    PD[0].umlaufzeit = 61;
    RecallAll();
    EXPECT_EQ(PD[0].umlaufzeit, 60) << "a new snapshot replaces the old";
}
