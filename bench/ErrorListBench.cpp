// Appending 5,000 lines to the shown error list, block headings and group subheadings
// among them, beside one setPlainText of the same text on a list control of the same size.

#include "dialogs/Fehlerliste.h"
#include "OffscreenBenchMain.h"

#include <QApplication>
#include <QPlainTextEdit>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// 5,000 lines: per program block a heading, a blank line, then groups of one subheading
// and four findings.
void fuellen(TFehlerListe& list)
{
    list.ErsteAusgabe = true;
    list.BlockUeberschrift = QStringLiteral("Gruppen bezogene Hinweise - Programm ");
    int p = 0;
    while (list.lines().size() < 5000) {
        list.ProgUeber = false;
        for (int g = 0; g < 32 && list.lines().size() < 5000; ++g) {
            list.GrpUeber = false;
            for (int k = 0; k < 4 && list.lines().size() < 5000; ++k)
                list.FehlerEintragen(p % 12, g, QStringLiteral("Dehnpunkt 1 in Rot Gelb"));
        }
        ++p;
    }
}

void BM_AppendAgainstSetPlainText(benchmark::State& state)
{
    TFehlerListe liste;
    TFormFehlerliste form(liste);
    form.show();
    QPlainTextEdit plain;
    plain.resize(form.size());
    plain.show();
    QApplication::processEvents();
    double appendTime = 0;
    double plainTime = 0;
    for (auto _ : state) {
        form.Fehlerliste().ListeLoeschen();
        plain.clear();
        QApplication::processEvents();
        auto t = Clock::now();
        fuellen(form.Fehlerliste());
        QApplication::processEvents();
        appendTime += seconds(t);
        const QString text = form.Fehlerliste().text();
        t = Clock::now();
        plain.setPlainText(text);
        QApplication::processEvents();
        plainTime += seconds(t);
    }
    if (form.Fehlerliste().lines().size() != 5000)
        std::abort();
    state.counters["append_ms"] = 1000 * appendTime / double(state.iterations());
    state.counters["setPlainText_ms"] = 1000 * plainTime / double(state.iterations());
    state.counters["ratio"] = appendTime / plainTime;
}

BENCHMARK(BM_AppendAgainstSetPlainText)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks<QApplication>(argc, argv);
}
