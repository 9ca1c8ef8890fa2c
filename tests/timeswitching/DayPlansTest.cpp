/*
 * Checks the DayPlans functions that sort switching points, find duplicates, map target codes to
 * list positions, build texts and test references between plans. A switching point is a start time
 * in minutes plus a code at the same index of two arrays, and 0 in both marks a free slot.
 * Programs and the codes 98 and 99 form one class when duplicates are sought, parameter lists from
 * 100 on the other. Some functions work on arrays passed in, others read globals such as AD,
 * PROGBEZ and SCH_ERW, which a test fills first.
 */
#include "model/DataSetFixture.h"

#include "model/DataSet.h"
#include "model/DayPlans.h"
#include "model/GeneralData.h"
#include "model/TimeSwitching.h"
#include "text/TextFields.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

using namespace DayPlans;

namespace {

using Punkte = std::vector<std::pair<int, int>>; // start time, code

struct Plan {
    uint16_t zeit[kPunkte] = {};
    uint8_t prog[kPunkte] = {};

    explicit Plan(const Punkte& punkte)
    {
        for (size_t i = 0; i < punkte.size(); ++i) {
            zeit[i] = uint16_t(punkte[i].first);
            prog[i] = uint8_t(punkte[i].second);
        }
    }
    // Skips free slots wherever they are. A slot with only one half set still appears, so a time
    // parted from its code is noticed.
    Punkte used() const
    {
        Punkte out;
        for (int i = 0; i < kPunkte; ++i) {
            if (zeit[i] != 0 || prog[i] != 0)
                out.emplace_back(zeit[i], prog[i]);
        }
        return out;
    }
};

class DayPlansTest : public kvtest::DataSetTest {
protected:
    // Clears the table first, so each call defines the whole set. Program numbers start at 1:
    // present({2, 5, 12}) sets the entries 1, 4 and 11.
    static void present(std::initializer_list<int> programs)
    {
        std::memset(AD.ProgDa, 0, sizeof AD.ProgDa);
        for (int p : programs)
            AD.ProgDa[p - 1] = 1;
    }
};

} // namespace

