// "Alle freigegebenen" of the interval-form switch-on programs: 12 programs of 999 s with 32
// groups, fitting off (10 windows x 3 group pages each), into a PDF, against a plain QPainter
// on a QPdfWriter painting the same lines, fills and texts, taken down from one printout,
// with the same page breaks. It reports the time and size of both and their ratios.

#include "common/AppGlobals.h"
#include "common/ProgramSettings.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/RecordImage.h"
#include "model/SignalPrograms.h"
#include "model/SwitchPrograms.h"
#include "printing/Printer.h"
#include "switchprograms/EAProgDruck.h"

#include "BenchClock.h"
#include "OffscreenBenchMain.h"
#include "PrintReplayBench.h"

#include <QGuiApplication>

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
    ProgramSettings::setAnzGrpSeite(3);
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
    printAgainstReplay(state, [&druck](IPrinter& printer) {
        druck.WasDa(20);
        druck.Drucken(printer, 20);
    });
}
BENCHMARK(BM_PrintAgainstPlainPdfPainter)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks<QGuiApplication>(argc, argv);
}
