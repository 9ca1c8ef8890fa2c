// Checks of the data set the main window makes before it sends or after it changed the
// groups: whether only standard data are used, and the notice for the VTR radio type.

#include "app/Haupt.h"

#include "common/AppGlobals.h"
#include "common/ControllerTypes.h"
#include "common/DataSetTests.h"
#include "common/FMessageBox.h"
#include "common/ProgramDataTests.h"
#include "model/GeneralData.h"

bool TFormHaupt::Standard8()
{
    if (TestMWAlle(false) || TestDVBAlle(false) || TestMEL_VORAlle(false) || TestANF_LOEAlle(false)
        || TestAllVorAlle(false) || TestPhaAutAlle(false) || TestGRMAXAlle(false))
        return false;
    if (UstNum == 2)
        return !TestPWDAlle(false);
    return !TestPWVTR_DAT();
}

void TFormHaupt::HinweisVTR8800FunkVersion7()
{
    if (AGD.ATyp == ATypVTRFunk && AGD.VTRVersion == 2)
        TMsgBox::ShowMessageBox(11920, 1002, 0x40);
}
