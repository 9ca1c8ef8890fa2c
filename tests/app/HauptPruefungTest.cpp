// The checks the main window makes before it sends or stores a data set: cycle limits,
// deactivated groups, the data the advanced mode expects, the time switching, the
// intergreens of every kind of stored program, and the dialogs of later areas they reach.

#include "LifecycleFixture.h"

#include "common/AppGlobals.h"
#include "model/ControllerTypes.h"
#include "text/StringTools.h"
#include "text/Texts.h"
#include "model/DataSet.h"
#include "model/TimeSwitching.h"
#include "support/CheckDataSets.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"
#include "dialogs/FMessageBox.h"

#include <functional>

namespace {

namespace EO = EditorOpeners;
using kvtest::ScriptedDialogs;
using kvtest::ScriptedMessageBoxes;
using kvtest::kurzesGruen;
using kvtest::planZuKnapp;
using kvtest::sauberesPaar;
using kvtest::uebergang;
using kvtest::zuKnapp;

using namespace MsgBoxAnswer;

// The tests write straight into the global data (AD, AGD, PD, EP_P and the like) and then call the
// checks of the main window held by the base fixture. The checks differ in the sense of their
// result: for some true means passed, for others it means that something was found or that the
// action is to be aborted.
class Pruefung : public kvtest::LifecycleTest {
protected:
    // Clears all flags before setting the listed ones, so nothing released earlier is left over.
    // The numbers are zero-based indices into AD.ProgDa: release({0}) releases program 1 alone.
    static void release(std::initializer_list<int> programs)
    {
        for (uint8_t& p : AD.ProgDa)
            p = 0;
        for (int p : programs)
            AD.ProgDa[p] = 1;
    }
    // An interval program that fails the pair's intergreens, as a transition program.
    static EAP_TYP zuKnappesProgramm()
    {
        // Value-initialised, so whatever zuKnapp() leaves alone is zero.
        EAP_TYP programm{};
        zuKnapp(programm);
        return programm;
    }
};

TEST_F(Pruefung, CycleTimesAreCheckedAgainstTheLimitOfTheReleasedPrograms)
{
    struct Case {
        const char* name;
        int typ;
        int version;
        bool released;
        int cycle;
        int textId; // 0: passes
    };
    // 300 s passes on the first device and fails on the second, where 240 s passes: the limit
    // depends on device type and version. The larger device has a limit too, with a text of its
    // own.
    const Case cases[] = {
        {"12 programs, 300 s", ATypNurPlanung, 15, true, 300, 0},
        {"6 programs, 300 s", ATypKSL48, 10, true, 300, 11898},
        {"6 programs, 240 s", ATypKSL48, 10, true, 240, 0},
        {"not released", ATypKSL48, 10, false, 300, 0},
        {"12 programs, 1000 s", ATypNurPlanung, 15, true, 1000, 11899},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AGD.ATyp = c.typ;
        AGD.KSLVersion = uint8_t(c.version);
        // Program 1 stays released in each row, and the cycle under test sits in program 2. The
        // row "not released" therefore differs from the failing 300 s row only in the flag of the
        // program that is too long.
        release({0});
        AD.ProgDa[1] = c.released ? 1 : 0;
        PD[1].umlaufzeit = c.cycle;
        ScriptedMessageBoxes boxes;
        if (c.textId)
            boxes.expect(c.textId, 1);
        // True means that the cycles are accepted, so a row that expects a message also expects
        // false.
        EXPECT_EQ(main->CheckUmlauf(), c.textId == 0);
        if (c.textId) {
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.shown()[0].caption, LoadStr(1004));
            EXPECT_EQ(boxes.shown()[0].flags, 0x10);
        }
    }
}

