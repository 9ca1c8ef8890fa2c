#pragma once
// The send and receive step machines of the controller link and its reader of unsolicited
// telegrams, as the communication pump calls them on every tick. The link installs them when
// it joins the program; until then the pump has nothing to run on the controller port and
// the transfer commands are not available.

#include <functional>

namespace StepMachines {

struct Machines {
    // One step each; while waiting for the controller a machine answers its step number,
    // at the end of a request one of the result codes the pump reports, 0 when idle. They
    // may raise EComError.
    std::function<int()> SendeDaten;
    std::function<int()> EmpfDaten;
    // Only while both machines are idle: reads every waiting byte and assembles unsolicited
    // telegrams.
    std::function<void()> EmpfDatenAllgemein;
};

// Installs the machines and returns the ones they replace; empty machines remove them.
Machines install(Machines machines);
// All three are there.
bool installed();

// Each answers 0, or does nothing, while no machine is installed.
int SendeDaten();
int EmpfDaten();
void EmpfDatenAllgemein();

} // namespace StepMachines
