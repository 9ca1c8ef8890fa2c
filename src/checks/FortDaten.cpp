#include "checks/FortDaten.h"

#include "checks/DataSetChecks.h"
#include "model/ControllerTypes.h"
#include "model/IntergreenQueries.h"
#include "checks/MonitoringChecks.h"
#include "model/GeneralData.h"
#include "model/SwitchPrograms.h"

namespace FortDaten {

bool teilDa(int i)
{
    switch (i) {
    case 0:
        return TestGrpBez();
    case 1:
        return TestZwi();
    case 2:
        return TestGrv();
    case 3:
        return TestEASAlle(EP_S) || TestEAPAlle(EP_P);
    case 4:
        return TestEASAlle(AP1_S) || TestEAPAlle(AP1_P);
    case 5:
        // Defaults of the monitoring count as missing only where the 48 family needs them
        // confirmed.
        return !(TestUeberDefault() && AD.SisiNotcheck == 0 && Ist_KSL48A());
    }
    return true;
}

} // namespace FortDaten
