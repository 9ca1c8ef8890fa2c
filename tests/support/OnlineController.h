#pragma once
// A connected controller as the online windows meet it: it answers the status poll '5' with
// its status record 1, the card poll '6' with the record 121 of the card asked for (an end
// record behind the last card), the clock record 101 with its acknowledgement and the flash
// delete record 112 with a status record. It notes every telegram of the program.

#include "support/ControllerPeer.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <vector>

namespace kvtest {

class OnlineController {
public:
    explicit OnlineController(const ControllerPeer& peer) : m_peer(peer) {}

    // The status record as the link stores it in EP_ERG (record data from index 5), sent up
    // to index statusEnde - 1.
    std::array<uint8_t, 256> status{};
    int statusEnde = 142;
    // The 16-byte card records in the controller's order, the type code and inventory state
    // that every record 121 carries.
    std::vector<QByteArray> karten;
    uint8_t typCode = 0;
    uint8_t inventar = 0;
    // Answers nothing.
    bool stumm = false;

    std::vector<QByteArray> telegramme;

    // The answer to a telegram of the program; empty when the controller sends none.
    QByteArray answer(const QByteArray& telegram);

    // The poll letter '5' or '6', the record number of a record, -1 for a short telegram.
    static int kindOf(const QByteArray& telegram);
    // The telegrams of one kind noted so far.
    std::vector<QByteArray> of(int kind) const;
    // A card record: type code, LED code, address, sub-address, second address, bus (' ' for
    // bus 1), versions and reserve as characters.
    static QByteArray karte(uint8_t typ, uint8_t led, int adresse, int unter, int zweite, bool bus1,
                            const char* steuer = "123", const char* sisi = "045", const char* res = "R001");

private:
    QByteArray statusRecord() const;

    const ControllerPeer& m_peer;
};

} // namespace kvtest
