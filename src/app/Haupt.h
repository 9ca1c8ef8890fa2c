#pragma once
// The main window and the globals of its frame. The class is declared here whole; its methods
// are defined in the files of the parts they belong to (the frame, the load/save progress,
// the program settings and the language menu here in src/app, the navigation tree, the enable
// states, the main panel, the data-set lifecycle and the exchange commands in their own files).

#include "common/Exception.h"
#include "common/IShowLoadSaveProgressForm.h"
#include "common/LoadSaveProgress.h"
#include "link/LinkPorts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class Database;
class IDrucken;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPrinter;
class QProgressBar;
class QRadioButton;
class QSettings;
class QSlider;
class QStatusBar;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class LinkSeams;
class TFormDehnzeitParameterlisten;
class TDatensatzPruefung;
class TPrintDispatch;
class TMainWindowHost;

// The enable-state refresh failed; the message names the control or step it was at.
class ESetECStatus : public Exception {
public:
    using Exception::Exception;
};

// The program's main window: the navigation tree on the left; the toolbox, controller type
// and version, serial ports, intergreen and operating modes, general data and released
// programs on the right; the status bar below. It owns the extension database, the link's
// owner of the two serial lines and the settings store, holds the version texts and the frame state, and hosts
// the menus. Its members are public: every part of the program reaches them through FormHaupt.
class TFormHaupt : public QMainWindow, public IShowLoadSaveProgressForm {
    Q_OBJECT
public:
    // The command line decides whether the console entry shows; it is the process's own unless
    // a caller passes another.
    explicit TFormHaupt(QWidget* parent = nullptr,
                        const QStringList& commandLine = QCoreApplication::arguments());
    ~TFormHaupt() override;

    // ---- Construction, version texts, caption, exceptions ----
    void setAppVersion();
    QString getAppVersion() const;
    QString GetCaption() const;
    void SetCaption();
    QString ExportDirectory() const;
    QString Get_ProgName() const;
    void AppException(QObject* Sender, const std::exception& E);
    // Whether a command line holds the console switch "/console" in any letter case.
    static bool hasConsoleSwitch(const QStringList& commandLine);
    // The data file a command line names: its first argument after the program that is not
    // the console switch; empty when there is none. Further arguments are ignored.
    static QString dataFileOfCommandLine(const QStringList& commandLine);

