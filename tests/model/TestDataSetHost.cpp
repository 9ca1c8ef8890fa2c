#include "TestDataSetHost.h"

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
    ++stepsReceived;
    progress.ShowLoadSaveProgressStep();
    if (onStep)
        onStep(stepsReceived);
}

} // namespace kvtest
