// The enable states of the main window as the open windows, the controller type, the ports
// and a running transfer set them: driven through the window-open state, with every window
// and command registered, and with nothing registered.

#include "StatusFixture.h"

#include "app/TreeIcons.h"
#include "app/PrintDispatch.h"
#include "common/AppGlobals.h"
#include "dialogs/EditorOpeners.h"
#include "model/ControllerTypes.h"
#include "model/DataSet.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

using kvtest::StatusTest;
using H = TFormHaupt;
namespace EO = EditorOpeners;

// Fixture for the tests that start from a main window built for ATypKSL48, version 15, with
// nothing open. A test changes a global or opens a window and then reads the result through on().
// A test that needs another type, version or data set calls build() again, because building
// computes the states afresh.
class EnableStates : public StatusTest {
protected:
    void SetUp() override
    {
        StatusTest::SetUp();
        build(ATypKSL48, 15);
    }

    // Measured relative to the main window: a lock on the main window itself does not count, but
    // one on a container between it and the widget does. Plain isEnabled() would report false for
    // every child while the main window is locked.
    bool on(QWidget* w) const { return w->isEnabledTo(main.get()); }
    bool on(QAction* a) const { return a->isEnabled(); }
    // The members of the main window hold node indexes, so a pointer to member is enough to name a
    // node. This reads the flag of the item, not of the tree widget, so a disabled TreeView does
    // not show here and has to be checked on its own.
    bool on(int H::*member) const { return !node(member)->isDisabled(); }

    QStringList toolButtonsOff() const
    {
        QStringList off;
        // The search goes through nested containers too, so a button counts wherever it sits
        // inside the toolbox.
        for (QToolButton* b : main->GroupBoxToolbox->findChildren<QToolButton*>()) {
            if (!on(b))
                off << b->objectName();
        }
        // Sorted so that the result does not depend on the order of the children. Expected lists
        // must be written in the same order.
        off.sort();
        return off;
    }
};

TEST_F(EnableStates, WithNothingOpenOnlyTheDataRulesAndTheTypeLockAnything)
{
    // Three global flags sum up the open windows. As the tests below show, an editor such as
    // FStamm sets EditAktiv, an online window such as FAusgang sets ComSteuAktiv, and FSend sets
    // both ComSteuAktiv and IOAktiv.
    EXPECT_FALSE(EditAktiv);
    EXPECT_FALSE(ComSteuAktiv);
    EXPECT_FALSE(IOAktiv);
    EXPECT_EQ(toolButtonsOff(), QStringList{QStringLiteral("SpeedButtonKopplung")}) << "type 0 only";
    EXPECT_TRUE(on(main->DateiMenu->menuAction()));
    for (QAction* a : {main->MNeuesProgramm, main->MDatenLaden, main->MDatenSpeichern, main->MDatenSpeichernUnter,
                       main->MMorvanedatenerstellen, main->MEmailVersenden})
        EXPECT_TRUE(on(a)) << a->objectName().toStdString();
    // The element type is spelled out because the list mixes widget classes. A bare braced list,
    // as used for the actions above, compiles only when all its elements have one type.
    for (QWidget* w : std::initializer_list<QWidget*>{
             main->ComboBoxCOMSteu, main->LabelSteuerung, main->ComboBoxCOMPrint, main->LabelDrucker,
             main->ComboBoxTyp, main->ComboBoxVersion, main->ComboBoxVTRVersion, main->MemoGrpZahl,
             main->TrackBarGrpZahl, main->CheckBoxAuslieferung, main->TreeView, main->RadioButtonBerechnen,
             main->RadioButtonManuell, main->CBMitFahrzeuglaenge, main->RadioButtonFest, main->MemoStandort1,
             main->MemoStandort2, main->MemoAuftrag, main->MemoBauwerk})
        EXPECT_TRUE(on(w)) << w->objectName().toStdString();
    EXPECT_FALSE(on(main->RadioButtonPhasen)) << "never offered";

    // Four groups stop the automatic cycle; without a week plan there is nothing holidays or
    // special dates fall back on; one released program has nothing to assign transitions to.
    EXPECT_EQ(disabledNodes(), (QStringList{"iTNAutoUmlauf", "iTNZuordnungUebergangsprogramme",
                                            "iTNUebergangsprogramme", "iTNFeierTage", "iTNSonderschaltpunkte"}));
}

