#include "support/TempHome.h"

#include "text/MyEncoding.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& fileName, const QByteArray& content)
{
    QFile f(fileName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(content), content.size());
}

QString path(const char* name) { return kvtest::tempHome() + u'/' + QLatin1String(name); }

// The bytes of one unit at a position, worked out by hand from the table.
QByteArray unitBytes(char16_t unit, int position)
{
    const uint8_t k = MyEncoding::key[size_t(position % MyEncoding::keyCount)];
    QByteArray bytes;
    bytes.append(char(uint8_t(unit >> 8) ^ k));
    bytes.append(char(uint8_t(unit & 0xFF) ^ k));
    return bytes;
}

} // namespace

TEST(MyEncoding, FileBytes)
{
    ASSERT_TRUE(MyEncoding::saveToFile({}, path("leer.kvs")));
    EXPECT_EQ(readAll(path("leer.kvs")), QByteArray("KVR01"));

    ASSERT_TRUE(MyEncoding::saveToFile({QString::fromUtf8("A€")}, path("a.kvs")));
    EXPECT_EQ(readAll(path("a.kvs")),
              QByteArray("KVR01") + unitBytes(u'A', 0) + unitBytes(0x20AC, 1) + unitBytes(u'\r', 2) + unitBytes(u'\n', 3));

    // 61 units: the table starts over, so units 0 and 60 share its first byte.
    const QString line(59, u'x'); // 59 units and CR LF
    ASSERT_TRUE(MyEncoding::saveToFile({line}, path("lang.kvs")));
    const QByteArray bytes = readAll(path("lang.kvs"));
    ASSERT_EQ(bytes.size(), 5 + 61 * 2);
    EXPECT_EQ(bytes.mid(5, 2), unitBytes(u'x', 0));
    EXPECT_EQ(bytes.mid(5 + 60 * 2, 2), unitBytes(u'\n', 0));

    EXPECT_EQ(MyEncoding().GetByteCount(nullptr, 7), 14);
    EXPECT_EQ(MyEncoding().GetCharCount(nullptr, 7), 3);
}

TEST(MyEncoding, RoundTripAndLoading)
{
    const QStringList lines = {QString::fromUtf8("Sicherheitsprüfung K1 – 5 € 𝄞"), QString(), QStringLiteral("Ende")};
    ASSERT_TRUE(MyEncoding::saveToFile(lines, path("p.kvr")));
    QStringList back;
    ASSERT_EQ(MyEncoding::loadFromFile(path("p.kvr"), back), MyEncoding::LoadResult::Ok);
    EXPECT_EQ(back, lines);

    // An odd byte after the preamble is dropped; lone CR and LF end lines too.
    const MyEncoding enc;
    writeAll(path("ungerade.kvr"), enc.encodeFile(QStringLiteral("a\rb\nc")) + QByteArray("\x01"));
    ASSERT_EQ(MyEncoding::loadFromFile(path("ungerade.kvr"), back), MyEncoding::LoadResult::Ok);
    EXPECT_EQ(back, QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));

    // Without the preamble a file is refused and the lines stay as they were.
    const QStringList before = back;
    writeAll(path("fremd.kvr"), QByteArray("Nur Text\r\n"));
    EXPECT_EQ(MyEncoding::loadFromFile(path("fremd.kvr"), back), MyEncoding::LoadResult::NoPreamble);
    writeAll(path("kurz.kvr"), QByteArray("KVR0"));
    EXPECT_EQ(MyEncoding::loadFromFile(path("kurz.kvr"), back), MyEncoding::LoadResult::NoPreamble);
    EXPECT_EQ(MyEncoding::loadFromFile(path("fehlt.kvr"), back), MyEncoding::LoadResult::CannotRead);
    EXPECT_EQ(back, before);
}

TEST(MyEncoding, AFailedSaveIsReported)
{
    ASSERT_TRUE(MyEncoding::saveToFile({QStringLiteral("alt")}, path("x.kvs")));
    EXPECT_FALSE(MyEncoding::saveToFile({QStringLiteral("neu")}, path("x.kvs/sub.kvs")));
    EXPECT_FALSE(MyEncoding::saveToFile({QStringLiteral("neu")}, path("fehlt/y.kvs")));
}
