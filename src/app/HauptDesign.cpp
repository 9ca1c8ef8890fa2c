// The main window's design: the navigation tree, the panel with its group boxes, the menus,
// the status bar, the progress panel and the timers. Controls whose commands are not connected
// yet are built disabled, so nothing offers an action that does not happen; the enable states
// take them over once the commands exist.

#include "app/Haupt.h"
#include "app/MenuEntry.h"
#include "app/PrintDispatch.h"

#include "dialogs/DialogLook.h"
#include "text/Texts.h"
#include "widgets/Mnemonics.h"
#include "widgets/SelectOnEntry.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>

namespace {

// Builds the main window: buildDesign creates the client widget, the tree and the panel, then
// calls the builders for the group boxes, the progress panel, the menus and the status bar. Each
// builder stores its widgets in members of the form, and later steps rely on them: the event
// filter list needs the filled panel, the minimum size needs the finished menu bar. ClientArea
// lays out just the tree and the panel again when the window grows, while the status panels are
// measured from the font. The window list entries start hidden, and their visibility later tells
// whether a window is open.
constexpr int kClientWidth = 1018;
constexpr int kClientHeight = 562;
// Tree and panel side by side fill the design width: 351 + 667 = 1018. Changing one of the three
// widths means changing another with it.
constexpr int kTreeWidth = 351;
constexpr int kPanelWidth = 667;
// The client height counts the status bar too, so the tree and the panel get 562 - 20 = 542
// pixels.
constexpr int kStatusHeight = 20;

// Lays the tree and the panel over the client area whenever it changes size: the window
// opens at its design size and can be enlarged, the tree then takes the added width and both
// take the added height.
class ClientArea : public QObject {
public:
    // The client becomes the parent, so this object is deleted with it and needs no other owner.
    // The tree and the panel are only borrowed and must live as long as resize events can arrive.
    ClientArea(QWidget* client, QWidget* tree, QWidget* panel) : QObject(client), m_tree(tree), m_panel(panel)
    {
        client->installEventFilter(this);
    }

protected:
    // When a resize event is delivered the widget already has its new size, so size() can be read
    // directly. The cast holds because the filter is installed on the client widget alone.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            const QSize size = static_cast<QWidget*>(watched)->size();
            // The panel keeps its width and the tree gets the rest, but at least its design width.
            // A client 1200 wide gives a tree of 533; one 900 wide would give 351 and let the
            // panel run past the right edge.
            const int tree = std::max(kTreeWidth, size.width() - kPanelWidth);
            m_tree->setGeometry(0, 0, tree, size.height());
            m_panel->setGeometry(tree, 0, kPanelWidth, size.height());
        }
        // False lets the event travel on, so the client still handles its own resize.
        return false;
    }

private:
    QWidget* m_tree;
    QWidget* m_panel;
};

// Returns the pointer it was given with its type kept, so creating, naming and storing a widget
// fit in one expression. The name is read as Latin-1, so it has to stay plain ASCII to come out as
// written in a UTF-8 source.
template <typename W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Plain text is set so that a caption with markup characters is shown as written and not taken for
// rich text. The position counts from the parent's corner, and text wider than w is cut off, as
// nothing here adapts to the font.
QLabel* label(QWidget* parent, const char* name, const QString& text, int x, int y, int w = 110, int h = 18)
{
    auto* l = named(new QLabel(text, parent), name);
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(x, y, w, h);
    return l;
}

QGroupBox* groupBox(QWidget* parent, const char* name, const QString& title, int x, int y, int w, int h)
{
    auto* g = named(new QGroupBox(title, parent), name);
    g->setGeometry(x, y, w, h);
    // A group box normally takes no focus. With this policy a click on its empty area moves the
    // keyboard focus there and out of the field being edited, and Tab stops at the box as well.
    g->setFocusPolicy(Qt::StrongFocus);
    return g;
}

// The box comes without entries. Its height of 22 matches the memo fields, so rows that mix both
// line up.
QComboBox* comboBox(QWidget* parent, const char* name, int x, int y, int w)
{
    auto* c = named(new QComboBox(parent), name);
    c->setGeometry(x, y, w, 22);
    return c;
}

// A single-line field in spite of its name. The length limit also cuts text that is set from code,
// not only typed input, so a longer value is shortened when it is put in.
QLineEdit* memo(QWidget* parent, const char* name, int x, int y, int w, int maxLength)
{
    auto* m = named(new QLineEdit(parent), name);
    m->setGeometry(x, y, w, 22);
    m->setMaxLength(maxLength);
    selectOnEntry(m);
    return m;
}

} // namespace

