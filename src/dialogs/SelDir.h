#pragma once
// Picks the folder the data set is exported into for the simulator and names a new
// sub-folder there; creates a missing folder on request and closes only when the folder
// that results exists. Answers 1 after OK and 2 after "Abbrechen".

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TDirectoryListBox;
class TDriveComboBox;
class TFileListBox;

class TFormGetDir : public QDialog {
    Q_OBJECT
public:
    explicit TFormGetDir(QWidget* parent = nullptr);

    void SetDirTyp(int dirTyp) { DirTyp = dirTyp; }
    void PutDirectory(const QString& verz) { Verz = m_callerVerz = verz; }
    void SetSubDir(const QString& subDir);
    QString TellDirectory() const { return Verz; }

    int ShowModal();

    void FormShow();
    void DriveComboBoxChange();
    void OKClick();
    void AbbrechenClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void directoryChanged();

    QLabel* LabelEV = nullptr;
    QLineEdit* DirEingabe = nullptr;
    QLabel* LabelDirAlt = nullptr;
    QLabel* Label1 = nullptr;
    TDirectoryListBox* DirectoryListBox = nullptr;
    QLabel* Label2 = nullptr;
    TFileListBox* FileListBox = nullptr;
    QLabel* Label3 = nullptr;
    TDriveComboBox* DriveComboBox = nullptr;
    QPushButton* Abbrechen = nullptr;
    QPushButton* OK = nullptr;

    QString Verz;
    // The caller's folder, which cancelling gives back even after a refused OK.
    QString m_callerVerz;
    QString SubVerz;
    QString NeuVerz;
    QString TempString;
    QString Laufwerk;
    bool WechselOk = true;
    int DirTyp = 0;
};

// The one instance, made at its first use; null before.
extern TFormGetDir* FormGetDir;
