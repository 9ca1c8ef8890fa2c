// The signal-head equipment beside plain baselines, measured in the same run:
// - loading 200 symbol JPEGs (50 x 50) against a bare QImageReader loop over the files;
// - the picker's first showing with those 200 symbols against creating 400 plain widgets;
// - the printout of 32 groups with 512 chambers against drawing the same texts and pictures
//   directly, and its PDF size against the same printout run without pictures plus a
//   document holding each distinct picture once: what a printout that embeds every symbol
//   only once costs.
// Each benchmark reports the ratio.

#include "BenchClock.h"
#include "ForwardingPrint.h"
#include "OffscreenBenchMain.h"
#include "common/AppGlobals.h"
#include "groups/ESignalgeberausstattungSymbole.h"
#include "groups/SignalgeberausstattungData.h"
#include "groups/SignalgeberausstattungDrucken.h"
#include "model/DataSet.h"
#include "model/Database.h"
#include "model/GeneralData.h"
#include "model/QuietDataSetHost.h"
#include "printing/Printer.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QImageReader>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Sets up a temporary symbol folder, then times program code and a plain counterpart in turn
// within each iteration, summing the thread's CPU seconds for each side. SymbolOrdner has to be
// built before Controller, so that the global paths already lead to the pictures when the data
// object is created. For the printout, one recorded run supplies the list of texts and pictures
// that the direct drawing repeats, and two untimed runs after the loop supply the size baseline.
// Failed preparation or a wrong symbol count aborts, so no ratio is reported for incomplete work.
constexpr int kSymbole = 200;

// A folder "Masken" with 200 pictures of 50 x 50 in their own colours.
struct SymbolOrdner {
    SymbolOrdner()
    {
        if (!dir.isValid())
            std::abort();
        QDir().mkpath(masken());
        for (int i = 0; i < kSymbole; ++i) {
            QImage bild(50, 50, QImage::Format_RGB32);
            // 37 and 360 share no factor, so the 200 hues all differ. For i = 10 the hue is 370 %
            // 360 = 10 and the brightness value is 110.
            bild.fill(QColor::fromHsv((i * 37) % 360, 200, 100 + i % 150));
            // The temporary painter ends with this statement, so the picture is no longer being
            // painted on when it is saved.
            QPainter(&bild).drawEllipse(5, 5, 40, 40);
            // The number is padded to four digits, giving "0001 - Symbol.jpg" to "0200 -
            // Symbol.jpg"; equipment() refers to symbols by this four-digit part.
            if (!bild.save(QDir(masken()).filePath(QStringLiteral("%1 - Symbol.jpg").arg(i + 1, 4, 10, QChar(u'0'))), "JPG"))
                std::abort();
        }
        // These are globals, so the last SymbolOrdner built decides where symbols are looked up,
        // and its folder is deleted together with it.
        Application_Dir = dir.path();
        DirUserMasken.clear();
    }
    QString masken() const { return dir.filePath(QStringLiteral("Masken")); }
    QTemporaryDir dir;
};

// The combo box and the line edit are declared before data because its constructor receives
// pointers to them: they are built first and destroyed last.
struct Controller {
    Controller() : data(&combo, &edit)
    {
        for (int i = 1; i <= 4; ++i)
            combo.addItem(QString::number(i));
    }
    QComboBox combo;
    QLineEdit edit;
    SignalgeberausstattungData data;
};

void BM_SymbolLoadingAgainstImageReader(benchmark::State& state)
{
    SymbolOrdner ordner;
    Controller c;
    double loadTime = 0;
    double readerTime = 0;
    for (auto _ : state) {
        double t = threadCpuSeconds();
        c.data.loadAllSymbols();
        loadTime += cpuSecondsSince(t);
        if (c.data.imageSystemMap().size() != size_t(kSymbole))
            std::abort();

        // The baseline includes listing the folder as well as decoding. The vector is freed at the
        // end of the iteration, after the clock has been read.
        t = threadCpuSeconds();
        const QDir dir(ordner.masken());
        std::vector<QImage> bilder;
        for (const QString& datei : dir.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name))
            bilder.push_back(QImageReader(dir.filePath(datei)).read());
        readerTime += cpuSecondsSince(t);
        benchmark::DoNotOptimize(bilder.data());
    }
    state.counters["load_ms"] = 1000 * loadTime / double(state.iterations());
    state.counters["reader_ms"] = 1000 * readerTime / double(state.iterations());
    state.counters["ratio"] = loadTime / readerTime;
}

