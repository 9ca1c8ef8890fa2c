// The receiver's command exchange against a receiver on a real pseudo-terminal: the exact
// command lines, one at a time after the previous final line, the time-out, the error
// replies, the reply patterns and the echo.

#include "support/OEPNVPeer.h"
#include "support/PseudoTerminal.h"

#include "link/OEPNVBefehle.h"
#include "link/RS232BytePort.h"
#include "link/RS232Port.h"
#include "text/Texts.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// What the exchange told the dialog, in order, as readable lines.
class Protokoll : public TOEPNVBefehle::IEmpfaenger {
public:
    void SetMode(const QString& n) override { calls << QStringLiteral("mode ") + n; }
    void SetTelegramfilter(const QString& key) override { calls << QStringLiteral("filter ") + key; }
    void SetFrequenz(const QString& hz) override { calls << QStringLiteral("frq ") + hz; }
    void SetMeldepunktZeile1(int kanal, const QString& punkt, const QString& timeout) override
    {
        // The channel fills %1 first, then the two strings fill %2 and %3 in one pass, so a
        // percent sign inside the first string cannot be taken for a place marker.
        calls << QStringLiteral("an %1 %2 %3").arg(kanal).arg(punkt, timeout);
    }
    void SetMeldepunktZeile2(int kanal, const QString& punkt, const QString& nachlauf) override
    {
        // The brackets make a missing third value visible: "ab 1 6 []".
        calls << QStringLiteral("ab %1 %2 [%3]").arg(kanal).arg(punkt, nachlauf);
    }
    void RueckmeldungTextHinzufuegen(const QString& text) override { liste += text; }
    void Meldung(int textId) override { meldungen.push_back(textId); }
    // Nothing is recorded, since the tests ask the engine itself for its progress.
    void FortschrittGeaendert() override {}

    QStringList calls;
    // Echoed text is joined into one string, so it does not matter in how many pieces the engine
    // delivers it.
    QString liste;
    std::vector<int> meldungen;
};

// Sets the engine between a real port and the recording dialog. The tests drive it by hand:
// UpdateData takes in what has arrived, and each call of TimerTransferTimer stands for one tick.
class OEPNVBefehleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Texts::replace({});
        ASSERT_TRUE(pty.ok());
        port.setDeviceName(pty.devicePath());
        port.Open();
        ASSERT_TRUE(port.active());
        bytePort = std::make_unique<RS232BytePort>(port);
        // The engine is given a function rather than the port itself; the lambda looks up bytePort
        // at the time of the call.
        engine = std::make_unique<TOEPNVBefehle>(dialog, [this]() -> BytePort* { return bytePort.get(); });
    }

    // The receiver answers what it has been sent; the program reads all of it.
    void antworten(const QStringList& lines)
    {
        // Read before the peer sends, so that bytes already counted are not taken for part of the
        // reply.
        const int vorher = port.InputCount();
        int n = 0;
        // Each line travels with a carriage return and a line feed, hence the 2: "RBL mode is 1"
        // and "OK" make 15 + 4 = 19 bytes.
        for (const QString& l : lines)
            n += int(l.size()) + 2;
        peer.sendLines(lines);
        warte(vorher + n);
        engine->UpdateData();
    }
    // Gives up after two seconds without failing the test by itself; the expectations that follow
    // then show what is missing. qWait keeps events running between the looks at the count.
    void warte(int bytes)
    {
        QElapsedTimer clock;
        clock.start();
        while (port.InputCount() < bytes && clock.elapsed() < 2000)
            QTest::qWait(2);
    }

    kvtest::PseudoTerminal pty;
    // Built from pty, so it must stay declared after it. The engine comes last because it uses
    // dialog and bytePort, and members are destroyed in reverse order.
    kvtest::OEPNVPeer peer{pty};
    TRS232Port port;
    std::unique_ptr<RS232BytePort> bytePort;
    Protokoll dialog;
    std::unique_ptr<TOEPNVBefehle> engine;
};

