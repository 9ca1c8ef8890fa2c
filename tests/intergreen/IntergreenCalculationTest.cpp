// The row formulas, the pair's chosen intergreen, the take-over into the intergreen
// matrices and the silent recalculation.

#include "IntergreenFixture.h"

#include "model/ControllerTypes.h"
#include "model/ERechnenZwischenzeitWegData.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/IntergreenCalcRecords.h"
#include "model/IntergreenCalculation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using kvtest::IntergreenTest;
namespace IC = IntergreenCalculation;

namespace {

using Map = ERechnenZwischenzeitWegDataVectorMap;

// One row's inputs and the exact results expected. Distances are in metres, speeds in km/h and
// times in seconds; mitFL and mitEin switch the vehicle length and the entering time on. The
// clearing time is 3.6 * distance / speed, the entering time is subtracted, the passing time
// added, and the result is rounded up. In the second case 20 + 6 = 26 m at 36 km/h gives 2.6 s,
// with 2 s passing time 4.6 s, so 5 s. A negative sum becomes 0, and with no passing distance the
// result is 0 whatever the other inputs are.
struct Formel {
    const char* name;
    int mitFL, mitEin;
    float uweg, ewege, rv, ev, fl, ownTue;
    int groupTue;
    float rweg, rzeit, ezeit, tzr, tzw;
};

} // namespace

TEST_F(IntergreenTest, RowFormulasFollowTheFloatPipeline)
{
    const Formel cases[] = {
        {"plain", 0, 0, 20, 0, 36, 36, 6, 0, 2, 20, 2.0f, 0, 4.0f, 4},
        {"vehicle length on", 1, 0, 20, 0, 36, 36, 6, 0, 2, 26, 2.6f, 0, 4.6f, 5},
        {"entering longer than clearing", 0, 1, 10, 30, 36, 54, 0, 0, 0, 10, 1.0f, 2.0f, 0, 0},
        {"no passing distance", 1, 1, 0, 30, 36, 54, 6, 0, 9, 0, 0, 2.0f, 0, 0},
        {"own passing time truncated", 0, 0, 20, 0, 36, 36, 0, 2.7f, 5, 20, 2.0f, 0, 4.0f, 4},
        {"entering distance ignored while off", 0, 0, 20, 30, 36, 54, 0, 0, 2, 20, 2.0f, 0, 4.0f, 4},
        // 1.6 - 2.6 + 2 is 1 in decimals; the float pipeline gives 1.0000001, raised to 2.
        {"float edge", 0, 1, 8, 13, 18, 18, 0, 0, 2, 8, 1.6f, 2.6f, 1.0000001f, 2},
    };
    gruppe(0, 36, 36);
    gruppe(1, 36, 36);
    feindlich(0, 1);
    for (const Formel& c : cases) {
        SCOPED_TRACE(c.name);
        ZB.MitFahrzeuglaenge = c.mitFL;
        ZB.MitEinfahrzeiten = c.mitEin;
        // Group 0 clears and group 1 enters, so only the clearing speed of the first and the
        // entering speed of the second reach the row under test.
        gruppe(0, c.rv, 36, c.fl, c.groupTue);
        gruppe(1, 36, c.ev);
        Map map;
        map.LoadAllData(&host.db);
        ERechnenZwischenzeitWegData& row = *map.getERechnenZwischenzeitWegData(0);
        row.m_UWeg = c.uweg;
        row.m_EWeg = c.ewege;
        // An own passing time above 0 replaces that of the group and loses its decimals: 2.7
        // counts as 2, the group's 5 is ignored, and 2.0 + 2 gives 4.
        row.m_Tue = c.ownTue;
        EXPECT_EQ(row.getRWeg(), c.rweg);
        EXPECT_EQ(row.getRZeit(), c.rzeit);
        EXPECT_EQ(row.getEZeit(), c.ezeit);
        // Compared without tolerance on purpose, because a last-digit difference can push the
        // rounded value up by a whole second.
        EXPECT_EQ(row.getTzr(), c.tzr);
        EXPECT_EQ(row.getTzw(), c.tzw);
    }
}

