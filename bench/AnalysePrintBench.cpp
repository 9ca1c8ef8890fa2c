// The analysis printout: three pages of 180 seconds each, of 4 and of 24 groups, drawn at
// 600 dots per inch and copied into a PDF, against blank page images of the same sizes
// copied into the same kind of PDF at the same places. It reports the time per page of both
// and their ratio.

#include "printing/Printer.h"
#include "printout/AnalysePrintDruck.h"
#include "printout/DisplayDataLines.h"

#include "support/RecordingPrinter.h"

#include "BenchClock.h"
#include "OffscreenBenchMain.h"

#include <QApplication>
#include <QImage>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr int kPages = 3;

// One as-run printout of the groups, with every group cycling through its states.
std::unique_ptr<DisplayDataList> printout(int groups)
{
    auto list = std::make_unique<DisplayDataList>();
    list->analyseDataLine(QStringLiteral("        Seite 1"));
    list->analyseDataLine(QStringLiteral("        I Ist Phasenplan"));
    QString header = QStringLiteral("Gruppe");
    for (int g = 1; g <= groups; ++g)
        header += QString::asprintf(" %02d", g);
    list->analyseDataLine(header);
    for (int s = 0; s < kPages * 180; ++s) {
        const int t = s % 90;
        QString line = QString::asprintf(" P1 %03d", t);
        for (int g = 0; g < groups; ++g) {
            const int c = (t + 4 * g) % 90;
            line += QLatin1String(c < 30 ? " Gr" : c < 33 ? " Ge" : c < 88 ? " R " : " rg");
        }
        list->analyseDataLine(line);
    }
    return list;
}

struct Sizes {
    QRect imageTarget, footerTarget;
    QSize picture, footerPicture;
};

// Where and how large the printout copies its two pictures on a page.
Sizes sizesOf(const DisplayDataList& list, const AnalysePrintMetrics& metrics)
{
    AnalysePrintDruck druck(list, list.cbegin(), list.cend(), AnalysePrintSettings(), QStringLiteral("x.kvm"),
                            QStringLiteral("Korvalinde"), QDateTime::currentDateTime());
    kvtest::TRecordingPrinter printer(metrics.width, metrics.height, false);
    druck.PrintPages(printer, metrics);
    Sizes s;
    bool first = true;
    for (const kvtest::DrawOp& op : printer.pages().front()) {
        if (op.kind != kvtest::DrawOp::Picture)
            continue;
        (first ? s.imageTarget : s.footerTarget) = op.rect;
        (first ? s.picture : s.footerPicture) = op.pictureSize;
        first = false;
    }
    return s;
}

void BM_PageAgainstBlankImage(benchmark::State& state)
{
    const int groups = int(state.range(0));
    const std::unique_ptr<DisplayDataList> list = printout(groups);
    QTemporaryDir dir;
    double pageTime = 0;
    double blankTime = 0;
    for (auto _ : state) {
        {
            QPdfWriter pdf(dir.filePath(QStringLiteral("analyse.pdf")));
            setUpPrintDevice(pdf, true);
            AnalysePrintDruck druck(*list, list->cbegin(), list->cend(), AnalysePrintSettings(),
                                    QStringLiteral("x.kvm"), QStringLiteral("Korvalinde"),
                                    QDateTime::currentDateTime());
            const double t = threadCpuSeconds();
            druck.Print(pdf, QStringLiteral("Analyse"));
            pageTime += cpuSecondsSince(t);
            if (druck.pageCount() != kPages)
                std::abort();
        }
        {
            QPdfWriter pdf(dir.filePath(QStringLiteral("blank.pdf")));
            setUpPrintDevice(pdf, true);
            const Sizes s = sizesOf(*list, AnalysePrintDruck::metricsOf(pdf));
            const double t = threadCpuSeconds();
            TPaintPrinter printer(pdf);
            printer.beginDoc();
            // One image of each kind alive at a time, made anew per page as the printout
            // draws its page anew.
            for (int page = 0; page < kPages; ++page) {
                QImage picture(s.picture, QImage::Format_RGB32);
                picture.fill(Qt::white);
                QImage footer(s.footerPicture, QImage::Format_RGB32);
                footer.fill(Qt::white);
                printer.canvas().setBrushColour(Qt::white);
                printer.canvas().fillRect(s.imageTarget);
                printer.canvas().stretchDraw(s.imageTarget, picture);
                printer.canvas().fillRect(s.footerTarget);
                printer.canvas().stretchDraw(s.footerTarget, footer);
                if (page + 1 < kPages)
                    printer.newPage();
            }
            printer.endDoc();
            blankTime += cpuSecondsSince(t);
        }
    }
    const double n = double(state.iterations()) * kPages;
    state.counters["page_s"] = pageTime / n;
    state.counters["blank_s"] = blankTime / n;
    state.counters["ratio"] = pageTime / blankTime;
}
BENCHMARK(BM_PageAgainstBlankImage)->Arg(4)->Arg(24)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks<QApplication>(argc, argv);
}
