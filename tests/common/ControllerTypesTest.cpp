/*
 * Checks what the controller type functions answer for each type code and firmware version, mostly
 * by running through tables of expected results. Nearly all of these functions take no record and
 * read the globals AGD, DefUmlauf, STEU_TYP and S_Sch, so a test first writes the fields it needs
 * and then asks. The fixture resets those globals before each test, which keeps the tests
 * independent of their order. The remaining tests cover the message for a wrong controller,
 * watched through scripted message boxes, and the names and version texts shown in lists.
 */
#include "common/AppGlobals.h"
#include "dialogs/FMessageBox.h"
#include "link/ControllerTypeCheck.h"
#include "model/ControllerTypes.h"
#include "text/Texts.h"
#include "link/LinkState.h"
#include "model/GeneralData.h"
#include "support/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// The position in this array is also the index into TypeRow::programs and Ksl48Gates. A version
// inserted or moved here must be inserted or moved in both of them, or the rows are checked
// against the wrong column.
constexpr std::array<uint8_t, 5> Versions = {0, 8, 9, 15, 99};

// What one type code answers apart from the firmware gates.
struct TypeRow {
    int32_t type;
    bool ksl48a, plan, ksl12, ksl4824, vtr;
    std::array<int, 5> programs; // per entry of Versions
    int groups;                  // with VTRVersion 0
    // Not unique per type: types 4 and 5 both answer 51, so the type cannot be recovered from it.
    int frameCode;
    // Is 1 exactly in the rows where vtr is set, and 12 in the others.
    int maxProgZahl;
    // Is 4 exactly in the rows where ksl48a is set, and 12 in the others.
    int maxTime;
};

// Covers the codes 0 to 10 once each. ksl12 and ksl4824 split the ksl48a rows between them (4 and
// 5 against 3 and 7), and plan is set for those four rows plus type 10. Where programs ends in 12
// after four sixes, only version 99 of the tested ones raises the limit.
constexpr TypeRow TypeRows[] = {
    //  type ksl48a plan   ksl12  4824   vtr    programs            groups frame prog time
    {0, false, false, false, false, false, {6, 6, 6, 6, 6}, 24, 46, 12, 12},
    {1, false, false, false, false, true, {4, 4, 4, 4, 4}, 4, 47, 1, 12},
    {2, false, false, false, false, true, {4, 4, 4, 4, 4}, 12, 48, 1, 12},
    {3, true, true, false, true, false, {6, 6, 6, 6, 12}, 24, 49, 12, 4},
    {4, true, true, true, false, false, {6, 6, 6, 6, 12}, 8, 51, 12, 4},
    {5, true, true, true, false, false, {6, 6, 6, 6, 12}, 12, 51, 12, 4},
    {6, false, false, false, false, true, {4, 4, 4, 4, 4}, 12, 52, 1, 12},
    {7, true, true, false, true, false, {6, 6, 6, 6, 12}, 24, 53, 12, 4},
    {8, false, false, false, false, false, {6, 6, 6, 6, 12}, 32, 54, 12, 12},
    {9, false, false, false, false, false, {6, 6, 6, 6, 12}, 32, 55, 12, 12},
    {10, false, true, false, false, false, {12, 12, 12, 12, 12}, 32, 56, 12, 12},
};

// The firmware gates in the order MV6, MV7, MV8, VGG69 .. VGG75, VGGTest.
using Gates = std::array<bool, 11>;

// Asks every gate for the type and version that AGD holds at the moment of the call. Returning
// them as one array lets a whole row be compared at once, so the order here must stay that of the
// expected tables.
Gates gates()
{
    return {MV6_KSL48(), MV7_KSL48(), MV8_KSL48(), VGG69(), VGG70(), VGG71(),
            VGG72(),     VGG73(),     VGG74(),     VGG75(), VGGTest()};
}

// The gates a controller of the 48 family opens at each of Versions.
constexpr std::array<Gates, 5> Ksl48Gates = {{
    {false, false, false, false, false, false, false, false, false, false, false}, // 0
    {true, true, true, false, false, false, false, false, false, false, false},    // 8
    {true, true, true, true, false, false, false, false, false, false, false},     // 9
    {true, true, true, true, true, true, true, true, true, true, false},           // 15
    {true, true, true, true, true, true, true, true, true, true, true},            // 99
}};
// Type 10 opens VGG69 to VGG75 whatever the version is, even at 0, while the MV gates and VGGTest
// stay shut.
constexpr Gates PlanningGates = {false, false, false, true, true, true, true, true, true, true, false};
// Value initialisation makes all eleven entries false.
constexpr Gates NoGates = {};

class ControllerTypes : public testing::Test {
protected:
    void SetUp() override
    {
        // Clears the whole record, so type and version fields left by an earlier test cannot
        // decide an answer.
        RecordImage::zero(AGD);
        DefUmlauf = 120;
        STEU_TYP = 0;
        S_Sch = 0;
    }
};

} // namespace

