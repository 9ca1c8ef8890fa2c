#pragma once
// One serial line of the program (the controller line or the printout line), on the
// toolkit's serial port. A new port is closed; destroying an open port closes it.

#include <QSerialPort>
#include <QString>

class TRS232Port {
public:
    TRS232Port();
    ~TRS232Port();
    TRS232Port(const TRS232Port&) = delete;
    TRS232Port& operator=(const TRS232Port&) = delete;

    // Whether the line is open.
    bool active() const { return m_active; }
    // The device the line opens.
    const QString& deviceName() const { return m_deviceName; }

private:
    QSerialPort hComm;
    bool m_active = false;
    QString m_deviceName;
};
