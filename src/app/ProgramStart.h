#pragma once
// What main() does before any window: the answers to --help, --version and --set-code, which
// need no display, and the application's names and icon, which every window of the run takes from
// the application.

#include <cstdio>
#include <optional>

class QApplication;

namespace ProgramStart {

// When the command line asks for the usage or the version: writes it to the stream and gives
// the exit code; otherwise nothing is written and the program goes on.
std::optional<int> answerInfoRequest(int argc, const char* const* argv, std::FILE* out);

// When the command line asks to set an access code ("--set-code KIND [FILE]"): reads the new
// code from the input (twice, without echo, from a terminal), writes it into the codes file
// and gives the exit code: 0 set, 1 refused or not written, 2 a wrong command line.
std::optional<int> answerCodeRequest(int argc, char** argv, std::FILE* in, std::FILE* err);

// The usage text and the version line, as --help and --version write them.
const char* usage();
const char* versionLine();

// Names the application and gives it the program's icon.
void setUpApplication(QApplication& app);

} // namespace ProgramStart
