#include "common/AppGlobals.h"
#include "common/ControllerTypes.h"
#include "model/GeneralData.h"

#include <gtest/gtest.h>

TEST(ControllerTypes, ProgramCountAndDefaultCycle)
{
    const struct {
        int32_t type;
        uint8_t version;
        int programs;
        int defaultCycleFor300;
    } rows[] = {
        {ATypKSL24, 15, 6, 120},    {ATypKSL48, 99, 12, 300},    {ATypNurPlanung, 0, 12, 300},
        {ATypKSL3900, 99, 6, 120},  {ATypVTRFunk, 99, 4, 120},   {ATypVTR88M, 0, 4, 120},
        {8, 40, 12, 300},           {8, 39, 6, 120},
    };
    for (const auto& row : rows) {
        AGD.ATyp = row.type;
        AGD.KSLVersion = row.version;
        const auto label = testing::Message() << "type " << row.type << " version " << int(row.version);
        EXPECT_EQ(GetProgTypLimit(), row.programs) << label;
        EXPECT_EQ(M7P(), row.programs == 12) << label;
        DefUmlauf = 300;
        EXPECT_EQ(GetDefUmlauf(), row.defaultCycleFor300) << label;
        DefUmlauf = 240;
        EXPECT_EQ(GetDefUmlauf(), 240) << label;
    }
}
