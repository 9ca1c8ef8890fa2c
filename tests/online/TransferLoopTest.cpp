// The data set transfer on the real event loop: the main window's own 10 ms pump, the transfer
// dialog's own 100 ms reply clock and a controller peer on a pseudo-terminal that answers from
// the same loop, at once or at the pace of a 9600 baud line, or that hangs up or stops
// taking bytes in the middle of the transfer. The test only waits.

#include "support/ControllerPeer.h"
#include "support/PseudoTerminal.h"
#include "support/ReadController.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/TransferController.h"
#include "TransferFixture.h"

#include "app/Haupt.h"
#include "common/AppGlobals.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FMessageBox.h"
#include "link/EmpfDaten.h"
#include "link/LinkState.h"
#include "link/RS232Port.h"
#include "common/SettingsKeys.h"
#include "link/SendeDaten.h"
#include "link/Telegram.h"
#include "model/ControllerImage.h"
#include "model/ControllerTypes.h"
#include "model/DataSet.h"
#include "model/GeneralData.h"
#include "model/SignalPrograms.h"
#include "online/Senden.h"
#include "text/Texts.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

namespace EO = EditorOpeners;

namespace {

// The controller on the peer's end, served by the event loop whenever the program's bytes
// arrive. What it does at the n-th telegram it takes is up to the test.
class LoopPeer {
public:
    enum class Ende { keines, auflegen, anhalten };

    LoopPeer(kvtest::PseudoTerminal& line, uint8_t station) : m_line(line), peer(line, station)
    {
        m_leser = std::make_unique<QSocketNotifier>(line.peerDescriptor(), QSocketNotifier::Read);
        QObject::connect(m_leser.get(), &QSocketNotifier::activated, [this] { lies(); });
    }

    // Answers: what the controller sends back for a telegram; empty for none.
    std::function<QByteArray(const QByteArray&)> antwort;
    // 0: at once; else each answer waits for the line time of the telegram and the answer.
    int baud = 0;
    Ende ende = Ende::keines;
    int endeBei = 0;

    int telegramme = 0;
    // Runs from the moment the peer hung up or stopped.
    QElapsedTimer seitEnde;

private:
    void lies()
    {
        for (QByteArray t = peer.takenNow(); !t.isEmpty(); t = peer.takenNow()) {
            ++telegramme;
            if (ende != Ende::keines && telegramme == endeBei) {
                seitEnde.start();
                m_leser->setEnabled(false);
                if (ende == Ende::auflegen)
                    m_line.hangUp();
                else
                    m_line.holdLine();
                return;
            }
            const QByteArray a = antwort(t);
            if (a.isEmpty())
                continue;
            if (baud == 0) {
                peer.send(a);
                continue;
            }
            // Start, eight data bits, parity and two stop bits.
            const qint64 bytes = kvtest::ControllerPeer::wire(t).size() + kvtest::ControllerPeer::wire(a).size();
            QTimer::singleShot(int(bytes * 12 * 1000 / baud), Qt::PreciseTimer, m_leser.get(),
                               [this, a] { peer.send(a); });
        }
    }

    kvtest::PseudoTerminal& m_line;
    std::unique_ptr<QSocketNotifier> m_leser;

public:
    kvtest::ControllerPeer peer;
};

class TransferLoopTest : public kvtest::TransferTest {
protected:
    void SetUp() override
    {
        kvtest::TransferTest::SetUp();
        // Each pass of the pump: did a wait run out of time?
        QObject::connect(main->IO, &QTimer::timeout, [this] { zeitablauf += FZ > 0 ? 1 : 0; });
    }
    void TearDown() override
    {
        kvtest::TransferTest::TearDown();
        peer.reset();
        line.reset();
    }

