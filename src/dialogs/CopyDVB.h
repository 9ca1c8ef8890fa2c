#pragma once
// Picks the programs to copy one program's settings to: every released program the planned
// controller has, but the source. GetWahl is 1 after OK, 0 otherwise; the caller maps the
// selected entries to programs in the same order.

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

class TFormCopyDVB : public QDialog {
    Q_OBJECT
public:
    explicit TFormCopyDVB(QWidget* parent = nullptr);

    static TFormCopyDVB* getInstance();

    void SetQuelle(int Prog) { QuellProg = Prog; }
    int GetWahl() const { return Wahl; }

    int ShowModal();

    QListWidget* listBox() const { return ListBox; }

    void FormShow();
    void ButtonOkClick();
    void ButtonCancelClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    QListWidget* ListBox = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QPushButton* ButtonOk = nullptr;
    QLabel* Label1 = nullptr;
    int QuellProg = 0;
    int Wahl = 0;
};

extern TFormCopyDVB* FormCopyDVB;
