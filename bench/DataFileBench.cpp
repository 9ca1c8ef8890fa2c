// Saving and loading a full data set against writing and reading the same bytes with a plain
// file. A save replaces the file safely: its bytes go to a new file, are flushed to the disk
// and the new file takes the old one's name; so the save is timed beside a plain write that
// does the same (write, flush to the disk, rename), turn about which goes first. The progress
// steps do nothing here: their pauses are for the eye and would hide the file handling. Each
// benchmark reports the ratio to the plain file I/O.

#include "model/DataFile.h"
#include "model/DataSet.h"
#include "model/PwDErweitertData.h"
#include "model/QuietDataSetHost.h"
#include "model/SignalgeberausstattungData.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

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

// The bytes into a new file beside the target, flushed (to the disk when asked), then
// renamed over it.
void writeFlushRename(const QString& path, const QByteArray& bytes, bool toDisk = true)
{
    const QString temporary = path + QStringLiteral(".new");
    {
        QFile f(temporary);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.flush()
            || (toDisk && ::fdatasync(f.handle()) != 0))
            std::abort();
    }
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0)
        std::abort();
}

QByteArray plainRead(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        std::abort();
    return f.readAll();
}

void BM_SaveAgainstWriteFlushRename(benchmark::State& state)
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
    double unsyncedTime = 0;
    bool saveFirst = true;
    for (auto _ : state) {
        const auto save = [&] {
            const auto t = Clock::now();
            if (!AllesSpeichern(file))
                std::abort();
            saveTime += seconds(t);
        };
        const auto plainSave = [&] {
            const auto t = Clock::now();
            writeFlushRename(plain, bytes);
            plainTime += seconds(t);
        };
        if (saveFirst) {
            save();
            plainSave();
        } else {
            plainSave();
            save();
        }
        saveFirst = !saveFirst;
        // For the record: what the disk's flush costs of it all.
        const auto t = Clock::now();
        writeFlushRename(plain, bytes, false);
        unsyncedTime += seconds(t);
    }
    if (plainRead(file) != bytes)
        std::abort();
    state.counters["bytes"] = double(bytes.size());
    state.counters["save_ms"] = 1000 * saveTime / double(state.iterations());
    state.counters["plain_ms"] = 1000 * plainTime / double(state.iterations());
    state.counters["unsynced_ms"] = 1000 * unsyncedTime / double(state.iterations());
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

BENCHMARK(BM_SaveAgainstWriteFlushRename)->ArgName("equipment")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAgainstPlainRead)->ArgName("equipment")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
