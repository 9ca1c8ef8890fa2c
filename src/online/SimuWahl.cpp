/*
 * Asks the CPU for record 123 and opens the choice of program only after a fitting answer.
 * FormShow locks the controls and starts the poll; UpdateData moves from start to waiting and
 * hands the record to DS123Anwenden, which unlocks the choice or closes with a message.
 * TimerActivateIO runs alongside and ends the dialog when the answer stays out or the line is
 * lost. The dialog closes only through schliessen, which sets DarfSchliessen for the close query.
 */
#include "online/SimuWahl.h"

#include "common/MessageHook.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/FormTools.h"
#include "dialogs/MainWindowServices.h"
#include "link/ControllerTypeCheck.h"
#include "link/LinkState.h"
#include "model/ControllerTypes.h"
#include "model/ImageConversion.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

TFormSimuWahl* FormSimuWahl = nullptr;

namespace EO = EditorOpeners;

namespace {

// Milliseconds between a refused configuration and the close.
constexpr int kSimuWahlWarten = 400;

// The windows that only capture the controller's printout may stay open during a send.
int offeneMaskenOhneMitschnitt()
{
    IMainWindowServices* services = mainWindowServices();
    if (!services)
        return 0;
    // Three open windows of which two are printout windows count as 1, which ButtonOKClick still
    // lets pass.
    int n = services->OffeneFenster();
    for (const QString* key : {&EO::FDruckIst, &EO::FDisplayPrint, &EO::FDruckIstAuswerten}) {
        if (services->windowEntryVisible(*key))
            --n;
    }
    return n;
}

} // namespace

TFormSimuWahl::TFormSimuWahl() : TEditorForm(EO::FSimuWahl, Announce::Open)
{
    setObjectName(QStringLiteral("FormSimuWahl"));
    setWindowTitle(QStringLiteral("Abfrage Simulation"));
    setClientSize(316, 150);
    LiveLink::fensterStil(this, true);

    GroupBoxWahl = new QGroupBox(QStringLiteral("Welches Programm soll simuliert werden ?"), this);
    GroupBoxWahl->setObjectName(QStringLiteral("GroupBoxWahl"));
    GroupBoxWahl->setGeometry(8, 8, 300, 92);
    RadioButtonErstellt = new QRadioButton(QStringLiteral("erstelltes Programm"), GroupBoxWahl);
    RadioButtonErstellt->setObjectName(QStringLiteral("RadioButtonErstellt"));
    RadioButtonErstellt->setGeometry(12, 26, 282, 22);
    RadioButtonVorhanden = new QRadioButton(QStringLiteral("vorhandenes Programm in Simulations CPU"), GroupBoxWahl);
    RadioButtonVorhanden->setObjectName(QStringLiteral("RadioButtonVorhanden"));
    RadioButtonVorhanden->setGeometry(12, 56, 282, 22);

    ButtonAbbruch = editorButton(this, "ButtonAbbruch", QStringLiteral("Abbrechen"), QRect(78, 112, 100, 28));
    ButtonOK = editorButton(this, "ButtonOK", QStringLiteral("OK"), QRect(198, 112, 100, 28));
    connect(ButtonAbbruch, &QPushButton::clicked, this, [this] { ButtonAbbruchClick(); });
    connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });

    TimerActivateIO = LiveLink::takt(this, [this] { TimerActivateIOTimer(); });
    routeKeys();
}

TFormSimuWahl::~TFormSimuWahl()
{
    // The global is cleared only if it points to this dialog, so destroying another instance
    // leaves it alone.
    if (FormSimuWahl == this)
        FormSimuWahl = nullptr;
}

void TFormSimuWahl::waehlbar(bool on)
{
    ButtonOK->setEnabled(on);
    // The edited program can only be chosen while the transfer commands are there to send it.
    const bool senden = on && EO::has(EO::SpeedButtonSenden);
    RadioButtonErstellt->setEnabled(senden);
    RadioButtonVorhanden->setEnabled(on);
    // The edited program is preselected on show; without the send command the choice must move, or
    // OK would act on a disabled option.
    if (on && !senden)
        RadioButtonVorhanden->setChecked(true);
}

void TFormSimuWahl::FormShow()
{
    AD_to_Steu();
    // Locked until record 123 has been checked, so OK cannot run on an unknown CPU.
    waehlbar(false);
    DS123Da = false;
    RadioButtonErstellt->setChecked(true);
    DarfSchliessen = false;
    m_ControlDataState = LiveLink::cdsNone;
    LiveLink::empfangNeu();
    TimerActivateIO->start();
    // With the port closed this returns at once and the state stays cdsNone; the first timer tick
    // then closes the dialog.
    UpdateData(true);
    m_TimeoutCounter = 0;
}

