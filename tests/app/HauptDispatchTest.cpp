// Choosing tree nodes: headings, disabled nodes and windows nobody registered, the short lock
// of the main window, the guards that ask for missing basic data first, the choice between
// the step and the interval editor of the switch programs, the signal timing plan editor's
// way in, and the nodes with a check or a keyword of their own.

#include "OpenerFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/ShippedCodes.h"

#include "common/AppGlobals.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FKey.h"
#include "model/ControllerTypes.h"
#include "text/Texts.h"
#include "model/DataSet.h"
#include "dialogs/FMessageBox.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

using kvtest::OpenerTest;
using kvtest::ScriptedDialogs;
using kvtest::ScriptedMessageBoxes;
using kvtest::StandInEditor;
using H = TFormHaupt;
namespace EO = EditorOpeners;

namespace {

using namespace MsgBoxAnswer;

} // namespace

// Fixture for the tree tests. It starts from a KSL 24 with version 15 and registers no editor
// itself, so a test names through registerEditor the windows that may open. Tests that run several
// rounds compare openEditors with the expected keys and then call hideEditors and unlock, so the
// next choice starts with nothing open and the main window free.
class TreeDispatch : public OpenerTest {
protected:
    void SetUp() override
    {
        OpenerTest::SetUp();
        build(ATypKSL24, 15);
    }
};

TEST_F(TreeDispatch, HeadingsOpenAndCloseAndLeaveNothingSelected)
{
    // The item is looked up once and read after both choices, so choosing a heading must change
    // the existing item and not build the tree anew.
    QTreeWidgetItem* heading = node(&H::iTNGrunddaten);
    choose(&H::iTNGrunddaten);
    EXPECT_TRUE(heading->isExpanded());
    EXPECT_TRUE(main->TreeView->selectedItems().isEmpty());
    choose(&H::iTNGrunddaten);
    EXPECT_FALSE(heading->isExpanded());

    // A heading runs no opener, so the main window stays enabled here, while a node that opens an
    // editor leaves it locked for a moment.
    choose(&H::iTNMenueauswahl);
    EXPECT_TRUE(main->TreeView->selectedItems().isEmpty());
    EXPECT_TRUE(main->isEnabled());
}

TEST_F(TreeDispatch, AWindowNobodyRegisteredLeavesItsNodeDisabledAndNothingOpens)
{
    // This pointer is read before and after the registration below, so registering a window has to
    // refresh the existing node in place.
    QTreeWidgetItem* stammNode = node(&H::iTNSignalgruppenStammdaten);
    EXPECT_TRUE(stammNode->isDisabled());
    EXPECT_FALSE(node(&H::iTNGrunddaten)->isDisabled()) << "headings always open";
    EXPECT_FALSE(main->SpeedButtonSimu->isEnabled());

    choose(&H::iTNSignalgruppenStammdaten);
    EXPECT_TRUE(stammNode->isSelected()) << "a disabled node keeps its selection";
    // An opener would have locked the main window; that it is still enabled shows that none ran.
    EXPECT_TRUE(main->isEnabled());

    // Once the area registers its window, the node opens it.
    StandInEditor* stamm = registerEditor(EO::FStamm);
    // SpeedButtonSimu waits for this key, so it goes from disabled, as checked above, to enabled.
    registerEditor(EO::FSimuWahl);
    EXPECT_FALSE(stammNode->isDisabled());
    EXPECT_TRUE(main->SpeedButtonSimu->isEnabled());
    choose(&H::iTNSignalgruppenStammdaten);
    EXPECT_TRUE(stamm->isVisible());
    EXPECT_TRUE(main->FStamm->isVisible()) << "the editor shows its window-list entry";
    EXPECT_TRUE(main->TreeView->selectedItems().isEmpty());
}

