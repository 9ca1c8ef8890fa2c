#pragma once
// The targets of a copy or a delete in the equipment editor: heads of the shown group,
// groups, or all groups at once. The dialog only collects the choice; the editor acts on it.

#include "common/GrowingVectors.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

class TFormESignalgeberausstattungAuswahl : public QDialog {
public:
    enum Mode : int32_t {
        modeNone = 0,
        modeSignalgeberKopieren = 1,
        modeGruppeKopieren = 2,
        modeSignalgeberLoeschen = 3,
        modeGruppenLoeschen = 4,
        modeGruppenLoeschenAlle = 5,
    };

    explicit TFormESignalgeberausstattungAuswahl(QWidget* parent = nullptr);

    void InitListe(int maxGruppen, int aktiveGruppe, int maxSignalgeber, bool kopieren);
    IntVector SelektierteElemente() const;
    void LoadListe(Mode mode);
    int ShowModal();

    void Btn1Click();
    void Btn2Click();
    void Btn3Click();
    void ListBoxZieleClick();

    Mode DialogModus = modeNone;
    int m_aktiverSignalgeber = 0;

protected:
    void showEvent(QShowEvent* event) override;
    // The close box cancels, as "Abbrechen" does.
    void reject() override { done(2); }

private:
    void addRow(const QString& text, int index);

    IntVector indizes;
    bool Kopiermodus = true;
    int m_maxGruppen = 0;
    int m_aktiveGruppe = 0;
    int m_maxSignalgeber = 0;

    QPushButton* Btn1 = nullptr;
    QPushButton* Btn2 = nullptr;
    QPushButton* Btn3 = nullptr;
    QLabel* LabelCaption = nullptr;
    // The head a head copy takes its equipment from; it starts on the head changed last.
    QLabel* LabelQuelle = nullptr;
    QComboBox* ComboQuelle = nullptr;
    QListWidget* ListBoxZiele = nullptr;
    QPushButton* BtnAbbruch = nullptr;
    QPushButton* BtnOk = nullptr;
};

extern TFormESignalgeberausstattungAuswahl* FormESignalgeberausstattungAuswahl;
