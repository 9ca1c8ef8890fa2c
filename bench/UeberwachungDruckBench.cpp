// The monitoring printout (12 differing programs, 24 groups, 4 cards each: about 6000 lines)
// into a PDF, beside a plain QPainter on a QPdfWriter drawing the same lines with drawText
// in the same font, 34 to a page. Reports the ratio of the two.

#include "BenchClock.h"
#include "OffscreenBenchMain.h"

#include "model/ControllerTypes.h"
#include "model/DataSet.h"
#include "model/GeneralData.h"
#include "model/MonitoringRecords.h"
#include "printing/Canvas.h"
#include "printing/Printer.h"
#include "safety/UeberwachungDruck.h"

#include <QApplication>
#include <QBuffer>
#include <QFontMetrics>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// Fills the global data set. Bericht() takes no arguments, so its data has to be in these globals
// before it is called.
void datenSatz()
{
    DefAlleSaetze();
    AGD.ATyp = ATypKSL48;
    AGD.KSLVersion = 7;
    AD.phasenzahl = 24;
    UEBER_TYP& u = UEBERWACHUNGEN;
    for (int g = 0; g < 24; ++g)
        u.Kartenzahl[g] = 4;
    // Every program differs, and the flags vary so the rows are not all alike.
    for (int p = 0; p < 12; ++p) {
        for (int g = 0; g < 24; ++g) {
            for (int k = 0; k < 4; ++k) {
                // The four flags together fix v modulo 12, so for one card the twelve programs
                // give twelve different patterns. With p = 1, g = 2, k = 3, v is 6: RotBDef 0,
                // GelbDef 1, GruenStatus 0, RotAus true.
                const int v = p + g + k;
                u.RotBDef[p][g][k] = v % 2;
                u.GelbDef[p][g][k] = (v / 2) % 2;
                u.GruenStatus[p][g][k] = (v / 3) % 2;
                u.RotAus[p][g][k] = (v % 3) == 0;
            }
            u.RotAusOder[p][g] = (p + g) % 2;
        }
    }
}

// The baseline: ready-made lines at fixed fractions of the page, with one font set once and no
// other state changes.
void plainLines(QPdfWriter& writer, const QStringList& zeilen)
{
    QPainter painter(&writer);
    CanvasFont cf;
    cf.name = QStringLiteral("Courier New");
    cf.size = 10;
    const QFont font = toQFont(cf);
    painter.setFont(font);
    const int ascent = QFontMetrics(font, &writer).ascent();
    const int H = writer.height();
    const int x = int(writer.width() * 0.11);
    const int h = int(H * 0.016);
    for (int i = 0; i < zeilen.size(); ++i) {
        // r is the row on the current page. It returns to 0 after ZA lines, which starts a new
        // page, except at i = 0, where the writer already has its first page.
        const int r = i % TUeberwachungDruck::ZA;
        if (r == 0 && i > 0)
            writer.newPage();
        painter.drawText(x, int(H * 0.086 + r * h) + ascent, zeilen[i]);
    }
    // Ends the PDF here, so that finishing it counts in the caller's time.
    painter.end();
}

// The two halves add up their own CPU time, as the time the library takes covers both together.
// Drucken() gets only the printer, whereas the baseline is handed its lines.
void BM_PrintAgainstPlainDrawText(benchmark::State& state)
{
    datenSatz();
    const QStringList zeilen = TUeberwachungDruck::Bericht();
    // A short report would make the ratio one of a much smaller job, so the run stops instead.
    if (zeilen.size() < 5000)
        std::abort();
    double druckZeit = 0, plainZeit = 0;
    for (auto _ : state) {
        {
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            // Taken before the writer exists and read after endDoc(), so device setup and the end
            // of the document count, as they do in the baseline.
            const double t = threadCpuSeconds();
            QPdfWriter writer(&buffer);
            setUpPrintDevice(writer, true);
            TPaintPrinter printer(writer);
            printer.beginDoc();
            TUeberwachungDruck druck;
            druck.Drucken(printer);
            printer.endDoc();
            druckZeit += cpuSecondsSince(t);
        }
        {
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            const double t = threadCpuSeconds();
            QPdfWriter writer(&buffer);
            setUpPrintDevice(writer, true);
            plainLines(writer, zeilen);
            plainZeit += cpuSecondsSince(t);
        }
    }
    state.counters["lines"] = double(zeilen.size());
    state.counters["print_ms"] = 1000 * druckZeit / double(state.iterations());
    state.counters["plain_ms"] = 1000 * plainZeit / double(state.iterations());
    // Both sums cover the same iterations, so their quotient needs no division by the count.
    state.counters["ratio"] = druckZeit / plainZeit;
}
BENCHMARK(BM_PrintAgainstPlainDrawText)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks<QApplication>(argc, argv);
}
