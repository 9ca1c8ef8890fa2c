// Saving and loading a full data set against writing and reading the same number of bytes
// with a plain file. The progress steps do nothing here: their pauses are for the eye and
// would hide the file handling. Each benchmark reports the ratio to the plain file I/O.

#include "model/DataFile.h"
#include "model/DataSet.h"
#include "model/PwDErweitertData.h"
#include "model/QuietDataSetHost.h"
#include "model/SignalgeberausstattungData.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

namespace {

using BenchHost = QuietDataSetHost;

// Every record at its defaults; with equipment, also the signal-head equipment of all 32
// groups in the extension database, the part that grows most in real data sets.
void fullDataSet(BenchHost& host, bool withEquipment)
{
    DefAlles();
    if (!withEquipment)
        return;
    SignalgeberausstattungDataGruppeVector equipment;
    for (int g = 0; g < 32; ++g)
        equipment.emplace_back(g);
    host.db.SaveData(&equipment);
    PwDErweitertData pwd;
    pwd.GrundstellungMinZeit = 10;
    host.db.SaveData(&pwd);
}

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

void plainWrite(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        std::abort();
}

QByteArray plainRead(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        std::abort();
    return f.readAll();
}

void BM_SaveAgainstPlainWrite(benchmark::State& state)
{
    BenchHost host;
    fullDataSet(host, state.range(0) != 0);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.kvd"));
    const QString plain = dir.filePath(QStringLiteral("plain.bin"));
    if (!AllesSpeichern(file))
        std::abort();
    const QByteArray bytes = plainRead(file);

    double saveTime = 0;
    double plainTime = 0;
    for (auto _ : state) {
        auto t = Clock::now();
        if (!AllesSpeichern(file))
            std::abort();
        saveTime += seconds(t);
        t = Clock::now();
        plainWrite(plain, bytes);
        plainTime += seconds(t);
    }
    state.counters["bytes"] = double(bytes.size());
    state.counters["save_ms"] = 1000 * saveTime / double(state.iterations());
    state.counters["plain_ms"] = 1000 * plainTime / double(state.iterations());
    state.counters["ratio"] = saveTime / plainTime;
}

void BM_LoadAgainstPlainRead(benchmark::State& state)
{
    BenchHost host;
    fullDataSet(host, state.range(0) != 0);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.kvd"));
    if (!AllesSpeichern(file))
        std::abort();

    double loadTime = 0;
    double plainTime = 0;
    qint64 size = 0;
    for (auto _ : state) {
        auto t = Clock::now();
        if (!AllesLaden(file, nullptr))
            std::abort();
        loadTime += seconds(t);
        t = Clock::now();
        const QByteArray bytes = plainRead(file);
        plainTime += seconds(t);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.counters["bytes"] = double(size);
    state.counters["load_ms"] = 1000 * loadTime / double(state.iterations());
    state.counters["plain_ms"] = 1000 * plainTime / double(state.iterations());
    state.counters["ratio"] = loadTime / plainTime;
}

BENCHMARK(BM_SaveAgainstPlainWrite)->ArgName("equipment")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAgainstPlainRead)->ArgName("equipment")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
