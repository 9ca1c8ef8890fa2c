#pragma once
// The installation records of a small three-group controller as the signal-safety test reads
// them (130-135), and its poll answers (record 2) with chosen state bytes.

#include <QByteArray>

#include <cstdint>
#include <utility>
#include <vector>

namespace kvtest::SisiBytes {

inline QByteArray text(const char* s, int n)
{
    QByteArray b(s);
    b.resize(n, ' ');
    return b;
}

// Record 130: every group with kpg cards, the groups of aktiv (bit per group) active.
inline QByteArray record130(char typ, uint8_t grpZahl, uint8_t kpg, uint32_t aktiv, bool simu = false)
{
    QByteArray d;
    d += typ;
    d += char(simu ? 1 : 0);
    d += char(grpZahl);
    d += QByteArray(24, char(kpg));
    d += text("PROG", 32) + text("Ort 1", 32) + text("Ort 2", 32) + text("Kunde", 32);
    d += text("V7.0", 4) + text("S1.2", 4);
    d += char(1);
    d += char(3);
    for (int g = 0; g < 24; ++g)
        d += char((aktiv >> g) & 1);
    return d;
}

inline QByteArray record131()
{
    QByteArray d;
    for (int g = 0; g < 24; ++g)
        d += text(QByteArray("K" + QByteArray::number(g + 1)).constData(), 10);
    return d;
}

// Groups 1 and 2 hostile both ways; card 1 of the first three groups present.
// The controller's program name, as record 132 carries it.
inline constexpr char kProgrammName[] = "P-0042";

inline QByteArray record132()
{
    QByteArray d = text(kProgrammName, 24);
    QByteArray feind(72, '\0');
    auto setze = [&feind](int i, int j) {
        const int bit = 24 * i + j;
        feind[bit / 8] = char(uint8_t(feind[bit / 8]) | (1 << (bit % 8)));
    };
    setze(0, 1);
    setze(1, 0);
    d += feind;
    QByteArray karten(12, '\0');
    karten[0] = char(0x11);
    karten[1] = char(0x01);
    d += karten;
    return d;
}

// Card 1 of every group has all lamps, is monitored in every row, logic "und" everywhere.
inline QByteArray record135()
{
    uint8_t eintrag[360] = {};
    for (int r : {0, 1, 2, 3, 5, 6, 7, 8, 9, 11, 13})
        for (int g = 0; g < 24; ++g)
            eintrag[24 * r + g] = 1;
    QByteArray d(180, '\0');
    for (int i = 0; i < 180; ++i)
        d[i] = char(eintrag[2 * i] << 4 | eintrag[2 * i + 1]);
    return d;
}

// A poll answer: state byte 1 = s, a sound controller, then the given bytes.
inline QByteArray pollAntwort(uint8_t s, const std::vector<std::pair<int, uint8_t>>& bytes = {})
{
    QByteArray d(20, '\0');
    d[1] = char(s);
    d[16] = 0x04;
    d[17] = 0x02;
    for (const auto& [i, v] : bytes)
        d[i] = char(v);
    return d;
}

} // namespace kvtest::SisiBytes
