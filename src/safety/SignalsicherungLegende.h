#pragma once
// The legend of the indicator symbols of the three manual safety tests: a small window beside
// the test window, closed by its button or by the test window.

#include <QWidget>

class QPushButton;

class TFormSignalsicherungLegende : public QWidget {
public:
    TFormSignalsicherungLegende();

    void ButtonOkClick() { close(); }

private:
    QPushButton* ButtonOk = nullptr;
};

extern TFormSignalsicherungLegende* FormSignalsicherungLegende;
