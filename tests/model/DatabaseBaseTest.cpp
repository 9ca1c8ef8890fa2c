/*
 * Checks how DatabaseBase turns single values and vectors into bytes and back, and how it answers
 * streams that end early, claim too much or carry an unaccepted version. The helpers encoded and
 * decoded each wrap one Save or Load in a fresh stream, so bytes, values and read position can be
 * compared on their own. Two outcomes are kept apart: a stream that has simply ended gives zero or
 * empty, while an impossible count throws EDamagedStream and a refused version throws
 * EWrongVersion.
 */
#include "StreamBytes.h"

#include "model/DatabaseBase.h"

#include <QBuffer>

#include <gtest/gtest.h>

using kvtest::Bytes;
using kvtest::hex;
using kvtest::InStream;

namespace {

template <typename T>
QByteArray encoded(const T& value)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    DatabaseBase::Save(buffer, &value);
    return buffer.data();
}

// When endPos is given, it receives the position after Load, which shows how many bytes a short
// value used up.
template <typename T>
T decoded(const QByteArray& bytes, qint64* endPos = nullptr)
{
    InStream in(bytes);
    T value{};
    DatabaseBase::Load(in, &value);
    if (endPos)
        *endPos = in.pos();
    return value;
}

// Naming index 1 is enough to grow the vector to rows 0 and 1, both without flags. Its bytes are
// the count 2 and then a count 0 for each row, twelve in total.
IntBoolVector twoEmptyRows()
{
    IntBoolVector v;
    v[1];
    return v;
}

} // namespace