TEST_F(IntergreenTest, ThePairChoosesTheLargestRowOrTheHandEnteredValue)
{
    gruppe(0, 36, 36);
    gruppe(1, 36, 36);
    feindlich(0, 1);
    Map map;
    map.LoadAllData(&host.db);
    // Each call adds a row to the same pair, which then has three.
    map.InsertNewRow(0);
    map.InsertNewRow(1);
    ERechnenZwischenzeitWegDataVector& pair = *map.find(0, 1);
    // tz = 3.6 * u / 36 = u / 10
    pair[0]->m_UWeg = 32; // 3.2
    pair[1]->m_UWeg = 40; // 4.0
    pair[2]->m_UWeg = 40; // 4.0, a tie with the earlier row
    EXPECT_EQ(pair.getTzw(), 4.0f);
    // 3.2 s rounds up to 4 as well, yet this row does not tie with the second one: the largest row
    // is found from the unrounded times.
    EXPECT_FALSE(pair[0]->getIsMAxTzRow());
    EXPECT_TRUE(pair[1]->getIsMAxTzRow());
    EXPECT_FALSE(pair[2]->getIsMAxTzRow());
    pair[0]->m_UWeg = 40;
    EXPECT_TRUE(pair[0]->getIsMAxTzRow()) << "ties go to the first row";

    // Setting a value also marks it as entered by hand, and from then on it hides the 4 s of the
    // rows.
    pair.setTzw(7);
    EXPECT_TRUE(pair.getTzwM());
    EXPECT_EQ(pair.getTzw(), 7.0f);
    pair.setTzwM(true);
    EXPECT_EQ(pair.getTzw(), 7.0f) << "only false is taken";
    // Dropping the mark brings the calculated value back; the rows were kept all along.
    pair.setTzwM(false);
    EXPECT_EQ(pair.getTzw(), 4.0f);
}

TEST_F(IntergreenTest, TheLimitIs99Or999AndAValueOf1000IsNeverAllowed)
{
    struct Fall {
        int typ;
        int kslVersion;
        int wert;
        bool ueber;
    };
    // Each limit is tested on both sides: 99 passes and 100 fails for the KSL 3900, 999 passes and
    // 1000 fails for pure planning.
    const Fall cases[] = {{ATypKSL3900, 0, 99, false},  {ATypKSL3900, 0, 100, true},
                          {ATypNurPlanung, 0, 100, false}, {ATypNurPlanung, 0, 999, false},
                          {ATypNurPlanung, 0, 1000, true}, {ATypKSL48, 99, 1000, true}};
    for (const Fall& c : cases) {
        AGD.ATyp = c.typ;
        AGD.KSLVersion = uint8_t(c.kslVersion);
        EXPECT_EQ(IC::UeberLimit(c.wert), c.ueber) << c.typ << " " << c.wert;
    }
    // Converting a float beyond the int range is undefined in C++, so the function has to cap the
    // value itself. Values within the range are cut, not rounded: 4.99 gives 4.
    EXPECT_EQ(IntergreenSeconds(1e30f), std::numeric_limits<int>::max());
    EXPECT_EQ(IntergreenSeconds(4.99f), 4);
}

TEST_F(IntergreenTest, TakeOverWritesProgramOneAndEmptiesTheOthers)
{
    gruppe(0, 36, 36);
    gruppe(1, 36, 36);
    gruppe(2, 36, 0); // conflicts with 0 but has no entering speed: no pair
    gruppe(3, 36, 36);
    feindlich(0, 1);
    feindlich(0, 2);
    ZWI[0][3][3] = 5; // no pair: cleared
    // A leftover in program five, which the take-over has to empty together with the other
    // programs after the first.
    ZWI[4][1][0] = 9;
    Map map;
    map.LoadAllData(&host.db);
    (*map.find(0, 1))[0]->m_UWeg = 20;        // 2.0 s
    (*map.find(1, 0))[0]->m_UWeg = 0;         // 0 s on a conflicting pair
    EXPECT_TRUE(IC::Uebernehmen(map));
    EXPECT_EQ(ZWI[0][1][0], 2) << "[program][entering][clearing]";
    // A conflict with 0 s is stored as ZwiNullSekunden, whereas a plain 0 is left for groups
    // without a conflict, as in the check of [3][3] below.
    EXPECT_EQ(ZWI[0][0][1], ZwiNullSekunden);
    EXPECT_EQ(ZWI[0][2][0], ZwiNullSekunden) << "a conflict without speeds gets 0 s";
    EXPECT_EQ(ZWI[0][0][2], ZwiNullSekunden);
    EXPECT_EQ(ZWI[0][3][3], 0);
    for (int p = 1; p < 12; ++p) {
        int32_t empty[32][32] = {};
        EXPECT_EQ(std::memcmp(ZWI[p], empty, sizeof empty), 0) << p;
    }
}

