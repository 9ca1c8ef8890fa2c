#pragma once
// A controller that takes a whole data set, for the transfer tests and the transfer
// benchmark: it answers every data record and block write with an acknowledging record, the
// record 1 telegram and the ready query with the status it is given, and the user code with
// its answer and its assignments. Short control telegrams get no answer.

#include "support/ControllerPeer.h"

#include <QByteArray>

#include <cstdint>

namespace kvtest {

class TransferController {
public:
    explicit TransferController(const ControllerPeer& peer, uint8_t station) : m_peer(peer), m_station(station) {}

    // The firmware version record 1 reports (station 2), the type code (ATyp + 46) of
    // records 1 and 102.
    QByteArray version = "5.04";
    uint8_t typCode = 46;
    // Station 2's group count verdict in record 1.
    uint8_t grpzOk = 1;
    // Station 1 answers record 1 with the full status (else the short form: all accepted).
    bool vollerStatus = false;
    uint8_t versOk = 1;
    uint8_t bereit = 1;
    uint8_t anumOk = 1;
    // The answer to the user code: 1 accepted.
    uint8_t codeAntwort = 1;
    // The routing bytes reply 102 reports (96).
    QByteArray rangierung = QByteArray(96, '\0');

    // The record number of a telegram the program built; -1 for a short control telegram.
    static int recordOf(const QByteArray& telegram);
    // The answer to a telegram the program sent; empty when the controller sends none.
    QByteArray answer(const QByteArray& telegram) const;

private:
    const ControllerPeer& m_peer;
    uint8_t m_station;
};

} // namespace kvtest
