// The main window's serial lines on real pseudo-terminals: the port lists, the line settings
// per controller family, the printout device types, failed openings, and serial devices
// that come and go.

#include "PanelFixture.h"
#include "OpenerFixture.h"
#include "support/PseudoTerminal.h"
#include "support/ScriptedMessageBoxes.h"

#include "common/AppGlobals.h"
#include "dialogs/EditorOpeners.h"
#include "model/ControllerTypes.h"
#include "text/Texts.h"
#include "link/LinkState.h"
#include "model/DataSet.h"
#include "dialogs/FMessageBox.h"

#include <QComboBox>
#include <QKeySequence>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using kvtest::PanelTest;
using kvtest::PseudoTerminal;
using kvtest::ScriptedMessageBoxes;
using kvtest::StandInEditor;

namespace {

using namespace MsgBoxAnswer;

// Only the speed and the stop bits are compared through the terminal; parity is read from the port
// object instead.
struct Line {
    speed_t speed;
    bool twoStopBits;
};

// Reads the settings from the terminal itself, so the tests see what was really applied and not
// what the port object remembers. CSTOPB set means two stop bits, clear means one.
Line lineOf(const PseudoTerminal& pty)
{
    const termios t = pty.lineSettings();
    return {cfgetospeed(&t), (t.c_cflag & CSTOPB) != 0};
}

class PortsTest : public PanelTest {
protected:
    // The user picks the port in the controller's (or the printout's) list.
    void chooseSteu(const QString& text)
    {
        // The change handler is called explicitly because setting the index a combo box already
        // has emits no signal, and one test chooses the same port twice. A text that is not in the
        // list gives index -1, which clears the selection.
        main->ComboBoxCOMSteu->setCurrentIndex(main->ComboBoxCOMSteu->findText(text));
        main->ComboBoxCOMSteuChange();
    }
    void choosePrint(const QString& text)
    {
        main->ComboBoxCOMPrint->setCurrentIndex(main->ComboBoxCOMPrint->findText(text));
        main->ComboBoxCOMPrintChange();
    }
};

TEST_F(PortsTest, EachListOffersThePortsTheOtherLineDoesNotUse)
{
    systemPorts = {"COM1", "COM2", "COM10"};
    main->SetItemsCOM();
    // The shown entry for no port comes from the text table, while ComSteu, ComPrint and ComAvList
    // hold the literal "Keine". Checks on a list use the first, checks on the stored choice the
    // second.
    const QString keine = LoadStr(1007);
    EXPECT_EQ(ComAvList, (QStringList{"COM 1", "COM 10", "COM 2", "Keine"})) << "sorted as text";
    EXPECT_EQ(items(main->ComboBoxCOMSteu), (QStringList{"COM 1", "COM 10", "COM 2", keine}));
    EXPECT_EQ(items(main->ComboBoxCOMPrint), (QStringList{"COM 1", "COM 10", "COM 2", keine}));
    EXPECT_EQ(main->ComboBoxCOMSteu->currentText(), keine);

    // With COM 2 on the controller line and COM 1 on the printout line, each list drops the
    // other's port but keeps its own: the controller is offered COM 10 and COM 2, the printout COM
    // 1 and COM 10.
    ComSteu = QStringLiteral("COM 2");
    ComPrint = QStringLiteral("COM 1");
    main->SetItemsCOM();
    EXPECT_EQ(items(main->ComboBoxCOMSteu), (QStringList{"COM 10", "COM 2", keine}));
    EXPECT_EQ(items(main->ComboBoxCOMPrint), (QStringList{"COM 1", "COM 10", keine}));
    EXPECT_EQ(main->ComboBoxCOMSteu->currentText(), QStringLiteral("COM 2"));
    EXPECT_EQ(main->ComboBoxCOMPrint->currentText(), QStringLiteral("COM 1"));

    // The blank is taken out of "COM 10" to give the system's spelling, but a name that does not
    // have the COM form, such as "ttyS 0", keeps its blank.
    EXPECT_EQ(main->ComBlancWeg(QStringLiteral("COM 10")), QStringLiteral("COM10"));
    EXPECT_EQ(main->ComBlancWeg(QStringLiteral("COM1")), QStringLiteral("COM1"));
    EXPECT_EQ(main->ComBlancWeg(QStringLiteral("ttyS 0")), QStringLiteral("ttyS 0"));
}

// The port lists keep typed characters out, which would choose a port by its letter, but Tab
// and Shift+Tab leave them either way.
TEST_F(PortsTest, TabLeavesBothPortListsBothWays)
{
    systemPorts = {"COM1", "COM2"};
    main->SetItemsCOM();
    main->show();
    main->activateWindow();
    // Keyboard focus needs an active window, so nothing below would mean anything if this wait
    // failed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    for (QComboBox* list : {main->ComboBoxCOMSteu, main->ComboBoxCOMPrint}) {
        SCOPED_TRACE(list->objectName().toStdString());
        const QString vorher = list->currentText();
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
            // The key pressed in the previous round moved the focus away, so each round has to set
            // it again.
            list->setFocus(Qt::OtherFocusReason);
            ASSERT_TRUE(list->hasFocus());
            QTest::keyClicks(list, QStringLiteral("C"));
            EXPECT_EQ(list->currentText(), vorher) << "no typed character chooses a port";
            EXPECT_TRUE(list->hasFocus());
            // Backtab is sent together with the Shift modifier, as a real Shift+Tab arrives.
            QTest::keyClick(list, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            EXPECT_FALSE(list->hasFocus()) << QKeySequence(key).toString().toStdString() << " leaves the list";
        }
    }
}

