// The openers of the data editors and settings dialogs, the short lock of the main window
// while an editor comes up, and the window-list entries, tool buttons and menu entries bound
// to the openers.

#include "app/Haupt.h"
#include "app/HauptOpenersShared.h"
#include "app/OpenedInFront.h"
#include "widgets/Mnemonics.h"
#include "app/TreeIcons.h"

#include "common/AppGlobals.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FMessageBox.h"
#include "common/FormHooks.h"
#include "checks/PlanPointChecks.h"
#include "model/ControllerTypes.h"
#include "text/Texts.h"

#include <QAction>
#include <QDialog>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidgetItem>
#include <QTreeWidgetItemIterator>

namespace EO = EditorOpeners;
using HauptOpeners::ShowWay;
using HauptOpeners::openWindow;

namespace HauptOpeners {

// Gives the one answer used when a window is missing or cannot be used as the opener needs it. It
// changes no state, so a caller has to return by itself afterwards.
void sayNotAvailable()
{
    TMsgBox::ShowMessageBox(14950, 1001, MbIconInformation);
}

// Runs in three stages: ask whether the key is known, fetch the window, then show it in the way
// chosen. Null comes back after the message has been shown, so a caller must not report the
// failure a second time. A new opener that needs nothing set on its window beforehand can be a
// single call to this.
QWidget* openWindow(TFormHaupt& main, const QString& key, ShowWay way)
{
    // Tested before any lock, so a command without a window answers with the message and the main
    // window stays usable throughout.
    if (!EO::has(key)) {
        sayNotAvailable();
        return nullptr;
    }
    // This way locks before the window is fetched, so the lock also covers the time the fetching
    // takes. Should the fetch then fail, nothing has to be undone here: the timer started by
    // DisHaupt enables the main window again.
    if (way == ShowWay::DisHauptOnly)
        main.DisHaupt();
    // A known key can still yield no window, so the result gets its own test before it is used.
    QWidget* w = EO::window(key);
    if (!w) {
        sayNotAvailable();
        return nullptr;
    }
    switch (way) {
    // The usual order is normal state first, then the lock, then the showing. The 300 ms of the
    // lock therefore start right before the window comes up and are not used up by fetching it.
    case ShowWay::Common:
        EO::setNormal(w);
        main.DisHaupt();
        EO::showInFront(w);
        break;
    // Both ways end in the plain showing without setNormal. They differ in the lock, which
    // DisHauptOnly has already set above and ShowOnly leaves out.
    case ShowWay::DisHauptOnly:
    case ShowWay::ShowOnly:
        EO::showInFront(w);
        break;
    // The reverse order of Common and without the lock, so the main window takes input the whole
    // time.
    case ShowWay::ShowThenNormal:
        EO::showInFront(w);
        EO::setNormal(w);
        break;
    }
    return w;
}

} // namespace HauptOpeners

