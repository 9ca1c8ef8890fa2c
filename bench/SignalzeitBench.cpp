// The whole data set check of a maximal data set (12 programs, 32 groups, every pair
// conflicting, six program-change points), every test included (the intergreen and overlap
// tests of the plans and the switch programs, the plan checks, the data-set-wide checks),
// against B: one light per program, group and second. The benchmark reports the ratio and
// the check's time.

#include "checks/ErrorList.h"
#include "checks/PruefeAlles.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/RecordImage.h"
#include "model/SignalPrograms.h"
#include "model/SwitchPrograms.h"
#include "plan/Licht.h"
#include "BenchClock.h"
#include "LichtBaseline.h"
#include "MaximalerDatensatz.h"

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

void BM_PruefeAllesAgainstLicht(benchmark::State& state)
{
    maximalerDatensatz();
    TFehlerListe list;
    double pruefen = 0;
    double lichter = 0;
    long summe = 0;
    for (auto _ : state) {
        double t = threadCpuSeconds();
        PruefeAlles(list, nullptr);
        pruefen += threadCpuSeconds() - t;
        t = threadCpuSeconds();
        summe += lichterAllerProgramme(kUmlauf);
        lichter += threadCpuSeconds() - t;
    }
    benchmark::DoNotOptimize(summe);
    state.counters["lines"] = double(list.lines().size());
    state.counters["pruefe_ms"] = 1000 * pruefen / double(state.iterations());
    state.counters["licht_B_ms"] = 1000 * lichter / double(state.iterations());
    state.counters["ratio"] = pruefen / lichter;
}

BENCHMARK(BM_PruefeAllesAgainstLicht)->Unit(benchmark::kMillisecond);

} // namespace
