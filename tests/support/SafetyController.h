#pragma once
// A controller that takes the signal-safety test over the line. It answers the program's
// requests for the installation records 130-135 with a small three-group installation of the
// type it is given, and every test request ('4' and the eight request bytes) with the poll
// answer (record 2) that its SisiSteuerung gives. Log-book entries ('T') and test commands
// ('9') it notes; the controller answers neither.

#include "support/ControllerPeer.h"
#include "support/SisiRecords.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kvtest {

// The controller on the far end as a technician meets it: it switches what the test request
// asks for, reports the status trip of a switched signal while its status monitoring works,
// and reports the lamp failures it is told of. What it does with the greens of a pair its
// own matrix calls hostile (groups 1 and 2, as record 132 says) and with a simulated lamp
// defect is chosen per test, and it writes down what it did: the test window, not the peer,
// decides what that means.
struct SisiSteuerung {
    // A hostile pair's second green: switched and left on, refused, or switched and then
    // both switched off after ausloeseNach answers; no green switched at all (a dark output
    // stage); the greens swapped, the first off and the second on; or switched and left on
    // while the status bits report a trip from ausloeseNach answers on.
    enum class Gruen { Laesst, Sperrt, LoestAus, Dunkel, Vertauscht, MeldetNur };
    // A request's lamp defects: the colour goes off as its monitoring is set (card 1, red A
    // and red B both), the defects are ignored and the colour stays on, or the answer carries
    // no colour at all; or single defects are ignored and the colour goes off only when the
    // request says the whole colour is defective (255 for red, 15 for amber and green).
    enum class Lampen { Schaltet, Ignoriert, Stumm, NurGanz };

    bool statusLebt = true;
    // The signal whose status the controller does not monitor (0: none).
    uint8_t ohneStatus = 0;
    // Answers a signal is switched before its trip is reported.
    int verzoegerung = 0;
    Gruen gruen = Gruen::Laesst;
    int ausloeseNach = 2;
    Lampen lampenModus = Lampen::Schaltet;
    // State bytes 1 and 0 of every answer: the key switch on "Takten", not running.
    uint8_t zustand = 0x10;
    uint8_t lauf = 0;
    // The pairs (0-based) the controller's own matrix calls hostile.
    std::set<std::pair<int, int>> feindlich{{0, 1}, {1, 0}};
    mutable uint8_t zuletzt = 0;
    mutable int seit = 0;
    mutable int beideSeit = 0;
    std::array<uint8_t, 4> lampen{};
    // What the controller did, one entry per pair or group and colour ("1-2 verriegelt",
    // "1-2 ausgelöst", "1-2 beide an", "1 rot aus").
    mutable std::set<std::string> tat;

    QByteArray antwort(const QByteArray& anfrage) const
    {
        const uint8_t spz = uint8_t(anfrage[1]);
        const uint8_t grp = uint8_t(anfrage[2]);
        const uint8_t sb = uint8_t(anfrage[4]);
        const uint8_t spz2 = uint8_t(anfrage[5]);
        const uint8_t grp2 = uint8_t(anfrage[6]);
        const uint8_t sb2 = uint8_t(anfrage[8]);
        std::vector<std::pair<int, uint8_t>> b;
        if (spz == 2)
            gruenAntwort(grp, sb == 4, grp2, sb2 == 4, b);
        seit = sb != 0 && sb == zuletzt ? seit + 1 : 0;
        zuletzt = sb;
        if (spz == 1 && statusLebt && sb != 0 && sb != ohneStatus && seit >= verzoegerung) {
            const uint8_t bit = sb == 1 ? 0x10 : sb == 8 ? 0x80 : sb == 2 ? 0x20 : 0x40;
            b.push_back({3, bit});
        }
        if (spz == 4 && sb != 0)
            lampenAntwort(grp, sb, spz2, b);
        for (int n = 0; n < 4; ++n)
            if (lampen[size_t(n)])
                b.push_back({12 + n, lampen[size_t(n)]});
        b.push_back({0, lauf});
        return SisiBytes::pollAntwort(zustand, b);
    }

private:
    static std::string paar(int g1, int g2) { return std::to_string(g1 + 1) + "-" + std::to_string(g2 + 1); }

    void gruenAntwort(int g1, bool an1, int g2, bool an2, std::vector<std::pair<int, uint8_t>>& b) const
    {
        if (gruen == Gruen::Dunkel) {
            if (an1 || an2)
                tat.insert(paar(g1, g2) + " dunkel");
            return;
        }
        if (an1 && an2 && feindlich.count({g1, g2})) {
            switch (gruen) {
            case Gruen::Vertauscht:
                an1 = false;
                tat.insert(paar(g1, g2) + " vertauscht");
                break;
            case Gruen::Dunkel:
                break;
            case Gruen::Sperrt:
                an2 = false;
                tat.insert(paar(g1, g2) + " verriegelt");
                break;
            case Gruen::LoestAus:
                if (++beideSeit > ausloeseNach) {
                    an1 = an2 = false;
                    tat.insert(paar(g1, g2) + " ausgelöst");
                }
                break;
            case Gruen::Laesst:
                tat.insert(paar(g1, g2) + " beide an");
                break;
            case Gruen::MeldetNur:
                if (++beideSeit > ausloeseNach) {
                    b.push_back({3, 0x40});
                    tat.insert(paar(g1, g2) + " gemeldet, beide an");
                }
                break;
            }
        } else {
            beideSeit = 0;
        }
        if (an1)
            b.push_back({5, 0x10});
        if (an2)
            b.push_back({10, 0x10});
    }

    void lampenAntwort(int g, uint8_t sb, uint8_t defekte, std::vector<std::pair<int, uint8_t>>& b) const
    {
        if (lampenModus == Lampen::Stumm)
            return;
        const bool ganz = defekte == (sb == 9 ? 255 : 15);
        const bool aus = lampenModus == Lampen::NurGanz ? ganz
                         : sb == 9                      ? (defekte & 0x01) && (defekte & 0x10)
                                                        : (defekte & 0x01) != 0;
        if ((lampenModus == Lampen::Schaltet || lampenModus == Lampen::NurGanz) && aus) {
            // Switched off on its own for a defect, or as it was told for the whole colour.
            tat.insert(std::to_string(g + 1) + (sb == 9 ? " rot" : sb == 2 ? " gelb" : " grün") +
                       (lampenModus == Lampen::NurGanz ? " ganz aus" : " aus"));
            return;
        }
        b.push_back({5, 0x10});
    }
};

class SafetyController {
public:
    // typCode: the type byte of record 130 (46 and the plan's type).
    SafetyController(const ControllerPeer& peer, uint8_t typCode);

    // Records 130 to 135, as sent.
    std::array<QByteArray, 6> anlage;
    SisiSteuerung steuerung;
    // Answers nothing.
    bool stumm = false;

    // The record numbers asked for, in order; the test requests answered.
    std::vector<int> angefragt;
    int testAnfragen = 0;
    std::vector<QByteArray> tagebuch;
    std::vector<QByteArray> befehle;

    // The answer to a telegram of the program; empty when it is none of the safety test's
    // or the controller sends none.
    QByteArray answer(const QByteArray& telegram);

private:
    const ControllerPeer& m_peer;
};

} // namespace kvtest
