// Stands in for the programs the setup starts. It appends its name and arguments to the
// file named by KV_HELPER_LOG, and then, by the environment:
//   KV_HELPER_WAIT_FOR  writes its process id to this path followed by ".started", then waits
//                       until the path itself exists (a program the test ends when it wants),
//   KV_HELPER_SLEEP_MS  sleeps this long first (a program that keeps running),
//   KV_HELPER_SIGNAL    ends itself with this signal,
//   KV_HELPER_EXIT      exits with this code (0 without it).
// Copied as an uninstaller (a name starting with "Uninstall") it takes back what the
// Uninstall.ini beside it lists: INI values, environment entries, registry values and keys
// (in the registry file of KV_SETUP_ROOT), the files, then the folders that are empty, last
// first, all mapped below KV_SETUP_ROOT.

#include "IniDocument.h"
#include "SetupData.h"
#include "platform/PathMap.h"
#include "platform/Registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <csignal>

namespace {

using setup::Registry;

Registry::View viewOf(const QString& record)
{
    return record.startsWith(u'3') ? Registry::View::Bits32 : Registry::View::Bits64;
}

// What the package's uninstaller does with the uninstall data: the INI values, environment
// entries, registry values and keys the installation recorded are taken back, then the files,
// then the folders that are empty, last first.
void takeBack(const QString& dataFile)
{
    setup::IniDocument data;
    data.load(dataFile, setup::IniDocument::Encoding::Utf8);
    const setup::PathMap paths;
    Registry registry(paths.root());
    for (const QString& record : setup::ReadList(data, QStringLiteral("INIValues"))) {
        const QStringList f = setup::SplitFields(record);
        if (f.size() != 3)
            continue;
        setup::IniFileEdit ini;
        const QString host = paths.toHost(f[0]);
        if (!ini.load(host))
            continue;
        ini.deleteKey(f[1], f[2]);
        ini.save(host);
    }
    for (const QString& record : setup::ReadList(data, QStringLiteral("Environment"))) {
        // Kind, scope letter and name, then the old or added value.
        const QStringList f = setup::SplitFields(record.mid(2));
        if (record.size() < 3 || f.isEmpty())
            continue;
        const QString key = record[1] == u'S' ? QStringLiteral("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment")
                                              : QStringLiteral("HKEY_CURRENT_USER\\Environment");
        const auto view = Registry::View::Bits64;
        if (record[0] == u'D') {
            registry.deleteValue(key, f[0], view);
        } else if (record[0] == u'W' && f.size() > 1) {
            registry.writeValue(key, f[0], {Registry::Type::String, f[1], 0}, view);
        } else if (record[0] == u'U' && f.size() > 1) {
            if (const auto current = registry.readValue(key, f[0], view)) {
                QStringList parts = current->text.split(u';', Qt::SkipEmptyParts);
                parts.removeAll(f[1]);
                registry.writeValue(key, f[0], {current->type, parts.join(u';'), 0}, view);
            }
        }
    }
    for (const QString& record : setup::ReadList(data, QStringLiteral("RegistryValues"))) {
        const QStringList f = setup::SplitFields(record.mid(1));
        if (f.size() == 2)
            registry.deleteValue(f[0], f[1], viewOf(record));
    }
    const QStringList keys = setup::ReadList(data, QStringLiteral("RegistryKeys"));
    for (auto it = keys.crbegin(); it != keys.crend(); ++it)
        registry.deleteKey(it->mid(1), viewOf(*it));
    for (const QString& file : setup::ReadList(data, QStringLiteral("Files")))
        QFile::remove(paths.toHost(file));
    const QStringList folders = setup::ReadList(data, QStringLiteral("Folders"));
    for (auto it = folders.crbegin(); it != folders.crend(); ++it)
        QDir().rmdir(paths.toHost(*it));
}

} // namespace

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
    if (name.startsWith(QLatin1String("Uninstall"), Qt::CaseInsensitive))
        takeBack(QFileInfo(self).absolutePath() + QStringLiteral("/Uninstall.ini"));
    if (const QString release = qEnvironmentVariable("KV_HELPER_WAIT_FOR"); !release.isEmpty()) {
        QFile started(release + QStringLiteral(".started"));
        if (started.open(QIODevice::WriteOnly))
            started.write(QByteArray::number(QCoreApplication::applicationPid()));
        started.close();
        while (!QFileInfo::exists(release))
            QThread::msleep(20);
    }
    if (const int ms = qEnvironmentVariableIntValue("KV_HELPER_SLEEP_MS"); ms > 0)
        QThread::msleep(ulong(ms));
    if (const int sig = qEnvironmentVariableIntValue("KV_HELPER_SIGNAL"); sig > 0) {
        std::signal(sig, SIG_DFL);
        std::raise(sig);
    }
    return qEnvironmentVariableIntValue("KV_HELPER_EXIT");
}
