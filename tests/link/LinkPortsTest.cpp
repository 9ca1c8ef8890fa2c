// The owner of the two serial lines, without any window: the controller line's settings for
// each kind of peer, a port that does not open, the printout device types, and which line a
// device change reopens.

#include "support/PseudoTerminal.h"

#include "link/LinkPorts.h"

#include <gtest/gtest.h>

#include <termios.h>

using kvtest::PseudoTerminal;

TEST(LinkPorts, TheControllerLineTakesTheSettingsOfItsPeerAndReportsAPortThatDoesNotOpen)
{
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    TLinkPorts ports;
    QStringList logged;
    ports.setLog([&](int place, const QString& line) { logged << QString::number(place) + u' ' + line; });

    // The first and third row differ only in the second flag, yet the speed falls from 57600 to
    // 9600 and the parity goes from Even to None.
    const struct {
        const char* name;
        TLinkPorts::ControllerLine line;
        speed_t speed;
        bool twoStopBits;
        TRS232Port::TParity parity;
    } rows[] = {
        {"fast family, first type", {false, true, true}, B57600, false, TRS232Port::Even},
        {"other controllers", {false, false, false}, B9600, true, TRS232Port::Even},
        {"public-transport device wins", {true, false, true}, B9600, false, TRS232Port::None},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The line is not closed between rounds, so each row's settings must replace those of the
        // row before.
        ASSERT_TRUE(ports.openController(pty.devicePath(), r.line));
        ASSERT_TRUE(ports.controller().active());
        // Speed and stop bits are read from the terminal itself; parity is checked only through
        // the port object.
        const termios t = pty.lineSettings();
        EXPECT_EQ(cfgetospeed(&t), r.speed);
        EXPECT_EQ((t.c_cflag & CSTOPB) != 0, r.twoStopBits);
        EXPECT_EQ(ports.controller().parity(), r.parity);
    }
    EXPECT_TRUE(logged.contains(QStringLiteral("103 aktiviert ComPortSteu")));

    // Choosing no device counts as success although the line ends up closed; a device that cannot
    // be opened returns false.
    EXPECT_TRUE(ports.openController(TLinkPorts::Keine, {}));
    EXPECT_FALSE(ports.controller().active()) << "\"Keine\" closes the line";

    EXPECT_FALSE(ports.openController(QStringLiteral("/dev/kv-no-such-port"), {}));
    EXPECT_FALSE(ports.controller().active());
}

TEST(LinkPorts, PrintoutDeviceTypesSetTheLineAndAnUnknownOneKeepsTheDefaults)
{
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    TLinkPorts ports;
    ASSERT_TRUE(ports.openPrintout(pty.devicePath()));
    ASSERT_EQ(TLinkPorts::printDeviceNames().size(), 10);

    // The result is no success flag: 8 lies within the ten names and gives false, while 42 lies
    // beyond them and gives true, along with 1200 baud, two stop bits and even parity.
    EXPECT_FALSE(ports.setPrintDevice(8));
    EXPECT_TRUE(ports.printout().active()) << "an open line stays open across the change";
    EXPECT_EQ(ports.printout().baudRate(), TRS232Port::br9600);
    EXPECT_EQ(ports.printout().stopBits(), TRS232Port::sb1);

    EXPECT_TRUE(ports.setPrintDevice(42));
    EXPECT_EQ(ports.printout().baudRate(), TRS232Port::br1200);
    EXPECT_EQ(ports.printout().stopBits(), TRS232Port::sb2);
    EXPECT_EQ(ports.printout().parity(), TRS232Port::Even);

    ports.closeAll();
    EXPECT_FALSE(ports.printout().active());
    EXPECT_FALSE(ports.openPrintout(QStringLiteral("/dev/kv-no-such-port")));
}

TEST(LinkPorts, ADeviceChangeReopensOnlyALineWhosePortIsGoneOrThatIsNotOpenOnIt)
{
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    TLinkPorts ports;
    ASSERT_TRUE(ports.openController(pty.devicePath(), {}));
    const QString here = pty.devicePath();

    // Open on the wanted device, and that device is still listed, so there is nothing to do.
    EXPECT_FALSE(ports.needsReopen(ports.controller(), here, {here, TLinkPorts::Keine}));
    EXPECT_TRUE(ports.needsReopen(ports.controller(), here, {TLinkPorts::Keine})) << "its port is gone";
    // The line is still open on the terminal here, but with no device wanted there is nothing to
    // reopen.
    EXPECT_FALSE(ports.needsReopen(ports.controller(), TLinkPorts::Keine, {TLinkPorts::Keine}));
    // The device is listed, but this test never opened the printout line.
    EXPECT_TRUE(ports.needsReopen(ports.printout(), here, {here})) << "not open";

    // The blank is taken out of a COM name; a device path passes unchanged.
    EXPECT_EQ(TLinkPorts::deviceOf(QStringLiteral("COM 3")), QStringLiteral("COM3"));
    EXPECT_EQ(TLinkPorts::deviceOf(QStringLiteral("/dev/ttyS0")), QStringLiteral("/dev/ttyS0"));
}
