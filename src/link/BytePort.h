#pragma once
// The controller line as the link's telegram code sees it: bytes out, bytes in, without
// waiting. The owner of the serial lines installs the provider; the link never reaches the
// port itself. A failing line raises its own exception, which the communication pump turns
// into a lost link.

#include <QByteArray>

#include <cstdint>
#include <functional>

class BytePort {
public:
    virtual ~BytePort() = default;
    virtual bool isOpen() const = 0;
    // Writes every byte in one call.
    virtual void write(const QByteArray& bytes) = 0;
    // How many received bytes can be read now; never waits.
    virtual int available() = 0;
    // The oldest received byte; only after available() answered more than 0.
    virtual uint8_t readByte() = 0;
    // Afterwards no byte received before the call can be read.
    virtual void purgeInput() = 0;
    // Bytes written but not yet on the line are dropped.
    virtual void purgeOutput() = 0;
    // Bytes written that the line has not taken yet.
    virtual int unsentBytes() { return 0; }
};

namespace BytePorts {

using Provider = std::function<BytePort*()>;

// Installs the provider of the controller line and returns the one it replaces; an empty
// provider removes it.
Provider install(Provider provider);
// The controller line when one is installed and open, else null.
BytePort* controller();

} // namespace BytePorts