// The lock is taken three times: by the node, by the window list and by the node again. The first
// two are ended by hand with unlock, the third by TimerEnHaupt. The timer must be idle after
// either way, or it would unlock a second time.
TEST_F(TreeDispatch, AnOpenerLocksTheMainWindowForAMomentAndBringsAnOpenEditorBack)
{
    StandInEditor* stamm = registerEditor(EO::FStamm);
    choose(&H::iTNSignalgruppenStammdaten);
    EXPECT_TRUE(locked());
    unlock();
    EXPECT_TRUE(main->isEnabled());
    EXPECT_FALSE(main->TimerEnHaupt->isActive());

    // Minimised, and chosen again from the window list: normal size, in front, locked again.
    stamm->setWindowState(Qt::WindowMinimized);
    main->FStamm->trigger();
    EXPECT_TRUE(stamm->isVisible());
    // Masking looks at the minimised bit alone, so other window state bits do not disturb the
    // check.
    EXPECT_FALSE(stamm->windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(locked());
    unlock();

    // The timer does the unlocking itself.
    choose(&H::iTNSignalgruppenStammdaten);
    ASSERT_TRUE(locked());
    // The macro keeps the event loop running while it polls, which TimerEnHaupt needs in order to
    // fire. It gives up after 2000 ms.
    QTRY_VERIFY_WITH_TIMEOUT(main->isEnabled(), 2000);
    EXPECT_FALSE(main->TimerEnHaupt->isActive());
}

// EO::open tells by its result whether a window was there: true for FGrMax, which also locks the
// main window like a node does, and false for FDvAb, which this test never registers.
TEST_F(TreeDispatch, WindowsOfOtherAreasOpenThroughTheMainWindowsOpeners)
{
    StandInEditor* grMax = registerEditor(EO::FGrMax);
    // The review list after loading opens its editors by key.
    ASSERT_TRUE(EO::open(EO::FGrMax));
    EXPECT_TRUE(grMax->isVisible());
    EXPECT_TRUE(locked());
    EXPECT_FALSE(EO::open(EO::FDvAb)) << "nothing registered";
}

// The guards form a chain: master data (14405), then intergreens (14406 to 14408, by mode and
// interlock), then the signal plan (14409). A case fills in the steps before the one it tests, so
// the chain stops exactly there. Ja opens the editor for the missing data, Nein opens nothing.
TEST_F(TreeDispatch, GuardsAskForTheMissingBasicDataFirst)
{
    struct Case {
        const char* name;
        std::function<void()> data;
        int question;
        int answer;
        QStringList opened;
    };
    const Case cases[] = {
        {"no master data, declined", [] {}, 14405, Nein, {}},
        {"no master data, accepted", [] {}, 14405, Ja, {EO::FStamm}},
        {"computed intergreens, interlock covers the groups",
         [] {
             enterMasterData();
             // phasenzahl is 4 in this loop, so 3 counts as inside the groups in use and the
             // calculation is offered. The next case uses 20, which lies beyond them, and is sent
             // to the interlock editor instead.
             enterInterlock(0, 3);
         },
         14408, Ja, {EO::FBerechnen}},
        {"computed intergreens, interlock beyond the groups in use",
         [] {
             enterMasterData();
             enterInterlock(0, 20);
         },
         14407, Ja, {EO::FGrnVer}},
        {"computed intergreens, no interlock", [] { enterMasterData(); }, 14407, Nein, {}},
        {"manual intergreens",
         [] {
             enterMasterData();
             // Mode 0 is manual entry, so the guard skips the interlock and leads straight to the
             // intergreen matrix.
             AD.ZwiBer = 0;
         },
         14406, Ja, {EO::FZwischen}},
        {"no signal plan",
         [] {
             enterMasterData();
             enterIntergreens();
         },
         14409, Ja, {EO::FPhasenplan}},
    };
    // The two switch-on editors are registered as well, although no case expects them: they are
    // what the node would open if a guard let the choice through.
    for (const QString& key : {EO::FStamm, EO::FBerechnen, EO::FGrnVer, EO::FZwischen, EO::FPhasenplan, EO::FEinProg,
                               EO::FEinSchritt})
        registerEditor(key);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset has to come before the case's own data. Without it the interlock of one case
        // would still be there for the case that needs none.
        DefAlles();
        AD.phasenzahl = 4;
        c.data();
        // A fresh script for each case; pending at 0 afterwards proves that the question really
        // came.
        ScriptedMessageBoxes boxes;
        boxes.expect(c.question, c.answer);
        choose(&H::iTNEinschaltprogramme);
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(openEditors(), c.opened);
        // An editor left visible would turn up in the next case's openEditors list, and the main
        // window would still be locked.
        hideEditors();
        unlock();
    }

    // With every basic data entered no question comes, and a switch-on editor opens.
    DefAlles();
    enterMasterData();
    enterIntergreens();
    enterSignalPlan();
    choose(&H::iTNEinschaltprogramme);
    EXPECT_EQ(openEditors(), QStringList{EO::FEinProg});
}

