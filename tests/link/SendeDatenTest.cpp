// The data set transfer end to end: the send step machine ticked as the pump ticks it, the
// controller peer on a real pseudo-terminal answering every record, and a transfer dialog
// stand-in that counts the progress and decides the steps after the state queries.

#include "LinkFixture.h"
#include "support/TransferController.h"

#include "common/AppGlobals.h"
#include "link/DataRecords.h"
#include "link/LinkState.h"
#include "link/SendeDaten.h"
#include "link/Telegram.h"
#include "model/ControllerImage.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"

#include <QElapsedTimer>
#include <QTest>

#include <cstring>
#include <vector>

using kvtest::LinkTest;
using kvtest::TransferController;

namespace {

// The transfer dialog as the step machine sees it.
class TransferHost : public kvtest::ManualClockHost {
public:
    // The progress is counted on every call, but DSCount, which picks the next record, moves on
    // for station 1 only once E_Bereit is set. Station 2 advances regardless.
    bool NextDS() override
    {
        ++fortschritt;
        if (E_Bereit || UstNum == 2)
            ++DSCount;
        return true;
    }
    // The dialog steers the machine by writing S_Sch itself: this query leads on to step 16, and
    // the two waits below lead to step 20.
    bool TestAllrot() override
    {
        ++zustaende;
        S_Sch = 16;
        return true;
    }
    bool WarteAllrot() override
    {
        ++allrot;
        S_Sch = 20;
        return true;
    }
    bool WarteBereit() override
    {
        S_Sch = 20;
        return true;
    }
    // S_Sch is left alone, so ending the transfer after a wrong type is up to the machine.
    bool SE_End_Typ() override
    {
        ++falscherTyp;
        return true;
    }
    std::optional<QByteArray> GetCode() override { return QByteArray("ABCDEF"); }

    int fortschritt = 0;
    int zustaende = 0;
    int allrot = 0;
    int falscherTyp = 0;
};

struct Lauf {
    std::vector<QByteArray> telegramme;
    std::vector<int> ergebnisse; // the non-zero results that are not a step
    int ticks = 0;
};

// The block header of a 200 or 201 telegram: bank, area, offset, length.
QByteArray block(const QByteArray& t)
{
    // One byte each for bank and area, two each for offset and length, high byte first: "01 09 00
    // 00 00 78" is bank 1, area 9, offset 0 and 0x78 = 120 bytes.
    return t.mid(6, 6).toHex(' ');
}

class SendeDatenTest : public LinkTest {
protected:
    // The base fixture comes first, since the transfer host replaces the host installed until
    // then, which is kept for TearDown(). ALLDAT is copied before it is zeroed. The fixed clock
    // keeps the time out of the comparison of two transfers.
    void SetUp() override
    {
        LinkTest::SetUp();
        m_previous = LinkHosts::install(&transfer);
        DataRecords::setClock([] { return QDateTime(QDate(2026, 3, 22), QTime(14, 5, 6)); });
        saved = std::make_unique<Bilder>();
        std::memset(&ALLDAT, 0, sizeof ALLDAT);
        std::memset(EA, 0, sizeof EA);
        CodeErgeb = 0;
        E_Bereit = 0;
        AG12_UGL = RANG_UGL = 0;
    }
    // Undone before the base class cleans up. The previous host must be back before the member
    // transfer is destroyed, or the link would keep a dangling pointer.
    void TearDown() override
    {
        DataRecords::setClock({});
        LinkHosts::install(m_previous);
        ALLDAT = saved->alldat;
        DfueErg = 0;
        LinkTest::TearDown();
    }

    // Makes a new controller that fits the plan. UstNum and the firmware index are read here, so
    // KSL48 must be filled before the call, and changes to the controller must come after it.
    void plane(int typ, uint8_t psStart = 0)
    {
        planType(typ, psStart);
        controller = std::make_unique<TransferController>(*peer, uint8_t(UstNum));
        controller->typCode = uint8_t(46 + typ);
        // S_V48 holds four characters per firmware index, and the index is capped at 15: index 4
        // reads from offset 16, index 15 and above from offset 60.
        if (Ist_KSL48A())
            controller->version = QByteArray(S_V48 + 4 * std::min<int>(KSL48.ALL48.QuintrelVersion, 15), 4);
    }