namespace {

// A window-list entry, the key of its window and the opener that brings the window back.
struct WindowListEntry {
    // A pointer to member, not to an action: the table is a constant outside the class and is
    // resolved against the main window at hand with this->*.
    QAction* TFormHaupt::*entry;
    // The address of the key, not a copy. Building the table therefore does not read the string,
    // and it does not matter whether the key has been initialised by then; it is read when a row
    // is used.
    const QString* key;
    // Takes no arguments and returns nothing, so whoever calls it through the table cannot learn
    // whether a window really came up.
    void (TFormHaupt::*opener)();
};

// One row serves five places: the click on the entry, its visibility while the window is open, its
// enabled state, the lookup of the entry and the opening by key. Keep the keys distinct, because
// OpenByKey and windowListEntry stop at the first match. Names do not have to agree within a row:
// FOEPNV goes with the key MOEPNV, and FSimulationmitCPUNotsteuerung with
// FSettingsSimulationClick.
const WindowListEntry kWindowList[] = {
    {&TFormHaupt::FStamm, &EO::FStamm, &TFormHaupt::FStammClick},
    {&TFormHaupt::FGrMax, &EO::FGrMax, &TFormHaupt::FGrMaxClick},
    {&TFormHaupt::FProgrammfreigabe, &EO::FProgrammfreigabe, &TFormHaupt::FProgrammfreigabeClick},
    {&TFormHaupt::FErwProgFrei, &EO::FErwProgFrei, &TFormHaupt::FErwProgFreiClick},
    {&TFormHaupt::FZwang, &EO::FZwang, &TFormHaupt::FZwangClick},
    {&TFormHaupt::FAktiveGruppen, &EO::FAktiveGruppen, &TFormHaupt::FAktiveGruppenClick},
    {&TFormHaupt::FEinSchritt, &EO::FEinSchritt, &TFormHaupt::FEinSchrittClick},
    {&TFormHaupt::FAus1Schritt, &EO::FAus1Schritt, &TFormHaupt::FAus1SchrittClick},
    {&TFormHaupt::FEinProg, &EO::FEinProg, &TFormHaupt::FEinProgClick},
    {&TFormHaupt::FAus1Prog, &EO::FAus1Prog, &TFormHaupt::FAus1ProgClick},
    {&TFormHaupt::FAus2Schritt, &EO::FAus2Schritt, &TFormHaupt::FAus2SchrittClick},
    {&TFormHaupt::FAus2Prog, &EO::FAus2Prog, &TFormHaupt::FAus2ProgClick},
    {&TFormHaupt::FGrnVer, &EO::FGrnVer, &TFormHaupt::FGrnVerClick},
    {&TFormHaupt::FBerechnen, &EO::FBerechnen, &TFormHaupt::FBerechnenClick},
    {&TFormHaupt::FZwischen, &EO::FZwischen, &TFormHaupt::FZwischenClick},
    {&TFormHaupt::FPha_Aut, &EO::FPha_Aut, &TFormHaupt::FPha_AutClick},
    {&TFormHaupt::FPhasenplan, &EO::FPhasenplan, &TFormHaupt::FPhasenplanClick},
    {&TFormHaupt::FUeberwachung, &EO::FUeberwachung, &TFormHaupt::FUeberwachungClick},
    {&TFormHaupt::FUeberwachungKSL12, &EO::FUeberwachungKSL12, &TFormHaupt::FUeberwachungKSL12Click},
    {&TFormHaupt::FRotUeber, &EO::FRotUeber, &TFormHaupt::FRotUeberClick},
    {&TFormHaupt::FSchalt, &EO::FSchalt, &TFormHaupt::FSchaltClick},
    {&TFormHaupt::FSchaltErw, &EO::FSchaltErw, &TFormHaupt::FSchaltErwClick},
    {&TFormHaupt::FFeierTage, &EO::FFeierTage, &TFormHaupt::FFeierTageClick},
    {&TFormHaupt::FSonderPlan, &EO::FSonderPlan, &TFormHaupt::FSonderPlanClick},
    {&TFormHaupt::FSignal, &EO::FSignal, &TFormHaupt::FSignalClick},
    {&TFormHaupt::FKommentar, &EO::FKommentar, &TFormHaupt::FKommentarClick},
    {&TFormHaupt::FVersLeist, &EO::FVersLeist, &TFormHaupt::FVersLeistClick},
    {&TFormHaupt::FAllgemein, &EO::FAllgemein, &TFormHaupt::FAllgemeinClick},
    {&TFormHaupt::FDatenablage, &EO::FDatenablage, &TFormHaupt::FDatenablageClick},
    {&TFormHaupt::FEinstellAllg, &EO::FEinstellAllg, &TFormHaupt::FEinstellAllgClick},
    {&TFormHaupt::FEinstellDruck, &EO::FEinstellDruck, &TFormHaupt::FEinstellDruckClick},
    {&TFormHaupt::FBenutzerdaten, &EO::FBenutzerdaten, &TFormHaupt::FBenutzerdatenClick},
    {&TFormHaupt::FAnlagenfunktionen, &EO::FAnlagenfunktionen, &TFormHaupt::FAnlagenfunktionenClick},
    {&TFormHaupt::FSynEin, &EO::FSynEin, &TFormHaupt::FSynEinClick},
    {&TFormHaupt::FFunkuhr, &EO::FFunkuhr, &TFormHaupt::FFunkuhrClick},
    {&TFormHaupt::FFunkuhrProtokoll, &EO::FFunkuhrProtokoll, &TFormHaupt::FFunkuhrProtokollClick},
    {&TFormHaupt::FAutoUmlauf, &EO::FAutoUmlauf, &TFormHaupt::FAutoUmlaufClick},
    {&TFormHaupt::FSimulationmitCPUNotsteuerung, &EO::FSimulationmitCPUNotsteuerung,
     &TFormHaupt::FSettingsSimulationClick},
    {&TFormHaupt::FEinstellStamm, &EO::FEinstellStamm, &TFormHaupt::FEinstellStammClick},
    {&TFormHaupt::FZuAnf, &EO::FZuAnf, &TFormHaupt::FZuAnfClick},
    {&TFormHaupt::FPWD, &EO::FPWD, &TFormHaupt::FPWDClick},
    {&TFormHaupt::FPwD_VTR, &EO::FPwD_VTR, &TFormHaupt::FPwD_VTRClick},
    {&TFormHaupt::FDvAb, &EO::FDvAb, &TFormHaupt::FDvAbClick},
    {&TFormHaupt::MGruenBlinken, &EO::MGruenBlinken, &TFormHaupt::MGruenBlinkenClick},
    {&TFormHaupt::FAusgang, &EO::FAusgang, &TFormHaupt::FAusgangClick},
    {&TFormHaupt::FDU, &EO::FDU, &TFormHaupt::FDUClick},
    {&TFormHaupt::FMaster, &EO::FMaster, &TFormHaupt::FMasterClick},
    {&TFormHaupt::FSend, &EO::FSend, &TFormHaupt::FSendClick},
    {&TFormHaupt::FTestAusgang, &EO::FTestAusgang, &TFormHaupt::FTestAusgangClick},
    {&TFormHaupt::FProgUeber, &EO::FProgUeber, &TFormHaupt::FProgUeberClick},
    {&TFormHaupt::FSignalsicherungPruefen, &EO::FSignalsicherungPruefen, &TFormHaupt::FSignalsicherungPruefenClick},
    {&TFormHaupt::FNotSteuerung, &EO::FNotSteuerung, &TFormHaupt::FNotSteuerungClick},
    {&TFormHaupt::FSimuWahl, &EO::FSimuWahl, &TFormHaupt::FSimuWahlClick},
    {&TFormHaupt::FLifeTest, &EO::FLifeTest, &TFormHaupt::FLifeTestClick},
    {&TFormHaupt::FDruckIst, &EO::FDruckIst, &TFormHaupt::FDruckIstClick},
    {&TFormHaupt::FDisplayPrint, &EO::FDisplayPrint, &TFormHaupt::FDisplayPrintClick},
    {&TFormHaupt::FMelder, &EO::FMelder, &TFormHaupt::FMelderClick},
    {&TFormHaupt::FVorgespAnf, &EO::FVorgespAnf, &TFormHaupt::FVorgespAnfClick},
    {&TFormHaupt::FAbout, &EO::FAbout, &TFormHaupt::AboutClick},
    {&TFormHaupt::FLageplan, &EO::FLageplan, &TFormHaupt::FLageplanClick},
    {&TFormHaupt::MSignalgeberausstattung, &EO::MSignalgeberausstattung, &TFormHaupt::MSignalgeberausstattungClick},
    {&TFormHaupt::FPWDE, &EO::FPWDE, &TFormHaupt::FPWDEClick},
    {&TFormHaupt::FAllrotVorrang, &EO::FAllrotVorrang, &TFormHaupt::FAllrotVorrangClick},
    {&TFormHaupt::FVerknuepfteAnforderungenbeiGruenloeschen, &EO::FVerknuepfteAnforderungenbeiGruenloeschen,
     &TFormHaupt::FVerknuepfteAnforderungenbeiGruenloeschenClick},
    {&TFormHaupt::FDaueranforderungenSetzen, &EO::FDaueranforderungenSetzen,
     &TFormHaupt::FDaueranforderungenSetzenClick},
    {&TFormHaupt::FMaxGruenschaltenDehnpunkt1, &EO::FMaxGruenschaltenDehnpunkt1,
     &TFormHaupt::FMaxGruenschaltenDehnpunkt1Click},
    {&TFormHaupt::FMaxGruenschaltenDehnpunkt2, &EO::FMaxGruenschaltenDehnpunkt2,
     &TFormHaupt::FMaxGruenschaltenDehnpunkt2Click},
    {&TFormHaupt::FMeldereingaengesetzen, &EO::FMeldereingaengesetzen, &TFormHaupt::FMeldereingaengesetzenClick},
    {&TFormHaupt::FAnforderungenUnterdruecken, &EO::FAnforderungenUnterdruecken,
     &TFormHaupt::FAnforderungenUnterdrueckenClick},
    {&TFormHaupt::FVerschieben1, &EO::FVerschieben1, &TFormHaupt::FVerschieben1Click},
    {&TFormHaupt::FVerschieben2, &EO::FVerschieben2, &TFormHaupt::FVerschieben2Click},
    {&TFormHaupt::FZu12, &EO::FZu12, &TFormHaupt::FZu12Click},
    {&TFormHaupt::FZuordnungUebergangsProgs, &EO::FZuordnungUebergangsProgs,
     &TFormHaupt::FZuordnungUebergangsProgsClick},
    {&TFormHaupt::FUebergangsprogramme, &EO::FUebergangsprogramme, &TFormHaupt::FUebergangsprogrammeClick},
    {&TFormHaupt::FSignalsicherungPruefenAuswerten, &EO::FSignalsicherungPruefenAuswerten,
     &TFormHaupt::FSignalsicherungPruefenAuswertenClick},
    {&TFormHaupt::FOnlineAendernGruenzeiten, &EO::FOnlineAendernGruenzeiten,
     &TFormHaupt::FOnlineAendernGruenzeitenClick},
    {&TFormHaupt::FOnlineAendernGrueneWelle, &EO::FOnlineAendernGrueneWelle,
     &TFormHaupt::FOnlineAendernGrueneWelleClick},
    {&TFormHaupt::FSimuUhr, &EO::FSimuUhr, &TFormHaupt::FSimuUhrClick},
    {&TFormHaupt::FDruckIstAuswerten, &EO::FDruckIstAuswerten, &TFormHaupt::FDruckIstAuswertenClick},
    {&TFormHaupt::FFehlerHinweise, &EO::FFehlerHinweise, &TFormHaupt::FFehlerHinweiseClick},
    {&TFormHaupt::FParameterlistenBezeichnungen, &EO::FParameterlistenBezeichnungen,
     &TFormHaupt::FParameterlistenBezeichnungenClick},
    {&TFormHaupt::FParameterlistenDehnzeit1, &EO::FParameterlistenDehnzeit1, &TFormHaupt::FParameterlistenDehnzeit1Click},
    {&TFormHaupt::FParameterlistenDehnzeit2, &EO::FParameterlistenDehnzeit2, &TFormHaupt::FParameterlistenDehnzeit2Click},
    {&TFormHaupt::FParameterlistenOptionen, &EO::FParameterlistenOptionen, &TFormHaupt::FParameterlistenOptionenClick},
    {&TFormHaupt::FOEPNV, &EO::MOEPNV, &TFormHaupt::SpeedButtonOEPNVClick},
    {&TFormHaupt::FTools, &EO::FTools, &TFormHaupt::FToolsClick},
    // The monitoring switches are windows of the access-code dialog's, reached through its hooks.
    {&TFormHaupt::FUeberwachen, &EO::FUeberwachen, &TFormHaupt::FUeberwachenClick},
};

// Asks for an installed hook instead of a registered key. The choice between the two hooks must
// stay the same as in FUeberwachenClick, otherwise an entry could be enabled whose click finds
// nothing to run. The answer depends on the controller type at the moment of the call, so it has
// to be asked again after the type changes.
bool monitoringAvailable()
{
    return FormHooks::installed(Ist_KSL48A() ? FormHooks::Hook::OpenUeberwKSL48 : FormHooks::Hook::OpenUeberw);
}

// A tool button, whether what it opens is there, and its opener.
struct ToolButton {
    // The button is connected without a null test, so a row here must name one, unlike the rows of
    // CommandControl.
    QToolButton* TFormHaupt::*button;
    // A plain function pointer, which the lambdas of the table convert to because they capture
    // nothing. It is called anew each time the states are set, so the answer is not frozen at
    // start.
    bool (*available)();
    void (TFormHaupt::*opener)();
};

// The condition belongs to what the button finally opens, which its name need not tell:
// SpeedButtonDruckdaten depends on FDisplayPrint, SpeedButtonKopplung on FMaster. SpeedButtonUeber
// depends on the monitoring hook, although its opener asks for the access code first.
const ToolButton kToolButtons[] = {
    {&TFormHaupt::SpeedButtonNotsteuerung, [] { return EO::has(EO::FNotSteuerung); },
     &TFormHaupt::SpeedButtonNotsteuerungClick},
    {&TFormHaupt::SpeedButtonSimu, [] { return EO::has(EO::FSimuWahl); }, &TFormHaupt::SpeedButtonSimuClick},
    {&TFormHaupt::SpeedButtonUeber, monitoringAvailable, &TFormHaupt::SpeedButtonUeberClick},
    {&TFormHaupt::SpeedButtonDruckIst, [] { return EO::has(EO::FDruckIst); }, &TFormHaupt::SpeedButtonDruckIstClick},
    {&TFormHaupt::SpeedButtonDruckdaten, [] { return EO::has(EO::FDisplayPrint); },
     &TFormHaupt::FDruckIstDruckdatenClick},
    {&TFormHaupt::SpeedButtonKopplung, [] { return EO::has(EO::FMaster); }, &TFormHaupt::SpeedButtonKopplungClick},
    {&TFormHaupt::SpeedButtonOEPNV, [] { return EO::has(EO::MOEPNV); }, &TFormHaupt::SpeedButtonOEPNVClick},
};

// A command of the File menu or the toolbox that a later area registers as an action; its
// tool button and menu entry run it.
struct CommandControl {
    // May be null, as may the entry below: SpeedButtonSenden has no menu entry and MEmailVersenden
    // has no button. Both members have to be tested before they are used with ->*.
    QToolButton* TFormHaupt::*button;
    QAction* TFormHaupt::*entry;
    const QString* key;
};

// These commands go straight to EO::run with their key and not through an opener of the main
// window, so they get neither the lock nor a window-list entry from this table.
const CommandControl kCommandControls[] = {
    {&TFormHaupt::SpeedButtonNeu, &TFormHaupt::MNeuesProgramm, &EO::MNeuesProgramm},
    {&TFormHaupt::SpeedButtonLaden, &TFormHaupt::MDatenLaden, &EO::MDatenLaden},
    {&TFormHaupt::SpeedButtonSave, &TFormHaupt::MDatenSpeichern, &EO::MDatenSpeichern},
    {&TFormHaupt::SpeedButtonSaveAs, &TFormHaupt::MDatenSpeichernUnter, &EO::MDatenSpeichernUnter},
    {nullptr, &TFormHaupt::MMorvanedatenerstellen, &EO::MMorvanedatenerstellen},
    {nullptr, &TFormHaupt::MEmailVersenden, &EO::MEmailVersenden},
    {&TFormHaupt::SpeedButtonSenden, nullptr, &EO::SpeedButtonSenden},
    {&TFormHaupt::SpeedButtonEmpfangen, nullptr, &EO::SpeedButtonEmpfangen},
    {&TFormHaupt::SpeedButtonAus, nullptr, &EO::SpeedButtonAus},
};

// A node whose window is missing shows the disabled picture like every disabled node.
void showDisabled(QTreeWidgetItem* node, const QList<QIcon>* images)
{
    // Works in one direction: nothing here enables the node again or restores its picture.
    // Whatever sets the normal state of the tree has to run before this.
    node->setDisabled(true);
    TreeIcons::setImage(node, IndIcons[28], images);
    // The selected picture is set to the same icon, so that selecting the node does not bring back
    // the picture of an enabled one.
    node->setData(0, TreeIcons::SelectedIndexRole, IndIcons[28]);
}

} // namespace

