#include "Archivers.h"
#include "ZipWriter.h"

#include "ZipReader.h"

#include <QBuffer>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace setup;
using setuptest::InfoZip;
using setuptest::PythonZip;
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

TEST(ZipReader, RefusesUnsafeNamesEncryptionMethodsAndNamesTwice)
{
    struct Row {
        const char* name;
        std::vector<ZipInput> input;
        const char* error;
        ZipFault fault;
    };
    ZipInput encrypted{QStringLiteral("a.txt"), "x"};
    encrypted.flags = 0x0801;
    ZipInput lzma{QStringLiteral("a.txt"), "x"};
    lzma.method = 14;
    const ZipInput plain{QStringLiteral("a/b.txt"), "x"};
    const Row rows[] = {
        {"parent folder", {{QStringLiteral("../evil.txt"), "x"}}, "unsafe", ZipFault::UnsafeName},
        {"parent deeper", {{QStringLiteral("a/../../evil.txt"), "x"}}, "unsafe", ZipFault::UnsafeName},
        {"backslashes", {{QStringLiteral("a\\..\\..\\evil.txt"), "x"}}, "unsafe", ZipFault::UnsafeName},
        {"absolute", {{QStringLiteral("/etc/evil"), "x"}}, "unsafe", ZipFault::UnsafeName},
        {"drive", {{QStringLiteral("C:/evil"), "x"}}, "unsafe", ZipFault::UnsafeName},
        {"encrypted", {encrypted}, "encrypted entry (traditional PKWARE encryption): a.txt", ZipFault::Unsupported},
        {"method", {lzma}, "unsupported compression (LZMA): a.txt", ZipFault::Unsupported},
        {"twice", {plain, {QStringLiteral("c.txt"), "y"}, plain}, "stands twice in the archive: a/b.txt", ZipFault::Duplicate},
        {"twice after ./", {plain, {QStringLiteral("./a/b.txt"), "y"}}, "stands twice in the archive: ./a/b.txt (as a/b.txt)", ZipFault::Duplicate},
        {"twice, ./ first", {{QStringLiteral("./a/b.txt"), "y"}, plain}, "stands twice in the archive: a/b.txt", ZipFault::Duplicate},
        {"folder twice", {{QStringLiteral("a/"), {}}, {QStringLiteral("./a"), {}}}, "stands twice in the archive: ./a (as a/)", ZipFault::Duplicate},
    };
    QTemporaryDir dir;
    for (const Row& row : rows) {
        ZipReader zip;
        EXPECT_FALSE(zip.open(writeTemp(dir, WriteZip(row.input)))) << row.name;
        EXPECT_TRUE(zip.error().contains(QLatin1String(row.error))) << row.name << ": " << zip.error().toStdString();
        EXPECT_EQ(zip.fault(), row.fault) << row.name;
        EXPECT_TRUE(zip.archiveAtFault()) << row.name;
        EXPECT_TRUE(zip.entries().isEmpty()) << row.name;
    }
    // Names that place different things are no twins.
    ZipReader zip;
    EXPECT_TRUE(zip.open(writeTemp(dir, WriteZip({plain, {QStringLiteral("a/b.txt.bak"), "x"}, {QStringLiteral("a/b/c.txt"), "x"},
                                                  {QStringLiteral("a.b.txt"), "x"}}))))
        << zip.error().toStdString();
}

// Entries are placed after "\" is read as "/" and the path is cleaned, into a tree that finds
// names without regard to letter case: every second spelling of one place is refused, so no
// later entry overwrites an earlier one.
TEST(ZipReader, RefusesEverySecondSpellingOfOnePlace)
{
    const struct {
        const char* first;
        const char* second;
    } pairs[] = {
        {"x", "x/."},
        {"sub/x.txt", "sub\\x.txt"},
        {"sub/x.txt", "sub/./x.txt"},
        {"sub/x.txt", "sub//x.txt"},
        // The backslashes are read as "/" before the name is cleaned, so "." and a doubled
        // separator written with them fold away as well.
        {"sub/x.txt", "sub\\.\\x.txt"},
        {"sub/x.txt", "sub\\\\x.txt"},
        {"sub/x.txt", ".\\sub\\x.txt\\"},
        {"qxsetup.ini", ".//qxsetup.ini"},
        {"a/", "./a"},
        {"sub/x.txt", "./sub/x.txt"},
        {"qxsetup.ini", "QXSETUP.INI"},
        {"Sub/X.txt", "sub\\x.TXT"},
        {"Ärger/ü.txt", "ärger/Ü.txt"},
    };
    QTemporaryDir dir;
    for (const auto& pair : pairs) {
        const QString first = QString::fromUtf8(pair.first), second = QString::fromUtf8(pair.second);
        SCOPED_TRACE(pair.second);
        ZipReader zip;
        EXPECT_FALSE(zip.open(writeTemp(dir, WriteZip({{first, "first"}, {QStringLiteral("other.txt"), "o"}, {second, "second"}}))));
        EXPECT_EQ(zip.fault(), ZipFault::Duplicate);
        EXPECT_EQ(zip.error(), QStringLiteral("the name stands twice in the archive: ") + second + QStringLiteral(" (as ") + first + u')');
    }
}

