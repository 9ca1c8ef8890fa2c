#pragma once
// The CPU simulation: the PC plays the field of a controller whose CPU is connected without
// lamps or push buttons. It shows what the CPU drives (lamps, LEDs, display, outputs) and
// reports back in record 113 what a cabinet would: green lamps lit, lamps the user made
// fail, demands, the five inputs and the program chosen.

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
class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class ShapeLight;
class TDrawGrid;
class TShape;

class TFormLifeTest : public TEditorForm, public EditorOpeners::ILiveWindow {
    Q_OBJECT
public:
    enum CEASState : int {
        ceassNone = 0,
        cesasClearError = 1,
        cesasClearErrorSleep = 2,
        cesasSendClearError = 3,
        cesasSendClearErrorSleep = 4,
        cesasSendStart = 5,
        cesasResetState = 6,
    };

    TFormLifeTest();
    ~TFormLifeTest() override;

    void UpdateData(bool start) override;
    void TimerActivateIOTimer();
    void SendCurrentState();
    void ClearErrorAndStart(bool start);
    bool Failures() const;
    // A key of the controller keyboard, with the code it sends.
    void ButtonClick(uint8_t keycode);
    void StoerLoeschenClick();
    void DatumUhrzeitCPUClick();
    void BitBtnAusClick();
    void ProgrammClick(QAction* entry);

    LiveLink::CDState controlDataState() const { return m_ControlDataState; }
    CEASState clearErrorAndStartState() const { return m_ClearErrorAndStart; }
    uint8_t programm() const { return ProgBCD; }
    bool timerActive() const { return TimerActivateIO->isActive(); }
    // The keyboard's start key may be pressed.
    bool startFrei() const;
    // The groups as record 113 reports them, index 0 = group 1.
    std::vector<LiveLink::Gruppe> gruppen() const;
    LifeTestAmpelGruppe* gruppe(int index) const { return m_vecLifeTestAmpelGruppe[size_t(index)].get(); }
    LCDDisplay& display() { return m_LCDDisplay; }
    LCDKeyboard* tastatur() const { return m_LCDKeyboard.get(); }

    QMenu* Programmwahl = nullptr;
    QAction* P[10] = {};
    QAction* DatumUhrzeitCPU = nullptr;
    QAction* StoerLoeschen = nullptr;
    QAction* Lifetestbeenden = nullptr;
    QToolButton* BtnSyn1 = nullptr;
    QToolButton* BtnSyn2 = nullptr;
    QToolButton* BtnSynDCF = nullptr;
    QToolButton* BtnTest = nullptr;
    QToolButton* BtnWeiter = nullptr;
    QPushButton* btnEnd = nullptr;
    QPushButton* BitBtnAus = nullptr;
    QGroupBox* GroupBoxTastatur = nullptr;
    TDrawGrid* Display = nullptr;
    QFrame* PanelTemplate = nullptr;
    TShape* ShapeSyn1 = nullptr;
    TShape* ShapeSyn2 = nullptr;
    TShape* ShapeStoer1 = nullptr;
    TShape* ShapeStoer2 = nullptr;

protected:
    void FormShow() override;
    void FormHide() override;
    // Its close takes nothing over into the data set.
    bool EingabenOffen() override { return false; }
    void FormCloseQuery(bool& CanClose) override;
    void FormKeyDown(int& key) override;

private:
    void DS123Anwenden();
    void DS124Anwenden();
    void DS122Anwenden();
    void AktCaption();
    void BtnDown(QToolButton* button);
    void BtnClick(QToolButton* button);
    uint8_t tastenByte() const;
    void ausgaengeAus();
    void setStartFrei(bool frei);

    std::vector<std::unique_ptr<LifeTestAmpelGruppe>> m_vecLifeTestAmpelGruppe;
    LCDDisplay m_LCDDisplay;
    std::unique_ptr<LCDKeyboard> m_LCDKeyboard;
    int m_TimeoutCounter = 0;
    QString m_orginalCaption;
    QString m_ProgCaption;
    std::array<uint8_t, 24> SignalgruppenTyp{};
    uint8_t ProgBCD = 0;
    LiveLink::CDState m_ControlDataState = LiveLink::cdsNone;
    CEASState m_ClearErrorAndStart = ceassNone;
    std::unique_ptr<ShapeLight> m_pSyn1, m_pSyn2, m_pStoer1, m_pStoer2;
    bool m_bCPUError = false;
    std::unique_ptr<OnlineTicks::ITicker> TimerActivateIO;
};

extern TFormLifeTest* FormLifeTest;

// The panel type of a group type code of record 123: 6 pilot tone, 7 alternating flasher.
LifeTestAmpelGruppe::TAmpelGruppenTyp gruppenTyp(uint8_t code);
// Shows the 160 text bytes of a live record, four rows of 40, and repaints.
void zeigeText(LCDDisplay& display, const uint8_t* text);

void registerFormLifeTest();
void unregisterFormLifeTest();
