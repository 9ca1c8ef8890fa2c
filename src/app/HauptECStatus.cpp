// The refresh of the main window's enable states. The states computed from the open windows,
// the running transfers and the data set come with their own part; until then the refresh
// disables what has nothing registered to open.

#include "app/Haupt.h"

void TFormHaupt::SetECStatus()
{
    SetOpenerStates();
}
