// The whole conversion of a data set into the controller image and back, as a send and a
// read run it.

#include "model/ControllerImage.h"
#include "model/GeneralData.h"
#include "model/ImageConversion.h"
#include "model/SignalPrograms.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// Random programs 1..6 so the per-group window test does real work.
void datensatz()
{
    std::mt19937 random(1);
    std::uniform_int_distribution<int32_t> zeit(0, 120);
    for (int p = 0; p < 6; ++p) {
        for (int g = 0; g < 32; ++g) {
            PD[p].gruenvon1[g] = zeit(random);
            PD[p].gruenbis1[g] = zeit(random);
        }
    }
    AD.ProgDa[0] = 1;
}

void BM_Tools_to_Steu(benchmark::State& state)
{
    datensatz();
    for (auto _ : state) {
        Tools_to_Steu();
        benchmark::DoNotOptimize(&KSL48);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Tools_to_Steu);

void BM_Quin_to_Tools(benchmark::State& state)
{
    datensatz();
    Tools_to_Steu();
    for (auto _ : state) {
        Quin_to_Tools();
        benchmark::DoNotOptimize(&PD);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Quin_to_Tools);

void BM_AD_to_Steu(benchmark::State& state)
{
    for (auto _ : state) {
        AD_to_Steu();
        benchmark::DoNotOptimize(&ALLDAT);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_AD_to_Steu);

} // namespace
