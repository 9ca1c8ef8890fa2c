/*
 * Edits the special switching dates in the working copy TempSonderPlan, where a row holds day,
 * month, year minus 2000 and plan number. FormShow fills the copy from SCH_ERW, the mouse handler
 * selects a row and opens one of two menus, and the menu handlers change that row. They share
 * SelZeile, which counts from 1 like the grid rows, with 0 for no selection, while the array
 * counts from 0. Changes reach SCH_ERW only through ButtonOkClick, and only if CheckFehler finds
 * nothing.
 */
#include "timeswitching/SonderPlan.h"

#include "common/MessageHook.h"
#include "dialogs/DialogLook.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/FPickDatum.h"
#include "model/TimeSwitching.h"
#include "common/InputChecks.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "timeswitching/PlanGrid.h"
#include "widgets/DrawGrid.h"

#include <QGroupBox>
#include <QMenu>
#include <QPainter>
#include <QPushButton>

#include <cstring>

using namespace DayPlans;
namespace EO = EditorOpeners;

TFormSonderPlan* FormSonderPlan = nullptr;


TFormSonderPlan::TFormSonderPlan() : TEditorForm(EditorOpeners::FSonderPlan, Announce::Open)
{
    setObjectName(QStringLiteral("FormSonderPlan"));
    setWindowTitle(QStringLiteral("Sonderschaltpunkte"));
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);

    auto* GroupBox1 = new QGroupBox(QStringLiteral("Sonderschaltpunkte"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GridPlan = PlanGrid::make(GroupBox1, "GridPlan", {31, 89, 58, 300}, kSonderDaten, 15);
    GridPlan->move(8, 20);
    GroupBox1->setGeometry(6, 4, GridPlan->width() + 16, GridPlan->height() + 28);
    GridPlan->setDrawCell([this](QPainter& p, int c, int r, const QRect& rect, TDrawGrid::CellState) {
        GridPlanDrawCell(p, c, r, rect);
    });
    connect(GridPlan, &TDrawGrid::cellPressed, this,
            [this](int c, int r, Qt::MouseButton b, Qt::KeyboardModifiers) { GridPlanMouseDown(c, r, b); });
    connect(GridPlan, &TDrawGrid::cellDoubleClicked, this, [this](int c, int r) { GridPlanDblClick(c, r); });

    const int below = GroupBox1->geometry().bottom() + 10;
    auto button = [this, below](const char* name, const QString& caption, int index) {
        return editorButton(this, name, caption, QRect(270 + index * 80, below, 75, 25));
    };
    ButtonClear = button("ButtonClear", QStringLiteral("Löschen"), 0);
    ButtonAbbruch = button("ButtonAbbruch", QStringLiteral("Abbrechen"), 1);
    ButtonOk = button("ButtonOk", QStringLiteral("Ok"), 2);
    connect(ButtonClear, &QPushButton::clicked, this, [this] { ButtonClearClick(); });
    connect(ButtonAbbruch, &QPushButton::clicked, this, [this] { ButtonAbbruchClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });

    PopupMenuDatum = new QMenu(this);
    PopupMenuDatum->setObjectName(QStringLiteral("PopupMenuDatum"));
    PM1_Neu = PlanGrid::action(PopupMenuDatum, "PM1_Neu", QStringLiteral("Neuer Eintrag"));
    PM1_Bearbeiten = PlanGrid::action(PopupMenuDatum, "PM1_Bearbeiten", QStringLiteral("Datum bearbeiten"));
    PM1_Clear = PlanGrid::action(PopupMenuDatum, "PM1_Clear", QStringLiteral("Sonderschaltpunkt löschen"));
    auto* PM1_Abbrechen = PlanGrid::action(PopupMenuDatum, "PM1_Abbrechen", QStringLiteral("Abbrechen"));
    PopupMenuPlan = new QMenu(this);
    PopupMenuPlan->setObjectName(QStringLiteral("PopupMenuPlan"));
    PM2_Neu = PlanGrid::action(PopupMenuPlan, "PM2_Neu", QStringLiteral("Neuer Eintrag"));
    PM2_Clear = PlanGrid::action(PopupMenuPlan, "PM2_Clear", QStringLiteral("Sonderschaltpunkt löschen"));
    pmi = PlanGrid::planItems(PopupMenuPlan, QStringLiteral("PM2_Plan"), [this](int i) { PM2_Plan1Click(i); });
    auto* PM2_Abbrechen = PlanGrid::action(PopupMenuPlan, "PM2_Abbrechen", QStringLiteral("Abbrechen"));
    for (QAction* a : {PM1_Neu, PM2_Neu})
        connect(a, &QAction::triggered, this, [this] { PM1_NeuClick(); });
    for (QAction* a : {PM1_Clear, PM2_Clear})
        connect(a, &QAction::triggered, this, [this] { PM1_ClearClick(); });
    for (QAction* a : {PM1_Abbrechen, PM2_Abbrechen})
        connect(a, &QAction::triggered, this, [this] { PM1_AbbrechenClick(); });
    connect(PM1_Bearbeiten, &QAction::triggered, this, [this] { PM1_BearbeitenClick(); });

    setClientSize(GroupBox1->geometry().right() + 7, below + 25 + 8);
    routeKeys();
    // The grid, its menus and buttons edit the working copy, which tells a change itself.
    eingaben().vergleichen([this] { return datenBytes(TempSonderPlan); });
    // Has to follow the creation of the controls, since it registers just the direct children that
    // exist by now.
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        eingaben().selbstVerglichen(control);
}

// A row is in use when its day byte is not 0. The range test comes first, so row 0, meaning no
// selection, does not reach the array as index -1.
bool TFormSonderPlan::belegt(int zeile) const { return zeile >= 1 && zeile <= kSonderDaten && TempSonderPlan[zeile - 1][0] != 0; }

void TFormSonderPlan::zeichne() { GridPlan->viewport()->update(); }

void TFormSonderPlan::FormShow()
{
    Okged = false;
    Abged = false;
    std::memcpy(TempSonderPlan, SCH_ERW.SonderPlan, sizeof TempSonderPlan);
    // Taken once per showing; the error check, the plan menu and the cell colours all work from
    // this snapshot.
    for (int i = 0; i < kPlaene; ++i)
        PlanDa[i] = PlanDatenDa(i);
    SortSonder(TempSonderPlan);
    SelZeile = 0;
    GridPlan->setFocus();
    zeichne();
}

// Sets both flags afresh on each call: PlanFehlt for a date without a plan, PlanLeer for a plan
// number that is not set up. A row of 24, 12, 25, 0 sets PlanFehlt; an all-zero row sets neither.
bool TFormSonderPlan::CheckFehler()
{
    PlanFehlt = false;
    PlanLeer = false;
    for (const auto& e : TempSonderPlan) {
        if (e[0] != 0 && e[3] == 0)
            PlanFehlt = true;
        // The qualifier is needed because the member array PlanDa hides the function of the same
        // name.
        if (e[3] != 0 && !DayPlans::PlanDa(PlanDa, e[3]))
            PlanLeer = true;
    }
    return PlanFehlt || PlanLeer;
}

void TFormSonderPlan::FormCloseQuery(bool& CanClose)
{
    // Must run before closeQuery, which is given PlanLeer and a callback that reads PlanFehlt.
    CheckFehler();
    PlanGrid::closeQuery(
        CanClose, PlanLeer, 7500, Okged, Abged, WerteGeaendert(),
        [this] {
            if (PlanFehlt)
                TMsgBox::ShowMessageBox(7501, 1004, MbOk | MbIconError);
            return !PlanFehlt;
        },
        [this] { ButtonOkClick(); });
}

void TFormSonderPlan::ButtonOkClick()
{
    // With an error the stored data stay unchanged, yet Okged is set and the form is asked to
    // close; FormCloseQuery hands that flag on.
    if (!CheckFehler())
        std::memcpy(SCH_ERW.SonderPlan, TempSonderPlan, sizeof TempSonderPlan);
    Okged = true;
    closeForm();
}

void TFormSonderPlan::ButtonAbbruchClick()
{
    Abged = true;
    closeForm();
}

void TFormSonderPlan::ButtonClearClick()
{
    if (TMsgBox::ShowMessageBox(7502, 1005, MbYesNo | MbIconQuestion | MbDefButton2) == MsgBoxAnswer::Ja)
        std::memset(TempSonderPlan, 0, sizeof TempSonderPlan);
    zeichne();
}

// Stores the picked date in row index, counted from 0: 24 December 2025 becomes 24, 12, 25. The
// plan byte is left alone, so an edited entry keeps its plan. Callers first check that the picker
// exists.
void TFormSonderPlan::datumSetzen(int index)
{
    const QDate d = EO::heldOrMade(FormPickDatum, EO::FPickDatum)->GetDate().date();
    const int jahr = d.year() - 2000;
    const int gefunden = IndexOfDatum(TempSonderPlan, d.day(), d.month(), jahr);
    // A hit on the row being edited is no duplicate, so confirming an unchanged date passes. A hit
    // elsewhere is selected and reported, and nothing is stored.
    if (gefunden > 0 && gefunden != index + 1) {
        SelZeile = gefunden;
        zeichne();
        TMsgBox::ShowMessageBox(7508, 1004, MbOk | MbIconError);
        return;
    }
    TempSonderPlan[index][0] = uint8_t(d.day());
    TempSonderPlan[index][1] = uint8_t(d.month());
    TempSonderPlan[index][2] = uint8_t(jahr);
    SortSonder(TempSonderPlan);
    // Sorting may have moved the entry, so its row is looked up again to keep it selected.
    SelZeile = IndexOfDatum(TempSonderPlan, d.day(), d.month(), jahr);
    zeichne();
}

void TFormSonderPlan::PM1_NeuClick()
{
    // A used last row is taken as a full list. This test, and storing the new date in that row,
    // rely on SortSonder keeping free rows at the end.
    if (TempSonderPlan[kSonderDaten - 1][0] != 0) {
        TMsgBox::ShowMessageBox(7510, 1004, MbOk | MbIconError);
        SelZeile = 0;
        zeichne();
        return;
    }
    TFormPickDatum* picker = EO::heldOrMade(FormPickDatum, EO::FPickDatum);
    if (!picker)
        return;
    picker->SetDate(QDateTime::currentDateTime());
    if (picker->ShowModal() == 1)
        datumSetzen(kSonderDaten - 1);
    GridPlan->setFocus();
}

void TFormSonderPlan::PM1_BearbeitenClick()
{
    TFormPickDatum* picker = EO::heldOrMade(FormPickDatum, EO::FPickDatum);
    if (!belegt(SelZeile) || !picker)
        return;
    const uint8_t* e = TempSonderPlan[SelZeile - 1];
    const QDate alt(2000 + e[2], e[1], e[0]);
    // Date bytes that make no date open the calendar on today.
    picker->SetDate(alt.isValid() ? QDateTime(alt, QTime(0, 0)) : QDateTime::currentDateTime());
    if (picker->ShowModal() == 1)
        datumSetzen(SelZeile - 1);
    GridPlan->setFocus();
}

void TFormSonderPlan::PM1_ClearClick()
{
    if (!belegt(SelZeile))
        return;
    if (TMsgBox::ShowMessageBox(7509, 1005, MbYesNo | MbIconQuestion | MbDefButton2) == MsgBoxAnswer::Ja) {
        // Zeroing all four bytes frees the row and sorting closes the gap; rows may have shifted,
        // so the selection is dropped.
        std::memset(TempSonderPlan[SelZeile - 1], 0, 4);
        SortSonder(TempSonderPlan);
        SelZeile = 0;
    }
    zeichne();
}

void TFormSonderPlan::PM1_AbbrechenClick()
{
    SelZeile = 0;
    zeichne();
}

// Item i counts from 0 but the stored plan number from 1, because 0 means no plan: item 2 stores
// 3.
void TFormSonderPlan::PM2_Plan1Click(int i)
{
    if (belegt(SelZeile))
        TempSonderPlan[SelZeile - 1][3] = uint8_t(i + 1);
    zeichne();
}

void TFormSonderPlan::PopupMenuDatumPopup()
{
    PM1_Bearbeiten->setVisible(belegt(SelZeile));
    PM1_Clear->setVisible(belegt(SelZeile));
}

void TFormSonderPlan::PopupMenuPlanPopup()
{
    PlanGrid::planCaptions(pmi, 7507, [](int i) { return GetStringNKlammer(SCH_ERW.PlanBez[i], 20); });
    // Plans not set up stay hidden, so the menu can't make an entry that CheckFehler would reject
    // as PlanLeer.
    for (int i = 0; i < kPlaene; ++i)
        pmi[size_t(i)]->setVisible(PlanDa[i] && SelZeile > 0);
    PM2_Clear->setVisible(belegt(SelZeile));
}

void TFormSonderPlan::GridPlanMouseDown(int col, int row, Qt::MouseButton button)
{
    if (row < 1)
        return;
    // The row is selected before a menu opens, because the menu's visible items and its handlers
    // depend on SelZeile.
    SelZeile = row;
    SelSpalte = col;
    zeichne();
    if (button != Qt::RightButton || col == 0)
        return;
    // A free row gets the date menu in every column from 1 on, since a plan can only be set on a
    // row that has a date.
    if (!belegt(row) || col == 1) {
        PopupMenuDatumPopup();
        PlanGrid::popup(PopupMenuDatum, *GridPlan);
    } else {
        PopupMenuPlanPopup();
        PlanGrid::popup(PopupMenuPlan, *GridPlan);
    }
}

void TFormSonderPlan::GridPlanDblClick(int col, int row)
{
    if (col == 1 && row == SelZeile && belegt(row))
        PM1_BearbeitenClick();
}

void TFormSonderPlan::GridPlanDrawCell(QPainter& p, int col, int row, const QRect& rect)
{
    const QColor face = palette().color(QPalette::Button);
    // The header row ends here, so row - 1 below is not used with row 0.
    if (PlanGrid::kopf(p, row, rect, LoadStr(7503 + col), face))
        return;
    const uint8_t(&e)[4] = TempSonderPlan[row - 1];
    // Marks a plan that is not set up or an invalid date. A date still lacking its plan is not
    // marked, and the selection colour wins over the error colour.
    const bool fehler = (e[3] != 0 && !DayPlans::PlanDa(PlanDa, e[3])) || (e[0] != 0 && !SonderDatumGueltig(e));
    PlanGrid::fill(p, rect, false,
                   row == SelZeile ? PlanGrid::Zeile::Gewaehlt
                   : fehler        ? PlanGrid::Zeile::Fehler
                                   : PlanGrid::Zeile::Normal,
                   face);
    switch (col) {
    case 0: PlanGrid::TextZentriert(p, QString::number(row), rect); break;
    case 1: PlanGrid::TextZentriert(p, SonderDatumText(e), rect); break;
    case 2: PlanGrid::TextZentriert(p, e[3] == 0 ? QString() : QString::number(e[3]), rect); break;
    case 3:
        // Guards the index e[3] - 1, which plan number 0 would turn into -1.
        if (gueltigerPlan(e[3]))
            PlanGrid::TextLinks(p, GetStringN(SCH_ERW.PlanBez[e[3] - 1], 20), rect);
        break;
    }
}
