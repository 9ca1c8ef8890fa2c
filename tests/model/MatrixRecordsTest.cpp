/*
 * Pins the byte layout of three matrix-like records and their copies to and from the editors'
 * objects. With a stream, SaveData writes the record and LoadData reads it; with a pointer to an
 * editor's object, SaveData takes the object over and LoadData fills it. The cases turn on shape:
 * empty matrices, rows of unequal length, and streams whose version or counts are refused.
 */
#include "StreamBytes.h"

#include "model/BoolVectorVectorData.h"

#include <gtest/gtest.h>

using kvtest::Bytes;
using kvtest::InStream;
using kvtest::saved;

namespace {

// The record comes in by value, so a caller can hand over one with other content and see that
// loading replaces it. Reaching the end of the stream proves that nothing was left unread.
template <typename Record>
Record readBack(const QByteArray& bytes, Record record)
{
    InStream in(bytes);
    record.LoadData(in.dev());
    EXPECT_TRUE(in.atEnd());
    return record;
}

} // namespace

TEST(BoolVectorVectorData, ClearedMatrixAndEmptyMatrixAreDifferentStreams)
{
    BoolVectorVectorData cleared(true);
    const QByteArray full = saved(cleared);
    // Version, row count and column count take 4 bytes each, followed by 32 x 12 = 384 flags of
    // one byte.
    ASSERT_EQ(full.size(), 4 + 4 + 4 + 384);
    EXPECT_EQ(full.left(12), QByteArray(Bytes().i32(1).i32(32).i32(12)));
    EXPECT_EQ(full.mid(12), QByteArray(384, '\1'));

    BoolVectorVectorData empty(false);
    const BoolVectorVector noRows;
    // Passing the empty object replaces the record's own content with no rows at all.
    empty.SaveData(&noRows);
    const QByteArray none = saved(empty);
    EXPECT_EQ(none, QByteArray(Bytes().i32(1).i32(0).i32(0)));
    const BoolVectorVectorData back = readBack(none, BoolVectorVectorData(true));
    EXPECT_TRUE(back.m_BoolVectorVectorData.empty()) << "an empty matrix is not read as the 32 x 12 default";

    const BoolVectorVectorData again = readBack(full, BoolVectorVectorData(false));
    EXPECT_EQ(again.m_BoolVectorVectorData, cleared.m_BoolVectorVectorData);
}

TEST(BoolVectorVectorData, RowsTakeTheLengthOfRowZeroWhenWritten)
{
    BoolVectorVectorData m(false);
    m.m_BoolVectorVectorData.clear();
    // Indexing an absent row creates it, so the three assignments build three rows of 3, 1 and 5
    // flags.
    m.m_BoolVectorVectorData[0] = BoolVector{true, false, true};
    m.m_BoolVectorVectorData[1] = BoolVector{true};
    m.m_BoolVectorVectorData[2] = BoolVector{false, true, true, true, true};
    const QByteArray bytes = saved(m);
    // Three rows by three columns: row 1 is padded to 1 0 0, and row 2 loses its last two flags
    // and leaves 0 1 1.
    EXPECT_EQ(bytes, QByteArray(Bytes().i32(1).i32(3).i32(3).b(1).b(0).b(1).b(1).b(0).b(0).b(0).b(1).b(1)));
    EXPECT_EQ(m.m_BoolVectorVectorData[1], (BoolVector{true, false, false})) << "padded in memory too";

    DBIntIntVectorData n;
    n.m_IntIntVector[0] = IntVector{1, 2};
    n.m_IntIntVector[1] = IntVector{3};
    n.m_IntIntVector[2] = IntVector{4, 5, 6};
    // Row 0 sets two columns, so the rows go out as 1 2, then 3 0, then 4 5; the 6 is dropped.
    EXPECT_EQ(saved(n), QByteArray(Bytes().i32(1).i32(3).i32(2).i32(1).i32(2).i32(3).i32(0).i32(4).i32(5)));
    EXPECT_EQ(n.m_IntIntVector[1], (IntVector{3, 0}));
    EXPECT_EQ(readBack(saved(n), DBIntIntVectorData()).m_IntIntVector, (IntIntVector{{1, 2}, {3, 0}, {4, 5}}));
}

