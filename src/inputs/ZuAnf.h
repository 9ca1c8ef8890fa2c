#pragma once
// "Zuordnung Meldereingänge": for each released signal program, which group's detector input
// also acts on which other group, and each group's value on the diagonal, in the interlock
// editor's window. Printed as "Zuordnung Anfordereingänge".

#include "inputs/GrVer.h"
#include "model/DetectorRecords.h"

class TFormZuAnf : public TFormGrVer {
    Q_OBJECT
public:
    TFormZuAnf();

    void ClearMW(int p);
    const MWA_TYP& arbeitskopie(int p) const { return TempMW[p]; }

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
    void Settings(IPrinter& P);
    void PZeile(IPrinter& P, int Z);

    MWA_TYP TempMW[12] = {};
    int B1S = 0, BS = 0, HS = 0, SCount = 0, ZCount = 0;
};

extern TFormZuAnf* FormZuAnf;
