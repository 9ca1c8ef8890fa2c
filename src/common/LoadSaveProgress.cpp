/*
 * Counts load or save steps as a bar position and reports each change through the one callback set
 * with setChanged.
 */
#include "common/LoadSaveProgress.h"

#include "text/Texts.h"

#include <QCoreApplication>

TLoadSaveProgress::TLoadSaveProgress() = default;

void TLoadSaveProgress::ShowLoadSaveProgress(int steps, bool saving)
{
    m_maximum = steps * unitsPerStep;
    m_position = 0;
    m_text = saving ? LoadStr(11918) : LoadStr(11917);
    m_startTime = QDateTime::currentDateTime();
    m_shown = true;
    notify();
}

void TLoadSaveProgress::HideLoadSaveProgress()
{
    m_shown = false;
    notify();
}

void TLoadSaveProgress::ShowLoadSaveProgressStep()
{
    // With 3 steps the maximum is 30: three calls give 10, 20 and 30, a fourth changes nothing.
    if (!m_shown || m_position >= m_maximum)
        return;
    m_position += unitsPerStep;
    notify();
    // Handlers that run here already find the new position.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

void TLoadSaveProgress::setChanged(std::function<void()> changed)
{
    m_changed = std::move(changed);
}

void TLoadSaveProgress::notify()
{
    if (m_changed)
        m_changed();
}
