// The intergreen calculation with 1,000 rows: the silent recalculation with the save of the
// extension database's stream, beside writing the same 1,000 path records alone. Each
// benchmark reports the ratio.

#include "model/DBZwischenzeitWegData.h"
#include "model/DataSet.h"
#include "model/ERechnenZwischenzeitWegData.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/IntergreenCalcRecords.h"
#include "model/IntergreenCalculation.h"
#include "model/QuietDataSetHost.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// 32 groups all in conflict (992 pairs) and 8 further rows: 1,000 rows stored.
void tausendZeilen(QuietDataSetHost& host)
{
    DefAlles();
    AD.phasenzahl = 32;
    for (int a = 0; a < 32; ++a) {
        SigGrpStamm[a].Rv = 36;
        SigGrpStamm[a].Ev = 36;
        SigGrpStamm[a].Tue = 2;
        for (int b = 0; b < 32; ++b) {
            GRV[0][a][b] = a != b ? 1 : 0;
            Wegstrecken.UWeg[a][b] = a != b ? float(10 + a + b) : 0.0f;
        }
    }
    ERechnenZwischenzeitWegDataVectorMap map;
    map.LoadAllData(&host.db);
    for (int i = 0; i < 8; ++i)
        map.InsertNewRow(i * 100);
    map.SaveData(&host.db);
    if (map.getCount() != 1000)
        std::abort();
}

void BM_RecalculationAgainstRecordWrite(benchmark::State& state)
{
    QuietDataSetHost host;
    tausendZeilen(host);
    ERechnenZwischenzeitWegDataVectorMap map;
    map.LoadAllData(&host.db);
    std::vector<DBZwischenzeitWegData> records;
    for (const auto& [key, pair] : map)
        for (int i = 0; i < pair->size(); ++i)
            records.emplace_back((*pair)[i]);

    double calcTime = 0;
    double plainTime = 0;
    for (auto _ : state) {
        auto t = Clock::now();
        int seiten = 0;
        ERechnenZwischenzeitWegDataVectorMap working;
        if (IntergreenCalculation::RZNeuBerechnen(working, &host.db, false, seiten)
            == IntergreenCalculation::Neuberechnung::UeberLimit)
            std::abort();
        QBuffer stream;
        stream.open(QIODevice::WriteOnly);
        host.db.SaveData(stream);
        calcTime += seconds(t);
        t = Clock::now();
        QBuffer plain;
        plain.open(QIODevice::WriteOnly);
        for (DBZwischenzeitWegData& record : records)
            record.SaveData(plain);
        plainTime += seconds(t);
        benchmark::DoNotOptimize(plain.data().constData());
    }
    state.counters["calc_ms"] = 1000 * calcTime / double(state.iterations());
    state.counters["records_ms"] = 1000 * plainTime / double(state.iterations());
    state.counters["ratio"] = calcTime / plainTime;
}

BENCHMARK(BM_RecalculationAgainstRecordWrite)->Unit(benchmark::kMillisecond);

} // namespace