TEST_F(ControllerTypes, EveryTypeAndVersionAnswersItsFamilyGatesAndLimits)
{
    for (const TypeRow& row : TypeRows) {
        for (size_t v = 0; v < Versions.size(); ++v) {
            AGD.ATyp = row.type;
            AGD.KSLVersion = Versions[v];
            // Kept at 0 because the group count of type 1 depends on it; the groups column holds
            // only for this value.
            AGD.VTRVersion = 0;
            const auto label = testing::Message() << "type " << row.type << " version " << int(Versions[v]);

            EXPECT_EQ(Ist_KSL48A(), row.ksl48a) << label;
            EXPECT_EQ(Ist_KSL48A_Plan(), row.plan) << label;
            EXPECT_EQ(Ist_KSL12(), row.ksl12) << label;
            EXPECT_EQ(KSL4824(), row.ksl4824) << label;
            EXPECT_EQ(Ist_VTR(), row.vtr) << label;

            // Type 3 at version 9 (v = 2), for example, expects the three MV gates and VGG69 open
            // and everything from VGG70 on shut.
            const Gates expected = row.ksl48a ? Ksl48Gates[v] : row.type == 10 ? PlanningGates : NoGates;
            EXPECT_EQ(gates(), expected) << label;

            EXPECT_EQ(GetProgTypLimit(), row.programs[v]) << label;
            // Given the same type and version as arguments, this must agree with GetProgTypLimit,
            // which takes them from AGD.
            EXPECT_EQ(GetProgTypWunschLimit(row.type, Versions[v]), row.programs[v]) << label;
            EXPECT_EQ(M7P(), row.programs[v] == 12) << label;
            EXPECT_EQ(GetGrpTypLimit(AGD), row.groups) << label;
            EXPECT_EQ(GetATyp(row.type), row.frameCode) << label;
            EXPECT_EQ(GetMaxProgZahl(), row.maxProgZahl) << label;
            EXPECT_EQ(GetMaxTime(), row.maxTime) << label;
        }
    }
}

TEST_F(ControllerTypes, WishedProgramCountDoesNotReadTheDeviceRecord)
{
    // With this type in AGD and version 0 from SetUp, the record's own limit is 12. An answer of 6
    // or 4 below can therefore come only from the arguments.
    AGD.ATyp = ATypNurPlanung;
    EXPECT_EQ(GetProgTypWunschLimit(3, 10), 6);
    // The limit changes between 39 and 40: the first still gives 6, the second 12. Types 6 and 0
    // stay at 4 and 6 even at version 99.
    EXPECT_EQ(GetProgTypWunschLimit(3, 39), 6);
    EXPECT_EQ(GetProgTypWunschLimit(3, 40), 12);
    EXPECT_EQ(GetProgTypWunschLimit(6, 99), 4);
    EXPECT_EQ(GetProgTypWunschLimit(0, 99), 6);
    EXPECT_EQ(GetProgTypLimit(), 12);
}

TEST_F(ControllerTypes, GroupCountOfTheRadioVTRFollowsItsVersion)
{
    // Only type 1 follows the version: 0 and 1 give 4 groups, 2 gives 8 and 3 gives 32. Types 2, 6
    // and 10 keep their count.
    const struct {
        int32_t type;
        uint8_t vtrVersion;
        int groups;
    } rows[] = {{1, 0, 4}, {1, 1, 4}, {1, 2, 8}, {1, 3, 32}, {2, 2, 12}, {2, 3, 12}, {6, 3, 12}, {10, 2, 32}};
    for (const auto& row : rows) {
        // A candidate record, not AGD: the main window asks before it changes the type.
        AGD_TYP candidate{};
        candidate.ATyp = row.type;
        candidate.VTRVersion = row.vtrVersion;
        EXPECT_EQ(GetGrpTypLimit(candidate), row.groups)
            << "type " << row.type << " VTR version " << int(row.vtrVersion);
    }
}

TEST_F(ControllerTypes, DefaultCycleAbove240NeedsTwelvePrograms)
{
    const struct {
        int32_t type;
        uint8_t version;
        // 300 means the wish was kept, 120 that it was replaced. Type 8 shows the border, with 300
        // at version 40 and 120 at version 39.
        int defaultCycleFor300;
    } rows[] = {
        {ATypKSL24, 15, 120}, {ATypKSL48, 99, 300},   {ATypNurPlanung, 0, 300}, {ATypKSL3900, 99, 120},
        {ATypVTRFunk, 99, 120}, {ATypVTR88M, 0, 120}, {8, 40, 300},             {8, 39, 120},
    };
    for (const auto& row : rows) {
        AGD.ATyp = row.type;
        AGD.KSLVersion = row.version;
        const auto label = testing::Message() << "type " << row.type << " version " << int(row.version);
        DefUmlauf = 300;
        EXPECT_EQ(GetDefUmlauf(), row.defaultCycleFor300) << label;
        // 240 itself is still accepted for every row, so the limit applies only above it.
        DefUmlauf = 240;
        EXPECT_EQ(GetDefUmlauf(), 240) << label;
    }
}

