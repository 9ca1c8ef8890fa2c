#pragma once
// The short control telegrams, the start of a wait for the controller, and the receiver that
// runs while the send step machine waits: the reply time-out with one resend, the assembly
// and check of the reply, and the decoding of the replies that carry status into the link
// state.

#include <QString>

// The acknowledge 02 10 04 U 06 in the send buffer; SendACK also sends it, so a later resend
// repeats the acknowledge.
void LadeQuitt();
void SendACK();
// Asks the controller for its data set, the next record, the last record again.
void SendStart();
void SendNext();
void SendAgain();

// Begin a wait of the send or the read step machine, right after its telegram was written:
// the receive state starts afresh and the reply clock restarts. What came in before the
// telegram was dropped by VorDemSenden.
void WantQuitt();
void WantData();

// Drops the input received so far; a step machine calls it before the telegram whose reply
// it will await, never after, as a quick controller may have answered by then.
void VorDemSenden();

// One pass of the wait: true when a reply was accepted on this pass, or when the second
// time-out ended the wait (then DfueErg is 1). A reply too short for its record is ignored.
bool EmpfQuittTele();

// The controller's firmware version from record 1, and whether it is the one expected.
void HoleVers();
bool Vers_Gleich();
// The version the plan expects, as the check compares it ("7.5x"; a VTR's "6.00"), and what the
// controller's last record 1 said of its own: the KSL family's version ("7.40"); a VTR names
// none, so what its reply tells ("meldet eine andere Version", or "vor 6.00" for the short
// reply of the generation before it).
QString GeplanteVersion();
QString GefundeneVersion();
// The status display fields from the record 1 reply in EP_ERG.
void Form();
