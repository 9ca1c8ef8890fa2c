#pragma once
// The intergreen tests of the switch-on, targeted switch-off and transition programs of the
// released programs, done by the editors that own those programs. Each answers true for a
// fault, false when every test passed, and nothing when a test the data set needs could not
// be made because its editor (or the signal-time checker) is not in the program.

#include <optional>

class Database;

// The interval form, then the step form of each released program; the first failure decides.
std::optional<bool> SwitchOnIntergreenFault();
std::optional<bool> SwitchOffIntergreenFault();

// Only with the transition programs of the firmware that has them: each assigned transition
// program with a duration keeps its intergreens, then the minimum green and dark times at the
// program changes hold.
std::optional<bool> TransitionProgramFault(const Database& database);