    // ---- Frame handlers ----
    void FormCreate();
    void FormShow();
    void FormActivate();
    // Key Qt::Key_...; set to 0 when the key is swallowed.
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void SpeedButtonLadenMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift);
    void LabelStandortMouseDown(Qt::KeyboardModifiers Shift);
    void MConsoleClick();
    void MenuTestDorvikClick();

    // ---- First showing and closing ----
    void FormShowInit();
    int Icon_to_List(QIcon& icon, const QString& file);
    // The 32 tree pictures into the image list; IndIcons holds -1 for any that failed.
    void LoadTreeIcons();
    // The image list the tree shows; null while a picture is missing, and then the tree
    // shows none.
    const QList<QIcon>* TreeImages() const;
    void TimerEnHauptTimer();
    void FormCloseQuery(bool& CanClose);
    void FormClose();
    void MBeendenClick();
    // The last steps before the end; false when a window refused to close, and the program
    // then stays open.
    bool BevorBeenden();
    void FormDestroy();

    // ---- Load/save progress panel and open special dialogs ----
    void ShowLoadSaveProgress(int maxSteps, bool saveData);
    void ShowLoadSaveProgressStep() override;
    void HideLoadSaveProgress();
    void SonderDialogShow(QWidget* pForm);
    void SonderDialogHide(QWidget* pForm);

    // ---- Program settings ----
    void ReadEinstell(QSettings* ini);
    // False when the settings did not reach the file.
    bool WriteEinstell(QSettings* ini);

    // ---- Navigation tree ----
    // The node at a depth-first position; null for a negative position or one beyond the tree.
    QTreeWidgetItem* TreeNode(int index) const;
    int TreeNodeCount() const;
    // Every node in depth-first order.
    const std::vector<QTreeWidgetItem*>& treeNodes() const;
    // What a rebuild keeps of the tree the user arranged: for the same data set its open
    // groups, its entry and its scroll position; a new or loaded data set starts afresh.
    enum class BaumStand { Behalten, Neu };
    void AssembleTreeView(BaumStand stand = BaumStand::Behalten);
    // Rebuilds the tree when the data set's type, version or intergreen mode is no longer
    // the one it was built for (a read takes them from the controller).
    void BaumZumDatensatz();
    void AlleSelectsWeg();
    void TreeViewExpanding(QTreeWidgetItem* Node);
    void AlleKnotenschliessenClick();
    void AlleKnotenoeffnenClick();
    void AlleKnotenoeffnen2();
    void TreeViewKeyPress(QObject* Sender, int& Key);

    // ---- Tree dispatch, guards and editor openers ----
    void TreeViewClick(QObject* Sender);
    void DisHaupt();
    bool CheckStamm();
    bool CheckStaZwi();
    bool CheckStaZwiProg();
    bool CheckVTR600();
    bool CheckKSL620();
    void Einschaltprog();
    void Ausschaltprog1();
    void AusschaltprogSt();
    void Signalzeiten();
    void AnzSignalgeber();
    void FEinstellAllgClick();
    void FEinstellDruckClick();
    void FDatenablageClick();
    void FBenutzerdatenClick();
    void FEinstellStammClick();
    void FSettingsSimulationClick();
    void FSignalClick();
    void FKommentarClick();
    void FAllgemeinClick();
    void FStammClick();
    void MSignalgeberausstattungClick();
    void MGruenBlinkenClick();
    void FGrMaxClick();
    void FProgrammfreigabeClick();
    void FErwProgFreiClick();
    void FZwangClick();
    void FAktiveGruppenClick();
    void FLageplanClick();
    void FGrnVerClick();
    void FBerechnenClick();
    void FZwischenClick();
    void FAutoUmlaufClick();
    void FPha_AutClick();
    void FPhasenplanClick();
    void FEinSchrittClick();
    void FAus1SchrittClick();
    void FAus2SchrittClick();
    void FEinProgClick();
    void FAus1ProgClick();
    void FAus2ProgClick();
    void FZuordnungUebergangsProgsClick();
    void FUebergangsprogrammeClick();
    void FZuAnfClick();
    void FPWDClick();
    void FPwD_VTRClick();
    void FPWDEClick();
    void FDvAbClick();
    void FAllrotVorrangClick();
    void FMelderClick();
    void FVorgespAnfClick();
    void FVerknuepfteAnforderungenbeiGruenloeschenClick();
    void FDaueranforderungenSetzenClick();
    void FMaxGruenschaltenDehnpunkt1Click();
    void FMaxGruenschaltenDehnpunkt2Click();
    void FMeldereingaengesetzenClick();
    void FAnforderungenUnterdrueckenClick();
    void FVerschieben1Click();
    void FVerschieben2Click();
    void FZu12Click();
    void FUeberwachungClick();
    void FUeberwachungKSL12Click();
    void FRotUeberClick();
    void FSynEinClick();
    void FFunkuhrClick();
    void FFunkuhrProtokollClick();
    void FSchaltClick();
    void FSchaltErwClick();
    void FFeierTageClick();
    void FSonderPlanClick();
    void FAnlagenfunktionenClick();
    void FParameterlistenBezeichnungenClick();
    void FParameterlistenDehnzeit1Click();
    void FParameterlistenDehnzeit2Click();
    void FParameterlistenOptionenClick();
    void FFehlerHinweiseClick();
    void AboutClick();
    // Whether what the node at this position opens is registered; true for headings and the
    // other nodes without an action of their own.
    bool TreeNodeAvailable(int index) const;
    // Disables every tree node, tool button and menu entry whose window is not registered
    // and enables the others.
    void SetOpenerStates();
    // Runs the opener of the window registered under the key; false when it has none.
    bool OpenByKey(const QString& key);
    // A window was shown or hidden: its window-list entry follows, then the enable states.
    void WindowOpenChanged(const QString& key, bool open);
    // The window-list entry of the window with the key; null when it has none.
    QAction* windowListEntry(const QString& key) const;

    // ---- Openers of online functions ----
    void MeldeGehtNicht();
    // The online change of the green times or of the green wave: the access code first.
    void OnlineParameterAendern(bool grueneWelle);
    // The evaluation of a printout transcript.
    void DruckIstAuswerten();
    void SpeedButtonUeberClick();
    void FUeberwachenClick();
    void FDUClick();
    void FTestAusgangClick();
    void FSignalsicherungPruefenClick();
    void FSignalsicherungPruefenAuswertenClick();
    void FVersLeistClick();
    // The flash delete of the connected controller.
    void FToolsClick();
    void SpeedButtonKopplungClick();
    void FMasterClick();
    void FNotSteuerungClick();
    void SpeedButtonNotsteuerungClick();
    void FAusgangClick();
    void FOnlineAendernGruenzeitenClick();
    void FOnlineAendernGrueneWelleClick();
    void FSimuWahlClick();
    void SpeedButtonSimuClick();
    void FLifeTestClick();
    void FSimuUhrClick();
    void FDruckIstClick();
    void SpeedButtonDruckIstClick();
    void FDruckIstDruckdatenClick();
    void FDisplayPrintClick();
    void FDruckIstAuswertenClick();
    void SpeedButtonOEPNVClick();
    void FSendClick();
    void FProgUeberClick();

    // ---- Enable states and status icons ----
    void SetECStatus();
    void SetIcon(QTreeWidgetItem* Node, bool Visible, bool KeinDefault, bool Err, int I1, int I2, int I3, int I4);
    void SetIcon(int nodeIndex, bool Visible, bool KeinDefault, bool Err, int I1, int I2, int I3, int I4);
    void SetIcons();

    // ---- User-interface tick and deferred checks ----
    void mS250Timer();
    // A time of the status bar in the format of the string-table text.
    static QString StatusZeitText(const QDateTime& t, int patternId);
    bool CheckVis();
    // The data set gate: the whole check, the list it writes and the question it asks.
    TDatensatzPruefung& Pruefung();
    void EditorenOeffnen(bool Frage);
    void FrageMitFahrzeuglaenge();
    void DeleteFormsParaOnline();

    // ---- Communication pump and transfer commands ----
    void IOTimer();
    // The controller line failed while no request or transfer used it.
    void LeitungVerloren();
    // The printout line failed and closed itself: the capture windows say so and keep what
    // they received; the line opens again by itself once its port is there again.
    void DruckLeitungVerloren();
    // The lost controller line's port is there again: the line opens on it.
    void reopenLostController();
    void StartSenden();
    void SpeedButtonSendenClick();
    void SpeedButtonEmpfangenClick();
    void SpeedButtonAusClick();
    // Offers the three transfer commands where the link's step machines and the windows they
    // drive are in the program, and withdraws them otherwise.
    void registerTransferCommands();

    // ---- Serial ports ----
    void SetItemsCOM();
    void InitComPortSteu();
    TLinkPorts::ControllerLine controllerLine() const;
    QString ComBlancWeg(const QString& S) const;
    void ComboBoxCOMSteuChange();
    void ComboBoxCOMPrintChange();
    void InitComPortPrint();
    void ActivateComPrint(int deviceTypeIndex, bool& bDeviceEnableStartStop);
    void DeactivateComPrint();
    void SetComPortPrintSpeed(int deviceTypeIndex, bool& bDeviceEnableStartStop);
    QStringList* GetComPrintDeviceTypeList();
    void WMDeviceChange();
    void ComboBoxCOMSteuKeyPress(int& Key);
    void ComboBoxCOMDropDown();
    // Compares the system's port list with the one of the last fill; a difference is a
    // device change. Runs from TimerPortList.
    void PortListCheck();
    // Opens the printout line that failed again on its chosen port, once the port is there;
    // a port that does not open yet is tried again at the next check, without a message.
    void reopenLostPrintout();

    // ---- Print dispatch ----
    // The print menu's dispatch: its handlers, the printer and the continuous prints.
    TPrintDispatch& Druck();
    void GroupBoxAllgemeineDatenMouseMove();
    bool KannAutoUmlauf();

    // ---- Language menu ----
    void SpracheMenuClick();
    void SpracheDeutschMenuClick();
    void SpracheEnglischMenuClick();
    void SpracheSystemMenuClick();

    // ---- Data file commands ----
    void MNeuesProgrammClick();
    void SpeedButtonNeuClick();
    void NeuesProgrammSetzen();
    void MDatenLadenClick();
    // The load command's work on a chosen file.
    void DatenLaden(const QString& file);
    // The file of the command line, loaded as the load command loads a chosen one.
    void DatenLadenBeimStart(const QString& file);
    void MDatenSpeichernClick();
    void DatenSpeichern();
    void MDatenSpeichernUnterClick();
    bool DatenSpeichernUnter(bool MitPruefen);
    void SetzeProgrammBuidVersions(const QString& version);
    static void SetStandard();
    void MHilfeClick();
    void MBeschreibungClick();

    // ---- Change tracking ----
    void PutPufferAlles();
    void PutPuffer(const void* Quelle, int Anzahl);
    bool Anders(const void* Quelle, int Anzahl);
    bool Leer(const void* Quelle, int Anzahl);
    bool AndersAlles();
    bool KeinDefault();

    // ---- Checks before sending ----
    bool CheckUmlauf();
    bool CheckAlleDatenDa();
    bool FortDatenDa();
    QString GetFortInfo();
    bool CheckGruppenInaktiv();
    void CallUeberprog();
    bool TesteAlleZwischenZeiten();
    bool TesteAlleZwischenZeitenEAnf();
    bool TesteZwischenEinschalt();
    bool TesteZwischenAusschalt();
    bool TesteZwischenStoerausschalt();
    bool TesteUebergangsprogramme();
    bool Standard8();
    void FrageZuAn12();
    void HinweisVTR8800FunkVersion7();
    QString& printableCharacters() { return m_printableCharacters; }
    int OffeneFenster() const { return OpenWindows; }

    // ---- E-mail, file compare, export ----
    void MEmailVersendenClick();
    int DateiVergleich();
    void MMorvanedatenerstellenClick();
    // Chooses and checks the export folder, then shows the writer window.
    void ExportQuintrel();

    // ---- Controller type and version ----
    // Fills the type list in its fixed order and gives the placeholder version list its one
    // empty entry.
    void FillComboBoxTyp();
    void SetData();
    void SetUstNum();
    void SetComboAnlagentyp(int typ);
    void SetComboVersion();
    void SetComboPosVis();
    int MaxGrpZahl();
    void ComboBoxVersionClick();
    void ComboBoxVersionChange();
    void ComboBoxVTRVersionEnter();
    void ComboBoxVTRVersionChange();
    void ComboBoxTypChange();
    void WMUserUpdateTree();
    void ClearZuvieleFreigaben(int typ, uint8_t version);
    bool CheckGelbBlinkenWBAlle(uint8_t version);
    bool CheckGelbBlinken(uint8_t version, int group);
    bool CheckDunkelGelbAlle();
    bool CheckDunkelEinAusProgramme();
    bool CheckGrBlinkenWBAlle();
    bool CheckFarbe2();
    bool CheckAnfZeit2();
    bool CheckAnf2();
    bool CheckSRot();
    bool CheckKG1();
    bool CheckRangiert();
    void CheckAnf();
    void PruefeAllesAnf();

    // ---- General data panel ----
    void MemoGrpZahlEnter();
    void MemoGrpZahlChange();
    void MemoGrpZahlExit(QObject* Sender);
    void TrackBarGrpZahlEnter();
    void TrackBarGrpZahlChange();
    void TrackBarGrpZahlExit();
    void MemoStandort1Change();
    void MemoStandort2Change();
    void MemoAuftragChange();
    void MemoBauwerkChange();
    void CheckBoxAuslieferungClick();
    void RadioButtonFestMouseUp();
    void RadioButtonFestKeyUp();
    void RadioButtonBerechnenMouseUp();
    void RadioButtonBerechnenKeyUp();
    void CBMitFahrzeuglaengeMouseUp();
    void CBMitFahrzeuglaengeKeyUp(int Key);
    void CBAusZeigen();
    QString TestChar(const QString& s);
    void ZwischenNeuBerechnen(bool mitFahrzeuglaenge);
    void SetFahrzeuglaengeStamm();
    void SchalteAufBerechnen();
    bool TestGruppe(int g);
    void ClearGruppe(int g);

    // ---- Owned objects and frame state ----
    std::unique_ptr<Database> pDatabase;
    std::unique_ptr<QSettings> Einstellungen;
    // The two serial lines; the link owns and configures them, the port panel chooses them.
    TLinkPorts LinkPorts;
    // The link reaches the controller line and the windows through these; they go before the line.
    std::unique_ptr<LinkSeams> m_linkSeams;
    QStringList Kommentar;
    std::unique_ptr<QStringList> m_pComPrintDeviceTypeList;
    // The 32 pictures of the navigation tree; Icon[n - 1] holds "Icon<n>.ico".
    std::array<QIcon, 32> Icon;
    QList<QIcon> ImageList;
    TFormDehnzeitParameterlisten* FormDehnzeit1Parameterlisten = nullptr;
    TFormDehnzeitParameterlisten* FormDehnzeit2Parameterlisten = nullptr;
    std::set<QWidget*> offeneSonderdialoge;
    // The state of the progress bar; its pauses can be replaced.
    TLoadSaveProgress m_loadSaveProgress;

    QString Versionsnummer;
    QString VersionsnummerKomplett;
    QString ProgBezeichnung;
    QString VersionsEintrag;
    QString VersionsDatum;
    QString VersionsBuild;
    uint16_t VersionBuildNr = 0;
    uint16_t BuildMitDemGeladeneProgrammErstelltWurde = 0;
    QString VersionMitDemGeladeneProgrammErstelltWurde;
    QString AnlagenTypKurz;
    QString InfoString;
    int WunschTyp = -1;
    uint8_t VTRIndex = 0;
    QString m_printableCharacters;
    int Index = 0;
    int PosZ = 0;
    int PosCur = -1;
    QDateTime Jetzt;
    int OpenWindows = 0;
    bool ShowInitExecuted = false;
    bool IstDorvik = false;
    bool bDateiGeladen = false;
    // The data file of the command line, loaded once the first showing is done.
    QString m_startDatei;
    bool m_AssembleTreeViewIsRunning = false;
    // What the tree's nodes depend on, as it was last built; empty before the first build.
    // The type counts by the families the tree tells apart: the two KSL 12 types build the
    // same tree.
    struct BaumFuer {
        bool planung, vtr, ksl48, ksl12, ksl4824, typ0;
        int version;
        int zwiBer;
        bool operator==(const BaumFuer&) const = default;
        static BaumFuer jetzt();
    };
    std::optional<BaumFuer> m_baumFuer;
    // The tree's nodes in depth-first order, until the tree's rows change; the listener goes
    // before the window's children do, so the tree's own end tells nobody.
    mutable std::vector<QTreeWidgetItem*> m_treeNodes;
    mutable bool m_treeNodesValid = false;
    QObject m_treeRowsListener;
    bool VersionChangeWBMelden = false;
    bool VersionChangeDuGelbMelden = false;
    bool FrageNachFahrzeuglaenge = false;
    bool CheckZwZUebergangsprogramm = false;
    bool bShowNextNodeName = false;
    // A data set of the KSL 48 family at the test version was loaded in this run: the
    // version list offers "Test" from then on.
    bool bTestVersionGeladen = false;
    // A version or type change is between its snapshot and its final question; the refreshes
    // inside it leave the snapshot and the list of changes alone.
    bool m_AenderungLaeuft = false;
    // The port list as last filled, and a device change that waits for the transfer to end.
    QStringList m_bekanntePorts;
    bool m_GeraeteAenderungOffen = false;
    bool m_GrpZahlExitLaeuft = false;
    // The controller line failed while nothing used it: the status bar says so until the
    // line is open again.
    QString m_LeitungsMeldung;
    // The controller line failed on its chosen port and waits for the port to be there again.
    bool m_SteuLeitungVerloren = false;
    // The printout line failed on its chosen port and waits for the port to be there again.
    bool m_DruckLeitungVerloren = false;
    // What the status bar says while the printout line is lost.
    QString m_DruckLeitungsMeldung;
    // The window lost the front to a modal box or dialog of its own: coming back from it is
    // no new activation, and the field the user was in keeps the focus.
    bool m_anModalAbgegeben = false;

    // ---- Positions of the tree nodes; -1 while a node is not in the tree ----
    int iTNMenueauswahl = -1;
    int iTNEinstellungen = -1;
    int iTNAllgemein = -1;
    int iTNEinstellStamm = -1;
    int iTNDrucken = -1;
    int iTNDatenablage = -1;
    int iTNBenutzerdaten = -1;
    int iTNEinstellSimu = -1;
    int iTNSteuerung = -1;
    int iTNNotsteuerung = -1;
    int iTNDatensenden = -1;
    int iTNDatenauslesen = -1;
    int iTNParameteronline = -1;
    int iTNParameterGrünzeit = -1;
    int iTNParameterGrüneWelle = -1;
    int iTNParameterSchaltzeiten = -1;
    int iTNAusgänge = -1;
    int iTNÜberwachungenSchalten = -1;
    int iTNDatumUhrzeit = -1;
    int iTNAusgängetesten = -1;
    int iTNLeistungskarten = -1;
    int iTNFlashLoeschen = -1;
    int iTNMasterSlave = -1;
    int iTNGrunddaten = -1;
    int iTNProgrammkommentar = -1;
    int iTNAllgemeineDaten = -1;
    int iTNSignalgruppenStammdaten = -1;
    int iTNSignalgeberausstattung = -1;
    int iTNGruenBlinken = -1;
    int iTNMaxGruenzeiten = -1;
    int iTNProgrammfreigaben = -1;
    int iTNStandardProgFrei = -1;
    int iTNErwProgFrei = -1;
    int iTNZwangsumlauf = -1;
    int iTNAktiveGruppen = -1;
    int iTNLageplan = -1;
    int iTNZwischenzeiten = -1;
    int iTNVerriegelungsmatrix = -1;
    int iTNZwischenzeitenberechnen = -1;
    int iTNZwischenzeitmatrix = -1;
    int iTNProgrammerstellung = -1;
    int iTNAutoUmlauf = -1;
    int iTNSignalzeitenplanautomatik = -1;
    int iTNSignalzeiten = -1;
    int iTNEinschaltprogramme = -1;
    int iTNGezAusschaltprogramme = -1;
    int iTNStörAusschaltprogramme = -1;
    int iTNZuordnungUebergangsprogramme = -1;
    int iTNUebergangsprogramme = -1;
    int iTNPhasenübergänge = -1;
    int iTNPhasenlogik = -1;
    int iTNSondermasken = -1;
    int iTNSondermaskenMeldereingaenge = -1;
    int iTNZuordnungMelder = -1;
    int iTNAutomatischeMelder = -1;
    int iTNVorgespAnfLoeschen = -1;
    int iTNVerknuepfteAnforderungenBeiGruenLoeschen = -1;
    int iTNAnforderungenUnterdruecken = -1;
    int iTNDaueranforderungenSetzen = -1;
    int iTNMaxGruenShaltenDehnpunkt1 = -1;
    int iTNMaxGruenShaltenDehnpunkt2 = -1;
    int iTNMeldereingaengeSetzen = -1;
    int iTNProgrammwechselAufAnforderungKnoten = -1;
    int iTNProgrammwechselAufAnforderung = -1;
    int iTNProgrammwechselAufAnforderungVTR = -1;
    int iTHSonderProgWechselErweitert = -1;
    int iTNVorrangschaltungen = -1;
    int iTNDehnungvorzeitigbeenden = -1;
    int iTNAllrotVorrang = -1;
    int iTNAusgaengeverwalten = -1;
    int iTNGruppenzuordnungsliste = -1;
    int iTNParameterlisten = -1;
    int iTNParameterlistenBezeichnungen = -1;
    int iTNParameterlistenDehnzeit1 = -1;
    int iTNParameterlistenDehnzeit2 = -1;
    int iTNParameterlistenOptionen = -1;
    int iTNSignalgeberVTR = -1;
    int iTNRotlampenUeberwachung = -1;
    int iTNSignalsicherung = -1;
    int iTNFunkuhrGrüneWelle = -1;
    int iTNSynEingänge = -1;
    int iTNFunkuhrParameter = -1;
    int iTNFunkuhrProtokoll = -1;
    int iTNProgrammschaltpunkte = -1;
    int iTNWochenautomatik = -1;
    int iTNWochenautomatikErweitert = -1;
    int iTNTageWochen = -1;
    int iTNFeierTage = -1;
    int iTNSonderschaltpunkte = -1;
    int iTNAnlagenfunktionen = -1;
    int iTNSimulation = -1;
    int iTNMitschreiben = -1;
    int iTNDruckist = -1;
    int iTNDruckistAuswerten = -1;
    int iTNDruckdatenAnzeigen = -1;
    int iTNSignalsicherungKnoten = -1;
    int iTNSignalsicherungPruefen = -1;
    int iTNSignalsicherungAuswerten = -1;

    // ---- Controls ----
    QTreeWidget* TreeView = nullptr;
    QMenu* PopupMenuTreeView = nullptr;
    QAction* AlleKnotenschliessen = nullptr;
    QAction* AlleKnotenoeffnen = nullptr;
    QAction* Nichtsmachen = nullptr;

    QWidget* PanelGrund = nullptr;

    QGroupBox* GroupBoxToolbox = nullptr;
    QToolButton* SpeedButtonNeu = nullptr;
    QToolButton* SpeedButtonLaden = nullptr;
    QToolButton* SpeedButtonSave = nullptr;
    QToolButton* SpeedButtonSaveAs = nullptr;
    QToolButton* SpeedButtonSenden = nullptr;
    QToolButton* SpeedButtonEmpfangen = nullptr;
    QToolButton* SpeedButtonNotsteuerung = nullptr;
    QToolButton* SpeedButtonAus = nullptr;
    QToolButton* SpeedButtonSimu = nullptr;
    QToolButton* SpeedButtonUeber = nullptr;
    QToolButton* SpeedButtonDruckIst = nullptr;
    QToolButton* SpeedButtonDruckdaten = nullptr;
    QToolButton* SpeedButtonKopplung = nullptr;
    QToolButton* SpeedButtonOEPNV = nullptr;

    QGroupBox* GroupBoxZwischen = nullptr;
    QRadioButton* RadioButtonBerechnen = nullptr;
    QRadioButton* RadioButtonManuell = nullptr;
    QCheckBox* CBMitFahrzeuglaenge = nullptr;

    QGroupBox* GroupBoxBetr = nullptr;
    QRadioButton* RadioButtonFest = nullptr;
    QRadioButton* RadioButtonPhasen = nullptr;

    QGroupBox* GroupBoxSchnittstellen = nullptr;
    QLabel* LabelSteuerung = nullptr;
    QComboBox* ComboBoxCOMSteu = nullptr;
    QLabel* LabelDrucker = nullptr;
    QComboBox* ComboBoxCOMPrint = nullptr;

    QGroupBox* GroupBoxATyp = nullptr;
    QLabel* LabelTyp = nullptr;
    QComboBox* ComboBoxTyp = nullptr;
    QLabel* LabelVersion = nullptr;
    QComboBox* ComboBoxVersion = nullptr;
    QComboBox* ComboBoxVTRVersion = nullptr;
    QComboBox* ComboBoxNoVers = nullptr;

    QGroupBox* GroupBoxAllgemeineDaten = nullptr;
    QLabel* LabelGrpZahl = nullptr;
    QLineEdit* MemoGrpZahl = nullptr;
    QSlider* TrackBarGrpZahl = nullptr;
    QLabel* LabelStandort = nullptr;
    QLineEdit* MemoStandort1 = nullptr;
    QLineEdit* MemoStandort2 = nullptr;
    QLabel* LabelAuftrag = nullptr;
    QLineEdit* MemoAuftrag = nullptr;
    QLabel* LabelBauwerk = nullptr;
    QLineEdit* MemoBauwerk = nullptr;
    QCheckBox* CheckBoxAuslieferung = nullptr;

    QGroupBox* GroupBoxFreigabe = nullptr;
    // "Programm 1" .. "Programm 12": PFrei[n - 1] is PFrei<n>.
    std::array<QLabel*, 12> PFrei{};
    QLabel* LabelNotprogramm = nullptr;
    QLabel* LabelNotProg = nullptr;
    QLabel* LabelStartprogramm = nullptr;
    QLabel* LabelStartProg = nullptr;
    QLabel* LabelHandprogramm = nullptr;
    QLabel* LabelHandProg = nullptr;
    QLabel* LabelKarten = nullptr;
    QLabel* LabelKartenzahl = nullptr;

    QFrame* PanelProgress = nullptr;
    QLabel* LabelProgress = nullptr;
    QProgressBar* ProgressBarSaving = nullptr;

    QStatusBar* StatusBar = nullptr;
    // The four panels of the status bar, 65, 54, 795 and 75 pixels wide.
    std::array<QLabel*, 4> StatusBarPanels{};
    QLabel* LabelFenster = nullptr;

    QTimer* mS250 = nullptr;
    QTimer* IO = nullptr;
    QTimer* TimerEnHaupt = nullptr;
    // Looks for serial devices that came or went, once a second.
    QTimer* TimerPortList = nullptr;

    // ---- Menus ----
    QMenu* DateiMenu = nullptr;
    QAction* MNeuesProgramm = nullptr;
    QAction* MDatenLaden = nullptr;
    QAction* MDatenSpeichern = nullptr;
    QAction* MDatenSpeichernUnter = nullptr;
    QAction* MMorvanedatenerstellen = nullptr;
    QAction* MEmailVersenden = nullptr;
    QAction* MOEPNV = nullptr;
    QAction* MBeenden = nullptr;

    // The window list: one entry per editor and online window, visible while it is open.
    QMenu* FensterMenu = nullptr;
    QAction* FStamm = nullptr;
    QAction* FGrMax = nullptr;
    QAction* FProgrammfreigabe = nullptr;
    QAction* FErwProgFrei = nullptr;
    QAction* FZwang = nullptr;
    QAction* FAktiveGruppen = nullptr;
    QAction* FEinSchritt = nullptr;
    QAction* FAus1Schritt = nullptr;
    QAction* FEinProg = nullptr;
    QAction* FAus1Prog = nullptr;
    QAction* FAus2Schritt = nullptr;
    QAction* FAus2Prog = nullptr;
    QAction* FGrnVer = nullptr;
    QAction* FBerechnen = nullptr;
    QAction* FZwischen = nullptr;
    QAction* FPha_Aut = nullptr;
    QAction* FPhasenplan = nullptr;
    QAction* FUeberwachung = nullptr;
    QAction* FUeberwachungKSL12 = nullptr;
    QAction* FRotUeber = nullptr;
    QAction* FSchalt = nullptr;
    QAction* FSchaltErw = nullptr;
    QAction* FFeierTage = nullptr;
    QAction* FSonderPlan = nullptr;
    QAction* FSignal = nullptr;
    QAction* FVersatz = nullptr;
    QAction* FKommentar = nullptr;
    QAction* FVersLeist = nullptr;
    QAction* FAllgemein = nullptr;
    QAction* FDatenablage = nullptr;
    QAction* FEinstellAllg = nullptr;
    QAction* FEinstellDruck = nullptr;
    QAction* FBenutzerdaten = nullptr;
    QAction* FAnlagenfunktionen = nullptr;
    QAction* FSynEin = nullptr;
    QAction* FFunkuhr = nullptr;
    QAction* FFunkuhrProtokoll = nullptr;
    QAction* FAutoUmlauf = nullptr;
    QAction* FSimulationmitCPUNotsteuerung = nullptr;
    QAction* FEinstellStamm = nullptr;
    QAction* FZuAnf = nullptr;
    QAction* FPWD = nullptr;
    QAction* FPwD_VTR = nullptr;
    QAction* FDvAb = nullptr;
    QAction* MGruenBlinken = nullptr;
    QAction* FAusgang = nullptr;
    QAction* FUeberwachen = nullptr;
    QAction* FDU = nullptr;
    QAction* FMaster = nullptr;
    QAction* FSend = nullptr;
    QAction* FTestAusgang = nullptr;
    QAction* FProgUeber = nullptr;
    QAction* FSignalsicherungPruefen = nullptr;
    QAction* FNotSteuerung = nullptr;
    QAction* FSimuWahl = nullptr;
    QAction* FLifeTest = nullptr;
    QAction* FDruckIst = nullptr;
    QAction* FDisplayPrint = nullptr;
    QAction* FMelder = nullptr;
    QAction* FVorgespAnf = nullptr;
    QAction* FAbout = nullptr;
    QAction* FLageplan = nullptr;
    QAction* MSignalgeberausstattung = nullptr;
    QAction* FPWDE = nullptr;
    QAction* FAllrotVorrang = nullptr;
    QAction* FVerknuepfteAnforderungenbeiGruenloeschen = nullptr;
    QAction* FDaueranforderungenSetzen = nullptr;
    QAction* FMaxGruenschaltenDehnpunkt1 = nullptr;
    QAction* FMaxGruenschaltenDehnpunkt2 = nullptr;
    QAction* FMeldereingaengesetzen = nullptr;
    QAction* FAnforderungenUnterdruecken = nullptr;
    QAction* FVerschieben1 = nullptr;
    QAction* FVerschieben2 = nullptr;
    QAction* FZu12 = nullptr;
    QAction* FZuordnungUebergangsProgs = nullptr;
    QAction* FUebergangsprogramme = nullptr;
    QAction* FSignalsicherungPruefenAuswerten = nullptr;
    QAction* FOnlineAendernGruenzeiten = nullptr;
    QAction* FOnlineAendernGrueneWelle = nullptr;
    QAction* FSimuUhr = nullptr;
    QAction* FDruckIstAuswerten = nullptr;
    QAction* FFehlerHinweise = nullptr;
    QAction* FParameterlistenBezeichnungen = nullptr;
    QAction* FParameterlistenDehnzeit1 = nullptr;
    QAction* FParameterlistenDehnzeit2 = nullptr;
    QAction* FParameterlistenOptionen = nullptr;
    QAction* FOEPNV = nullptr;
    QAction* FTools = nullptr;

    QMenu* LanguageMenu = nullptr;
    QAction* SpracheDeutschMenu = nullptr;
    QAction* SpracheEnglischMenu = nullptr;
    QAction* SpracheSystemMenu = nullptr;

    QMenu* HilfeMenu = nullptr;
    QAction* MHilfe = nullptr;
    QAction* MBeschreibung = nullptr;
    QAction* About = nullptr;
    QAction* MenuTestDorvik = nullptr;
    QAction* MConsole = nullptr;
    // The hidden "*" entry of the menu bar: the console's sign that new lines arrived.
    QAction* MStern = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    // The window's close button and system menu: the close query, then the close steps.
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The message the type list posts to itself (WM_USER_UPDATETREE).
    void customEvent(QEvent* event) override;

