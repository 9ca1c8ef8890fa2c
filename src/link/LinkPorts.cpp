/*
 * Opens, configures and closes the two serial lines and converts port names between list form and
 * device form. Opening follows a fixed order: deactivate, stop there for "Keine", set the device,
 * then activate, with the stages reported through the optional log callback. Choices in the form
 * available() returns pass through deviceOf() before they reach a port, and needsReopen() compares
 * in that same form. An EComError while opening becomes a false result.
 */
#include "link/LinkPorts.h"

#include "text/Texts.h"

#include <exception>

const QString TLinkPorts::Keine = QStringLiteral("Keine");

namespace {

// The position of a row is the device type index that setPrintDevice takes and the order in which
// printDeviceNames lists the names, so moving a row changes what an index selects.
struct PrintDevice {
    int textId;
    TRS232Port::TBaudRate baud;
    TRS232Port::TStopBits stopBits;
    bool startStop;
};

const PrintDevice kPrintDevices[] = {
    {TextId(11907), TRS232Port::br1200, TRS232Port::sb2, true},
    {TextId(11908), TRS232Port::br9600, TRS232Port::sb2, true},
    {TextId(11909), TRS232Port::br19200, TRS232Port::sb2, true},
    {TextId(11910), TRS232Port::br1200, TRS232Port::sb2, true},
    {TextId(11911), TRS232Port::br1200, TRS232Port::sb2, true},
    {TextId(11912), TRS232Port::br1200, TRS232Port::sb2, false},
    {TextId(11913), TRS232Port::br9600, TRS232Port::sb2, false},
    {TextId(11914), TRS232Port::br1200, TRS232Port::sb2, false},
    {TextId(11915), TRS232Port::br9600, TRS232Port::sb1, false},
    {TextId(11916), TRS232Port::br9600, TRS232Port::sb1, false},
};
constexpr int kPrintDeviceCount = int(sizeof kPrintDevices / sizeof kPrintDevices[0]);

} // namespace

void TLinkPorts::log(int place, const QString& line) const
{
    // Calling an empty std::function throws, so without a callback the line is dropped.
    if (m_log)
        m_log(place, line);
}

bool TLinkPorts::openController(const QString& choice, const ControllerLine& line)
{
    log(SteuDeaktiv, QStringLiteral("deaktiviere ComPortSteu"));
    m_controller.setActive(false);
    if (choice == Keine)
        return true;

    // The oepnv flag wins over the other two, which are then ignored. Without it, oneStopBit true
    // and fast false give even parity, one stop bit and 9600 baud.
    if (line.oepnv) {
        log(SteuSetzen, QStringLiteral("set ComPortSteu OEPNV sb1, 9600, none"));
        m_controller.setStopBits(TRS232Port::sb1);
        m_controller.setbaudRate(TRS232Port::br9600);
        m_controller.setParity(TRS232Port::None);
    } else {
        log(SteuSetzen, QStringLiteral("set ComPortSteu even"));
        m_controller.setParity(TRS232Port::Even);
        log(SteuSetzen, line.oneStopBit ? QStringLiteral("set ComPortSteu sb1") : QStringLiteral("set ComPortSteu sb2"));
        m_controller.setStopBits(line.oneStopBit ? TRS232Port::sb1 : TRS232Port::sb2);
        log(SteuSetzen, line.fast ? QStringLiteral("set ComPortSteu 57600") : QStringLiteral("set ComPortSteu 9600"));
        m_controller.setbaudRate(line.fast ? TRS232Port::br57600 : TRS232Port::br9600);
    }

    // The port keeps the device's own name; the toolkit resolves it to the device path.
    const QString device = deviceOf(choice);
    log(SteuSetzen, QStringLiteral("set ComPortSteu ") + device);
    m_controller.setDeviceName(device);

    log(SteuAktiv, QStringLiteral("aktiviere ComPortSteu ..."));
    try {
        m_controller.setActive(true);
    } catch (const EComError&) {
        return false;
    }
    log(SteuAktiv, QStringLiteral("aktiviert ComPortSteu"));
    return true;
}

