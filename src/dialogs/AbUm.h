#pragma once
// The switch-over question: asks whether to carry out a switch-over (typically of the
// controller type) and can list what it affects. Answers 6 for "Umschalten" and 2 for
// "Abbrechen"; while leaving is not allowed only "Umschalten" closes it.

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

class TFormAbUm : public QDialog {
    Q_OBJECT
public:
    explicit TFormAbUm(QWidget* parent = nullptr);

    void SetDarfBeenden(bool darfBeenden) { DarfBeenden = darfBeenden; }
    bool darfBeenden() const { return DarfBeenden; }

    QLabel* label1() const { return Label1; }
    QLabel* label2() const { return Label2; }
    QListWidget* listBox() const { return ListBox; }

    int ShowModal();

    void FormShow();
    void ButtonUmschaltenClick();
    void ButtonAbbrechenClick();
    void ButtonMarkierungLoeschenClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* ListBox = nullptr;
    QPushButton* ButtonAbbrechen = nullptr;
    QPushButton* ButtonUmschalten = nullptr;
    QPushButton* ButtonMarkierungLoeschen = nullptr;
    bool DarfBeenden = false;
};

// The one instance, made at its first use; null before.
extern TFormAbUm* FormAbUm;
