#pragma once
// The controller's side of the serial link for the tests, on the peer end of a
// pseudo-terminal: it takes the program's telegrams off the wire (undoing the doubled 0x02)
// and answers with checked telegrams as a controller builds them. Its frame code is its own,
// so a fault in the program's codec shows up as a disagreement.

#include "support/PseudoTerminal.h"

#include <QByteArray>

#include <cstdint>

class TRS232Port;

namespace kvtest {

class ControllerPeer {
public:
    // startValue: the check start value the controller family uses.
    ControllerPeer(PseudoTerminal& line, uint8_t station, uint8_t startValue = 0);

    void setStartValue(uint8_t startValue) { m_start = startValue; }
    void setStation(uint8_t station) { m_station = station; }

    // The next telegram the program sent, as it was built (02 10 LEN ...); empty when none
    // came within waitMs.
    QByteArray nextTelegram(int waitMs = 2000);
    // The next telegram among the bytes that have arrived by now; empty when none is complete.
    QByteArray takenNow();
    // Nothing more than what was already taken arrived from the program.
    bool silent(int waitMs = 50);

    // Whether a telegram the program built carries correct check bytes for this start value.
    bool checked(const QByteArray& telegram) const;

    // A checked telegram as the controller sends it, before doubling: 02 10 LEN station
    // payload XOR SUM.
    QByteArray frame(const QByteArray& payload) const;
    // A reply record: command byte 0x7F, the record number, then its data.
    QByteArray record(uint8_t number, const QByteArray& data) const;
    // The wire form: every 0x02 from offset 2 doubled.
    static QByteArray wire(const QByteArray& telegram);

    // Sends a telegram (doubled) or raw wire bytes.
    void send(const QByteArray& telegram) { m_line.send(wire(telegram)); }
    void sendRaw(const QByteArray& bytes) { m_line.send(bytes); }
    // Sends a telegram and waits, two seconds at most, until the program's port holds all of
    // it, so that the next pass of the program's pump reads it whole.
    void sendInto(TRS232Port& port, const QByteArray& telegram);

    void hangUp() { m_line.hangUp(); }

private:
    PseudoTerminal& m_line;
    uint8_t m_station;
    uint8_t m_start;
    QByteArray m_pending;
};

} // namespace kvtest
