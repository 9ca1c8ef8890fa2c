#pragma once
// The controller line as a byte port for the link's telegram code, over the serial port
// that owns the line. Failures of the line come through as the port's EComError.

#include "link/BytePort.h"

class TRS232Port;

class RS232BytePort : public BytePort {
public:
    explicit RS232BytePort(TRS232Port& port) : m_port(port) {}

    bool isOpen() const override;
    void write(const QByteArray& bytes) override;
    int available() override;
    uint8_t readByte() override;
    void purgeInput() override;
    void purgeOutput() override;
    int unsentBytes() override;

private:
    TRS232Port& m_port;
};