TEST_F(PortsTest, TheControllerLineRunsAtItsFamilysSettings)
{
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    systemPorts = {pty.devicePath()};
    StandInEditor receiver(EditorOpeners::MOEPNV);
    // The opener returns a pointer to a local widget, so it is removed again further down, before
    // the widget goes out of scope.
    EditorOpeners::add(EditorOpeners::MOEPNV, {[&receiver]() -> QWidget* { return &receiver; }, {}, {}});
    // The KSL rows use two stop bits and the VTR row one. The last row is the only one with the
    // receiver window open, and the only one without parity.
    const struct {
        const char* name;
        int typ;
        bool receiverOpen;
        Line line;
        TRS232Port::TParity parity;
    } rows[] = {
        {"KSL 24", ATypKSL24, false, {B57600, true}, TRS232Port::Even},
        {"KSL 12", ATypKSL12Master, false, {B57600, true}, TRS232Port::Even},
        {"older KSL", ATypKSL3900, false, {B9600, true}, TRS232Port::Even},
        {"VTR", ATypVTRKabel, false, {B9600, false}, TRS232Port::Even},
        {"public-transport receiver open", ATypKSL48, true, {B9600, false}, TRS232Port::None},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The receiver's visibility is set before show and the opening of the line, because the
        // settings depend on it.
        receiver.setVisible(r.receiverOpen);
        show(r.typ, 10);
        // The first round has to choose the port. Later rounds find it still chosen and only
        // initialize the line again, which has to bring in the new family's settings.
        if (ComSteu != pty.devicePath())
            chooseSteu(pty.devicePath());
        else
            main->InitComPortSteu();
        ASSERT_TRUE(main->LinkPorts.controller().active());
        EXPECT_FALSE(NoComSteu);
        const Line line = lineOf(pty);
        EXPECT_EQ(line.speed, r.line.speed);
        EXPECT_EQ(line.twoStopBits, r.line.twoStopBits);
        // A pseudo-terminal keeps 8 bits without parity whatever is asked: the parity asked
        // for is the port's.
        EXPECT_EQ(main->LinkPorts.controller().parity(), r.parity);
    }
    receiver.hide();
    EditorOpeners::remove(EditorOpeners::MOEPNV);

    // Bytes reach the peer, and the peer's reach the port.
    main->LinkPorts.controller().WriteAnsiString("\x05");
    EXPECT_EQ(pty.received(1), QByteArray("\x05"));

    // Choosing the same port again neither reopens the line nor changes its settings.
    AGD.ATyp = ATypKSL48;
    // The family and station byte are set directly, without show, so that nothing but the repeated
    // choice could touch the line. It still runs at the 9600 baud of the receiver row.
    UstNum = 2;
    chooseSteu(pty.devicePath());
    EXPECT_EQ(lineOf(pty).speed, speed_t(B9600));

    // A refresh for another family reopens the line at that family's settings.
    show(ATypKSL24, 10);
    // A reopening for KSL 24 would have given 57600 baud, as in the table, so 9600 proves that the
    // line was left alone. After the VTR family in between, the same call does reopen it and 57600
    // appears.
    EXPECT_EQ(lineOf(pty).speed, speed_t(B9600)) << "the station byte stayed 2: no reopening";
    show(ATypVTRFunk, 10);
    EXPECT_EQ(lineOf(pty).speed, speed_t(B9600));
    EXPECT_FALSE(lineOf(pty).twoStopBits);
    show(ATypKSL24, 10);
    EXPECT_EQ(lineOf(pty).speed, speed_t(B57600));

    // Choosing the entry for no port closes the line, sets NoComSteu and stores the literal
    // "Keine".
    chooseSteu(LoadStr(1007));
    EXPECT_FALSE(main->LinkPorts.controller().active());
    EXPECT_TRUE(NoComSteu);
    EXPECT_EQ(ComSteu, QStringLiteral("Keine"));
}

