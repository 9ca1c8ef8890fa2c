#pragma once
// The copy-and-clear chooser of the monitoring editors: one of three buttons chooses what
// (cards of the source group, groups of the source program, programs) and fills the list
// with the targets; GetWahl tells which (1 cards, 2 groups, 3 programs, 0 none or cancelled).
// Controllers of the 48 and 24 types have several cards per group, the others have no card
// button and a shorter window.

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

class TFormCopyUeb : public QDialog {
    Q_OBJECT
public:
    explicit TFormCopyUeb(QWidget* parent = nullptr);

    static TFormCopyUeb* getInstance();

    // true copies, false clears.
    void SetMode(bool Flag) { Kopie = Flag; }
    void SetQuelle(int Grp, int Karte, int Prog, int Karten, bool ProgGleich);
    int GetWahl() const { return Wahl; }

    int ShowModal();

    QListWidget* listBox() const { return ListBox; }

    void FormShow();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void ButtonCancelClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void measureLayout();
    void applyLayout();
    QString gruppenText(int g) const;

    QListWidget* ListBox = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;

    bool Kopie = true;
    int QuellGruppe = 0;
    int QuellKarte = 0;
    int QuellProg = 0;
    int Kartenzahl = 1;
    int Wahl = 0;
    bool AlleGleich = false;

    // The design layout, measured at the first show (StartClientHeight 0: not yet).
    int StartClientHeight = 0;
    int TopButton1 = 0;
    int ButtonAbstand = 0;
    int TopButtonCancel = 0;
    int HeightListBox = 0;
};

extern TFormCopyUeb* FormCopyUeb;
