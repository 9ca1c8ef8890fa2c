#pragma once
// "Datum und Uhrzeit an CPU Simulation ändern": sets the clock of the controller CPU that runs
// in the simulation to the PC's time or a chosen one (record 101, sent at once). For the 48
// family from 6.6x on it asks for the status once a second and names the PC-time button after
// the radio clock. Made at program start.

#include "online/OnlineWindow.h"

#include <QDateTime>

class QCalendarWidget;
class QLabel;
class QPushButton;
class QTimeEdit;

class TFormSimuUhrzeit : public TOnlineWindow {
    Q_OBJECT
public:
    TFormSimuUhrzeit();

    // Both send buttons: pcZeit for the PC-time button, else "Senden".
    void ButtonSendenClick(bool pcZeit);
    void MonthCalendarClick();

protected:
    void FormShow() override;
    void Tick() override;
    void NeueDaten() override;
    bool NimmtAntworten() const override { return MV6; }
    void HideAlways() override;

private:
    void zeigeJetzt();

    QDateTime Jetzt;
    QDateTime Sollzeit;
    bool MV6 = false;
    int counter = 0;

    QCalendarWidget* MonthCalendar = nullptr;
    QTimeEdit* TimePicker = nullptr;
    QPushButton* ButtonSenden = nullptr;
    QPushButton* ButtonPCZeit = nullptr;
    QPushButton* ButtonBeenden = nullptr;
    QLabel* Panels[4] = {};
};

extern TFormSimuUhrzeit* FormSimuUhrzeit;

void registerFormSimuUhrzeit();
void unregisterFormSimuUhrzeit();
