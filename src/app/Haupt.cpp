// The main window's construction, version texts, caption, exception handler and frame
// handlers, and what it offers the rest of the program through the service interfaces.

#include "app/Haupt.h"

#include "app/AppExceptions.h"
#include "app/DataSetGate.h"
#include "app/PrintDispatch.h"
#include "app/Version.h"
#include "checks/AllRedLimits.h"
#include "common/AppGlobals.h"
#include "common/DataSetOrigin.h"
#include "common/PrintoutFacts.h"
#include "widgets/DisplayScaling.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FConsole.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/FormTools.h"
#include "dialogs/MainWindowServices.h"
#include "text/StringTools.h"
#include "text/Texts.h"
#include "files/EEinstellStamm.h"
#include "link/LinkState.h"
#include "link/RS232Port.h"
#include "app/LinkWindowHost.h"
#include "model/DataSetHost.h"
#include "model/Database.h"
#include "platform/CodePage1252.h"
#include "platform/SettingsLocation.h"
#include "platform/UserName.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPrinter>
#include <QSettings>
#include <QShowEvent>
#include <QSlider>
#include <QToolButton>
#include <QTreeWidget>

#include <typeinfo>
#include <utility>

TFormHaupt* FormHaupt = nullptr;
const QString REGKEY_Localize = QStringLiteral("Sprachwahl");
QStringList ComAvList;
std::array<int, 32> IndIcons = [] {
    std::array<int, 32> a;
    a.fill(-1);
    return a;
}();
int8_t CP[1000000];
int8_t CPL[1000000];

namespace {

// Where the developer user's name is configured; it is no program setting of the user.
const QString kDeveloperKey = QStringLiteral("Entwicklung/Benutzer");

QString folderBelowUserData(const char* name) { return Default_Daten + u'/' + QString::fromUtf8(name); }

// A stored folder that exists stays in use wherever it lies; otherwise the default is created
// and taken, whether or not creating it succeeded (later file operations report the failure).
void useStoredOrDefault(QString& folder, const QString& defaultFolder)
{
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return;
    QDir().mkpath(defaultFolder);
    folder = defaultFolder;
}

void useDefault(QString& folder, const QString& defaultFolder)
{
    folder = defaultFolder;
    QDir().mkpath(defaultFolder);
}

} // namespace

// What the data layer, the shared dialogs and the printouts need of the main window. It
// forwards to the window; it is a separate object because the data layer's names for the
// version texts are those of the window's own fields.
class TMainWindowHost : public IDataSetHost, public IMainWindowServices, public PrintoutFacts::Source {
public:
    explicit TMainWindowHost(TFormHaupt& main) : m_main(main) {}

    // The data layer's view.
    Database* database() override { return m_main.pDatabase.get(); }
    void ShowLoadSaveProgress(int steps, bool saving) override { m_main.ShowLoadSaveProgress(steps, saving); }
    void HideLoadSaveProgress() override { m_main.HideLoadSaveProgress(); }
    void ShowLoadSaveProgressStep() override { m_main.ShowLoadSaveProgressStep(); }
    QString VersionsEintrag() const override { return m_main.VersionsEintrag; }
    QString VersionsDatum() const override { return m_main.VersionsDatum; }
    QString VersionsBuild() const override { return m_main.VersionsBuild; }
    void ConsoleNewParagraph() override
    {
        if (FormConsole)
            FormConsole->NewParagraph();
    }
    void ConsoleWriteLine(const QString& line) override
    {
        if (FormConsole)
            FormConsole->WriteLine(&m_main, line);
    }

