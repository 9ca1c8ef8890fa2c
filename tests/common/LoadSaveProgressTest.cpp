/*
 * Checks the progress shown while a file is loaded or saved: showing it sets the maximum to ten
 * times the number of steps, and each step moves the position on by ten until that maximum. Every
 * visible change is reported through a callback. A step also runs the events that are waiting.
 */
#include "common/LoadSaveProgress.h"
#include "text/Texts.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(LoadSaveProgress, StepsAdvanceByTenReportEachPositionAndStopAtTheEnd)
{
    TLoadSaveProgress progress;
    std::vector<int> reported;
    int changes = 0;
    progress.setChanged([&] {
        ++changes;
        // Hiding also reports a change; it is counted but adds no position.
        if (progress.isShown())
            reported.push_back(progress.position());
    });

    progress.ShowLoadSaveProgressStep(); // hidden: nothing happens
    EXPECT_EQ(progress.position(), 0);
    EXPECT_EQ(changes, 0);

    progress.ShowLoadSaveProgress(38, true);
    EXPECT_TRUE(progress.isShown());
    EXPECT_EQ(progress.maximum(), 380);
    EXPECT_EQ(progress.text(), LoadStr(11918));
    EXPECT_TRUE(progress.startTime().isValid());

    // Three steps more than the 38 announced, to show that the position stays at 380.
    for (int i = 0; i < 41; ++i)
        progress.ShowLoadSaveProgressStep();
    EXPECT_EQ(progress.position(), 380);
    std::vector<int> expected{0};
    for (int p = 10; p <= 380; p += 10)
        expected.push_back(p);
    EXPECT_EQ(reported, expected) << "every step is reported once; steps past the end are not";

    progress.HideLoadSaveProgress();
    EXPECT_FALSE(progress.isShown());
    // One change for showing, 38 for the steps and one for hiding.
    EXPECT_EQ(changes, 1 + 38 + 1);

    progress.ShowLoadSaveProgress(37, false);
    EXPECT_EQ(progress.position(), 0);
    EXPECT_EQ(progress.maximum(), 370);
    EXPECT_EQ(progress.text(), LoadStr(11917));
}

// What is posted while a file is read still runs, once in every step.
TEST(LoadSaveProgress, EachStepLetsPendingEventsRun)
{
    struct Counter : QObject {
        int seen = 0;
        bool event(QEvent* e) override
        {
            // Counts only the posted user events; others go the usual way.
            if (e->type() != QEvent::User)
                return QObject::event(e);
            ++seen;
            return true;
        }
    } counter;
    TLoadSaveProgress progress;
    progress.ShowLoadSaveProgress(3, false);
    for (int i = 1; i <= 3; ++i) {
        QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
        progress.ShowLoadSaveProgressStep();
        // Exactly i, so the event ran within its own step and was not held back.
        EXPECT_EQ(counter.seen, i);
    }
}

} // namespace