void BM_PickerFirstShowAgainstPlainWidgets(benchmark::State& state)
{
    SymbolOrdner ordner;
    Controller c;
    double pickerTime = 0;
    double plainTime = 0;
    for (auto _ : state) {
        double t = threadCpuSeconds();
        {
            // A new picker in each iteration makes every showing a first one. Its construction and
            // destruction both fall into the timed span, as they do for the plain parent below.
            TFormESignalgeberausstattungSymbole picker;
            picker.ImageSystemMap = &c.data.imageSystemMap();
            picker.ImageUserMap = &c.data.imageUserMap();
            picker.show();
            // Showing only queues part of the work; handling the events here brings it into the
            // measured time.
            QApplication::processEvents();
            // The stack must hold 2 * 200 = 400 entries, which is why the baseline creates 400
            // widgets.
            if (picker.stack(true).size() != size_t(2 * kSymbole))
                std::abort();
            picker.hide();
        }
        pickerTime += cpuSecondsSince(t);

        t = threadCpuSeconds();
        {
            QWidget parent;
            parent.resize(572, 305);
            // Twenty widgets per row on a grid of 27 by 54: i = 21 lands at x = 27, y = 54. The
            // rows run on below the parent's height of 305, so only the upper ones are in view.
            // The parent owns the widgets and deletes them at the end of the block.
            for (int i = 0; i < 2 * kSymbole; ++i)
                (new QWidget(&parent))->setGeometry((i % 20) * 27, (i / 20) * 54, 25, 50);
            parent.show();
            QApplication::processEvents();
            parent.hide();
        }
        plainTime += cpuSecondsSince(t);
    }
    state.counters["picker_ms"] = 1000 * pickerTime / double(state.iterations());
    state.counters["plain_ms"] = 1000 * plainTime / double(state.iterations());
    state.counters["ratio"] = pickerTime / plainTime;
}

// What the printout paints, kept to paint it again directly.
struct Op {
    // Selects the fields that count: rect and image when true, otherwise at, text and size.
    bool bild = false;
    QPoint at;
    QRect rect;
    QString text;
    int size = 8;
    QImage image;
};

// Passes each call on and notes texts and symbol pictures in the order they are painted. The other
// calls are forwarded without a note, so frames and rules are missing from the direct drawing.
class RecordingCanvas : public ForwardingCanvas {
public:
    using ForwardingCanvas::ForwardingCanvas;
    void textOut(int x, int y, const QString& text) override
    {
        m_inner.textOut(x, y, text);
        // The font size is read at the moment of the call, since the printout can change the font
        // between two texts.
        ops.push_back({false, QPoint(x, y), {}, text, m_inner.font().size, {}});
    }
    void stretchDraw(const QRect& rect, const QImage& picture) override
    {
        m_inner.stretchDraw(rect, picture);
        ops.push_back({true, {}, rect, {}, 0, picture});
    }
    // Logos are printed but not noted, so they appear neither in the direct drawing nor among the
    // distinct pictures.
    void stretchDraw(const QRect& rect, const LogoPicture& picture) override { m_inner.stretchDraw(rect, picture); }
    std::vector<Op> ops;
};

// Hands out its own canvas in place of the inner one, so that what the printout draws through the
// printer passes the recorder. The list returned by ops() belongs to this object and has to be
// copied before it goes.
class RecordingPrinter : public ForwardingPrinter {
public:
    explicit RecordingPrinter(IPrinter& inner) : ForwardingPrinter(inner), m_canvas(inner.canvas()) {}
    ICanvas& canvas() override { return m_canvas; }
    std::vector<Op>& ops() { return m_canvas.ops; }

private:
    RecordingCanvas m_canvas;
};

// The printout with its pictures left out: frame, rules and texts as it prints them.
class TextOnlyPrinter : public ForwardingPrinter {
public:
    explicit TextOnlyPrinter(IPrinter& inner) : ForwardingPrinter(inner), m_canvas(inner.canvas()) {}
    ICanvas& canvas() override { return m_canvas; }

private:
    struct Canvas : ForwardingCanvas {
        using ForwardingCanvas::ForwardingCanvas;
        // Both overloads are emptied, so symbols and logos add no bytes while the rest still
        // reaches the inner canvas.
        void stretchDraw(const QRect&, const QImage&) override {}
        void stretchDraw(const QRect&, const LogoPicture&) override {}
    } m_canvas;
};

// The texts and pictures painted straight on a PDF.
qint64 drawDirect(const std::vector<Op>& ops)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The painter and then the writer are destroyed at the end of this block, which completes
        // the PDF; the buffer size is only final after that.
        QPdfWriter writer(&buffer);
        setUpPrintDevice(writer, false);
        QPainter p(&writer);
        QFont font(QStringLiteral("Arial"));
        for (const Op& op : ops) {
            if (!op.bild) {
                font.setPointSize(op.size);
                p.setFont(font);
                // drawText expects the baseline, while the noted point is the top of the text, so
                // the ascent is added. With y = 100 and an ascent of 30 the baseline lies at 130.
                p.drawText(op.at + QPoint(0, p.fontMetrics().ascent()), op.text);
                continue;
            }
            p.drawImage(op.rect, op.image);
        }
    }
    return buffer.size();
}

// A document holding each distinct picture of the printout once, and nothing else.
qint64 distinctPictures(const std::vector<Op>& ops)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        setUpPrintDevice(writer, false);
        QPainter p(&writer);
        std::vector<qint64> seen;
        for (const Op& op : ops) {
            // Copies of a QImage keep the same cache key until one is changed, so a symbol used in
            // many chambers is drawn once. The test is for shared image data, not equal pixels:
            // two separately decoded copies would count as two.
            if (!op.bild || std::find(seen.begin(), seen.end(), op.image.cacheKey()) != seen.end())
                continue;
            seen.push_back(op.image.cacheKey());
            p.drawImage(op.rect, op.image);
        }
    }
    return buffer.size();
}

