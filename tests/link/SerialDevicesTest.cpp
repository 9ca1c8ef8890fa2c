// The machine's serial ports from the kernel's list of terminal devices: which devices count,
// the classic UART driver's slots asked whether a UART is fitted, and the same list as the
// toolkit's own port list on this machine.

#include "link/SerialDevices.h"

#include <QDir>
#include <QFile>
#include <QSerialPortInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A class folder as the kernel lays it out: an entry per terminal device, a "device" folder
// when the terminal sits on a device, and in it a link "driver" to the device's driver.
class TtyClass {
public:
    TtyClass() { EXPECT_TRUE(QDir(m_root.path()).mkpath(QStringLiteral("drivers"))); }

    void terminal(const QString& name, const QString& driver = {})
    {
        QDir root(m_root.path());
        ASSERT_TRUE(root.mkpath(QStringLiteral("class/") + name));
        if (driver.isNull())
            return;
        const QString device = root.filePath(QStringLiteral("class/") + name + QStringLiteral("/device"));
        ASSERT_TRUE(root.mkpath(device));
        if (driver.isEmpty())
            return;
        ASSERT_TRUE(root.mkpath(QStringLiteral("drivers/") + driver));
        ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("drivers/") + driver), device + QStringLiteral("/driver")));
    }

    QString classDir() const { return m_root.filePath(QStringLiteral("class")); }

private:
    QTemporaryDir m_root;
};

TEST(SerialDevices, AreTheTerminalsOnADeviceAndTheSerialLinksWithoutOne)
{
    TtyClass tty;
    tty.terminal(QStringLiteral("tty0"));
    tty.terminal(QStringLiteral("tty12"));
    tty.terminal(QStringLiteral("console"));
    tty.terminal(QStringLiteral("ptmx"));
    tty.terminal(QStringLiteral("ttyUSB0"), QStringLiteral("ftdi_sio"));
    tty.terminal(QStringLiteral("ttyACM0"), QStringLiteral("cdc_acm"));
    tty.terminal(QStringLiteral("ttyAMA0"), QStringLiteral("uart-pl011"));
    // Newer kernels put the UART's port device between the terminal and the UART driver.
    tty.terminal(QStringLiteral("ttyS4"), QStringLiteral("port"));
    tty.terminal(QStringLiteral("ttyS0"), QStringLiteral("serial8250"));
    tty.terminal(QStringLiteral("ttyS1"), QStringLiteral("serial8250"));
    tty.terminal(QStringLiteral("rfcomm0"));
    tty.terminal(QStringLiteral("tnt1"));
    tty.terminal(QStringLiteral("ttyGS0"));
    // A device without a driver bound yet is a port all the same.
    tty.terminal(QStringLiteral("ttyUSB1"), QString(""));

    QStringList asked;
    const QStringList ports = SerialDevices::ports(tty.classDir(), [&asked](const QString& node) {
        asked << node;
        return node == u"/dev/ttyS0";
    });
    EXPECT_EQ(ports, (QStringList{"rfcomm0", "tnt1", "ttyACM0", "ttyAMA0", "ttyGS0", "ttyS0", "ttyS4", "ttyUSB0",
                                  "ttyUSB1"}));
    asked.sort();
    EXPECT_EQ(asked, (QStringList{"/dev/ttyS0", "/dev/ttyS1"})) << "only the classic UART's slots are asked";

    EXPECT_FALSE(SerialDevices::ports(tty.classDir(), {}).contains(QStringLiteral("ttyS0")))
        << "without a way to ask, an unfitted slot cannot be told from a fitted one";
    EXPECT_TRUE(SerialDevices::ports(tty.classDir() + QStringLiteral("/none")).isEmpty()) << "a machine without the folder";
}

TEST(SerialDevices, AnUnopenableNodeHasNoUart)
{
    EXPECT_FALSE(SerialDevices::uartFitted(QStringLiteral("/dev/kv-no-such-tty")));
    EXPECT_FALSE(SerialDevices::uartFitted(QStringLiteral("/dev/null"))) << "a device that is no terminal";
}

TEST(SerialDevices, AreTheToolkitsPortsOnThisMachine)
{
    QStringList toolkit;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        toolkit << info.portName();
    toolkit.sort();
    EXPECT_EQ(SerialDevices::ports(), toolkit);
}

} // namespace
