#pragma once
// The data of the program's user: the company address in the page frame of every printout,
// the logo printed with it, and the user code sent to controllers with data.

#include "files/EinstellFenster.h"
#include "printing/LogoPicture.h"

#include <QImage>
#include <QString>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Benutzerdaten": edits the user's settings through its controls, which showing loads from
// the settings and OK stores back. The user code is never shown: a stored code shows as a
// mask, a typed one as mask characters, and it is stored scrambled only.
class TFormBenutzerdaten : public TEinstellFenster {
    Q_OBJECT
public:
    explicit TFormBenutzerdaten(QWidget* parent = nullptr);
    ~TFormBenutzerdaten() override;

    // What the code field shows for a stored code.
    static QString Maske() { return QStringLiteral("######"); }
    // The code as it is kept: each of its characters (at most six) lowered by the amount of
    // its position, in the code page's byte values.
    static QString Verschluesseln(const QString& code);

    // Shows the logo of the file, or the default picture when it cannot.
    void LadeLogo(const QString& path);
    void HideLogo();

    void CBKeinLogoClick();
    void ButtonChangeLogoClick();
    void ButtonClearClick();
    void ButtonAbbruchClick();
    void ButtonOkClick() override;
    void EditCodeChange();
    void EditCodeExit();

    // The picture the logo image shows, the one the printouts print.
    LogoPicture logo() const;

protected:
    void FormShow() override;
    void FormCloseQuery(bool& CanClose) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    // Shows the logo the program holds.
    void showPicture();
    // Puts back the logo settings a chosen logo changed at once.
    void restoreLogo();

    QPlainTextEdit* MemoFirma = nullptr;
    QPlainTextEdit* MemoStrasse = nullptr;
    QPlainTextEdit* MemoPLZ = nullptr;
    QPlainTextEdit* MemoOrt = nullptr;
    QPlainTextEdit* MemoTelefon = nullptr;
    QPlainTextEdit* MemoFax = nullptr;
    QPlainTextEdit* MemoEmailAdresse = nullptr;
    std::array<QLabel*, 7> m_labels{};
    QCheckBox* CBKeinLogo = nullptr;
    QLabel* ImageLogo = nullptr;
    QLabel* ImageLogoLeer = nullptr;
    QPushButton* ButtonChangeLogo = nullptr;
    QLabel* LabelCode = nullptr;
    QLineEdit* EditCode = nullptr;
    QCheckBox* CBVorsetzen = nullptr;
    QPushButton* ButtonClear = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QPushButton* ButtonOk = nullptr;

    bool LassVor = false;
    bool EingabeBenutzer = false;
    QString Code;
    // The logo settings as the dialog was shown.
    QString m_dirLogo;
    QString m_logoExt;
    bool m_logoGeladen = false;
    LogoPicture m_shownLogo;
};

// The one user data dialog, made when it is first opened; null before.
extern TFormBenutzerdaten* FormBenutzerdaten;
