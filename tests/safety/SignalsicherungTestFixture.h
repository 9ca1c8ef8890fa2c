#pragma once
// The signal-safety test engine over the link's answer buffer: a host that writes down what
// the engine sends and shows, the installation records of a small three-group controller,
// and poll answers with chosen state bytes.

#include "link/LinkState.h"
#include "link/OnlineTelegrams.h"
#include "safety/SignalsicherungTest.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

namespace kvtest {

namespace SisiBytes {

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
inline QByteArray record132()
{
    QByteArray d = text("P-0042", 24);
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

// The answer buffer and its flags as no answer had come, and the request bytes, which
// outlive a showing of the test, at rest.
inline void linkZuruecksetzen()
{
    std::memset(EP_ERGA, 0, sizeof EP_ERGA);
    DS2Da = DS130Da = DS131Da = DS132Da = DS133Da = DS134Da = DS135Da = false;
    SPZ_TEST = GRP_TEST = KA_TEST = SB_TEST = 0;
    SPZ_TEST2 = GRP_TEST2 = KA_TEST2 = SB_TEST2 = 0;
}

} // namespace SisiBytes

class RecordingSisiHost : public SignalsicherungHost {
public:
    bool portOffen() override { return true; }
    void pollDaten(uint8_t record) override { log << QStringLiteral("poll %1").arg(record); }
    void sendpollSisiTest() override { log << QStringLiteral("test"); }
    void sendeTestEA(uint8_t, uint8_t b) override { log << QStringLiteral("testEA %1").arg(b); }
    void sendeTagebuch(uint16_t entry, const QByteArray& text) override
    {
        log << QStringLiteral("log %1 %2").arg(entry).arg(QString::fromLatin1(text));
    }
    bool anTypOk() override { return typOk; }
    void meldeFalscherTyp() override { log << QStringLiteral("wrong type"); }
    void timerAus() override { log << QStringLiteral("timer off"); }
    void schliessen() override { log << QStringLiteral("close"); }
    void verbergen() override { log << QStringLiteral("hide"); }
    int meldung(const QString& text, int, int) override
    {
        log << QStringLiteral("message ") + text;
        return 1;
    }
    void legendeSchliessen() override {}
    void listeGeaendert() override {}

    QStringList log;
    bool typOk = true;
};

class SisiEngineTest : public ::testing::Test {
protected:
    void SetUp() override { SisiBytes::linkZuruecksetzen(); }
    void TearDown() override { SisiBytes::linkZuruecksetzen(); }

    void show()
    {
        host.log.clear();
        e.FormShow(false);
    }

    // A record in the answer buffer as the communication timer files it.
    static void antwort(uint8_t record, const QByteArray& data)
    {
        std::memset(EP_ERGA, 0, sizeof EP_ERGA);
        EP_ERGA[0] = 2;
        EP_ERGA[1] = 0x10;
        EP_ERGA[4] = record;
        std::memcpy(EP_ERGA + 5, data.constData(), size_t(std::min<qsizetype>(data.size(), 250)));
        bool* flags[] = {&DS130Da, &DS131Da, &DS132Da, &DS133Da, &DS134Da, &DS135Da};
        if (record == 2)
            DS2Da = true;
        else
            *flags[record - 130] = true;
    }

    void lieferAnlage(bool simu = false, uint32_t aktiv = 0x3)
    {
        const QByteArray records[] = {SisiBytes::record130('7', 3, 1, aktiv, simu), SisiBytes::record131(),
                                      SisiBytes::record132(), QByteArray(144, 'a'), QByteArray(144, 'b'),
                                      SisiBytes::record135()};
        for (int i = 0; i < 6; ++i) {
            antwort(uint8_t(130 + i), records[i]);
            e.TimerTick();
        }
    }

    void poll(uint8_t s, const std::vector<std::pair<int, uint8_t>>& bytes = {})
    {
        antwort(2, SisiBytes::pollAntwort(s, bytes));
        e.TimerTick();
    }

    RecordingSisiHost host;
    SignalsicherungTest e{host};
};

} // namespace kvtest
