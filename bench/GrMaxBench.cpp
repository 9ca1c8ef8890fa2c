// The maximum-green table's full repaint (33 x 13 cells, every value set) against plain
// painting of the same cells; goal 16 ms a repaint.

#include "GridRepaintBaseline.h"
#include "OffscreenBenchMain.h"

#include "coordination/GrMax.h"
#include "model/ControllerTypes.h"
#include "model/DataSet.h"
#include "model/GeneralData.h"
#include "model/GroupMatrices.h"
#include "model/QuietDataSetHost.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

void BM_GrMaxRepaint(benchmark::State& state)
{
    QuietDataSetHost host;
    DefAlleSaetze();
    // Six programs and 24 groups: the table also paints its crossed-out cells.
    AGD.ATyp = ATypKSL48;
    for (int g = 0; g < 32; ++g)
        for (int p = 0; p < 12; ++p)
            GRMAX[g][p] = (g * 7 + p * 13) % 240;
    TFormGrMax form;
    form.show();
    QApplication::processEvents();
    measureGridRepaint(state, form.grid(),
                       {QStringLiteral("P12"), QStringLiteral("123"),
                        [](int c, int r) { return c == 0 || r == 0; }, 0});
}
BENCHMARK(BM_GrMaxRepaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return runOffscreenBenchmarks<QApplication>(argc, argv); }
