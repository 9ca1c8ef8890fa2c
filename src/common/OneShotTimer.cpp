#include "common/OneShotTimer.h"

#include <QTimer>

namespace {

class QtOneShotTimer : public IOneShotTimer {
public:
    explicit QtOneShotTimer(std::function<void()> fire)
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [fire = std::move(fire)] { fire(); });
    }
    void start(int ms) override { m_timer.start(ms); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

} // namespace

std::unique_ptr<IOneShotTimer> makeQtOneShotTimer(std::function<void()> fire)
{
    return std::make_unique<QtOneShotTimer>(std::move(fire));
}
