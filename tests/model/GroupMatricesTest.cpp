/*
 * Checks the matrix slot lookup, the reading of intergreen values and which matrices each default
 * function clears, using the globals that the shared fixture sets up.
 */
#include "DataSetFixture.h"

#include "model/GeneralData.h"
#include "model/GroupMatrices.h"

#include <gtest/gtest.h>

namespace {

using GroupMatrices = kvtest::DataSetTest;

} // namespace

TEST_F(GroupMatrices, ProgramsShareProgramOnesMatrixUnderMaskMode2)
{
    // Programs are passed as indices from 0, so program 5 is 4; mode 2 sends it to slot 0, the
    // other modes leave it at 4.
    const struct {
        int32_t mode;
        int slotOfProgram5;
    } rows[] = {{2, 0}, {1, 4}, {0, 4}};
    for (const auto& row : rows) {
        AGD.EineZwMaske = row.mode;
        EXPECT_EQ(MatrixSlot(4), row.slotOfProgram5) << "mode " << row.mode;
        EXPECT_EQ(MatrixSlot(0), 0) << "mode " << row.mode;
    }
}

TEST_F(GroupMatrices, IntergreenOf1000MeansZeroSeconds)
{
    EXPECT_EQ(GetZwiZeit(1000), 0);
    EXPECT_EQ(GetZwiZeit(999), 999);
    EXPECT_EQ(GetZwiZeit(0), 0);
}

TEST_F(GroupMatrices, EachDefaultClearsItsOwnMatrices)
{
    const auto mark = [] {
        // The highest program and group indices are marked, so clearing must reach the end; GRMAX
        // takes the group first.
        ZWI[11][31][31] = 1000;
        GRV[11][31][31] = 1;
        PHA_AUT[11][31][31] = 1;
        GRMAX[31][11] = 240;
    };
    mark();
    DefZwischen();
    EXPECT_EQ(ZWI[11][31][31], 0);
    EXPECT_EQ(GRV[11][31][31], 0);
    EXPECT_EQ(PHA_AUT[11][31][31], 1);
    EXPECT_EQ(GRMAX[31][11], 240);

    mark();
    DefPHA_AUT();
    EXPECT_EQ(PHA_AUT[11][31][31], 0);
    EXPECT_EQ(GRMAX[31][11], 240);

    DefGRMAX();
    EXPECT_EQ(GRMAX[31][11], 0);
    // The second mark set this to 1000 again, and neither later default may touch it.
    EXPECT_EQ(ZWI[11][31][31], 1000);
}
