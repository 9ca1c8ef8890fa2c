// Waiting for the controller's reply while the PC sends: the time-out with its one resend on
// the reply clock, the immediate resend after a damaged reply or one from another station,
// the assembly of replies across passes, and the decoding of the status replies into the
// link state, short replies ignored.

#include "LinkFixture.h"

#include "common/AppGlobals.h"
#include "model/ControllerTypes.h"
#include "text/Texts.h"
#include "link/CommandRecords.h"
#include "link/LinkState.h"
#include "link/Replies.h"
#include "link/Telegram.h"
#include "model/ControllerImage.h"
#include "model/GeneralData.h"

#include <cstring>
#include <functional>

using kvtest::LinkTest;

namespace {

// Record data that fills the stored indexes from 5 on; unset bytes are 0.
class Data {
public:
    // Indexes count as in the stored telegram, where the data begin at 5, so lastIndex - 4 bytes
    // are needed: Data(61) holds 57 bytes for the indexes 5 to 61, and Data(5) holds a single one.
    explicit Data(int lastIndex) : m_bytes(lastIndex - 4, '\0') {}
    Data& at(int index, uint8_t value)
    {
        // The index must lie between 5 and the lastIndex given to the constructor; at(5, ...)
        // writes byte 0 of the data.
        m_bytes[index - 5] = char(value);
        return *this;
    }
    Data& text(int index, const char* t)
    {
        // The terminating zero is not written: text(36, "5.04") fills 36 to 39 and leaves 40 as it
        // was.
        for (int i = 0; t[i]; ++i)
            at(index + i, uint8_t(t[i]));
        return *this;
    }
    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

class ReplyTest : public LinkTest {
protected:
    // Sends a state query and begins the wait, as a step machine does.
    QByteArray ask()
    {
        // The query is taken off the line here and returned, so a test can compare a resend with
        // it byte for byte, and a later nextTelegram() or silent() sees what the wait itself sent.
        SendDS254();
        WantQuitt();
        return peer->nextTelegram();
    }
    void fillSentinels()
    {
        // The start values differ from what the tests expect after decoding, so a field that was
        // skipped shows up: VERS_OK = 9 is neither accepted (1) nor refused (0), and 0xEE behind a
        // stored telegram would be a leftover.
        std::memset(EP_ERG, 0xEE, sizeof EP_ERG);
        std::memset(EP_ERGA, 0xEE, sizeof EP_ERGA);
        DS1Da = DS121Da = DS122Da = DS123Da = DS124Da = false;
        DSErgeb = 0;
        CodeErgeb = 255;
        STEU_TYP = 0;
        VERS_OK = GRPZ_OK = ANUM_OK = E_Bereit = 9;
        for (int32_t& z : ZuAn12)
            z = -1;
    }
};

} // namespace

TEST_F(ReplyTest, ASilentControllerIsAskedTwiceThenTheWaitFails)
{
    const struct {
        const char* name;
        int typ;
        int limit;
    } rows[] = {
        {"48 family: 4 ticks", ATypKSL48, 4},
        {"KSL 3900: 12 ticks", ATypKSL3900, 12},
        {"VTR: 12 ticks", ATypVTRFunk, 12},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        planType(r.typ);
        // Reset for each row, because the count below is exact: one start from beginning the wait
        // and one from the resend make 2.
        host.starts = 0;
        const QByteArray sent = ask();
        ASSERT_FALSE(sent.isEmpty());
        EXPECT_TRUE(EmpfQ);

        // The comparison is strict: with a limit of 4, tick 4 still waits and tick 5 is the first
        // time-out.
        host.tag = r.limit;
        EXPECT_FALSE(EmpfQuittTele()) << "the limit itself is not passed";
        EXPECT_TRUE(peer->silent());

        // The first time-out repeats the query and sets the clock back to 0, so the second attempt
        // gets the full limit again.
        host.tag = r.limit + 1;
        EXPECT_FALSE(EmpfQuittTele());
        EXPECT_EQ(peer->nextTelegram(), sent) << "the same bytes again";
        EXPECT_EQ(FZ, 1);
        EXPECT_EQ(host.starts, 2) << "the clock restarted";
        EXPECT_EQ(host.tag, 0);

        // The clock has to be pushed over the limit again after its restart. The second time-out
        // ends the wait: the call returns true, and DfueErg = 1 tells the failure from a reply.
        host.tag = r.limit + 1;
        EXPECT_TRUE(EmpfQuittTele());
        EXPECT_EQ(DfueErg, 1);
        EXPECT_FALSE(EmpfQ);
        EXPECT_TRUE(peer->silent()) << "no second resend";
    }
}

TEST_F(ReplyTest, WithoutTheTransferDialogEveryPassIsATimeOut)
{
    // The clock is left alone here. Without the dialog the first pass already counts as a time-out
    // and resends, and the second one gives up.
    host.dialog = false;
    const QByteArray sent = ask();
    EXPECT_FALSE(EmpfQuittTele());
    EXPECT_EQ(peer->nextTelegram(), sent);
    EXPECT_TRUE(EmpfQuittTele());
    EXPECT_EQ(DfueErg, 1);
}

TEST_F(ReplyTest, ADamagedReplyOrOneFromAnotherStationIsAskedAgainAtOnce)
{
    const QByteArray good = peer->record(254, QByteArray("\x01\x02", 2));
    QByteArray badXor = good;
    // The last two bytes of a telegram are the XOR and then the SUM. Flipping one bit of the
    // first, or adding 1 to the second, damages the check and leaves the data as they were.
    badXor[badXor.size() - 2] = char(badXor[badXor.size() - 2] ^ 0x40);
    QByteArray badSum = good;
    badSum[badSum.size() - 1] = char(badSum[badSum.size() - 1] + 1);
    // The record is built while the peer poses as station 1, so its checks fit and the station is
    // what differs. The peer must return to 2 before the rows run, or the queries and good replies
    // would no longer match.
    peer->setStation(1);
    const QByteArray otherStation = peer->record(254, QByteArray("\x01\x02", 2));
    peer->setStation(2);

    const struct {
        const char* name;
        QByteArray reply;
    } rows[] = {{"XOR wrong", badXor}, {"SUM wrong", badSum}, {"station 1 answers station 2", otherStation}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const QByteArray sent = ask();
        // A value other than 0 shows whether the resend touches the clock: it must still read 3
        // afterwards, whereas the resend after a time-out sets it back to 0.
        host.tag = 3;
        reply(r.reply);
        EXPECT_FALSE(EmpfQuittTele());
        EXPECT_EQ(peer->nextTelegram(), sent) << "resent at once";
        EXPECT_EQ(FZ, 0) << "not counted as a time-out";
        EXPECT_EQ(host.tag, 3) << "the clock runs on";

        // The wait is still open after the immediate resend, so an intact reply ends it normally,
        // with the record number in DSErgeb and no error.
        reply(good);
        EXPECT_TRUE(EmpfQuittTele());
        EXPECT_EQ(DSErgeb, 254);
        EXPECT_EQ(DfueErg, 0);
    }
}

TEST_F(ReplyTest, RepliesAreAssembledAcrossPassesOneAcceptedPerPass)
{
    fillSentinels();
    ask();
    // Index 22 is the last byte the record needs and holds the controller type as a character; '1'
    // is decoded to STEU_TYP 3.
    const QByteArray first = peer->record(121, Data(24).at(22, '1').bytes());
    const QByteArray wire = kvtest::ControllerPeer::wire(first);
    // The split is made in the wire form, and arrive() gets the byte counts of that form. The 9
    // bytes of the first pass must be kept until the rest comes in.
    peer->sendRaw(wire.left(9));
    arrive(9);
    EXPECT_FALSE(EmpfQuittTele());
    peer->sendRaw(wire.mid(9));
    arrive(int(wire.size()) - 9);
    EXPECT_TRUE(EmpfQuittTele());
    EXPECT_TRUE(DS121Da);
    EXPECT_EQ(STEU_TYP, 3);

    // Two replies in one tick: the second waits for the next pass.
    const QByteArray a = peer->record(122, QByteArray(240, 'A'));
    const QByteArray b = peer->record(124, QByteArray(240, 'B'));
    // Both telegrams go out in one write, so the first pass finds the second one already in the
    // input and has to leave it there.
    peer->sendRaw(kvtest::ControllerPeer::wire(a) + kvtest::ControllerPeer::wire(b));
    arrive(int(kvtest::ControllerPeer::wire(a).size() + kvtest::ControllerPeer::wire(b).size()));
    EXPECT_TRUE(EmpfQuittTele());
    EXPECT_EQ(DSErgeb, 122);
    EXPECT_TRUE(DS122Da);
    EXPECT_FALSE(DS124Da);
    // No new query and no new bytes come before this call: it succeeds on the telegram the
    // previous pass left over, and the 'B' at index 5, the first data byte, proves whose data were
    // stored.
    EXPECT_TRUE(EmpfQuittTele());
    EXPECT_EQ(DSErgeb, 124);
    EXPECT_TRUE(DS124Da);
    EXPECT_EQ(EP_ERGA[5], 'B');
}

TEST_F(ReplyTest, AnOverlongTelegramIsReportedAndForgotten)
{
    ask();
    // The bytes open like a telegram, but the filler 0x55 brings no end, so the collected length
    // grows until the receiver gives up.
    QByteArray junk("\x02\x10\x00", 3);
    junk.append(QByteArray(470, '\x55'));
    peer->sendRaw(junk);
    arrive(int(junk.size()));
    EXPECT_FALSE(EmpfQuittTele());
    // The two zeros reported after the length show that the collecting state was cleared, which
    // the next telegram depends on.
    EXPECT_EQ(host.console, (QStringList{QStringLiteral("EmpfQuittTele: Telegramm ist zu lang: 463"),
                                         QStringLiteral("EZeichenZahl: 0"), QStringLiteral("WarSTX: 0")}));
    EXPECT_TRUE(peer->silent()) << "no resend for an overflow";

    reply(peer->record(254, ""));
    EXPECT_TRUE(EmpfQuittTele()) << "the next telegram is taken whole";
}

TEST_F(ReplyTest, StatusOfStation2)
{
    const struct {
        const char* name;
        int typ;
        uint8_t quintrel;
        const char* version;
        uint8_t versOk;
    } rows[] = {
        {"KSL 3900 expects 5.04", ATypKSL3900, 0, "5.04", 1},
        {"KSL 3900, other version", ATypKSL3900, 0, "5.10", 0},
        {"48 family expects its firmware's version", ATypKSL48, 4, "6.4x", 1},
        {"48 family, older controller", ATypKSL48, 4, "6.3x", 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        planType(r.typ);
        // The expected version follows the plan's firmware index for the 48 family: index 4 goes
        // with "6.4x", so a controller reporting "6.3x" is marked 0.
        KSL48.ALL48.QuintrelVersion = r.quintrel;
        fillSentinels();
        ask();
        // Index 5 selects the text 12000 + 7. From index 6 on there is one flag per bit, lowest
        // first: 0x05 sets flags 0 and 2, and 0x80 at index 11 sets (11 - 6) * 8 + 7 = 47. The
        // version stands at 36 to 39, the type at 53 and the group count's answer at 61.
        const Data d = Data(61).at(5, 7).at(6, 0x05).at(11, 0x80).at(12, 1).text(36, r.version).at(53, '1').at(61, 1);
        const QByteArray t = peer->record(1, d.bytes());
        reply(t);
        ASSERT_TRUE(EmpfQuittTele());
        EXPECT_TRUE(DS1Da);
        EXPECT_EQ(VERS_OK, r.versOk);
        EXPECT_EQ(STEU_TYP, 3);
        EXPECT_EQ(GRPZ_OK, 1);
        EXPECT_EQ(ANUM_OK, 1);
        EXPECT_EQ(E_Bereit, 1);
        EXPECT_EQ(ProgAusDar, LoadStr(12007));
        EXPECT_EQ(FehAnf[0], 1);
        EXPECT_EQ(FehAnf[1], 0);
        EXPECT_EQ(FehAnf[2], 1);
        EXPECT_EQ(FehAnf[47], 1);
        EXPECT_EQ(Kartei, '*');
        EXPECT_EQ(std::memcmp(E_Vers, r.version, 4), 0);
        // The stored form drops the telegram's second byte, which is why telegram byte 6, the
        // first data byte, has the index 5.
        const QByteArray stored = t.left(1) + t.mid(2);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(EP_ERG), int(stored.size())), stored);
        EXPECT_EQ(EP_ERG[stored.size()], 0) << "nothing left over behind the telegram";
        EXPECT_EQ(EP_ERG[255], 0);
    }
}