// Wires the tables to the widgets and hooks the main window into the window registry. The timer
// and all actions and buttons named in the tables must exist by now, since they are dereferenced
// here. Call it once: a connection to a lambda is added each time, so after a second call one
// click would run its opener twice.
void TFormHaupt::connectOpeners()
{
    // This connection ends the lock of DisHaupt. Without it the main window would stay disabled
    // after the first editor was opened.
    connect(TimerEnHaupt, &QTimer::timeout, this, [this] { TimerEnHauptTimer(); });
    for (const WindowListEntry& e : kWindowList) {
        // Copied so that the lambda holds the member pointer itself; the loop variable is gone
        // when the signal arrives.
        auto opener = e.opener;
        // In this->*e.entry the dot binds tighter, so no parentheses are needed. The call of the
        // opener does need them, because the call would otherwise be applied to opener before ->*.
        connect(this->*e.entry, &QAction::triggered, this, [this, opener] { (this->*opener)(); });
    }
    for (const ToolButton& t : kToolButtons) {
        auto opener = t.opener;
        connect(this->*t.button, &QToolButton::clicked, this, [this, opener] { (this->*opener)(); });
    }
    // MOEPNV and About are menu actions of their own beside the window-list entries FOEPNV and
    // FAbout. They run the same openers but stand in no table, so their connection here and their
    // enabled state in SetOpenerStates are kept by hand.
    connect(MOEPNV, &QAction::triggered, this, [this] { SpeedButtonOEPNVClick(); });
    connect(About, &QAction::triggered, this, [this] { AboutClick(); });
    for (const CommandControl& c : kCommandControls) {
        // Only the pointer is captured. It refers to the key object itself, not to the table row
        // or the loop variable, and is followed when the command runs.
        const QString* key = c.key;
        if (c.button)
            connect(this->*c.button, &QToolButton::clicked, this, [key] { EO::run(*key); });
        if (c.entry)
            connect(this->*c.entry, &QAction::triggered, this, [key] { EO::run(*key); });
    }
    // Requests by key are handed to OpenByKey, so a window asked for elsewhere gets the same
    // checks and the same lock as one opened from the menu. This callback and the next one hold a
    // plain this, so they must not be called once the main window is destroyed.
    EO::setRoute([this](const QString& key) { return OpenByKey(key); });
    EO::setOpenObserver([this](const QString& key, bool open) { WindowOpenChanged(key, open); });
    auto* inFront = new TOpenedInFront(this);
    EO::setFrontObserver([inFront](QWidget* w) {
        // Each opening: a window may have set its captions anew while it was shown.
        giveWindowMnemonics(w);
        // Comes after the mnemonics, so the captions are complete when the window is passed on.
        inFront->opened(w);
    });
}

