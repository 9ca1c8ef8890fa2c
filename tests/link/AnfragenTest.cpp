// The short requests of the send step machine end to end: the machine ticked as the pump
// ticks it, a controller peer on a real pseudo-terminal answering (or not), and a host that
// stands in for the windows the requests call.

#include "LinkFixture.h"
#include "support/TransferController.h"

#include "link/Anfragen.h"
#include "link/LinkState.h"
#include "link/OnlineTelegrams.h"
#include "link/SendeDaten.h"
#include "link/Telegram.h"
#include "model/ControllerTypes.h"

#include <functional>
#include <vector>

using kvtest::LinkTest;
using kvtest::TransferController;

namespace {

class WindowsHost : public kvtest::ManualClockHost {
public:
    bool TypDa() override
    {
        ++typDa;
        return true;
    }
    bool MasterAntwort() override
    {
        ++masterAntworten;
        return true;
    }
    bool ZeigeParaOnline(int typ) override
    {
        geoeffnet.push_back(typ);
        return true;
    }
    void WriteLine(const QString& line, bool) override { console << line; }

    int typDa = 0;
    int masterAntworten = 0;
    std::vector<int> geoeffnet;
};

// What the controller does with one telegram of the program: the reply, or none.
struct Steuerung {
    uint8_t codeAntwort = 1;
    uint8_t betrieb = 1; // byte 7 of the code reply: 1 fixed time
    uint8_t anlage = 6;
    uint8_t modus = 12;
    bool stumm = false;
};

struct Lauf {
    std::vector<QByteArray> telegramme;
    std::vector<int> ergebnisse; // results of the calls that are not the step
    int antworten = 0;
};

// A telegram's record: the poll letter of '4', '5', '6' or the record after the 7F command
// byte; -1 for a short one.
int recordOf(const QByteArray& t)
{
    if (t.size() >= 5 && (t[4] == '5' || t[4] == '6'))
        return uint8_t(t[4]);
    return TransferController::recordOf(t);
}

QByteArray records(const Lauf& l)
{
    QByteArray r;
    for (const QByteArray& t : l.telegramme)
        r += QByteArray::number(recordOf(t)) + ' ';
    return r.trimmed();
}

class AnfragenTest : public LinkTest {
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        m_previous = LinkHosts::install(&fenster);
        std::memcpy(Code, "ABCDEF", 7);
        CodeErgeb = 0;
        DrAktivShow = false;
        DfueErg = 0;
        ATyp_P = ATyp_E = 0;
    }
    void TearDown() override
    {
        LinkHosts::install(m_previous);
        std::memset(Code, 0, sizeof Code);
        DrAktivShow = false;
        DfueErg = 0;
        OnlineParTyp = 0;
        LinkTest::TearDown();
    }

    QByteArray antwortAuf(const QByteArray& t) const
    {
        if (steuerung.stumm)
            return {};
        const int r = recordOf(t);
        QByteArray daten;
        switch (r) {
        case -1:
            return {};
        case '5':
            return peer->record(1, QByteArray(57, '\0'));
        case '6':
            return peer->record(121, QByteArray(18, '\0'));
        case 102:
            daten = QByteArray(3, '\0');
            daten[0] = char(steuerung.codeAntwort);
            daten[2] = char(steuerung.betrieb);
            return peer->record(102, daten);
        case 106:
            daten.append(char(steuerung.anlage));
            daten.append(char(steuerung.modus));
            return peer->record(106, daten);
        }
        return peer->record(uint8_t(r), {});
    }

    // Ticks from the request until it is idle or `grenze` ticks have run; `nachAntwort` runs
    // after each reply the controller gave. A silent controller lets the reply clock run out.
    Lauf lauf(int anfrage, const std::function<void(Lauf&)>& nachAntwort = {}, int grenze = 200)
    {
        Lauf l;
        S_Sch = anfrage;
        for (int tick = 0; tick < grenze; ++tick) {
            if (steuerung.stumm)
                fenster.tag = 1000;
            const int r = SendeDaten();
            if (r != 0 && r != S_Sch)
                l.ergebnisse.push_back(r);
            QByteArray antwort;
            for (QByteArray t = peer->takenNow(); !t.isEmpty(); t = peer->takenNow()) {
                l.telegramme.push_back(t);
                const QByteArray a = antwortAuf(t);
                if (!a.isEmpty())
                    antwort = a;
            }
            if (S_Sch == 0 && !EmpfQ)
                break;
            if (!antwort.isEmpty()) {
                reply(antwort);
                ++l.antworten;
                if (nachAntwort)
                    nachAntwort(l);
            }
        }
        return l;
    }

    WindowsHost fenster;
    Steuerung steuerung;

private:
    LinkHost* m_previous = nullptr;
};

// Ends a repeated request after n replies, as its window does when it closes.
std::function<void(Lauf&)> schliessenNach(int n)
{
    return [n](Lauf& l) {
        if (l.antworten >= n)
            S_Sch = 0;
    };
}

} // namespace

TEST_F(AnfragenTest, PrintCommandEndsOnItsReply)
{
    DruckSenden(7, 11);
    EXPECT_EQ(S_Sch, 5000);
    const Lauf l = lauf(5000);
    ASSERT_EQ(l.telegramme.size(), 1u);
    EXPECT_EQ(recordOf(l.telegramme[0]), 105);
    EXPECT_EQ(l.telegramme[0].mid(6, 2).toHex(' '), "07 0b");
    EXPECT_TRUE(l.ergebnisse.empty());
    EXPECT_TRUE(DrAktivShow);
    EXPECT_EQ(S_Sch, 0);
}

