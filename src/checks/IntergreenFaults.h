#pragma once
// The intergreen verdicts of the released programs, made on the stored programs themselves,
// so that no verdict depends on which editor windows exist or are open. The fault tests
// answer true for a fault; AllIntergreensKept answers true when everything was kept.

#include "checks/GemerkteAntwort.h"
#include "plan/IntergreenTest.h"
#include "programs/EAProgPruefung.h"
#include "programs/SchrittPruefung.h"

class Database;

// The intergreen tests of one stored program, each on an object of its own whose achieved
// intergreens can be read right after the call. The whole data set check and the verdicts
// below share them; the editors keep objects of their own for their working copies.
struct StoredIntergreenTests {
    TIntergreenTest plan;
    EAProg::TEAProgPruefung intervall;
    EAProg::TSchrittPruefung schritte;

    // The signal timing program p.
    bool Plan(int p);
    // An interval or step switch program of kind planTyp (101 switch-on, 102 targeted and
    // 103 fault switch-off) taken as program p.
    bool Intervall(int planTyp, const EAP_TYP& program, int p);
    bool Schritte(int planTyp, const EAS_TYP (&steps)[3], int p);
    // The hand-over between the stored switch program of kind planTyp of program p and its
    // signal program: into it at the switch-on point, out of it at the switch-off point.
    bool Uebergabe(int planTyp, int p);
};

// The signal timing program of some released program fails its intergreen test.
bool SignalPlanIntergreenFault();

// SignalPlanIntergreenFault, worked out again only when something it reads has changed: the
// programs, the conflict and intergreen matrices or the general data. The main window asks it
// at every change of its command states, and with many conflicting groups it is the costliest
// of the status tests.
class GemerkterSignalPlanIntergreenFault {
public:
    GemerkterSignalPlanIntergreenFault();
    bool operator()() { return m_antwort(); }

private:
    GemerkteAntwort m_antwort;
};

// The interval form, the step form and the hand-over to the signal program of each released
// program; the first failure decides. A failure is one the whole check lists for the program.
bool SwitchOnIntergreenFault();
bool SwitchOffIntergreenFault();
bool FaultSwitchOffIntergreenFault();

// Only with the transition programs of the firmware that has them: each assigned transition
// program with a duration keeps its intergreens, then the minimum green and dark times at the
// program changes hold.
bool TransitionProgramFault(const Database& database);

// Every intergreen test of the released programs: the signal timing program, the interval
// and step forms of the switch-on, targeted and fault switch-off programs and their
// hand-overs to the signal program; then, when all passed and the firmware has them, the assigned transition
// programs with a duration. True when everything was kept.
bool AllIntergreensKept(const Database& database);

// The failed tests of the released programs by kind: signal timing programs, switch-on
// programs, targeted switch-off programs and switch-off programs on fault (each in both
// forms and at its hand-over).
struct IntergreenFailures {
    int phasenplan = 0;
    int ein = 0;
    int aus1 = 0;
    int aus2 = 0;
};
IntergreenFailures CountIntergreenFailures();
