/*
 * Runs the intergreen tests over the stored programs and turns their findings into counts or
 * yes/no answers. A test object is run for one program first, then Paartests::befunde asks it pair
 * by pair through GetCalczs and counts against the matrix CalcZInd picks. Signal plans, switch
 * programs with their hand-over, transition programs and program changes are counted separately;
 * the functions at the end combine these counts. Test objects are reused from program to program,
 * so the findings of one run must be counted before the next run starts.
 */
#include "checks/IntergreenFaults.h"

#include "checks/ErrorList.h"
#include "checks/PruefeAlles.h"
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
#include <utility>

// The pair values stay in the plan member, where SignalPlanFindings reads them after this call.
bool StoredIntergreenTests::Plan(int p)
{
    return plan.TestZwischenZeiten(&PD[p], p);
}

bool StoredIntergreenTests::Intervall(int planTyp, const EAP_TYP& program, int p)
{
    // PlanTyp is set before each run because the same object serves the kinds 101, 102 and 103 in
    // turn.
    intervall.PlanTyp = planTyp;
    // Program p stands as both source and target, and -1 stands where TransitionBlockFindings
    // passes the index of a switch point.
    return intervall.TestZwischenZeiten(&program, p, p, -1);
}

bool StoredIntergreenTests::Schritte(int planTyp, const EAS_TYP (&steps)[3], int p)
{
    schritte.PlanTyp = planTyp;
    return schritte.TestZwischenZeitenEAS(steps, p);
}

// Measures across the switch point: gefunden[b][a] becomes the seconds from the last release of a
// to the first release of b, one part from the switch program and one from the signal program.
// When switching on, a release of a ending 4 s before the end of the switch program and a first
// release of b 3 s into the signal program give 7.
void Schaltuebergabe::messen(int planTyp, int p, bool schrittform)
{
    const bool ein = planTyp == 101;
    const EAP_TYP& intervall = ein ? EP_P[p] : planTyp == 103 ? AP2_P[p] : AP1_P[p];
    const EAS_TYP(&schritte)[3] = ein ? EP_S[p] : planTyp == 103 ? AP2_S[p] : AP1_S[p];
    const int n = aktiveGruppen();
    // programm: of a switch-on program the seconds from a group's last release to its end,
    // of a switch-off program those from its start to the group's first release; plan: the
    // signal program's side of the switch point.
    int programm[32], plan[32];
    // All 32 groups are reset, not just the active ones, so that pairs with an inactive group read
    // as KeinGruen. The arrays programm and plan are filled only below n, and the loops after this
    // must stay below n too.
    for (int g = 0; g < 32; ++g) {
        sekunde[g] = -1;
        std::fill(std::begin(gefunden[g]), std::end(gefunden[g]), int32_t(KeinGruen));
    }
    for (int g = 0; g < n; ++g) {
        if (ein)
            programm[g] = schrittform ? KG_EinS(schritte, g) : KG_EinP(intervall, g);
        else
            programm[g] = schrittform ? KG_AusS(schritte, g) : KG_AusP(intervall, g);
        plan[g] = ein ? TIntergreenTest::KG_ZeitAnfang(p, g, &sekunde[g]) : TIntergreenTest::KG_ZeitEnde(p, g, &sekunde[g]);
    }
    // Each ordered pair is measured, as a before b and b before a differ. The sum is capped at
    // KeinGruen, so no entry exceeds the value the matrix was filled with.
    for (int a = 0; a < n; ++a) {
        for (int b = 0; b < n; ++b) {
            if (a != b)
                gefunden[b][a] = std::min(ein ? programm[a] + plan[b] : plan[a] + programm[b], KeinGruen);
        }
    }
}

// The range of p is tested first, so programmFreigegeben is asked only for 0 to 11 and below the
// limit of the program type.
bool GewogenesProgramm(int p)
{
    return p >= 0 && p < 12 && p < GetProgTypLimit() && programmFreigegeben(p);
}

// Calls besuch in list order for each assignment that passes all conditions below; the others are
// passed over silently.
void JederGewogeneUebergang(const ZuordnungUebergangsProgData& zuordnung, std::span<const EAP_TYP> programme,
                            const UebergangsBesuch& besuch)
{
    // A firmware without transition programs runs none.
    if (!VGG75())
        return;
    const auto programm = [](int32_t nummer) { return nummer >= 1 && nummer <= 12; };
    for (size_t i = 0; i < size_t(zuordnung.size()); ++i) {
        const ZuordnungUebergangsProgRecord& r = zuordnung.records[i];
        // A number that names no stored program is listed by the data-set-wide checks; a
        // change assigned twice runs through its first assignment.
        if (zuordnung.gibtEsEinUebergangsprogramm(r.Gsp, r.Von, r.Nach) != int(i) || r.Uebergangsprogramm < 1
            || size_t(r.Uebergangsprogramm) > programme.size() || !programm(r.Von) || !programm(r.Nach) || r.Gsp < 1
            || r.Gsp > 6)
            continue;
        // The record counts from 1, the arrays from 0. Von 3, Nach 5 and Gsp 2 become q 2, z 4 and
        // k 1; the ranges tested above keep q and z within 0 to 11 and k within 0 to 5.
        const int q = r.Von - 1;
        const int z = r.Nach - 1;
        const int k = r.Gsp - 1;
        // Refers into the caller's programme, so a visitor must not keep it longer than that
        // lives. The test after this asks for a set switch point only from k 1 on; the first one,
        // k 0, is accepted whatever its value.
        const EAP_TYP& T = programme[size_t(r.Uebergangsprogramm - 1)];
        // The change happens only between programs that run, at a point the source has.
        if (T.Dauer <= 0 || !CheckProgFarben(q) || !CheckProgFarben(z) || (k > 0 && PD[q].gsp[k] <= 0))
            continue;
        besuch(r, T, q, z, k);
    }
}

