// The communication pump on real pseudo-terminals: what it serves in which order while which
// port is open, port errors, the results of the transfers in the transfer dialog, the
// completed read, and the windows a failed online request ends.

#include "OpenerFixture.h"
#include "support/PseudoTerminal.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"

#include "common/AppGlobals.h"
#include "common/DataSetOrigin.h"
#include "dialogs/EKommentar.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FKey.h"
#include "common/FormHooks.h"
#include "dialogs/LinkWindows.h"
#include "files/ControllerName.h"
#include "model/ControllerTypes.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "dialogs/Warnung.h"
#include "link/LinkState.h"
#include "link/StepMachines.h"
#include "model/DataSet.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/OutputRecords.h"
#include "dialogs/FMessageBox.h"
#include "app/PrintDispatch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>

using kvtest::OpenerTest;
using kvtest::PseudoTerminal;
using kvtest::ScriptedMessageBoxes;
using kvtest::StandInEditor;
namespace EO = EditorOpeners;

namespace {

using namespace MsgBoxAnswer;

// Where noteServed appends. SetUp points it at the fixture's list and TearDown sets it back to
// null, so a call outside a running test is dropped. It is a global because the served windows
// hold no pointer to the fixture.
QStringList* g_calls = nullptr;

void noteServed(const QString& what)
{
    if (g_calls)
        g_calls->append(what);
}

// A capture, receiver or live window that notes each time the pump serves it.
class ServedWindow : public StandInEditor,
                     public EO::IPrintoutCapture,
                     public EO::IReceiverWindow,
                     public EO::ILiveWindow {
public:
    using StandInEditor::StandInEditor;
    void ComPortPrintRxChar() override { serve(); }
    void printoutLineLost(const QString& port) override { lostPorts << port; }
    void UpdateData() override { serve(); }
    // The pump is expected to pass false here; a true would fail the running test but still be
    // noted as a serving.
    void UpdateData(bool init) override
    {
        EXPECT_FALSE(init);
        serve();
    }
    // Makes each serving throw, as a failing port would.
    bool portFails = false;
    QStringList lostPorts;

private:
    // The name is noted before the throw, so a window whose port fails still appears in the list
    // of calls. The tests compare these names with the registration keys.
    void serve()
    {
        noteServed(objectName());
        if (portFails)
            throw EComError(QStringLiteral("com error: "), 5);
    }
};

// The transfer dialog with the three controls the pump writes.
class TransferStandIn : public StandInEditor, public EO::ITransferDialog {
public:
    // The controls are children of the dialog, so Qt deletes them with it. The button starts
    // disabled and the message hidden, which lets a test see the pump change either one.
    TransferStandIn() : StandInEditor(EO::FSend)
    {
        ButtonStart = new QPushButton(QStringLiteral("Start"), this);
        ButtonStart->setObjectName(QStringLiteral("ButtonStart"));
        ButtonStart->setEnabled(false);
        LabelMeldung = new QLabel(this);
        LabelMeldung->setObjectName(QStringLiteral("LabelMeldung"));
        LabelMeldung->hide();
        LabelStatus = new QLabel(QStringLiteral("Status"), this);
        LabelStatus->setObjectName(QStringLiteral("LabelStatus"));
    }
    void SetSE(bool send) override { sending = send; }
    void SetFirst() override { ++firsts; }
    void SetModified(bool m) override { modified = m; }
    // On the controls as the dialog does, so the tests read them; the lettering is noted.
    void SetStartCaption(const QString& caption) override { ButtonStart->setText(caption); }
    void SetStartEnabled(bool enabled) override { ButtonStart->setEnabled(enabled); }
    void SetMeldungSchrift(int points, Qt::GlobalColor colour) override
    {
        meldungPunkte = points;
        meldungFarbe = colour;
    }
    // Swaps the status line for the message line, so a shown message means a hidden LabelStatus
    // until a test shows it again.
    void ZeigeMeldung(const QString& text) override
    {
        LabelStatus->hide();
        LabelMeldung->setText(text);
        LabelMeldung->show();
    }