TEST_F(EnableStates, AnOpenEditorLocksTheFileCommandsAndOtherEditorsButNotItsOwnNode)
{
    // Each row names the window to open, the node that belongs to it and must stay usable, and one
    // node of another editor that must be locked meanwhile. A null third entry means that no other
    // node is expected to lock.
    const struct {
        const QString& key;
        int H::*own;
        int H::*locked;
    } cases[] = {
        {EO::FStamm, &H::iTNSignalgruppenStammdaten, &H::iTNZwangsumlauf},
        {EO::FGrnVer, &H::iTNVerriegelungsmatrix, &H::iTNZwischenzeitenberechnen},
        {EO::FBerechnen, &H::iTNZwischenzeitenberechnen, &H::iTNEinstellStamm},
        {EO::FZwischen, &H::iTNZwischenzeitmatrix, &H::iTNVerriegelungsmatrix},
        {EO::FPhasenplan, &H::iTNSignalzeiten, &H::iTNEinschaltprogramme},
        {EO::FEinProg, &H::iTNEinschaltprogramme, &H::iTNSignalzeiten},
        {EO::FProgrammfreigabe, &H::iTNStandardProgFrei, &H::iTNErwProgFrei},
        {EO::FUeberwachung, &H::iTNSignalsicherung, &H::iTNStandardProgFrei},
        {EO::FSchaltErw, &H::iTNTageWochen, &H::iTNStandardProgFrei},
        // The comment locks only the commands that replace or write the data set.
        {EO::FKommentar, &H::iTNProgrammkommentar, nullptr},
    };
    // All rows run on the same main window, so each pass has to end with its window closed.
    // Otherwise the next row would start with two editors open and the flags would prove nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        open(c.key);
        EXPECT_TRUE(EditAktiv);
        EXPECT_FALSE(ComSteuAktiv);
        for (QToolButton* b : {main->SpeedButtonNeu, main->SpeedButtonLaden, main->SpeedButtonSave,
                               main->SpeedButtonSaveAs, main->SpeedButtonSenden, main->SpeedButtonEmpfangen})
            EXPECT_FALSE(on(b)) << b->objectName().toStdString();
        EXPECT_FALSE(on(main->DateiMenu->menuAction()));
        EXPECT_FALSE(on(main->ComboBoxTyp));
        EXPECT_FALSE(on(main->TrackBarGrpZahl));
        EXPECT_TRUE(on(main->SpeedButtonAus)) << "the online functions do not wait for editors";
        EXPECT_TRUE(on(c.own));
        EXPECT_EQ(TreeIcons::imageIndex(node(c.own)), IndIcons[23]) << "its node shows the open window";
        if (c.locked) {
            EXPECT_FALSE(on(c.locked));
        } else {
            // With no locked node to test, the node of another editor stands in: it must stay
            // usable while the comment is open.
            EXPECT_TRUE(on(&H::iTNSignalgruppenStammdaten));
        }
        close(c.key);
        // The test calls no refresh of its own between close and these checks, so closing the
        // window has to be enough to bring back the flag, the button and the node.
        EXPECT_FALSE(EditAktiv);
        EXPECT_TRUE(on(main->SpeedButtonNeu));
        if (c.locked) {
            EXPECT_TRUE(on(c.locked));
        }
    }
}

TEST_F(EnableStates, TheGroupMasterDataLockMostOfTheTreeAndThePanel)
{
    open(EO::FStamm);
    EXPECT_TRUE(main->FStamm->isVisible()) << "its window-list entry follows";
    EXPECT_TRUE(on(&H::iTNSignalgruppenStammdaten));
    // The failure text turns the node index stored in the member back into the member's name,
    // since a pointer to member cannot be printed usefully.
    for (int H::*locked : {&H::iTNEinstellStamm, &H::iTNErwProgFrei, &H::iTNStandardProgFrei,
                           &H::iTNZwangsumlauf, &H::iTNVerriegelungsmatrix, &H::iTNZwischenzeitmatrix,
                           &H::iTNSignalzeiten, &H::iTNEinschaltprogramme, &H::iTNSignalsicherung,
                           &H::iTNWochenautomatik, &H::iTNSignalgeberausstattung, &H::iTNZuordnungMelder})
        EXPECT_FALSE(on(locked)) << memberOf(main.get()->*locked).toStdString();
    // The intergreen mode and the vehicle lengths wait for the master data window.
    EXPECT_FALSE(on(main->RadioButtonBerechnen));
    EXPECT_FALSE(on(main->RadioButtonManuell));
    EXPECT_FALSE(on(main->CBMitFahrzeuglaenge));
    // The text fields of the panel stay open to an editor window; it takes a running transfer to
    // lock them, as the test with FSend shows.
    EXPECT_TRUE(on(main->MemoStandort1));
    EXPECT_TRUE(on(&H::iTNDatumUhrzeit)) << "online functions do not wait for editors";
}

