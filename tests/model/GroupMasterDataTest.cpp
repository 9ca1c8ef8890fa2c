/*
 * Checks how DefStamm fills the 32 group records in SigGrpStamm from the preset at
 * VORSTAMM[VorstammKfz], and how TestDefStamm judges whether they still match it. The fixture
 * loads known presets and runs DefStamm before each test, so every test starts from defaulted
 * records. The tests then change a preset, a record or the origin of the data set and look at the
 * outcome, including SigGrpStM, the compare copy that DefStamm refreshes.
 */
#include "DataSetFixture.h"

#include "common/AppGlobals.h"
#include "common/DataSetOrigin.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Every field set here is non-zero, so a field that stayed at zero in a group record would show up
// in the comparison.
VORSTAMM_TYP vehiclePreset()
{
    VORSTAMM_TYP v{};
    v.RG = 1;
    v.Ge = 3;
    v.MinGr = 5;
    v.Rv = 36.5f;
    v.FLang = 6.0f;
    v.DimkmhRv = 1;
    v.Tue = 2;
    v.Ev = 40.0f;
    v.DimkmhEv = 1;
    return v;
}

class GroupMasterData : public kvtest::DataSetTest {
protected:
    void SetUp() override
    {
        kvtest::DataSetTest::SetUp();
        // The presets must be in place before DefStamm runs, because it copies them at the time of
        // the call; a later change here does not reach the records.
        VORSTAMM[VorstammKfz] = vehiclePreset();
        VORSTAMM[VorstammFussgaenger].MinGr = 77; // another kind must not be used
        DefStamm();
    }
};

} // namespace

TEST_F(GroupMasterData, DefStammTakesTheVehiclePresetsAndRefreshesTheCompareCopy)
{
    for (int g = 0; g < 32; ++g) {
        const STAMM_TYP& s = SigGrpStamm[g];
        EXPECT_TRUE(RecordImage::allBytesAre(s.Bezeichnung, ' '));
        EXPECT_EQ(s.KFBP, 0);
        EXPECT_EQ(s.RG, 1);
        EXPECT_EQ(s.Ge, 3);
        EXPECT_EQ(s.MinGr, 5);
        EXPECT_EQ(s.Rv, 36.5f);
        EXPECT_EQ(s.FLang, 6.0f);
        EXPECT_EQ(s.DimkmhRv, 1);
        EXPECT_EQ(s.Tue, 2);
        EXPECT_EQ(s.Ev, 40.0f);
        EXPECT_EQ(s.DimkmhEv, 1);
    }
    EXPECT_EQ(std::memcmp(SigGrpStM, SigGrpStamm, sizeof SigGrpStamm), 0);
    EXPECT_TRUE(TestDefStamm());
}

TEST_F(GroupMasterData, GroupTypesSurviveOnlyAReadFromAVersion9Controller)
{
    const struct {
        int quelle;
        uint8_t version;
        bool keepsType;
    } rows[] = {
        {DatenquelleSteuerung, 9, true},
        {DatenquelleSteuerung, 99, true},
        {DatenquelleSteuerung, 8, false},
        {DatenquelleGeladen, 15, false},
    };
    for (const auto& row : rows) {
        DataSetOrigin::setDatenquelle(row.quelle);
        AGD.KSLVersion = row.version;
        // Type and minimum green are both moved off their defaults: 50 must return to 5 in every
        // row, while type 4 stays only in the first two.
        SigGrpStamm[6].KFBP = 4;
        SigGrpStamm[6].MinGr = 50;
        DefStamm();
        const auto label = testing::Message() << "source " << row.quelle << " version " << int(row.version);
        EXPECT_EQ(SigGrpStamm[6].KFBP, row.keepsType ? 4 : 0) << label;
        EXPECT_EQ(SigGrpStamm[6].MinGr, 5) << label;
        // The test always expects type 0, whatever the defaults kept.
        EXPECT_EQ(TestDefStamm(), !row.keepsType) << label;
        EXPECT_EQ(SigGrpStM[6].KFBP, SigGrpStamm[6].KFBP) << label;
    }
}

TEST_F(GroupMasterData, TestDefStammComparesAgainstTheCurrentPresets)
{
    VORSTAMM[VorstammKfz].Rv = 36.0f;
    // The records still hold Rv 36.5 while the preset is now 36.0, so TestDefStamm has to read
    // VORSTAMM afresh.
    EXPECT_FALSE(TestDefStamm()) << "presets changed after the defaults";
    DefStamm();
    EXPECT_TRUE(TestDefStamm());

    const struct {
        const char* name;
        void (*change)(STAMM_TYP&);
        // Unit flags compare as truth values: against a preset of 1, a 2 still counts as default
        // and a 0 does not.
        bool stillDefault;
    } rows[] = {
        {"name", [](STAMM_TYP& s) { s.Bezeichnung[9] = 'K'; }, false},
        {"transition", [](STAMM_TYP& s) { s.Farbfolge = 103; }, false},
        {"flashing", [](STAMM_TYP& s) { s.StBlinken = 1; }, false},
        {"minimum green", [](STAMM_TYP& s) { s.MinGr = 6; }, false},
        {"entering speed", [](STAMM_TYP& s) { s.Ev = 40.5f; }, false},
        {"unit flag", [](STAMM_TYP& s) { s.DimkmhEv = 0; }, false},
        {"unit flag byte 2 is still true", [](STAMM_TYP& s) { s.DimkmhRv = 2; }, true},
        {"reserves are not tested",
         [](STAMM_TYP& s) {
             s.StReserve[5] = 1;
             s.StReserveB3 = 1;
         },
         true},
    };
    for (const auto& row : rows) {
        DefStamm();
        // The last record is changed, so a check that stopped before index 31 would miss it.
        row.change(SigGrpStamm[31]);
        EXPECT_EQ(TestDefStamm(), row.stillDefault) << row.name;
    }
}