    QPushButton* ButtonStart;
    QLabel* LabelMeldung;
    QLabel* LabelStatus;
    int firsts = 0;
    // Starts as true so that a later false can only come from a SetModified(false) call.
    bool modified = true;
    int meldungPunkte = 0;
    // Starts as neither red nor black, the two colours the tests look for, so the first match must
    // have been set through SetMeldungSchrift.
    Qt::GlobalColor meldungFarbe = Qt::transparent;
};

// A window made on first use, for the results that destroy it.
class MadeOnFirstUse {
public:
    // The registry works on m_pointer itself: nothing in this class assigns it, yet pointer()
    // reports the window once it is made and null once it is discarded. The object must therefore
    // stay where it was built for as long as the key is registered.
    explicit MadeOnFirstUse(const QString& key) : m_key(key)
    {
        QString k = key;
        EO::addFormMadeOnFirstUse(key, m_pointer, [k] { return new StandInEditor(k); });
    }
    // The key goes first, so that no registration is left referring to m_pointer when it dies. If
    // a result has already discarded the window, the pointer is null and the delete does nothing.
    ~MadeOnFirstUse()
    {
        EO::remove(m_key);
        delete m_pointer;
    }
    // Asking the registry for the window is what creates it. The cast holds because the factory
    // above builds nothing but a StandInEditor.
    StandInEditor* make() { return static_cast<StandInEditor*>(EO::window(m_key)); }
    StandInEditor* pointer() const { return m_pointer; }

private:
    QString m_key;
    StandInEditor* m_pointer = nullptr;
};

// Runs the real IOTimer with scripted step machines. A test queues the numbers the sending and
// receiving machines return, runs a pass, and then reads calls, the message boxes and the state of
// the windows. Each machine also notes its name, so calls shows machines and windows in the order
// they were served.
class PumpTest : public OpenerTest {
protected:
    void SetUp() override
    {
        OpenerTest::SetUp();
        registerCheckWindows();
        g_calls = &calls;
        // Two of these machines capture this, so TearDown must install empty ones before the
        // fixture is gone.
        StepMachines::install({[this] { return step("SendeDaten", sendResults); },
                               [this] { return step("EmpfDaten", receiveResults); },
                               [] { noteServed(QStringLiteral("EmpfDatenAllgemein")); }});
        // Registers the member transfer as the place where the dialog's pointer lives. It is null
        // until something asks for FSend and null again after the dialog is discarded, which is
        // how the tests tell whether a dialog exists.
        EO::addFormMadeOnFirstUse(EO::FSend, transfer, [] { return new TransferStandIn; });
        kommentar = std::make_unique<TFormKommentar>();
        FormKommentar = kommentar.get();
        // Starts as true so that a lost link, which clears it, leaves a visible trace.
        SimuRufen = true;
    }
    // Registrations are removed before the windows they lead to: FSend before transfer is deleted,
    // and the served keys before served is cleared. The other order would leave the registry with
    // dangling pointers for a moment.
    void TearDown() override
    {
        EO::remove(EO::FSend);
        delete transfer;
        FormKommentar = nullptr;
        kommentar.reset();
        for (const QString& key : servedKeys)
            EO::remove(key);
        served.clear();
        // A test may have installed a hook that captures one of its locals by reference, so the
        // hook must not outlive the test.
        FormHooks::install(FormHooks::Hook::DiscardUeberw, {});
        StepMachines::install({});
        // E_Name is global, and a name put there by one test would otherwise still be there in the
        // next.
        std::memset(E_Name, 0, sizeof E_Name);
        g_calls = nullptr;
        OpenerTest::TearDown();
    }

    // One step of a scripted machine: it notes the name, throws if this machine is set to fail,
    // and otherwise returns the next queued result. An empty queue answers 0. With {5101} queued,
    // the first pass gets 5101 and the one after it gets 0.
    int step(const char* name, std::vector<int>& results)
    {
        noteServed(QString::fromLatin1(name));
        // This compares the characters, not the pointers, and an empty failingMachine matches
        // neither machine. The throw comes before the queue is touched, so the queued result stays
        // there.
        if (failingMachine == name)
            throw EComError(QStringLiteral("com error: "), 5);
        if (results.empty())
            return 0;
        const int r = results.front();
        results.erase(results.begin());
        return r;
    }

    // Creates a served window, owned by the served map, and registers it under its key. The
    // registration holds only the raw pointer, so servedKeys remembers what TearDown has to remove
    // before the map lets the windows go. The window is not shown here; the test decides that.
    ServedWindow* serve(const QString& key)
    {
        auto& slot = served[key];
        slot = std::make_unique<ServedWindow>(key);
        ServedWindow* w = slot.get();
        EO::add(key, {[w]() -> QWidget* { return w; }, {}, {}});
        servedKeys << key;
        return w;
    }

    // An ASSERT that fails in this helper leaves only the helper. The test itself goes on with the
    // failure recorded and the port closed.
    void openControllerPort()
    {
        ASSERT_TRUE(controller.ok());
        main->LinkPorts.controller().setDeviceName(controller.devicePath());
        main->LinkPorts.controller().Open();
        ASSERT_TRUE(main->LinkPorts.controller().active());
    }
    void openPrintoutPort()
    {
        ASSERT_TRUE(printout.ok());
        main->LinkPorts.printout().setDeviceName(printout.devicePath());
        main->LinkPorts.printout().Open();
        ASSERT_TRUE(main->LinkPorts.printout().active());
    }

    // One tick whose machines answer these results.
    void tick(int send, int receive = 0)
    {
        // Assigning replaces whatever an earlier tick left over, so each tick starts with exactly
        // one result per machine.
        sendResults = {send};
        receiveResults = {receive};
        main->IOTimer();
        // Notices are shown from the event loop and not inside IOTimer, so a box expected by the
        // test appears only during this call.
        kvtest::afterThePump();
    }

    // Returns the existing dialog or has the registry make one. An existing dialog keeps its
    // captions and labels from earlier ticks, so tests that loop over rows must reset what they
    // check. The mode is written directly, without going through SetSE.
    TransferStandIn* openTransfer(bool sending)
    {
        auto* d = static_cast<TransferStandIn*>(EO::window(EO::FSend));
        d->sending = sending;
        d->show();
        return d;
    }

    // Discarded windows are deleted through Qt's deferred delete, which waits for its event. Until
    // this runs, the registered pointer is already null while the object still exists, so the
    // tests check the two separately.
    static void destroyPending() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QStringList calls;
    std::vector<int> sendResults;
    std::vector<int> receiveResults;
    std::string failingMachine;
    TransferStandIn* transfer = nullptr;
    std::unique_ptr<TFormKommentar> kommentar;
    std::map<QString, std::unique_ptr<ServedWindow>> served;
    QStringList servedKeys;
    PseudoTerminal controller;
    PseudoTerminal printout;
};

} // namespace