void TFormHaupt::buildDesign()
{
    setObjectName(QStringLiteral("FormHaupt"));
    // CustomizeWindowHint drops the default title bar buttons, so just the listed ones are asked
    // for. Maximise is not among them; the window can still be enlarged by dragging its border.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The look goes on before the children are built, because some of them read their font during
    // the build: the progress label derives its bold font from it and the status panels are
    // measured with it.
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("Client"));
    // The main window takes ownership of the client here. buildProgressPanel fetches it again
    // through centralWidget(), so this must come before that call.
    setCentralWidget(client);

    TreeView = named(new QTreeWidget(client), "TreeView");
    // Only the starting geometry; once the client is resized, ClientArea decides it.
    TreeView->setGeometry(0, 0, kTreeWidth, kClientHeight - kStatusHeight);
    TreeView->setHeaderHidden(true);
    TreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PopupMenuTreeView = named(new QMenu(this), "PopupMenuTreeView");
    AlleKnotenschliessen = menuEntry(PopupMenuTreeView, "AlleKnotenschliessen", QStringLiteral("Menü Grundstellung"));
    AlleKnotenoeffnen = menuEntry(PopupMenuTreeView, "AlleKnotenoeffnen", QStringLiteral("Menü vollständig öffnen"));
    Nichtsmachen = menuEntry(PopupMenuTreeView, "Nichtsmachen", QStringLiteral("Funktion abbrechen"), true);
    // Runs after the three entries are in the menu, so that they are there to receive their access
    // keys.
    giveMnemonics(PopupMenuTreeView);

    PanelGrund = named(new QWidget(client), "PanelGrund");
    PanelGrund->setGeometry(kTreeWidth, 0, kPanelWidth, kClientHeight - kStatusHeight);
    buildPanel();
    // Comes after the tree and the panel because Qt stacks later siblings on top. Created earlier,
    // the progress panel would lie behind them.
    buildProgressPanel();
    buildMenus();
    buildStatusBar();

    // The intervals are milliseconds, so this one stands for four ticks a second. Setting an
    // interval does not start a timer: each of the three ticks only after a call to start().
    mS250 = named(new QTimer(this), "mS250");
    mS250->setInterval(250);
    connect(mS250, &QTimer::timeout, this, [this] { mS250Timer(); });
    IO = named(new QTimer(this), "IO");
    IO->setInterval(10);
    TimerEnHaupt = named(new QTimer(this), "TimerEnHaupt");
    TimerEnHaupt->setInterval(50);

    // The form filters its own events as well as those of the widgets below, so its eventFilter
    // has to tell them apart by the watched object.
    installEventFilter(this);
    // The element type is spelled out because the list mixes several widget classes and could not
    // be deduced. The builders above must have filled each of these members, since the loop calls
    // through the pointers unchecked.
    for (QWidget* w : std::initializer_list<QWidget*>{
             TreeView, ComboBoxVersion, ComboBoxVTRVersion, ComboBoxTyp, ComboBoxNoVers, RadioButtonFest,
             RadioButtonPhasen, RadioButtonBerechnen, RadioButtonManuell, CBMitFahrzeuglaenge, ComboBoxCOMSteu,
             ComboBoxCOMPrint, MemoGrpZahl, MemoStandort1, MemoStandort2, MemoAuftrag, MemoBauwerk,
             CheckBoxAuslieferung})
        w->installEventFilter(this);

    // The pointer is not kept, as the client owns the object. It is created before the resize
    // below so that it sees the first resize event of the client.
    new ClientArea(client, TreeView, PanelGrund);
    // The menu bar lies outside the client area, and its height depends on font and style, so it
    // is added on top: a hint of 22 gives 22 + 562 = 584. The menus must be built by now or the
    // hint would be that of an empty bar.
    setMinimumSize(kClientWidth, menuBar()->sizeHint().height() + kClientHeight);
    resize(minimumSize());
    // There may be no primary screen, in which case the window stays where the system puts it. The
    // available area leaves out space such as the task bar, and the frame is centred because
    // move() places the frame's corner, not the content's.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

