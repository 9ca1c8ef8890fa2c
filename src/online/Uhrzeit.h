#pragma once
// "Datum / Uhrzeit ändern": sets the connected controller's date and time to a picked one or
// to the PC's. A controller of the 48 family from 6.6x on is asked for its status once a
// second and takes record 101 at once; the others get it through request 5300, after which
// the link destroys the window. Made on first use.

#include "dialogs/LinkWindows.h"
#include "online/OnlineWindow.h"

#include <QByteArray>
#include <QDateTime>

class QDateEdit;
class QLabel;
class QPushButton;
class QTimeEdit;
class TShape;

// The 17 characters of record 101 for a date-time: "dd.mm.yy hh:mm:ss".
QByteArray DateTimeSteuer(const QDateTime& dateTime);
// The time source the controller's status reports for the PC-time button: its radio clock
// is there, its data can be shown and it has set the clock.
bool FunkuhrZeitGueltig();

class TFormUhrzeit : public TOnlineWindow, public EditorOpeners::ILinkClock {
    Q_OBJECT
public:
    TFormUhrzeit();

    // ILinkClock
    QByteArray GetDU() override { return du; }
    void MeldeFaTyp() override;

    // Handlers, also for tests: pcZeit for the PC-time button, else "OK".
    void ButtonPCZeitClick(bool pcZeit);
    void ButtonAbbruch1Click();
    void DatePickerChange(bool vomDatum);

    // The PC's clock; tests fix it.
    static void setUhr(std::function<QDateTime()> uhr);
    static QDateTime jetzt();

protected:
    void FormShow() override;
    void Tick() override;
    void NeueDaten() override;

private:
    void zeige(const QDateTime& wert);

    QDateTime TempDatumZeit;
    QDateTime EingabeDatumZeit;
    QByteArray du;
    int counter = 0;
    bool MV6 = false;

    QDateEdit* DatePicker = nullptr;
    QTimeEdit* TimePicker = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonAbbruch1 = nullptr;
    QPushButton* ButtonPCZeit = nullptr;
    QPushButton* ButtonAbbruch2 = nullptr;
    TShape* ShapeUeb = nullptr;
    // Shown while the controller line is closed.
    QLabel* LabelVerbindung = nullptr;
};

extern TFormUhrzeit* FormUhrzeit;

void registerFormUhrzeit();
void unregisterFormUhrzeit();
