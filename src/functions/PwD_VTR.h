#pragma once
// "Programmwechsel auf Anforderung" of the VTR family: two fixed program pairs (1 and 2,
// 3 and 4), each with the detector inputs that trigger the change and that log the demand
// program off, the re-demand, the change seconds both ways and the log-off second. Edits a
// copy of PWVTR_DAT, checked at OK and written back whole.

#include "dialogs/EditorForm.h"
#include "model/ProgramChangeRecords.h"

class IPrinter;
class QCheckBox;
class QLabel;
class QPushButton;
class TDigitField;
class TFlagGrid;

class TFormPwD_VTR : public TEditorForm {
    Q_OBJECT
public:
    TFormPwD_VTR();

    void SetKopieen(int Z) { Kopieen = Z == 0 ? 1 : Z; }
    // One page per copy of the stored record, never the open edit.
    void Drucken(IPrinter& P);

    void ButtonOkClick() override;
    void ButtonAbbruchClick();
    void ButtonClearClick();

    // The working copy, for tests.
    const PWVTR_TYP& temp() const { return TempPWVTR_DAT; }

    // The check of one entry against 0..bis: the value, -1 for an empty text or one with
    // other characters than digits, -3 above bis. TEingabe also tells the user.
    static int TEingabeOM(const QString& text, int bis);
    static int TEingabe(const QString& text, int bis);

protected:
    void FormShow() override;
    void FormHide() override;

private:
    void SetData();
    void PutData();
    void SetLimit();
    void SetFreigaben();
    void SetCaption(int spalte);
    bool paarDa(int k) const { return k == 0 ? P12Da : P34Da; }

    PWVTR_TYP TempPWVTR_DAT = {};
    bool P12Da = false;
    bool P34Da = false;
    int MaxGrp = 12;
    bool InitFertig = false;
    int Kopieen = 1;

    // GridAnf1, GridAb1, GridAnf3, GridAb3.
    TFlagGrid* Grid[4] = {};
    // MemoVon1, MemoNach2, MemoZeit1, MemoVon2, MemoNach1, then the same for programs 3 and 4.
    TDigitField* MemoP[10] = {};
    QCheckBox* CheckBox[2] = {};
    QWidget* Paar[2] = {};
    QPushButton* ButtonClear = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QPushButton* ButtonOk = nullptr;
};

extern TFormPwD_VTR* FormPwD_VTR;