// Lays out the group boxes in fixed pixels. Two columns start at 8 and 338, full-width boxes span
// 651, and both end at 659 of the panel's 667. The lowest box ends at 400 + 136 = 536, inside the
// 542 available, so a taller box means moving those beneath it.
void TFormHaupt::buildPanel()
{
    QWidget* p = PanelGrund;
    QStyle* style = QApplication::style();

    GroupBoxToolbox = groupBox(p, "GroupBoxToolbox", QStringLiteral("Toolbox"), 8, 4, 651, 58);
    // Holds the address of the form's button member, not the button, because the loop below
    // creates the button and writes it back through that address.
    struct Tool {
        QToolButton** button;
        const char* name;
        const char* hint;
        QStyle::StandardPixmap picture;
    };
    // The row order is the order of the buttons from left to right. The members are unset until
    // the loop has run, so nothing may use them before that.
    const Tool tools[] = {
        {&SpeedButtonNeu, "SpeedButtonNeu", "Neues Programm", QStyle::SP_FileIcon},
        {&SpeedButtonLaden, "SpeedButtonLaden", "Daten laden", QStyle::SP_DialogOpenButton},
        {&SpeedButtonSave, "SpeedButtonSave", "Daten speichern", QStyle::SP_DialogSaveButton},
        {&SpeedButtonSaveAs, "SpeedButtonSaveAs", "Daten speichern unter", QStyle::SP_DriveFDIcon},
        {&SpeedButtonSenden, "SpeedButtonSenden", "Daten zur Steuerung senden", QStyle::SP_ArrowRight},
        {&SpeedButtonEmpfangen, "SpeedButtonEmpfangen", "Daten aus Steuerung auslesen", QStyle::SP_ArrowLeft},
        {&SpeedButtonNotsteuerung, "SpeedButtonNotsteuerung", "Notsteuerung KSL 48/24/12", QStyle::SP_MessageBoxWarning},
        {&SpeedButtonAus, "SpeedButtonAus", "Ausgänge darstellen", QStyle::SP_ComputerIcon},
        {&SpeedButtonSimu, "SpeedButtonSimu", "Simulation mit CPU", QStyle::SP_MediaPlay},
        {&SpeedButtonUeber, "SpeedButtonUeber", "Überwachungen schalten", QStyle::SP_DialogApplyButton},
        {&SpeedButtonDruckIst, "SpeedButtonDruckIst", "Mitschreiben aus CPU", QStyle::SP_FileDialogDetailedView},
        {&SpeedButtonDruckdaten, "SpeedButtonDruckdaten", "Druckdaten aus Steuerung", QStyle::SP_FileDialogContentsView},
        {&SpeedButtonKopplung, "SpeedButtonKopplung", "Kopplungsumschaltung KSL 5000 R", QStyle::SP_BrowserReload},
        {&SpeedButtonOEPNV, "SpeedButtonOEPNV", "Konfiguration ÖPNV-Modul", QStyle::SP_DriveNetIcon},
    };
    int x = 10;
    // Buttons 34 wide at a step of 38 leave gaps of 4. The fourteenth starts at 10 + 13 * 38 = 504
    // and ends at 538, so there is room left in the 651 wide box.
    for (const Tool& t : tools) {
        auto* b = named(new QToolButton(GroupBoxToolbox), t.name);
        // The hints contain umlauts, which take two bytes each in UTF-8; read as Latin-1 they
        // would show as two wrong characters.
        b->setToolTip(QString::fromUtf8(t.hint));
        b->setIcon(style->standardIcon(t.picture));
        b->setIconSize(QSize(22, 22));
        b->setAutoRaise(true);
        b->setGeometry(x, 18, 34, 34);
        b->setEnabled(false);
        *t.button = b;
        x += 38;
    }
    // This button is not in the filter list of buildDesign, so the form's event filter is
    // installed on it here.
    SpeedButtonLaden->installEventFilter(this);

    GroupBoxATyp = groupBox(p, "GroupBoxATyp", QStringLiteral("Anlagentyp / Version"), 8, 68, 322, 84);
    LabelTyp = label(GroupBoxATyp, "LabelTyp", QStringLiteral("Typ:"), 12, 24, 60);
    ComboBoxTyp = comboBox(GroupBoxATyp, "ComboBoxTyp", 80, 22, 230);
    LabelVersion = label(GroupBoxATyp, "LabelVersion", QStringLiteral("Version:"), 12, 54, 60);
    ComboBoxVersion = comboBox(GroupBoxATyp, "ComboBoxVersion", 80, 52, 90);
    // The three version boxes share one place, and just the first starts visible. Code that shows
    // another one has to hide the current one, or they cover each other.
    ComboBoxVTRVersion = comboBox(GroupBoxATyp, "ComboBoxVTRVersion", 80, 52, 90);
    ComboBoxVTRVersion->hide();
    ComboBoxNoVers = comboBox(GroupBoxATyp, "ComboBoxNoVers", 80, 52, 90);
    ComboBoxNoVers->hide();

    GroupBoxSchnittstellen = groupBox(p, "GroupBoxSchnittstellen", QStringLiteral("Schnittstellen"), 338, 68, 321, 84);
    LabelSteuerung = label(GroupBoxSchnittstellen, "LabelSteuerung", QStringLiteral("Steuerung"), 12, 24, 150);
    ComboBoxCOMSteu = comboBox(GroupBoxSchnittstellen, "ComboBoxCOMSteu", 170, 22, 140);
    LabelDrucker = label(GroupBoxSchnittstellen, "LabelDrucker", QStringLiteral("Mitschreiben aus CPU"), 12, 54, 150);
    ComboBoxCOMPrint = comboBox(GroupBoxSchnittstellen, "ComboBoxCOMPrint", 170, 52, 140);

    GroupBoxZwischen = groupBox(p, "GroupBoxZwischen", QStringLiteral("Zwischenzeiten"), 8, 158, 322, 84);
    // Radio buttons with the same parent exclude each other without a button group. The group box
    // as parent therefore keeps this pair independent of the pair under GroupBoxBetr. Neither is
    // checked here, so the choice has to be set from the data.
    RadioButtonBerechnen = named(new QRadioButton(QStringLiteral("Berechnen"), GroupBoxZwischen), "RadioButtonBerechnen");
    RadioButtonBerechnen->setGeometry(12, 20, 200, 18);
    RadioButtonManuell = named(new QRadioButton(QStringLiteral("Manuelle Eingabe"), GroupBoxZwischen), "RadioButtonManuell");
    RadioButtonManuell->setGeometry(12, 40, 200, 18);
    CBMitFahrzeuglaenge = named(new QCheckBox(QStringLiteral("Mit Fahrzeuglängen"), GroupBoxZwischen), "CBMitFahrzeuglaenge");
    CBMitFahrzeuglaenge->setGeometry(12, 60, 200, 18);

    GroupBoxBetr = groupBox(p, "GroupBoxBetr", QStringLiteral("Betriebsart"), 338, 158, 321, 84);
    RadioButtonFest = named(new QRadioButton(QStringLiteral("Festzeit mit VA"), GroupBoxBetr), "RadioButtonFest");
    RadioButtonFest->setGeometry(12, 24, 200, 18);
    RadioButtonPhasen = named(new QRadioButton(QStringLiteral("Phasenübergänge"), GroupBoxBetr), "RadioButtonPhasen");
    RadioButtonPhasen->setGeometry(12, 48, 200, 18);

    GroupBoxAllgemeineDaten = groupBox(p, "GroupBoxAllgemeineDaten", QStringLiteral("Allgemeine Daten"), 8, 248, 651, 146);
    QGroupBox* g = GroupBoxAllgemeineDaten;
    LabelGrpZahl = label(g, "LabelGrpZahl", QStringLiteral("Anzahl Gruppen:"), 12, 24);
    // Two characters are enough for the highest value of the slider next to it, 32.
    MemoGrpZahl = memo(g, "MemoGrpZahl", 128, 22, 32, 2);
    selectOnEntry(MemoGrpZahl);
    MemoGrpZahl->setAlignment(Qt::AlignCenter);
    TrackBarGrpZahl = named(new QSlider(Qt::Horizontal, g), "TrackBarGrpZahl");
    TrackBarGrpZahl->setGeometry(170, 22, 300, 24);
    TrackBarGrpZahl->setRange(1, 32);
    TrackBarGrpZahl->setSingleStep(1);
    // Qt's default page step is 10, so a click beside the handle would jump ten groups. With 1 it
    // moves by a single group.
    TrackBarGrpZahl->setPageStep(1);
    CheckBoxAuslieferung = named(new QCheckBox(QStringLiteral("Auslieferungszustand"), g), "CheckBoxAuslieferung");
    CheckBoxAuslieferung->setGeometry(490, 24, 150, 18);
    CheckBoxAuslieferung->hide();
    LabelStandort = label(g, "LabelStandort", QStringLiteral("Standort:"), 12, 54);
    // QLabel has no clicked signal of its own; through the filter the form gets to see the label's
    // mouse events.
    LabelStandort->installEventFilter(this);
    MemoStandort1 = memo(g, "MemoStandort1", 128, 52, 250, 32);
    MemoStandort2 = memo(g, "MemoStandort2", 388, 52, 250, 32);
    LabelAuftrag = label(g, "LabelAuftrag", QStringLiteral("Auftraggeber:"), 12, 84);
    MemoAuftrag = memo(g, "MemoAuftrag", 128, 82, 250, 32);
    LabelBauwerk = label(g, "LabelBauwerk", QStringLiteral("Bauwerksnummer:"), 12, 114);
    MemoBauwerk = memo(g, "MemoBauwerk", 128, 112, 250, 32);

    GroupBoxFreigabe = groupBox(p, "GroupBoxFreigabe", QStringLiteral("Freigegebene Programme"), 8, 400, 651, 136);
    // The shared pointer moves on to the next box. Labels created from here on belong to
    // GroupBoxFreigabe, so lines must not be moved across this point.
    g = GroupBoxFreigabe;
    // Twelve labels in two rows of six. Program 8 gives row 7 / 6 = 1 and column 7 % 6 = 1, so it
    // sits at x = 12 + 106 = 118 and y = 22 + 22 = 44.
    for (int n = 1; n <= 12; ++n) {
        const int row = (n - 1) / 6;
        const int col = (n - 1) % 6;
        QLabel* l = label(g, "", QStringLiteral("Programm %1").arg(n), 12 + col * 106, 22 + row * 22, 100);
        // The helper takes a fixed name, so the numbered one is set afterwards. Names count from 1
        // while the array counts from 0: PFrei8 is stored at index 7.
        l->setObjectName(QStringLiteral("PFrei%1").arg(n));
        PFrei[size_t(n - 1)] = l;
    }
    LabelNotprogramm = label(g, "LabelNotprogramm", QStringLiteral("Notprogramm:"), 12, 78, 106);
    LabelNotProg = label(g, "LabelNotProg", QStringLiteral("Programm 1"), 120, 78, 100);
    LabelStartprogramm = label(g, "LabelStartprogramm", QStringLiteral("Startprogramm:"), 12, 102, 106);
    LabelStartProg = label(g, "LabelStartProg", QStringLiteral("Programm 1"), 120, 102, 100);
    LabelHandprogramm = label(g, "LabelHandprogramm", QStringLiteral("Handprogramm:"), 240, 78, 106);
    LabelHandProg = label(g, "LabelHandProg", QStringLiteral("Programm 1"), 348, 78, 100);
    LabelKarten = label(g, "LabelKarten", QStringLiteral("Leistungskarten:"), 240, 102, 106);
    LabelKartenzahl = label(g, "LabelKartenzahl", QStringLiteral("0"), 348, 102, 100);
}