    // Ticks the machine from request 10 until it is idle again, answering every telegram
    // unless `antworten` says no; the tick after the end is included.
    Lauf senden(const std::function<bool(const QByteArray&)>& antworten = {}, int grenze = 3000)
    {
        // The limit on ticks keeps a machine that never becomes idle from hanging the test. The
        // progress is counted per run, while the other counters of the host add up over several
        // runs.
        Lauf lauf;
        S_Sch = 10;
        DSCount = 0;
        transfer.fortschritt = 0;
        for (; lauf.ticks < grenze; ++lauf.ticks) {
            const int r = SendeDaten();
            // A return value equal to S_Sch is just the current step, and 0 is no result. What
            // remains is a result for the user, such as 7000.
            if (r != 0 && r != S_Sch)
                lauf.ergebnisse.push_back(r);
            QByteArray antwort;
            // One tick may send several telegrams, for example an acknowledge and the next record.
            // All are logged, and the answer to the last one answered is what goes back.
            for (QByteArray t = peer->takenNow(); !t.isEmpty(); t = peer->takenNow()) {
                lauf.telegramme.push_back(t);
                if (!antworten || antworten(t))
                    antwort = controller->answer(t);
            }
            // Checked after the telegrams are collected, so those of the final tick are in the
            // log. The answer to the last telegram is dropped here, since nobody waits for it.
            if (S_Sch == 0 && !EmpfQ)
                break;
            if (!antwort.isEmpty())
                reply(antwort);
        }
        return lauf;
    }

    TransferHost transfer;
    std::unique_ptr<TransferController> controller;

private:
    // The member initialiser takes the copy, so creating the object is what saves ALLDAT.
    struct Bilder {
        ALLTYPE alldat = ALLDAT;
    };
    std::unique_ptr<Bilder> saved;
    LinkHost* m_previous = nullptr;
};

// Telegrams without a record number, such as the acknowledge, appear as -1.
std::vector<int> records(const Lauf& l)
{
    std::vector<int> r;
    for (const QByteArray& t : l.telegramme)
        r.push_back(TransferController::recordOf(t));
    return r;
}

} // namespace

TEST_F(SendeDatenTest, Type0SendsTheWholeDataSetAndLeavesTheLastReplyUnawaited)
{
    plane(ATypKSL3900);
    const Lauf lauf = senden();
    EXPECT_TRUE(lauf.ergebnisse.empty());
    EXPECT_EQ(transfer.fortschritt, 335);
    EXPECT_EQ(transfer.zustaende, 0) << "no state query outside the 48 family";
    const std::vector<int> r = records(lauf);
    ASSERT_GE(r.size(), 4u);
    EXPECT_EQ(r[0], -1) << "the acknowledge first";
    EXPECT_EQ(r[1], 102);
    EXPECT_EQ(r[2], -1) << "the code's answer acknowledged";
    EXPECT_EQ(r[3], 1);
    EXPECT_EQ(r[4], 2);
    EXPECT_EQ(r[5], 3);
    EXPECT_EQ(r.back(), 10);
    // The telegram before the closing record 10 is the last data block.
    EXPECT_EQ(block(lauf.telegramme[lauf.telegramme.size() - 2]), "01 09 00 00 00 78");
    EXPECT_TRUE(peer->silent(30)) << "no resend of the last telegram";
    EXPECT_EQ(S_Sch, 0);
    EXPECT_FALSE(EmpfQ);
    // A further tick in the idle state must neither start anything nor report a result.
    EXPECT_EQ(SendeDaten(), 0);

    // Every checked telegram carries the start value 0 of type 0.
    for (const QByteArray& t : lauf.telegramme) {
        // Acknowledges carry no check bytes and are left out.
        if (TransferController::recordOf(t) >= 0) {
            ASSERT_TRUE(peer->checked(t)) << t.toHex(' ').constData();
        }
    }
}

