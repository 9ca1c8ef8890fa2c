// The setup program run as a user starts it: a package made by the tests' builder, started
// through QProcess with its own root, HOME and TMPDIR, message boxes written to a file and
// answered with their default, and "pkexec" replaced by a fake that grants, refuses or records.

#include "SetupPackage.h"

#include "Archivers.h"
#include "RunLock.h"
#include "platform/PathMap.h"
#include "platform/Registry.h"
#include "platform/Processes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

using namespace setuptest;

namespace {

constexpr int kRunTimeoutMs = 90000;

class PackageRun : public ::testing::Test {
protected:
    PackageRun()
    {
        for (const char* folder : {"root", "home", "tmp", "bin"})
            QDir(m_dir.path()).mkpath(QLatin1String(folder));
        // The fake broker: records what it was asked to run, then runs it or refuses.
        const QString fake = m_dir.path() + QStringLiteral("/bin/pkexec");
        QFile script(fake);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n"
                     "printf '%s\\n' \"$@\" >> \"$KV_FAKE_PKEXEC_LOG\"\n"
                     "printf 'end\\n' >> \"$KV_FAKE_PKEXEC_LOG\"\n"
                     // A hand-over file the child must refuse: made group-writable, replaced by a
                     // link, or given to another owner between the wizard and the child.
                     "handover=''; previous=''\n"
                     "for a in \"$@\"; do [ \"$previous\" = /HANDOVER ] && handover=\"$a\"; previous=\"$a\"; done\n"
                     "case \"$KV_FAKE_SPOIL\" in\n"
                     "  group) chmod g+w \"$handover\" ;;\n"
                     "  link) mv \"$handover\" \"$handover.real\" && ln -s \"$handover.real\" \"$handover\" ;;\n"
                     "  foreign) chown 65534 \"$handover\" ;;\n"
                     "esac\n"
                     "case \"$KV_FAKE_PKEXEC\" in\n"
                     "  refuse) exit 126 ;;\n"
                     "  record) exit 0 ;;\n"
                     // As the real one: the program gets a clean environment, told only whom
                     // it acts for (the sanitizer's settings stay for the test build).
                     "  clear) exec env -i PATH=/usr/bin:/bin ASAN_OPTIONS=\"$ASAN_OPTIONS\" PKEXEC_UID=\"$(id -u)\" \"$@\" ;;\n"
                     "esac\n"
                     "exec \"$@\"\n");
        script.close();
        QFile::setPermissions(fake, QFile::permissions(fake) | QFileDevice::ExeOwner);
        package.englishLanguage = StandardEnglishLanguage();
        package.payload = {{QStringLiteral("0"), "hello from the package"}};
        for (const auto& [key, value] : {std::pair{"AppName", "Tool"}, {"AppVersion", "1.0"}, {"Windows", "1"}, {"TotalFiles", "1"},
                                         {"TotalSize", "22"}, {"InstallDir", "C:\\Apps\\Tool"}})
            setupKeys.push_back({QLatin1String(key), QLatin1String(value)});
        sections = QStringLiteral("[Files]\r\n0=<InstallDir>\\readme.txt?11\r\n");
    }

    QString root() const { return m_dir.path() + QStringLiteral("/root"); }
    QString host(const QString& windowsPath) const { return setup::PathMap(root()).toHost(windowsPath); }
    QString temp(int n) const { return host(QStringLiteral("C:\\Users\\tester\\AppData\\Local\\Temp\\QXTMP") + QString::number(n)); }

