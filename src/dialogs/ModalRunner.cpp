#include "ModalRunner.h"

#include <QDialog>
#include <utility>

namespace {

ModalRunner::Runner& current()
{
    static ModalRunner::Runner runner;
    return runner;
}

} // namespace

namespace ModalRunner {

Runner install(Runner runner)
{
    return std::exchange(current(), std::move(runner));
}

int run(QDialog& dialog)
{
    if (current())
        return current()(dialog);
    return dialog.exec();
}

} // namespace ModalRunner
