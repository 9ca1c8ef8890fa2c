#pragma once
// A controller that keeps what it is sent and gives it back on a read, as a real one does:
// the data records of a send are stored as they came (their block writes as the memory the
// blocks fill), and a read returns them in the controller's own record layout, in the order
// they came, with the version and the name record 1 carried, then its end record. It
// answers a send's records as the transfer controller does, the user code of either command
// form, and the state queries of the 48 family with "not in all red, ready"; a flash delete
// empties it and is answered with its status record.

#include "support/ControllerPeer.h"
#include "support/TransferController.h"

#include <QByteArray>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace kvtest {

class StoringController {
public:
    // typCode: ATyp + 46; station 2 for the KSL family, 1 for VTR.
    StoringController(const ControllerPeer& peer, uint8_t station, uint8_t typCode);

    // The answer to a telegram the program sent; empty when the controller sends none.
    QByteArray answer(const QByteArray& telegram);

    // The firmware the controller runs: the KSL family reports it in its status record
    // whatever a send stated, a VTR refuses a send that states another one. By default the
    // version of the last send's record 1.
    void setFirmware(const QByteArray& version);
    // A VTR of the generation before 6.00: its status record is the short one, with no
    // verdict on the version.
    void setKurzerStatus(bool kurz);
    // Flash deletes taken so far.
    int geloescht() const { return m_geloescht; }

    // Data records taken by sends so far (block writes and their closings included).
    int taken() const { return m_taken; }
    // Records a read has returned so far, its end record included.
    int returned() const { return m_next; }
    // Every data record of the last send as it came, for comparing two sends byte by byte.
    const std::vector<QByteArray>& lastSend() const { return m_send; }

private:
    struct Satz {
        uint8_t number;
        QByteArray data;
    };
    void nimm(const QByteArray& telegram);
    // KSL 48, KSL 12 master and master+slave, KSL 24; the VTR 88 M (46 + 6) lies among them.
    bool familie48() const { return m_typCode >= 46 + 3 && m_typCode <= 46 + 7 && m_typCode != 46 + 6; }
    std::vector<Satz> lesesaetze() const;
    QByteArray block(int bank, int sorte, int offset, int laenge) const;

    const ControllerPeer& m_peer;
    uint8_t m_station;
    uint8_t m_typCode;
    TransferController m_sender;
    // The data records of the last send, in their order (from the record number on).
    std::vector<QByteArray> m_send;
    // The memory the block writes filled, by bank and kind.
    std::map<std::pair<int, int>, QByteArray> m_bloecke;
    QByteArray m_version;
    QByteArray m_firmware;
    int m_geloescht = 0;
    QByteArray m_name;
    int m_taken = 0;
    std::vector<Satz> m_lesen;
    int m_next = 0;
    QByteArray m_last;
};

} // namespace kvtest
