#pragma once
// "Erweiterte Programmfreigabe": for every released program whether it may be selected on
// the controller's keyboard and whether by radio clock, clock and external input. What is
// taken over must leave at least one released program selectable in each way.

#include "dialogs/EditorForm.h"

class QCheckBox;
class QPushButton;

class TFormErwProgFrei : public TEditorForm {
    Q_OBJECT
public:
    TFormErwProgFrei();

    // Checks the boxes and writes them on success; the dialog stays open otherwise.
    void ButtonOkClick() override;
    // Closes without writing and without a check: a dialog opened while no program is
    // released, or no box may be ticked, can always be left.
    void ButtonAbbruchClick();
    void ButtonClearClick();

protected:
    void FormShow() override;

private:
    QCheckBox* PCheckBoxTast[12] = {};
    QCheckBox* PCheckBoxEin[12] = {};
    QPushButton* ButtonClear = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QPushButton* ButtonOk = nullptr;
};

extern TFormErwProgFrei* FormErwProgFrei;
