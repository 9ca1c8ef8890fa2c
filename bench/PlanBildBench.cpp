// A full redraw of the plan, 32 groups over 240 seconds, against a plain QPainter loop that
// draws the same lines, fills and texts taken down from one redraw. The benchmark reports
// the ratio.

#include "common/AppGlobals.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/RecordImage.h"
#include "model/SignalPrograms.h"
#include "printing/Canvas.h"
#include "timeplans/PlanBild.h"

#include "PlanBenchData.h"
#include "TakeDownCanvas.h"
#include "BenchClock.h"
#include "OffscreenBenchMain.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <ctime>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// 32 groups with two greens, amber, red-amber, flashing and permanent amber, times shown.
void plan(PD_TYP& P)
{
    // Both records are cleared before planGruppen runs, because it writes flashing amber only for
    // every fourth group and permanent amber only for every fifth; the other groups must read 0
    // there.
    RecordImage::zero(P);
    RecordImage::zero(SigGrpStamm);
    AD.phasenzahl = 32;
    AGD.ATyp = 10;
    ZeitenEinPhasen = 1;
    AutoFuell = 1;
    planGruppen(P, 0);
}

// Paints the template first and the 32 rows after it. FGruppeSoll takes group numbers from 1,
// while the arrays of the record count from 0, so row 1 shows index 0.
void redraw(TPlanBild& bild, const PD_TYP& P)
{
    bild.FVorlage();
    for (int g = 1; g <= 32; ++g)
        bild.FGruppeSoll(&P, g);
}

void BM_FullRedrawAgainstPlainPainter(benchmark::State& state)
{
    auto P = std::make_unique<PD_TYP>();
    plan(*P);
    auto bild = std::make_unique<TPlanBild>();
    bild->SetzeMasse(1.0f);
    bild->Edit = P.get();
    bild->FLLS = 240;
    bild->CalcSW(240);
    bild->CalcPpS(12);

    // One untimed redraw into the recording canvas yields the primitives that the plain loop
    // replays, so the baseline needs no knowledge of the plan.
    TakeDown takeDown;
    bild->Canvas = &takeDown;
    redraw(*bild, *P);
    const std::vector<Op> ops = takeDown.ops;

    QImage image(3200, 1216 + 400, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    bild->BildBreite = image.width();
    bild->BildHoehe = image.height();
    double planTime = 0;
    double plainTime = 0;
    for (auto _ : state) {
        {
            auto t = threadCpuSeconds();
            QPainter painter(&image);
            TPainterCanvas canvas(painter);
            bild->Canvas = &canvas;
            redraw(*bild, *P);
            // The painter is created and ended inside the timed span on both sides, so its own
            // cost weighs equally.
            painter.end();
            planTime += cpuSecondsSince(t);
        }
        {
            auto t = threadCpuSeconds();
            QPainter painter(&image);
            replay(painter, ops);
            painter.end();
            plainTime += cpuSecondsSince(t);
        }
    }
    // The canvas of the last iteration is already destroyed here, so the pointer is cleared before
    // bild can outlive it.
    bild->Canvas = nullptr;
    state.counters["ratio"] = planTime / plainTime;
    state.counters["ops"] = double(ops.size());
}
BENCHMARK(BM_FullRedrawAgainstPlainPainter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks<QGuiApplication>(argc, argv);
}