void TFormHaupt::buildProgressPanel()
{
    // A child of the client and not of the panel, so it can lie over both the tree and the panel.
    // It gets a size below but no position, so whoever shows it has to place it.
    PanelProgress = named(new QFrame(centralWidget()), "PanelProgress");
    PanelProgress->setFrameStyle(QFrame::Panel | QFrame::Raised);
    PanelProgress->setLineWidth(2);
    // A child widget normally lets its parent's background show through. Without this flag the
    // window colour set below would not be painted.
    PanelProgress->setAutoFillBackground(true);
    QPalette pal = PanelProgress->palette();
    pal.setColor(QPalette::Window, QColor(0, 255, 255));
    // The panel is shown while the window is locked: it keeps the colours of an enabled one,
    // so its text and bar stay readable.
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        // Copies the brush of each role from the active to the disabled group, whatever the style
        // supplied. NColorRoles is the number of roles and not a role itself, so the loop stops
        // before it.
        const auto r = QPalette::ColorRole(role);
        pal.setBrush(QPalette::Disabled, r, pal.brush(QPalette::Active, r));
    }
    // The palette was changed in a copy, so it takes effect only when it is handed back here.
    PanelProgress->setPalette(pal);
    PanelProgress->resize(438, 69);
    LabelProgress = label(PanelProgress, "LabelProgress", QString(), 10, 12, 418);
    // Starts from the label's current font so that family and size stay as they are and only the
    // weight changes.
    QFont bold = LabelProgress->font();
    bold.setBold(true);
    LabelProgress->setFont(bold);
    ProgressBarSaving = named(new QProgressBar(PanelProgress), "ProgressBarSaving");
    ProgressBarSaving->setGeometry(10, 40, 417, 17);
    // Drops the percentage that the bar would draw itself; the text of the progress stands in
    // LabelProgress above it.
    ProgressBarSaving->setTextVisible(false);
    PanelProgress->hide();
    // Connected last, when the panel, label and bar exist for updateProgressPanel to work on. The
    // callback holds a plain this pointer, so it must not be called once the form is gone.
    m_loadSaveProgress.setChanged([this] { updateProgressPanel(); });
}