TEST_F(PortsTest, APortThatCannotBeOpenedFallsBackToNone)
{
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    // The system list offers this path although no such device exists, so it can be chosen but the
    // opening fails.
    const QString gone = pty.devicePath() + QStringLiteral("-gone");
    systemPorts = {gone, pty.devicePath()};
    main->SetItemsCOM();
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(11618, Ok);
        chooseSteu(gone);
        // Asserted, not expected, because the next lines index the first box.
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].caption, LoadStr(11619));
        EXPECT_EQ(boxes.shown()[0].flags, 0);
    }
    EXPECT_EQ(ComSteu, QStringLiteral("Keine"));
    EXPECT_EQ(main->ComboBoxCOMSteu->currentText(), LoadStr(1007));
    EXPECT_TRUE(NoComSteu);
    EXPECT_FALSE(main->LinkPorts.controller().active());
    EXPECT_TRUE(items(main->ComboBoxCOMPrint).contains(gone)) << "the other line may try it";

    {
        // The printout line fails in the same way but with its own pair of texts, 11620 and 11621,
        // where the controller line uses 11618 and 11619.
        ScriptedMessageBoxes boxes;
        boxes.expect(11620, Ok);
        choosePrint(gone);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].caption, LoadStr(11621));
        EXPECT_EQ(boxes.shown()[0].flags, 0);
    }
    EXPECT_EQ(ComPrint, QStringLiteral("Keine"));
    EXPECT_EQ(main->ComboBoxCOMPrint->currentText(), LoadStr(1007));
    EXPECT_TRUE(NoComPrint);

    // A failed attempt must not block the line: a working port chosen afterwards opens, clears
    // NoComPrint and disappears from the controller's list.
    choosePrint(pty.devicePath());
    EXPECT_TRUE(main->LinkPorts.printout().active());
    EXPECT_FALSE(NoComPrint);
    EXPECT_FALSE(items(main->ComboBoxCOMSteu).contains(pty.devicePath()));
}

TEST_F(PortsTest, ThePrintoutLineTakesTheSettingsOfItsDeviceType)
{
    const QStringList* types = main->GetComPrintDeviceTypeList();
    ASSERT_EQ(types->size(), 10);
    EXPECT_EQ(types->first(), LoadStr(11907));
    EXPECT_EQ(types->at(8), QStringLiteral("VTR 88 M - Handbox Daten"));
    // Compares pointers, not contents: both calls have to return the same list object.
    EXPECT_EQ(main->GetComPrintDeviceTypeList(), types) << "made once";

    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    systemPorts = {pty.devicePath()};
    main->SetItemsCOM();
    choosePrint(pty.devicePath());
    EXPECT_EQ(lineOf(pty).speed, speed_t(B1200)) << "the line's first settings are the default device's";
    EXPECT_TRUE(lineOf(pty).twoStopBits);

    // The list has entries 0 to 9. Index 42 lies outside it and has to give the same line as index
    // 0, 1200 baud with two stop bits and start/stop on. Types 8 and 9 are the ones with a single
    // stop bit.
    const struct {
        int index;
        speed_t speed;
        bool twoStopBits;
        bool startStop;
    } rows[] = {
        {0, B1200, true, true}, {1, B9600, true, true},   {2, B19200, true, true},  {4, B1200, true, true},
        {6, B9600, true, false}, {8, B9600, false, false}, {9, B9600, false, false}, {42, B1200, true, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.index);
        // Preset to the opposite of the expected value, so the check passes only if
        // ActivateComPrint really writes its output argument.
        bool startStop = !r.startStop;
        main->ActivateComPrint(r.index, startStop);
        ASSERT_TRUE(main->LinkPorts.printout().active());
        EXPECT_EQ(lineOf(pty).speed, r.speed);
        EXPECT_EQ(lineOf(pty).twoStopBits, r.twoStopBits);
        EXPECT_EQ(main->LinkPorts.printout().parity(), TRS232Port::Even);
        EXPECT_EQ(startStop, r.startStop);
    }

    bool startStop = false;
    main->DeactivateComPrint();
    EXPECT_FALSE(main->LinkPorts.printout().active());
    // The last row left the port at 1200 baud. Type 1 on the closed line has to change the stored
    // rate to 9600 without opening the line.
    main->SetComPortPrintSpeed(1, startStop);
    EXPECT_FALSE(main->LinkPorts.printout().active()) << "a closed line stays closed";
    EXPECT_EQ(main->LinkPorts.printout().baudRate(), TRS232Port::br9600);
}

