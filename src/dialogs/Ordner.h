#pragma once
// Creates a new folder below the folder open in the data folder chooser's list, and makes
// that list show it.

#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;
class TDirectoryListBox;

class TFormOrdner : public QDialog {
    Q_OBJECT
public:
    explicit TFormOrdner(QWidget* parent = nullptr);

    // The folder list the new folder goes below; the chooser sets it before showing.
    void setFolderList(TDirectoryListBox* list);

    int ShowModal();

    void FormShow();
    void ButtonOkClick();
    void ButtonAbbruchClick() { done(2); }

    QString dir() const { return Dir; }
    QString dirKomplett() const { return DirKomplett; }

    // The characters a folder name may not hold.
    static const QString cForbidden;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* Label4 = nullptr;
    QLabel* LabelAktuell = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* MemoPfad = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonAbbruch = nullptr;

    QPointer<TDirectoryListBox> m_folderList;
    QString Dir;
    QString DirKomplett;
    QString TempString;
};

// The one instance, created on first use by the data folder chooser; null before.
extern TFormOrdner* FormOrdner;
