// The calculation rows and the row map: loading from the fixed records and the stored
// paths, saving back, and the row operations of the dialog.

#include "IntergreenFixture.h"

#include "model/DBZwischenzeitWegData.h"
#include "model/ERechnenZwischenzeitWegData.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/IntergreenCalcRecords.h"

#include <gtest/gtest.h>

using kvtest::IntergreenTest;

namespace {

using Map = ERechnenZwischenzeitWegDataVectorMap;

// The entering distance is derived as one metre more than uweg, so that the two distances of a
// path can be told apart: 20 gives m_UWeg 20 and m_EWeg 21.
DBZwischenzeitWegData pfad(int von, int nach, const char* r, const char* e, float uweg)
{
    DBZwischenzeitWegData p;
    p.m_von = von;
    p.m_nach = nach;
    p.m_SpurkennungR = QString::fromLatin1(r);
    p.m_SpurkennungE = QString::fromLatin1(e);
    p.m_UWeg = uweg;
    p.m_EWeg = uweg + 1;
    return p;
}

// Stores the given paths as the database's intergreen section.
void speichere(Database& db, std::initializer_list<std::pair<int, int>> pairs,
               std::initializer_list<DBZwischenzeitWegData> paths)
{
    Map map;
    for (const auto& [von, nach] : pairs) {
        // A listed pair gets its entry even when no path matches it; a path whose pair is not
        // listed is not stored.
        ERechnenZwischenzeitWegDataVector& pair = map.add(von, nach);
        for (const DBZwischenzeitWegData& p : paths) {
            if (p.m_von == von && p.m_nach == nach)
                pair.append(p.CreateNewERechnenZwischenzeitWegData(&pair));
        }
    }
    // Saving through the database, not through the map, leaves the fixed records as the test has
    // set them.
    db.SaveData(&map);
}

} // namespace

TEST_F(IntergreenTest, PairsNeedAConflictAndBothSpeedsOfBothGroups)
{
    gruppe(0, 36, 36);
    gruppe(1, 36, 36);
    // 0.05 is not zero, yet such a small speed must count as none.
    gruppe(2, 36, 0.05f); // conflicts, but without an entering speed
    gruppe(3, 36, 36);
    feindlich(0, 1);
    feindlich(0, 2);
    feindlich(1, 3);
    Map map;
    map.LoadAllData(&host.db);
    // The pairs (0,1), (1,0), (1,3) and (3,1) remain; both directions with group 2 are left out.
    EXPECT_EQ(map.size(), 4);
    EXPECT_NE(map.find(0, 1), nullptr);
    EXPECT_NE(map.find(3, 1), nullptr);
    EXPECT_EQ(map.find(0, 2), nullptr);
    EXPECT_EQ(map.find(2, 0), nullptr) << "a group without its speeds takes part in no pair";
    EXPECT_EQ(map.find(0, 3), nullptr) << "not conflicting";

    // Group 3 drops out and takes (1,3) and (3,1) with it; 2 and not 6 also shows that loading
    // again replaces the old pairs.
    AD.phasenzahl = 3;
    map.LoadAllData(&host.db);
    EXPECT_EQ(map.size(), 2) << "only groups below the group count";
}