// FProgPlanung alone makes the difference: no basic data is entered and no box is scripted, yet
// the node opens its editor and the three guards return true.
TEST_F(TreeDispatch, ProgramPlanningLetsEveryGuardThrough)
{
    registerEditor(EO::FEinProg);
    registerEditor(EO::FEinSchritt);
    registerEditor(EO::FDvAb);
    FProgPlanung = 1;
    choose(&H::iTNEinschaltprogramme);
    EXPECT_EQ(openEditors(), QStringList{EO::FEinProg});
    EXPECT_TRUE(main->CheckStamm());
    EXPECT_TRUE(main->CheckStaZwi());
    EXPECT_TRUE(main->CheckStaZwiProg());
}

// The table shows the order of the choice: an editor whose window-list entry is visible comes
// first, then the form that holds data, then the default of the type. KSL 24 and pure planning
// default to the interval editor, the first family and VTR to the step editor. planTyp 101, 102
// and 103 stand for switch-on, targeted switch-off and switch-off on fault.
TEST_F(TreeDispatch, TheSwitchProgramChooserOpensTheStepOrTheIntervalEditor)
{
    struct Case {
        const char* name;
        int typ;
        // The chooser is called directly on the main window and not through a tree node, so the
        // table tests the choice of the editor alone.
        void (H::*chooser)();
        std::function<void(H&)> data;
        QString opened; // empty: a box and nothing opens
        int planTyp;
    };
    const Case cases[] = {
        {"nothing released", ATypKSL24, &H::Einschaltprog, [](H&) { AD.ProgDa[0] = 0; }, {}, 0},
        {"neither, KSL 24", ATypKSL24, &H::Einschaltprog, [](H&) {}, EO::FEinProg, 101},
        {"neither, planning only", ATypNurPlanung, &H::Einschaltprog, [](H&) {}, EO::FEinProg, 101},
        {"neither, first family", ATypKSL3900, &H::Einschaltprog, [](H&) {}, EO::FEinSchritt, 101},
        {"neither, VTR", ATypVTRKabel, &H::Einschaltprog, [](H&) {}, EO::FEinSchritt, 101},
        {"step data, KSL 24", ATypKSL24, &H::Einschaltprog, [](H&) { EP_S[0][0].dauer = 3; }, EO::FEinSchritt, 101},
        {"interval editor open beside step data", ATypKSL24, &H::Einschaltprog,
         [](H& h) {
             // This step data alone would lead to the step editor, as the case before shows; the
             // visible entry below overrules it.
             EP_S[0][0].dauer = 3;
             // The chooser takes the entry in the window list as the sign of an open editor, so
             // setting the entry is enough and the editor itself stays hidden.
             h.FEinProg->setVisible(true);
         },
         EO::FEinProg, 101},
        {"step editor open, first family", ATypKSL3900, &H::Einschaltprog,
         [](H& h) { h.FEinSchritt->setVisible(true); }, EO::FEinSchritt, 101},
        {"interval data, first family", ATypKSL3900, &H::Einschaltprog, [](H&) { EP_P[2].Dauer = 10; },
         EO::FEinProg, 101},
        {"targeted switch-off", ATypKSL24, &H::Ausschaltprog1, [](H&) {}, EO::FAus1Prog, 102},
        {"targeted switch-off, nothing released", ATypKSL24, &H::Ausschaltprog1, [](H&) { AD.ProgDa[0] = 0; }, {},
         0},
        {"switch-off on fault, step data", ATypKSL24, &H::AusschaltprogSt, [](H&) { AP2_S[1][2].rotan[0] = 1; },
         EO::FAus2Schritt, 103},
    };
    // All six are registered so that a wrong choice shows up by its key and not as a missing
    // window.
    for (const QString& key :
         {EO::FEinProg, EO::FEinSchritt, EO::FAus1Prog, EO::FAus1Schritt, EO::FAus2Prog, EO::FAus2Schritt})
        registerEditor(key);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DefAlles();
        // The type is written after the reset and without build, so the chooser has to read it at
        // the moment of the call.
        AGD.ATyp = c.typ;
        c.data(*main);
        ScriptedMessageBoxes boxes;
        // Two cases get here, both with nothing released: Einschaltprog reports 11722 and
        // Ausschaltprog1 reports 11723.
        if (c.opened.isEmpty())
            boxes.expect(c.chooser == &H::Einschaltprog ? 11722 : 11723, Ok);
        (main.get()->*c.chooser)();
        EXPECT_EQ(boxes.pending(), 0);
        // An open editor's entry was set by hand above; only the chosen one is shown.
        const QStringList opened = openEditors();
        EXPECT_EQ(opened, c.opened.isEmpty() ? QStringList{} : QStringList{c.opened});
        if (!c.opened.isEmpty()) {
            EXPECT_EQ(editor(c.opened)->planTyp, c.planTyp);
        }
        hideEditors();
        // A leftover entry would make the next case believe that this editor is open and would
        // decide its choice.
        for (QAction* item : {main->FEinProg, main->FEinSchritt})
            item->setVisible(false);
        // Back to 0, so that a 101 from an earlier case cannot pass for the value the current case
        // should have set.
        for (const QString& key :
             {EO::FEinProg, EO::FEinSchritt, EO::FAus1Prog, EO::FAus1Schritt, EO::FAus2Prog, EO::FAus2Schritt})
            editor(key)->planTyp = 0;
        unlock();
    }
}