TEST(BoolVectorVectorData, CopiesWithTheEditorKeepOnlyRowsThatHaveFlags)
{
    BoolVectorVectorData m(false);
    m.m_BoolVectorVectorData.clear();
    m.m_BoolVectorVectorData[0] = BoolVector{true};
    m.m_BoolVectorVectorData[1] = BoolVector{false, true};
    // Touching row 31 creates all rows up to it, so rows 2 to 31 exist but are empty.
    m.m_BoolVectorVectorData[31];
    AnfBeiGruenLoeschenDataVector editor;
    // Old content of the target, larger than what is copied, to show that the copy replaces it and
    // does not merge.
    editor[5][5] = true;
    m.LoadData(&editor);
    EXPECT_EQ(editor.size(), 2u) << "empty rows at the end are not reproduced";
    EXPECT_EQ(editor[1], (BoolVector{false, true}));

    MeldereingangSetzenDataVector source;
    // Creates three rows of which the first two are empty. Taking them over keeps those empty
    // rows, unlike the copy towards the editor above.
    source[2][1] = true;
    m.SaveData(&source);
    ASSERT_EQ(m.m_BoolVectorVectorData.size(), 3u) << "the record takes the editor's shape";
    EXPECT_TRUE(m.m_BoolVectorVectorData[0].size() == 0);

    m.clear();
    EXPECT_EQ(m.m_BoolVectorVectorData.size(), 32u);
    EXPECT_EQ(m.m_BoolVectorVectorData[31], BoolVector(12, false));
}

TEST(DBIntIntVectorData, CopyOutUsesTheLengthOfRowZero)
{
    DBIntIntVectorData n;
    n.m_IntIntVector[0] = IntVector{1, 2, 3};
    n.m_IntIntVector[1] = IntVector{4};
    IntIntVector target;
    // Gives the target four rows beforehand; afterwards it must have two, with the single 4 padded
    // to 4 0 0.
    target[3][3] = 9;
    n.LoadData(&target);
    EXPECT_EQ(target, (IntIntVector{{1, 2, 3}, {4, 0, 0}}));

    n.m_IntIntVector.clear();
    // Creates row 0 without elements. As its length counts for every row, the 5 in row 1 is not
    // copied either.
    n.m_IntIntVector[0];
    n.m_IntIntVector[1] = IntVector{5};
    n.LoadData(&target);
    EXPECT_TRUE(target.size() == 0) << "with row 0 empty nothing is copied";

    const IntIntVector source{{7, 8}, {9}};
    n.SaveData(&source);
    EXPECT_EQ(n.m_IntIntVector, (IntIntVector{{7, 8}, {9, 0}}));
    EXPECT_EQ(source, (IntIntVector{{7, 8}, {9}})) << "the editor's object is not changed";
}

TEST(DBParameterlisteBezeichnungenData, EmptyNamesTravelAsZeroCounts)
{
    DBParameterlisteBezeichnungenData names;
    const SaveStringVector source{QString(), QStringLiteral("Früh"), QString()};
    names.SaveData(&source);
    const QByteArray bytes = saved(names);
    // Version 1 and three names: an empty name is just the count 0, with no characters after it.
    EXPECT_EQ(bytes, QByteArray(Bytes().i32(1).i32(3).i32(0).str(QString::fromUtf8("Früh")).i32(0)));
    SaveStringVector target{QStringLiteral("alt")};
    readBack(bytes, DBParameterlisteBezeichnungenData()).LoadData(&target);
    EXPECT_EQ(target, source);
}

TEST(MatrixRecords, AcceptOnlyVersionOneAndRefuseImpossibleShapes)
{
    const struct {
        const char* name;
        void (*load)(StreamIn&);
    } records[] = {
        {"flags", [](StreamIn& in) { BoolVectorVectorData r(true); r.LoadData(in); }},
        {"numbers", [](StreamIn& in) { DBIntIntVectorData r; r.LoadData(in); }},
        {"names", [](StreamIn& in) { DBParameterlisteBezeichnungenData r; r.LoadData(in); }},
    };
    for (const auto& r : records) {
        for (int version : {0, 2}) {
            InStream in(Bytes().i32(version).i32(0).i32(0));
            EXPECT_THROW(r.load(in), EWrongVersion) << r.name << " " << version;
            // Only the 4 bytes of the version have been read when the exception comes; the counts
            // are not touched.
            EXPECT_EQ(in.pos(), 4);
        }
        // One shape has a negative count. The other asks for 2000000 x 2000000 elements, 4 x
        // 10^12, which no longer fits into 32 bits, so a product formed in an int could not be
        // relied on to refuse it.
        for (const QByteArray& shape : {QByteArray(Bytes().i32(1).i32(-1).i32(4)), QByteArray(Bytes().i32(1).i32(2000000).i32(2000000).i32(0))}) {
            InStream in(shape);
            EXPECT_THROW(r.load(in), EDamagedStream) << r.name;
        }
    }

    // a refused read leaves the record as it was
    BoolVectorVectorData m(true);
    // The row count 3 is valid and only the column count is not, so the record must not be resized
    // before both have been checked.
    InStream in(Bytes().i32(1).i32(3).i32(-2));
    EXPECT_THROW(m.LoadData(in.dev()), EDamagedStream);
    EXPECT_EQ(m.m_BoolVectorVectorData.size(), 32u);
}
