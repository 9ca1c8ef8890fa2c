// The capture window's drain of 10,000 queued lines of one as-run printout (its text area
// filled in colour, the message loop let run once per line) beside parsing the same lines
// into a list without a window. The drain must stay within 2 s.

#include "OffscreenBenchMain.h"

#include "printout/DisplayDataLines.h"
#include "printout/FDisplayPrint.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

namespace {

constexpr int Lines = 10000;
constexpr double LimitSeconds = 2.0;

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

QStringList printout()
{
    QStringList lines{QStringLiteral("        I Ist Phasenplan")};
    QString header = QStringLiteral("Gruppe");
    for (int g = 1; g <= 24; ++g)
        header += QString::asprintf(" %02d", g);
    lines << header;
    static const char* const codes[] = {"  R", " Gr", " RG", " Ge", "  -"};
    while (lines.size() < Lines) {
        const int s = int(lines.size());
        QString line = QString::asprintf(" P%d %03d", 1 + s % 9, s % 1000);
        for (int g = 0; g < 24; ++g)
            line += QLatin1String(codes[(s / 20 + g) % 5]);
        lines << line;
    }
    return lines;
}

void BM_DrainAgainstParse(benchmark::State& state)
{
    const QStringList lines = printout();
    double drainTime = 0;
    double parseTime = 0;
    for (auto _ : state) {
        TFormDisplayPrint form;
        for (const QString& line : lines)
            form.analyseDataLine(line);
        DisplayDataPhase::resetGroupCount();
        auto t = Clock::now();
        QCoreApplication::sendPostedEvents(&form, 0);
        drainTime += seconds(t);
        if (form.backlog() != 0 || form.displayDataList()->size() != size_t(Lines))
            std::abort();

        DisplayDataPhase::resetGroupCount();
        t = Clock::now();
        {
            DisplayDataList list;
            for (const QString& line : lines) {
                if (list.checkValidDataLine(list.analyseDataLine(line)) != DisplayDataList::veNone)
                    std::abort();
            }
            benchmark::DoNotOptimize(list.size());
        }
        parseTime += seconds(t);
    }
    const double drain = drainTime / double(state.iterations());
    state.counters["drain_ms"] = 1000 * drain;
    state.counters["parse_ms"] = 1000 * parseTime / double(state.iterations());
    state.counters["ratio"] = drainTime / parseTime;
    // What the window adds to parsing: the turns of the message loop, the backlog text and
    // the text area.
    state.counters["overhead_ms"] = 1000 * (drainTime - parseTime) / double(state.iterations());
    state.counters["within_2s"] = drain <= LimitSeconds ? 1 : 0;
}

BENCHMARK(BM_DrainAgainstParse)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks<QApplication>(argc, argv);
}
