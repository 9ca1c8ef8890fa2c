/*
 * Collects intergreen verdicts from the editors found by their window keys and calculates nothing
 * itself. Switch-on and switch-off share one loop over the twelve programs and differ in the
 * editors and data they pass in. The transition test takes its programs from the database and ends
 * with the signal-time checker.
 */
#include "files/IntergreenFaults.h"

#include "common/ControllerTypes.h"
#include "common/EditorOpeners.h"
#include "common/SignalTimeChecks.h"
#include "model/Database.h"
#include "model/GeneralData.h"
#include "model/SwitchPrograms.h"
#include "model/UebergangsprogrammeData.h"

#include <QWidget>

namespace EO = EditorOpeners;

namespace {

std::optional<bool> switchProgramFault(const QString& intervalKey, const EAP_TYP (&intervals)[12],
                                       const QString& stepKey, const EAS_TYP (&steps)[12][3])
{
    auto* interval = EO::windowAs<EO::IIntervalIntergreens>(intervalKey);
    auto* step = EO::windowAs<EO::IStepIntergreens>(stepKey);
    // Remembered instead of returned at once: if the interval editor is missing, a step fault in a
    // later program still gives true.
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
    // Without these programs the answer is no fault, not unknown.
    if (!VGG75())
        return false;
    ZuordnungUebergangsProgData assignments;
    database.LoadData(&assignments);
    UebergangsprogrammeData programs;
    database.LoadData(&programs);
    auto* editor = EO::windowAs<EO::IIntervalIntergreens>(EO::FUebergangsprogramme);
    for (const ZuordnungUebergangsProgRecord& assignment : assignments.records) {
        const int n = assignment.Uebergangsprogramm;
        // Numbers count from 1, so 3 reads records[2]; 0 or a number past the list has no program
        // to test.
        if (n < 1 || n > programs.size())
            continue;
        const EAP_TYP& program = programs.records[size_t(n - 1)];
        if (program.Dauer <= 0)
            continue;
        // Asked this late so that a missing editor matters just when there is a program to test.
        if (!editor)
            return std::nullopt;
        if (!editor->BerechneZwischenZeiten(program, n - 1, true))
            return true;
    }
    const std::optional<int> first = SignalTimeChecks::ErsteProgrammNrMitFehler();
    if (!first)
        return std::nullopt;
    // -1 means that the checker found no faulty program.
    return *first != -1;
}
