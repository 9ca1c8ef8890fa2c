#pragma once
// The receiving side of the link outside the send step machine's waits: the read step machine
// that reads a controller's whole data set record by record, its receiver with the reply
// time-out and repeat requests, and the idle receiver that picks up what the controller sends
// while no request runs.

#include <cstdint>

// Next-record requests of the current read; while 0 a time-out resends the last telegram.
extern int32_t PollCount;

// One reception pass of the read: true when a record was stored on this pass, or when the
// second time-out ended the wait (then DfueErg is 1).
bool EmpfTele();
// One step: 0 idle, the step while a read runs, 99 on the tick the read completes, or the
// result 1, 2, 3 or 7 on the tick it fails.
int EmpfDaten();
// Only while neither machine runs and the port is open: stores unsolicited telegrams in
// EP_ERGA and raises their flags.
void EmpfDatenAllgemein();

// Records a whole transfer counts as progress, sending (true) or reading, for the planned
// controller type and firmware: the transfer dialog's progress maximum.
int DSZahl(bool senden);
