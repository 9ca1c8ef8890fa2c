#pragma once
// "Sonderschaltpunkte": up to twenty calendar dates, each running a day plan of its own in
// place of the week plan's. Works on a copy of SCH_ERW.SonderPlan, kept in date order;
// "Ok" writes it back. No way out while a date names a day plan without switching points.

#include "dialogs/EditorForm.h"
#include "dialogs/EditorOpeners.h"
#include "model/DayPlans.h"

#include <cstdint>
#include <vector>

class QAction;
class QMenu;
class QPainter;
class QPushButton;
class TDrawGrid;

class TFormSonderPlan : public TEditorForm, public EditorOpeners::IDayPlanReferences {
    Q_OBJECT
public:
    TFormSonderPlan();

    // Reads the stored record only, so it may be asked while the window is hidden.
    bool AllePlanDaten() override { return DayPlans::SonderplanAllePlanDaten(); }

    // Handlers, also for tests.
    void GridPlanMouseDown(int col, int row, Qt::MouseButton button);
    void GridPlanDblClick(int col, int row);
    void PopupMenuDatumPopup();
    void PopupMenuPlanPopup();
    void PM1_NeuClick();
    void PM1_BearbeitenClick();
    void PM1_ClearClick();
    void PM1_AbbrechenClick();
    void PM2_Plan1Click(int i);
    void ButtonClearClick();
    void ButtonAbbruchClick();
    void ButtonOkClick() override;

    int selZeile() const { return SelZeile; }
    const uint8_t* tempEintrag(int i) const { return TempSonderPlan[i]; }

protected:
    void FormShow() override;
    void FormCloseQuery(bool& CanClose) override;

private:
    void GridPlanDrawCell(QPainter& p, int col, int row, const QRect& rect);
    bool CheckFehler();
    bool belegt(int zeile) const;
    // Puts the picked date into the entry (index), unless another entry has it.
    void datumSetzen(int index);
    void zeichne();

    bool Okged = false;
    bool Abged = false;
    uint8_t TempSonderPlan[20][4] = {};
    std::vector<QAction*> pmi;
    bool PlanDa[10] = {};
    int SelZeile = 0;
    int SelSpalte = 0;
    bool PlanFehlt = false;
    bool PlanLeer = false;

    TDrawGrid* GridPlan = nullptr;
    QPushButton* ButtonClear = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QPushButton* ButtonOk = nullptr;
    QMenu* PopupMenuDatum = nullptr;
    QMenu* PopupMenuPlan = nullptr;
    QAction* PM1_Neu = nullptr;
    QAction* PM1_Bearbeiten = nullptr;
    QAction* PM1_Clear = nullptr;
    QAction* PM2_Neu = nullptr;
    QAction* PM2_Clear = nullptr;
};

extern TFormSonderPlan* FormSonderPlan;
