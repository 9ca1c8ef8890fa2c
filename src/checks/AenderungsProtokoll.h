#pragma once
// The changes some steps made to the fixed records of the data set, kept so that exactly
// those can be taken back later, leaving every other change made since then in place. The
// one shared snapshot (SaveAll/RecallAll) would revert the whole data set instead.

#include <cstdint>
#include <functional>
#include <vector>

class TAenderungsProtokoll {
public:
    // Runs the step and keeps what it changed in the fixed records.
    void erfasse(const std::function<void()>& schritt);
    // Puts back what the recorded steps changed, newest first, and forgets them. A place
    // changed again since its step keeps its newer value.
    void zuruecknehmen();
    void vergessen() { m_stellen.clear(); }
    bool leer() const { return m_stellen.empty(); }

private:
    // One run of bytes of the snapshot image: what it held before the step and after it.
    struct Stelle {
        size_t offset;
        std::vector<uint8_t> vorher;
        std::vector<uint8_t> nachher;
    };
    std::vector<Stelle> m_stellen;
};
