#pragma once
// The reminder list of program-function editors whose data the user should look at again
// after the number of active groups went down. Each entry opens its editor through the main
// window's opener, or is dismissed; an entry also goes once the editor opened from it is
// closed again, and the window closes itself when the list is empty, not before.
//
// The main window opens it with open(): modal to the main window only, so the editors
// opened from the list, windows of their own, stay usable. It ends with result 2.

#include <QDialog>
#include <QString>

class QGroupBox;
class QListWidget;
class QPushButton;
class QTimer;

class TFormZuBearbeiten : public QDialog {
    Q_OBJECT
public:
    explicit TFormZuBearbeiten(QWidget* parent = nullptr);

    QListWidget* listBox() const { return ListBox; }
    QTimer* timer() const { return TimerBearbeiten; }

    void FormShow();
    void ButtonAnsehenClick();
    void ButtonIgnorierenClick();
    void TimerBearbeitenTimer();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    struct Entry;
    static const Entry kEntries[];

    bool anyOpened() const;
    const Entry* entryOfRow(int row) const;
    void EintragEntfernen();
    void updateButtons();

    QGroupBox* GroupBox = nullptr;
    QListWidget* ListBox = nullptr;
    QPushButton* ButtonAnsehen = nullptr;
    QPushButton* ButtonIgnorieren = nullptr;
    QTimer* TimerBearbeiten = nullptr;

    QString S1, S2, S3, S4, S5, S6, S7;
    bool S1B = false, S2B = false, S3B = false, S4B = false, S5B = false, S6B = false, S7B = false;
    int LetzteWahl = 0;
};