TEST_F(PumpTest, ServesWhatItsOpenPortsCarryInTheFixedOrder)
{
    for (const QString& key : {EO::FDruckIst, EO::FDisplayPrint, EO::MOEPNV, EO::FLifeTest, EO::FNotSteuerung, EO::FSimuWahl})
        serve(key);
    // The order on the controller port: the general receiver first, then the visible live windows,
    // then the sending machine and last the receiving one.
    const QStringList machines{"EmpfDatenAllgemein", "FLifeTest", "FNotSteuerung", "FSimuWahl", "SendeDaten", "EmpfDaten"};
    const struct {
        const char* name;
        bool printPort;
        bool controllerPort;
        QStringList shown;
        // In the last row MOEPNV is visible and takes the controller port for itself, so neither
        // the step machines nor the visible FLifeTest run in that pass. The printout port is still
        // read before it.
        QStringList expected;
    } rows[] = {
        {"no port open: requests stay pending", false, false, {"FDruckIst", "FLifeTest"}, {}},
        {"printout port only", true, false, {"FDruckIst", "FDisplayPrint", "FLifeTest"}, {"FDruckIst", "FDisplayPrint"}},
        {"controller port only", false, true, {"FDruckIst", "FLifeTest", "FNotSteuerung", "FSimuWahl"}, machines},
        {"both ports, hidden windows skipped", true, true, {"FDisplayPrint", "FNotSteuerung"},
         {"FDisplayPrint", "EmpfDatenAllgemein", "FNotSteuerung", "SendeDaten", "EmpfDaten"}},
        {"the receiver alone uses the controller port", true, true, {"FDruckIst", "MOEPNV", "FLifeTest"},
         {"FDruckIst", "MOEPNV"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Ports opened for one row stay open, so both are closed before the row opens its own set.
        main->LinkPorts.printout().Close();
        main->LinkPorts.controller().Close();
        if (r.printPort)
            openPrintoutPort();
        if (r.controllerPort)
            openControllerPort();
        // Every registered window is set, not just the shown ones, because the row before may have
        // left others visible.
        for (const auto& [key, w] : served)
            w->setVisible(r.shown.contains(key));
        calls.clear();
        main->IOTimer();
        kvtest::afterThePump();
        EXPECT_EQ(calls, r.expected);
    }
}

TEST_F(PumpTest, AnErrorOfThePrintoutPortEndsOnlyItsOwnReadingOfTheTick)
{
    ServedWindow* typed = serve(EO::FDruckIst);
    serve(EO::FDisplayPrint)->show();
    typed->show();
    typed->portFails = true;
    openPrintoutPort();
    openControllerPort();

    main->IOTimer();
    kvtest::afterThePump();
    // FDruckIst is there because it is noted before it throws. FDisplayPrint is missing because
    // the error ended the printout reading, while the controller port's machines still ran in the
    // same pass.
    EXPECT_EQ(calls, (QStringList{"FDruckIst", "EmpfDatenAllgemein", "SendeDaten", "EmpfDaten"}));
}

TEST_F(PumpTest, ALostLinkEndsTheTransferDialogAndNamesTheFamilysCheck)
{
    openControllerPort();
    // A link is lost in two ways with the same outcome: a machine returns 1, or a machine throws
    // while the queued results are 0. UstNum then picks the text, 11623 for 2 and 11624 for 1.
    const struct {
        const char* name;
        int ustNum;
        const char* failing;
        int send;
        int text;
    } rows[] = {
        {"KSL: no link reported", 2, "", 1, 11623},
        {"VTR: no link reported", 1, "", 1, 11624},
        {"KSL: the port failed while reading", 2, "EmpfDaten", 0, 11623},
        {"VTR: the port failed while sending", 1, "SendeDaten", 0, 11624},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        UstNum = int8_t(r.ustNum);
        // The row before cleared this flag, so it must be set again for the check below to mean
        // anything.
        SimuRufen = true;
        failingMachine = r.failing;
        QPointer<TransferStandIn> dialog = openTransfer(true);
        ScriptedMessageBoxes boxes;
        boxes.expect(r.text, Ok);
        tick(r.send);
        // The registered pointer is cleared during the tick, but the object goes only with
        // destroyPending, which is why the QPointer is checked after it.
        EXPECT_EQ(transfer, nullptr) << "the dialog is made anew next time";
        EXPECT_FALSE(SimuRufen);
        destroyPending();
        EXPECT_TRUE(dialog.isNull());
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].caption, LoadStr(1004));
        EXPECT_EQ(boxes.shown()[0].flags, 16);
    }
}

