// The serial port on a real pseudo-terminal: bytes both ways without waiting, the settings
// that only a closed port takes, the failures and what they leave, and the port list.

#include "support/PseudoTerminal.h"

#include "link/RS232Port.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

using kvtest::PseudoTerminal;

namespace {

// Polls the port the way the communication pump does until `count` bytes are queued.
int pollUntil(TRS232Port& port, int count, int waitMs = 2000)
{
    QElapsedTimer clock;
    clock.start();
    int n = port.InputCount();
    while (n < count && clock.elapsed() < waitMs) {
        QTest::qWait(5);
        n = port.InputCount();
    }
    return n;
}

QString messageOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const EComError& e) {
        return e.Message();
    }
    return QStringLiteral("<no EComError>");
}

class PortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.ok());
        port.setDeviceName(pty.devicePath());
        port.setbaudRate(TRS232Port::br57600);
        port.setParity(TRS232Port::Even);
        port.setStopBits(TRS232Port::sb2);
    }

    PseudoTerminal pty;
    TRS232Port port;
};

TEST_F(PortTest, BytesTravelBothWaysAndAReadNeverWaits)
{
    port.Open();
    ASSERT_TRUE(port.active());

    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(port.InputCount(), 0);
    EXPECT_LT(clock.elapsed(), 100) << "a poll that finds nothing returns at once";

    pty.send(QByteArray("\x02\x00" "AB", 4));
    ASSERT_EQ(pollUntil(port, 4), 4);
    EXPECT_EQ(port.ReadByte(), 0x02);
    EXPECT_EQ(port.ReadByte(), 0x00) << "a zero byte is data";
    EXPECT_EQ(port.ReadByte(), 'A');
    EXPECT_EQ(port.InputCount(), 1);
    EXPECT_EQ(port.ReadByte(), 'B');
    EXPECT_EQ(port.ReadByte(), 0) << "an empty queue answers 0";
    EXPECT_EQ(port.InputCount(), 0);

    const QByteArray telegram("\x10\x00\x7f\xff", 4);
    port.WriteAnsiString(telegram);
    EXPECT_EQ(pty.received(4), telegram) << "all bytes, the zero byte too";
}

TEST_F(PortTest, SettingsChangeOnlyWhileClosedAndApplyAtTheNextOpening)
{
    port.Open();
    termios t = pty.lineSettings();
    EXPECT_EQ(cfgetospeed(&t), speed_t(B57600));
    EXPECT_TRUE(t.c_cflag & CSTOPB);
    EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));

    const struct {
        const char* name;
        std::function<void()> set;
    } setters[] = {
        {"speed", [this] { port.setbaudRate(TRS232Port::br9600); }},
        {"parity", [this] { port.setParity(TRS232Port::None); }},
        {"stop bits", [this] { port.setStopBits(TRS232Port::sb1); }},
        {"device", [this] { port.setDeviceName(QStringLiteral("/dev/null")); }},
    };
    for (const auto& s : setters)
        EXPECT_EQ(messageOf(s.set), QStringLiteral("interface is active")) << s.name;
    EXPECT_EQ(port.baudRate(), TRS232Port::br57600);
    EXPECT_EQ(port.deviceName(), pty.devicePath());

    port.Close();
    EXPECT_FALSE(port.active());
    port.setbaudRate(TRS232Port::br9600);
    port.setParity(TRS232Port::None);
    port.setStopBits(TRS232Port::sb1);
    port.setActive(true);
    t = pty.lineSettings();
    EXPECT_EQ(cfgetospeed(&t), speed_t(B9600));
    EXPECT_FALSE(t.c_cflag & CSTOPB);
    // A pseudo-terminal always runs 8 bits without parity, whatever is asked; the parity the
    // port asks for is its own setting.
    EXPECT_EQ(port.parity(), TRS232Port::None);
}

