/*
 * Checks, for one signal program at a time, that data written into the global records is noticed
 * by the matching test, removed by the matching delete, and left alone for other programs. A table
 * of put, test and delete entries drives the general round trip through CheckProgAlles and
 * ClearProgAlles; the tests after it take up records with rules of their own, such as shared
 * matrices, reserved bytes and a lock kept in the database. The cases write straight into globals,
 * so the table loops restore the default data set before each row. Indexes count from 0, while
 * SCH_ERW.Prog and texts like "program 12" count from 1.
 */
#include "../model/DataSetFixture.h"
#include "../model/TestDataSetHost.h"

#include "common/AppGlobals.h"
#include "checks/MonitoringChecks.h"
#include "checks/ProgramDataChecks.h"
#include "model/ControllerTypes.h"
#include "text/TextFields.h"
#include "model/ControllerImage.h"
#include "model/CycleParameters.h"
#include "model/Database.h"
#include "model/DetectorRecords.h"
#include "model/GeneralData.h"
#include "model/GroupMatrices.h"
#include "model/MonitoringRecords.h"
#include "model/OutputRecords.h"
#include "model/ProgramChangeRecords.h"
#include "model/SignalPrograms.h"
#include "model/TimeSwitching.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

class ProgramData : public kvtest::DataSetTest {
protected:
    void SetUp() override
    {
        // The base goes first, so that the two settings below are made on top of whatever it
        // prepares.
        kvtest::DataSetTest::SetUp();
        UstNum = 2;
        AGD.EineZwMaske = 0; // own matrices per program, so the matrix tests can see data
    }
    // UstNum is a global that outlives the fixture, and one test here switches it to 1; putting 2
    // back keeps that from reaching later tests.
    void TearDown() override { UstNum = 2; }
};

// Makes the listed indexes the complete set of released programs, not an addition to it: after
// release({11}) program 12 alone is released. Indexes are not range-checked.
void release(std::initializer_list<int> programs)
{
    std::memset(AD.ProgDa, 0, sizeof AD.ProgDa);
    for (int p : programs)
        AD.ProgDa[p] = 1;
}

// One record's share of a program: how to put data in, the test that must see it and the
// record's own delete (none where only the whole-program delete resets it).
struct Family {
    const char* name;
    std::function<void(int p)> put;
    // Must answer true when the program holds data, so a function that reports defaults has to be
    // negated, as the BPARMS entry does.
    std::function<bool(int p)> test;
    // May be empty: a nullptr entry makes the std::function convert to false, and the round trip
    // then skips the own-delete part.
    std::function<void(int p)> del;
};

