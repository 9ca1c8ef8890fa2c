// The online functions of the tree and the tool bar: the refusal while the controller port is
// not free, the access code in front of the protected functions with the codes it leaves for
// the link, and the openers that do not lock the main window.

#include "OpenerFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"

#include "common/AppGlobals.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FKey.h"
#include "common/FormHooks.h"
#include "link/LinkState.h"
#include "model/ControllerImage.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "online/Tools.h"
#include "dialogs/FMessageBox.h"

#include <QAction>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

using kvtest::OpenerTest;
using kvtest::ScriptedDialogs;
using kvtest::ScriptedMessageBoxes;
using kvtest::StandInEditor;
using H = TFormHaupt;
namespace EO = EditorOpeners;

namespace {

using namespace MsgBoxAnswer;

// Cancels the access-code dialog after noting the mode it was shown in.
ScriptedDialogs::Action cancelCode(uint32_t& mode)
{
    // The cast is unchecked, so this action fits only a dialog expected under the name "FormKey".
    // The lambda writes through a reference, so the caller's mode variable has to outlive the
    // scripted dialog.
    return [&mode](QDialog& d) {
        auto& key = static_cast<TFormKey&>(d);
        mode = key.getSForm();
        key.ButtonAbbrechenClick();
    };
}

} // namespace

// Each test starts with a KSL 24 main window. Tests that need another family call build again
// partway through, and global state such as GFunkt or the port flags carries over that second
// build unless the test sets it.
class OnlineOpeners : public OpenerTest {
protected:
    void SetUp() override
    {
        OpenerTest::SetUp();
        build(ATypKSL24, 15);
    }
};

TEST_F(OnlineOpeners, ThePortMustBeFreeAtTheMomentOfTheChoice)
{
    registerEditor(EO::FDU);
    registerEditor(EO::FTestAusgang);
    registerEditor(EO::FOnlineAendernGruenzeiten);
    registerEditor(EO::FOnlineAendernGrueneWelle);
    int sent = 0;
    // The send node runs a plain command and not an editor window, so a counter shows whether it
    // ran; openEditors would not list it.
    EO::addCommand(EO::SpeedButtonSenden, [&sent] { ++sent; });
    main->SetECStatus();

    struct Case {
        const char* name;
        bool noPort, portBusy, editorOpen;
        // The table names the member that holds a node and not its value, so one row can be
        // written without asking the main window for the node first.
        int H::*node;
        int text; // 0: goes on
    };
    // The rows also fix the order of the refusals. The third row sets all three flags and still
    // expects 11682, so a missing port is reported before a busy port or an open editor. An open
    // editor stops green times and sending with 11684 but not the clock, whose row has text 0.
    const Case cases[] = {
        {"no port, clock", true, false, false, &H::iTNDatumUhrzeit, 11682},
        {"no port, send", true, false, false, &H::iTNDatensenden, 11682},
        {"no port and port busy", true, true, true, &H::iTNAusgängetesten, 11682},
        {"port busy, green wave", false, true, false, &H::iTNParameterGrüneWelle, 11683},
        {"port busy, output test", false, true, false, &H::iTNAusgängetesten, 11683},
        {"an editor open, green times", false, false, true, &H::iTNParameterGrünzeit, 11684},
        {"an editor open, send", false, false, true, &H::iTNDatensenden, 11684},
        {"an editor open, clock", false, false, true, &H::iTNDatumUhrzeit, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NoComSteu = c.noPort;
        ComSteuAktiv = c.portBusy;
        EditAktiv = c.editorOpen;
        // The flags and GFunkt are globals. Clearing GFunkt in each round makes a code written by
        // a refused choice show up in that round.
        GFunkt = 0;
        ScriptedMessageBoxes boxes;
        // The clock row with text 0 scripts no box. Its proof is the editor list below, where FDU
        // has to be open, while for the refused rows the list has to be empty.
        if (c.text)
            boxes.expect(c.text, Ok);
        choose(c.node);
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(GFunkt, 0) << "no flag is written when refused";
        EXPECT_EQ(openEditors(), c.text ? QStringList{} : QStringList{EO::FDU});
        // The row that goes on leaves an open editor behind, so windows and lock are reset before
        // the next case is read.
        hideEditors();
        unlock();
    }
    // Two rows chose the send node and both were refused, so the counter is still 0. With all
    // three flags cleared the same node runs the command exactly once.
    EXPECT_EQ(sent, 0);
    NoComSteu = ComSteuAktiv = EditAktiv = false;
    choose(&H::iTNDatensenden);
    EXPECT_EQ(sent, 1);
    // The command holds a reference to the local counter, so it has to be removed before the test
    // returns.
    EO::remove(EO::SpeedButtonSenden);
}

TEST_F(OnlineOpeners, SwitchingMonitorsAsksTheUserCodeOrForTheVtrFamilyTheServiceCode)
{
    // Hooks for both kinds of monitoring window are installed before SetECStatus, after which the
    // button is expected to be enabled.
    FormHooks::install(FormHooks::Hook::OpenUeberwKSL48, [] { return true; });
    FormHooks::install(FormHooks::Hook::OpenUeberw, [] { return true; });
    main->SetECStatus();
    EXPECT_TRUE(main->SpeedButtonUeber->isEnabled());

    uint32_t mode = 0;
    {
        // The script lives in its own block so that it has ended before the second one, for the
        // other family, is set up.
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("FormKey"), cancelCode(mode));
        choose(&H::iTNÜberwachungenSchalten);
    }
    // The KSL 24 asks in mode 24 and the VTR cable type below in mode 5. The function code 3 is in
    // place although the dialog was cancelled.
    EXPECT_EQ(mode, 24u);
    EXPECT_EQ(GFunkt, 3);

    UstNum = 1;
    build(ATypVTRKabel, 15);
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("FormKey"), cancelCode(mode));
        main->SpeedButtonUeber->click();
    }
    EXPECT_EQ(mode, 5u);
    EXPECT_EQ(GFunkt, 3) << "cancelling leaves the function code";
}

