#pragma once
// A real pseudo-terminal pair for the serial tests: the program opens the device end like a
// serial port, the test speaks from the other end as the controller would, reads the line
// settings the program applied, and can pull the device away.

#include <QByteArray>
#include <QString>

#include <termios.h>

namespace kvtest {

class PseudoTerminal {
public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool ok() const { return m_master >= 0; }
    // The device end's path, as the port list reports it ("/dev/pts/N").
    const QString& devicePath() const { return m_path; }
    // The peer's end, for an event loop that waits on it.
    int peerDescriptor() const { return m_master; }

    // The line settings now in force on the device end.
    termios lineSettings() const;

    // The peer sends these bytes to the program.
    void send(const QByteArray& bytes);
    // What the program sent, waiting at most waitMs for at least `expected` bytes.
    QByteArray received(int expected, int waitMs = 2000);
    // What the program sent that can be read now, without waiting.
    QByteArray receivedNow();

    // The peer takes no more bytes: the device end's output is held, so what the program
    // writes stays on its side, as on a line whose other end has stopped the flow.
    void holdLine();

    // The device goes away: the peer's end is closed, so the program's line is hung up as
    // with an unplugged adapter.
    void hangUp();

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_path;
};

} // namespace kvtest
