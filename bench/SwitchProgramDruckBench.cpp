// "Alle freigegebenen" of the interval-form switch-on programs: 12 programs of 999 s with 32
// groups, fitting off (10 windows x 3 group pages each), into a PDF, against a plain QPainter
// on a QPdfWriter painting the same lines, fills and texts, taken down from one printout,
// with the same page breaks. It reports the time and size of both and their ratios.

#include "common/AppGlobals.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/RecordImage.h"
#include "model/SignalPrograms.h"
#include "model/SwitchPrograms.h"
#include "printing/Printer.h"
#include "switchprograms/EAProgDruck.h"

#include "BenchClock.h"
#include "OffscreenBenchMain.h"
#include "TakeDownPrinter.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Every group cycles through red, red-amber, green and amber with its own phase, with a
// dark stretch and flashing in some groups, so the bars hold many boxes of all kinds.
void datenSatz()
{
    RecordImage::zero(PD);
    RecordImage::zero(SigGrpStamm);
    RecordImage::zero(EP_P);
    AD.phasenzahl = 32;
    AGD.ATyp = 10;
    AnzGrpSeite = 3;
    SeiteAnpassen = 0;
    DruckInFarbe = 1;
    for (int p = 0; p < 12; ++p) {
        AD.ProgDa[p] = 1;
        PD[p].umlaufzeit = 90;
        EAP_TYP& P = EP_P[p];
        P.Dauer = 999;
        for (int g = 0; g < 32; ++g) {
            const int a = 100 + 7 * g + p;
            P.RotV[g] = 0;
            P.RotB[g] = a;
            P.RGeV[g] = a;
            P.RGeB[g] = a + 2;
            P.GruenV[g] = a + 2;
            P.GruenB[g] = a + 400;
            P.GelbV[g] = a + 400;
            P.GelbB[g] = a + 403;
            if (g % 4 == 0) {
                P.BlinkenV[g] = a + 403;
                P.BlinkenB[g] = 999;
            } else if (g % 4 == 1) {
                P.AusV[g] = a + 403;
                P.AusB[g] = 999;
            }
        }
    }
}

void BM_PrintAgainstPlainPdfPainter(benchmark::State& state)
{
    datenSatz();
    TEAProgDruck druck;
    druck.PlanTyp = 101;
    druck.WasDa(20);
    TakeDown takeDown;
    druck.Drucken(takeDown, 20);
    const std::vector<Op> ops = takeDown.ops;
    int pages = 1;
    for (const Op& op : ops)
        pages += op.kind == Op::Page;

    double druckZeit = 0, plainZeit = 0;
    qint64 druckBytes = 0, plainBytes = 0;
    for (auto _ : state) {
        {
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            const double t = threadCpuSeconds();
            QPdfWriter writer(&buffer);
            setUpPrintDevice(writer, true);
            TPaintPrinter printer(writer);
            printer.beginDoc();
            druck.WasDa(20);
            druck.Drucken(printer, 20);
            printer.endDoc();
            druckZeit += cpuSecondsSince(t);
            druckBytes = buffer.size();
        }
        {
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            const double t = threadCpuSeconds();
            QPdfWriter writer(&buffer);
            setUpPrintDevice(writer, true);
            QPainter painter(&writer);
            replay(painter, writer, ops);
            painter.end();
            plainZeit += cpuSecondsSince(t);
            plainBytes = buffer.size();
        }
    }
    state.counters["pages"] = pages;
    state.counters["ops"] = double(ops.size());
    state.counters["print_ms"] = 1000 * druckZeit / double(state.iterations());
    state.counters["plain_ms"] = 1000 * plainZeit / double(state.iterations());
    state.counters["ratio_time"] = druckZeit / plainZeit;
    state.counters["ratio_bytes"] = double(druckBytes) / double(plainBytes);
}
BENCHMARK(BM_PrintAgainstPlainPdfPainter)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks<QGuiApplication>(argc, argv);
}