// Each put must write something that differs from the default. For zwangallrot, MEL_VOR, RotUeber
// and Vorrangschaltung that means writing 0. Many entries use a high index such as group 31, so a
// test or delete that stops early is caught.
std::vector<Family> families()
{
    // Serves entries that name no narrower test; for them the record's test and the whole-program
    // test are the same call.
    auto check = [](int p) { return CheckProgAlles(p); };
    return {
        {"PROGBEZ", [](int p) { PutString32(QStringLiteral("Nord"), PROGBEZ[p]); }, check, nullptr},
        {"PD intervals", [](int p) { PD[p].gelbdauerb2[31] = 4; }, check, LoescheProgramm},
        {"PD forced cycle", [](int p) { PD[p].zwangallrot = 0; }, TestZwangp, LoescheProgramm},
        {"EP_S", [](int p) { EP_S[p][2].gruenan[31] = 1; }, [](int p) { return TestEASp(EP_S[p]); },
         [](int p) { LoescheEASchritt(EP_S[p]); }},
        {"AP1_S", [](int p) { AP1_S[p][0].dauer = 3; }, [](int p) { return TestEASp(AP1_S[p]); },
         [](int p) { LoescheEASchritt(AP1_S[p]); }},
        {"AP2_S", [](int p) { AP2_S[p][1].rotan[0] = 1; }, [](int p) { return TestEASp(AP2_S[p]); },
         [](int p) { LoescheEASchritt(AP2_S[p]); }},
        {"EP_P", [](int p) { EP_P[p].GruenB[31] = 9; }, [](int p) { return TestEAPp(EP_P[p]); },
         [](int p) { LoescheEAProg(EP_P[p]); }},
        {"AP1_P", [](int p) { AP1_P[p].Dauer = 8; }, [](int p) { return TestEAPp(AP1_P[p]); },
         [](int p) { LoescheEAProg(AP1_P[p]); }},
        {"AP2_P", [](int p) { AP2_P[p].AusV[0] = 1; }, [](int p) { return TestEAPp(AP2_P[p]); },
         [](int p) { LoescheEAProg(AP2_P[p]); }},
        {"GRMAX", [](int p) { GRMAX[31][p] = 30; }, TestGRMAXp, LoescheGRMAXp},
        {"ZWI", [](int p) { ZWI[p][0][31] = 5; }, TestZwischenp, LoescheZwischenp},
        {"GRV", [](int p) { GRV[p][31][0] = 1; }, TestGRVp, LoescheGRVp},
        {"PHA_AUT", [](int p) { PHA_AUT[p][4][4] = 1; }, TestPhaAutp, LoeschePhaAutp},
        {"MEL_VOR", [](int p) { MEL_VOR[31][p] = 0; }, TestMEL_VORp, LoescheMEL_VORp},
        {"ANF_LOE", [](int p) { ANF_LOE[31][p] = 1; }, TestANF_LOEp, LoescheANF_LOEp},
        {"MW flags", [](int p) { MW[p].VN[31][0] = 1; }, TestMWp, LoescheMWp},
        {"MW times", [](int p) { MW[p].Zeit[31] = 3; }, TestMWp, LoescheMWp},
        {"PWD flags", [](int p) { PWD.PAB[31][p] = 1; }, TestPWDp, LoeschePWDp},
        {"PWD values", [](int p) { PWD.PFREIZ[p] = 12; }, TestPWDp, LoeschePWDp},
        // Programs 3 and 1 use different channels of the second family.
        {"PWVTR_DAT",
         [](int p) {
             // With the round trip's indexes 2 and 0 this gives channels 1 and 0. If both fell on
             // one channel, deleting one program's data would also remove the other's and the
             // checks on the other program would fail.
             const int c = p < 2 ? 0 : 1;
             PWVTR_DAT.NACH13[c] = 5;
             PWVTR_DAT.PAN[11][c] = 1;
             (c == 0 ? PWVTR_DAT.Nachforder1 : PWVTR_DAT.Nachforder2) = 1;
         },
         TestPWVTRp, LoeschePWVTRp},
        {"UEBERWACHUNGEN", [](int p) { UEBERWACHUNGEN.GruenDef[p][31][3] = 1; }, TestUeberp, LoescheUeberp},
        {"RotUeber", [](int p) { RotUeber[23][p] = 0; }, TestRotUeberp, LoescheRotUeberp},
        {"ProgVersatz", [](int p) { AD.ProgVersatz[p] = 10; }, TestVersatzp, LoescheVersatzp},
        {"SCHALT", [](int p) { SCHALT.Punkt[9][6][p] = 600; }, TestSchaltp, LoescheSchaltp},
        {"DVB", [](int p) { DVB[p].Reserve[997] = 1; },
         [](int p) { return TestDatenDa(&DVB[p], int(sizeof DVB[p])); }, LoescheDVBProg},
        {"ALLVOR", [](int p) { ALLVOR[p].Vorrangschaltung = 0; }, TestAllVorp,
         LoescheAllVorProg},
        {"BPARMS", [](int p) { BPARMS[p].q1 = 300; }, [](int p) { return !TestDefAutoUmlauf(p); }, Def_BPARMSp},
        {"SCH_ERW",
         [](int p) {
             // Entries here carry their program number instead of being indexed by program. The
             // slot depends on p so that two puts do not overwrite each other: index 2 writes
             // number 3 into slot 87, index 0 writes number 1 into slot 89.
             SCH_ERW.Prog[9][89 - p] = uint8_t(p + 1);
             SCH_ERW.Startzeit[9][89 - p] = 1439;
         },
         TestSchaltErwp, LoescheSchaltErwp},
    };
}

} // namespace

