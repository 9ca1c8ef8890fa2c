// The safety-test protocol window loading and showing a protocol of 10 000 lines, beside
// reading and decoding the same file alone. Reports the ratio of the two.

#include "BenchClock.h"
#include "OffscreenBenchMain.h"

#include "model/AuswertungData.h"
#include "safety/ESignalsicherungPruefenAuswerten.h"
#include "text/MyEncoding.h"

#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// Writes the file that both timed parts read, so they work on identical data. Every seventh row,
// from row 0 on, gets true as its third argument: 1429 of the 10000. The file lies inside dir and
// goes when dir is destroyed, so the caller must keep dir until the last load.
QString protokollDatei(const QTemporaryDir& dir)
{
    AuswertungDataVector v;
    v.Programmname = QStringLiteral("K 17");
    for (int i = 0; i < 10000; ++i)
        v.AddDGAuswertung(QStringLiteral("Prüfung der Lampe %1 auf Karte %2").arg(i).arg(i % 48),
                          QStringLiteral("Befund %1: in Ordnung").arg(i), i % 7 == 0);
    const QString file = dir.filePath(QStringLiteral("gross.kvs"));
    v.SaveToFile(file, MyEncoding());
    return file;
}

void BM_WindowAgainstLoadAlone(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString file = protokollDatei(dir);
    TFormESignalsicherungPruefenAuswerten form;
    form.show();
    QApplication::processEvents();
    auto* grid = form.findChild<QTableView*>(QStringLiteral("DGData"));
    double fensterZeit = 0, ladeZeit = 0;
    for (auto _ : state) {
        {
            // The vector is destroyed at the end of the block, after the time has been added up,
            // so freeing the 10000 rows is not charged to the load.
            const double t = threadCpuSeconds();
            AuswertungDataVector v;
            v.LoadFromFile(file, MyEncoding());
            benchmark::DoNotOptimize(v.size());
            ladeZeit += cpuSecondsSince(t);
        }
        {
            const double t = threadCpuSeconds();
            form.ladeDatei(file);
            // What the user sees: the grid painted with its last lines.
            benchmark::DoNotOptimize(grid->viewport()->grab());
            fensterZeit += cpuSecondsSince(t);
        }
        // Kept outside both timed blocks. The same form loads the file in each pass, so rows left
        // over from the pass before would make 20000 here and end the run.
        if (form.getData().size() != 10000)
            std::abort();
    }
    state.counters["window_ms"] = 1000 * fensterZeit / double(state.iterations());
    state.counters["load_ms"] = 1000 * ladeZeit / double(state.iterations());
    // Both sums cover the same passes, so the iteration count cancels out.
    state.counters["ratio"] = fensterZeit / ladeZeit;
}
BENCHMARK(BM_WindowAgainstLoadAlone)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks<QApplication>(argc, argv);
}