// Unlike the take-over, which empties programs two to twelve, the recalculation fills them with a
// copy of program one.
TEST_F(IntergreenTest, SilentRecalculationCopiesProgramOneAndReportsAChange)
{
    gruppe(0, 36, 36);
    gruppe(1, 36, 36);
    feindlich(0, 1);
    Wegstrecken.UWeg[0][1] = 20;
    // The own speed takes precedence over the group's 36 km/h: 3.6 * 20 / 18 = 4 s.
    ZB.Rv[0][1] = 18; // own clearing speed: 4 s
    Wegstrecken.UWeg[1][0] = 30;
    Wegstrecken.ZwZeit[1][0] = 9;
    // With this mark the stored 9 s wins over the 3 s that 30 m at 36 km/h would give.
    Wegstrecken.ZwZeitM[1][0] = 1;
    Map map;
    int seiten = -1;
    EXPECT_EQ(IC::RZNeuBerechnen(map, &host.db, false, seiten), IC::Neuberechnung::Geaendert);
    // Two rows fit on one page; the start value of -1 shows that the call really set the count.
    EXPECT_EQ(seiten, 1);
    EXPECT_EQ(ZWI[0][1][0], 4);
    EXPECT_EQ(ZWI[0][0][1], 9);
    for (int p = 1; p < 12; ++p)
        EXPECT_EQ(std::memcmp(ZWI[p], ZWI[0], sizeof ZWI[0]), 0) << p;
    // A second run on the same input finds the matrices already up to date and reports no change.
    EXPECT_EQ(IC::RZNeuBerechnen(map, &host.db, false, seiten), IC::Neuberechnung::Unveraendert);

    // With the own values dropped the group's 36 km/h applies; the hand-entered 9 stays.
    EXPECT_EQ(IC::RZNeuBerechnen(map, &host.db, true, seiten), IC::Neuberechnung::Geaendert);
    EXPECT_EQ(ZWI[0][1][0], 2);
    EXPECT_EQ(ZWI[0][0][1], 9);
    EXPECT_EQ(ZB.Rv[0][1], 0.0f);

    // This takes effect because the own speed was dropped before; the 18 km/h would have hidden
    // it. 3.6 * 20 / 12 = 6 s.
    SigGrpStamm[0].Rv = 12; // slower clearing in the master data: 6 s
    EXPECT_EQ(IC::RZNeuBerechnen(map, &host.db, false, seiten), IC::Neuberechnung::Geaendert);
    EXPECT_EQ(ZWI[0][1][0], 6);
}

TEST_F(IntergreenTest, RecalculationAboveTheLimitWritesNothing)
{
    gruppe(0, 36, 36);
    gruppe(1, 36, 36);
    feindlich(0, 1);
    Wegstrecken.UWeg[0][1] = 20;
    Map map;
    int seiten = 0;
    // A first valid run fills the matrices, so the comparison below starts from real values and
    // not from zeros.
    ASSERT_EQ(IC::RZNeuBerechnen(map, &host.db, false, seiten), IC::Neuberechnung::Geaendert);
    const WEGE_TYP wege = Wegstrecken;
    int32_t zwi[12][32][32];
    std::memcpy(zwi, ZWI, sizeof zwi);
    // 3.6 * 20 / 0.5 = 144 s, above the limit of 99.
    SigGrpStamm[0].Rv = 0.5f; // 144 s
    EXPECT_EQ(IC::RZNeuBerechnen(map, &host.db, false, seiten), IC::Neuberechnung::UeberLimit);
    EXPECT_EQ(std::memcmp(zwi, ZWI, sizeof zwi), 0);
    EXPECT_EQ(std::memcmp(&wege, &Wegstrecken, sizeof wege), 0);
    // The map still holds the rejected calculation, so the row at fault can be looked up after the
    // refusal.
    EXPECT_EQ(IC::ErsteZeileUeberLimit(map), 0);

    // The limit is looked up anew on each call, so the same 144 s pass once the type allows 999.
    AGD.ATyp = ATypNurPlanung; // 999 s allowed
    EXPECT_EQ(IC::RZNeuBerechnen(map, &host.db, false, seiten), IC::Neuberechnung::Geaendert);
    EXPECT_EQ(ZWI[0][1][0], 144);
}

