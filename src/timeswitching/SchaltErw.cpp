/*
 * Edits a set of day plans, each a list of start times with target codes, and the week plan that
 * gives every weekday one of them. Showing the window copies SCH_ERW into the Temp arrays, the
 * handlers work on those copies, and FormCloseQuery writes them back after an Ok that passes the
 * week plan check. PlanWahl, SelZeile and WoZeile hold the current choice; grid rows count from 1
 * and 0 means none, so mouse and key handlers must set the row before a menu handler runs. The
 * visible program panel means a point is being edited, and a non-zero Fehler means its last
 * takeover was refused as a duplicate. Both states hold back other actions until the point is
 * taken over or dropped.
 */
#include "timeswitching/SchaltErw.h"

#include "common/MessageHook.h"
#include "dialogs/Copy.h"
#include "dialogs/DialogLook.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FClear.h"
#include "dialogs/FMessageBox.h"
#include "model/GeneralData.h"
#include "model/SignalPrograms.h"
#include "model/TimeSwitching.h"
#include "common/InputChecks.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "timeswitching/PlanGrid.h"
#include "widgets/DrawGrid.h"
#include "widgets/TimeField.h"
#include "widgets/SelectOnEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QTimeEdit>

#include <algorithm>
#include <cstring>

using namespace DayPlans;

TFormSchaltErw* FormSchaltErw = nullptr;

namespace {

constexpr int kTagesZeilenHoehe = 16;
const QString kErwEins = QStringLiteral("{1}");

// The first row shown so that the selected row stands in the eighth line.
int obersteZeile(int zeile)
{
    // Covers 0 (nothing selected) as well; the first seven rows need no scrolling.
    if (zeile <= 7)
        return 1;
    // Row 20 gives 13, so rows 13 to 19 stand above it and the row itself is the eighth line.
    if (zeile <= 81)
        return zeile - 7;
    // From row 82 on the top stays put and the selected row sinks instead: row 90 stands in the
    // fifteenth line.
    return 76;
}

} // namespace

