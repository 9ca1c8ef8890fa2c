#include "support/TempHome.h"

#include "common/FileNames.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

TEST(FileNames, DeleteExtension)
{
    const struct {
        const char* name;
        const char* expected;
    } rows[] = {
        {"/daten/Plan.kvd", "/daten/Plan"},
        {"/daten/Plan.Phd", "/daten/Plan"},
        {"/daten/Plan.epd", "/daten/Plan"},
        {"/daten/Plan.KVD", "/daten/Plan.KVD"},   // compared case-sensitively
        {"/daten/Plan.txt", "/daten/Plan.txt"},
        {"/daten/Plan.alt.kvd", "/daten/Plan.alt"},
        {"/daten.kvd/Plan", "/daten.kvd/Plan"},   // a point in a folder is no extension
        {"Plan", "Plan"},
        {"", ""},
    };
    for (const auto& r : rows)
        EXPECT_EQ(DeleteExtension(QString::fromUtf8(r.name)), QString::fromUtf8(r.expected)) << r.name;
}

TEST(FileNames, SchreibTest)
{
    const QString home = kvtest::tempHome();
    EXPECT_TRUE(SchreibTest(home));
    EXPECT_TRUE(SchreibTest(home + u'/'));
    EXPECT_FALSE(QDir(home + QStringLiteral("/WrTst.tst")).exists());

    // A probe folder left behind empty is removed; one holding a file cannot be.
    QDir(home).mkdir(QStringLiteral("WrTst.tst"));
    EXPECT_TRUE(SchreibTest(home));
    EXPECT_FALSE(QDir(home + QStringLiteral("/WrTst.tst")).exists());
    QDir(home).mkdir(QStringLiteral("WrTst.tst"));
    QFile stray(home + QStringLiteral("/WrTst.tst/x"));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.close();
    EXPECT_FALSE(SchreibTest(home));

    // A folder that cannot hold folders (works even for the superuser): a plain file, and a
    // folder that does not exist.
    QFile plain(home + QStringLiteral("/plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_FALSE(SchreibTest(home + QStringLiteral("/plain")));
    EXPECT_FALSE(SchreibTest(home + QStringLiteral("/missing")));
}

TEST(FileNames, GetBenutzer)
{
    const QByteArray saved = qgetenv("USER");
    qputenv("USER", "planer");
    EXPECT_EQ(GetBenutzer(), QStringLiteral("planer"));
    qputenv("USER", QByteArray("m\xC3\xBCller \xE2\x82\xAC \xCE\xA9"));
    EXPECT_EQ(GetBenutzer(), QString::fromUtf8("müller € ?"));
    qputenv("USER", QByteArray(300, 'u'));
    EXPECT_EQ(GetBenutzer().size(), 256);
    // Without $USER the account database still knows the user.
    qunsetenv("USER");
    EXPECT_FALSE(GetBenutzer().isEmpty());
    EXPECT_NE(GetBenutzer(), QStringLiteral("Fehler"));
    qputenv("USER", saved);
}