// Keeps the window list in step with the windows: an entry is visible while its window is open and
// hidden once it has closed.
void TFormHaupt::WindowOpenChanged(const QString& key, bool open)
{
    // Windows hidden on the way out leave the main window alone.
    if (!open && Ende)
        return;
    // Runs through the whole table without stopping at a match, so every entry that shares the key
    // would follow. A key without a row changes no entry.
    for (const WindowListEntry& e : kWindowList) {
        if (*e.key == key)
            (this->*e.entry)->setVisible(open);
    }
    // Reached for keys without a row as well, so the status is also refreshed for windows that do
    // not appear in the list.
    SetECStatus();
}

// Gives the action of the window list, or null for a key without a row. For EO::MOEPNV this is
// FOEPNV, not the menu action called MOEPNV.
QAction* TFormHaupt::windowListEntry(const QString& key) const
{
    for (const WindowListEntry& e : kWindowList) {
        if (*e.key == key)
            return this->*e.entry;
    }
    return nullptr;
}

// The window list comes first, so a key with a row takes the opener with its preparation.
// EO::FBerechnen, for example, runs FBerechnenClick and with it the check of the speeds, instead
// of opening the window directly.
bool TFormHaupt::OpenByKey(const QString& key)
{
    for (const WindowListEntry& e : kWindowList) {
        if (*e.key == key) {
            (this->*e.opener)();
            // True means that the opener was run. It may have shown no more than a message, for
            // instance when its window is missing.
            return true;
        }
    }
    // Keys without a row, such as MDatenLaden, are commands or windows without a list entry; here
    // the result of the registry is passed on.
    return EO::run(key);
}

