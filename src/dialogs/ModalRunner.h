#pragma once
// How the program runs its modal dialogs. Normally a dialog is run with exec(); a test puts
// its own runner in, which shows the dialog, works it like a user and returns the result,
// so no test ever waits in a modal loop.

#include <functional>

class QDialog;

namespace ModalRunner {

using Runner = std::function<int(QDialog& dialog)>;

// Installs the runner and returns the one it replaces; an empty runner goes back to exec().
Runner install(Runner runner);

// Runs the dialog modally and returns its result.
int run(QDialog& dialog);

} // namespace ModalRunner