TEST_F(ProgramData, EachRecordHoldsDataUntilDeletedAndOnlyForItsProgram)
{
    constexpr int p = 2; // not released: release plays no part in the per-program tests
    constexpr int other = 0;
    for (const Family& f : families()) {
        SCOPED_TRACE(f.name);
        // Needed for every row, because the data put in for the other program is still there when
        // a row ends.
        kvtest::defaultDataSet();
        // Set again after the reset: if the matrices counted as shared, the ZWI and GRV rows would
        // see no data.
        AGD.EineZwMaske = 0;
        ASSERT_FALSE(AD.ProgDa[p]);
        ASSERT_FALSE(CheckProgAlles(p)) << "a fresh data set holds nothing";
        ASSERT_FALSE(f.test(p));

        f.put(p);
        // Both programs are filled before any delete runs, so a delete that reaches too far has
        // something to destroy.
        f.put(other);
        EXPECT_TRUE(f.test(p));
        EXPECT_TRUE(CheckProgAlles(p));
        if (f.del) {
            f.del(p);
            EXPECT_FALSE(f.test(p)) << "own delete";
            EXPECT_TRUE(f.test(other)) << "own delete reached another program";
            // The own delete has emptied the record; without new data the whole-program delete
            // below would prove nothing.
            f.put(p);
        }
        ClearProgAlles(p);
        EXPECT_FALSE(f.test(p)) << "whole-program delete";
        EXPECT_FALSE(CheckProgAlles(p));
        EXPECT_TRUE(f.test(other)) << "whole-program delete reached another program";
    }
}

TEST_F(ProgramData, AnyProgramTestsLookAtReleasedProgramsUnlessAskedForAll)
{
    struct Row {
        const char* name;
        std::function<void(int p)> put;
        std::function<bool(bool alle)> alle;
    };
    const Row rows[] = {
        {"GRMAX", [](int p) { GRMAX[0][p] = 1; }, TestGRMAXAlle},
        {"PHA_AUT", [](int p) { PHA_AUT[p][0][1] = 1; }, TestPhaAutAlle},
        {"PHA_AUT twin", [](int p) { PHA_AUT[p][0][1] = 1; }, TestPha_AutAlle},
        {"MEL_VOR", [](int p) { MEL_VOR[0][p] = 0; }, TestMEL_VORAlle},
        {"ANF_LOE", [](int p) { ANF_LOE[0][p] = 1; }, TestANF_LOEAlle},
        {"MW", [](int p) { MW[p].Zeit[0] = 0; }, TestMWAlle},
        {"PWD", [](int p) { PWD.PZIEL[p] = 1; }, TestPWDAlle},
        {"DVB", [](int p) { DVB[p].DAB[0] = 2; }, TestDVBAlle},
        {"ALLVOR", [](int p) { ALLVOR[p].AVAD[3] = 1; }, TestAllVorAlle},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        kvtest::defaultDataSet();
        // The released programs hold no data, so the record put into index 11 can be found only by
        // a test that also looks at unreleased programs.
        release({0, 1});
        EXPECT_FALSE(r.alle(true));
        r.put(11);
        EXPECT_FALSE(r.alle(false)) << "program 12 is not released";
        EXPECT_TRUE(r.alle(true));
        // The data stays as it was and only the release changes, which shows that the release
        // alone decides the answer without the "all" flag.
        release({11});
        EXPECT_TRUE(r.alle(false));
    }
}

TEST_F(ProgramData, SharedMatricesAreNoProgramsOwnAndSurviveItsDelete)
{
    // With 2 one matrix serves all programs, so the per-program tests must answer false although
    // indexes 0 and 4 both hold entries.
    AGD.EineZwMaske = 2;
    ZWI[0][1][0] = 7;
    GRV[0][1][0] = 1;
    ZWI[4][2][3] = 6;
    GRV[4][2][3] = 1;
    for (int p : {0, 4}) {
        EXPECT_FALSE(TestZwischenp(p)) << p;
        EXPECT_FALSE(TestGRVp(p)) << p;
    }
    // Index 0 is the delicate case: wiping its matrix along with program 1 would take the shared
    // values away from the other programs.
    ClearProgAlles(0);
    ClearProgAlles(4);
    EXPECT_EQ(ZWI[0][1][0], 7);
    EXPECT_EQ(GRV[0][1][0], 1);
    EXPECT_EQ(ZWI[4][2][3], 6);
    EXPECT_EQ(GRV[4][2][3], 1);
}