// The lambdas read members that are created further down, such as GridWochentag in the handler of
// GridPlan, so none of them may run before the constructor has finished.
TFormSchaltErw::TFormSchaltErw() : TEditorForm(EditorOpeners::FSchaltErw, Announce::Open)
{
    setObjectName(QStringLiteral("FormSchaltErw"));
    setWindowTitle(QStringLiteral("Tagespläne / Wochenpläne"));
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);

    auto* GroupBox1 = new QGroupBox(QStringLiteral("Tagespläne"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(8, 4, 466, 400);
    TabC = new QTabBar(GroupBox1);
    TabC->setObjectName(QStringLiteral("TabC"));
    for (int i = 1; i <= kPlaene; ++i)
        TabC->addTab(QStringLiteral("Plan ") + QString::number(i));
    TabC->setExpanding(false);
    TabC->setDrawBase(false);
    TabC->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 4px; }"));
    TabC->setGeometry(6, 18, 454, 24);
    // Connected after the tabs are added, because adding the first tab already emits
    // currentChanged. The bar has switched by the time the signal arrives, so a refusal has to put
    // the old tab back; PlanWahl still holds it, since zeigePlan has not run yet.
    connect(TabC, &QTabBar::currentChanged, this, [this](int index) {
        if (index == PlanWahl)
            return;
        if (!TabCChanging()) {
            const QSignalBlocker block(TabC);
            TabC->setCurrentIndex(PlanWahl);
            return;
        }
        TabCChange(index);
    });
    auto* Label1 = new QLabel(QStringLiteral("Plan Bezeichnung:"), GroupBox1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 50, 101, 16);
    MemoPlanBez = new QLineEdit(GroupBox1);
    MemoPlanBez->setObjectName(QStringLiteral("MemoPlanBez"));
    // The same 20 characters that PutStringN and GetStringN are given for the stored name.
    MemoPlanBez->setMaxLength(20);
    selectOnEntry(MemoPlanBez);
    MemoPlanBez->setGeometry(110, 47, 170, 21);
    onExit(MemoPlanBez, [this](QWidget*) { MemoPlanBezExit(); });

    GridPlan = PlanGrid::make(GroupBox1, "GridPlan", {31, 64, 64, 246}, kPunkte, kTagesZeilenHoehe, 18);
    GridPlan->move(8, 74);
    GridPlan->setDrawCell([this](QPainter& p, int c, int r, const QRect& rect, TDrawGrid::CellState) {
        GridPlanDrawCell(p, c, r, rect);
    });
    // Keyboard moves never choose a row; the mouse does, and the rules are its handler's.
    GridPlan->setSelectCell([this](int, int) {
        if (Fehler == 0)
            return true;
        ZeigeFehler();
        return false;
    });
    connect(GridPlan, &TDrawGrid::cellPressed, this,
            [this](int c, int r, Qt::MouseButton b, Qt::KeyboardModifiers) { GridPlanMouseDown(c, r, b); });
    connect(GridPlan, &TDrawGrid::cellDoubleClicked, this, [this](int, int) { GridPlanDblClick(); });
    // Entering one grid drops the row chosen in the other, so the highlight follows the grid in
    // use; GridWochentag does the same in return.
    onEnter(GridPlan, [this] {
        WoZeile = 0;
        GridWochentag->viewport()->update();
    });

    auto* GroupBox2 = new QGroupBox(QStringLiteral("Wochenpläne"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setGeometry(480, 4, 396, 180);
    GridWochentag = PlanGrid::make(GroupBox2, "GridWochentag", {77, 47, 256}, 7, 18);
    GridWochentag->move(6, 22);
    GridWochentag->setDrawCell([this](QPainter& p, int c, int r, const QRect& rect, TDrawGrid::CellState) {
        GridWochentagDrawCell(p, c, r, rect);
    });
    GridWochentag->setSelectCell([this](int, int) {
        if (Fehler == 0)
            return true;
        ZeigeFehler();
        return false;
    });
    connect(GridWochentag, &TDrawGrid::cellPressed, this,
            [this](int c, int r, Qt::MouseButton b, Qt::KeyboardModifiers) { GridWochentagMouseDown(c, r, b); });
    onEnter(GridWochentag, [this] {
        SelZeile = 0;
        GridPlan->viewport()->update();
    });

    CheckBoxWUV = new QCheckBox(QStringLiteral("Wochenpläne im Uhrbetrieb verwenden"), this);
    CheckBoxWUV->setObjectName(QStringLiteral("CheckBoxWUV"));
    CheckBoxWUV->setGeometry(488, 192, 300, 20);

    GroupBoxProgramm = new QGroupBox(QStringLiteral("Programm:"), this);
    GroupBoxProgramm->setObjectName(QStringLiteral("GroupBoxProgramm"));
    GroupBoxProgramm->setGeometry(480, 222, 396, 112);
    ComboBoxStartPr = new QComboBox(GroupBoxProgramm);
    ComboBoxStartPr->setObjectName(QStringLiteral("ComboBoxStartPr"));
    ComboBoxStartPr->setGeometry(10, 22, 376, 22);
    auto* Label2 = new QLabel(QStringLiteral("Startzeit:"), GroupBoxProgramm);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(10, 56, 60, 16);
    TimePicker = new TTimeField(GroupBoxProgramm);
    TimePicker->setObjectName(QStringLiteral("TimePicker"));
    TimePicker->setDisplayFormat(QStringLiteral("HH:mm"));
    TimePicker->setGeometry(72, 52, 70, 22);
    // Beside the window's own "Abbrechen": a letter of its own.
    ButtonAbbrechen = editorButton(GroupBoxProgramm, "ButtonAbbrechen", QStringLiteral("A&bbrechen"), QRect(230, 80, 75, 25));
    ButtonUeber = editorButton(GroupBoxProgramm, "ButtonUeber", QStringLiteral("Übernehmen"), QRect(311, 80, 75, 25));
    connect(ButtonAbbrechen, &QPushButton::clicked, this, [this] { ButtonAbbrechenClick(); });
    connect(ButtonUeber, &QPushButton::clicked, this, [this] { ButtonUeberClick(); });
    // The panel's visibility doubles as the editing state that the tab, menu, mouse and close
    // handlers ask for, so it must start hidden.
    GroupBoxProgramm->hide();

    LabelFehler20 = new QLabel(this);
    LabelFehler20->setObjectName(QStringLiteral("LabelFehler20"));
    LabelFehler20->setGeometry(8, 420, 440, 18);
    LabelFehler20->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    LabelFehler20->hide();

    // Places the buttons in steps of 80 pixels: index 0 starts at 556, index 3 at 796 and ends at
    // 871, inside the client width of 884.
    auto button = [this](const char* name, const QString& caption, int index) {
        return editorButton(this, name, caption, QRect(556 + index * 80, 414, 75, 25));
    };
    ButtonKopier = button("ButtonKopier", QStringLiteral("Kopieren"), 0);
    ButtonClear = button("ButtonClear", QStringLiteral("Löschen"), 1);
    ButtonAbbruch = button("ButtonAbbruch", QStringLiteral("Abbrechen"), 2);
    ButtonOk = button("ButtonOk", QStringLiteral("Ok"), 3);
    connect(ButtonKopier, &QPushButton::clicked, this, [this] { ButtonKopierClick(); });
    connect(ButtonClear, &QPushButton::clicked, this, [this] { ButtonClearClick(); });
    connect(ButtonAbbruch, &QPushButton::clicked, this, [this] { ButtonAbbruchClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PM1_Neu = PlanGrid::action(PopupMenu1, "PM1_Neu", QStringLiteral("Neuer Eintrag"));
    PM1_Bearbeiten = PlanGrid::action(PopupMenu1, "PM1_Bearbeiten", QStringLiteral("Eintrag bearbeiten"));
    PM1_Clear = PlanGrid::action(PopupMenu1, "PM1_Clear", QStringLiteral("Eintrag löschen"));
    PM1_Abbrechen = PlanGrid::action(PopupMenu1, "PM1_Abbrechen", QStringLiteral("Abbrechen"));
    connect(PM1_Neu, &QAction::triggered, this, [this] { PM1_NeuClick(); });
    connect(PM1_Bearbeiten, &QAction::triggered, this, [this] { PM1_BearbeitenClick(); });
    connect(PM1_Clear, &QAction::triggered, this, [this] { PM1_ClearClick(); });
    connect(PM1_Abbrechen, &QAction::triggered, this, [this] { PM1_AbbrechenClick(); });

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    PM2_Clear = PlanGrid::action(PopupMenu2, "PM2_Clear", QStringLiteral("Eintrag löschen"));
    pmi = PlanGrid::planItems(PopupMenu2, QStringLiteral("PM2_Plan"), [this](int i) { PM2_PlanClick(i); });
    auto* alle = PopupMenu2->addMenu(QStringLiteral("Alle Wochentage"));
    alle->setObjectName(QStringLiteral("PM2_AlleWochentage"));
    pmiAlleWochentage = PlanGrid::planItems(alle, QStringLiteral("PM2_AlleWochentage_Plan"),
                                            [this](int i) { PM2_AlleTage_PlanClick(i); });
    PM2_Abbrechen = PlanGrid::action(PopupMenu2, "PM2_Abbrechen", QStringLiteral("Abbrechen"));
    connect(PM2_Clear, &QAction::triggered, this, [this] { PM2_ClearClick(); });
    connect(PM2_Abbrechen, &QAction::triggered, this, [this] { PM2_AbbrechenClick(); });

    // Lets eventFilter take Return and Enter in the time field as "Übernehmen".
    TimePicker->installEventFilter(this);
    setClientSize(884, 448);
    routeKeys();
    // The grids, their menus and the program panel edit the working copy, the tabs choose
    // the day plan the name field shows.
    eingaben().vergleichen([this] { return datenBytes(TempPlanBez, TempStartzeit, TempProg, TempWoPlan, TempWoInUhr); },
                           {GridPlan, GridWochentag, TabC, GroupBoxProgramm});
}

// ---- showing and closing ----

void TFormSchaltErw::FormShow()
{
    Okged = false;
    Abged = false;
    // Must come before bearbeiten, which enables Ok only while Fehler is 0.
    ClearFehler();
    bearbeiten(false);
    Neu = false;
    std::memcpy(TempPlanBez, SCH_ERW.PlanBez, sizeof TempPlanBez);
    std::memcpy(TempStartzeit, SCH_ERW.Startzeit, sizeof TempStartzeit);
    std::memcpy(TempProg, SCH_ERW.Prog, sizeof TempProg);
    std::memcpy(TempWoPlan, SCH_ERW.WoPlan, sizeof TempWoPlan);
    TempWoInUhr = SCH_ERW.WoInUhr;
    CheckBoxWUV->setChecked(TempWoInUhr != 0);
    // Needed before fuelleZielListe, which builds the entry texts from these names.
    m_listen = ParameterlistenNamen();
    fuelleZielListe(0);
    SelZeile = 0;
    WoZeile = 0;
    // Comes after the copies are filled: it loads the name field from them and sorts the first
    // plan in place.
    zeigePlan(0);
    GridPlan->setFocus();
}

// Decides by the two flags how the window was left. Okged and Abged are set by their buttons just
// before closeForm and are reset here, so that a refused close does not influence the next
// attempt.
void TFormSchaltErw::FormCloseQuery(bool& CanClose)
{
    // Nothing is written back; the edited copies are simply overwritten by the next FormShow.
    if (Abged) {
        Abged = false;
        return;
    }
    // An open point must be taken over or dropped first. Okged is withdrawn too, or a later close
    // by other means would count as Ok.
    if (GroupBoxProgramm->isVisible()) {
        Okged = false;
        CanClose = false;
        return;
    }
    // Left by neither button: the question depends on whether values changed, and saving from
    // there runs through ButtonOkClick and so through this method again, with Okged set.
    if (!Okged) {
        SchliessenFragen(WerteGeaendert(), CanClose, [this] { ButtonOkClick(); });
        return;
    }
    Okged = false;
    // The name field may still hold text that has not been stored, as its exit handler need not
    // have run.
    namenSpeichern();
    // The check below compares the week plan with PlanDa, which must match the points as they are
    // now.
    PlanDaNeu();
    // The result is the number of the message to show; 0 means the week plan can be stored. On an
    // error the window stays open and SCH_ERW is untouched.
    if (const int fehler = WochenplanFehler(TempWoPlan, PlanDa)) {
        TMsgBox::ShowMessageBox(fehler, 1004, MbOk | MbIconError);
        CanClose = false;
        return;
    }
    std::memcpy(SCH_ERW.PlanBez, TempPlanBez, sizeof TempPlanBez);
    std::memcpy(SCH_ERW.Startzeit, TempStartzeit, sizeof TempStartzeit);
    std::memcpy(SCH_ERW.Prog, TempProg, sizeof TempProg);
    std::memcpy(SCH_ERW.WoPlan, TempWoPlan, sizeof TempWoPlan);
    // The tick alone is not enough: with no plan on the first weekday the flag is stored as 0.
    SCH_ERW.WoInUhr = TempWoPlan[0] != 0 && CheckBoxWUV->isChecked() ? 1 : 0;
}

void TFormSchaltErw::ButtonOkClick()
{
    Okged = true;
    closeForm();
}

void TFormSchaltErw::ButtonAbbruchClick()
{
    Abged = true;
    closeForm();
}

// Returns true when the key has been used up. Delete and Backspace empty the weekday, a digit
// assigns a plan; both go through the menu handlers, so keyboard and menu have the same effect.
bool TFormSchaltErw::GridWochentagKeyPress(const QKeyEvent& key)
{
    // The grid's own current row, not WoZeile, because moving by keyboard leaves WoZeile alone. It
    // is copied to WoZeile before a menu handler is called.
    const int row = GridWochentag->row();
    if (row < 1 || Fehler != 0)
        return false;
    if (key.key() == Qt::Key_Delete || key.key() == Qt::Key_Backspace) {
        WoZeile = row;
        PM2_ClearClick();
        return true;
    }
    const QString text = key.text();
    // isDigit also accepts digits of other scripts, so the limit of 0x80 keeps it to 0 to 9.
    if (text.size() != 1 || !text.at(0).isDigit() || text.at(0).unicode() >= 0x80)
        return false;
    // The plans are numbered 1 to 10 on the menu; 0 is the tenth, as on the keyboard's row.
    const int d = text.at(0).digitValue();
    const int plan = d == 0 ? kPlaene : d;
    // A plan without data cannot be assigned, and PlanDa may be older than the last change.
    PlanDaNeu();
    if (plan > kPlaene || !PlanDa[plan - 1]) {
        TMsgBox::ShowMessageBox(StringTools::substResourceString(15301, QStringLiteral("{1}"), QString::number(plan)),
                                windowTitle(), MbOk | MbIconError);
        // The refused digit still counts as handled, otherwise it would go on to the grid after
        // the message.
        return true;
    }
    WoZeile = row;
    // The handler takes the index from 0 and adds the 1 again: key 3 passes 2 and stores 3.
    PM2_PlanClick(plan - 1);
    return true;
}

bool TFormSchaltErw::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == GridWochentag && event->type() == QEvent::KeyPress
        && GridWochentagKeyPress(*static_cast<QKeyEvent*>(event)))
        return true;
    if (watched == TimePicker && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ButtonUeberClick();
            return true;
        }
    }
    return TEditorForm::eventFilter(watched, event);
}

// ---- the shown plan ----

void TFormSchaltErw::Sort() { DayPlans::Sort(TempStartzeit[PlanWahl], TempProg[PlanWahl]); }

// Writes to the plan PlanWahl points at, so it must run before PlanWahl changes, or the name would
// land in the wrong plan.
void TFormSchaltErw::namenSpeichern() { PutStringN(MemoPlanBez->text(), TempPlanBez[PlanWahl], 20); }

// Overwrites the name field without storing it first. Callers that want to keep the old text call
// namenSpeichern beforehand, as TabCChanging does; after loading or clearing the old text must be
// lost.
void TFormSchaltErw::zeigePlan(int index)
{
    PlanWahl = index;
    {
        const QSignalBlocker block(TabC);
        TabC->setCurrentIndex(index);
    }
    GridPlan->setTopRow(1);
    MemoPlanBez->setText(GetStringN(TempPlanBez[PlanWahl], 20));
    // The slots are painted in array order, and PM1_NeuClick looks at the last slot to see whether
    // there is room.
    Sort();
    SelZeile = 0;
    zeichne();
    // The name field shows this plan's name now.
    eingaben().seiteGezeigt();
}

bool TFormSchaltErw::TabCChanging()
{
    if (GroupBoxProgramm->isVisible())
        return false;
    if (Fehler != 0) {
        ZeigeFehler();
        return false;
    }
    // PlanWahl is still the plan being left, so its name goes to the right place before TabCChange
    // loads the next one.
    namenSpeichern();
    return true;
}

void TFormSchaltErw::TabCChange(int index) { zeigePlan(index); }

// The week grid shows the plan names in its third column and has to follow the new text.
void TFormSchaltErw::MemoPlanBezExit()
{
    namenSpeichern();
    GridWochentag->viewport()->update();
}

// PlanDa is derived from the working points and does not follow them by itself; code that tests or
// paints it relies on a call here after the last change.
void TFormSchaltErw::PlanDaNeu()
{
    for (int i = 0; i < kPlaene; ++i)
        PlanDa[i] = PlanHatDaten(TempStartzeit[i], TempProg[i]);
}

// Both grids are repainted because a change to the points can empty or fill a plan, which changes
// the marking of the weekdays using it.
void TFormSchaltErw::zeichne()
{
    PlanDaNeu();
    GridPlan->viewport()->update();
    GridWochentag->viewport()->update();
}

// ---- switching points ----

void TFormSchaltErw::fuelleZielListe(int code)
{
    m_zielCodes = ZielCodes(AGD.KSLVersion);
    // A stored target the list does not offer (a program not present, or a newer target
    // under an older firmware) stays what it is unless the user picks another.
    if (code != 0 && std::find(m_zielCodes.begin(), m_zielCodes.end(), code) == m_zielCodes.end())
        m_zielCodes.push_back(code);
    // Refilling would otherwise emit index changes for half-built contents. The entries stand in
    // the order of m_zielCodes, and ButtonUeberClick reads the code back by that index.
    const QSignalBlocker block(ComboBoxStartPr);
    ComboBoxStartPr->clear();
    for (int c : m_zielCodes)
        ComboBoxStartPr->addItem(LangText(c, m_listen));
    // Searched again because the code may just have been appended. If it is absent, which can only
    // happen with 0, the first entry is chosen.
    const auto it = std::find(m_zielCodes.begin(), m_zielCodes.end(), code);
    ComboBoxStartPr->setCurrentIndex(it == m_zielCodes.end() ? 0 : int(it - m_zielCodes.begin()));
}

void TFormSchaltErw::bearbeiten(bool an)
{
    GroupBoxProgramm->setVisible(an);
    // Ok stays off while a point is open, and also when an error is pending, so callers clear
    // Fehler before ending the edit.
    ButtonOk->setEnabled(!an && Fehler == 0);
    GridWochentag->setEnabled(!an);
    // The point is edited from the plan and taken back there, not to the next button.
    if (an)
        TimePicker->setFocus();
    else
        GridPlan->setFocus();
}

void TFormSchaltErw::ClearFehler()
{
    Fehler = 0;
    LabelFehler20->hide();
    ButtonClear->setEnabled(true);
    // isVisibleTo asks whether the panel would show within this window, so the answer also holds
    // while the window itself is still hidden.
    ButtonOk->setEnabled(!GroupBoxProgramm->isVisibleTo(this));
}

// Only displays the message; Fehler itself is set in ButtonUeberClick and cleared in ClearFehler.
void TFormSchaltErw::ZeigeFehler()
{
    LabelFehler20->setText(LoadStr(6600));
    LabelFehler20->show();
}

void TFormSchaltErw::PM1_NeuClick()
{
    // A time of 0 marks a free slot. Looking at the last one is enough as long as the free slots
    // stand at the end of the sorted list.
    if (TempStartzeit[PlanWahl][kPunkte - 1] != 0) {
        TMsgBox::ShowMessageBox(6624, 1004, MbOk | MbIconError);
        SelZeile = 0;
        zeichne();
        return;
    }
    fuelleZielListe(0);
    TimePicker->setTime(QTime(0, 0));
    // Tells ButtonUeberClick to fill the last slot instead of the selected one. Nothing is entered
    // in the plan until then.
    Neu = true;
    bearbeiten(true);
}

void TFormSchaltErw::PM1_BearbeitenClick()
{
    // Without a selection SelZeile is 0 and the slot becomes -1, which the next test catches
    // before the array is read.
    const int slot = SelZeile - 1;
    if (slot < 0 || TempStartzeit[PlanWahl][slot] == 0)
        return;
    const int zeit = TempStartzeit[PlanWahl][slot];
    fuelleZielListe(TempProg[PlanWahl][slot]);
    // Stored as minutes of the day: 485 shows as 08:05. Values above 1439 are no valid QTime and
    // show as 00:00, the counterpart of the midnight value set on takeover.
    TimePicker->setTime(zeit > 1439 ? QTime(0, 0) : QTime(zeit / 60, zeit % 60));
    Neu = false;
    bearbeiten(true);
}

void TFormSchaltErw::ButtonUeberClick()
{
    // Also reached by Return in the time field, not just by the button.
    if (!GroupBoxProgramm->isVisibleTo(this))
        return;
    const int slot = Neu ? kPunkte - 1 : SelZeile - 1;
    if (slot < 0)
        return;
    const QTime t = TimePicker->time();
    int wert = t.hour() * 60 + t.minute();
    // Midnight would give 0, the mark of a free slot, and the point would vanish; it is stored as
    // kMitternacht instead.
    if (wert == 0)
        wert = kMitternacht;
    const int index = ComboBoxStartPr->currentIndex();
    // The index is -1 when the box has no current entry; the point then becomes dark switching.
    const int code = index >= 0 && index < int(m_zielCodes.size()) ? m_zielCodes[size_t(index)] : kDunkel;
    // When editing, the point's own slot is passed along so that taking it over unchanged is no
    // duplicate; a new point has no slot to leave out and passes -1.
    if (SchaltpunktVorhanden(TempStartzeit[PlanWahl], TempProg[PlanWahl], wert, code, Neu ? -1 : slot)) {
        // The plan is not touched and the panel stays open, so the user can change the time or
        // target and try again, or cancel.
        Fehler |= 1;
        ButtonClear->setEnabled(false);
        ButtonOk->setEnabled(false);
        ZeigeFehler();
        GridPlan->setFocus();
        return;
    }
    // The error goes first because bearbeiten enables Ok only with Fehler at 0.
    ClearFehler();
    bearbeiten(false);
    TempStartzeit[PlanWahl][slot] = uint16_t(wert);
    TempProg[PlanWahl][slot] = uint8_t(code);
    Sort();
    SelZeile = 0;
    // Sorting may have moved the point, so its row is found again by its time; the first match is
    // selected.
    for (int i = 0; i < kPunkte; ++i) {
        if (TempStartzeit[PlanWahl][i] == wert) {
            SelZeile = i + 1;
            break;
        }
    }
    GridPlan->setTopRow(obersteZeile(SelZeile));
    zeichne();
}

void TFormSchaltErw::ButtonAbbrechenClick()
{
    // There is nothing to undo, as the working arrays are written only on a successful takeover;
    // dropping the error and the panel is enough.
    ClearFehler();
    bearbeiten(false);
    SelZeile = 0;
    zeichne();
}

void TFormSchaltErw::PM1_AbbrechenClick()
{
    // The same menu entry cancels an open edit or, with none open, just drops the selection.
    if (GroupBoxProgramm->isVisibleTo(this)) {
        ButtonAbbrechenClick();
        return;
    }
    SelZeile = 0;
    zeichne();
}

void TFormSchaltErw::PM1_ClearClick()
{
    const int slot = SelZeile - 1;
    if (slot < 0)
        return;
    // "No" is the default button, so a hasty Return deletes nothing.
    if (TMsgBox::ShowMessageBox(6625, 1005, MbYesNo | MbIconQuestion | MbDefButton2) != MsgBoxAnswer::Ja)
        return;
    TempStartzeit[PlanWahl][slot] = 0;
    TempProg[PlanWahl][slot] = 0;
    // Moves the freed slot out of the middle of the list, so that the last slot again tells
    // whether there is room.
    Sort();
    SelZeile = 0;
    GridPlan->setTopRow(1);
    zeichne();
}

void TFormSchaltErw::PopupMenu1Popup()
{
    const bool offen = GroupBoxProgramm->isVisibleTo(this);
    const int slot = SelZeile - 1;
    const bool belegt = slot >= 0 && TempStartzeit[PlanWahl][slot] != 0;
    PM1_Abbrechen->setVisible(true);
    // While a point is open the menu is left with "Abbrechen" alone. A free row offers a new entry
    // but nothing to edit or delete.
    PM1_Neu->setVisible(!offen);
    PM1_Clear->setVisible(!offen && belegt);
    // An entry whose program is missing can be deleted from the menu but is not offered for
    // editing there.
    PM1_Bearbeiten->setVisible(!offen && belegt && !ProgrammFehlt(TempProg[PlanWahl][slot < 0 ? 0 : slot]));
}

void TFormSchaltErw::GridPlanMouseDown(int col, int row, Qt::MouseButton button)
{
    // The selection is frozen during an edit because ButtonUeberClick writes to the slot of
    // SelZeile; a click elsewhere would redirect the takeover to another point.
    if (Fehler != 0 || GroupBoxProgramm->isVisibleTo(this)) {
        if (Fehler != 0)
            ZeigeFehler();
        if (button == Qt::RightButton && Fehler == 0) {
            PopupMenu1Popup();
            PlanGrid::popup(PopupMenu1, *GridPlan);
        }
        return;
    }
    // A click on the heading, row 0, keeps the previous selection.
    if (row >= 1) {
        SelZeile = row;
        SelSpalte = col;
        GridPlan->viewport()->update();
    }
    // Must follow the selection above, since the menu entries depend on the row just clicked.
    if (button == Qt::RightButton) {
        PopupMenu1Popup();
        PlanGrid::popup(PopupMenu1, *GridPlan);
    }
}

void TFormSchaltErw::GridPlanDblClick()
{
    if (GroupBoxProgramm->isVisibleTo(this) || Fehler != 0)
        return;
    // Uses the row that the first press of the double click has already stored in SelZeile.
    const int slot = SelZeile - 1;
    if (slot >= 0 && TempStartzeit[PlanWahl][slot] != 0)
        PM1_BearbeitenClick();
}

// ---- week plan ----

void TFormSchaltErw::GridWochentagMouseDown(int col, int row, Qt::MouseButton button)
{
    if (Fehler != 0) {
        ZeigeFehler();
        return;
    }
    if (row >= 1) {
        WoZeile = row;
        WoSpalte = col;
        GridWochentag->viewport()->update();
    }
    if (button == Qt::RightButton) {
        PopupMenu2Popup();
        PlanGrid::popup(PopupMenu2, *GridWochentag);
    }
}

void TFormSchaltErw::PopupMenu2Popup()
{
    // The points may have changed since the last refresh, and the menu offers only plans that hold
    // data.
    PlanDaNeu();
    auto name = [this](int i) { return GetStringNKlammer(TempPlanBez[i], 20); };
    PlanGrid::planCaptions(pmi, 6626, name);
    PlanGrid::planCaptions(pmiAlleWochentage, 6626, name);
    // The entries of both menus need a chosen weekday, even those that set all days.
    for (int i = 0; i < kPlaene; ++i) {
        pmi[size_t(i)]->setVisible(PlanDa[i] && WoZeile > 0);
        pmiAlleWochentage[size_t(i)]->setVisible(PlanDa[i] && WoZeile > 0);
    }
    PM2_Clear->setVisible(WoZeile > 0 && TempWoPlan[WoZeile - 1] != 0);
}

void TFormSchaltErw::PM2_PlanClick(int i)
{
    // Stored from 1, because 0 stands for a day without a plan: index 2 becomes plan 3.
    if (WoZeile > 0)
        TempWoPlan[WoZeile - 1] = uint8_t(i + 1);
    GridWochentag->viewport()->update();
}

void TFormSchaltErw::PM2_AlleTage_PlanClick(int i)
{
    // memset fills single bytes, which fits only because a weekday's plan is one byte; index 4
    // puts a 5 into each day.
    std::memset(TempWoPlan, i + 1, sizeof TempWoPlan);
    GridWochentag->viewport()->update();
}

void TFormSchaltErw::PM2_ClearClick()
{
    if (WoZeile > 0)
        TempWoPlan[WoZeile - 1] = 0;
    // Reset after the day has been emptied, as the line above still needs the row.
    WoZeile = 0;
    GridWochentag->viewport()->update();
}

void TFormSchaltErw::PM2_AbbrechenClick()
{
    WoZeile = 0;
    GridWochentag->viewport()->update();
}

// ---- copy and clear ----

void TFormSchaltErw::ButtonKopierClick()
{
    TFormCopy* copy = TFormCopy::getInstance();
    copy->setWindowTitle(StringTools::substResourceString(6627, kErwEins, QString::number(PlanWahl + 1)));
    copy->Clear();
    // Maps a list row to its plan, as the shown plan is left out of the list. With plan 3 shown,
    // rows 0, 1 and 2 lead to the indexes 0, 1 and 3.
    std::vector<int> ziele;
    for (int n = 0; n < kPlaene; ++n) {
        if (n == PlanWahl)
            continue;
        copy->AddItem(StringTools::substResourceString(6628, kErwEins, QString::number(n + 1)));
        ziele.push_back(n);
    }
    copy->move(x() + 415, y() + 385);
    copy->CaptionGruppe(LoadStr(6629));
    if (copy->ShowModal() != MsgBoxAnswer::Ja)
        return;
    QListWidget* list = copy->listBox();
    for (int i = 0; i < int(ziele.size()); ++i) {
        if (!list->item(i)->isSelected())
            continue;
        const int t = ziele[size_t(i)];
        // Only times and targets are copied, so the target plan keeps its own name. Its previous
        // points are replaced completely, not merged.
        std::memcpy(TempStartzeit[t], TempStartzeit[PlanWahl], sizeof TempStartzeit[t]);
        std::memcpy(TempProg[t], TempProg[PlanWahl], sizeof TempProg[t]);
    }
    zeichne();
}

void TFormSchaltErw::ButtonClearClick()
{
    if (!FormClear)
        return;
    FormClear->SetStr1(StringTools::substResourceString(6603, kErwEins, QString::number(PlanWahl + 1)));
    FormClear->SetStr2(LoadStr(6604));
    FormClear->SetStr3(LoadStr(6605));
    FormClear->SetStr4(LoadStr(6606));
    const int result = FormClear->ShowModal();
    // Results from 10 on are choices: 10 clears the shown plan, 11 the week plan, the rest all
    // plans and the week plan, and 13 the holidays and special dates as well.
    if (result < 10)
        return;
    auto planLoeschen = [this](int p) {
        // An empty name consists of blanks, unlike the times and targets, where 0 means free.
        std::memset(TempPlanBez[p], ' ', sizeof TempPlanBez[p]);
        std::memset(TempStartzeit[p], 0, sizeof TempStartzeit[p]);
        std::memset(TempProg[p], 0, sizeof TempProg[p]);
    };
    auto wocheLoeschen = [this] {
        std::memset(TempWoPlan, 0, sizeof TempWoPlan);
        TempWoInUhr = 0;
        // The box has to be cleared along with the value, because FormCloseQuery takes the stored
        // flag from the box.
        CheckBoxWUV->setChecked(false);
    };
    switch (result) {
    case 10: planLoeschen(PlanWahl); break;
    case 11: wocheLoeschen(); break;
    default:
        for (int p = 0; p < kPlaene; ++p)
            planLoeschen(p);
        wocheLoeschen();
        // The whole automatic takes the holidays and special dates with it, in the data set
        // at once: this window keeps no copy of them.
        if (result == 13) {
            std::memset(SCH_ERW.FeierPlanFest, 0, sizeof SCH_ERW.FeierPlanFest);
            std::memset(SCH_ERW.FeierPlanBew, 0, sizeof SCH_ERW.FeierPlanBew);
            std::memset(SCH_ERW.SonderPlan, 0, sizeof SCH_ERW.SonderPlan);
        }
        zeigePlan(0);
        break;
    }
    SelZeile = 0;
    // Loads the blanked name into the field; otherwise the next namenSpeichern would write the old
    // text back into the cleared plan.
    MemoPlanBez->setText(GetStringN(TempPlanBez[PlanWahl], 20));
    GridPlan->setTopRow(1);
    zeichne();
    GridPlan->setFocus();
}

// ---- painting ----

void TFormSchaltErw::GridPlanDrawCell(QPainter& p, int col, int row, const QRect& rect)
{
    const QColor face = palette().color(QPalette::Button);
    // The heading ends here; going on with row 0 would read slot -1.
    if (PlanGrid::kopf(p, row, rect, LoadStr(6607 + col), face))
        return;
    const int slot = row - 1;
    const int code = TempProg[PlanWahl][slot];
    // The selection takes precedence, so a selected entry with a missing program shows its error
    // marking only after it is deselected.
    const PlanGrid::Zeile zeile = row == SelZeile    ? PlanGrid::Zeile::Gewaehlt
                                  : ProgrammFehlt(code) ? PlanGrid::Zeile::Fehler
                                                        : PlanGrid::Zeile::Normal;
    PlanGrid::fill(p, rect, false, zeile, face);
    switch (col) {
    case 0: PlanGrid::TextZentriert(p, QString::number(row), rect); break;
    case 1: PlanGrid::TextZentriert(p, IntToZeit(TempStartzeit[PlanWahl][slot]), rect); break;
    case 2: PlanGrid::TextZentriert(p, KurzText(code), rect); break;
    case 3:
        // Program codes start at 1 and index the names from 0; the codes of parameter lists lie
        // 100 above the list number. Other targets leave the column empty.
        if (istProgramm(code))
            PlanGrid::TextLinks(p, GetString32(PROGBEZ[code - 1]), rect);
        else if (code >= kParameterErste && code <= kParameterLetzte)
            PlanGrid::TextLinks(p, ParameterlistenName(m_listen, code - 100), rect);
        break;
    }
}

void TFormSchaltErw::GridWochentagDrawCell(QPainter& p, int col, int row, const QRect& rect)
{
    const QColor face = palette().color(QPalette::Button);
    if (PlanGrid::kopf(p, row, rect, LoadStr(6621 + col), face))
        return;
    const int plan = TempWoPlan[row - 1];
    // Marks a day whose plan has no data, for instance after that plan was cleared. The function
    // needs its namespace here because the member array PlanDa hides it.
    const PlanGrid::Zeile zeile = row == WoZeile                          ? PlanGrid::Zeile::Gewaehlt
                                  : plan != 0 && !DayPlans::PlanDa(PlanDa, plan) ? PlanGrid::Zeile::Fehler
                                                                          : PlanGrid::Zeile::Normal;
    PlanGrid::fill(p, rect, false, zeile, face);
    switch (col) {
    case 0: PlanGrid::TextLinks(p, GetTag(row), rect); break;
    case 1: PlanGrid::TextZentriert(p, plan == 0 ? QString() : QString::number(plan), rect); break;
    case 2:
        // Keeps a day without a plan from reading the name at index -1.
        if (gueltigerPlan(plan))
            PlanGrid::TextLinks(p, GetStringN(TempPlanBez[plan - 1], 20), rect);
        break;
    }
}
