#pragma once
// The state of the load/save progress bar and its steps. The main window shows it in its
// progress panel; the extension database and the data file advance it. A step does not
// wait: the bar repaints at once when its value changes, and pending events run once per
// step so timers and other windows keep going during a long file operation.

#include "common/IShowLoadSaveProgressForm.h"

#include <QDateTime>
#include <QString>

#include <functional>

class TLoadSaveProgress : public IShowLoadSaveProgressForm {
public:
    // Units per step; the bar runs from 0 to ten times the number of steps.
    static constexpr int unitsPerStep = 10;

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

    // Called after every change, so the panel can repaint.
    void setChanged(std::function<void()> changed);

private:
    void notify();

    bool m_shown = false;
    int m_position = 0;
    int m_maximum = 0;
    QString m_text;
    QDateTime m_startTime;
    std::function<void()> m_changed;
};
