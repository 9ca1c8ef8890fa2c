/*
 * Checks what the global record blocks contain once their defaults are set. Some tests call no Def
 * function and read the globals as the fixture leaves them. The others fill a record with a
 * non-zero pattern, run its Def function and compare afterwards, so a byte the function skipped
 * still shows the pattern. Whole blocks are compared byte by byte through one helper, and members
 * whose default is a non-zero integer are compared one by one. The last test checks that byte
 * comparison itself, since the others rest on it.
 */
#include "DataSetFixture.h"

#include "model/DetectorRecords.h"
#include "model/MonitoringRecords.h"
#include "model/OutputRecords.h"
#include "model/ProgramChangeRecords.h"
#include "model/SwitchPrograms.h"
#include "model/TimeSwitching.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

using RecordDefaults = kvtest::DataSetTest;

// Taking the object by reference keeps an array's full type, so its size is not lost to a pointer
// on the way to the comparison.
template <typename T>
bool bytesAre(const T& object, uint8_t byte)
{
    return RecordImage::allBytesAre(object, byte);
}

} // namespace

TEST_F(RecordDefaults, OutputsOfAFreshSet)
{
    EXPECT_TRUE(bytesAre(VTR_KOEPFE, 0)) << "no signal heads";
    for (const auto& group : RANGIER) {
        for (const RANGIER_TYP& output : group) {
            EXPECT_EQ(output.LBIndex, RangierNichtVerschoben);
            EXPECT_EQ(output.GrpZiel, 0);
            EXPECT_EQ(output.AusZiel, 0);
            EXPECT_TRUE(bytesAre(output.Reserve, 0));
        }
    }
    // The stored numbers count from one: entry 0 holds 1 and entry 11 holds 12.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(Zu12[i], i + 1) << "one-to-one master assignment";
    // These are 32-bit values, so a 1 is one byte of 1 and three of 0; a byte comparison with 1
    // would fail here.
    for (const auto& group : RotUeber) {
        for (int32_t monitored : group)
            EXPECT_EQ(monitored, 1);
    }
}

TEST_F(RecordDefaults, SwitchProgramsClearOnlyTheirOwnRecord)
{
    struct Row {
        const char* name;
        void (*def)();
        void* record;
        std::size_t size;
    };
    // As a void pointer a record no longer knows its extent, so sizeof is taken here, where the
    // full array type is still visible.
    const Row rows[] = {
        {"EP_S", DefEP_S, EP_S, sizeof EP_S},    {"AP1_S", DefAP1_S, AP1_S, sizeof AP1_S},
        {"AP2_S", DefAP2_S, AP2_S, sizeof AP2_S}, {"EP_P", DefEP_P, EP_P, sizeof EP_P},
        {"AP1_P", DefAP1_P, AP1_P, sizeof AP1_P}, {"AP2_P", DefAP2_P, AP2_P, sizeof AP2_P},
    };
    // All six records are refilled in each pass; otherwise zeros left by an earlier pass would
    // look like damage done by the current function.
    for (const Row& cleared : rows) {
        for (const Row& r : rows)
            std::memset(r.record, 0x3C, r.size);
        cleared.def();
        for (const Row& r : rows) {
            const auto* bytes = static_cast<const uint8_t*>(r.record);
            // The row is recognised by its address. Both loops must therefore walk the same array
            // by reference; with copies no row would match and zeros would never be expected.
            const uint8_t expected = &r == &cleared ? 0 : 0x3C;
            EXPECT_TRUE(std::all_of(bytes, bytes + r.size, [&](uint8_t b) { return b == expected; }))
                << cleared.name << " touched " << r.name;
        }
    }
}

TEST_F(RecordDefaults, ExtendedTimeSwitchingIsEmptyAndNameless)
{
    // 0x77 is neither a blank nor zero, so it cannot pass for either of the two defaults expected
    // below.
    std::memset(&SCH_ERW, 0x77, sizeof SCH_ERW);
    DefSchaltErw();
    EXPECT_TRUE(bytesAre(SCH_ERW.PlanBez, ' '));
    const auto* bytes = reinterpret_cast<const uint8_t*>(&SCH_ERW);
    // Starting at the size of PlanBez relies on that member being the first in the record. The
    // loop also covers any padding, and the assertion stops at the first wrong byte instead of
    // reporting thousands.
    for (std::size_t i = sizeof SCH_ERW.PlanBez; i < sizeof SCH_ERW; ++i)
        ASSERT_EQ(bytes[i], 0) << "offset " << i;

    std::memset(&SCHALT, 0x77, sizeof SCHALT);
    DefSchalt();
    EXPECT_TRUE(bytesAre(SCHALT, 0));
}

TEST_F(RecordDefaults, DetectorsOfAFreshSet)
{
    // every detector signal pre-stored everywhere, no pre-stored demand deleted
    EXPECT_TRUE(bytesAre(MEL_VOR, 1));
    EXPECT_TRUE(bytesAre(ANF_LOE, 0));
    // The times are 32-bit ones and need a comparison per element, while the zeroed members can be
    // compared as bytes.
    for (const MWA_TYP& program : MW) {
        EXPECT_TRUE(bytesAre(program.VN, 0));
        for (int32_t zeit : program.Zeit)
            EXPECT_EQ(zeit, 1);
    }
    EXPECT_TRUE(bytesAre(DVB, 0));
}

