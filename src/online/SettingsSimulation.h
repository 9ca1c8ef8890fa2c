#pragma once
// "Einstellungen Simulation mit CPU / Notsteuerung": the background colours of the simulation's
// group panels, shown on four sample panels, the key click of the virtual keyboards and
// whether the "Start" key clears all faults first. Nothing is stored before the user takes
// the data over.

#include "files/EinstellFenster.h"
#include "online/LifeTestAmpelGruppe.h"

#include <memory>
#include <vector>

class QCheckBox;
class QFrame;
class QGroupBox;
class QPushButton;

class TFormSettingsSimulation : public TEinstellFenster {
    Q_OBJECT
public:
    explicit TFormSettingsSimulation(QWidget* parent = nullptr);
    ~TFormSettingsSimulation() override;

    void BtnChangeGrp1Click() { changeColour(0); }
    void BtnChangeGrp2Click() { changeColour(1); }
    void BtnStandardClick();
    void BtnClearClick();
    void ButtonOkClick() override;
    void BtnCancelClick();

    LifeTestAmpelGruppe* sample(int index) const { return m_vecLifeTestAmpelGruppe.at(size_t(index)).get(); }

    QGroupBox* GroupBoxLights = nullptr;
    QFrame* PanelTemplate = nullptr;
    QPushButton* BtnChangeGrp1 = nullptr;
    QPushButton* BtnChangeGrp2 = nullptr;
    QPushButton* BtnStandard = nullptr;
    QGroupBox* GroupBoxFlags = nullptr;
    QCheckBox* CbBeepVirtuelleTastatur = nullptr;
    QCheckBox* CbStartClearErrors = nullptr;
    QPushButton* BtnClear = nullptr;
    QPushButton* BtnCancel = nullptr;
    QPushButton* BtnOK = nullptr;

protected:
    void FormShow() override;

private:
    // Samples index and index + 2 show one colour.
    void setSampleColour(int index, TColor colour);
    void changeColour(int index);

    std::vector<std::unique_ptr<LifeTestAmpelGruppe>> m_vecLifeTestAmpelGruppe;
};

// The one simulation settings dialog, made at start-up; null before.
extern TFormSettingsSimulation* FormSettingsSimulation;

// Makes the dialog and registers it under its window-list entry.
void registerFormSettingsSimulation();
void unregisterFormSettingsSimulation();
