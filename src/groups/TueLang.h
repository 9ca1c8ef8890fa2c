#pragma once
// One whole number for one signal group, asked by the intergreen calculation for a row: the
// vehicle length in metres (kind 1) or the passing time in seconds (kind 2). The result is 2
// after "OK" with a valid number, 1 after "Abbrechen"; while the number is invalid the
// dialog does not close at all.

#include "dialogs/EditorOpeners.h"
#include "dialogs/SmallDialog.h"

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TUpDown;

class TFormTueLang : public TSmallDialog, public EditorOpeners::IValueDialog {
    Q_OBJECT
public:
    explicit TFormTueLang(QWidget* parent = nullptr);

    void SetWert(int Typ, int x, const QString& GBez) override;
    int GetWert() const override { return Wert; }

    void MemoZeitChange();
    void MemoZeitExit();
    void Button1Click(); // "Abbrechen"
    void Button2Click(); // "OK"

    bool einErr() const { return EinErr; }

protected:
    void FormShow() override;
    bool CloseQuery() override;
    void FormKeyDown(int& key, QWidget* target) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetFreigaben();
    // The number typed, tested with its message; the field takes the focus back when it is
    // invalid. -1 then.
    int pruefe();

    QLabel* LabelBez1 = nullptr;
    QFrame* Bevel = nullptr;
    QPlainTextEdit* MemoZeit = nullptr;
    TUpDown* UpDownWert = nullptr;
    QLabel* LabelBez3 = nullptr;
    QPushButton* ButtonDummy = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

    int EType = 2;
    int Wert = 0;
    QString Gruppenbezeichnung;
    int Taste = 1;
    bool EinErr = false;
};

// The one value dialog, created at start-up; null before.
extern TFormTueLang* FormTueLang;
