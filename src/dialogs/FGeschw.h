#pragma once
// Entry of one clearing or entering speed of a signal group, in km/h or m/s. The caller
// hands the speed in km/h and reads it back in km/h; the typed number is read in the unit
// selected when OK is pressed, and a "." counts as decimal separator as much as a ",".
// The modal result is 2 after a valid entry was confirmed, 1 otherwise.

#include "SmallDialog.h"

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class TFormGeschw : public TSmallDialog {
    Q_OBJECT
public:
    explicit TFormGeschw(QWidget* parent = nullptr);

    void SetV(int vType, float v, bool dimkmh, const QString& gruppenbezeichnung);
    // The entered speed in km/h.
    float GetV() const;

    // The shown text of a speed in km/h, in km/h or m/s: 5 significant digits, one fewer
    // below 10 and one more fewer below 1, with a decimal comma.
    static QString GetFA(float v, bool kmh);
    // Checks a typed number against the limits: 0 when valid, else 1 (nothing typed, no
    // digits), 4 (not a number) or 2 (out of range), telling the user when asked.
    static int TIn(const QString& text, double lower, double upper, bool messages);
    // The number a checked text stands for.
    static double toNumber(const QString& text);

    void Button1Click(); // "Abbrechen"
    void Button2Click(); // "OK"

    bool einErr() const { return EinErr; }

protected:
    void FormShow() override;
    bool CloseQuery() override;
    void FormKeyDown(int& key, QWidget* target) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* LabelBez = nullptr;
    QPlainTextEdit* MemoV = nullptr;
    QFrame* Bevel = nullptr;
    QRadioButton* RadioButtonkmh = nullptr;
    QRadioButton* RadioButtonms = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

    float v = 0;
    int vType = 1;
    bool dimkmh = true;
    QString Gruppenbezeichnung;
    int Taste = 1;
    bool EinErr = false;
};

// The one speed entry dialog, made at its first use; null before.
extern TFormGeschw* FormGeschw;
