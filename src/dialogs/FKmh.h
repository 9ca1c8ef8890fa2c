#pragma once
// The question in which unit a speed is given: "km/h" answers 1, "m/s" and every other way
// of closing answer 2.

#include "SmallDialog.h"

class QLabel;
class QPushButton;

class TFormKmh : public TSmallDialog {
    Q_OBJECT
public:
    explicit TFormKmh(QWidget* parent = nullptr);

    void ButtonkmhClick();
    void ButtonmpsClick();

protected:
    void FormShow() override;

private:
    QPushButton* Buttonkmh = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Buttonmps = nullptr;
};

// The one speed unit question, created at start-up; null before.
extern TFormKmh* FormKmh;
