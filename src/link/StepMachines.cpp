/*
 * Keeps one program-wide set of step functions and forwards each call to the matching one,
 * answering 0 or doing nothing where none is set.
 */
#include "link/StepMachines.h"

#include <utility>

namespace StepMachines {

namespace {

// Built on first use, so a static initialiser in another source file can already install.
Machines& machines()
{
    static Machines m;
    return m;
}

} // namespace

Machines install(Machines m)
{
    return std::exchange(machines(), std::move(m));
}

bool installed()
{
    const Machines& m = machines();
    return m.SendeDaten && m.EmpfDaten && m.EmpfDatenAllgemein;
}

// Copies: a step may install other machines while it runs.
int SendeDaten()
{
    const std::function<int()> step = machines().SendeDaten;
    return step ? step() : 0;
}

int EmpfDaten()
{
    const std::function<int()> step = machines().EmpfDaten;
    return step ? step() : 0;
}

void EmpfDatenAllgemein()
{
    const std::function<void()> read = machines().EmpfDatenAllgemein;
    if (read)
        read();
}

} // namespace StepMachines