TEST_F(Pruefung, DeactivatedGroupsAreListedWithTheirNamesForTheKSLFamilyOnly)
{
    AD.phasenzahl = 6;
    AD.GrpAktiv[4] = 0;
    nameGroup(4, "Nord");
    AD.GrpAktiv[5] = 0;

    AGD.ATyp = ATypKSL24;
    // The list counts groups from 1, so index 4 appears as "Gruppe 5". A group without a name gets
    // no brackets.
    const QString text = LoadStr(11710) + QStringLiteral("Gruppe 5 (Nord)\r\n") + QStringLiteral("Gruppe 6\r\n")
                         + LoadStr(11712);
    // Here true means abort: answering No to the question stops the sending, answering Yes lets it
    // go on.
    for (const auto& [answer, abort] : {std::pair{Nein, true}, std::pair{Ja, false}}) {
        ScriptedMessageBoxes boxes;
        boxes.expectText(text, answer);
        EXPECT_EQ(main->CheckGruppenInaktiv(), abort);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].caption, LoadStr(1003));
        EXPECT_EQ(boxes.shown()[0].flags, 0x34);
    }

    AGD.ATyp = ATypVTRKabel;
    EXPECT_FALSE(main->CheckGruppenInaktiv()) << "the VTR family sends without asking";
    AGD.ATyp = ATypKSL24;
    // With a count of 4 only the indices 0 to 3 belong to the installation; the deactivated groups
    // at 4 and 5 lie outside and raise no question.
    AD.phasenzahl = 4;
    EXPECT_FALSE(main->CheckGruppenInaktiv()) << "groups beyond the count are not looked at";
}

TEST_F(Pruefung, TheAdvancedModeListsWhatIsMissingInItsOrder)
{
    // Compared as one string, so the order of the parts counts as well as their presence. The
    // changes below build on each other: what has been filled in stays filled in for the later
    // checks.
    const QString all = LoadStr(11700) + LoadStr(11701) + LoadStr(11702) + LoadStr(11703) + LoadStr(11704)
                        + LoadStr(11705);
    AGD.ATyp = ATypKSL48;
    EXPECT_FALSE(main->FortDatenDa());
    EXPECT_EQ(main->GetFortInfo(), all + LoadStr(11706));
    AGD.ATyp = ATypVTRFunk;
    EXPECT_EQ(main->GetFortInfo(), all) << "only the KSL family needs its signal safety";
    // Stays set for the rest of the test, so text 11706 no longer appears for the KSL type either.
    AD.SisiNotcheck = 1;
    AGD.ATyp = ATypKSL48;
    EXPECT_EQ(main->GetFortInfo(), all) << "unless it need not be tested";

    // A switch-on program in step form is a switch-on program.
    EP_S[0][0].dauer = 3;
    EXPECT_FALSE(main->GetFortInfo().contains(LoadStr(11704)));
    EXPECT_TRUE(main->GetFortInfo().contains(LoadStr(11705)));
    // A duration in the third program is enough to clear the entry; it need not be the first one.
    AP1_P[2].Dauer = 8;
    EXPECT_FALSE(main->GetFortInfo().contains(LoadStr(11705)));
}

TEST_F(Pruefung, TheTimeSwitchingAskedOnlyWhenSomethingIsMissing)
{
    release({0});
    registerEditor(EO::FFeierTage);
    registerEditor(EO::FSonderPlan);
    EXPECT_TRUE(main->CheckAlleDatenDa()) << "every date has its day plan: nothing to ask";

    // A holiday on a day plan that holds nothing. The stored dates answer, as the holiday
    // window itself does, whether or not the window was ever made.
    const uint8_t vorher = SCH_ERW.FeierPlanFest[99];
    SCH_ERW.FeierPlanFest[99] = 4;
    // True means go on, the opposite sense to CheckGruppenInaktiv().
    for (const auto& [answer, goOn] : {std::pair{Nein, false}, std::pair{Ja, true}}) {
        ScriptedMessageBoxes boxes;
        boxes.expectText(LoadStr(11719) + LoadStr(11721), answer);
        EXPECT_EQ(main->CheckAlleDatenDa(), goOn);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].flags, 0x44);
    }
    // Puts the day plan back so that the altered holiday does not outlast this test.
    SCH_ERW.FeierPlanFest[99] = vorher;
}