TEST_F(OEPNVBefehleTest, ReadsGoOutOneByOneEachAfterThePreviousOK)
{
    const struct {
        QString command;
        QStringList reply;
        QStringList calls;
    } schritte[] = {
        {QStringLiteral("rblmode?"), {QStringLiteral("RBL mode is 1"), QStringLiteral("OK")}, {QStringLiteral("mode 1")}},
        {QStringLiteral("frq?"),
         {QStringLiteral("Current frequency is 170125000 Hz"), QStringLiteral("OK")},
         {QStringLiteral("frq 170125000")}},
        {QStringLiteral("rbltel?"), {QStringLiteral("rbltel: 0916"), QStringLiteral("OK")}, {QStringLiteral("filter 0916")}},
        {QStringLiteral("showbus"),
         {QStringLiteral("Bus 0 Anm: 1234   TOut:  30"), QStringLiteral("Bus 0 Abm: 77   DTime: 15"),
          QStringLiteral("Bus 1 Anm: 5   TOut: 0"), QStringLiteral("Bus 1 Abm: 6"), QStringLiteral("OK")},
         {QStringLiteral("an 0 1234 30"), QStringLiteral("ab 0 77 [15]"), QStringLiteral("an 1 5 0"),
          QStringLiteral("ab 1 6 []")}},
    };
    // All four commands are handed over at once. The first goes out immediately and three stay
    // queued, while the progress range covers all four at 100 each.
    for (const auto& s : schritte)
        engine->Sende(s.command);
    EXPECT_EQ(engine->progressMax(), 400);
    EXPECT_EQ(engine->SendeStack().size(), 3u);

    QString echo;
    for (const auto& s : schritte) {
        SCOPED_TRACE(s.command.toStdString());
        EXPECT_EQ(peer.nextCommand(), s.command);
        // A tick before the reply must not release the next command, even though the queue holds
        // one.
        engine->TimerTransferTimer();
        EXPECT_TRUE(peer.silent()) << "nothing more goes out before the final line";
        // Cleared in each round so that the calls compared below come from this reply alone.
        dialog.calls.clear();
        antworten(s.reply);
        EXPECT_EQ(dialog.calls, s.calls);
        EXPECT_EQ(engine->EmpfangResult(), TOEPNVBefehle::erOK);
        for (const QString& l : s.reply)
            echo += l + QStringLiteral("\r\n");
        // The final line alone sends nothing: this tick sends the next queued command, which the
        // next round expects, or ends the operation after the last one.
        engine->TimerTransferTimer();
    }
    // Commands end with a carriage return alone, unlike the replies.
    EXPECT_EQ(peer.wire(), QByteArray("rblmode?\rfrq?\rrbltel?\rshowbus\r"));
    EXPECT_EQ(engine->EmpfangResult(), TOEPNVBefehle::erNone) << "the last OK ends the operation";
    EXPECT_FALSE(engine->timerEnabled());
    EXPECT_TRUE(dialog.meldungen.empty()) << "a completed operation ends quietly";
    EXPECT_EQ(dialog.liste, echo) << "every byte of the replies is echoed, line ends included";
}

TEST_F(OEPNVBefehleTest, FiveSilentTicksAreWaitedTheSixthEndsWithTheTimeOutAndDropsTheQueue)
{
    engine->Sende(QStringLiteral("rblmode?"));
    engine->Sende(QStringLiteral("frq?"));
    EXPECT_EQ(peer.nextCommand(), QStringLiteral("rblmode?"));
    // The progress display stays hidden on the first silent tick and shows from the second on, so
    // a quick reply never brings it up.
    for (int tick = 1; tick <= 5; ++tick) {
        engine->TimerTransferTimer();
        EXPECT_EQ(engine->EmpfangResult(), TOEPNVBefehle::erRunning) << "tick " << tick;
        EXPECT_EQ(engine->progressVisible(), tick >= 2) << "tick " << tick;
    }
    EXPECT_TRUE(dialog.meldungen.empty());
    // The sixth tick reports 11007 and also clears the queue, the timer and the progress display,
    // leaving the engine idle.
    engine->TimerTransferTimer();
    EXPECT_EQ(dialog.meldungen, std::vector<int>{11007});
    EXPECT_TRUE(engine->SendeStack().empty());
    EXPECT_EQ(engine->EmpfangResult(), TOEPNVBefehle::erNone);
    EXPECT_FALSE(engine->timerEnabled());
    EXPECT_FALSE(engine->progressVisible());
    EXPECT_TRUE(peer.silent()) << "the queued read is not sent";
}