TEST_F(IntergreenTest, LoadTakesTheFirstRowFromTheFixedRecordsAndFurtherRowsFromTheDatabase)
{
    AD.phasenzahl = 6;
    gruppe(2, 36, 36);
    gruppe(5, 36, 36);
    feindlich(2, 5);
    Wegstrecken.UWeg[2][5] = 12.5f;
    Wegstrecken.EWeg[2][5] = 3;
    ZB.Rv[2][5] = 40;
    ZB.Tue210[2][5] = 1;
    Wegstrecken.ZwZeit[2][5] = 9;
    Wegstrecken.ZwZeitM[2][5] = 0;
    Wegstrecken.ZwZeit[5][2] = 7;
    Wegstrecken.ZwZeitM[5][2] = 1;
    // The first path carries 99 m so that the checks show what loading takes from it: its lane
    // ids, but not its distance.
    speichere(host.db, {{2, 5}, {1, 3}},
              {pfad(2, 5, "R1", "E1", 99), pfad(2, 5, "R2", "E2", 20), pfad(2, 5, "R3", "E3", 30),
               pfad(1, 3, "X", "Y", 5)});

    Map map;
    map.LoadAllData(&host.db);
    // Three rows for (2,5) and one for (5,2), which has no stored path and takes its row from the
    // fixed record alone.
    ASSERT_EQ(map.getCount(), 4) << "pair (1, 3) is not conflicting: its path is dropped";
    const ERechnenZwischenzeitWegDataVector& pair = *map.find(2, 5);
    ASSERT_EQ(pair.size(), 3);
    EXPECT_EQ(pair[0]->m_UWeg, 12.5f) << "the fixed record wins over the first stored path";
    EXPECT_EQ(pair[0]->m_EWeg, 3.0f);
    EXPECT_EQ(pair[0]->m_Rv, 40.0f);
    EXPECT_EQ(pair[0]->m_Tue, 1.0f);
    EXPECT_EQ(pair[0]->m_SpurkennungR, "R1");
    EXPECT_EQ(pair[0]->m_SpurkennungE, "E1");
    EXPECT_FALSE(pair[0]->m_SpurkennungNochNichtGesetzt);
    EXPECT_EQ(pair[1]->m_SpurkennungR, "R2");
    EXPECT_EQ(pair[1]->m_UWeg, 20.0f);
    EXPECT_EQ(pair[2]->m_SpurkennungE, "E3");
    EXPECT_FALSE(pair.getTzwM()) << "ZwZeitM 0: computed, whatever ZwZeit holds";
    EXPECT_TRUE(map.find(5, 2)->getTzwM());
    EXPECT_EQ(map.find(5, 2)->getTzw(), 7.0f);
    // No path is stored for (5,2), so nothing has filled its lane ids and the flag stays set.
    EXPECT_TRUE((*map.find(5, 2))[0]->m_SpurkennungNochNichtGesetzt);

    // Row index order: pairs by clearing, then entering group.
    EXPECT_EQ(map.Von(0), 2);
    EXPECT_EQ(map.Nach(0), 5);
    EXPECT_EQ(map.SpurkennungR(2), "R3");
    EXPECT_EQ(map.Von(3), 5);
    // Rows 0 to 2 belong to pair 0 and row 3 to pair 1: the group number is the pair's 0-based
    // place in the map.
    EXPECT_EQ(map.getERechnenZwischenzeitWegData(3)->getGruppenNumber(), 1);
    // Index 4 is one past the last row: the second argument turns the exception into a null
    // pointer.
    EXPECT_EQ(map.getERechnenZwischenzeitWegData(4, true), nullptr);
    EXPECT_THROW(map.getERechnenZwischenzeitWegData(4), std::out_of_range);
}

TEST_F(IntergreenTest, SaveWritesFirstRowsToTheFixedRecordsAndEveryRowToTheDatabase)
{
    AD.phasenzahl = 3;
    gruppe(0, 36, 36);
    gruppe(1, 36, 36);
    gruppe(2, 36, 36);
    feindlich(0, 1);
    feindlich(1, 2);
    Wegstrecken.UWeg[0][2] = 44; // a pair that no longer exists
    ZB.Version = 3;
    Map map;
    map.LoadAllData(&host.db);
    ERechnenZwischenzeitWegDataVector& pair = *map.find(0, 1);
    pair[0]->m_UWeg = 20;
    pair[0]->m_EWeg = 8; // entering times are off: stored as 0
    pair[0]->m_Rv = 30;
    // The time belongs to the pair, not to one row, and setting it marks it as hand-entered:
    // ZwZeitM becomes 1.
    pair.setTzw(7);
    // The new row goes behind row 0 and so becomes pair[1]; the reference to the pair stays
    // usable.
    map.InsertNewRow(0);
    pair[1]->setSpurkennungR("b");
    pair[1]->m_EWeg = 5;
    map.SaveData(&host.db);

    EXPECT_EQ(Wegstrecken.UWeg[0][1], 20.0f);
    EXPECT_EQ(Wegstrecken.EWeg[0][1], 0.0f);
    // Saving clears the cell of a pair the map does not hold, so its old distance cannot come
    // back.
    EXPECT_EQ(Wegstrecken.UWeg[0][2], 0.0f);
    EXPECT_EQ(Wegstrecken.ZwZeit[0][1], 7);
    EXPECT_EQ(Wegstrecken.ZwZeitM[0][1], 1);
    EXPECT_EQ(Wegstrecken.ZwZeitM[1][0], 0);
    EXPECT_EQ(ZB.Rv[0][1], 30.0f);
    EXPECT_EQ(ZB.Version, VersionsEintragAnzNum);
    EXPECT_TRUE(host.db.getChanged());

    Map back;
    back.LoadAllData(&host.db);
    ASSERT_EQ(back.find(0, 1)->size(), 2);
    EXPECT_EQ((*back.find(0, 1))[1]->m_SpurkennungR, "b");
    EXPECT_EQ((*back.find(0, 1))[1]->m_EWeg, 0.0f) << "records store the entering distance in use";
    // Four directed pairs with one row each, plus the row inserted into (0,1).
    EXPECT_EQ(back.getCount(), 5);
}

