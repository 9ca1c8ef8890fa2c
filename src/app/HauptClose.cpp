// Closing the program through its main window: refused while a transfer runs, each open
// editor's edits taken over or dropped as the user says, a changed data set offered for
// saving, then the settings written back, the open windows closed, the timers stopped and the
// settings store saved. When the window is finally destroyed it closes both serial lines and
// aborts a running print job.

#include "app/Haupt.h"
#include "app/PrintDispatch.h"
#include "app/HauptLifecycle.h"
#include "app/Wiederherstellung.h"

#include "dialogs/About.h"
#include "common/AppGlobals.h"
#include "dialogs/EKommentar.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FClear.h"
#include "dialogs/FKey.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/OffeneEingaben.h"
#include "dialogs/Ordner.h"
#include "dialogs/SelStand.h"
#include "common/Settings.h"
#include "model/Database.h"
#include "platform/SettingsLocation.h"

#include <QCloseEvent>
#include <QPrinter>
#include <QSettings>
#include <QTimer>

namespace EO = EditorOpeners;

namespace {

// A window closed at the end: one made at start and held by its global, or one of a later
// area's registered under its key.
struct EndWindow {
    QWidget* (*form)();
    const QString* key;
};

template <typename Form, Form** pointer>
QWidget* global()
{
    return *pointer;
}

// The windows closed before the settings store is saved, in their order. The import window of
// the earlier product's folder, the tool window and the choice list of the plan header are not
// part of this program. Windows of later areas that the closing destroys are closed here: they
// belong to their areas, and the application takes them down with the rest.
const EndWindow kEndWindows[] = {
    {nullptr, &EO::FSchalt},
    {global<TAboutBox, &AboutBox>, nullptr},
    {nullptr, &EO::FDU},
    {nullptr, &EO::FSend},
    {global<TFormKommentar, &FormKommentar>, nullptr},
    {global<TFormKey, &FormKey>, nullptr},
    {nullptr, &EO::FUeberwachen},
    {nullptr, &EO::FMaster},
    {nullptr, &EO::FOnlineAendernGruenzeiten},
    {nullptr, &EO::FOnlineAendernGrueneWelle},
    {nullptr, &EO::FTestAusgang},
    {nullptr, &EO::FProgUeber},
    {nullptr, &EO::FVersLeist},
    {nullptr, &EO::FMelder},
    {nullptr, &EO::FGrnVer},
    {nullptr, &EO::FZwischen},
    {nullptr, &EO::FSignal},
    {global<TFormClear, &FormClear>, nullptr},
    {nullptr, &EO::FDrAktiv},
    {global<TFormGetStandDir, &FormGetStandDir>, nullptr},
    {nullptr, &EO::FEinzelDr},
    {global<TFormOrdner, &FormOrdner>, nullptr},
    {nullptr, &EO::FVerschieben1},
    {nullptr, &EO::FZu12},
    {nullptr, &EO::FZuAnf},
    {nullptr, &EO::FPha_Aut},
    {nullptr, &EO::FAusgang},
    {nullptr, &EO::FDisplayPrint},
    {nullptr, &EO::FDruckIst},
};

QWidget* windowOf(const EndWindow& w)
{
    return w.form ? w.form() : EO::existingWindow(*w.key);
}

} // namespace

void TFormHaupt::closeEvent(QCloseEvent* event)
{
    bool canClose = true;
    FormCloseQuery(canClose);
    if (!canClose) {
        event->ignore();
        return;
    }
    if (!BevorBeenden()) {
        event->ignore();
        return;
    }
    event->accept();
    FormClose();
}

void TFormHaupt::FormCloseQuery(bool& CanClose)
{
    if (IOAktiv) {
        CanClose = false;
        return;
    }
    // An editor's edits are taken over or dropped first, so the save question that follows
    // knows the data set as the user left it.
    if (!OffeneEingabenVorDemEnde()) {
        CanClose = false;
        Ende = false;
        return;
    }
    if (AndersAlles()) {
        switch (TMsgBox::ShowMessageBox(11733, 1006, MbYesNoCancel)) {
        case MsgBoxAnswer::Ja:
            // A save that writes the file ends the program itself, and sets Ende then.
            CanClose = false;
            Ende = false;
            Verlassen = true;
            MDatenSpeichernUnterClick();
            return;
        case MsgBoxAnswer::Nein:
            CanClose = true;
            break;
        default:
            CanClose = false;
            break;
        }
    }
    Ende = CanClose;
}

void TFormHaupt::FormClose()
{
    m_pComPrintDeviceTypeList.reset();
    HauptLifecycle::terminate();
}

void TFormHaupt::MBeendenClick()
{
    bool ok = true;
    FormCloseQuery(ok);
    if (!ok || !BevorBeenden())
        return;
    HauptLifecycle::terminate();
}

bool TFormHaupt::BevorBeenden()
{
    if (!WriteEinstell(Einstellungen.get()))
        HauptLifecycle::meldeEinstellungenNichtGeschrieben(this);
    for (const EndWindow& w : kEndWindows) {
        QWidget* window = windowOf(w);
        if (!window || !window->isVisible())
            continue;
        // A window whose close the user refused keeps the program open as it stands.
        if (!window->close()) {
            Ende = false;
            return false;
        }
    }
    mS250->stop();
    IO->stop();
    TimerPortList->stop();
    TSettings::saveAndDeleteInstance();
    if (!SettingsLocation::finish())
        HauptLifecycle::meldeEinstellungenNichtGeschrieben(this);
    // Ended as the user asked: nothing is left to recover.
    Wiederherstellung::entfernen();
    return true;
}

void TFormHaupt::FormDestroy()
{
    // The windows made on first use belong to their areas, which destroy them.
    LinkPorts.closeAll();
    m_druck->abortRunningJob();
    pDatabase.reset();
}