TEST_F(OEPNVBefehleTest, AnErrorLineEndsTheOperationWithItsMessage)
{
    // A blank at the end is tolerated after the frequency error but not after OK: "OK " leaves the
    // operation running until the time-out reports 11007.
    const struct {
        const char* name;
        QStringList reply;
        int meldung;
    } faelle[] = {
        {"refused frequency", {QStringLiteral("Error: Frequency is not inside the allowed range")}, 11035},
        {"refused frequency, blank at the end", {QStringLiteral("Error: Frequency is not inside the allowed range ")}, 11035},
        {"any other error", {QStringLiteral("Error: syntax")}, 11009},
        {"an error without text", {QStringLiteral("Error:")}, 11009},
        {"OK followed by a blank is no final line", {QStringLiteral("OK ")}, 11007},
    };
    // One engine serves all rows, so each failed operation must leave it ready to send the next
    // row's first command at once.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        dialog.meldungen.clear();
        engine->Sende(QStringLiteral("frq=170125000"));
        // Queued behind the first command only to show that a failure drops it.
        engine->Sende(QStringLiteral("rbltel=0916"));
        EXPECT_EQ(peer.nextCommand(), QStringLiteral("frq=170125000"));
        antworten(f.reply);
        // The error rows leave the loop once the timer is off; the row without a final line needs
        // the ticks up to the time-out, and seven are enough for it.
        for (int tick = 0; tick < 7 && engine->timerEnabled(); ++tick)
            engine->TimerTransferTimer();
        EXPECT_EQ(dialog.meldungen, std::vector<int>{f.meldung});
        EXPECT_TRUE(engine->SendeStack().empty());
        EXPECT_TRUE(peer.silent()) << "the command after the failed one is not sent";
    }
}