    // Builds the package under the file name, runs it with the arguments, returns the exit code.
    int run(const QStringList& arguments, const QString& fileName = QStringLiteral("setup_App.exe"))
    {
        QProcess process;
        start(process, arguments, fileName);
        return finish(process);
    }
    // Builds the package and starts it; finish waits for its end.
    void start(QProcess& process, const QStringList& arguments, const QString& fileName = QStringLiteral("setup_App.exe"))
    {
        QString ini = QStringLiteral("[Setup]\r\n");
        for (const auto& [key, value] : setupKeys)
            ini += key + u'=' + value + QStringLiteral("\r\n");
        package.setupIni = ini + sections;
        const QString path = host(QStringLiteral("C:\\Users\\tester\\Downloads\\") + fileName);
        package.writeTo(path);
        if (spoilPackage)
            spoilPackage(path);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(setup::PathMap::kRootVariable), root());
        env.insert(QStringLiteral("HOME"), m_dir.path() + QStringLiteral("/home"));
        env.insert(QStringLiteral("TMPDIR"), m_dir.path() + QStringLiteral("/tmp"));
        env.insert(QStringLiteral("USER"), QStringLiteral("tester"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (answerBoxes)
            env.insert(QStringLiteral("KV_SETUP_BOX_LOG"), boxLogPath());
        else
            env.remove(QStringLiteral("KV_SETUP_BOX_LOG"));
        if (noDisplay)
            for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
                env.remove(QLatin1String(name));
        env.insert(QStringLiteral("KV_SETUP_WINDOW_LOG"), windowLogPath());
        env.insert(QStringLiteral("KV_SETUP_ADMIN"), admin ? QStringLiteral("1") : QStringLiteral("0"));
        env.insert(QStringLiteral("KV_FAKE_PKEXEC"), broker);
        env.insert(QStringLiteral("KV_FAKE_PKEXEC_LOG"), brokerLogPath());
        env.insert(QStringLiteral("KV_FAKE_SPOIL"), spoil);
        env.insert(QStringLiteral("PATH"), m_dir.path() + QStringLiteral("/bin:") + env.value(QStringLiteral("PATH")));
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        for (const auto& [name, value] : extraEnvironment)
            env.insert(name, value);
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        if (!errorOutput.isEmpty()) {
            process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
            process.setStandardErrorFile(errorOutput);
        }
        if (tracer.isEmpty())
            process.start(path, arguments);
        else
            process.start(tracer.first(), tracer.mid(1) + QStringList{path} + arguments);
    }
    int finish(QProcess& process)
    {
        if (!process.waitForStarted(kRunTimeoutMs) || !process.waitForFinished(timeoutMs)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "setup run did not end in time";
            return -1;
        }
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    }

    // Runs the package's uninstaller (the helper installed as Uninstall.exe) as a user does,
    // under the tracer when there is one; -1 when it does not end in time.
    int uninstall(const QString& windowsUninstaller) const
    {
        QProcess uninstaller;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(setup::PathMap::kRootVariable), root());
        env.insert(QStringLiteral("TMPDIR"), m_dir.path() + QStringLiteral("/tmp"));
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        uninstaller.setProcessEnvironment(env);
        if (tracer.isEmpty())
            uninstaller.start(host(windowsUninstaller), {});
        else
            uninstaller.start(tracer.first(), tracer.mid(1) + QStringList{host(windowsUninstaller)});
        if (!uninstaller.waitForFinished(kRunTimeoutMs))
            return -1;
        return uninstaller.exitCode();
    }
    // The package carries the helper as its uninstaller and records what it installs.
    void withUninstaller()
    {
        QFile helper(QStringLiteral(KV_SETUP_HELPER));
        EXPECT_TRUE(helper.open(QIODevice::ReadOnly));
        package.payload.push_back({QString::number(package.payload.size()), helper.readAll()});
        sections += QStringLiteral("[Files]\r\n") + QString::number(package.payload.size() - 1) + QStringLiteral("=<InstallDir>\\Uninstall.exe?11\r\n");
        set(QStringLiteral("TotalFiles"), QString::number(package.payload.size()));
        set(QStringLiteral("UninstallIndex"), QString::number(package.payload.size() - 1));
        set(QStringLiteral("Uninstall"), QStringLiteral("1"));
        set(QStringLiteral("GUID"), QStringLiteral("{KV-TOOL}"));
    }
    static QByteArray readBytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QString boxLogPath() const { return m_dir.path() + QStringLiteral("/boxes.log"); }
    QString windowLogPath() const { return m_dir.path() + QStringLiteral("/windows.log"); }
    QString brokerLogPath() const { return m_dir.path() + QStringLiteral("/pkexec.log"); }
    static QString readText(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QString boxes() const { return readText(boxLogPath()); }
    QString runLog() const { return readText(host(QStringLiteral("C:\\Users\\tester\\AppData\\Local\\Temp\\QXSETUPLOG.TXT"))); }

    // Replaces a [Setup] key or adds it.
    void set(const QString& key, const QString& value)
    {
        for (auto& entry : setupKeys)
            if (entry.first == key) {
                entry.second = value;
                return;
            }
        setupKeys.push_back({key, value});
    }

    QTemporaryDir m_dir;
    SetupPackage package;
    std::vector<std::pair<QString, QString>> setupKeys;
    QString sections;
    bool admin = true;
    QString broker = QStringLiteral("grant");
    QString spoil; // what the fake broker does to the hand-over file first
    QString errorOutput; // a file for the run's error output instead of the test's
    bool answerBoxes = true; // boxes go to the box log; otherwise the run is on its own
    QStringList tracer; // a program the package runs under, with its arguments
    bool noDisplay = false; // the run gets no display at all
    int timeoutMs = kRunTimeoutMs;
    std::vector<std::pair<QString, QString>> extraEnvironment; // further variables of the run
    std::function<void(const QString&)> spoilPackage;             // changes the package file once written

    // A further file of the payload, installed to the target and recorded for uninstall.
    void addPayloadFile(const QString& target, const QByteArray& bytes)
    {
        package.payload.push_back({QString::number(package.payload.size()), bytes});
        sections += QStringLiteral("[Files]\r\n") + QString::number(package.payload.size() - 1) + u'=' + target + QStringLiteral("?11\r\n");
        set(QStringLiteral("TotalFiles"), QString::number(package.payload.size()));
    }
    // The helper installed as wait.exe and started after the installation, waited for: it
    // signals that it runs and waits until the test releases it (releaseFile() exists).
    void withWaitingCommand()
    {
        QFile helper(QStringLiteral(KV_SETUP_HELPER));
        EXPECT_TRUE(helper.open(QIODevice::ReadOnly));
        addPayloadFile(QStringLiteral("<InstallDir>\\wait.exe"), helper.readAll());
        sections += QStringLiteral("[Commands]\r\n0=<InstallDir>\\wait.exe*?*?HIDE*?AFTER INSTALLATION*?YES*?*?NO\r\n");
        extraEnvironment.push_back({QStringLiteral("KV_HELPER_WAIT_FOR"), releaseFile()});
    }
    QString releaseFile() const { return m_dir.path() + QStringLiteral("/release"); }
    // Waits until the waiting command runs; false when the run ended first.
    bool waitUntilWaiting(QProcess& process) const
    {
        while (!QFileInfo::exists(releaseFile() + QStringLiteral(".started")))
            if (process.waitForFinished(20) || process.state() == QProcess::NotRunning)
                return QFileInfo::exists(releaseFile() + QStringLiteral(".started"));
        return true;
    }
    void release() const
    {
        QFile file(releaseFile());
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QString tempFolder() const { return host(QStringLiteral("C:\\Users\\tester\\AppData\\Local\\Temp")); }
};

// What the runs left in the user's temporary folder besides the log: hand-over files and
// setup folders.
QStringList leftInTemp(const QString& temp)
{
    QStringList left = QDir(temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    left.removeAll(QStringLiteral("QXSETUPLOG.TXT"));
    return left;
}

// No process started from the package file is left.
void expectNothingLeftRunning(const QString& package)
{
    for (const setup::RunningProcess& p : setup::scanProcFolder())
        EXPECT_FALSE(p.executable.startsWith(package)) << "left running: " << p.pid;
}

// The paths a traced run changed (created, wrote, removed, renamed, changed the mode of):
// each successful call of the file group that can change something.
QStringList changedPaths(const QString& traceFile)
{
    QFile file(traceFile);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<no trace>")};
    static const QRegularExpression call(QStringLiteral(R"re(^(?:\d+\s+)?(\w+)\((.*)\)\s+=\s+(-?\d+))re"));
    static const QRegularExpression quoted(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    static const QSet<QString> changing{"mkdir", "mkdirat", "unlink", "unlinkat", "rmdir", "rename", "renameat", "renameat2", "link",
                                        "linkat", "symlink", "symlinkat", "chmod", "fchmodat", "chown", "fchownat", "lchown",
                                        "truncate", "creat", "utimensat", "utime", "utimes", "mknod", "mknodat"};
    QStringList changed;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const QRegularExpressionMatch m = call.match(line);
        if (!m.hasMatch() || m.captured(3).toLongLong() < 0)
            continue;
        const QString name = m.captured(1);
        const QString args = m.captured(2);
        const bool opensForWriting = (name == QLatin1String("open") || name == QLatin1String("openat") || name == QLatin1String("openat2"))
            && (args.contains(QLatin1String("O_WRONLY")) || args.contains(QLatin1String("O_RDWR")) || args.contains(QLatin1String("O_CREAT")));
        if (!opensForWriting && !changing.contains(name))
            continue;
        auto it = quoted.globalMatch(args);
        while (it.hasNext())
            changed << it.next().captured(1);
    }
    return changed;
}

QStringList outside(const QStringList& paths, const QStringList& allowed)
{
    QStringList found;
    for (const QString& path : paths) {
        const QString clean = QDir::cleanPath(path);
        const bool inside = std::any_of(allowed.begin(), allowed.end(), [&](const QString& folder) {
            return clean == folder || clean.startsWith(folder + u'/');
        });
        if (!inside && !found.contains(clean))
            found << clean;
    }
    return found;
}

// Every entry below the folder with the content of each file, as lines; the package the run
// started from is left out.
QStringList treeListing(const QString& folder)
{
    QStringList listing;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = path.mid(folder.size());
        if (relative.contains(QLatin1String("/Downloads")))
            continue;
        const QFileInfo info(path);
        QString line = relative;
        if (info.isSymLink()) {
            line += QStringLiteral(" -> ") + info.symLinkTarget();
        } else if (info.isFile()) {
            QFile f(path);
            line += QStringLiteral(" = ") + (f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<unreadable>"));
        }
        listing << line;
    }
    listing.sort();
    return listing;
}

TEST_F(PackageRun, SilentRunInstallsAndCleansUp)
{
    set(QStringLiteral("InstallLevel"), QStringLiteral("0"));
    EXPECT_EQ(run({QStringLiteral("/S")}), 0);
    QFile installed(host(QStringLiteral("C:\\Apps\\Tool\\readme.txt")));
    ASSERT_TRUE(installed.open(QIODevice::ReadOnly));
    EXPECT_EQ(installed.readAll(), QByteArray("hello from the package"));
    EXPECT_FALSE(QFileInfo::exists(temp(0)));
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
}

TEST_F(PackageRun, SilentRunsEndWithTheirCodes)
{
    struct Row {
        const char* name;
        std::vector<std::pair<const char*, const char*>> keys;
        const char* sections;
        int code;
    };
    const auto base = setupKeys;
    set(QStringLiteral("InstallLevel"), QStringLiteral("0"));
    const QString files = sections;
    for (const Row& r : std::vector<Row>{
             {"silent forbidden", {{"SetupParameters", "-nosilent"}}, "", 27},
             {"folder too short", {{"InstallDir", ""}}, "", 28},
             {"not enough space", {{"TotalSize", "999999999999999999"}}, "", 6},
             {"user information missing", {{"DialogUserInfo", "1"}, {"QueryText", "1"}}, "", 29},
             {"an install step failed", {{"SetupParameters", "-silentignoreerror"}}, "[Others]\r\n0=FONT*?<InstallDir>\\missing.ttf*?NO\r\n", 10},
             {"completed", {}, "", 0},
         }) {
        SCOPED_TRACE(r.name);
        setupKeys = base;
        set(QStringLiteral("InstallLevel"), QStringLiteral("0"));
        for (const auto& [key, value] : r.keys)
            set(QLatin1String(key), QLatin1String(value));
        sections = files + QLatin1String(r.sections);
        QFile::remove(boxLogPath());
        EXPECT_EQ(run({QStringLiteral("/S")}), r.code);
        // A silent run that fails keeps its log, and the log says why just before the code.
        if (r.code != 0) {
            const QStringList lines = runLog().split(QStringLiteral("\r\n"));
            const qsizetype at = lines.indexOf(QStringLiteral("ExitCode=") + QString::number(r.code));
            ASSERT_GT(at, 0) << runLog().toStdString();
            EXPECT_TRUE(lines[at - 1].startsWith(QLatin1String("Error="))) << lines[at - 1].toStdString();
        }
        if (r.code == 27)
            EXPECT_TRUE(boxes().contains(QStringLiteral("Error=Silent Installation Is Not Allowed"))) << boxes().toStdString();
        else
            EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
        EXPECT_FALSE(QFileInfo::exists(temp(0)));
    }
}

TEST_F(PackageRun, DamagedTrailerEndsWithErrorOne)
{
    const QString path = host(QStringLiteral("C:\\Users\\tester\\Downloads\\setup_App.exe"));
    for (const char* trailerEnd : {"0000000001", "00000000x1", "9999999999"}) {
        SCOPED_TRACE(trailerEnd);
        package.setupIni = QStringLiteral("[Setup]\r\nAppName=Tool\r\nWindows=1\r\n");
        package.writeTo(path);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek(file.size() - 10);
        file.write(trailerEnd);
        file.close();
        QFile::remove(boxLogPath());
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(setup::PathMap::kRootVariable), root());
        env.insert(QStringLiteral("USER"), QStringLiteral("tester"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("KV_SETUP_BOX_LOG"), boxLogPath());
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        process.setProcessEnvironment(env);
        process.start(path, {});
        ASSERT_TRUE(process.waitForFinished(kRunTimeoutMs));
        EXPECT_EQ(process.exitCode(), 1);
        EXPECT_TRUE(boxes().startsWith(QStringLiteral("setup_App.exe\tThe setup file is corrupted."))) << boxes().toStdString();
        EXPECT_FALSE(QFileInfo::exists(temp(0)));
    }
}

// The engine as the program's package ships it, with nothing appended: on the terminal it says
// in one line what it is and where its use is described (asked with --help, on standard
// output), and without a display it ends there, not in the toolkit's abort; with a display a
// box says the same in German, the language of the program's other texts, not that a setup
// file is corrupted.
TEST_F(PackageRun, TheBareEngineSaysWhatItIs)
{
    const QString folder = m_dir.path() + QStringLiteral("/lib/korvalinde");
    QDir().mkpath(folder);
    const QString engine = folder + QStringLiteral("/setup");
    ASSERT_TRUE(QFile::copy(QStringLiteral(KV_SETUP_EXE), engine));
    const QString manual = folder + QStringLiteral("/Handbuch Korvalinde.pdf");
    QFile(manual).open(QIODevice::WriteOnly);
    const QString line = QStringLiteral("setup: no setup package is appended to this file: it is the setup engine onto which a "
                                        "package's archives are appended, and installs nothing by itself; see \"Das Setup-Programm\" "
                                        "in the chapter \"Installation unter Linux\" of ") + manual + u'\n';
    const QString box = QStringLiteral("setup\t") + QString::fromUtf8("An diese Datei ist kein Setup-Paket angehängt: Sie ist das Setup-Programm, "
                                                                      "an das die Archive eines Pakets angehängt werden, und installiert "
                                                                      "selbst nichts.\\n\\nBeschrieben ist es im Abschnitt „Das Setup-Programm“ "
                                                                      "des Kapitels „Installation unter Linux“ im Handbuch:\\n")
        + manual + u'\t';
    const struct {
        const char* name;
        QStringList arguments;
        bool display;
        int exitCode;
    } rows[] = {
        {"bare, no display", {}, false, 1},
        {"help, no display", {QStringLiteral("--help")}, false, 0},
        {"help, display", {QStringLiteral("--help")}, true, 0},
        {"bare, display", {}, true, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QFile::remove(boxLogPath());
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "KV_SETUP_BOX_LOG"})
            env.remove(QLatin1String(name));
        env.insert(QString::fromLatin1(setup::PathMap::kRootVariable), root());
        env.insert(QStringLiteral("HOME"), m_dir.path() + QStringLiteral("/home"));
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        if (row.display) {
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            env.insert(QStringLiteral("KV_SETUP_BOX_LOG"), boxLogPath());
        }
        process.setProcessEnvironment(env);
        process.start(engine, row.arguments);
        ASSERT_TRUE(process.waitForFinished(kRunTimeoutMs));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), row.exitCode);
        const bool help = row.arguments.contains(QStringLiteral("--help"));
        EXPECT_EQ(QString::fromLocal8Bit(process.readAllStandardOutput()), help ? line : QString());
        // The toolkit may add its own notes to the error output of a run with a display.
        const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
        if (help || !row.display)
            EXPECT_EQ(errors, help ? QString() : line);
        else
            EXPECT_TRUE(errors.startsWith(line) && !errors.contains(u"corrupted")) << errors.toStdString();
        if (row.display && !help)
            EXPECT_TRUE(boxes().startsWith(box)) << boxes().toStdString();
        else
            EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    }
}

// The folders of live runs are passed over (the test holds them, as a live run does); a folder
// no live run holds is one a killed run left, and the next run removes it.
TEST_F(PackageRun, TemporaryFolderNumberingAndErrorTwentyOne)
{
    set(QStringLiteral("InstallDir"), QString());
    set(QStringLiteral("InstallLevel"), QStringLiteral("0"));
    for (int i = 0; i <= 5; ++i) {
        QDir().mkpath(temp(i));
        ASSERT_TRUE(setup::HoldFolderLock(temp(i)));
    }
    EXPECT_EQ(run({QStringLiteral("/S"), QStringLiteral("/L")}), 28);
    EXPECT_TRUE(runLog().contains(QStringLiteral("SetupTempDir=C:\\Users\\tester\\AppData\\Local\\Temp\\QXTMP6\r\n"))) << runLog().toStdString();
    EXPECT_FALSE(QFileInfo::exists(temp(6)));
    EXPECT_TRUE(QFileInfo::exists(temp(5)));

    for (int i = 6; i <= 20; ++i) {
        QDir().mkpath(temp(i));
        ASSERT_TRUE(setup::HoldFolderLock(temp(i)));
    }
    QFile theirs(temp(20) + QStringLiteral("/theirs.txt"));
    ASSERT_TRUE(theirs.open(QIODevice::WriteOnly));
    theirs.close();
    EXPECT_EQ(run({QStringLiteral("/S")}), 21);
    // The folder belongs to another run: the failed start leaves it alone.
    EXPECT_TRUE(QFileInfo::exists(temp(20) + QStringLiteral("/theirs.txt")));

    // Those runs are gone, as if killed: their folders go with the next run.
    for (int i = 0; i <= 20; ++i)
        setup::ReleaseFolderLock(temp(i));
    EXPECT_EQ(run({QStringLiteral("/S"), QStringLiteral("/L")}), 28);
    EXPECT_TRUE(runLog().contains(QStringLiteral("SetupTempDir=C:\\Users\\tester\\AppData\\Local\\Temp\\QXTMP0\r\n"))) << runLog().toStdString();
    EXPECT_EQ(leftInTemp(tempFolder()), QStringList());
}

