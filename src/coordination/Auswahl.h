#pragma once
// The choice between a traffic-actuated and a fixed-time plan before the automatic cycle
// builds its programs: modal result 10 traffic-actuated, 11 fixed-time, 2 cancelled.

#include "dialogs/SmallDialog.h"

class QPushButton;
class QRadioButton;

class TFormAuswahl : public TSmallDialog {
    Q_OBJECT
public:
    explicit TFormAuswahl(QWidget* parent = nullptr);

    void ButtonOkClick();
    void ButtonAbbrechenClick();

protected:
    void FormShow() override;

private:
    QRadioButton* RadioButtonV = nullptr;
    QRadioButton* RadioButtonF = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonAbbrechen = nullptr;
};
