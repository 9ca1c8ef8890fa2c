#pragma once
// The all-red reprogramming options asked before the data set is saved or sent: whether a
// running controller of the 48 family takes new data during all-red, the program and cycle
// second it goes on with, and the all-red time. The choices go into the general data on OK;
// the dialog itself sends nothing.

#include "dialogs/SmallDialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QTimer;
class TDigitField;

class TFormProgUeber : public TSmallDialog {
    Q_OBJECT
public:
    explicit TFormProgUeber(QWidget* parent = nullptr);

    void ButtonOkClick();
    void ButtonCancelClick();
    void CheckBoxAktivClick();
    void ComboBoxProgChange();
    bool einErr() const { return EinErr; }

protected:
    void FormShow() override;
    void FormHide() override;
    bool CloseQuery() override;
    void FormKeyDown(int& key, QWidget* target) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetItems();
    void SetComboBoxAkt(int p);
    void NullDaten();
    void DefaultDaten();
    void ProgDaten();
    void VorhandeneDaten();
    void SetFreigaben();
    void pruefeEingaben();
    // The program number of a list text: N for "Programm N", else 0.
    static int programmNummer(const QString& text);
    // The largest intergreen time of program index p, unset entries counting as 0.
    static int groessteZwischenzeit(int p);
    void setSekundeGrenze();

    QGroupBox* GroupBox1 = nullptr;
    QCheckBox* CheckBoxAktiv = nullptr;
    QComboBox* ComboBoxProg = nullptr;
    TDigitField* Sekunde = nullptr;
    TDigitField* Allrot = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QPushButton* ButtonOk = nullptr;
    QTimer* Timer1 = nullptr;

    bool EinErr = false;
    int PIndex = 0;
    int PNummer = 0;
    int GSP = 0;
    int Umlaufzeit = 0;
    int GrZwischenzeit = 0;
};

// Made on first use by the main window's question before saving and sending.
extern TFormProgUeber* FormProgUeber;