    // A type-0 controller on the line; the data set is a new one.
    void plane()
    {
        main->IO->stop();
        main->LinkPorts.controller().Close();
        peer.reset();
        line = std::make_unique<kvtest::PseudoTerminal>();
        ASSERT_TRUE(line->ok());
        AGD.ATyp = ATypKSL3900;
        AGD.KSLVersion = 0;
        main->SetData();
        const AGD_TYP agd = AGD;
        DefAlles();
        AGD = agd;
        PS_START = 0;
        UstNum = 2;
        zeitablauf = 0;
        peer = std::make_unique<LoopPeer>(*line, 2);
        main->LinkPorts.controller().setDeviceName(line->devicePath());
        main->LinkPorts.controller().Open();
        ASSERT_TRUE(main->LinkPorts.controller().active());
    }

    void sendeAn()
    {
        sender = std::make_unique<kvtest::TransferController>(peer->peer, 2);
        sender->typCode = 46 + ATypKSL3900;
        peer->antwort = [this](const QByteArray& t) { return sender->answer(t); };
    }

    void liesVon()
    {
        // The controller's data set is made from the image, which the read then refills.
        ALLDAT.phasenzahl = 24;
        ALLDAT.festzeit = 1;
        ALLDAT.ProgDa[0] = 1;
        PROG[0].umlaufzeit = 70;
        leser = std::make_unique<kvtest::ReadController>(peer->peer);
        leser->records = kvtest::ReadController::type0DataSet("5.04", "PLAN0001", uint8_t(46 + ATypKSL3900));
        peer->antwort = [this](const QByteArray& t) { return leser->answer(t); };
    }

    // Opens the transfer dialog and starts it, the main window's pump running.
    TFormSenden* starte(bool senden)
    {
        auto* d = dynamic_cast<TFormSenden*>(EO::window(EO::FSend));
        EXPECT_NE(d, nullptr);
        if (!d)
            return nullptr;
        d->SetSE(senden);
        d->SetFirst();
        d->SetModified(false);
        d->show();
        d->findChild<QLineEdit*>(QStringLiteral("EditCode"))->setText(QStringLiteral("ABCDEF"));
        vorher = kvtest::wholeDataSet();
        main->IO->start();
        d->ButtonStartClick();
        EXPECT_EQ(senden ? S_Sch : E_Sch, 10);
        return d;
    }

    // A transfer whose peer ends the way given when it takes telegram `bei`.
    void endetBei(bool senden, LoopPeer::Ende ende, int bei)
    {
        plane();
        if (senden)
            sendeAn();
        else
            liesVon();
        peer->ende = ende;
        peer->endeBei = bei;
    }

    // A KSL 48 whose every output is routed otherwise than the plan's; `datensaetze` counts
    // the records the program sends (its short acknowledgements are no part of the data).
    void planeAndereRangierung(int& datensaetze)
    {
    plane();
    AGD.ATyp = ATypKSL48;
    AGD.KSLVersion = 1;
    main->SetData();
    const AGD_TYP agd = AGD;
    DefAlles();
    AGD = agd;
    // The check bytes start from the value the controller is known to use.
    PS_START = 0;
    sendeAn();
    sender->typCode = 46 + ATypKSL48;
    sender->version = QByteArray(S_V48 + 4, 4);
    // Every output of the controller's routing is another than the plan's.
    sender->rangierung = QByteArray(96, '\x25');
    // The records the program sends: its short acknowledgements are no part of the data.
    peer->antwort = [this, &datensaetze](const QByteArray& t) {
        if (kvtest::TransferController::recordOf(t) >= 0)
            ++datensaetze;
        // The 48 family's state before the records: not in all red, ready.
        const int satz = kvtest::TransferController::recordOf(t);
        if (satz == 252 || satz == 254)
            return peer->peer.record(uint8_t(satz), QByteArray(60, '\0'));
        return sender->answer(t);
    };
    // A new send compares the routing again.
    Ignore_UGL = 0;
    DS123Da = false;
    }

    static bool fertig() { return S_Sch == 0 && E_Sch == 0 && !EmpfQ && !EmpfD; }

