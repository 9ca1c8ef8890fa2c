#pragma once
// "Signalzeitenplanautomatik": a yes/no matrix of 32 by 32 groups for each released signal
// program, every cell set on its own (no mirror, no fixed diagonal), in the interlock
// editor's window.

#include "inputs/GrVer.h"

class TFormPha_Aut : public TFormGrVer {
    Q_OBJECT
public:
    TFormPha_Aut();

    void ClearPha(int p);
    bool zelle(int p, int c, int r) const { return TempPHA_AUT[p][c - 1][r - 1]; }

    static bool WasDa(int P);
    void Drucken(IPrinter& P, int Prog);

protected:
    void FormInit() override;
    void ClearKnopf() override;
    void OkKnopf() override;
    void Wechsel() override;
    void PChange() override;
    void DoCopy() override;
    void ZeichneZelle(QPainter& painter, int ACol, int ARow, const QRect& Rect, TDrawGrid::CellState State) override;
    QString AuswahlTitel(int ACol, int ARow) const override;

private:
    bool darfWechseln() const override { return true; }

    bool TempPHA_AUT[12][32][32] = {};
};

extern TFormPha_Aut* FormPha_Aut;
