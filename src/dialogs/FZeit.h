#pragma once
// The question for a number of seconds of the graphic editors: set or enlarge a cycle time
// or duration, change a red time, shift a timing plan or a transition program. The kind
// chosen before showing fixes the texts, the range and the buttons; the modal result is the
// button pressed (1 cancel, also the close box; 2 and 3 the two others), GetZeit the number.

#include "SmallDialog.h"

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TUpDown;

class TFormZeit : public TSmallDialog {
    Q_OBJECT
public:
    explicit TFormZeit(QWidget* parent = nullptr);

    // Set by the caller before showing.
    int ZeitSorte = 1;
    int Umlaufzeit = 0;
    bool Button3Frei = false;

    int GetZeit() const { return Zeit; }
    int getMaxZeit() const { return maxZeit; }
    bool einErr() const { return EinErr; }

    void MemoZeitChange();
    void MemoZeitExit();
    void Button1Click();
    void Button2Click();
    void Button3Click();

protected:
    void FormShow() override;
    bool CloseQuery() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Enable();
    void takeNumber(int taste);

    QFrame* Bevel1 = nullptr;
    QLabel* LabelBez1 = nullptr;
    QLabel* LabelBez2 = nullptr;
    QLabel* LabelBez3 = nullptr;
    QPlainTextEdit* MemoZeit = nullptr;
    TUpDown* UpDownZeit = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* ButtonDummy = nullptr;

    int Zeit = 0;
    int maxZeit = 120;
    bool EinErr = false;
    int Taste = 1;
};

// The one time input dialog, made at its first use; null before.
extern TFormZeit* FormZeit;

// Asks FormZeit for seconds of kind sorte over a cycle of umlauf, the editor's info panel
// hidden first; its modal result, and 1 (cancel) while the dialog does not exist.
int ZeitFragen(QWidget* infoPanel, int sorte, int umlauf, bool button3Frei = true);
