#pragma once
// "Tagespläne / Wochenpläne": the ten day plans of the extended week automatic with their
// switching points, the week plan and whether clock operation uses it. Works on a copy of
// SCH_ERW and writes it back on "Ok" after the week-plan checks; prints the stored data.

#include "dialogs/EditorForm.h"
#include "model/DayPlans.h"
#include "timeswitching/SchaltErwDruck.h"

#include <QString>

#include <cstdint>
#include <vector>

class IPrinter;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QKeyEvent;
class QMenu;
class QPainter;
class QPushButton;
class QTabBar;
class QTimeEdit;
class TDrawGrid;

class TFormSchaltErw : public TEditorForm {
    Q_OBJECT
public:
    TFormSchaltErw();

    void SetKopieen(bool collate, int copies) { Druck.SetKopieen(collate, copies); }
    void Drucken(IPrinter& P) { Druck.Drucken(P); }

    // Handlers, also for tests.
    void GridPlanMouseDown(int col, int row, Qt::MouseButton button);
    void GridPlanDblClick();
    void GridWochentagMouseDown(int col, int row, Qt::MouseButton button);
    void PopupMenu1Popup();
    void PopupMenu2Popup();
    void PM1_NeuClick();
    void PM1_BearbeitenClick();
    void PM1_ClearClick();
    void PM1_AbbrechenClick();
    void PM2_PlanClick(int i);
    void PM2_AlleTage_PlanClick(int i);
    void PM2_ClearClick();
    void PM2_AbbrechenClick();
    void ButtonUeberClick();
    void ButtonAbbrechenClick();
    void ButtonKopierClick();
    void ButtonClearClick();
    void ButtonAbbruchClick();
    void ButtonOkClick() override;

    // The working state, for tests.
    int planWahl() const { return PlanWahl; }
    int selZeile() const { return SelZeile; }
    int fehler() const { return Fehler; }
    uint16_t tempStartzeit(int plan, int slot) const { return TempStartzeit[plan][slot]; }
    uint8_t tempProg(int plan, int slot) const { return TempProg[plan][slot]; }
    uint8_t tempWoPlan(int day) const { return TempWoPlan[day]; }
    // The codes the target list offers, in its order.
    const std::vector<int>& zielCodes() const { return m_zielCodes; }

protected:
    void FormShow() override;
    void FormCloseQuery(bool& CanClose) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A plan's number typed into a weekday's row chooses that plan, Delete clears it, as the
    // row's menu does; a plan not set up is refused.
    bool GridWochentagKeyPress(const QKeyEvent& key);

private:
    void GridPlanDrawCell(QPainter& p, int col, int row, const QRect& rect);
    void GridWochentagDrawCell(QPainter& p, int col, int row, const QRect& rect);
    bool TabCChanging();
    void TabCChange(int index);
    void MemoPlanBezExit();
    void Sort();
    void fuelleZielListe(int code);
    void zeigePlan(int index);
    void ClearFehler();
    void ZeigeFehler();
    void bearbeiten(bool an);
    void PlanDaNeu();
    void zeichne();
    void namenSpeichern();

    TSchaltErwDruck Druck;

    int8_t TempPlanBez[10][20] = {};
    uint16_t TempStartzeit[10][90] = {};
    uint8_t TempProg[10][90] = {};
    uint8_t TempWoPlan[7] = {};
    uint8_t TempWoInUhr = 0;
    std::vector<QAction*> pmi;
    std::vector<QAction*> pmiAlleWochentage;
    int PlanWahl = 0;
    bool Neu = false;
    bool PlanDa[10] = {};
    int SelZeile = 0;
    int SelSpalte = 0;
    int WoZeile = 0;
    int WoSpalte = 0;
    int Fehler = 0;
    bool Okged = false;
    bool Abged = false;
    std::vector<int> m_zielCodes;
    std::vector<QString> m_listen;

    QTabBar* TabC = nullptr;
    QLineEdit* MemoPlanBez = nullptr;
    TDrawGrid* GridPlan = nullptr;
    TDrawGrid* GridWochentag = nullptr;
    QCheckBox* CheckBoxWUV = nullptr;
    QGroupBox* GroupBoxProgramm = nullptr;
    QComboBox* ComboBoxStartPr = nullptr;
    QTimeEdit* TimePicker = nullptr;
    QPushButton* ButtonAbbrechen = nullptr;
    QPushButton* ButtonUeber = nullptr;
    QLabel* LabelFehler20 = nullptr;
    QPushButton* ButtonKopier = nullptr;
    QPushButton* ButtonClear = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QPushButton* ButtonOk = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QAction* PM1_Neu = nullptr;
    QAction* PM1_Bearbeiten = nullptr;
    QAction* PM1_Clear = nullptr;
    QAction* PM1_Abbrechen = nullptr;
    QAction* PM2_Clear = nullptr;
    QAction* PM2_Abbrechen = nullptr;
};

extern TFormSchaltErw* FormSchaltErw;
