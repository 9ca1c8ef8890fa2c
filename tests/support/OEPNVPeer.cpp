/*
 * Cuts the bytes arriving from the program into commands at each CR and answers them from the
 * script. What is read goes both into m_wire, which keeps it, and into m_pending, where takeLine
 * removes finished commands. An unfinished command waits in m_pending for its CR.
 */
#include "OEPNVPeer.h"

#include <QElapsedTimer>

namespace kvtest {

QString OEPNVPeer::takeLine()
{
    const QByteArray fresh = m_line.receivedNow();
    m_wire += fresh;
    m_pending += fresh;
    const qsizetype cr = m_pending.indexOf('\r');
    if (cr < 0)
        return {};
    const QString line = QString::fromLatin1(m_pending.left(cr));
    m_pending.remove(0, cr + 1);
    return line;
}

QString OEPNVPeer::nextCommand(int waitMs)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const QString line = takeLine();
        if (!line.isEmpty())
            return line;
        // Checked after takeLine, so a waitMs of 0 still looks at the line once.
        if (clock.elapsed() >= waitMs)
            return {};
        const QByteArray more = m_line.received(1, 10);
        m_wire += more;
        m_pending += more;
    }
}

QStringList OEPNVPeer::answerArrived()
{
    QStringList taken;
    for (QString line = takeLine(); !line.isEmpty(); line = takeLine()) {
        taken << line;
        const auto it = m_script.constFind(line);
        if (it != m_script.constEnd())
            sendLines(*it);
    }
    return taken;
}

bool OEPNVPeer::silent(int waitMs)
{
    // Bytes of an unfinished command count as well, not just complete lines.
    if (!m_pending.isEmpty())
        return false;
    const QByteArray more = m_line.received(1, waitMs);
    m_wire += more;
    m_pending += more;
    return more.isEmpty();
}

void OEPNVPeer::sendLines(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& l : lines)
        bytes += l.toLatin1() + "\r\n";
    m_line.send(bytes);
}

} // namespace kvtest
