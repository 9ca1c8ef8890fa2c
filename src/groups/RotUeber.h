#pragma once
// "Rotüberwachungen": per signal group 1 to 24 and program 1 to 6, whether the controller
// monitors the group's red lamp while the program runs (RotUeber). Works on a copy of the
// whole matrix, written back at "Ok" only, cells beyond the controller's limits included.

#include "dialogs/EditorForm.h"

#include <QRect>

#include <cstdint>

class IPrinter;
class QFrame;
class QPushButton;
class TFlagGrid;

class TFormRotUeber : public TEditorForm {
    Q_OBJECT
public:
    TFormRotUeber();

    void SetKopieen(int Z) { Kopieen = Z == 0 ? 1 : Z; }
    // The stored matrix, never the open edit, one page per copy into the started job.
    void Drucken(IPrinter& P);

    void ButtonOkClick() override;
    void ButtonAbbruchClick();
    void ButtonClearClick();
    // Toggles the selected cell.
    void Wechsel();

    TFlagGrid* grid() const { return Grid; }
    int32_t temp(int g, int p) const { return TempRotUeber[g][p]; }
    int maxGrp() const { return MaxGrp; }
    int maxProg() const { return MaxProg; }

protected:
    void FormShow() override;
    void FormHide() override;

private:
    void zeigeAuswahl(int col, int row);

    int32_t TempRotUeber[24][6] = {};
    int MaxGrp = 0;
    int MaxProg = 0;
    int Kopieen = 1;
    QRect Rechteck1;

    TFlagGrid* Grid = nullptr;
    QFrame* Bevel1 = nullptr;
    QPushButton* ButtonClear = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QPushButton* ButtonOk = nullptr;
};

extern TFormRotUeber* FormRotUeber;