    // The shared dialogs' view.
    QWidget* mainWidget() override { return &m_main; }
    QString versionsnummerKomplett() const override { return m_main.VersionsnummerKomplett; }
    bool consoleMenuVisible() const override { return m_main.MConsole->isVisible(); }
    void setConsoleMarkVisible(bool visible) override { m_main.MStern->setVisible(visible); }
    QString versionsEintrag() const override { return m_main.VersionsEintrag; }
    QString versionsDatum() const override { return m_main.VersionsDatum; }
    QString versionsnummer() const override { return m_main.Versionsnummer; }
    // The about box tells the build as the package does; data files keep the number alone.
    QString versionsBuild() const override { return m_main.VersionsBuild + QLatin1String(ProgramVersion::suffix); }
    void setAboutEntryVisible(bool visible) override { m_main.FAbout->setVisible(visible); }
    void setKommentarEntryVisible(bool visible) override { m_main.FKommentar->setVisible(visible); }
    void SetECStatus() override { m_main.SetECStatus(); }
    void SonderDialogShow(QWidget* form) override { m_main.SonderDialogShow(form); }
    void SonderDialogHide(QWidget* form) override { m_main.SonderDialogHide(form); }
    void SetData() override { m_main.SetData(); }
    void PutPufferAlles() override { m_main.PutPufferAlles(); }
    void PruefeAllesAnf() override { m_main.PruefeAllesAnf(); }
    void NeuesProgrammSetzen() override { m_main.NeuesProgrammSetzen(); }
    void SetStandard() override { TFormHaupt::SetStandard(); }
    void CheckAnf() override { m_main.CheckAnf(); }
    bool KannAutoUmlauf() override { return m_main.KannAutoUmlauf(); }
    void InitComPortSteu() override { m_main.InitComPortSteu(); }
    TRS232Port* comPortPrint() override { return &m_main.LinkPorts.printout(); }
    QStringList GetComPrintDeviceTypeList() override { return *m_main.GetComPrintDeviceTypeList(); }
    void ActivateComPrint(int deviceTypeIndex, bool& bDeviceEnableStartStop) override
    {
        m_main.ActivateComPrint(deviceTypeIndex, bDeviceEnableStartStop);
    }
    void DeactivateComPrint() override { m_main.DeactivateComPrint(); }
    void SetComPortPrintSpeed(int deviceTypeIndex, bool& bDeviceEnableStartStop) override
    {
        m_main.SetComPortPrintSpeed(deviceTypeIndex, bDeviceEnableStartStop);
    }
    QString printableCharacters() const override { return m_main.printableCharacters(); }
    bool istEntwickler() const override { return m_main.IstDorvik; }
    void setKartenzahlText(const QString& text) override { m_main.LabelKartenzahl->setText(text); }
    void DatenSpeichern() override { m_main.DatenSpeichern(); }
    void DatenSpeichernUnter() override { m_main.DatenSpeichernUnter(true); }
    void StartSenden() override { m_main.StartSenden(); }
    void Einschaltprog() override { m_main.Einschaltprog(); }
    void Ausschaltprog1() override { m_main.Ausschaltprog1(); }
    int OffeneFenster() const override { return m_main.OffeneFenster(); }
    bool windowEntryVisible(const QString& key) const override
    {
        const QAction* entry = settingsEntry(key);
        if (!entry)
            entry = m_main.windowListEntry(key);
        return entry && entry->isVisible();
    }
    void setWindowEntryVisible(const QString& key, bool visible) override
    {
        // Every window that tells its entry reaches the window list, whichever way it tells it.
        QAction* entry = settingsEntry(key);
        if (!entry)
            entry = m_main.windowListEntry(key);
        if (entry)
            entry->setVisible(visible);
    }

    // What the printouts say about the program and the planned controller.
    QString progBezeichnung() const override { return m_main.ProgBezeichnung; }
    QString anlagenTypKurz() const override { return m_main.AnlagenTypKurz; }
    QString getAppVersion() const override { return m_main.getAppVersion(); }

private:
    // The entries of the settings dialogs and the online windows that reach the window list
    // through this host.
    QAction* settingsEntry(const QString& key) const
    {
        namespace EO = EditorOpeners;
        const std::pair<const QString*, QAction* TFormHaupt::*> entries[] = {
            {&EO::FEinstellAllg, &TFormHaupt::FEinstellAllg},   {&EO::FEinstellDruck, &TFormHaupt::FEinstellDruck},
            {&EO::FDatenablage, &TFormHaupt::FDatenablage},     {&EO::FBenutzerdaten, &TFormHaupt::FBenutzerdaten},
            {&EO::FEinstellStamm, &TFormHaupt::FEinstellStamm}, {&EO::FBerechnen, &TFormHaupt::FBerechnen},
            {&EO::FMaster, &TFormHaupt::FMaster},
            // Asked for by the simulation windows.
            {&EO::FAusgang, &TFormHaupt::FAusgang},             {&EO::FDruckIst, &TFormHaupt::FDruckIst},
            {&EO::FDisplayPrint, &TFormHaupt::FDisplayPrint},   {&EO::FDruckIstAuswerten, &TFormHaupt::FDruckIstAuswerten},
        };
        for (const auto& [k, entry] : entries) {
            if (*k == key)
                return m_main.*entry;
        }
        return nullptr;
    }

