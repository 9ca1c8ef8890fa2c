#pragma once
// The emergency control panel: operates a controller of the 48 family from the PC through
// its display, its front keyboard and a row of small group panels showing the lamps and
// LEDs the controller drives.

#include "dialogs/EditorForm.h"
#include "dialogs/LinkWindows.h"
#include "online/LiveLink.h"

#include <QByteArray>

#include <array>
#include <memory>

class QGroupBox;
class QLabel;
class QPushButton;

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

    // One of the 24 group panels as the records left it.
    struct Panel {
        bool sichtbar = true;
        int nummer = 0;     // the number it bears
        uint8_t typ = 0;    // group type code of record 123
        uint8_t leds = 0;   // LED byte of record 122
        uint8_t lampen = 0; // lamp byte of record 122
    };
    const Panel& panel(int index) const { return m_panels[size_t(index)]; }
    uint8_t telegrammNr() const { return m_telegrammNr; }
    const QByteArray& displayText() const { return m_display; }
    bool displayLicht() const { return m_displayLicht; }

    QLabel* Display = nullptr;
    QGroupBox* GroupBoxTastatur = nullptr;
    QGroupBox* GroupBoxLights = nullptr;
    QLabel* PanelTemplate = nullptr;
    QPushButton* BitBtnBeenden = nullptr;
    QPushButton* BitBtnAus = nullptr;

protected:
    void FormShow() override;
    void FormHide() override;
    void FormCloseQuery(bool& CanClose) override;
    void FormKeyDown(int& key) override;

private:
    void DS123Anwenden();
    void DS122Anwenden();
    // The first panel of the record's groups and how many groups are shown.
    int offset() const;
    int count() const;

    std::array<uint8_t, 24> SignalgruppenTyp{};
    std::array<Panel, 24> m_panels{};
    int m_TimeoutCounter = 0;
    QString m_OriginalCaption;
    LiveLink::CDState m_ControlDataState = LiveLink::cdsNone;
    QByteArray m_display;
    bool m_displayLicht = false;
    uint8_t m_telegrammNr = 0;
    std::unique_ptr<OnlineTicks::ITicker> TimerActivateIO;
};

extern TFormNotsteuerung* FormNotsteuerung;

void registerFormNotsteuerung();
void unregisterFormNotsteuerung();