TEST_F(TreeDispatch, SwitchProgramNodesWaitForTheErrorListAndThePlanEditor)
{
    for (const QString& key : {EO::FEinProg, EO::FEinSchritt, EO::FAus1Prog, EO::FAus1Schritt, EO::FAus2Prog,
                               EO::FAus2Schritt, EO::FFehlerHinweise, EO::FPhasenplan})
        registerEditor(key);
    // With all basic data entered the guards stay silent, and the boxes that come are those of the
    // open error list.
    enterMasterData();
    enterIntergreens();
    enterSignalPlan();

    editor(EO::FFehlerHinweise)->show();
    {
        ScriptedMessageBoxes boxes;
        // Two boxes for three choices: switch-on and targeted switch-off are refused, the
        // switch-off on fault opens beside the error list.
        boxes.expect(11673, Ok).expect(11675, Ok);
        choose(&H::iTNEinschaltprogramme);
        choose(&H::iTNGezAusschaltprogramme);
        choose(&H::iTNStörAusschaltprogramme);
    }
    // The error list was shown first but stands last, so the keys do not come in the order of
    // opening.
    EXPECT_EQ(openEditors(), (QStringList{EO::FAus2Prog, EO::FFehlerHinweise}));
    hideEditors();
    unlock();

    // The open plan editor disables both nodes, so neither asks nor opens anything.
    editor(EO::FPhasenplan)->show();
    EXPECT_TRUE(node(&H::iTNEinschaltprogramme)->isDisabled());
    EXPECT_TRUE(node(&H::iTNGezAusschaltprogramme)->isDisabled());
    choose(&H::iTNEinschaltprogramme);
    choose(&H::iTNGezAusschaltprogramme);
    EXPECT_EQ(openEditors(), QStringList{EO::FPhasenplan});
}