TEST_F(PortTest, FailuresLeaveThePortClosed)
{
    TRS232Port missing;
    missing.setDeviceName(pty.devicePath() + QStringLiteral("-gone"));
    EXPECT_EQ(messageOf([&] { missing.Open(); }), QStringLiteral("can not open COM interface"));
    EXPECT_FALSE(missing.active());
    EXPECT_EQ(messageOf([&] { missing.setActive(true); }), QStringLiteral("can not open COM interface"));

    TRS232Port unnamed;
    EXPECT_EQ(messageOf([&] { unnamed.Open(); }), QStringLiteral("can not open COM interface"));
    EXPECT_EQ(messageOf([&] { unnamed.WriteAnsiString("x"); }), QStringLiteral("interface not active"));
    EXPECT_EQ(unnamed.InputCount(), 0) << "a closed port is not read";

    const EComError withCode(QStringLiteral("com error: "), 9);
    EXPECT_EQ(withCode.Message(), QStringLiteral("com error:  (9)"));
    EXPECT_EQ(withCode.errorId, 9u);
    EXPECT_EQ(EComError(QStringLiteral("x")).errorId, 0u);
}

// The device going away is seen by the next poll, or by the event loop before it: either way
// the next poll raises, once, and the port is closed from then on. Until that poll the port
// counts as open, so that whoever polls it learns of the failure. Opened again on another
// line, it serves that line.
TEST_F(PortTest, ADeviceThatGoesAwayClosesThePortAndRaisesOnce)
{
    for (bool eventLoopFirst : {false, true}) {
        SCOPED_TRACE(eventLoopFirst ? "event loop ran first" : "poll first");
        PseudoTerminal device;
        ASSERT_TRUE(device.ok());
        TRS232Port p;
        p.setDeviceName(device.devicePath());
        p.Open();
        device.hangUp();
        if (eventLoopFirst) {
            QTest::qWait(50);
            EXPECT_TRUE(p.active()) << "open until the failure is raised";
        }
        QString message;
        QElapsedTimer clock;
        clock.start();
        while (message.isEmpty() && clock.elapsed() < 2000) {
            try {
                p.InputCount();
                QTest::qWait(5);
            } catch (const EComError& e) {
                message = e.Message();
            }
        }
        EXPECT_TRUE(message.startsWith(QStringLiteral("com error: "))) << message.toStdString();
        EXPECT_FALSE(p.active());
        EXPECT_NO_THROW(p.InputCount());

        // The port on another line at once, before the loop turns again: the failure raised
        // is over and leaves the new line alone.
        PseudoTerminal next;
        ASSERT_TRUE(next.ok());
        p.setDeviceName(next.devicePath());
        p.Open();
        QTest::qWait(50);
        EXPECT_TRUE(p.active());
        next.send("ok");
        EXPECT_EQ(pollUntil(p, 2), 2) << "the new line is read";
        EXPECT_NO_THROW(p.WriteAnsiString("ab"));
        EXPECT_EQ(next.received(2), "ab") << "the new line is written";
    }
}

TEST_F(PortTest, PurgeDropsWhatCameInAndTheQueueOutlivesClosing)
{
    port.Open();
    pty.send("abc");
    ASSERT_EQ(pollUntil(port, 3), 3);
    port.Close();
    EXPECT_EQ(port.InputCount(), 3) << "queued bytes stay after closing";
    EXPECT_EQ(port.ReadByte(), 'a');

    port.Open();
    pty.send("def");
    QTest::qWait(50);
    port.PurgeInput();
    EXPECT_EQ(port.InputCount(), 0);
    EXPECT_EQ(port.ReadByte(), 0);
    pty.send("g");
    ASSERT_EQ(pollUntil(port, 1), 1);
    EXPECT_EQ(port.ReadByte(), 'g') << "what comes after the purge is read";
}

TEST(PortList, ComesFromTheEnumeratorInItsOrder)
{
    const auto previous = TRS232Port::setEnumerator([] { return QStringList{"COM3", "COM1", "ttyUSB0"}; });
    QStringList list{"old"};
    TRS232Port::EnumComDevices(&list);
    EXPECT_EQ(list, (QStringList{"COM3", "COM1", "ttyUSB0"}));
    EXPECT_THROW(TRS232Port::EnumComDevices(nullptr), std::invalid_argument);

    TRS232Port::setEnumerator([] { return QStringList{}; });
    TRS232Port::EnumComDevices(&list);
    EXPECT_TRUE(list.isEmpty()) << "a machine without serial ports";
    TRS232Port::setEnumerator(previous);
}

} // namespace
