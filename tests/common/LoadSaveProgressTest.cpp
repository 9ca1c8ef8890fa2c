#include "common/LoadSaveProgress.h"
#include "text/Texts.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(LoadSaveProgress, StepsAdvanceByTenPauseThreeTimesAndStopAtTheEnd)
{
    TLoadSaveProgress progress;
    std::vector<int> pauses;
    int changes = 0;
    progress.setPause([&](int ms) { pauses.push_back(ms); });
    progress.setChanged([&] { ++changes; });

    progress.ShowLoadSaveProgressStep(); // hidden: nothing happens
    EXPECT_EQ(progress.position(), 0);
    EXPECT_TRUE(pauses.empty());

    progress.ShowLoadSaveProgress(38, true);
    EXPECT_TRUE(progress.isShown());
    EXPECT_EQ(progress.maximum(), 380);
    EXPECT_EQ(progress.text(), LoadStr(11918));
    EXPECT_TRUE(progress.startTime().isValid());

    for (int i = 0; i < 41; ++i)
        progress.ShowLoadSaveProgressStep();
    EXPECT_EQ(progress.position(), 380);
    EXPECT_EQ(pauses, std::vector<int>(38 * 3, 33));

    progress.HideLoadSaveProgress();
    EXPECT_FALSE(progress.isShown());
    EXPECT_EQ(changes, 1 + 38 + 1);

    progress.ShowLoadSaveProgress(37, false);
    EXPECT_EQ(progress.position(), 0);
    EXPECT_EQ(progress.maximum(), 370);
    EXPECT_EQ(progress.text(), LoadStr(11917));
}

} // namespace