TEST_F(ProgramData, ConflictsWithoutTimeAreNoIntergreenData)
{
    // Fills the whole matrix with the marker for a conflict without a time. Merely looking for
    // values other than 0 would wrongly report data here.
    for (auto& row : ZWI[3]) {
        for (int32_t& v : row)
            v = ZwiNullSekunden;
    }
    EXPECT_FALSE(TestZwischenp(3));
    ZWI[3][5][6] = 1;
    EXPECT_TRUE(TestZwischenp(3));
}

TEST_F(ProgramData, RedMonitoringHasOnlyTheFamilysColumns)
{
    // With 1 the table has four usable columns, so the zeros in columns 4 and 5 do not count,
    // while the one in column 3, the last usable, does. Zero is data here because it differs from
    // the default.
    UstNum = 1;
    RotUeber[0][4] = 0;
    RotUeber[0][5] = 0;
    EXPECT_FALSE(TestRotUeberp(4)) << "the VTR family uses four columns";
    EXPECT_FALSE(TestRotUeberAlle());
    RotUeber[7][3] = 0;
    EXPECT_TRUE(TestRotUeberAlle());
    UstNum = 2;
    EXPECT_TRUE(TestRotUeberp(5));
    EXPECT_FALSE(TestRotUeberp(8)) << "beyond the table";

    // Index 8 lies outside the six columns. Used unchecked, it would land in the next row: row 0,
    // column 8 is the same place as row 1, column 2. Comparing the whole table exposes such a
    // write.
    int32_t before[24][6];
    std::memcpy(before, RotUeber, sizeof before);
    ClearProgAlles(8);
    EXPECT_EQ(std::memcmp(before, RotUeber, sizeof before), 0);
}

TEST_F(ProgramData, SecondFamilyChannelsServeProgramsOneTwoAndTheRest)
{
    PWVTR_DAT.VONP24[1] = 4;
    EXPECT_TRUE(TestPWVTRp(5)) << "program 6 reads the second channel";
    EXPECT_TRUE(TestPWVTRp(2));
    EXPECT_FALSE(TestPWVTRp(1));
    LoeschePWVTRp(5);
    EXPECT_EQ(PWVTR_DAT.VONP24[1], 4) << "only programs 1..4 reset a channel";
    // Index 3 is program 4, which may reset the second channel. This has to happen before the last
    // check below, which expects that channel to be empty.
    LoeschePWVTRp(3);
    EXPECT_EQ(PWVTR_DAT.VONP24[1], 0);

    PWVTR_DAT.Nachforder1 = 1;
    EXPECT_TRUE(TestPWVTRp(0));
    EXPECT_FALSE(TestPWVTRp(2)) << "the first channel's follow-up demand";
}

TEST_F(ProgramData, ExtendedSwitchingDeleteTakesOnlyEntriesOfTheProgram)
{
    SCH_ERW.Prog[0][0] = 3;
    SCH_ERW.Startzeit[0][0] = 360;
    // A second entry for the same program, far from the first, shows that the delete goes on after
    // its first hit.
    SCH_ERW.Prog[9][40] = 3;
    SCH_ERW.Startzeit[9][40] = 1200;
    SCH_ERW.Prog[0][1] = 4;
    SCH_ERW.Startzeit[0][1] = 420;
    // The number 99 belongs to none of the twelve programs, so the entry must survive the delete.
    SCH_ERW.Prog[5][5] = 99;
    SCH_ERW.Startzeit[5][5] = 60;
    EXPECT_TRUE(TestSchaltErwp(2));
    EXPECT_FALSE(TestSchaltErwp(4));
    LoescheSchaltErwp(2);
    EXPECT_FALSE(TestSchaltErwp(2));
    EXPECT_EQ(SCH_ERW.Prog[0][0], 0);
    EXPECT_EQ(SCH_ERW.Startzeit[0][0], 0);
    EXPECT_EQ(SCH_ERW.Startzeit[9][40], 0);
    EXPECT_EQ(SCH_ERW.Prog[0][1], 4);
    EXPECT_EQ(SCH_ERW.Startzeit[0][1], 420);
    EXPECT_EQ(SCH_ERW.Prog[5][5], 99);
    EXPECT_EQ(SCH_ERW.Startzeit[5][5], 60);
}