TEST_F(EnableStates, AnOnlineWindowLocksTheOtherOnlineFunctionsAndThePortChoice)
{
    // The mirror image of the editor tests: here ComSteuAktiv rises and EditAktiv stays down, so
    // whatever is locked below is locked by the link alone.
    open(EO::FAusgang);
    EXPECT_TRUE(ComSteuAktiv);
    EXPECT_FALSE(EditAktiv);
    for (QToolButton* b : {main->SpeedButtonNeu, main->SpeedButtonSenden, main->SpeedButtonAus,
                           main->SpeedButtonNotsteuerung, main->SpeedButtonSimu, main->SpeedButtonOEPNV})
        EXPECT_FALSE(on(b)) << b->objectName().toStdString();
    EXPECT_TRUE(on(main->SpeedButtonSave)) << "saving does not touch the link";
    EXPECT_TRUE(on(main->DateiMenu->menuAction()));
    EXPECT_FALSE(on(main->ComboBoxCOMSteu));
    EXPECT_FALSE(on(main->LabelSteuerung));
    EXPECT_TRUE(on(main->ComboBoxCOMPrint));
    EXPECT_FALSE(on(&H::iTNDatumUhrzeit));
    EXPECT_FALSE(on(&H::iTNSignalsicherungPruefen));
    EXPECT_TRUE(on(&H::iTNSignalgruppenStammdaten)) << "editors do not wait for online windows";
}

