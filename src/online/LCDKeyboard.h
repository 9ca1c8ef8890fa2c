#pragma once
// The controller's front-panel keyboard made of the designed buttons of one group box: a press
// becomes the controller's one-byte key code, with Shift (+64) and Strg (+128) folded in, and
// goes to the owner through the key event. A modifier applies to one key press only. Two keys
// also send a code when they are let go.

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>

class QGroupBox;
class QWidget;

class LCDKeyboard : public QObject {
    Q_OBJECT
public:
    enum TastenCode {
        tcNone = 0, tcF1, tcF2, tcF3, tcF4, tcF5, tcLicht, tcLSAEin, tcLSAAus, tcStoerungLoeschen, tcStart,
        tcProg, tcUhr, tcDCF, tcExtern, tcNotProg, tcBlinken, tcHandBetrieb, tcHandTaster, tcAlleAnf,
        tcMaxGruen, tcDisplayLinks, tcMenue, tcDisplayRechts, tcBtnUp, tcBtnLinks, tcBtnOk, tcBtnRechts,
        tcBtnUnten, tcShift, tcCtrl
    };
    using NotifyEvent = std::function<void(LCDKeyboard* sender)>;

    LCDKeyboard();
    ~LCDKeyboard() override;

    void InitKeyboard(QWidget* keyboardGroup);
    void setOnBtnClickEvent(NotifyEvent event) { m_OnBtnClickEvent = std::move(event); }
    const NotifyEvent& getOnBtnClickEvent() const { return m_OnBtnClickEvent; }
    void setOnToggleClick(NotifyEvent event) { m_onToggleClick = std::move(event); }

    static TastenCode getTastenCode(const QWidget* control);
    QWidget* getControl(const QString& name) const;
    void pushSpeedButton(const QString& name, bool down);
    void UpdateCtrlShiftState();

    // The code of the last press or release, read by the owner inside the key event.
    uint8_t keycode() const { return m_Keycode; }
    bool shiftPressed() const { return m_btnClickShiftPressed; }
    bool controlPressed() const { return m_btnClickControlPressed; }

    // The code a key sends when pressed, without modifiers; 0 for the modifiers and tcNone.
    static uint8_t pressCode(TastenCode key);
    // The code a key sends when let go; 0 for the keys that send nothing then.
    static uint8_t releaseCode(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ButtonDown(QObject* sender);
    void ButtonUp(QObject* sender);
    void SpeedButtonToggleClick(QObject* sender);
    bool held(const QString& name) const;
    void raise(const NotifyEvent& event);

    uint8_t m_Keycode = 0;
    QPointer<QWidget> m_KeyboardGroup;
    NotifyEvent m_OnBtnClickEvent;
    NotifyEvent m_onToggleClick;
    bool m_btnClickShiftPressed = false;
    bool m_btnClickControlPressed = false;
    QPointer<QObject> m_btnClickControl;
};

// The group box "Tastatur" with the 30 keys as both owning windows design it.
QGroupBox* designKeyboard(QWidget* parent);
