/*
 * Builds and drives the setup the online window tests run in: a main window whose controller line
 * ends at a test peer. SetUp creates the windows and installs the step machines, plane then opens
 * the line and swaps in the test's link host, and pass and tick move telegrams between pump and
 * controller. plane has to run before pass, tick or stumm, because it creates the peer and
 * controller they dereference. The link's state lives in program globals, so TearDown resets them
 * for the next test.
 */
#include "OnlineLinkFixture.h"

#include "support/ScriptedMessageBoxes.h"
#include "support/ShippedCodes.h"

#include "app/Haupt.h"
#include "common/AccessCodes.h"
#include "common/AppGlobals.h"
#include "common/Settings.h"
#include "coordination/FunkuhrIP.h"
#include "dialogs/FKey.h"
#include "link/EmpfDaten.h"
#include "link/LinkState.h"
#include "link/OnlineTelegrams.h"
#include "link/SendeDaten.h"
#include "link/StepMachines.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "online/Ausgang.h"
#include "online/SimuUhrzeit.h"
#include "online/Tools.h"
#include "online/Uhrzeit.h"
#include "online/VersLeist.h"
#include "text/Texts.h"

#include <QCoreApplication>

namespace kvtest {

namespace {
StepMachines::Machines g_previousMachines;
}

OnlineLinkTest::OnlineLinkTest() = default;
OnlineLinkTest::~OnlineLinkTest() = default;

void OnlineLinkTest::SetUp()
{
    Texts::replace({});
    TSettings::saveAndDeleteInstance();
    main = std::make_unique<TFormHaupt>(nullptr, QStringList{QStringLiteral("Korvalinde100")});
    g_previousMachines = StepMachines::install({&SendeDaten, &EmpfDaten, &EmpfDatenAllgemein});
    m_funkuhrIP = std::make_unique<TFormFunkuhrIP>();
    FormFunkuhrIP = m_funkuhrIP.get();
    m_key = std::make_unique<TFormKey>();
    FormKey = m_key.get();
    AccessCodes::setFileName(shippedCodesFile());
    registerFormAusgang();
    registerFormUhrzeit();
    registerFormSimuUhrzeit();
    registerFormVersLeist();
    registerFormTools();
}

void OnlineLinkTest::TearDown()
{
    unregisterFormAusgang();
    unregisterFormUhrzeit();
    unregisterFormSimuUhrzeit();
    unregisterFormVersLeist();
    unregisterFormTools();
    // Windows queued with deleteLater go now, while main and the installed link host still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (m_installed)
        LinkHosts::install(m_previousHost);
    StepMachines::install(std::move(g_previousMachines));
    FormKey = nullptr;
    m_key.reset();
    FormFunkuhrIP = nullptr;
    m_funkuhrIP.reset();
    main.reset();
    AccessCodes::setFileName({});
    S_Sch = 0;
    E_Sch = 0;
    EmpfQ = false;
    DfueErg = 0;
    DS1Da = DS121Da = false;
    Testbetrieb = Weiter = false;
    VersNr = 0;
    PS_START = 255;
    AGD.KSLVersion = 0;
    TSettings::saveAndDeleteInstance();
}

void OnlineLinkTest::plane(int typ, int version)
{
    AGD.ATyp = typ;
    AGD.KSLVersion = uint8_t(version);
    main->SetData();
    PS_START = 0;
    UstNum = Ist_VTR() ? 1 : 2;
    peer = std::make_unique<ControllerPeer>(line, uint8_t(UstNum), 0);
    controller = std::make_unique<OnlineController>(*peer);
    // The type is reported offset by 46, so a planned type 2 goes out as 48.
    controller->status[53] = uint8_t(46 + typ);
    controller->typCode = uint8_t(46 + typ);
    // The connected controller is the planned one until a reply says otherwise.
    STEU_TYP = int8_t(typ);
    ASSERT_TRUE(line.ok());
    main->LinkPorts.controller().setDeviceName(line.devicePath());
    main->LinkPorts.controller().Open();
    ASSERT_TRUE(main->LinkPorts.controller().active());
    // A second plane must not install again: the host handed back would be this fixture's own, and
    // the program's would be lost.
    if (!m_installed)
        m_previousHost = LinkHosts::install(&host);
    m_installed = true;
}

void OnlineLinkTest::pass()
{
    main->IOTimer();
    kvtest::afterThePump();
    for (QByteArray t = peer->takenNow(); !t.isEmpty(); t = peer->takenNow()) {
        const QByteArray a = controller->answer(t);
        if (!a.isEmpty())
            peer->sendInto(main->LinkPorts.controller(), a);
    }
}

void OnlineLinkTest::tick(int n)
{
    // The passes come first so that a reply is in before the windows look for it; tick(3) makes 30
    // passes and 3 window ticks.
    for (int i = 0; i < n; ++i) {
        for (int p = 0; p < 10; ++p)
            pass();
        ticks.tick();
    }
}

void OnlineLinkTest::stumm()
{
    // A silent controller alone would leave the link waiting, since the test's reply clock stands
    // at 0.
    controller->stumm = true;
    host.stumm = true;
}

} // namespace kvtest
