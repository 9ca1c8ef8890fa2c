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

// Every intergreen test of the released programs: the signal timing program, the interval
// forms of the switch-on, targeted and fault switch-off programs and the step forms of the
// first two, each run; then, when all passed and the firmware has them, the assigned
// transition programs with a duration. True when everything was kept, false when a test
// failed, nothing when no test failed but one could not be made.
std::optional<bool> AllIntergreensKept(const Database& database);

// The failed tests of the released programs by kind: signal timing programs, switch-on
// programs (interval and step form), targeted switch-off programs (both forms), switch-off
// programs on fault (interval form). A test that cannot be made counts no failure.
struct IntergreenFailures {
    int phasenplan = 0;
    int ein = 0;
    int aus1 = 0;
    int aus2 = 0;
};
IntergreenFailures CountIntergreenFailures();
