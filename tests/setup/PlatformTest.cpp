#include "SetupFixture.h"

#include "platform/PathMap.h"
#include "platform/Registry.h"
#include "platform/SystemFacts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

#include <unistd.h>

using namespace setup;

namespace {

TEST(PathMap, MapsWindowsPathsBelowTheRoot)
{
    QTemporaryDir root;
    QDir(root.path()).mkpath(QStringLiteral("C/Program Files/Vendor"));
    QDir(root.path()).mkpath(QStringLiteral("UNC/server/Share"));
    const PathMap map(root.path());
    struct Row {
        const char* windows;
        const char* host; // below the root
    };
    const Row rows[] = {
        {"C:\\Program Files\\Vendor\\a.txt", "/C/Program Files/Vendor/a.txt"},
        {"c:\\PROGRAM FILES\\vendor\\new\\b.txt", "/C/Program Files/Vendor/new/b.txt"},
        {"C:/Program Files/Vendor", "/C/Program Files/Vendor"},
        {"\\\\?\\C:\\Program Files\\x", "/C/Program Files/x"},
        {"\\\\?\\UNC\\server\\share\\y", "/UNC/server/Share/y"},
        {"\\\\SERVER\\share\\y", "/UNC/server/Share/y"},
        {"D:\\", "/D"},
        {"C:\\a\\..\\..\\..\\b", "/C/b"},
        {"C:\\.\\a\\", "/C/a"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(map.toHost(QString::fromLatin1(row.windows)), root.path() + QString::fromLatin1(row.host)) << row.windows;
    EXPECT_EQ(map.toWindows(root.path() + QStringLiteral("/C/Program Files/Vendor")), QStringLiteral("C:\\Program Files\\Vendor"));
    EXPECT_EQ(map.toWindows(root.path() + QStringLiteral("/UNC/server/Share/y")), QStringLiteral("\\\\server\\Share\\y"));
    EXPECT_EQ(map.toWindows(root.path() + QStringLiteral("/C")), QStringLiteral("C:\\"));
    EXPECT_EQ(map.toWindows(QStringLiteral("/usr/bin")), QString());
}

// Nothing a package names lies outside the root: paths without a drive take the current
// folder's drive, relative ones lie below that folder, and what has no place maps to nothing.
TEST(PathMap, PathsWithoutADriveStayBelowTheRoot)
{
    QTemporaryDir root;
    PathMap map(root.path());
    const QString r = root.path();
    EXPECT_EQ(map.toHost(QStringLiteral("\\tmp\\x.txt")), r + QStringLiteral("/C/tmp/x.txt"));
    EXPECT_EQ(map.toHost(QStringLiteral("rel\\x")), QString());
    map.setCurrentFolder(QStringLiteral("D:\\Apps\\Demo"));
    struct Row {
        const char* windows;
        const char* host; // below the root; empty: refused
    };
    const Row rows[] = {
        {"\\tmp\\x.txt", "/D/tmp/x.txt"},
        {"x.txt", "/D/Apps/Demo/x.txt"},
        {"..\\..\\..\\..\\etc\\passwd", "/D/etc/passwd"},
        {"sub\\y.txt", "/D/Apps/Demo/sub/y.txt"},
        {"D:z.txt", "/D/Apps/Demo/z.txt"},
        {"E:z.txt", "/E/z.txt"},
        {"/etc/passwd", "/D/etc/passwd"},
        {"\\\\server\\..\\..\\etc", ""},
        {"\\\\.\\PhysicalDrive0", ""},
        {"\\\\", ""},
        {"C:\\a.txt:stream", ""},
        {"", ""},
    };
    for (const Row& row : rows) {
        const QString expected = *row.host ? r + QString::fromLatin1(row.host) : QString();
        EXPECT_EQ(map.toHost(QString::fromLatin1(row.windows)), expected) << row.windows;
    }
    map.setCurrentFolder(QStringLiteral("\\\\server\\share\\app"));
    EXPECT_EQ(map.toHost(QStringLiteral("\\x")), r + QStringLiteral("/UNC/server/share/x"));
    // The program's own file may lie outside; only that one name reaches it.
    map.addOutsideFile(QStringLiteral("\\opt\\setup_App.exe"), QStringLiteral("/opt/setup_App.exe"));
    EXPECT_EQ(map.toHost(QStringLiteral("\\OPT\\setup_app.exe")), QStringLiteral("/opt/setup_App.exe"));
    EXPECT_EQ(map.toHost(QStringLiteral("\\opt\\other")), r + QStringLiteral("/UNC/server/share/opt/other"));
}

// Every target is named once by its full path: drive or share first, either slash a
// separator, "." and ".." folded, on the current folder's drive when it has none.
TEST(PathMap, FullPathGivesEveryTargetItsDrive)
{
    PathMap map(QStringLiteral("/nonexistent-root"));
    map.setCurrentFolder(QStringLiteral("C:\\AccTest\\Demo"));
    struct Row {
        const char* windows;
        const char* full; // empty: no place in the tree
    };
    const Row rows[] = {
        {"\\tmp\\x.txt", "C:\\tmp\\x.txt"},
        {"x.txt", "C:\\AccTest\\Demo\\x.txt"},
        {"sub\\deeper\\y.txt", "C:\\AccTest\\Demo\\sub\\deeper\\y.txt"},
        {"C:\\AccTest\\Demo\\..\\..\\..\\x.txt", "C:\\x.txt"},
        {"C:\\AccTest\\Demo/sub/fwd2.txt", "C:\\AccTest\\Demo\\sub\\fwd2.txt"},
        {"D:\\Apps\\.\\new\\", "D:\\Apps\\new"},
        {"D:", "D:\\"},
        {"\\\\server\\share\\a\\..\\b", "\\\\server\\share\\b"},
        {"\\\\?\\C:\\long", "C:\\long"},
        {"\\\\.\\PhysicalDrive0", ""},
        {"C:\\a.txt:stream", ""},
        {"", ""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(map.fullPath(QString::fromLatin1(row.windows)), QString::fromLatin1(row.full)) << row.windows;
}

// A write below a link would land wherever the link points: a link on the way that leaves the
// root, or leads nowhere, gives the path no place. Links that stay in the tree, and a link in
// the last place (a file that is replaced, not written through), are kept.
TEST(PathMap, LinksOnTheWayMustStayInTheTree)
{
    QTemporaryDir root;
    QTemporaryDir elsewhere;
    const QString r = root.path();
    QDir(r).mkpath(QStringLiteral("C/AccTest/Demo"));
    QDir(r).mkpath(QStringLiteral("C/Real"));
    QDir(r).mkpath(QStringLiteral("UNC/server"));
    ASSERT_TRUE(QFile::link(elsewhere.path(), r + QStringLiteral("/C/AccTest/Demo/docs")));
    ASSERT_TRUE(QFile::link(elsewhere.path(), r + QStringLiteral("/D")));
    ASSERT_TRUE(QFile::link(elsewhere.path(), r + QStringLiteral("/UNC/server/share")));
    ASSERT_TRUE(QFile::link(r + QStringLiteral("/C/Real"), r + QStringLiteral("/C/AccTest/inside")));
    ASSERT_TRUE(QFile::link(r + QStringLiteral("/C/gone"), r + QStringLiteral("/C/AccTest/dangling")));
    const PathMap map(r);
    struct Row {
        const char* windows;
        const char* host; // below the root; empty: refused
    };
    const Row rows[] = {
        {"C:\\AccTest\\Demo\\docs\\r.txt", ""},
        {"C:\\AccTest\\Demo\\DOCS\\sub\\r.txt", ""},
        {"D:\\Apps\\x.txt", ""},
        {"\\\\server\\share\\x.txt", ""},
        {"C:\\AccTest\\dangling\\x.txt", ""},
        {"C:\\AccTest\\Demo\\docs", "/C/AccTest/Demo/docs"},
        {"C:\\AccTest\\Demo\\docs\\..\\r.txt", "/C/AccTest/Demo/r.txt"},
        {"C:\\AccTest\\inside\\x.txt", "/C/AccTest/inside/x.txt"},
        {"D:\\", "/D"},
    };
    for (const Row& row : rows) {
        const QString expected = *row.host ? r + QString::fromLatin1(row.host) : QString();
        EXPECT_EQ(map.toHost(QString::fromLatin1(row.windows)), expected) << row.windows;
    }
}

// A folder beside the root whose name starts with the root's name is not inside it: neither
// a link on the way into it nor its host paths count as the tree's.
TEST(PathMap, AFolderBesideTheRootWithTheSameStartIsOutside)
{
    QTemporaryDir base;
    const QString r = base.path() + QStringLiteral("/App");
    QDir(base.path()).mkpath(QStringLiteral("App/C/Data"));
    QDir(base.path()).mkpath(QStringLiteral("App-evil/docs"));
    QDir(base.path()).mkpath(QStringLiteral("AppX/C"));
    ASSERT_TRUE(QFile::link(base.path() + QStringLiteral("/App-evil"), r + QStringLiteral("/C/Data/evil")));
    ASSERT_TRUE(QFile::link(r + QStringLiteral("/C"), r + QStringLiteral("/C/Data/back")));
    const PathMap map(r);
    EXPECT_EQ(map.toHost(QStringLiteral("C:\\Data\\evil\\docs\\x.txt")), QString());
    EXPECT_EQ(map.toHost(QStringLiteral("C:\\Data\\back\\x.txt")), r + QStringLiteral("/C/Data/back/x.txt"))
        << "a link into the root itself stays inside";
    struct Row {
        const char* host; // below the base folder
        const char* windows; // empty: outside the root
    };
    const Row rows[] = {
        {"/App-evil/C/x.txt", ""},
        {"/AppX/C/x.txt", ""},
        {"/App/C/x.txt", "C:\\x.txt"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(map.toWindows(base.path() + QString::fromLatin1(row.host)), QString::fromLatin1(row.windows)) << row.host;
}

TEST(PathMap, RootComesFromTheEnvironment)
{
    setuptest::ScopedEnv env(PathMap::kRootVariable, "/srv/kvroot");
    EXPECT_EQ(PathMap().toHost(QStringLiteral("E:\\x")), QStringLiteral("/srv/kvroot/E/x"));
}

// A value that did not reach the file is not reported written.
TEST(Registry, AWriteCutShortIsAFailure)
{
    QTemporaryDir dir;
    Registry registry(dir.path());
    const QString key = QStringLiteral("HKCU\\Software\\Vendor");
    ASSERT_TRUE(registry.writeValue(key, QStringLiteral("Small"), {Registry::Type::String, QStringLiteral("x"), 0}));
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit low = saved;
    low.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &low), 0);
    const bool written = registry.writeValue(key, QStringLiteral("Large"), {Registry::Type::String, QString(500, u'v'), 0});
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_FALSE(registry.readValue(key, QStringLiteral("Large")));
    EXPECT_TRUE(registry.readValue(key, QStringLiteral("Small")));
}

TEST(Registry, OneFileSharedByEveryUser)
{
    QTemporaryDir dir;
    Registry first(dir.path());
    Registry second(dir.path()); // the elevated child run, on the same file
    const QString key = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\App");
    EXPECT_FALSE(first.keyExists(key));
    ASSERT_TRUE(first.writeValue(key, QStringLiteral("Path"), {Registry::Type::String, QStringLiteral("C:\\a;b,c"), 0}));
    ASSERT_TRUE(first.writeValue(key, QStringLiteral("Count"), {Registry::Type::Dword, {}, 4294967295u}));
    ASSERT_TRUE(first.writeValue(key, QString(), {Registry::Type::MultiString, QStringLiteral("one\ntwo\\"), 0}));
    EXPECT_TRUE(second.keyExists(QStringLiteral("hklm\\software\\vendor")));
    EXPECT_EQ(second.readValue(QStringLiteral("HKLM\\Software\\Vendor\\App"), QStringLiteral("path"))->text, QStringLiteral("C:\\a;b,c"));
    EXPECT_EQ(second.readValue(key, QStringLiteral("Count"))->number, 4294967295u);
    EXPECT_EQ(second.readValue(key, QString())->text, QStringLiteral("one\ntwo\\"));
    EXPECT_FALSE(second.readValue(key, QStringLiteral("Missing")).has_value());
    EXPECT_EQ(second.subKeys(QStringLiteral("HKLM\\SOFTWARE")), QStringList{QStringLiteral("Vendor")});

    // The 32-bit view of the machine's software lies apart from the 64-bit one.
    EXPECT_FALSE(first.keyExists(key, Registry::View::Bits32));
    ASSERT_TRUE(first.createKey(key, Registry::View::Bits32));
    EXPECT_TRUE(second.keyExists(QStringLiteral("HKLM\\SOFTWARE\\WOW6432Node\\Vendor\\App")));

    EXPECT_TRUE(second.deleteValue(key, QStringLiteral("Path")));
    EXPECT_FALSE(first.readValue(key, QStringLiteral("Path")).has_value());
    EXPECT_TRUE(second.deleteKey(QStringLiteral("HKLM\\SOFTWARE\\Vendor")));
    EXPECT_FALSE(first.keyExists(key));
    EXPECT_TRUE(first.keyExists(key, Registry::View::Bits32));
}

TEST(SystemFacts, DefaultsAndOverrides)
{
    SystemFacts facts;
    EXPECT_EQ(facts.productName(), QStringLiteral("Windows"));
    EXPECT_EQ(facts.isAdmin(), geteuid() == 0);
    facts.setAdmin(true);
    EXPECT_TRUE(facts.isAdmin());
    facts.setProductName(QStringLiteral("Windows Server 2022"));
    EXPECT_TRUE(facts.description().toUpper().contains(QLatin1String("SERVER")));
    facts.setSpecialFolder(CSIDL_APPDATA, QStringLiteral("E:\\Roaming"));
    EXPECT_EQ(facts.specialFolder(CSIDL_APPDATA), QStringLiteral("E:\\Roaming"));
}

} // namespace
