#pragma once
// "Signalsicherung" of the controllers with one power card per group: per program and group
// the monitored lamp outputs, the red report, the status monitoring and the controller
// shutdown on red, amber or green, and per group the blind-module adaptation. Works on a
// working copy of UEBERWACHUNGEN, card 1 only, written back whole at OK.

#include "dialogs/EditorForm.h"
#include "model/MonitoringRecords.h"
#include "safety/UeberwachungsWidgets.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class QToolButton;

class TFormUeberwachungKSL12 : public TEditorForm, private UeberwachungsWidgets::Lampenfelder {
    Q_OBJECT
public:
    TFormUeberwachungKSL12();

    void ButtonOkClick() override;
    void ButtonAbbruchClick();
    void ButtonKopierClick();
    void ButtonClearClick();

    void SetData();
    void PutData();
    void ProgCopy(int Pv, int Pn);
    void ProgCopyG(int Pv, int Pn);
    void GruppeCopy(int Gv, int Gn);
    void GruppeLoeschen(int Gruppe);
    void ProgLoeschen(int Prog);
    bool TestAnyBlind() const;

    // State, for tests.
    const UEBER_TYP& temp() const { return Temp_UEBERWACHUNGEN; }
    int pWahl() const { return PWahl; }
    int gWahl() const { return GWahl; }
    int gz() const { return GZ; }
    bool alleGleich() const { return AlleGleich; }

protected:
    void FormShow() override;

private:
    void SetCaption();
    void SetGruppe();
    void SetFreigaben();
    void SpeedButtonClick(int g);
    void TabPChange(int index);
    void CBDefektRotClick(QCheckBox* box);
    void CBDefektFarbeClick(QCheckBox* box, QCheckBox* aus);
    void RadioButtonJaClick();
    void RadioButtonNeinClick();
    void RadioButtonJaEnter();
    bool WarnBlind(QCheckBox* box);
    void CopyBlind();
    void RestoreBWahl();
    void ShowBlind();
    // A box set by the program runs its click rules when its state changes, as a click does.
    void setzeMitKlick(QCheckBox* box, bool an);

    UEBER_TYP Temp_UEBERWACHUNGEN = {};
    bool InitFertig = false;
    int PWahl = 0;
    int GWahl = 0;
    int GWahlVor = 0;
    int GZ = 12;
    bool AlleGleich = false;
    bool RadioJa = false;
    bool MRadioButtonJa = false;
    bool MRadioButtonNein = true;
    bool m_laden = false;

    QTabBar* TabP = nullptr;
    QToolButton* SpeedButtonGrp[24] = {};
    QPlainTextEdit* MemoBezeichnung = nullptr;
    QCheckBox* CBRotK1 = nullptr;
    QCheckBox* CBGelbK1 = nullptr;
    QCheckBox* CBGruenK1 = nullptr;
    QRadioButton* RadioButtonJa = nullptr;
    QRadioButton* RadioButtonNein = nullptr;
    QLabel* LabelBlind1 = nullptr;
    QLabel* LabelBlind2 = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QPushButton* ButtonClear = nullptr;
    QPushButton* ButtonKopier = nullptr;
};

extern TFormUeberwachungKSL12* FormUeberwachungKSL12;