TEST_F(PumpTest, ARefusalShowsItsTextInRedAndOnlyTheKSLFamilyIsAskedForTheCode)
{
    openControllerPort();
    const struct {
        int send;
        int receive;
        int text;
    } refusals[] = {{2, 0, 11625}, {0, 3, 11626}, {4, 0, 11627}, {0, 5, 11628}, {6, 0, 11629}, {3, 4, 11630}};
    for (int ustNum : {2, 1}) {
        for (const auto& r : refusals) {
            SCOPED_TRACE(testing::Message() << "UstNum " << ustNum << ", text " << r.text);
            UstNum = int8_t(ustNum);
            TransferStandIn* d = openTransfer(false);
            // A refusal keeps the dialog, so the same one serves all rows. Without this reset, the
            // button, caption and labels left by the row before would already satisfy the checks.
            d->ButtonStart->setText(LoadStr(11714));
            d->ButtonStart->setEnabled(false);
            d->LabelStatus->show();
            d->LabelMeldung->hide();
            tick(r.send, r.receive);
            // The version refusal names the plan's version and what the controller said behind
            // its text, for either family.
            if (r.text == 11625)
                EXPECT_TRUE(d->LabelMeldung->text().startsWith(LoadStr(r.text) + QStringLiteral(": geplant ")))
                    << d->LabelMeldung->text().toStdString();
            else
                EXPECT_EQ(d->LabelMeldung->text(), LoadStr(r.text));
            EXPECT_TRUE(d->LabelMeldung->isVisible());
            EXPECT_FALSE(d->LabelStatus->isVisible());
            EXPECT_EQ(d->meldungFarbe, Qt::red);
            EXPECT_EQ(d->meldungPunkte, 10);
            EXPECT_TRUE(d->ButtonStart->isEnabled());
            EXPECT_EQ(d->ButtonStart->text(), ustNum == 2 ? QStringLiteral("Code") : QStringLiteral("Start"));
            EXPECT_NE(transfer, nullptr);
        }
    }

    // A machine that waits for its answer only colours the message line.
    TransferStandIn* d = openTransfer(false);
    // A refusal would enable the button and replace the text, so both are set to the opposite
    // before the result 20 is given.
    d->ButtonStart->setEnabled(false);
    d->LabelMeldung->setText(QStringLiteral("vorher"));
    tick(20);
    EXPECT_FALSE(d->ButtonStart->isEnabled());
    EXPECT_EQ(d->LabelMeldung->text(), QStringLiteral("vorher"));
    EXPECT_EQ(d->meldungFarbe, Qt::red);
}

TEST_F(PumpTest, ACompletedReadNamesTheControllerMadeHarmlessAndTakesNothingOverYet)
{
    openControllerPort();
    // The other 14 of the 32 bytes are zero. The expected caption shows the cleaning: the slash
    // becomes an underscore, the two dots become one, and the zero byte, the byte 7 and the blank
    // come out as a single blank. The zero byte does not end the name, since Nord follows it.
    const char name[32] = {'K', 'r', 'e', 'u', 'z', '/', '.', '.', 'u', 'n', 'g', '\0', '\x07', ' ', 'N', 'o', 'r', 'd'};
    std::memcpy(E_Name, name, sizeof E_Name);
    const struct {
        const char* name;
        int typ;
        // The VTR row takes just the first 8 characters, "Kreuz/..", which come out as "Kreuz_.".
        QString caption;
    } rows[] = {
        {"KSL 48: all 32 characters", ATypKSL48, QStringLiteral("Kreuz_.ung Nord")},
        {"VTR: the first 8", ATypVTRKabel, QStringLiteral("Kreuz_.")},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        AGD.ATyp = r.typ;
        UstNum = r.typ == ATypVTRKabel ? 1 : 2;
        // GrpZahlEnter differs from the group count in AD, and the caption, path, comment and data
        // source below are given recognisable old values. If the pump took the read over by
        // itself, one of them would change.
        AD.phasenzahl = 7;
        GrpZahlEnter = 4;
        DataSetOrigin::setNeuAnfang(false);
        DataSetOrigin::setDatenquelle(DatenquelleGeladen);
        DirDatenSp = QStringLiteral("/tmp/alt.kvd");
        FormKommentar->setText(QStringLiteral("alter Kommentar"));
        main->Kommentar = QStringList{QStringLiteral("alter Kommentar")};
        TransferStandIn* d = openTransfer(false);
        d->ButtonStart->setText(LoadStr(11714));

        ProgCaption = QStringLiteral("alt");
        // A receive result of 99 is the completed read.
        tick(0, 99);
        EXPECT_EQ(GelesenerSteuerungsname(), r.caption);
        EXPECT_EQ(d->LabelMeldung->text(), QStringLiteral("gelesen: ") + r.caption);
        // The user may still cancel: the data set stands for the controller only once the
        // dialog takes the read over.
        EXPECT_EQ(ProgCaption, QStringLiteral("alt"));
        EXPECT_EQ(Datenquelle, DatenquelleGeladen);
        EXPECT_EQ(GrpZahlEnter, 4);
        EXPECT_EQ(DirDatenSp, QStringLiteral("/tmp/alt.kvd"));
        EXPECT_EQ(FormKommentar->lines(), QStringList{QStringLiteral("alter Kommentar")});
        EXPECT_EQ(main->Kommentar, QStringList{QStringLiteral("alter Kommentar")});
        // Black marks success, where the refusals use red.
        EXPECT_EQ(d->meldungFarbe, Qt::black);
        EXPECT_EQ(d->ButtonStart->text(), UstNum == 2 ? QStringLiteral("Code") : QStringLiteral("Start"));
    }

    // Trailing blanks are dropped and a long name is shortened in the message line.
    std::memset(E_Name, ' ', sizeof E_Name);
    // The text is exactly 32 characters, so it fills the array without a terminating zero; the
    // next line then turns its last letter into a blank.
    std::memcpy(E_Name, "Hauptstrasse Ecke Bahnhofstrasse", 32);
    E_Name[31] = ' ';
    AGD.ATyp = ATypKSL48;
    tick(0, 99);
    // The name read back still has that last blank here, while the message line below is cut to 20
    // characters, dots included.
    EXPECT_EQ(GelesenerSteuerungsname(), QStringLiteral("Hauptstrasse Ecke Bahnhofstrass "));
    EXPECT_EQ(static_cast<TransferStandIn*>(transfer)->LabelMeldung->text(),
              QStringLiteral("gelesen: Hauptstrasse Ecke..."));
    DataSetOrigin::setNeuAnfang(true);

    // The same result for a dialog that sends, or when there is no dialog, changes nothing.
    for (bool withDialog : {true, false}) {
        SCOPED_TRACE(withDialog ? "send mode" : "no dialog");
        DataSetOrigin::setDatenquelle(DatenquelleGeladen);
        ProgCaption = QStringLiteral("Datei");
        if (withDialog)
            openTransfer(true);
        else
            EO::discard(EO::FSend);
        tick(0, 99);
        EXPECT_EQ(Datenquelle, DatenquelleGeladen);
        EXPECT_EQ(ProgCaption, QStringLiteral("Datei"));
    }
}