TEST_F(OEPNVBefehleTest, ReplyLinesReachTheirSettersInTheOrderOfThePatterns)
{
    // An empty call list means that no pattern took the line. Channel 99 passes and 100 does not,
    // upper and lower case matter, and a single blank before "TOut" is too few, whereas one or two
    // after its colon both work. The filter line is found even with other text around it.
    const struct {
        QString line;
        QStringList calls;
    } faelle[] = {
        {QStringLiteral("RBL mode is 2"), {QStringLiteral("mode 2")}},
        {QStringLiteral("> rbltel: 1234 <"), {QStringLiteral("filter 1234")}},
        {QStringLiteral("Current frequency is 4101250 Hz"), {QStringLiteral("frq 4101250")}},
        {QStringLiteral("Bus 3 Anm: 1234   TOut:  0"), {QStringLiteral("an 3 1234 0")}},
        {QStringLiteral("Bus 3 Anm: 1234   TOut: 0"), {QStringLiteral("an 3 1234 0")}},
        {QStringLiteral("Bus 3 Abm: 77   DTime: 15"), {QStringLiteral("ab 3 77 [15]")}},
        {QStringLiteral("Bus 3 Abm: 77"), {QStringLiteral("ab 3 77 []")}},
        {QStringLiteral("Bus 99 Anm: 1   TOut: 6"), {QStringLiteral("an 99 1 6")}},
        {QStringLiteral("Bus 100 Anm: 1   TOut: 6"), {}},
        {QStringLiteral("Bus 99999999999 Abm: 1"), {}},
        {QStringLiteral("rbl mode is 1"), {}},
        {QStringLiteral("Bus 3 Anm: 1234 TOut: 0"), {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.line.toStdString());
        dialog.calls.clear();
        // Lines are handed in directly, so no command has to be running and no bytes pass through
        // the port.
        engine->EmpfangVerarbeiten(f.line);
        EXPECT_EQ(dialog.calls, f.calls);
    }
}

TEST_F(OEPNVBefehleTest, LinesEndAtAnyLineEndAndOnlyPrintableBytesEnterThem)
{
    engine->Sende(QStringLiteral("rblmode?"));
    EXPECT_EQ(peer.nextCommand(), QStringLiteral("rblmode?"));
    // Covers both orders of the two end characters and each of them alone. The \x01 is left out of
    // its line, which then reads "RBL mode is 1", and the empty lines between the ends cause no
    // call.
    const QByteArray bytes("\n\rRBL mode \x01is 1\n\rrbltel: 0910\rrbltel: 0911\nOK\r\n");
    const int vorher = port.InputCount();
    peer.sendRaw(bytes);
    warte(vorher + int(bytes.size()));
    engine->UpdateData();
    EXPECT_EQ(dialog.calls, (QStringList{QStringLiteral("mode 1"), QStringLiteral("filter 0910"),
                                         QStringLiteral("filter 0911")}));
    EXPECT_EQ(engine->EmpfangResult(), TOEPNVBefehle::erOK);
    EXPECT_EQ(dialog.liste, QString::fromLatin1(bytes)) << "the echo keeps every byte";
}

// A receiver that sends on without ever ending its line fills the line buffer up to its
// bound only: the rest of that line is dropped, the reply list says so once, and the next line
// is read as ever. The error line that ends an operation keeps its line end in the echo.
TEST_F(OEPNVBefehleTest, ALineWithoutEndIsBoundedAndTheNextLineReadsAsEver)
{
    engine->Sende(QStringLiteral("rblmode?"));
    EXPECT_EQ(peer.nextCommand(), QStringLiteral("rblmode?"));
    // Sent in three parts of 100000 bytes with a read after each, so the bound has to hold across
    // separate calls of UpdateData.
    const QByteArray endlos(300000, 'x');
    int vorher = port.InputCount();
    for (int i = 0; i < 3; ++i) {
        peer.sendRaw(endlos.left(endlos.size() / 3));
        warte(vorher + int(endlos.size() / 3) * (i + 1));
        engine->UpdateData();
    }
    EXPECT_EQ(dialog.liste.count(LoadStr(11045)), 1) << "said once";
    // Guards the count above, which would say nothing if the text were empty.
    EXPECT_FALSE(LoadStr(11045).isEmpty());
    dialog.liste.clear();
    vorher = port.InputCount();
    // "yyy" and its line end finish the overlong line; only after that can the mode line be
    // recognised, and the error line then ends the operation with 11009.
    const QByteArray danach("yyy\r\nRBL mode is 2\r\nError: busy\r\n");
    peer.sendRaw(danach);
    warte(vorher + int(danach.size()));
    engine->UpdateData();
    EXPECT_EQ(dialog.calls, QStringList{QStringLiteral("mode 2")});
    EXPECT_EQ(dialog.meldungen, std::vector<int>{11009});
    // The echo does not depend on the line buffer: "yyy" appears here although it belongs to the
    // dropped rest.
    EXPECT_EQ(dialog.liste, QString::fromLatin1(danach)) << "the echo keeps every byte up to the error line's end";
    EXPECT_FALSE(engine->timerEnabled()) << "the error ended the operation";
}

TEST_F(OEPNVBefehleTest, WhileIdleOnlyTheCommandModeLinesAreNotedAndNothingIsEchoed)
{
    // No command was sent, so OK and the mode line are passed over: no setter is called, the
    // result stays erNone, and only the first and last line leave a text.
    antworten({QStringLiteral("Command mode enabled"), QStringLiteral("OK"), QStringLiteral("RBL mode is 1"),
               QStringLiteral("Leaving command mode")});
    EXPECT_EQ(dialog.liste, LoadStr(11036) + LoadStr(11037));
    EXPECT_EQ(LoadStr(11036), QStringLiteral("Programmiermodus aktiv\r\n"));
    EXPECT_TRUE(dialog.calls.isEmpty());
    EXPECT_EQ(engine->EmpfangResult(), TOEPNVBefehle::erNone);
}

TEST_F(OEPNVBefehleTest, WithoutAnOpenLineTheCommandFailsAndTheOperationTimesOut)
{
    port.Close();
    // The operation counts as running although the send threw, so a caller that catches the error
    // still has to let the ticks end it.
    EXPECT_THROW(engine->Sende(QStringLiteral("rblmode?")), EComError);
    EXPECT_EQ(engine->EmpfangResult(), TOEPNVBefehle::erRunning);
    // Reading with the line closed must not throw, or the test would fail here.
    engine->UpdateData();
    // As with a silent receiver, five ticks are waited and the sixth reports the time-out.
    for (int tick = 0; tick < 6; ++tick)
        engine->TimerTransferTimer();
    EXPECT_EQ(dialog.meldungen, std::vector<int>{11007});
}

} // namespace