    TFormHaupt& m_main;
};

TFormHaupt::TFormHaupt(QWidget* parent, const QStringList& commandLine)
    : QMainWindow(parent)
    , m_host(std::make_unique<TMainWindowHost>(*this))
    , m_pruefung(std::make_unique<TDatensatzPruefung>([this] { AlleKnotenoeffnen2(); }))
    , m_druck(std::make_unique<TPrintDispatch>(*this))
{
    FormHaupt = this;
    buildDesign();

    pDatabase = std::make_unique<Database>(this);

    // The forms created on first use (FormGetStandDir, FormCopy ...) have no instance until
    // their openers create one: their pointers start null and are left alone here.

    VersionChangeWBMelden = false;
    VersionChangeDuGelbMelden = false;
    m_AssembleTreeViewIsRunning = false;

    setAppVersion();
    Default_Daten = QDir::homePath() + QStringLiteral("/Korvalinde.UserData/Korvalinde ") + Versionsnummer;
    Application_Dir = QCoreApplication::applicationDirPath();

    Einstellungen = SettingsLocation::open();
    if (SettingsLocation::takeRefusalNotice()) {
        TMsgBox::ShowMessageBox(StringTools::substString(
                              QStringLiteral("Die Einstellungsdatei {1} ist zu groß oder keine Datei und wurde nicht "
                                             "gelesen. Das Programm beginnt mit den Vorgaben; die Datei bleibt, bis "
                                             "Sie Einstellungen speichern."),
                              QStringLiteral("{1}"), SettingsLocation::filePath()),
                          LoadStr(1004), MbIconWarning);
    }
    ReadEinstell(Einstellungen.get());

    AppExceptions::setHandler([this](QObject* sender, const std::exception& e) { AppException(sender, e); });

    createDataFolders();
    DataSetOrigin::setDirDatenStandard();
    DirDatenSp = DirDatenStandard;

    MConsole->setVisible(hasConsoleSwitch(commandLine));
    m_startDatei = dataFileOfCommandLine(commandLine);

    const QString developer = Einstellungen->value(kDeveloperKey).toString();
    IstDorvik = !developer.isEmpty() && UserName::current() == developer;

    m_printableCharacters.clear();
    for (char16_t c = 32; c <= 125; ++c)
        m_printableCharacters.append(QChar(c));
    m_printableCharacters.append(QStringLiteral("äÄöÖüÜß"));

    if (IstDorvik) {
        MenuTestDorvik->setVisible(true);
        MConsole->setVisible(true);
    }

    connectTree();
    connectOpeners();
    connectTypPanel();
    connectAllgemeinPanel();
    connectPortPanel();
    connectPrintMenu();
    connectPump();
    LoadTreeIcons();
    registerServices();
    FormCreate();
    FillComboBoxTyp();
    SetItemsCOM();
    SetCaption();
}

TDatensatzPruefung& TFormHaupt::Pruefung() { return *m_pruefung; }

TFormHaupt::~TFormHaupt()
{
    FormDestroy();
    unregisterServices();
    EditorOpeners::setRoute({});
    EditorOpeners::setOpenObserver({});
    EditorOpeners::setFrontObserver({});
    AppExceptions::setHandler({});
    if (FormHaupt == this)
        FormHaupt = nullptr;
}

