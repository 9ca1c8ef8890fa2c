#include "PseudoTerminal.h"

#include <QElapsedTimer>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

namespace kvtest {

PseudoTerminal::PseudoTerminal()
{
    char name[256] = {};
    if (openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
        m_master = m_slave = -1;
        return;
    }
    // The peer's end stays raw too, so the bytes arrive as they were sent.
    termios t{};
    tcgetattr(m_master, &t);
    cfmakeraw(&t);
    tcsetattr(m_master, TCSANOW, &t);
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_path = QString::fromLocal8Bit(name);
}

PseudoTerminal::~PseudoTerminal()
{
    hangUp();
}

termios PseudoTerminal::lineSettings() const
{
    termios t{};
    if (m_slave >= 0)
        tcgetattr(m_slave, &t);
    return t;
}

void PseudoTerminal::send(const QByteArray& bytes)
{
    if (m_master >= 0)
        (void)::write(m_master, bytes.constData(), size_t(bytes.size()));
}

QByteArray PseudoTerminal::received(int expected, int waitMs)
{
    QByteArray result;
    QElapsedTimer clock;
    clock.start();
    while (m_master >= 0 && result.size() < expected && clock.elapsed() < waitMs) {
        pollfd p{m_master, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0)
            continue;
        char buffer[256];
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n > 0)
            result.append(buffer, int(n));
    }
    return result;
}

QByteArray PseudoTerminal::receivedNow()
{
    QByteArray result;
    for (;;) {
        pollfd p{m_master, POLLIN, 0};
        if (m_master < 0 || ::poll(&p, 1, 0) <= 0)
            return result;
        char buffer[4096];
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n <= 0)
            return result;
        result.append(buffer, int(n));
    }
}

void PseudoTerminal::holdLine()
{
    if (m_slave >= 0)
        tcflow(m_slave, TCOOFF);
}

void PseudoTerminal::hangUp()
{
    if (m_master >= 0)
        ::close(m_master);
    // The device end stays open until this process ends, so its number is not handed to a
    // test running beside this one while the program still holds the port's lock file (it
    // closes the port before it removes the lock). Closing the peer's end alone hangs the
    // line up just the same.
    m_master = m_slave = -1;
}

} // namespace kvtest
