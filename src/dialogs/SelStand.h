#pragma once
// Picks one of the program's storage folders. The caller passes the folder now set and a
// caption and takes the folder back; cancelling gives back the folder unchanged. A button
// opens the new-folder dialog.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TDirectoryListBox;
class TDriveComboBox;

class TFormGetStandDir : public QDialog {
    Q_OBJECT
public:
    explicit TFormGetStandDir(QWidget* parent = nullptr);

    void SetPfad(const QString& pfad) { Pfad = pfad; }
    QString GetPfad() const { return Pfad; }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }

    int ShowModal();

    void FormShow();
    void FormHide();
    void DirectoryListBoxChange();
    void DriveComboBoxChange();
    void OKClick();
    void ButtonCancelClick() { done(2); }
    void SpeedButtonNOrdnerClick();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* Label2 = nullptr;
    QToolButton* SpeedButtonNOrdner = nullptr;
    QLineEdit* MemoPfad = nullptr;
    QLabel* Label1 = nullptr;
    TDirectoryListBox* DirectoryListBox = nullptr;
    QLabel* Label3 = nullptr;
    TDriveComboBox* DriveComboBox = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QPushButton* OK = nullptr;

    QString Pfad;
    // The process's current folder when the dialog was shown; hiding puts it back.
    QString ArbVerz;
    QString Laufwerk;
};

// The one instance, created on first use; null before.
extern TFormGetStandDir* FormGetStandDir;
