/*
 * Ties a window's polling to a tick source and guards the link's step variable S_Sch, which
 * windows and transfers share. A tick first does the window's own work and then hands on a waiting
 * reply. Requests are entered and cleared only while no data-set transfer runs.
 */
#include "online/OnlineWindow.h"

#include "common/AppGlobals.h"
#include "link/Anfragen.h"
#include "link/LinkState.h"

#include <QTimer>

namespace OnlineTicks {
namespace {

class TimerTicker : public ITicker {
public:
    TimerTicker(QObject* owner, int ms, bool once, std::function<void()> tick) : m_timer(new QTimer(owner))
    {
        m_timer->setInterval(ms);
        m_timer->setSingleShot(once);
        // The timer is also the context of the connection, so the tick ends with it. The owner
        // deletes the timer; this class does not.
        QObject::connect(m_timer, &QTimer::timeout, m_timer, std::move(tick));
    }
    void start() override { m_timer->start(); }
    void stop() override { m_timer->stop(); }
    bool isActive() const override { return m_timer->isActive(); }

private:
    QTimer* m_timer; // owned by the window
};

Factory& current()
{
    static Factory factory;
    return factory;
}

} // namespace

Factory setFactory(Factory factory)
{
    Factory previous = std::move(current());
    current() = std::move(factory);
    return previous;
}

bool installed()
{
    return bool(current());
}

std::unique_ptr<ITicker> make(QObject* owner, std::function<void()> tick, int ms, bool once)
{
    if (current())
        return current()(owner, std::move(tick));
    return std::make_unique<TimerTicker>(owner, ms, once, std::move(tick));
}

} // namespace OnlineTicks

TOnlineWindow::TOnlineWindow(const QString& entryKey, bool& replyFlag)
    : TEditorForm(entryKey, Announce::Open)
    , m_replyFlag(replyFlag)
    , m_ticker(OnlineTicks::make(this, [this] { NeueDatenTimer(); }))
{
}

TOnlineWindow::~TOnlineWindow() = default;

void TOnlineWindow::NeueDatenTimer()
{
    Tick();
    if (!m_replyFlag || !NimmtAntworten())
        return;
    // Cleared before the reply is taken, so that a flag set again during NeueDaten is kept for the
    // next tick.
    m_replyFlag = false;
    NeueDaten();
}

bool TOnlineWindow::timerActive() const { return m_ticker->isActive(); }

bool TOnlineWindow::TransferLaeuft()
{
    // A nonzero S_Sch that Anfragen knows as a request is no transfer, which is why anfrage may
    // replace a pending request.
    return (S_Sch != 0 && !Anfragen::istAnfrage(S_Sch)) || E_Sch != 0;
}

void TOnlineWindow::timerStart() { m_ticker->start(); }
void TOnlineWindow::timerStop() { m_ticker->stop(); }

bool TOnlineWindow::anfrage(int code)
{
    if (TransferLaeuft())
        return false;
    S_Sch = code;
    return true;
}

void TOnlineWindow::anfrageEnde()
{
    if (!TransferLaeuft())
        S_Sch = 0;
}

void TOnlineWindow::FormCloseQuery(bool& CanClose) { CanClose = true; }

void TOnlineWindow::FormHide()
{
    HideAlways();
    if (Ende)
        return;
    timerStop();
    HideLink();
}
