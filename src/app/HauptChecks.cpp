// The intergreen checks of the main window that the status icons and the deferred checks use.

#include "app/Haupt.h"

#include "checks/IntergreenFaults.h"
#include "model/Database.h"

bool TFormHaupt::TesteZwischenEinschalt() { return SwitchOnIntergreenFault(); }

bool TFormHaupt::TesteZwischenAusschalt() { return SwitchOffIntergreenFault(); }

bool TFormHaupt::TesteZwischenStoerausschalt() { return FaultSwitchOffIntergreenFault(); }

bool TFormHaupt::TesteUebergangsprogramme() { return TransitionProgramFault(*pDatabase); }
