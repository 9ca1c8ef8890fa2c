// A full type-0 data set transfer, ticked by a 10 ms timer as the main window's pump ticks the
// send step machine, against a controller peer on a pseudo-terminal in the same event loop,
// in two runs of one program. First the peer answers at once: the transfer's wall time is
// compared with the sum of its ticks, a bare 10 ms timer running as many ticks as the
// transfer had telegrams and silent steps. Then the peer answers as if the line ran at 9600
// baud, each answer waiting for the line time of the telegram and of the answer: the wall
// time is compared with the line time of all bytes both ways.
//
// Bounds: at once, wall time <= 1.25 x the sum of the ticks and process CPU <= 20 % of the
// wall time; at 9600 baud, wall time <= 1.1 x the line time. The exit code is 1 when a bound
// is missed.

#include "BareTimer.h"
#include "support/ControllerPeer.h"
#include "support/PseudoTerminal.h"
#include "support/TransferController.h"

#include "common/AppGlobals.h"
#include "link/BytePort.h"
#include "link/LinkHost.h"
#include "link/LinkState.h"
#include "link/RS232BytePort.h"
#include "link/RS232Port.h"
#include "link/SendeDaten.h"
#include "link/StepMachines.h"
#include "model/ControllerImage.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>

namespace {

// The transfer dialog's part: a reply clock that never runs out, the progress and the code.
class BenchHost : public LinkHost {
public:
    bool ZeitStart() override { return true; }
    std::optional<int> Zeit() override { return 0; }
    bool NextDS() override
    {
        ++DSCount;
        return true;
    }
    std::optional<QByteArray> GetCode() override { return QByteArray("ABCDEF"); }
    QString Versionsnummer() override { return QStringLiteral("1.00"); }
    QString Get_ProgName() override { return QStringLiteral("Bench"); }
};

// The controller line, counting the checked telegrams the link writes.
class ZaehlPort : public BytePort {
public:
    explicit ZaehlPort(BytePort& line) : m_line(line) {}
    bool isOpen() const override { return m_line.isOpen(); }
    void write(const QByteArray& bytes) override
    {
        if (bytes.size() > 6)
            ++telegramme;
        m_line.write(bytes);
    }
    int available() override { return m_line.available(); }
    uint8_t readByte() override { return m_line.readByte(); }
    void purgeInput() override { m_line.purgeInput(); }
    void purgeOutput() override { m_line.purgeOutput(); }

    int telegramme = 0;

private:
    BytePort& m_line;
};

struct Ergebnis {
    double wand = 0;
    double cpu = 0;
    int schritte = 0; // telegrams and silent steps
    qint64 bytes = 0; // wire bytes both ways
    int fortschritt = 0;
};

// One transfer; baud 0: the peer answers at once.
Ergebnis uebertragung(kvtest::PseudoTerminal& pty, ZaehlPort& port, int baud)
{
    kvtest::ControllerPeer peer(pty, 2, 0);
    kvtest::TransferController controller(peer, 2);
    Ergebnis e;
    // Start, data bits, even parity and two stop bits of station 2.
    const auto zeileMs = [baud](qint64 n) { return int(n * 12 * 1000 / baud); };

    QSocketNotifier leser(pty.peerDescriptor(), QSocketNotifier::Read);
    QObject::connect(&leser, &QSocketNotifier::activated, [&] {
        for (QByteArray t = peer.takenNow(); !t.isEmpty(); t = peer.takenNow()) {
            const QByteArray wire = kvtest::ControllerPeer::wire(t);
            e.bytes += wire.size();
            const QByteArray antwort = controller.answer(t);
            if (antwort.isEmpty())
                continue;
            e.bytes += kvtest::ControllerPeer::wire(antwort).size();
            if (baud == 0) {
                peer.send(antwort);
                continue;
            }
            const int warten = zeileMs(wire.size() + kvtest::ControllerPeer::wire(antwort).size());
            QTimer::singleShot(warten, Qt::PreciseTimer, &leser, [&peer, antwort] { peer.send(antwort); });
        }
    });

    QTimer pumpe;
    pumpe.setInterval(10);
    QEventLoop loop;
    S_Sch = 10;
    DSCount = 0;
    QObject::connect(&pumpe, &QTimer::timeout, [&] {
        const bool warteteVorher = EmpfQ;
        const int schrittVorher = S_Sch;
        const int vorher = port.telegramme;
        StepMachines::SendeDaten();
        if (port.telegramme != vorher)
            ++e.schritte;
        else if (!warteteVorher || S_Sch != schrittVorher)
            ++e.schritte;
        if (S_Sch == 0 && !EmpfQ)
            loop.quit();
    });
    QElapsedTimer uhr;
    const double cpu0 = processCpuSeconds();
    uhr.start();
    pumpe.start();
    loop.exec();
    e.wand = double(uhr.nsecsElapsed()) / 1e9;
    e.cpu = processCpuSeconds() - cpu0;
    e.fortschritt = DSCount;
    return e;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool mit9600 = !app.arguments().contains(QStringLiteral("--ohne-9600"));

    kvtest::PseudoTerminal pty;
    if (!pty.ok()) {
        std::fprintf(stderr, "no pseudo-terminal\n");
        return 2;
    }
    TRS232Port rs232;
    rs232.setDeviceName(pty.devicePath());
    rs232.setbaudRate(TRS232Port::br9600);
    rs232.Open();
    RS232BytePort linie(rs232);
    ZaehlPort port(linie);
    BytePorts::install([&port] { return &port; });
    BenchHost host;
    LinkHosts::install(&host);
    // Only the send machine: the bench measures a transfer to the controller.
    StepMachines::install({&SendeDaten, {}, {}});
    AGD.ATyp = ATypKSL3900;
    AGD.KSLVersion = 0;
    UstNum = 2;

    bool ok = true;
    const Ergebnis sofort = uebertragung(pty, port, 0);
    const double basis = bareTimerSeconds(sofort.schritte, 10);
    const double verhaeltnis = sofort.wand / basis;
    const double cpuAnteil = sofort.cpu / sofort.wand;
    std::printf("peer answers at once: %d records acknowledged, %d telegrams and silent steps\n", sofort.fortschritt,
                sofort.schritte);
    std::printf("  transfer %.3f s, sum of its ticks (bare 10 ms timer) %.3f s: ratio %.3f (bound 1.25)\n",
                sofort.wand, basis, verhaeltnis);
    std::printf("  process CPU %.3f s = %.1f %% of the wall time (bound 20 %%)\n", sofort.cpu, 100 * cpuAnteil);
    ok = ok && verhaeltnis <= 1.25 && cpuAnteil <= 0.20;

    if (mit9600) {
        const Ergebnis langsam = uebertragung(pty, port, 9600);
        const double zeile = double(langsam.bytes) * 12 / 9600;
        const double v9600 = langsam.wand / zeile;
        std::printf("9600 baud: %lld bytes both ways, line time %.3f s, %d telegrams and silent steps\n",
                    static_cast<long long>(langsam.bytes), zeile, langsam.schritte);
        std::printf("  transfer %.3f s: ratio %.3f to the line time (bound 1.1)\n", langsam.wand, v9600);
        ok = ok && v9600 <= 1.1;
    }

    StepMachines::install({});
    LinkHosts::install(nullptr);
    BytePorts::install({});
    return ok ? 0 : 1;
}
