#pragma once
// A controller whose data set is read: it answers the user code, sends its records one per
// next-record request in its order, repeats the last one when asked, and answers the request
// after its end record with a status telegram. The records are built from the controller
// image as it stands when they are made, in the controller's layout (no zero sub-header
// bytes), so a test fills the image, makes the records, clears the image and reads.

#include "support/ControllerPeer.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace kvtest {

struct ReadRecord {
    uint8_t number;
    QByteArray data; // from index 5 of the stored telegram
};

class ReadController {
public:
    explicit ReadController(const ControllerPeer& peer) : m_peer(peer) {}

    std::vector<ReadRecord> records;
    uint8_t codeAntwort = 1;

    // The answer to a telegram the program sent; empty when the controller sends none.
    QByteArray answer(const QByteArray& telegram);
    // Records sent so far.
    int sent() const { return m_next; }

    // The data set of a VTR controller (12 groups, programs 1..4): 108 records counted as
    // progress, the end record included. Record 2 carries the version and name given.
    static std::vector<ReadRecord> vtrDataSet(const QByteArray& version, const QByteArray& name);
    // The data set of a type 0 controller (24 groups, programs 1..6): 233 records.
    static std::vector<ReadRecord> type0DataSet(const QByteArray& version, const QByteArray& name, uint8_t typCode);

private:
    const ControllerPeer& m_peer;
    int m_next = 0;
    QByteArray m_last;
};

} // namespace kvtest