void TFormSimuWahl::FormHide()
{
    TimerActivateIO->stop();
    // Null until a configuration has been refused. Stopping it drops a report still waiting when
    // the user cancels first.
    if (m_warten)
        m_warten->stop();
    RadioButtonErstellt->setChecked(true);
    RadioButtonErstellt->update();
    RadioButtonVorhanden->update();
}

void TFormSimuWahl::FormCloseQuery(bool& CanClose)
{
    // The permission is used up by one query, so a close by the title bar is refused unless
    // schliessen has just allowed it.
    CanClose = DarfSchliessen;
    DarfSchliessen = false;
}

void TFormSimuWahl::FormKeyDown(int& key) { HelpF1(key); }

void TFormSimuWahl::UpdateData(bool start)
{
    if (!LiveLink::portOffen())
        return;
    if (start)
        m_ControlDataState = LiveLink::cdsStart;
    switch (m_ControlDataState) {
    case LiveLink::cdsStart:
        PollDaten(123);
        DS123Da = false;
        m_ControlDataState = LiveLink::cdsWait123;
        return;
    case LiveLink::cdsWait123:
        // Called again before the answer is there, it just keeps waiting; the timer limits how
        // long.
        if (!DS123Da)
            return;
        DS123Da = false;
        DS123Anwenden();
        m_ControlDataState = LiveLink::cdsNone;
        return;
    case LiveLink::cdsNone:
    case LiveLink::cdsPoll124:
    case LiveLink::cdsWait124:
    case LiveLink::cdsRunning:
        return;
    }
}

void TFormSimuWahl::DS123Anwenden()
{
    const uint8_t* d = LiveLink::daten();
    // The type byte is offset by 46 and kept signed: 48 gives 2, 45 gives -1. It is stored before
    // the checks, so a refused CPU sets it too.
    STEU_TYP = int8_t(d[0] - 46);
    if (d[1] == 0) {
        schliessenNachWarten([] { TMsgBox::ShowMessageBox(10600, 10601, MbOk); });
        return;
    }
    if (!AnTypOk()) {
        schliessenNachWarten([] { MeldeFalscherTyp(); });
        return;
    }
    waehlbar(true);
}

void TFormSimuWahl::schliessenNachWarten(std::function<void()> meldung)
{
    // Stopped first, or the timeout could close the dialog with its own message during the wait.
    TimerActivateIO->stop();
    // The pump keeps running while the dialog waits; the poll is answered already.
    m_warten = LiveLink::einmal(this, kSimuWahlWarten, [this, meldung = std::move(meldung)] {
        // Closing before reporting keeps the message from appearing over the dialog.
        schliessen();
        meldung();
    });
    m_warten->start();
}

void TFormSimuWahl::schliessen()
{
    DarfSchliessen = true;
    close();
}

void TFormSimuWahl::TimerActivateIOTimer()
{
    // A line that has gone answers no more: the wait for record 123 ends as on a silent CPU,
    // and so does the choice it offers once answered, since nothing chosen could run.
    if (!isVisible())
        return;
    const bool ohneLeitung = !LiveLink::portOffen();
    if (m_ControlDataState == LiveLink::cdsNone && !ohneLeitung)
        m_TimeoutCounter = 0;
    else
        ++m_TimeoutCounter;
    // While record 123 is awaited, ticks one to four pass and the fifth closes; a lost line closes
    // on the first tick.
    if (m_TimeoutCounter <= 4 && !ohneLeitung)
        return;
    TimerActivateIO->stop();
    schliessen();
    TMsgBox::ShowMessageBox(13701, 1004, MbOk | MbIconError);
}

void TFormSimuWahl::ButtonOKClick()
{
    if (RadioButtonVorhanden->isChecked()) {
        if (QWidget* simulation = EO::window(EO::FLifeTest))
            EO::showInFront(simulation);
    } else if (offeneMaskenOhneMitschnitt() > 1) {
        // More than one counted window blocks the send; nothing is transferred and SimuRufen stays
        // as it was.
        schliessen();
        TMsgBox::ShowMessageBox(13700, 1004, MbOk | MbIconError);
    } else {
        EO::run(EO::SpeedButtonSenden);
        SimuRufen = true;
    }
    schliessen();
}

void TFormSimuWahl::ButtonAbbruchClick() { schliessen(); }

void registerFormSimuWahl() { LiveLink::anmelden(EO::FSimuWahl, FormSimuWahl); }

void unregisterFormSimuWahl() { LiveLink::abmelden(EO::FSimuWahl, FormSimuWahl); }