// Info-ZIP, writing ZIP64 into a pipe, leaves the end record's directory offset at 0xFFFFFFFF
// without the ZIP64 record it points to; the directory then stands right before the end
// record, and is read from there. An offset that points elsewhere stays damaged.
TEST(ZipReader, ReadsTheDirectoryAStreamingWriterLeftUnpointed)
{
    QTemporaryDir dir;
    const QByteArray good = WriteZip({{QStringLiteral("a.txt"), QByteArray("abc").repeated(100)}, {QStringLiteral("b.txt"), "b"}});
    const auto withOffset = [&](const QByteArray& offset, const QByteArray& before) {
        QByteArray bytes = good;
        bytes.replace(bytes.size() - 6, 4, offset);
        const qsizetype end = bytes.size() - 22;
        return bytes.left(end) + before + bytes.mid(end);
    };
    ZipReader zip;
    ASSERT_TRUE(zip.open(writeTemp(dir, withOffset(QByteArray("\xFF\xFF\xFF\xFF", 4), {})))) << zip.error().toStdString();
    ASSERT_EQ(zip.entries().size(), 2);
    QByteArray data;
    ASSERT_TRUE(zip.read(zip.entries()[0], &data)) << zip.error().toStdString();
    EXPECT_EQ(data, QByteArray("abc").repeated(100));
    // Something else between the directory and the end record: no directory stands there.
    EXPECT_FALSE(zip.open(writeTemp(dir, withOffset(QByteArray("\xFF\xFF\xFF\xFF", 4), "junk"))));
    EXPECT_EQ(zip.fault(), ZipFault::Damaged) << zip.error().toStdString();
    EXPECT_FALSE(zip.open(writeTemp(dir, withOffset(QByteArray("\x00\x00\x00\x7F", 4), {}))));
    EXPECT_EQ(zip.fault(), ZipFault::Damaged) << zip.error().toStdString();
}

TEST(ZipReader, DamagedArchivesFailCleanly)
{
    QTemporaryDir dir;
    const QByteArray good = WriteZip({{QStringLiteral("a.txt"), QByteArray("abc").repeated(100)}});
    for (qsizetype cut : {qsizetype(0), qsizetype(10), good.size() / 2, good.size() - 1}) {
        ZipReader zip;
        EXPECT_FALSE(zip.open(writeTemp(dir, good.left(cut)))) << cut;
        EXPECT_EQ(zip.fault(), ZipFault::Truncated) << cut << ": " << zip.error().toStdString();
    }
    QByteArray badData = good;
    badData[40] = char(badData[40] ^ 0x55);
    ZipReader zip;
    ASSERT_TRUE(zip.open(writeTemp(dir, badData)));
    QByteArray data;
    EXPECT_FALSE(zip.read(zip.entries()[0], &data));
}

// Names and contents as the stock archivers of this system write them: Info-ZIP stores UTF-8
// names without the UTF-8 flag, to a file and piped (with data descriptors); Python flags its
// names, also when it writes to a stream it cannot seek. A name in code page 437 without the
// flag is read in that code page.
TEST(ZipReader, ReadsNamesAndDataOfTheStockArchivers)
{
    QTemporaryDir dir;
    const QString tree = dir.filePath(QStringLiteral("tree"));
    QByteArray big;
    for (int i = 0; i < (3 << 20) / 16; ++i)
        big += QByteArray::number(i * 2654435761u % 99991).rightJustified(8, '0');
    const std::vector<std::pair<QString, QByteArray>> files{{QString::fromUtf8("groß/Ärger.txt"), "Umlaute\n"},
                                                             {QString::fromUtf8("groß/leer/"), {}},
                                                             {QStringLiteral("big.dat"), big},
                                                             {QStringLiteral("empty.txt"), {}}};
    setuptest::WriteTree(tree, files);
    const QString python = QStringLiteral(
        "out = open('../py.zip', 'wb') if sys.argv[-1] == 'file' else sys.stdout.buffer\n"
        "with zipfile.ZipFile(out, 'w', zipfile.ZIP_DEFLATED) as z:\n"
        "    for root, dirs, names in os.walk('.'):\n"
        "        for d in dirs: z.write(os.path.join(root, d)[2:])\n"
        "        for n in names: z.write(os.path.join(root, n)[2:])\n");
    const std::pair<const char*, QByteArray> archives[] = {
        {"zip to a file", InfoZip(tree, {QStringLiteral("-r"), QStringLiteral("../info.zip"), QStringLiteral(".")}, QStringLiteral("../info.zip"))},
        {"zip piped", InfoZip(tree, {QStringLiteral("-r"), QStringLiteral("-"), QStringLiteral(".")})},
        {"zip stored, no extra fields", InfoZip(tree, {QStringLiteral("-r0X"), QStringLiteral("-"), QStringLiteral(".")})},
        {"python to a file", setuptest::RunArchiver(tree, QStringLiteral("python3"),
                                                    {QStringLiteral("-c"), QStringLiteral("import zipfile, os, sys\n") + python, QStringLiteral("file")},
                                                    QStringLiteral("../py.zip"))},
        {"python to a stream", PythonZip(tree, python)},
    };
    for (const auto& [name, bytes] : archives) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(bytes.isEmpty());
        ZipReader zip;
        ASSERT_TRUE(zip.open(writeTemp(dir, bytes))) << zip.error().toStdString();
        QSet<QString> names;
        for (const ZipEntry& e : zip.entries()) {
            names << e.name;
            QByteArray data;
            ASSERT_TRUE(zip.read(e, &data)) << zip.error().toStdString();
            for (const auto& [path, content] : files) {
                if (path == e.name) {
                    EXPECT_EQ(data, content) << path.toStdString();
                }
            }
        }
        EXPECT_TRUE(names.contains(QString::fromUtf8("groß/Ärger.txt"))) << QStringList(names.values()).join(u'|').toStdString();
        EXPECT_TRUE(names.contains(QString::fromUtf8("groß/leer/")));
        EXPECT_TRUE(names.contains(QStringLiteral("big.dat")));
    }

    ZipInput dos{QString(), "x"};
    dos.rawName = "\x84rger \x94l.txt"; // "ärger öl.txt" in code page 437, invalid as UTF-8
    dos.flags = 0;
    ZipReader zip;
    ASSERT_TRUE(zip.open(writeTemp(dir, WriteZip({dos}))));
    EXPECT_EQ(zip.entries()[0].name, QString::fromUtf8("ärger öl.txt"));
}

