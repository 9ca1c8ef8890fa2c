#pragma once
// The intergreen verdicts of the released programs, made on the stored programs themselves,
// so that no verdict depends on which editor windows exist or are open. The fault tests
// answer true for a fault; AllIntergreensKept answers true when everything was kept.

#include "checks/GemerkteAntwort.h"
#include "plan/IntergreenTest.h"
#include "programs/EAProgPruefung.h"
#include "programs/SchrittPruefung.h"

#include "model/UebergangsprogrammeData.h"

#include <functional>
#include <span>

class Database;

// The hand-over between one form of the stored switch program of kind planTyp (101
// switch-on, 102 targeted and 103 fault switch-off) of program p and its signal program:
// into it at the switch-on point, out of it at the switch-off point. The controller holds
// both forms and which it runs cannot be told from the data set, so each form is weighed on
// its own, as its editor weighs it; a form without data hands nothing over.
struct Schaltuebergabe {
    // [entering][clearing] the seconds found, 999 none.
    int32_t gefunden[32][32];
    // Per group the signal program's second the time is measured to: where the entering
    // group's release starts after the switch-on point, where the clearing group's ends
    // before the switch-off point; -1 none.
    int sekunde[32];

    void messen(int planTyp, int p, bool schrittform);
    int calczs(int z, int s) const { return gefunden[z][s]; }
};

// A released program the controller's type runs: the only ones any check weighs.
bool GewogenesProgramm(int p);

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
};

// Every change through a transition program the whole check weighs, in the order of the
// assignment list: the first assignment of each change, naming a stored program with a
// duration, between programs that run, at a point the source program has. q, z: the source
// and target program, k the change point, from 0.
using UebergangsBesuch = std::function<void(const ZuordnungUebergangsProgRecord& r, const EAP_TYP& T, int q, int z, int k)>;
void JederGewogeneUebergang(const ZuordnungUebergangsProgData& zuordnung, std::span<const EAP_TYP> programme,
                            const UebergangsBesuch& besuch);

// The error entries the whole check lists, by the place they stand under. Each counts one a
// pair, as the list counts them.
// The signal timing program p of a weighed program.
int SignalPlanFindings(StoredIntergreenTests& tests, int p);
// The switch program of kind planTyp of program p: both forms inside, and each form's
// hand-over to the signal program.
int SwitchProgramFindings(StoredIntergreenTests& tests, int planTyp, int p);
// The blocks of the changes through a transition program.
int TransitionBlockFindings(const Database& database);
// At the program changes the program-change checker weighs: the direct ones and those on
// demand, and those through a transition program without a duration.
struct ProgramChangeFindings {
    int direkt = 0;
    int uebergang = 0;
};
ProgramChangeFindings CountProgramChangeFindings(const Database* database);

// The signal timing program of some weighed program has an error the whole check lists.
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

// Only with the transition programs of the firmware that has them: an error the whole check
// lists at a change through a transition program, or a minimum green or dark time at the
// program changes cut short.
bool TransitionProgramFault(const Database& database);
// An error the whole check lists at a direct program change or one on demand.
bool ProgramChangeIntergreenFault(const Database* database);

// No intergreen or overlap error anywhere the whole check lists one: the signal timing
// programs, the switch-on, targeted and fault switch-off programs in both forms and at their
// hand-overs, the program changes and the changes through transition programs.
bool AllIntergreensKept(const Database& database);

// The tests of the weighed programs that list errors, by kind: of the signal timing programs,
// and of the switch-on, targeted switch-off and fault switch-off programs the interval form,
// the step form and the hand-over, each a test.
struct IntergreenFailures {
    int phasenplan = 0;
    int ein = 0;
    int aus1 = 0;
    int aus2 = 0;
};
IntergreenFailures CountIntergreenFailures();
