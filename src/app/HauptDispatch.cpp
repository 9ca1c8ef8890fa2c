// What choosing a node of the navigation tree does: the dispatcher, the guards that send the
// user to missing basic data first, the choosers between the step and the interval editor of
// the switch programs, the signal timing plan editor's way in, and whether a node has what
// it opens.

#include "app/Haupt.h"
#include "app/HauptOpenersShared.h"

#include "checks/AllRedLimits.h"
#include "common/AppGlobals.h"
#include "checks/DataSetChecks.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FKey.h"
#include "dialogs/FMessageBox.h"
#include "common/FormHooks.h"
#include "common/InputChecks.h"
#include "model/ControllerTypes.h"
#include "model/IntergreenQueries.h"
#include "checks/ProgramDataChecks.h"
#include "text/Texts.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/SignalPrograms.h"
#include "model/SwitchPrograms.h"

#include <QAction>
#include <QDialog>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <functional>
#include <vector>

namespace EO = EditorOpeners;

namespace {

using namespace MsgBoxAnswer;

// Turns the chosen tree node into its command. NodeActions holds one table that ties a node's
// position in the tree to an action and to a test whether it has what it opens; TreeViewClick runs
// the action and TreeNodeAvailable asks the test, so both work from the same rows. Many actions
// pass guards that build on each other: CheckStaZwiProg calls CheckStaZwi, which calls CheckStamm.
// A failing guard offers the editor for the missing data and returns false, so the user has to
// choose the node again afterwards. linkBusyA and linkBusyB hold back the commands that need the
// port.
bool linkBusyA() { return EditAktiv || ComSteuAktiv || NoComSteu; }
// Leaves out EditAktiv, so commands behind this test still run while that flag is set, whereas
// those behind linkBusyA are refused.
bool linkBusyB() { return ComSteuAktiv || NoComSteu; }

// One program kind of the switch-on and switch-off programs with its two editors.
struct SwitchProgramKind {
    int textNothingReleased;
    // A reference to the whole array, so the data are read as they stand at the call, and an array
    // of other dimensions does not compile.
    const EAS_TYP (&steps)[12][3];
    // The window list entry of the step editor, given as a pointer to the form's member; its
    // visibility counts as the editor being open.
    QAction* TFormHaupt::*stepItem;
    const QString& stepKey;
    void (TFormHaupt::*stepOpener)();
    const EAP_TYP (&intervals)[12];
    QAction* TFormHaupt::*intervalItem;
    const QString& intervalKey;
    void (TFormHaupt::*intervalOpener)();
    // Tells both editors which of the three program kinds they are to show: 101, 102 or 103.
    int planTyp;
};

// Exactly one of the two editors of the kind opens: the one that holds data or is open,
// else the interval editor for the 48 family and planning, else the step editor.
void openSwitchProgram(TFormHaupt& main, const SwitchProgramKind& kind)
{
    if (!AnyProgFrei()) {
        TMsgBox::ShowMessageBox(kind.textNothingReleased, 1001, MbIconInformation);
        return;
    }
    // An open editor counts like existing data. Otherwise an editor opened while still empty could
    // be joined by the other one when the node is chosen again.
    const bool stepData = TestEASAlle(kind.steps) || (main.*kind.stepItem)->isVisible();
    const bool intervalData = TestEAPAlle(kind.intervals) || (main.*kind.intervalItem)->isVisible();

    auto* intervalEditor = EO::windowAs<EO::IPlanTypEditor>(kind.intervalKey);
    auto* stepEditor = EO::windowAs<EO::IPlanTypEditor>(kind.stepKey);
    // Both editors must be there although only one will open, because both are given the plan type
    // below.
    if (!intervalEditor || !stepEditor) {
        HauptOpeners::sayNotAvailable();
        return;
    }
    // Set before either opener runs, so that the editor knows its program kind when it opens.
    intervalEditor->SetPlanTyp(kind.planTyp);
    stepEditor->SetPlanTyp(kind.planTyp);

    // Interval data come first: if both kinds hold data, the interval editor opens. With step data
    // only, the step editor opens even for the 48 family, because the controller type is asked
    // only when neither side has data or an open window.
    if (intervalData)
        (main.*kind.intervalOpener)();
    else if (stepData)
        (main.*kind.stepOpener)();
    else if (Ist_KSL48A_Plan())
        (main.*kind.intervalOpener)();
    else
        (main.*kind.stepOpener)();
}

// Asks for both editors, matching openSwitchProgram, which refuses to go on when one of them is
// absent.
bool switchProgramAvailable(const QString& stepKey, const QString& intervalKey)
{
    return EO::has(stepKey) && EO::has(intervalKey);
}

// Node "Zwischenzeitberechnung": only with computed intergreens, and only from an interlock
// matrix that covers the groups in use.
void zwischenzeitberechnung(TFormHaupt& main)
{
    // Without computed intergreens there is nothing to calculate, so a notice ends it before the
    // data are looked at.
    if (!AD.ZwiBer) {
        TMsgBox::ShowMessageBox(11670, 1001, MbIconInformation);
        return;
    }
    // Tests the full range of 32 first and then just the groups in use. With phasenzahl 8, a pass
    // for 32 but not for 8 brings message 11671 instead of the calculation; only when the first
    // test fails does the way lead on to the questions below.
    if (TestGRVDa(0, 32)) {
        if (TestGRVDa(0, AD.phasenzahl))
            main.FBerechnenClick();
        else
            TMsgBox::ShowMessageBox(11671, 1004, MbIconError);
        return;
    }
    if (!main.CheckStamm())
        return;
    // CheckStamm lets planning pass even without master data, so planning has to be caught here
    // separately. It gets an error message instead of the offer to enter interlocks.
    if (FProgPlanung != 0) {
        TMsgBox::ShowMessageBox(11672, 1004, MbIconError);
        return;
    }
    // A yes opens the interlock matrix and not the calculation, which has to be chosen again once
    // the matrix is filled.
    if (FrageVerriegelungen())
        main.FGrnVerClick();
}

// Node "Ausgänge verwalten": the keyword decides whether the outputs may be changed; the
// editor opens either way, read-only after a wrong keyword.
void ausgaengeVerwalten(TFormHaupt& main)
{
    TFormKey* dialog = keyDialog();
    if (!dialog)
        return;
    dialog->SetSForm(TFormKey::KeySchluesselwort);
    // Any result other than 1 ends here without the editor. That is different from a wrong
    // keyword, which closes the dialog with 1 and is told apart by GetErgebnis below.
    if (dialog->ShowModal() != 1)
        return;
    const bool accepted = dialog->GetErgebnis();
    auto* editor = EO::windowAs<EO::IKeywordEditor>(EO::FVerschieben1);
    if (!editor) {
        HauptOpeners::sayNotAvailable();
        return;
    }
    // The right to change is handed over before the opener runs, and also when it is false, so an
    // earlier accepted keyword does not carry over.
    editor->SetPass(accepted);
    if (!accepted)
        TMsgBox::ShowMessageBox(11678, 1004, MbIconError);
    main.FVerschieben1Click();
}

// Node "Gruppenzuordnungliste KSL 12": a master alone with the standard one-to-one
// assignment has nothing to edit.
void gruppenzuordnungsliste(TFormHaupt& main)
{
    // With master and slave the list is opened without looking at the assignment; the test for
    // one-to-one applies to the other types only.
    if (AGD.ATyp == ATypKSL12MasterSlave) {
        main.FZu12Click();
        return;
    }
    if (!EO::has(EO::FZu12)) {
        HauptOpeners::sayNotAvailable();
        return;
    }
    if (!HauptOpeners::groupAssignmentOneToOne())
        main.FZu12Click();
    else
        TMsgBox::ShowMessageBox(11679, 1001, MbIconInformation);
}

// Follows the controller type at the time of the call, so the answer can change when another type
// is set and must not be stored.
bool monitoringAvailable()
{
    return FormHooks::installed(Ist_KSL48A() ? FormHooks::Hook::OpenUeberwKSL48 : FormHooks::Hook::OpenUeberw);
}

} // namespace

