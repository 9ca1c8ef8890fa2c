// The load/save progress panel and the set of open special dialogs.

#include "app/Haupt.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>

void TFormHaupt::ShowLoadSaveProgress(int maxSteps, bool saveData)
{
    m_loadSaveProgress.ShowLoadSaveProgress(maxSteps, saveData);
    const QWidget* client = centralWidget();
    PanelProgress->move((client->width() - PanelProgress->width()) / 2,
                        (client->height() - PanelProgress->height()) / 2);
    PanelProgress->raise();
    PanelProgress->show();
    // The reader and writer let pending events run at every step; the disabled window keeps
    // the user's input out of the data set meanwhile.
    setEnabled(false);
    // Seen before the first record is read; each step's new value repaints the bar itself.
    PanelProgress->repaint();
}

void TFormHaupt::ShowLoadSaveProgressStep()
{
    m_loadSaveProgress.ShowLoadSaveProgressStep();
}

void TFormHaupt::HideLoadSaveProgress()
{
    m_loadSaveProgress.HideLoadSaveProgress();
    PanelProgress->hide();
    setEnabled(true);
}

void TFormHaupt::updateProgressPanel()
{
    ProgressBarSaving->setRange(0, m_loadSaveProgress.maximum());
    ProgressBarSaving->setValue(m_loadSaveProgress.position());
    LabelProgress->setText(m_loadSaveProgress.text());
}

void TFormHaupt::SonderDialogShow(QWidget* pForm)
{
    offeneSonderdialoge.insert(pForm);
}

void TFormHaupt::SonderDialogHide(QWidget* pForm)
{
    offeneSonderdialoge.erase(pForm);
}
