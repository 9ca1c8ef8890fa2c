/*
 * Checks which parts of the intergreen calculation records a reset clears and which it leaves. The
 * records are first given recognisable content, then reset and read back field by field; the
 * distance reset also has to call a registered hook.
 */
#include "DataSetFixture.h"

#include "model/IntergreenCalcRecords.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using IntergreenCalcRecords = kvtest::DataSetTest;

} // namespace

TEST_F(IntergreenCalcRecords, DefZBKeepsTheCheckFlagsAndTheDataVersion)
{
    // Every int32_t becomes 0x11111111, which is neither 0 nor 1, so a field the reset skips can
    // be told from one it sets.
    std::memset(&ZB, 0x11, sizeof ZB);
    DefZB();

    const int32_t untouched = 0x11111111;
    EXPECT_EQ(ZB.ZwPhasenplanOK, untouched);
    EXPECT_EQ(ZB.AllgDatenDa, untouched);
    EXPECT_EQ(ZB.Version, untouched);
    EXPECT_EQ(ZB.ZwEinOK, untouched);
    EXPECT_EQ(ZB.ZwAus1OK, untouched);
    EXPECT_EQ(ZB.ZwAus2OK, untouched);
    EXPECT_EQ(ZB.MitEinfahrzeiten, 1);
    EXPECT_EQ(ZB.MitFahrzeuglaenge, 0);
    EXPECT_TRUE(RecordImage::allBytesAre(ZB.Reserve32, 0));
    EXPECT_TRUE(RecordImage::allBytesAre(ZB.Ev, 0));
    EXPECT_TRUE(RecordImage::allBytesAre(ZB.Rv, 0));
    EXPECT_TRUE(RecordImage::allBytesAre(ZB.Tue210, 0));
    EXPECT_TRUE(RecordImage::allBytesAre(ZB.FLang210, 0));
    EXPECT_TRUE(RecordImage::allBytesAre(ZB.Reserve, 0));
}

TEST_F(IntergreenCalcRecords, DefReErgClearsTheDistancesAndHandsTheDatabaseSectionOn)
{
    // The entries lie at scattered places, the last one at the far end of its array, so a reset
    // that stops early is noticed.
    Wegstrecken.UWeg[3][7] = 12.5f;
    Wegstrecken.ZwZeit[31][0] = 6;
    Wegstrecken.Reserve[31][31][4] = 1.0f;

    // without a registered database there is nothing else to clear
    EXPECT_FALSE(HasIntergreenDistanceClearer());
    DefRe_Erg();
    EXPECT_TRUE(RecordImage::allBytesAre(Wegstrecken, 0));

    int cleared = 0;
    SetIntergreenDistanceClearer([&cleared] { ++cleared; });
    Wegstrecken.EWeg[0][1] = 2.0f;
    DefRe_Erg();
    EXPECT_EQ(cleared, 1);
    EXPECT_TRUE(RecordImage::allBytesAre(Wegstrecken, 0));
    // The hook holds a reference to the local counter and must be removed before the test ends; a
    // later reset would otherwise write to a variable that is gone.
    SetIntergreenDistanceClearer({});
}