// Signalzeiten checks in this order: a released program (11800), no open switch program editor
// (11801), then the offer of the automatic cycle (11802). Ja leads to the cycle dialog and ends
// there, Nein goes on to the plan editor.
TEST_F(TreeDispatch, TheSignalPlanEditorWaitsForTheSwitchProgramsAndMayOfferTheAutomaticCycle)
{
    StandInEditor* plan = registerEditor(EO::FPhasenplan);
    StandInEditor* cycle = registerEditor(EO::FAutoUmlauf);
    registerEditor(EO::FAus2Schritt);
    {
        ScriptedMessageBoxes boxes;
        AD.ProgDa[0] = 0;
        boxes.expect(11800, Ok);
        main->Signalzeiten();
        // Released again, so that the second call gets past the first check and stops at the open
        // editor.
        AD.ProgDa[0] = 1;
        editor(EO::FAus2Schritt)->show();
        boxes.expect(11801, Ok);
        main->Signalzeiten();
        EXPECT_FALSE(plan->isVisible());
        editor(EO::FAus2Schritt)->hide();
    }

    // Two groups with an intergreen between them and no green yet: the automatic cycle first.
    AutoUmlauf = 1;
    AD.phasenzahl = 2;
    ZWI[0][1][0] = 4;
    {
        ScriptedMessageBoxes boxes;
        ScriptedDialogs dialogs;
        boxes.expect(11802, Ja);
        // Hiding a dialog ends its modal loop, so Signalzeiten returns here without a result
        // having been entered.
        dialogs.expect(EO::FAutoUmlauf, [](QDialog& d) { d.hide(); });
        main->Signalzeiten();
        // The opener sets both flags on the cycle window before it runs. The plan editor stays
        // closed, because the offer was taken.
        EXPECT_TRUE(cycle->umwNeu);
        EXPECT_FALSE(cycle->showInfo);
        EXPECT_FALSE(plan->isVisible());
    }
    ScriptedMessageBoxes boxes;
    boxes.expect(11802, Nein);
    main->Signalzeiten();
    EXPECT_TRUE(plan->isVisible());
    // Signal plans carry 100, the switch programs use the numbers from 101 on.
    EXPECT_EQ(plan->planTyp, 100);
    EXPECT_TRUE(locked());
}

// The first two cases have no master data either and still get 11670 and 11671, so mode and
// interlock range are checked before it. Master data is asked for when there is no interlock at
// all, and program planning replaces that question by 11672.
TEST_F(TreeDispatch, IntergreenCalculationNeedsComputedModeAndAFittingInterlock)
{
    for (const QString& key : {EO::FBerechnen, EO::FGrnVer, EO::FZwischen, EO::FStamm})
        registerEditor(key);
    struct Case {
        const char* name;
        std::function<void()> data;
        std::vector<std::pair<int, int>> boxes;
        QStringList opened;
    };
    const Case cases[] = {
        {"manual intergreens", [] { AD.ZwiBer = 0; }, {{11670, Ok}}, {}},
        {"interlock beyond the groups in use", [] { enterInterlock(10, 12); }, {{11671, Ok}}, {}},
        {"fitting interlock",
         [] {
             enterMasterData();
             enterInterlock(1, 2);
         },
         {}, {EO::FBerechnen}},
        {"fitting interlock, speeds missing",
         [] {
             enterMasterData();
             enterInterlock(1, 2);
             // Cleared after enterMasterData, which fills it in: the same data passes in the case
             // above, so the one missing speed brings 11691.
             SigGrpStamm[1].Ev = 0;
         },
         {{11691, Ok}}, {}},
        {"no interlock, no master data", [] {}, {{14405, Nein}}, {}},
        {"no interlock", [] { enterMasterData(); }, {{14407, Ja}}, {EO::FGrnVer}},
        {"no interlock, program planning", [] { FProgPlanung = 1; }, {{11672, Ok}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DefAlles();
        AD.phasenzahl = 4;
        // Every case starts outside program planning; the last one switches it on itself.
        FProgPlanung = 0;
        c.data();
        // The tree is assembled again after the data has changed, since choose looks its node up
        // in it.
        main->AssembleTreeView();
        ScriptedMessageBoxes boxes;
        for (const auto& [id, answer] : c.boxes)
            boxes.expect(id, answer);
        choose(&H::iTNZwischenzeitenberechnen);
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(openEditors(), c.opened);
        hideEditors();
        unlock();
    }

    // The matrix of computed intergreens opens without asking for master data.
    DefAlles();
    main->AssembleTreeView();
    choose(&H::iTNZwischenzeitmatrix);
    EXPECT_EQ(openEditors(), QStringList{EO::FZwischen});
}

// Basic data is complete from the start, so the boxes scripted here belong to the nodes' own
// checks of version and release.
TEST_F(TreeDispatch, NodesWithAVersionOrReleaseCheckOfTheirOwn)
{
    registerEditor(EO::FDvAb);
    registerEditor(EO::FPwD_VTR);
    enterMasterData();
    enterIntergreens();
    enterSignalPlan();

    build(ATypKSL24, 1);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(11686, Ok);
        choose(&H::iTNDehnungvorzeitigbeenden);
    }
    EXPECT_TRUE(openEditors().isEmpty());
    // One version higher is enough: 1 is refused with 11686, 2 opens the editor.
    build(ATypKSL24, 2);
    choose(&H::iTNDehnungvorzeitigbeenden);
    EXPECT_EQ(openEditors(), QStringList{EO::FDvAb});
    hideEditors();
    unlock();

    AGD.VTRVersion = 0;
    build(ATypVTRFunk, 15);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(11688, Ok);
        choose(&H::iTNProgrammwechselAufAnforderungVTR);
        // The version changes without a new build, so it is read at the click. The second click
        // therefore passes the version check and stops at the missing program with 11677.
        AGD.VTRVersion = 1;
        boxes.expect(11677, Ok);
        choose(&H::iTNProgrammwechselAufAnforderungVTR);
    }
    EXPECT_TRUE(openEditors().isEmpty());
    // Index 1 is program 2; with a second program released the node opens.
    AD.ProgDa[1] = 1;
    choose(&H::iTNProgrammwechselAufAnforderungVTR);
    EXPECT_EQ(openEditors(), QStringList{EO::FPwD_VTR});
}