namespace {

// The returned function holds a reference to test: it must not outlive it, and it answers from the
// latest run.
Paartests::Calczs calczsVon(const EAProg::TProgrammPruefungBasis& test)
{
    return [&test](int a, int b) { return test.GetCalczs(a, b); };
}

} // namespace

int SignalPlanFindings(StoredIntergreenTests& tests, int p)
{
    // Has to come first, since befunde reads the pair values this run leaves behind. Its own
    // yes/no result is not needed here.
    tests.Plan(p);
    TIntergreenTest& plan = tests.plan;
    return Paartests::befunde(TFehlerListe::CalcZInd(p), [&plan](int a, int b) { return plan.GetCalczs(a, b); });
}

namespace {

// The findings of the tests of program p's switch program of kind planTyp, one by one: the
// interval form, the step form and the hand-over of both forms.
template <typename Report>
void switchProgramTests(StoredIntergreenTests& tests, int planTyp, int p, Report report)
{
    // 101 picks the switch-on tables, 103 the AP2 tables, and any other value the AP1 tables.
    const bool ein = planTyp == 101;
    const EAP_TYP& intervall = ein ? EP_P[p] : planTyp == 103 ? AP2_P[p] : AP1_P[p];
    const EAS_TYP(&schritte)[3] = ein ? EP_S[p] : planTyp == 103 ? AP2_S[p] : AP1_S[p];
    const int z = TFehlerListe::CalcZInd(p);
    tests.Intervall(planTyp, intervall, p);
    report(Paartests::befunde(z, calczsVon(tests.intervall)));
    tests.Schritte(planTyp, schritte, p);
    report(Paartests::befunde(z, calczsVon(tests.schritte)));
    int uebergabe = 0;
    // The hand-over is measured for the interval form and the step form separately, but both
    // counts go into a single report, so report is called three times in all.
    for (const bool schrittform : {false, true}) {
        const auto messung = std::make_unique<Schaltuebergabe>();
        messung->messen(planTyp, p, schrittform);
        uebergabe += Paartests::befunde(z, [&](int a, int b) { return messung->calczs(a, b); }, false);
    }
    report(uebergabe);
}

} // namespace

int SwitchProgramFindings(StoredIntergreenTests& tests, int planTyp, int p)
{
    // Adds up the three reports: 2 in the interval form, 0 in the step form and 1 at the hand-over
    // give 3.
    int zahl = 0;
    switchProgramTests(tests, planTyp, p, [&](int befunde) { zahl += befunde; });
    return zahl;
}

// Works through the transition programs themselves. Without firmware support it returns 0 before
// the database is read.
int TransitionBlockFindings(const Database& database)
{
    if (!VGG75())
        return 0;
    ZuordnungUebergangsProgData zuordnung;
    database.LoadData(&zuordnung);
    UebergangsprogrammeData programme;
    database.LoadData(&programme);
    const auto test = std::make_unique<EAProg::TEAProgPruefung>();
    test->database = &database;
    int zahl = 0;
    JederGewogeneUebergang(zuordnung, programme.records, [&](const ZuordnungUebergangsProgRecord&, const EAP_TYP& T,
                                                             int q, int z, int k) {
        test->TestZwischenZeiten(&T, q, z, k);
        // The matrix is that of the source program q, not of the target z.
        zahl += Paartests::befunde(TFehlerListe::CalcZInd(q), calczsVon(*test));
    });
    return zahl;
}

