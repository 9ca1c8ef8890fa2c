#pragma once
// Interval and wrap rules of the cycle that the plan's drawing, editing and tests share,
// besides TestOn of the light and TestIntervall of the point checks. They differ on purpose
// at the edges (equal ends, the cycle time itself), so each caller takes the one it needs.

struct PD_TYP;

// t moved by one cycle of P into 0 .. cycle: below 0 up, above the cycle down; the cycle
// time itself stays, as the end of an interval may be the cycle end.
int TestUmlauf(const PD_TYP* P, int t);
// The same into 0 .. cycle - 1: the cycle time becomes 0.
int TestUmlauf0(const PD_TYP* P, int t);

// t in v .. b - 1 of the cycle, through the cycle end when b is not above v; equal ends
// cover the whole cycle.
bool TGr(int v, int b, int t);
// t in the closed v .. b of the cycle, likewise; equal ends cover the whole cycle.
bool TGribz(int v, int b, int t);

// Two intervals of the cycle under the rule of TestOn share a second; an empty one (equal
// ends) shares none.
bool Ueberlapp(int Z1Von, int Z1Bis, int Z2Von, int Z2Bis);
