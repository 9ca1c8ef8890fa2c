// The extended week automatic with all ten day plans full (90 switching points each):
// - a full repaint of the day-plan grid against a plain QPainter loop that fills and writes
//   the same cells, both into an image of the grid's size;
// - the printout (6 day-plan pages and the assignment page) into a PDF against a plain
//   QPainter on a QPdfWriter drawing the same strings at the same positions, taken down from
//   one printout.
// Each reports its time and the ratio to its baseline measured in the same run.

#include "model/GeneralData.h"
#include "model/SignalPrograms.h"
#include "model/TimeSwitching.h"
#include "printing/Canvas.h"
#include "printing/Printer.h"
#include "text/TextFields.h"
#include "timeswitching/SchaltErw.h"
#include "timeswitching/SchaltErwDruck.h"
#include "widgets/DrawGrid.h"

#include "BenchClock.h"
#include "GridRepaintBaseline.h"
#include "OffscreenBenchMain.h"

#include <QApplication>
#include <QBuffer>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Fills the global records that both benchmarks work on; each calls it before it creates its form
// or printout.
void vollerDatensatz()
{
    DefSchaltErw();
    for (int p = 0; p < 12; ++p) {
        AD.ProgDa[p] = 1;
        PutString32(QStringLiteral("Programm mit Namen ") + QString::number(p + 1), PROGBEZ[p]);
    }
    for (int plan = 0; plan < 10; ++plan) {
        PutStringN(QStringLiteral("Tagesplan ") + QString::number(plan + 1), SCH_ERW.PlanBez[plan], 20);
        for (int i = 0; i < 90; ++i) {
            // Gives 1, 16, 31 and so on up to 1336 for i = 89: rising, with no time twice in a
            // plan.
            SCH_ERW.Startzeit[plan][i] = uint16_t(1 + i * 15);
            // Each third point gets 98, the others a number from 1 to 12: the row starts 1, 2, 98,
            // 4, 5, 98. The numbers up to 12 match the programs set up above.
            SCH_ERW.Prog[plan][i] = uint8_t(i % 3 == 2 ? 98 : 1 + i % 12);
        }
    }
    for (int d = 0; d < 7; ++d)
        SCH_ERW.WoPlan[d] = uint8_t(1 + d);
}

void BM_DayPlanGridRepaint(benchmark::State& state)
{
    vollerDatensatz();
    TFormSchaltErw form;
    form.show();
    // Looked up by object name, so renaming the grid in the form shows only when the bench runs,
    // not when it is compiled.
    auto* grid = form.findChild<TDrawGrid*>(QStringLiteral("GridPlan"));
    measureGridRepaint(state, grid,
                       {QStringLiteral("Startzeit"), QStringLiteral("06:00"), [](int, int r) { return r == 0; }, -1});
}
BENCHMARK(BM_DayPlanGridRepaint)->Unit(benchmark::kMillisecond)->Iterations(200);

// A printer that only takes down the texts and where a page ends.
class TextTakeDown : public IPrinter, public ICanvas {
public:
    // Either a text with its top-left corner and font, or a page break, for which newPage is true
    // and the rest stays empty. Keeping both in one list preserves their order.
    struct Text {
        QPoint at;
        QString text;
        CanvasFont font;
        bool newPage = false;
    };
    std::vector<Text> texts;

    TextTakeDown()
    {
        // 23622 dots per metre is 600 per inch, so widths and heights come out in the pixels of
        // pageWidth() and pageHeight().
        m_measure.setDotsPerMeterX(23622);
        m_measure.setDotsPerMeterY(23622);
    }
    ICanvas& canvas() override { return *this; }
    // A4 upright at 600 dpi: 210 mm / 25.4 x 600 is about 4961, and 297 mm gives about 7016.
    int pageWidth() const override { return 4961; }
    int pageHeight() const override { return 7016; }
    bool portrait() const override { return true; }
    int pixelsPerInchX() const override { return 600; }
    int pixelsPerInchY() const override { return 600; }
    QString title() const override { return {}; }
    void setTitle(const QString&) override {}
    void newPage() override { texts.push_back({{}, {}, {}, true}); }

