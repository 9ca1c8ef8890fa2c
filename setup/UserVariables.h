#pragma once
// The package's own variables of [Variables]: each entry asks, reads or fetches one value
// and leaves it in [VariablesResult] or, for the reserved names, in the run state.

#include <QString>

namespace setup {

struct SetupState;

// One raw [Variables] entry; an entry that is not exactly six fields is ignored. A value of
// HALT(…) ends the setup with exit code 15.
void EvaluateVariable(SetupState& state, const QString& entry);
// Every entry of [Variables] in key order.
void EvaluateAllVariables(SetupState& state);

inline constexpr int kHaltVariableExitCode = 15;

} // namespace setup
