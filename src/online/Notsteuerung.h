#pragma once
// The emergency control panel: operates a controller of the 48 family from the PC through
// its display, its front keyboard and a row of small group panels showing the lamps and
// LEDs the controller drives.

#include "dialogs/EditorForm.h"
#include "dialogs/LinkWindows.h"
#include "online/LCDDisplay.h"
#include "online/LifeTestAmpelGruppe.h"
#include "online/LiveLink.h"

#include <QByteArray>

#include <array>
#include <memory>
#include <vector>

class LCDKeyboard;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class TDrawGrid;

class TFormNotsteuerung : public TEditorForm, public EditorOpeners::ILiveWindow {
    Q_OBJECT
public:
    TFormNotsteuerung();
    ~TFormNotsteuerung() override;

    void UpdateData(bool start) override;
    void TimerActivateIOTimer();
    // A key of the controller keyboard, pressed or released.
    void ButtonClick(uint8_t keycode);
    void BitBtnAusClick();

    LiveLink::CDState controlDataState() const { return m_ControlDataState; }
    bool timerActive() const { return TimerActivateIO->isActive(); }

    LifeTestAmpelGruppe* gruppe(int index) const { return m_vecLifeTestAmpelGruppe[size_t(index)].get(); }
    LCDDisplay& display() { return m_LCDDisplay; }
    LCDKeyboard* tastatur() const { return m_LCDKeyboard.get(); }

    TDrawGrid* Display = nullptr;
    QGroupBox* GroupBoxTastatur = nullptr;
    QGroupBox* GroupBoxLights = nullptr;
    QFrame* PanelTemplate = nullptr;
    QPushButton* BitBtnBeenden = nullptr;
    QPushButton* BitBtnAus = nullptr;

protected:
    void FormShow() override;
    void FormHide() override;
    // Its close takes nothing over into the data set.
    bool EingabenOffen() override { return false; }
    void FormCloseQuery(bool& CanClose) override;
    void FormKeyDown(int& key) override;

private:
    void DS123Anwenden();
    void DS122Anwenden();
    // The first panel of the record's groups and how many groups are shown.
    int offset() const;
    int count() const;

    std::array<uint8_t, 24> SignalgruppenTyp{};
    std::vector<std::unique_ptr<LifeTestAmpelGruppe>> m_vecLifeTestAmpelGruppe;
    LCDDisplay m_LCDDisplay;
    std::unique_ptr<LCDKeyboard> m_LCDKeyboard;
    int m_TimeoutCounter = 0;
    QString m_OriginalCaption;
    LiveLink::CDState m_ControlDataState = LiveLink::cdsNone;
    std::unique_ptr<OnlineTicks::ITicker> TimerActivateIO;
};

extern TFormNotsteuerung* FormNotsteuerung;

void registerFormNotsteuerung();
void unregisterFormNotsteuerung();
