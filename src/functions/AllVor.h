#pragma once
// "Allrot / Vorrangschaltung": per released program, the detector inputs that start and end
// the all-red or jump function, its cycle seconds, the self-deactivation, the options after
// the function and the demand lock. Works on copies of all 12 records and the stored demand
// lock, written back at OK only.

#include "dialogs/EditorForm.h"
#include "functions/FunktionsDruck.h"
#include "model/DetectorRecords.h"
#include "model/ProgrammwechselAufAnforderungData.h"

class IPrinter;
class QCheckBox;
class QPushButton;
class QRadioButton;
class TDigitField;
class TFlagGrid;
class TTabSperre;

class TFormAllVor : public TEditorForm {
    Q_OBJECT
public:
    TFormAllVor();

    void ButtonKopierClick();
    void ButtonClearClick();
    void ButtonOkClick() override;
    void ButtonAbbruchClick();

    void SetKopieen(bool C, int Z) { m_druck.SetKopieen(C, Z); }
    // Both pages of the stored data, never the open edit, every copy into the started job.
    void Drucken(IPrinter& P);

    // The working copies, for tests.
    const ALLVOR_TYP& temp(int p) const { return Temp_ALLVOR[p]; }
    int sperre(int p) const { return const_cast<IntVector&>(m_Daten.Anforderungssperre)[p]; }
    int pWahl() const { return PWahl; }

protected:
    void FormShow() override;
    void FormHide() override;

private:
    void SetData();
    void PutData();
    void SetCaption();
    void SetLimit();
    void SetFreigaben();
    void TabPChange(int index);
    void ProgClear(int P);
    bool sperreFrei() const;
    bool GetWert(int GW, int Gruppe) const;
    void DruckenSeite1(IPrinter& P, const EAllRotVorrangschaltungData& gespeichert);
    void DruckenSeite2(IPrinter& P);

    TFunktionsDruck m_druck;

    ALLVOR_TYP Temp_ALLVOR[12] = {};
    EAllRotVorrangschaltungData m_Daten;
    int PWahl = 0;
    int GWahl = 0;
    int MaxGrp = 0;
    int MaxProg = 0;
    bool InitFertig = false;
    bool m_fuellen = false;
    bool m_sperreFrei = false;

    TTabSperre* TabP = nullptr;
    TFlagGrid* GridAkt = nullptr;
    TFlagGrid* GridDeAkt = nullptr;
    QRadioButton* RadioButtonAllrot = nullptr;
    QRadioButton* RadioButtonSpring = nullptr;
    TDigitField* WeiterInSek = nullptr;
    TDigitField* InSek = nullptr;
    TDigitField* InHalte = nullptr;
    TDigitField* Deakt = nullptr;
    TDigitField* Anforderungssperre = nullptr;
    QCheckBox* CBVorrang = nullptr;
    QRadioButton* RadioButtonZSAH = nullptr;
    QRadioButton* RadioButtonZSA = nullptr;
    QCheckBox* CBMelderVor = nullptr;
    QCheckBox* CBVorLoe = nullptr;
    QPushButton* ButtonKopier = nullptr;
    QPushButton* ButtonClear = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QPushButton* ButtonOk = nullptr;
};

extern TFormAllVor* FormAllVor;
