#pragma once
// A modal message window with an optional information or error image, up to four lines of
// text and up to three buttons with the caller's captions. It answers with the number of
// the pressed button and can be left only by one of them.

#include <QDialog>

class QLabel;
class QPushButton;

class TFormFehler : public QDialog {
    Q_OBJECT
public:
    explicit TFormFehler(QWidget* parent = nullptr);

    // Set by the caller before showing.
    int Typ = 0; // 1 information image, 2 error image, else none
    QString Ueberschrift;
    QString Button1Caption, Button2Caption, Button3Caption; // empty: button not shown
    QString Zeile1, Zeile2, Zeile3, Zeile4;
    // The pressed button, 1 to 3; 0 while the window is open.
    int Taste = 0;

    // Shows the window modally; answers the pressed button's number.
    int ShowModal();

    void FormShow();
    void Button1Click() { press(1); }
    void Button2Click() { press(2); }
    void Button3Click() { press(3); }
    void FormKeyDown(int& key);
    bool FormCloseQuery();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void press(int button);

    QLabel* ImageInfo = nullptr;
    QLabel* ImageError = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
};

// The one instance, made at its first use; null before.
extern TFormFehler* FormFehler;