TEST_F(IntergreenTest, PagesOf25Rows)
{
    // The row count is divided by 25 and rounded up: 25 rows fill one page, the 26th opens a
    // second, and no rows give no page.
    for (auto [rows, pages] : {std::pair{0, 0}, {1, 1}, {25, 1}, {26, 2}, {50, 2}, {51, 3}})
        EXPECT_EQ(IC::Seiten(rows), pages) << rows;
}

// An input no junction has gives no time at all, never a short one: std::max(-1, NaN) kept
// the pair at -1, a distance of -50 m computed 0 s. The recalculation then writes nothing.
TEST_F(IntergreenTest, AnInputOutsideItsBoundsLeavesThePairWithoutAnIntergreen)
{
    struct Fall {
        const char* name;
        // A plain function pointer is enough, as the lambdas capture nothing. The last two ignore
        // the row and spoil the master data of group 0 instead.
        void (*setze)(ERechnenZwischenzeitWegData& row);
    };
    const Fall faelle[] = {
        {"passing distance NaN", [](ERechnenZwischenzeitWegData& r) { r.m_UWeg = std::numeric_limits<float>::quiet_NaN(); }},
        {"passing distance -50 m", [](ERechnenZwischenzeitWegData& r) { r.m_UWeg = -50; }},
        {"entering distance -50 m", [](ERechnenZwischenzeitWegData& r) { r.m_EWeg = -50; }},
        {"own clearing speed infinite", [](ERechnenZwischenzeitWegData& r) { r.m_Rv = std::numeric_limits<float>::infinity(); }},
        {"own clearing speed negative", [](ERechnenZwischenzeitWegData& r) { r.m_Rv = -36; }},
        {"own entering speed NaN", [](ERechnenZwischenzeitWegData& r) { r.m_Ev = std::numeric_limits<float>::quiet_NaN(); }},
        {"own vehicle length negative", [](ERechnenZwischenzeitWegData& r) { r.m_FL = -6; }},
        {"own passing time NaN", [](ERechnenZwischenzeitWegData& r) { r.m_Tue = std::numeric_limits<float>::quiet_NaN(); }},
        {"group vehicle length -30 m", [](ERechnenZwischenzeitWegData&) { SigGrpStamm[0].FLang = -30; }},
        {"group passing time negative", [](ERechnenZwischenzeitWegData&) { SigGrpStamm[0].Tue = -5; }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Resets the global data for each case; otherwise a negative group value from one case
        // would spoil the next.
        SetUp();
        gruppe(0, 36, 36, 6, 2);
        gruppe(1, 36, 36, 6, 2);
        feindlich(0, 1);
        // Both switches are on so that vehicle length and entering distance enter the formula;
        // while they are off, those inputs are ignored and their cases would test nothing.
        ZB.MitFahrzeuglaenge = 1;
        ZB.MitEinfahrzeiten = 1;
        Wegstrecken.UWeg[0][1] = 20;
        Wegstrecken.UWeg[1][0] = 20;
        Map map;
        map.LoadAllData(&host.db);
        ERechnenZwischenzeitWegData& row = *map.getERechnenZwischenzeitWegData(0);
        f.setze(row);
        const float tzw = row.getTzw();
        // NaN, infinity and a negative number all count as no time; a finite value from 0 upwards
        // would pass for a real intergreen.
        EXPECT_FALSE(std::isfinite(tzw) && tzw >= 0) << tzw;
        EXPECT_EQ(IC::ErsteZeileUeberLimit(map), -1) << "no limit test can see it";

        // The same input stored in the data set: the recalculation leaves every matrix alone.
        map.SaveData(&host.db);
        int32_t zwi[12][32][32];
        std::memcpy(zwi, ZWI, sizeof zwi);
        int seiten = 0;
        const IC::Neuberechnung result = IC::RZNeuBerechnen(map, &host.db, false, seiten);
        // Neither success result may come back, since Unveraendert would wrongly confirm the
        // stored matrices.
        EXPECT_NE(result, IC::Neuberechnung::Geaendert);
        EXPECT_NE(result, IC::Neuberechnung::Unveraendert);
        EXPECT_EQ(std::memcmp(zwi, ZWI, sizeof zwi), 0);
    }
}