TEST_F(ProgramData, AllRedDemandLockOfTheDatabaseKeepsTheProgramInUse)
{
    EXPECT_FALSE(TestAllVorp(4)) << "no main window, no database";
    kvtest::TestDataSetHost host;
    EAllRotVorrangschaltungData lock;
    lock.Anforderungssperre[4] = 15;
    host.db.SaveData(&lock);

    EXPECT_TRUE(TestAllVorp(4));
    EXPECT_FALSE(TestAllVorp(3));
    EXPECT_FALSE(TestAllVorp(11)) << "beyond the stored list";

    // Gives the delete something to clear in ALLVOR itself, next to the lock that lies in the
    // database.
    ALLVOR[4].ZSA = 1;
    ALLVOR[4].SprungInSek = 12;
    LoescheAllVorProg(4);
    EXPECT_TRUE(TestAllVorp(4)) << "the delete leaves the database alone";
    EXPECT_TRUE(CheckProgAlles(4));
    ClearProgAlles(4);
    EXPECT_TRUE(CheckProgAlles(4));

    // With the stored lock back at 0 nothing may be left, which also proves that the deletes above
    // did clear the ALLVOR fields; the lock had been hiding that until now.
    lock.Anforderungssperre[4] = 0;
    host.db.SaveData(&lock);
    EXPECT_FALSE(CheckProgAlles(4));
}

TEST_F(ProgramData, MonitoringSurvivesTheProgramDeleteWhileAllProgramsShareIt)
{
    // The same value in all twelve programs is what counts as shared monitoring; the delete of a
    // single program then leaves it in place.
    for (int p = 0; p < 12; ++p)
        UEBERWACHUNGEN.GelbAus[p][2][1] = 1;
    ClearProgAlles(3);
    EXPECT_EQ(UEBERWACHUNGEN.GelbAus[3][2][1], 1);

    // One extra value makes program 4 differ from the rest, so its monitoring is its own and the
    // next delete resets all of it, including the GelbAus value it had in common.
    UEBERWACHUNGEN.GruenAus[3][0][0] = 1;
    ClearProgAlles(3);
    EXPECT_EQ(UEBERWACHUNGEN.GelbAus[3][2][1], 0);
    EXPECT_EQ(UEBERWACHUNGEN.GruenAus[3][0][0], 0);
    EXPECT_EQ(UEBERWACHUNGEN.GelbAus[4][2][1], 1) << "other programs keep theirs";
}

TEST_F(ProgramData, IntervalReservesAreNoDataAndHalfOfThemStay)
{
    // Numbers the reserves 100 to 115 so that each position can be recognised. The delete clears
    // positions 0 to 7 and keeps the others: afterwards position 7 holds 0 and position 8 still
    // holds 108.
    for (auto& group : EP_P[6].Reserve) {
        for (int i = 0; i < 16; ++i)
            group[i] = 100 + i;
    }
    EXPECT_FALSE(TestEAPp(EP_P[6]));
    EP_P[6].RotV[3] = 2;
    LoescheEAProg(EP_P[6]);
    EXPECT_EQ(EP_P[6].RotV[3], 0);
    for (const auto& group : EP_P[6].Reserve) {
        for (int i = 0; i < 16; ++i)
            ASSERT_EQ(group[i], i < 8 ? 0 : 100 + i) << i;
    }
}

