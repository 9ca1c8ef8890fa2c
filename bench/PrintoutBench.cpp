// A day of plan-as-run lines (86,400 seconds, 24 groups), loaded from a transcript and
// imported as text, each timed beside splitting the same bytes into lines. Each benchmark
// reports the ratio to the split.

#include "printout/DisplayDataLines.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

namespace {

// Builds one synthetic day as text in memory and feeds it to the list either directly or after a
// detour through the list's own stream format. Both benchmarks share one timing routine, which
// alternates the load with a plain line split and sums each side by the steady clock, so the
// figures are elapsed time and not CPU time. The split works on the text even when the load reads
// the transcript.
constexpr int Seconds = 86400;
constexpr int Groups = 24;

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

QByteArray dayAsText()
{
    QByteArray text = "        I Ist Phasenplan\r\n  Gruppenzahl    : 24\r\nGruppe";
    for (int g = 1; g <= Groups; ++g)
        text += QString::asprintf(" %02d", g).toLatin1();
    text += "\r\n";
    static const char* const codes[] = {" R", "Gr", "RG", "Ge", " -"};
    for (int s = 0; s < Seconds; ++s) {
        // Each second gives 7 characters of prefix, 24 cells of 3 and a CR LF, 81 bytes in all, so
        // the day is about 7 MB. Second 0 starts " P1 000* R Gr": group index 0 gets the star
        // because 0 is divisible by 7, and the codes move on by one every 20 seconds.
        text += QString::asprintf(" P%d %03d", 1 + s % 9, s % 1000).toLatin1();
        for (int g = 0; g < Groups; ++g) {
            text += (s + g) % 7 == 0 ? '*' : ' ';
            text += codes[(s / 20 + g) % 5];
        }
        text += "\r\n";
    }
    return text;
}

// The baseline: every line of the bytes as a text of its own.
qsizetype splitIntoLines(const QByteArray& bytes)
{
    qsizetype count = 0;
    for (const QByteArray& line : bytes.split('\n')) {
        // Only a trailing CR is cut off. The empty piece after the last newline also becomes a
        // text and is counted.
        const QString text = QString::fromLatin1(line.endsWith('\r') ? line.chopped(1) : line);
        benchmark::DoNotOptimize(text.constData());
        ++count;
    }
    return count;
}

template <typename Load>
void againstSplit(benchmark::State& state, const QByteArray& input, const QByteArray& text, Load load)
{
    double loadTime = 0;
    double splitTime = 0;
    for (auto _ : state) {
        // A new list per iteration keeps loads from piling up; building it and opening the buffer
        // stay outside the timing.
        DisplayDataList list;
        QBuffer buffer;
        buffer.setData(input);
        buffer.open(QIODevice::ReadOnly);
        auto t = Clock::now();
        load(list, buffer);
        loadTime += seconds(t);
        // A load that stopped early would look fast, so fewer than 86,400 entries end the run.
        if (list.size() < size_t(Seconds))
            std::abort();
        t = Clock::now();
        benchmark::DoNotOptimize(splitIntoLines(text));
        splitTime += seconds(t);
    }
    state.counters["load_ms"] = 1000 * loadTime / double(state.iterations());
    state.counters["split_ms"] = 1000 * splitTime / double(state.iterations());
    state.counters["ratio"] = loadTime / splitTime;
}

void BM_ImportTextAgainstSplit(benchmark::State& state)
{
    const QByteArray text = dayAsText();
    againstSplit(state, text, text, [](DisplayDataList& list, QBuffer& buffer) {
        if (list.readFromTextStream(&buffer) != DisplayDataList::veNone)
            std::abort();
    });
}

void BM_LoadTranscriptAgainstSplit(benchmark::State& state)
{
    const QByteArray text = dayAsText();
    QByteArray transcript;
    {
        DisplayDataList list;
        QBuffer in;
        in.setData(text);
        in.open(QIODevice::ReadOnly);
        list.readFromTextStream(&in);
        QBuffer out(&transcript);
        out.open(QIODevice::WriteOnly);
        list.writeIntoStream(&out);
    }
    againstSplit(state, transcript, text,
                 [](DisplayDataList& list, QBuffer& buffer) { list.readFromStream(&buffer); });
}

BENCHMARK(BM_ImportTextAgainstSplit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTranscriptAgainstSplit)->Unit(benchmark::kMillisecond);

} // namespace
