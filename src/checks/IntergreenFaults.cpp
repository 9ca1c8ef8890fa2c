#include "checks/IntergreenFaults.h"

#include "checks/ErrorList.h"
#include "checks/SignalzeitPruefungen.h"
#include "model/GespeicherteWerte.h"
#include "model/IntergreenQueries.h"
#include "model/ControllerTypes.h"
#include "model/Database.h"
#include "model/GeneralData.h"
#include "model/GroupMatrices.h"
#include "model/SignalPrograms.h"
#include "model/SwitchPrograms.h"
#include "model/UebergangsprogrammeData.h"

#include <algorithm>
#include <memory>

bool StoredIntergreenTests::Plan(int p)
{
    return plan.TestZwischenZeiten(&PD[p], p);
}

bool StoredIntergreenTests::Intervall(int planTyp, const EAP_TYP& program, int p)
{
    intervall.PlanTyp = planTyp;
    return intervall.TestZwischenZeiten(&program, p, p, -1);
}

bool StoredIntergreenTests::Schritte(int planTyp, const EAS_TYP (&steps)[3], int p)
{
    schritte.PlanTyp = planTyp;
    return schritte.TestZwischenZeitenEAS(steps, p);
}

bool StoredIntergreenTests::Uebergabe(int planTyp, int p)
{
    if (planTyp == 101)
        plan.BerechneZwischenZeitenAnfang(p);
    else
        plan.BerechneZwischenZeitenEnde(p, planTyp == 103);
    // The rule of the whole check's pair test: a required time that is no time is not met.
    const int z = TFehlerListe::CalcZInd(p);
    const int n = std::clamp(int(AD.phasenzahl), 0, 32);
    for (int j = 0; j < n; ++j) {
        for (int k = 0; k < n; ++k) {
            const int32_t soll = ZWI[z][k][j];
            if (!GespeicherteWerte::imRahmen(GespeicherteWerte::Feld::Zwischenzeit, soll)
                || plan.GetCalczs(k, j) < GetZwiZeit(soll))
                return false;
        }
    }
    return true;
}

namespace {

bool switchProgramFault(int planTyp, const EAP_TYP (&intervals)[12], const EAS_TYP (&steps)[12][3])
{
    const auto tests = std::make_unique<StoredIntergreenTests>();
    for (int p = 0; p < 12; ++p) {
        if (!AD.ProgDa[p])
            continue;
        if (!tests->Intervall(planTyp, intervals[p], p) || !tests->Schritte(planTyp, steps[p], p)
            || !tests->Uebergabe(planTyp, p))
            return true;
    }
    return false;
}

// The tests of program p, in their order, each with the counter its failure adds to.
template <typename Report>
void testProgram(StoredIntergreenTests& tests, int p, Report report)
{
    report(&IntergreenFailures::phasenplan, tests.Plan(p));
    report(&IntergreenFailures::ein, tests.Intervall(101, EP_P[p], p));
    report(&IntergreenFailures::aus1, tests.Intervall(102, AP1_P[p], p));
    report(&IntergreenFailures::aus2, tests.Intervall(103, AP2_P[p], p));
    report(&IntergreenFailures::ein, tests.Schritte(101, EP_S[p], p));
    report(&IntergreenFailures::aus1, tests.Schritte(102, AP1_S[p], p));
    report(&IntergreenFailures::aus2, tests.Schritte(103, AP2_S[p], p));
    report(&IntergreenFailures::ein, tests.Uebergabe(101, p));
    report(&IntergreenFailures::aus1, tests.Uebergabe(102, p));
    report(&IntergreenFailures::aus2, tests.Uebergabe(103, p));
}

// The assigned transition programs with a duration keep their intergreens.
bool transitionProgramsKept(const Database& database)
{
    ZuordnungUebergangsProgData assignments;
    database.LoadData(&assignments);
    UebergangsprogrammeData programs;
    database.LoadData(&programs);
    const auto test = std::make_unique<EAProg::TEAProgPruefung>();
    test->PlanTyp = 104;
    test->database = &database;
    for (const ZuordnungUebergangsProgRecord& assignment : assignments.records) {
        const int n = assignment.Uebergangsprogramm;
        if (n < 1 || n > programs.size())
            continue;
        const EAP_TYP& program = programs.records[size_t(n - 1)];
        if (program.Dauer <= 0)
            continue;
        if (!test->BerechneZwischenZeiten(&program, n - 1, true))
            return false;
    }
    return true;
}

} // namespace

bool SignalPlanIntergreenFault()
{
    return std::make_unique<TIntergreenTest>()->TestZwiSignalAlle();
}

GemerkterSignalPlanIntergreenFault::GemerkterSignalPlanIntergreenFault()
    : m_antwort({GemerkteAntwort::ganz(PD), GemerkteAntwort::ganz(ZWI), GemerkteAntwort::ganz(GRV),
                 GemerkteAntwort::ganz(AD), GemerkteAntwort::ganz(AGD)},
                [] { return SignalPlanIntergreenFault(); })
{
}

bool SwitchOnIntergreenFault()
{
    return switchProgramFault(101, EP_P, EP_S);
}

bool SwitchOffIntergreenFault()
{
    return switchProgramFault(102, AP1_P, AP1_S);
}

bool FaultSwitchOffIntergreenFault()
{
    return switchProgramFault(103, AP2_P, AP2_S);
}

bool TransitionProgramFault(const Database& database)
{
    if (!VGG75())
        return false;
    if (!transitionProgramsKept(database))
        return true;
    return TransitionMinGreenDarkFault(&database) != -1;
}

bool AllIntergreensKept(const Database& database)
{
    const auto tests = std::make_unique<StoredIntergreenTests>();
    for (int p = 0; p < 12; ++p) {
        if (!AD.ProgDa[p])
            continue;
        bool kept = true;
        testProgram(*tests, p, [&](int IntergreenFailures::*, bool ok) { kept = kept && ok; });
        if (!kept)
            return false;
    }
    return !VGG75() || transitionProgramsKept(database);
}

IntergreenFailures CountIntergreenFailures()
{
    IntergreenFailures failures;
    const auto tests = std::make_unique<StoredIntergreenTests>();
    for (int p = 0; p < 12; ++p) {
        if (!AD.ProgDa[p])
            continue;
        testProgram(*tests, p, [&](int IntergreenFailures::*kind, bool ok) {
            if (!ok)
                ++(failures.*kind);
        });
    }
    return failures;
}
