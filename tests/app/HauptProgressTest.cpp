// The load/save progress panel as the data file drives it, and the set of open special
// dialogs.

#include "AppFixture.h"
#include "support/Screenshot.h"

#include "text/Texts.h"
#include "model/DataFile.h"
#include "model/DataSet.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

using kvtest::MainWindowTest;

// The two cases run one after the other in the same window, so the second one also shows that
// opening the panel again resets value, maximum, label and lock. The final check after the loop
// depends on the writing case being the last one.
TEST_F(MainWindowTest, TheProgressPanelRunsInTenUnitsAStepAndLocksTheWindow)
{
    auto main = makeMain();
    main->show();
    struct Case {
        const char* name;
        int steps;
        bool saving;
        int textId;
    };
    for (const Case& c : {Case{"reading", 37, false, 11917}, Case{"writing", 38, true, 11918}}) {
        SCOPED_TRACE(c.name);
        main->ShowLoadSaveProgress(c.steps, c.saving);
        EXPECT_TRUE(main->PanelProgress->isVisible());
        EXPECT_FALSE(main->isEnabled());
        EXPECT_EQ(main->LabelProgress->text(), LoadStr(c.textId));
        EXPECT_EQ(main->ProgressBarSaving->maximum(), c.steps * 10);
        EXPECT_EQ(main->ProgressBarSaving->value(), 0);
        // geometry() is given in the coordinates of the panel's parent, so this comparison with
        // the central widget's own rect holds only while both share one origin.
        const QRect client = main->centralWidget()->rect();
        EXPECT_EQ(main->PanelProgress->geometry().center(), client.center());
        main->ShowLoadSaveProgressStep();
        EXPECT_EQ(main->ProgressBarSaving->value(), 10);
        // One step has already been taken, so with 37 steps this makes 43 calls in all, 6 more
        // than the bar has room for; the value must stop at 370.
        for (int i = 0; i < c.steps + 5; ++i)
            main->ShowLoadSaveProgressStep();
        EXPECT_EQ(main->ProgressBarSaving->value(), c.steps * 10) << "steps beyond the end leave it full";
        main->HideLoadSaveProgress();
        EXPECT_FALSE(main->PanelProgress->isVisible());
        EXPECT_TRUE(main->isEnabled());
    }
    // Hiding the panel does not reset the bar: it still holds 38 * 10 = 380 from the writing case.
    main->ShowLoadSaveProgressStep();
    EXPECT_EQ(main->ProgressBarSaving->value(), 380) << "a step while the panel is hidden does nothing";
}

// Notes the value the bar shows each time it is painted, and the position the panel stood
// at then.
class PaintedValues : public QObject {
public:
    // Bar and progress are borrowed and must outlive this object. Recording starts here, so
    // earlier paints are not in the list, and it ends with the object, because Qt drops an event
    // filter when the filter is destroyed.
    PaintedValues(QProgressBar* bar, const TLoadSaveProgress& progress) : m_bar(bar), m_progress(progress)
    {
        bar->installEventFilter(this);
    }
    // Merges only neighbouring repeats: 0, 10, 10, 20 becomes 0, 10, 20. A bar that went back, as
    // in 10, 20, 10, keeps all three entries, so a backward jump stays visible to the caller.
    std::vector<int> distinct() const
    {
        std::vector<int> values;
        for (const auto& [shown, position] : painted) {
            if (values.empty() || values.back() != shown)
                values.push_back(shown);
        }
        return values;
    }
    // One entry per paint in the order of painting: first the bar's value, second the position of
    // the progress object at that same moment.
    std::vector<std::pair<int, int>> painted;

protected:
    // Qt calls the filter before the bar handles the event, so the pair is taken just ahead of the
    // drawing. Returning false lets the event through; with true the bar would never be drawn.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_bar && event->type() == QEvent::Paint)
            painted.emplace_back(m_bar->value(), m_progress.position());
        return false;
    }

private:
    QProgressBar* m_bar;
    // Held by reference, because the position has to be read at the time of each paint and not
    // when the observer is made.
    const TLoadSaveProgress& m_progress;
};

TEST_F(MainWindowTest, TheBarIsPaintedAtEveryStepOfAFileOperationWithoutWaiting)
{
    auto main = makeMain();
    main->show();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("probe.kvd"));
    DefAlles();
    // Builds the expected list from the first step on, without the empty bar: 3 steps give 10, 20,
    // 30.
    const auto everyStep = [](int steps) {
        std::vector<int> values;
        for (int i = 1; i <= steps; ++i)
            values.push_back(10 * i);
        return values;
    };
    // The file operations are kept as functions so that the observer can be in place before they
    // start. Saving has to stay the first row, since loading reads the file it leaves behind.
    struct Row {
        const char* name;
        std::function<bool()> run;
        int steps;
    } rows[] = {
        {"saving", [&] { return AllesSpeichern(file); }, 38},
        {"loading", [&] { return AllesLaden(file, nullptr); }, 37},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        PaintedValues seen(main->ProgressBarSaving, main->m_loadSaveProgress);
        ASSERT_TRUE(r.run());
        // Each step shows on the bar before the file work goes on: the bar is painted with
        // the step's value while the panel still stands at it. The panel appearing may
        // paint it empty first.
        std::vector<int> shown = seen.distinct();
        // Only a leading 0 is dropped. A 0 further on would mean that the bar was reset in
        // mid-operation, and it makes the comparison fail.
        if (!shown.empty() && shown.front() == 0)
            shown.erase(shown.begin());
        // The whole list must match, 10 to 380 for saving and 10 to 370 for loading. Qt merges
        // pending update() requests into one paint, so a bar that merely asked for repaints would
        // leave gaps here.
        EXPECT_EQ(shown, everyStep(r.steps));
        for (const auto& [shown, position] : seen.painted)
            EXPECT_EQ(shown, position);
    }
}