void TFormHaupt::buildStatusBar()
{
    StatusBar = named(new QStatusBar(this), "StatusBar");
    StatusBar->setSizeGripEnabled(false);
    // Must match the height that buildDesign takes off the client height for the tree and the
    // panel.
    StatusBar->setFixedHeight(kStatusHeight);
    StatusBar->setContentsMargins(0, 0, 0, 0);
    setStatusBar(StatusBar);
    // The panels sit edge to edge. Date, time and the window count get at least their design
    // widths and always the width their text needs in the font in use, so they are shown
    // whole; the folder panel takes what is left and never pushes the others out.
    auto* row = new QWidget(StatusBar);
    row->setObjectName(QStringLiteral("StatusBarPanels"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < 4; ++i) {
        auto* panel = new QLabel(row);
        panel->setObjectName(QStringLiteral("StatusBarPanel%1").arg(i));
        panel->setTextFormat(Qt::PlainText);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Only panel 2 has a stretch factor, so added window width goes to it while the others
        // keep the width set by fitStatusPanels.
        layout->addWidget(panel, i == 2 ? 1 : 0);
        StatusBarPanels[size_t(i)] = panel;
    }
    // Ignored keeps the layout from taking the text length as a wanted or smallest width. With a
    // normal policy a long folder path would demand its full width and widen the row.
    StatusBarPanels[2]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    StatusBarPanels[2]->setMinimumWidth(0);
    // The window count sits in the last panel.
    auto* countLayout = new QHBoxLayout(StatusBarPanels[3]);
    countLayout->setContentsMargins(0, 0, 0, 0);
    // The count is a label of its own inside the framed panel, so its text can change without
    // touching the panel, whose width stays as measured.
    LabelFenster = named(new QLabel(StatusBarPanels[3]), "LabelFenster");
    LabelFenster->setTextFormat(Qt::PlainText);
    LabelFenster->setAlignment(Qt::AlignCenter);
    countLayout->addWidget(LabelFenster);
    // Needs the panels to exist, since it reads the font from the first one and sets widths on
    // three of them.
    fitStatusPanels();
    // The panels go in as one widget because QStatusBar puts its own spacing between separately
    // added widgets, which would break the closed row. The stretch of 1 lets the row fill the bar.
    StatusBar->addWidget(row, 1);
}

// Sets the widths of panels 0, 1 and 3 from sample texts and leaves panel 2 to the layout. It only
// measures and sets widths, so it can be run again when the font has changed. The font of panel 0
// stands for the others, so they must share one font.
void TFormHaupt::fitStatusPanels()
{
    const QFontMetrics fm(StatusBarPanels[0]->font());
    const auto fit = [&fm](QLabel* panel, int design, const QString& widest) {
        // Adds both frame sides, both margins and one average character as breathing space. With a
        // frame of 1, no margin and a character of 6, a text of 62 needs 70 and beats a design
        // width of 65, while one of 50 needs 58 and stays at 65.
        const int frame = 2 * panel->frameWidth() + 2 * panel->margin() + fm.averageCharWidth();
        panel->setFixedWidth(std::max(design, fm.horizontalAdvance(widest) + frame));
    };
    // Digits may differ in width: the samples use the widest one.
    QChar digit = u'0';
    // Starts at 1 because 0 is already the candidate. The comparison is strict, so in a font with
    // equal digit widths 0 is kept.
    for (char16_t d = u'1'; d <= u'9'; ++d) {
        if (fm.horizontalAdvance(QChar(d)) > fm.horizontalAdvance(digit))
            digit = QChar(d);
    }
    // Day, hour, minute and second have two digits each, so the sample is not shortened where a
    // format leaves out leading zeros. Which digits they are does not matter, as they are replaced
    // before measuring.
    const QDateTime sample(QDate(2088, 8, 28), QTime(18, 58, 58));
    // Works on its own copy of the text and replaces digits only, so separators and words keep
    // their real width in the measurement.
    const auto widestDigits = [digit](QString text) {
        for (QChar& c : text) {
            if (c.isDigit())
                c = digit;
        }
        return text;
    };
    fit(StatusBarPanels[0], 65, widestDigits(StatusZeitText(sample, 11655)));
    fit(StatusBarPanels[1], 54, widestDigits(StatusZeitText(sample, 11656)));
    // The caption plus three digits leaves room for a window count of up to 999.
    fit(StatusBarPanels[3], 75, LoadStr(11622) + QString(3, digit));
}

void TFormHaupt::buildMenus()
{
    // The order of the calls below is the order on the bar. The access keys are given at the very
    // end, when the entries of each menu exist, so a menu added after that would go without.
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));

    // The file commands come with the data-set lifecycle and the exchange commands.
    DateiMenu = named(bar->addMenu(QStringLiteral("Datei")), "DateiMenu");
    MNeuesProgramm = menuEntry(DateiMenu, "MNeuesProgramm", QStringLiteral("Neues Programm"));
    MDatenLaden = menuEntry(DateiMenu, "MDatenLaden", QStringLiteral("Daten laden"));
    MDatenSpeichern = menuEntry(DateiMenu, "MDatenSpeichern", QStringLiteral("Daten speichern"));
    MDatenSpeichernUnter = menuEntry(DateiMenu, "MDatenSpeichernUnter", QStringLiteral("Daten speichern unter..."));
    DateiMenu->addSeparator();
    MMorvanedatenerstellen = menuEntry(DateiMenu, "MMorvanedatenerstellen", QStringLiteral("Morvanedaten erstellen"));
    MEmailVersenden = menuEntry(DateiMenu, "MEmailVersenden", QStringLiteral("Daten per Email versenden"));
    MOEPNV = menuEntry(DateiMenu, "MOEPNV", QStringLiteral("Konfiguration ÖPNV-Modul"));
    DateiMenu->addSeparator();
    MBeenden = menuEntry(DateiMenu, "MBeenden", QStringLiteral("Beenden"), true);
    connect(MBeenden, &QAction::triggered, this, [this] { MBeendenClick(); });

    FensterMenu = named(bar->addMenu(QStringLiteral("Fensterliste")), "FensterMenu");
    buildWindowList();

    // The print menu is added by m_druck itself at this point, between the window list and the
    // language menu. The object must therefore exist before buildDesign is called.
    m_druck->buildMenu(bar);

    LanguageMenu = named(bar->addMenu(QStringLiteral("Sprache / Language")), "LanguageMenu");
    SpracheDeutschMenu = menuEntry(LanguageMenu, "SpracheDeutschMenu", QStringLiteral("Deutsch"), true);
    SpracheEnglischMenu = menuEntry(LanguageMenu, "SpracheEnglischMenu", QStringLiteral("Englisch"), true);
    SpracheSystemMenu = menuEntry(LanguageMenu, "SpracheSystemMenu", QStringLiteral("System"), true);
    // The three entries belong to no exclusive action group, so Qt does not clear the mark of one
    // when another is chosen; the handlers have to keep the marks right.
    for (QAction* a : {SpracheDeutschMenu, SpracheEnglischMenu, SpracheSystemMenu})
        a->setCheckable(true);
    // Runs just before the menu appears, so changes that the handler makes to the entries are
    // already there when it is drawn.
    connect(LanguageMenu, &QMenu::aboutToShow, this, [this] { SpracheMenuClick(); });
    connect(SpracheDeutschMenu, &QAction::triggered, this, [this] { SpracheDeutschMenuClick(); });
    connect(SpracheEnglischMenu, &QAction::triggered, this, [this] { SpracheEnglischMenuClick(); });
    connect(SpracheSystemMenu, &QAction::triggered, this, [this] { SpracheSystemMenuClick(); });

    HilfeMenu = named(bar->addMenu(QStringLiteral(" ?")), "HilfeMenu");
    // The two documents show only while their files exist; the about box opens with the openers.
    MHilfe = menuEntry(HilfeMenu, "MHilfe", QStringLiteral("Benutzerhandbuch"), true);
    MBeschreibung = menuEntry(HilfeMenu, "MBeschreibung", QStringLiteral("Beschreibung Menüsymbole"), true);
    connect(MHilfe, &QAction::triggered, this, [this] { MHilfeClick(); });
    connect(MBeschreibung, &QAction::triggered, this, [this] { MBeschreibungClick(); });
    About = menuEntry(HilfeMenu, "About", QStringLiteral("Info"));
    MenuTestDorvik = menuEntry(HilfeMenu, "MenuTestDorvik", QStringLiteral("Test (only Dorvik)"), true);
    // Hidden but fully connected: making it visible is enough to put the entry into use. The same
    // goes for the console entry below.
    MenuTestDorvik->setVisible(false);
    MConsole = menuEntry(HilfeMenu, "MConsole", QStringLiteral("Console (/console)"), true);
    MConsole->setVisible(false);
    connect(MenuTestDorvik, &QAction::triggered, this, [this] { MenuTestDorvikClick(); });
    connect(MConsole, &QAction::triggered, this, [this] { MConsoleClick(); });

    // An action placed directly on the bar without a menu, so a click triggers it at once. It
    // leads to the same handler as the console entry in the help menu.
    MStern = bar->addAction(QStringLiteral("*"));
    MStern->setObjectName(QStringLiteral("MStern"));
    MStern->setVisible(false);
    connect(MStern, &QAction::triggered, this, [this] { MConsoleClick(); });

    // Loading, saving, printing and the window list are reached from the keyboard as well.
    giveMnemonics(bar);
}

