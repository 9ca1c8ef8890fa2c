// The online windows' telegrams byte by byte, as the controller peer takes them off a real
// pseudo-terminal.

#include "LinkFixture.h"

#include "link/OnlineTelegrams.h"
#include "link/LinkState.h"
#include "link/Telegram.h"
#include "model/ControllerTypes.h"

#include <string>

using kvtest::LinkTest;

namespace {

// Each fixture test sets the link's global variables, calls one send function and compares the
// telegram the controller peer then takes off the line with an expected byte list. The test host
// answers one question the status poll asks, whether the output test is visible, from a flag the
// test sets. Since the inputs are globals, they are put back after each test, partly by the
// fixture and partly by the test bodies.
class OutputTestHost : public kvtest::ManualClockHost {
public:
    bool TestAusgangSichtbar() override { return sichtbar; }
    bool sichtbar = false;
};

class OnlineTelegramsTest : public LinkTest {
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        // The previous host is kept and goes back in before the base class tears down, so no
        // pointer to the testHost member outlives the fixture.
        m_previous = LinkHosts::install(&testHost);
        Testbetrieb = true;
        Weiter = true;
        Zyklen = 2;
        Speichern = 3;
        // The literal holds a zero byte, so the length is given. The uneven pattern 1 0 1 1 would
        // show switches sent in the wrong order.
        std::memcpy(UeSchalterPC, "\x01\x00\x01\x01", 4);
        GRP_TEST = 5;
        KA_TEST = 6;
        SB_TEST = 7;
    }
    void TearDown() override
    {
        LinkHosts::install(m_previous);
        Testbetrieb = Weiter = false;
        Zyklen = Speichern = 0;
        std::memset(UeSchalterPC, 0, sizeof UeSchalterPC);
        GRP_TEST = KA_TEST = SB_TEST = 0;
        LinkTest::TearDown();
    }

    // The payload of the next telegram: from offset 4 up to the check bytes (checked ones) or
    // to the end.
    QByteArray payload(bool checked)
    {
        const QByteArray t = peer->nextTelegram();
        EXPECT_FALSE(t.isEmpty());
        if (checked) {
            EXPECT_TRUE(peer->checked(t)) << t.toHex(' ').constData();
            // Cuts four leading bytes (0x02, 0x10, length, station) and the two check bytes: a
            // 15-byte telegram leaves 9.
            return t.mid(4, t.size() - 6);
        }
        return t.mid(4);
    }

    OutputTestHost testHost;

private:
    LinkHost* m_previous = nullptr;
};

// Taking ints lets characters, small numbers and values above 127 stand in one list; 130 is stored
// as byte 0x82.
QByteArray bytes(std::initializer_list<int> b)
{
    QByteArray r;
    for (int v : b)
        r.append(char(v));
    return r;
}

} // namespace