// One row of the dispatch: the node's member, what choosing the enabled node does, and
// whether that has what it opens.
struct TFormHaupt::NodeAction {
    // Points to the form's member with the node's position in the tree. The member is read at each
    // lookup, so positions may be assigned after the table is built.
    int TFormHaupt::*member;
    std::function<void(TFormHaupt&)> action;
    std::function<bool()> available;
};

// The table is created on the first call and then shared. Its rows hold no form: each action gets
// the form as an argument, which keeps the rows valid for whichever form calls them. Lookups stop
// at the first match, so a node should have one row.
const std::vector<TFormHaupt::NodeAction>& TFormHaupt::NodeActions()
{
    using H = TFormHaupt;
    // The key is kept by reference inside the static table. Only strings that live as long as the
    // table may be passed, not temporaries.
    auto key = [](const QString& k) { return [&k] { return EO::has(k); }; };
    // For rows that open no window of their own, so there is nothing that could be absent.
    auto always = [] { return true; };
    // A send, receive or online command refused while the port is not free.
    auto checkA = [](void (*go)(H&)) {
        // The port is tested when the node is chosen, not when the table is built. The plain
        // function pointer accepts only lambdas without captures, so a row cannot store state by
        // accident.
        return [go](H& h) {
            if (linkBusyA())
                h.MeldeGehtNicht();
            else
                go(h);
        };
    };
    auto checkB = [](void (*go)(H&)) {
        return [go](H& h) {
            if (linkBusyB())
                h.MeldeGehtNicht();
            else
                go(h);
        };
    };
    auto call = [](void (H::*opener)()) { return [opener](H& h) { (h.*opener)(); }; };
    // The editor opens only once the master data are entered.
    auto stamm = [](void (H::*opener)()) {
        // When the check fails it has already offered the master data itself, so the opener is
        // simply skipped here.
        return [opener](H& h) {
            if (h.CheckStamm())
                (h.*opener)();
        };
    };
    auto staZwiProg = [](void (H::*opener)()) {
        // Asks for the full chain: master data, intergreens and program data.
        return [opener](H& h) {
            if (h.CheckStaZwiProg())
                (h.*opener)();
        };
    };

    static const std::vector<NodeAction> rows = {
        {&H::iTNAllgemein, call(&H::FEinstellAllgClick), key(EO::FEinstellAllg)},
        {&H::iTNDrucken, call(&H::FEinstellDruckClick), key(EO::FEinstellDruck)},
        {&H::iTNDatenablage, call(&H::FDatenablageClick), key(EO::FDatenablage)},
        {&H::iTNBenutzerdaten, call(&H::FBenutzerdatenClick), key(EO::FBenutzerdaten)},
        {&H::iTNEinstellStamm, call(&H::FEinstellStammClick), key(EO::FEinstellStamm)},
        {&H::iTNEinstellSimu, call(&H::FSettingsSimulationClick), key(EO::FSimulationmitCPUNotsteuerung)},
        {&H::iTNNotsteuerung, call(&H::FNotSteuerungClick), key(EO::FNotSteuerung)},
        {&H::iTNDatensenden, checkA([](H&) { EO::run(EO::SpeedButtonSenden); }), key(EO::SpeedButtonSenden)},
        {&H::iTNDatenauslesen, checkA([](H&) { EO::run(EO::SpeedButtonEmpfangen); }),
         key(EO::SpeedButtonEmpfangen)},
        {&H::iTNParameterGrünzeit, checkA([](H& h) { h.OnlineParameterAendern(false); }),
         key(EO::FOnlineAendernGruenzeiten)},
        {&H::iTNParameterGrüneWelle, checkA([](H& h) { h.OnlineParameterAendern(true); }),
         key(EO::FOnlineAendernGrueneWelle)},
        {&H::iTNParameterSchaltzeiten, [](H&) {}, always},
        {&H::iTNAusgänge, checkB([](H&) { EO::run(EO::SpeedButtonAus); }), key(EO::SpeedButtonAus)},
        {&H::iTNSignalgeberVTR, call(&H::AnzSignalgeber), key(EO::FSignal)},
        {&H::iTNÜberwachungenSchalten, checkB([](H& h) { h.SpeedButtonUeberClick(); }), monitoringAvailable},
        {&H::iTNDatumUhrzeit, checkB([](H& h) { h.FDUClick(); }), key(EO::FDU)},
        {&H::iTNAusgängetesten, checkB([](H& h) { h.FTestAusgangClick(); }), key(EO::FTestAusgang)},
        {&H::iTNSignalsicherungPruefen, checkB([](H& h) { h.FSignalsicherungPruefenClick(); }),
         key(EO::FSignalsicherungPruefen)},
        {&H::iTNSignalsicherungAuswerten, call(&H::FSignalsicherungPruefenAuswertenClick),
         key(EO::FSignalsicherungPruefenAuswerten)},
        {&H::iTNLeistungskarten, checkB([](H& h) { h.FVersLeistClick(); }), key(EO::FVersLeist)},
        {&H::iTNFlashLoeschen, checkB([](H& h) { h.FToolsClick(); }), key(EO::FTools)},
        {&H::iTNMasterSlave, checkB([](H& h) { h.SpeedButtonKopplungClick(); }), key(EO::FMaster)},
        {&H::iTNProgrammkommentar,
         [](H& h) {
             // Activates the window first because keyboard focus takes effect only in an active
             // window. Giving the focus to the form takes it away from a field being edited before
             // the comment window opens.
             h.activateWindow();
             h.setFocus();
             h.FKommentarClick();
         },
         key(EO::FKommentar)},
        {&H::iTNAllgemeineDaten, call(&H::FAllgemeinClick), key(EO::FAllgemein)},
        {&H::iTNSignalgruppenStammdaten, call(&H::FStammClick), key(EO::FStamm)},
        {&H::iTNSignalgeberausstattung, call(&H::MSignalgeberausstattungClick), key(EO::MSignalgeberausstattung)},
        {&H::iTNGruenBlinken, call(&H::MGruenBlinkenClick), key(EO::MGruenBlinken)},
        {&H::iTNMaxGruenzeiten, stamm(&H::FGrMaxClick), key(EO::FGrMax)},
        {&H::iTNStandardProgFrei, call(&H::FProgrammfreigabeClick), key(EO::FProgrammfreigabe)},
        {&H::iTNErwProgFrei, call(&H::FErwProgFreiClick), key(EO::FErwProgFrei)},
        {&H::iTNZwangsumlauf, call(&H::FZwangClick), key(EO::FZwang)},
        {&H::iTNAktiveGruppen, call(&H::FAktiveGruppenClick), key(EO::FAktiveGruppen)},
        {&H::iTNLageplan, call(&H::FLageplanClick), key(EO::FLageplan)},
        {&H::iTNVerriegelungsmatrix, stamm(&H::FGrnVerClick), key(EO::FGrnVer)},
        {&H::iTNZwischenzeitenberechnen, zwischenzeitberechnung, key(EO::FBerechnen)},
        {&H::iTNZwischenzeitmatrix,
         [](H& h) {
             // Computed intergreens need no master data to be looked at.
             if (AD.ZwiBer || h.CheckStamm())
                 h.FZwischenClick();
         },
         key(EO::FZwischen)},
        {&H::iTNAutoUmlauf, call(&H::FAutoUmlaufClick), key(EO::FAutoUmlauf)},
        {&H::iTNSignalzeitenplanautomatik, stamm(&H::FPha_AutClick), key(EO::FPha_Aut)},
        {&H::iTNSignalzeiten,
         [](H& h) {
             // Asks for master data and intergreens but not for program data. CheckStaZwiProg
             // sends the user to this very editor to enter those, so requiring them here would
             // lock it.
             if (h.CheckStaZwi())
                 h.Signalzeiten();
         },
         key(EO::FPhasenplan)},
        {&H::iTNEinschaltprogramme,
         [](H& h) {
             if (!h.CheckStaZwiProg())
                 return;
             // The switch-on editors stay closed while the timing plan editor is open, and
             // Signalzeiten refuses in turn while one of them is open. Both sides are needed to
             // keep the two kinds of editor apart.
             if (EO::isOpen(EO::FFehlerHinweise))
                 TMsgBox::ShowMessageBox(11673, 1001, MbIconInformation);
             else if (EO::isOpen(EO::FPhasenplan))
                 TMsgBox::ShowMessageBox(11674, 1001, MbIconInformation);
             else
                 h.Einschaltprog();
         },
         [] { return switchProgramAvailable(EO::FEinSchritt, EO::FEinProg); }},
        {&H::iTNGezAusschaltprogramme,
         [](H& h) {
             if (!h.CheckStaZwiProg())
                 return;
             // The same exclusion as for the switch-on programs, with messages of its own.
             if (EO::isOpen(EO::FFehlerHinweise))
                 TMsgBox::ShowMessageBox(11675, 1001, MbIconInformation);
             else if (EO::isOpen(EO::FPhasenplan))
                 TMsgBox::ShowMessageBox(11676, 1001, MbIconInformation);
             else
                 h.Ausschaltprog1();
         },
         [] { return switchProgramAvailable(EO::FAus1Schritt, EO::FAus1Prog); }},
        {&H::iTNStörAusschaltprogramme,
         [](H& h) {
             if (h.CheckStaZwiProg())
                 h.AusschaltprogSt();
         },
         [] { return switchProgramAvailable(EO::FAus2Schritt, EO::FAus2Prog); }},
        {&H::iTNZuordnungUebergangsprogramme, call(&H::FZuordnungUebergangsProgsClick),
         key(EO::FZuordnungUebergangsProgs)},
        {&H::iTNUebergangsprogramme, call(&H::FUebergangsprogrammeClick), key(EO::FUebergangsprogramme)},
        {&H::iTNPhasenübergänge, [](H& h) { h.CheckStamm(); }, always},
        {&H::iTNPhasenlogik, [](H& h) { h.CheckStamm(); }, always},
        {&H::iTNZuordnungMelder, staZwiProg(&H::FZuAnfClick), key(EO::FZuAnf)},
        {&H::iTNProgrammwechselAufAnforderung, staZwiProg(&H::FPWDClick), key(EO::FPWD)},
        {&H::iTNProgrammwechselAufAnforderungVTR,
         [](H& h) {
             if (!h.CheckStaZwiProg() || !h.CheckVTR600())
                 return;
             // One of the three conditions is enough to open the editor; the notice comes only
             // when none of them holds.
             if (P12Frei() || P34Frei() || TestPWVTR_DAT())
                 h.FPwD_VTRClick();
             else
                 TMsgBox::ShowMessageBox(11677, 1001, MbIconInformation);
         },
         key(EO::FPwD_VTR)},
        {&H::iTHSonderProgWechselErweitert, staZwiProg(&H::FPWDEClick), key(EO::FPWDE)},
        {&H::iTNDehnungvorzeitigbeenden,
         [](H& h) {
             // The version is tested only after the data guards have passed, so a user with
             // missing data is not shown a second message.
             if (h.CheckStaZwiProg() && h.CheckKSL620())
                 h.FDvAbClick();
         },
         key(EO::FDvAb)},
        {&H::iTNAllrotVorrang, staZwiProg(&H::FAllrotVorrangClick), key(EO::FAllrotVorrang)},
        {&H::iTNAutomatischeMelder, staZwiProg(&H::FMelderClick), key(EO::FMelder)},
        {&H::iTNVorgespAnfLoeschen, staZwiProg(&H::FVorgespAnfClick), key(EO::FVorgespAnf)},
        {&H::iTNVerknuepfteAnforderungenBeiGruenLoeschen,
         staZwiProg(&H::FVerknuepfteAnforderungenbeiGruenloeschenClick),
         key(EO::FVerknuepfteAnforderungenbeiGruenloeschen)},
        {&H::iTNDaueranforderungenSetzen, call(&H::FDaueranforderungenSetzenClick),
         key(EO::FDaueranforderungenSetzen)},
        {&H::iTNMaxGruenShaltenDehnpunkt1, call(&H::FMaxGruenschaltenDehnpunkt1Click),
         key(EO::FMaxGruenschaltenDehnpunkt1)},
        {&H::iTNMaxGruenShaltenDehnpunkt2, call(&H::FMaxGruenschaltenDehnpunkt2Click),
         key(EO::FMaxGruenschaltenDehnpunkt2)},
        {&H::iTNMeldereingaengeSetzen, call(&H::FMeldereingaengesetzenClick), key(EO::FMeldereingaengesetzen)},
        {&H::iTNAnforderungenUnterdruecken, call(&H::FAnforderungenUnterdrueckenClick),
         key(EO::FAnforderungenUnterdruecken)},
        {&H::iTNAusgaengeverwalten, ausgaengeVerwalten, key(EO::FVerschieben1)},
        {&H::iTNGruppenzuordnungsliste, gruppenzuordnungsliste, key(EO::FZu12)},
        {&H::iTNSignalsicherung,
         [](H& h) {
             if (!h.CheckStamm())
                 return;
             // The availability test below makes the same choice with KSL4824(), so both must be
             // changed together or the node would be judged by the wrong editor.
             if (KSL4824())
                 h.FUeberwachungClick();
             else
                 h.FUeberwachungKSL12Click();
         },
         [] { return EO::has(KSL4824() ? EO::FUeberwachung : EO::FUeberwachungKSL12); }},
        {&H::iTNRotlampenUeberwachung, stamm(&H::FRotUeberClick), key(EO::FRotUeber)},
        {&H::iTNSynEingänge, call(&H::FSynEinClick), key(EO::FSynEin)},
        {&H::iTNFunkuhrParameter, call(&H::FFunkuhrClick), key(EO::FFunkuhr)},
        {&H::iTNFunkuhrProtokoll, call(&H::FFunkuhrProtokollClick), key(EO::FFunkuhrProtokoll)},
        {&H::iTNWochenautomatik, call(&H::FSchaltClick), key(EO::FSchalt)},
        {&H::iTNTageWochen, call(&H::FSchaltErwClick), key(EO::FSchaltErw)},
        {&H::iTNFeierTage, call(&H::FFeierTageClick), key(EO::FFeierTage)},
        {&H::iTNSonderschaltpunkte, call(&H::FSonderPlanClick), key(EO::FSonderPlan)},
        {&H::iTNAnlagenfunktionen, call(&H::FAnlagenfunktionenClick), key(EO::FAnlagenfunktionen)},
        {&H::iTNSimulation, call(&H::FSimuWahlClick), key(EO::FSimuWahl)},
        {&H::iTNDruckist, call(&H::FDruckIstClick), key(EO::FDruckIst)},
        {&H::iTNDruckistAuswerten, [](H& h) { h.DruckIstAuswerten(); }, key(EO::FDruckIstAuswerten)},
        {&H::iTNDruckdatenAnzeigen, call(&H::FDruckIstDruckdatenClick), key(EO::FDisplayPrint)},
        {&H::iTNParameterlistenBezeichnungen, call(&H::FParameterlistenBezeichnungenClick),
         key(EO::FParameterlistenBezeichnungen)},
        {&H::iTNParameterlistenDehnzeit1, call(&H::FParameterlistenDehnzeit1Click),
         key(EO::FParameterlistenDehnzeit1)},
        {&H::iTNParameterlistenDehnzeit2, call(&H::FParameterlistenDehnzeit2Click),
         key(EO::FParameterlistenDehnzeit2)},
        {&H::iTNParameterlistenOptionen, call(&H::FParameterlistenOptionenClick), key(EO::FParameterlistenOptionen)},
    };
    return rows;
}

