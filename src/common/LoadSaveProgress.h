#pragma once
// The state of the load/save progress bar and its steps. The main window shows it in its
// progress panel; the extension database and the data file advance it. Each step gives the
// user interface time to repaint: pending events run and the step pauses three times, and
// the pause can be replaced so tests and benchmarks do not wait.

#include "common/IShowLoadSaveProgressForm.h"

#include <QDateTime>
#include <QString>

#include <functional>

class TLoadSaveProgress : public IShowLoadSaveProgressForm {
public:
    // Units per step; the bar runs from 0 to ten times the number of steps.
    static constexpr int unitsPerStep = 10;
    static constexpr int pausesPerStep = 3;
    static constexpr int pauseMilliseconds = 33;

    using Pause = std::function<void(int milliseconds)>;

    TLoadSaveProgress();

    // Shows the bar at 0 for the given number of steps, with text 11918 when saving or
    // 11917 when loading, and notes the start time.
    void ShowLoadSaveProgress(int steps, bool saving);
    void HideLoadSaveProgress();
    // One step forward; ignored while hidden or once the bar stands at its end.
    void ShowLoadSaveProgressStep() override;

    bool isShown() const { return m_shown; }
    int position() const { return m_position; }
    int maximum() const { return m_maximum; }
    const QString& text() const { return m_text; }
    const QDateTime& startTime() const { return m_startTime; }

    // Replaces the pause between the event runs of a step; the default sleeps.
    void setPause(Pause pause);
    // Called after every change, so the panel can repaint.
    void setChanged(std::function<void()> changed);

private:
    void notify();

    bool m_shown = false;
    int m_position = 0;
    int m_maximum = 0;
    QString m_text;
    QDateTime m_startTime;
    Pause m_pause;
    std::function<void()> m_changed;
};
