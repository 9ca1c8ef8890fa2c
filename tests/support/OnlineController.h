#pragma once
// A connected controller as the online windows meet it: it answers the status poll '5' with
// its status record 1, the card poll '6' with the record 121 of the card asked for (an end
// record behind the last card), the clock record 101 with its acknowledgement and the flash
// delete record 112 with a status record. The reads of the windows that change its values
// are answered in kind:
// - record 106 (operating mode) with its installation type and mode: by default a controller
//   whose mode can be switched (6), running alone (6); the coupling window closes with a
//   box on any other installation type;
// - record 108 (green times of the group asked for) with 66 bytes: per program 1 to 6
//   extension 1, extension 2, gap 1, gap 2 (gruenzeiten), the program name (32 characters)
//   and the group's designation "Gruppe NN" (10 characters);
// - record 110 (green wave) with 162 bytes: per program 1 to 6 its sixteen bytes of welle,
//   the six offset times, the program name, ten unused bytes and per program the limit of
//   its synchronisation values.
// - the live windows' polls for record 123 (its configuration: type code, able to simulate,
//   24 groups of one released card each, the program name, program 1, normal groups), for
//   record 124 (the group names "Gruppe NN") and the live poll '7' with record 122 (display
//   lit, the text of live, every group red).
// Every value lies inside what the windows accept, so a read leaves them without an error.
// It notes every telegram of the program.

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
    // Record 106: the installation type and the mode it runs (6 alone, 12 master, 3 slave).
    uint8_t anlagentyp = 6;
    uint8_t betriebsart = 6;
    // The program name records 108 and 110 carry, blank-padded to 32 characters.
    QByteArray programmName = "Kreuzung Hauptstrasse";
    // Record 108, per program 1 to 6: extension 1, extension 2, gap 1, gap 2 (a gap of 1 or 2
    // is no value a controller holds).
    std::array<std::array<uint8_t, 4>, 6> gruenzeiten{{{10, 20, 3, 5}, {11, 21, 4, 6}, {12, 22, 3, 0},
                                                       {13, 23, 0, 4}, {14, 24, 5, 5}, {15, 25, 3, 3}}};
    // Record 110, per program 1 to 6: all-red byte, sync 1, sync 2, continue 1, continue 2,
    // sync output 1, sync output 2, sync delay 1, sync delay 2, the offset time and the limit of
    // the synchronisation values.
    struct Welle {
        uint8_t allrot, syn1;
        uint16_t syn2, weiter1, weiter2, ausg1, ausg2, verz1, verz2, versatz;
        uint8_t grenze;
    };
    std::array<Welle, 6> welle{{{0, 5, 30, 10, 12, 2, 32, 1, 1, 0, 90},
                                {0, 6, 31, 11, 13, 3, 33, 2, 2, 15, 90},
                                {1, 7, 32, 12, 14, 4, 34, 0, 0, 30, 80},
                                {0, 8, 33, 300, 44, 5, 35, 0, 3, 45, 80},
                                {0, 9, 34, 14, 16, 6, 36, 4, 0, 60, 70},
                                {0, 10, 35, 15, 17, 7, 37, 0, 0, 0, 70}}};
    // Record 123: whether it can run the simulation; record 122: the four display rows of 40
    // characters.
    uint8_t simulation = 1;
    QByteArray live = QByteArray("PROGRAMM 1").leftJustified(160, ' ');
    // Answers nothing.
    bool stumm = false;

    std::vector<QByteArray> telegramme;

    // The answer to a telegram of the program; empty when the controller sends none.
    QByteArray answer(const QByteArray& telegram);

    // The poll letter '5', '6' or '7', the record number of a record or of the one-byte poll
    // for it (123, 124), -1 for any other short telegram.
    static int kindOf(const QByteArray& telegram);
    // The telegrams of one kind noted so far.
    std::vector<QByteArray> of(int kind) const;
    // A card record: type code, LED code, address, sub-address, second address, bus (' ' for
    // bus 1), versions and reserve as characters.
    static QByteArray karte(uint8_t typ, uint8_t led, int adresse, int unter, int zweite, bool bus1,
                            const char* steuer = "123", const char* sisi = "045", const char* res = "R001");

    // The data of records 108 (green times of the group) and 110 (green wave) as sent.
    QByteArray gruenzeitenDaten(int gruppe) const;
    QByteArray welleDaten() const;
    // The data of records 123 (configuration), 124 (group names) and 122 (live state).
    QByteArray konfigurationDaten() const;
    static QByteArray gruppenNamen();
    QByteArray liveDaten() const;

private:
    QByteArray statusRecord() const;

    const ControllerPeer& m_peer;
};

} // namespace kvtest
