#pragma once
// The choice of a federal state and a day plan for the holiday editor, which fills and reads
// it; 1 after "OK", 2 after "Abbrechen".

#include "dialogs/SmallDialog.h"

class QComboBox;
class QPushButton;

class TFormEFeierTageBundesland : public TSmallDialog {
    Q_OBJECT
public:
    explicit TFormEFeierTageBundesland(QWidget* parent = nullptr);

    QComboBox* CBBundesland = nullptr;
    QComboBox* CBPlan = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;

protected:
    void FormShow() override { setModalResult(2); }
};
