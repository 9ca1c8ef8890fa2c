#pragma once
// The default group data of the six kinds of signal group (VORSTAMM) and their named
// profiles: red-amber, amber and minimum green times, clearing and entering speeds,
// crossing time and vehicle length, which a group takes when it gets a kind. Closing offers
// to give the current profile to all groups of the data set.

#include "files/EinstellFenster.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QToolButton;
class TUpDown;

// What closing the dialog needs of areas built later. Whatever is not installed is not
// available: the recomputation says so, the others are left out.
struct TEinstellStammDienste {
    // Recomputes the intergreens from the group data; with true also the pairs whose
    // parameters were entered by hand.
    std::function<void(bool mitHand)> RZNeuBerechnen;
    // Whether the automatic cycle dialog may run now (it runs only where it is registered).
    std::function<bool()> KannAutoUmlauf;
    // Sets all plan checks due.
    std::function<void()> CheckAnf;
};

// "Grundvorgabewerte Signalgruppen": shows the current profile, and edits a new one or the
// selected one in its input mode until it is saved under a name.
class TFormEinstellStamm : public TEinstellFenster {
    Q_OBJECT
public:
    explicit TFormEinstellStamm(QWidget* parent = nullptr);

    // The columns of a row that are fields with arrows.
    enum Spalte { SpalteRG, SpalteGe, SpalteMinGr, SpalteTue, SpalteLang };

    static TEinstellStammDienste setDienste(TEinstellStammDienste dienste);

    void LadeProfil();
    void SetDefault();
    void SetData();
    void PutData();
    void SetInput(bool enabled);
    // Parses a speed text: 0 valid (TInkmh and TInDimkmh hold it), 1 missing or no digits,
    // 2 out of range, 4 invalid number.
    int TIn(const QString& S, float von, float bis, bool Melde);
    float tInKmh() const { return TInkmh; }
    bool tInDimkmh() const { return TInDimkmh; }

    void ButtonOkClick() override;
    void SNeuClick();
    void SChangeClick();
    void SSpeichernUnterClick();
    void SClearClick();
    void ComboBoxProfilChange();
    void TimerEnableTimer();
    void MemoRG1Change(Spalte spalte, int row);
    // Leaving a field (MemoRG1Exit ... MemoLang1Exit).
    void MemoExit(Spalte spalte, int row, QWidget* newFocus);
    void UpDownRG1Changing();
    // A clearing or entering speed list was edited or an entry picked (selected).
    void ComboBoxRv1Change(int row, bool selected) { SpeedChange(false, row, selected); }
    void ComboBoxEv1Change(int row, bool selected) { SpeedChange(true, row, selected); }
    void ComboBoxRv1Exit(int row) { SpeedExit(false, row); }
    void ComboBoxEv1Exit(int row) { SpeedExit(true, row); }

    int eingabeAktiv() const { return EingabeAktiv; }
    bool einErr() const { return EinErr; }

protected:
    void FormShow() override;
    void FormHide() override;
    // Its close asks its own question, whether to end while entering, and takes nothing over.
    bool EingabenOffen() override { return false; }
    void FormCloseQuery(bool& CanClose) override;

private:
    struct Row {
        QLabel* label = nullptr;
        std::array<QPlainTextEdit*, 5> memo{};
        std::array<TUpDown*, 5> upDown{};
        QComboBox* Rv = nullptr;
        QComboBox* Ev = nullptr;
    };

    void FormCreate();
    void makeRow(int r, int y);
    void SpeedChange(bool einfahren, int row, bool selected);
    void SpeedExit(bool einfahren, int row);
    // The range a field accepts.
    std::pair<int, int> range(Spalte spalte, int row) const;
    void SetItemsRv(int row);
    void SetItemsEv(int row);
    QComboBox* speedList(bool einfahren, int row) const;
    // Checks the list's speed with messages and takes it; false, and the list has the focus,
    // when it is invalid.
    bool takeSpeed(bool einfahren, int row);
    // Closing: offers the profile to the groups and recomputes what depends on them.
    void applyProfileToGroups(bool hadIntergreens);

    QLabel* LabelProfil = nullptr;
    QComboBox* ComboBoxProfil = nullptr;
    QToolButton* SNeu = nullptr;
    QToolButton* SChange = nullptr;
    QToolButton* SSpeichernUnter = nullptr;
    QToolButton* SClear = nullptr;
    QLabel* LabelFreigabe = nullptr;
    std::array<Row, 6> m_rows;
    QPushButton* ButtonOk = nullptr;
    QTimer* TimerEnable = nullptr;

    int EingabeAktiv = 0;
    bool EinErr = false;
    bool m_inputEnabled = false;
    float TInkmh = 0;
    bool TInDimkmh = true;
    int32_t TempZWI[32][32] = {};
};

// The one default group data dialog, created at start-up; null before.
extern TFormEinstellStamm* FormEinstellStamm;
