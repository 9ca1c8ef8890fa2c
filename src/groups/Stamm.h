#pragma once
// "Signalgruppen Stammdaten": the master data of the 32 signal groups on four tabs of eight
// rows, edited on a working copy. A group's kind decides which fields are open and which
// preset it takes when chosen; every entry is checked against the limits of its kind, and a
// tram's passing time against its clearing speed. OK writes the copy back and starts what
// depends on the changes: the intergreen recalculation, the cycle dialogs and the lamp
// monitoring of the kinds.

#include "common/FormHooks.h"
#include "common/OneShotTimer.h"
#include "dialogs/EditorForm.h"
#include "model/GroupMasterData.h"

#include <QPointer>

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class TUpDown;

class TFormStamm : public TEditorForm {
    Q_OBJECT
public:
    static constexpr int kZeilen = 8;
    // The number fields of a row, each with its up-down.
    enum Feld { FeldRG, FeldGe, FeldMinGr, FeldTue, FeldLang, kFelder };

    explicit TFormStamm(OneShotTimerFactory timer = {});
    ~TFormStamm() override;

    static bool SignalOhneGruenzeit(int kind);

    void SetData();
    void PutData();
    // Makes the row of the control current.
    void SetGruppe(QObject* control);
    void SetFreigaben();
    void DefGruppe(int gruppe);
    bool BezDa(int index) const;
    bool BezDa8();
    bool BezDa32();
    // The group has a time in some signal program.
    static bool CheckFarbe(int index);
    void CheckStrassenbahnTue();
    // Lets minimum greens go down to 1 s (0 s without green) until the next showing.
    void SetGrMinLim0();
    // Parses a speed text: 0 valid (tInKmh and tInDimkmh hold it), 1 empty or no digits,
    // 2 out of range, 4 invalid number.
    int TIn(const QString& S, float von, float bis, bool Melde);
    void SetItemsRv();
    void SetItemsEv();
    void CheckUeberwachungen();

    void ButtonOkClick() override;
    void ButtonAbbruchClick();
    void ButtonClearClick();
    void Timer1Timer();

    // The handlers of a row's controls, as the user's input reaches them.
    void MemoRG1Change(Feld feld, int row);
    void MemoExit(Feld feld, int row, QWidget* newFocus);
    void UpDownChanging(Feld feld, int row);
    void ComboBoxTyp1Change(int row);
    void ComboBoxODu1Change(int row);
    void SpeedChange(bool einfahren, int row, bool picked);
    void SpeedExit(bool einfahren, int row);
    bool TabSChanging();
    void TabSChange();

    // State, for tests and the benchmark.
    const STAMM_TYP& tempStamm(int index) const { return TempStamm[index]; }
    STAMM_TYP& tempStamm(int index) { return TempStamm[index]; }
    int karte() const { return Karte; }
    int gruppe() const { return Gruppe; }
    bool einErr() const { return EinErr; }
    bool minFrei() const { return MinFrei; }
    bool typVeraendert() const { return SignalgruppentypVeraendert; }
    float tInKmh() const { return TInkmh; }
    bool tInDimkmh() const { return TInDimkmh; }
    bool timer1Active() const { return Timer1->isActive(); }

protected:
    void FormShow() override;
    void FormHide() override;
    void FormCloseQuery(bool& CanClose) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void makeHeaders();
    void makeRow(int r, int y);
    // The row labels and the kind and speed columns widen where their texts need more room
    // than the design gives; every column right of a widened one moves along by what it gained.
    void spaltenMessen();
    // A heading wider than the room to the next one moves that column and all right of it.
    void kopfMessen();
    int sx(int designX) const;
    // From which design x on a column moves, and by how much, for the headings' room.
    std::vector<std::pair<int, int>> m_kopfPlatz;
    // The row label's width: its design width, or more where a two-digit group number needs it.
    int breiteSignal = 84;
    int breiteTyp = 124;
    int breiteRv = 136;
    int breiteEv = 136;
    void fillRow(int r);
    int rowOf(QObject* control) const;
    int indexOf(int row) const { return Karte * kZeilen + row; }
    bool aktiv(int index) const;
    // The range a number field accepts now.
    int feldMin(Feld feld, int row) const;
    int feldMax(Feld feld, int row) const;
    // The checked value of a field, or the stored one when the field holds none.
    int feldWert(Feld feld, int row, int32_t stored) const;
    float speedMin(int row) const;
    bool speedCheckAloud(bool einfahren, int row);
    // Checks the box's speed aloud and stores it in the working copy; false after a fault.
    bool speedTake(bool einfahren, int row);
    void speedStore(bool einfahren, int row);
    // The field's value tested with its message; on failure the field takes the focus.
    bool feldGueltig(QWidget* feld);
    bool focusedFieldValid();
    void showTab(int tab);
    // A backslash opens the code dialog; true when the key was one.
    bool backslash(QKeyEvent* event);
    void nameEnter(int row);
    void setUpDownMin(int row);

    STAMM_TYP TempStamm[32] = {};
    STAMM_TYP TempStamm2[32] = {};
    int32_t TempZWI[32][32] = {};
    int Karte = 0;
    int Gruppe = 1;
    int TypAlt = 0;
    bool MinFrei = false;
    bool EinErr = false;
    // The field whose check set EinErr: a refused close names it.
    QPointer<QWidget> m_fehlerFeld;
    // The speed box whose entry was refused and still shows it: shown anew with the rest, it
    // keeps what was typed until the user corrects it.
    QComboBox* m_abgelehnt = nullptr;
    bool SignalgruppentypVeraendert = false;
    float TInkmh = 0;
    bool TInDimkmh = true;
    // The rows are being filled: their change handlers stay still.
    bool m_filling = false;
    // Per row and field: the kind and settings open the field's up-down.
    std::array<std::array<bool, kZeilen>, kFelder> m_upDownOffen{};

    QTabBar* TabS = nullptr;
    std::array<QFrame*, kZeilen> BevelDat{};
    std::array<QLabel*, kZeilen> LabelSignal{};
    std::array<QPlainTextEdit*, kZeilen> MemoBez{};
    std::array<QComboBox*, kZeilen> ComboBoxTyp{};
    std::array<std::array<QPlainTextEdit*, kZeilen>, kFelder> Memo{};
    std::array<std::array<TUpDown*, kZeilen>, kFelder> UpDown{};
    std::array<QComboBox*, kZeilen> ComboBoxRv{};
    std::array<QComboBox*, kZeilen> ComboBoxEv{};
    std::array<QCheckBox*, kZeilen> CBBlink{};
    std::array<QCheckBox*, kZeilen> CBAnf{};
    std::array<QCheckBox*, kZeilen> CBDunkelFangsignal{};
    std::array<QComboBox*, kZeilen> ComboBoxODu{};
    QPushButton* ButtonClear = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QPushButton* ButtonOk = nullptr;
    std::unique_ptr<IOneShotTimer> Timer1;
    FormHooks::Action m_previousHook;
};

extern TFormStamm* FormStamm;
