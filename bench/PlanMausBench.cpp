// One drag step of a green in the plan editor with the flowing display: the pointer
// movement with its trial, the full intergreen test of 32 conflicting groups over a 240 s
// cycle and the refresh tick that paints the changed row, against a bare intergreen test
// plus the paint of that one row. The benchmark reports the ratio.

#include "common/AppGlobals.h"
#include "model/GeneralData.h"
#include "model/GroupMatrices.h"
#include "model/RecordImage.h"
#include "model/SignalPrograms.h"
#include "printing/Canvas.h"
#include "timeplans/FormGrafik.h"

#include "BenchClock.h"
#include "OffscreenBenchMain.h"
#include "PlanBenchData.h"

#include <QApplication>
#include <QPainter>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Program 1 with 32 groups, every pair conflicting, and row 1 free for drawing.
void daten()
{
    RecordImage::zero(PD);
    RecordImage::zero(SigGrpStamm);
    RecordImage::zero(ZWI);
    RecordImage::zero(GRV);
    for (STAMM_TYP& s : SigGrpStamm)
        RecordImage::blanks(s.Bezeichnung);
    RecordImage::blanks(PROGBEZ);
    std::fill(std::begin(AD.ProgDa), std::end(AD.ProgDa), 0);
    AD.ProgDa[0] = 1;
    AD.phasenzahl = 32;
    AGD.ATyp = 10;
    AGD.EineZwMaske = 0;
    ZeitenEinPhasen = 1;
    AutoFuell = 1;
    GrpFliessend = 1;
    planGruppen(PD[0], 0);
    PD[0].lfnummer = 1;
    for (int g = 0; g < 32; ++g)
        SigGrpStamm[g].MinGr = 5;
    PD[0].gruenvon1[0] = PD[0].gruenbis1[0] = PD[0].gruenvon2[0] = PD[0].gruenbis2[0] = 0;
    PD[0].gelbblinkv1[0] = PD[0].gelbblinkb1[0] = PD[0].gelbdauerv1[0] = PD[0].gelbdauerb1[0] = 0;
    for (int e = 0; e < 32; ++e) {
        for (int r = 0; r < 32; ++r)
            ZWI[0][e][r] = e == r ? 0 : 4;
    }
}

void BM_DragStepAgainstBareTestAndRow(benchmark::State& state)
{
    daten();
    auto form = std::make_unique<TFormGrafik>();
    form->show();
    const TPlanEditorEinblick e = form->einblick();
    TPlanBild& b = e.ansicht.Bild;
    const int y = 3 * b.FZAbst + b.FDick / 4 + b.FZAbst + 2; // upper half of row 1
    const auto x = [&b](int s) { return b.x0() + s * b.FPpS; };
    form->werkzeug("SGruen")->click();
    form->ImageMouseMove(x(10), y);
    form->ImageMouseDown(Qt::LeftButton, x(10), y);

    PD_TYP bare = e.schwebend.PWork;
    double dragTime = 0;
    double bareTime = 0;
    int s = 50;
    for (auto _ : state) {
        s = s == 50 ? 51 : 50;
        {
            auto t = threadCpuSeconds();
            form->ImageMouseMove(x(s), y);
            form->TimerRefreshTimer();
            dragTime += cpuSecondsSince(t);
        }
        {
            bare.gruenvon1[0] = 10;
            bare.gruenbis1[0] = s;
            auto t = threadCpuSeconds();
            benchmark::DoNotOptimize(e.programm.Zwi.TestZwischenZeiten(&bare, 0));
            QPainter painter(&e.ansicht.Image.Picture);
            TPainterCanvas canvas(painter);
            b.Canvas = &canvas;
            b.FGruppeSoll(&bare, 1);
            b.Canvas = nullptr;
            painter.end();
            bareTime += cpuSecondsSince(t);
        }
    }
    if (e.schwebend.PWork.gruenbis1[0] != s)
        state.SkipWithError("the drag did not follow the pointer");
    state.counters["ratio"] = dragTime / bareTime;
}
BENCHMARK(BM_DragStepAgainstBareTestAndRow)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks<QApplication>(argc, argv);
}
