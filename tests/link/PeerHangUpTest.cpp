// The whole path of a wait on a real line: the main window's pump runs a step machine that
// sends a query and waits on the transfer dialog's reply clock, which never runs out; the
// controller hangs up during the wait. The wait ends at once as a lost link (result 1),
// once, and nothing keeps running.

#include "support/ControllerPeer.h"
#include "support/PseudoTerminal.h"
#include "support/ScriptedMessageBoxes.h"

#include "app/Haupt.h"
#include "common/AppGlobals.h"
#include "dialogs/EditorOpeners.h"
#include "common/Settings.h"
#include "text/Texts.h"
#include "link/CommandRecords.h"
#include "link/LinkState.h"
#include "app/LinkWindowHost.h"
#include "link/Replies.h"
#include "link/StepMachines.h"
#include "model/GeneralData.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace EO = EditorOpeners;

namespace {

// The transfer dialog as far as the wait needs it: a reply clock the test holds still.
class TransferClock : public QWidget, public EO::ILinkTransfer {
public:
    void ZeitStart() override { ++starts; }
    int Tag() const override { return 0; }
    void NextDS() override {}
    void TestAllrot() override {}
    void WarteAllrot() override {}
    void WarteBereit() override {}
    void SE_End_Typ() override {}
    void SE_End_VA() override {}
    QByteArray GetCode() override { return {}; }
    int starts = 0;
};

TransferClock* g_transfer = nullptr;

class PeerHangUpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Texts::replace({});
        TSettings::saveAndDeleteInstance();
        main = std::make_unique<TFormHaupt>(nullptr, QStringList{QStringLiteral("Korvalinde100")});
        EO::addFormMadeOnFirstUse(EO::FSend, g_transfer, [] { return new TransferClock; });
        StepMachines::install({[this] { return queryStep(); }, [] { return 0; }, [] {}});
        AGD.ATyp = 0;
        UstNum = 2;
    }
    void TearDown() override
    {
        StepMachines::install({});
        EO::remove(EO::FSend);
        delete g_transfer;
        g_transfer = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        main.reset();
        S_Sch = 0;
        EmpfQ = false;
        TSettings::saveAndDeleteInstance();
    }

    // A request of the test's own number: the query, then the wait, one pass per tick.
    int queryStep()
    {
        if (S_Sch != 77)
            return 0;
        ++steps;
        if (!EmpfQ) {
            SendDS254();
            WantQuitt();
            return S_Sch;
        }
        if (!EmpfQuittTele())
            return S_Sch;
        S_Sch = 0;
        return DfueErg == 1 ? 1 : 0;
    }

    std::unique_ptr<TFormHaupt> main;
    kvtest::PseudoTerminal line;
    int steps = 0;
};

} // namespace

TEST_F(PeerHangUpTest, AControllerThatHangsUpDuringAWaitEndsItAsALostLinkOnce)
{
    ASSERT_TRUE(line.ok());
    kvtest::ControllerPeer peer(line, 2);
    main->LinkPorts.controller().setDeviceName(line.devicePath());
    main->LinkPorts.controller().Open();
    ASSERT_TRUE(main->LinkPorts.controller().active());

    // The main window's own 10 ms pump runs the request; the test only waits.
    main->IO->start();
    S_Sch = 77;
    QByteArray query;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(query = peer.takenNow()).isEmpty(); }, 5000));
    EXPECT_TRUE(peer.checked(query));
    ASSERT_NE(g_transfer, nullptr) << "the wait made the transfer dialog for its clock";
    EXPECT_EQ(g_transfer->starts, 1);
    const int waiting = steps;
    ASSERT_TRUE(QTest::qWaitFor([&] { return steps >= waiting + 3; }, 5000));
    EXPECT_TRUE(EmpfQ) << "a silent controller within the time keeps the wait going";

    kvtest::ScriptedMessageBoxes boxes;
    boxes.expect(11623, 1);
    peer.hangUp();
    EXPECT_TRUE(QTest::qWaitFor([&] { return boxes.pending() == 0; }, 5000)) << "the lost link was reported";
    EXPECT_FALSE(main->LinkPorts.controller().active());
    EXPECT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(S_Sch, 0) << "no request left running";
    EXPECT_FALSE(EmpfQ) << "no wait left running";
    EXPECT_EQ(DfueErg, 1);

    const int before = steps;
    QTest::qWait(100);
    EXPECT_EQ(steps, before) << "nothing runs on after the end";
    EXPECT_EQ(boxes.shown().size(), 1u);
    main->IO->stop();
}