    std::unique_ptr<kvtest::PseudoTerminal> line;
    std::unique_ptr<LoopPeer> peer;
    std::unique_ptr<kvtest::TransferController> sender;
    std::unique_ptr<kvtest::ReadController> leser;
    QByteArray vorher;
    int zeitablauf = 0;
};

// Where a peer that ends early ends: in a send, and in a read.
const struct {
    const char* name;
    bool senden;
    int bei;
} kEndeFaelle[] = {{"send, telegram 20", true, 20}, {"read, telegram 30", false, 30}};

} // namespace

TEST_F(TransferLoopTest, AFullSendAndAFullReadAgainstAnInstantPeerNeverWaitOutATimeOut)
{
    plane();
    sendeAn();
    starte(true);
    ASSERT_TRUE(QTest::qWaitFor(fertig, 60000));
    EXPECT_EQ(DSCount, 335) << "every record acknowledged";
    EXPECT_EQ(DfueErg, 0);
    EXPECT_EQ(zeitablauf, 0) << "no reply was lost";
    EXPECT_EQ(kvtest::wholeDataSet(), vorher) << "a send leaves the data set alone";
    main->IO->stop();

    liesVon();
    TFormSenden* d = starte(false);
    ASSERT_TRUE(QTest::qWaitFor(fertig, 60000));
    EXPECT_EQ(DSCount, 233) << "every record read";
    EXPECT_EQ(DfueErg, 0);
    EXPECT_EQ(zeitablauf, 0) << "no record was lost";
    auto* ok = d->findChild<QPushButton*>(QStringLiteral("ButtonOk"));
    ASSERT_TRUE(QTest::qWaitFor([ok] { return ok->isEnabled(); }, 5000));
    d->ButtonOkClick();
    EXPECT_EQ(AD.phasenzahl, 24);
    EXPECT_EQ(PD[0].umlaufzeit, 70) << "the controller's data set is the data set";
}

TEST_F(TransferLoopTest, ASendAtThePaceOfA9600BaudLineNeverWaitsOutATimeOut)
{
    plane();
    sendeAn();
    peer->baud = 9600;
    starte(true);
    ASSERT_TRUE(QTest::qWaitFor(fertig, 120000));
    EXPECT_EQ(DSCount, 335);
    EXPECT_EQ(DfueErg, 0);
    EXPECT_EQ(zeitablauf, 0);
}

// The line's carrier drops: the transfer ends at once with the link's message, the dialog
// goes, the data set is as it was, and the commands are free again.
TEST_F(TransferLoopTest, APeerThatHangsUpEndsTheTransferAtOnce)
{
    for (const auto& f : kEndeFaelle) {
        SCOPED_TRACE(f.name);
        endetBei(f.senden, LoopPeer::Ende::auflegen, f.bei);
        kvtest::ScriptedMessageBoxes boxes;
        boxes.expectContaining(LoadStr(11623), 1);
        starte(f.senden);
        EXPECT_TRUE(QTest::qWaitFor([&] { return boxes.pending() == 0; }, 10000)) << "the lost link is reported";
        ASSERT_TRUE(peer->seitEnde.isValid()) << "the peer hung up";
        // At once: no pass of the reply clock ran out, so the lost line ended it. (A bound on
        // the wall time since the hang-up would only measure how busy the machine is.)
        EXPECT_EQ(zeitablauf, 0) << "ended by the lost line, not by the reply clock";
        EXPECT_TRUE(fertig());
        EXPECT_FALSE(main->LinkPorts.controller().active());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(EO::isOpen(EO::FSend)) << "the transfer dialog is gone";
        main->SetECStatus();
        EXPECT_FALSE(IOAktiv) << "the commands are free";
        EXPECT_EQ(kvtest::wholeDataSet(), vorher) << "the data set is as it was";
    }
}

