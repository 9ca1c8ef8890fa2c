// The printout of 12 programs with 32 groups over 240 seconds (108 pages) into a PDF, against
// a plain QPainter on a QPdfWriter that paints the same lines, fills and texts, taken down
// from one printout, with the same page breaks. It reports the time and the bytes per page
// of both and their ratios.

#include "common/AppGlobals.h"
#include "common/ProgramSettings.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/RecordImage.h"
#include "model/SignalPrograms.h"
#include "printing/Printer.h"
#include "timeplans/PlanDruck.h"

#include "PlanBenchData.h"
#include "BenchClock.h"
#include "OffscreenBenchMain.h"
#include "PrintReplayBench.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

void datenSatz()
{
    RecordImage::zero(PD);
    RecordImage::zero(SigGrpStamm);
    AD.phasenzahl = 32;
    AGD.ATyp = 10;
    ProgramSettings::setAnzGrpSeite(3);
    SeiteAnpassen = 0;
    DruckInFarbe = 1;
    for (int p = 0; p < 12; ++p) {
        AD.ProgDa[p] = 1;
        PD_TYP& P = PD[p];
        P.lfnummer = p + 1;
        planGruppen(P, p);
        for (int g = 0; g < 32; g += 3) {
            P.Dehnpunkt[0][g] = P.gruenvon1[g] + 10;
            P.Dehnzeit[0][g] = 5;
        }
    }
}

void BM_PrintAgainstPlainPdfPainter(benchmark::State& state)
{
    datenSatz();
    auto druck = std::make_unique<TPlanDruck>();
    printAgainstReplay(state, [&druck](IPrinter& printer) {
        druck->WasDa(PrintChoice::allReleased());
        druck->Drucken(printer, PrintChoice::allReleased());
    });
}
BENCHMARK(BM_PrintAgainstPlainPdfPainter)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks<QGuiApplication>(argc, argv);
}
