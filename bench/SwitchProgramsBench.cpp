// The intergreen test of an interval switch program, 32 groups over 999 s, beside a plain
// triple loop computing the same 32 x 32 x 4 distances in closed form; and the program check
// of 12 released programs against the 250 ms tick that runs it. Both report ratios.

#include "checks/ErrorList.h"
#include "model/GeneralData.h"
#include "model/GroupMatrices.h"
#include "model/RecordImage.h"
#include "model/SwitchPrograms.h"
#include "programs/EAProgPruefung.h"
#include "BenchClock.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>

namespace {

// Every group green once and dark once, staggered over the program.
void fill(EAP_TYP& P)
{
    RecordImage::zero(P);
    P.Dauer = 999;
    for (int g = 0; g < 32; ++g) {
        // Group 0 is green from 0 to 10 and dark from 12 to 14. Group 31 is green from 930 to 940
        // and dark from 942 to 944, so all intervals fit into the 999 s.
        P.GruenV[g] = g * 30;
        P.GruenB[g] = g * 30 + 10;
        P.AusV[g] = g * 30 + 12;
        P.AusB[g] = g * 30 + 14;
    }
}

// Seconds from bi to the start of the interval from v up to but not including b. It is 0 when bi
// lies inside, and 999 when the interval does not start later within the program; there is no wrap
// to the next run. For 30 to 40, bi = 10 gives 20, bi = 35 gives 0 and bi = 40 gives 999.
int distance(int bi, int v, int b, int dauer)
{
    if (v <= bi && bi < b)
        return 0;
    return (bi < v && v < dauer) ? v - bi : 999;
}

// For each pair, takes the shortest way from the end of x's green or dark interval to the start of
// y's. The ending group is the second index of out. With x = 0 and y = 1 the four distances are
// 20, 32, 16 and 28, so out[1][0] is 16.
int closedForm(const EAP_TYP& P, int32_t (&out)[32][32])
{
    for (int x = 0; x < 32; ++x) {
        for (int y = 0; y < 32; ++y) {
            const int z11 = distance(P.GruenB[x], P.GruenV[y], P.GruenB[y], P.Dauer);
            const int z12 = distance(P.GruenB[x], P.AusV[y], P.AusB[y], P.Dauer);
            const int z21 = distance(P.AusB[x], P.GruenV[y], P.GruenB[y], P.Dauer);
            const int z22 = distance(P.AusB[x], P.AusV[y], P.AusB[y], P.Dauer);
            out[y][x] = std::min({999, z11, z12, z21, z22});
        }
    }
    return out[1][0];
}

// Both benchmarks call this for themselves, because the records are global and either one may be
// run alone.
void setUp()
{
    RecordImage::zero(ZWI);
    RecordImage::zero(GRV);
    AD.phasenzahl = 32;
    AGD.EineZwMaske = 0;
}

void BM_TestZwischenZeitenAgainstClosedForm(benchmark::State& state)
{
    setUp();
    auto P = std::make_unique<EAP_TYP>();
    fill(*P);
    auto pruefung = std::make_unique<EAProg::TEAProgPruefung>();
    static int32_t out[32][32];
    double testTime = 0;
    double loopTime = 0;
    for (auto _ : state) {
        double t = threadCpuSeconds();
        benchmark::DoNotOptimize(pruefung->TestZwischenZeiten(P.get(), 0, 0, -1));
        testTime += threadCpuSeconds() - t;
        t = threadCpuSeconds();
        benchmark::DoNotOptimize(closedForm(*P, out));
        loopTime += threadCpuSeconds() - t;
    }
    state.counters["ratio"] = testTime / loopTime;
}
BENCHMARK(BM_TestZwischenZeitenAgainstClosedForm)->Unit(benchmark::kMicrosecond);

void BM_ProgrammCheckShareOfTick(benchmark::State& state)
{
    setUp();
    for (int p = 0; p < 12; ++p)
        AD.ProgDa[p] = 1;
    auto programme = std::make_unique<EAP_TYP[]>(12);
    for (int p = 0; p < 12; ++p)
        fill(programme[size_t(p)]);
    auto pruefung = std::make_unique<EAProg::TEAProgPruefung>();
    pruefung->PlanTyp = 102;
    double total = 0;
    long runs = 0;
    for (auto _ : state) {
        // A new list for each pass, made before the clock is read, so findings do not pile up from
        // one check to the next.
        TFehlerListe L;
        const double t = threadCpuSeconds();
        benchmark::DoNotOptimize(pruefung->ProgrammCheck(std::span<const EAP_TYP>(programme.get(), 12), L));
        total += threadCpuSeconds() - t;
        ++runs;
    }
    // The mean time of one check in seconds, divided by the tick of 0.25 s: a check of 5 ms would
    // give 0.02.
    state.counters["share_of_250ms"] = total / double(runs) / 0.25;
}
BENCHMARK(BM_ProgrammCheckShareOfTick)->Unit(benchmark::kMillisecond);

} // namespace
