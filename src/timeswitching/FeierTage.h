#pragma once
// "Feiertage / Festtage": the day plan of each fixed and movable holiday, set one by one or
// for all holidays of a federal state from the holiday table beside the program. Works on
// copies of SCH_ERW.FeierPlanFest and FeierPlanBew; "Ok" writes them back. No way out while
// a holiday names a day plan without switching points.

#include "common/XMLSettings.h"
#include "dialogs/EditorForm.h"
#include "dialogs/EditorOpeners.h"
#include "model/DayPlans.h"

#include <cstdint>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QPainter;
class QPushButton;
class TDrawGrid;
class TFormEFeierTageBundesland;

class TFormFeierTage : public TEditorForm, public EditorOpeners::IDayPlanReferences {
    Q_OBJECT
public:
    // Reads the holiday table from the folder, the program's folder when empty.
    explicit TFormFeierTage(const QString& tableFolder = QString());
    ~TFormFeierTage() override;

    // Reads the stored record only, so it may be asked while the window is hidden.
    bool AllePlanDaten() override { return DayPlans::FeiertageAllePlanDaten(); }
    static QString GetFeierTagFest(int zeile) { return DayPlans::GetFeierTagFest(zeile); }
    static QString GetFeierTagBew(int zeile) { return DayPlans::GetFeierTagBew(zeile); }

    // Handlers, also for tests; fest chooses the fixed list (GridFest) or the movable one.
    void GridMouseDown(bool fest, int col, int row, Qt::MouseButton button);
    void PopupMenuPopup(bool fest);
    void PM_PlanClick(bool fest, int i);
    void PM_ClearClick(bool fest);
    void PM_AbbrechenClick(bool fest);
    void PM_FeiertagenachBundeslandClick();
    void ButtonClearClick();
    void ButtonAbbruchClick();
    void ButtonOkClick() override;

    TFormEFeierTageBundesland* chooser() const { return m_chooser.get(); }
    uint8_t tempFest(int i) const { return TempFeierPlanFest[i]; }
    uint8_t tempBew(int i) const { return TempFeierPlanBew[i]; }

protected:
    void FormShow() override;
    void FormCloseQuery(bool& CanClose) override;

private:
    struct Liste {
        uint8_t* temp;
        TDrawGrid* grid;
        QMenu* menu;
        std::vector<QAction*> pmi;
        QAction* clear;
        QAction* bundesland;
        int* zeile;
        int* spalte;
    };
    Liste liste(bool fest);
    void GridDrawCell(bool fest, QPainter& p, int col, int row, const QRect& rect);
    bool CheckFehler();
    bool AuswahlFeiertageNachBundesland();
    static QString entferneUndzeichen(const QString& text);
    void zeichne();

    bool Okged = false;
    bool Abged = false;
    uint8_t TempFeierPlanFest[100] = {};
    uint8_t TempFeierPlanBew[100] = {};
    std::vector<QAction*> pmi1;
    std::vector<QAction*> pmi2;
    bool PlanDa[10] = {};
    int FestZeile = 0;
    int FestSpalte = 0;
    int BewZeile = 0;
    int BewSpalte = 0;
    bool PlanLeer = false;
    std::unique_ptr<TXMLSettings> xmlsettings;
    std::unique_ptr<TFormEFeierTageBundesland> m_chooser;

    TDrawGrid* GridFest = nullptr;
    TDrawGrid* GridBew = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QAction* PM1_Clear = nullptr;
    QAction* PM2_Clear = nullptr;
    QAction* PM1_FeiertagenachBundesland = nullptr;
    QAction* PM2_FeiertagenachBundesland = nullptr;
    QPushButton* ButtonClear = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QPushButton* ButtonOk = nullptr;
};

extern TFormFeierTage* FormFeierTage;
