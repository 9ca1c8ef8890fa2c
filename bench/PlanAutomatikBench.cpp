// The automatic cycle of 32 mutually conflicting groups against the intergreen tests it
// runs: the seconds of the whole cycle against the seconds spent in its own tests, each
// test timed where it runs (most run while a group is placed, with the cycle at 999 and
// fewer greens than at the end). The benchmark reports the ratio, and for comparison the
// number of tests times one test of the finished program at its final cycle.

#include "BenchClock.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/RecordImage.h"
#include "model/SignalPrograms.h"
#include "plan/IntergreenTest.h"
#include "plan/PlanAutomatik.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_CreateUmlaufAgainstItsTests(benchmark::State& state)
{
    RecordImage::zero(PD[0]);
    RecordImage::zero(ZWI);
    RecordImage::zero(GRV);
    RecordImage::zero(SigGrpStamm);
    AGD.ATyp = ATypNurPlanung;
    AGD.EineZwMaske = 0;
    AD.phasenzahl = 32;
    for (int g = 0; g < 32; ++g) {
        SigGrpStamm[g].RG = 1;
        SigGrpStamm[g].Ge = 3;
        SigGrpStamm[g].MinGr = 4;
        for (int h = 0; h < 32; ++h) {
            if (g != h)
                ZWI[0][g][h] = 2 + (g + h) % 3;
        }
    }
    auto zwi = std::make_unique<TIntergreenTest>();
    TAutoUmlauf automatik(*zwi);
    automatik.Uhr = threadCpuSeconds;
    PD_TYP& P = PD[0];
    P.umlaufzeit = 90;

    double umlaufZeit = 0;
    double testZeit = 0;
    double kurzZeit = 0;
    for (auto _ : state) {
        automatik.Pruefungen = 0;
        automatik.PruefSekunden = 0;
        auto t = threadCpuSeconds();
        automatik.CreateUmlauf(&P, 0, 1);
        umlaufZeit += cpuSecondsSince(t);
        testZeit += automatik.PruefSekunden;
        const int64_t n = automatik.Pruefungen;
        t = threadCpuSeconds();
        for (int64_t i = 0; i < n; ++i)
            benchmark::DoNotOptimize(zwi->TestZwischenZeiten1G(&P, 0));
        kurzZeit += cpuSecondsSince(t);
        state.counters["tests"] = double(n);
        state.counters["cycle"] = P.umlaufzeit;
    }
    state.counters["ratio"] = umlaufZeit / testZeit;
    state.counters["ratioFinalCycle"] = umlaufZeit / kurzZeit;
}
BENCHMARK(BM_CreateUmlaufAgainstItsTests)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
