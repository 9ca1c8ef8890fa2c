#pragma once
// The program options: which questions are asked by themselves, the default cycle time of
// new programs, how the editors draw groups and show errors, the switches of the advanced
// mode and whether faulty editors open by themselves after the program check.

#include "files/EinstellFenster.h"

#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TUpDown;

// "Allgemeine Einstellungen": edits thirteen program settings through its controls, which
// showing loads from the settings and OK stores back.
class TEinstellAllg : public TEinstellFenster {
    Q_OBJECT
public:
    explicit TEinstellAllg(QWidget* parent = nullptr);

    static int MaxUmlauf() { return 999; }

    void ButtonOkClick() override;
    void ButtonAbbruchClick();
    void ButtonClearClick();
    void MemoUmlaufChange();
    void MemoUmlaufExit(QWidget* newFocus);
    void UpDownUmlaufChanging();
    // After a click or the space bar toggled the auto-open box.
    void CBAutoOeffnenClicked();
    void SetFreigaben();

    bool einErr() const { return EinErr; }

protected:
    void FormShow() override;
    void FormCloseQuery(bool& CanClose) override;

private:
    struct Option {
        QCheckBox* box;
        int* variable;
        bool cleared;
    };

    void FormCreate();

    QGroupBox* GroupBoxAllgemein = nullptr;
    QCheckBox* CBAutoUeberProg = nullptr;
    QCheckBox* CBAutoBerechnen = nullptr;
    QCheckBox* CBAutoUmlauf = nullptr;
    QGroupBox* GroupBoxEditoren = nullptr;
    QLabel* Label13 = nullptr;
    QPlainTextEdit* MemoUmlauf = nullptr;
    TUpDown* UpDownUmlauf = nullptr;
    QLabel* Label14 = nullptr;
    QCheckBox* CBAutoFuell = nullptr;
    QCheckBox* CBGrpFliessend = nullptr;
    QCheckBox* CBAutoEin = nullptr;
    QGroupBox* GroupBoxFortgeschritten = nullptr;
    QCheckBox* CBFProgPlanung = nullptr;
    QCheckBox* CBFSenden = nullptr;
    QCheckBox* CBFSpeichern = nullptr;
    QCheckBox* CBFPruefung = nullptr;
    QCheckBox* CBFPruefungRotGelb = nullptr;
    QGroupBox* GroupBoxProgrammfehlerpruefung = nullptr;
    QCheckBox* CBAutoOeffnen = nullptr;
    QPushButton* ButtonClear = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QPushButton* ButtonOk = nullptr;

    std::vector<Option> m_options;
    QString Meldung;
    bool EinErr = false;
};

// The one program options dialog, made when it is first opened; null before.
extern TEinstellAllg* EinstellAllg;
