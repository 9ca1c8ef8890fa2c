#pragma once
// The print options: groups per page, what the signal timing plan printout shows, which
// parts "Alles Drucken" prints, colour, fitting to a page, the printer question, the
// error-list preview and how matrices name their groups.

#include "files/EinstellFenster.h"

#include <functional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

// "Einstellungen Drucken": edits 29 print settings through its controls, which showing loads
// from the settings and OK stores back. Opened to configure "Alles Drucken", its OK then
// prints everything with the new settings.
class TEinstellDruck : public TEinstellFenster {
    Q_OBJECT
public:
    explicit TEinstellDruck(QWidget* parent = nullptr);

    // The next OK prints everything.
    void SetRufeDrucken() { RufeDrucken = true; }
    bool rufeDrucken() const { return RufeDrucken; }

    // How everything is printed; the print dispatch installs it. Returns the one it replaces.
    using AllesDrucken = std::function<void()>;
    static AllesDrucken setAllesDrucken(AllesDrucken action);

    void ButtonOkClick() override;
    void ButtonAbbruchClick();
    void ButtonClearClick();
    void RB32Enter();
    void RB24Enter();
    void RB12Enter();
    void EnableZeitenDrucken();
    void DisableZeitenDrucken();

protected:
    void FormShow() override;

private:
    struct Option {
        QCheckBox* box;
        int* variable;
        // The state "Löschen" sets: 1 on, 0 off, -1 unchanged.
        int cleared;
    };

    void FormCreate();
    // Focuses the button and selects it, as entering a radio button does.
    void focusRadio(QRadioButton* button);

    QGroupBox* GroupBoxAnzGrpSeite = nullptr;
    QRadioButton* RB32 = nullptr;
    QRadioButton* RB24 = nullptr;
    QRadioButton* RB12 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QCheckBox* CBDruckDehn = nullptr;
    QCheckBox* CBDruckWarte = nullptr;
    QCheckBox* CBDruckGrEndeAnfang = nullptr;
    QCheckBox* CBDruckRGGelb = nullptr;
    QCheckBox* CBDruckGrZeiten = nullptr;
    QCheckBox* CBDruckDruckInfo = nullptr;
    QCheckBox* CBDruckMaxSignalzeiten = nullptr;
    QCheckBox* CBDruckDatenpfad = nullptr;
    QCheckBox* CBDruckAbnahmeprotokoll = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QCheckBox* CBSignalausstattung = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QRadioButton* RadioButtonFarbe = nullptr;
    QRadioButton* RadioButtonSW = nullptr;
    QCheckBox* CBSeiteAnpassen = nullptr;
    QCheckBox* CBDruckVorschau = nullptr;
    QCheckBox* CBDruckerauswahl = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    QRadioButton* RBStandard = nullptr;
    QRadioButton* RBStamm = nullptr;
    QPushButton* ButtonClear = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QPushButton* ButtonOk = nullptr;

    std::vector<Option> m_options;
    bool RufeDrucken = false;
};

// The one print options dialog, made when it is first opened; null before.
extern TEinstellDruck* EinstellDruck;
