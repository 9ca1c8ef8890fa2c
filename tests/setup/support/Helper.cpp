// Stands in for the programs the setup starts. It appends its name and arguments to the
// file named by KV_HELPER_LOG, and then, by the environment:
//   KV_HELPER_SLEEP_MS  sleeps this long first (a program that keeps running),
//   KV_HELPER_SIGNAL    ends itself with this signal,
//   KV_HELPER_EXIT      exits with this code (0 without it).
// Copied as an uninstaller (a name starting with "Uninstall") it deletes the files that
// [Files] of the Uninstall.ini beside it lists, then the [Folders] it lists that are empty,
// last first, all mapped below KV_SETUP_ROOT.

#include "IniDocument.h"
#include "SetupData.h"
#include "platform/PathMap.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <csignal>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    const QString name = QFileInfo(self).fileName();
    const QString logPath = qEnvironmentVariable("KV_HELPER_LOG");
    if (!logPath.isEmpty()) {
        QFile log(logPath);
        if (log.open(QIODevice::Append)) {
            QStringList line{name};
            line << app.arguments().mid(1);
            log.write(line.join(u'\t').toUtf8() + '\n');
        }
    }
    if (name.startsWith(QLatin1String("Uninstall"), Qt::CaseInsensitive)) {
        setup::IniDocument data;
        data.load(QFileInfo(self).absolutePath() + QStringLiteral("/Uninstall.ini"), setup::IniDocument::Encoding::Utf8);
        const setup::PathMap paths;
        for (const QString& file : setup::ReadList(data, QStringLiteral("Files")))
            QFile::remove(paths.toHost(file));
        const QStringList folders = setup::ReadList(data, QStringLiteral("Folders"));
        for (auto it = folders.crbegin(); it != folders.crend(); ++it)
            QDir().rmdir(paths.toHost(*it));
    }
    if (const int ms = qEnvironmentVariableIntValue("KV_HELPER_SLEEP_MS"); ms > 0)
        QThread::msleep(ulong(ms));
    if (const int sig = qEnvironmentVariableIntValue("KV_HELPER_SIGNAL"); sig > 0) {
        std::signal(sig, SIG_DFL);
        std::raise(sig);
    }
    return qEnvironmentVariableIntValue("KV_HELPER_EXIT");
}