void TFormHaupt::registerServices()
{
    // The default group data dialog sets the plan checks due when it closes and may run the
    // automatic cycle dialog.
    TEinstellStammDienste stamm = TFormEinstellStamm::setDienste({});
    stamm.CheckAnf = [this] { CheckAnf(); };
    stamm.KannAutoUmlauf = [this] { return KannAutoUmlauf(); };
    stamm.RZNeuBerechnen = [](bool mitHand) {
        if (auto* calc = EditorOpeners::windowAs<EditorOpeners::IIntergreenCalculation>(EditorOpeners::FBerechnen))
            calc->RZNeuBerechnen(mitHand);
        else
            TMsgBox::ShowMessageBox(14950, 1001, MbOk | MbIconInformation);
    };
    TFormEinstellStamm::setDienste(std::move(stamm));
    setDataSetHost(m_host.get());
    setMainWindowServices(m_host.get());
    PrintoutFacts::install(m_host.get());
    SetTransitionProgramsSource([this] {
        UebergangsprogrammeData programs;
        pDatabase->LoadData(&programs);
        return programs;
    });
    // The data-file commands are the window's own; the tool buttons and menu entries run them.
    EditorOpeners::addCommand(EditorOpeners::MNeuesProgramm, [this] { MNeuesProgrammClick(); });
    EditorOpeners::addCommand(EditorOpeners::MDatenLaden, [this] { MDatenLadenClick(); });
    EditorOpeners::addCommand(EditorOpeners::MDatenSpeichern, [this] { MDatenSpeichernClick(); });
    EditorOpeners::addCommand(EditorOpeners::MDatenSpeichernUnter, [this] { MDatenSpeichernUnterClick(); });
    EditorOpeners::addCommand(EditorOpeners::MMorvanedatenerstellen, [this] { MMorvanedatenerstellenClick(); });
    EditorOpeners::addCommand(EditorOpeners::MEmailVersenden, [this] { MEmailVersendenClick(); });
}

void TFormHaupt::unregisterServices()
{
    TEinstellStammDienste stamm = TFormEinstellStamm::setDienste({});
    stamm.CheckAnf = {};
    stamm.KannAutoUmlauf = {};
    stamm.RZNeuBerechnen = {};
    TFormEinstellStamm::setDienste(std::move(stamm));
    SetTransitionProgramsSource({});
    for (const QString* key : {&EditorOpeners::MNeuesProgramm, &EditorOpeners::MDatenLaden,
                               &EditorOpeners::MDatenSpeichern, &EditorOpeners::MDatenSpeichernUnter,
                               &EditorOpeners::MMorvanedatenerstellen, &EditorOpeners::MEmailVersenden,
                               &EditorOpeners::SpeedButtonSenden, &EditorOpeners::SpeedButtonEmpfangen,
                               &EditorOpeners::SpeedButtonAus})
        EditorOpeners::remove(*key);
    if (mainWindowServices() == m_host.get())
        setMainWindowServices(nullptr);
    if (PrintoutFacts::installed() == m_host.get())
        PrintoutFacts::install(nullptr);
    if (dataSetHost() == m_host.get())
        setDataSetHost(nullptr);
}

void TFormHaupt::createDataFolders()
{
    useStoredOrDefault(DirDatenStandard, folderBelowUserData("Korvalindedaten"));
    useStoredOrDefault(DirDatenQuin, folderBelowUserData("Quintreldaten"));
    useStoredOrDefault(DirEPROMFiles, folderBelowUserData("Epromfiles"));
    useStoredOrDefault(DirDatenOEPNV, folderBelowUserData("Daten ÖPNV-Modul"));
    useStoredOrDefault(DirDatenSimu, folderBelowUserData("Daten Simulation"));
    useDefault(DirUserMasken, folderBelowUserData("Eigene Masken"));
    useDefault(DirLageplaene, folderBelowUserData("Lagepläne"));
    useDefault(DirTemp, folderBelowUserData("Temp"));
}

bool TFormHaupt::hasConsoleSwitch(const QStringList& commandLine)
{
    return commandLine.join(u' ').toLower().contains(QStringLiteral("/console"));
}

QString TFormHaupt::dataFileOfCommandLine(const QStringList& commandLine)
{
    for (qsizetype i = 1; i < commandLine.size(); ++i) {
        const QString& argument = commandLine[i];
        if (argument.isEmpty() || argument.compare(QStringLiteral("/console"), Qt::CaseInsensitive) == 0)
            continue;
        // Made whole now: a load sets the current folder back to the program's.
        return QFileInfo(argument).absoluteFilePath();
    }
    return QString();
}

void TFormHaupt::setAppVersion()
{
    using namespace ProgramVersion;
    Versionsnummer = QString::asprintf("%u.%02u", major, minor);
    VersionsnummerKomplett = QString::asprintf("%u.%u.%u.%u", major, minor, patch, build);
    VersionBuildNr = uint16_t(build & 0xFFFF);
    VersionsBuild = QString::asprintf("%u", unsigned(VersionBuildNr));
    ProgBezeichnung = StringTools::substResourceString(11603, QStringLiteral("{1}"), Versionsnummer);
    VersionsEintrag = StringTools::substResourceString(11604, QStringLiteral("{1}"), Versionsnummer);
    VersionsDatum = QString::fromLatin1(date);
    BuildMitDemGeladeneProgrammErstelltWurde = VersionBuildNr;
    SetzeProgrammBuidVersions(Versionsnummer);
}

