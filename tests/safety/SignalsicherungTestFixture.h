#pragma once
// The signal-safety test engine over the link's answer buffer: a host that writes down what
// the engine sends and shows, and the buffer filled as the communication timer fills it.

#include "link/LinkState.h"
#include "link/OnlineTelegrams.h"
#include "safety/SignalsicherungTest.h"
#include "support/SisiRecords.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

namespace kvtest {

namespace SisiBytes {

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
        // The length byte counts the frame around the data as a received telegram's does.
        EP_ERGA[1] = uint8_t(std::min<qsizetype>(data.size(), 250) + 7);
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
