// The printout of 12 programs with 32 groups over 240 seconds (108 pages) into a PDF, against
// a plain QPainter on a QPdfWriter that paints the same lines, fills and texts, taken down
// from one printout, with the same page breaks. It reports the time and the bytes per page
// of both and their ratios.

#include "common/AppGlobals.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/RecordImage.h"
#include "model/SignalPrograms.h"
#include "printing/Printer.h"
#include "timeplans/PlanDruck.h"

#include "PlanBenchData.h"
#include "BenchClock.h"
#include "OffscreenBenchMain.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <vector>

namespace {

struct Op {
    enum Kind { Line, Fill, Text, Page } kind;
    QPoint from, to;
    QRect rect;
    QColor colour;
    QString text;
    CanvasFont font;
};

// A printer of A4 landscape at 600 dpi that only takes down what is painted.
class TakeDown : public IPrinter, public ICanvas {
public:
    std::vector<Op> ops;
    QImage measure{1, 1, QImage::Format_RGB32};
    TakeDown()
    {
        measure.setDotsPerMeterX(23622);
        measure.setDotsPerMeterY(23622);
    }

    ICanvas& canvas() override { return *this; }
    int pageWidth() const override { return 7016; }
    int pageHeight() const override { return 4961; }
    bool portrait() const override { return false; }
    int pixelsPerInchX() const override { return 600; }
    int pixelsPerInchY() const override { return 600; }
    QString title() const override { return {}; }
    void setTitle(const QString&) override {}
    void newPage() override { ops.push_back({Op::Page, {}, {}, {}, {}, {}, {}}); }

    CanvasFont font() const override { return m_font; }
    void setFont(const CanvasFont& font) override { m_font = font; }
    int penWidth() const override { return m_width; }
    void setPenWidth(int w) override { m_width = w; }
    QColor penColour() const override { return m_pen; }
    void setPenColour(const QColor& colour) override { m_pen = colour; }
    QColor brushColour() const override { return m_brush; }
    void setBrushColour(const QColor& colour) override { m_brush = colour; }
    bool brushSolid() const override { return true; }
    void setBrushSolid(bool) override {}
    QPoint penPos() const override { return m_pos; }
    void moveTo(int x, int y) override { m_pos = QPoint(x, y); }
    void lineTo(int x, int y) override
    {
        ops.push_back({Op::Line, m_pos, QPoint(x, y), {}, m_pen, {}, {}});
        m_pos = QPoint(x, y);
    }
    void rectangle(int x1, int y1, int x2, int y2) override
    {
        ops.push_back({Op::Fill, {}, {}, QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), m_brush, {}, {}});
    }
    void fillRect(const QRect& rect) override { ops.push_back({Op::Fill, {}, {}, rect, m_brush, {}, {}}); }
    void textOut(int x, int y, const QString& text) override
    {
        ops.push_back({Op::Text, QPoint(x, y), {}, {}, m_font.colour, text, m_font});
    }
    int textWidth(const QString& text) const override
    {
        return QFontMetrics(toQFont(m_font), &measure).horizontalAdvance(text);
    }
    int textHeight(const QString&) const override { return QFontMetrics(toQFont(m_font), &measure).height(); }
    void stretchDraw(const QRect&, const QImage&) override {}

private:
    CanvasFont m_font;
    int m_width = 1;
    QColor m_pen = Qt::black, m_brush = Qt::white;
    QPoint m_pos;
};

void datenSatz()
{
    RecordImage::zero(PD);
    RecordImage::zero(SigGrpStamm);
    AD.phasenzahl = 32;
    AGD.ATyp = 10;
    AnzGrpSeite = 3;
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

void replay(QPainter& painter, QPdfWriter& writer, const std::vector<Op>& ops)
{
    for (const Op& op : ops) {
        switch (op.kind) {
        case Op::Line:
            painter.setPen(op.colour);
            painter.drawLine(op.from, op.to);
            break;
        case Op::Fill:
            painter.fillRect(op.rect, op.colour);
            break;
        case Op::Text: {
            const QFont f = toQFont(op.font);
            painter.setFont(f);
            painter.setPen(op.colour);
            painter.drawText(op.from + QPoint(0, QFontMetrics(f, &writer).ascent()), op.text);
            break;
        }
        case Op::Page:
            writer.newPage();
            break;
        }
    }
}

void BM_PrintAgainstPlainPdfPainter(benchmark::State& state)
{
    datenSatz();
    auto druck = std::make_unique<TPlanDruck>();
    druck->WasDa(0x114);
    TakeDown takeDown;
    druck->Drucken(takeDown, 0x114);
    const std::vector<Op> ops = takeDown.ops;
    int pages = 1;
    for (const Op& op : ops)
        pages += op.kind == Op::Page;

    double planTime = 0, plainTime = 0;
    qint64 planBytes = 0, plainBytes = 0;
    for (auto _ : state) {
        {
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            const double t = threadCpuSeconds();
            QPdfWriter writer(&buffer);
            setUpPrintDevice(writer, true);
            TPaintPrinter printer(writer);
            printer.beginDoc();
            druck->WasDa(0x114);
            druck->Drucken(printer, 0x114);
            printer.endDoc();
            planTime += threadCpuSeconds() - t;
            planBytes = buffer.size();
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
            plainTime += threadCpuSeconds() - t;
            plainBytes = buffer.size();
        }
    }
    state.counters["pages"] = pages;
    state.counters["ratio_time"] = planTime / plainTime;
    state.counters["ratio_bytes"] = double(planBytes) / double(plainBytes);
    state.counters["bytes_per_page"] = double(planBytes) / pages;
    state.counters["ms_per_page"] = 1000.0 * planTime / double(state.iterations()) / pages;
}
BENCHMARK(BM_PrintAgainstPlainPdfPainter)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks<QGuiApplication>(argc, argv);
}
