/*
 * Sorts an incoming telegram by its first payload byte, then notes it and builds the reply through
 * the peer. Requests are noted or counted before stumm is checked, so a silent controller still
 * shows what it was asked.
 */
#include "support/SafetyController.h"

namespace kvtest {

SafetyController::SafetyController(const ControllerPeer& peer, uint8_t typCode)
    : anlage{SisiBytes::record130(char(typCode), 3, 1, 0x3), SisiBytes::record131(), SisiBytes::record132(),
             QByteArray(144, 'a'), QByteArray(144, 'b'), SisiBytes::record135()},
      m_peer(peer)
{
}

QByteArray SafetyController::answer(const QByteArray& t)
{
    // 02 10 LEN station, then the payload.
    if (t.size() < 5)
        return {};
    const QByteArray nutz = t.mid(4);
    const uint8_t was = uint8_t(nutz[0]);
    // The number is the index plus 130, so 132 picks anlage[2].
    if (was >= 130 && was <= 135 && nutz.size() <= 3) {
        angefragt.push_back(was);
        return stumm ? QByteArray() : m_peer.record(was, anlage[size_t(was - 130)]);
    }
    // antwort reads up to index 8, hence nine bytes at least.
    if (was == '4' && nutz.size() >= 9) {
        ++testAnfragen;
        return stumm ? QByteArray() : m_peer.record(2, steuerung.antwort(nutz.left(9)));
    }
    if (was == 'T' && nutz.size() >= 4) {
        tagebuch.push_back(nutz);
        return {};
    }
    if (was == '9' && nutz.size() >= 3) {
        befehle.push_back(nutz.left(3));
        return {};
    }
    return {};
}

} // namespace kvtest
