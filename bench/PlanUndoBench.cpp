// One undo snapshot of the plan editor beside a raw write of the same 10960 bytes into a
// file of the same folder, neither synced to disk.

#include "model/GroupMasterData.h"
#include "model/SignalPrograms.h"
#include "plan/PlanUndo.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

QTemporaryDir& ordner()
{
    static QTemporaryDir dir;
    return dir;
}

void BM_Snapshot(benchmark::State& state)
{
    TPlanUndo undo;
    undo.Oeffnen(ordner().path());
    PD_TYP P;
    std::memset(&P, 0, sizeof P);
    STAMM_TYP stamm[32];
    std::memset(stamm, 0, sizeof stamm);
    for (auto _ : state) {
        // Stay on the same records, as undo and new edits do, so the file does not grow.
        if (undo.SpLNum >= 64)
            undo.SpLNum = 0;
        ++P.umlaufzeit;
        undo.SEdit(P, stamm);
    }
}
BENCHMARK(BM_Snapshot);

void BM_RawWrite(benchmark::State& state)
{
    QFile f(ordner().filePath(QStringLiteral("roh.bin")));
    f.open(QIODevice::ReadWrite | QIODevice::Truncate);
    std::vector<char> satz(size_t(TPlanUndo::SatzGroesse), 0);
    qint64 n = 0;
    for (auto _ : state) {
        if (n >= 64)
            n = 0;
        ++satz[4];
        f.seek(n * TPlanUndo::SatzGroesse);
        f.write(satz.data(), qint64(satz.size()));
        f.flush();
        ++n;
    }
}
BENCHMARK(BM_RawWrite);

} // namespace
