/*
 * Builds the answer to a telegram from its record number, the station and the public fields, and
 * keeps no state between calls. setze() places each value at the program's own index, so the order
 * in which the values are set does not matter.
 */
#include "TransferController.h"

namespace kvtest {

namespace {

// Record data addressed by the index the program stores it at (data from index 5).
void setze(QByteArray& daten, int index, uint8_t value)
{
    // Index 5 is byte 0, so index 77 needs 73 bytes; bytes skipped over become zero.
    if (daten.size() < index - 4)
        daten.resize(index - 4, '\0');
    daten[index - 5] = char(value);
}

} // namespace

int TransferController::recordOf(const QByteArray& telegram)
{
    return telegram.size() >= 8 ? uint8_t(telegram[5]) : -1;
}

QByteArray TransferController::answer(const QByteArray& telegram) const
{
    const int record = recordOf(telegram);
    if (record < 0)
        return {};
    QByteArray daten;
    // The ready query of station 1 gets record 1 back, not its own number.
    if ((record == 1 || record == 255) && m_station == 1) {
        if (vollerStatus) {
            setze(daten, 77, versOk);
            setze(daten, 78, grpzOk);
            setze(daten, 79, bereit);
            setze(daten, 80, anumOk);
        }
        return m_peer.record(1, daten);
    }
    if (record == 1) {
        for (int i = 0; i < 4 && i < version.size(); ++i)
            setze(daten, 36 + i, uint8_t(version[i]));
        setze(daten, 53, typCode);
        setze(daten, 61, grpzOk);
        return m_peer.record(1, daten);
    }
    if (record == 102) {
        setze(daten, 5, codeAntwort);
        setze(daten, 8, typCode);
        // The values 1 to 12 fill indices 29 to 40, so the routing bytes follow on at 41.
        for (int i = 0; i < 12; ++i)
            setze(daten, 29 + i, uint8_t(i + 1));
        for (int i = 0; i < 96; ++i)
            setze(daten, 41 + i, i < rangierung.size() ? uint8_t(rangierung[i]) : 0);
        return m_peer.record(102, daten);
    }
    return m_peer.record(uint8_t(record), {});
}

} // namespace kvtest
