#pragma once
// "Max. Grünzeiten Tabelle": the longest green per signal group (columns) and program (rows),
// typed digit by digit or stepped, within 240 s, or 999 s for the types with twelve
// programs. Cells beyond the planned type's groups and programs are crossed out and keep
// their stored values. Works on a copy of GRMAX, written back at OK only.

#include "dialogs/EditorForm.h"

#include <QRect>

#include <cstdint>

class IPrinter;
class QLabel;
class QPainter;
class QPlainTextEdit;
class QPushButton;
class TDrawGrid;
class TUpDown;

class TFormGrMax : public TEditorForm {
    Q_OBJECT
public:
    TFormGrMax();

    void SetKopieen(int Z) { Kopieen = Z == 0 ? 1 : Z; }
    // The stored table, whatever the open edit holds.
    void Drucken(IPrinter& P);

    void ButtonOkClick() override;
    void ButtonAbbruchClick();
    void ButtonClearClick();

    int limit() const;
    int32_t temp(int g, int p) const { return TempGRMAX[g][p]; }
    TDrawGrid* grid() const { return Grid; }
    // One cell painted as the grid paints it, for the benchmark and the screenshot.
    void GridDrawCell(QPainter& painter, int col, int row, const QRect& rect, bool focused) const;

protected:
    void FormShow() override;
    void FormHide() override;
    void FormCloseQuery(bool& CanClose) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool imTyp(int col, int row) const;
    // The check of the last selected cell against the limit; false when it is above.
    bool PruefeGrenze();
    void Fehler(bool zeigen);
    void Zeige();
    void GridKey(QKeyEvent* event);
    int32_t& wert();

    int32_t TempGRMAX[32][12] = {};
    int MaxGrp = 0;
    int MaxProg = 0;
    bool NeuSelect = true;
    int ColMerk = 1;
    int RowMerk = 1;
    int32_t Temp = 0;
    bool WasDrin = false;
    bool m_zurueck = false;
    int Kopieen = 1;
    QRect Rechteck1;

    TDrawGrid* Grid = nullptr;
    QPlainTextEdit* MemoWert = nullptr;
    TUpDown* UpDownWert = nullptr;
    QLabel* LabelFehler = nullptr;
    QPushButton* ButtonClear = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QPushButton* ButtonOk = nullptr;
};

extern TFormGrMax* FormGrMax;
