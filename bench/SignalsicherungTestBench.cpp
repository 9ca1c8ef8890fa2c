// The online safety test: synthetic poll answers through the engine against the 100 ms poll
// period they must fit in, and the result grid's appends, the last ones against the first.

#include "BenchClock.h"
#include "OffscreenBenchMain.h"

#include "link/LinkState.h"
#include "safety/ESignalsicherungPruefen.h"
#include "safety/SignalsicherungTest.h"

#include <QApplication>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

namespace {

// Sends nowhere: only the engine's own work is timed.
class StillerHost : public SignalsicherungHost {
public:
    bool portOffen() override { return true; }
    void pollDaten(uint8_t) override {}
    // The count is compared at the end with the number of answers fed in.
    void sendpollSisiTest() override { ++polls; }
    void sendeTestEA(uint8_t, uint8_t) override {}
    void sendeTagebuch(uint16_t, const QByteArray&) override {}
    bool anTypOk() override { return true; }
    void meldeFalscherTyp() override {}
    void timerAus() override {}
    void schliessen() override {}
    void verbergen() override {}
    // Answers at once, so no message can hold up the run waiting for a user.
    int meldung(const QString&, int, int) override { return 1; }
    void legendeSchliessen() override {}
    void listeGeaendert() override {}
    long polls = 0;
};

// Lays one answer into the global receive buffer: the record number in byte 4, the data from byte
// 5 on. The buffer is cleared first, because a 240 byte record laid over a 250 byte one would
// otherwise keep the last ten old bytes. The length is not checked, so n must leave room for the
// five bytes in front. The engine is told of the answer separately, by the caller raising the
// record's flag and running a tick.
void ablegen(uint8_t record, const uint8_t* data, int n)
{
    std::memset(EP_ERGA, 0, sizeof EP_ERGA);
    EP_ERGA[4] = record;
    std::memcpy(EP_ERGA + 5, data, size_t(n));
}

// Feeds the engine records 130 to 135, one per tick. Each must be consumed by its own TimerTick
// before the next is laid down, since all of them share the one buffer.
void installation(SignalsicherungTest& e)
{
    uint8_t d[250] = {};
    d[0] = '1';
    d[2] = 24;
    std::memset(d + 3, 4, 24);
    std::memset(d + 165, 1, 24);
    ablegen(130, d, 250);
    DS130Da = true;
    e.TimerTick();
    // The order must follow the record numbers: entry i belongs to record 131 + i.
    bool* flags[] = {&DS131Da, &DS132Da, &DS133Da, &DS134Da, &DS135Da};
    std::memset(d, 0xFF, sizeof d);
    for (int i = 0; i < 5; ++i) {
        ablegen(uint8_t(131 + i), d, 240);
        *flags[i] = true;
        e.TimerTick();
    }
}

void BM_AnswersAgainstPollPeriod(benchmark::State& state)
{
    StillerHost host;
    SignalsicherungTest e(host);
    double zeit = 0;
    long antworten = 0;
    for (auto _ : state) {
        // Showing the form and feeding the installation happen before the clock is read, so only
        // the answers are timed.
        e.FormShow(false);
        installation(e);
        // Lamp test of a group with four cards, every colour and channel in play.
        e.auswahl.testWahlIndex = 3;
        e.ComboBoxTestWahlCloseUp(3);
        e.auswahl.lBox[0].checked = true;
        uint8_t a[20] = {};
        a[1] = 0x10;
        a[16] = 0x04;
        a[17] = 0x02;
        const double t = threadCpuSeconds();
        for (int i = 0; i < 100000; ++i) {
            // Byte 12 runs through 0 to 15 and byte 3 switches between 0 and 0x20 after every 256
            // answers, so each answer differs from the one before and the engine cannot be
            // measured on unchanging input.
            a[12] = uint8_t(i & 0x0F);
            a[3] = uint8_t((i & 0x100) ? 0x20 : 0);
            ablegen(2, a, 20);
            DS2Da = true;
            e.TimerTick();
            if (i % 64 == 0)
                e.LampeClick(i % 16);
        }
        zeit += cpuSecondsSince(t);
        antworten += 100000;
    }
    // Three passes feed 300000 answers, and the engine must have sent at least as many polls. An
    // engine that had stopped testing would do little work and give a time that means nothing.
    if (host.polls < antworten)
        std::abort();
    const double proAntwort = zeit / double(antworten);
    state.counters["answer_us"] = 1e6 * proAntwort;
    // The period is 0.1 s, so an answer taking 50 microseconds would give 0.0005.
    state.counters["ratio_to_poll_period"] = proAntwort / 0.1;
}
BENCHMARK(BM_AnswersAgainstPollPeriod)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GridLastAppendsAgainstFirst(benchmark::State& state)
{
    double erste = 0, letzte = 0;
    for (auto _ : state) {
        // A new form for each pass, so that the first 100 appends really go into an empty grid.
        TFormESignalsicherungPruefen form;
        form.show();
        QApplication::processEvents();
        auto* grid = form.findChild<QTableView*>(QStringLiteral("DGAuswertung"));
        for (int i = 0; i < 10000; ++i) {
            // Only rows 0 to 99 and 9900 to 9999 are timed and painted. The 9800 between them just
            // make the list long.
            const bool rand = i < 100 || i >= 9900;
            const double t = rand ? threadCpuSeconds() : 0;
            form.AddDGAuswertung(QStringLiteral("Prüfen - Lampenüberwachung Rot A Gruppe %1 / Karte 01 (K) ").arg(i),
                                 QStringLiteral("Ausgelöst (überwacht)"), i % 5 == 0);
            if (rand) {
                // Grabbing the viewport forces a paint inside the timed stretch, so the cost of
                // showing the row counts along with that of storing it.
                benchmark::DoNotOptimize(grid->viewport()->grab());
                (i < 100 ? erste : letzte) += cpuSecondsSince(t);
            }
        }
        if (form.auswertung().size() != 10000)
            std::abort();
    }
    // Milliseconds for the whole hundred appends with their paints, averaged over the passes, not
    // for a single append.
    state.counters["first100_ms"] = 1000 * erste / double(state.iterations());
    state.counters["last100_ms"] = 1000 * letzte / double(state.iterations());
    // A value near 1 means that an append costs the same however long the list already is.
    state.counters["ratio"] = letzte / erste;
}
BENCHMARK(BM_GridLastAppendsAgainstFirst)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks<QApplication>(argc, argv);
}