// Two silent runs of one installation: while the first holds it (it waits in a command after
// its files until the test lets it go), a second one, from a copy of the package, is refused
// at once with 30 and its text, makes nothing and leaves the first alone; the first completes.
TEST_F(PackageRun, ASecondRunOfTheInstallationIsRefusedWhileTheFirstRuns)
{
    set(QStringLiteral("InstallLevel"), QStringLiteral("0"));
    withWaitingCommand();
    withUninstaller();
    QProcess first;
    start(first, {QStringLiteral("/S")});
    ASSERT_TRUE(waitUntilWaiting(first));
    const QStringList tree = treeListing(root());

    errorOutput = m_dir.path() + QStringLiteral("/second.err");
    EXPECT_EQ(run({QStringLiteral("/S")}, QStringLiteral("setup_Copy.exe")), 30);
    EXPECT_TRUE(readText(errorOutput).contains(QStringLiteral("Another setup of this installation is running."))) << readText(errorOutput).toStdString();
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    // With a window, the user is told so in a box.
    EXPECT_EQ(run({}, QStringLiteral("setup_Copy.exe")), 30);
    EXPECT_TRUE(boxes().startsWith(QStringLiteral("setup_Copy.exe\tAnother setup of this installation is running."))) << boxes().toStdString();
    EXPECT_EQ(treeListing(root()), tree) << "the refused runs made nothing";

    release();
    EXPECT_EQ(finish(first), 0);
    EXPECT_EQ(readText(host(QStringLiteral("C:\\Apps\\Tool\\readme.txt"))), QStringLiteral("hello from the package"));
    for (const char* name : {"wait.exe", "Uninstall.exe", "Uninstall.ini"})
        EXPECT_TRUE(QFileInfo::exists(host(QStringLiteral("C:\\Apps\\Tool\\") + QLatin1String(name)))) << name;
    EXPECT_EQ(leftInTemp(tempFolder()), QStringList());
    // The installation is free again.
    EXPECT_EQ(run({QStringLiteral("/S")}, QStringLiteral("setup_Copy.exe")), 0);
}

// A run killed while it installs: its temporary folder goes with the next run, which records
// the folders and files the killed one made as its own, so that the uninstall leaves the tree
// as it was.
TEST_F(PackageRun, ARunKilledWhileInstallingIsCleanedUpByTheNext)
{
    set(QStringLiteral("InstallLevel"), QStringLiteral("0"));
    set(QStringLiteral("InstallDir"), QStringLiteral("C:\\Apps\\Tool\\Sub"));
    addPayloadFile(QStringLiteral("<InstallDir>\\data\\"), {});
    withWaitingCommand();
    withUninstaller();
    QDir().mkpath(tempFolder());
    const QStringList before = treeListing(root());
    QProcess killed;
    start(killed, {QStringLiteral("/S")});
    ASSERT_TRUE(waitUntilWaiting(killed));
    killed.kill();
    killed.waitForFinished();
    release();
    EXPECT_TRUE(QFileInfo::exists(temp(0)));
    EXPECT_TRUE(QFileInfo::exists(host(QStringLiteral("C:\\Apps\\Tool\\Sub\\data"))));

    EXPECT_EQ(run({QStringLiteral("/S")}), 0) << runLog().toStdString();
    EXPECT_EQ(leftInTemp(tempFolder()), QStringList());
    EXPECT_EQ(uninstall(QStringLiteral("C:\\Apps\\Tool\\Sub\\Uninstall.exe")), 0);
    EXPECT_EQ(treeListing(root()).join(u'\n').toStdString(), before.join(u'\n').toStdString());
}

// One byte flipped in the uninstaller's entry of the package: the run ends with 9 before the
// first file and says why in its log; nothing is written but that log.
TEST_F(PackageRun, AFlippedByteInTheUninstallerWritesNothing)
{
    set(QStringLiteral("InstallLevel"), QStringLiteral("0"));
    withUninstaller();
    QDir().mkpath(tempFolder());
    const QStringList before = treeListing(root());
    spoilPackage = [&](const QString& path) {
        QFile program(QStringLiteral(KV_SETUP_EXE));
        const qint64 engine = std::max<qint64>(program.size(), 1000000);
        const qint64 payload = setuptest::WriteZip(package.payload).size();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The uninstaller is the payload's second entry and nearly all of it.
        ASSERT_TRUE(file.seek(engine + payload / 2));
        char byte = 0;
        ASSERT_TRUE(file.getChar(&byte));
        ASSERT_TRUE(file.seek(engine + payload / 2));
        ASSERT_TRUE(file.putChar(char(byte ^ 0x01)));
    };
    EXPECT_EQ(run({QStringLiteral("/S")}), 9);
    EXPECT_FALSE(QFileInfo::exists(host(QStringLiteral("C:\\Apps"))));
    QStringList after = treeListing(root());
    after.removeIf([](const QString& line) { return line.contains(QLatin1String("/QXSETUPLOG.TXT = ")); });
    EXPECT_EQ(after.join(u'\n').toStdString(), before.join(u'\n').toStdString());
    EXPECT_TRUE(runLog().contains(QStringLiteral("Error=damaged compressed data: 1")) || runLog().contains(QStringLiteral("Error=CRC error: 1")))
        << runLog().toStdString();
}

// Archives made by the stock archivers, carried as files of the package and unpacked by
// "ZIP:" commands: names with umlauts arrive as written. A link in the destination that leads
// out of the tree ends the run with 9 before an entry is written, and the installation is
// taken back.
TEST_F(PackageRun, ZipCommandsUnpackTheStockArchiversAndNeverLeaveTheTree)
{
    QTemporaryDir work;
    const QString tree = work.filePath(QStringLiteral("tree"));
    setuptest::WriteTree(tree, {{QString::fromUtf8("groß/Ärger.txt"), "Umlaute\n"}, {QStringLiteral("lnk/file"), "inside"}});
    set(QStringLiteral("InstallLevel"), QStringLiteral("0"));
    addPayloadFile(QString::fromUtf8("<InstallDir>\\Übersicht\\größe.txt"), "named in UTF-8");
    addPayloadFile(QStringLiteral("<InstallDir>\\info.zip"), setuptest::InfoZip(tree, {QStringLiteral("-r"), QStringLiteral("-"), QStringLiteral(".")}));
    addPayloadFile(QStringLiteral("<InstallDir>\\py.zip"),
                   setuptest::PythonZip(tree, QStringLiteral("with zipfile.ZipFile(sys.stdout.buffer, 'w') as z:\n"
                                                             "    z.writestr('gr\\u00f6\\u00dfer/\\u00c4pfel.txt', '\\u00c4pfel')\n")));
    sections += QStringLiteral("[Commands]\r\n0=ZIP:<InstallDir>\\info.zip*?<InstallDir>\\unpacked*?*?AFTER INSTALLATION*?*?*?NO\r\n"
                               "1=ZIP:<InstallDir>\\py.zip*?<InstallDir>\\py*?*?AFTER INSTALLATION*?*?*?NO\r\n");
    withUninstaller();
    EXPECT_EQ(run({QStringLiteral("/S")}), 0) << runLog().toStdString();
    EXPECT_EQ(readText(host(QString::fromUtf8("C:\\Apps\\Tool\\Übersicht\\größe.txt"))), QStringLiteral("named in UTF-8"));
    EXPECT_EQ(readText(host(QString::fromUtf8("C:\\Apps\\Tool\\unpacked\\groß\\Ärger.txt"))), QStringLiteral("Umlaute\n"));
    EXPECT_EQ(readText(host(QString::fromUtf8("C:\\Apps\\Tool\\py\\größer\\Äpfel.txt"))), QString::fromUtf8("Äpfel"));
    EXPECT_TRUE(QFileInfo::exists(root() + QString::fromUtf8("/C/Apps/Tool/unpacked/groß/Ärger.txt")));

    QTemporaryDir outside;
    set(QStringLiteral("InstallDir"), QStringLiteral("C:\\Apps\\Other"));
    QDir().mkpath(host(QStringLiteral("C:\\Apps\\Other\\unpacked")));
    ASSERT_TRUE(QFile::link(outside.path(), host(QStringLiteral("C:\\Apps\\Other\\unpacked")) + QStringLiteral("/lnk")));
    EXPECT_EQ(run({QStringLiteral("/S")}), 9);
    EXPECT_TRUE(QDir(outside.path()).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(host(QString::fromUtf8("C:\\Apps\\Other\\unpacked\\groß"))));
    EXPECT_FALSE(QFileInfo::exists(host(QStringLiteral("C:\\Apps\\Other\\readme.txt")))) << "the installation was taken back";
    EXPECT_TRUE(runLog().contains(QStringLiteral("Error=Target outside the installation's folder tree: C:\\Apps\\Other\\unpacked\\lnk\\file")))
        << runLog().toStdString();
}

// A "ZIP:" archive refused for what it holds (one place twice, a link entry) is no completed
// installation: a silent run without a display says on its error output which archive and
// why, ends with the code of an installation with errors and keeps its log with the reason;
// nothing of the archive is written.
TEST_F(PackageRun, AZipArchiveRefusedForWhatItHoldsEndsTheRunWithItsReason)
{
    ZipInput link{QStringLiteral("docs/link"), "a.txt"};
    link.versionMadeBy = 0x031E;
    link.attributes = 0120777u << 16;
    const struct {
        const char* name;
        std::vector<ZipInput> entries;
        const char* reason;
    } rows[] = {
        {"a second spelling", {{QStringLiteral("docs/a.txt"), "first"}, {QStringLiteral("docs\\.\\a.txt"), "second"}},
         "the name stands twice in the archive: docs\\.\\a.txt (as docs/a.txt)"},
        {"a link entry", {{QStringLiteral("docs/a.txt"), "first"}, link}, "link entries are not extracted: docs/link"},
    };
    set(QStringLiteral("InstallLevel"), QStringLiteral("0"));
    noDisplay = true;
    answerBoxes = false;
    errorOutput = m_dir.path() + QStringLiteral("/errors.txt");
    const QString files = sections;
    const auto base = package.payload;
    const auto keys = setupKeys;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        sections = files;
        package.payload = base;
        setupKeys = keys;
        set(QStringLiteral("InstallLevel"), QStringLiteral("0"));
        addPayloadFile(QStringLiteral("<InstallDir>\\tree.zip"), WriteZip(row.entries));
        sections += QStringLiteral("[Commands]\r\n0=ZIP:<InstallDir>\\tree.zip*?<InstallDir>\\tree*?*?AFTER INSTALLATION*?*?*?NO\r\n");
        QDir(host(QStringLiteral("C:\\Apps"))).removeRecursively();
        QFile::remove(errorOutput);
        EXPECT_EQ(run({QStringLiteral("/S")}), 10);
        const QString said = QStringLiteral("Archive C:\\Apps\\Tool\\tree.zip: ") + QLatin1String(row.reason);
        EXPECT_TRUE(readText(errorOutput).contains(said)) << readText(errorOutput).toStdString();
        EXPECT_TRUE(runLog().split(QStringLiteral("\r\n")).contains(QStringLiteral("Error=") + said)) << runLog().toStdString();
        EXPECT_TRUE(runLog().contains(QStringLiteral("CompletedWithError=1"))) << runLog().toStdString();
        EXPECT_TRUE(QDir(host(QStringLiteral("C:\\Apps\\Tool\\tree"))).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(temp(0)));
    }
}

