/*
 * Checks the functions that judge whether the global UEBERWACHUNGEN still holds the defaults or is
 * the same in its programs, and the delete that sets one program back. The cases start from
 * default data, change single entries directly and then ask for verdicts. None of the calls takes
 * the record as an argument, so a case depends on the shared state being reset before it. The
 * expected values fix how far a check looks: which programs, groups and cards it covers and which
 * fields it passes over.
 */
#include "../model/DataSetFixture.h"

#include "checks/MonitoringChecks.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/MonitoringRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

using Monitoring = kvtest::DataSetTest;

struct Verdict {
    bool standard;
    bool alle;
    bool gleich48;
    bool gleich12;
};

Verdict verdict()
{
    return {TestUeberDefault(), TestAlleUeberGleich(), TestUeberGleich48(), TestUeberGleich12()};
}

} // namespace

TEST_F(Monitoring, DefaultAndEqualityTestsSeeTheirOwnRangeOnly)
{
    // The KSL 24 of the default data set has six programs.
    ASSERT_EQ(GetProgTypLimit(), 6);
    struct Row {
        const char* name;
        std::function<void()> change;
        Verdict expected;
    };
    // Indexes count from 0: [1][20][3] is program 2, group 21, card 4, which the 48 check sees and
    // the 12 check does not. Leistung and Kartenzahl have no program index, so changing them
    // cannot make programs differ.
    const Row rows[] = {
        {"defaults", [] {}, {true, true, true, true}},
        {"group 30 differs", [] { UEBERWACHUNGEN.RotBDef[0][29][0] = 1; UEBERWACHUNGEN.Kartenzahl[29] = 3; },
         {true, false, true, true}},
        {"card 4 of group 21 in program 2", [] { UEBERWACHUNGEN.RotBDef[1][20][3] = 1; },
         {false, false, false, true}},
        {"program 7 beyond the six allowed", [] { UEBERWACHUNGEN.GruenStatus[6][0][0] = 0; },
         {false, false, true, true}},
        {"reserve only", [] { UEBERWACHUNGEN.Reserve1[3][5][2] = 7; }, {false, true, true, true}},
        {"all programs equal, not default", [] {
             // The same value goes into all 12 programs, so they stay equal and only the
             // comparison with the defaults fails.
             for (int p = 0; p < 12; ++p)
                 UEBERWACHUNGEN.GelbAusOder[p][0] = 0;
         },
         {false, true, true, true}},
        {"power of a card", [] { UEBERWACHUNGEN.Leistung[23][3] = 2; }, {false, true, true, true}},
        {"card count", [] { UEBERWACHUNGEN.Kartenzahl[0] = 2; }, {false, true, true, true}},
        {"second card shuts down on red", [] { UEBERWACHUNGEN.RotAus[0][0][1] = 1; }, {false, false, false, true}},
        {"first card's switch-off on red in program 1",
         [] { UEBERWACHUNGEN.RotAus[0][3][0] = 0; }, {false, false, false, false}},
        {"a stored 2 is true", [] { UEBERWACHUNGEN.RotADef[4][1][1] = 2; }, {true, true, true, true}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Without this reset the change of one row would still be there in the next.
        DefUeber();
        r.change();
        const Verdict v = verdict();
        EXPECT_EQ(v.standard, r.expected.standard) << "TestUeberDefault";
        EXPECT_EQ(v.alle, r.expected.alle) << "TestAlleUeberGleich";
        EXPECT_EQ(v.gleich48, r.expected.gleich48) << "TestUeberGleich48";
        EXPECT_EQ(v.gleich12, r.expected.gleich12) << "TestUeberGleich12";
    }
}

TEST_F(Monitoring, WithFourProgramsADifferenceInProgramSevenIsSeenOnlyOverAll)
{
    AGD.ATyp = ATypVTRKabel;
    ASSERT_EQ(GetProgTypLimit(), 4);
    // Index 6 is program 7, beyond the limit of 4.
    UEBERWACHUNGEN.GelbDef[6][0][0] = 1;
    EXPECT_FALSE(TestAlleUeberGleich());
    EXPECT_TRUE(TestUeberGleich48());
    EXPECT_TRUE(TestUeberGleich12());
}

TEST_F(Monitoring, ProgramsOwnSettingsAndTheirDelete)
{
    for (int p = 0; p < 12; ++p)
        UEBERWACHUNGEN.GruenAusOder[p][31] = 0;
    // A setting counts as a program's own only if it is not shared by all programs, even when it
    // differs from the default.
    for (int p = 0; p < 12; ++p)
        EXPECT_FALSE(TestUeberp(p)) << "shared by all programs: " << p;

    UEBERWACHUNGEN.Reserve2[8][31][3] = 1;
    EXPECT_FALSE(TestUeberp(8)) << "the reserve alone is no difference between programs";

    UEBERWACHUNGEN.RotAStatus[8][31][3] = 0;
    EXPECT_TRUE(TestUeberp(8));
    EXPECT_TRUE(TestUeberp(0)) << "program 1's shared setting is now its own";
    UEBERWACHUNGEN.Kartenzahl[31] = 4;
    UEBERWACHUNGEN.UlaUe[31][2] = 0;
    UEBERWACHUNGEN.Leistung[31][2] = 3;

    // The delete resets program 9 with its reserve, but not the values stored per group, which
    // belong to the other programs too.
    LoescheUeberp(8);
    EXPECT_FALSE(TestUeberp(8));
    EXPECT_EQ(UEBERWACHUNGEN.Reserve2[8][31][3], 0);
    EXPECT_EQ(UEBERWACHUNGEN.GruenAusOder[8][31], 1);
    EXPECT_EQ(UEBERWACHUNGEN.RotAus[8][31][0], 1);
    EXPECT_EQ(UEBERWACHUNGEN.RotAus[8][31][1], 0);
    EXPECT_EQ(UEBERWACHUNGEN.GruenAusOder[7][31], 0) << "other programs stay";
    EXPECT_EQ(UEBERWACHUNGEN.Kartenzahl[31], 4) << "the per-group part stays";
    EXPECT_EQ(UEBERWACHUNGEN.UlaUe[31][2], 0);
    EXPECT_EQ(UEBERWACHUNGEN.Leistung[31][2], 3);
}

TEST_F(Monitoring, DeleteOfEveryProgramGivesTheDefaults)
{
    for (int p = 0; p < 12; ++p) {
        UEBERWACHUNGEN.RotDefOder[p][p][p % 4] = 0;
        UEBERWACHUNGEN.RotAus[p][p][0] = 0;
        UEBERWACHUNGEN.Reserve1[p][20][1] = -1;
    }
    for (int p = 0; p < 12; ++p)
        LoescheUeberp(p);
    EXPECT_TRUE(TestUeberDefault());
    // Despite its name, this copy holds what the deletes left; DefUeber then builds the reference
    // to compare it with.
    UEBER_TYP expected = UEBERWACHUNGEN;
    DefUeber();
    EXPECT_EQ(std::memcmp(&expected, &UEBERWACHUNGEN, sizeof expected), 0);
}
