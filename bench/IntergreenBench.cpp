// The intergreen calculation with 1,000 rows: the silent recalculation with the save of the
// extension database's stream, beside writing the same 1,000 path records alone. Each
// benchmark reports the ratio.

#include "IntergreenBenchData.h"
#include "model/DBZwischenzeitWegData.h"
#include "model/ERechnenZwischenzeitWegData.h"
#include "model/IntergreenCalculation.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

using intergreenbench::seconds;
using intergreenbench::tausendZeilen;
using Clock = intergreenbench::Clock;

void BM_RecalculationAgainstRecordWrite(benchmark::State& state)
{
    QuietDataSetHost host;
    tausendZeilen(host);
    ERechnenZwischenzeitWegDataVectorMap map;
    // Read once, before the timing, only to collect the records for the baseline; the
    // recalculation works on a map of its own.
    map.LoadAllData(&host.db);
    // Copied out of the map ahead of the loop, so the baseline's time holds the writing alone and
    // no walk through the map.
    std::vector<DBZwischenzeitWegData> records;
    for (const auto& [key, pair] : map)
        for (int i = 0; i < pair->size(); ++i)
            records.emplace_back((*pair)[i]);

    double calcTime = 0;
    double plainTime = 0;
    for (auto _ : state) {
        auto t = Clock::now();
        int seiten = 0;
        // New in each pass, so no pass finds rows left by the one before. It is destroyed at the
        // end of the pass, after both times have been taken.
        ERechnenZwischenzeitWegDataVectorMap working;
        if (IntergreenCalculation::RZNeuBerechnen(working, &host.db, false, seiten)
            == IntergreenCalculation::Neuberechnung::UeberLimit)
            std::abort();
        // Both halves write into a growing memory buffer, so the ratio compares like with like.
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
    // The sums are in seconds: 0.5 s over 100 passes gives 5 ms. The benchmark's own time column
    // covers both halves together, so the counters are what tells them apart.
    state.counters["calc_ms"] = 1000 * calcTime / double(state.iterations());
    state.counters["records_ms"] = 1000 * plainTime / double(state.iterations());
    state.counters["ratio"] = calcTime / plainTime;
}

BENCHMARK(BM_RecalculationAgainstRecordWrite)->Unit(benchmark::kMillisecond);

} // namespace