TEST_F(MainWindowTest, SavingAndLoadingADataFileGoThroughThePanel)
{
    auto main = makeMain();
    int maximumSeen = 0;
    bool lockedDuringSteps = true;
    // Listens to the progress object itself, so the run can be followed although this test never
    // shows the window.
    main->m_loadSaveProgress.setChanged([&] {
        // The notice that comes with hiding is skipped; otherwise the maximum noted during the run
        // could be overwritten before the test reads it.
        if (!main->m_loadSaveProgress.isShown())
            return;
        maximumSeen = main->m_loadSaveProgress.maximum();
        // Position 0 is left out, so the lock is required from the first step on. One unlocked
        // step turns the flag false for good.
        if (main->m_loadSaveProgress.position() > 0)
            lockedDuringSteps = lockedDuringSteps && !main->isEnabled();
    });
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("probe.kvd"));
    DefAlles();
    ASSERT_TRUE(AllesSpeichern(file));
    EXPECT_EQ(maximumSeen, 380);
    EXPECT_TRUE(main->isEnabled());
    ASSERT_TRUE(AllesLaden(file, nullptr));
    // The maximum is overwritten and not accumulated, which is why the smaller 37 * 10 can be seen
    // after the 380 of the save.
    EXPECT_EQ(maximumSeen, 370);
    EXPECT_TRUE(lockedDuringSteps);
    EXPECT_TRUE(main->isEnabled());
    EXPECT_FALSE(main->PanelProgress->isVisible());
    QFile header(file);
    ASSERT_TRUE(header.open(QIODevice::ReadOnly));
    EXPECT_TRUE(header.read(80).startsWith("Version 1.00"));
}

// The set holds plain pointers, so widgets on the stack that are never really shown are enough. It
// goes from {first}, unchanged by the second call, to both, then to {second}, and is empty before
// the widgets are destroyed.
TEST_F(MainWindowTest, SpecialDialogsAreCountedOnceWhileTheyAreShown)
{
    auto main = makeMain();
    QWidget first;
    QWidget second;
    main->SonderDialogShow(&first);
    main->SonderDialogShow(&first);
    EXPECT_EQ(main->offeneSonderdialoge.size(), 1u);
    main->SonderDialogShow(&second);
    main->SonderDialogHide(&first);
    EXPECT_EQ(main->offeneSonderdialoge, (std::set<QWidget*>{&second}));
    main->SonderDialogHide(&first);
    EXPECT_EQ(main->offeneSonderdialoge.size(), 1u) << "hiding one that is not registered changes nothing";
    main->SonderDialogHide(&second);
    EXPECT_TRUE(main->offeneSonderdialoge.empty());
}

TEST_F(MainWindowTest, TheProgressPanelStaysReadableWhileTheWindowIsLocked)
{
    auto main = makeMain();
    main->show();
    main->ShowLoadSaveProgress(37, true);
    // 15 steps put the bar at 150 of 370, so the screenshot has a filled and an empty part.
    for (int i = 0; i < 15; ++i)
        main->ShowLoadSaveProgressStep();
    ASSERT_FALSE(main->isEnabled());
    kvtest::saveScreenshot(main.get(), QStringLiteral("TFormHaupt_Fortschritt"));

    // The text is drawn as on an enabled panel: as dark as the enabled text colour, not greyed.
    const QPalette& pal = main->LabelProgress->palette();
    // Disabling the window disables its children too, and Qt then draws them with the Disabled
    // colour group. The panel stays readable only because that group carries the same colours as
    // the Active one.
    EXPECT_EQ(pal.color(QPalette::Disabled, QPalette::WindowText), pal.color(QPalette::Active, QPalette::WindowText));
    EXPECT_EQ(main->ProgressBarSaving->palette().color(QPalette::Disabled, QPalette::Highlight),
              main->ProgressBarSaving->palette().color(QPalette::Active, QPalette::Highlight));
    const QImage text = main->LabelProgress->grab().toImage();
    // Smoothed glyph edges give many mid-tones, so the darkest pixel is what tells real text
    // colour from grey. The 40 levels of tolerance mean that for black text, grey value 0, some
    // pixel must be at 40 or below.
    int darkest = 255;
    for (int y = 0; y < text.height(); ++y) {
        for (int x = 0; x < text.width(); ++x)
            darkest = std::min(darkest, qGray(text.pixel(x, y)));
    }
    EXPECT_LE(darkest, qGray(pal.color(QPalette::Active, QPalette::WindowText).rgb()) + 40);
    // The rest of the window stays locked.
    EXPECT_FALSE(main->TreeView->isEnabled());
    EXPECT_FALSE(main->SpeedButtonNeu->isEnabled());
    main->HideLoadSaveProgress();
}
