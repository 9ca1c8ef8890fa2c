#include "platform/Processes.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>

#include <signal.h>
#include <unistd.h>

namespace setup {

int exitCodeOf(const QProcess& process)
{
    if (process.exitStatus() == QProcess::CrashExit)
        return kSignalExitCode;
    return process.exitCode() & 0xFF;
}

QString PkexecBroker::missing() const
{
    if (!QStandardPaths::findExecutable(QStringLiteral("pkexec")).isEmpty())
        return {};
    return QStringLiteral("The elevation helper pkexec is missing (not found on PATH); install the package pkexec");
}

bool PkexecBroker::wrap(QString& program, QStringList& arguments) const
{
    // Without the helper there is nothing to start: an empty program would fail without a word.
    if (!missing().isEmpty())
        return false;
    arguments.prepend(program);
    program = QStringLiteral("pkexec");
    return true;
}

Processes::Processes()
    : m_broker(std::make_unique<PkexecBroker>())
    , m_sleeper([](int ms) { QThread::msleep(ulong(ms)); })
    , m_scanner(&scanProcFolder)
    // The desktop's opener gets the document or address as one argument, never through a shell.
    , m_shellOpen([](const QString& target) { return QProcess::startDetached(QStringLiteral("xdg-open"), {target}); })
    , m_shellPrint([](const QString& file) { return QProcess::startDetached(QStringLiteral("lp"), {QStringLiteral("--"), file}); })
{
    // The privileged attempt goes through the broker, as the shutdown right is asked for.
    m_reboot = [this](bool privileged) {
        QString program = QStringLiteral("systemctl");
        QStringList arguments{QStringLiteral("reboot")};
        if (privileged && !m_broker->wrap(program, arguments))
            return false;
        return QProcess::execute(program, arguments) == 0;
    };
}

bool Processes::kill(qint64 pid) const
{
    if (pid <= 0)
        return false;
    // Asked again at the moment of the signal: the id may have gone to another program.
    const QFileInfo process(QStringLiteral("/proc/") + QString::number(pid));
    if (!process.exists() || process.ownerId() != ::geteuid())
        return false;
    return ::kill(pid_t(pid), SIGKILL) == 0;
}

QList<RunningProcess> scanProcFolder()
{
    QList<RunningProcess> found;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        if (!ok)
            continue;
        const QString exe = QFileInfo(QStringLiteral("/proc/") + entry + QStringLiteral("/exe")).symLinkTarget();
        if (!exe.isEmpty())
            found.push_back({pid, exe, QFileInfo(QStringLiteral("/proc/") + entry).ownerId() == ::geteuid()});
    }
    std::sort(found.begin(), found.end(), [](const RunningProcess& a, const RunningProcess& b) { return a.pid < b.pid; });
    return found;
}

} // namespace setup