TEST_F(DayPlansTest, SortOrdersByTimeWithMidnightFirst)
{
    struct Row {
        const char* name;
        Punkte in, out;
    };
    // The rows fit a stable ascending sort after which a last entry of 1440 moves to the front.
    // Two entries at 1440 sort to 600, 1440/1, 1440/101 and only the last one moves; with 1500 at
    // the end nothing moves and 1440 stays in second place.
    const Row rows[] = {
        {"ascending, gaps closed", {{600, 1}, {0, 0}, {300, 2}, {0, 0}, {420, 98}}, {{300, 2}, {420, 98}, {600, 1}}},
        {"00:00 goes first", {{600, 1}, {1440, 2}, {300, 99}}, {{1440, 2}, {300, 99}, {600, 1}}},
        // Of two entries at 00:00 the later one goes first, the other stays last.
        {"two 1440 entries", {{1440, 1}, {600, 2}, {1440, 101}}, {{1440, 101}, {600, 2}, {1440, 1}}},
        {"equal times keep their order", {{500, 101}, {500, 3}, {400, 1}, {500, 100}},
         {{400, 1}, {500, 101}, {500, 3}, {500, 100}}},
        {"a time above 1440 from a file stays last", {{1500, 1}, {1440, 2}, {60, 3}},
         {{60, 3}, {1440, 2}, {1500, 1}}},
        {"empty plan", {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Plan plan(row.in);
        Sort(plan.zeit, plan.prog);
        EXPECT_EQ(plan.used(), row.out);
    }

    // A full plan in any order of entry comes out ascending.
    Plan voll({});
    for (int i = 0; i < kPunkte; ++i) {
        // Times are one more than a multiple of 15, so none is 0 (a free slot) or 1440 (moved to
        // the front). The step 37 gives different times as long as kPunkte is no multiple of 37,
        // which the strict comparison below needs.
        voll.zeit[i] = uint16_t(1 + (i * 37) % kPunkte * 15);
        voll.prog[i] = 1;
    }
    Sort(voll.zeit, voll.prog);
    for (int i = 1; i < kPunkte; ++i)
        EXPECT_LT(voll.zeit[i - 1], voll.zeit[i]) << i;
}

TEST_F(DayPlansTest, DuplicatesCountPerClassWithTheOwnSlotExcluded)
{
    const Plan plan({{600, 1}, {700, 101}, {800, 98}});
    struct Row {
        const char* name;
        int wert, code, ownSlot;
        bool doppelt;
    };
    // An ownSlot of -1 excludes nothing. At 700 the plan holds list 101, so 99 is free there and
    // 124 is not; entry 0 may keep its 600, but entry 2 moved to 600 meets entry 0.
    const Row rows[] = {
        {"program at a program's time", 600, 2, -1, true},
        {"parameter list at a program's time", 600, 100, -1, false},
        {"program at a list's time", 700, 99, -1, false},
        {"list at a list's time", 700, 124, -1, true},
        {"dark is program-like", 800, 3, -1, true},
        {"editing an entry unchanged", 600, 1, 0, false},
        {"editing another entry onto it", 600, 1, 2, true},
        {"a free time", 900, 1, -1, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(SchaltpunktVorhanden(plan.zeit, plan.prog, row.wert, row.code, row.ownSlot), row.doppelt) << row.name;
}

TEST_F(DayPlansTest, TargetListAndItsPositionMap)
{
    struct Row {
        const char* name;
        std::initializer_list<int> programs;
        int version;
        std::vector<int> head; // the list's first codes
        size_t size;
    };
    // Above version 10 the list gains 15, 14 and the 25 codes 100 to 124: 2 + 2 + 25 = 29 entries,
    // or 32 with three programs in front.
    const Row rows[] = {
        {"no program, version 10", {}, 10, {98, 99}, 2},
        {"no program, version 11", {}, 11, {98, 99, 15, 14, 100, 101}, 29},
        {"three programs, version 10", {2, 5, 12}, 10, {2, 5, 12, 98, 99}, 5},
        {"three programs, version 11", {2, 5, 12}, 11, {2, 5, 12, 98, 99, 15, 14, 100, 101, 102}, 32},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        present(row.programs);
        // The fixed codes start at position k, behind the present programs, so the map needs the
        // program count but no version. 98 is at k, 100 at k + 4 and 124 at k + 28.
        const int k = int(row.programs.size());
        const std::vector<int> codes = ZielCodes(row.version);
        ASSERT_EQ(codes.size(), row.size);
        EXPECT_EQ(std::vector<int>(codes.begin(), codes.begin() + long(row.head.size())), row.head);
        EXPECT_EQ(codes.back(), row.version > 10 ? 124 : 99);
        // Both directions of the map agree with the list.
        for (int i = 0; i < int(codes.size()); ++i) {
            EXPECT_EQ(PositionZuCode(i, k), codes[size_t(i)]) << i;
            EXPECT_EQ(CodeZuPosition(codes[size_t(i)], k), i) << codes[size_t(i)];
        }
        // Codes a shorter list does not hold map beyond it.
        EXPECT_EQ(CodeZuPosition(124, k), k + 28);
        EXPECT_EQ(CodeZuPosition(15, k), k + 2);
    }
    present({2, 5, 12});
    EXPECT_EQ(CodeZuPosition(1, 3), -1) << "a program before the first present one";
    EXPECT_EQ(CodeZuPosition(7, 3), 1) << "an absent program maps to the present one before it";
}

TEST_F(DayPlansTest, TextsOfCodesTimesAndPlans)
{
    present({1});
    PutString32(QStringLiteral("Spitze"), PROGBEZ[0]);
    // List names start with list 1, code 101. An empty name and a missing one both leave out the
    // brackets, as codes 102 and 124 show.
    const std::vector<QString> names{QStringLiteral("Abend"), QString()};
    struct Row {
        int code;
        const char *kurz, *lang;
    };
    const Row rows[] = {
        {0, "", ""},
        {1, "1", "1 (Spitze)"},
        {2, "2", "2"},
        {14, "Dunkelsch.", "Dunkelschaltung"},
        {15, "Allrot", "Allrot"},
        {98, "Dunkel", "Dunkel"},
        {99, "Blinken", "Blinken"},
        {100, "Param. Aus", "Parameterliste Aus - Dehnzeiten aktuelles Programm aktiv"},
        {101, "Param. 1", "Parameterliste 1 (Abend)"},
        {102, "Param. 2", "Parameterliste 2"},
        {124, "Param. 24", "Parameterliste 24"},
        {13, "13", "13"},
        {200, "200", "200"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(KurzText(row.code), QString::fromUtf8(row.kurz)) << row.code;
        EXPECT_EQ(LangText(row.code, names), QString::fromUtf8(row.lang)) << row.code;
    }
    // 0 marks a free slot and gives no text; 1440 is written as 24:00, not 00:00, and 61 is one
    // hour and one minute.
    EXPECT_EQ(IntToZeit(0), QString());
    EXPECT_EQ(IntToZeit(1440), QStringLiteral("24:00"));
    EXPECT_EQ(IntToZeit(61), QStringLiteral("01:01"));
    EXPECT_EQ(GetTag(3), QStringLiteral("Mittwoch"));
    EXPECT_EQ(GetTag(8), QString());

    // PlanBez is counted from 0, so plan 3 has entry 2. In the texts below a single digit gets
    // four blanks in front, two digits only two.
    PutStringN(QStringLiteral("Sonntag"), SCH_ERW.PlanBez[2], 20);
    EXPECT_EQ(GetPlanNrBez(0), QString());
    EXPECT_EQ(GetPlanNrBez(3), QStringLiteral(":    3  (Sonntag)"));
    EXPECT_EQ(GetPlanNrBez(1), QStringLiteral(":    1 "));
    EXPECT_EQ(GetPlanNrBez(10), QStringLiteral(":  10 "));
    // A plan number from a file that names no plan prints as a number only.
    EXPECT_EQ(GetPlanNrBez(200), QStringLiteral(":  200 "));

    EXPECT_EQ(GetFeierTagFest(1), QStringLiteral("Neujahr (1. Januar)"));
    EXPECT_EQ(GetFeierTagFest(19), QStringLiteral("Sylvester (31. Dezember)"));
    EXPECT_EQ(GetFeierTagFest(20), QString());
    EXPECT_EQ(GetFeierTagBew(21), QStringLiteral("Auffahrt"));
    EXPECT_EQ(GetFeierTagBew(0), QString());
    EXPECT_EQ(GetFeierTagBew(22), QString());
}

TEST_F(DayPlansTest, WeekPlanChecksInTheirOrder)
{
    // Plan 1 holds only parameter-list entries, plan 2 a program.
    Plan nurListen({{600, 101}, {700, 100}});
    // Lists alone do not count as data for the weekly plan; one entry with a program or with 99
    // does.
    EXPECT_FALSE(PlanHatDaten(nurListen.zeit, nurListen.prog));
    Plan mitProgramm({{600, 101}, {700, 99}});
    EXPECT_TRUE(PlanHatDaten(mitProgramm.zeit, mitProgramm.prog));

    const bool keiner[kPlaene] = {};
    const bool nurZwei[kPlaene] = {false, true};
    struct Row {
        const char* name;
        const bool (&planDa)[kPlaene];
        uint8_t woPlan[7];
        int fehler;
    };
    // 0 means no plan for the day. The third row also has days on a plan without data, yet 6612
    // wins: it comes before 6611 (a day missing) and 6613 (a day on a plan without data).
    const Row rows[] = {
        {"all empty", keiner, {0, 0, 0, 0, 0, 0, 0}, 0},
        {"list-only plan on Monday, no plan with data", keiner, {1, 0, 0, 0, 0, 0, 0}, 6612},
        {"list-only plan every day, no plan with data", keiner, {1, 1, 1, 1, 1, 1, 1}, 6612},
        {"a plan with data, week incomplete", nurZwei, {2, 2, 2, 2, 2, 2, 0}, 6611},
        {"a plan with data, a day on the list-only plan", nurZwei, {2, 2, 2, 2, 2, 2, 1}, 6613},
        {"plan number from a file above 10", nurZwei, {2, 2, 2, 2, 2, 2, 11}, 6613},
        {"complete", nurZwei, {2, 2, 2, 2, 2, 2, 2}, 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(WochenplanFehler(row.woPlan, row.planDa), row.fehler) << row.name;
}

TEST_F(DayPlansTest, SpecialDatesSortAndFind)
{
    // Each entry is day, month, two-digit year and plan. {0, 9, 9, 9} has no day and is wiped,
    // while 31 February and month 13 are kept.
    uint8_t plan[kSonderDaten][4] = {
        {24, 12, 30, 1}, {0, 0, 0, 0}, {1, 5, 30, 2}, {31, 2, 30, 3}, {1, 5, 29, 0}, {0, 9, 9, 9}, {5, 13, 30, 4},
    };
    SortSonder(plan);
    const uint8_t expected[][4] = {{1, 5, 29, 0}, {1, 5, 30, 2}, {24, 12, 30, 1}, {31, 2, 30, 3}, {5, 13, 30, 4}};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(std::memcmp(plan[i], expected[i], 4), 0) << "entry " << i;
    for (int i = 5; i < kSonderDaten; ++i)
        EXPECT_EQ(plan[i][0] | plan[i][1] | plan[i][2] | plan[i][3], 0) << "entry " << i;
    // The dates that are none are kept, behind the valid ones, in their old order.
    EXPECT_FALSE(SonderDatumGueltig(plan[3]));
    EXPECT_FALSE(SonderDatumGueltig(plan[4]));
    EXPECT_TRUE(SonderDatumGueltig(plan[0]));

    EXPECT_EQ(IndexOfDatum(plan, 24, 12, 30), 3);
    EXPECT_EQ(IndexOfDatum(plan, 2, 5, 30), -1);
    EXPECT_EQ(IndexOfDatum(plan, 0, 0, 0), -1) << "empty entries are never found";

    // GetSonderDatum reads the stored list, so the sorted one is copied there. Index 1 is its
    // second entry, {1, 5, 30}, and index 5 an empty one.
    std::memcpy(SCH_ERW.SonderPlan, plan, sizeof plan);
    EXPECT_EQ(GetSonderDatum(1), QStringLiteral("01.05.2030"));
    EXPECT_EQ(GetSonderDatum(5), QString());
    EXPECT_EQ(GetSonderDatum(20), QString());
}

TEST_F(DayPlansTest, StoredReferencesNeedPlansWithStartTimes)
{
    EXPECT_TRUE(FeiertageAllePlanDaten()) << "all entries 0";
    EXPECT_TRUE(SonderplanAllePlanDaten()) << "no dates";
    // Plan 3 holds a parameter-list entry only: it counts as present here.
    SCH_ERW.Startzeit[2][0] = 600;
    // Unlike PlanHatDaten in the weekly check, these functions ask for a start time and not for a
    // program.
    SCH_ERW.Prog[2][0] = 101;
    SCH_ERW.FeierPlanBew[20] = 3;
    SCH_ERW.FeierPlanFest[99] = 3;
    SCH_ERW.SonderPlan[0][0] = 1;
    SCH_ERW.SonderPlan[0][1] = 1;
    SCH_ERW.SonderPlan[0][2] = 30;
    EXPECT_TRUE(FeiertageAllePlanDaten());
    EXPECT_TRUE(SonderplanAllePlanDaten()) << "a date without a plan does not count";
    SCH_ERW.SonderPlan[0][3] = 3;
    EXPECT_TRUE(SonderplanAllePlanDaten());

    struct Row {
        const char* name;
        uint8_t* entry;
        uint8_t plan;
        bool (*check)();
    };
    const Row rows[] = {
        {"holiday on an empty plan", &SCH_ERW.FeierPlanFest[99], 4, &FeiertageAllePlanDaten},
        {"movable holiday row 21 on a plan above 10", &SCH_ERW.FeierPlanBew[20], 11, &FeiertageAllePlanDaten},
        {"special date on an empty plan", &SCH_ERW.SonderPlan[0][3], 10, &SonderplanAllePlanDaten},
        {"special date on plan 255", &SCH_ERW.SonderPlan[0][3], 255, &SonderplanAllePlanDaten},
    };
    for (const Row& row : rows) {
        // Restoring the old value leaves one wrong reference per row, so no row is refused because
        // of the one before.
        const uint8_t old = *row.entry;
        *row.entry = row.plan;
        EXPECT_FALSE(row.check()) << row.name;
        *row.entry = old;
    }
}

TEST_F(DayPlansTest, HolidayIdsAreCheckedBeforeAnyIsAssigned)
{
    uint8_t fest[kFeiertage] = {};
    uint8_t bew[kFeiertage] = {};
    fest[3] = 7;
    bew[4] = 7;
    // The ids serve as indexes: "99" sets fest[99], while "x", "100" and "-1" are skipped and
    // counted, which gives 3. The valid ids in the same lists are still assigned.
    const int skipped = FeiertageZuweisen(fest, bew, {QStringLiteral("0"), QStringLiteral("x"), QStringLiteral("99")},
                                          {QStringLiteral("100"), QStringLiteral("-1"), QStringLiteral("20")}, 2);
    EXPECT_EQ(skipped, 3);
    EXPECT_EQ(fest[0], 2);
    EXPECT_EQ(fest[99], 2);
    EXPECT_EQ(bew[20], 2);
    EXPECT_EQ(fest[3], 7) << "a choice overwrites, it never clears";
    EXPECT_EQ(bew[4], 7);
}