TEST_F(PumpTest, AFailedOnlineRequestEndsTheWindowsThatWaitedForIt)
{
    openControllerPort();
    MadeOnFirstUse ausgang(EO::FAusgang), versLeist(EO::FVersLeist), uhrzeit(EO::FDU), master(EO::FMaster),
        tools(EO::FTools);
    int ueberwDiscarded = 0;
    // Counts its calls and reports success each time, since the count is at least 1 after the
    // increment.
    FormHooks::install(FormHooks::Hook::DiscardUeberw, [&] { return ++ueberwDiscarded > 0; });
    StandInEditor* testAusgang = registerEditor(EO::FTestAusgang);

    const struct {
        int erg;
        MadeOnFirstUse* destroyed; // null: nothing made on first use goes
        int text;
    } rows[] = {
        {5101, &ausgang, 11632},
        {5131, &versLeist, 11635},
        {5301, &uhrzeit, 11640},
        {5601, &master, 11644},
        {5901, &tools, 11641},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.erg);
        // Follows the object itself, because the pointer kept by MadeOnFirstUse is cleared earlier
        // than the window is deleted.
        QPointer<StandInEditor> w = r.destroyed->make();
        w->show();
        ScriptedMessageBoxes boxes;
        boxes.expect(r.text, Ok);
        tick(r.erg);
        EXPECT_EQ(r.destroyed->pointer(), nullptr);
        destroyPending();
        EXPECT_TRUE(w.isNull());

        // Once the window is gone the result still tells why.
        boxes.expect(r.text, Ok);
        // The window was destroyed by the first tick, so this second one runs the same result with
        // nothing to close and expects the same text again.
        tick(r.erg);
    }

    // The outputs display also closes the code dialog that asked for it.
    ausgang.make();
    FormKey->show();
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(11632, Ok);
        tick(5101);
        EXPECT_FALSE(FormKey->isVisible());
    }

    // Windows that stay: the master dialog on a refused change, the output test closes.
    StandInEditor* m = master.make();
    testAusgang->show();
    {
        ScriptedMessageBoxes boxes;
        // One expectation for each of the four ticks below, in their order. 5602 shares text 11644
        // with 5601 from the table above, but it leaves the master dialog alive.
        boxes.expect(11644, Ok).expect(11634, Ok).expect(11636, Ok).expect(11637, Ok);
        tick(5602);
        EXPECT_EQ(master.pointer(), m);
        tick(5121);
        EXPECT_FALSE(testAusgang->isVisible());
        tick(5201);
        tick(5202);
        // 5201 and 5202 call the hook once each. As the counter runs through the whole test, this
        // also shows that none of the earlier results called it.
        EXPECT_EQ(ueberwDiscarded, 2);
    }
}

TEST_F(PumpTest, ALostPrintRequestEndsThePrintingState)
{
    // It counts StopTimer calls, so the test can tell a print that was stopped from a window that
    // was merely hidden.
    struct SinglePrint : StandInEditor, EO::ISingleControllerPrint {
        SinglePrint() : StandInEditor(EO::FEinzelDr) {}
        void StopTimer() override { ++stopped; }
        int stopped = 0;
    } einzelDr;
    // The window is a local of this test, so its key has to be removed before the test returns.
    EO::add(EO::FEinzelDr, {[&einzelDr]() -> QWidget* { return &einzelDr; }, {}, {}});
    openControllerPort();
    einzelDr.show();
    // All three kinds of printing start as active, so each false below is a change made by the
    // lost request.
    main->Druck().setDruckAktiv({true, true, true});

    ScriptedMessageBoxes boxes;
    boxes.expect(11631, Ok);
    tick(5001);
    EXPECT_FALSE(einzelDr.isVisible());
    EXPECT_EQ(einzelDr.stopped, 1);
    const IPrintService::DruckAktiv aktiv = main->Druck().druckAktiv();
    EXPECT_FALSE(aktiv.ist);
    EXPECT_FALSE(aktiv.stoer);
    EXPECT_FALSE(aktiv.pw);
    EO::remove(EO::FEinzelDr);
}

TEST_F(PumpTest, TheTransferCommandsAreOfferedOnlyWhereTheLinkDrivesThem)
{
    const QString commands[] = {EO::SpeedButtonSenden, EO::SpeedButtonEmpfangen, EO::SpeedButtonAus};
    MadeOnFirstUse ausgang(EO::FAusgang);
    main->registerTransferCommands();
    for (const QString& key : commands)
        EXPECT_TRUE(EO::has(key)) << qPrintable(key);

    // With no machines installed, registering again must also take away the three entries made by
    // the first call, not just skip adding them.
    StepMachines::install({});
    main->registerTransferCommands();
    for (const QString& key : commands) {
        EXPECT_FALSE(EO::has(key)) << qPrintable(key);
        EXPECT_FALSE(EO::open(key)) << qPrintable(key);
    }
    EXPECT_EQ(transfer, nullptr) << "no dialog was made for a command that is not there";
}