// A controller that answers the moment a telegram is written: its reply has reached the
// program's side of the line before the write returns.
class SofortLinie : public BytePort {
public:
    SofortLinie(TRS232Port& port, BytePort& line, kvtest::ControllerPeer& peer, TransferController& controller)
        : m_port(port), m_line(line), m_peer(peer), m_controller(controller)
    {
    }
    bool isOpen() const override { return m_line.isOpen(); }
    // Returns only when the whole answer is waiting in the port's input. A sender that prepared
    // its wait or emptied the input after writing would lose the reply, and the wait would run
    // out.
    void write(const QByteArray& bytes) override
    {
        m_line.write(bytes);
        const QByteArray t = m_peer.nextTelegram();
        telegramme.push_back(t);
        const QByteArray antwort = m_controller.answer(t);
        if (antwort.isEmpty())
            return;
        // Worked out before the answer is sent, on top of what is already waiting, and in wire
        // bytes, because the input is counted before decoding.
        const int erwartet = m_port.InputCount() + int(kvtest::ControllerPeer::wire(antwort).size());
        m_peer.send(antwort);
        QElapsedTimer uhr;
        uhr.start();
        // qWait() runs the event loop, so the port can take the bytes in. After 2 seconds write()
        // returns anyway, and the counts in the test show the loss.
        while (m_port.InputCount() < erwartet && uhr.elapsed() < 2000)
            QTest::qWait(1);
    }
    int available() override { return m_line.available(); }
    uint8_t readByte() override { return m_line.readByte(); }
    // Passed on to the real line, so an ill-timed purge does drop the waiting reply.
    void purgeInput() override { m_line.purgeInput(); }
    void purgeOutput() override { m_line.purgeOutput(); }

    std::vector<QByteArray> telegramme;

private:
    TRS232Port& m_port;
    BytePort& m_line;
    kvtest::ControllerPeer& m_peer;
    TransferController& m_controller;
};

TEST_F(SendeDatenTest, AnInstantReplyIsReadAndNoWaitRunsOutOfTime)
{
    plane(ATypKSL3900);
    // An ordinary run on the plain line gives the number of telegrams to expect; one resend would
    // make the instant run longer.
    const size_t ueblich = senden().telegramme.size();
    SofortLinie linie(port, bytePort, *peer, *controller);
    const BytePorts::Provider vorher = BytePorts::install([&linie] { return &linie; });
    S_Sch = 10;
    DSCount = 0;
    transfer.fortschritt = 0;
    std::vector<int> ergebnisse;
    int ticks = 0;
    int zeitablauf = 0;
    // Step 0 alone is not the end, as a wait may still be open. The bound of 5000 passes stops a
    // machine that hangs.
    for (; ticks < 5000 && (S_Sch != 0 || EmpfQ); ++ticks) {
        // The reply clock counts 100 ms for every ten passes of the 10 ms pump.
        if (ticks % 10 == 9 && ++transfer.tag > GetMaxTime())
            ++zeitablauf;
        const int r = SendeDaten();
        if (r != 0 && r != S_Sch)
            ergebnisse.push_back(r);
    }
    // The provider refers to the local linie, so it must be replaced before the test returns.
    BytePorts::install(vorher);
    EXPECT_TRUE(ergebnisse.empty());
    EXPECT_EQ(transfer.fortschritt, 335) << "every record's reply was read";
    EXPECT_EQ(zeitablauf, 0) << "no wait ran out of time";
    EXPECT_EQ(linie.telegramme.size(), ueblich) << "no telegram went twice";
}

