// The intergreen test of a 999-second program in its worst case, every group with two tiny
// greens at the same second so that every walk runs almost the whole cycle, against a tight
// loop of the same number of walk steps. The benchmark reports the ratio.

#include "model/GeneralData.h"
#include "model/GroupMatrices.h"
#include "model/RecordImage.h"
#include "model/SignalPrograms.h"
#include "plan/IntergreenTest.h"
#include "BenchClock.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

namespace {

// The walk of the test without anything around it: one step, the wrap, the test for the
// entering green's start.
int walk(long steps, int umlauf, int von)
{
    int t = 2;
    int hits = 0;
    for (long i = 0; i < steps; ++i) {
        ++t;
        if (t >= umlauf)
            t = 0;
        hits += t == von;
    }
    return hits;
}

void BM_TestZwischenZeitenAgainstWalkLoop(benchmark::State& state)
{
    RecordImage::zero(PD[0]);
    RecordImage::zero(ZWI);
    RecordImage::zero(GRV);
    AD.phasenzahl = 32;
    AGD.EineZwMaske = 0;
    PD_TYP& P = PD[0];
    P.umlaufzeit = 999;
    for (int g = 0; g < 32; ++g) {
        P.gruenvon1[g] = 1;
        P.gruenbis1[g] = 2;
        P.gruenvon2[g] = 1;
        P.gruenbis2[g] = 2;
    }
    // Every ordered pair, four walks each, from second 2 round to second 1.
    const long steps = 32L * 31 * 4 * 998;
    auto test = std::make_unique<TIntergreenTest>();

    double testTime = 0;
    double loopTime = 0;
    for (auto _ : state) {
        auto t = threadCpuSeconds();
        benchmark::DoNotOptimize(test->TestZwischenZeiten(&P, 0));
        testTime += cpuSecondsSince(t);
        t = threadCpuSeconds();
        benchmark::DoNotOptimize(walk(steps, 999, 1));
        loopTime += cpuSecondsSince(t);
    }
    state.counters["ratio"] = testTime / loopTime;
    state.counters["steps"] = double(steps);
}
BENCHMARK(BM_TestZwischenZeitenAgainstWalkLoop)->Unit(benchmark::kMillisecond);

} // namespace
