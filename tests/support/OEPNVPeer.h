#pragma once
// The public-transport receiver's side of its text protocol for the tests, on the peer end of
// a pseudo-terminal: it takes the program's command lines off the wire (each ended by CR)
// and answers each from a script of reply lines, as the receiver would.

#include "support/PseudoTerminal.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace kvtest {

class OEPNVPeer {
public:
    explicit OEPNVPeer(PseudoTerminal& line) : m_line(line) {}

    // The lines answered to a command; a command without an entry gets no answer.
    void script(const QString& command, const QStringList& lines) { m_script[command] = lines; }

    // The next command line the program sent, without its CR; empty when none came within
    // waitMs.
    QString nextCommand(int waitMs = 2000);
    // Takes every complete command that has arrived and answers each from the script;
    // returns the commands taken, in order.
    QStringList answerArrived();
    // Nothing more than what was already taken arrived from the program.
    bool silent(int waitMs = 50);
    // Every byte the program sent, as it came, since the peer was made.
    const QByteArray& wire() const { return m_wire; }

    // Sends lines as the receiver ends them (CR LF), or raw bytes.
    void sendLines(const QStringList& lines);
    void sendRaw(const QByteArray& bytes) { m_line.send(bytes); }

private:
    QString takeLine();

    PseudoTerminal& m_line;
    QMap<QString, QStringList> m_script;
    QByteArray m_pending;
    QByteArray m_wire;
};

} // namespace kvtest
