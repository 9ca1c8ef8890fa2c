// The amber-flashing test over 32 groups with 200 transition programs in the database, against
// one load of the two transition lists from the database in the same run; and the full repaint
// of the red-lamp monitoring grid against a plain painter loop over the same cells.

#include "BenchClock.h"
#include "GridRepaintBaseline.h"
#include "OffscreenBenchMain.h"

#include "checks/GruenBlinkenChecks.h"
#include "common/AppGlobals.h"
#include "dialogs/FlagGrid.h"
#include "groups/RotUeber.h"
#include "model/ControllerTypes.h"
#include "model/DataSet.h"
#include "model/Database.h"
#include "model/GeneralData.h"
#include "model/OutputRecords.h"
#include "model/QuietDataSetHost.h"
#include "model/UebergangsprogrammeData.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void BM_CheckGelbBlinkenAgainstOneLoad(benchmark::State& state)
{
    DefAlleSaetze();
    AGD.ATyp = ATypNurPlanung;
    QuietDataSetHost host;
    UebergangsprogrammeData programme;
    ZuordnungUebergangsProgData zuordnung;
    for (int n = 0; n < 200; ++n) {
        programme[n].Dauer = 30;
        zuordnung[n].Von = 1 + n % 12;
        zuordnung[n].Nach = 1 + (n + 1) % 12;
        zuordnung[n].Uebergangsprogramm = n + 1;
    }
    // Only the last program flashes, for the last group: every group reads every program.
    programme[199].BlinkenV[31] = 1;
    programme[199].BlinkenB[31] = 4;
    host.db.SaveData(&programme);
    host.db.SaveData(&zuordnung);

    double pruefZeit = 0, ladeZeit = 0;
    int gefunden = 0;
    for (auto _ : state) {
        double t = threadCpuSeconds();
        GruenBlinkenChecks::TGelbBlinkenPruefung pruefung(&host.db);
        for (int g = 0; g < 32; ++g)
            gefunden += pruefung(g) ? 1 : 0;
        pruefZeit += cpuSecondsSince(t);
        t = threadCpuSeconds();
        ZuordnungUebergangsProgData z;
        UebergangsprogrammeData p;
        host.db.LoadData(&z);
        host.db.LoadData(&p);
        benchmark::DoNotOptimize(p.records.data());
        ladeZeit += cpuSecondsSince(t);
    }
    if (gefunden != int(state.iterations()))
        std::abort();
    state.counters["check_us"] = 1e6 * pruefZeit / double(state.iterations());
    state.counters["load_us"] = 1e6 * ladeZeit / double(state.iterations());
    state.counters["ratio"] = pruefZeit / ladeZeit;
}
BENCHMARK(BM_CheckGelbBlinkenAgainstOneLoad)->Unit(benchmark::kMicrosecond)->Iterations(200);

void BM_RedLampGridRepaint(benchmark::State& state)
{
    DefAlleSaetze();
    AGD.ATyp = ATypKSL3900;
    UstNum = 2;
    DefRotUeber();
    TFormRotUeber form;
    form.show();
    measureGridRepaint(state, form.grid(),
                       {QStringLiteral("P1"), QStringLiteral("X"), [](int c, int r) { return r == 0 || c == 0; }, 6});
}
BENCHMARK(BM_RedLampGridRepaint)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks<QApplication>(argc, argv);
}
