#pragma once
// Starting other programs, the setup log and the orderly end of the run.

#include <QString>

namespace setup {

struct SetupState;

// Window show commands handed to a started program.
enum : int { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOWMINIMIZED = 2, SW_SHOWMAXIMIZED = 3 };

// Starts a program, document or address; with wait, waits for the process to end and keeps
// its exit code in LastExitCode. True when the start succeeded.
bool LaunchProcess(SetupState& state, const QString& file, const QString& parameters, int show, bool wait,
                   bool elevate, bool progress);
// An address the shell opens in the browser: "HTTP…", "WWW.…", "FTP:…" in any case, or "//…".
bool IsWebAddress(const QString& file);
void AppendLog(SetupState& state, const QString& line);
void FinishRun(SetupState& state);
// Ends the run with the code; a code other than 0 is logged with its reason.
[[noreturn]] void ExitSetup(SetupState& state, int code);
// What an exit code means, for the log.
QString ExitReason(int code);
void DeleteFolderTree(SetupState& state, const QString& folder);

// The file name of the log in the user's temporary folder.
inline constexpr const char* kLogFileName = "QXSETUPLOG.TXT";

} // namespace setup