// Each row plants one fault in an otherwise clean pair of programs and names the result expected.
// Index 1 in the rows is program 2.
TEST_F(Pruefung, IntergreensOfEveryKindOfStoredProgramAreTestedWithoutAnyEditor)
{
    struct Case {
        const char* name;
        std::function<void()> fault;
        bool kept;
    };
    const Case cases[] = {
        {"nothing wrong", [] {}, true},
        {"the plan", [] { planZuKnapp(1); }, false},
        {"the switch-on program", [] { zuKnapp(EP_P[1]); }, false},
        {"the switch-on program in steps", [] { zuKnapp(EP_S[1]); }, false},
        {"the targeted switch-off program", [] { zuKnapp(AP1_P[1]); }, false},
        {"only the step form of a targeted switch-off program", [] { zuKnapp(AP1_S[1]); }, false},
        {"the switch-off program on fault", [] { zuKnapp(AP2_P[1]); }, false},
        {"the step form of the fault switch-off program", [] { zuKnapp(AP2_S[1]); }, false},
        {"the switch-on program handing over too close to the plan",
         [] {
             // The green runs from 0 to 5 and the program lasts 5, so the group is still green
             // when the plan takes over at ezp = 35. The fault lies in the change between the two.
             EP_P[1].Dauer = 5;
             EP_P[1].GruenV[0] = 0;
             EP_P[1].GruenB[0] = 5;
             PD[1].ezp = 35;
         },
         false},
        {"the plan handing over too close to the fault switch-off program",
         [] {
             // The mirror case: the green starts at 0, the very beginning of the switch-off
             // program, so after leaving the plan at azp = 25 no time is left for clearing.
             AP2_P[1].Dauer = 10;
             AP2_P[1].GruenV[1] = 0;
             AP2_P[1].GruenB[1] = 10;
             PD[1].azp = 25;
         },
         false},
        {"program 3 is not released", [] { zuKnapp(AP1_S[2]); }, true},
        {"the assigned transition program", [this] { uebergang(*main->pDatabase, zuKnappesProgramm()); }, false},
        {"a transition program without a duration", [this] {
             // Keeps the greens that fail in the row above and only takes the duration away. That
             // this passes shows that a duration of 0 counts as no program at all.
             EAP_TYP leer = zuKnappesProgramm();
             leer.Dauer = 0;
             uebergang(*main->pDatabase, leer);
         }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters: the clean pair and an empty transition program first, then the fault.
        // Without the reset a fault from the row before would still be in the global data, and a
        // reset after the fault would wipe it out.
        sauberesPaar();
        uebergang(*main->pDatabase, EAP_TYP{});
        c.fault();
        EXPECT_EQ(main->TesteAlleZwischenZeiten(), c.kept);
    }
    EXPECT_TRUE(openEditors().isEmpty());
}

TEST_F(Pruefung, TheTransitionProgramsAreTestedOnlyWhereTheFirmwareHasThem)
{
    sauberesPaar();
    uebergang(*main->pDatabase, zuKnappesProgramm());
    // 14 and 15 are the two sides of the limit. The same faulty transition program is ignored by
    // both checks at 14 and reported by both at 15.
    AGD.KSLVersion = 14;
    EXPECT_TRUE(main->TesteAlleZwischenZeiten());
    EXPECT_FALSE(main->TesteUebergangsprogramme());
    AGD.KSLVersion = 15;
    EXPECT_FALSE(main->TesteAlleZwischenZeiten());
    // True means a fault was found here, whereas TesteAlleZwischenZeiten() returns true when
    // everything is kept.
    EXPECT_TRUE(main->TesteUebergangsprogramme());

    // Intergreens kept, but the minimum green cut at the change through it.
    uebergang(*main->pDatabase, kurzesGruen());
    EXPECT_TRUE(main->TesteAlleZwischenZeiten());
    EXPECT_TRUE(main->TesteUebergangsprogramme());
    // Lowers the minimum green of the first group instead of changing the program, so the same
    // short green is now long enough.
    SigGrpStamm[0].MinGr = 1;
    EXPECT_FALSE(main->TesteUebergangsprogramme());
}

TEST_F(Pruefung, FailuresAreCountedPerKindAndSetTheDeferredChecks)
{
    sauberesPaar();
    planZuKnapp(1); // in program 2's matrix only: each program is tested as its own number
    zuKnapp(EP_P[0]);
    zuKnapp(EP_P[1]);
    zuKnapp(EP_S[0]);
    zuKnapp(AP2_P[1]);
    // All flags start as true, so the ones found false below were really cleared by the call and
    // not just left alone.
    CheckPhasenplan = CheckProgEin = CheckProgAus1 = true;
    main->CheckZwZUebergangsprogramm = true;
    AGD.KSLVersion = 10; // a firmware without transition programs
    uebergang(*main->pDatabase, zuKnappesProgramm());

    // The result is false although the counters below add up to 1 + 3 + 0 + 1 = 5 failures. With
    // the same data it turns true once the firmware has transition programs, so those failures
    // have to be read from ZB and not from the result.
    EXPECT_FALSE(main->TesteAlleZwischenZeitenEAnf());
    EXPECT_EQ(ZB.ZwPhasenplanOK, 1);
    // Both forms count together: EP_P[0], EP_P[1] and EP_S[0] make 3.
    EXPECT_EQ(ZB.ZwEinOK, 3);
    EXPECT_EQ(ZB.ZwAus1OK, 0);
    EXPECT_EQ(ZB.ZwAus2OK, 1);
    EXPECT_TRUE(CheckPhasenplan);
    EXPECT_TRUE(CheckProgEin);
    // No fault was planted in a targeted switch-off program, so its count is 0 and its flag is
    // cleared.
    EXPECT_FALSE(CheckProgAus1);
    EXPECT_FALSE(main->CheckZwZUebergangsprogramm) << "the transition programs are not examined";

    AGD.KSLVersion = 40;
    EXPECT_TRUE(main->TesteAlleZwischenZeitenEAnf());
    EXPECT_TRUE(main->CheckZwZUebergangsprogramm);
}

TEST_F(Pruefung, TheReprogrammingOptionsAreOfferedForAnInstallationNotYetDelivered)
{
    AbfrageUeberProg = 1;
    AGD.ATyp = ATypKSL48;
    AD.Auslieferung = 0;
    registerEditor(EO::FProgUeber);
    ScriptedDialogs dialogs;
    // The script rejects the dialog at once; a modal dialog left open would hold up the test.
    dialogs.expect(EO::FProgUeber, [](QDialog& d) { d.reject(); });
    main->CallUeberprog();
    EXPECT_EQ(dialogs.pending(), 0);

    // Each round first restores all three conditions and then breaks a single one, so each is
    // shown to be needed by itself. The plus signs turn the lambdas into plain function pointers;
    // a braced list needs elements of one type.
    for (auto change : {+[] { AD.Auslieferung = 1; }, +[] { AbfrageUeberProg = 0; }, +[] { AGD.ATyp = ATypVTRFunk; }}) {
        AbfrageUeberProg = 1;
        AGD.ATyp = ATypKSL48;
        AD.Auslieferung = 0;
        change();
        main->CallUeberprog(); // any dialog would fail the test
    }
    AbfrageUeberProg = 0;
}

TEST_F(Pruefung, ANonStandardAssignmentListIsShownWhenTheUserWants)
{
    auto* list = registerEditor(EO::FZu12);
    ScriptedMessageBoxes boxes;
    // The answers are used in this order: the first call gets No and leaves the list hidden, the
    // second gets Yes and shows it.
    boxes.expect(11698, Nein).expect(11698, Ja);
    main->FrageZuAn12();
    EXPECT_FALSE(list->isVisible());
    main->FrageZuAn12();
    EXPECT_TRUE(list->isVisible());
}

} // namespace
