#include "MailLauncher.h"

#include <QProcess>

namespace {
IMailLauncher* g_launcher = nullptr;
}

int TProcessMailLauncher::run(const QString& program, const QStringList& arguments)
{
    // Deleted when the program ends; a client that outlives this program keeps running,
    // which it would not if the process object were destroyed with it.
    auto* process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    QObject::connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            process->deleteLater();
    });
    process->start(program, arguments);
    if (!process->waitForStarted())
        return -1;
    if (!process->waitForFinished(m_waitMs))
        return process->state() == QProcess::Running ? 0 : -1;
    if (process->exitStatus() != QProcess::NormalExit)
        return -1;
    return process->exitCode();
}

IMailLauncher& mailLauncher()
{
    static TProcessMailLauncher desktop;
    return g_launcher ? *g_launcher : desktop;
}

IMailLauncher* setMailLauncher(IMailLauncher* launcher)
{
    IMailLauncher* previous = g_launcher;
    g_launcher = launcher;
    return previous;
}