TEST_F(OnlineOpeners, OnlineParameterChangesLeaveTheirCodesAndTheImageForTheLink)
{
    registerEditor(EO::FOnlineAendernGruenzeiten);
    registerEditor(EO::FOnlineAendernGrueneWelle);
    struct Case {
        int H::*node;
        uint32_t mode;
        int parTyp;
        int groups;
    };
    // Each row gives the node, the dialog mode, the parameter type and a group count. The counts 7
    // and 9 differ, so a value left from the first round could not satisfy the second.
    for (const Case& c : {Case{&H::iTNParameterGrünzeit, 0x808, 1, 7}, Case{&H::iTNParameterGrüneWelle, 0x1008, 2, 9}}) {
        SCOPED_TRACE(c.parTyp);
        AD.phasenzahl = c.groups;
        // Emptying the image first makes the later check meaningful: in the first round ALLDAT can
        // only hold 7 if the choice copied it from AD, even though the code dialog was cancelled.
        ALLDAT.phasenzahl = 0;
        uint32_t mode = 0;
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("FormKey"), cancelCode(mode));
        choose(c.node);
        EXPECT_EQ(mode, c.mode);
        EXPECT_EQ(GFunkt, 4);
        EXPECT_EQ(OnlineParTyp, c.parTyp);
        EXPECT_EQ(ALLDAT.phasenzahl, c.groups) << "the general data went into the image first";
        EXPECT_TRUE(openEditors().isEmpty()) << "the link opens the window once the controller accepts the code";
    }
}

TEST_F(OnlineOpeners, TheMonitoringWindowComesBackForItsFamily)
{
    int ksl48 = 0, generic = 0;
    // The expression counts the call and returns true in one step, since the counter is at least 1
    // after the increment.
    FormHooks::install(FormHooks::Hook::OpenUeberwKSL48, [&ksl48] { return ++ksl48 > 0; });
    FormHooks::install(FormHooks::Hook::OpenUeberw, [&generic] { return ++generic > 0; });
    main->SetECStatus();
    main->FUeberwachen->trigger();
    EXPECT_EQ(ksl48, 1);
    EXPECT_EQ(generic, 0);
    EXPECT_TRUE(locked());
    // The first opening locked the main window, so it is released before the next family is built
    // and the handler is called directly.
    unlock();

    build(ATypKSL3900, 15);
    main->FUeberwachenClick();
    EXPECT_EQ(generic, 1);
}

