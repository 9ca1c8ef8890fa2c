/*
 * Edits which day plan applies on each fixed and movable holiday. FormShow loads both stored lists
 * into working copies, the handlers change only those copies, and ButtonOkClick stores them again.
 * liste() bundles the array, grid, menu and chosen row of one side, so one set of handlers serves
 * both through the flag fest. Row 0 means that nothing is chosen and plan 0 that no plan is given,
 * so row r belongs to array index r - 1 and plan n to PlanDa[n - 1]. The buttons only set Okged or
 * Abged and close; FormCloseQuery then decides whether the window may go.
 */
#include "timeswitching/FeierTage.h"

#include "common/MessageHook.h"
#include "dialogs/DialogLook.h"
#include "dialogs/FClear.h"
#include "dialogs/FMessageBox.h"
#include "model/TimeSwitching.h"
#include "common/InputChecks.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "timeswitching/EFeierTageBundesland.h"
#include "timeswitching/PlanGrid.h"
#include "widgets/DrawGrid.h"

#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cstring>
#include <tuple>
#include <utility>

using namespace DayPlans;

TFormFeierTage* FormFeierTage = nullptr;

TFormFeierTage::TFormFeierTage(const QString& tableFolder) : TEditorForm(EditorOpeners::FFeierTage, Announce::Open)
{
    setObjectName(QStringLiteral("FormFeierTage"));
    setWindowTitle(QStringLiteral("Feiertage / Festtage"));
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);

    // The box takes its size from its grid: 8 pixels on each side give width + 16, and 20 above
    // for the title plus 8 below give height + 28.
    auto gruppe = [this](const char* name, const QString& titel, const char* gridName, int y) {
        auto* box = new QGroupBox(titel, this);
        box->setObjectName(QLatin1String(name));
        // Fifteen rows show at a time, so the window with both tables and its frame fits a
        // laptop screen beside a desktop panel; the others scroll into view.
        TDrawGrid* grid = PlanGrid::make(box, gridName, {269, 43, 134}, kFeiertagZeilen, 15, 15);
        grid->move(8, 20);
        // Focus comes by mouse and not by Tab, because entering a grid also drops the choice in
        // the other one.
        grid->setFocusPolicy(Qt::ClickFocus);
        box->setGeometry(6, y, grid->width() + 16, grid->height() + 28);
        return grid;
    };
    GridFest = gruppe("GroupBox1", QStringLiteral("Feste Feier- und Festtage"), "GridFest", 4);
    // The second box hangs from the bottom of the first, so GridFest has to be built and sized
    // before it.
    GridBew = gruppe("GroupBox2", QStringLiteral("Bewegliche Feier- und Festtage"), "GridBew",
                     GridFest->parentWidget()->geometry().bottom() + 6);

    // Builds one context menu: clear, ten plans, federal state, cancel. The two actions that
    // PopupMenuPopup later shows or hides go out through the reference parameters, the menu and
    // its plan items through the returned pair.
    auto menu = [this](const char* name, const QString& prefix, bool fest, QAction*& clear, QAction*& bundesland) {
        auto* m = new QMenu(this);
        m->setObjectName(QLatin1String(name));
        clear = PlanGrid::action(m, (prefix + QStringLiteral("_Clear")).toLatin1().constData(), QStringLiteral("Eintrag löschen"));
        // The callback gets the plan's index 0..9, not its number; PM_PlanClick adds the 1.
        std::vector<QAction*> items =
            PlanGrid::planItems(m, prefix + QStringLiteral("_Plan"), [this, fest](int i) { PM_PlanClick(fest, i); });
        bundesland = PlanGrid::action(m, (prefix + QStringLiteral("_FeiertagenachBundesland")).toLatin1().constData(),
                                      QStringLiteral("Feiertage nach Bundesland"));
        QAction* abbrechen =
            PlanGrid::action(m, (prefix + QStringLiteral("_Abbrechen")).toLatin1().constData(), QStringLiteral("Abbrechen"));
        connect(clear, &QAction::triggered, this, [this, fest] { PM_ClearClick(fest); });
        connect(bundesland, &QAction::triggered, this, [this] { PM_FeiertagenachBundeslandClick(); });
        connect(abbrechen, &QAction::triggered, this, [this, fest] { PM_AbbrechenClick(fest); });
        return std::pair{m, items};
    };
    std::tie(PopupMenu1, pmi1) = menu("PopupMenu1", QStringLiteral("PM1"), true, PM1_Clear, PM1_FeiertagenachBundesland);
    std::tie(PopupMenu2, pmi2) = menu("PopupMenu2", QStringLiteral("PM2"), false, PM2_Clear, PM2_FeiertagenachBundesland);

    // Both grids get the same wiring. The lambdas hold fest by value, as the loop variable is gone
    // by the time they run.
    for (bool fest : {true, false}) {
        TDrawGrid* grid = fest ? GridFest : GridBew;
        grid->setDrawCell([this, fest](QPainter& p, int c, int r, const QRect& rect, TDrawGrid::CellState) {
            GridDrawCell(fest, p, c, r, rect);
        });
        connect(grid, &TDrawGrid::cellPressed, this,
                [this, fest](int c, int r, Qt::MouseButton b, Qt::KeyboardModifiers) { GridMouseDown(fest, c, r, b); });
        // Entering one grid resets the other's chosen row, so the highlight stays with the list
        // being worked on.
        onEnter(grid, [this, fest] {
            Liste andere = liste(!fest);
            *andere.zeile = 0;
            andere.grid->viewport()->update();
        });
    }

    // The buttons line up under the second box in steps of 80 pixels: x is 232, 312 and 392. The
    // client height below is derived from the same value.
    const int below = GridBew->parentWidget()->geometry().bottom() + 10;
    auto button = [this, below](const char* name, const QString& caption, int index) {
        return editorButton(this, name, caption, QRect(232 + index * 80, below, 75, 25));
    };
    ButtonClear = button("ButtonClear", QStringLiteral("Löschen"), 0);
    ButtonAbbruch = button("ButtonAbbruch", QStringLiteral("Abbrechen"), 1);
    ButtonOk = button("ButtonOk", QStringLiteral("Ok"), 2);
    connect(ButtonClear, &QPushButton::clicked, this, [this] { ButtonClearClick(); });
    connect(ButtonAbbruch, &QPushButton::clicked, this, [this] { ButtonAbbruchClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    setClientSize(GridFest->parentWidget()->geometry().right() + 7, below + 25 + 8);
    routeKeys();
    // The grids, their menus and buttons edit the working copy, which tells a change itself.
    eingaben().vergleichen([this] { return datenBytes(TempFeierPlanFest, TempFeierPlanBew); });
    // findChildren sees only the direct children that exist by now, so this loop has to follow the
    // last control it is to cover.
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        eingaben().selbstVerglichen(control);

    m_chooser = std::make_unique<TFormEFeierTageBundesland>(this);
    xmlsettings = tableFolder.isEmpty() ? std::make_unique<TXMLSettings>() : std::make_unique<TXMLSettings>(tableFolder);
}

TFormFeierTage::~TFormFeierTage() = default;

// The bundle is returned by value, but temp, zeile and spalte point into the form: a write through
// *l.zeile or l.temp changes the form itself. pmi is a copy of the vector that holds the same
// actions.
TFormFeierTage::Liste TFormFeierTage::liste(bool fest)
{
    if (fest)
        return {TempFeierPlanFest, GridFest, PopupMenu1, pmi1, PM1_Clear, PM1_FeiertagenachBundesland, &FestZeile, &FestSpalte};
    return {TempFeierPlanBew, GridBew, PopupMenu2, pmi2, PM2_Clear, PM2_FeiertagenachBundesland, &BewZeile, &BewSpalte};
}

void TFormFeierTage::zeichne()
{
    GridFest->viewport()->update();
    GridBew->viewport()->update();
}

void TFormFeierTage::FormShow()
{
    Okged = false;
    Abged = false;
    // Both copies take their length from the working array, so the stored lists must have the same
    // size in bytes as TempFeierPlanFest and TempFeierPlanBew.
    std::memcpy(TempFeierPlanFest, SCH_ERW.FeierPlanFest, sizeof TempFeierPlanFest);
    std::memcpy(TempFeierPlanBew, SCH_ERW.FeierPlanBew, sizeof TempFeierPlanBew);
    // Which plans have data is read once per showing. Painting, the menus and CheckFehler all use
    // this snapshot, so it must be filled before the first redraw.
    for (int i = 0; i < kPlaene; ++i)
        PlanDa[i] = PlanDatenDa(i);
    FestZeile = 0;
    BewZeile = 0;
    GridFest->setFocus();
    zeichne();
}

// Looks through both working copies for an entry that names a plan without data; 0 means no plan
// and passes. The result is worked out anew on each call, as any edit may have changed it. The
// function DayPlans::PlanDa needs its full name here because the member array PlanDa hides it.
bool TFormFeierTage::CheckFehler()
{
    PlanLeer = false;
    for (const uint8_t* temp : {TempFeierPlanFest, TempFeierPlanBew}) {
        for (int i = 0; i < kFeiertage; ++i) {
            if (temp[i] != 0 && !DayPlans::PlanDa(PlanDa, temp[i]))
                PlanLeer = true;
        }
    }
    return PlanLeer;
}

// CheckFehler runs at each attempt to close, whichever way it was started. The okPasst callback
// can simply return true, since entries naming an empty plan have already been turned away by
// then.
void TFormFeierTage::FormCloseQuery(bool& CanClose)
{
    PlanGrid::closeQuery(
        CanClose, CheckFehler(), 3840, Okged, Abged, WerteGeaendert(), [] { return true; }, [this] { ButtonOkClick(); });
}

// Stores both lists only when no entry is in fault, but sets Okged and closes either way. With a
// fault the stored lists stay untouched, and FormCloseQuery shows the message, takes the flag back
// and keeps the window open.
void TFormFeierTage::ButtonOkClick()
{
    if (!CheckFehler()) {
        std::memcpy(SCH_ERW.FeierPlanFest, TempFeierPlanFest, sizeof TempFeierPlanFest);
        std::memcpy(SCH_ERW.FeierPlanBew, TempFeierPlanBew, sizeof TempFeierPlanBew);
    }
    Okged = true;
    closeForm();
}

// Leaves the edits in the working copies; the next FormShow overwrites them.
void TFormFeierTage::ButtonAbbruchClick()
{
    Abged = true;
    closeForm();
}

void TFormFeierTage::ButtonClearClick()
{
    if (!FormClear)
        return;
    FormClear->SetStr1(LoadStr(3844));
    FormClear->SetStr2(LoadStr(3845));
    FormClear->SetStr3(LoadStr(3846));
    FormClear->SetStr4(QString());
    const int result = FormClear->ShowModal();
    // Below 10 the dialog was left without a choice. 10 clears the fixed list, 11 the movable one,
    // and 12 meets both conditions below and clears both.
    if (result < 10)
        return;
    if (result == 10 || result == 12)
        std::memset(TempFeierPlanFest, 0, sizeof TempFeierPlanFest);
    if (result == 11 || result == 12)
        std::memset(TempFeierPlanBew, 0, sizeof TempFeierPlanBew);
    FestZeile = 0;
    BewZeile = 0;
    zeichne();
    GridFest->setFocus();
}

// A press on a row chooses it; the header row is ignored, so an earlier choice stays.
void TFormFeierTage::GridMouseDown(bool fest, int col, int row, Qt::MouseButton button)
{
    Liste l = liste(fest);
    if (row < 1)
        return;
    *l.zeile = row;
    *l.spalte = col;
    l.grid->viewport()->update();
    // The row has to be stored before this point, because PopupMenuPopup decides by the chosen row
    // which items to show.
    if (button == Qt::RightButton) {
        PopupMenuPopup(fest);
        PlanGrid::popup(l.menu, *l.grid);
    }
}

// Fits the menu to the chosen row just before it opens. The captions are renewed here as well, as
// the plan names may have changed since the last time.
void TFormFeierTage::PopupMenuPopup(bool fest)
{
    Liste l = liste(fest);
    PlanGrid::planCaptions(l.pmi, 3848, [](int i) { return GetStringNKlammer(SCH_ERW.PlanBez[i], 20); });
    const int zeile = *l.zeile;
    // The two empty rows of the fixed list get no plan.
    const bool planZeile = fest ? zeile >= 1 && zeile <= 19 : zeile >= 1;
    // A plan is offered only if it has data. On row 20 of the fixed list planZeile is false and
    // all ten items are hidden.
    for (int i = 0; i < kPlaene; ++i)
        l.pmi[size_t(i)]->setVisible(PlanDa[i] && planZeile);
    // Clearing depends only on the entry itself, so it is offered on any row that holds a plan
    // number, even one whose plan has no data.
    l.clear->setVisible(zeile >= 1 && l.temp[zeile - 1] != 0);
    const bool irgendeinPlan = std::find(std::begin(PlanDa), std::end(PlanDa), true) != std::end(PlanDa);
    l.bundesland->setVisible(!fest || irgendeinPlan);
}

// Stores the plan's number, not its index: the item "Plan 3" arrives as i = 2 and writes 3. The
// range check keeps row 0, nothing chosen, from writing before the array. The row stays chosen
// afterwards.
void TFormFeierTage::PM_PlanClick(bool fest, int i)
{
    Liste l = liste(fest);
    if (*l.zeile >= 1 && *l.zeile <= kFeiertagZeilen)
        l.temp[*l.zeile - 1] = uint8_t(i + 1);
    l.grid->viewport()->update();
}

// Asks before clearing, with the second button as default, so a hasty Enter keeps the entry. On
// any answer but "Ja" the row also stays chosen.
void TFormFeierTage::PM_ClearClick(bool fest)
{
    Liste l = liste(fest);
    if (*l.zeile < 1)
        return;
    if (TMsgBox::ShowMessageBox(3847, 1005, MbYesNo | MbIconQuestion | MbDefButton2) == MsgBoxAnswer::Ja) {
        // The entry goes first, since its index comes from the row that is reset next.
        l.temp[*l.zeile - 1] = 0;
        *l.zeile = 0;
    }
    l.grid->viewport()->update();
}

// Only drops the choice. Row 0 is the header, which is painted without regard to the chosen row,
// so nothing is highlighted any more.
void TFormFeierTage::PM_AbbrechenClick(bool fest)
{
    Liste l = liste(fest);
    *l.zeile = 0;
    l.grid->viewport()->update();
}

// Menu texts may carry & as a shortcut mark, which a combo box would show as a character. Filling
// the box and looking up the chosen plan both use this function, so the two texts stay comparable.
QString TFormFeierTage::entferneUndzeichen(const QString& text)
{
    QString t = text;
    t.remove(u'&');
    return t;
}

// Fills both boxes anew each time, with the plans that have data and all federal states, and
// selects the first entry, or none (-1) if a box is empty. True only if the dialog was left with
// result 1.
bool TFormFeierTage::AuswahlFeiertageNachBundesland()
{
    TFormEFeierTageBundesland& c = *m_chooser;
    c.CBPlan->clear();
    for (int i = 0; i < kPlaene; ++i) {
        if (PlanDa[i])
            c.CBPlan->addItem(entferneUndzeichen(pmi1[size_t(i)]->text()));
    }
    c.CBPlan->setCurrentIndex(c.CBPlan->count() > 0 ? 0 : -1);
    c.CBBundesland->clear();
    c.CBBundesland->addItems(xmlsettings->getAlleBundeslaender());
    c.CBBundesland->setCurrentIndex(c.CBBundesland->count() > 0 ? 0 : -1);
    // Centres the dialog over this window: at x = 100 and 500 wide, a dialog of 300 starts at 100
    // + (500 - 300) / 2 = 200.
    c.move(x() + (width() - c.width()) / 2, y() + (height() - c.height()) / 2);
    return c.ShowModal() == 1;
}

void TFormFeierTage::PM_FeiertagenachBundeslandClick()
{
    if (!AuswahlFeiertageNachBundesland())
        return;
    const QString gewaehlt = m_chooser->CBPlan->currentText();
    int plan = 0;
    // The plan is found by its caption, as the box leaves out plans without data and its index is
    // therefore not the plan's number. With only plans 1 and 4 filled, the second entry has index
    // 1 but means plan 4.
    for (int n = 1; n <= kPlaene && plan == 0; ++n) {
        if (entferneUndzeichen(pmi1[size_t(n - 1)]->text()) == gewaehlt)
            plan = n;
    }
    // Without a plan to give (no day plan has data) the choice assigns nothing: a state
    // choice never clears an assignment.
    if (plan == 0)
        return;
    const QString land = m_chooser->CBBundesland->currentText();
    // Both working copies are changed in one call, so the assignment still has to be confirmed
    // with Ok. The returned count leads to a warning only after the redraw, when the new plans
    // already show behind it.
    const int uebergangen = FeiertageZuweisen(TempFeierPlanFest, TempFeierPlanBew,
                                              xmlsettings->getAlleFeiertagIDTexte(land, true),
                                              xmlsettings->getAlleFeiertagIDTexte(land, false), plan);
    zeichne();
    if (uebergangen > 0)
        TMsgBox::ShowMessageBox(3849, 1004, MbOk | MbIconWarning);
}

// Paints one cell. The headings have the text ids 3841, 3842 and 3843 for the three columns; kopf
// returns true for row 0, which also keeps row - 1 below from becoming negative.
void TFormFeierTage::GridDrawCell(bool fest, QPainter& p, int col, int row, const QRect& rect)
{
    Liste l = liste(fest);
    const QColor face = palette().color(QPalette::Button);
    if (PlanGrid::kopf(p, row, rect, LoadStr(3841 + col), face))
        return;
    const int plan = l.temp[row - 1];
    // The choice takes precedence over a fault: a row naming an empty plan turns red only once it
    // is no longer the chosen one.
    PlanGrid::fill(p, rect, false,
                   row == *l.zeile                                   ? PlanGrid::Zeile::Gewaehlt
                   : plan != 0 && !DayPlans::PlanDa(PlanDa, plan) ? PlanGrid::Zeile::Fehler
                                                                   : PlanGrid::Zeile::Normal,
                   face);
    switch (col) {
    case 0: PlanGrid::TextLinks(p, fest ? GetFeierTagFest(row) : GetFeierTagBew(row), rect); break;
    case 1: PlanGrid::TextZentriert(p, plan == 0 ? QString() : QString::number(plan), rect); break;
    case 2:
        // Plan 0 would read PlanBez[-1], so the name is drawn only for a valid plan number.
        if (gueltigerPlan(plan))
            PlanGrid::TextLinks(p, GetStringN(SCH_ERW.PlanBez[plan - 1], 20), rect);
        break;
    }
}
