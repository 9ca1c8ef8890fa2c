/*
 * Runs a dialog through an installed replacement, or else through its own exec().
 */
#include "ModalRunner.h"

#include <QDialog>

namespace {

ModalRunner::Runner& current()
{
    // Built on first use, so install() also works during static initialisation.
    static ModalRunner::Runner runner;
    return runner;
}

} // namespace

namespace ModalRunner {

Runner install(Runner runner)
{
    Runner previous = std::move(current());
    current() = std::move(runner);
    return previous;
}

int run(QDialog& dialog)
{
    if (current())
        return current()(dialog);
    return dialog.exec();
}

} // namespace ModalRunner
