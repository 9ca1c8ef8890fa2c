#include "ScriptedBoxes.h"
#include "SetupFixture.h"
#include "ZipWriter.h"

#include "DataFile.h"
#include "Install.h"
#include "SetupDialogs.h"
#include "SetupState.h"
#include "UninstallData.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace setup;

namespace {

class RecordingInstallView : public IInstallView {
public:
    void hideStartControls() override { titles << QStringLiteral("(hidden)"); }
    void setTitle(const QString& text) override
    {
        if (titles.isEmpty() || titles.last() != text)
            titles << text;
    }
    void setDescription(const QString& text) override { description = text; }
    void setProgress(int percent) override
    {
        progress.push_back(percent);
        if (onProgress)
            onProgress(percent);
    }
    void processEvents() override {}
    void beep() override { ++beeps; }
    QStringList titles;
    QString description;
    std::vector<int> progress;
    std::function<void(int)> onProgress;
    int beeps = 0;
};

// The overwrite question answers from a script.
class ScriptedOverwrite {
public:
    explicit ScriptedOverwrite(std::vector<OverwriteAnswer> answers) : m_answers(std::move(answers))
    {
        DialogPresenter p = SetupDialogs();
        p.overwrite = [this](const QString& text) {
            asked << text;
            if (m_next >= m_answers.size()) {
                ADD_FAILURE() << "unexpected overwrite question " << text.toStdString();
                return OverwriteAnswer::No;
            }
            return m_answers[m_next++];
        };
        m_before = SetDialogPresenter(std::move(p));
    }
    ~ScriptedOverwrite() { SetDialogPresenter(std::move(m_before)); }
    QStringList asked;

private:
    std::vector<OverwriteAnswer> m_answers;
    size_t m_next = 0;
    DialogPresenter m_before;
};

// A file tree below a folder: relative path → content and modification time; folders too.
using Snapshot = QMap<QString, QString>;
Snapshot snapshotOf(const QString& folder)
{
    Snapshot shot;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        QString value = QStringLiteral("folder");
        if (info.isFile()) {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            value = QString::fromLatin1(f.readAll().toHex()) + u'@' + info.lastModified().toString(Qt::ISODateWithMs);
        }
        shot.insert(path.mid(folder.size()), value);
    }
    return shot;
}