TEST_F(RecordDefaults, AllRedPriorityDefaultsKeepThePadding)
{
    std::memset(ALLVOR, 0xEE, sizeof ALLVOR);
    DefAllVor();
    for (const ALLVOR_TYP& program : ALLVOR) {
        EXPECT_EQ(program.Vorrangschaltung, 1);
        EXPECT_EQ(program.MelderVorJa, 1);
        EXPECT_EQ(program.VorgespLoeschen, 0);
        EXPECT_EQ(program.SpringInSek, 0);
        EXPECT_EQ(program.ZSA, 0);
        EXPECT_EQ(program.SprungInSek, 0);
        EXPECT_EQ(program.HaltepunktInSek, 0);
        EXPECT_EQ(program.AutoDeakt, 0);
        EXPECT_EQ(program.WeiterInSek, 0);
        EXPECT_TRUE(bytesAre(program.AVAD, 0));
        EXPECT_TRUE(bytesAre(program.Reserve, 0));
        // The fill pattern must survive here, so DefAllVor may not be replaced by clearing the
        // whole record and then setting the ones.
        EXPECT_TRUE(bytesAre(program.pad53, 0xEE));
    }
}

TEST_F(RecordDefaults, ProgramChangeDefaultsClearEverythingIncludingThePadding)
{
    // Here the comparison covers the whole record, so setting the members one by one would leave
    // 0x21 in the padding and fail.
    std::memset(&PWD, 0x21, sizeof PWD);
    std::memset(&PWVTR_DAT, 0x21, sizeof PWVTR_DAT);
    DefPWD();
    DefPWVTR();
    EXPECT_TRUE(bytesAre(PWD, 0));
    EXPECT_TRUE(bytesAre(PWVTR_DAT, 0));
}

TEST_F(RecordDefaults, MonitoringOfAFreshSet)
{
    std::memset(&UEBERWACHUNGEN, 0xCC, sizeof UEBERWACHUNGEN);
    DefUeber();
    const UEBER_TYP& u = UEBERWACHUNGEN;
    for (int g = 0; g < 32; ++g) {
        EXPECT_EQ(u.Kartenzahl[g], 1);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(u.UlaUe[g][k], 1);
            EXPECT_EQ(u.Leistung[g][k], 1);
        }
    }
    for (int p = 0; p < 12; ++p) {
        for (int g = 0; g < 32; ++g) {
            EXPECT_EQ(u.RotAusOder[p][g], 1);
            EXPECT_EQ(u.GelbAusOder[p][g], 1);
            EXPECT_EQ(u.GruenAusOder[p][g], 1);
            for (int k = 0; k < 4; ++k) {
                // only red A monitored, red A of card 1 shuts down, all status monitoring on
                EXPECT_EQ(u.RotADef[p][g][k], 1);
                // An OR is 0 only if each of its operands is 0, so one check covers all three.
                EXPECT_EQ(u.RotBDef[p][g][k] | u.GelbDef[p][g][k] | u.GruenDef[p][g][k], 0);
                EXPECT_EQ(u.RotDefOder[p][g][k], 1);
                // The AND is odd only if all four flags have their lowest bit set. The fill 0xCC
                // has that bit clear, so a flag left untouched is noticed.
                EXPECT_EQ(u.RotAStatus[p][g][k] & u.RotBStatus[p][g][k] & u.GelbStatus[p][g][k]
                              & u.GruenStatus[p][g][k],
                          1);
                EXPECT_EQ(u.RotAus[p][g][k], k == 0 ? 1 : 0);
                EXPECT_EQ(u.GelbAus[p][g][k] | u.GruenAus[p][g][k], 0);
                EXPECT_EQ(u.Reserve1[p][g][k] | u.Reserve2[p][g][k], 0);
            }
        }
    }

    std::memset(&SMS_DATEN, 0xCC, sizeof SMS_DATEN);
    DefSMS();
    EXPECT_TRUE(bytesAre(SMS_DATEN, 0));
}

// The defaults tests above and the checks lean on this answer: a single differing byte,
// wherever it sits, makes it false.
TEST(RecordImageTest, OneDifferentByteAnywhereIsSeen)
{
    // The smallest records, and one the size of the intergreen matrices.
    static uint8_t one[1];
    // The buffers are static so that the lambdas below can use them without a capture, which their
    // conversion to plain function pointers requires.
    static uint8_t two[2];
    static uint8_t big[13 * 32 * 32 * 4];
    struct Record {
        uint8_t* bytes;
        std::size_t size;
        bool (*allAre)(uint8_t);
    };
    const Record records[] = {
        {one, sizeof one, [](uint8_t b) { return RecordImage::allBytesAre(one, b); }},
        {two, sizeof two, [](uint8_t b) { return RecordImage::allBytesAre(two, b); }},
        {big, sizeof big, [](uint8_t b) { return RecordImage::allBytesAre(big, b); }},
    };
    for (const Record& r : records) {
        for (const uint8_t value : {uint8_t(0), uint8_t(' '), uint8_t(0xFF)}) {
            std::memset(r.bytes, value, r.size);
            EXPECT_TRUE(r.allAre(value)) << r.size;
            // For 0xFF the sum wraps to 0, so that record is compared with 0.
            EXPECT_FALSE(r.allAre(uint8_t(value + 1))) << r.size;
            // First, middle and last byte: 0, 1 and 1 for the two-byte record, and 0 three times
            // for the single byte.
            for (const std::size_t at : {std::size_t(0), r.size / 2, r.size - 1}) {
                r.bytes[at] = uint8_t(value ^ 1);
                EXPECT_FALSE(r.allAre(value)) << r.size << " at " << at;
                // Restoring the byte keeps the next position the only one that differs.
                r.bytes[at] = value;
            }
        }
    }
}
