#pragma once
// "Programmwechsel auf Anforderung" outside the VTR family: for each of the twelve programs
// the detector inputs that demand a change to another program and those that log the demand
// off, the release and log-off seconds, the target program and, from the 7.2x firmware of
// the 48 family on, a log-off after a time and a demand lock. Edits copies of PWD and of the
// extension record, written back whole at OK. Also prints the stored records.

#include "dialogs/EditorForm.h"
#include "model/ProgramChangeRecords.h"
#include "model/ProgrammwechselAufAnforderungData.h"

class IPrinter;
class QComboBox;
class QLabel;
class QPushButton;
class TDigitField;
class TFlagGrid;

class TFormPwD : public TEditorForm {
    Q_OBJECT
public:
    TFormPwD();

    void SetKopieen(int Z) { Kopieen = Z == 0 ? 1 : Z; }
    // One page per copy of the stored records, never the open edit.
    void Drucken(IPrinter& P);

    void ButtonOkClick() override;
    void ButtonAbbruchClick();
    void ButtonClearClick();

    // The target program (1..12) the list of program p shows; 0 for "Keines".
    int GetPZiel(int p) const;
    // The check of a second of program p: the value or a negative code; TEingabe also tells.
    static int TEingabeOM(const QString& text, int bis);
    static int TEingabe(const QString& text, int bis);

    // The working copies, for tests.
    const PW_TYP& temp() const { return TempPwD; }
    const ProgrammwechselAufAnforderungData& tempErweitert() const { return programmwechselAufAnforderungData; }

protected:
    void FormShow() override;
    void FormHide() override;

private:
    void SetItems();
    void SetLimit();
    void SetData();
    void PutData();
    void SetFreigaben();
    // Program p's fields and list may be edited: released, and its target too.
    bool frei(int p) const;
    void SetCaption(int spalte);
    // Tells the first entry in error and gives it the focus; false when there is none.
    bool falscheEingabeMelden();
    // Draws row Z of both tables.
    void PZeile(IPrinter& P, int Z, const PW_TYP& d);
    void Settings(IPrinter& P);

    PW_TYP TempPwD = {};
    ProgrammwechselAufAnforderungData programmwechselAufAnforderungData;
    int MaxGrp = 24;
    int MaxProg = 12;
    bool Fuellen = false;

    TFlagGrid* GridAnf = nullptr;
    TFlagGrid* GridAb = nullptr;
    TDigitField* MemoP[12] = {};
    QComboBox* ComboBoxP[12] = {};
    TDigitField* MemoSek[12] = {};
    TDigitField* MemoZeit[12] = {};
    TDigitField* MemoAnforderungssperre = nullptr;
    QLabel* LabelWechselNach = nullptr;
    QPushButton* ButtonClear = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QPushButton* ButtonOk = nullptr;

    // Printing.
    int Kopieen = 1;
    int PRand = 0, PStartX = 0, PStartY = 0;
    int LRand = 0, RRand = 0, Y = 0, YOff = 0, H = 0, B = 0, B1S = 0, BS = 0, HS = 0;
    int SCount = 25, ZCount = 13;
};

extern TFormPwD* FormPwD;
