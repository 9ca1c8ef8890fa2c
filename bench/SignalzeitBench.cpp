// The whole data set check of a maximal data set (12 programs, 32 groups, every pair
// conflicting, six program-change points), every test included (the intergreen and overlap
// tests of the plans and the switch programs, the plan checks, the data-set-wide checks),
// against B: one light per program, group and second. The benchmark reports the ratio and
// the check's time. With KV_SIGNALZEIT_ZEILEN naming a file, the benchmark writes the findings
// there, one line each with its colour and size, so that two builds can be compared text for
// text.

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

#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdlib>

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
    if (const char* datei = std::getenv("KV_SIGNALZEIT_ZEILEN")) {
        QFile f(QString::fromLocal8Bit(datei));
        if (f.open(QIODevice::WriteOnly)) {
            for (const ErrorListLine& zeile : list.lines())
                f.write(zeile.text.toUtf8() + '\t' + QByteArray::number(zeile.colour, 16) + '\t'
                        + QByteArray::number(zeile.size) + '\n');
        }
    }
    state.counters["lines"] = double(list.lines().size());
    state.counters["pruefe_ms"] = 1000 * pruefen / double(state.iterations());
    state.counters["licht_B_ms"] = 1000 * lichter / double(state.iterations());
    state.counters["ratio"] = pruefen / lichter;
}

BENCHMARK(BM_PruefeAllesAgainstLicht)->Unit(benchmark::kMillisecond);

} // namespace
