#include "checks/AenderungsProtokoll.h"

#include "checks/DataSetChecks.h"
#include "model/DataSet.h"

#include <cstring>
#include <memory>

namespace {

// Changed bytes at most this far apart form one run, so the changed bytes of one field of up
// to four bytes are compared and put back together. Unchanged neighbours are left out: a
// later edit of the next field does not keep the deleted one from coming back.
constexpr size_t kFeldLuecke = 3;

std::unique_ptr<SAVE_TYP> protokollBild()
{
    auto bild = std::make_unique<SAVE_TYP>();
    SaveAll(*bild);
    return bild;
}

const uint8_t* protokollBytes(const SAVE_TYP& bild) { return reinterpret_cast<const uint8_t*>(&bild); }

} // namespace

void TAenderungsProtokoll::erfasse(const std::function<void()>& schritt)
{
    const std::unique_ptr<SAVE_TYP> vorher = protokollBild();
    schritt();
    const std::unique_ptr<SAVE_TYP> nachher = protokollBild();
    const uint8_t* a = protokollBytes(*vorher);
    const uint8_t* b = protokollBytes(*nachher);
    const size_t n = sizeof(SAVE_TYP);
    size_t i = 0;
    while (i < n) {
        if (a[i] == b[i]) {
            ++i;
            continue;
        }
        const size_t anfang = i;
        size_t ende = i + 1; // exclusive
        for (size_t j = ende; j < n && j <= ende + kFeldLuecke; ++j) {
            if (a[j] != b[j])
                ende = j + 1;
        }
        m_stellen.push_back({anfang, std::vector<uint8_t>(a + anfang, a + ende), std::vector<uint8_t>(b + anfang, b + ende)});
        i = ende;
    }
}

void TAenderungsProtokoll::zuruecknehmen()
{
    if (m_stellen.empty())
        return;
    const std::unique_ptr<SAVE_TYP> jetzt = protokollBild();
    auto* bytes = reinterpret_cast<uint8_t*>(jetzt.get());
    for (auto it = m_stellen.rbegin(); it != m_stellen.rend(); ++it) {
        uint8_t* ort = bytes + it->offset;
        if (std::memcmp(ort, it->nachher.data(), it->nachher.size()) == 0)
            std::memcpy(ort, it->vorher.data(), it->vorher.size());
    }
    RecallAll(*jetzt);
    m_stellen.clear();
}