// The controller stops taking bytes: the telegram cannot leave, the step ends with the link's
// message once the reply time is up, and the window goes on running meanwhile.
TEST_F(TransferLoopTest, APeerThatStopsReadingEndsTheTransferWithoutHoldingTheWindow)
{
    for (const auto& f : kEndeFaelle) {
        SCOPED_TRACE(f.name);
        endetBei(f.senden, LoopPeer::Ende::anhalten, f.bei);
        kvtest::ScriptedMessageBoxes boxes;
        boxes.expectContaining(LoadStr(11623), 1);
        QElapsedTimer uhr;
        qint64 letzter = 0;
        qint64 groessteLuecke = 0;
        QTimer takt;
        QObject::connect(&takt, &QTimer::timeout, [&] {
            groessteLuecke = std::max(groessteLuecke, uhr.elapsed() - letzter);
            letzter = uhr.elapsed();
        });
        starte(f.senden);
        uhr.start();
        takt.start(10);
        EXPECT_TRUE(QTest::qWaitFor([&] { return boxes.pending() == 0; }, 20000)) << "the link's error is shown";
        takt.stop();
        // A write that waits for its bytes holds the window for its whole 2 s wait; the bound
        // stays below that and well above what a busy machine delays a 10 ms tick.
        EXPECT_LT(groessteLuecke, 1900) << "the test's timer kept ticking";
        EXPECT_TRUE(fertig());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(EO::isOpen(EO::FSend));
        EXPECT_EQ(kvtest::wholeDataSet(), vorher) << "the data set is as it was";
        EXPECT_EQ(main->LinkPorts.controller().BytesToWrite(), 0) << "nothing left to go out later";
    }
}

// A transfer started while the line is not open ends at once with the link's message; it
// does not wait for a controller that cannot answer.
TEST_F(TransferLoopTest, ATransferOnALineThatIsNotOpenEndsAtOnce)
{
    for (bool senden : {true, false}) {
        SCOPED_TRACE(senden ? "send" : "read");
        plane();
        if (senden)
            sendeAn();
        else
            liesVon();
        main->LinkPorts.controller().Close();
        kvtest::ScriptedMessageBoxes boxes;
        boxes.expectText(LoadStr(11623), 1);
        starte(senden);
        EXPECT_TRUE(QTest::qWaitFor([&] { return boxes.pending() == 0; }, 5000)) << "the transfer ends";
        EXPECT_TRUE(fertig());
        EXPECT_EQ(peer->telegramme, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(EO::isOpen(EO::FSend));
        EXPECT_EQ(kvtest::wholeDataSet(), vorher);
    }
}

// The line is lost in the middle of a send: the box keeps the link's text and, once the
// controller has taken data records, says that its data set may be incomplete and must be
// sent again. The commands are free afterwards.
TEST_F(TransferLoopTest, ASendCutAfterTheFirstDataRecordSaysTheControllerMayHoldPartOfIt)
{
    const struct {
        const char* name;
        int bei;
        QString text;
    } faelle[] = {
        // The line goes with the third telegram, before any data record was answered; and
        // with the 209th, after the answers to 205 records.
        {"before the first record was taken", 3, LoadStr(11623)},
        {"after record 205", 209,
         LoadStr(11623)
             + QStringLiteral("\r\n\r\nDie Übertragung wurde nach Datensatz 205 von 335 unterbrochen.\r\n"
                              "Die Daten in der Steuerung können unvollständig sein,\r\n"
                              "bitte die Daten erneut senden !")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        endetBei(true, LoopPeer::Ende::auflegen, f.bei);
        kvtest::ScriptedMessageBoxes boxes;
        boxes.expectText(f.text, 1);
        starte(true);
        EXPECT_TRUE(QTest::qWaitFor([&] { return boxes.pending() == 0; }, 20000)) << "the lost line is reported";
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].caption, LoadStr(1004));
        EXPECT_TRUE(fertig());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(EO::isOpen(EO::FSend)) << "the transfer dialog is gone";
        main->SetECStatus();
        EXPECT_FALSE(IOAktiv) << "the commands are free";
        EXPECT_EQ(kvtest::wholeDataSet(), vorher) << "a send leaves the data set alone";
    }
}

