/*
 * Builds up and takes down the surroundings of each link test: an open port on a pseudo-terminal,
 * a byte port provider and host swapped in for the previous ones, and heap copies of the global
 * records that are written back afterwards. planType keeps the globals and the peer in step, and
 * reply relies on arrive, so a test goes on only once the bytes are in.
 */
#include "LinkFixture.h"

#include "common/AppGlobals.h"
#include "link/LinkState.h"
#include "link/Telegram.h"
#include "model/ControllerImage.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"

#include <QElapsedTimer>
#include <QTest>

#include <cstring>
#include <memory>

namespace kvtest {

namespace {

// The records are large; they are kept on the heap while a test changes them.
std::unique_ptr<AGD_TYP> g_agd;
std::unique_ptr<KSL48_TYPE> g_ksl48;

} // namespace

void LinkTest::SetUp()
{
    ASSERT_TRUE(pty.ok());
    g_agd = std::make_unique<AGD_TYP>(AGD);
    g_ksl48 = std::make_unique<KSL48_TYPE>(KSL48);
    std::memset(&KSL48, 0, sizeof KSL48);
    port.setDeviceName(pty.devicePath());
    port.setbaudRate(TRS232Port::br57600);
    port.Open();
    ASSERT_TRUE(port.active());
    m_previousPort = BytePorts::install([this] { return &bytePort; });
    m_previousHost = LinkHosts::install(&host);
    peer = std::make_unique<ControllerPeer>(pty, 2);
    SEQN_PC = 0;
    DSCount = 0;
    Ignore_UGL = 0;
    setSteuerungGelesen(false);
    std::memset(E_Name, 0, sizeof E_Name);
    planType(ATypKSL3900);
}

void LinkTest::TearDown()
{
    BytePorts::install(std::move(m_previousPort));
    LinkHosts::install(m_previousHost);
    AGD = *g_agd;
    KSL48 = *g_ksl48;
    UstNum = 2;
    PS_START = 255;
    S_Sch = 0;
    EmpfQ = false;
    Empfang.reset();
}

void LinkTest::planType(int typ, uint8_t psStart)
{
    AGD.ATyp = typ;
    PS_START = psStart;
    UstNum = Ist_VTR() ? 1 : 2;
    peer->setStation(uint8_t(UstNum));
    const bool ksl48 = typ == 3 || typ == 4 || typ == 5 || typ == 7;
    // Type 6 gets 0x40 whatever psStart is: planType(6, 9) hands the peer 0x40, planType(3, 9)
    // hands it 9.
    peer->setStartValue(typ == 6 ? 0x40 : ksl48 ? psStart : 0);
}

void LinkTest::arrive(int n)
{
    QElapsedTimer clock;
    clock.start();
    while (port.InputCount() < n && clock.elapsed() < 2000)
        QTest::qWait(2);
    ASSERT_GE(port.InputCount(), n);
}

void LinkTest::reply(const QByteArray& telegram)
{
    // Taken before sending, so bytes already waiting are not mistaken for the reply.
    const int before = port.InputCount();
    peer->send(telegram);
    arrive(before + int(ControllerPeer::wire(telegram).size()));
}

} // namespace kvtest
