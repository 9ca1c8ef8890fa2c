#pragma once
// While it lives, the online windows made meanwhile take their 100 ms ticks from the test:
// tick() runs one tick of every window whose timer runs, so tests step them without waiting.

#include "online/OnlineWindow.h"

#include <memory>
#include <vector>

namespace kvtest {

class ManualTicks {
public:
    ManualTicks();
    ~ManualTicks();
    ManualTicks(const ManualTicks&) = delete;
    ManualTicks& operator=(const ManualTicks&) = delete;

    // One tick of each running ticker, n times over; a ticker stopped or destroyed by an
    // earlier tick takes no further tick.
    void tick(int n = 1);
    // Runs every tick between two pump passes: each step first runs between(), then the
    // tick. For the link's pump and the windows' ticks interleaved as in the program.
    template <typename Between>
    void tickWith(int n, Between between)
    {
        for (int i = 0; i < n; ++i) {
            between();
            tick();
        }
    }
    int running() const;

    struct Slot;

private:
    std::shared_ptr<std::vector<Slot*>> m_slots;
    OnlineTicks::Factory m_previous;
};

} // namespace kvtest
