#pragma once
// "Funkuhrparameter": the back-calculation method of the radio clock, an offset time per
// program and at which sync sources the offsets apply. The controls are the working state,
// filled at each showing and written to the data set on "Ok". A stored method outside the
// list is repaired in the data set when the window is shown.

#include "coordination/ProgrammZeilen.h"

class QCheckBox;
class QComboBox;

class TFormFunkuhr : public TProgrammZeilenForm {
    Q_OBJECT
public:
    TFormFunkuhr();

    // Handlers, also for tests.
    void ButtonOkClick() override;
    void ButtonAbbruchClick() override;
    void ButtonClearClick() override;

protected:
    void FormShow() override;
    void ZeileGeaendert() override { zeilenFreigeben(true); }

private:
    QComboBox* ComboBoxRueckRechen = nullptr;
    QCheckBox* CBDCF = nullptr;
    QCheckBox* CBSyn1 = nullptr;
    QCheckBox* CBSyn2 = nullptr;
};

extern TFormFunkuhr* FormFunkuhr;
