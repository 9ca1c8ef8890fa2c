// The interlock editor's grid against plain painting of its 1089 cells, one toggle, and the
// printout of twelve interlock pages against the same drawing calls on a PDF writer.

#include "BenchClock.h"
#include "ForwardingPrint.h"
#include "OffscreenBenchMain.h"

#include "common/AppGlobals.h"
#include "inputs/GrVer.h"
#include "model/ControllerTypes.h"
#include "model/DataSet.h"
#include "model/GeneralData.h"
#include "model/GroupMatrices.h"
#include "model/QuietDataSetHost.h"
#include "printing/Canvas.h"
#include "printing/Printer.h"
#include "widgets/DrawGrid.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

// Every program released and with interlocks of its own, so "Alle freigegebenen" prints twelve
// pages.
void zwoelfProgramme()
{
    DefAlleSaetze();
    AGD.ATyp = ATypNurPlanung;
    UstNum = 2;
    for (int q = 0; q < 12; ++q) {
        AD.ProgDa[q] = 1;
        // The sum i + j is the same both ways round, so an interlock stands for both orders of a
        // pair, and the diagonal stays 0. The program number shifts the pattern: groups 1 and 2
        // are interlocked in program 0 (sum 3) but not in program 1 (sum 4). It repeats after
        // three programs.
        for (int i = 0; i < 32; ++i)
            for (int j = 0; j < 32; ++j)
                GRV[q][i][j] = i != j && (i + j + q) % 3 == 0 ? 1 : 0;
    }
}

void BM_InterlockGridRepaint(benchmark::State& state)
{
    QuietDataSetHost host;
    zwoelfProgramme();
    TFormGrVer form;
    form.show();
    QApplication::processEvents();
    auto* grid = form.findChild<TDrawGrid*>(QStringLiteral("Grid"));
    // findChild gives null when the object name or the type no longer matches, so the run ends
    // here before the pointer is used.
    if (!grid)
        std::abort();
    const auto real = [&form](QPainter& p, int c, int r, const QRect& rect, TDrawGrid::CellState s) {
        form.GridDrawCell(p, c, r, rect, s);
    };
    const QString text = QStringLiteral(" 12");
    // One font, one fill and one fixed text per cell, with no look at the interlock data. It holds
    // the local text by reference, so it must not stay installed beyond this function.
    const auto plain = [&text](QPainter& p, int, int, const QRect& rect, TDrawGrid::CellState) {
        TPainterCanvas canvas(p);
        canvas.setFont(CanvasFont{QStringLiteral("MS Sans Serif"), 8, false, Qt::black});
        canvas.setBrushSolid(true);
        canvas.setBrushColour(Qt::white);
        canvas.fillRect(rect);
        canvas.textOut(rect.left() + 1, rect.top() + 1, text);
    };
    double realTime = 0;
    double plainTime = 0;
    for (auto _ : state) {
        // Handlers are swapped outside the timed stretch, and both variants run in every
        // iteration, so a change in machine speed touches both sides of the ratio.
        grid->setDrawCell(real);
        double t = threadCpuSeconds();
        // grab() paints the widget into a pixmap at once, without waiting for the event loop.
        for (int i = 0; i < 100; ++i)
            benchmark::DoNotOptimize(grid->grab());
        realTime += threadCpuSeconds() - t;
        grid->setDrawCell(plain);
        t = threadCpuSeconds();
        for (int i = 0; i < 100; ++i)
            benchmark::DoNotOptimize(grid->grab());
        plainTime += threadCpuSeconds() - t;
    }
    // The toggles below have to be timed with the form's own painting, not the plain one left by
    // the loop.
    grid->setDrawCell(real);
    // Seconds times 1000, divided by the 100 grabs of an iteration, leaves the factor 10: 0.5 s in
    // one iteration are 5 ms per grab.
    state.counters["grid_ms_per_grab"] = 10 * realTime / double(state.iterations());
    state.counters["plain_ms_per_grab"] = 10 * plainTime / double(state.iterations());
    state.counters["ratio"] = realTime / plainTime;

    // One toggle: the cell and its mirror, repainted.
    grid->setCurrentCell(3, 7);
    form.GridMouseDown(grid->cellRect(3, 7).center());
    const int toggles = 200;
    double t = threadCpuSeconds();
    for (int i = 0; i < toggles; ++i) {
        form.GridKeyDown(Qt::Key_Space);
        // Qt merges pending updates of a widget, so without handling the events after each key
        // many toggles would share one repaint.
        QApplication::processEvents();
    }
    state.counters["toggle_ms"] = 1000 * (threadCpuSeconds() - t) / toggles;
}

