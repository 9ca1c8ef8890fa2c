// A full repaint of an interval program with 32 groups over 999 s into the editor's
// persistent image, against a plain loop that fills the same image and draws the same
// rectangles, lines and texts taken down from one repaint. The benchmark reports the ratio.

#include "common/AppGlobals.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/SwitchPrograms.h"
#include "printing/Canvas.h"
#include "switchprograms/EAProgBild.h"

#include "BenchClock.h"
#include "OffscreenBenchMain.h"
#include "TakeDownCanvas.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace {

// Every group red, red-amber, green, amber and red again in each 100 s of the program.
void programm(EAP_TYP& P)
{
    std::memset(&P, 0, sizeof P);
    std::memset(SigGrpStamm, 0, sizeof SigGrpStamm);
    AD.phasenzahl = 32;
    AGD.ATyp = ATypNurPlanung;
    P.Dauer = 999;
    for (int g = 0; g < 32; ++g) {
        P.RotV[g] = 0;
        P.RotB[g] = 300 + g;
        P.RGeV[g] = 300 + g;
        P.RGeB[g] = 302 + g;
        P.GruenV[g] = 302 + g;
        P.GruenB[g] = 700 + g;
        P.GelbV[g] = 700 + g;
        P.GelbB[g] = 703 + g;
        P.BlinkenV[g] = 800;
        P.BlinkenB[g] = 999;
    }
}

void BM_FullUpdateAgainstPlainLoop(benchmark::State& state)
{
    auto P = std::make_unique<EAP_TYP>();
    programm(*P);
    TEAProgBild bild;
    bild.SetzeMasse(1.0f);
    bild.Edit = P.get();
    bild.PlanTyp = 103;
    bild.Raster = 3;
    bild.FLLS = 999;
    bild.CalcSW(999);
    bild.CalcPpS();

    TakeDown takeDown;
    bild.Canvas = &takeDown;
    bild.FUpDate();
    const std::vector<Op> ops = takeDown.ops;

    QImage image(3200, 1216, QImage::Format_RGB32);
    double editorTime = 0;
    double plainTime = 0;
    for (auto _ : state) {
        {
            const double t = threadCpuSeconds();
            QPainter painter(&image);
            TPainterCanvas canvas(painter);
            bild.Canvas = &canvas;
            bild.FUpDate();
            painter.end();
            editorTime += cpuSecondsSince(t);
        }
        {
            const double t = threadCpuSeconds();
            image.fill(Qt::white);
            QPainter painter(&image);
            replay(painter, ops);
            painter.end();
            plainTime += cpuSecondsSince(t);
        }
    }
    bild.Canvas = nullptr;
    state.counters["ratio"] = editorTime / plainTime;
    state.counters["ops"] = double(ops.size());
}
BENCHMARK(BM_FullUpdateAgainstPlainLoop)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks<QApplication>(argc, argv);
}
