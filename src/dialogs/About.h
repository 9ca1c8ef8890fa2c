#pragma once
// The about box: the program's name with its version entry, the date of the last change,
// the version and build numbers and the controller families the program serves. The texts
// come from the main window's version fields.

#include <QDialog>

class QLabel;
class QPushButton;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    int ShowModal();
    void FormShow();
    void FormHide();
    void OKButtonClick() { done(1); }

    // The design text of the version line, with the keys "{v}" and "{b}".
    QString versionDesignText() const { return m_versionDesign; }
    void setVersionDesignText(const QString& text) { m_versionDesign = text; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* Image1 = nullptr;
    QLabel* LabelKorvalinde = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* LabelVersion = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label6 = nullptr;
    QPushButton* OKButton = nullptr;
    QString m_versionDesign;
};

// The one about box, made when it is first opened; null before.
extern TAboutBox* AboutBox;