// A damaged size field must not become an allocation: the reader runs in a child process
// with a 1 GiB address-space limit above what it already uses, and must refuse the entry
// rather than die there.
TEST(ZipReader, ADeclaredSizeOutOfProportionIsRefusedWithoutAllocatingIt)
{
    QTemporaryDir dir;
    QByteArray archive = WriteZip({{QStringLiteral("0"), QByteArray("Signalgruppe ").repeated(20)}});
    const quint32 declared = 4160749770u;
    // The uncompressed size of the central record (its name is "0", the last before the end
    // record).
    const qsizetype central = archive.lastIndexOf(QByteArray("PK\x01\x02", 4));
    ASSERT_GT(central, 0);
    for (int i = 0; i < 4; ++i)
        archive[central + 24 + i] = char((declared >> (8 * i)) & 0xFF);
    ASSERT_LT(archive.size(), 434);
    const QString path = writeTemp(dir, archive);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        QFile status(QStringLiteral("/proc/self/status"));
        qint64 used = 0;
        if (status.open(QIODevice::ReadOnly))
            for (const QByteArray& line : status.readAll().split('\n'))
                if (line.startsWith("VmSize:"))
                    used = line.mid(7).trimmed().split(' ').first().toLongLong() * 1024;
        const rlimit limit{rlim_t(used + (qint64(1) << 30)), rlim_t(used + (qint64(1) << 30))};
        if (used == 0 || ::setrlimit(RLIMIT_AS, &limit) != 0)
            ::_exit(3);
        ZipReader zip;
        QByteArray data;
        if (!zip.open(path) || zip.entries().size() != 1 || zip.entries()[0].size != declared)
            ::_exit(4);
        const bool refused = !zip.read(zip.entries()[0], &data) && zip.error().contains(QLatin1String("too large"));
        ::_exit(refused && data.isEmpty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the reader died on signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);

    // Stored entries must declare exactly their stored bytes; a deflated stream that ends
    // before its declared size or runs past it is damaged, cut off where it runs past.
    struct Change {
        const char* name;
        bool deflate;
        qint64 sizeChange;
        const char* error;
    };
    for (const Change& row : {Change{"stored, larger", false, 1, "damaged"}, Change{"stored, smaller", false, -1, "damaged"},
                              Change{"deflated, larger", true, 1, "damaged"}, Change{"deflated, smaller", true, -1, "damaged"}}) {
        ZipInput input{QStringLiteral("a"), QByteArray("abc").repeated(50), row.deflate};
        input.sizeChange = row.sizeChange;
        ZipReader zip;
        ASSERT_TRUE(zip.open(writeTemp(dir, WriteZip({input})))) << row.name;
        QByteArray data;
        EXPECT_FALSE(zip.read(zip.entries()[0], &data)) << row.name;
        EXPECT_TRUE(zip.error().contains(QLatin1String(row.error))) << row.name << ": " << zip.error().toStdString();
        EXPECT_TRUE(data.isEmpty()) << row.name;
        // Streamed, not a byte past the declared size reaches the file.
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        EXPECT_FALSE(zip.extract(zip.entries()[0], out)) << row.name;
        EXPECT_LE(quint64(out.size()), zip.entries()[0].size) << row.name;
    }
}

} // namespace