// Bytes no archiver makes smaller, so that the payload takes its size on every volume.
QByteArray incompressible(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 x = 2463534242u;
    for (char& c : bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = char(x >> 24);
    }
    return bytes;
}

// Whether the tests can give a run a small volume of its own (a tmpfs mounted in a mount
// namespace of the run's, as root or in a user namespace of its own), and a user without the
// rights of the folders' owner (a user namespace in which the owner of the tree is nobody).
bool namespacesAvailable()
{
    const auto works = [](const QStringList& arguments) {
        QProcess probe;
        probe.start(QStringLiteral("unshare"), arguments);
        return probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
    };
    return works({QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
                  QStringLiteral("d=$(mktemp -d) && mount -t tmpfs -o size=4k tmpfs \"$d\"; r=$?; umount \"$d\" 2>/dev/null; rmdir \"$d\"; exit $r")})
        && works({QStringLiteral("-U"), QStringLiteral("--map-user=65534"), QStringLiteral("--map-group=65534"), QStringLiteral("true")});
}

// Every place the setup writes a file, on a volume that is full or read-only, or in a folder
// the user may not write: the payload's files, a "ZIP:" command's tree, the stored uninstall
// data and the temporary folder. None of them ends as a completed installation: each ends
// non-zero, its log kept where the log can be written at all, with what the system said. The
// volume is a tmpfs the run alone sees, mounted over the folder before the setup starts (and
// filled first where the row says); the folder without rights belongs, in the run's own user
// namespace, to the user the run is, without its write bit.
TEST_F(PackageRun, EveryWritePlaceOnAFullReadOnlyOrDeniedTargetEndsWithItsCause)
{
    if (!namespacesAvailable())
        GTEST_SKIP() << "no mount or user namespace can be made here";
    const QString install = QStringLiteral("C:\\Apps\\Tool");
    const QString tempFolder = QStringLiteral("C:\\Users\\tester\\AppData\\Local\\Temp");
    const QString zipCommand = QStringLiteral("[Commands]\r\n0=ZIP:<InstallDir>\\tree.zip*?<InstallDir>\\tree*?*?AFTER INSTALLATION*?*?*?NO\r\n");
    const QByteArray tree = WriteZip({{QStringLiteral("small.txt"), "small"}, {QStringLiteral("big.bin"), QByteArray(512 * 1024, '\0')}});
    enum class Place { Payload, Zip, UninstallData, Temp, TempToTheBrim };
    enum class Failure { Full, ReadOnly, Denied };
    const QString uninstallData = QStringLiteral("Error=C:\\Apps\\Tool\\Uninstall.ini: ");
    const QString payloadCopy = QStringLiteral("Error=Cannot copy the payload to C:\\Users\\tester\\AppData\\Local\\Temp\\QXTMP0\\qxdatafile.zip: ");
    const QString archive = QStringLiteral("Error=Archive C:\\Apps\\Tool\\tree.zip: ");
    const struct {
        const char* name;
        Place place;
        Failure failure;
        int code;
        QString said; // a line of the log, or of the error output where the run says it there
    } rows[] = {
        {"payload, full", Place::Payload, Failure::Full, 9, QStringLiteral("Error=cannot write the file: No space left on device")},
        {"payload, read-only", Place::Payload, Failure::ReadOnly, 9, QStringLiteral("Error=cannot create the file: Read-only file system")},
        {"payload, denied", Place::Payload, Failure::Denied, 9, QStringLiteral("Error=cannot create the file: Permission denied")},
        {"ZIP: tree, full", Place::Zip, Failure::Full, 10, archive + QStringLiteral("big.bin: cannot write the file: No space left on device")},
        {"ZIP: tree, read-only", Place::Zip, Failure::ReadOnly, 10, archive + QStringLiteral("small.txt: cannot create the file: Read-only file system")},
        {"ZIP: tree, denied", Place::Zip, Failure::Denied, 10, archive + QStringLiteral("small.txt: cannot create the file: Permission denied")},
        {"uninstall data, full", Place::UninstallData, Failure::Full, 10, uninstallData + QStringLiteral("No space left on device")},
        {"uninstall data, read-only", Place::UninstallData, Failure::ReadOnly, 10, uninstallData + QStringLiteral("Read-only file system")},
        {"uninstall data, denied", Place::UninstallData, Failure::Denied, 10, uninstallData + QStringLiteral("Permission denied")},
        {"temporary folder, full", Place::Temp, Failure::Full, 9, payloadCopy + QStringLiteral("No space left on device")},
        {"temporary folder, full to the last block", Place::TempToTheBrim, Failure::Full, 22,
         QStringLiteral("Error=Unable to create temporary ZIP file. No space left on device. Please try again.")},
        // Nothing can be written there, the log neither: the run says it on its error output.
        {"temporary folder, read-only", Place::Temp, Failure::ReadOnly, 21,
         QStringLiteral("Error=Unable to create temporary directory. Read-only file system. Please try again.")},
        {"temporary folder, denied", Place::Temp, Failure::Denied, 21,
         QStringLiteral("Error=Unable to create temporary directory. Access denied. Please try again.")},
    };
    const auto base = setupKeys;
    const QString files = sections;
    const auto payload = package.payload;
    noDisplay = true;
    answerBoxes = false;
    errorOutput = m_dir.path() + QStringLiteral("/errors.txt");
    const QString listing = m_dir.path() + QStringLiteral("/listing.txt");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        setupKeys = base;
        sections = files;
        package.payload = payload;
        set(QStringLiteral("InstallLevel"), QStringLiteral("0"));
        QString volume = install;
        QString size = QStringLiteral("64k");
        bool fill = false;
        switch (row.place) {
        case Place::Payload:
            addPayloadFile(QStringLiteral("<InstallDir>\\big.bin"), incompressible(256 * 1024));
            break;
        case Place::Zip:
            addPayloadFile(QStringLiteral("<InstallDir>\\tree.zip"), tree);
            sections += zipCommand;
            volume = install + QStringLiteral("\\tree");
            break;
        case Place::UninstallData:
            // Nothing but the uninstall data goes to the volume, which a file fills to the brim.
            package.payload.clear();
            sections.clear();
            set(QStringLiteral("TotalFiles"), QStringLiteral("0"));
            set(QStringLiteral("Uninstall"), QStringLiteral("1"));
            set(QStringLiteral("GUID"), QStringLiteral("{KV-TOOL}"));
            size = QStringLiteral("4k");
            fill = true;
            break;
        case Place::Temp:
            addPayloadFile(QStringLiteral("<InstallDir>\\big.bin"), incompressible(256 * 1024));
            volume = tempFolder;
            size = QStringLiteral("128k");
            break;
        case Place::TempToTheBrim:
            volume = tempFolder;
            size = QStringLiteral("128k");
            fill = true;
            break;
        }
        QDir(root()).removeRecursively();
        QDir().mkpath(host(install));
        QDir().mkpath(host(tempFolder));
        QDir().mkpath(host(volume));
        QFile::remove(errorOutput);
        QFile::remove(listing);
        QFile::remove(listing + QStringLiteral(".log"));
        // The setup runs with the volume over its folder, or with the folder not its to write;
        // what the folder holds afterwards is listed before the namespace goes, with the volume.
        const QString after = QStringLiteral("(cd \"$KV_VOLUME\" && find . -type f | sort > \"$KV_LISTING\")\n"
                                             "[ -f \"$KV_VOLUME/QXSETUPLOG.TXT\" ] && cp \"$KV_VOLUME/QXSETUPLOG.TXT\" \"$KV_LISTING.log\"\n");
        if (row.failure == Failure::Denied) {
            tracer = {QStringLiteral("unshare"), QStringLiteral("-U"), QStringLiteral("--map-user=65534"), QStringLiteral("--map-group=65534"),
                      QStringLiteral("sh"), QStringLiteral("-c"),
                      QStringLiteral("chmod 0555 \"$KV_VOLUME\" || exit 97\n\"$0\" \"$@\"; code=$?\nchmod 0755 \"$KV_VOLUME\"\n") + after
                          + QStringLiteral("exit $code\n")};
        } else {
            tracer = {QStringLiteral("unshare"), QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
                      QStringLiteral("mount -t tmpfs -o size=%1 tmpfs \"$KV_VOLUME\" || exit 97\n"
                                     "[ \"$KV_FILL\" = 1 ] && { head -c 1048576 /dev/zero > \"$KV_VOLUME/fill\" 2>/dev/null; true; }\n"
                                     "[ \"$KV_READONLY\" = 1 ] && { mount -o remount,ro \"$KV_VOLUME\" || exit 98; }\n"
                                     "\"$0\" \"$@\"; code=$?\n")
                              .arg(size)
                          + after + QStringLiteral("exit $code\n")};
        }
        extraEnvironment = {{QStringLiteral("KV_VOLUME"), host(volume)},
                            {QStringLiteral("KV_FILL"), fill ? QStringLiteral("1") : QStringLiteral("0")},
                            {QStringLiteral("KV_READONLY"), row.failure == Failure::ReadOnly ? QStringLiteral("1") : QStringLiteral("0")},
                            {QStringLiteral("KV_LISTING"), listing}};
        const int code = run({QStringLiteral("/S")});
        // A log in the temporary folder was on the volume, copied out before it went.
        const QString text = row.place == Place::Temp || row.place == Place::TempToTheBrim ? readText(listing + QStringLiteral(".log")) : runLog();
        const QString errors = readText(errorOutput);
        EXPECT_EQ(code, row.code) << text.toStdString() << errors.toStdString();
        const QStringList log = text.split(QStringLiteral("\r\n"));
        EXPECT_TRUE(log.contains(row.said) || errors.contains(row.said.mid(6))) << text.toStdString() << errors.toStdString();
        // A temporary folder that takes nothing takes no log either.
        if (row.code != 21 && row.code != 22) {
            EXPECT_TRUE(log.contains(QStringLiteral("CompletedWithError=1"))) << text.toStdString();
            EXPECT_TRUE(log.contains(QStringLiteral("ExitCode=") + QString::number(row.code))) << text.toStdString();
        }
        EXPECT_FALSE(text.contains(QLatin1String("Unknown error")) || errors.contains(QLatin1String("Unknown error"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1String("taken back"))) << "no uninstaller ran: " << text.toStdString();
        const QStringList left = readText(listing).split(u'\n', Qt::SkipEmptyParts);
        EXPECT_FALSE(left.contains(QStringLiteral("./big.bin"))) << readText(listing).toStdString();
        for (const QString& file : left)
            EXPECT_FALSE(file.contains(QLatin1String(".kvpart")) || file.contains(QLatin1String(".kvnew"))) << file.toStdString();
        if (row.place == Place::Zip) {
            EXPECT_TRUE(errors.contains(row.said.mid(6))) << "a silent run says it on its error output";
        }
    }
    tracer.clear();
    extraEnvironment.clear();
}

