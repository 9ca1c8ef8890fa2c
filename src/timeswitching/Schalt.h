#pragma once
// "Wochenautomatik Uhrbetrieb": the start times of clock operation, up to ten per weekday for
// every program, dark switching and amber flashing. Works on a copy of SCHALT and writes it
// back on "Ok"; a start time may stand in one column of a day only.

#include "dialogs/EditorForm.h"
#include "model/TimeSwitching.h"

#include <cstdint>

class QLabel;
class QPainter;
class QPlainTextEdit;
class QPushButton;
class QMenu;
class QAction;
class QTabBar;
class TDrawGrid;
class TUpDown;

class TFormSchalt : public TEditorForm {
    Q_OBJECT
public:
    TFormSchalt();

    static constexpr int kPunkte = 10;
    static constexpr int kTage = 7;
    static constexpr int kSpalten = 14;
    static constexpr int kDunkelSpalte = 12;
    static constexpr int kBlinkenSpalte = 13;
    static constexpr int kMax = 1440;

    // Handlers, also for tests.
    void GridKeyPress(QChar key);
    void Button0Click();
    void Button24Click();
    void ButtonKopierClick();
    void ButtonEinfClick();
    void ButtonClearClick();
    void ButtonOkClick() override;
    void ButtonAbbruchClick();
    void ClearSelected();
    // Selects the cells from (col1, row1) to (col2, row2) of the grid, the second the current
    // one, as a drag or a shift click does.
    void selectRange(int col1, int row1, int col2, int row2);

    // The working state, for tests.
    int pWahl() const { return PWahl; }
    int maxSchalt() const { return MaxSchalt; }
    int fehler() const { return Fehler; }
    int spSel() const { return SpSel; }
    int32_t temp(int punkt, int tag, int spalte) const { return TempSCHALT.Punkt[punkt][tag][spalte]; }
    // "%02d:%02d" of the minutes.
    static QString IntToPunkt(int value);

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void GridDrawCell(QPainter& p, int col, int row, const QRect& rect);
    bool GridSelectCell(int col, int row);
    bool TabCChanging();
    void TabCChange(int index);
    void UpDownStdClick();
    void eintragen(int value);
    void TestInput(int value);
    // The column other than the shown one that holds the value on the day; -1 when none.
    int SchonDa(int value, int tag) const;
    void ZeigeFehler();
    void ClearFehler();
    void setzeFreigaben(bool frei);
    void Home();
    void SetCaption();
    void ZeichneZellen();
    void auswahlNeu();
    void zeigeZelle();
    bool nutzbar(int row) const { return row >= 1 && row <= MaxSchalt; }

    SCH_TYP TempSCHALT = {};
    int PWahl = 0;
    int MaxProg = 12;
    int MaxSchalt = kPunkte;
    int SchonProg = 0;
    bool NeuSelect = true;
    bool WasDrin = false;
    uint16_t Kopie[kPunkte][kTage] = {};
    bool Selektiert[kPunkte][kTage] = {};
    bool KopieSelektiert[kPunkte][kTage] = {};
    int SpSel = 0;
    int SpKopieSel = 0;
    int XSourceBlock = 0, YSourceBlock = 0;
    int XDestBlock = 0, YDestBlock = 0;
    uint16_t Input[4] = {};
    int Fehler = 0;
    // The corner of the selected range that stays while the current cell moves.
    int m_ankerSpalte = 1, m_ankerZeile = 1;
    bool m_bereichAn = true;

    QTabBar* TabC = nullptr;
    TDrawGrid* Grid = nullptr;
    QPlainTextEdit* MemoStd = nullptr;
    QPlainTextEdit* MemoMin = nullptr;
    TUpDown* UpDownStd = nullptr;
    TUpDown* UpDownMin = nullptr;
    QPushButton* Button0 = nullptr;
    QPushButton* Button24 = nullptr;
    QLabel* LabelFehler20 = nullptr;
    QLabel* LabelFehler18 = nullptr;
    QPushButton* ButtonKopier = nullptr;
    QPushButton* ButtonEinf = nullptr;
    QPushButton* ButtonClear = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QMenu* PopupMenu1 = nullptr;
};

extern TFormSchalt* FormSchalt;