TEST_F(IntergreenTest, RowOperationsKeepEveryPairWithAtLeastOneRow)
{
    AD.phasenzahl = 3;
    for (int g = 0; g < 3; ++g)
        gruppe(g, 36, 36);
    feindlich(0, 1);
    feindlich(1, 2);
    Map map;
    map.LoadAllData(&host.db); // (0,1) (1,0) (1,2) (2,1)
    map.InsertNewRow(0);       // (0,1) has 2 rows
    map.InsertNewRow(2);       // row 2 is the first of (1,0)
    map.InsertNewRow(2);
    ASSERT_EQ(map.find(1, 0)->size(), 3);
    map.getERechnenZwischenzeitWegData(2)->setSpurkennungR("first");
    // Inserting at row index 2 with pairs of 2 and 3 rows goes into the second pair, after
    // its first row.
    ERechnenZwischenzeitWegData* second = map.getERechnenZwischenzeitWegData(3);
    map.InsertNewRow(2);
    EXPECT_EQ(map.find(1, 0)->size(), 4);
    EXPECT_EQ(map.SpurkennungR(2), "first");
    EXPECT_NE(map.getERechnenZwischenzeitWegData(3), second) << "the new row comes right after row 2";
    EXPECT_EQ(map.getERechnenZwischenzeitWegData(4), second);
    // No row has index 99, so nothing is added: the pairs hold 2 + 4 + 1 + 1 = 8 rows.
    map.InsertNewRow(99);
    EXPECT_EQ(map.getCount(), 8);

    // Removing one of two rows empties the lane ids of the one left.
    ERechnenZwischenzeitWegDataVector& pair = *map.find(0, 1);
    pair[0]->setSpurkennungR("a");
    pair[0]->setSpurkennungE("c");
    // Row 1 is the second row of (0,1); pair[0], which carries the ids, is the one left.
    map.RemoveRow(1);
    ASSERT_EQ(pair.size(), 1);
    EXPECT_EQ(pair[0]->m_SpurkennungR, "");
    EXPECT_EQ(pair[0]->m_SpurkennungE, "");
    map.RemoveRow(0);
    EXPECT_EQ(pair.size(), 1) << "the only row of a pair stays";

    // InitData: one emptied row per pair.
    ERechnenZwischenzeitWegDataVector& big = *map.find(1, 0);
    // The reference is used again after InitData, which must therefore keep the pair objects and
    // cut down only their rows.
    big[0]->m_UWeg = 5;
    big[0]->m_Rv = 20;
    big.setTzw(8);
    map.InitData();
    EXPECT_EQ(map.getCount(), 4);
    EXPECT_EQ(big[0]->m_UWeg, 0.0f);
    EXPECT_EQ(big[0]->m_Rv, 0.0f);
    EXPECT_EQ(big[0]->m_SpurkennungR, "");
    EXPECT_FALSE(big.getTzwM());
}

TEST_F(IntergreenTest, DefaultsAndResetOfARow)
{
    gruppe(0, 36, 36, 6, 2);
    gruppe(1, 36, 50, 6, 2);
    feindlich(0, 1);
    ZB.MitFahrzeuglaenge = 1;
    Map map;
    map.LoadAllData(&host.db);
    ERechnenZwischenzeitWegData& row = *map.getERechnenZwischenzeitWegData(0);
    EXPECT_TRUE(row.getIsDefault());
    EXPECT_EQ(row.getEvOrDefault(), 50.0f) << "the entering speed is the entering group's";

    row.setRvOrDefault(36); // equal to the group: kept as not entered
    row.setTueOrDefault(2);
    EXPECT_EQ(row.m_Rv, 0.0f);
    EXPECT_EQ(row.m_Tue, 0.0f);
    row.setRvOrDefault(30);
    // In m_FL a 0 means not entered, so an explicit length of 0 m is kept as a tiny positive
    // number; a plain 0 would bring back the group's 6 m.
    row.setFLOrDefault(1e-8f);
    EXPECT_FALSE(row.getIsDefault());
    EXPECT_EQ(row.getRvOrDefault(), 30.0f);
    EXPECT_FLOAT_EQ(row.getFLOrDefault(), 1e-8f) << "an explicit 0 m beside a group length";
    row.m_Rv = 36; // an own value equal to the group's still counts as default
    row.m_FL = 0;
    EXPECT_TRUE(row.getIsDefault());

    ZB.MitFahrzeuglaenge = 0;
    row.setFLOrDefault(9);
    EXPECT_EQ(row.m_FL, 0.0f) << "no vehicle length while the option is off";
    EXPECT_EQ(row.getFLOrDefault(), 0.0f);

    row.m_UWeg = 10;
    row.m_Ev = 20;
    row.setSpurkennungR("x");
    row.setTzw(4);
    // SetDefaults drops the own speed and the hand-entered time but keeps the path; ResetData
    // further down clears the distance and the lane ids too.
    row.SetDefaults();
    EXPECT_EQ(row.m_UWeg, 10.0f);
    EXPECT_EQ(row.m_SpurkennungR, "x");
    EXPECT_EQ(row.m_Ev, 0.0f);
    EXPECT_FALSE(row.getTzwM());
    // Set again because SetDefaults has removed the mark; otherwise the last check would hold
    // before ResetData did anything.
    row.setTzw(4);
    row.ResetData();
    EXPECT_EQ(row.m_UWeg, 0.0f);
    EXPECT_EQ(row.m_SpurkennungR, "");
    EXPECT_FALSE(row.getTzwM());
}
