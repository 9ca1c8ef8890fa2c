#pragma once
// Whether the controller that answered on the link suits the planned one, and the notice when
// it does not.

// The controller that answered on the link (STEU_TYP) is one the plan can be sent to.
bool AnTypOk();

// Tells the user the connected controller is of the wrong type; the pending send request
// ends first, so the link does not go on while the box is open.
void MeldeFalscherTyp();
