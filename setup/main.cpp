// The setup program. Its start-up (finding the package appended to this file, unpacking it
// and running the wizard) is not built yet; until it is, the program says so and ends as a
// package without its trailer does.

#include "Launcher.h"
#include "SetupState.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    setup::SetupState state;
    state.Arguments = app.arguments();
    setup::AppendLog(state, QStringLiteral("[Setup]"));
    std::fputs("This setup program cannot install packages yet.\n", stderr);
    setup::ExitSetup(state, 1);
}
