// Repainting the intergreen calculation table with 1,000 rows, beside painting the same
// cells' texts computed beforehand on the same grid, at the top and at the end of the table.

#include "IntergreenBenchData.h"
#include "intergreen/Rechnen.h"
#include "printing/Canvas.h"
#include "widgets/DrawGrid.h"
#include "OffscreenBenchMain.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

using intergreenbench::seconds;
using intergreenbench::tausendZeilen;
using Clock = intergreenbench::Clock;

void BM_GridRepaintAgainstPrecomputed(benchmark::State& state)
{
    QuietDataSetHost host;
    tausendZeilen(host);
    TFormRechnen form;
    // Shown and laid out before anything is measured, because the image below takes its size from
    // the viewport.
    form.show();
    QApplication::processEvents();
    auto* grid = form.findChild<TDrawGrid*>(QStringLiteral("Grid"));
    // One heading row and the 1,000 data rows; any other count means the form did not take over
    // the prepared data, and the comparison would be meaningless.
    if (!grid || grid->rowCount() != 1001)
        std::abort();
    // With 1,001 rows the top row becomes 981, which leaves the last 20 rows, 981 to 1000, to
    // paint.
    if (state.range(0) != 0)
        grid->setTopRow(grid->rowCount() - 20);

    // What each cell shows, computed once.
    const auto zahl = [](float x, int n) { return QString::asprintf("%.*f", n, double(x)).replace(u'.', u','); };
    // Indexed by the grid's own row and column. Row 0, the heading, stays empty, and the plain
    // painter reads without a bounds check, so the grid must not have more than these 16 columns.
    std::vector<std::vector<QString>> texts(size_t(grid->rowCount()), std::vector<QString>(16));
    const ERechnenZwischenzeitWegDataVectorMap& map = form.workingCopy();
    for (int i = 0; i < map.getCount(); ++i) {
        const ERechnenZwischenzeitWegData& p = *map.getERechnenZwischenzeitWegData(i);
        // Record i stands in grid row i + 1, below the heading: record 0 fills row 1 and record
        // 999 row 1000.
        auto& row = texts[size_t(i + 1)];
        // The order must follow the table's columns. Signal groups count from zero in the record
        // and from one in the text, so group 0 reads "1"; the last column stays blank unless the
        // row is marked by getIsMAxTzRow.
        row = {zahl(float(i + 1), 0),
               QString::number(p.getVon() + 1),
               p.m_SpurkennungR,
               QString::number(p.getNach() + 1),
               p.m_SpurkennungE,
               zahl(p.m_UWeg, 2),
               zahl(p.getFLOrDefault(), 0),
               zahl(p.getRWeg(), 2),
               TFormRechnen::GetVStr(p.getRvOrDefault(), true),
               zahl(p.getRZeit(), 3),
               zahl(p.getEWeg(), 2),
               TFormRechnen::GetVStr(p.getEvOrDefault(), true),
               zahl(p.getEZeit(), 3),
               zahl(p.getTueOrDefault(), 0),
               zahl(p.getTzr(), 3),
               p.getIsMAxTzRow() ? zahl(p.getTzw(), 0) : QString()};
    }

    // Calls the form's own cell painter directly, so it can be put back after the plain one has
    // replaced it in the same grid.
    const auto real = [&form](QPainter& p, int c, int r, const QRect& rect, TDrawGrid::CellState s) {
        form.GridDrawCell(p, c, r, rect, s.selected, s.focused);
    };
    const auto plain = [&texts](QPainter& p, int c, int r, const QRect& rect, TDrawGrid::CellState) {
        TPainterCanvas canvas(p);
        canvas.setFont(CanvasFont{QStringLiteral("MS Sans Serif"), 8, false, Qt::black});
        canvas.setBrushSolid(true);
        // Odd rows get the grey, even rows white. The brush has to be set before fillRect, which
        // takes no colour of its own.
        canvas.setBrushColour(r % 2 ? QColor(224, 224, 224) : Qt::white);
        canvas.fillRect(rect);
        canvas.textOut(rect.left() + 2, rect.top() + 2, texts[size_t(r)][size_t(c)]);
    };
    QImage image(grid->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    double realTime = 0;
    double plainTime = 0;
    for (auto _ : state) {
        // The painter is exchanged before the clock is read, so the cost of the exchange falls
        // into neither sum. Taking turns within each pass spreads a change in the machine's load
        // over both.
        grid->setDrawCell(real);
        auto t = Clock::now();
        // Paints at once into the image, where update() would only queue a repaint for the event
        // loop.
        grid->viewport()->render(&image);
        realTime += seconds(t);
        grid->setDrawCell(plain);
        t = Clock::now();
        grid->viewport()->render(&image);
        plainTime += seconds(t);
    }
    state.counters["table_ms"] = 1000 * realTime / double(state.iterations());
    state.counters["strings_ms"] = 1000 * plainTime / double(state.iterations());
    // Both halves share the grid's own painting cost, so the ratio understates the difference
    // between the two cell painters alone.
    state.counters["ratio"] = realTime / plainTime;
}

// Each argument is a run of its own that builds the data and the form anew, so the scrolled
// position of one does not carry over to the other.
BENCHMARK(BM_GridRepaintAgainstPrecomputed)->ArgName("at_end")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks<QApplication>(argc, argv);
}