qint64 textOnlyRun(Database& db, SignalgeberausstattungData& data)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        setUpPrintDevice(writer, false);
        TPaintPrinter printer(writer);
        printer.beginDoc();
        TextOnlyPrinter textOnly(printer);
        // The document is begun and ended on the real printer; only the drawing goes through the
        // wrapper that drops the pictures.
        SignalgeberausstattungDrucken(&db, false, 1, &data).Drucken(textOnly);
        printer.endDoc();
    }
    return buffer.size();
}

// Stores 32 groups with 4 heads of 4 chambers each, 512 chambers in all, in the database from
// which the printouts are made.
void equipment(Database& db)
{
    SignalgeberausstattungDataGruppeVector v;
    for (int g = 0; g < 32; ++g) {
        v.emplace_back(g);
        // This reference is valid only until the next emplace_back, which may move the elements,
        // so it is fetched anew for each group.
        SignalgeberausstattungDataGruppe& gruppe = v.back();
        gruppe.setAnzahlSignalgeber(4);
        gruppe.setAnzahlBegriffig(4);
        for (int h = 0; h < 4; ++h) {
            auto& head = gruppe.Signalgeber[size_t(h)];
            head.setBezeichnung(QStringLiteral("K%1/%2").arg(g + 1).arg(h + 1));
            for (int k = 0; k < 4; ++k) {
                // Eight names are shared by all chambers, so pictures repeat heavily. For g = 5, h
                // = 1 and k = 3 the sum 9 leaves 1, which gives "0002".
                head.setMaskeSymbolName(k, QStringLiteral("%1").arg((g + h + k) % 8 + 1, 4, 10, QChar(u'0')));
                head.setMaskeFarbe(k, SignalgeberausstattungDataGruppeSignalgeber::clGelb);
            }
        }
    }
    db.SaveData(&v);
}

void BM_PrintoutAgainstDirectDrawing(benchmark::State& state)
{
    SymbolOrdner ordner;
    QuietDataSetHost host;
    DefAlleSaetze();
    // Set after DefAlleSaetze, so that this call cannot overwrite the 32.
    AD.phasenzahl = 32;
    equipment(host.db);
    Controller c;

    // Once, to know the texts and pictures the printout paints.
    std::vector<Op> ops;
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        setUpPrintDevice(writer, false);
        TPaintPrinter printer(writer);
        printer.beginDoc();
        RecordingPrinter recording(printer);
        SignalgeberausstattungDrucken(&host.db, false, 1, &c.data).Drucken(recording);
        printer.endDoc();
        // Copied because the recorder is destroyed at the end of this block.
        ops = recording.ops();
    }
    double printTime = 0;
    double directTime = 0;
    qint64 printSize = 0;
    qint64 directSize = 0;
    for (auto _ : state) {
        double t = threadCpuSeconds();
        {
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            {
                QPdfWriter writer(&buffer);
                setUpPrintDevice(writer, false);
                TPaintPrinter printer(writer);
                printer.beginDoc();
                SignalgeberausstattungDrucken(&host.db, false, 1, &c.data).Drucken(printer);
                printer.endDoc();
            }
            printSize = buffer.size();
        }
        // The clock is read after the inner block, so finishing the PDF is part of the print time;
        // drawDirect includes the same step.
        printTime += cpuSecondsSince(t);

        t = threadCpuSeconds();
        directSize = drawDirect(ops);
        directTime += cpuSecondsSince(t);
    }
    // The size baseline: the printout's own text-only run plus each distinct picture once.
    const qint64 textOnlySize = textOnlyRun(host.db, c.data);
    const qint64 picturesSize = distinctPictures(ops);
    // Each of the two documents has its own PDF framework, so that small overhead is in the sum
    // twice.
    const qint64 baselineSize = textOnlySize + picturesSize;
    state.counters["print_ms"] = 1000 * printTime / double(state.iterations());
    state.counters["direct_ms"] = 1000 * directTime / double(state.iterations());
    state.counters["ratio"] = printTime / directTime;
    state.counters["pdf_kb"] = double(printSize) / 1024;
    state.counters["direct_pdf_kb"] = double(directSize) / 1024;
    state.counters["text_only_pdf_kb"] = double(textOnlySize) / 1024;
    state.counters["pictures_pdf_kb"] = double(picturesSize) / 1024;
    state.counters["size_ratio"] = double(printSize) / double(baselineSize);
}

// No iteration count is fixed, so the library may call a function several times with growing
// counts; the preparation before each loop has to be repeatable.
BENCHMARK(BM_SymbolLoadingAgainstImageReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PickerFirstShowAgainstPlainWidgets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintoutAgainstDirectDrawing)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks<QApplication>(argc, argv);
}
