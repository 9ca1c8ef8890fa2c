#pragma once
// The maximum plan of a signal program: the program as it runs when every extension point
// uses its full extension time. At each second with extension points the plan is stretched
// by the largest of their times, and every later time point moves on by the sum before it.

#include "model/SignalPrograms.h"

#include <cstdint>

// List[t]: extension inserted at second t; Offset[x]: total extension inserted before x.
struct Dehn_TYP {
    int32_t List[1000];
    int32_t Offset[1000];
};

struct TMaxPlan {
    Dehn_TYP DL{};
    int MinUmlauf = 0;
    int SummDehn = 0;
    int MaxUmlauf = 0;
    PD_TYP PEDITMAX{};
};

// The maximum plan of P. With groups given (32 flags), only their extension points count,
// as for an individual maximum plan.
void CreateDehnList(const PD_TYP& P, TMaxPlan& plan, const bool* groups = nullptr);
