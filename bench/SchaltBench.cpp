// The weekly switching points and the controller-wide functions:
// - a full repaint of the switching-point grid (all 70 data cells filled) against a plain
//   QPainter loop that fills and writes the same cells into an image of the same size;
// - one 25 ms tick of the controller-wide functions editor against a plain loop reading the
//   same control states, with the paint events counted while nothing changes (must be 0) and
//   the tick's share of its 25 ms period.
// Each reports its time and the ratio to its baseline measured in the same run.

#include "common/AppGlobals.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/TimeSwitching.h"
#include "text/Texts.h"
#include "timeswitching/Anlagenfunktionen.h"
#include "timeswitching/Schalt.h"
#include "widgets/DrawGrid.h"

#include "support/PaintCounter.h"

#include "BenchClock.h"
#include "GridRepaintBaseline.h"
#include "OffscreenBenchMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_SwitchingPointGridRepaint(benchmark::State& state)
{
    DefSchalt();
    for (int p = 0; p < 10; ++p) {
        for (int d = 0; d < 7; ++d)
            SCHALT.Punkt[p][d][0] = 60 + 7 * p + 97 * d;
    }
    for (int p = 0; p < 12; ++p)
        AD.ProgDa[p] = 1;
    TFormSchalt form;
    form.show();
    auto* grid = form.findChild<TDrawGrid*>(QStringLiteral("Grid"));
    measureGridRepaint(state, grid,
                       {QStringLiteral("Schaltpunkt 1"), QStringLiteral("06:00"),
                        [](int c, int r) { return r == 0 || c == 0; }, 19});
}
BENCHMARK(BM_SwitchingPointGridRepaint)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_ControllerFunctionsTick(benchmark::State& state)
{
    DefAD();
    AGD.ATyp = ATypKSL48;
    AGD.KSLVersion = 99;
    InitWar = true;
    TFormAnlagenfunktionen form;
    form.useInjectedTicks();
    form.show();
    QApplication::processEvents();
    kvtest::PaintCounter counter(&form);
    auto* inv1 = form.findChild<QCheckBox*>(QStringLiteral("CBSynInv1"));
    auto* inv2 = form.findChild<QCheckBox*>(QStringLiteral("CBSynInv2"));
    auto* abfall1 = form.findChild<QCheckBox*>(QStringLiteral("CBAbfall1"));
    auto* aus = form.findChild<QCheckBox*>(QStringLiteral("CBAus"));

    double tickTime = 0, plainTime = 0;
    int gelesen = 0;
    for (auto _ : state) {
        double t = threadCpuSeconds();
        form.TimerFormTimer();
        tickTime += threadCpuSeconds() - t;
        t = threadCpuSeconds();
        // The same reads without the comparisons and the guard.
        gelesen += inv1->isChecked() + inv2->isChecked() + aus->isChecked();
        gelesen += abfall1->text() == LoadStr(inv1->isChecked() ? 2608 : 2609);
        plainTime += threadCpuSeconds() - t;
    }
    QApplication::processEvents();
    benchmark::DoNotOptimize(gelesen);
    const double msPerTick = 1000.0 * tickTime / double(state.iterations());
    state.counters["ms_per_tick"] = msPerTick;
    state.counters["share_of_period"] = msPerTick / 25.0;
    state.counters["ratio"] = tickTime / plainTime;
    state.counters["paints"] = counter.paints;
    state.counters["changes"] = form.tickAenderungen();
}
BENCHMARK(BM_ControllerFunctionsTick)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks<QApplication>(argc, argv);
}