    CanvasFont font() const override { return m_font; }
    void setFont(const CanvasFont& font) override { m_font = font; }
    // Pen, brush and position are not kept: the getters return constants and the setters do
    // nothing. The font is the one state that matters, since it goes into each entry and decides
    // the measured widths.
    int penWidth() const override { return 1; }
    void setPenWidth(int) override {}
    QColor penColour() const override { return Qt::black; }
    void setPenColour(const QColor&) override {}
    QColor brushColour() const override { return Qt::white; }
    void setBrushColour(const QColor&) override {}
    bool brushSolid() const override { return true; }
    void setBrushSolid(bool) override {}
    QPoint penPos() const override { return {}; }
    void moveTo(int, int) override {}
    void lineTo(int, int) override {}
    void rectangle(int, int, int, int) override {}
    void fillRect(const QRect&) override {}
    // The font is stored with the text because a later setFont() replaces m_font. newPage is left
    // at its default, false.
    void textOut(int x, int y, const QString& text) override { texts.push_back({QPoint(x, y), text, m_font}); }
    int textWidth(const QString& text) const override
    {
        return QFontMetrics(toQFont(m_font), &m_measure).horizontalAdvance(text);
    }
    int textHeight(const QString&) const override { return QFontMetrics(toQFont(m_font), &m_measure).height(); }
    void stretchDraw(const QRect&, const QImage&) override {}
    void stretchDraw(const QRect&, const LogoPicture&) override {}

private:
    QImage m_measure{1, 1, QImage::Format_RGB32};
    CanvasFont m_font;
};

// Prints once into the take-down, outside the timing, then times the real printout and the replay
// of the taken-down texts in each iteration. Lines and fills are absent from the replay, so the
// ratio also contains their cost.
void BM_PrintoutAgainstPlainPdfPainter(benchmark::State& state)
{
    vollerDatensatz();
    TSchaltErwDruck druck;
    TextTakeDown takeDown;
    druck.Drucken(takeDown);
    // Breaks lie between pages, so the count starts at 1 and each marker adds one: 6 breaks make 7
    // pages.
    int pages = 1;
    for (const auto& t : takeDown.texts)
        pages += t.newPage;

    double druckTime = 0, plainTime = 0;
    for (auto _ : state) {
        {
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            // The clock covers writer, page setup and the whole document in both halves; opening
            // the buffer stays outside.
            const double t = threadCpuSeconds();
            QPdfWriter writer(&buffer);
            setUpPrintDevice(writer, false);
            TPaintPrinter printer(writer);
            printer.beginDoc();
            druck.Drucken(printer);
            printer.endDoc();
            druckTime += threadCpuSeconds() - t;
        }
        {
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            const double t = threadCpuSeconds();
            QPdfWriter writer(&buffer);
            setUpPrintDevice(writer, false);
            QPainter painter(&writer);
            for (const auto& text : takeDown.texts) {
                if (text.newPage) {
                    // The painter stays active across the break, and the texts that follow land on
                    // the new page.
                    writer.newPage();
                    continue;
                }
                painter.setFont(toQFont(text.font));
                // With a rectangle and top-left alignment the stored corner can be used as it is,
                // without adding an ascent. The size is about 169 x 17 mm at 600 dpi.
                painter.drawText(QRect(text.at, QSize(4000, 400)), Qt::AlignLeft | Qt::AlignTop, text.text);
            }
            // The painter lives until the end of the block, so without this call the PDF would be
            // finished only after the time is read.
            painter.end();
            plainTime += threadCpuSeconds() - t;
        }
    }
    state.counters["pages"] = pages;
    state.counters["ratio"] = druckTime / plainTime;
}
// The count is fixed because one iteration makes two whole documents; both sums run over the same
// three.
BENCHMARK(BM_PrintoutAgainstPlainPdfPainter)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // QApplication is needed because the grid benchmark shows a form with widgets.
    return runOffscreenBenchmarks<QApplication>(argc, argv);
}
