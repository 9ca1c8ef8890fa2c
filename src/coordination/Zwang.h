#pragma once
// "Zwangsumlauf": per signal program whether the controller runs a forced cycle and at what
// interval in minutes. Rows beyond the planned type's programs are disabled and keep their
// stored values, which OK writes back unchanged.

#include "dialogs/EditorForm.h"

class QCheckBox;
class QLabel;
class QPushButton;
class TDigitField;

class TFormZwang : public TEditorForm {
    Q_OBJECT
public:
    TFormZwang();

    void ButtonOkClick() override;
    void ButtonAbbruchClick();
    void ButtonClearClick();

protected:
    void FormShow() override;

private:
    void Aktiviert(int i, bool an);
    void Freigaben();

    QLabel* LabelP[12] = {};
    QCheckBox* CheckBoxA[12] = {};
    QLabel* LabelA[12] = {};
    TDigitField* Minuten[12] = {};
    QLabel* LabelM[12] = {};
    QPushButton* ButtonClear = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QPushButton* ButtonOk = nullptr;
};

extern TFormZwang* FormZwang;
