#pragma once
// "Dehnung vorzeitig beenden": per released program, the detector inputs that start and end
// the early end of green extension, the groups whose extension ends, up to eight hold points
// with their run-on times and the self-deactivation; for every program the cycle second of
// deactivation. Works on copies of all 12 records, written back at OK only.

#include "dialogs/EditorForm.h"
#include "functions/DvAbDruck.h"
#include "model/DetectorRecords.h"

class IPrinter;
class QPushButton;
class QRadioButton;
class TDigitField;
class TFlagGrid;
class TTabSperre;

class TFormDvAb : public TEditorForm {
    Q_OBJECT
public:
    TFormDvAb();

    void ButtonKopierClick();
    void ButtonClearClick();
    void ButtonOkClick() override;
    void ButtonAbbruchClick();

    void SetKopieen(bool C, int Z) { m_druck.SetKopieen(C, Z); }
    // Both pages of the stored records, never the open edit.
    void Drucken(IPrinter& P) { m_druck.Drucken(P); }

    // The working copies, for tests.
    const DEHNVB_TYP& temp(int p) const { return Temp_DVB[p]; }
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
    bool GetWert(int GW, int Gruppe) const;
    bool altesGeraet() const;

    TDvAbDruck m_druck;

    DEHNVB_TYP Temp_DVB[12] = {};
    int PWahl = 0;
    int GWahl = 0;
    int MaxGrp = 0;
    int MaxProg = 0;
    bool InitFertig = false;
    bool m_fuellen = false;

    TTabSperre* TabP = nullptr;
    TFlagGrid* Grid[3] = {};
    TDigitField* Halt[8] = {};
    TDigitField* Nach[8] = {};
    TDigitField* Prog[12] = {};
    TDigitField* Deakt = nullptr;
    QRadioButton* RadioButtonZSH = nullptr;
    QRadioButton* RadioButtonZSA = nullptr;
    QPushButton* ButtonKopier = nullptr;
    QPushButton* ButtonClear = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QPushButton* ButtonOk = nullptr;
};

extern TFormDvAb* FormDvAb;