TEST_F(ControllerTypes, ConnectedControllerMustMatchThePlan)
{
    const struct {
        int32_t plan;
        uint8_t version;
        int8_t connected;
        bool ok;
    } rows[] = {
        {ATypKSL48, 0, 7, true},    // no version chosen: nothing to compare
        {ATypKSL48, 9, 3, true},
        {ATypKSL48, 9, 7, false},
        {ATypKSL12Master, 9, 5, true},
        {ATypKSL12MasterSlave, 9, 4, false},
        {ATypKSL12Master, 9, 4, true},
        {ATypKSL24, 15, 3, false},
        {ATypNurPlanung, 9, 3, true}, // not of the 48 family
        {ATypVTRKabel, 9, 3, true},
    };
    for (const auto& row : rows) {
        AGD.ATyp = row.plan;
        AGD.KSLVersion = row.version;
        // The code of the connected controller. A plan may accept more than one: ATypKSL12Master
        // passes with 5 and with 4, while ATypKSL12MasterSlave refuses 4.
        STEU_TYP = row.connected;
        EXPECT_EQ(AnTypOk(), row.ok) << "plan " << row.plan << " version " << int(row.version)
                                     << " connected " << int(row.connected);
    }
}

TEST_F(ControllerTypes, WrongTypeMessageNamesThePlannedTypeAndStopsTheSendFirst)
{
    const struct {
        int32_t plan;
        int nameId; // 0: nothing appended
    } rows[] = {{ATypKSL48, 14416}, {ATypKSL12Master, 14417}, {ATypKSL12MasterSlave, 14418},
                {ATypKSL24, 14415}, {ATypVTR88M, 0},          {ATypNurPlanung, 0}};
    for (const auto& row : rows) {
        AGD.ATyp = row.plan;
        // Any value other than 0 would do; it makes the reset visible.
        S_Sch = 5250;
        const QString expected = LoadStr(14414) + (row.nameId ? LoadStr(row.nameId) : QString());
        kvtest::ScriptedMessageBoxes boxes;
        boxes.expectText(expected, 1);
        // Neither 0 nor 5250, so the check below also fails if the inspector never ran.
        int sendStepWhileShown = -1;
        // Runs while the box is up, which is the only moment that shows whether S_Sch was reset
        // before the message and not after it.
        boxes.setInspector([&](TMsgBox&) { sendStepWhileShown = S_Sch; });

        MeldeFalscherTyp();

        EXPECT_EQ(sendStepWhileShown, 0) << "plan " << row.plan;
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].caption, LoadStr(1004));
        EXPECT_EQ(boxes.shown()[0].flags, 16);
    }
    // The type name is appended without a separator, so the blank has to be part of this text.
    EXPECT_TRUE(LoadStr(14414).endsWith(u' '));
}

TEST_F(ControllerTypes, TypeNamesAndVersionTextsOfTheLists)
{
    // The second argument asks for a shorter name. Type 5 has one of its own.
    EXPECT_EQ(LoadStr(ATypTextId(0)), QStringLiteral("KSL 3900 / 700 / 5000R"));
    EXPECT_EQ(LoadStr(ATypTextId(5)), QStringLiteral("KSL 12 Master + Slavebetrieb"));
    EXPECT_EQ(LoadStr(ATypTextId(5, true)), QStringLiteral("KSL 12 M + S"));
    EXPECT_EQ(LoadStr(ATypTextId(4, true)), QStringLiteral("KSL 12 Masterbetrieb"));
    EXPECT_EQ(LoadStr(ATypTextId(10)), QStringLiteral("Nur Programmplanung"));
    EXPECT_EQ(LoadStr(ATypTextId(8)), QStringLiteral("KSL 48"));

    // Up to 9 the number is the digit after "6."; from 10 on, 10 is taken off and the rest follows
    // "7.", so 15 reads "7.5x". 99 has a word of its own, and 16 has no text.
    EXPECT_EQ(KSLVersionText(0), QStringLiteral("6.0x"));
    EXPECT_EQ(KSLVersionText(9), QStringLiteral("6.9x"));
    EXPECT_EQ(KSLVersionText(10), QStringLiteral("7.0x"));
    EXPECT_EQ(KSLVersionText(15), QStringLiteral("7.5x"));
    EXPECT_EQ(KSLVersionText(99), QStringLiteral("Test"));
    EXPECT_TRUE(KSLVersionText(16).isEmpty());

    for (uint8_t b : {0, 5, 9, 10, 15, 99})
        EXPECT_EQ(KSLVersionFromText(KSLVersionText(b)), b) << int(b);
    // A text that matches no version comes back as 99, the same value as "Test", so a caller
    // cannot tell the two apart by the result.
    EXPECT_EQ(KSLVersionFromText(QStringLiteral("8.1x")), 99);
    EXPECT_EQ(KSLVersionFromText(QStringLiteral("6")), 99);
    EXPECT_EQ(KSLVersionFromText(QString()), 99);
}