TEST_F(ReplyTest, StatusOfStation1ByLength)
{
    const struct {
        const char* name;
        QByteArray data;
        // It decides in the shortest form alone: the last two rows send the same empty reply, and
        // version 2 gives versOk 1 where version 1 gives 0.
        uint8_t vtrVersion;
        uint8_t versOk, grpzOk, bereit, anumOk;
    } rows[] = {
        {"full status", Data(80).at(77, 1).at(78, 0).at(79, 1).at(80, 0).bytes(), 0, 1, 0, 1, 0},
        {"length 8: only the version", QByteArray(1, '\0'), 0, 0, 1, 1, 1},
        {"length 7: all accepted", QByteArray(), 2, 1, 1, 1, 1},
        {"length 7, image's VTR version 1: version fails", QByteArray(), 1, 0, 1, 1, 1},
    };
    planType(ATypVTRKabel);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        KSL48.PWVTR_DAT.VTRVersion = r.vtrVersion;
        fillSentinels();
        ask();
        reply(peer->record(1, r.data));
        ASSERT_TRUE(EmpfQuittTele());
        EXPECT_TRUE(DS1Da);
        EXPECT_EQ(VERS_OK, r.versOk);
        EXPECT_EQ(GRPZ_OK, r.grpzOk);
        EXPECT_EQ(E_Bereit, r.bereit);
        EXPECT_EQ(ANUM_OK, r.anumOk);
    }
}