bool TLinkPorts::openPrintout(const QString& choice)
{
    log(PrintDeaktiv, QStringLiteral("deaktiviere/close ComPortPrint"));
    try {
        m_printout.setActive(false);
        m_printout.Close();
    } catch (const std::exception&) {
        // Closing again is all that is needed: the steps below set the new device and open it.
        log(PrintDeaktiv, QStringLiteral("Exception: deaktiviere ComPortPrint"));
        m_printout.Close();
    }
    if (choice == Keine)
        return true;

    const QString device = deviceOf(choice);
    log(PrintSetzen, QStringLiteral("set ComPortPrint ") + device);
    m_printout.setDeviceName(device);

    log(PrintAktiv, QStringLiteral("aktiviere/open/purge ComPortPrint ..."));
    try {
        m_printout.Open();
        m_printout.setActive(true);
        m_printout.PurgeInput();
    } catch (const EComError&) {
        return false;
    }
    log(PrintAktiv, QStringLiteral("aktiviert ComPortPrint"));
    return true;
}

void TLinkPorts::deactivatePrintout()
{
    if (!m_printout.active())
        return;
    log(PrintDeaktiv, QStringLiteral("deaktiviere ComPortPrint ...."));
    m_printout.setActive(false);
    log(PrintDeaktiv, QStringLiteral("deaktiviert ComPortPrint"));
}

bool TLinkPorts::setPrintDevice(int deviceTypeIndex)
{
    // The settings are changed on an inactive line; it is activated again only if it was active
    // before, so setting a device type never opens a closed line.
    const bool wasActive = m_printout.active();
    if (wasActive)
        m_printout.setActive(false);
    log(PrintSpeed, QStringLiteral("SetComPortPrintSpeed"));

    // An index outside the table is a fault of the caller; the line then keeps the defaults.
    TRS232Port::TBaudRate baud = TRS232Port::br1200;
    TRS232Port::TStopBits stopBits = TRS232Port::sb2;
    const TRS232Port::TParity parity = TRS232Port::Even;
    bool startStop = true;
    // Index 8, for example, gives 9600 baud, one stop bit and a false result; index -1 or 10
    // leaves the values set above.
    if (deviceTypeIndex >= 0 && deviceTypeIndex < kPrintDeviceCount) {
        const PrintDevice& d = kPrintDevices[deviceTypeIndex];
        baud = d.baud;
        stopBits = d.stopBits;
        startStop = d.startStop;
    }
    m_printout.setbaudRate(baud);
    m_printout.setStopBits(stopBits);
    m_printout.setParity(parity);
    m_printout.PurgeInput();
    if (wasActive)
        m_printout.setActive(true);
    log(PrintSpeed, QStringLiteral("SetComPortPrintSpeed gesetzt. ") + QString::number(int(baud)) + QStringLiteral(", ")
                        + QString::number(int(stopBits)) + QStringLiteral(", ") + QString::number(int(parity)));
    return startStop;
}

QStringList TLinkPorts::printDeviceNames()
{
    QStringList names;
    for (const PrintDevice& d : kPrintDevices)
        names.append(LoadStr(d.textId));
    return names;
}

void TLinkPorts::closeAll()
{
    for (TRS232Port* port : {&m_controller, &m_printout}) {
        // The try stands inside the loop so that a fault on the controller line does not keep the
        // printout line from being closed.
        try {
            port->setActive(false);
        } catch (const std::exception&) {
            // The line is going away with the program; nothing is left to tell.
        }
    }
}

bool TLinkPorts::needsReopen(const TRS232Port& port, const QString& choice, const QStringList& available) const
{
    if (choice == Keine)
        return false;
    // The list must be in the form available() returns, since "COM 1" is looked up there with its
    // blank, while the port's own name is compared with "COM1".
    return !available.contains(choice) || !port.active() || port.deviceName() != deviceOf(choice);
}

QString TLinkPorts::deviceOf(const QString& choice)
{
    // Only a first blank at index 3 is removed: "COM 12" becomes "COM12", and a name such as
    // "ttyS0" passes unchanged.
    if (choice.indexOf(u' ') == 3)
        return choice.left(3) + choice.mid(4);
    return choice;
}

QStringList TLinkPorts::available(QStringList* raw)
{
    QStringList names;
    TRS232Port::EnumComDevices(&names);
    // The copy is taken before the blanks go in, so raw holds the names as enumerated and without
    // "Keine".
    if (raw) {
        *raw = names;
        raw->sort();
    }
    for (QString& name : names) {
        if (name.contains(QStringLiteral("COM")))
            name.insert(3, u' ');
    }
    // The sort is by text, so "COM 10" comes before "COM 2"; "Keine" is added afterwards to stay
    // last.
    names.sort();
    names.append(Keine);
    return names;
}