QByteArray versioned(quint16 major, quint16 minor)
{
    QByteArray b("MZ....");
    b += QByteArray("\xBD\x04\xEF\xFE", 4);
    const auto le32 = [&](quint32 v) {
        for (int i = 0; i < 4; ++i)
            b += char((v >> (8 * i)) & 0xFF);
    };
    le32(0x00010000);
    le32(quint32(major) << 16 | minor);
    le32(0);
    return b;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class InstallTest : public setuptest::SetupFixture {
protected:
    InstallTest() : m_rootEnv(PathMap::kRootVariable, m_root.path().toLocal8Bit())
    {
        state.SetupExe = QStringLiteral("C:\\Temp\\setup.exe");
        state.SetupTempDir = QStringLiteral("C:\\Temp\\QXTMP1");
        QDir().mkpath(host(state.SetupTempDir));
        state.InstallDir = QStringLiteral("C:\\Program Files\\Korvalinde\\");
        state.AppNameVersion = QStringLiteral("Korvalinde 2.0");
        state.AllUsers = false;
        for (const auto& [key, value] : {std::pair{"AppName", "Korvalinde"}, {"AppVersion", "2.0.1"}, {"GUID", "{KV-7}"},
                                         {"Uninstall", "1"}, {"ShowAddRemove", "1"}, {"Publisher", "Valmerik"}})
            setSetup(key, QLatin1String(value));
        QDir().mkpath(host(QStringLiteral("C:\\Program Files")));
    }
    void setSetup(const char* key, const QString& value) { state.SetupData.writeString(QStringLiteral("Setup"), QLatin1String(key), value); }
    // Files entry i: raw target, mode and flag, and the packaged bytes.
    void addFile(const QString& target, const char* modeAndFlag, const QByteArray& data, quint16 dosDate = 0x5A21)
    {
        const int i = int(m_entries.size());
        state.SetupData.writeString(QStringLiteral("Files"), QString::number(i), target + u'?' + QLatin1String(modeAndFlag));
        m_entries.push_back({QString::number(i), data, true, 0x6000, dosDate});
    }
    void addUninstaller()
    {
        QFile helper(QStringLiteral(KV_SETUP_HELPER));
        EXPECT_TRUE(helper.open(QIODevice::ReadOnly));
        addFile(QStringLiteral("<InstallDir>\\Uninstall.exe"), "11", helper.readAll());
        setSetup("UninstallIndex", QString::number(m_entries.size() - 1));
    }
    // The setup program: engine bytes, the payload archive, and the setup data archive after it.
    void buildSetupProgram()
    {
        setSetup("TotalFiles", QString::number(m_entries.size()));
        const QByteArray payload = m_rawPayload.isNull() ? setuptest::WriteZip(m_entries) : m_rawPayload;
        const QByteArray engine(5000, 'E');
        state.EngineSize = quint32(engine.size());
        state.QXDataFileSize = quint32(payload.size());
        writeFile(state.SetupExe, engine + payload + setuptest::WriteZip({{QStringLiteral("setup.ini"), "[Setup]"}}));
        m_payloadSize = payload.size();
    }
    QString installed(const QString& relative) const { return host(QStringLiteral("C:\\Program Files\\Korvalinde\\") + relative); }

    setuptest::ScopedEnv m_rootEnv;
    std::vector<setuptest::ZipInput> m_entries;
    QByteArray m_rawPayload{}; // the payload archive as given, instead of one of m_entries
    qint64 m_payloadSize = 0;
    RecordingInstallView view;
};

TEST(InstallProgress, SharesRoundHalvesToEven)
{
    struct Row {
        qint64 done, total;
        int span, expected;
    };
    for (const Row r : {Row{0, 10, 30, 0}, {1, 4, 2, 0}, {3, 4, 2, 2}, {5, 4, 2, 2}, {1, 12, 30, 2}, {5, 12, 30, 12},
                        {7, 12, 30, 18}, {10, 10, 30, 30}, {3, 0, 30, 0}, {4096, 8192, 70, 35}}) {
        EXPECT_EQ(ProgressShare(r.done, r.total, r.span), r.expected) << r.done << "/" << r.total << "*" << r.span;
    }
}

TEST_F(InstallTest, WholeInstallationIsTakenBackByTheUninstaller)
{
    writeFile(QStringLiteral("C:\\Program Files\\Korvalinde\\shared\\other.txt"), "theirs");
    const Snapshot before = snapshotOf(host(QStringLiteral("C:\\")));
    addFile(QStringLiteral("<InstallDir>\\bin\\tool.exe"), "11", versioned(2, 0), 0x5A21);
    addFile(QStringLiteral("<InstallDir>\\bin\\run.sh"), "11", "#!/bin/sh\necho hi\n", 0x5A42);
    addFile(QStringLiteral("<InstallDir>\\data\\empty\\"), "11", {});
    addFile(QStringLiteral("<InstallDir>\\shared\\notes.txt"), "11", QByteArray(9000, 'n'));
    addFile(QStringLiteral("<InstallDir>\\kept.txt"), "10", "stays after uninstall");
    addUninstaller();
    buildSetupProgram();

    PerformInstall(state, view);

    EXPECT_TRUE(state.InstallFinished);
    EXPECT_FALSE(state.InstallRunning);
    EXPECT_FALSE(state.ErrorInstall);
    EXPECT_EQ(state.InstallDir, QStringLiteral("C:\\Program Files\\Korvalinde"));
    // Exactly the payload was copied, not the setup data archive behind it.
    EXPECT_EQ(QFileInfo(host(QStringLiteral("C:\\Temp\\QXTMP1\\qxdatafile.zip"))).size(), m_payloadSize);
    EXPECT_EQ(readAll(installed(QStringLiteral("bin\\tool.exe"))), versioned(2, 0));
    EXPECT_EQ(readAll(installed(QStringLiteral("shared\\notes.txt"))), QByteArray(9000, 'n'));
    EXPECT_EQ(QFileInfo(installed(QStringLiteral("bin\\tool.exe"))).lastModified(), QDateTime(QDate(2025, 1, 1), QTime(12, 0), Qt::LocalTime));
    EXPECT_EQ(QFileInfo(installed(QStringLiteral("bin\\run.sh"))).lastModified(), QDateTime(QDate(2025, 2, 2), QTime(12, 0), Qt::LocalTime));
    EXPECT_TRUE(QFileInfo(installed(QStringLiteral("bin\\run.sh"))).isExecutable());
    EXPECT_TRUE(QFileInfo(installed(QStringLiteral("Uninstall.exe"))).isExecutable());
    EXPECT_FALSE(QFileInfo(installed(QStringLiteral("shared\\notes.txt"))).isExecutable());
    EXPECT_TRUE(QFileInfo(installed(QStringLiteral("data\\empty"))).isDir());

    // The bar: 0, the copy up to 30, the files up to 100; each value painted once.
    ASSERT_FALSE(view.progress.empty());
    EXPECT_EQ(view.progress.front(), 0);
    EXPECT_EQ(view.progress.back(), 100);
    EXPECT_NE(std::find(view.progress.begin(), view.progress.end(), 30), view.progress.end());
    EXPECT_TRUE(std::is_sorted(view.progress.begin(), view.progress.end()));
    EXPECT_EQ(std::adjacent_find(view.progress.begin(), view.progress.end()), view.progress.end());
    EXPECT_EQ(view.titles, (QStringList{"(hidden)", "Preparing...", "Extracting files...", "Copying files...", "Finishing setup...",
                                         "Creating associations...", "Finishing setup..."}));
    EXPECT_EQ(view.description, QStringLiteral("Please wait..."));
    // Packages of fewer than 50 files pause 100 ms after each written file.
    EXPECT_EQ(std::count(sleeps.begin(), sleeps.end(), 100), 5);

    const QString stored = installed(QStringLiteral("Uninstall.ini"));
    const QString date = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    EXPECT_EQ(QString::fromUtf8(readAll(stored)).toStdString(),
              QStringLiteral("[General]\r\nAppName=Korvalinde\r\nAppEdition=\r\nAppVersion=2.0.1\r\nGUID={KV-7}\r\nAllUsers=0\r\nAdmin=0\r\n"
                             "x64=1\r\nInstallDir=C:\\Program Files\\Korvalinde\r\nSilentMode=0\r\nUninstallFull=0\r\nUninstallRestart=0\r\n"
                             "UninstallSettingsCommand=\r\nUninstallURL=\r\nCloseMainExe=0\r\n\r\n[Messages]\r\n0=\r\n1=\r\n2=\r\n3=\r\n4=\r\n5=\r\n"
                             "6=\r\n7=\r\n8=\r\n9=\r\n10=\r\n\r\n[Folders]\r\n"
                             "0=C:\\Program Files\\Korvalinde\\bin\r\n1=C:\\Program Files\\Korvalinde\\data\r\n"
                             "2=C:\\Program Files\\Korvalinde\\data\\empty\r\n\r\n"
                             "[Files]\r\n0=C:\\Program Files\\Korvalinde\\bin\\tool.exe\r\n1=C:\\Program Files\\Korvalinde\\bin\\run.sh\r\n"
                             "2=C:\\Program Files\\Korvalinde\\shared\\notes.txt\r\n3=C:\\Program Files\\Korvalinde\\Uninstall.exe\r\n"
                             "4=C:\\Program Files\\Korvalinde\\Uninstall.ini\r\n\r\n[RegistryKeys]\r\n"
                             "0=DHKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{KV-7}\r\n\r\n")
                  .toStdString());

    const QString key = QStringLiteral("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{KV-7}");
    Registry& registry = state.Platform.registry;
    const auto text = [&](const char* name) {
        const auto v = registry.readValue(key, QLatin1String(name), Registry::View::Bits64);
        return v && v->type == Registry::Type::String ? v->text : QStringLiteral("<not a text>");
    };
    const auto number = [&](const char* name) {
        const auto v = registry.readValue(key, QLatin1String(name), Registry::View::Bits64);
        return v && v->type == Registry::Type::Dword ? qint64(v->number) : -1;
    };
    EXPECT_EQ(text("DisplayName"), QStringLiteral("Korvalinde"));
    EXPECT_EQ(text("DisplayVersion"), QStringLiteral("2.0.1"));
    EXPECT_EQ(number("VersionMajor"), 2);
    EXPECT_EQ(number("VersionMinor"), 0);
    EXPECT_EQ(text("InstallLocation"), QStringLiteral("C:\\Program Files\\Korvalinde"));
    EXPECT_EQ(text("UninstallString"), QStringLiteral("C:\\Program Files\\Korvalinde\\Uninstall.exe"));
    EXPECT_EQ(text("InstallDate"), date);
    EXPECT_EQ(text("Publisher"), QStringLiteral("Valmerik"));
    EXPECT_EQ(number("EstimatedSize"), 0);
    EXPECT_EQ(number("NoModify"), 1);
    EXPECT_EQ(number("NoRepair"), 1);
    EXPECT_EQ(number("NoRemove"), 0);
    EXPECT_FALSE(registry.readValue(key, QStringLiteral("DisplayIcon"), Registry::View::Bits64));

    QProcess uninstaller;
    uninstaller.start(installed(QStringLiteral("Uninstall.exe")), {});
    ASSERT_TRUE(uninstaller.waitForFinished(30000));
    Snapshot after = snapshotOf(host(QStringLiteral("C:\\")));
    // The flag 0 file stays, and the setup's own temporary folder is not the product's.
    EXPECT_TRUE(after.remove(QStringLiteral("/Program Files/Korvalinde/kept.txt")));
    for (auto it = after.begin(); it != after.end();)
        it = it.key().startsWith(QStringLiteral("/Temp")) ? after.erase(it) : std::next(it);
    Snapshot expected = before;
    for (auto it = expected.begin(); it != expected.end();)
        it = it.key().startsWith(QStringLiteral("/Temp")) ? expected.erase(it) : std::next(it);
    EXPECT_EQ(after, expected);
}

// Every target lies below the root: another drive is a folder of the tree made from its own
// root, a target without a drive lies on the install's drive, a relative one below its folder.
TEST_F(InstallTest, TargetsOnAnotherDriveAndWithoutADriveStayBelowTheRoot)
{
    state.InstallDir = QStringLiteral("D:\\Apps\\Demo");
    addFile(QStringLiteral("<InstallDir>\\a.txt"), "11", "a");
    addFile(QStringLiteral("\\tmp\\x.txt"), "11", "x");
    addFile(QStringLiteral("rel\\y.txt"), "11", "y");
    addFile(QStringLiteral("..\\..\\..\\..\\etc\\z.txt"), "11", "z");
    buildSetupProgram();
    PerformInstall(state, view);
    EXPECT_FALSE(state.ErrorInstall);
    EXPECT_EQ(readAll(host(QStringLiteral("D:\\Apps\\Demo\\a.txt"))), "a");
    EXPECT_EQ(readAll(m_root.path() + QStringLiteral("/D/tmp/x.txt")), "x");
    EXPECT_EQ(readAll(m_root.path() + QStringLiteral("/D/Apps/Demo/rel/y.txt")), "y");
    EXPECT_EQ(readAll(m_root.path() + QStringLiteral("/D/etc/z.txt")), "z");
    const QString record = QString::fromUtf8(readAll(host(QStringLiteral("D:\\Apps\\Demo\\Uninstall.ini"))));
    EXPECT_TRUE(record.contains(QStringLiteral("=D:\\Apps\\Demo\r\n"))) << record.toStdString();
    EXPECT_FALSE(record.contains(QStringLiteral("=D:\r\n"))) << record.toStdString();
}

TEST_F(InstallTest, ATargetWithNoPlaceInTheTreeEndsTheRunBeforeAnythingIsWritten)
{
    state.SilentMode = true;
    addFile(QStringLiteral("<InstallDir>\\first.txt"), "11", "first");
    addFile(QStringLiteral("<InstallDir>\\second.txt:hidden"), "11", "second");
    addUninstaller();
    buildSetupProgram();
    const Snapshot before = snapshotOf(host(QStringLiteral("C:\\Program Files")));
    EXPECT_EXIT(PerformInstall(state, view), ::testing::ExitedWithCode(9), "");
    EXPECT_EQ(snapshotOf(host(QStringLiteral("C:\\Program Files"))), before);
    EXPECT_TRUE(helperLog().isEmpty());
    // With a window the user is told which target it was.
    state.SilentMode = false;
    QDir().mkpath(host(state.SetupTempDir));
    EXPECT_EXIT(
        {
            setuptest::ScriptedBoxes boxes;
            boxes.expect(QStringLiteral("second.txt:hidden"), IDOK);
            PerformInstall(state, view);
        },
        ::testing::ExitedWithCode(9), "");
    EXPECT_EQ(snapshotOf(host(QStringLiteral("C:\\Program Files"))), before);
}

// Each target is resolved once to its full path: the folders made for it, its record and
// its place agree, so the uninstaller finds every file and every folder the run made, and no
// stray folder is made from the first characters of a path without a drive.
TEST_F(InstallTest, EveryTargetIsResolvedOnceAndTakenBackByTheUninstaller)
{
    state.InstallDir = QStringLiteral("C:\\AccTest\\Demo");
    const Snapshot before = snapshotOf(host(QStringLiteral("C:\\")));
    addFile(QStringLiteral("first.txt"), "11", "bare");
    addFile(QStringLiteral("\\tmp\\x.txt"), "11", "no drive");
    addFile(QStringLiteral("sub\\deeper\\y.txt"), "11", "relative");
    addFile(QStringLiteral("C:\\AccTest\\Demo\\..\\..\\..\\up.txt"), "11", "climbs");
    addFile(QStringLiteral("C:\\AccTest\\Demo/fwd/fwd2.txt"), "11", "slashes");
    addFile(QStringLiteral("<InstallDir>/made/"), "11", {});
    addUninstaller();
    buildSetupProgram();
    PerformInstall(state, view);
    EXPECT_FALSE(state.ErrorInstall);
    EXPECT_EQ(readAll(host(QStringLiteral("C:\\AccTest\\Demo\\first.txt"))), "bare");
    EXPECT_EQ(readAll(m_root.path() + QStringLiteral("/C/tmp/x.txt")), "no drive");
    EXPECT_EQ(readAll(m_root.path() + QStringLiteral("/C/AccTest/Demo/sub/deeper/y.txt")), "relative");
    EXPECT_EQ(readAll(m_root.path() + QStringLiteral("/C/up.txt")), "climbs");
    EXPECT_EQ(readAll(m_root.path() + QStringLiteral("/C/AccTest/Demo/fwd/fwd2.txt")), "slashes");
    EXPECT_TRUE(QFileInfo(m_root.path() + QStringLiteral("/C/AccTest/Demo/made")).isDir());
    EXPECT_FALSE(QFileInfo::exists(m_root.path() + QStringLiteral("/C/tm")));
    EXPECT_EQ(uninstallRecords("Files"),
              (QStringList{"C:\\AccTest\\Demo\\first.txt", "C:\\tmp\\x.txt", "C:\\AccTest\\Demo\\sub\\deeper\\y.txt", "C:\\up.txt",
                           "C:\\AccTest\\Demo\\fwd\\fwd2.txt", "C:\\AccTest\\Demo\\Uninstall.exe", "C:\\AccTest\\Demo\\Uninstall.ini"}));
    EXPECT_EQ(uninstallRecords("Folders"),
              (QStringList{"C:\\AccTest", "C:\\AccTest\\Demo", "C:\\tmp", "C:\\AccTest\\Demo\\sub", "C:\\AccTest\\Demo\\sub\\deeper",
                           "C:\\AccTest\\Demo\\fwd", "C:\\AccTest\\Demo\\made"}));

    QProcess uninstaller;
    uninstaller.start(host(QStringLiteral("C:\\AccTest\\Demo\\Uninstall.exe")), {});
    ASSERT_TRUE(uninstaller.waitForFinished(30000));
    Snapshot after = snapshotOf(host(QStringLiteral("C:\\")));
    Snapshot expected = before;
    for (Snapshot* shot : {&after, &expected})
        for (auto it = shot->begin(); it != shot->end();)
            it = it.key().startsWith(QStringLiteral("/Temp")) ? shot->erase(it) : std::next(it);
    EXPECT_EQ(after, expected);
}

// A link inside the tree must not lead the install out of it: a linked drive folder, a linked
// folder on the way, the install folder or a folder below it as a link pointing elsewhere is
// refused like a target with no place, before anything is written, and nothing appears where
// the link points.
TEST_F(InstallTest, ALinkLeadingOutOfTheTreeIsRefusedBeforeAnythingIsWritten)
{
    QTemporaryDir elsewhere;
    state.SilentMode = true;
    state.Arguments = QStringList{state.SetupExe, QStringLiteral("/L")};
    state.InstallDir = QStringLiteral("D:\\AccTest\\Demo");
    addFile(QStringLiteral("<InstallDir>\\first.txt"), "11", "first");
    addFile(QStringLiteral("<InstallDir>\\docs\\r.txt"), "11", "r");
    addUninstaller();
    buildSetupProgram();
    const QString log = host(QStringLiteral("C:\\Users\\tester\\AppData\\Local\\Temp\\QXSETUPLOG.TXT"));
    for (const char* linked : {"D", "D/AccTest", "D/AccTest/Demo", "D/AccTest/Demo/docs"}) {
        SCOPED_TRACE(linked);
        QDir(m_root.path() + QStringLiteral("/D")).removeRecursively();
        QFile::remove(m_root.path() + QStringLiteral("/D"));
        const QString link = m_root.path() + u'/' + QLatin1String(linked);
        QDir().mkpath(QFileInfo(link).absolutePath());
        ASSERT_TRUE(QFile::link(elsewhere.path(), link));
        QDir().mkpath(host(state.SetupTempDir));
        Snapshot before = snapshotOf(m_root.path());
        EXPECT_EXIT(PerformInstall(state, view), ::testing::ExitedWithCode(9), "");
        EXPECT_TRUE(QDir(elsewhere.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
        Snapshot after = snapshotOf(m_root.path());
        for (Snapshot* shot : {&after, &before})
            for (auto it = shot->begin(); it != shot->end();)
                it = it.key().startsWith(QStringLiteral("/C/")) || it.key() == QStringLiteral("/helper.log") ? shot->erase(it) : std::next(it);
        EXPECT_EQ(after, before);
        EXPECT_TRUE(readAll(log).contains("Error=Target outside the installation's folder tree: D:\\AccTest\\Demo\\")) << readAll(log).constData();
        EXPECT_TRUE(helperLog().isEmpty());
    }
}

TEST_F(InstallTest, OverwriteModes)
{
    struct Row {
        const char* name;
        const char* modeAndFlag;
        QByteArray packaged;
        QByteArray existing;
        bool replaced;
        bool backup;
    };
    const QByteArray older = versioned(1, 0);
    const QByteArray newer = versioned(1, 2);
    // The packaged entries are dated 2025-01-01; the unversioned old files get their own times below.
    const Row rows[] = {
        {"ask-yes.txt", "01", "new", "old", true, true},
        {"ask-no.txt", "01", "new", "old", false, false},
        {"ask-yes-all.txt", "01", "new", "old", true, true},
        {"ask-after-yes-all.txt", "01", "new", "old", true, true},
        {"one.txt", "11", "new", "old", true, true},
        {"letter.txt", "x1", "new", "old", true, true},
        {"v-newer.dll", "21", newer, older, true, true},
        {"v-older.dll", "21", older, newer, false, false},
        {"t-newer.txt", "21", "new", "old-1999", true, true},
        {"t-older.txt", "21", "new", "old-2030", false, false},
        {"keep.txt", "31", "new", "old", false, false},
        {"four.txt", "41", "new", "old", true, false},
        {"nine.txt", "91", "new", "old", true, false},
        {"fresh.txt", "31", "new", "", true, false},
    };
    for (const Row& row : rows) {
        addFile(QStringLiteral("<InstallDir>\\") + QLatin1String(row.name), row.modeAndFlag, row.packaged);
        if (row.existing.isEmpty())
            continue;
        writeFile(state.InstallDir + QLatin1String(row.name), row.existing);
        const int year = row.existing.endsWith("1999") ? 1999 : row.existing.endsWith("2030") ? 2030 : 2024;
        QFile f(installed(QLatin1String(row.name)));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(QDateTime(QDate(year, 6, 1), QTime(0, 0)), QFileDevice::FileModificationTime);
    }
    state.SetupData.writeString(QStringLiteral("Setup"), QStringLiteral("SetupParameters"), QStringLiteral("-backupfiles"));
    buildSetupProgram();
    ScriptedOverwrite answers({OverwriteAnswer::Yes, OverwriteAnswer::No, OverwriteAnswer::YesToAll});
    PerformInstall(state, view);
    EXPECT_EQ(answers.asked.size(), 3);
    ASSERT_FALSE(answers.asked.isEmpty());
    EXPECT_EQ(answers.asked[0], QStringLiteral("File \"C:\\Program Files\\Korvalinde\\ask-yes.txt\" already exists.\r\n\r\nWould you like to overwrite it?"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(readAll(installed(QLatin1String(row.name))), row.replaced ? row.packaged : row.existing);
        EXPECT_EQ(QFileInfo::exists(host(QStringLiteral("C:\\Temp\\QXTMP1\\") + QLatin1String(row.name) + QStringLiteral("qxbackup"))), row.backup);
        // Files kept are never listed for removal.
        EXPECT_EQ(state.UninstallData.text().contains(QLatin1String(row.name)), row.replaced);
    }
    // The comparison copies of mode 2 are gone again.
    for (int i = 0; i < int(std::size(rows)); ++i)
        EXPECT_FALSE(QFileInfo::exists(host(QStringLiteral("C:\\Temp\\QXTMP1\\") + QString::number(i))));

    // A silent run overwrites a mode-0 file without asking, and after "No to all" nothing asks again.
    for (bool silent : {true, false}) {
        SCOPED_TRACE(silent);
        writeFile(state.InstallDir + QStringLiteral("\\ask-yes.txt"), "old");
        writeFile(state.InstallDir + QStringLiteral("\\ask-no.txt"), "old");
        state.SilentMode = silent;
        state.InstallFinished = false;
        ScriptedOverwrite again(silent ? std::vector<OverwriteAnswer>{} : std::vector<OverwriteAnswer>{OverwriteAnswer::NoToAll});
        PerformInstall(state, view);
        EXPECT_EQ(readAll(installed(QStringLiteral("ask-no.txt"))), silent ? QByteArray("new") : QByteArray("old"));
        EXPECT_EQ(again.asked.size(), silent ? 0 : 1);
    }
}

TEST_F(InstallTest, AFailedWriteKeepsTheOldFile)
{
    writeFile(state.InstallDir + QStringLiteral("locked.txt"), "old");
    addFile(QStringLiteral("<InstallDir>\\locked.txt"), "11", "new");
    addFile(QStringLiteral("<InstallDir>\\after.txt"), "11", "after");
    buildSetupProgram();
    const QString locked = QStringLiteral("C:\\Program Files\\Korvalinde\\locked.txt");
    int faults = 0;
    state.Platform.paths.setFaultHook([&](const QString& path) { return path == locked && faults++ < 2; });
    setuptest::ScriptedBoxes boxes;
    boxes.expect(QStringLiteral("Error creating file:"), IDRETRY).expect(QStringLiteral("open in another program"), IDIGNORE);
    PerformInstall(state, view);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_TRUE(boxes.shown()[0].text.contains(QStringLiteral("\r\n\r\ncannot write the file"))) << boxes.shown()[0].text.toStdString();
    EXPECT_EQ(readAll(installed(QStringLiteral("locked.txt"))), "old");
    EXPECT_EQ(readAll(installed(QStringLiteral("after.txt"))), "after");
    EXPECT_TRUE(state.ErrorInstall);
    EXPECT_TRUE(state.LogList.contains(QStringLiteral("Unable to create file: ") + locked));
    EXPECT_FALSE(state.UninstallData.text().contains(QStringLiteral("locked.txt")));
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].flags, MB_ABORTRETRYIGNORE | MB_DEFBUTTON2 | MB_ICONERROR);
    // Only the copies in the target's folder were ever made; nothing half-written is left.
    EXPECT_EQ(QDir(installed(QString())).entryList(QDir::Files), (QStringList{"after.txt", "locked.txt", "Uninstall.ini"}));
}

TEST_F(InstallTest, AFaultInASilentRunIsUndoneAndEndsWithNine)
{
    state.SilentMode = true;
    addFile(QStringLiteral("<InstallDir>\\first.txt"), "11", "first");
    addFile(QStringLiteral("<InstallDir>\\second.txt"), "11", "second");
    addUninstaller();
    buildSetupProgram();
    state.Platform.paths.setFaultHook([](const QString& path) { return path.endsWith(QLatin1String("second.txt")); });
    EXPECT_EXIT(PerformInstall(state, view), ::testing::ExitedWithCode(9), "");
    EXPECT_EQ(helperLog(), QStringList{QStringLiteral("Uninstall.exe\t/T\t/S")});
    // The uninstaller took the first file back; the temp folder went with the end of the run.
    EXPECT_FALSE(QFileInfo::exists(installed(QStringLiteral("first.txt"))));
    EXPECT_FALSE(QFileInfo::exists(host(state.SetupTempDir)));
}

// Uninstall data that cannot be saved in the temporary folder or stored in the installation
// folder is an error the run goes on after: what it installed stays, nothing is taken back
// that the log would claim, the run ends as one with errors and the log names the file.
TEST_F(InstallTest, UnsavedUninstallDataIsAnErrorTheRunGoesOnAfter)
{
    state.SilentMode = true;
    addFile(QStringLiteral("<InstallDir>\\first.txt"), "11", "first");
    addUninstaller();
    buildSetupProgram();
    const struct {
        const char* name;
        QString file;
        const char* line;
    } rows[] = {
        {"the working copy", state.SetupTempDir + QStringLiteral("\\Uninstall.ini"), "Error saving file: Uninstall.ini"},
        {"the stored copy", QStringLiteral("C:\\Program Files\\Korvalinde\\Uninstall.ini"), "Error copying file: Uninstall.ini"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        state.LogList.clear();
        state.ErrorInstall = false;
        state.InstallFinished = false;
        state.Platform.paths.setFaultHook([&](const QString& path) { return path.compare(row.file, Qt::CaseInsensitive) == 0; });
        PerformInstall(state, view);
        state.Platform.paths.setFaultHook({});
        EXPECT_TRUE(state.InstallFinished);
        EXPECT_TRUE(state.ErrorInstall);
        EXPECT_TRUE(helperLog().isEmpty()) << "nothing was taken back";
        EXPECT_TRUE(QFileInfo::exists(installed(QStringLiteral("first.txt"))));
        EXPECT_TRUE(state.LogList.contains(QLatin1String(row.line))) << state.LogList.join(u'\n').toStdString();
        EXPECT_TRUE(state.LogList.contains(QStringLiteral("Error=") + row.file + QStringLiteral(": the file cannot be written")))
            << state.LogList.join(u'\n').toStdString();
        EXPECT_FALSE(state.LogList.join(u'\n').contains(QLatin1String("taken back"))) << state.LogList.join(u'\n').toStdString();
    }
}

TEST_F(InstallTest, CancelEndsWithEleven)
{
    addFile(QStringLiteral("<InstallDir>\\a.txt"), "11", QByteArray(20000, 'a'));
    addFile(QStringLiteral("<InstallDir>\\b.txt"), "11", "b");
    addUninstaller();
    buildSetupProgram();
    // During the copy of the payload: nothing is installed yet, no uninstaller runs.
    view.onProgress = [&](int percent) { state.CancelRequested = percent > 0; };
    EXPECT_EXIT(PerformInstall(state, view), ::testing::ExitedWithCode(11), "");
    EXPECT_TRUE(helperLog().isEmpty());
    // During the files: what was written is taken back. The end of the first run took the
    // temp folder with it.
    QDir().mkpath(host(state.SetupTempDir));
    view.onProgress = [&](int percent) { state.CancelRequested = percent > 30; };
    EXPECT_EXIT(PerformInstall(state, view), ::testing::ExitedWithCode(11), "");
    EXPECT_EQ(helperLog(), QStringList{QStringLiteral("Uninstall.exe\t/T\t/S")});
    EXPECT_FALSE(QFileInfo::exists(installed(QStringLiteral("a.txt"))));
}

TEST_F(InstallTest, ASilentRunEndsOnlyTheProgramItReplaces)
{
    state.SilentMode = true;
    QProcess replaced;
    QProcess namesake;
    startKeptRunning(replaced, QStringLiteral("C:\\Program Files\\Korvalinde\\kvtool.exe"));
    startKeptRunning(namesake, QStringLiteral("C:\\Elsewhere\\kvtool.exe"));
    addFile(QStringLiteral("<InstallDir>\\kvtool.exe"), "11", "MZ-new");
    buildSetupProgram();
    PerformInstall(state, view);
    ASSERT_TRUE(replaced.waitForFinished(10000));
    EXPECT_EQ(replaced.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(namesake.state(), QProcess::Running);
    EXPECT_EQ(readAll(installed(QStringLiteral("kvtool.exe"))), "MZ-new");
    namesake.kill();
    namesake.waitForFinished();
}

TEST_F(InstallTest, ProtectedFoldersAreNeverRemovedWhole)
{
    state.Platform.system.setSpecialFolder(CSIDL_PROFILE, QStringLiteral("C:\\Users\\tester"));
    state.Platform.system.setSpecialFolder(CSIDL_APPDATA, QStringLiteral("C:\\Users\\tester\\AppData\\Roaming"));
    state.Platform.system.setSpecialFolder(CSIDL_DESKTOPDIRECTORY, QStringLiteral("C:\\Users\\tester\\Desktop"));
    struct Row {
        const char* folder;
        bool protectedFolder;
    };
    for (const Row r : {Row{"C:", true}, {"d:\\", true}, {"c:\\program files", true}, {"E:\\Program Files (x86)\\", true},
                        {"D:\\Windows", true}, {"C:\\WINDOWS\\system32", true}, {"C:\\Users\\tester", true},
                        {"C:\\Users\\tester\\AppData\\Roaming", true}, {"c:\\users\\tester\\desktop\\", true},
                        {"C:\\Program Files\\Korvalinde", false}, {"D:\\Tools", false}, {"C:\\Users\\tester\\Tools", false}}) {
        EXPECT_EQ(IsProtectedFolder(state, QLatin1String(r.folder)), r.protectedFolder) << r.folder;
    }
    // The whole folder is not removed even when the package asks for it, and the root is
    // never listed as a folder of the product.
    state.InstallDir = QStringLiteral("D:\\");
    setSetup("UninstallFull", QStringLiteral("1"));
    addFile(QStringLiteral("<InstallDir>\\tool.txt"), "11", "x");
    buildSetupProgram();
    PerformInstall(state, view);
    const IniDocument& data = state.UninstallData;
    EXPECT_EQ(data.readString(QStringLiteral("General"), QStringLiteral("UninstallFull")), QStringLiteral("0"));
    EXPECT_FALSE(data.hasSection(QStringLiteral("Folders")));
    EXPECT_EQ(data.readString(QStringLiteral("Files"), QStringLiteral("0")), QStringLiteral("D:\\tool.txt"));
}

} // namespace

namespace {

class DataFileTest : public InstallTest {
protected:
    DataFileTest()
    {
        state.InstallDir = QStringLiteral("C:\\Program Files\\Korvalinde");
        installHelper(state.SetupTempDir + QStringLiteral("\\7za.exe"));
    }
};

TEST_F(DataFileTest, ArchiveBesideTheSetupIsUnpackedIntoTheProduct)
{
    setSetup("PackageType", QStringLiteral("1"));
    setSetup("DataFileName", QStringLiteral("<AppName>-data.7z"));
    writeFile(QStringLiteral("C:\\Temp\\Korvalinde-data.7z"));
    struct Row {
        const char* parameters;
        const char* passed;
    };
    for (const Row r : {Row{"", "-oC:\\Program Files\\Korvalinde\t-aoa"}, {"S-y -o\"<InstallDir>\\data\"", "-y\t-oC:\\Program Files\\Korvalinde\\data"},
                        {"S", "S"}}) {
        SCOPED_TRACE(r.parameters);
        QFile::remove(m_helperLog);
        setSetup("DataExtractParam", QLatin1String(r.parameters));
        InstallExternalDataFile(state, view);
        EXPECT_EQ(helperLog(), QStringList{QStringLiteral("7za.exe\tx\tC:\\Temp\\Korvalinde-data.7z\t") + QLatin1String(r.passed)});
    }
    EXPECT_EQ(view.titles.last(), QStringLiteral("Extracting files..."));
}

TEST_F(DataFileTest, FailuresEndTheRunWithTheirCodes)
{
    setSetup("PackageType", QStringLiteral("1"));
    setSetup("DataFileName", QStringLiteral("data.7z"));
    // Missing beside the setup and not chosen at the start.
    EXPECT_EXIT(InstallExternalDataFile(state, view), ::testing::ExitedWithCode(18), "");
    QDir().mkpath(host(state.SetupTempDir));
    installHelper(state.SetupTempDir + QStringLiteral("\\7za.exe"));

    // An extractor that fails is started again on Retry, with the code reset before each start.
    writeFile(QStringLiteral("C:\\Temp\\data.7z"));
    setuptest::ScopedEnv fails("KV_HELPER_EXIT", "7");
    EXPECT_EXIT(
        {
            setuptest::ScriptedBoxes boxes;
            boxes.expect(QStringLiteral("Error extracting files from archive. Code: 7\r\n\r\nCommand line error"), IDRETRY)
                .expect(QStringLiteral("Code: 7"), IDCANCEL);
            InstallExternalDataFile(state, view);
        },
        ::testing::ExitedWithCode(98), "");
    EXPECT_EQ(helperLog().size(), 2);
    QDir().mkpath(host(state.SetupTempDir));
    installHelper(state.SetupTempDir + QStringLiteral("\\7za.exe"));
    state.SilentMode = true;
    EXPECT_EXIT(InstallExternalDataFile(state, view), ::testing::ExitedWithCode(98), "");
}

TEST_F(DataFileTest, DownloadedDataComesOnlyFromASecureAddress)
{
    setSetup("PackageType", QStringLiteral("2"));
    state.SilentMode = true;
    installHelper(state.SetupTempDir + QStringLiteral("\\Downloader.exe"));
    for (const char* url : {"http://example.org/data.7z", "ftp://example.org/data.7z", ""}) {
        SCOPED_TRACE(url);
        setSetup("DataFileName", QLatin1String(url));
        EXPECT_EXIT(InstallExternalDataFile(state, view), ::testing::ExitedWithCode(97), "");
        EXPECT_TRUE(helperLog().isEmpty());
        QDir().mkpath(host(state.SetupTempDir));
        installHelper(state.SetupTempDir + QStringLiteral("\\Downloader.exe"));
        installHelper(state.SetupTempDir + QStringLiteral("\\7za.exe"));
    }
    setSetup("DataFileName", QStringLiteral("https://example.org/get/data.7z?v=2"));
    InstallExternalDataFile(state, view);
    EXPECT_EQ(helperLog(), (QStringList{"Downloader.exe\t/Q\t/S\thttps://example.org/get/data.7z?v=2\t/D\tC:\\Temp\\QXTMP1\\data.7z",
                                        "7za.exe\tx\tC:\\Temp\\QXTMP1\\data.7z\t-oC:\\Program Files\\Korvalinde\t-aoa"}));
    EXPECT_TRUE(view.titles.contains(QStringLiteral("Downloading...")));
}

// One byte flipped in the uninstaller's entry: the package is damaged, and it stops before
// the first file, with the reader's cause in the log, instead of leaving the files before it
// without a way back.
TEST_F(InstallTest, ADamagedUninstallerStopsTheRunBeforeAnyFileIsWritten)
{
    state.SilentMode = true;
    addFile(QStringLiteral("<InstallDir>\\first.txt"), "11", "first");
    addFile(QStringLiteral("<InstallDir>\\docs\\second.txt"), "11", "second");
    addUninstaller();
    buildSetupProgram();
    // A byte in the middle of the uninstaller's data (its entry is the last before the setup
    // data archive, which the builder writes after the payload).
    QFile program(host(state.SetupExe));
    ASSERT_TRUE(program.open(QIODevice::ReadWrite));
    QByteArray bytes = program.readAll();
    const qsizetype at = qsizetype(state.EngineSize) + qsizetype(m_payloadSize) / 2;
    bytes[at] = char(bytes[at] ^ 0x20);
    program.seek(0);
    program.write(bytes);
    program.close();
    const Snapshot before = snapshotOf(host(QStringLiteral("C:\\")));
    EXPECT_EXIT(PerformInstall(state, view), ::testing::ExitedWithCode(9), "");
    EXPECT_TRUE(helperLog().isEmpty()) << "there was nothing to take back";
    Snapshot after = snapshotOf(host(QStringLiteral("C:\\")));
    const QString log = QStringLiteral("/Users/tester/AppData/Local/Temp/QXSETUPLOG.TXT");
    const QString logText = QString::fromUtf8(readAll(host(QStringLiteral("C:\\")) + log));
    after.remove(log);
    // Only the run's temporary folder has gone (with the end of the run).
    QStringList kept = before.keys();
    kept.removeIf([](const QString& path) { return path.startsWith(QLatin1String("/Temp/QXTMP1")); });
    EXPECT_EQ(after.keys(), kept);
    EXPECT_FALSE(QFileInfo::exists(installed(QString())));
    EXPECT_TRUE(logText.contains(QStringLiteral("Error=damaged compressed data: 2")) || logText.contains(QStringLiteral("Error=CRC error: 2")))
        << logText.toStdString();
}

// A file whose entry fails its check says so, in the box and the log, rather than "Error
// creating file"; a write that fails for the target still says that.
TEST_F(InstallTest, ADamagedEntryIsToldByTheReadersCause)
{
    addFile(QStringLiteral("<InstallDir>\\bad.txt"), "11", QByteArray("checked ").repeated(40));
    m_entries.back().crcXor = 0x10;
    addFile(QStringLiteral("<InstallDir>\\good.txt"), "11", "fine");
    buildSetupProgram();
    setuptest::ScriptedBoxes boxes;
    boxes.expect(QStringLiteral("The setup file is corrupted."), IDIGNORE);
    PerformInstall(state, view);
    ASSERT_EQ(boxes.shown().size(), 1u);
    const QString shown = boxes.shown()[0].text;
    EXPECT_TRUE(shown.contains(QStringLiteral("CRC error: 0"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("Error creating file"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("C:\\Program Files\\Korvalinde\\bad.txt"))) << shown.toStdString();
    EXPECT_TRUE(state.LogList.contains(QStringLiteral("Error=CRC error: 0 (the payload of setup.exe)"))) << state.LogList.join(u'\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(installed(QStringLiteral("bad.txt"))));
    EXPECT_EQ(readAll(installed(QStringLiteral("good.txt"))), "fine");
    EXPECT_TRUE(state.ErrorInstall);
}

// Entries made on Unix carry their mode: the exec bit and a missing write bit are kept as a
// DOS read-only attribute is. A link entry is not installed, never as a file of its text.
TEST_F(InstallTest, UnixModesOfTheEntriesAreKeptAndLinksRefused)
{
    setSetupParameters(QStringLiteral("-silentignoreerror"));
    state.SilentMode = true;
    addFile(QStringLiteral("<InstallDir>\\tool"), "11", "a program without magic");
    m_entries.back().versionMadeBy = 0x031E;
    m_entries.back().attributes = 0100755u << 16;
    addFile(QStringLiteral("<InstallDir>\\ro.txt"), "11", "read only");
    m_entries.back().versionMadeBy = 0x031E;
    m_entries.back().attributes = 0100444u << 16;
    addFile(QStringLiteral("<InstallDir>\\plain.txt"), "11", "plain");
    m_entries.back().versionMadeBy = 0x031E;
    m_entries.back().attributes = 0100644u << 16;
    addFile(QStringLiteral("<InstallDir>\\link"), "11", "plain.txt");
    m_entries.back().versionMadeBy = 0x031E;
    m_entries.back().attributes = 0120777u << 16;
    buildSetupProgram();
    PerformInstall(state, view);
    const auto permissions = [&](const char* name) { return QFile::permissions(installed(QLatin1String(name))); };
    EXPECT_TRUE(permissions("tool") & QFileDevice::ExeOwner);
    EXPECT_FALSE(permissions("ro.txt") & QFileDevice::WriteOwner);
    EXPECT_TRUE(permissions("plain.txt") & QFileDevice::WriteOwner);
    EXPECT_FALSE(permissions("plain.txt") & QFileDevice::ExeOwner);
    EXPECT_FALSE(QFileInfo::exists(installed(QStringLiteral("link"))));
    EXPECT_TRUE(state.LogList.contains(QStringLiteral("Error=link entries are not installed: 3 (the payload of setup.exe)")))
        << state.LogList.join(u'\n').toStdString();
}

// Each way a payload can be wrong is refused for what it is, in the log's Error= line with
// the archive it lies in, and ends the run with 9 as a damaged package does; none of them is
// told as a file that could not be written. What is wrong with the archive as a whole is found
// before the first file is written.
TEST_F(InstallTest, EveryRefusedPayloadSaysWhatIsWrongWithIt)
{
    using setuptest::ZipInput;
    struct Row {
        const char* name;
        std::function<void(std::vector<ZipInput>&)> spoil;
        const char* reason;
        bool beforeAnyFile;
    };
    const Row rows[] = {
        {"damaged", [](auto& e) { e[1].crcXor = 0x10; }, "CRC error: 1", false},
        {"truncated", [](auto&) {}, "truncated: the archive ends before its directory", true},
        {"method", [](auto& e) { e[1].method = 14; }, "unsupported compression (LZMA): 1", true},
        {"encrypted", [](auto& e) { e[1].flags = 0x0801; }, "encrypted entry (traditional PKWARE encryption): 1", true},
        {"duplicate", [](auto& e) { e.push_back({QStringLiteral("./0"), "the second 0"}); }, "the name stands twice in the archive: ./0 (as 0)", true},
        {"outside", [](auto& e) { e.push_back({QStringLiteral("../evil"), "x"}); }, "unsafe entry name, its place lies outside the target: ../evil", true},
        {"link", [](auto& e) { e[1].versionMadeBy = 0x031E; e[1].attributes = 0120777u << 16; }, "link entries are not installed: 1", false},
        {"too large", [](auto& e) { e[1].sizeChange = 100000000; }, "too large, it declares 100000280 bytes, more than its 13 compressed bytes can unpack to: 1", false},
    };
    state.SilentMode = true;
    addFile(QStringLiteral("<InstallDir>\\first.txt"), "11", "first");
    addFile(QStringLiteral("<InstallDir>\\second.txt"), "11", QByteArray("second ").repeated(40));
    const std::vector<ZipInput> good = m_entries;
    const QString log = host(QStringLiteral("C:\\Users\\tester\\AppData\\Local\\Temp\\QXSETUPLOG.TXT"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<ZipInput> entries = good;
        row.spoil(entries);
        m_rawPayload = setuptest::WriteZip(entries);
        if (QLatin1String(row.name) == QLatin1String("truncated"))
            m_rawPayload.chop(m_rawPayload.size() / 3);
        buildSetupProgram();
        QFile::remove(log);
        QDir(installed(QString())).removeRecursively();
        QDir().mkpath(host(state.SetupTempDir)); // the run before ended by removing it
        EXPECT_EXIT(PerformInstall(state, view), ::testing::ExitedWithCode(9), "");
        const QString text = QString::fromUtf8(readAll(log));
        EXPECT_TRUE(text.contains(QStringLiteral("Error=") + QLatin1String(row.reason) + QStringLiteral(" (the payload of setup.exe)\r\n")))
            << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1String("could not be written")) || text.contains(QLatin1String("access denied"), Qt::CaseInsensitive))
            << text.toStdString();
        EXPECT_EQ(QFileInfo::exists(installed(QStringLiteral("first.txt"))), !row.beforeAnyFile);
        EXPECT_FALSE(QFileInfo::exists(installed(QStringLiteral("second.txt"))));
    }
}

// A "ZIP:" archive that holds one place twice, in any spelling (backslashes, "." and doubled
// separators included), is refused before any of its entries is written, the log names the
// entry and the archive, and the installation ends as one with errors.
TEST_F(InstallTest, AZipCommandRefusesAnArchiveWithANameTwice)
{
    state.SilentMode = true;
    for (const QString& second : {QStringLiteral("docs/a.txt"), QStringLiteral("docs\\.\\a.txt"), QStringLiteral("docs\\\\a.txt")}) {
        SCOPED_TRACE(second.toStdString());
        state.LogList.clear();
        state.ErrorInstall = false;
        QDir(installed(QStringLiteral("tree"))).removeRecursively();
        const QByteArray archive = setuptest::WriteZip({{QStringLiteral("docs/a.txt"), "first"},
                                                        {QStringLiteral("docs/b.txt"), "other"},
                                                        {second, "second"}});
        addFile(QStringLiteral("<InstallDir>\\tree.zip"), "11", archive);
        state.SetupData.writeString(QStringLiteral("Commands"), QStringLiteral("0"),
                                    QStringLiteral("ZIP:<InstallDir>\\tree.zip*?<InstallDir>\\tree*?*?AFTER INSTALLATION*?*?*?NO"));
        buildSetupProgram();
        PerformInstall(state, view);
        EXPECT_TRUE(state.InstallFinished);
        EXPECT_TRUE(state.ErrorInstall);
        EXPECT_EQ(readAll(installed(QStringLiteral("tree.zip"))), archive);
        const QString twin = second == QStringLiteral("docs/a.txt") ? QString() : QStringLiteral(" (as docs/a.txt)");
        EXPECT_TRUE(state.LogList.contains(QStringLiteral("Error=Archive C:\\Program Files\\Korvalinde\\tree.zip: the name stands twice in the archive: ")
                                           + second + twin))
            << state.LogList.join(u'\n').toStdString();
        EXPECT_TRUE(QDir(installed(QStringLiteral("tree"))).isEmpty());
    }
}

} // namespace