TEST(DatabaseBase, PrimitiveEncodingsAreFixedLittleEndianBytes)
{
    // Text counts are UTF-16 units, not characters: U+1F600 becomes the pair d83d de00 and is
    // written with count 2. Numbers go low byte first, so 1.5, which is 3fc00000 as a float, ends
    // in 3f.
    const struct {
        const char* name;
        QByteArray bytes;
        QByteArray expected;
    } rows[] = {
        {"text Ab", encoded(QStringLiteral("Ab")), "02 00 00 00 41 00 62 00"},
        {"empty text", encoded(QString()), "00 00 00 00"},
        {"text beyond the basic plane", encoded(QString::fromUtf8("\U0001F600")), "02 00 00 00 3d d8 00 de"},
        {"true", encoded(true), "01"},
        {"false", encoded(false), "00"},
        {"int -2", encoded(-2), "fe ff ff ff"},
        {"float 1.5", encoded(1.5f), "00 00 c0 3f"},
        {"BoolVector true false true", encoded(BoolVector{true, false, true}), "03 00 00 00 01 00 01"},
        {"IntVector 1, 256", encoded(IntVector{1, 256}), "02 00 00 00 01 00 00 00 00 01 00 00"},
        {"IntBoolVector without rows", encoded(IntBoolVector{}), "00 00 00 00"},
        {"IntBoolVector two empty rows", encoded(twoEmptyRows()), "02 00 00 00 00 00 00 00 00 00 00 00"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(hex(r.bytes), r.expected) << r.name;
}

TEST(DatabaseBase, ValuesReadBackAsWritten)
{
    const QString text = QString::fromUtf8("Grün \u0416 \U0001F600");
    EXPECT_EQ(decoded<QString>(encoded(text)), text);
    EXPECT_EQ(decoded<float>(encoded(-0.25f)), -0.25f);
    EXPECT_EQ(decoded<int>(encoded(INT32_MIN)), INT32_MIN);
    EXPECT_EQ(decoded<BoolVector>(encoded(BoolVector{true, false, true})), (BoolVector{true, false, true}));
    EXPECT_EQ(decoded<IntVector>(encoded(IntVector{-1, 0, 7})), (IntVector{-1, 0, 7}));

    // Row 1 is never named, so the rows come out uneven: two flags, none, one. The empty row in
    // the middle has to keep its place.
    IntBoolVector rows;
    rows[0][1] = true;
    rows[2][0] = true;
    EXPECT_EQ(decoded<IntBoolVector>(encoded(rows)), rows);
    EXPECT_EQ(decoded<IntBoolVector>(encoded(twoEmptyRows())).size(), 2u);
    EXPECT_EQ(decoded<IntBoolVector>(QByteArray(4, '\0')).size(), 0u);

    // the writer never produces another byte; a set flag stays set
    EXPECT_TRUE(decoded<bool>(QByteArray(1, '\2')));
}

TEST(DatabaseBase, AStreamThatHasEndedReadsAsZeroAndEmpty)
{
    // Starts at -1 so that the later 2 can only come from the read. Both bytes are used up, yet
    // the result is 0 and not 0x0105, which is 261.
    qint64 pos = -1;
    EXPECT_EQ(decoded<int>(QByteArray()), 0);
    EXPECT_EQ(decoded<int>(QByteArray("\x05\x01", 2), &pos), 0) << "a partial value is not half a number";
    EXPECT_EQ(pos, 2);
    EXPECT_EQ(decoded<float>(QByteArray("\x01", 1)), 0.0f);
    EXPECT_FALSE(decoded<bool>(QByteArray()));

    InStream in{QByteArray()};
    // The targets hold old content before the read, so finding them empty proves that Load
    // replaces it instead of returning early.
    QString text = QStringLiteral("alt");
    IntVector numbers{1, 2};
    BoolVector flags{true};
    IntBoolVector rows;
    rows[3][3] = true;
    DatabaseBase::Load(in, &text);
    DatabaseBase::Load(in, &numbers);
    DatabaseBase::Load(in, &flags);
    DatabaseBase::Load(in, &rows);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(numbers.size(), 0u);
    EXPECT_EQ(flags.size(), 0u);
    EXPECT_EQ(rows.size(), 0u);
}

// A count must fit into what the stream still holds: a damaged file must neither append for
// ever nor allocate what it claims.
TEST(DatabaseBase, CountsTheStreamCannotHoldAreRefused)
{
    // Each count is weighed against the bytes left: three text units need 6 bytes where 4 follow,
    // two numbers need 8 where 5 follow, and three rows need at least 12 for their own counts
    // where 8 follow. In the last entry the outer count 2 fits, and the refusal comes from the -1
    // of the second row.
    const struct {
        const char* name;
        QByteArray bytes;
        void (*load)(StreamIn&);
    } rows[] = {
        {"negative text count", Bytes().i32(-1), [](StreamIn& in) { QString s; DatabaseBase::Load(in, &s); }},
        {"text longer than the rest", Bytes().i32(3).raw(QByteArray("A\0b\0", 4)),
         [](StreamIn& in) { QString s; DatabaseBase::Load(in, &s); }},
        {"huge flag count", Bytes().i32(0x7fffffff).b(true),
         [](StreamIn& in) { BoolVector v; DatabaseBase::Load(in, &v); }},
        {"negative number count", Bytes().i32(-5), [](StreamIn& in) { IntVector v; DatabaseBase::Load(in, &v); }},
        {"numbers cut short", Bytes().i32(2).i32(1).raw(QByteArray("\1", 1)),
         [](StreamIn& in) { IntVector v; DatabaseBase::Load(in, &v); }},
        {"more rows than bytes", Bytes().i32(3).i32(0).i32(0),
         [](StreamIn& in) { IntBoolVector v; DatabaseBase::Load(in, &v); }},
        {"damaged row inside rows", Bytes().i32(2).i32(0).i32(-1),
         [](StreamIn& in) { IntBoolVector v; DatabaseBase::Load(in, &v); }},
    };
    for (const auto& r : rows) {
        InStream in(r.bytes);
        EXPECT_THROW(r.load(in), EDamagedStream) << r.name;
    }
}

TEST(DatabaseBase, VersionRulesRefuseHavingReadOnlyTheVersion)
{
    // The 42 behind the version must stay unread, which the position 4 confirms below.
    const QByteArray stream = Bytes().i32(3).i32(42);
    {
        InStream in(stream);
        try {
            DatabaseBase::LoadVersionUpTo(in, 2, "DBBeispiel");
            FAIL() << "version 3 was accepted by a reader of 2";
        } catch (const EWrongVersion& e) {
            EXPECT_EQ(e.m_currentVersion, 3);
            EXPECT_EQ(e.m_maxVersion, 2);
            EXPECT_EQ(e.m_className, QStringLiteral("DBBeispiel"));
            EXPECT_EQ(e.Message(), QStringLiteral("not supported version"));
            EXPECT_STREQ(e.what(), "not supported version");
        }
        EXPECT_EQ(in.pos(), 4);
    }
    // With a limit of 2, the exact rule takes 2 alone, while the tolerant one takes whatever is
    // not above it, even -1.
    const struct {
        int stored;
        bool strictAccepts;
        bool tolerantAccepts;
    } rows[] = {{-1, false, true}, {0, false, true}, {1, false, true}, {2, true, true}, {3, false, false}};
    for (const auto& r : rows) {
        // Each rule gets its own stream, because reading the version moves the position.
        InStream strict(Bytes().i32(r.stored));
        InStream tolerant(Bytes().i32(r.stored));
        bool strictOk = true;
        bool tolerantOk = true;
        try {
            EXPECT_EQ(DatabaseBase::LoadVersionExact(strict, 2, "X"), r.stored);
        } catch (const EWrongVersion&) {
            strictOk = false;
        }
        try {
            EXPECT_EQ(DatabaseBase::LoadVersionUpTo(tolerant, 2, "X"), r.stored);
        } catch (const EWrongVersion&) {
            tolerantOk = false;
        }
        EXPECT_EQ(strictOk, r.strictAccepts) << r.stored;
        EXPECT_EQ(tolerantOk, r.tolerantAccepts) << r.stored;
    }
}