// A desktop shortcut that cannot be written leaves the installation complete and the run ends
// with 0, but a silent run, whose box nobody sees, keeps its log with the step's error and what
// the system said, and says it on its error output: its only record is not lost.
TEST_F(PackageRun, ASilentRunKeepsItsLogWhenTheShortcutCannotBeWritten)
{
    if (!namespacesAvailable())
        GTEST_SKIP() << "no mount or user namespace can be made here";
    set(QStringLiteral("InstallLevel"), QStringLiteral("0"));
    sections += QStringLiteral("[Shortcuts]\r\n0=<Desktop>*?Tool*?<InstallDir>\\readme.txt*?*?*?*?*?*?*?No\r\n");
    const QString desktop = QStringLiteral("C:\\Users\\tester\\Desktop");
    const QString link = desktop + QStringLiteral("\\Tool.lnk");
    enum class Failure { Full, ReadOnly, Denied };
    const struct {
        const char* name;
        Failure failure;
        const char* cause;
    } rows[] = {
        {"full", Failure::Full, "No space left on device"},
        {"read-only", Failure::ReadOnly, "Read-only file system"},
        {"denied", Failure::Denied, "Permission denied"},
    };
    noDisplay = true;
    answerBoxes = false;
    errorOutput = m_dir.path() + QStringLiteral("/errors.txt");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QDir(root()).removeRecursively();
        QDir().mkpath(host(desktop));
        QDir().mkpath(tempFolder());
        QFile::remove(errorOutput);
        if (row.failure == Failure::Denied) {
            tracer = {QStringLiteral("unshare"), QStringLiteral("-U"), QStringLiteral("--map-user=65534"), QStringLiteral("--map-group=65534"),
                      QStringLiteral("sh"), QStringLiteral("-c"),
                      QStringLiteral("chmod 0555 \"$KV_VOLUME\" || exit 97\n\"$0\" \"$@\"; code=$?\nchmod 0755 \"$KV_VOLUME\"\nexit $code\n")};
        } else {
            tracer = {QStringLiteral("unshare"), QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
                      QStringLiteral("mount -t tmpfs -o size=4k tmpfs \"$KV_VOLUME\" || exit 97\n"
                                     "head -c 1048576 /dev/zero > \"$KV_VOLUME/fill\" 2>/dev/null\n"
                                     "[ \"$KV_READONLY\" = 1 ] && { mount -o remount,ro \"$KV_VOLUME\" || exit 98; }\n"
                                     "\"$0\" \"$@\"\n")};
        }
        extraEnvironment = {{QStringLiteral("KV_VOLUME"), host(desktop)},
                            {QStringLiteral("KV_READONLY"), row.failure == Failure::ReadOnly ? QStringLiteral("1") : QStringLiteral("0")}};
        EXPECT_EQ(run({QStringLiteral("/S")}), 0) << runLog().toStdString();
        const QStringList log = runLog().split(QStringLiteral("\r\n"));
        EXPECT_TRUE(log.contains(QStringLiteral("Error creating shortcut: ") + link)) << runLog().toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("Error=") + QLatin1String(row.cause))) << runLog().toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("CompletedWithError=0"))) << runLog().toStdString();
        EXPECT_TRUE(readText(errorOutput).contains(QStringLiteral("Error creating shortcut: ") + link + QStringLiteral(": ") + QLatin1String(row.cause)))
            << readText(errorOutput).toStdString();
        EXPECT_TRUE(QFileInfo::exists(host(QStringLiteral("C:\\Apps\\Tool\\readme.txt"))));
    }
    tracer.clear();
    extraEnvironment.clear();
}

// The first run is another user's, whose lock files the second run's user may not even open:
// a lock file that is there but cannot be opened is a run that holds it, not a volume that
// takes no lock, and the second run is refused as beside any other first run.
TEST_F(PackageRun, ASecondRunIsRefusedWhereItCannotOpenTheFirstRunsLock)
{
    if (!namespacesAvailable())
        GTEST_SKIP() << "no user namespace can be made here";
    set(QStringLiteral("InstallLevel"), QStringLiteral("0"));
    withWaitingCommand();
    QProcess first;
    start(first, {QStringLiteral("/S")});
    ASSERT_TRUE(waitUntilWaiting(first));
    // The first run's locks as another user's with an owner-only mask leaves them; the
    // first run keeps holding them through its open files.
    const QStringList locks = QDir(tempFolder()).entryList({QStringLiteral("QXSETUP-*.lock")}, QDir::Files);
    ASSERT_FALSE(locks.isEmpty());
    for (const QString& lock : locks) {
        const QByteArray path = QFile::encodeName(tempFolder() + u'/' + lock);
        ASSERT_EQ(::chown(path.constData(), 12345, 12345), 0);
        ASSERT_EQ(::chmod(path.constData(), 0600), 0);
    }
    tracer = {QStringLiteral("unshare"), QStringLiteral("-U"), QStringLiteral("--map-user=65534"), QStringLiteral("--map-group=65534")};
    errorOutput = m_dir.path() + QStringLiteral("/second.err");
    EXPECT_EQ(run({QStringLiteral("/S")}, QStringLiteral("setup_Copy.exe")), 30) << readText(errorOutput).toStdString();
    EXPECT_TRUE(readText(errorOutput).contains(QStringLiteral("Another setup of this installation is running."))) << readText(errorOutput).toStdString();
    tracer.clear();
    release();
    EXPECT_EQ(finish(first), 0);
}

// Packages whose three archives (payload, setup data and a "ZIP:" tree) a packager's archiver
// wrote with ZIP64 forced, into a file or a pipe, or Python's zipfile wrote into a stream,
// stored and at the best compression: each installs silently, and the installed files equal
// what was packed, byte for byte, with the owner's execute and write bits.
TEST_F(PackageRun, ArchivesOfThePackagersArchiversInstallAsPacked)
{
    QByteArray table;
    for (quint32 i = 0, x = 7; i < 300000; ++i, x = x * 1103515245u + 12345u)
        table += char(i % 7 == 0 ? x >> 24 : 'a' + i % 23);
    const auto madeOnUnix = [](const char* name, const QByteArray& data, quint32 mode) {
        ZipInput e{QString::fromUtf8(name), data};
        e.versionMadeBy = 0x031E;
        e.attributes = mode << 16;
        return e;
    };
    const std::vector<ZipInput> tree{madeOnUnix("bin/run", "a program without magic", 0100755), madeOnUnix("data/table.bin", table, 0100644),
                                     madeOnUnix("data/readonly.txt", "read only", 0100444), madeOnUnix("leer/", {}, 040755)};
    const std::vector<ZipInput> files{madeOnUnix("0", "a program without magic", 0100755), madeOnUnix("1", table, 0100644),
                                      madeOnUnix("2", "read only", 0100444)};
    set(QStringLiteral("InstallLevel"), QStringLiteral("0"));
    set(QStringLiteral("TotalFiles"), QStringLiteral("4"));
    sections = QStringLiteral("[Files]\r\n0=<InstallDir>\\tool?11\r\n1=<InstallDir>\\table.bin?11\r\n2=<InstallDir>\\readonly.txt?11\r\n"
                              "3=<InstallDir>\\tree.zip?11\r\n"
                              "[Commands]\r\n0=ZIP:<InstallDir>\\tree.zip*?<InstallDir>\\tree*?*?AFTER INSTALLATION*?*?*?NO\r\n");
    const auto expectFile = [&](const QString& windowsPath, const QByteArray& bytes, quint32 mode) {
        const QString path = host(windowsPath);
        EXPECT_EQ(readBytes(path), bytes) << windowsPath.toStdString();
        const QFileDevice::Permissions p = QFile::permissions(path);
        EXPECT_EQ(bool(p & QFileDevice::ExeOwner), bool(mode & 0100)) << windowsPath.toStdString();
        EXPECT_EQ(bool(p & QFileDevice::WriteOwner), bool(mode & 0200)) << windowsPath.toStdString();
    };
    for (const Writer writer : {Writer::InfoZipZip64, Writer::InfoZipZip64Piped, Writer::PythonStreamed}) {
        for (const int level : {0, 9}) {
            SCOPED_TRACE(std::string(WriterName(writer)) + ", level " + std::to_string(level));
            package.archiver = [=](const std::vector<ZipInput>& entries) { return ArchiveWith(writer, entries, level); };
            package.payload = files;
            package.payload.push_back({QStringLiteral("3"), ArchiveWith(writer, tree, level)});
            ASSERT_FALSE(package.payload.back().data.isEmpty());
            QDir(host(QStringLiteral("C:\\Apps"))).removeRecursively();
            EXPECT_EQ(run({QStringLiteral("/S")}), 0) << runLog().toStdString() << boxes().toStdString();
            expectFile(QStringLiteral("C:\\Apps\\Tool\\tool"), "a program without magic", 0755);
            expectFile(QStringLiteral("C:\\Apps\\Tool\\table.bin"), table, 0644);
            expectFile(QStringLiteral("C:\\Apps\\Tool\\readonly.txt"), "read only", 0444);
            expectFile(QStringLiteral("C:\\Apps\\Tool\\tree\\bin\\run"), "a program without magic", 0755);
            expectFile(QStringLiteral("C:\\Apps\\Tool\\tree\\data\\table.bin"), table, 0644);
            expectFile(QStringLiteral("C:\\Apps\\Tool\\tree\\data\\readonly.txt"), "read only", 0444);
            EXPECT_TRUE(QFileInfo(host(QStringLiteral("C:\\Apps\\Tool\\tree\\leer"))).isDir());
        }
    }
}

// A setup-data archive that holds a name twice is refused at the start with exit code 23, and
// the box and the log say that, not that access was denied.
TEST_F(PackageRun, ASetupDataArchiveWithANameTwiceIsRefusedForThat)
{
    package.setupFiles = {{QStringLiteral("Englishqx.lng"), "[Info]\r\nid=1033\r\n"}};
    EXPECT_EQ(run({}), 23);
    EXPECT_TRUE(boxes().startsWith(QStringLiteral("setup_App.exe\tError code: 23\\n\\nUnable to extract files to temporary directory.\\n\\n"
                                                  "the name stands twice in the archive: Englishqx.lng (the setup data of setup_App.exe)")))
        << boxes().toStdString();
    EXPECT_FALSE(boxes().contains(QLatin1String("Access denied"))) << boxes().toStdString();
    EXPECT_FALSE(QFileInfo::exists(temp(0)));
}