TEST_F(PortsTest, ADeviceThatComesIsOfferedAndOneThatGoesFallsBackToNone)
{
    // The timer is only checked for running once a second; the test calls PortListCheck itself and
    // need not wait for it.
    EXPECT_TRUE(main->TimerPortList->isActive());
    EXPECT_EQ(main->TimerPortList->interval(), 1000);
    EXPECT_EQ(items(main->ComboBoxCOMSteu), QStringList{LoadStr(1007)});

    PseudoTerminal adapter;
    ASSERT_TRUE(adapter.ok());
    systemPorts = {adapter.devicePath()};
    main->PortListCheck();
    EXPECT_EQ(items(main->ComboBoxCOMSteu), (QStringList{adapter.devicePath(), LoadStr(1007)}));
    EXPECT_EQ(items(main->ComboBoxCOMPrint), (QStringList{adapter.devicePath(), LoadStr(1007)}));

    // The line has to be open on the adapter before it vanishes, otherwise there would be nothing
    // to fall back from.
    show(ATypKSL24, 10);
    chooseSteu(adapter.devicePath());
    ASSERT_TRUE(main->LinkPorts.controller().active());

    // The device is lost in both ways at once: the terminal hangs up and its path leaves the
    // system's list. The check then reports it with 11618, the same message as for a port that
    // could not be opened.
    adapter.hangUp();
    systemPorts.clear();
    ScriptedMessageBoxes boxes;
    boxes.expect(11618, Ok);
    main->PortListCheck();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(ComSteu, QStringLiteral("Keine"));
    EXPECT_EQ(main->ComboBoxCOMSteu->currentText(), LoadStr(1007));
    EXPECT_TRUE(NoComSteu);

    main->PortListCheck(); // nothing changed: nothing happens
}

// An open line on a port that is still there keeps running when another device comes, and a
// transfer keeps its line until it ends.
TEST_F(PortsTest, ADeviceChangeReopensOnlyALineWhosePortWentAndNeverUnderATransfer)
{
    PseudoTerminal controller;
    PseudoTerminal printout;
    ASSERT_TRUE(controller.ok() && printout.ok());
    systemPorts = {controller.devicePath(), printout.devicePath()};
    main->SetItemsCOM();
    show(ATypKSL24, 10);
    chooseSteu(controller.devicePath());
    choosePrint(printout.devicePath());
    ASSERT_TRUE(main->LinkPorts.controller().active());
    ASSERT_TRUE(main->LinkPorts.printout().active());

    // Settings that a reopening would apply show whether the line was opened again.
    AGD.ATyp = ATypVTRKabel;
    UstNum = 1;
    PseudoTerminal other;
    ASSERT_TRUE(other.ok());
    systemPorts << other.devicePath();
    main->PortListCheck();
    EXPECT_TRUE(items(main->ComboBoxCOMSteu).contains(other.devicePath()));
    EXPECT_EQ(lineOf(controller).speed, speed_t(B57600)) << "the controller line was reopened";
    EXPECT_TRUE(main->LinkPorts.controller().active());
    EXPECT_TRUE(main->LinkPorts.printout().active());

    // The controller's adapter goes while a transfer runs: the line is left to the transfer.
    IOAktiv = true;
    controller.hangUp();
    systemPorts.removeAll(controller.devicePath());
    {
        ScriptedMessageBoxes boxes; // none may come
        main->PortListCheck();
    }
    EXPECT_EQ(ComSteu, controller.devicePath());
    EXPECT_FALSE(items(main->ComboBoxCOMSteu).contains(controller.devicePath())) << "the lists are current";
    EXPECT_TRUE(main->LinkPorts.printout().active()) << "the printout line is not the transfer's";

    // Once the transfer has ended the change is taken up without a new one.
    IOAktiv = false;
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(11618, Ok);
        main->PortListCheck();
        EXPECT_EQ(boxes.pending(), 0);
    }
    EXPECT_EQ(ComSteu, QStringLiteral("Keine"));
    EXPECT_TRUE(main->LinkPorts.printout().active());
    {
        // With no box scripted, this further check shows that the change was taken up once and is
        // not reported again.
        ScriptedMessageBoxes boxes;
        main->PortListCheck();
    }

    // A printout adapter whose device failed is opened again on the next change.
    printout.hangUp();
    // The port notices the hang-up only when it is used, so the input count is polled until the
    // port turns inactive. The limit of 50 tries keeps the loop from running forever, and the
    // exception is ignored because the failure is what the loop waits for.
    for (int i = 0; i < 50 && main->LinkPorts.printout().active(); ++i) {
        try {
            main->LinkPorts.printout().InputCount();
        } catch (const EComError&) {
        }
    }
    EXPECT_FALSE(main->LinkPorts.printout().active());
    // Taking the path away is the change that makes the check act on the failed printout line. As
    // its port is gone, this ends with message 11620 and the stored choice "Keine".
    systemPorts.removeAll(printout.devicePath());
    ScriptedMessageBoxes boxes;
    boxes.expect(11620, Ok);
    main->PortListCheck();
    EXPECT_EQ(ComPrint, QStringLiteral("Keine"));
}

} // namespace
