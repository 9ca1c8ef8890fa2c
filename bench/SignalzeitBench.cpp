// The whole data set check of a maximal data set (12 programs, 32 groups, every pair
// conflicting, six program-change points) without the editors' own tests, against B: one
// light per program, group and second. The benchmark reports the ratio.

#include "checks/ErrorList.h"
#include "checks/PruefeAlles.h"
#include "common/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/RecordImage.h"
#include "model/SignalPrograms.h"
#include "model/SwitchPrograms.h"
#include "plan/Licht.h"
#include "BenchClock.h"
#include "LichtBaseline.h"

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

constexpr int kUmlauf = 120;

void maximalerDatensatz()
{
    RecordImage::zero(PD);
    RecordImage::zero(ZWI);
    RecordImage::zero(EP_P);
    RecordImage::zero(AP1_P);
    AGD.ATyp = ATypKSL48;
    AGD.KSLVersion = 40;
    AD.phasenzahl = 32;
    AD.StartProg = 13;
    for (int g = 0; g < 32; ++g) {
        AD.GrpAktiv[g] = 1;
        SigGrpStamm[g].RG = 1;
        SigGrpStamm[g].Ge = 3;
        SigGrpStamm[g].MinGr = 8;
        SigGrpStamm[g].KFBP = 0;
    }
    for (int p = 0; p < 12; ++p) {
        AD.ProgDa[p] = 1;
        PD_TYP& P = PD[p];
        P.lfnummer = p + 1;
        P.umlaufzeit = kUmlauf;
        for (int i = 0; i < 6; ++i)
            P.gsp[i] = 10 + 20 * i + p % 3;
        P.ezp = 5;
        P.azp = 100;
        for (int g = 0; g < 32; ++g) {
            // Short greens spread over the cycle, shifted a little from program to program.
            P.gruenvon1[g] = 2 + (g * 3 + p) % (kUmlauf - 10);
            P.gruenbis1[g] = P.gruenvon1[g] + 4;
            EP_P[p].GruenV[g] = 2;
            EP_P[p].GruenB[g] = 6;
            AP1_P[p].GruenB[g] = 3;
            for (int k = 0; k < 32; ++k)
                ZWI[p][k][g] = k == g ? 0 : 6;
        }
        EP_P[p].Dauer = 6;
        AP1_P[p].Dauer = 6;
    }
}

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