// The line goes while nothing uses it: no box comes up unasked; the choice stays, as the
// list shows and the settings keep it, the commands that need the line go, and the status
// bar says what happened. Plugged back under the same name, the line opens again by itself,
// and the technician chooses nothing.
TEST_F(TransferLoopTest, ALineLostWhileIdleKeepsItsPortAndOpensAgainWhenItIsBack)
{
    plane();
    // The user chose the adapter's port in the list: a name that stays when the adapter is
    // plugged back, as a device link names it.
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString port = ordner.filePath(QStringLiteral("ttyKV0"));
    ASSERT_TRUE(QFile::link(line->devicePath(), port));
    main->LinkPorts.controller().Close();
    const TRS232Port::Enumerator previous = TRS232Port::setEnumerator([port] { return QStringList{port}; });
    const auto restore = qScopeGuard([&previous] { TRS232Port::setEnumerator(previous); });
    main->SetItemsCOM();
    main->ComboBoxCOMSteu->setCurrentIndex(main->ComboBoxCOMSteu->findText(port));
    main->ComboBoxCOMSteuChange();
    ASSERT_TRUE(main->LinkPorts.controller().active());
    ASSERT_EQ(ComSteu, port);
    EXPECT_FALSE(NoComSteu);

    // The tick runs nothing here but the status bar.
    CheckAlles = CheckPhasenplan = CheckProgEin = CheckProgAus1 = false;
    main->FrageNachFahrzeuglaenge = false;
    kvtest::ScriptedMessageBoxes none;
    main->IO->start();
    line->hangUp();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !main->LinkPorts.controller().active(); }, 10000));
    main->mS250Timer();
    EXPECT_TRUE(main->StatusBarPanels[2]->text().contains(QStringLiteral("Verbindung zur Steuerung unterbrochen (")
                                                          + port + u')'))
        << main->StatusBarPanels[2]->text().toStdString();
    EXPECT_EQ(DfueErg, 1);
    EXPECT_TRUE(fertig());
    EXPECT_EQ(ComSteu, port);
    EXPECT_EQ(main->ComboBoxCOMSteu->currentText(), port);
    EXPECT_TRUE(NoComSteu) << "the commands that need the line go";
    QSettings stored(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("x107a"), QStringLiteral("kept"));
    main->WriteEinstell(&stored);
    EXPECT_EQ(stored.value(SettingsKeys::SectionMainStrings + QStringLiteral("/COM_STEU")).toString(), port);
    stored.clear();
    // Not back yet: the look at the port list tries quietly.
    main->PortListCheck();
    EXPECT_FALSE(main->LinkPorts.controller().active());
    EXPECT_TRUE(NoComSteu);

    // The adapter is plugged back under its name.
    peer.reset();
    line = std::make_unique<kvtest::PseudoTerminal>();
    ASSERT_TRUE(QFile::remove(port));
    ASSERT_TRUE(QFile::link(line->devicePath(), port));
    main->PortListCheck();
    ASSERT_TRUE(main->LinkPorts.controller().active());
    EXPECT_FALSE(NoComSteu);
    EXPECT_EQ(ComSteu, port);
    main->mS250Timer();
    EXPECT_FALSE(main->StatusBarPanels[2]->text().contains(QStringLiteral("unterbrochen")));
}

