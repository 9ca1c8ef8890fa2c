#pragma once
// The small entry dialog of a new receive frequency: three MHz digits and four fraction
// digits, OK only while they make a frequency of the receiver's two bands; leaving a field
// checks it a moment later and says what is wrong.

#include "dialogs/SmallDialog.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

class TFormOEPNVFrequenz : public TSmallDialog {
    Q_OBJECT
public:
    explicit TFormOEPNVFrequenz(QWidget* parent = nullptr);

    bool gueltigeFrequenz();
    void EditMHzChange();
    void TimerValidierungTimer();

    QLineEdit* EditMHz = nullptr;
    QLineEdit* EditMHzFraktal = nullptr;
    QLabel* ImageOK = nullptr;
    QPushButton* BtnAbbrechen = nullptr;
    QPushButton* BtnOK = nullptr;
    QTimer* TimerValidierung = nullptr;
    // The frequency text of the last successful check.
    QString FrequenzStr;

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};