// Has to run after the code that sets the general enable states. For tree nodes, tool buttons and
// commands it only takes away, so a later enabling would bring back controls with nothing behind
// them. The window-list entries and the three actions at the end are set in both directions.
void TFormHaupt::SetOpenerStates()
{
    // Whatever the enable states allow, what has nothing to open or run stays disabled.
    int index = 0;
    // The index counts the nodes in the order of the iterator: parent first, then its children,
    // then the next sibling. A first node with two childless children has 0, the children 1 and 2,
    // and the next top node 3. TreeNodeAvailable is asked with this number, so a node inserted in
    // the tree moves the numbers of all nodes after it.
    for (QTreeWidgetItemIterator it(TreeView); *it; ++it, ++index) {
        if (!TreeNodeAvailable(index))
            showDisabled(*it, TreeImages());
    }
    // This also sets FUeberwachen by its key, which is not the condition that counts for it. The
    // line further down replaces that state by the test of the hook and must therefore stay after
    // this loop.
    for (const WindowListEntry& e : kWindowList)
        (this->*e.entry)->setEnabled(EO::has(*e.key));
    // An available button is left as it is, because it may be disabled for another reason.
    for (const ToolButton& t : kToolButtons) {
        if (!t.available())
            (this->*t.button)->setEnabled(false);
    }
    for (const CommandControl& c : kCommandControls) {
        // With something to run behind the key, the states already set for button and entry stand.
        if (EO::has(*c.key))
            continue;
        if (c.button)
            (this->*c.button)->setEnabled(false);
        if (c.entry)
            (this->*c.entry)->setEnabled(false);
    }
    // Overrides what the window-list loop has just set for the same action.
    FUeberwachen->setEnabled(monitoringAvailable());
    MOEPNV->setEnabled(EO::has(EO::MOEPNV));
    About->setEnabled(EO::has(EO::FAbout));
}