// The controller routes its outputs otherwise than the data set to be sent: the question
// whether to send all the same opens from the event loop, not inside the pump, so the line
// goes on being served while it is open, and nothing is sent before the answer. Nein sends
// nothing; Ja offers the transfer again, and its Start sends the data set.
TEST_F(TransferLoopTest, TheQuestionOfADifferingRoutingWaitsForItsAnswerWhileTheLineIsServed)
{
    for (const int answer : {MsgBoxAnswer::Nein, MsgBoxAnswer::Ja}) {
        SCOPED_TRACE(answer == MsgBoxAnswer::Ja ? "Ja" : "Nein");
        int datensaetze = 0;
        planeAndereRangierung(datensaetze);

        kvtest::ScriptedMessageBoxes boxes;
        boxes.expect(11669, answer);
        int gesendetVorDerAntwort = -1;
        bool bedient = false;
        boxes.setInspector([&](TMsgBox& box) {
            EXPECT_EQ(box.windowTitle(), LoadStr(1003));
            EXPECT_EQ(box.flags(), MbYesNo | MbIconWarning | MbDefButton2);
            const int vorher = datensaetze;
            // The controller reports its state unasked while the question is open: the pump
            // takes it in.
            peer->peer.send(peer->peer.record(123, QByteArray(108, '\0')));
            bedient = QTest::qWaitFor([] { return DS123Da; }, 10000);
            QTest::qWait(50);
            gesendetVorDerAntwort = datensaetze - vorher;
        });
        starte(true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.pending() == 0; }, 20000)) << "the question was asked";
        EXPECT_TRUE(bedient) << "the line was served while the question was open";
        EXPECT_EQ(gesendetVorDerAntwort, 0) << "nothing was sent before the answer";
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const int nachDerAntwort = datensaetze;
        if (answer == MsgBoxAnswer::Nein) {
            QTest::qWait(200);
            EXPECT_EQ(datensaetze, nachDerAntwort) << "Nein sends nothing";
            EXPECT_FALSE(EO::isOpen(EO::FSend));
            EXPECT_EQ(DSCount, 0);
            continue;
        }
        auto* d = dynamic_cast<TFormSenden*>(EO::existingWindow(EO::FSend));
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([d] { return d->isVisible(); }, 5000)) << "Ja offers the transfer again";
        EXPECT_EQ(datensaetze, nachDerAntwort) << "the transfer waits for its Start";
        // "Code" asks for the code, then Start sends.
        d->ButtonStartClick();
        d->findChild<QLineEdit*>(QStringLiteral("EditCode"))->setText(QStringLiteral("ABCDEF"));
        d->ButtonStartClick();
        EXPECT_EQ(S_Sch, 10);
        // The controller's state is polled between the records, so the machine rests now and then.
        EXPECT_TRUE(QTest::qWaitFor([] { return DSCount >= DSZahl(true); }, 60000)) << "the data set was sent";
        EXPECT_TRUE(QTest::qWaitFor(fertig, 10000));
        EXPECT_EQ(DfueErg, 0);
    }
}

// A notice of the program is open when the controller's routing turns out to differ: the
// question is not answered for the user by the open box but waits for it, and follows it
// once it is answered; until then nothing is sent, and the answer Ja offers the transfer
// again.
TEST_F(TransferLoopTest, TheQuestionOfADifferingRoutingWaitsForABoxThatIsOpen)
{
    int datensaetze = 0;
    planeAndereRangierung(datensaetze);
    const QString hinweis = QStringLiteral("Ein Hinweis, der noch offen ist");
    kvtest::ScriptedMessageBoxes boxes;
    boxes.expectText(hinweis, MsgBoxAnswer::Ok);
    boxes.expect(11669, MsgBoxAnswer::Ja);
    bool dialogWeg = false;
    int offenWaehrendHinweis = -1;
    int gesendetWaehrendHinweis = -1;
    boxes.setInspector([&](TMsgBox& box) {
        if (box.flags() != MbOk)
            return;
        // The send runs while the notice stands, up to the controller's differing routing.
        dialogWeg = QTest::qWaitFor([] { return !EO::isOpen(EO::FSend); }, 20000);
        const int vorher = datensaetze;
        QTest::qWait(300);
        offenWaehrendHinweis = boxes.pending();
        gesendetWaehrendHinweis = datensaetze - vorher;
    });
    starte(true);
    TMsgBox::ShowMessageBoxLater(hinweis, LoadStr(1002), MbOk);
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.pending() == 0; }, 20000)) << "the question was asked after the notice";
    EXPECT_TRUE(dialogWeg);
    EXPECT_EQ(offenWaehrendHinweis, 1) << "the question after the notice was still to come";
    EXPECT_EQ(gesendetWaehrendHinweis, 0) << "nothing was sent before the answer";
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[1].flags, MbYesNo | MbIconWarning | MbDefButton2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* d = dynamic_cast<TFormSenden*>(EO::existingWindow(EO::FSend));
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([d] { return d->isVisible(); }, 5000)) << "Ja offers the transfer again";
}
