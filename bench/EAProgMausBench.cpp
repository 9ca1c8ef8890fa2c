// One drag step of a green in the interval editor with the flowing display: the pointer
// movement with its preview check, the intergreen test of 32 conflicting groups and the
// refresh tick that paints the rows from the drag copy, against the plain repaint of the
// same 32 rows. The benchmark reports the ratio and the step's own time.

#include "common/AppGlobals.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/SwitchPrograms.h"
#include "switchprograms/Varianten.h"

#include "BenchClock.h"
#include "OffscreenBenchMain.h"

#include <QApplication>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace {

// Program 1 of 240 s with 32 groups, every pair conflicting with 4 s; group 1 free.
void daten()
{
    std::memset(EP_P, 0, sizeof EP_P);
    std::memset(SigGrpStamm, 0, sizeof SigGrpStamm);
    std::memset(ZWI, 0, sizeof ZWI);
    std::memset(GRV, 0, sizeof GRV);
    std::memset(AD.ProgDa, 0, sizeof AD.ProgDa);
    AD.ProgDa[0] = 1;
    AD.phasenzahl = 32;
    AGD.ATyp = ATypNurPlanung;
    AGD.EineZwMaske = 0;
    GrpFliessend = 1;
    EAP_TYP& P = EP_P[0];
    P.Dauer = 240;
    for (int g = 1; g < 32; ++g) {
        P.RotV[g] = 0;
        P.RotB[g] = 100 + g;
        P.RGeV[g] = 100 + g;
        P.RGeB[g] = 101 + g;
        P.GruenV[g] = 101 + g;
        P.GruenB[g] = 200;
        P.GelbV[g] = 200;
        P.GelbB[g] = 203;
    }
    for (int e = 0; e < 32; ++e) {
        for (int r = 0; r < 32; ++r)
            ZWI[0][e][r] = e == r ? 0 : 4;
    }
}

void BM_DragStepAgainstPlainRowRepaint(benchmark::State& state)
{
    daten();
    auto form = std::make_unique<TFormEinProg>();
    form->SetPlanTyp(101);
    form->show();
    const TEAProgBild& b = form->Bild;
    const int y = 3 * b.FZAbst + b.FDick / 4 + b.FZAbst + 2; // upper half of row 1
    const auto x = [&b](int s) { return 5 * b.FZAbst + b.XOffset + s * b.FPpS; };
    form->SGruen->click();
    form->ImageMouseMove(x(10), y);
    form->ImageMouseDown(Qt::LeftButton, x(10), y);
    double dragTime = 0;
    double plainTime = 0;
    int s = 50;
    for (auto _ : state) {
        s = s == 50 ? 51 : 50;
        {
            const double t = threadCpuSeconds();
            form->ImageMouseMove(x(s), y);
            form->TimerRefreshTimer();
            dragTime += cpuSecondsSince(t);
        }
        {
            const double t = threadCpuSeconds();
            form->Bild.VergissZeilen();
            form->FZeilen(&form->PWork);
            plainTime += cpuSecondsSince(t);
        }
    }
    if (form->PWork.GruenB[0] != s)
        state.SkipWithError("the drag did not follow the pointer");
    state.counters["ratio"] = dragTime / plainTime;
    state.counters["step_ms"] = 1000.0 * dragTime / double(state.iterations());
    form->hide();
}
BENCHMARK(BM_DragStepAgainstPlainRowRepaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks<QApplication>(argc, argv);
}
