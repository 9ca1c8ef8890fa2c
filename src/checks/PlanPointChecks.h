#pragma once
// Checks of the special points of a signal program (extension, wait, target, demand-query
// and sync points, hold points of the early end of extension) against the light each group
// shows at that second, and a plausibility test of the speeds the intergreen calculation
// uses. None shows a message or changes data.

struct PD_TYP;

// Some active group has its extension point 1 (2), wait point, target point 1 (2) at t.
bool CheckDP1(const PD_TYP* P, int t);
bool CheckDP2(const PD_TYP* P, int t);
bool CheckWarte(const PD_TYP* P, int t);
bool CheckZiel1(const PD_TYP* P, int t);
bool CheckZiel2(const PD_TYP* P, int t);

// The jump from demand-query second t to target second tz (0: none) is allowed: no active
// group shows green, amber, red-amber, permanent amber or dark at t.
bool CheckAnforderZul(const PD_TYP* P, int t, int tz);

// The jump from demand-query second ta to target second tz (0: none) keeps every group's
// picture, flashing aside.
bool CheckAnfZiel1(const PD_TYP* P, int ta, int tz);
bool CheckAnfZiel2(const PD_TYP* P, int ta, int tz);

// wert is a hold point of program p's early end of extension; versions below 3 know one.
bool HaltepunktDa(int wert, int p);

// Every active group of program p of PD shows exactly red at t.
bool TestAlleRot(int p, int t);

// Second z lies in the extension interval von .. bis of a cycle; second 0 never lies in an
// interval that starts at 0.
bool TestIntervall(int von, int bis, int z);

// The programs (PD or a working copy of all twelve) contain a badly placed special point.
bool CheckDSW(const PD_TYP (&P)[12]);

// The programs contain a special point that conflicts with a hold point.
bool CheckDehnHalt(const PD_TYP (&P)[12]);

// False when an active traffic group has an entering or clearing speed below 0.1.
bool CheckEvRv();