TEST_F(OnlineOpeners, PrintDataFollowTheirNodeAndTheReceiverLeavesTheMainWindowUsable)
{
    StandInEditor* printData = registerEditor(EO::FDisplayPrint);
    StandInEditor* receiver = registerEditor(EO::MOEPNV);
    EXPECT_TRUE(main->SpeedButtonDruckdaten->isEnabled());
    EXPECT_TRUE(main->MOEPNV->isEnabled());

    // The button is clicked with a family that lacks the node, and the window has to stay hidden.
    // Going back to KSL 24 then shows that the same registered window does open.
    build(ATypNurPlanung, 15);
    main->SpeedButtonDruckdaten->click();
    EXPECT_FALSE(printData->isVisible()) << "planning only has no such node";

    build(ATypKSL24, 15);
    main->SpeedButtonDruckdaten->click();
    EXPECT_TRUE(printData->isVisible());
    EXPECT_TRUE(main->isEnabled());

    // Starting minimized shows that the opener also clears that state; a visible but minimized
    // window would fail the check below.
    receiver->setWindowState(Qt::WindowMinimized);
    main->MOEPNV->trigger();
    EXPECT_TRUE(receiver->isVisible());
    EXPECT_FALSE(receiver->windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(main->isEnabled());
}

TEST_F(OnlineOpeners, TheTranscriptEvaluationRefusesWhileItShowsPrintData)
{
    StandInEditor* analysis = registerEditor(EO::FDruckIstAuswerten);
    analysis->showsPrintData = true;
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(11681, Ok);
        choose(&H::iTNDruckistAuswerten);
    }
    EXPECT_EQ(analysis->analysed, 0);
    analysis->showsPrintData = false;
    choose(&H::iTNDruckistAuswerten);
    EXPECT_EQ(analysis->analysed, 1);
}

TEST_F(OnlineOpeners, TheTransferWindowComesBackOnlyOnceItExists)
{
    main->FSendClick();
    EXPECT_TRUE(locked()) << "locks as the other openers do";
    unlock();
    StandInEditor* transfer = registerEditor(EO::FSend);
    transfer->setWindowState(Qt::WindowMinimized);
    main->FSend->trigger();
    EXPECT_TRUE(transfer->isVisible());
    EXPECT_FALSE(transfer->windowState() & Qt::WindowMinimized);
}

// The flash delete window has its node beside the other maintenance functions of the
// controller; the node asks for a free port at the moment of the choice, as they do.
TEST_F(OnlineOpeners, TheFlashDeleteNodeOpensItsWindow)
{
    registerFormTools();
    main->SetECStatus();
    // The node is dereferenced below, hence the assertion instead of an expectation.
    QTreeWidgetItem* knoten = node(&H::iTNFlashLoeschen);
    ASSERT_NE(knoten, nullptr);
    EXPECT_EQ(knoten->parent(), node(&H::iTNSteuerung));
    EXPECT_EQ(knoten->text(0).toStdString(), "Flashspeicher löschen");
    EXPECT_FALSE(knoten->isDisabled());

    NoComSteu = true;
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(11682, Ok);
        choose(&H::iTNFlashLoeschen);
        EXPECT_EQ(boxes.pending(), 0);
    }
    EXPECT_EQ(FormTools, nullptr) << "nothing is made when refused";
    NoComSteu = false;
    // Unlocking here means that the locked() check further down can only be met by the opening
    // itself.
    unlock();

    choose(&H::iTNFlashLoeschen);
    ASSERT_NE(FormTools, nullptr);
    EXPECT_TRUE(FormTools->isVisible());
    EXPECT_TRUE(locked()) << "opened as the other online windows are";
    EXPECT_TRUE(ComSteuAktiv) << "it holds the controller port";
    // Closing through the window's own button has to give the port back: ComSteuAktiv was true
    // while the window was open, and other online functions are refused with 11683 as long as it
    // stays set.
    FormTools->findChild<QPushButton*>(QStringLiteral("ButtonSchliessen"))->click();
    EXPECT_FALSE(FormTools->isVisible());
    EXPECT_FALSE(ComSteuAktiv);
    unregisterFormTools();
}
