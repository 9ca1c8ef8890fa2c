// One status pass over the presence tests of the output and parameter-list windows (four yes/no
// grids, five data tests, the signal heads and the 1:1 output list) against a plain scan of
// the same records, each copied out of the extension database once per pass as the tests do.

#include "BenchClock.h"
#include "OffscreenBenchMain.h"

#include "common/AppGlobals.h"
#include "groups/Signal.h"
#include "inputs/BezeichnungenParameterlisten.h"
#include "inputs/DehnzeitParameterlisten.h"
#include "inputs/MaxGruenSchaltenDehnpunkt.h"
#include "inputs/MeldereingangSetzen.h"
#include "inputs/OptionenParameterlisten.h"
#include "inputs/VerknuepfteAnfBeiGruenLoeschen.h"
#include "inputs/Zu12.h"
#include "model/ControllerTypes.h"
#include "model/DataSet.h"
#include "model/GeneralData.h"
#include "model/OutputRecords.h"
#include "model/PwDErweitertData.h"
#include "model/QuietDataSetHost.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

// Full-size parameter lists with nothing set: every test scans to the end.
void leereListen(Database& db)
{
    IntIntVector matrix;
    // Each turn appends one row of 24 zeros, giving 24 x 24 values. The same matrix is stored
    // under 1 and 2, the two numbers that plainPass reads back.
    for (int g = 0; g < 24; ++g)
        matrix.emplace_back(24, 0);
    db.SaveData(1, &matrix);
    db.SaveData(2, &matrix);
    SaveStringVector namen(24);
    db.SaveData(&namen);
}

template <typename Vector>
bool irgendeinJa(const Vector& v)
{
    // Stops at the first yes, so the full cost arises only when none is set. An empty grid gives
    // false.
    for (const auto& row : v)
        for (bool b : row)
            if (b)
                return true;
    return false;
}

bool plainPass(Database& db)
{
    bool any = false;
    MaxGruenSchaltenDehnpunktDataVector m1, m2;
    db.LoadData(&m1, 1);
    db.LoadData(&m2, 2);
    MeldereingangSetzenDataVector me;
    db.LoadData(&me);
    AnfBeiGruenLoeschenDataVector anf;
    db.LoadData(&anf);
    // The last grid counts the other way round: it is reported when it holds no yes at all. The
    // chain ends at the first true term, so all four grids are scanned only while the first three
    // hold no yes.
    any |= irgendeinJa(m1) || irgendeinJa(m2) || irgendeinJa(me) || !irgendeinJa(anf);
    SaveStringVector namen;
    db.LoadData(&namen);
    for (const QString& n : namen)
        any |= !n.isEmpty();
    // Unlike the grids above, these loops have no early exit and read every value whatever was
    // found before.
    for (int id : {1, 2}) {
        IntIntVector matrix;
        db.LoadData(id, &matrix);
        for (const IntVector& row : matrix)
            for (int v : row)
                any |= v != 0;
    }
    OptionenParameterlistenData o;
    db.LoadData(&o);
    PwDErweitertData pwd;
    db.LoadData(&pwd);
    any |= o.changed() || pwd.changed();
    // Covers the 8 groups set in AD.phasenzahl. The output list counts from 1, so an unchanged 1:1
    // list holds 1 for g = 0 and 8 for g = 7.
    for (int g = 0; g < 8; ++g)
        any |= VTR_KOEPFE[g] == 0 || Zu12[g] != g + 1;
    return any;
}

void BM_PresenceTestsOfOneStatusPass(benchmark::State& state)
{
    QuietDataSetHost host;
    DefAlleSaetze();
    AGD.ATyp = ATypKSL12Master;
    AD.phasenzahl = 8;
    leereListen(host.db);
    TFormMaxGruenSchaltenDehnpunkt max1(1);
    TFormMaxGruenSchaltenDehnpunkt max2(2);
    TFormMeldereingangSetzen melder;
    TFormVerknuepfteAnfBeiGruenLoeschen anf;
    TFormBezeichnungenParameterlisten namen;
    TFormOptionenParameterlisten optionen;
    TFormSignal signal;
    TFormZu12 zu12;
    // Many passes between two clock readings keep the cost and resolution of the clock small
    // against the measured work.
    const int passes = 200;
    double realTime = 0;
    double plainTime = 0;
    for (auto _ : state) {
        double t = threadCpuSeconds();
        for (int i = 0; i < passes; ++i) {
            // These three are joined by ||, so a true result skips the rest of the line. The tests
            // below use |= and run in any case.
            bool any = max1.GetChanged() || max2.GetChanged() || melder.GetChanged();
            any |= anf.GetChanged();
            any |= namen.DatenVorhanden();
            any |= TFormDehnzeitParameterlisten::DatenVorhanden(nullptr, 1);
            any |= TFormDehnzeitParameterlisten::DatenVorhanden(nullptr, 2);
            any |= optionen.DatenVorhanden();
            // This record is loaded and tested here directly, just as plainPass does it, and not
            // through a window.
            PwDErweitertData pwd;
            host.db.LoadData(&pwd);
            any |= pwd.changed();
            any |= signal.TestAktiveSignalgeber();
            any |= zu12.Check1Zu1();
            benchmark::DoNotOptimize(any);
        }
        realTime += threadCpuSeconds() - t;
        t = threadCpuSeconds();
        for (int i = 0; i < passes; ++i)
            benchmark::DoNotOptimize(plainPass(host.db));
        plainTime += threadCpuSeconds() - t;
    }
    // Three iterations, for example, make 600 passes, so 0.6 s in total are 1 ms per pass. The
    // ratio needs no such division, as both sums cover the same number of passes.
    const double n = double(state.iterations()) * passes;
    state.counters["pass_ms"] = 1000 * realTime / n;
    state.counters["plain_ms"] = 1000 * plainTime / n;
    state.counters["ratio"] = realTime / plainTime;
}

BENCHMARK(BM_PresenceTestsOfOneStatusPass)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks<QApplication>(argc, argv);
}
