// The receiver dialog's reply echo: every byte the receiver sends during an operation goes
// into the reply list. The replies arrive as the pump reads them, a few dozen bytes a tick;
// 128 KB of them must take at most 2.5 times as long as 64 KB, so the list's cost does not
// grow with its length. Thread CPU time, best of five runs each; exit code 1 past the bound.

#include "BenchClock.h"

#include "common/AppGlobals.h"
#include "link/BytePort.h"
#include "online/OEPNV.h"

#include <QApplication>
#include <QPlainTextEdit>

#include <algorithm>
#include <cstdio>
#include <deque>

namespace {

// The controller line in memory: what the receiver "sent" is read back byte by byte.
class SpeicherPort : public BytePort {
public:
    bool isOpen() const override { return true; }
    void write(const QByteArray&) override {}
    int available() override { return int(std::min<size_t>(m_eingang.size(), m_proTick)); }
    uint8_t readByte() override
    {
        const uint8_t b = m_eingang.front();
        m_eingang.pop_front();
        --m_proTick;
        return b;
    }
    void purgeInput() override { m_eingang.clear(); }
    void purgeOutput() override {}

    void empfange(const QByteArray& bytes) { m_eingang.insert(m_eingang.end(), bytes.begin(), bytes.end()); }
    void tick(size_t bytes) { m_proTick = bytes; }
    bool leer() const { return m_eingang.empty(); }

private:
    std::deque<uint8_t> m_eingang;
    size_t m_proTick = 0;
};

double lauf(TFormOEPNV& dlg, SpeicherPort& port, int kilobytes)
{
    dlg.MemoRueckmeldungen->clear();
    dlg.befehle().EndProgress();
    dlg.befehle().Sende(QStringLiteral("showbus"));
    const QByteArray zeile("Bus 3 Anm: 12345   TOut:  120\r\n");
    QByteArray antwort;
    while (antwort.size() < kilobytes * 1024)
        antwort += zeile;
    port.empfange(antwort);
    const double start = threadCpuSeconds();
    while (!port.leer()) {
        port.tick(48);
        dlg.UpdateData();
    }
    const double zeit = cpuSecondsSince(start);
    const int zeilen = int(antwort.count('\n'));
    if (dlg.MemoRueckmeldungen->document()->blockCount() < zeilen)
        std::printf("echo incomplete: %d of %d lines\n", dlg.MemoRueckmeldungen->document()->blockCount(), zeilen);
    return zeit;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SpeicherPort port;
    BytePorts::install([&port] { return &port; });
    TFormOEPNV dlg;
    double t64 = 1e9;
    double t128 = 1e9;
    for (int i = 0; i < 5; ++i) {
        t64 = std::min(t64, lauf(dlg, port, 64));
        t128 = std::min(t128, lauf(dlg, port, 128));
    }
    BytePorts::install({});
    const double ratio = t128 / t64;
    std::printf("reply echo: 64 KB %.4f s, 128 KB %.4f s, ratio %.2f (bound 2.5)\n", t64, t128, ratio);
    return ratio <= 2.5 ? 0 : 1;
}
