// The online windows against a controller peer that answers at once, on a pseudo-terminal in
// the same event loop; the link's step machines ticked by a 10 ms timer as the main window's
// pump ticks them, the windows by their own 100 ms timers.
//
// Live view: over the run (30 s unless --sekunden N) the polls sent are compared with the
// limit of one poll per two pump ticks counted in the same run (bound >= 0.8), and the
// process CPU with the wall time (bound < 15 %).
// Power cards: the wall time of reading 48 cards is compared with 48 ticks of a bare 100 ms
// timer measured in the same run (bound <= 1.1).
// The exit code is 1 when a bound is missed.

#include "BareTimer.h"
#include "support/ControllerPeer.h"
#include "support/OnlineController.h"
#include "support/PseudoTerminal.h"

#include "common/AppGlobals.h"
#include "link/BytePort.h"
#include "link/EmpfDaten.h"
#include "link/LinkHost.h"
#include "link/LinkState.h"
#include "link/RS232BytePort.h"
#include "link/RS232Port.h"
#include "link/SendeDaten.h"
#include "link/StepMachines.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "online/Ausgang.h"
#include "online/VersLeist.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>

namespace {

// A reply clock that never runs out: the peer answers at once.
class BenchHost : public LinkHost {
public:
    bool ZeitStart() override { return true; }
    std::optional<int> Zeit() override { return 0; }
};

struct Lauf {
    double wand = 0;
    double cpu = 0;
    int pumpTicks = 0;
};

// Pumps the link until fertig() or the time is up; the peer answers whatever arrives.
template <typename Fertig>
Lauf pumpe(kvtest::PseudoTerminal& pty, kvtest::ControllerPeer& peer, kvtest::OnlineController& controller,
           double sekunden, Fertig fertig)
{
    QSocketNotifier leser(pty.peerDescriptor(), QSocketNotifier::Read);
    QObject::connect(&leser, &QSocketNotifier::activated, [&] {
        for (QByteArray t = peer.takenNow(); !t.isEmpty(); t = peer.takenNow()) {
            const QByteArray antwort = controller.answer(t);
            if (!antwort.isEmpty())
                peer.send(antwort);
        }
    });
    Lauf l;
    QTimer takt;
    takt.setInterval(10);
    QEventLoop loop;
    QElapsedTimer uhr;
    QObject::connect(&takt, &QTimer::timeout, [&] {
        ++l.pumpTicks;
        if (S_Sch == 0 && E_Sch == 0)
            StepMachines::EmpfDatenAllgemein();
        else
            StepMachines::SendeDaten();
        if (fertig() || double(uhr.nsecsElapsed()) / 1e9 >= sekunden)
            loop.quit();
    });
    const double cpu0 = processCpuSeconds();
    uhr.start();
    takt.start();
    loop.exec();
    l.wand = double(uhr.nsecsElapsed()) / 1e9;
    l.cpu = processCpuSeconds() - cpu0;
    return l;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    double sekunden = 30;
    const int at = int(app.arguments().indexOf(QStringLiteral("--sekunden")));
    if (at > 0 && at + 1 < app.arguments().size())
        sekunden = app.arguments().at(at + 1).toDouble();

    kvtest::PseudoTerminal pty;
    if (!pty.ok()) {
        std::fprintf(stderr, "no pseudo-terminal\n");
        return 2;
    }
    TRS232Port rs232;
    rs232.setDeviceName(pty.devicePath());
    rs232.Open();
    RS232BytePort linie(rs232);
    BytePorts::install([&linie] { return &linie; });
    BenchHost host;
    LinkHosts::install(&host);
    StepMachines::install({&SendeDaten, &EmpfDaten, &EmpfDatenAllgemein});
    AGD.ATyp = ATypKSL48;
    AGD.KSLVersion = 6;
    UstNum = 2;
    PS_START = 0;
    kvtest::ControllerPeer peer(pty, 2, 0);
    kvtest::OnlineController controller(peer);
    controller.status[53] = uint8_t(46 + ATypKSL48);
    controller.typCode = uint8_t(46 + ATypKSL48);
    for (int i = 0; i < 50; ++i)
        controller.karten.push_back(kvtest::OnlineController::karte(0x21, 0x21, i + 1, 1, i + 1, i % 2 == 0));

    bool ok = true;
    {
        TFormAusgang ausgang;
        ausgang.show();
        const Lauf l = pumpe(pty, peer, controller, sekunden, [] { return false; });
        ausgang.hide();
        const int polls = int(controller.of('5').size());
        const double grenze = l.pumpTicks / 2.0;
        const double verhaeltnis = polls / grenze;
        const double cpuAnteil = l.cpu / l.wand;
        std::printf("live view, %.1f s: %d polls, limit %.0f (one per two of %d pump ticks): ratio %.3f (bound >= 0.8)\n",
                    l.wand, polls, grenze, l.pumpTicks, verhaeltnis);
        std::printf("  process CPU %.3f s = %.1f %% of a core (bound < 15 %%)\n", l.cpu, 100 * cpuAnteil);
        ok = ok && verhaeltnis >= 0.8 && cpuAnteil < 0.15;
    }
    {
        S_Sch = 0;
        TFormVersLeist liste;
        liste.show();
        const Lauf l = pumpe(pty, peer, controller, 60, [&liste] { return !liste.timerActive(); });
        const double basis = bareTimerSeconds(TFormVersLeist::kKarten, 100);
        const double verhaeltnis = l.wand / basis;
        std::printf("power cards: %d + %d read in %.3f s, 48 bare 100 ms ticks %.3f s: ratio %.3f (bound 1.1)\n",
                    liste.Vi1, liste.Vi2, l.wand, basis, verhaeltnis);
        ok = ok && verhaeltnis <= 1.1 && liste.Vi1 + liste.Vi2 == TFormVersLeist::kKarten;
    }

    StepMachines::install({});
    LinkHosts::install(nullptr);
    BytePorts::install({});
    return ok ? 0 : 1;
}
