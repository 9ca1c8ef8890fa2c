/*
 * Wraps a single-shot QTimer as an IOneShotTimer whose timeout calls the given function.
 */
#include "common/OneShotTimer.h"

#include <QPointer>
#include <QTimer>

namespace {

class QtOneShotTimer : public IOneShotTimer {
public:
    QtOneShotTimer(std::function<void()> fire, QObject* owner) : m_timer(new QTimer(owner))
    {
        m_timer->setSingleShot(true);
        // The connection holds the function, so it is released with the timer.
        QObject::connect(m_timer, &QTimer::timeout, [fire = std::move(fire)] { fire(); });
    }
    // The owner may have taken the timer with it already.
    ~QtOneShotTimer() override { delete m_timer.data(); }
    void start(int ms) override
    {
        if (m_timer)
            m_timer->start(ms);
    }
    void stop() override
    {
        if (m_timer)
            m_timer->stop();
    }
    bool isActive() const override { return m_timer && m_timer->isActive(); }

private:
    // Becomes null when the owner deletes the timer as its child; start and stop then do nothing
    // and isActive answers false.
    QPointer<QTimer> m_timer;
};

} // namespace

std::unique_ptr<IOneShotTimer> makeQtOneShotTimer(std::function<void()> fire, QObject* owner)
{
    return std::make_unique<QtOneShotTimer>(std::move(fire), owner);
}
