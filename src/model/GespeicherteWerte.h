#pragma once
// The bounds a stored time or count must keep before the plan checks, the switch-program
// pictures and the simulation add and multiply it. No editor and no controller gives values
// anywhere near them, so a file beyond them is damaged and refused whole; within them every
// sum and product those computations form stays inside a 32-bit int.

#include "model/GroupMasterData.h"
#include "model/SignalPrograms.h"
#include "model/SwitchPrograms.h"

#include <cstdint>

namespace GespeicherteWerte {

// Seconds, durations and points: a million seconds is eleven days.
constexpr int32_t kSekundenMax = 1000000;
// Speeds in km/h, lengths in metres.
constexpr float kMassMax = 1.0e6f;

bool imRahmen(const PD_TYP& program);
bool imRahmen(const EAS_TYP& step);
bool imRahmen(const EAP_TYP& program);
bool imRahmen(const STAMM_TYP& group);

} // namespace GespeicherteWerte
