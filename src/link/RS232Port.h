#pragma once
// One serial line of the program (the controller line or the printout line), on the
// toolkit's serial port, without a reader thread: the communication pump asks what has
// arrived and never waits for it. A new port is closed; destroying an open port closes it.

#include "common/Exception.h"

#include <QByteArray>
#include <QSerialPort>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

// A serial port could not be opened or failed while in use. errorId carries the device's
// error code when there is one, 0 otherwise; a non-zero code is appended to the message.
class EComError : public Exception {
public:
    explicit EComError(const QString& message);
    EComError(const QString& message, uint32_t code);

    uint32_t errorId = 0;
};

// What the user reads of a fault the controller line reported: that the line failed, in the
// program's language, with the device's code; the port's own words are for the log.
QString leitungsfehlerMeldung(const EComError& e);

class TRS232Port {
public:
    enum TBaudRate : int { br1200 = 0, br9600 = 1, br19200 = 2, br57600 = 3, br115200 = 4, br128000 = 5, br256000 = 6 };
    enum TParity : int { None = 0, Even = 1, Odd = 2, Mark = 3, Space = 4 };
    enum TStopBits : int { sb1 = 0, sb2 = 1 };

    TRS232Port();
    ~TRS232Port();
    TRS232Port(const TRS232Port&) = delete;
    TRS232Port& operator=(const TRS232Port&) = delete;

    // Whether the line is open and configured.
    bool active() const { return m_active; }
    // Opens or closes when the state changes; opening may raise EComError.
    void setActive(bool active);
    // Opens deviceName with the line settings; "can not open COM interface" when the device
    // is missing or taken, and the port stays closed.
    void Open();
    // Closes the device; the received bytes not yet read stay queued.
    void Close();
    // Whether the line closed itself on a failure since it was last opened or asked; asking
    // clears it. Whoever met the failure, the line's owner learns that the line has gone.
    bool takeFailed() { return std::exchange(m_failed, false); }
    // The device reported a failure that the next poll or write raises.
    bool failurePending() const { return m_pendingError != 0; }

    // The settings take effect at the next opening; while the port is open each setter
    // raises "interface is active" and changes nothing.
    const QString& deviceName() const { return m_deviceName; }
    void setDeviceName(const QString& name);
    TStopBits stopBits() const { return m_stopBits; }
    void setStopBits(TStopBits stopBits);
    TBaudRate baudRate() const { return m_baudRate; }
    void setbaudRate(TBaudRate baudRate);
    TParity parity() const { return m_parity; }
    void setParity(TParity parity);

    // Moves whatever the device holds into the queue, without waiting, and answers the
    // queue's length. A read or resource error of the device closes the port and raises
    // EComError "com error: " with the device's code.
    int InputCount();
    // The oldest queued byte, 0 when the queue is empty.
    uint8_t ReadByte();
    // Writes all bytes, zero bytes included, without waiting: what the device does not take
    // at once stays queued in the port and leaves as the line takes it. "interface not
    // active" while closed.
    void WriteAnsiString(const QByteArray& bytes);
    // Bytes written that have not left the port yet.
    int BytesToWrite() const;
    // Afterwards no byte received before the call can be read.
    void PurgeInput();
    // Drops bytes written but not sent yet.
    bool ClearOutput();

    // The names of the machine's serial ports, as the port list enumerator reports them.
    static void EnumComDevices(QStringList* list);
    // Where the names come from: the system's serial devices (SerialDevices) unless replaced
    // (tests put their own devices in). An empty enumerator goes back to the system's list.
    // Returns the one replaced.
    using Enumerator = std::function<QStringList()>;
    static Enumerator setEnumerator(Enumerator enumerator);

private:
    void requireClosed() const;
    // Raises the failure the device reported, once, and closes the port.
    void failIfPending();
    void empfangeAlles();
    void schiebeAus();
    void deviceError(QSerialPort::SerialPortError error);

    QSerialPort hComm;
    std::deque<uint8_t> empfangBuffer;
    bool m_active = false;
    QString m_deviceName;
    // The printout line opens with these until a capture window chooses its device type:
    // they are the settings of the default device type.
    TStopBits m_stopBits = sb2;
    TBaudRate m_baudRate = br1200;
    TParity m_parity = Even;
    // A read or resource error the device reported while the event loop ran; raised by the
    // next InputCount or write, since it cannot be raised from the toolkit's signal.
    uint32_t m_pendingError = 0;
    bool m_failed = false;
    // A write is handing bytes to the device.
    bool m_schiebt = false;
};
