#pragma once
// Version comparison and the command runner.

#include <QString>

namespace setup {

struct SetupState;

// Whether version a is newer than b; whenEqual for equal versions.
bool IsNewerVersion(const SetupState& state, const QString& a, const QString& b, bool whenEqual);
bool IsSameVersion(const SetupState& state, const QString& a, const QString& b);

// One command text of the setup data started as a program or opened through the shell.
bool RunCommand(SetupState& state, const QString& command, bool wait, bool retryPrompt, bool elevated);

} // namespace setup
