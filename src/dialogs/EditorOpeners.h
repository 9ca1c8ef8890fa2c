#pragma once
// The registry through which the program reaches the editors and online windows of its areas.
// Each area registers its window here, under the name of the window's window-list entry, when
// the area joins the program; the main window's openers bring registered windows up in their
// fixed way, and a tree node, menu entry or tool button whose window nobody registered is
// disabled. A window that is not registered is not available: nothing pretends to open it.
//
// A few commands of the main window that later areas provide (the transfers) are registered
// the same way as an action instead of a window.
//
// Windows are windows of their own, not children of the main window, so a list that is modal
// to the main window leaves them usable.

#include "model/SignalPrograms.h"
#include "checks/EditorChecks.h"
#include "model/SwitchPrograms.h"

#include <QString>

#include <functional>
#include <span>

class QWidget;
class DisplayDataList;
class TFehlerListe;
struct EAP_TYP;

namespace EditorOpeners {

// ---- Keys: the window-list entry of each window ----
// Settings dialogs.
inline const QString FEinstellAllg = QStringLiteral("FEinstellAllg");
inline const QString FEinstellDruck = QStringLiteral("FEinstellDruck");
inline const QString FDatenablage = QStringLiteral("FDatenablage");
inline const QString FBenutzerdaten = QStringLiteral("FBenutzerdaten");
inline const QString FEinstellStamm = QStringLiteral("FEinstellStamm");
inline const QString FSimulationmitCPUNotsteuerung = QStringLiteral("FSimulationmitCPUNotsteuerung");
// Basic data.
inline const QString FKommentar = QStringLiteral("FKommentar");
inline const QString FAllgemein = QStringLiteral("FAllgemein");
inline const QString FStamm = QStringLiteral("FStamm");
inline const QString MSignalgeberausstattung = QStringLiteral("MSignalgeberausstattung");
inline const QString MGruenBlinken = QStringLiteral("MGruenBlinken"); // offers IGruenBlinken
inline const QString FGrMax = QStringLiteral("FGrMax"); // maximum green
inline const QString FProgrammfreigabe = QStringLiteral("FProgrammfreigabe");
inline const QString FErwProgFrei = QStringLiteral("FErwProgFrei");
inline const QString FZwang = QStringLiteral("FZwang");
inline const QString FAktiveGruppen = QStringLiteral("FAktiveGruppen");
inline const QString FLageplan = QStringLiteral("FLageplan");
inline const QString FSignal = QStringLiteral("FSignal"); // signal heads of the VTR family
// Intergreens.
inline const QString FGrnVer = QStringLiteral("FGrnVer");
inline const QString FBerechnen = QStringLiteral("FBerechnen"); // offers IIntergreenCalculation
inline const QString FZwischen = QStringLiteral("FZwischen"); // offers IIntergreenMatrix
// The small value dialog for a vehicle length or a passing time (a QDialog run modally);
// offers IValueDialog.
inline const QString FTueLang = QStringLiteral("FTueLang");
// Programs; the editors of the signal and switch programs are keyed in checks/EditorChecks.h.
inline const QString FAutoUmlauf = QStringLiteral("FAutoUmlauf");
inline const QString FPha_Aut = QStringLiteral("FPha_Aut"); // signal-plan automation
inline const QString FZuordnungUebergangsProgs = QStringLiteral("FZuordnungUebergangsProgs");
// Special masks.
inline const QString FZuAnf = QStringLiteral("FZuAnf");           // detector assignment
inline const QString FPWD = QStringLiteral("FPWD");               // program change on demand
inline const QString FPwD_VTR = QStringLiteral("FPwD_VTR");       // the same for the VTR family
inline const QString FPWDE = QStringLiteral("FPWDE");
inline const QString FDvAb = QStringLiteral("FDvAb");             // early end of extension
inline const QString FAllrotVorrang = QStringLiteral("FAllrotVorrang");
inline const QString FMelder = QStringLiteral("FMelder");         // detector pre-storage
inline const QString FVorgespAnf = QStringLiteral("FVorgespAnf"); // delete stored demands
inline const QString FVerknuepfteAnforderungenbeiGruenloeschen =
    QStringLiteral("FVerknuepfteAnforderungenbeiGruenloeschen");
inline const QString FDaueranforderungenSetzen = QStringLiteral("FDaueranforderungenSetzen");
inline const QString FMaxGruenschaltenDehnpunkt1 = QStringLiteral("FMaxGruenschaltenDehnpunkt1");
inline const QString FMaxGruenschaltenDehnpunkt2 = QStringLiteral("FMaxGruenschaltenDehnpunkt2");
inline const QString FMeldereingaengesetzen = QStringLiteral("FMeldereingaengesetzen");
inline const QString FAnforderungenUnterdruecken = QStringLiteral("FAnforderungenUnterdruecken");
inline const QString FVerschieben1 = QStringLiteral("FVerschieben1"); // offers IKeywordEditor
inline const QString FVerschieben2 = QStringLiteral("FVerschieben2");
inline const QString FZu12 = QStringLiteral("FZu12"); // offers IGroupAssignmentList
// Parameter lists; they have no window-list entry. The two extension-time lists are made on
// first use, each for its list number.
inline const QString FParameterlistenBezeichnungen = QStringLiteral("FParameterlistenBezeichnungen");
inline const QString FParameterlistenDehnzeit1 = QStringLiteral("FParameterlistenDehnzeit1");
inline const QString FParameterlistenDehnzeit2 = QStringLiteral("FParameterlistenDehnzeit2");
inline const QString FParameterlistenOptionen = QStringLiteral("FParameterlistenOptionen");
// Signal safety.
inline const QString FUeberwachung = QStringLiteral("FUeberwachung");
inline const QString FUeberwachungKSL12 = QStringLiteral("FUeberwachungKSL12");
inline const QString FRotUeber = QStringLiteral("FRotUeber");
// The sync point dialog of the coordination area; offers ISyncPointDialog.
inline const QString FSyn = QStringLiteral("FSyn");
// Time switching and radio clock.
inline const QString FSynEin = QStringLiteral("FSynEin");
inline const QString FFunkuhr = QStringLiteral("FFunkuhr");
inline const QString FFunkuhrProtokoll = QStringLiteral("FFunkuhrProtokoll");
inline const QString FSchalt = QStringLiteral("FSchalt");
inline const QString FSchaltErw = QStringLiteral("FSchaltErw");
inline const QString FFeierTage = QStringLiteral("FFeierTage");
inline const QString FSonderPlan = QStringLiteral("FSonderPlan");
inline const QString FAnlagenfunktionen = QStringLiteral("FAnlagenfunktionen");
// Shared windows.
inline const QString FFehlerHinweise = QStringLiteral("FFehlerHinweise"); // offers IErrorList
inline const QString FAbout = QStringLiteral("FAbout");
// The list of data still missing for the advanced mode; a dialog run modally, offers
// IMissingDataDialog.
inline const QString FFortgeschritten = QStringLiteral("FFortgeschritten");
// The common dialogs the windows run modally; they have no window-list entry and are made at
// their first use.
inline const QString FGetDir = QStringLiteral("FGetDir");         // the folder choice
inline const QString FPickDatum = QStringLiteral("FPickDatum");   // the date choice
inline const QString FKey = QStringLiteral("FKey");               // the access codes
inline const QString FWahlMaxSignal = QStringLiteral("FWahlMaxSignal"); // the individual maximum plans
inline const QString FDehn = QStringLiteral("FDehn");             // an extension point's times
inline const QString FWarnung = QStringLiteral("FWarnung");       // the two-column warning
inline const QString FAbUm = QStringLiteral("FAbUm");             // the switch-over question
inline const QString FZeit = QStringLiteral("FZeit");             // seconds for a plan edit
inline const QString FGeschw = QStringLiteral("FGeschw");         // a clearing or entering speed
inline const QString FProfilName = QStringLiteral("FProfilName"); // a group-defaults profile's name
inline const QString FFehler = QStringLiteral("FFehler");         // an intergreen calculation fault
inline const QString FOrdner = QStringLiteral("FOrdner");         // a new folder's name
// The diagnostic console; shown from the main window's menu, made when it is first shown or
// a line is written that it keeps while hidden.
inline const QString FConsole = QStringLiteral("FConsole");
// The notice that the controller is printing line by line; it cannot be closed by the user.
inline const QString FDrAktiv = QStringLiteral("FDrAktiv");
// Online windows.
inline const QString FNotSteuerung = QStringLiteral("FNotSteuerung");
inline const QString FDU = QStringLiteral("FDU");
inline const QString FTestAusgang = QStringLiteral("FTestAusgang");
inline const QString FSignalsicherungPruefen = QStringLiteral("FSignalsicherungPruefen");
inline const QString FSignalsicherungPruefenAuswerten = QStringLiteral("FSignalsicherungPruefenAuswerten");
inline const QString FVersLeist = QStringLiteral("FVersLeist");
inline const QString FMaster = QStringLiteral("FMaster");
inline const QString FAusgang = QStringLiteral("FAusgang");
inline const QString FOnlineAendernGruenzeiten = QStringLiteral("FOnlineAendernGruenzeiten");
inline const QString FOnlineAendernGrueneWelle = QStringLiteral("FOnlineAendernGrueneWelle");
inline const QString FSimuWahl = QStringLiteral("FSimuWahl");
inline const QString FLifeTest = QStringLiteral("FLifeTest");
inline const QString FSimuUhr = QStringLiteral("FSimuUhr");
inline const QString FProgUeber = QStringLiteral("FProgUeber");
inline const QString FSend = QStringLiteral("FSend"); // made by the transfer commands; may not exist
inline const QString FEinzelDr = QStringLiteral("FEinzelDr"); // single printout on the controller
inline const QString FTools = QStringLiteral("FTools"); // the controller's tools; made on first use
// The monitoring switches of a running controller, reached through the access-code dialog.
inline const QString FUeberwachen = QStringLiteral("FUeberwachen");
// Printout capture: the typed lines, the raw print data and the transcript evaluation.
inline const QString FDruckIst = QStringLiteral("FDruckIst");
inline const QString FDisplayPrint = QStringLiteral("FDisplayPrint");
inline const QString FDruckIstAuswerten = QStringLiteral("FDruckIstAuswerten"); // offers IPrintAnalysis
// The public-transport receiver; it has a menu entry, not a window-list entry.
inline const QString MOEPNV = QStringLiteral("MOEPNV");
// Commands of the transfer area, registered as actions.
inline const QString SpeedButtonSenden = QStringLiteral("SpeedButtonSenden");
inline const QString SpeedButtonEmpfangen = QStringLiteral("SpeedButtonEmpfangen");
inline const QString SpeedButtonAus = QStringLiteral("SpeedButtonAus");
// The commands of the File menu (and their tool buttons), registered as actions by the
// data-file and exchange areas.
inline const QString MNeuesProgramm = QStringLiteral("MNeuesProgramm");
inline const QString MDatenLaden = QStringLiteral("MDatenLaden");
inline const QString MDatenSpeichern = QStringLiteral("MDatenSpeichern");
inline const QString MDatenSpeichernUnter = QStringLiteral("MDatenSpeichernUnter");
inline const QString MMorvanedatenerstellen = QStringLiteral("MMorvanedatenerstellen");
inline const QString MEmailVersenden = QStringLiteral("MEmailVersenden");

// ---- What some windows offer their openers besides being shown ----

// The signal timing plan editor and the step and interval editors of the switch programs:
// which plan they edit (100 signal plan, 101 switch-on, 102 targeted switch-off, 103
// switch-off on fault).
class IPlanTypEditor {
public:
    virtual ~IPlanTypEditor() = default;
    virtual void SetPlanTyp(int typ) = 0;
};

// The automatic cycle time dialog (a QDialog, also run modally).
class IAutoUmlaufDialog {
public:
    virtual ~IAutoUmlaufDialog() = default;
    // On its next showing the chosen cycle times are replaced by newly computed ones.
    virtual void SetUMWNeu(bool neu) = 0;
    // Whether it shows its note why it opened.
    virtual void SetShowInfo(bool show) = 0;
};

// The automatic cycle time dialog while it is open without waiting: recomputes the program
// it shows with the chosen cycle replaced, and shows its note as asked.
class IAutoUmlaufNeuRechnung {
public:
    virtual ~IAutoUmlaufNeuRechnung() = default;
    virtual void NeuRechnen(bool showInfo) = 0;
};

// The one way the editors that changed intergreens or minimum greens, and the plan entry,
// have the cycle worked out anew: the dialog is run modally with the chosen cycles replaced.
// When the user has it open without waiting already, that open dialog recomputes instead and
// comes to the front, so the edit of its other programs is not lost; the caller then goes on
// without waiting. False, and nothing happens, when the dialog is not available.
bool AutoUmlaufNeuBerechnen(bool showInfo);

// The outputs editor: changes are allowed only after the right keyword.
class IKeywordEditor {
public:
    virtual ~IKeywordEditor() = default;
    virtual void SetPass(bool accepted) = 0;
};

// The group-to-output assignment list of the KSL 12.
class IGroupAssignmentList {
public:
    virtual ~IGroupAssignmentList() = default;
    // Every group goes to the output of the same number.
    virtual bool Check1Zu1() = 0;
    // The stored assignment (source 2) gives each active group exactly one output.
    virtual bool CheckZuord12(int source) = 0;
};

// The green flashing editor (MGruenBlinken).
class IGruenBlinken {
public:
    virtual ~IGruenBlinken() = default;
    // Group g has a green interval in a signal program or in a switch program in interval
    // form.
    virtual bool CheckGruen(int g) = 0;
};

// The green flashing editor (MGruenBlinken): group g has amber flashing times in a signal
// program, a switch-on or switch-off program or, while there are transition programs, in one
// of them.
class IGelbBlinken {
public:
    virtual ~IGelbBlinken() = default;
    virtual bool CheckGelbBlinken(int g) = 0;
};

// The editor of switch programs in interval form (FEinProg): the light of a group in one
// second of such a program, in the codes of the signal plan's light.
class ISwitchProgramLight {
public:
    virtual ~ISwitchProgramLight() = default;
    virtual int FLicht(const EAP_TYP* program, int g, int t) = 0;
};

// The intergreen calculation window (FBerechnen).
class IIntergreenCalculation {
public:
    virtual ~IIntergreenCalculation() = default;
    // Recomputes program 1's intergreens from the stored rows without showing the window
    // and gives them to programs 2 to 12; true when program 1's matrix changed.
    // With rechneManuelleNeu true the rows' own speeds, lengths and passing times go back to
    // the group values first.
    virtual bool RZNeuBerechnen(bool rechneManuelleNeu) = 0;
    virtual void SetAutoAnf(bool on) = 0;
    // Stores the extra calculation rows in the extension database.
    virtual void SpeicherEingaben() = 0;
};

// The intergreen matrix editor (FZwischen): re-reads the matrices after others wrote them.
class IIntergreenMatrix {
public:
    virtual ~IIntergreenMatrix() = default;
    virtual void NeuEintragen() = 0;
};

// The value dialog for a vehicle length (kind 1) or a passing time (kind 2) of a group: a
// QDialog whose result is 2 when confirmed.
class IValueDialog {
public:
    virtual ~IValueDialog() = default;
    virtual void SetWert(int kind, int value, const QString& gruppe) = 0;
    virtual int GetWert() const = 0;
};

// The error and hint list.
class IErrorList {
public:
    virtual ~IErrorList() = default;
    // The list shows without the choice to cancel.
    virtual void OhneAbbrechen() = 0;
    // The lines, flags and counters the writers share.
    virtual TFehlerListe& Fehlerliste() = 0;
};

// The graphic evaluation of a printout transcript.
class IPrintAnalysis {
public:
    virtual ~IPrintAnalysis() = default;
    virtual bool getShowPrintDataActive() = 0;
    // Asks for a transcript file and shows it.
    virtual void ShowAnalysedData() = 0;