TEST_F(AnfragenTest, PrintCommandDuringAPollGoesOutAtOnceAndEitherReplyEndsTheWait)
{
    // The monitoring poll runs and waits for its reply.
    S_Sch = 5200;
    EXPECT_EQ(SendeDaten(), 5200);
    const QByteArray poll = peer->nextTelegram();
    EXPECT_EQ(recordOf(poll), '5');
    ASSERT_TRUE(EmpfQ);

    DruckSenden(7, 18);
    EXPECT_EQ(S_Sch, 5200) << "the running request is left alone";
    EXPECT_TRUE(DrAktivShow);
    const QByteArray druck = peer->nextTelegram();
    EXPECT_EQ(recordOf(druck), 105);
    EXPECT_EQ(druck.mid(6, 2).toHex(' '), "07 12");

    // The print reply comes first: the poll's wait takes it, and the poll goes on.
    reply(antwortAuf(druck));
    EXPECT_EQ(SendeDaten(), 0);
    EXPECT_FALSE(EmpfQ);
    EXPECT_EQ(S_Sch, 5200);
    EXPECT_EQ(SendeDaten(), 5200);
    EXPECT_EQ(recordOf(peer->nextTelegram()), '5');
}

TEST_F(AnfragenTest, RepeatedPollsKeepPollingUntilTheirWindowCloses)
{
    for (const int anfrage : {5100, 5120, 5130, 5200}) {
        SCOPED_TRACE(anfrage);
        const Lauf l = lauf(anfrage, schliessenNach(3));
        EXPECT_EQ(records(l), anfrage == 5130 ? "54 54 54" : "53 53 53");
        EXPECT_TRUE(l.ergebnisse.empty());
        EXPECT_EQ(S_Sch, 0);
    }
    // The clock's poll is a single one.
    const Lauf uhr = lauf(5140);
    EXPECT_EQ(records(uhr), "53");
    EXPECT_TRUE(uhr.ergebnisse.empty());
}

TEST_F(AnfragenTest, SilentControllerGivesEachRequestItsFailureCode)
{
    steuerung.stumm = true;
    const struct {
        int anfrage;
        int ergebnis;
    } rows[] = {
        {5000, 5001}, {5100, 5101}, {5120, 5121}, {5130, 5131}, {5140, 5301}, {5150, 5201},
        {5200, 5201}, {5250, 5261}, {5600, 5601}, {5650, 5601}, {5810, 5261}, {5860, 5261},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.anfrage);
        DfueErg = 0;
        const Lauf l = lauf(row.anfrage);
        EXPECT_EQ(l.ergebnisse, std::vector<int>{row.ergebnis});
        EXPECT_EQ(S_Sch, 0);
    }
}

TEST_F(AnfragenTest, UserCodeChecks)
{
    const struct {
        const char* name;
        int anfrage;
        uint8_t codeAntwort;
        uint8_t betrieb;
        std::vector<int> ergebnisse;
        const char* folge; // after acknowledge and code
        std::vector<int> geoeffnet;
    } rows[] = {
        {"monitoring refused", 5150, 0, 1, {5202}, "", {}},
        {"monitoring accepted: the poll follows", 5150, 1, 1, {}, " 53 53", {}},
        {"online parameters refused", 5250, 0, 1, {5262}, "", {}},
        {"online parameters in fixed time", 5250, 1, 1, {}, "", {2}},
        {"online parameters while traffic-actuated", 5250, 1, 0, {5263}, "", {}},
        {"mode change refused", 5650, 0, 1, {5602}, "", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fenster.geoeffnet.clear();
        steuerung.codeAntwort = row.codeAntwort;
        steuerung.betrieb = row.betrieb;
        OnlineParTyp = 2;
        const Lauf l = lauf(row.anfrage, schliessenNach(3));
        EXPECT_EQ(l.ergebnisse, row.ergebnisse);
        // The code reply is acknowledged by the link's reply reader.
        EXPECT_EQ(records(l), QByteArray("-1 102 -1") + row.folge);
        EXPECT_EQ(fenster.geoeffnet, row.geoeffnet);
        EXPECT_EQ(S_Sch, 0);
    }
}

TEST_F(AnfragenTest, ModeIsReadThenWrittenAfterEveryReplyUntilTheWindowCloses)
{
    const Lauf lesen = lauf(5600);
    EXPECT_EQ(records(lesen), "-1 106 -1");
    EXPECT_EQ(fenster.typDa, 1);
    EXPECT_EQ(ATyp_P, 6);
    EXPECT_EQ(ATyp_E, 12);
    EXPECT_EQ(S_Sch, 0);

    ATyp_E = 3;
    const Lauf schreiben = lauf(5650, schliessenNach(4));
    EXPECT_TRUE(schreiben.ergebnisse.empty());
    EXPECT_EQ(records(schreiben), "-1 102 -1 -1 107 -1 107 -1 107");
    for (const QByteArray& t : schreiben.telegramme) {
        if (recordOf(t) == 107) {
            EXPECT_EQ(uint8_t(t[6]), 3);
        }
    }
    // The reply that came after the window closed is dropped with the wait.
    EXPECT_EQ(fenster.masterAntworten, 3);
    EXPECT_TRUE(peer->silent(20)) << "no record 107 after the window closed";
    EXPECT_EQ(SendeDaten(), 0);
}

TEST_F(AnfragenTest, RequestsWhoseWindowIsMissingEndAndSaySo)
{
    for (const int anfrage : {5300, 5800, 5850, 5900}) {
        SCOPED_TRACE(anfrage);
        fenster.console.clear();
        const Lauf l = lauf(anfrage);
        EXPECT_TRUE(l.telegramme.empty());
        EXPECT_TRUE(l.ergebnisse.empty());
        EXPECT_EQ(S_Sch, 0);
        EXPECT_EQ(fenster.console.size(), 1);
    }
}