void TFormHaupt::SetzeProgrammBuidVersions(const QString& version)
{
    QString result = QStringLiteral("0.00");
    for (int i = 0; i < 4 && i < version.size(); ++i)
        result[i] = version[i];
    VersionMitDemGeladeneProgrammErstelltWurde = result;
    const QByteArray bytes = CodePage1252::fromUnicode(result);
    for (int i = 0; i < 4; ++i)
        S_VPC[i] = int8_t(bytes[i]);
}

QString TFormHaupt::getAppVersion() const
{
    if (ComboBoxVersion->isVisibleTo(this))
        return ComboBoxVersion->currentText();
    if (ComboBoxVTRVersion->isVisibleTo(this))
        return ComboBoxVTRVersion->currentText();
    return {};
}

QString TFormHaupt::GetCaption() const
{
    return StringTools::substResourceString(11606, QStringLiteral("{1}"), Versionsnummer)
           + (NeuAnfang ? LoadStr(11607) : ProgCaption);
}

void TFormHaupt::SetCaption()
{
    setWindowTitle(GetCaption());
}

QString TFormHaupt::ExportDirectory() const
{
    return DirDaten;
}

QString TFormHaupt::Get_ProgName() const
{
    return QFileInfo(DirDaten).completeBaseName();
}

void TFormHaupt::AppException(QObject* Sender, const std::exception& E)
{
    bool handled = false;
    try {
        // A date or time the clock dialog could not read has no counterpart here: the
        // toolkit's date and time fields never hold an unreadable value.
        if (typeid(E) == typeid(EPrinter)) {
            // A job into a file says which file and why; the printer itself gives no reason.
            const QString& reason = static_cast<const EPrinter&>(E).Message();
            if (reason.isEmpty())
                TMsgBox::ShowMessageBox(11921, 1004, MbIconError);
            else
                TMsgBox::ShowMessageBox(reason, LoadStr(1004), MbIconError);
            handled = true;
        }
        // A line fault that a window's own send met: the user reads what happened to the
        // line, not the port's own words; the pump then ends the line as any lost line.
        if (const auto* com = dynamic_cast<const EComError*>(&E)) {
            TMsgBox::ShowMessageBox(leitungsfehlerMeldung(*com), LoadStr(1004), MbIconError);
            handled = true;
        }
    } catch (const std::exception& inner) {
        AppExceptions::ShowException(inner);
    }
    if (handled)
        return;
    try {
        AppExceptions::ShowException(E);
    } catch (const std::exception& inner) {
        // No stack trace is kept with an exception here, so the message stands alone.
        TMsgBox::ShowMessageBox(AppExceptions::messageOf(inner) + u' ',
                                QStringLiteral("Exception during exception handling"), MbIconError);
    }
}

void TFormHaupt::FormCreate()
{
    if (!StringTools().getIsEnglish())
        return;
    const float factor = TDisplayScaling(this).displaySkalierungsFaktor;
    for (QLabel* label : {LabelNotProg, LabelStartProg, LabelHandProg})
        label->move(int(float(label->x()) + 10.0f * factor), label->y());
}

void TFormHaupt::FormShow()
{
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    bShowNextNodeName = false;
    if (!ShowInitExecuted) {
        ShowInitExecuted = true;
        FormShowInit();
    }
    m_druck->showAcceptanceProtocol(StringTools().getIsGerman());
}

void TFormHaupt::FormActivate()
{
    if (!TreeView->isEnabled())
        return;
    GroupBoxToolbox->setFocus();
    TreeView->setFocus();
    AlleSelectsWeg();
}

void TFormHaupt::FormKeyDown(QObject*, int& Key, Qt::KeyboardModifiers Shift)
{
    if (!(Shift & Qt::AltModifier)) {
        if (Key == Qt::Key_F1)
            Help();
        else if (Key == Qt::Key_F10)
            Key = 0;
    }
}

