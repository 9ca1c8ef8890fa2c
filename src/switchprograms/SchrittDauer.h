#pragma once
// The question for the three step durations of a step program, 0 to 240 s each, with the
// highest intergreen of the program's matrix as a hint. The modal result is 1 after "Ok",
// 2 otherwise; no way of closing passes while an entry is invalid.

#include "dialogs/SmallDialog.h"

class QLabel;
class QPushButton;
class TDigitField;
class TFormSchritt;

class TFormSchrittDauer : public TSmallDialog {
    Q_OBJECT
public:
    explicit TFormSchrittDauer(QWidget* parent = nullptr);

    void SetDauer(int d1, int d2, int d3);
    void SetPWahl(int p) { PWahl = p; }
    int GetDauer1() const { return SDauer1; }
    int GetDauer2() const { return SDauer2; }
    int GetDauer3() const { return SDauer3; }
    bool einErr() const { return EinErr; }
    TDigitField* feld(int k) const { return m_felder[k]; }

    void ButtonOkClick();
    void ButtonAbbruchClick();

    QLabel* LabelMaxZwi = nullptr;
    QLabel* LabelSekunden = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QPushButton* ButtonOk = nullptr;

protected:
    void FormShow() override;
    bool CloseQuery() override;

private:
    // The flag holds while any of the three entries is not a number 0..240.
    void feldGeaendert();

    TDigitField* m_felder[3] = {};
    int SDauer1 = 0, SDauer2 = 0, SDauer3 = 0;
    int PWahl = 0;
    bool EinErr = false;
    int Taste = 2;
};

extern TFormSchrittDauer* FormSchrittDauer;

// The change of the step durations the step editor's button and timer run: the dialog over
// the editor's working copy; after "Ok" the new durations, the flags of steps now lasting
// 0 s cleared, and the chart redrawn.
void SSchritteAendernClick(TFormSchritt& form);