void TFormHaupt::buildWindowList()
{
    // Carries the address of the form's action member, which the loop below fills, together with
    // the object name and the caption.
    struct Item {
        QAction** action;
        const char* name;
        const char* caption;
    };
    // Captions are not unique: the step and the interval editor of a switch program share one, as
    // do the two windows for Signalsicherung. Code that looks for an entry must go by the member
    // or the object name, which follow each other in these rows.
    const Item items[] = {
        {&FStamm, "FStamm", "Signalgruppen Stammdaten"},
        {&FGrMax, "FGrMax", "Max. Grünzeiten Tabelle"},
        {&FProgrammfreigabe, "FProgrammfreigabe", "Standard Programmfreigabe"},
        {&FErwProgFrei, "FErwProgFrei", "Erweiterte Programmfreigabe"},
        {&FZwang, "FZwang", "Zwangsumlauf"},
        {&FAktiveGruppen, "FAktiveGruppen", "Aktive Gruppen"},
        {&FEinSchritt, "FEinSchritt", "Einschaltprogramme"},
        {&FAus1Schritt, "FAus1Schritt", "Ausschaltprogramme"},
        {&FEinProg, "FEinProg", "Einschaltprogramme"},
        {&FAus1Prog, "FAus1Prog", "Ausschaltprogramme"},
        {&FAus2Schritt, "FAus2Schritt", "Ausschaltprogramme Störung"},
        {&FAus2Prog, "FAus2Prog", "Ausschaltprogramme Störung"},
        {&FGrnVer, "FGrnVer", "Verriegelungsmatrix"},
        {&FBerechnen, "FBerechnen", "Zwischenzeitberechnung"},
        {&FZwischen, "FZwischen", "Zwischenzeitmatrix"},
        {&FPha_Aut, "FPha_Aut", "Phasenplanautomatik"},
        {&FPhasenplan, "FPhasenplan", "Signalzeitenplan Editor"},
        {&FUeberwachung, "FUeberwachung", "Signalsicherung"},
        {&FUeberwachungKSL12, "FUeberwachungKSL12", "Signalsicherung"},
        {&FRotUeber, "FRotUeber", "Rotüberwachungen"},
        {&FSchalt, "FSchalt", "Wochenautomatik Uhrbetrieb"},
        {&FSchaltErw, "FSchaltErw", "Wochenautomatik DCF Uhr"},
        {&FFeierTage, "FFeierTage", "Feiertage / Festtage"},
        {&FSonderPlan, "FSonderPlan", "Sonderschaltpunkte"},
        {&FSignal, "FSignal", "Anzahl Signalgeber VTR"},
        {&FVersatz, "FVersatz", "Versatzzeiten"},
        {&FKommentar, "FKommentar", "Programmkommentar"},
        {&FVersLeist, "FVersLeist", "Leistungskarteninformation"},
        {&FAllgemein, "FAllgemein", "Allgemeine Daten"},
        {&FDatenablage, "FDatenablage", "Datenablage"},
        {&FEinstellAllg, "FEinstellAllg", "Allgemeine Einstellungen"},
        {&FEinstellDruck, "FEinstellDruck", "Einstellungen Drucken"},
        {&FBenutzerdaten, "FBenutzerdaten", "Benutzerdaten"},
        {&FAnlagenfunktionen, "FAnlagenfunktionen", "Anlagenfunktionen"},
        {&FSynEin, "FSynEin", "Funktion Syn. Eingänge"},
        {&FFunkuhr, "FFunkuhr", "Funkuhrparameter"},
        {&FFunkuhrProtokoll, "FFunkuhrProtokoll", "Protokollmodus Funkuhr"},
        {&FAutoUmlauf, "FAutoUmlauf", "Umlaufzeit automatisch ermitteln"},
        {&FSimulationmitCPUNotsteuerung, "FSimulationmitCPUNotsteuerung", "Simulation mit CPU / Notsteuerung"},
        {&FEinstellStamm, "FEinstellStamm", "Grundvorgabewerte Signalgruppen"},
        {&FZuAnf, "FZuAnf", "Zuordnung Meldereingänge"},
        {&FPWD, "FPWD", "Programmumschaltung auf Anforderung"},
        {&FPwD_VTR, "FPwD_VTR", "Programmumschaltung auf Anforderung"},
        {&FDvAb, "FDvAb", "Dehnen vorzeitig beenden"},
        {&MGruenBlinken, "MGruenBlinken", "Grün blinken"},
        {&FAusgang, "FAusgang", "Ausgänge darstellen"},
        {&FUeberwachen, "FUeberwachen", "Überwachungen schalten"},
        {&FDU, "FDU", "Datum / Uhrzeit ändern"},
        {&FMaster, "FMaster", "Master / Slavebetrieb bei KSL 5000R"},
        {&FSend, "FSend", "Senden/Empfangen"},
        {&FTestAusgang, "FTestAusgang", "Ausgänge testen"},
        {&FProgUeber, "FProgUeber", "Überprogrammierung"},
        {&FSignalsicherungPruefen, "FSignalsicherungPruefen", "Signalsicherung prüfen"},
        {&FNotSteuerung, "FNotSteuerung", "Notsteuerung KSL 48/24/12"},
        {&FSimuWahl, "FSimuWahl", "Abfrage Simulation"},
        {&FLifeTest, "FLifeTest", "Simulation mit CPU"},
        {&FDruckIst, "FDruckIst", "Mitschreiben aus CPU"},
        {&FDisplayPrint, "FDisplayPrint", "Druckdaten aus Steuerung"},
        {&FMelder, "FMelder", "Automatische Meldervorspeicherung"},
        {&FVorgespAnf, "FVorgespAnf", "Vorgespeicherte Anf. löschen"},
        {&FAbout, "FAbout", "Info über Programm"},
        {&FLageplan, "FLageplan", "Lageplan"},
        {&MSignalgeberausstattung, "MSignalgeberausstattung", "Signalgeberausstattung"},
        {&FPWDE, "FPWDE", "Programmwechsel auf Anforderung erweitert / Dunkelschaltung"},
        {&FAllrotVorrang, "FAllrotVorrang", "Allrot/Vorrangschaltung"},
        {&FVerknuepfteAnforderungenbeiGruenloeschen, "FVerknuepfteAnforderungenbeiGruenloeschen",
         "Verknüpfte Anf. bei Grün löschen"},
        {&FDaueranforderungenSetzen, "FDaueranforderungenSetzen", "Daueranforderungen setzen"},
        {&FMaxGruenschaltenDehnpunkt1, "FMaxGruenschaltenDehnpunkt1", "Max Grün schalten Dehnpunkt 1"},
        {&FMaxGruenschaltenDehnpunkt2, "FMaxGruenschaltenDehnpunkt2", "Max Grün schalten Dehnpunkt 2"},
        {&FMeldereingaengesetzen, "FMeldereingaengesetzen", "Meldereingänge setzen"},
        {&FAnforderungenUnterdruecken, "FAnforderungenUnterdruecken", "Anforderungen unterdrücken"},
        {&FVerschieben1, "FVerschieben1", "Ausgänge verwalten"},
        {&FVerschieben2, "FVerschieben2", "Ausgänge verschieben"},
        {&FZu12, "FZu12", "Gruppenzuordnungliste KSL 12"},
        {&FZuordnungUebergangsProgs, "FZuordnungUebergangsProgs", "Zuordnung Übergangsprogramme"},
        {&FUebergangsprogramme, "FUebergangsprogramme", "Übergangsprogramme"},
        {&FSignalsicherungPruefenAuswerten, "FSignalsicherungPruefenAuswerten", "Signalsicherung prüfen auswerten"},
        {&FOnlineAendernGruenzeiten, "FOnlineAendernGruenzeiten", "Parameter Grünzeit"},
        {&FOnlineAendernGrueneWelle, "FOnlineAendernGrueneWelle", "Grüne Welle"},
        {&FSimuUhr, "FSimuUhr", "Uhrzeit Simulation"},
        {&FDruckIstAuswerten, "FDruckIstAuswerten", "Mitschreiben auswerten"},
        {&FFehlerHinweise, "FFehlerHinweise", "Fehler / Hinweise"},
        {&FParameterlistenBezeichnungen, "FParameterlistenBezeichnungen", "Bezeichnungen Parameterlisten"},
        {&FParameterlistenDehnzeit1, "FParameterlistenDehnzeit1", "Dehnzeit 1 Parameterlisten"},
        {&FParameterlistenDehnzeit2, "FParameterlistenDehnzeit2", "Dehnzeit 2 Parameterlisten"},
        {&FParameterlistenOptionen, "FParameterlistenOptionen", "Optionen Parameterlisten"},
        {&FOEPNV, "FOEPNV", "Konfiguration ÖPNV-Modul"},
        {&FTools, "FTools", "Tools"},
    };
    // Each window shows its entry while it is open; choosing the entry brings the window back
    // through its opener.
    for (const Item& item : items) {
        QAction* a = menuEntry(FensterMenu, item.name, QString::fromUtf8(item.caption), true);
        // Visibility is more than display: openSwitchProgram and Signalzeiten read a visible entry
        // as an open editor. An entry shown without its window would block the timing plan editor
        // or steer the choice of editor.
        a->setVisible(false);
        *item.action = a;
    }
}