TEST_F(PumpTest, TheSendCommandRefusesWithItsReasonsOrStartsTheTransfer)
{
    // An intergreen time the controller cannot hold.
    ZWI[0][0][1] = 100;
    // Checks the premise: the limit of 99 applies to what GetZwiZeit makes of the stored number,
    // not to the stored number itself.
    ASSERT_GT(GetZwiZeit(ZWI[0][0][1]), 99);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(11937, Ok);
        main->SpeedButtonSendenClick();
        EXPECT_EQ(transfer, nullptr);
        // GFunkt is 1 even though the send was refused, so it does not show that a transfer is
        // under way. The receive command differs: cancelling there leaves the value as it was.
        EXPECT_EQ(GFunkt, 1);
    }
    // Otherwise this intergreen time would also stop the sends below, before they reach the checks
    // they are about.
    ZWI[0][0][1] = 0;

    // A cancelled error list opens nothing for sending.
    StandInEditor* list = registerEditor(EO::FFehlerHinweise);
    list->listEntries = true;
    // 2 is the list's own cancel result; it is neither QDialog::Accepted, which is 1, nor
    // QDialog::Rejected, which is 0.
    list->result = 2;
    {
        kvtest::ScriptedDialogs dialogs;
        dialogs.expect(EO::FFehlerHinweise, [list](QDialog& d) {
            list->result = 2;
            d.done(2);
        });
        main->SpeedButtonSendenClick();
        EXPECT_EQ(transfer, nullptr);
    }
    list->listEntries = false;
    list->result = 0;

    // With the advanced-mode setting on, the missing-data check is skipped.
    FSenden = 1;
    Ignore_UGL = 1;
    // Data must really be missing here, or the transfer opening below would say nothing about the
    // check having been skipped.
    ASSERT_FALSE(main->FortDatenDa()) << "a default data set misses data of the advanced mode";
    main->SpeedButtonSendenClick();
    ASSERT_NE(transfer, nullptr);
    auto* d = static_cast<TransferStandIn*>(transfer);
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->sending);
    EXPECT_EQ(d->firsts, 1);
    EXPECT_EQ(d->ButtonStart->text(), QStringLiteral("Code"));
    // It was set to 1 above, so starting a send clears it.
    EXPECT_EQ(Ignore_UGL, 0);
    // The dialog is kept and reused, so it has to be hidden for the last check to tell whether the
    // next send showed it.
    d->hide();

    // Without it, the user is told what is missing and the transfer waits for that dialog.
    FSenden = 0;
    StandInEditor* missing = registerEditor(EO::FFortgeschritten);
    {
        ScriptedMessageBoxes boxes;
        // Only the fixed beginning of the message is known here, as the list of missing data is
        // added to it.
        boxes.expectContaining(LoadStr(11701), Ok);
        kvtest::ScriptedDialogs dialogs;
        dialogs.expect(EO::FFortgeschritten, [missing](QDialog& dialog) {
            EXPECT_EQ(missing->callMode, 3);
            dialog.reject();
        });
        main->SpeedButtonSendenClick();
        EXPECT_EQ(dialogs.pending(), 0);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].caption, LoadStr(1001));
        EXPECT_FALSE(d->isVisible());
    }
}

// An intergreen below 0 is no time a controller can hold, whatever made it: the send stops
// as it does for one above 99 s.
TEST_F(PumpTest, TheSendCommandRefusesAnIntergreenThatIsNoTime)
{
    // One value just below zero and the smallest that fits, which has no positive counterpart in
    // 32 bits, so code that simply negated it would overflow. Both get text 11945, while a time
    // above 99 gets 11937.
    for (const int32_t stored : {-1, std::numeric_limits<int32_t>::min()}) {
        SCOPED_TRACE(stored);
        ZWI[0][0][1] = stored;
        ScriptedMessageBoxes boxes;
        boxes.expect(11945, Ok);
        main->SpeedButtonSendenClick();
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(transfer, nullptr);
    }
    ZWI[0][0][1] = 0;
}

TEST_F(PumpTest, AVTRSendNeedsASignalHeadForEveryActiveGroup)
{
    struct Heads : StandInEditor, EO::ISignalHeadCount {
        Heads() : StandInEditor(EO::FSignal) {}
        // The answer is switched by the test: false first, so the send stops at the signal heads,
        // then true to let it through.
        bool TestAktiveSignalgeber() override { return complete; }
        bool complete = false;
    } heads;
    EO::add(EO::FSignal, {[&heads]() -> QWidget* { return &heads; }, {}, {}});
    UstNum = 1;
    AD.phasenzahl = 3;
    for (auto& k : VTR_KOEPFE)
        k = 0;
    // With three groups, the counts 0, 2, 0, 0 become 1, 2, 1, 0: an active group without a head
    // gets one, a count already entered stays, and the entry past the last group is left alone.
    VTR_KOEPFE[1] = 2;

    {
        ScriptedMessageBoxes boxes;
        boxes.expect(11715, Ok);
        main->StartSenden();
    }
    EXPECT_TRUE(heads.isVisible());
    EXPECT_EQ(VTR_KOEPFE[0], 1);
    EXPECT_EQ(VTR_KOEPFE[1], 2);
    EXPECT_EQ(VTR_KOEPFE[2], 1);
    EXPECT_EQ(VTR_KOEPFE[3], 0) << "beyond the group count";
    ASSERT_NE(transfer, nullptr);
    // The dialog is made and lettered even though the send stops, but it is not shown until the
    // heads are complete.
    EXPECT_FALSE(transfer->isVisible());
    EXPECT_EQ(static_cast<TransferStandIn*>(transfer)->ButtonStart->text(), QStringLiteral("Start"));

    // Hidden by hand, so that the last check can tell whether the second send opened the window
    // again.
    heads.hide();
    heads.complete = true;
    main->StartSenden();
    EXPECT_TRUE(transfer->isVisible());
    EXPECT_FALSE(heads.isVisible());
    EO::remove(EO::FSignal);
}

