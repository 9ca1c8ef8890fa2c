/*
 * Pins down the encoded text file byte by byte: a five-byte preamble, then UTF-16 code units, high
 * byte first, with both bytes of a unit XORed with one key byte picked by the unit's position.
 * Saved files are compared with bytes that unitBytes builds, while loading is fed saved files as
 * well as cut, foreign and oversized ones. A refused load must leave the caller's list alone, and
 * a save that runs out of room must leave the old file alone. The files are written under the
 * test's home.
 */
#include "support/FileSizeLimit.h"
#include "support/TempHome.h"

#include "text/MyEncoding.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& fileName)
{
    // A file that cannot be opened reads as empty, so a missing file shows up as a mismatch in the
    // caller's comparison.
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& fileName, const QByteArray& content)
{
    QFile f(fileName);
    // ASSERT_TRUE returns from the enclosing function, which must therefore be void; a failure
    // here ends only this helper, not the calling test.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(content), content.size());
}

QString path(const char* name) { return kvtest::tempHome() + u'/' + QLatin1String(name); }

// The bytes of one unit at a position, worked out by hand from the table.
QByteArray unitBytes(char16_t unit, int position)
{
    const uint8_t k = MyEncoding::key[size_t(position % MyEncoding::keyCount)];
    QByteArray bytes;
    // The position counts units, not bytes: for 0x20AC, 0x20 and 0xAC are both XORed with the same
    // k.
    bytes.append(char(uint8_t(unit >> 8) ^ k));
    bytes.append(char(uint8_t(unit & 0xFF) ^ k));
    return bytes;
}

} // namespace

TEST(MyEncoding, FileBytes)
{
    ASSERT_TRUE(MyEncoding::saveToFile({}, path("leer.kvs")));
    // An empty list gives the bare preamble, without a CR LF.
    EXPECT_EQ(readAll(path("leer.kvs")), QByteArray("KVR01"));

    ASSERT_TRUE(MyEncoding::saveToFile({QString::fromUtf8("A€")}, path("a.kvs")));
    EXPECT_EQ(readAll(path("a.kvs")),
              QByteArray("KVR01") + unitBytes(u'A', 0) + unitBytes(0x20AC, 1) + unitBytes(u'\r', 2) + unitBytes(u'\n', 3));

    // 61 units: the table starts over, so units 0 and 60 share its first byte.
    const QString line(59, u'x'); // 59 units and CR LF
    ASSERT_TRUE(MyEncoding::saveToFile({line}, path("lang.kvs")));
    const QByteArray bytes = readAll(path("lang.kvs"));
    // The preamble takes 5 bytes and the 61 units two bytes each: 5 + 122 = 127.
    ASSERT_EQ(bytes.size(), 5 + 61 * 2);
    EXPECT_EQ(bytes.mid(5, 2), unitBytes(u'x', 0));
    EXPECT_EQ(bytes.mid(5 + 60 * 2, 2), unitBytes(u'\n', 0));

    EXPECT_EQ(MyEncoding().GetByteCount(nullptr, 7), 14);
    // Seven bytes hold three whole units; the odd byte is not counted.
    EXPECT_EQ(MyEncoding().GetCharCount(nullptr, 7), 3);
}

TEST(MyEncoding, RoundTripAndLoading)
{
    // The clef lies outside the basic plane and takes two code units, each with its own key byte.
    // The empty line in the middle must survive too.
    const QStringList lines = {QString::fromUtf8("Sicherheitsprüfung K1 – 5 € 𝄞"), QString(), QStringLiteral("Ende")};
    ASSERT_TRUE(MyEncoding::saveToFile(lines, path("p.kvr")));
    QStringList back;
    ASSERT_EQ(MyEncoding::loadFromFile(path("p.kvr"), back), MyEncoding::LoadResult::Ok);
    EXPECT_EQ(back, lines);

    // Lone CR and LF end lines too.
    const MyEncoding enc;
    writeAll(path("einzeln.kvr"), enc.encodeFile(QStringLiteral("a\rb\nc\r\n")));
    ASSERT_EQ(MyEncoding::loadFromFile(path("einzeln.kvr"), back), MyEncoding::LoadResult::Ok);
    // The closing CR LF ends the third line and does not start an empty fourth one.
    EXPECT_EQ(back, QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));

    // Without the preamble a file is refused and the lines stay as they were.
    const QStringList before = back;
    writeAll(path("fremd.kvr"), QByteArray("Nur Text\r\n"));
    EXPECT_EQ(MyEncoding::loadFromFile(path("fremd.kvr"), back), MyEncoding::LoadResult::NoPreamble);
    // One byte shorter than the preamble, so the comparison must cope with a file that ends inside
    // it.
    writeAll(path("kurz.kvr"), QByteArray("KVR0"));
    EXPECT_EQ(MyEncoding::loadFromFile(path("kurz.kvr"), back), MyEncoding::LoadResult::NoPreamble);
    EXPECT_EQ(MyEncoding::loadFromFile(path("fehlt.kvr"), back), MyEncoding::LoadResult::CannotRead);
    EXPECT_EQ(back, before);
}

