/*
 * Checks how an intergreen path record is stored, compared and exchanged with the rows of the
 * intergreen calculation. The stream tests save a record to bytes and load it into a second one;
 * the conversion tests go through a parent vector, which supplies the pair of numbers a row
 * belongs to. The last test covers the map that holds one such vector for each pair.
 */
#include "StreamBytes.h"

#include "model/DBZwischenzeitWegData.h"
#include "model/ERechnenZwischenzeitWegData.h"
#include "DataSetFixture.h"
#include "model/IntergreenCalcRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using kvtest::Bytes;
using kvtest::InStream;
using kvtest::saved;

namespace {

// The identifiers hold Cyrillic letters, an umlaut and a character that takes two UTF-16 units, so
// a round trip fails if the text is narrowed on the way. The floats are exact in binary and can be
// compared with ==.
DBZwischenzeitWegData samplePath()
{
    DBZwischenzeitWegData p;
    p.m_von = 3;
    p.m_nach = 17;
    p.m_SpurkennungR = QString::fromUtf8("Ост 1");
    p.m_SpurkennungE = QString::fromUtf8("ü\U0001F6A6");
    p.m_UWeg = 12.5f;
    p.m_EWeg = 4.25f;
    p.m_Ev = 40;
    p.m_Rv = 10;
    p.m_FL = 6;
    p.m_Tue = 1.5f;
    return p;
}

} // namespace

TEST(DBZwischenzeitWegData, WritesItsFixedLayoutAndReadsItBack)
{
    DBZwischenzeitWegData p;
    p.m_von = 1;
    p.m_nach = 2;
    p.m_UWeg = 1.0f;
    p.m_Tue = 2.0f;
    // Version, both numbers and two empty identifiers take five integers, followed by six floats:
    // 11 values of 4 bytes, 44 in all. With no text in it this is the shortest record, hence
    // minSize.
    const QByteArray expected = Bytes().i32(1).i32(1).i32(2).i32(0).i32(0).f32(1).f32(0).f32(0).f32(0).f32(0).f32(2);
    EXPECT_EQ(saved(p), expected);
    EXPECT_EQ(saved(p).size(), DBZwischenzeitWegData::minSize);

    DBZwischenzeitWegData original = samplePath();
    const QByteArray bytes = saved(original);
    InStream in(bytes);
    DBZwischenzeitWegData back;
    back.LoadData(in);
    EXPECT_TRUE(back == original);
    EXPECT_EQ(back.m_SpurkennungE, QString::fromUtf8("ü\U0001F6A6"));
    EXPECT_TRUE(in.atEnd());
}

TEST(DBZwischenzeitWegData, AcceptsOnlyVersionOne)
{
    for (int stored : {0, 2, -1}) {
        DBZwischenzeitWegData path = samplePath();
        QByteArray bytes = saved(path);
        // The version is the first four bytes of the record, so overwriting them leaves the rest
        // valid and only the version can cause the refusal.
        std::memcpy(bytes.data(), &stored, 4);
        InStream in(bytes);
        DBZwischenzeitWegData target;
        try {
            target.LoadData(in);
            FAIL() << "version " << stored << " accepted";
        } catch (const EWrongVersion& e) {
            EXPECT_EQ(e.m_currentVersion, stored);
            EXPECT_EQ(e.m_maxVersion, 1);
            EXPECT_EQ(e.m_className, QStringLiteral("DBZwischenzeitWegData"));
        }
        // The refusal comes right after the version is read: nothing more is consumed and the
        // target keeps its initial values.
        EXPECT_EQ(in.pos(), 4);
        EXPECT_TRUE(target == DBZwischenzeitWegData());
    }
}

class DBZwischenzeitWegDataSet : public kvtest::DataSetTest {};

TEST_F(DBZwischenzeitWegDataSet, TakesTheEnteringDistanceOnlyWithEnteringTimes)
{
    ERechnenZwischenzeitWegDataVector pair(nullptr, 4, 9);
    auto row = std::make_unique<ERechnenZwischenzeitWegData>(&pair);
    row->m_EWeg = 7.5f;
    row->m_UWeg = 3.0f;
    {
        // With the switch at 0 the 7.5 in the row is dropped and 0 is stored, while the other
        // distance is still taken over.
        ZB.MitEinfahrzeiten = 0;
        const DBZwischenzeitWegData p(row.get());
        EXPECT_EQ(p.m_EWeg, 0.0f);
        EXPECT_EQ(p.m_UWeg, 3.0f);
        EXPECT_EQ(p.m_von, 4);
        EXPECT_EQ(p.m_nach, 9);
    }
    ZB.MitEinfahrzeiten = 1;
    EXPECT_EQ(DBZwischenzeitWegData(row.get()).m_EWeg, 7.5f);
}

TEST(DBZwischenzeitWegData, EqualityComparesFloatsByValue)
{
    DBZwischenzeitWegData a = samplePath();
    a.m_Ev = std::numeric_limits<float>::quiet_NaN();
    const DBZwischenzeitWegData b = a;
    // A NaN differs from itself, so the copy is unequal although its bytes match. An object
    // compared with itself is still equal, which a plain comparison of the floats would not give.
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a == a);

    DBZwischenzeitWegData plus = samplePath();
    DBZwischenzeitWegData minus = samplePath();
    plus.m_Rv = 0.0f;
    minus.m_Rv = -0.0f;
    EXPECT_TRUE(plus == minus);
    minus.m_SpurkennungR = minus.m_SpurkennungR.toLower();
    EXPECT_FALSE(plus == minus);
}

TEST(DBZwischenzeitWegData, CreatesACalculationRowOfTheParent)
{
    ERechnenZwischenzeitWegDataVector pair(nullptr, 2, 5);
    DBZwischenzeitWegData p;
    p.m_UWeg = 11;
    p.m_EWeg = 6;
    const auto row = p.CreateNewERechnenZwischenzeitWegData(&pair);
    EXPECT_EQ(row->getVon(), 2);
    EXPECT_EQ(row->getNach(), 5);
    EXPECT_FALSE(row->m_SpurkennungNochNichtGesetzt) << "empty identifiers count as set";
    EXPECT_EQ(row->m_UWeg, 11.0f);
    EXPECT_EQ(row->m_EWeg, 6.0f);
    EXPECT_EQ(row->m_Ev, 0.0f);
    EXPECT_EQ(row->m_Rv, 0.0f);
    EXPECT_EQ(row->m_FL, 0.0f);
    EXPECT_EQ(row->m_Tue, 0.0f);
    EXPECT_EQ(pair.size(), 0) << "the row belongs to the caller until added";

    // A row built directly still waits for its identifiers, whereas one made from a path does not.
    const ERechnenZwischenzeitWegData fresh(&pair);
    EXPECT_TRUE(fresh.m_SpurkennungNochNichtGesetzt);
}

TEST(ERechnenZwischenzeitWegDataVectorMap, WalksPairsInKeyOrder)
{
    ERechnenZwischenzeitWegDataVectorMap map;
    map.add(2, 1);
    map.add(1, 7);
    map.add(1, 3);
    EXPECT_EQ(&map.add(1, 3), map.find(1, 3)) << "adding an existing pair gives it back";
    EXPECT_EQ(map.find(3, 1), nullptr);

    std::vector<std::pair<int, int>> order;
    for (const auto& [key, vector] : map)
        order.emplace_back(vector->getVon(), vector->getNach());
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{1, 3}, {1, 7}, {2, 1}}));
}
