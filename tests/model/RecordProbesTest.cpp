// Where an indexed element lands in the stored image: the controller and the data file read
// these bytes, so a swapped index order would corrupt them without any other symptom.

#include "DataSetFixture.h"

#include "model/GroupMatrices.h"
#include "model/MonitoringRecords.h"
#include "model/OutputRecords.h"
#include "model/ProgramChangeRecords.h"
#include "model/SwitchPrograms.h"
#include "model/TimeSwitching.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

template <typename Record, typename Field>
std::ptrdiff_t offsetIn(const Record& record, const Field& field)
{
    return reinterpret_cast<const uint8_t*>(&field) - reinterpret_cast<const uint8_t*>(&record);
}

// The offsets of all non-zero bytes of a record.
template <typename Record>
std::vector<std::ptrdiff_t> setBytes(const Record& record)
{
    std::vector<std::ptrdiff_t> offsets;
    const auto* p = reinterpret_cast<const uint8_t*>(&record);
    for (std::size_t i = 0; i < sizeof record; ++i) {
        if (p[i] != 0)
            offsets.push_back(std::ptrdiff_t(i));
    }
    return offsets;
}

using RecordProbes = kvtest::DataSetTest;

} // namespace

TEST_F(RecordProbes, RedShutdownOfProgram3Group5Card2)
{
    RecordImage::zero(UEBERWACHUNGEN);
    UEBERWACHUNGEN.RotAus[2][4][1] = 1;
    EXPECT_EQ(setBytes(UEBERWACHUNGEN), std::vector<std::ptrdiff_t>{14865});
}

TEST_F(RecordProbes, SecondFamilyDemandInputByChannel)
{
    for (int i = 0; i < 12; ++i) {
        for (int c = 0; c < 2; ++c) {
            EXPECT_EQ(offsetIn(PWVTR_DAT, PWVTR_DAT.PAN[i][c]), 2 * i + c);
            EXPECT_EQ(offsetIn(PWVTR_DAT, PWVTR_DAT.PAB[i][c]), 24 + 2 * i + c);
        }
    }
}

TEST_F(RecordProbes, LastSwitchOffStepIsTheFinal100Bytes)
{
    EXPECT_EQ(offsetIn(AP2_S, AP2_S[11][2]), 3600 - 100);
    EXPECT_EQ(offsetIn(AP2_S, AP2_S[1][0]), 300) << "three steps per program";
}

TEST_F(RecordProbes, SpecialDayAndPaddingOfTheExtendedTimeSwitching)
{
    RecordImage::zero(SCH_ERW);
    // 3 October 2025 for day plan 4, as special day 2
    const uint8_t day[4] = {3, 10, 25, 4};
    std::memcpy(SCH_ERW.SonderPlan[1], day, 4);
    EXPECT_EQ(setBytes(SCH_ERW), (std::vector<std::ptrdiff_t>{3111, 3112, 3113, 3114}));
    EXPECT_EQ(offsetIn(SCH_ERW, SCH_ERW.Startzeit[9][89]), 1998);
    EXPECT_EQ(offsetIn(SCH_ERW, SCH_ERW.padEnd), 5987);
}

TEST_F(RecordProbes, GroupFirstAndProgramFirstMatrices)
{
    // maximum green of group 3 in program 2
    EXPECT_EQ(offsetIn(GRMAX, GRMAX[2][1]), (2 * 12 + 1) * 4);
    // target group of the amber output of group 6
    EXPECT_EQ(offsetIn(RANGIER, RANGIER[5][AusgangGelb].GrpZiel), (5 * 4 + 2) * 6 + 1);
    // red monitoring of group 24 in program 6 is the last element
    EXPECT_EQ(offsetIn(RotUeber, RotUeber[23][5]), 576 - 4);
}