// The setup data is placed in its temporary folder as the payload is in the tree, and read by
// name without regard to letter case: a second spelling of its setup file, which the wizard
// and the elevated run could read apart, and a link entry are refused before anything of it
// is written.
TEST_F(PackageRun, ASetupDataArchiveWithASecondSpellingOrALinkIsRefused)
{
    setuptest::ZipInput link{QStringLiteral("logo.bmp"), "qxsetup.ini"};
    link.versionMadeBy = 0x031E;
    link.attributes = 0120777u << 16;
    const struct {
        setuptest::ZipInput entry;
        const char* reason;
    } rows[] = {
        {{QStringLiteral(".//qxsetup.ini"), "[Setup]\r\nAppName=Other\r\n"}, "the name stands twice in the archive: .//qxsetup.ini (as qxsetup.ini)"},
        {{QStringLiteral("QXSETUP.INI"), "[Setup]\r\nAppName=Other\r\n"}, "the name stands twice in the archive: QXSETUP.INI (as qxsetup.ini)"},
        {link, "link entries are not unpacked: logo.bmp"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.reason);
        package.setupFiles = {row.entry};
        EXPECT_EQ(run({}), 23);
        EXPECT_TRUE(boxes().contains(QLatin1String(row.reason) + QStringLiteral(" (the setup data of setup_App.exe)"))) << boxes().toStdString();
        EXPECT_FALSE(QFileInfo::exists(temp(0)));
    }
}

// The setup file of the setup data is found by the name it is placed under, by the run that
// unpacks the setup data (an installation for the current user) and by the elevated part that
// reads it from the package (an installation for all users) alike.
TEST_F(PackageRun, EveryReaderFindsTheSetupFileByItsPlacedName)
{
    for (const char* name : {"./qxsetup.ini", "QXSETUP.INI"}) {
        for (const bool allUsers : {false, true}) {
            SCOPED_TRACE(std::string(name) + (allUsers ? ", all users" : ", current user"));
            package.setupIniName = QLatin1String(name);
            admin = !allUsers;
            set(QStringLiteral("InstallLevel"), allUsers ? QStringLiteral("2") : QStringLiteral("0"));
            QFile::remove(boxLogPath());
            QFile::remove(brokerLogPath());
            QDir(host(QStringLiteral("C:\\Apps"))).removeRecursively();
            EXPECT_EQ(run({QStringLiteral("/S")}), 0) << boxes().toStdString() << runLog().toStdString();
            EXPECT_EQ(readText(host(QStringLiteral("C:\\Apps\\Tool\\readme.txt"))), QStringLiteral("hello from the package"));
            EXPECT_EQ(readText(brokerLogPath()).contains(QStringLiteral("/RAD")), allUsers) << "the elevated part installed";
            EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
            EXPECT_FALSE(QFileInfo::exists(temp(0)));
        }
    }
}

TEST_F(PackageRun, ExtraVarComesFromTheFileName)
{
    set(QStringLiteral("InstallDir"), QStringLiteral("C:\\Apps\\<ExtraVar>"));
    set(QStringLiteral("InstallLevel"), QStringLiteral("0"));
    EXPECT_EQ(run({QStringLiteral("/S")}, QStringLiteral("setup-ABC (2).exe")), 0);
    EXPECT_TRUE(QFileInfo::exists(host(QStringLiteral("C:\\Apps\\ABC\\readme.txt"))));
    // "/X" given on the command line wins.
    EXPECT_EQ(run({QStringLiteral("/S"), QStringLiteral("/X"), QStringLiteral(" Given ")}, QStringLiteral("setup_ABC.exe")), 0);
    EXPECT_TRUE(QFileInfo::exists(host(QStringLiteral("C:\\Apps\\Given\\readme.txt"))));
}

TEST_F(PackageRun, ElevationDemandRestartsThroughTheBrokerWithTheUser)
{
    package.elevationFlag = '1';
    admin = false;
    broker = QStringLiteral("record");
    // The run waits for its elevated copy and ends as that one does (the recording broker
    // ends with 0 without starting it).
    EXPECT_EQ(run({QStringLiteral("/S"), QStringLiteral("/NCS")}), 0);
    const QString path = host(QStringLiteral("C:\\Users\\tester\\Downloads\\setup_App.exe"));
    const QString handOver = host(QStringLiteral("C:\\Users\\tester\\AppData\\Local\\Temp\\qxhandover-"));
    const QStringList asked = readText(brokerLogPath()).split(u'\n');
    ASSERT_EQ(asked.size(), 9) << asked.join(u'|').toStdString();
    EXPECT_EQ(asked.mid(0, 6).join(u'\n'), path + QStringLiteral("\n/S\n/NCS\n/U\ntester\n/HANDOVER"));
    EXPECT_TRUE(asked[6].startsWith(handOver)) << asked[6].toStdString();
    EXPECT_EQ(asked[7], QStringLiteral("end"));
    // The hand-over file the copy never took is gone with the run.
    EXPECT_FALSE(QFileInfo::exists(asked[6]));
    EXPECT_FALSE(QFileInfo::exists(temp(0)));

    // An administrator run, and an Active Setup run, carry on without restarting.
    QFile::remove(brokerLogPath());
    admin = true;
    set(QStringLiteral("InstallLevel"), QStringLiteral("0"));
    EXPECT_EQ(run({QStringLiteral("/S")}), 0);
    EXPECT_TRUE(readText(brokerLogPath()).isEmpty());
}

TEST_F(PackageRun, SilentHandOverRunsTheElevatedChildThroughTheBroker)
{
    admin = false;
    struct Row {
        const char* name;
        const char* broker;
        const char* sections;
        int code;
    };
    const QString files = sections;
    for (const Row r : {Row{"child completes", "grant", "", 0},
                        {"child completes with errors", "grant", "[Others]\r\n0=FONT*?<InstallDir>\\missing.ttf*?NO\r\n", 10},
                        {"elevation refused", "refuse", "", 11}}) {
        SCOPED_TRACE(r.name);
        broker = QLatin1String(r.broker);
        sections = files + QLatin1String(r.sections);
        set(QStringLiteral("SetupParameters"), QStringLiteral("-silentignoreerror"));
        QFile::remove(brokerLogPath());
        QDir(host(QStringLiteral("C:\\Apps"))).removeRecursively();
        EXPECT_EQ(run({QStringLiteral("/S")}), r.code);
        const QStringList asked = readText(brokerLogPath()).split(u'\n');
        ASSERT_GE(asked.size(), 3);
        EXPECT_EQ(asked[1], QStringLiteral("/RAD"));
        EXPECT_EQ(asked[2], QStringLiteral("C:\\Users\\tester\\AppData\\Local\\Temp\\QXTMP0"));
        EXPECT_EQ(QFileInfo::exists(host(QStringLiteral("C:\\Apps\\Tool\\readme.txt"))), r.code != 11);
        EXPECT_FALSE(QFileInfo::exists(temp(0)));
    }
}

// Without the elevation helper nothing can be started with administrator rights: a run
// without a display says on its error output what is missing, keeps it in its log, installs
// nothing and ends with 11, for the hand-over of an all-users install as for a package that
// demands the rights from its start.
TEST_F(PackageRun, AMissingElevationHelperIsNamedOnTheErrorOutput)
{
    admin = false;
    noDisplay = true;
    errorOutput = m_dir.path() + QStringLiteral("/errors.txt");
    // A PATH without any pkexec, the tests' fake included.
    extraEnvironment.push_back({QStringLiteral("PATH"), m_dir.path() + QStringLiteral("/nowhere")});
    for (const char flag : {'0', '1'}) {
        SCOPED_TRACE(flag == '1' ? "demands the rights from its start" : "installs for all users");
        package.elevationFlag = flag;
        QFile::remove(errorOutput);
        EXPECT_EQ(run({QStringLiteral("/S"), QStringLiteral("/L")}), 11);
        const QString errors = readText(errorOutput);
        EXPECT_TRUE(errors.contains(QStringLiteral("The elevation helper pkexec is missing"))) << errors.toStdString();
        EXPECT_TRUE(errors.contains(QStringLiteral("administrator rights could not start"))) << errors.toStdString();
        if (flag == '0') {
            EXPECT_TRUE(runLog().contains(QStringLiteral("Error=The elevation helper pkexec is missing"))) << runLog().toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(host(QStringLiteral("C:\\Apps\\Tool\\readme.txt"))));
        EXPECT_TRUE(readText(brokerLogPath()).isEmpty());
    }
}

// A real broker clears the environment: the child finds the tree, the user's folders and
// the wizard's results through the hand-over, the file named by a wizard variable included.
TEST_F(PackageRun, ElevatedChildWithAClearedEnvironmentInstallsWhatTheWizardChose)
{
    admin = false;
    broker = QStringLiteral("clear");
    set(QStringLiteral("TotalFiles"), QStringLiteral("2"));
    sections = QStringLiteral("[Files]\r\n0=<InstallDir>\\readme.txt?11\r\n1=<InstallDir>\\<MyVar>.txt?11\r\n"
                              "[Variables]\r\n0=<MyVar>*?HKCU\\SOFTWARE\\Nobody\\Name*?*?*?chosen*?DEFAULT\r\n");
    package.payload = {{QStringLiteral("0"), "hello from the package"}, {QStringLiteral("1"), "named by a variable"}};
    EXPECT_EQ(run({QStringLiteral("/S")}), 0) << boxes().toStdString() << runLog().toStdString();
    EXPECT_TRUE(readText(brokerLogPath()).contains(QStringLiteral("/HANDOVER\n")));
    EXPECT_EQ(readText(host(QStringLiteral("C:\\Apps\\Tool\\readme.txt"))), QStringLiteral("hello from the package"));
    EXPECT_EQ(readText(host(QStringLiteral("C:\\Apps\\Tool\\chosen.txt"))), QStringLiteral("named by a variable"));
    EXPECT_FALSE(QFileInfo::exists(host(QStringLiteral("C:\\Apps\\Tool\\.txt"))));
    EXPECT_FALSE(QFileInfo::exists(temp(0)));
    // Nothing landed outside the tree: the default root below the cleared HOME stays unmade.
    EXPECT_FALSE(QFileInfo::exists(m_dir.path() + QStringLiteral("/home/.local/share/korvalinde-setup")));
}