void TFormHaupt::SpeedButtonLadenMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift)
{
    if (Button != Qt::RightButton || !bDateiGeladen)
        return;
    const QString database = QString::number(pDatabase->version);
    QString text;
    if (BuildMitDemGeladeneProgrammErstelltWurde == 0) {
        text = StringTools::substResourceString(11929, QStringLiteral("{1}"), VersionMitDemGeladeneProgrammErstelltWurde,
                                                QStringLiteral("{5}"), database);
    } else {
        text = StringTools::substResourceString(11930, QStringLiteral("{1}"), VersionMitDemGeladeneProgrammErstelltWurde,
                                                QStringLiteral("{2}"),
                                                QString::number(BuildMitDemGeladeneProgrammErstelltWurde));
        text = StringTools::substString(text, QStringLiteral("{5}"), database);
    }
    TMsgBox::ShowMessageBox(text, LoadStr(1001), MbIconInformation);
}

void TFormHaupt::MConsoleClick()
{
    TFormConsole* console = EditorOpeners::heldOrMade(FormConsole, EditorOpeners::FConsole);
    if (!console)
        return;
    console->show();
    console->raise();
    console->activateWindow();
}

void TFormHaupt::MenuTestDorvikClick()
{
    TMsgBox::Test();
}

void TFormHaupt::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The window system's own showings (restoring from the task bar) are no new showing.
    if (!event->spontaneous())
        FormShow();
}

void TFormHaupt::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        if (!isActiveWindow())
            m_anModalAbgegeben = QApplication::activeModalWidget() != nullptr;
        else if (!std::exchange(m_anModalAbgegeben, false))
            FormActivate();
    }
    // Enabling the window enables every menu with it, whatever the rules said while it was
    // locked: the rules are applied again, so no entry keeps the state the toolkit gave it.
    if (event->type() == QEvent::EnabledChange && isEnabled()) {
        try {
            SetECStatus();
        } catch (const std::exception& e) {
            AppException(this, e);
        }
    }
}

namespace {

// A character typed into a control, as a key press that is no command.
bool getippt(const QKeyEvent& event)
{
    const QString text = event.text();
    return !text.isEmpty() && text.at(0).isPrint()
        && !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

} // namespace

bool TFormHaupt::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn || type == QEvent::FocusOut || type == QEvent::FocusAboutToChange) {
        // Another window coming to the front (a message box among them) and a list's popup
        // neither enter nor leave a field.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // The group count is applied while the focus is still in its control: a question
        // it raises comes before the next field takes keys, so typing meant for that field
        // never answers it. The leaving that follows finds nothing left to do.
        const bool frueh = watched == MemoGrpZahl || watched == TrackBarGrpZahl;
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
            && (type != QEvent::FocusAboutToChange || frueh))
            panelFocus(watched, type == QEvent::FocusIn);
    }
    if (event->type() == QEvent::KeyPress) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        int key = keyEvent->key();
        // Enter applies the group count as leaving the field does; the field keeps the focus.
        if (watched == MemoGrpZahl && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            MemoGrpZahlExit(watched);
            MemoGrpZahl->selectAll();
            return true;
        }
        // A key a control leaves travels on to its parents, this window among them: F1 opens
        // the manual once, where the key was meant (the focused control, else the window).
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != this)
            target = this;
        if (key == Qt::Key_F1 && watched != target)
            return QMainWindow::eventFilter(watched, event);
        // The port lists take no typed characters, which would choose a port by its letter;
        // Tab, the arrows and the window's keys work there as in every list.
        if ((watched == ComboBoxCOMSteu || watched == ComboBoxCOMPrint) && getippt(*keyEvent)) {
            ComboBoxCOMSteuKeyPress(key);
            return true;
        }
        FormKeyDown(watched, key, keyEvent->modifiers());
        if (key == 0)
            return true;
        if (watched == TreeView && treeKeyPress(keyEvent))
            return true;
    }
    if (event->type() == QEvent::MouseButtonPress && watched == LabelStandort)
        LabelStandortMouseDown(static_cast<QMouseEvent*>(event)->modifiers());
    // A fast second press arrives as a double click; a disabled button takes no press.
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        && watched == SpeedButtonLaden && SpeedButtonLaden->isEnabled()) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        SpeedButtonLadenMouseDown(mouse->button(), mouse->modifiers());
    }
    return QMainWindow::eventFilter(watched, event);
}
