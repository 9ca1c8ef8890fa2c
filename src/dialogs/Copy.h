#pragma once
// The general copy-target picker: the calling editor sets the caption, fills the list with
// its targets in its own order and names the copy button; 6 means copy into every selected
// entry's target, 2 cancel. The picker only collects the choice.

#include <QDialog>
#include <QString>

class QListWidget;
class QPushButton;

class TFormCopy : public QDialog {
    Q_OBJECT
public:
    explicit TFormCopy(QWidget* parent = nullptr);

    // The one picker, created on first use and kept for the rest of the run.
    static TFormCopy* getInstance();

    // Both buttons back to their design captions and visible, the list empty.
    void Clear();
    void AddItem(const QString& item);
    void CaptionGruppe(const QString& caption);

    int ShowModal();

    QListWidget* listBox() const { return ListBox; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    QListWidget* ListBox = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QPushButton* ButtonKopiere = nullptr;
    QString CaptionAbbrechen;
    QString CaptionKopieren;
};

extern TFormCopy* FormCopy;
