/*
 * Replaces the online windows' timer factory with one whose tickers only enlist a slot in a shared
 * registry. Starting or stopping a ticker just flips its slot's flag, and tick() calls the flagged
 * slots' callbacks directly.
 */
#include "support/ManualTicks.h"

#include <algorithm>
#include <functional>

namespace kvtest {

struct ManualTicks::Slot {
    std::function<void()> tick;
    bool active = false;
};

namespace {

class ManualTicker : public OnlineTicks::ITicker {
public:
    ManualTicker(std::shared_ptr<std::vector<ManualTicks::Slot*>> registry, std::function<void()> tick)
        : m_slots(std::move(registry))
    {
        m_slot.tick = std::move(tick);
        m_slots->push_back(&m_slot);
    }
    // The registry holds raw pointers into tickers, so each must leave before its slot dies.
    ~ManualTicker() override { std::erase(*m_slots, &m_slot); }
    void start() override { m_slot.active = true; }
    void stop() override { m_slot.active = false; }
    bool isActive() const override { return m_slot.active; }

private:
    std::shared_ptr<std::vector<ManualTicks::Slot*>> m_slots;
    ManualTicks::Slot m_slot;
};

} // namespace

ManualTicks::ManualTicks() : m_slots(std::make_shared<std::vector<Slot*>>())
{
    // The factory captures the shared pointer, not this object, so tickers that outlive it can
    // still deregister.
    auto registry = m_slots;
    m_previous = OnlineTicks::setFactory([registry](QObject*, std::function<void()> tick) {
        return std::make_unique<ManualTicker>(registry, std::move(tick));
    });
}

// Nested instances must end in reverse order, or a stale factory is restored.
ManualTicks::~ManualTicks() { OnlineTicks::setFactory(std::move(m_previous)); }

void ManualTicks::tick(int n)
{
    for (int i = 0; i < n; ++i) {
        // Callbacks may change the registry, so iterate a copy; a ticker added in round one of
        // tick(2) first runs in round two.
        const std::vector<Slot*> snapshot = *m_slots;
        for (Slot* s : snapshot) {
            // A tick may destroy or stop another window's ticker.
            if (std::find(m_slots->begin(), m_slots->end(), s) != m_slots->end() && s->active)
                s->tick();
        }
    }
}

int ManualTicks::running() const
{
    return int(std::count_if(m_slots->begin(), m_slots->end(), [](const Slot* s) { return s->active; }));
}

} // namespace kvtest