TEST_F(TreeDispatch, TheGroupAssignmentListOfTheKsl12)
{
    StandInEditor* list = registerEditor(EO::FZu12);
    build(ATypKSL12Master, 11);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(11679, Ok);
        choose(&H::iTNGruppenzuordnungsliste);
    }
    EXPECT_FALSE(list->isVisible());
    // The node asks the editor whether the groups are assigned one to one. As long as they are,
    // there is nothing to list and 11679 comes.
    list->oneToOne = false;
    choose(&H::iTNGruppenzuordnungsliste);
    EXPECT_TRUE(list->isVisible());
    list->hide();

    // With master and slave there is always something to assign.
    list->oneToOne = true;
    build(ATypKSL12MasterSlave, 11);
    choose(&H::iTNGruppenzuordnungsliste);
    EXPECT_TRUE(list->isVisible());
}

TEST_F(TreeDispatch, TheKeywordDecidesWhetherTheOutputsMayBeChanged)
{
    StandInEditor* outputs = registerEditor(EO::FVerschieben1);
    // Returns the action that the dialog script runs later. The code is captured by value, because
    // the argument is gone by then.
    auto typeAndOk = [](const QString& code) {
        return [code](QDialog& d) {
            auto& key = static_cast<TFormKey&>(d);
            EXPECT_EQ(key.getSForm(), uint32_t(TFormKey::KeySchluesselwort));
            // Typed as key presses, so the text goes through the field's own input handling.
            QTest::keyClicks(key.findChild<QLineEdit*>(QStringLiteral("EditCode")), code);
            key.ButtonOkClick();
        };
    };
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("FormKey"), [](QDialog& d) { static_cast<TFormKey&>(d).ButtonAbbrechenClick(); });
        choose(&H::iTNAusgaengeverwalten);
    }
    EXPECT_FALSE(outputs->isVisible());
    EXPECT_EQ(outputs->pass, -1);

    {
        ScriptedDialogs dialogs;
        ScriptedMessageBoxes boxes;
        dialogs.expect(QStringLiteral("FormKey"), typeAndOk(QStringLiteral("Falsch")));
        boxes.expect(11678, Ok);
        choose(&H::iTNAusgaengeverwalten);
    }
    EXPECT_TRUE(outputs->isVisible()) << "opens read-only";
    EXPECT_EQ(outputs->pass, 0);
    // Hidden before the last round, or its visibility check would hold without any opening.
    outputs->hide();
    unlock();

    ScriptedDialogs dialogs;
    // The right keyword comes from the test support, so it is not spelled out here.
    dialogs.expect(QStringLiteral("FormKey"), typeAndOk(kvtest::shippedCode(AccessCodes::Kind::Keyword)));
    choose(&H::iTNAusgaengeverwalten);
    EXPECT_TRUE(outputs->isVisible());
    EXPECT_EQ(outputs->pass, 1);
}

