// The site plan with a 6000 x 4000 JPEG: loading it beside a data file and showing it in the
// open editor, and printing it on its landscape page into a PDF, each against the plain
// QImageReader decode of the same file in the same run; and the peak memory of load and show
// against the size of the decoded image.

#include "BenchClock.h"
#include "OffscreenBenchMain.h"

#include "dialogs/Lageplan.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

struct Bilddatei {
    QTemporaryDir dir;
    QString daten;
    QString bild;
    qint64 dekodiert = 0;

    Bilddatei()
    {
        daten = dir.filePath(QStringLiteral("Plan.kvd"));
        bild = dir.filePath(QStringLiteral("Plan.jpg"));
        QFile(daten).open(QIODevice::WriteOnly);
        QImage image(6000, 4000, QImage::Format_RGB32);
        image.fill(QColor(240, 235, 220));
        QPainter p(&image);
        for (int i = 0; i < 400; ++i) {
            p.setPen(QPen(QColor((i * 37) % 255, (i * 91) % 255, (i * 53) % 255), 6));
            p.drawLine(i * 15, 0, 6000 - i * 15, 4000);
            p.drawText(QPoint((i * 97) % 5900, (i * 61) % 3900), QStringLiteral("Fahrstreifen %1").arg(i));
        }
        p.end();
        if (!image.save(bild, "JPEG", 85))
            std::abort();
        dekodiert = qint64(image.sizeInBytes());
    }
};

Bilddatei& datei()
{
    static Bilddatei d;
    return d;
}

double dekodieren()
{
    const double t = threadCpuSeconds();
    QImageReader reader(datei().bild);
    const QImage image = reader.read();
    if (image.isNull())
        std::abort();
    return cpuSecondsSince(t);
}

long procStatusKb(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string k = key;
    while (std::getline(status, line)) {
        if (line.rfind(k, 0) == 0)
            return std::stol(line.substr(k.size()));
    }
    return -1;
}

void BM_LoadAndShowAgainstDecode(benchmark::State& state)
{
    TFormLageplan form;
    form.resize(520, 420);
    form.show();
    double ladeZeit = 0, dekodierZeit = 0;
    for (auto _ : state) {
        form.Clear();
        form.show();
        const double t = threadCpuSeconds();
        form.LoadLageplan(datei().daten);
        ladeZeit += cpuSecondsSince(t);
        if (!form.lageplanVorhanden())
            std::abort();
        dekodierZeit += dekodieren();
    }
    state.counters["load_show_ms"] = 1000 * ladeZeit / double(state.iterations());
    state.counters["decode_ms"] = 1000 * dekodierZeit / double(state.iterations());
    state.counters["ratio"] = ladeZeit / dekodierZeit;
}
BENCHMARK(BM_LoadAndShowAgainstDecode)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PrintAgainstDecode(benchmark::State& state)
{
    TFormLageplan form;
    form.LoadLageplan(datei().daten);
    form.SetKopieen(false, 1);
    double druckZeit = 0, dekodierZeit = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        const double t = threadCpuSeconds();
        QPdfWriter writer(&buffer);
        if (!form.Drucken(writer))
            std::abort();
        druckZeit += cpuSecondsSince(t);
        dekodierZeit += dekodieren();
    }
    state.counters["print_ms"] = 1000 * druckZeit / double(state.iterations());
    state.counters["decode_ms"] = 1000 * dekodierZeit / double(state.iterations());
    state.counters["ratio"] = druckZeit / dekodierZeit;
}
BENCHMARK(BM_PrintAgainstDecode)->Unit(benchmark::kMillisecond)->Iterations(3);

// The peak resident memory that loading and showing add, against the decoded image's bytes.
// The kernel's peak counter is reset first (clear_refs 5), so earlier runs do not count.
void BM_PeakMemoryOfLoadAndShow(benchmark::State& state)
{
    datei();
    for (auto _ : state) {
        auto form = std::make_unique<TFormLageplan>();
        form->resize(520, 420);
        form->show();
        std::ofstream("/proc/self/clear_refs") << "5";
        const long vorher = procStatusKb("VmRSS:");
        form->LoadLageplan(datei().daten);
        const long spitze = procStatusKb("VmHWM:");
        state.counters["peak_mb"] = double(spitze - vorher) / 1024.0;
        state.counters["decoded_mb"] = double(datei().dekodiert) / (1024.0 * 1024.0);
        state.counters["ratio"] = double(spitze - vorher) * 1024.0 / double(datei().dekodiert);
    }
}
BENCHMARK(BM_PeakMemoryOfLoadAndShow)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks<QApplication>(argc, argv);
}