// Lets the two program change checks of the error list run for their counts alone, with a list of
// its own that nobody reads. The flags are handed by reference from the first check to the second,
// as they share them.
ProgramChangeFindings CountProgramChangeFindings(const Database* database)
{
    TFehlerListe unbenutzt;
    SignalzeitPruefungen s(unbenutzt, database);
    s.FehlerNichtInFehlerlisteEintragen = true;
    s.UebergaengeImEigenenBlock = true;
    int alle = 0;
    ProgramChangeFindings f;
    // Both pointers lead to locals of this function, so s must not be used beyond it.
    s.ZwischenFehler = &alle;
    s.UebergangsFehler = &f.uebergang;
    bool progUeber = false, grpUeber = false, erste = true;
    int hinweise = 0;
    s.ZwischenzeitfehlerBeiProgrammwechsel(progUeber, grpUeber, erste, hinweise);
    s.ProgrammwechselAufAnforderung(progUeber, grpUeber, erste, hinweise);
    // The total includes the findings of transition programs, so they are taken off: 5 in all with
    // 2 from transitions leave 3 direct ones.
    f.direkt = alle - f.uebergang;
    return f;
}

namespace {

// Stops at the first program with a finding; programs that GewogenesProgramm turns down cannot
// cause a fault.
bool switchProgramFault(int planTyp)
{
    const auto tests = std::make_unique<StoredIntergreenTests>();
    for (int p = 0; p < 12; ++p) {
        if (GewogenesProgramm(p) && SwitchProgramFindings(*tests, planTyp, p) > 0)
            return true;
    }
    return false;
}

// The tests of program p, in their order, each with the counter its failure adds to.
template <typename Report>
void testProgram(StoredIntergreenTests& tests, int p, Report report)
{
    // Makes ten reports per program: one for the signal plan, then three for each of the three
    // switch program kinds.
    report(&IntergreenFailures::phasenplan, SignalPlanFindings(tests, p) == 0);
    const std::pair<int, int IntergreenFailures::*> arten[] = {
        {101, &IntergreenFailures::ein}, {102, &IntergreenFailures::aus1}, {103, &IntergreenFailures::aus2}};
    for (const auto& [planTyp, kind] : arten)
        switchProgramTests(tests, planTyp, p, [&, kind = kind](int befunde) { report(kind, befunde == 0); });
}

} // namespace

bool SignalPlanIntergreenFault()
{
    const auto tests = std::make_unique<StoredIntergreenTests>();
    for (int p = 0; p < 12; ++p) {
        if (GewogenesProgramm(p) && SignalPlanFindings(*tests, p) > 0)
            return true;
    }
    return false;
}

// The answer is worked out again only when bytes of the records named here change. A record that
// SignalPlanIntergreenFault comes to read must be added to this list, or a change in it would
// leave the old answer standing.
GemerkterSignalPlanIntergreenFault::GemerkterSignalPlanIntergreenFault()
    : m_antwort({GemerkteAntwort::ganz(PD), GemerkteAntwort::ganz(ZWI), GemerkteAntwort::ganz(GRV),
                 GemerkteAntwort::ganz(AD), GemerkteAntwort::ganz(AGD)},
                [] { return SignalPlanIntergreenFault(); })
{
}

bool SwitchOnIntergreenFault()
{
    return switchProgramFault(101);
}

bool SwitchOffIntergreenFault()
{
    return switchProgramFault(102);
}

bool FaultSwitchOffIntergreenFault()
{
    return switchProgramFault(103);
}

// The three tests run one after the other until one fails; -1 from the last means that it found
// nothing.
bool TransitionProgramFault(const Database& database)
{
    if (!VGG75())
        return false;
    if (TransitionBlockFindings(database) > 0 || CountProgramChangeFindings(&database).uebergang > 0)
        return true;
    return TransitionMinGreenDarkFault(&database) != -1;
}

bool ProgramChangeIntergreenFault(const Database* database)
{
    return CountProgramChangeFindings(database).direkt > 0;
}

// Wants every weighed program, the program changes and the transition programs without findings.
// The database is read only after all programs have passed. What TransitionMinGreenDarkFault finds
// does not count here.
bool AllIntergreensKept(const Database& database)
{
    const auto tests = std::make_unique<StoredIntergreenTests>();
    for (int p = 0; p < 12; ++p) {
        if (!GewogenesProgramm(p))
            continue;
        bool kept = true;
        // A failure does not end the tests of this program, as testProgram runs all ten; only the
        // programs after it are skipped.
        testProgram(*tests, p, [&](int IntergreenFailures::*, bool ok) { kept = kept && ok; });
        if (!kept)
            return false;
    }
    const ProgramChangeFindings wechsel = CountProgramChangeFindings(&database);
    return wechsel.direkt == 0 && wechsel.uebergang == 0 && TransitionBlockFindings(database) == 0;
}

// Counts failed tests, not single findings: a switch-on program with 5 findings in the interval
// form, none in the step form and 2 at the hand-over adds 2 to ein. Program changes and transition
// programs are not included.
IntergreenFailures CountIntergreenFailures()
{
    IntergreenFailures failures;
    const auto tests = std::make_unique<StoredIntergreenTests>();
    for (int p = 0; p < 12; ++p) {
        if (!GewogenesProgramm(p))
            continue;
        testProgram(*tests, p, [&](int IntergreenFailures::*kind, bool ok) {
            if (!ok)
                ++(failures.*kind);
        });
    }
    return failures;
}
