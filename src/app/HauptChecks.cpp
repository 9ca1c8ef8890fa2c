// The intergreen checks of the main window that the status icons use. A check that cannot be
// made counts as a fault here: nothing reports intergreens as kept that nobody tested.

#include "app/Haupt.h"

#include "checks/IntergreenFaults.h"
#include "model/Database.h"

bool TFormHaupt::TesteZwischenEinschalt() { return SwitchOnIntergreenFault().value_or(true); }

bool TFormHaupt::TesteZwischenAusschalt() { return SwitchOffIntergreenFault().value_or(true); }

bool TFormHaupt::TesteUebergangsprogramme() { return TransitionProgramFault(*pDatabase).value_or(true); }
