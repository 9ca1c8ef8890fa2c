/*
 * Forwards byte-port calls to a serial port that must outlive it.
 */
#include "link/RS232BytePort.h"

#include "link/RS232Port.h"

bool RS232BytePort::isOpen() const
{
    return m_port.active();
}

void RS232BytePort::write(const QByteArray& bytes)
{
    m_port.WriteAnsiString(bytes);
}

int RS232BytePort::available()
{
    // Fetches from the device first; readByte only drains the queue and gives 0 once it is empty.
    return m_port.InputCount();
}

uint8_t RS232BytePort::readByte()
{
    return m_port.ReadByte();
}

void RS232BytePort::purgeInput()
{
    m_port.PurgeInput();
}

int RS232BytePort::unsentBytes()
{
    return m_port.BytesToWrite();
}

void RS232BytePort::purgeOutput()
{
    m_port.ClearOutput();
}
