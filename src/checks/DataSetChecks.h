#pragma once
// Whether a whole record of the data set holds data, whether the time switching is complete
// for sending, and the one snapshot of the data set that edits can be taken back to.

#include "model/SwitchPrograms.h"

struct SAVE_TYP;

// Some program of an interval table (EP_P, AP1_P, AP2_P) holds data. The step tables have
// TestEASAlle beside their records.
bool TestEAPAlle(const EAP_TYP (&table)[12]);

// One of groups 1..24 has a name.
bool TestGrpBez();

// Every released program has a switching point of the weekly automatic, unless the week
// plan is kept in the controller's clock or only program 1 can run.
bool SchaltpunkteDa();

// A week plan is present (a Monday day plan) or the controller and its programs need none.
bool WochenplanDa();

// The reprogramming function has a program or an all-red time.
bool TestALLROTDat();

// Every active group of the 24 the second family drives has at least one signal head.
bool TestAktiveSignalgeber();

// One of groups 1..24 has a lamp output moved to another group.
bool TestRangier();

// The second family's program change on demand holds something in either channel.
bool TestPWVTR_DAT();

// Copies the fixed records of the data set into the snapshot SICHER, replacing the one
// before. The header text, the intergreen parameters and distances and the extension
// database are not part of it.
void SaveAll();
// Copies the snapshot back, and can do so again. Before the first SaveAll there is no
// snapshot, and the data set stays as it is.
void RecallAll();
// The same records into and out of a snapshot of the caller's, leaving SICHER alone.
void SaveAll(SAVE_TYP& into);
void RecallAll(const SAVE_TYP& from);