// Locks the main window for a moment so that a second click cannot start another command while a
// window is coming up. It returns at once; the lock ends in TimerEnHauptTimer, which needs a
// running event loop.
void TFormHaupt::DisHaupt()
{
    TimerEnHaupt->setInterval(300);
    // Starting a running timer begins the interval anew, so overlapping locks merge into one. With
    // calls at 0 ms and 200 ms the main window is enabled at about 500 ms, not at 300 ms.
    TimerEnHaupt->start();
    setEnabled(false);
}

// Enables the main window without asking who disabled it. Code that wants it locked for longer
// cannot rely on setEnabled(false) alone while this timer is running.
void TFormHaupt::TimerEnHauptTimer()
{
    // A QTimer repeats unless it is set to single shot. Stopping it makes each lock end once,
    // instead of enabling the window again every 300 ms.
    TimerEnHaupt->stop();
    setEnabled(true);
}

// ---- The openers of the data editors and settings dialogs ----

void TFormHaupt::FEinstellAllgClick() { openWindow(*this, EO::FEinstellAllg, ShowWay::Common); }
void TFormHaupt::FEinstellDruckClick() { openWindow(*this, EO::FEinstellDruck, ShowWay::Common); }
void TFormHaupt::FDatenablageClick() { openWindow(*this, EO::FDatenablage, ShowWay::Common); }
void TFormHaupt::FBenutzerdatenClick() { openWindow(*this, EO::FBenutzerdaten, ShowWay::Common); }
void TFormHaupt::FEinstellStammClick() { openWindow(*this, EO::FEinstellStamm, ShowWay::Common); }
void TFormHaupt::FSettingsSimulationClick() { openWindow(*this, EO::FSimulationmitCPUNotsteuerung, ShowWay::Common); }
// Does the opening for FSignalClick too, so both calls bring up the same window in the same way.
void TFormHaupt::AnzSignalgeber() { openWindow(*this, EO::FSignal, ShowWay::Common); }
void TFormHaupt::FSignalClick() { AnzSignalgeber(); }
void TFormHaupt::FKommentarClick() { openWindow(*this, EO::FKommentar, ShowWay::Common); }
void TFormHaupt::FAllgemeinClick() { openWindow(*this, EO::FAllgemein, ShowWay::Common); }
void TFormHaupt::FStammClick() { openWindow(*this, EO::FStamm, ShowWay::Common); }
void TFormHaupt::MSignalgeberausstattungClick() { openWindow(*this, EO::MSignalgeberausstattung, ShowWay::Common); }
// Opened with the lock set before the window is fetched and without setNormal, unlike its
// neighbours.
void TFormHaupt::MGruenBlinkenClick() { openWindow(*this, EO::MGruenBlinken, ShowWay::DisHauptOnly); }
void TFormHaupt::FGrMaxClick() { openWindow(*this, EO::FGrMax, ShowWay::Common); }
void TFormHaupt::FProgrammfreigabeClick() { openWindow(*this, EO::FProgrammfreigabe, ShowWay::Common); }
void TFormHaupt::FErwProgFreiClick() { openWindow(*this, EO::FErwProgFrei, ShowWay::Common); }
void TFormHaupt::FZwangClick() { openWindow(*this, EO::FZwang, ShowWay::Common); }
void TFormHaupt::FAktiveGruppenClick() { openWindow(*this, EO::FAktiveGruppen, ShowWay::Common); }
void TFormHaupt::FLageplanClick() { openWindow(*this, EO::FLageplan, ShowWay::Common); }
void TFormHaupt::FGrnVerClick() { openWindow(*this, EO::FGrnVer, ShowWay::Common); }