TEST_F(OnlineTelegramsTest, StatusPollPerFamily)
{
    const struct {
        const char* name;
        int typ;
        bool outputTest;
        QByteArray erwartet;
    } rows[] = {
        {"48 family, output test hidden", ATypKSL48, false,
         bytes({'5', '1', '1', '2', 3, 1, 0, 0, 0, 0, GetATyp(ATypKSL48), 0, 0})},
        {"48 family, output test shown", ATypKSL48, true,
         bytes({'5', '1', '1', '2', 3, 1, 1, 5, 6, 7, GetATyp(ATypKSL48), 0, 0})},
        {"other type", ATypKSL3900, true, bytes({'5', '1', '1', '2', '3', '1', '0', '1', '1'})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        planType(row.typ, 9);
        // A sent poll clears Weiter and Speichern, so each row has to set them again.
        Weiter = true;
        Speichern = 3;
        testHost.sichtbar = row.outputTest;
        ASSERT_TRUE(SendpollAus());
        EXPECT_EQ(payload(true).toHex(' '), row.erwartet.toHex(' '));
        EXPECT_FALSE(Weiter);
        EXPECT_EQ(Speichern, 0);
    }
}

TEST_F(OnlineTelegramsTest, CheckedPollsAndRecords)
{
    planType(ATypKSL3900);
    SPZ_TEST = 1;
    GRP_TEST2 = 9;
    ASSERT_TRUE(SendpollSisiTest());
    EXPECT_EQ(payload(true).toHex(' '), bytes({'4', 1, 5, 6, 7, 0, 9, 0, 0}).toHex(' '));
    // TearDown does not reset these two, so the test does it itself.
    SPZ_TEST = GRP_TEST2 = 0;

    VersNr = '2';
    ASSERT_TRUE(SendpollVers());
    EXPECT_EQ(payload(true).toHex(' '), bytes({'6', '2', GetATyp(ATypKSL3900)}).toHex(' '));
    VersNr = 0;

    // 50 cards: only 48 go; 10 cards: the rest are zero bytes.
    for (const size_t n : {size_t(50), size_t(10)}) {
        SCOPED_TRACE(n);
        std::vector<CardState> cards(n, CardState{0x11, 0x22});
        ASSERT_TRUE(SendDS113(cards, 0x33, 4));
        const QByteArray p = payload(true);
        // Record number, 48 cards of two bytes, buttons and program.
        ASSERT_EQ(p.size(), 99);
        EXPECT_EQ(uint8_t(p[0]), 113);
        const size_t gesendet = std::min<size_t>(n, 48);
        // Each zero byte is replaced by the pair 11 22, so 10 cards give 20 bytes; the next check
        // expects the other 76 to be zero.
        EXPECT_EQ(p.mid(1, int(2 * gesendet)), QByteArray(int(gesendet), 0).replace('\0', "\x11\x22"));
        EXPECT_EQ(p.mid(1 + int(2 * gesendet), int(96 - 2 * gesendet)), QByteArray(int(96 - 2 * gesendet), '\0'));
        EXPECT_EQ(p.right(2), bytes({0x33, 4}));
    }

    const uint8_t netz[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    ASSERT_TRUE(SendDS114(2, netz, 9));
    EXPECT_EQ(payload(true).toHex(' '), bytes({114, 2, 1, 2, 3, 4, 5, 6, 7, 8, 9}).toHex(' '));
    ASSERT_TRUE(SendDS114(1, nullptr, 0));
    EXPECT_EQ(payload(true).toHex(' '), bytes({114, 1}).toHex(' '));
}

TEST_F(OnlineTelegramsTest, The48FamilyCountsItsRecordsInPollsButNotInRecord113)
{
    // A checked poll of the 48 family ends with DSCount before the check bytes; record 113
    // never carries it.
    planType(ATypKSL48, 9);
    // A nonzero count makes a stray counter visible: record 113 would then have 100 bytes instead
    // of 99.
    DSCount = 7;
    ASSERT_TRUE(SendDS113({}, 0, 0));
    EXPECT_EQ(payload(true).size(), 99);
    ASSERT_TRUE(SendpollVers());
    EXPECT_EQ(payload(true).toHex(' '), bytes({'6', 0, GetATyp(ATypKSL48), 0, 7}).toHex(' '));
    DSCount = 0;
}

TEST_F(OnlineTelegramsTest, UncheckedShortTelegrams)
{
    const int U = 2;
    ASSERT_TRUE(SendeAktDaten());
    EXPECT_EQ(peer->nextTelegram().toHex(' '), bytes({2, 0x10, 4, U, '7'}).toHex(' '));
    ASSERT_TRUE(SendeTaste(12));
    EXPECT_EQ(peer->nextTelegram().toHex(' '), bytes({2, 0x10, 5, U, '8', 12}).toHex(' '));
    ASSERT_TRUE(SendeTestEA(2, 4));
    EXPECT_EQ(peer->nextTelegram().toHex(' '), bytes({2, 0x10, 6, U, '9', 2, 4}).toHex(' '));
    ASSERT_TRUE(PollDaten(130));
    EXPECT_EQ(peer->nextTelegram().toHex(' '), bytes({2, 0x10, 4, U, 130}).toHex(' '));
    // The number goes high byte first: 303 is 1 * 256 + 47. The byte after 'T' is the text length,
    // here 0.
    ASSERT_TRUE(SendeTagebuch(303, QByteArray()));
    EXPECT_EQ(peer->nextTelegram().toHex(' '), bytes({2, 0x10, 7, U, 'T', 0, 1, 47}).toHex(' '));
    ASSERT_TRUE(SendeTagebuch(306, "01"));
    EXPECT_EQ(peer->nextTelegram().toHex(' '), bytes({2, 0x10, 9, U, 'T', 2, 1, 50, '0', '1'}).toHex(' '));
    // A text the length byte cannot count is refused, not cut.
    EXPECT_FALSE(SendeTagebuch(1, QByteArray(249, 'x')));
    EXPECT_TRUE(peer->silent(20));
}

TEST(Drehen, CyclesThroughTheFourCharacters)
{
    DSym = 0;
    std::string s;
    // Eight calls make two full turns, so the wrap back to the first character is covered and DSym
    // ends at 0 again.
    for (int i = 0; i < 8; ++i)
        s += Drehen();
    EXPECT_EQ(s, "-\\|/-\\|/");
    EXPECT_EQ(DSym, 0);
}