// The flash delete is one of the online functions of the controller: enabled while the port
// is free, locked while another online window uses it, and itself locking them while open.
TEST_F(EnableStates, TheFlashDeleteIsEnabledAndLockedLikeTheOtherOnlineFunctions)
{
    const struct {
        const char* name;
        // A pointer rather than a reference, so that null can stand for a row that opens no
        // window.
        const QString* offen;
        bool keinePort;
        bool an;
    } cases[] = {
        {"port free", nullptr, false, true},
        {"an editor open", &EO::FStamm, false, true},
        {"an online window open", &EO::FAusgang, false, false},
        {"no controller port", nullptr, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NoComSteu = c.keinePort;
        if (c.offen)
            open(*c.offen);
        // Setting NoComSteu refreshes nothing by itself, and the first and last rows open no
        // window that could trigger it. Without this call the last row would still read the states
        // computed while the port was there.
        main->SetECStatus();
        EXPECT_EQ(on(&H::iTNFlashLoeschen), c.an);
        EXPECT_EQ(on(&H::iTNLeistungskarten), c.an) << "as its neighbour";
        EXPECT_EQ(on(&H::iTNDatumUhrzeit), c.an);
        if (c.offen)
            close(*c.offen);
        // Only the flag is put back; the states on the window stay as computed without a port
        // until the next refresh. After the last row that refresh comes with the opening of FTools
        // below.
        NoComSteu = false;
    }
    open(EO::FTools);
    EXPECT_TRUE(ComSteuAktiv);
    EXPECT_FALSE(on(&H::iTNDatumUhrzeit));
    EXPECT_FALSE(on(&H::iTNLeistungskarten));
    EXPECT_FALSE(on(main->SpeedButtonSenden));
    EXPECT_TRUE(on(&H::iTNSignalgruppenStammdaten)) << "editors do not wait for online windows";
    close(EO::FTools);
    EXPECT_FALSE(ComSteuAktiv);
    // Proves two things at once: closing FTools frees the online functions, and the port flag put
    // back after the last row has been taken into account.
    EXPECT_TRUE(on(&H::iTNFlashLoeschen));
}

TEST_F(EnableStates, ARunningTransferLocksTheTreeTheSavingAndThePanelFields)
{
    open(EO::FSend);
    // One window raises two flags: a transfer is also a use of the controller link, so the locks
    // of an online window apply on top of those of the transfer.
    EXPECT_TRUE(IOAktiv);
    EXPECT_TRUE(ComSteuAktiv);
    // The tree is locked here as a whole widget. The single nodes keep their own flags, so asking
    // the nodes would not show this lock.
    EXPECT_FALSE(on(main->TreeView));
    for (QToolButton* b : {main->SpeedButtonSave, main->SpeedButtonSaveAs, main->SpeedButtonDruckIst,
                           main->SpeedButtonDruckdaten})
        EXPECT_FALSE(on(b)) << b->objectName().toStdString();
    EXPECT_FALSE(on(main->DateiMenu->menuAction()));
    for (QWidget* w : std::initializer_list<QWidget*>{main->MemoStandort1, main->MemoStandort2, main->MemoAuftrag,
                                                      main->MemoBauwerk, main->CheckBoxAuslieferung,
                                                      main->RadioButtonBerechnen, main->RadioButtonFest})
        EXPECT_FALSE(on(w)) << w->objectName().toStdString();

    close(EO::FSend);
    EXPECT_FALSE(IOAktiv);
    EXPECT_TRUE(on(main->TreeView));
}

TEST_F(EnableStates, PlanningOnlyAndMissingPortsLockTheLinkButtons)
{
    const struct {
        const char* name;
        int typ;
        bool noController, noPrintout;
        // Must be in the order toolButtonsOff() sorts by, where capitals come before small
        // letters: SpeedButtonDruckIst stands before SpeedButtonDruckdaten because 'I' sorts
        // before 'd'.
        QStringList off;
    } cases[] = {
        {"planning only", ATypNurPlanung, false, false,
         {"SpeedButtonAus", "SpeedButtonDruckIst", "SpeedButtonDruckdaten", "SpeedButtonEmpfangen",
          "SpeedButtonKopplung", "SpeedButtonNotsteuerung", "SpeedButtonSenden", "SpeedButtonSimu",
          "SpeedButtonUeber"}},
        {"no controller port", ATypKSL48, true, false,
         {"SpeedButtonAus", "SpeedButtonEmpfangen", "SpeedButtonKopplung", "SpeedButtonNotsteuerung",
          "SpeedButtonOEPNV", "SpeedButtonSenden", "SpeedButtonSimu", "SpeedButtonUeber"}},
        {"no printout port", ATypKSL48, false, true,
         {"SpeedButtonDruckIst", "SpeedButtonDruckdaten", "SpeedButtonKopplung"}},
        {"type 0", ATypKSL3900, false, false, {"SpeedButtonNotsteuerung", "SpeedButtonSimu"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both flags are assigned before build(), which computes the states from them. Every pass
        // sets both, and the last row has both false, so no port stays marked as missing after the
        // loop.
        NoComSteu = c.noController;
        NoComPrint = c.noPrintout;
        build(c.typ, 15);
        EXPECT_EQ(toolButtonsOff(), c.off);
        const bool planning = c.typ == ATypNurPlanung;
        // The port boxes and their labels depend on the controller type, not on the port flags:
        // with a port missing they must stay usable, and only planning locks them.
        EXPECT_EQ(on(main->ComboBoxCOMSteu), !planning);
        EXPECT_EQ(on(main->LabelSteuerung), !planning);
        EXPECT_EQ(on(main->ComboBoxCOMPrint), !planning);
        EXPECT_EQ(on(main->LabelDrucker), !planning);
        if (!planning) {
            EXPECT_EQ(on(&H::iTNDatensenden), !c.noController);
            EXPECT_EQ(on(&H::iTNDruckist), !c.noPrintout);
            EXPECT_EQ(on(&H::iTNDruckdatenAnzeigen), !c.noPrintout);
            EXPECT_TRUE(on(&H::iTNDruckistAuswerten)) << "the transcript needs no port";
        }
    }
}

TEST_F(EnableStates, RowsThatFollowAnotherControlReadTheValueComputedNotTheLockedWindow)
{
    // An opener has just locked the main window for a moment: every child reports itself
    // disabled, yet the rows that follow a button must follow what was computed for it.
    main->DisHaupt();
    // Makes sure the lock is really in place. If the button still reported itself enabled, the
    // checks below would pass even for code that reads the widget instead of the computed value.
    ASSERT_FALSE(main->SpeedButtonNeu->isEnabled());
    main->SetECStatus();
    // The main window is still locked at this point. The check works because on() leaves the main
    // window's own lock out of account.
    EXPECT_TRUE(on(main->SpeedButtonLaden));
    EXPECT_TRUE(on(main->SpeedButtonEmpfangen));
    EXPECT_TRUE(on(main->SpeedButtonUeber));
    EXPECT_TRUE(on(main->MDatenLaden));
    EXPECT_TRUE(on(main->LabelSteuerung));
    EXPECT_TRUE(on(main->RadioButtonManuell));
    EXPECT_TRUE(on(&H::iTNDatenauslesen));
    EXPECT_TRUE(on(&H::iTNNotsteuerung));
    // Frees the main window again after the lock set by DisHaupt() at the start.
    unlock();
}

TEST_F(EnableStates, TheAutomaticCycleNeedsTwoGroupsTheirIntergreensAndNoPlanAutomatic)
{
    const struct {
        const char* name;
        int version;
        int groups;
        bool intergreens;
        bool planAutomaticData;
        bool enabled;
        // Empty also for the last row, although the entry is disabled there: the reason is then
        // the node for the plan automatic, not the data set, and no tooltip is expected.
        const char* why; // what the greyed entry tells, when the data set rules it out
    } cases[] = {
        {"three groups", 15, 3, true, false, false, "Nur für genau zwei Signalgruppen möglich; der Datensatz hat 3."},
        {"two groups", 15, 2, true, false, true, ""},
        {"no intergreen back", 15, 2, false, false, false,
         "Nur möglich mit Zwischenzeiten von Gruppe 1 nach 2 und von 2 nach 1."},
        {"plan automatic data, no node for it", 15, 2, true, true, true, ""},
        {"plan automatic data and its node", KSLVersionTest, 2, true, true, false, ""},
    };
    // Sets up the data for one case and must run before build(). The two intergreens are
    // ZWI[0][0][1] for group 1 to 2 and ZWI[0][1][0] for 2 to 1, and 0 means there is none. With
    // two groups and 4 and 5 the cycle is possible; with 4 and 0 the way back is missing.
    const auto prepare = [](int groups, bool intergreens, bool planAutomaticData) {
        DefAlles();
        AD.phasenzahl = groups;
        AGD.EineZwMaske = 2;
        ZWI[0][0][1] = 4;
        ZWI[0][1][0] = intergreens ? 5 : 0;
        if (planAutomaticData)
            PHA_AUT[0][0][1] = 3;
    };
    // Rows four and five carry the same data and differ only in the version passed to build().
    // Plan automatic data alone do not stop the cycle; they do so only where the version also
    // brings the node for them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prepare(c.groups, c.intergreens, c.planAutomaticData);
        build(ATypKSL48, c.version);
        EXPECT_EQ(on(&H::iTNAutoUmlauf), c.enabled);
        EXPECT_EQ(node(&H::iTNAutoUmlauf)->toolTip(0), QString::fromUtf8(c.why));
    }
    // Its own intergreen matrix for every program.
    prepare(2, true, false);
    // Has to follow prepare(), which sets the value to 2 for a shared matrix. Everything else is
    // as in the enabled case with two groups, so the tooltip can come from this value only.
    AGD.EineZwMaske = 1;
    build(ATypKSL48, 15);
    EXPECT_FALSE(on(&H::iTNAutoUmlauf));
    EXPECT_EQ(node(&H::iTNAutoUmlauf)->toolTip(0),
              QStringLiteral("Nur möglich, wenn alle Programme eine Zwischenzeitmatrix teilen."));
    // An open intergreen matrix of manual intergreens holds the cycle back; computed ones not.
    prepare(2, true, false);
    // The third argument chooses the intergreen mode: false for manual, true for computed. The
    // data and the open window are the same in both halves, so the mode alone decides the result.
    build(ATypKSL48, 15, false);
    open(EO::FZwischen);
    EXPECT_FALSE(on(&H::iTNAutoUmlauf));
    close(EO::FZwischen);
    build(ATypKSL48, 15, true);
    open(EO::FZwischen);
    EXPECT_TRUE(on(&H::iTNAutoUmlauf));
}

TEST_F(EnableStates, HolidaysAndSpecialDatesNeedAWeekPlanOrEntriesOfTheirOwn)
{
    EXPECT_FALSE(on(&H::iTNFeierTage));
    EXPECT_FALSE(on(&H::iTNSonderschaltpunkte));
    // A single entry of their own frees the holidays and nothing else. The week plan set further
    // down is what frees the special dates, so the two nodes are shown to follow different rules.
    SCH_ERW.FeierPlanBew[7] = 2;
    // Writing to the data set triggers no refresh, so each change of data here is followed by an
    // explicit one.
    main->SetECStatus();
    EXPECT_TRUE(on(&H::iTNFeierTage));
    EXPECT_FALSE(on(&H::iTNSonderschaltpunkte));
    SCH_ERW.WoPlan[0] = 1;
    main->SetECStatus();
    EXPECT_TRUE(on(&H::iTNSonderschaltpunkte));
    // The data still allow both nodes, but the open editor overrules them. A node needs both its
    // data and no conflicting editor.
    open(EO::FSchaltErw);
    EXPECT_FALSE(on(&H::iTNFeierTage));
    EXPECT_FALSE(on(&H::iTNSonderschaltpunkte));
}

TEST_F(EnableStates, TheTransitionNodesNeedReleasedProgramsAndAnAssignment)
{
    EXPECT_FALSE(on(&H::iTNZuordnungUebergangsprogramme));
    // Index 1 is the second program. With it released there is more than one program, so a
    // transition between them can be assigned and the node opens.
    AD.ProgDa[1] = 1;
    main->SetECStatus();
    EXPECT_TRUE(on(&H::iTNZuordnungUebergangsprogramme));
    open(EO::FErwProgFrei);
    EXPECT_FALSE(on(&H::iTNZuordnungUebergangsprogramme));
}

TEST_F(EnableStates, TheSafetyTestNodesNeedTheirFirmware)
{
    // Versions 8 and 9 are the two sides of the limit: 8 is the last without the safety test
    // nodes, 9 the first with them.
    build(ATypKSL48, 8);
    EXPECT_FALSE(on(&H::iTNSignalsicherungKnoten));
    EXPECT_FALSE(on(&H::iTNSignalsicherungPruefen));
    EXPECT_FALSE(on(&H::iTNSignalsicherungAuswerten));
    build(ATypKSL48, 9);
    EXPECT_TRUE(on(&H::iTNSignalsicherungKnoten));
    EXPECT_TRUE(on(&H::iTNSignalsicherungPruefen));
    open(EO::FSignalsicherungPruefen);
    EXPECT_FALSE(on(&H::iTNSignalsicherungPruefen)) << "the test is running";
    // The running test shows the picture of a disabled node, the same index the last fixture
    // expects for an unregistered window, and not the IndIcons[23] that an open editor gives its
    // node.
    EXPECT_EQ(TreeIcons::imageIndex(node(&H::iTNSignalsicherungPruefen)), IndIcons[28]);
    EXPECT_TRUE(on(&H::iTNSignalsicherungAuswerten));
}

TEST_F(EnableStates, WindowsHiddenWhileTheProgramEndsLeaveTheStatesAlone)
{
    open(EO::FStamm);
    // While Ende is set, closing a window updates only the table of open windows. The flags and
    // the window-list entry keep their last values, which is why EditAktiv is still true below
    // with no editor open.
    Ende = true;
    close(EO::FStamm);
    // Ende is global and has to be reset, or later closings would leave the states alone as well.
    // Resetting it triggers no refresh, so the checks below still see the old states.
    Ende = false;
    EXPECT_TRUE(main->FStamm->isVisible());
    EXPECT_TRUE(EditAktiv);
    EXPECT_FALSE(EO::isOpen(EO::FStamm)) << "the window itself counts as closed";
}

TEST_F(EnableStates, AnEmptyTreeChangesNothing)
{
    main->TreeView->clear();
    // Deliberately at odds with the open windows: no editor is open, yet the flag is set. A
    // refresh that ran would clear it, raise IOAktiv for FSend and lock the button, so unchanged
    // values show that it stopped before touching anything.
    EditAktiv = true;
    main->SpeedButtonNeu->setEnabled(true);
    open(EO::FSend);
    EXPECT_TRUE(EditAktiv);
    EXPECT_FALSE(IOAktiv);
    EXPECT_TRUE(main->SpeedButtonNeu->isEnabled());
    // The flag was set by hand and no window will clear it, so the test takes it back itself.
    EditAktiv = false;
}

TEST_F(EnableStates, AFailureNamesTheNodeAndLeavesTheTreePainting)
{
    // An index far outside the tree makes the refresh fail at this one node. The exception has to
    // carry the name of the member, since the number alone would not tell which node is meant.
    main->iTNFeierTage = 500;
    try {
        main->SetECStatus();
        FAIL() << "no failure";
    } catch (const ESetECStatus& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("iTNFeierTage"));
    }
    // The exception leaves the refresh half way through. If painting were not switched on again on
    // that path, the tree would stay frozen on the screen after the error.
    EXPECT_TRUE(main->TreeView->updatesEnabled());
    EXPECT_FALSE(main->TreeView->isHidden());
}

// Built on the opener fixture, so no editor or online window is registered. There is no SetUp here
// and no on(): the test builds the main window itself and asks the widgets directly.
class EnableStatesWithoutWindows : public kvtest::OpenerTest {};

TEST_F(EnableStatesWithoutWindows, WhatNobodyRegisteredStaysDisabledWhateverTheStatesAllow)
{
    // The main window brings its file commands along; here they are taken away.
    for (const QString* key : {&EO::MNeuesProgramm, &EO::MDatenLaden, &EO::MDatenSpeichern, &EO::MDatenSpeichernUnter})
        EO::remove(*key);
    build(ATypKSL48, 15);
    EXPECT_FALSE(main->SpeedButtonNeu->isEnabled()) << "the file commands are not there";
    EXPECT_FALSE(main->MDatenSpeichern->isEnabled());
    EXPECT_FALSE(main->SpeedButtonSenden->isEnabled());
    EXPECT_TRUE(main->DateiMenu->menuAction()->isEnabled());
    QTreeWidgetItem* stamm = node(&H::iTNSignalgruppenStammdaten);
    EXPECT_TRUE(stamm->isDisabled());
    EXPECT_EQ(TreeIcons::imageIndex(stamm), IndIcons[28]);
    EXPECT_FALSE(node(&H::iTNGrunddaten)->isDisabled()) << "headings only open and close";

    // The table still works before the window exists: its open state alone locks the others.
    EO::setOpen(EO::FStamm, true);
    EXPECT_TRUE(EditAktiv);
    EXPECT_TRUE(main->FStamm->isVisible());
    // An empty function is enough, since only the fact that the command is registered matters. The
    // button needs both conditions: it stays off while FStamm counts as open and comes on once
    // that is taken back.
    EO::addCommand(EO::MNeuesProgramm, [] {});
    main->SetECStatus();
    EXPECT_FALSE(main->SpeedButtonNeu->isEnabled());
    EO::setOpen(EO::FStamm, false);
    EXPECT_TRUE(main->SpeedButtonNeu->isEnabled());
    EXPECT_TRUE(main->MNeuesProgramm->isEnabled());
    // The table of openers is not part of the main window, so the command added above is taken out
    // again by hand.
    EO::remove(EO::MNeuesProgramm);
}

namespace {

// Every entry of the menu bar, submenus included, by its path of captions, with whether it
// can be used.
void collectMenuStates(const QList<QAction*>& actions, const QString& path, std::map<QString, bool>& states)
{
    for (QAction* a : actions) {
        if (a->isSeparator())
            continue;
        // The object name is preferred and the caption used only where there is none. Nested
        // entries are joined with '>', so an entry B in a menu A becomes ">A>B". Two entries with
        // the same path would share one place in the map, and the later one would win.
        const QString name = path + u'>' + (a->objectName().isEmpty() ? a->text() : a->objectName());
        states[name] = a->isEnabled();
        // A disabled menu is searched as well, so the states of its entries are compared even when
        // the user could not reach them.
        if (a->menu())
            collectMenuStates(a->menu()->actions(), name, states);
    }
}

std::map<QString, bool> menuStates(TFormHaupt& main)
{
    std::map<QString, bool> states;
    collectMenuStates(main.menuBar()->actions(), QString(), states);
    return states;
}

// Lists what the menus showed wrongly, measured against the computed states. It walks the computed
// entries, so one absent from the shown map is reported too, while one found only in the shown map
// is not. An empty list means agreement.
QStringList differences(const std::map<QString, bool>& shown, const std::map<QString, bool>& computed)
{
    QStringList out;
    for (const auto& [name, enabled] : computed) {
        const auto it = shown.find(name);
        if (it == shown.end() || it->second != enabled)
            out << name + (enabled ? QStringLiteral(" should be on") : QStringLiteral(" should be off"));
    }
    return out;
}

} // namespace

TEST_F(EnableStates, AfterEveryLockOfTheWindowTheMenusShowTheComputedStates)
{
    main->PutPufferAlles(); // unchanged: the receive command asks nothing
    // Each path pairs a way of locking the main window with the call that frees it again. Together
    // with the editor loop this gives six runs.
    const struct {
        const char* name;
        std::function<void()> lock;
        std::function<void()> unlock;
    } paths[] = {
        {"opener lock", [this] { main->DisHaupt(); }, [this] { main->TimerEnHauptTimer(); }},
        {"progress panel", [this] { main->ShowLoadSaveProgress(37, false); }, [this] { main->HideLoadSaveProgress(); }},
        {"transfer",
         [this] {
             main->SpeedButtonEmpfangenClick();
             open(EO::FSend);
         },
         [this] { main->TimerEnHauptTimer(); }},
    };
    for (const auto& path : paths) {
        for (bool editor : {false, true}) {
            SCOPED_TRACE(std::string(path.name) + (editor ? ", comment editor open" : ", no editor"));
            path.lock();
            // The editor comes up while the window is locked, as an opener shows it.
            if (editor)
                open(EO::FKommentar);
            // Without a locked window the run would test nothing, so it ends here if the lock did
            // not take hold.
            ASSERT_FALSE(main->isEnabled());
            path.unlock();
            ASSERT_TRUE(main->isEnabled());
            // The snapshot has to be taken before SetECStatus(), which would overwrite whatever
            // the unlocking left behind. Comparing the two shows whether unlocking alone restored
            // the right states.
            const auto shown = menuStates(*main);
            main->SetECStatus();
            EXPECT_EQ(differences(shown, menuStates(*main)), QStringList());
            if (editor) {
                EXPECT_FALSE(main->DateiMenu->menuAction()->isEnabled()) << "no Beenden behind an open editor";
                EXPECT_FALSE(main->Druck().menu().DruckAusPC->menuAction()->isEnabled());
            }
            // Both windows are closed in every run, whichever of them it opened, so that the next
            // one starts with none open.
            close(EO::FKommentar);
            close(EO::FSend);
        }
    }
}

// The refresh sets every node again, yet the view hears once of each node whose enable state
// or picture ended different, and of no other.
TEST_F(EnableStates, TheViewHearsOnceOfEachNodeTheRefreshChanged)
{
    using Stand = std::tuple<bool, int, int, qint64>;
    // Takes down what the view paints of each node: the enable state, both picture indexes and the
    // key of the icon itself. The key catches an icon that was replaced although its index stayed
    // the same.
    const auto stand = [this] {
        std::map<QTreeWidgetItem*, Stand> s;
        for (int i = 0; i < main->TreeNodeCount(); ++i) {
            QTreeWidgetItem* n = main->TreeNode(i);
            s[n] = {n->isDisabled(), TreeIcons::imageIndex(n), TreeIcons::selectedIndex(n), n->icon(0).cacheKey()};
        }
        return s;
    };
    std::vector<QTreeWidgetItem*> gehoert;
    QObject::connect(main->TreeView->model(), &QAbstractItemModel::dataChanged, main.get(),
                     [&gehoert](const QModelIndex& from, const QModelIndex& to) {
                         // Each signal must cover exactly one cell. A range over several nodes
                         // would also tell the view about nodes that did not change.
                         EXPECT_EQ(from, to);
                         // In the model of a QTreeWidget the internal pointer of an index is the
                         // item, which allows direct comparison with the nodes collected by
                         // stand().
                         gehoert.push_back(static_cast<QTreeWidgetItem*>(from.internalPointer()));
                     });
    const std::function<void()> schritte[] = {
        [this] { main->SetECStatus(); },
        [] { open(EO::FStamm); },
        [] { close(EO::FStamm); },
        [] { open(EO::FSchaltErw); },
        [this] { main->SetECStatus(); },
        [] { close(EO::FSchaltErw); },
    };
    int geaendert = 0;
    for (size_t i = 0; i < std::size(schritte); ++i) {
        SCOPED_TRACE(i);
        const auto vorher = stand();
        // Cleared right before the step, so that only the signals of this step are counted.
        gehoert.clear();
        schritte[i]();
        const auto nachher = stand();
        std::vector<QTreeWidgetItem*> anders;
        for (const auto& [n, s] : nachher) {
            if (vorher.at(n) != s)
                anders.push_back(n);
        }
        // The order of the signals does not matter, so both lists are sorted by address. They stay
        // lists and not sets on purpose: a node reported twice makes them differ in length and
        // fails the comparison.
        std::sort(gehoert.begin(), gehoert.end());
        std::sort(anders.begin(), anders.end());
        EXPECT_EQ(gehoert, anders);
        geaendert += int(anders.size());
        // Signals held back during the refresh must be let through again afterwards, or the view
        // would miss every later change.
        EXPECT_FALSE(main->TreeView->model()->signalsBlocked());
    }
    // Guards against an empty success: if no step changed any node, all the comparisons above
    // would match empty lists and prove nothing.
    EXPECT_GT(geaendert, 10) << "the windows lock and free nodes";
}
