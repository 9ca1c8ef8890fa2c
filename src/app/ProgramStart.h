#pragma once
// What main() does before any window: the answers to --help and --version, which need no
// display, and the application's names and icon, which every window of the run takes from
// the application.

#include <cstdio>
#include <optional>

class QApplication;

namespace ProgramStart {

// When the command line asks for the usage or the version: writes it to the stream and gives
// the exit code; otherwise nothing is written and the program goes on.
std::optional<int> answerInfoRequest(int argc, const char* const* argv, std::FILE* out);

// The usage text and the version line, as --help and --version write them.
const char* usage();
const char* versionLine();

// Names the application and gives it the program's icon.
void setUpApplication(QApplication& app);

} // namespace ProgramStart