// What a printout draws, to be drawn again straight on a PDF writer.
struct Op {
    // False means a line between the two points; true means a string at the first point, with the
    // second unused.
    bool text = false;
    QPoint from, to;
    QString string;
    CanvasFont font;
    int page = 0;
};

// A canvas that draws through to the real one and keeps the text and line calls.
class RecordingCanvas : public ForwardingCanvas {
public:
    // The page is held by reference: the printer counts it up, and later calls are stored under
    // the new number without the canvas being told.
    RecordingCanvas(ICanvas& inner, std::vector<Op>& ops, const int& page) : ForwardingCanvas(inner), m_ops(ops), m_page(page) {}
    void lineTo(int x, int y) override
    {
        // Drawing moves the pen, so the start point has to be read before the call is passed on.
        m_ops.push_back({false, m_inner.penPos(), QPoint(x, y), {}, {}, m_page});
        m_inner.lineTo(x, y);
    }
    void textOut(int x, int y, const QString& text) override
    {
        m_ops.push_back({true, QPoint(x, y), {}, text, m_inner.font(), m_page});
        m_inner.textOut(x, y, text);
    }

private:
    std::vector<Op>& m_ops;
    const int& m_page;
};

class RecordingPrinter : public ForwardingPrinter {
public:
    RecordingPrinter(IPrinter& inner, std::vector<Op>& ops) : ForwardingPrinter(inner), m_canvas(inner.canvas(), ops, m_page) {}
    ICanvas& canvas() override { return m_canvas; }
    void newPage() override
    {
        ++m_page;
        m_inner.newPage();
    }

private:
    // Counts from 0 and is declared before the canvas that refers to it, so it outlives that
    // canvas.
    int m_page = 0;
    RecordingCanvas m_canvas;
};

void BM_InterlockPrintoutAllReleased(benchmark::State& state)
{
    QuietDataSetHost host;
    zwoelfProgramme();
    TFormGrVer form;
    form.SetKopieen(1);
    // Filled by one untimed printout. The entries are copies and remain valid after that
    // printout's buffer and writer are gone.
    std::vector<Op> ops;
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        setUpPrintDevice(writer, false);
        TPaintPrinter inner(writer);
        RecordingPrinter recording(inner, ops);
        inner.beginDoc();
        form.Drucken(recording, 20);
        inner.endDoc();
    }
    // Twelve pages are numbered 0 to 11, so the last call kept must lie on page 11. The test for
    // empty comes first because back() needs an element.
    if (ops.empty() || ops.back().page != 11)
        std::abort();

    double realTime = 0;
    double plainTime = 0;
    for (auto _ : state) {
        double t = threadCpuSeconds();
        {
            // The inner block ends before the clock is read again, so closing the writer counts on
            // both sides. The buffer is declared first and destroyed last, as the writer still
            // needs it until then.
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            QPdfWriter writer(&buffer);
            setUpPrintDevice(writer, false);
            TPaintPrinter printer(writer);
            printer.beginDoc();
            form.Drucken(printer, 20);
            printer.endDoc();
        }
        realTime += threadCpuSeconds() - t;
        t = threadCpuSeconds();
        {
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            QPdfWriter writer(&buffer);
            setUpPrintDevice(writer, false);
            QPainter painter(&writer);
            int page = 0;
            QString face;
            int size = 0;
            QFontMetrics metrics(painter.font());
            for (const Op& op : ops) {
                // A change of page number starts a new page; the first page needs none, because
                // painting begins on it.
                if (op.page != page) {
                    writer.newPage();
                    page = op.page;
                }
                if (!op.text) {
                    painter.drawLine(op.from, op.to);
                    continue;
                }
                if (op.font.name != face || op.font.size != size) {
                    face = op.font.name;
                    size = op.font.size;
                    painter.setFont(toQFont(op.font));
                    metrics = painter.fontMetrics();
                }
                // The recorded y is the top of the text, while drawText takes the baseline: y 100
                // with an ascent of 12 is drawn at 112.
                painter.drawText(op.from.x(), op.from.y() + metrics.ascent(), op.string);
            }
        }
        plainTime += threadCpuSeconds() - t;
    }
    state.counters["printout_ms"] = 1000 * realTime / double(state.iterations());
    state.counters["calls_ms"] = 1000 * plainTime / double(state.iterations());
    state.counters["ratio"] = realTime / plainTime;
}

BENCHMARK(BM_InterlockGridRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InterlockPrintoutAllReleased)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks<QApplication>(argc, argv);
}