// A whole silent install and its uninstall: nothing is written outside the tree and the
// temporary folders, whichever drive a target names, and the uninstall leaves the tree as it
// was. A link planted in the tree that points outside (at the drive folder, a folder on the
// way, the install folder) ends the run with 9 before anything is written; what lies outside is
// looked at, not just the path strings. The traced half needs strace.
TEST_F(PackageRun, InstallAndUninstallWriteNothingOutsideTheTree)
{
    QFile helper(QStringLiteral(KV_SETUP_HELPER));
    ASSERT_TRUE(helper.open(QIODevice::ReadOnly));
    package.payload = {{QStringLiteral("0"), "on D"}, {QStringLiteral("1"), "on C"}, {QStringLiteral("2"), "no drive"},
                       {QStringLiteral("3"), "relative"}, {QStringLiteral("4"), helper.readAll()}};
    set(QStringLiteral("InstallLevel"), QStringLiteral("0"));
    set(QStringLiteral("InstallDir"), QStringLiteral("D:\\Apps\\Round"));
    set(QStringLiteral("TotalFiles"), QStringLiteral("5"));
    set(QStringLiteral("UninstallIndex"), QStringLiteral("4"));
    set(QStringLiteral("Uninstall"), QStringLiteral("1"));
    set(QStringLiteral("GUID"), QStringLiteral("{KV-ROUND}"));
    sections = QStringLiteral(
        "[Files]\r\n0=<InstallDir>\\data\\d.txt?11\r\n1=C:\\Shared\\Round\\c.txt?11\r\n2=\\etc\\round.txt?11\r\n"
        "3=..\\..\\..\\..\\tmp\\rel.txt?11\r\n4=<InstallDir>\\Uninstall.exe?11\r\n"
        "[Registry]\r\n0=HKCU\\Software\\Round*?Dir*?REG_SZ*?<InstallDir>*?Yes*?Yes*?Default\r\n"
        "[INI]\r\n0=C:\\Round\\round.ini*?Main*?Dir*?<InstallDir>*?*?Yes*?No\r\n"
        "1=C:\\Config\\their.ini*?Main*?Dir*?<InstallDir>*?*?Yes*?No\r\n"
        "[Environments]\r\n0=ROUND_HOME*?<InstallDir>*?OVERWRITE*?Yes*?User\r\n1=THEIR_VAR*?<InstallDir>*?OVERWRITE*?Yes*?User\r\n"
        "[Shortcuts]\r\n0=C:\\Links*?Round*?<InstallDir>\\data\\d.txt*?*?*?*?*?*?*?Yes\r\n"
        "1=D:\\Links*?Round*?<InstallDir>\\data\\d.txt*?*?*?*?*?*?*?Yes\r\n");
    // The tree has what a system has before: the environment key with a value of the user's,
    // and an INI file of someone else's.
    {
        setup::Registry registry(root());
        ASSERT_TRUE(registry.writeValue(QStringLiteral("HKEY_CURRENT_USER\\Environment"), QStringLiteral("THEIR_VAR"),
                                        {setup::Registry::Type::String, QStringLiteral("theirs"), 0}, setup::Registry::View::Bits64));
        QDir().mkpath(host(QStringLiteral("C:\\Config")));
        QFile ini(host(QStringLiteral("C:\\Config\\their.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Main]\r\nOther=1\r\n\r\n");
    }
    // The folders every run finds or leaves: the user's temporary and download folders.
    QDir().mkpath(QFileInfo(temp(0)).absolutePath());
    QDir().mkpath(host(QStringLiteral("C:\\Users\\tester\\Downloads")));

    const QString outsideFolder = m_dir.path() + QStringLiteral("/outside");
    for (const char* linked : {"D", "D/Apps", "D/Apps/Round"}) {
        SCOPED_TRACE(linked);
        QDir().mkpath(outsideFolder);
        const QString link = root() + u'/' + QLatin1String(linked);
        QDir().mkpath(QFileInfo(link).absolutePath());
        ASSERT_TRUE(QFile::link(outsideFolder, link));
        const QStringList before = treeListing(root());
        EXPECT_EQ(run({QStringLiteral("/S")}), 9) << boxes().toStdString();
        EXPECT_EQ(treeListing(outsideFolder), QStringList());
        // The refusal is logged; a run that ends with an error keeps its log.
        EXPECT_TRUE(runLog().contains(QStringLiteral("Error=Target outside the installation's folder tree: D:\\Apps\\Round\\"))) << runLog().toStdString();
        QFile::remove(host(QStringLiteral("C:\\Users\\tester\\AppData\\Local\\Temp\\QXSETUPLOG.TXT")));
        EXPECT_EQ(treeListing(root()), before);
        QFile::remove(link);
        QDir(root() + QStringLiteral("/D")).removeRecursively();
    }

    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace.isEmpty())
        GTEST_SKIP() << "strace is not installed";
    // A container may forbid tracing; then the trace says nothing either way.
    if (QProcess::execute(strace, {QStringLiteral("-qq"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                                   QStringLiteral("/bin/true")}) != 0)
        GTEST_SKIP() << "strace cannot trace here";
    // The drives are there before, as on any system: only what the run makes is taken back.
    QDir().mkpath(root() + QStringLiteral("/D"));
    const QStringList before = treeListing(root());
    const QString traceFile = m_dir.path() + QStringLiteral("/trace.log");
    tracer = {strace, QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-e"), QStringLiteral("trace=%file"),
              QStringLiteral("-o"), traceFile};
    EXPECT_EQ(run({QStringLiteral("/S")}), 0) << boxes().toStdString();

    EXPECT_EQ(readText(host(QStringLiteral("D:\\Apps\\Round\\data\\d.txt"))), QStringLiteral("on D"));
    EXPECT_EQ(readText(host(QStringLiteral("C:\\Shared\\Round\\c.txt"))), QStringLiteral("on C"));
    EXPECT_EQ(readText(host(QStringLiteral("D:\\etc\\round.txt"))), QStringLiteral("no drive"));
    EXPECT_EQ(readText(host(QStringLiteral("D:\\tmp\\rel.txt"))), QStringLiteral("relative"));
    EXPECT_TRUE(QFileInfo::exists(host(QStringLiteral("C:\\Links\\Round.lnk"))));
    EXPECT_TRUE(QFileInfo::exists(host(QStringLiteral("D:\\Links\\Round.lnk"))));
    const QString registry = readText(root() + QStringLiteral("/registry.ini"));
    EXPECT_TRUE(registry.contains(QStringLiteral("Dir=")) && registry.contains(QStringLiteral("ROUND_HOME="))) << registry.toStdString();
    EXPECT_TRUE(readText(host(QStringLiteral("C:\\Round\\round.ini"))).contains(QStringLiteral("Dir=D:\\Apps\\Round")));
    EXPECT_TRUE(readText(host(QStringLiteral("C:\\Config\\their.ini"))).contains(QStringLiteral("Dir=D:\\Apps\\Round")));
    EXPECT_EQ(treeListing(outsideFolder), QStringList());

    // Besides the tree and the temporary folder only the process's own descriptors and the
    // null device are opened for writing.
    const QStringList allowed{root(), m_dir.path() + QStringLiteral("/tmp"), QStringLiteral("/dev/null"), QStringLiteral("/dev/tty"),
                              QStringLiteral("/proc/self/fd")};
    const QStringList installWrites = changedPaths(traceFile);
    // The trace sees the writes: the installed files among them.
    EXPECT_TRUE(installWrites.contains(root() + QStringLiteral("/D/Apps/Round/data/d.txt")));
    EXPECT_TRUE(installWrites.contains(root() + QStringLiteral("/D/etc/round.txt")));
    EXPECT_EQ(outside(installWrites, allowed).join(u'\n').toStdString(), "");

    // The uninstaller of the package takes back everything, under the same watch: the tree is
    // as it was before the install, the user's own INI value and variable included.
    QFile::remove(traceFile);
    ASSERT_GE(uninstall(QStringLiteral("D:\\Apps\\Round\\Uninstall.exe")), 0);
    EXPECT_EQ(treeListing(root()).join(u'\n').toStdString(), before.join(u'\n').toStdString());
    EXPECT_EQ(outside(changedPaths(traceFile), allowed).join(u'\n').toStdString(), "");
}

// The child refuses a hand-over file it cannot trust. It has no display and no tree then, so
// it must not wait on a box: it says why on its error output and ends, and the silent wizard
// run ends as a failed elevation does, leaving no process of the package behind.
TEST_F(PackageRun, ARefusedHandOverEndsTheRunInsteadOfWaiting)
{
    admin = false;
    broker = QStringLiteral("clear");
    errorOutput = m_dir.path() + QStringLiteral("/errors.txt");
    const QString package = host(QStringLiteral("C:\\Users\\tester\\Downloads\\setup_App.exe"));
    for (const char* how : {"group", "link", "foreign"}) {
        SCOPED_TRACE(how);
        spoil = QLatin1String(how);
        QFile::remove(errorOutput);
        EXPECT_EQ(run({QStringLiteral("/S"), QStringLiteral("/L")}), 11);
        EXPECT_TRUE(readText(errorOutput).contains(QStringLiteral("The hand-over file is not the user's own owner-only file"))) << readText(errorOutput).toStdString();
        EXPECT_TRUE(runLog().contains(QStringLiteral("Error=The installation with administrator rights could not start"))) << runLog().toStdString();
        EXPECT_FALSE(QFileInfo::exists(host(QStringLiteral("C:\\Apps\\Tool\\readme.txt"))));
        EXPECT_FALSE(QFileInfo::exists(temp(0)));
        expectNothingLeftRunning(package);
    }
}

// A package that demands administrator rights, started by a user: the copy pkexec starts
// with a cleared environment takes the display, the tree and the user's folders from the
// hand-over and shows the wizard; the user's run ends with the wizard's code (closed on its
// welcome page: 11).
TEST_F(PackageRun, AnAdminOnlyPackageShowsItsWizardToTheUser)
{
    package.elevationFlag = '1';
    admin = false;
    broker = QStringLiteral("clear");
    set(QStringLiteral("InstallLevel"), QStringLiteral("0"));
    EXPECT_EQ(run({}), 11) << boxes().toStdString();
    const QStringList shown = readText(windowLogPath()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(shown.size(), 1) << readText(windowLogPath()).toStdString();
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("FormMain\tTool 1.0 Setup\t"))) << shown[0].toStdString();
    EXPECT_TRUE(QImage(windowLogPath() + QStringLiteral(".png")).size().isValid());
    EXPECT_TRUE(readText(brokerLogPath()).contains(QStringLiteral("/HANDOVER\n")));
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    EXPECT_EQ(leftInTemp(host(QStringLiteral("C:\\Users\\tester\\AppData\\Local\\Temp"))), QStringList());
    QFile::copy(windowLogPath() + QStringLiteral(".png"), QStringLiteral(KV_SCREENSHOT_DIR "/AdminOnlyPackageWizard.png"));
}

// Refused at the start, the elevation is told to the user instead of ending without a word;
// a silent run ends with the same code and shows nothing.
TEST_F(PackageRun, ARefusedElevationAtTheStartIsToldAndEndsWithEleven)
{
    package.elevationFlag = '1';
    admin = false;
    broker = QStringLiteral("refuse");
    const QString package = host(QStringLiteral("C:\\Users\\tester\\Downloads\\setup_App.exe"));
    EXPECT_EQ(run({}), 11);
    EXPECT_EQ(boxes(), QStringLiteral("setup_App.exe\tLog in as administrator.\t16\n"));
    EXPECT_TRUE(readText(windowLogPath()).isEmpty());
    expectNothingLeftRunning(package);
    QFile::remove(boxLogPath());
    EXPECT_EQ(run({QStringLiteral("/S")}), 11);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    expectNothingLeftRunning(package);
    EXPECT_EQ(leftInTemp(host(QStringLiteral("C:\\Users\\tester\\AppData\\Local\\Temp"))), QStringList());
}

// Without a display nobody can answer the input box of a variable: the silent run takes the
// variable's default, says so in its log and ends instead of waiting.
TEST_F(PackageRun, ASilentRunWithoutADisplayNeverWaitsOnAnInputBox)
{
    set(QStringLiteral("InstallLevel"), QStringLiteral("0"));
    set(QStringLiteral("TotalFiles"), QStringLiteral("2"));
    sections = QStringLiteral("[Files]\r\n0=<InstallDir>\\readme.txt?11\r\n1=<InstallDir>\\<Name>.txt?11\r\n"
                              "[Variables]\r\n0=<Name>*?INPUTBOX*?Your name:*?*?guest*?DEFAULT\r\n");
    package.payload = {{QStringLiteral("0"), "hello from the package"}, {QStringLiteral("1"), "named"}};
    noDisplay = true;
    answerBoxes = false;
    timeoutMs = 30000;
    errorOutput = m_dir.path() + QStringLiteral("/errors.txt");
    EXPECT_EQ(run({QStringLiteral("/S"), QStringLiteral("/L")}), 0) << readText(errorOutput).toStdString();
    EXPECT_TRUE(runLog().contains(QStringLiteral("Variable=<Name> keeps its default, nobody can answer the input box: guest\r\n")))
        << runLog().toStdString();
    EXPECT_EQ(readText(host(QStringLiteral("C:\\Apps\\Tool\\guest.txt"))), QStringLiteral("named"));
    EXPECT_TRUE(readText(errorOutput).contains(QStringLiteral("Input box: Your name:"))) << readText(errorOutput).toStdString();
    EXPECT_FALSE(QFileInfo::exists(temp(0)));
}

// The package as a user meets it: shortcuts on the desktop and in the program group, INI
// values, an environment entry; the uninstall leaves the tree as it was before the install,
// the shortcut folders the install had to make included.
TEST_F(PackageRun, UninstallLeavesTheTreeAsItWasShortcutFoldersIncluded)
{
    set(QStringLiteral("InstallLevel"), QStringLiteral("0"));
    set(QStringLiteral("ProgramGroup"), QStringLiteral("Valmerik\\Tool"));
    sections += QStringLiteral(
        "[Shortcuts]\r\n0=<Desktop>*?Tool*?<InstallDir>\\readme.txt*?*?*?*?*?*?*?No\r\n"
        "1=<ProgramGroup>*?Tool*?<InstallDir>\\readme.txt*?*?*?*?*?*?*?No\r\n"
        "[INI]\r\n0=C:\\Users\\tester\\office.ini*?Main*?Dir*?<InstallDir>*?*?Yes*?No\r\n"
        "1=<InstallDir>\\tool.ini*?Main*?Dir*?<InstallDir>*?*?Yes*?No\r\n"
        "[Environments]\r\n0=TOOL_HOME*?<InstallDir>*?OVERWRITE*?Yes*?User\r\n");
    withUninstaller();
    {
        setup::Registry registry(root());
        ASSERT_TRUE(registry.writeValue(QStringLiteral("HKEY_CURRENT_USER\\Environment"), QStringLiteral("THEIR_VAR"),
                                        {setup::Registry::Type::String, QStringLiteral("theirs"), 0}, setup::Registry::View::Bits64));
    }
    QDir().mkpath(QFileInfo(temp(0)).absolutePath());
    QFile ini(host(QStringLiteral("C:\\Users\\tester\\office.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Main]\r\nDrucker=B\xC3\xBCro-Laser\r\n");
    ini.close();
    const QStringList before = treeListing(root());
    EXPECT_EQ(run({QStringLiteral("/S")}), 0) << runLog().toStdString();
    const QString desktop = host(QStringLiteral("C:\\Users\\tester\\Desktop\\Tool.lnk"));
    const QString group = host(QStringLiteral("C:\\Users\\tester\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Valmerik\\Tool\\Tool.lnk"));
    EXPECT_TRUE(QFileInfo::exists(desktop));
    EXPECT_TRUE(QFileInfo::exists(group));
    EXPECT_EQ(uninstall(QStringLiteral("C:\\Apps\\Tool\\Uninstall.exe")), 0);
    EXPECT_EQ(treeListing(root()).join(u'\n').toStdString(), before.join(u'\n').toStdString());
}

// "/ALL" given to an administrator's silent run makes the installation one for all users
// after the program group was first put in the current user's menu: every shortcut, those of
// the program group included, goes to the all-users places, and none to the user's own.
TEST_F(PackageRun, AnAllUsersRunPutsEveryShortcutInTheAllUsersPlaces)
{
    set(QStringLiteral("InstallLevel"), QStringLiteral("0"));
    set(QStringLiteral("ProgramGroup"), QStringLiteral("Valmerik\\Tool"));
    sections += QStringLiteral(
        "[Shortcuts]\r\n0=<Desktop>*?Tool*?<InstallDir>\\readme.txt*?*?*?*?*?*?*?No\r\n"
        "1=<ProgramGroup>*?Tool*?<InstallDir>\\readme.txt*?*?*?*?*?*?*?No\r\n"
        "2=<ProgramsMenu>*?Tool direkt*?<InstallDir>\\readme.txt*?*?*?*?*?*?*?No\r\n");
    admin = true;
    EXPECT_EQ(run({QStringLiteral("/S"), QStringLiteral("/ALL")}), 0) << runLog().toStdString();
    const QString common = QStringLiteral("C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\");
    for (const QString& link : {QStringLiteral("C:\\Users\\Public\\Desktop\\Tool.lnk"), common + QStringLiteral("Valmerik\\Tool\\Tool.lnk"),
                                common + QStringLiteral("Tool direkt.lnk")})
        EXPECT_TRUE(QFileInfo::exists(host(link))) << link.toStdString() << "\n" << treeListing(root()).join(u'\n').toStdString();
    for (const char* own : {"Desktop", "AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Valmerik"})
        EXPECT_FALSE(QFileInfo::exists(host(QStringLiteral("C:\\Users\\tester\\") + QLatin1String(own)))) << own;
}

TEST_F(PackageRun, ElevatedChildWithoutItsFolderEndsWithOne)
{
    QDir().mkpath(temp(3));
    EXPECT_EQ(run({QStringLiteral("/RAD"), QStringLiteral("\"C:\\Users\\tester\\AppData\\Local\\Temp\\QXTMP3\"")}), 1);
    EXPECT_TRUE(boxes().startsWith(QStringLiteral("Setup\tSetupTempDir not found:\\nC:\\Users\\tester\\AppData\\Local\\Temp\\QXTMP3\\n"))) << boxes().toStdString();
    EXPECT_TRUE(QFileInfo::exists(temp(3)));
    EXPECT_FALSE(QFileInfo::exists(host(QStringLiteral("C:\\Users\\tester\\AppData\\Local\\Temp\\QXSETUPLOG.TXT"))));
}

// Without a screen and without the box log nobody could answer the box: the run writes it to
// its error output and still ends with its code.
TEST_F(PackageRun, AHeadlessRunWritesItsBoxAndEnds)
{
    QDir().mkpath(temp(3));
    answerBoxes = false;
    errorOutput = m_dir.path() + QStringLiteral("/errors.txt");
    EXPECT_EQ(run({QStringLiteral("/RAD"), QStringLiteral("\"C:\\Users\\tester\\AppData\\Local\\Temp\\QXTMP3\"")}), 1);
    EXPECT_TRUE(readText(errorOutput).contains(QStringLiteral("Setup\tSetupTempDir not found:\\nC:\\Users\\tester\\AppData\\Local\\Temp\\QXTMP3")))
        << readText(errorOutput).toStdString();
}

// INI files the user already had, one in code page 1252 and one in UTF-8, neither with a
// byte-order mark: the package's key is added, every other byte stays (comments, spacing,
// line ends, the umlauts of keys the package never names), through an update too, and the
// uninstall gives back the file as it was.
TEST_F(PackageRun, IniFilesOfTheUserKeepWhatTheyHeld)
{
    set(QStringLiteral("InstallLevel"), QStringLiteral("0"));
    set(QStringLiteral("IfInstalled"), QStringLiteral("2"));
    sections += QStringLiteral("[INI]\r\n0=C:\\Users\\tester\\office.ini*?Main*?Dir*?<InstallDir>*?*?Yes*?No\r\n"
                               "1=C:\\Users\\tester\\office-utf8.ini*?Main*?Dir*?<InstallDir>*?*?Yes*?No\r\n");
    withUninstaller();
    struct File {
        QString path;
        QByteArray before;
        QByteArray installed;
    };
    const std::vector<File> files{
        {host(QStringLiteral("C:\\Users\\tester\\office.ini")),
         "; B\xFCro\r\n[Main]\r\nDrucker=B\xFCro-Laser\r\n  Farbe = gr\xFCn\r\n\r\n[Andere]\r\nX=\x80 5\r\n",
         "; B\xFCro\r\n[Main]\r\nDrucker=B\xFCro-Laser\r\n  Farbe = gr\xFCn\r\nDir=C:\\Apps\\Tool\r\n\r\n[Andere]\r\nX=\x80 5\r\n"},
        {host(QStringLiteral("C:\\Users\\tester\\office-utf8.ini")),
         "[Main]\nDrucker=B\xC3\xBCro-Laser\n; gr\xC3\xBCn\n[Andere]\nX=\xE2\x82\xAC 5",
         "[Main]\nDrucker=B\xC3\xBCro-Laser\n; gr\xC3\xBCn\nDir=C:\\Apps\\Tool\n[Andere]\nX=\xE2\x82\xAC 5"},
    };
    QDir().mkpath(host(QStringLiteral("C:\\Users\\tester")));
    for (const File& f : files) {
        QFile out(f.path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(f.before);
    }
    for (const char* step : {"install", "update"}) {
        SCOPED_TRACE(step);
        EXPECT_EQ(run({QStringLiteral("/S")}), 0) << runLog().toStdString();
        for (const File& f : files)
            EXPECT_EQ(readBytes(f.path), f.installed) << f.path.toStdString();
    }
    EXPECT_EQ(uninstall(QStringLiteral("C:\\Apps\\Tool\\Uninstall.exe")), 0);
    for (const File& f : files)
        EXPECT_EQ(readBytes(f.path), f.before) << f.path.toStdString();
}

// A value the file's code page has no byte for is not written: the file stays as it was and
// the run says so instead of changing the file's encoding.
TEST_F(PackageRun, IniValueTheFileCannotHoldIsAFailure)
{
    set(QStringLiteral("InstallLevel"), QStringLiteral("0"));
    sections += QStringLiteral("[INI]\r\n0=C:\\Users\\tester\\office.ini*?Main*?Name*?\u0141\u00F3d\u017A*?*?Yes*?No\r\n");
    QDir().mkpath(host(QStringLiteral("C:\\Users\\tester")));
    const QByteArray before = "[Main]\r\nDrucker=B\xFCro-Laser\r\n";
    {
        QFile out(host(QStringLiteral("C:\\Users\\tester\\office.ini")));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(before);
    }
    set(QStringLiteral("SetupParameters"), QStringLiteral("-silentignoreerror"));
    EXPECT_EQ(run({QStringLiteral("/S"), QStringLiteral("/L")}), 10);
    EXPECT_EQ(readBytes(host(QStringLiteral("C:\\Users\\tester\\office.ini"))), before);
    EXPECT_TRUE(runLog().contains(QStringLiteral("Error writing INI file (the value cannot be written in the file's encoding): "
                                                 "C:\\Users\\tester\\office.ini . Key=Name")))
        << runLog().toStdString();
}

TEST_F(PackageRun, WithheldLanguageEndsWithACodeAndALogLine)
{
    package.englishLanguage = StandardEnglishLanguage().replace(QStringLiteral("id=1033"), QStringLiteral("id=1058"));
    set(QStringLiteral("InstallLevel"), QStringLiteral("0"));
    EXPECT_EQ(run({QStringLiteral("/S"), QStringLiteral("/L")}), 4);
    EXPECT_TRUE(runLog().contains(QStringLiteral("Halt=4-Language English is withheld by the package"))) << runLog().toStdString();
    EXPECT_FALSE(QFileInfo::exists(host(QStringLiteral("C:\\Apps\\Tool\\readme.txt"))));
}

} // namespace