// Every saved file ends in CR LF and holds whole code units: one that does not was cut short,
// and one far larger than any printout is not read at all. The lines stay as they were.
TEST(MyEncoding, CutAndOversizedFilesAreRefused)
{
    QStringList lines;
    for (int i = 0; i < 205; ++i)
        lines.append(QStringLiteral("Zeile %1 ").arg(i) + QString(40, u'-'));
    ASSERT_TRUE(MyEncoding::saveToFile(lines, path("ganz.kvr")));
    const QByteArray whole = readAll(path("ganz.kvr"));
    const MyEncoding enc;
    // The whole file has 10550 units, so 21105 bytes. Half of it is 10552 bytes, which leaves an
    // odd 10547 after the preamble. Dropping two bytes keeps the units whole but leaves CR as the
    // last one.
    struct Row {
        const char* name;
        QByteArray bytes;
        MyEncoding::LoadResult result;
    } rows[] = {
        {"cut in half", whole.left(whole.size() / 2), MyEncoding::LoadResult::Cut},
        {"cut inside a code unit", whole.left(whole.size() - 1), MyEncoding::LoadResult::Cut},
        {"cut before the last LF", whole.left(whole.size() - 2), MyEncoding::LoadResult::Cut},
        {"no line end at all", enc.encodeFile(QStringLiteral("a\rb\nc")), MyEncoding::LoadResult::Cut},
        {"an odd byte behind", whole + QByteArray("\x01"), MyEncoding::LoadResult::Cut},
        {"NUL bytes", QByteArray("KVR01") + QByteArray(4001, '\0'), MyEncoding::LoadResult::Cut},
        {"just the preamble", QByteArray("KVR01"), MyEncoding::LoadResult::Ok},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        writeAll(path("x.kvr"), row.bytes);
        QStringList back{QStringLiteral("vorher")};
        EXPECT_EQ(MyEncoding::loadFromFile(path("x.kvr"), back), row.result);
        if (row.result != MyEncoding::LoadResult::Ok) {
            EXPECT_EQ(back, QStringList{QStringLiteral("vorher")});
        }
    }
    {
        // The inner scope closes the file before it is loaded. Resizing brings it to one byte
        // above the limit without writing that much content.
        QFile big(path("gross.kvr"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        big.write("KVR01");
        ASSERT_TRUE(big.resize(MyEncoding::MaxFileBytes + 1));
    }
    QStringList back{QStringLiteral("vorher")};
    EXPECT_EQ(MyEncoding::loadFromFile(path("gross.kvr"), back), MyEncoding::LoadResult::TooLarge);
    EXPECT_EQ(back, QStringList{QStringLiteral("vorher")});
}

TEST(MyEncoding, AFailedSaveIsReported)
{
    ASSERT_TRUE(MyEncoding::saveToFile({QStringLiteral("alt")}, path("x.kvs")));
    // x.kvs is a file, so nothing can be created beneath it; in the next case the directory is
    // missing.
    EXPECT_FALSE(MyEncoding::saveToFile({QStringLiteral("neu")}, path("x.kvs/sub.kvs")));
    EXPECT_FALSE(MyEncoding::saveToFile({QStringLiteral("neu")}, path("fehlt/y.kvs")));

    // A volume that fills part way: failure, and the old file stays whole.
    const QByteArray alt = readAll(path("x.kvs"));
    const QStringList viel(200, QString(50, u'n'));
    // The new content would take 5 + 200 * 52 * 2 = 20805 bytes. The limits stop it before the
    // first byte, right behind the preamble and in the middle of the lines.
    for (rlim_t limit : {rlim_t(0), rlim_t(5), rlim_t(4096)}) {
        SCOPED_TRACE(int(limit));
        kvtest::FileSizeLimit full(limit);
        EXPECT_FALSE(MyEncoding::saveToFile(viel, path("x.kvs")));
    }
    EXPECT_EQ(readAll(path("x.kvs")), alt);
}
