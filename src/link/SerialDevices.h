#pragma once
// The machine's serial ports, read from the kernel's list of terminal devices.
//
// A terminal device counts as a serial port when it sits on a device of its own (an on-board
// or plug-in UART, a USB adapter, a modem) or when it is one of the serial links that have
// none: Bluetooth serial links ("rfcomm"), virtual null-modem pairs ("tnt") and the serial
// function of a USB gadget ("ttyGS"). The consoles and pseudo-terminals are no ports.
// The classic UART driver lists a device for every slot it serves, fitted or not, so its
// ports are asked whether a UART answers behind them.
//
// Reading the list takes about a millisecond; the toolkit's own port list walks every device
// of the machine with its properties and takes twenty times as long, which the port panel
// would pay at start and again at every look for ports that came or went.

#include <QString>
#include <QStringList>

#include <functional>

namespace SerialDevices {

// Whether a UART answers at the device node ("/dev/ttyS0"): it opens, and the driver knows
// the kind of UART there.
bool uartFitted(const QString& deviceNode);

using FittedCheck = std::function<bool(const QString& deviceNode)>;

// The port names ("ttyS0", "ttyUSB0"), sorted. ttyClassDir is the kernel's class folder of the
// terminal devices; the check asks the ports of the classic UART driver.
QStringList ports(const QString& ttyClassDir = QStringLiteral("/sys/class/tty"), const FittedCheck& fitted = uartFitted);

} // namespace SerialDevices