// Looks up the row for a node and runs its test anew at each call, so the result follows the
// current controller type and the openers installed at that time.
bool TFormHaupt::TreeNodeAvailable(int index) const
{
    // A negative index matches no real node. Without this test it could fall through the loop and
    // be reported as available.
    if (index < 0)
        return false;
    for (const NodeAction& row : NodeActions()) {
        if (this->*row.member == index)
            return row.available();
    }
    // Headings and the other nodes without an action only open and close.
    return true;
}

void TFormHaupt::TreeViewClick(QObject* Sender)
{
    if (Sender != TreeView)
        return;
    QTreeWidgetItem* chosen = nullptr;
    int chosenIndex = -1;
    int index = 0;
    // Counts the nodes from top to bottom with children right after their parent, collapsed ones
    // included. For A with children B and C, followed by D, the positions are 0, 1, 2 and 3. The
    // members in the table must follow this count, so a node inserted in the tree shifts those
    // after it.
    for (QTreeWidgetItemIterator it(TreeView); *it; ++it, ++index) {
        if ((*it)->isSelected()) {
            chosen = *it;
            chosenIndex = index;
        }
    }
    if (!chosen)
        return;

    for (const NodeAction& row : NodeActions()) {
        if (this->*row.member != chosenIndex)
            continue;
        // A disabled node keeps its selection and does nothing.
        if (chosen->isDisabled())
            return;
        // The node is not used again after the action, which may run dialogs and change the form.
        // The selection is cleared only once the action has returned.
        row.action(*this);
        AlleSelectsWeg();
        return;
    }
    // Reached only by nodes without a row: a heading opens or closes, and a leaf without an action
    // just loses its selection.
    if (chosen->childCount() > 0)
        chosen->setExpanded(!chosen->isExpanded());
    AlleSelectsWeg();
}

