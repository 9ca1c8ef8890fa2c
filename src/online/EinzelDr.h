#pragma once
// The single-print dialog: the user ticks items of the controller's data set and the dialog
// sends one print command per ticked item, one at a time, each once the link is idle.

#include "dialogs/LinkWindows.h"
#include "dialogs/SmallDialog.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;

class TFEinzelDr : public TSmallDialog, public EditorOpeners::ISingleControllerPrint {
    Q_OBJECT
public:
    explicit TFEinzelDr(QWidget* parent = nullptr);

    static constexpr int Eintraege = 26;

    int GetDrCount() const;
    // Sends the first ticked item and unticks it.
    void SBef1();

    // ISingleControllerPrint
    void StopTimer() override;

    void ButtonDruckenClick();
    void ButtonAbbruchClick();
    // The pacing timer's event; the program's timer calls it, tests may call it directly.
    void TimerTimer();

    QLabel* LabelDruck = nullptr;
    QPushButton* ButtonDrucken = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QTimer* Timer = nullptr;
    QCheckBox* Boxen[Eintraege] = {};

protected:
    void FormShow() override;
    void FormHide() override;
    bool CloseQuery() override;

private:
    void senden();
    void fertig();
};

extern TFEinzelDr* FEinzelDr;
