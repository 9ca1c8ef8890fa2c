/*
 * Registers the test host and its site plan for the host's lifetime, counts progress steps and
 * seeds one transition.
 */
#include "TestDataSetHost.h"

#include "model/SwitchPrograms.h"

namespace kvtest {

TestDataSetHost::TestDataSetHost()
{
    setDataSetHost(this);
    setSitePlanServices(&sitePlan);
}

TestDataSetHost::~TestDataSetHost()
{
    setSitePlanServices(nullptr);
    setDataSetHost(nullptr);
}

void TestDataSetHost::ShowLoadSaveProgressStep()
{
    // Counting comes first, so onStep receives 1 on the first step.
    ++stepsReceived;
    progress.ShowLoadSaveProgressStep();
    if (onStep)
        onStep(stepsReceived);
}

} // namespace kvtest

void kvtest::TestDataSetHost::uebergang12(const EAP_TYP& T)
{
    ZuordnungUebergangsProgData z;
    z[0].Von = 1;
    z[0].Nach = 2;
    z[0].Gsp = 1;
    z[0].Uebergangsprogramm = 1;
    db.SaveData(&z);
    UebergangsprogrammeData u;
    // Index 0 holds transition program 1.
    u[0] = T;
    db.SaveData(&u);
}
