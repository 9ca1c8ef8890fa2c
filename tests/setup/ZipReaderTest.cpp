#include "ZipWriter.h"

#include "ZipReader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace setup;
using setuptest::WriteZip;
using setuptest::ZipInput;

namespace {

QString writeTemp(const QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString path = dir.filePath(QStringLiteral("a.bin"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

TEST(ZipReader, ReadsAnArchiveOfTheSystemsZip)
{
    ZipReader zip;
    ASSERT_TRUE(zip.open(QStringLiteral(KV_SETUP_TEST_DATA "/sample.zip"))) << zip.error().toStdString();
    ASSERT_EQ(zip.entries().size(), 3);
    const ZipEntry& hello = zip.entries()[0];
    EXPECT_EQ(hello.name, QStringLiteral("hello.txt"));
    EXPECT_EQ(hello.method, 8);
    // Local time as stored, in two-second steps (17 s was stored as 18 s).
    EXPECT_EQ(hello.modified(), QDateTime(QDate(2024, 3, 5), QTime(14, 30, 18), Qt::LocalTime));
    QByteArray data;
    ASSERT_TRUE(zip.read(hello, &data)) << zip.error().toStdString();
    EXPECT_EQ(data, QByteArray("Hallo Welt\r\n").repeated(50));
    EXPECT_TRUE(zip.entries()[1].isFolder());
    const ZipEntry& small = zip.entries()[2];
    EXPECT_EQ(small.name, QStringLiteral("sub/small.dat"));
    EXPECT_EQ(small.method, 0);
    EXPECT_EQ(small.dosAttributes() & 0x01, 0x01) << "read-only";
    ASSERT_TRUE(zip.read(small, &data));
    EXPECT_EQ(data, QByteArray("\x00\x01\x02\x03\x04\x05\x06", 7));
}

TEST(ZipReader, ReadsOurWritersArchiveInsideAByteRange)
{
    const QByteArray payload = QByteArray("Signalgruppe K1 ").repeated(300);
    const QByteArray archive = WriteZip({
        {QString::fromUtf8("Ärger/ü.txt"), payload, true, 0x7BCA, 0x5A6F, 0x21},
        {QStringLiteral("empty.txt"), QByteArray(), false},
    });
    const QByteArray engine(4096, 'E');
    const QByteArray trailer("TRAILER-after-the-archive");
    QTemporaryDir dir;
    const QString path = writeTemp(dir, engine + archive + trailer);

    ZipReader zip;
    ASSERT_TRUE(zip.open(path, engine.size(), archive.size())) << zip.error().toStdString();
    ASSERT_EQ(zip.entries().size(), 2);
    const ZipEntry& e = zip.entries()[0];
    EXPECT_EQ(e.name, QString::fromUtf8("Ärger/ü.txt"));
    EXPECT_EQ(e.dosAttributes(), 0x21);
    EXPECT_LT(e.compressedSize, e.size);
    EXPECT_EQ(e.modified(), QDateTime(QDate(2025, 3, 15), QTime(15, 30, 20), Qt::LocalTime));
    QByteArray data;
    ASSERT_TRUE(zip.read(e, &data)) << zip.error().toStdString();
    EXPECT_EQ(data, payload);
    ASSERT_TRUE(zip.read(zip.entries()[1], &data));
    EXPECT_TRUE(data.isEmpty());

    // The whole file is no archive: its end lies behind the trailer.
    EXPECT_FALSE(zip.open(path));
}

TEST(ZipReader, ACrcErrorIsReported)
{
    QTemporaryDir dir;
    for (bool deflate : {true, false}) {
        ZipInput input{QStringLiteral("a.txt"), QByteArray("content").repeated(20), deflate};
        input.crcXor = 0x1;
        ZipReader zip;
        ASSERT_TRUE(zip.open(writeTemp(dir, WriteZip({input}))));
        QByteArray data = "left";
        EXPECT_FALSE(zip.read(zip.entries()[0], &data));
        EXPECT_TRUE(data.isEmpty());
        EXPECT_TRUE(zip.error().contains(QLatin1String("CRC"))) << zip.error().toStdString();
    }
}

TEST(ZipReader, RefusesUnsafeNamesEncryptionAndZip64)
{
    struct Row {
        const char* name;
        ZipInput input;
        const char* error;
    };
    ZipInput encrypted{QStringLiteral("a.txt"), "x"};
    encrypted.flags = 0x0801;
    const Row rows[] = {
        {"parent folder", {QStringLiteral("../evil.txt"), "x"}, "unsafe"},
        {"parent deeper", {QStringLiteral("a/../../evil.txt"), "x"}, "unsafe"},
        {"backslashes", {QStringLiteral("a\\..\\..\\evil.txt"), "x"}, "unsafe"},
        {"absolute", {QStringLiteral("/etc/evil"), "x"}, "unsafe"},
        {"drive", {QStringLiteral("C:/evil"), "x"}, "unsafe"},
        {"encrypted", encrypted, "encrypted"},
    };
    QTemporaryDir dir;
    for (const Row& row : rows) {
        ZipReader zip;
        EXPECT_FALSE(zip.open(writeTemp(dir, WriteZip({row.input})))) << row.name;
        EXPECT_TRUE(zip.error().contains(QLatin1String(row.error))) << row.name << ": " << zip.error().toStdString();
        EXPECT_TRUE(zip.entries().isEmpty()) << row.name;
    }
    QByteArray zip64 = WriteZip({{QStringLiteral("a.txt"), "x"}});
    // The end record's central-directory offset of 0xFFFFFFFF points to a ZIP64 record.
    zip64.replace(zip64.size() - 6, 4, QByteArray("\xFF\xFF\xFF\xFF", 4));
    ZipReader zip;
    EXPECT_FALSE(zip.open(writeTemp(dir, zip64)));
    EXPECT_TRUE(zip.error().contains(QLatin1String("ZIP64")));
}

TEST(ZipReader, DamagedArchivesFailCleanly)
{
    QTemporaryDir dir;
    const QByteArray good = WriteZip({{QStringLiteral("a.txt"), QByteArray("abc").repeated(100)}});
    for (qsizetype cut : {qsizetype(0), qsizetype(10), good.size() / 2, good.size() - 1}) {
        ZipReader zip;
        EXPECT_FALSE(zip.open(writeTemp(dir, good.left(cut)))) << cut;
    }
    QByteArray badData = good;
    badData[40] = char(badData[40] ^ 0x55);
    ZipReader zip;
    ASSERT_TRUE(zip.open(writeTemp(dir, badData)));
    QByteArray data;
    EXPECT_FALSE(zip.read(zip.entries()[0], &data));
}

} // namespace
