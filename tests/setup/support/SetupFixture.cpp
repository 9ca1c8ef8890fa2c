#include "SetupFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace setuptest {

SetupFixture::SetupFixture()
{
    // The root comes first, because host() below maps the temporary folder through it.
    state.Platform.paths.setRoot(m_root.path());
    state.Platform.registry.setFolder(m_root.path());
    state.Platform.system.setAdmin(false);
    state.Platform.processes.setSleeper([this](int ms) { sleeps.push_back(ms); });
    state.Platform.processes.setBroker(std::make_unique<DirectBroker>());
    state.Platform.processes.setShellOpen([](const QString&) { return false; });
    state.Platform.processes.setRebooter([](bool) { return false; });
    state.Platform.system.tempFolder = QStringLiteral("C:\\Users\\tester\\AppData\\Local\\Temp");
    QDir().mkpath(host(state.Platform.system.tempFolder));
    m_helperLog = m_root.path() + QStringLiteral("/helper.log");
    qputenv("KV_HELPER_LOG", m_helperLog.toLocal8Bit());
    // The environment belongs to the whole process, so values an earlier test left would change
    // how this test's helpers end.
    qunsetenv("KV_HELPER_EXIT");
    qunsetenv("KV_HELPER_SIGNAL");
    qunsetenv("KV_HELPER_SLEEP_MS");
}

QString SetupFixture::host(const QString& windowsPath) const
{
    return state.Platform.paths.toHost(windowsPath);
}

void SetupFixture::writeFile(const QString& windowsPath, const QByteArray& bytes)
{
    const QString path = host(windowsPath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QString SetupFixture::installHelper(const QString& windowsPath)
{
    const QString path = host(windowsPath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QFile::copy does not overwrite, so an earlier file at this path has to go first.
    QFile::remove(path);
    // EXPECT, because ASSERT returns without a value and works only in void functions.
    EXPECT_TRUE(QFile::copy(QStringLiteral(KV_SETUP_HELPER), path));
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
    return path;
}

QStringList SetupFixture::helperLog() const
{
    QFile file(m_helperLog);
    // The log appears with the first helper run, so no file means an empty list.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

void SetupFixture::setSetupParameters(const QString& parameters)
{
    state.SetupData.writeString(QStringLiteral("Setup"), QStringLiteral("SetupParameters"), parameters);
}

void SetupFixture::startKeptRunning(QProcess& program, const QString& windowsPath)
{
    program.setProgram(installHelper(windowsPath));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Set for this child alone, so other helpers do not sleep; it ends by itself after 60 seconds.
    env.insert(QStringLiteral("KV_HELPER_SLEEP_MS"), QStringLiteral("60000"));
    program.setProcessEnvironment(env);
    program.start();
    ASSERT_TRUE(program.waitForStarted());
}

QStringList SetupFixture::uninstallRecords(const char* section) const
{
    QStringList out;
    for (const QString& key : state.UninstallData.keys(QLatin1String(section)))
        out << state.UninstallData.readString(QLatin1String(section), key);
    return out;
}

// Keeps the name as a pointer, so it must outlive the object, as a literal does. m_had tells a
// variable that was unset from one that was empty.
ScopedEnv::ScopedEnv(const char* name, const QByteArray& value)
    : m_name(name), m_before(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name))
{
    qputenv(name, value);
}

ScopedEnv::~ScopedEnv()
{
    if (m_had)
        qputenv(m_name, m_before);
    else
        qunsetenv(m_name);
}

} // namespace setuptest