TEST_F(TreeDispatch, PhaseNodesOnlyCheckTheMasterData)
{
    build(ATypKSL48, KSLVersionTest);
    ScriptedMessageBoxes boxes;
    // One question per node. Declining both leaves the main window enabled, so no opener has run.
    boxes.expect(14405, Nein).expect(14405, Nein);
    choose(&H::iTNPhasenübergänge);
    choose(&H::iTNPhasenlogik);
    EXPECT_TRUE(main->isEnabled());
}

// Unlike the other editors these two do not lock the main window, and there is no unlock between
// the two choices.
TEST_F(TreeDispatch, TheTwoExtensionTimeListsAreWindowsOfTheirOwnAndLeaveTheMainWindowUsable)
{
    StandInEditor* one = registerEditor(EO::FParameterlistenDehnzeit1);
    StandInEditor* two = registerEditor(EO::FParameterlistenDehnzeit2);
    // Minimised before it is ever shown; the opener has to clear that state and not merely make
    // the window visible.
    one->setWindowState(Qt::WindowMinimized);
    choose(&H::iTNParameterlistenDehnzeit1);
    EXPECT_TRUE(one->isVisible());
    EXPECT_FALSE(one->windowState() & Qt::WindowMinimized);
    EXPECT_FALSE(two->isVisible());
    choose(&H::iTNParameterlistenDehnzeit2);
    EXPECT_TRUE(two->isVisible());
    EXPECT_TRUE(main->isEnabled());
}

TEST_F(TreeDispatch, TheCommentNodeAndTheHelpMenuOpenTheWindowsOfTheRun)
{
    StandInEditor* comment = registerEditor(EO::FKommentar);
    StandInEditor* about = registerEditor(EO::FAbout);
    EXPECT_TRUE(main->About->isEnabled());
    choose(&H::iTNProgrammkommentar);
    EXPECT_TRUE(comment->isVisible());
    unlock();
    main->About->trigger();
    EXPECT_TRUE(about->isVisible());

    // An opener reached while its window is gone says so instead of pretending.
    EO::remove(EO::FAbout);
    // Removing the window does not by itself bring the menu up to date here; the test has the
    // states worked out again before it looks.
    main->SetECStatus();
    EXPECT_FALSE(main->About->isEnabled());
    ScriptedMessageBoxes boxes;
    boxes.expect(14950, Ok);
    // Called directly, because triggering the disabled action would do nothing. The handler has to
    // notice the missing window itself.
    main->AboutClick();
}

// An editor closes and the user clicks a node: the click brings the main window to the front,
// and its activation clears the selection between the press and the release. The click still
// opens what it names; an activation no click caused leaves nothing selected.
TEST_F(TreeDispatch, AClickThatBringsTheWindowBackOpensItsNode)
{
    StandInEditor* stamm = registerEditor(EO::FStamm);
    StandInEditor* zwischen = registerEditor(EO::FZwischen);
    // The mouse events below need a window that is shown and laid out, otherwise the item has no
    // position to click on.
    main->show();
    choose(&H::iTNSignalgruppenStammdaten);
    ASSERT_TRUE(stamm->isVisible());
    unlock();
    stamm->hide();

    QTreeWidgetItem* matrix = node(&H::iTNZwischenzeitmatrix);
    ASSERT_NE(matrix, nullptr);
    // An item under a collapsed parent has an empty rectangle, so the whole chain of parents is
    // opened.
    for (QTreeWidgetItem* p = matrix->parent(); p; p = p->parent())
        p->setExpanded(true);
    main->TreeView->scrollToItem(matrix);
    // Lets pending layout and scrolling finish before the position is read.
    QCoreApplication::processEvents();
    const QPoint at = main->TreeView->visualItemRect(matrix).center();
    // visualItemRect gives viewport coordinates, so press and release go to the viewport and not
    // to the tree itself.
    QWidget* viewport = main->TreeView->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    EXPECT_TRUE(matrix->isSelected()) << "the press chose the node";
    main->FormActivate(); // the main window comes to the front
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    EXPECT_TRUE(zwischen->isVisible()) << "the click opened the intergreen matrix";
    EXPECT_TRUE(main->TreeView->selectedItems().isEmpty());
    unlock();

    // Selected from code, so there is no press for the activation to remember and the selection is
    // simply cleared.
    matrix->setSelected(true);
    main->FormActivate();
    EXPECT_TRUE(main->TreeView->selectedItems().isEmpty()) << "an activation alone clears the selection";
}
