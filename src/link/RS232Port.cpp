#include "link/RS232Port.h"

#include "link/SerialDevices.h"

#include <QMetaObject>

#include <stdexcept>
#include <utility>

namespace {

QStringList systemPorts()
{
    return SerialDevices::ports();
}

TRS232Port::Enumerator& enumerator()
{
    static TRS232Port::Enumerator e;
    return e;
}

QString withCode(const QString& message, uint32_t code)
{
    return code == 0 ? message : message + QStringLiteral(" (") + QString::number(code) + u')';
}

} // namespace

EComError::EComError(const QString& message) : Exception(message) {}

QString leitungsfehlerMeldung(const EComError& e)
{
    QString text = QStringLiteral("Die Leitung zur Steuerung hat einen Fehler gemeldet");
    if (e.errorId != 0)
        text += QStringLiteral(" (Fehlercode ") + QString::number(e.errorId) + u')';
    return text + QStringLiteral(".\r\nDie Verbindung zur Steuerung ist unterbrochen.");
}

EComError::EComError(const QString& message, uint32_t code) : Exception(withCode(message, code)), errorId(code) {}

TRS232Port::TRS232Port()
{
    // The device's failures arrive as a signal while the event loop reads; they are kept
    // and raised by the next poll, and the device is closed on the next turn of the loop, so
    // it does not go on signalling the same failure. The port stays active until the poll
    // has raised the failure: the pump serves only active ports, and a failure it never
    // sees would leave a transfer waiting on a dead line.
    QObject::connect(&hComm, &QSerialPort::errorOccurred, &hComm,
                     [this](QSerialPort::SerialPortError error) { deviceError(error); });
}

TRS232Port::~TRS232Port()
{
    Close();
}

void TRS232Port::setActive(bool active)
{
    if (active && !m_active)
        Open();
    else if (!active && m_active)
        Close();
}

void TRS232Port::Open()
{
    if (m_active)
        return;
    static constexpr QSerialPort::Parity parities[] = {QSerialPort::NoParity, QSerialPort::EvenParity,
                                                       QSerialPort::OddParity, QSerialPort::MarkParity,
                                                       QSerialPort::SpaceParity};
    static constexpr qint32 speeds[] = {1200, 9600, 19200, 57600, 115200, 128000, 256000};
    if (m_parity < None || m_parity > Space)
        throw EComError(QStringLiteral("unsupported parity"));
    if (m_stopBits != sb1 && m_stopBits != sb2)
        throw EComError(QStringLiteral("unsupported stop bits"));
    if (m_baudRate < br1200 || m_baudRate > br256000)
        throw EComError(QStringLiteral("unsupported baud rate"));

    // The toolkit applies these when it opens the device; short names resolve to the
    // system's device path there.
    hComm.setPortName(m_deviceName);
    hComm.setDataBits(QSerialPort::Data8);
    hComm.setParity(parities[m_parity]);
    hComm.setStopBits(m_stopBits == sb2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    hComm.setBaudRate(speeds[m_baudRate]);
    hComm.setFlowControl(QSerialPort::NoFlowControl);
    m_pendingError = 0;
    m_failed = false;
    if (m_deviceName.isEmpty() || !hComm.open(QIODevice::ReadWrite)) {
        hComm.clearError();
        throw EComError(QStringLiteral("can not open COM interface"));
    }
    m_active = true;
}

void TRS232Port::Close()
{
    if (!m_active)
        return;
    // What the device can still take goes out; the rest would be lost with the device.
    if (hComm.isOpen() && m_pendingError == 0)
        schiebeAus();
    hComm.close();
    hComm.clearError();
    m_active = false;
    m_pendingError = 0;
}

void TRS232Port::requireClosed() const
{
    if (m_active)
        throw EComError(QStringLiteral("interface is active"));
}

void TRS232Port::setDeviceName(const QString& name)
{
    requireClosed();
    m_deviceName = name;
}

void TRS232Port::setStopBits(TStopBits stopBits)
{
    requireClosed();
    m_stopBits = stopBits;
}

void TRS232Port::setbaudRate(TBaudRate baudRate)
{
    requireClosed();
    m_baudRate = baudRate;
}

void TRS232Port::setParity(TParity parity)
{
    requireClosed();
    m_parity = parity;
}

void TRS232Port::deviceError(QSerialPort::SerialPortError error)
{
    if (error != QSerialPort::ReadError && error != QSerialPort::ResourceError)
        return;
    // A device whose buffer is full refuses the rest of a write for now; that rest leaves
    // later. A line that is really gone fails the next read as well.
    if (m_schiebt && error == QSerialPort::ResourceError)
        return;
    if (!m_active || m_pendingError != 0)
        return;
    m_pendingError = uint32_t(error);
    // Only a failure still waiting for its poll closes the device: once raised, or the port
    // closed, the device may already be open again on a new line, which this must not touch.
    QMetaObject::invokeMethod(
        &hComm,
        [this] {
            if (m_pendingError != 0 && hComm.isOpen())
                hComm.close();
        },
        Qt::QueuedConnection);
}

void TRS232Port::failIfPending()
{
    if (m_pendingError == 0)
        return;
    const uint32_t code = m_pendingError;
    m_pendingError = 0;
    if (hComm.isOpen())
        hComm.close();
    hComm.clearError();
    m_active = false;
    m_failed = true;
    throw EComError(QStringLiteral("com error: "), code);
}

void TRS232Port::empfangeAlles()
{
    failIfPending();
    if (!m_active)
        return;
    // A zero wait takes what the device holds and returns at once.
    hComm.waitForReadyRead(0);
    failIfPending();
    if (hComm.error() == QSerialPort::TimeoutError)
        hComm.clearError();
    const QByteArray bytes = hComm.readAll();
    for (char c : bytes)
        empfangBuffer.push_back(uint8_t(c));
}

int TRS232Port::InputCount()
{
    empfangeAlles();
    return int(empfangBuffer.size());
}

uint8_t TRS232Port::ReadByte()
{
    if (empfangBuffer.empty())
        return 0;
    const uint8_t b = empfangBuffer.front();
    empfangBuffer.pop_front();
    return b;
}

void TRS232Port::WriteAnsiString(const QByteArray& bytes)
{
    failIfPending();
    if (!m_active)
        throw EComError(QStringLiteral("interface not active"));
    hComm.write(bytes);
    schiebeAus();
}

void TRS232Port::schiebeAus()
{
    // As much as the device takes now; the rest stays in the port's buffer and leaves from
    // the event loop as the device takes it. Nothing here waits for the line.
    m_schiebt = true;
    hComm.flush();
    m_schiebt = false;
    if (hComm.error() == QSerialPort::ResourceError && m_pendingError == 0)
        hComm.clearError();
}

int TRS232Port::BytesToWrite() const
{
    return m_active ? int(hComm.bytesToWrite()) : 0;
}

void TRS232Port::PurgeInput()
{
    if (m_active) {
        hComm.clear(QSerialPort::Input);
        empfangeAlles();
    }
    empfangBuffer.clear();
}

bool TRS232Port::ClearOutput()
{
    return m_active && hComm.clear(QSerialPort::Output);
}

void TRS232Port::EnumComDevices(QStringList* list)
{
    if (!list)
        throw std::invalid_argument("comList must be set");
    list->clear();
    *list = enumerator() ? enumerator()() : systemPorts();
}

TRS232Port::Enumerator TRS232Port::setEnumerator(Enumerator e)
{
    return std::exchange(enumerator(), std::move(e));
}
