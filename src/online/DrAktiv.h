#pragma once
// The notice that stays on top while a continuous print of the controller is switched on;
// the user cannot close it, it goes when the prints are switched off.

#include "dialogs/SmallDialog.h"

class QLabel;

class TFormDrAktiv : public TSmallDialog {
    Q_OBJECT
public:
    explicit TFormDrAktiv(QWidget* parent = nullptr);

    // Shows the notice only while one of the continuous prints is on.
    void Show();

    QLabel* LabelIst = nullptr;
    QLabel* LabelSt = nullptr;
    QLabel* LabelPW = nullptr;

protected:
    void FormShow() override;
    bool CloseQuery() override { return false; }
};

extern TFormDrAktiv* FormDrAktiv;