// ---- Guards ----

bool TFormHaupt::CheckStamm()
{
    // TestDefStamm is true while the master data are still missing, which is why it is negated.
    // During planning the check passes regardless of the data.
    if (!TestDefStamm() || FProgPlanung != 0)
        return true;
    // Returns false even when the user agrees and the editor opens, since the data are not entered
    // at that moment.
    if (FrageStammdaten())
        FStammClick();
    return false;
}

bool TFormHaupt::CheckStaZwi()
{
    if (!CheckStamm())
        return false;
    // Here true means that intergreens exist, the opposite sense of TestDefStamm above.
    if (TestZwi() || FProgPlanung != 0)
        return true;
    // Leads to the step that is really missing. Computed intergreens need the interlock matrix
    // first, so without it the matrix is offered, and with it the calculation; entered intergreens
    // lead straight to their own matrix.
    if (AD.ZwiBer) {
        if (TestGRVDa(0, AD.phasenzahl)) {
            if (FrageBerechnen())
                FBerechnenClick();
        } else if (FrageVerriegelungen()) {
            FGrnVerClick();
        }
    } else if (FrageZwischen()) {
        FZwischenClick();
    }
    return false;
}

bool TFormHaupt::CheckStaZwiProg()
{
    if (!CheckStaZwi())
        return false;
    // True from the test means that the program data are still missing. The call comes after
    // CheckStaZwi, so the user is led through the data in the order in which they build on each
    // other.
    if (!TestDefPD_All(true) || FProgPlanung != 0)
        return true;
    // Goes through Signalzeiten and not straight to the editor, so its tests for released programs
    // and open switch program editors apply here too.
    if (FrageSignalzeiten())
        Signalzeiten();
    return false;
}

