// An update over an earlier installation of 999 files: every new file record is first tested
// against the earlier ones. With the test on, appending must stay within twice the time of
// appending with "-nocheckfileuninst".

#include "SetupData.h"
#include "SetupState.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kEarlier = 999;

void prepare(setup::SetupState& state, bool duplicateTest)
{
    state.UninstallData.clear();
    state.Uninstall = {};
    state.UpdateMode = true;
    for (int i = 0; i < kEarlier; ++i)
        state.UninstallData.writeString(QStringLiteral("Files"), QString::number(i),
                                        QStringLiteral("C:\\Program Files\\Korvalinde\\data\\file%1.dat").arg(i));
    state.Uninstall.filesBase = setup::NextRecordNumber(state.UninstallData, QStringLiteral("Files"));
    state.Uninstall.duplicateTest = duplicateTest;
}

void appendAll(benchmark::State& run, bool duplicateTest)
{
    setup::SetupState state;
    QStringList values;
    // Every other new file was installed before and is skipped by the test.
    for (int i = 0; i < kEarlier; ++i)
        values << QStringLiteral("C:\\PROGRAM FILES\\Korvalinde\\data\\file%1.%2").arg(i).arg(i % 2 ? "dat" : "new");
    for (auto _ : run) {
        run.PauseTiming();
        prepare(state, duplicateTest);
        run.ResumeTiming();
        for (const QString& value : values)
            setup::AppendUninstallRecord(state, QStringLiteral("Files"), value);
        benchmark::DoNotOptimize(state.Uninstall.filesCounter);
    }
}

void BM_AppendWithDuplicateTest(benchmark::State& run)
{
    appendAll(run, true);
}

void BM_AppendWithoutDuplicateTest(benchmark::State& run)
{
    appendAll(run, false);
}

BENCHMARK(BM_AppendWithDuplicateTest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppendWithoutDuplicateTest)->Unit(benchmark::kMillisecond);

} // namespace