// The check is made on each click and before openWindow, so with speeds missing the user gets
// message 11691 and the main window is not locked.
void TFormHaupt::FBerechnenClick()
{
    // The calculation needs the entry and clearing speeds of the vehicle groups.
    if (!CheckEvRv()) {
        TMsgBox::ShowMessageBox(11691, 1004, MbIconError);
        return;
    }
    openWindow(*this, EO::FBerechnen, ShowWay::Common);
}

void TFormHaupt::FZwischenClick() { openWindow(*this, EO::FZwischen, ShowWay::Common); }

// Follows the steps of ShowWay::Common by hand, because two settings have to reach the dialog
// between fetching and showing it, and openWindow leaves no room for that.
void TFormHaupt::FAutoUmlaufClick()
{
    if (!EO::has(EO::FAutoUmlauf)) {
        HauptOpeners::sayNotAvailable();
        return;
    }
    QWidget* w = EO::window(EO::FAutoUmlauf);
    // The cast gives null both for a missing window and for one without this interface, so a
    // single test covers the two cases.
    auto* dialog = dynamic_cast<EO::IAutoUmlaufDialog*>(w);
    if (!dialog) {
        HauptOpeners::sayNotAvailable();
        return;
    }
    EO::setNormal(w);
    DisHaupt();
    // Both settings are made anew at each opening and before the showing, so values left from an
    // earlier use of the dialog do not carry over.
    dialog->SetUMWNeu(false);
    dialog->SetShowInfo(false);
    EO::showInFront(w);
}

void TFormHaupt::FPha_AutClick() { openWindow(*this, EO::FPha_Aut, ShowWay::Common); }

namespace {

// Sets the plan type on the editor of the key, then opens it the common way.
void openPlanEditor(TFormHaupt& main, const QString& key, int planTyp)
{
    // There are three outcomes. An editor with the interface gets its plan type before it is
    // shown. A registered window without the interface is refused with the message. An unknown key
    // falls through to openWindow, which shows the message itself, so the user sees it once.
    if (auto* editor = EO::windowAs<EO::IPlanTypEditor>(key))
        editor->SetPlanTyp(planTyp);
    else if (EO::has(key)) {
        // An editor that cannot be told its plan would show the wrong one.
        HauptOpeners::sayNotAvailable();
        return;
    }
    openWindow(main, key, ShowWay::Common);
}

} // namespace

