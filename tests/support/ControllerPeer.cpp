/*
 * Plays the controller on the line: it cuts the program's telegrams out of the received bytes and
 * builds checked ones to send back. Received bytes gather in m_pending, from which takeTelegram()
 * takes one telegram at a time, so a half-arrived one stays for the next call. In the other
 * direction frame() adds length, station and check bytes, and wire() doubles the 0x02 bytes just
 * before sending.
 */
#include "ControllerPeer.h"

#include "link/RS232Port.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace kvtest {

ControllerPeer::ControllerPeer(PseudoTerminal& line, uint8_t station, uint8_t startValue)
    : m_line(line), m_station(station), m_start(startValue)
{
}

namespace {

// A complete telegram at the front of the wire bytes: its built form and how many wire bytes
// it took; 0 when it is not complete yet. Bytes before the first 02 10 are skipped.
int takeTelegram(const QByteArray& wireBytes, QByteArray* telegram)
{
    const int begin = int(wireBytes.indexOf(QByteArray("\x02\x10", 2)));
    if (begin < 0)
        return 0;
    QByteArray built("\x02\x10", 2);
    int i = begin + 2;
    while (i < wireBytes.size()) {
        char c = wireBytes[i++];
        // If the second half of a doubled 0x02 has not arrived, the telegram counts as incomplete
        // and is read again from its start later.
        if (c == 0x02) {
            if (i >= wireBytes.size())
                return 0;
            ++i; // the doubled 0x02
        }
        built.append(c);
        // The length byte is the total less one: 7 means a telegram of 8 bytes, counted after
        // undoubling.
        if (built.size() >= 3 && built.size() == uint8_t(built[2]) + 1) {
            *telegram = built;
            // Includes any bytes skipped before the start, so the caller removes those as well.
            return i;
        }
    }
    return 0;
}

} // namespace

QByteArray ControllerPeer::nextTelegram(int waitMs)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        QByteArray telegram;
        // Bytes already held are tried first, so a second telegram from an earlier read comes back
        // without waiting.
        const int used = takeTelegram(m_pending, &telegram);
        if (used > 0) {
            m_pending.remove(0, used);
            return telegram;
        }
        const int left = waitMs - int(clock.elapsed());
        if (left <= 0)
            return {};
        m_pending.append(m_line.received(1, left));
    }
}

QByteArray ControllerPeer::takenNow()
{
    m_pending.append(m_line.receivedNow());
    QByteArray telegram;
    const int used = takeTelegram(m_pending, &telegram);
    if (used == 0)
        return {};
    m_pending.remove(0, used);
    return telegram;
}

bool ControllerPeer::silent(int waitMs)
{
    // What arrives here stays in m_pending, so a later nextTelegram() can still return it. An
    // incomplete remainder from before also counts as not silent.
    m_pending.append(m_line.received(1, waitMs));
    return m_pending.isEmpty();
}

bool ControllerPeer::checked(const QByteArray& telegram) const
{
    const int n = int(telegram.size());
    if (n < 4)
        return false;
    uint8_t x = m_start;
    for (int i = 0; i < n - 2; ++i)
        x ^= uint8_t(telegram[i]);
    uint8_t s = m_start;
    // The sum runs one byte further than the XOR and so covers the XOR byte; frame() follows the
    // same order.
    for (int i = 0; i < n - 1; ++i)
        s = uint8_t(s + uint8_t(telegram[i]));
    return x == uint8_t(telegram[n - 2]) && s == uint8_t(telegram[n - 1]);
}

QByteArray ControllerPeer::frame(const QByteArray& payload) const
{
    QByteArray t("\x02\x10", 2);
    // Start, length, station and two check bytes make 6 besides the payload, less one for the
    // length rule. With start value 0 and station 1, payload 41 gives 02 10 06 01 41 54 AE.
    t.append(char(payload.size() + 5));
    t.append(char(m_station));
    t.append(payload);
    uint8_t x = m_start;
    for (char c : t)
        x ^= uint8_t(c);
    t.append(char(x));
    uint8_t s = m_start;
    for (char c : t)
        s = uint8_t(s + uint8_t(c));
    t.append(char(s));
    return t;
}

QByteArray ControllerPeer::record(uint8_t number, const QByteArray& data) const
{
    QByteArray payload;
    payload.append(char(0x7F));
    payload.append(char(number));
    payload.append(data);
    return frame(payload);
}

QByteArray ControllerPeer::wire(const QByteArray& telegram)
{
    QByteArray w;
    for (int i = 0; i < telegram.size(); ++i) {
        w.append(telegram[i]);
        // The leading 0x02 stays single, because the receiver looks for 02 10 as the start.
        if (i >= 2 && telegram[i] == 0x02)
            w.append(char(0x02));
    }
    return w;
}

void ControllerPeer::sendInto(TRS232Port& port, const QByteArray& telegram)
{
    // Counted in wire bytes and before sending, so that bytes already waiting in the port are not
    // taken for the new telegram.
    const int n = port.InputCount() + int(wire(telegram).size());
    send(telegram);
    QElapsedTimer clock;
    clock.start();
    // The port reads through the event loop; no test library here, the benches use it too.
    while (port.InputCount() < n && clock.elapsed() < 2000) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
}

} // namespace kvtest