TEST_F(PumpTest, TheReceiveCommandAsksToSaveOnlyAChangedDataSet)
{
    // Makes the stored comparison copy equal to the current data, so the first receive finds no
    // change and asks nothing.
    main->PutPufferAlles();
    main->bDateiGeladen = true;
    main->SpeedButtonEmpfangenClick();
    ASSERT_NE(transfer, nullptr);
    auto* d = static_cast<TransferStandIn*>(transfer);
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->sending);
    EXPECT_FALSE(d->modified);
    EXPECT_EQ(GFunkt, 2);
    EXPECT_FALSE(main->bDateiGeladen);
    d->hide();

    // A changed data set: Abbrechen keeps everything as it was, Nein reads without saving.
    PutString32(QStringLiteral("geändert"), AD.standort1);
    GFunkt = 0;
    main->bDateiGeladen = true;
    {
        ScriptedMessageBoxes boxes;
        // Closing the box without choosing an answer must count as Abbrechen.
        boxes.expect(11707, ScriptedMessageBoxes::CloseBox);
        main->SpeedButtonEmpfangenClick();
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(GFunkt, 0);
        EXPECT_TRUE(main->bDateiGeladen);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].flags, 0x43);
    }
    {
        // Ja, then the save is cancelled: the read stops, as New and Load do, and the changes
        // stay in memory.
        ScriptedMessageBoxes boxes;
        boxes.expect(11707, 6);
        kvtest::ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("SaveDialogDaten"), [](QDialog& dialog) { dialog.reject(); });
        main->SpeedButtonEmpfangenClick();
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(GFunkt, 0);
        // The data still differs from the comparison copy, so the cancelled save neither stored
        // the changes nor dropped them.
        EXPECT_TRUE(main->AndersAlles());
    }
    {
        ScriptedMessageBoxes boxes;
        // 7 is Nein: the read goes ahead without a save, and only now is bDateiGeladen cleared.
        boxes.expect(11707, 7);
        main->SpeedButtonEmpfangenClick();
        EXPECT_TRUE(d->isVisible());
        EXPECT_FALSE(main->bDateiGeladen);
    }
}

namespace {

// The texts of the comparison window's lines, left and right, up to the last one filled.
std::vector<std::pair<QString, QString>> warnungZeilen()
{
    std::vector<std::pair<QString, QString>> lines;
    for (int i = 0; i < TFormWarnung::cLines; ++i) {
        // The first pair of labels carries no number; the second is LabelLinks1 and LabelRechts1,
        // and so on.
        const QString suffix = i == 0 ? QString() : QString::number(i);
        auto* left = FormWarnung->findChild<QLabel*>(QStringLiteral("LabelLinks") + suffix);
        auto* right = FormWarnung->findChild<QLabel*>(QStringLiteral("LabelRechts") + suffix);
        lines.emplace_back(left ? left->text() : QString(), right ? right->text() : QString());
    }
    // Only empty lines at the end are dropped. Empty ones in between stay, so an index into the
    // result is the line's position in the window, and the size is the position of the last filled
    // line plus one.
    while (!lines.empty() && lines.back().first.isEmpty() && lines.back().second.isEmpty())
        lines.pop_back();
    return lines;
}

} // namespace