// Passes its plan type at each opening, while the program editors below are opened with the type
// they already have.
void TFormHaupt::FPhasenplanClick() { openPlanEditor(*this, EO::FPhasenplan, 100); }
// The choosers have set the plan type on both editors of a program kind already.
void TFormHaupt::FEinSchrittClick() { openWindow(*this, EO::FEinSchritt, ShowWay::Common); }
void TFormHaupt::FAus1SchrittClick() { openWindow(*this, EO::FAus1Schritt, ShowWay::Common); }
void TFormHaupt::FAus2SchrittClick() { openWindow(*this, EO::FAus2Schritt, ShowWay::Common); }
void TFormHaupt::FEinProgClick() { openWindow(*this, EO::FEinProg, ShowWay::Common); }
void TFormHaupt::FAus1ProgClick() { openWindow(*this, EO::FAus1Prog, ShowWay::Common); }
void TFormHaupt::FAus2ProgClick() { openWindow(*this, EO::FAus2Prog, ShowWay::Common); }
void TFormHaupt::FZuordnungUebergangsProgsClick() { openWindow(*this, EO::FZuordnungUebergangsProgs, ShowWay::Common); }
void TFormHaupt::FUebergangsprogrammeClick() { openWindow(*this, EO::FUebergangsprogramme, ShowWay::Common); }
void TFormHaupt::FZuAnfClick() { openWindow(*this, EO::FZuAnf, ShowWay::Common); }
void TFormHaupt::FPWDClick() { openWindow(*this, EO::FPWD, ShowWay::Common); }
void TFormHaupt::FPwD_VTRClick() { openWindow(*this, EO::FPwD_VTR, ShowWay::Common); }
void TFormHaupt::FPWDEClick() { openWindow(*this, EO::FPWDE, ShowWay::Common); }
void TFormHaupt::FDvAbClick() { openWindow(*this, EO::FDvAb, ShowWay::Common); }
void TFormHaupt::FAllrotVorrangClick() { openWindow(*this, EO::FAllrotVorrang, ShowWay::Common); }
void TFormHaupt::FMelderClick() { openWindow(*this, EO::FMelder, ShowWay::Common); }
void TFormHaupt::FVorgespAnfClick() { openWindow(*this, EO::FVorgespAnf, ShowWay::Common); }
void TFormHaupt::FVerknuepfteAnforderungenbeiGruenloeschenClick()
{
    openWindow(*this, EO::FVerknuepfteAnforderungenbeiGruenloeschen, ShowWay::Common);
}
void TFormHaupt::FDaueranforderungenSetzenClick() { openWindow(*this, EO::FDaueranforderungenSetzen, ShowWay::Common); }
void TFormHaupt::FMaxGruenschaltenDehnpunkt1Click()
{
    openWindow(*this, EO::FMaxGruenschaltenDehnpunkt1, ShowWay::Common);
}
void TFormHaupt::FMaxGruenschaltenDehnpunkt2Click()
{
    openWindow(*this, EO::FMaxGruenschaltenDehnpunkt2, ShowWay::Common);
}
void TFormHaupt::FMeldereingaengesetzenClick() { openWindow(*this, EO::FMeldereingaengesetzen, ShowWay::Common); }
void TFormHaupt::FAnforderungenUnterdrueckenClick()
{
    openWindow(*this, EO::FAnforderungenUnterdruecken, ShowWay::Common);
}
void TFormHaupt::FVerschieben1Click() { openWindow(*this, EO::FVerschieben1, ShowWay::Common); }
void TFormHaupt::FVerschieben2Click() { openWindow(*this, EO::FVerschieben2, ShowWay::Common); }
void TFormHaupt::FZu12Click() { openWindow(*this, EO::FZu12, ShowWay::Common); }
void TFormHaupt::FUeberwachungClick() { openWindow(*this, EO::FUeberwachung, ShowWay::Common); }
void TFormHaupt::FUeberwachungKSL12Click() { openWindow(*this, EO::FUeberwachungKSL12, ShowWay::Common); }
void TFormHaupt::FRotUeberClick() { openWindow(*this, EO::FRotUeber, ShowWay::Common); }
void TFormHaupt::FSynEinClick() { openWindow(*this, EO::FSynEin, ShowWay::Common); }
void TFormHaupt::FFunkuhrClick() { openWindow(*this, EO::FFunkuhr, ShowWay::Common); }
void TFormHaupt::FFunkuhrProtokollClick() { openWindow(*this, EO::FFunkuhrProtokoll, ShowWay::Common); }
void TFormHaupt::FSchaltClick() { openWindow(*this, EO::FSchalt, ShowWay::Common); }
// This and the next two use DisHauptOnly: the lock covers the fetching, and setNormal is not
// called.
void TFormHaupt::FSchaltErwClick() { openWindow(*this, EO::FSchaltErw, ShowWay::DisHauptOnly); }
void TFormHaupt::FFeierTageClick() { openWindow(*this, EO::FFeierTage, ShowWay::DisHauptOnly); }
void TFormHaupt::FSonderPlanClick() { openWindow(*this, EO::FSonderPlan, ShowWay::DisHauptOnly); }
void TFormHaupt::FAnlagenfunktionenClick() { openWindow(*this, EO::FAnlagenfunktionen, ShowWay::Common); }
// The four parameter-list windows come up without the lock and are set to normal after the
// showing.
void TFormHaupt::FParameterlistenBezeichnungenClick()
{
    openWindow(*this, EO::FParameterlistenBezeichnungen, ShowWay::ShowThenNormal);
}
void TFormHaupt::FParameterlistenDehnzeit1Click()
{
    openWindow(*this, EO::FParameterlistenDehnzeit1, ShowWay::ShowThenNormal);
}
void TFormHaupt::FParameterlistenDehnzeit2Click()
{
    openWindow(*this, EO::FParameterlistenDehnzeit2, ShowWay::ShowThenNormal);
}
void TFormHaupt::FParameterlistenOptionenClick()
{
    openWindow(*this, EO::FParameterlistenOptionen, ShowWay::ShowThenNormal);
}

// Done by hand like FAutoUmlaufClick, since the list needs a call before it is shown. A missing
// window and one without the interface both give null and end in the same message, so has() is not
// asked first.
void TFormHaupt::FFehlerHinweiseClick()
{
    auto* list = EO::windowAs<EO::IErrorList>(EO::FFehlerHinweise);
    if (!list) {
        HauptOpeners::sayNotAvailable();
        return;
    }
    // Fetched again under the same key because setNormal and showInFront work on the widget, while
    // the pointer above is to the interface.
    QWidget* w = EO::window(EO::FFehlerHinweise);
    EO::setNormal(w);
    // Must come before the showing, so that the list is already set up for this use when the user
    // sees it.
    list->OhneAbbrechen();
    DisHaupt();
    EO::showInFront(w);
}

void TFormHaupt::AboutClick() { openWindow(*this, EO::FAbout, ShowWay::Common); }
