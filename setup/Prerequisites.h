#pragma once
// What the packaged application needs before anything is installed: the internet, closed
// programs, the runtimes asked for by version and the [Prerequisites] list, each offered for
// installation when missing. A refusal ends the setup with exit code 5, 7 or 8.

#include <QString>

namespace setup {

struct SetupState;

void RunPrerequisiteChecks(SetupState& state);
void CheckInternetAndRunningApps(SetupState& state);
void ApplyPrerequisiteEntry(SetupState& state, const QString& entry);
// True when the caller should test again.
bool RunPrerequisiteAction(SetupState& state, const QString& name, const QString& installer, const QString& message);

// One condition of an entry: code, label, path and value as written, with the entry's view.
bool PrerequisiteCondition(SetupState& state, int code, const QString& path, const QString& value, bool view64);

int DetectDotNet(SetupState& state, bool coreRuntime);
int DetectVisualCpp(const SetupState& state);
int DetectJava(const SetupState& state, bool jreOnly);
int DetectSqlExpress(const SetupState& state);

// Administrators are 544, Power Users 547.
bool IsMemberOfGroup(const SetupState& state, int relativeId);

// A silent run cannot ask, so an installer that leaves its prerequisite unmet is run this
// many times at most before the setup gives up with exit code 5.
inline constexpr int kSilentPrerequisiteAttempts = 3;
inline constexpr int kPrerequisiteExitCode = 5;

} // namespace setup