TEST_F(PumpTest, ADifferingAssignmentIsShownAndTheSendStartsAgainOnlyWhenAccepted)
{
    TFormWarnung warnung;
    FormWarnung = &warnung;
    // Clears the global pointer on every way out, including a failed ASSERT. As it is declared
    // after warnung, it is destroyed first, so FormWarnung never points at a dead window.
    struct Reset {
        ~Reset() { FormWarnung = nullptr; }
    } reset;
    openControllerPort();
    AD.phasenzahl = 4;
    PutString10(QStringLiteral("K1"), SigGrpStamm[0].Bezeichnung);
    // Each entry is a group number counted from 1, with 0 for an unused output. ZuAn12 fills the
    // left column of the comparison and Zu12 the right one.
    for (int j = 0; j < 12; ++j) {
        ZuAn12[j] = 0;
        Zu12[j] = 0;
    }
    ZuAn12[0] = 1;
    // There are only 4 groups, so 9 names none and must be listed as "Nicht belegt".
    ZuAn12[1] = 9; // above the group count
    Zu12[0] = 2;
    Zu12[7] = 1;
    Zu12[11] = 4;

    // No difference flagged: the send starts again at once, without a question.
    AG12_UGL = RANG_UGL = 0;
    QPointer<TransferStandIn> first = openTransfer(true);
    // 7000 is the result that leads to the comparison of the assignments. With no difference
    // flagged, the old dialog is discarded and a new one opened in the same tick.
    tick(7000);
    destroyPending();
    EXPECT_TRUE(first.isNull()) << "the old dialog goes";
    ASSERT_NE(transfer, nullptr);
    EXPECT_TRUE(transfer->isVisible());

    // A KSL 12 master lists its 8 outputs; declined, nothing is sent.
    AGD.ATyp = ATypKSL12Master;
    STEU_TYP = 0;
    AG12_UGL = 1;
    {
        std::vector<std::pair<QString, QString>> shown;
        kvtest::ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("FormWarnung"), [&](QDialog&) {
            shown = warnungZeilen();
            FormWarnung->ButtonNeinClick();
        });
        tick(7000);
        EXPECT_EQ(transfer, nullptr);
        ASSERT_EQ(shown.size(), 15u);
        EXPECT_EQ(shown[0].first, LoadStr(11660));
        EXPECT_EQ(shown[2], std::make_pair(LoadStr(11661), LoadStr(11662)));
        EXPECT_EQ(shown[4].first, QStringLiteral("Steckplatz 1 / Ausgang 1 = Gruppe 01  (K1)        "));
        EXPECT_EQ(shown[4].second, QStringLiteral("Steckplatz 1 / Ausgang 1 = Gruppe 02              "));
        EXPECT_EQ(shown[5].first, QStringLiteral("Steckplatz 1 / Ausgang 2 = Nicht belegt"));
        EXPECT_EQ(shown[11].first, QStringLiteral("Steckplatz 4 / Ausgang 2 = Nicht belegt"));
        // Index 7 of Zu12 is the eighth output. With two outputs per slot, 7 / 2 + 1 gives slot 4
        // and 7 % 2 + 1 gives output 2; its line is 4 + 7 = 11.
        EXPECT_EQ(shown[11].second, QStringLiteral("Steckplatz 4 / Ausgang 2 = Gruppe 01  (K1)        "));
        EXPECT_EQ(shown[14].first, LoadStr(11668));
    }

    // Master and slave list 12, the slave's outputs counting slots 1 and 2 again; accepted,
    // the routed outputs are asked about next.
    AGD.ATyp = ATypKSL12MasterSlave;
    RANG_UGL = 1;
    // The assignment is accepted both times; only the answer about the routed outputs changes. 7
    // declines, so no dialog is left, and 6 accepts, so a new one is opened.
    for (int answer : {7, 6}) {
        SCOPED_TRACE(answer);
        std::vector<std::pair<QString, QString>> shown;
        kvtest::ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("FormWarnung"), [&](QDialog&) {
            shown = warnungZeilen();
            FormWarnung->ButtonJaClick();
        });
        ScriptedMessageBoxes boxes;
        boxes.expect(11669, answer);
        openTransfer(true);
        tick(7000);
        EXPECT_EQ(transfer != nullptr, answer == 6);
        ASSERT_EQ(shown.size(), 25u);
        EXPECT_EQ(shown[4].first, QStringLiteral("Master:"));
        // The first 25 characters are just the slot and output, so the group behind them is not
        // compared again here.
        EXPECT_EQ(shown[6].first.left(25), QStringLiteral("Steckplatz 1 / Ausgang 1 "));
        EXPECT_EQ(shown[16].first, QStringLiteral("Slave:"));
        EXPECT_EQ(shown[18].first, QStringLiteral("Steckplatz 1 / Ausgang 1 = Nicht belegt"));
        EXPECT_EQ(shown[21].second, QStringLiteral("Steckplatz 2 / Ausgang 2 = Gruppe 04              "));
        EXPECT_EQ(shown[24].first, LoadStr(11668));
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].flags, MbYesNo | MbIconWarning | MbDefButton2) << "sending overwrites the controller's data";
    }
    AGD.ATyp = 0;
    AG12_UGL = RANG_UGL = 0;
}

// No box opens inside a pass of the pump: each notice of a failed request, and the lost
// transfer's, is shown from the event loop once the pass has returned, with its text,
// caption and icon, in the order the pass asked for them.
TEST_F(PumpTest, TheNoticesOfAPassOpenOnlyOnceThePassHasReturned)
{
    openControllerPort();
    FormHooks::install(FormHooks::Hook::DiscardUeberw, [] { return true; });
    const struct {
        int erg;
        int text;
    } rows[] = {
        {1, 11623},    {5001, 11631}, {5101, 11632}, {5121, 11634}, {5131, 11635}, {5201, 11636},
        {5202, 11637}, {5261, 11638}, {5262, 11639}, {5263, 11657}, {5301, 11640}, {5601, 11644},
        {5602, 11644}, {5901, 11641},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.erg);
        UstNum = 2;
        // A lost link is tied to the transfer dialog, so this row needs one open in send mode; the
        // other rows are failed requests that do not.
        if (r.erg == 1)
            openTransfer(true);
        ScriptedMessageBoxes boxes;
        boxes.expect(r.text, Ok);
        // The steps of tick are written out here because the check for an empty list has to stand
        // between the pass and the event loop.
        sendResults = {r.erg};
        receiveResults = {0};
        main->IOTimer();
        EXPECT_TRUE(boxes.shown().empty()) << "nothing is open while the pass runs";
        kvtest::afterThePump();
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].caption, LoadStr(1004));
        EXPECT_EQ(boxes.shown()[0].flags, MbIconError);
        destroyPending();
    }

    // Two passes before the loop runs: their notices follow each other in that order.
    ScriptedMessageBoxes boxes;
    boxes.expect(11632, Ok).expect(11640, Ok);
    sendResults = {5101};
    receiveResults = {0};
    main->IOTimer();
    // The second pass starts while the notice of the first is still waiting, so a notice kept in a
    // single slot would be overwritten here.
    sendResults = {5301};
    receiveResults = {0};
    main->IOTimer();
    EXPECT_TRUE(boxes.shown().empty());
    kvtest::afterThePump();
    EXPECT_EQ(boxes.pending(), 0);
}
