// A full redraw of the plan, 32 groups over 240 seconds, against a plain QPainter loop that
// draws the same lines, fills and texts taken down from one redraw. The benchmark reports
// the ratio.

#include "common/AppGlobals.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/RecordImage.h"
#include "model/SignalPrograms.h"
#include "printing/Canvas.h"
#include "timeplans/PlanBild.h"

#include "PlanBenchData.h"
#include "BenchClock.h"
#include "OffscreenBenchMain.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <ctime>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// What the plan drew, in the painter's own terms.
struct Op {
    enum Kind { Line, Fill, Text } kind;
    QPoint from, to;
    QRect rect;
    QColor colour;
    QString text;
    bool bold = false;
};

// A canvas that only takes down what is drawn.
class TakeDown : public ICanvas {
public:
    std::vector<Op> ops;
    QImage measure{1, 1, QImage::Format_RGB32};

    CanvasFont font() const override { return m_font; }
    void setFont(const CanvasFont& font) override { m_font = font; }
    int penWidth() const override { return 1; }
    void setPenWidth(int) override {}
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
        ops.push_back({Op::Line, m_pos, QPoint(x, y), {}, m_pen, {}});
        m_pos = QPoint(x, y);
    }
    void rectangle(int, int, int, int) override {}
    void fillRect(const QRect& rect) override { ops.push_back({Op::Fill, {}, {}, rect, m_brush, {}}); }
    void textOut(int x, int y, const QString& text) override
    {
        ops.push_back({Op::Text, QPoint(x, y), {}, {}, m_font.colour, text, m_font.bold});
    }
    int textWidth(const QString& text) const override
    {
        return QFontMetrics(toQFont(m_font), &measure).horizontalAdvance(text);
    }
    int textHeight(const QString&) const override { return QFontMetrics(toQFont(m_font), &measure).height(); }
    void stretchDraw(const QRect&, const QImage&) override {}

private:
    CanvasFont m_font;
    QColor m_pen = Qt::black, m_brush = Qt::white;
    QPoint m_pos;
};

// 32 groups with two greens, amber, red-amber, flashing and permanent amber, times shown.
void plan(PD_TYP& P)
{
    RecordImage::zero(P);
    RecordImage::zero(SigGrpStamm);
    AD.phasenzahl = 32;
    AGD.ATyp = 10;
    ZeitenEinPhasen = 1;
    AutoFuell = 1;
    planGruppen(P, 0);
}

void redraw(TPlanBild& bild, const PD_TYP& P)
{
    bild.FVorlage();
    for (int g = 1; g <= 32; ++g)
        bild.FGruppeSoll(&P, g);
}

void replay(QPainter& painter, const std::vector<Op>& ops)
{
    QFont normal(QStringLiteral("MS Sans Serif"));
    normal.setPointSize(8);
    QFont bold = normal;
    bold.setBold(true);
    const QFontMetrics metrics(normal, painter.device());
    for (const Op& op : ops) {
        switch (op.kind) {
        case Op::Line:
            painter.setPen(op.colour);
            painter.drawLine(op.from, op.to);
            break;
        case Op::Fill:
            painter.fillRect(op.rect, op.colour);
            break;
        case Op::Text:
            painter.setFont(op.bold ? bold : normal);
            painter.setPen(op.colour);
            painter.drawText(op.from + QPoint(0, metrics.ascent()), op.text);
            break;
        }
    }
}

void BM_FullRedrawAgainstPlainPainter(benchmark::State& state)
{
    auto P = std::make_unique<PD_TYP>();
    plan(*P);
    auto bild = std::make_unique<TPlanBild>();
    bild->SetzeMasse(1.0f);
    bild->Edit = P.get();
    bild->FLLS = 240;
    bild->CalcSW(240);
    bild->CalcPpS(12);

    TakeDown takeDown;
    bild->Canvas = &takeDown;
    redraw(*bild, *P);
    const std::vector<Op> ops = takeDown.ops;

    QImage image(3200, 1216 + 400, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    bild->BildBreite = image.width();
    bild->BildHoehe = image.height();
    double planTime = 0;
    double plainTime = 0;
    for (auto _ : state) {
        {
            auto t = threadCpuSeconds();
            QPainter painter(&image);
            TPainterCanvas canvas(painter);
            bild->Canvas = &canvas;
            redraw(*bild, *P);
            painter.end();
            planTime += cpuSecondsSince(t);
        }
        {
            auto t = threadCpuSeconds();
            QPainter painter(&image);
            replay(painter, ops);
            painter.end();
            plainTime += cpuSecondsSince(t);
        }
    }
    bild->Canvas = nullptr;
    state.counters["ratio"] = planTime / plainTime;
    state.counters["ops"] = double(ops.size());
}
BENCHMARK(BM_FullRedrawAgainstPlainPainter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks<QGuiApplication>(argc, argv);
}