bool TFormHaupt::CheckVTR600()
{
    // Only the VTR type is held to this; other controllers pass, whatever their VTRVersion says.
    if (Ist_VTR() && AGD.VTRVersion == 0) {
        TMsgBox::ShowMessageBox(11688, 1004, MbIconError);
        return false;
    }
    return true;
}

bool TFormHaupt::CheckKSL620()
{
    // Versions 0 and 1 are refused, and from 2 on the check passes. The controller type is not
    // looked at here.
    if (AGD.KSLVersion == 0 || AGD.KSLVersion == 1) {
        TMsgBox::ShowMessageBox(11686, 1004, MbIconError);
        return false;
    }
    return true;
}

// ---- Switch programs and the signal timing plan editor ----

void TFormHaupt::Einschaltprog()
{
    // The values fill SwitchProgramKind in field order: message, step editor, interval editor,
    // plan type. The entries, keys and openers of the two editors have the same types, so swapping
    // them would compile and open the wrong one.
    openSwitchProgram(*this, {TextId(11722), EP_S, &TFormHaupt::FEinSchritt, EO::FEinSchritt,
                              &TFormHaupt::FEinSchrittClick, EP_P, &TFormHaupt::FEinProg, EO::FEinProg,
                              &TFormHaupt::FEinProgClick, 101});
}

