#pragma once
// One extension point of one signal group: the extension time and the gap time, each
// typed or stepped. The buttons stay disabled, and the window cannot be closed, while
// either value is not usable; a gap time below 3 s shows a red hint. The modal result is
// 1 after OK, 2 after cancel, 0 after any other way of closing.

#include "SmallDialog.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TUpDown;

class TFormDehn : public TSmallDialog {
    Q_OBJECT
public:
    explicit TFormDehn(QWidget* parent = nullptr);

    void SetGruppe(int G) { Gruppe = G; }
    void SetDehnzeit(int t) { Dehnzeit = t; }
    void SetVerlaenger(int t) { Verlaenger = t; }
    int GetDehnzeit() const { return Dehnzeit; }
    int GetVerlaenger() const { return Verlaenger; }

    void MemoDehnzeitChange();
    void MemoVerlaengerChange();
    // Leaving a memo for a control other than its own up-down.
    void MemoDehnzeitExit();
    void MemoVerlaengerExit();
    void ButtonOKClick();
    void ButtonAbbruchClick();

    bool einErr() const { return EinErr; }
    bool fehler20() const { return Fehler20; }
    bool fehler21() const { return Fehler21; }

protected:
    void FormShow() override;
    bool CloseQuery() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Enable();
    void UpDownChanging(TUpDown* upDown);
    bool leave(QPlainTextEdit* memo, int from, int to);

    QLabel* LabelDehnzeit = nullptr;
    QLabel* Label1 = nullptr;
    QPlainTextEdit* MemoDehnzeit = nullptr;
    QPlainTextEdit* MemoVerlaenger = nullptr;
    TUpDown* UpDownDehnzeit = nullptr;
    TUpDown* UpDownVerlaenger = nullptr;
    QLabel* LabelF = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QPushButton* ButtonOK = nullptr;

    int Gruppe = 1;
    int Dehnzeit = 1;
    int Verlaenger = 5;
    int GrenzeDehn = 240;
    int GrenzeVerl = 240;
    const int MinVerlaenger = 3;
    bool EinErr = false;
    bool Fehler20 = false;
    bool Fehler21 = false;
    int Taste = 0;
};

// The one extension point dialog, made at its first use; null before.
extern TFormDehn* FormDehn;
