// The plan editor's hint check over 12 programs of 32 groups and a 999 s cycle with every
// kind of special point set, against B: one light per program, group and second. The
// benchmark reports the ratio.

#include "checks/ErrorList.h"
#include "checks/PlanBefunde.h"
#include "common/AppGlobals.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/RecordImage.h"
#include "model/SignalPrograms.h"
#include "plan/Licht.h"
#include "BenchClock.h"
#include "LichtBaseline.h"

#include <benchmark/benchmark.h>

namespace {

// Fills the global records once, then runs the hint check and the light computation one after the
// other in each iteration. Both passes work on the same data set in the same thread, and their
// thread CPU seconds are summed apart, so the ratio compares equal numbers of passes. The data has
// to be in place before the loop, because the check is handed the global PD itself.
constexpr int kUmlauf = 999;

void vollerDatensatz()
{
    RecordImage::zero(PD);
    AGD.ATyp = ATypKSL48;
    AGD.KSLVersion = 40;
    AD.phasenzahl = 32;
    FPruefung = 0;
    for (int g = 0; g < 32; ++g) {
        AD.GrpAktiv[g] = 1;
        SigGrpStamm[g].RG = 2;
        SigGrpStamm[g].Ge = 3;
        SigGrpStamm[g].MinGr = 8;
        SigGrpStamm[g].KFBP = g % 2; // vehicles and pedestrians alternate
    }
    for (int p = 0; p < 12; ++p) {
        AD.ProgDa[p] = 1;
        PD_TYP& P = PD[p];
        P.umlaufzeit = kUmlauf;
        P.anforderzeit1 = 100 + p;
        P.anforderzeit2 = 600 + p;
        P.syncv1 = 101 + p;
        P.syncv2 = 601 + p;
        P.weiterzeit1 = 5;
        P.weiterzeit2 = 5;
        for (int g = 0; g < 32; ++g) {
            // The remainder is at most 798, so von runs from 2 to 800 and the latest offset below,
            // von + 130, ends at 930: no point wraps past the cycle of 999. For g = 1 and p = 2
            // the remainder is 43, von is 45 and the greens are 45 to 86 and 145 to 175.
            const int von = 2 + (g * 29 + p * 7) % (kUmlauf - 200);
            P.gruenvon1[g] = von;
            P.gruenbis1[g] = von + 40 + g % 5;
            P.gruenvon2[g] = von + 100;
            P.gruenbis2[g] = von + 130;
            P.Dehnpunkt[0][g] = von + 10;
            P.Dehnpunkt[1][g] = von + 110;
            P.wartepunkt[g] = von + 42;
            P.Ziel1[g] = von + 20;
            P.Ziel2[g] = von + 120;
            P.AbfrageAnf1[g] = von + 5;
            P.AbfrageAnf2[g] = von + 105;
        }
    }
}

void BM_CheckDSWAgainstLicht(benchmark::State& state)
{
    vollerDatensatz();
    TFehlerListe list;
    TPlanBefunde befunde;
    double pruefen = 0;
    double lichter = 0;
    long summe = 0;
    int hinweise = 0;
    for (auto _ : state) {
        double t = threadCpuSeconds();
        hinweise = befunde.CheckDSW(list, PD, nullptr);
        pruefen += threadCpuSeconds() - t;
        t = threadCpuSeconds();
        summe += lichterAllerProgramme(kUmlauf);
        lichter += threadCpuSeconds() - t;
    }
    // Using the sum after the loop keeps the compiler from dropping the light computation as
    // unused work.
    benchmark::DoNotOptimize(summe);
    state.counters["hinweise"] = hinweise;
    state.counters["checkdsw_ms"] = 1000 * pruefen / double(state.iterations());
    state.counters["licht_B_ms"] = 1000 * lichter / double(state.iterations());
    state.counters["ratio"] = pruefen / lichter;
}

BENCHMARK(BM_CheckDSWAgainstLicht)->Unit(benchmark::kMillisecond);

} // namespace