void TFormHaupt::Ausschaltprog1()
{
    // The same for the AP1 data, with plan type 102.
    openSwitchProgram(*this, {TextId(11723), AP1_S, &TFormHaupt::FAus1Schritt, EO::FAus1Schritt,
                              &TFormHaupt::FAus1SchrittClick, AP1_P, &TFormHaupt::FAus1Prog, EO::FAus1Prog,
                              &TFormHaupt::FAus1ProgClick, 102});
}

void TFormHaupt::AusschaltprogSt()
{
    // The same for the AP2 data, with plan type 103.
    openSwitchProgram(*this, {TextId(11724), AP2_S, &TFormHaupt::FAus2Schritt, EO::FAus2Schritt,
                              &TFormHaupt::FAus2SchrittClick, AP2_P, &TFormHaupt::FAus2Prog, EO::FAus2Prog,
                              &TFormHaupt::FAus2ProgClick, 103});
}

void TFormHaupt::Signalzeiten()
{
    // A timing plan needs at least one released program, so without one a notice ends it before
    // other windows are looked at.
    if (!AnyProgFrei()) {
        TMsgBox::ShowMessageBox(11800, 1001, MbIconInformation);
        return;
    }
    // A visible entry means that its editor is open. One of the six is enough to refuse, and the
    // message appears once because the method returns at the first hit.
    for (QAction* item : {FEinProg, FAus1Prog, FAus2Prog, FEinSchritt, FAus1Schritt, FAus2Schritt}) {
        if (item->isVisible()) {
            TMsgBox::ShowMessageBox(11801, 1001, MbIconInformation);
            return;
        }
    }
    // The automatic cycle is offered only where its dialog is there to run.
    auto* autoDialog = dynamic_cast<QDialog*>(EO::windowAs<EO::IAutoUmlaufDialog>(EO::FAutoUmlauf));
    // The conditions are tested from left to right, so the question appears only when the dialog
    // exists and the cycle can be determined. A yes starts the calculation and leaves without
    // opening the editor here; any other answer goes on to the editor.
    if (autoDialog && AutoUmlaufMoeglich() && TMsgBox::ShowMessageBox(11802, 1005, MbYesNo | MbIconQuestion) == Ja) {
        EO::AutoUmlaufNeuBerechnen(false);
        return;
    }
    FPhasenplanClick();
}
