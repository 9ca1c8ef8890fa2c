#include "checks/IntergreenFaults.h"

#include "checks/EditorChecks.h"
#include "checks/SignalTimeChecks.h"
#include "common/ControllerTypes.h"
#include "model/Database.h"
#include "model/GeneralData.h"
#include "model/SignalPrograms.h"
#include "model/SwitchPrograms.h"
#include "model/UebergangsprogrammeData.h"

namespace EO = EditorOpeners;

namespace {

std::optional<bool> switchProgramFault(const QString& intervalKey, const EAP_TYP (&intervals)[12],
                                       const QString& stepKey, const EAS_TYP (&steps)[12][3])
{
    auto* interval = EditorChecks::editorAs<EO::IIntervalIntergreens>(intervalKey);
    auto* step = EditorChecks::editorAs<EO::IStepIntergreens>(stepKey);
    bool untested = false;
    for (int p = 0; p < 12; ++p) {
        if (!AD.ProgDa[p])
            continue;
        if (!interval)
            untested = true;
        else if (!interval->TestZwischenZeiten(intervals[p], p, -1, -1))
            return true;
        if (!step)
            untested = true;
        else if (!step->TestZwischenZeitenEAS(steps[p], p))
            return true;
    }
    if (untested)
        return std::nullopt;
    return false;
}

// One test of program p: kept, failed, or not made because its editor is missing.
enum class Outcome { Kept, Failed, Untested };

Outcome outcome(bool available, bool kept)
{
    if (!available)
        return Outcome::Untested;
    return kept ? Outcome::Kept : Outcome::Failed;
}

// The six tests of program p, in their order, with the counter each failure adds to.
template <typename Report>
void testProgram(int p, Report report)
{
    auto* plan = EditorChecks::editorAs<EO::ISignalPlanChecks>(EO::FPhasenplan);
    auto* ein = EditorChecks::editorAs<EO::IIntervalIntergreens>(EO::FEinProg);
    auto* aus1 = EditorChecks::editorAs<EO::IIntervalIntergreens>(EO::FAus1Prog);
    auto* aus2 = EditorChecks::editorAs<EO::IIntervalIntergreens>(EO::FAus2Prog);
    auto* einSchritt = EditorChecks::editorAs<EO::IStepIntergreens>(EO::FEinSchritt);
    auto* aus1Schritt = EditorChecks::editorAs<EO::IStepIntergreens>(EO::FAus1Schritt);
    report(&IntergreenFailures::phasenplan, outcome(plan, plan && plan->TestZwischenZeiten(PD[p], p)));
    report(&IntergreenFailures::ein, outcome(ein, ein && ein->TestZwischenZeiten(EP_P[p], p, -1, -1)));
    report(&IntergreenFailures::aus1, outcome(aus1, aus1 && aus1->TestZwischenZeiten(AP1_P[p], p, -1, -1)));
    report(&IntergreenFailures::aus2, outcome(aus2, aus2 && aus2->TestZwischenZeiten(AP2_P[p], p, -1, -1)));
    report(&IntergreenFailures::ein, outcome(einSchritt, einSchritt && einSchritt->TestZwischenZeitenEAS(EP_S[p], p)));
    report(&IntergreenFailures::aus1,
           outcome(aus1Schritt, aus1Schritt && aus1Schritt->TestZwischenZeitenEAS(AP1_S[p], p)));
}

// The assigned transition programs with a duration, while they keep their intergreens.
Outcome transitionPrograms(const Database& database)
{
    ZuordnungUebergangsProgData assignments;
    database.LoadData(&assignments);
    UebergangsprogrammeData programs;
    database.LoadData(&programs);
    auto* editor = EditorChecks::editorAs<EO::IIntervalIntergreens>(EO::FUebergangsprogramme);
    for (const ZuordnungUebergangsProgRecord& assignment : assignments.records) {
        const int n = assignment.Uebergangsprogramm;
        if (n < 1 || n > programs.size())
            continue;
        const EAP_TYP& program = programs.records[size_t(n - 1)];
        if (program.Dauer <= 0)
            continue;
        if (!editor)
            return Outcome::Untested;
        if (!editor->BerechneZwischenZeiten(program, n - 1, true))
            return Outcome::Failed;
    }
    return Outcome::Kept;
}

} // namespace

std::optional<bool> SwitchOnIntergreenFault()
{
    return switchProgramFault(EO::FEinProg, EP_P, EO::FEinSchritt, EP_S);
}

std::optional<bool> SwitchOffIntergreenFault()
{
    return switchProgramFault(EO::FAus1Prog, AP1_P, EO::FAus1Schritt, AP1_S);
}

std::optional<bool> TransitionProgramFault(const Database& database)
{
    if (!VGG75())
        return false;
    switch (transitionPrograms(database)) {
    case Outcome::Failed:
        return true;
    case Outcome::Untested:
        return std::nullopt;
    case Outcome::Kept:
        break;
    }
    const std::optional<int> first = SignalTimeChecks::ErsteProgrammNrMitFehler();
    if (!first)
        return std::nullopt;
    return *first != -1;
}

std::optional<bool> AllIntergreensKept(const Database& database)
{
    bool failed = false;
    bool untested = false;
    for (int p = 0; p < 12; ++p) {
        if (!AD.ProgDa[p])
            continue;
        testProgram(p, [&](int IntergreenFailures::*, Outcome o) {
            failed = failed || o == Outcome::Failed;
            untested = untested || o == Outcome::Untested;
        });
    }
    if (failed)
        return false;
    if (VGG75()) {
        const Outcome transitions = transitionPrograms(database);
        if (transitions == Outcome::Failed)
            return false;
        untested = untested || transitions == Outcome::Untested;
    }
    if (untested)
        return std::nullopt;
    return true;
}

IntergreenFailures CountIntergreenFailures()
{
    IntergreenFailures failures;
    for (int p = 0; p < 12; ++p) {
        if (!AD.ProgDa[p])
            continue;
        testProgram(p, [&](int IntergreenFailures::*kind, Outcome o) {
            if (o == Outcome::Failed)
                ++(failures.*kind);
        });
    }
    return failures;
}