private:
    struct NodeAction;
    // The dispatch of the tree, in the order its members are compared.
    static const std::vector<NodeAction>& NodeActions();
    void connectTree();
    void connectOpeners();
    void connectPrintMenu();
    // Space and Enter on the tree choose the node; true when the key was taken.
    bool treeKeyPress(QKeyEvent* event);
    void buildDesign();
    void buildMenus();
    void buildWindowList();
    void buildPanel();
    void buildStatusBar();
    // Date, time and window count panels as wide as their texts need.
    void fitStatusPanels();
    void buildProgressPanel();
    void createDataFolders();
    void updateProgressPanel();
    void registerServices();
    void unregisterServices();
    void connectTypPanel();
    void connectAllgemeinPanel();
    void connectPortPanel();
    void connectPump();
    // Entering and leaving the panel's fields that react to it.
    void panelFocus(QObject* watched, bool in);
    void ZeigeKartensumme();

    std::unique_ptr<TMainWindowHost> m_host;
    std::unique_ptr<TDatensatzPruefung> m_pruefung;
    std::unique_ptr<TPrintDispatch> m_druck;
};

// The main window; null before it is created and after it is destroyed.
extern TFormHaupt* FormHaupt;

// The event the type list posts to the main window so that the type change runs once the
// list's own event has returned.
extern const int WM_USER_UPDATETREE;

// Deferred checks that editors ask for and the user-interface tick runs: the signal timing
// plans, the switch-on programs, the targeted switch-off programs, the switch-off programs
// on fault, the whole data set.
extern bool CheckPhasenplan;
extern bool CheckProgEin;
extern bool CheckProgAus1;
extern bool CheckProgAus2;
extern bool CheckAlles;

// The section of the settings file that keeps the language chosen for each program file.
extern const QString REGKEY_Localize;

// The names of the serial ports present, in display form, and "Keine".
extern QStringList ComAvList;
// The image-list index of each tree picture, -1 when its file could not be loaded.
extern std::array<int, 32> IndIcons;
// The change-detection buffers: the data set as last loaded, saved or created, and the data
// set of a new one.
extern int8_t CP[1000000];
extern int8_t CPL[1000000];