    // What the capture window uses for its live drawing.
    virtual bool getShowAnalysedDataActive() = 0;
    // Shows the window for the live transcript the capture window hands over next.
    virtual void ShowPrintData() = 0;
    // The transcript shown; with bDeleteDisplayDataList false it stays the caller's. Null
    // detaches the window from the list it showed.
    virtual void setDisplayData(DisplayDataList* list, bool bDeleteDisplayDataList) = 0;
    // Called at the end of the window's closing; an empty handler removes it.
    virtual void setOnFormClose(std::function<void()> handler) = 0;
};

// The sync point dialog (FSyn): the settings of sync point SNr (1 or 2) of a program.
struct SynpunktWerte {
    int weiterzeit = 0; // continue time
    int synpunkt = 0;   // the sync point's second
    int syncv = 0;      // sync delay
    int fehla = 0;      // missing pulses before the automatic bridge
};
class ISyncPointDialog {
public:
    virtual ~ISyncPointDialog() = default;
    // Shows the dialog modally for program (program index pWahl, cycle umlaufzeit); with
    // vorgabe it starts from its defaults instead of werte. True on OK, werte then holds
    // the values chosen.
    virtual bool Synpunkt(const PD_TYP& program, int umlaufzeit, int SNr, int pWahl, bool vorgabe,
                          SynpunktWerte& werte) = 0;
};

// What windows tell about their data for the status icons and the print menu.

// Whether the window's data differ from their defaults (the site plan: a picture is loaded;
// the yes/no grid editors: some cell is set; the parameter lists; the extended program
// change).
class IDataPresence {
public:
    virtual ~IDataPresence() = default;
    virtual bool DatenVorhanden() = 0;
};

// The holiday and special-date windows: every date refers to a day plan that holds data.
class IDayPlanReferences {
public:
    virtual ~IDayPlanReferences() = default;
    virtual bool AllePlanDaten() = 0;
};

// The transfer window: opened for sending rather than for reading back.
class ITransferWindow {
public:
    virtual ~ITransferWindow() = default;
    virtual bool IstSenden() = 0;
    // The controller ended a read with its end record: true when every record the transfer
    // expects came; otherwise nothing of the read is kept and the data set is the one from
    // before it.
    virtual bool LesenVollstaendig() = 0;
    // What this send has switched the controller to so far: 0 nothing, 16 all red, 17 off.
    virtual int Umgeschaltet() const { return 0; }
};

// The signal timing plan editor, waiting on the hints its OK found: the error list's
// "Ignorieren" finishes the OK and closes the editor; true when it closed.
class IPlanEditorClose {
public:
    virtual ~IPlanEditorClose() = default;
    virtual bool OkZumachen() = 0;
};

// The signal timing plan editor keeps the choices of the individual maximum plans.
class IIndMaxSignalChoices {
public:
    virtual ~IIndMaxSignalChoices() = default;
    virtual void SetPListIndMax(int program, bool value) = 0;
    virtual void SetDListIndMax(int group, bool value) = 0;
    virtual void TextUeberschrift(const QString& text) = 0;
};

// What the checks before sending and storing and the user-interface tick ask of the
// windows of later areas.

// What the user answered the error list that a waiting action showed: there was nothing to
// show, the action goes on in spite of the findings ("Ignorieren", OK or the close box), or
// the action is given up ("Abbrechen").
enum class PruefAntwort { KeineFehler, Ignorieren, Abbrechen };

// The error list (FFehlerHinweise) asked by an action that waits for it: the data set gate
// before sending, storing and exporting, and the OK of a program editor.
class IErrorListQuestion {
public:
    virtual ~IErrorListQuestion() = default;
    // Shows the list modally; with mitAbbrechen it offers to cancel and its OK button reads
    // "Ignorieren". What the user left this showing by, never KeineFehler.
    virtual PruefAntwort Fragen(bool mitAbbrechen) = 0;
    // Shows the list offering to cancel, without waiting: the signal timing plan editor's
    // hints stay beside the editor, and "Ignorieren" finishes its pending OK.
    virtual void FragenOffen() = 0;
};

// The interval editors of the switch programs and the transition program editor: check the
// programs of the plan type set before and open the editor on the first faulty one.
class IIntervalProgramCheck {
public:
    virtual ~IIntervalProgramCheck() = default;
    // The programs as stored; fewer than 12 when the data set holds fewer.
    virtual void ProgrammCheck(std::span<const EAP_TYP> programs) = 0;
};

// The step editors of the switch programs, likewise.
class IStepProgramCheck {
public:
    virtual ~IStepProgramCheck() = default;
    virtual void ProgrammCheck(EAS_TYP (*programs)[3]) = 0;
};

// The list of missing data: what the user continues with from it (1 save, 2 save as,
// 3 send).
class IMissingDataDialog {
public:
    virtual ~IMissingDataDialog() = default;
    virtual void SetCallMode(int mode) = 0;
};

// The monitoring editor (FUeberwachung): sums its power cards again for the group count.
class ICardSum {
public:
    virtual ~ICardSum() = default;
    virtual void ZeigeKartensumme() = 0;
};

// ---- Registering ----

struct Opener {
    // The window, made on the first call when it is made on first use; null when it cannot
    // be had.
    std::function<QWidget*()> window;
    // The window when it exists, without making it. Left empty for a window that exists
    // whenever it is registered.
    std::function<QWidget*()> existing;
    // A command in place of a window: runs it.
    std::function<void()> run;
    // Destroys a window made on first use and empties its pointer, so its opener makes it
    // anew; left empty for a window that lives for the whole run.
    std::function<void()> discard = {};
};

// Registers (or replaces) an entry; one with neither a window nor a command removes it.
void add(const QString& key, Opener opener);
void remove(const QString& key);

// A window made at start and reached through its global pointer.
template <typename Form>
void addForm(const QString& key, Form*& pointer)
{
    Form** where = &pointer;
    add(key, {[where]() -> QWidget* { return *where; }, {}, {}});
}

// Hides the window and destroys it once the event being handled has returned: it may be
// the parent of a box that is still open. Null does nothing.
void destroyLater(QWidget* window);

// A window made on first use into its global pointer by make().
template <typename Form, typename Make>
void addFormMadeOnFirstUse(const QString& key, Form*& pointer, Make make)
{
    Form** where = &pointer;
    add(key, {[where, make]() -> QWidget* {
                  if (!*where)
                      *where = make();
                  return *where;
              },
              [where]() -> QWidget* { return *where; }, {},
              [where] {
                  QWidget* w = *where;
                  *where = nullptr;
                  destroyLater(w);
              }});
}

void addCommand(const QString& key, std::function<void()> run);

// ---- Asking ----

bool has(const QString& key);
// The window, made when it is made on first use; null for a key without a window.
QWidget* window(const QString& key);
// The window only when it exists already.
QWidget* existingWindow(const QString& key);
// The window as what it offers besides being shown; null when it offers no such thing.
template <typename Capability>
Capability* windowAs(const QString& key)
{
    return dynamic_cast<Capability*>(window(key));
}
// The window as what it offers, only when it exists already.
template <typename Capability>
Capability* existingWindowAs(const QString& key)
{
    return dynamic_cast<Capability*>(existingWindow(key));
}
// The window its global pointer holds, else the one the key makes on its first use; null when
// there is neither, or when the key's window is of another kind.
template <typename Form>
Form* heldOrMade(Form* held, const QString& key)
{
    return held ? held : dynamic_cast<Form*>(window(key));
}
// Runs a registered command; false when there is none.
bool run(const QString& key);
// Destroys the window of the key when it is made on first use and exists; false, and
// nothing happens, for any other key.
bool discard(const QString& key);

// ---- Opening ----

// The main window installs the way its openers are reached by key; an empty route removes it.
using Route = std::function<bool(const QString& key)>;
Route setRoute(Route route);

// Opens the window without waiting, through the main window's opener when there is a main
// window, else by showing it at its normal size in front; false, and nothing happens, when
// it is not available.
bool open(const QString& key);
// ---- Which windows are open ----
// Every editor and online window says when it has been shown and when it has been hidden
// (not on the spontaneous show and hide of minimising and restoring). The main window shows
// the window's entry in its window list while it is open and recomputes its enable states,
// so the states follow the open windows whether or not the window itself exists yet.
void setOpen(const QString& key, bool open);
// Marked open, or its registered window exists and is visible.
bool isOpen(const QString& key);
// Forgets every open mark.
void clearOpen();
// The main window installs what follows a change of the open state; an empty observer
// removes it. The previous one is returned.
using OpenObserver = std::function<void(const QString& key, bool open)>;
OpenObserver setOpenObserver(OpenObserver observer);
// Told of each window showInFront brought to the front; answers the observer it replaces.
using FrontObserver = std::function<void(QWidget* window)>;
FrontObserver setFrontObserver(FrontObserver observer);

// Shows a window in front of the others, without changing its size state.
void showInFront(QWidget* window);
// Brings a minimised or maximised window back to its normal size.
void setNormal(QWidget* window);

} // namespace EditorOpeners