TEST_F(ReplyTest, UserCodeAnswerAndTheAssignmentComparison)
{
    // The base reply accepts the code at index 5, names the type at 8 and maps slot n to group n
    // at 29 to 40. Slot 3 therefore lies at index 31, the byte some rows change to 5, and is read
    // back as ZuAn12[2].
    const auto oneToOne = [] {
        Data d(136);
        d.at(5, 1).at(8, '3');
        for (int i = 0; i < 12; ++i)
            d.at(29 + i, uint8_t(i + 1));
        return d;
    };
    const struct {
        const char* name;
        int typ;
        uint8_t quintrel;
        int8_t ignore;
        std::function<void()> plan;
        QByteArray data;
        uint8_t code;
        // Expected difference flags, 1 meaning that plan and controller disagree. For zuAn3, -1 is
        // the sentinel and means that the assignment was not decoded.
        int8_t ag12, rang;
        int32_t zuAn3;
    } rows[] = {
        {"KSL 12, 1:1 both sides", ATypKSL12Master, 0, 0, [] {}, oneToOne().bytes(), 1, 0, 0, 3},
        {"KSL 12, the controller's slot 3 carries group 5", ATypKSL12Master, 0, 0, [] {},
         oneToOne().at(31, 5).bytes(), 1, 1, 0, 5},
        {"KSL 12, the plan's assignment is not 1:1", ATypKSL12Master, 0, 0, [] { KSL48.Zu12[7] = 9; },
         oneToOne().bytes(), 1, 1, 0, 3},
        {"routing differs from firmware index 1 on", ATypKSL12Master, 1, 0, [] { KSL48.RANGIER[0][0].GrpZiel = 2; },
         oneToOne().bytes(), 1, 0, 1, 3},
        {"routing is not compared at firmware index 0", ATypKSL12Master, 0, 0, [] { KSL48.RANGIER[0][0].GrpZiel = 2; },
         oneToOne().bytes(), 1, 0, 0, 3},
        {"the user chose to ignore differences", ATypKSL12Master, 1, 1, [] { KSL48.RANGIER[0][0].GrpZiel = 2; },
         oneToOne().at(31, 5).bytes(), 1, 0, 0, -1},
        {"KSL 48 reports type 3: no assignment", ATypKSL48, 0, 0, [] {}, oneToOne().at(8, '1').at(31, 5).bytes(), 1,
         0, 0, -1},
        {"code refused: nothing compared", ATypKSL12Master, 1, 0, [] {}, Data(5).at(5, 0).bytes(), 0, 0, 0, -1},
        {"KSL 3900: the answer alone", ATypKSL3900, 0, 0, [] {}, Data(5).at(5, 1).bytes(), 1, 0, 0, -1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        planType(r.typ);
        // The order matters: clear the plan, give it the 1:1 assignment, then let the row change
        // it. Clearing later would wipe out the row's difference, and the zeroed routing equals
        // the unset routing bytes of the reply.
        std::memset(&KSL48, 0, sizeof KSL48);
        for (int i = 0; i < 12; ++i)
            KSL48.Zu12[i] = i + 1;
        KSL48.ALL48.QuintrelVersion = r.quintrel;
        Ignore_UGL = r.ignore;
        r.plan();
        fillSentinels();
        // 7 is neither result, so an expected 0 must have been written, even where nothing is
        // compared.
        AG12_UGL = RANG_UGL = 7;
        ask();
        reply(peer->record(102, r.data));
        ASSERT_TRUE(EmpfQuittTele());
        EXPECT_EQ(CodeErgeb, r.code);
        EXPECT_EQ(AG12_UGL, r.ag12);
        EXPECT_EQ(RANG_UGL, r.rang);
        EXPECT_EQ(ZuAn12[2], r.zuAn3);
        // ask() has already taken the query, so this is the answer to the reply. A refused code is
        // acknowledged as well.
        EXPECT_EQ(peer->nextTelegram().toHex(' '), QByteArray::fromHex("0210040206").toHex(' ')) << "acknowledged";
    }
}

TEST_F(ReplyTest, OnlineReplies)
{
    fillSentinels();
    ask();
    reply(peer->record(106, "\x04\x05"));
    ASSERT_TRUE(EmpfQuittTele());
    EXPECT_EQ(ATyp_P, 4);
    EXPECT_EQ(ATyp_E, 5);
    // Reading the acknowledgement also clears the line for the next ask(), which takes the first
    // telegram it finds.
    EXPECT_EQ(peer->nextTelegram(), QByteArray::fromHex("0210040206"));

    ask();
    reply(peer->record(108, "\x0A\x0B\x0C"));
    ASSERT_TRUE(EmpfQuittTele());
    EXPECT_EQ(host.eingetragen, QByteArray("\x0A\x0B\x0C"));
    EXPECT_EQ(peer->nextTelegram(), QByteArray::fromHex("0210040206"));

    ask();
    reply(peer->record(123, QByteArray("2") + QByteArray(107, 'c')));
    ASSERT_TRUE(EmpfQuittTele());
    EXPECT_TRUE(DS123Da);
    EXPECT_EQ(STEU_TYP, 4);
    EXPECT_EQ(EP_ERGA[5], '2');
    // The 108 data bytes fill 5 to 112 and the two check bytes 113 and 114, so 115 is the first
    // index behind the telegram.
    EXPECT_EQ(EP_ERGA[5 + 108 + 2], 0) << "nothing left over behind the telegram";

    ask();
    reply(peer->record(77, ""));
    EXPECT_TRUE(EmpfQuittTele()) << "any other record is accepted as it is";
    EXPECT_EQ(DSErgeb, 77);
}

TEST_F(ReplyTest, AReplyShorterThanItsRecordIsIgnored)
{
    const struct {
        const char* name;
        int typ;
        uint8_t quintrel;
        QByteArray reply;
    } rows[] = {
        {"status of station 2 without the group count", ATypKSL3900, 0, Data(60).bytes()},
        {"status of station 1, neither short form nor full", ATypVTRFunk, 0, Data(79).bytes()},
        {"versions without the type", ATypKSL3900, 0, Data(21).bytes()},
        {"user code without its answer", ATypKSL3900, 0, QByteArray()},
        {"user code accepted, the type missing", ATypKSL12Master, 0, Data(7).at(5, 1).bytes()},
        {"user code accepted, the assignment missing", ATypKSL12Master, 0, Data(39).at(5, 1).at(8, '3').bytes()},
        {"user code accepted, the routing missing", ATypKSL12Master, 1, Data(135).at(5, 1).at(8, '3').bytes()},
        {"master/slave type without the installed one", ATypKSL3900, 0, QByteArray(1, '\x04')},
        {"online type reply without the type", ATypKSL3900, 0, QByteArray()},
        {"no record number", ATypKSL3900, 0, QByteArray()},
        {"live state one byte short", ATypKSL48, 0, QByteArray(239, '1')},
        {"simulation configuration one byte short", ATypKSL24, 0, QByteArray(107, '1')},
        {"group names one byte short", ATypKSL48, 0, QByteArray(239, '1')},
    };
    // Runs parallel to the rows above and must keep their order and length. Here 0 stands for a
    // frame with a single byte and no record number.
    const uint8_t records[] = {1, 1, 121, 102, 102, 102, 102, 106, 123, 0, 122, 123, 124};
    int i = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        planType(r.typ);
        KSL48.ALL48.QuintrelVersion = r.quintrel;
        fillSentinels();
        ask();
        const uint8_t record = records[i++];
        reply(record ? peer->record(record, r.reply) : peer->frame(QByteArray(1, '\x7F')));
        // Unlike a damaged reply, a short one causes no resend; the wait simply stays open.
        EXPECT_FALSE(EmpfQuittTele());
        EXPECT_TRUE(EmpfQ) << "still waiting";
        EXPECT_FALSE(DS1Da || DS121Da || DS122Da || DS123Da || DS124Da);
        EXPECT_EQ(DSErgeb, 0);
        EXPECT_EQ(CodeErgeb, 255);
        EXPECT_EQ(STEU_TYP, 0);
        EXPECT_EQ(VERS_OK, 9);
        // The sentinel must survive in both buffers: the length is judged before anything is
        // stored or cleared.
        EXPECT_EQ(EP_ERG[0], 0xEE);
        EXPECT_EQ(EP_ERGA[0], 0xEE);
        EXPECT_TRUE(peer->silent()) << "neither acknowledged nor asked again";
    }
}
