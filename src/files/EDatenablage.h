#pragma once
// The five data folders of the program: data files, EPROM image files, the export for the
// simulator, the public-transport module's data, and the CPU simulation with the captured
// controller printouts.

#include "files/EinstellFenster.h"

#include <QString>

#include <array>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// "Datenablage": shows the five folders and changes them with the folder chooser. A chosen
// folder is in use at once; "Abbrechen" puts back the folders the dialog was shown with.
class TFormDatenablage : public TEinstellFenster {
    Q_OBJECT
public:
    explicit TFormDatenablage(QWidget* parent = nullptr);

    // The rows in the order of the dialog.
    enum Zeile { Standard, EpromFiles, Quin, OEPNV, Simulation, ZeilenZahl };

    // The folder a row falls back to below the user-data root.
    static QString Vorgabe(Zeile zeile);

    void ButtonChangeClick(Zeile zeile);
    void ButtonLoeschenClick();
    void ButtonAbbruchClick();
    void ButtonOkClick() override;

protected:
    void FormShow() override;
    void FormCloseQuery(bool& CanClose) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        QString* variable;
        QLabel* label = nullptr;
        QPlainTextEdit* memo = nullptr;
        QPushButton* change = nullptr;
        // The folder as the dialog was shown (MerkStand, MerkEPROM, MerkQuin, MerkFern, MerkSimu).
        QString merk;
    };

    QString memoText(Zeile zeile) const;

    std::array<Row, ZeilenZahl> m_rows;
    QPushButton* ButtonLoeschen = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QPushButton* ButtonOk = nullptr;
};

// The one data folders dialog, made when it is first opened; null before.
extern TFormDatenablage* FormDatenablage;
