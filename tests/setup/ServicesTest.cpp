/*
 * Pins the small functions the setup code is built on: versions, size texts, long paths, file
 * versions, shortcuts, running programs, folders, a restart and the end of a process. Most tests
 * are tables of inputs and expected results. Options such as -roundsize are read from the setup
 * parameters kept with `state`, so a table that uses them sets them anew for each row. Process
 * lists and restarts come from callbacks placed in `state.Platform`, and waits are recorded in
 * `sleeps`, so a test can decide the first and count the second.
 */
#include "SetupFixture.h"

#include "Services.h"
#include "Versions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace setup;

namespace {

class ServicesTest : public setuptest::SetupFixture {};

TEST_F(ServicesTest, ParseVersion)
{
    struct Row {
        const char* text;
        bool doubleDots;
        VersionNumbers numbers;
    };
    // An empty part counts as 0, so "1..2" gives 1, 0, 2; with -doubledots the two dots part the
    // numbers just once and it gives 1, 2. A fifth number is dropped. Comma and underscore part
    // numbers like a dot does. In "1-2-3" the first hyphen parts and the second vanishes, which
    // leaves 1 and 23. A text without digits is four zeros.
    const Row rows[] = {
        {"1.2.3", false, {1, 2, 3, 0}},
        {"2,5-beta", false, {2, 5, 0, 0}},
        {"1..2", false, {1, 0, 2, 0}},
        {"1..2", true, {1, 2, 0, 0}},
        {"10.0.19045.3693.7", false, {10, 0, 19045, 3693}},
        {"V1_4", false, {1, 4, 0, 0}},
        {"1-2-3", false, {1, 23, 0, 0}},
        {"", false, {0, 0, 0, 0}},
        {"beta", false, {0, 0, 0, 0}},
    };
    for (const Row& row : rows) {
        // Written for each row, also when empty; otherwise the option of one row would still hold
        // in the next.
        setSetupParameters(row.doubleDots ? QStringLiteral("-doubledots") : QString());
        // The numbers are not returned here but left in state.VersionB, which the next line reads.
        ParseVersion(state, QString::fromLatin1(row.text), false);
        EXPECT_EQ(VersionNumbers({state.VersionB[0], state.VersionB[1], state.VersionB[2], state.VersionB[3]}), row.numbers)
            << row.text;
    }
}

TEST_F(ServicesTest, GreatestVersion)
{
    struct Row {
        QStringList names;
        const char* greatest;
    };
    // A single name comes back as it is, even if it is no version. 1.10 beats 1.9 because parts
    // are compared as numbers, and 1.10.0 equals it without replacing it. Names without a number
    // end up as "0".
    const Row rows[] = {
        {{}, ""},
        {{"only one, unchanged"}, "only one, unchanged"},
        {{"1.10", "1.9", "1.10.0"}, "1.10"},
        {{"v2.0", "10.0", "9.9.9"}, "10.0"},
        {{"beta", "x"}, "0"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(GreatestVersion(state, row.names), QString::fromLatin1(row.greatest)) << row.greatest;
}

TEST_F(ServicesTest, IsNewerVersion)
{
    struct Row {
        const char* a;
        const char* b;
        const char* options;
        int result; // -1: the whenEqual value
    };
    const Row rows[] = {
        {"1.2.3+5", "1.2.3", "", -1},
        {"1.2.3-beta", "1.2.3", "", 0},
        {"1.2.3", "1.2.3-beta", "", 1},
        {"1.2.3-beta2", "1.2.3-beta10", "", 1},
        {"1.2.3-RC", "1.2.3-rc", "", -1},
        {"1.2.3-rc1", "1.2.3-rc", "", 1},
        {"2.0", "10.0", "", 0},
        {"1.2.3.5", "1.2.3.4", "", 1},
        {"1.2.3.5-a", "1.2.3.4-a", "", -1},
        {"1.2.3.5-a", "1.2.3.4-b", "-simpleversioning", 1},
        {" 1.0 ", "1.0", "", -1},
        {"1.2.3+9", "1.2.3+1", "-noremovemetadata", 1},
        {"1.2.3-beta", "1.2.3", "-verhyphen", -1},
        {"1.2.3-beta", "1.2.3.1", "-verhyphen", 0},
    };
    for (const Row& row : rows) {
        setSetupParameters(QString::fromLatin1(row.options));
        // Equal versions return whatever the caller passed as whenEqual. Trying both values shows
        // that a row marked -1 follows the argument and that the others do not depend on it.
        for (bool whenEqual : {false, true}) {
            const bool expected = row.result < 0 ? whenEqual : row.result == 1;
            EXPECT_EQ(IsNewerVersion(state, QString::fromLatin1(row.a), QString::fromLatin1(row.b), whenEqual), expected)
                << row.a << " vs " << row.b << " " << row.options;
        }
    }
    // Missing parts count as 0, so a short version can equal a long one.
    EXPECT_TRUE(IsSameVersion(state, QStringLiteral("1.0"), QStringLiteral("1.0.0.0")));
    EXPECT_TRUE(IsSameVersion(state, QStringLiteral("V1.0"), QStringLiteral("v1.0")));
    EXPECT_FALSE(IsSameVersion(state, QStringLiteral("1.0"), QStringLiteral("1.0.1")));
}

TEST_F(ServicesTest, SizeTextUnderTheCLocale)
{
    // The default locale belongs to the whole process. It is remembered here and put back at the
    // end, or later tests would format numbers differently.
    const QLocale before;
    QLocale::setDefault(QLocale::c());
    struct Row {
        qint64 bytes;
        const char* text;
        const char* rounded;
    };
    // The unit changes at 1024, and a negative size stays in bytes however large. Rounding takes a
    // half to the even neighbour: 2560 is 2.5 KB and becomes 2, 3584 is 3.5 KB and becomes 4.
    const Row rows[] = {
        {0, "0 byte", "0 byte"},
        {1, "1 bytes", "1 bytes"},
        {1023, "1023 bytes", "1023 bytes"},
        {-5000, "-5000 bytes", "-5000 bytes"},
        {1024, "1.00 KB", "1 KB"},
        {1792, "1.75 KB", "2 KB"},
        {2560, "2.50 KB", "2 KB"},
        {3584, "3.50 KB", "4 KB"},
        {1048576, "1.00 MB", "1 MB"},
        {5 * 1048576 + 524288, "5.50 MB", "6 MB"},
        {1073741824LL * 3 / 2, "1.50 GB", "2 GB"},
    };
    for (const Row& row : rows) {
        setSetupParameters(QString());
        EXPECT_EQ(SizeText(state, row.bytes).toStdString(), row.text) << row.bytes;
        setSetupParameters(QStringLiteral("-roundsize"));
        EXPECT_EQ(SizeText(state, row.bytes).toStdString(), row.rounded) << row.bytes;
    }
    QLocale::setDefault(QLocale(QLocale::German));
    setSetupParameters(QString());
    // The decimal sign follows the default locale: the 1.75 of the table becomes 1,75 in German.
    EXPECT_EQ(SizeText(state, 1792).toStdString(), "1,75 KB");
    QLocale::setDefault(before);
}

TEST_F(ServicesTest, LongPathPrefix)
{
    // Both long paths are well past the limit, with 301 and 300 characters. The short one has 3 +
    // 256 = 259 and must stay as it is.
    const QString share = QStringLiteral("\\\\server\\share\\") + QString(286, u'a');
    const QString local = QStringLiteral("C:\\") + QString(297, u'b');
    const QString shortPath = QStringLiteral("C:\\") + QString(256, u'c');
    // On a share the two leading backslashes are replaced by the UNC form; on a drive the prefix
    // simply goes in front.
    EXPECT_EQ(LongPathPrefix(state, share), QStringLiteral("\\\\?\\UNC\\server\\share\\") + QString(286, u'a'));
    EXPECT_EQ(LongPathPrefix(state, local), QStringLiteral("\\\\?\\") + local);
    EXPECT_EQ(shortPath.size(), 259);
    EXPECT_EQ(LongPathPrefix(state, shortPath), shortPath);
    // A path that already has the prefix must not get a second one.
    EXPECT_EQ(LongPathPrefix(state, QStringLiteral("\\\\?\\") + local), QStringLiteral("\\\\?\\") + local);
    state.NoPrefix = true;
    EXPECT_EQ(LongPathPrefix(state, local), local);
}

TEST_F(ServicesTest, FileVersionReadsTheFixedBlock)
{
    // A resource section with the fixed block of 3.14.15.926 behind some bytes.
    QByteArray image(301, 'M');
    const unsigned char block[] = {0xBD, 0x04, 0xEF, 0xFE, 0x00, 0x00, 0x01, 0x00, 0x0E, 0x00, 0x03, 0x00,
                                   0x9E, 0x03, 0x0F, 0x00};
    // A signature without the structure version is not the block.
    image += QByteArray("\xBD\x04\xEF\xFE\x00\x00\x02\x00", 8);
    image += QByteArray(reinterpret_cast<const char*>(block), sizeof block);
    writeFile(QStringLiteral("C:\\App\\tool.exe"), image);
    writeFile(QStringLiteral("C:\\App\\plain.exe"), QByteArray(400, 'x'));
    // The file ends right where the version numbers would begin. The reader has to notice that and
    // return nothing instead of reading on.
    writeFile(QStringLiteral("C:\\App\\cut.exe"), QByteArray("\xBD\x04\xEF\xFE\x00\x00\x01\x00", 8));
    EXPECT_EQ(FileVersion(state, QStringLiteral("c:\\app\\TOOL.EXE")), QStringLiteral("3.14.15.926"));
    EXPECT_EQ(FileVersion(state, QStringLiteral("C:\\App\\plain.exe")), QString());
    EXPECT_EQ(FileVersion(state, QStringLiteral("C:\\App\\cut.exe")), QString());
    EXPECT_EQ(FileVersion(state, QStringLiteral("C:\\App\\missing.exe")), QString());
}

TEST_F(ServicesTest, SetShortcutRunAsAdmin)
{
    QByteArray link(76, '\0');
    // One byte is set beforehand, to show that the change adds to its bits and does not replace
    // them.
    link[21] = char(0x41);
    writeFile(QStringLiteral("C:\\Links\\a.lnk"), link);
    // With 21 bytes the last index is 20, so the byte to change does not exist and the call has to
    // fail.
    writeFile(QStringLiteral("C:\\Links\\short.lnk"), QByteArray(21, '\0'));
    EXPECT_TRUE(SetShortcutRunAsAdmin(state, QStringLiteral("C:\\Links\\a.lnk")));
    QFile f(host(QStringLiteral("C:\\Links\\a.lnk")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray after = f.readAll();
    // 0x41 with 0x20 added is 0x61. The other bits and the length of the file stay the same.
    EXPECT_EQ(quint8(after[21]), 0x61);
    EXPECT_EQ(after.size(), 76);
    EXPECT_FALSE(SetShortcutRunAsAdmin(state, QStringLiteral("C:\\Links\\short.lnk")));
    EXPECT_FALSE(SetShortcutRunAsAdmin(state, QStringLiteral("C:\\Links\\none.lnk")));
}

TEST_F(ServicesTest, RunningProgramsAreMatchedByFullPath)
{
    // A running program's file is there; a name in another letter case finds it as the
    // package gives it.
    writeFile(QStringLiteral("C:\\Program Files\\App\\app.exe"));
    const QString ours = host(QStringLiteral("C:\\Program Files\\App\\app.exe"));
    const QString other = host(QStringLiteral("D:\\Else\\APP.EXE"));
    // The namesake stands before the wanted program, so a search that stopped at the first
    // matching file name would return 20 instead of 30.
    state.Platform.processes.setScanner([&] {
        return QList<RunningProcess>{{10, QStringLiteral("/usr/bin/bash")}, {20, other}, {30, ours}};
    });
    state.SetupExe = QStringLiteral("C:\\Down\\setup.exe");
    EXPECT_EQ(FindProcessId(state, QStringLiteral("c:\\program files\\app\\APP.exe")), 30);
    EXPECT_EQ(FindProcessId(state, QStringLiteral("C:\\Other\\app.exe")), 0);
    // A bare name is the program in the installation folder, never a namesake elsewhere.
    EXPECT_EQ(FindProcessId(state, QStringLiteral("app.exe")), 0);
    // The folder may end in a backslash; joining the name to it must still give the right path.
    state.InstallDir = QStringLiteral("C:\\Program Files\\App\\");
    EXPECT_EQ(FindProcessId(state, QStringLiteral("app.exe")), 30);
    state.InstallDir = QStringLiteral("C:\\Nowhere");
    EXPECT_EQ(FindProcessId(state, QStringLiteral("app.exe")), 0);
    // Another user's program at the very path is not this run's to end.
    state.Platform.processes.setScanner([&] { return QList<RunningProcess>{{30, ours, false}}; });
    EXPECT_EQ(FindProcessId(state, QStringLiteral("C:\\Program Files\\App\\app.exe")), 0);
    state.Platform.processes.setScanner([&] {
        return QList<RunningProcess>{{10, QStringLiteral("/usr/bin/bash")}, {20, other}, {30, ours}};
    });
    // Blanks around the path are ignored. A hit also leaves the process id in
    // state.FoundProcessId, which is checked next.
    EXPECT_TRUE(IsProgramRunning(state, QStringLiteral(" C:\\Program Files\\App\\app.exe ")));
    EXPECT_EQ(state.FoundProcessId, 30);
    // The process listed now is the setup itself, which must not count as a program to close.
    state.Platform.processes.setScanner([&] { return QList<RunningProcess>{{40, host(QStringLiteral("C:\\Down\\setup.exe"))}}; });
    EXPECT_FALSE(IsProgramRunning(state, QStringLiteral("SETUP.EXE")));
    EXPECT_FALSE(IsProgramRunning(state, QStringLiteral("  ")));
}

// Two files whose names differ only in letter case are two programs here: the one asked
// for is not the one running beside it.
TEST_F(ServicesTest, RunningProgramsAreMatchedInTheirExactCase)
{
    // Made by their host names: the tree's own look-up would find the first for the second.
    const QString running = m_root.path() + QStringLiteral("/C/AccTest/Demo/SLEEP");
    // The folder has to exist before the files are opened, since opening a file for writing does
    // not create folders.
    QDir().mkpath(QFileInfo(running).absolutePath());
    for (const QString& path : {running, m_root.path() + QStringLiteral("/C/AccTest/Demo/sleep")}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    state.Platform.processes.setScanner([&] { return QList<RunningProcess>{{30, running}}; });
    state.InstallDir = QStringLiteral("C:\\AccTest\\Demo");
    // The file in small letters exists, so it is the one meant, and it is not running. Ignoring
    // case here would return 30 for the wrong program.
    EXPECT_EQ(FindProcessId(state, QStringLiteral("C:\\AccTest\\Demo\\sleep")), 0);
    EXPECT_FALSE(IsProgramRunning(state, QStringLiteral("sleep")));
    EXPECT_EQ(FindProcessId(state, QStringLiteral("C:\\AccTest\\Demo\\SLEEP")), 30);
    EXPECT_TRUE(IsProgramRunning(state, QStringLiteral("SLEEP")));
}

TEST_F(ServicesTest, FoldersAndTheSystem)
{
    // The trailing backslash is expected to be cut off, so that callers can append their own.
    state.Platform.system.tempFolder = QStringLiteral("C:\\Temp\\");
    EXPECT_EQ(TempFolder(state), QStringLiteral("C:\\Temp"));
    EXPECT_EQ(SpecialFolder(state, CSIDL_PROGRAM_FILES), QStringLiteral("C:\\Program Files"));
    EXPECT_EQ(SpecialFolder(state, 0x7777), QString());
    const QString guid = NewGuid();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$")).match(guid).hasMatch())
        << guid.toStdString();
    // A value this long shows that reading does not cut it at a small fixed buffer.
    setuptest::ScopedEnv longValue("KV_LONG_VALUE", QByteArray(700, 'v'));
    EXPECT_EQ(EnvironmentValue(QStringLiteral("KV_LONG_VALUE")).size(), 700);
    writeFile(QStringLiteral("C:\\x\\f"));
    EXPECT_GT(FreeSpace(state, QStringLiteral("c:\\x")), 0);
    EXPECT_EQ(FreeSpace(state, QStringLiteral("\\\\server\\share")), 0);
    // A drive not made yet has the space of the volume that holds the tree.
    EXPECT_GT(FreeSpace(state, QStringLiteral("Q:\\")), 0);
    // Asking for the space of a drive must not create its folder as a side effect.
    EXPECT_FALSE(QFileInfo::exists(host(QStringLiteral("Q:\\"))));
    EXPECT_EQ(LongPathName(state, QStringLiteral("C:\\x\\f")), QStringLiteral("C:\\x\\f"));
    EXPECT_EQ(LongPathName(state, QStringLiteral("C:\\x\\none")), QString());
    EXPECT_FALSE(IsAdminOrPowerUser(state));
    state.Platform.system.setAdmin(true);
    EXPECT_TRUE(IsAdminOrPowerUser(state));
}

TEST_F(ServicesTest, RestartAsksAgainWithPrivilegesWhenRefused)
{
    std::vector<bool> asked;
    // Grants the restart just when asked with privileges, so the first request is refused and a
    // second one has to follow.
    state.Platform.processes.setRebooter([&](bool privileged) {
        asked.push_back(privileged);
        return privileged;
    });
    RestartWindows(state);
    EXPECT_EQ(asked, (std::vector<bool>{false, true}));
    asked.clear();
    state.Platform.processes.setRebooter([&](bool privileged) {
        asked.push_back(privileged);
        return true;
    });
    // Accepted at once this time, so there must be no second request.
    RestartWindows(state);
    EXPECT_EQ(asked, std::vector<bool>{false});
}

TEST_F(ServicesTest, KillProcessWaitsOneSecond)
{
    // Process id 0 is nothing to end, hence false, but the wait of one second takes place all the
    // same.
    EXPECT_FALSE(KillProcess(state, 0));
    EXPECT_EQ(sleeps, std::vector<int>{1000});
}

} // namespace
