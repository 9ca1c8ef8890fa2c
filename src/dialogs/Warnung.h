#pragma once
// A modal yes/no warning that lists up to 25 lines in two columns, a left and a right text
// per line, and grows in height to the lines in use. Answers 6 for "Ja", 7 for "Nein" and
// 2 when closed by the window's close box.

#include <QDialog>

class QLabel;
class QPushButton;

class TFormWarnung : public QDialog {
    Q_OBJECT
public:
    static constexpr int cLines = 25;

    explicit TFormWarnung(QWidget* parent = nullptr);

    // Empties all texts; callers call it before filling the window.
    void AlleWeg();
    void SetLabLinks(const QString& text, int line);
    void SetLabRechts(const QString& text, int line);

    // Shows the window modally and answers 6, 7 or 2.
    int ShowModal();

    void ShowLabels();
    void FormShow();
    void ButtonJaClick() { done(6); }
    void ButtonNeinClick() { done(7); }

    int zCount() const { return ZCount; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    QLabel* Image1 = nullptr;
    QLabel* LabelLinks = nullptr;
    QLabel* LabelRechts = nullptr;
    QPushButton* ButtonJa = nullptr;
    QPushButton* ButtonNein = nullptr;
    QLabel* LabLinks[cLines] = {};
    QLabel* LabRechts[cLines] = {};
    int ZCount = 0;
};

// The one instance, made at its first use; null before.
extern TFormWarnung* FormWarnung;