TEST_F(ProgramData, ProgramDeleteKeepsTheReservedArrays)
{
    // A wrong running number, to show that the delete restores index + 1, here 6, and does not
    // just zero the field.
    PD[5].lfnummer = 9;
    PD[5].zwangmin = 3;
    PD[5].Dehnpunkt[1][7] = 20;
    PD[5].xDunkelvon1[0] = 5;
    PD[5].xGrPfeilbis2[31] = 6;
    LoescheProgramm(5);
    // Passes although two x arrays still hold values, so the comparison with the defaults leaves
    // those arrays out.
    EXPECT_TRUE(TestDefPD(5));
    EXPECT_FALSE(TestZwangp(5));
    EXPECT_EQ(PD[5].lfnummer, 6);
    EXPECT_EQ(PD[5].xDunkelvon1[0], 5);
    EXPECT_EQ(PD[5].xGrPfeilbis2[31], 6);
}

TEST_F(ProgramData, ReleaseQueries)
{
    AGD.ATyp = ATypKSL24;
    AGD.KSLVersion = 15; // six programs
    ASSERT_EQ(GetProgTypLimit(), 6);

    // Programs 2, 5 and 9, the last one beyond the limit of six. GetProgFrei and NProgFrei count
    // it all the same. NProgFrei(n) gives the number of the nth released program counted from 1,
    // or -1 if there are fewer, whereas ErstProgFrei gives an index from 0: program 2 is 2 for the
    // one and 1 for the other.
    release({1, 4, 8});
    EXPECT_EQ(GetProgFrei(), 3);
    EXPECT_EQ(NProgFrei(1), 2);
    EXPECT_EQ(NProgFrei(2), 5);
    EXPECT_EQ(NProgFrei(3), 9) << "counted over all twelve";
    EXPECT_EQ(NProgFrei(4), -1);
    EXPECT_EQ(ErstProgFrei(), 1);
    EXPECT_TRUE(AnyProgFrei());

    // Index 6 is the first beyond the limit: AnyProgFrei and ErstProgFrei stop before it, while
    // GetProgFrei still counts it.
    release({6});
    EXPECT_FALSE(AnyProgFrei()) << "program 7 is beyond the limit";
    EXPECT_EQ(ErstProgFrei(), -1);
    EXPECT_EQ(GetProgFrei(), 1);
    EXPECT_TRUE(ZuvieleProgs(ATypKSL24, 15));
    EXPECT_FALSE(ZuvieleProgs(ATypNurPlanung, 0)) << "planning only allows twelve";

    // Index 5 is the last that fits into six programs, but it is too high for a type with four.
    release({5});
    EXPECT_FALSE(ZuvieleProgs(ATypKSL24, 15));
    EXPECT_TRUE(ZuvieleProgs(ATypVTRFunk, 0)) << "four programs";

    // Program 4 without program 3 is not enough for P34Frei.
    release({0, 1, 3});
    EXPECT_TRUE(P12Frei());
    EXPECT_FALSE(P34Frei());
    release({2, 3});
    EXPECT_FALSE(P12Frei());
    EXPECT_TRUE(P34Frei());
}

TEST_F(ProgramData, EarlierProductsProgramImageGetsItsDefaultsButThePadding)
{
    // A recognisable fill: any byte the delete does not write keeps 0x5A, both inside program 4
    // and in its neighbours.
    std::memset(PROG, 0x5A, sizeof PROG);
    LoescheProgrammQuin(3);

    PROGTYPE expected;
    // Zeroed as raw bytes because the comparison below covers the whole struct, so each byte must
    // have a defined value.
    std::memset(&expected, 0, sizeof expected);
    expected.lfnummer = 4;
    expected.festzeitprog = 1;
    expected.zwangallrot = 1;
    expected.zwangmin = 5;
    // The one byte expected to keep the fill, since the delete leaves the padding alone.
    expected.pad39[0] = 0x5A;
    std::memset(expected.daueranforderung, 1, sizeof expected.daueranforderung);
    std::memset(expected.BlOhneAnf, 1, sizeof expected.BlOhneAnf);
    EXPECT_EQ(std::memcmp(&expected, &PROG[3], sizeof expected), 0);
    for (int p : {0, 1, 2, 4, 5})
        EXPECT_EQ(PROG[p].lfnummer, 0x5A5A5A5A) << "program " << p + 1 << " untouched";
}