TEST_F(SendeDatenTest, AcknowledgementCountsByFamilyAndVersion)
{
    const struct {
        const char* name;
        int typ;
        uint8_t quintrel;
        uint8_t vtrVersion;
        int erwartet;
        const char* vorDS10;
    } rows[] = {
        {"48 family, firmware 0", ATypKSL48, 0, 0, 483, "01 09 00 00 00 78"},
        {"48 family, firmware 1", ATypKSL48, 1, 0, 483, "01 09 00 00 00 78"},
        {"48 family, firmware 2", ATypKSL48, 2, 0, 486, "02 1c 00 00 01 68"},
        {"48 family, firmware 4", ATypKSL48, 4, 0, 489, "02 1d 00 00 01 08"},
        {"48 family, firmware 5", ATypKSL48, 5, 0, 492, "04 1e 00 00 01 59"},
        {"48 family, firmware 7", ATypKSL48, 7, 0, 511, "02 20 00 00 0c 74"},
        {"48 family, firmware 8", ATypKSL48, 8, 0, 516, "02 22 00 00 01 98"},
        {"KSL 24, firmware 15", ATypKSL24, 15, 0, 516, "02 22 00 00 01 98"},
        {"VTR without program change on demand", ATypVTRKabel, 0, 0, 158, nullptr},
        {"VTR with program change on demand", ATypVTRFunk, 0, 2, 160, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The plan is cleared and its versions set before plane(), which derives the controller's
        // version from them.
        std::memset(&KSL48, 0, sizeof KSL48);
        KSL48.ALL48.QuintrelVersion = row.quintrel;
        KSL48.PWVTR_DAT.VTRVersion = row.vtrVersion;
        plane(row.typ, 3);
        transfer.zustaende = transfer.allrot = 0;
        const Lauf lauf = senden();
        EXPECT_TRUE(lauf.ergebnisse.empty());
        EXPECT_EQ(transfer.fortschritt, row.erwartet);
        const std::vector<int> r = records(lauf);
        ASSERT_GE(r.size(), 3u);
        // The rows of station 2 belong to the 48 family, so the state is queried once, the
        // dialog's step 16 leads to one all-red wait, and record 10 closes the transfer.
        if (UstNum == 2) {
            EXPECT_EQ(transfer.zustaende, 1);
            EXPECT_EQ(transfer.allrot, 1);
            EXPECT_EQ(r.back(), 10);
            // The last block depends on the firmware: up to index 1 it is area 09 with 120 bytes,
            // at index 2 area 1c with 0x168 = 360.
            EXPECT_EQ(block(lauf.telegramme[r.size() - 2]), row.vorDS10);
            if (row.quintrel == 0) {
                EXPECT_EQ(block(lauf.telegramme[r.size() - 3]), "01 13 00 00 00 8e");
            }
        } else {
            // The ready query is the only controller command of station 1, and the closing
            // block after record 10 ends the transfer.
            for (int n : r)
                EXPECT_TRUE(n != 102 && n != 252 && n != 253 && n != 254) << n;
            // Entry 0 is the acknowledge, so the ready query is the first record sent.
            EXPECT_EQ(r[1], 255);
            EXPECT_EQ(r[r.size() - 2], 10);
            EXPECT_EQ(block(lauf.telegramme.back()), "01 13 00 00 00 0c");
        }
        EXPECT_TRUE(peer->silent(20));
        for (const QByteArray& t : lauf.telegramme) {
            if (TransferController::recordOf(t) >= 0) {
                ASSERT_TRUE(peer->checked(t)) << t.toHex(' ').constData();
            }
        }
    }
}

TEST_F(SendeDatenTest, ResultsOfARefusedOrSilentController)
{
    const struct {
        const char* name;
        int typ;
        std::function<void(TransferController&)> controller;
        int ergebnis;
        int telegramme;
    } rows[] = {
        {"other firmware version", ATypKSL3900, [](TransferController& c) { c.version = "5.10"; }, 2, 4},
        {"group count refused, station 2", ATypKSL3900, [](TransferController& c) { c.grpzOk = 0; }, 5, 4},
        {"group count refused, station 1", ATypVTRKabel,
         [](TransferController& c) {
             // The refusal needs the full status: the short form of station 1 counts as accepted
             // for group count and controller number.
             c.vollerStatus = true;
             c.grpzOk = 0;
         },
         4, 2},
        {"controller number refused, station 1", ATypVTRKabel,
         [](TransferController& c) {
             c.vollerStatus = true;
             c.anumOk = 0;
         },
         6, 2},
        {"user code refused", ATypKSL3900, [](TransferController& c) { c.codeAntwort = 0; }, 7, 3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        plane(row.typ);
        // Applied after plane(), which has just built a fresh controller that accepts everything
        // asked.
        row.controller(*controller);
        const Lauf lauf = senden();
        ASSERT_EQ(lauf.ergebnisse.size(), 1u);
        EXPECT_EQ(lauf.ergebnisse[0], row.ergebnis);
        EXPECT_EQ(S_Sch, 0);
        // The count shows where the transfer stopped: acknowledge, code and acknowledge make 3,
        // and the status query makes it 4. Station 1 has no code, so it stops after the
        // acknowledge and the ready query.
        EXPECT_EQ(int(lauf.telegramme.size()), row.telegramme);
        EXPECT_TRUE(peer->silent(20));
    }
}

TEST_F(SendeDatenTest, NoReplyAfterTheResendGivesResult1AndTheResendIsTheSameTelegram)
{
    plane(ATypKSL48, 9);
    KSL48.ALL48.QuintrelVersion = 4;
    // Starting at step 20 skips the code and the state query, so the first telegram is the status
    // query, record 1, and the machine then waits in step 30.
    S_Sch = 20;
    DSCount = 17;
    EXPECT_EQ(SendeDaten(), 30);
    const QByteArray erster = peer->nextTelegram();
    ASSERT_EQ(TransferController::recordOf(erster), 1);
    EXPECT_EQ(SendeDaten(), 30) << "waiting";
    transfer.tag = GetMaxTime() + 1;
    EXPECT_EQ(SendeDaten(), 30);
    EXPECT_EQ(peer->nextTelegram().toHex(' '), erster.toHex(' ')) << "the resend is byte-identical";
    // The resend has restarted the clock, so it must be moved past the limit once more for the
    // second, final time-out.
    transfer.tag = GetMaxTime() + 1;
    EXPECT_EQ(SendeDaten(), 1);
    EXPECT_EQ(S_Sch, 0);
    EXPECT_TRUE(peer->silent(20));
}

TEST_F(SendeDatenTest, DifferingAssignmentGives7000AndTheRestartSendsDespiteIt)
{
    std::memset(&KSL48, 0, sizeof KSL48);
    KSL48.ALL48.QuintrelVersion = 1;
    // The routing is compared from firmware index 1 on, so this one changed entry is enough to
    // stop the transfer.
    KSL48.RANGIER[0][0].GrpZiel = 2;
    plane(ATypKSL48);
    Lauf lauf = senden();
    ASSERT_EQ(lauf.ergebnisse.size(), 1u);
    EXPECT_EQ(lauf.ergebnisse[0], 7000);
    EXPECT_EQ(Ignore_UGL, 1);
    EXPECT_EQ(records(lauf), (std::vector<int>{-1, 102, -1})) << "no data record before the user decides";

    // Nothing is reset in between: Ignore_UGL, set by the first run, lets the second one pass the
    // same difference and reach the 483 steps of an undisturbed transfer.
    lauf = senden();
    EXPECT_TRUE(lauf.ergebnisse.empty());
    EXPECT_EQ(transfer.fortschritt, 483);
}

TEST_F(SendeDatenTest, WrongControllerTypeEndsThroughTheDialog)
{
    std::memset(&KSL48, 0, sizeof KSL48);
    KSL48.ALL48.QuintrelVersion = 3;
    plane(ATypKSL48);
    AGD.KSLVersion = 3;
    // Must follow plane(), which sets the matching type code. The plan is for a KSL 48, and the
    // controller now reports a KSL 24.
    controller->typCode = 46 + ATypKSL24;
    const Lauf lauf = senden();
    // The dialog handles this end, so no result code appears, and the log stops after the code's
    // acknowledgement.
    EXPECT_TRUE(lauf.ergebnisse.empty());
    EXPECT_EQ(transfer.falscherTyp, 1);
    EXPECT_EQ(S_Sch, 0);
    EXPECT_EQ(E_Sch, 0);
    EXPECT_EQ(records(lauf), (std::vector<int>{-1, 102, -1}));
}

TEST_F(SendeDatenTest, ASecondTransferIsByteIdentical)
{
    std::memset(&KSL48, 0, sizeof KSL48);
    KSL48.ALL48.QuintrelVersion = 8;
    // Distinct values from 0x0200 to 0x0217 fill the table. Among them is 0x0210, made of the same
    // two bytes that open a telegram.
    for (int g = 0; g < 24; ++g)
        KSL48.EINSCHP[3].GruenV[g] = 0x0200 + g;
    plane(ATypKSL48, 5);
    // The command telegrams' rolling sequence number is the one thing meant to differ.
    SEQN_PC = 0;
    const Lauf erster = senden();
    SEQN_PC = 0;
    const Lauf zweiter = senden();
    // The sizes must agree first, because the loop indexes the second log by the length of the
    // first.
    ASSERT_EQ(erster.telegramme.size(), zweiter.telegramme.size());
    for (size_t i = 0; i < erster.telegramme.size(); ++i)
        ASSERT_EQ(erster.telegramme[i].toHex(' '), zweiter.telegramme[i].toHex(' ')) << i;
}
