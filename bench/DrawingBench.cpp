// One live redraw of the analysis drawing, as a capture asks for it after every batch of
// lines: RecalculateDisplay and Redraw of a day of plan-as-run seconds (86,400 lines, 24
// groups) in a window 1920 pixels wide showing the newest seconds, at zoom 100 % and 20 %.
// The baseline, measured in the same run: one walk over the list and one fill of a blank
// bitmap of the drawing's size. Each benchmark reports the ratio to the baseline.

#include "BenchClock.h"
#include "OffscreenBenchMain.h"
#include "printout/AnalysePrintDrawingArea.h"
#include "printout/DisplayDataLines.h"

#include <QApplication>
#include <QImage>
#include <QLabel>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr int Seconds = 86400;
constexpr int Groups = 24;
constexpr int ClientWidth = 1920;

// A cycle of 90 s per group, shifted from group to group: red, red-amber, green, amber, with
// a detector set every few seconds; program changes every hour.
std::unique_ptr<DisplayDataList> day()
{
    auto list = std::make_unique<DisplayDataList>();
    list->m_groupCountTable = Groups;
    for (int g = 1; g <= Groups; ++g) {
        auto name = std::make_unique<DisplayDataGroup>();
        name->m_id = g;
        name->m_Name = QStringLiteral("K%1").arg(g);
        list->push_back(std::move(name));
    }
    list->setDeactivateOnModfied(true);
    for (int s = 0; s < Seconds; ++s) {
        auto line = std::make_unique<DisplayDataPhase>();
        line->m_Time = s % 90;
        line->m_Prog = 1 + s / 3600 % 9;
        for (int g = 0; g < Groups; ++g) {
            const int t = (s + 7 * g) % 90;
            line->m_PhaseVector.push_back(t < 40 ? u"R " : t < 41 ? u"RG" : t < 80 ? u"Gr" : t < 83 ? u"Ge" : u"R ");
            line->m_MelderVector.push_back((s + g) % 11 < 2);
        }
        list->push_back(std::move(line));
    }
    list->setDeactivateOnModfied(false);
    return list;
}

// What any redraw of the list costs at least: looking at every line once and filling the
// bitmap.
double baseline(const DisplayDataList& list, QImage& blank)
{
    const double from = threadCpuSeconds();
    int phases = 0;
    for (const IDisplayData* item : list)
        phases += item->getType() == IDisplayData::dtPhase ? 1 : 0;
    blank.fill(Qt::white);
    benchmark::DoNotOptimize(phases);
    benchmark::DoNotOptimize(blank.bits());
    return cpuSecondsSince(from);
}

void BM_LiveRedrawAgainstWalkAndFill(benchmark::State& state)
{
    const double zoom = double(state.range(0)) / 100;
    std::unique_ptr<DisplayDataList> list = day();
    QLabel image;
    AnalysePrintDrawingArea area;
    area.setImage(&image);
    area.setColorPixelFormat(Graphics2D::pf8bit);
    area.setHeight(200);
    area.setWidth(260);
    area.Init();
    area.setDisplayData(list.get(), false, {});
    area.setZoom(zoom);
    // The newest seconds, as automatic scrolling of a capture shows them.
    area.RecalculateDisplay(ClientWidth);
    area.setStartOffsetTick(area.getAllTicks() - area.getDisplayTicks());
    area.RecalculateDisplay(ClientWidth);
    area.Redraw();
    if (area.getAllTicks() != std::uint32_t(Seconds) || area.getDisplayTicks() == 0)
        std::abort();
    QImage blank(area.getBitmap().size(), area.getBitmap().format());

    double recalculateTime = 0;
    double redrawTime = 0;
    double baselineTime = 0;
    for (auto _ : state) {
        const double from = threadCpuSeconds();
        area.RecalculateDisplay(ClientWidth);
        recalculateTime += cpuSecondsSince(from);
        area.Redraw();
        redrawTime += cpuSecondsSince(from);
        baselineTime += baseline(*list, blank);
    }
    const double n = double(state.iterations());
    state.counters["redraw_ms"] = 1000 * redrawTime / n;
    state.counters["recalculate_ms"] = 1000 * recalculateTime / n;
    state.counters["baseline_ms"] = 1000 * baselineTime / n;
    state.counters["ratio"] = redrawTime / baselineTime;
    state.counters["seconds_shown"] = area.getDisplayTicks();
}

BENCHMARK(BM_LiveRedrawAgainstWalkAndFill)->Arg(100)->Arg(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks<QApplication>(argc, argv);
}
