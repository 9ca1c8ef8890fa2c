#pragma once
// The step before the CPU simulation: asks the connected CPU for its configuration, accepts
// only one that can simulate and fits the data set, and lets the user choose between the
// edited program (sent first) and the one already in the CPU.

#include "dialogs/EditorForm.h"
#include "dialogs/LinkWindows.h"
#include "online/LiveLink.h"

#include <memory>

class QGroupBox;
class QPushButton;
class QRadioButton;

class TFormSimuWahl : public TEditorForm, public EditorOpeners::ILiveWindow {
    Q_OBJECT
public:
    TFormSimuWahl();
    ~TFormSimuWahl() override;

    void UpdateData(bool start) override;
    void TimerActivateIOTimer();
    void ButtonOKClick();
    void ButtonAbbruchClick();

    bool timerActive() const { return TimerActivateIO->isActive(); }

    QGroupBox* GroupBoxWahl = nullptr;
    QRadioButton* RadioButtonErstellt = nullptr;
    QRadioButton* RadioButtonVorhanden = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QPushButton* ButtonOK = nullptr;

protected:
    void FormShow() override;
    void FormHide() override;
    // Its close takes nothing over into the data set.
    bool EingabenOffen() override { return false; }
    void FormCloseQuery(bool& CanClose) override;
    void FormKeyDown(int& key) override;

private:
    void DS123Anwenden();
    void waehlbar(bool on);
    // Closes after the 400 ms wait, then runs the report.
    void schliessenNachWarten(std::function<void()> meldung);
    void schliessen();

    bool DarfSchliessen = false;
    int m_TimeoutCounter = 0;
    LiveLink::CDState m_ControlDataState = LiveLink::cdsNone;
    std::unique_ptr<OnlineTicks::ITicker> TimerActivateIO;
    std::unique_ptr<OnlineTicks::ITicker> m_warten;
};

extern TFormSimuWahl* FormSimuWahl;

void registerFormSimuWahl();
void unregisterFormSimuWahl();
