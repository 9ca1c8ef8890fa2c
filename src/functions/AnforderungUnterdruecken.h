#pragma once
// "Anforderungen unterdrücken": per released program, the detector inputs that start the
// suppression of demands, the groups whose demands it suppresses, the inputs that end it, its
// self-deactivation and lock time; for every program the cycle second of deactivation. Edits
// a copy of the extension record, stored at OK only; the printout reads what is stored.

#include "dialogs/EditorForm.h"
#include "dialogs/EditorOpeners.h"
#include "functions/FunktionsDruck.h"
#include "model/ProgrammwechselAufAnforderungData.h"

class IPrinter;
class QPushButton;
class TDigitField;
class TFlagGrid;
class TTabSperre;

class TFormAnforderungUnterdruecken : public TEditorForm, public EditorOpeners::IDataPresence {
    Q_OBJECT
public:
    TFormAnforderungUnterdruecken();

    // Whether the stored record holds any entry at all, whatever its value.
    bool GetChanged();
    bool DatenVorhanden() override { return GetChanged(); }

    void SetKopieen(bool C, int Z) { m_druck.SetKopieen(C, Z); }
    // Both pages of the stored record, never the open edit.
    void Drucken(IPrinter& P);

    void ButtonKopierClick();
    void ButtonClearClick();
    void ButtonOkClick() override;
    void ButtonAbbruchClick();

    // The working copy, for tests.
    AnforderungUnterdrueckenData& daten() { return dbData; }
    int pWahl() const { return PWahl; }

protected:
    void FormShow() override;

private:
    void SetData();
    void PutData();
    void SetCaption();
    void SetFreigaben();
    void TabPChange(int index);
    void Wechsel(int grid);
    BoolVector& zeile(int grid, int p);
    void KopiereDaten(int vonProg, int nachProg);
    void ProgClear(int prog);
    void DruckenSeite1(IPrinter& P);
    void DruckenSeite2(IPrinter& P);

    AnforderungUnterdrueckenData dbData;
    AnforderungUnterdrueckenData dbDataDrucken;
    TFunktionsDruck m_druck;
    int GWahl = 0;
    int PWahl = 0;
    int MaxGrp = 0;
    int MaxProg = 0;
    bool m_fuellen = false;
    // The grid of the last mouse press; toggling follows whether that press lay on an
    // editable cell, also across showings.
    TFlagGrid* m_letzterDruck = nullptr;

    TTabSperre* TabP = nullptr;
    TFlagGrid* Grid[3] = {};
    TDigitField* MemoAutomatischDeaktivieren = nullptr;
    TDigitField* MemoSperrzeit = nullptr;
    TDigitField* Prog[12] = {};
    QPushButton* ButtonKopier = nullptr;
    QPushButton* ButtonClear = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QPushButton* ButtonOk = nullptr;
};

extern TFormAnforderungUnterdruecken* FormAnforderungUnterdruecken;
