#pragma once
// Starting, finding and ending other programs. Programs start through QProcess with an
// argument list, never a shell; an elevated start goes through a broker (pkexec on a real
// machine). The running processes come from /proc. Waiting is done by an injectable sleeper
// so tests need not sit through the one-second pauses.

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace setup {

// Exit codes are 8 bits on this system; a process ended by a signal has none of its own and
// reports this one, which no program of a package uses for itself.
constexpr int kSignalExitCode = 255;
int exitCodeOf(const QProcess& process);

// Turns a program and its arguments into the command that runs them elevated; false when
// elevation is refused.
class ElevationBroker {
public:
    virtual ~ElevationBroker() = default;
    virtual bool wrap(QString& program, QStringList& arguments) const = 0;
    // Why the broker cannot run anything on this machine, for the user to read; empty when it can.
    virtual QString missing() const { return {}; }
    // Whether an awaited exit code is the broker's own refusal rather than the program's.
    virtual bool refused(int exitCode) const
    {
        Q_UNUSED(exitCode);
        return false;
    }
};

// pkexec ends with 126 when the user dismisses the request and 127 when it is not granted.
class PkexecBroker : public ElevationBroker {
public:
    bool wrap(QString& program, QStringList& arguments) const override;
    QString missing() const override;
    bool refused(int exitCode) const override { return exitCode == 126 || exitCode == 127; }
};

struct RunningProcess {
    qint64 pid = 0;
    QString executable; // host path of the program file
    bool sameUser = true; // runs as the user of this setup run
};

class Processes {
public:
    Processes();

    const ElevationBroker& broker() const { return *m_broker; }
    void setBroker(std::unique_ptr<ElevationBroker> broker) { m_broker = std::move(broker); }

    void sleep(int ms) const { m_sleeper(ms); }
    void setSleeper(std::function<void(int)> sleeper) { m_sleeper = std::move(sleeper); }

    // The processes of this machine in ascending id order.
    QList<RunningProcess> running() const { return m_scanner(); }
    void setScanner(std::function<QList<RunningProcess>()> scanner) { m_scanner = std::move(scanner); }

    // Ends the process, but only one that runs as this user.
    bool kill(qint64 pid) const;

    // Asks the system to restart; false when it refuses.
    bool reboot(bool privileged) const { return m_reboot(privileged); }
    void setRebooter(std::function<bool(bool)> reboot) { m_reboot = std::move(reboot); }

    // Opens a document or address with the program the desktop assigns to it.
    bool shellOpen(const QString& target) const { return m_shellOpen(target); }
    void setShellOpen(std::function<bool(const QString&)> open) { m_shellOpen = std::move(open); }
    // Hands a document to the desktop's print action.
    bool shellPrint(const QString& hostFile) const { return m_shellPrint(hostFile); }
    void setShellPrint(std::function<bool(const QString&)> print) { m_shellPrint = std::move(print); }

private:
    std::unique_ptr<ElevationBroker> m_broker;
    std::function<void(int)> m_sleeper;
    std::function<QList<RunningProcess>()> m_scanner;
    std::function<bool(const QString&)> m_shellOpen;
    std::function<bool(const QString&)> m_shellPrint;
    std::function<bool(bool)> m_reboot;
};

QList<RunningProcess> scanProcFolder();

} // namespace setup
