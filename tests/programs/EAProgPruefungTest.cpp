/*
 * Tests the checks on switch-on, switch-off and transition programs: intergreens and overlaps
 * between signal groups, light combinations within one group, the all-red second and a duration of
 * zero. A typical test builds a program from half-open intervals in seconds, puts the requirements
 * into the global matrices ZWI and GRV, runs a check and reads back measured values, view texts or
 * the error list. The view texts come from ZeigeZwischenZeiten, which has to run after
 * TestZwischenZeiten because it shows that test's result. The global tables keep their values from
 * one case to the next inside a test; SetUp resets them between tests. TransitionTest adds two
 * signal programs and stored assignments, so that the times before and after a program change
 * count as well.
 */
#include "ProgramFixture.h"
#include "checks/ErrorList.h"
#include "checks/PruefeAlles.h"
#include "checks/SignalzeitPruefungen.h"
#include "model/ControllerTypes.h"
#include "model/IntergreenCalcRecords.h"
#include "model/SignalPrograms.h"
#include "model/TestDataSetHost.h"
#include "programs/EAProgLicht.h"
#include "programs/EAProgPruefung.h"
#include "support/ScriptedMessages.h"
#include "text/TextFields.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

// The tests share their batch with others: the names stay in a namespace of their own.
namespace eaprog_tests {
using namespace EAProg;

namespace {

class EAProgPruefungTest : public kvtest::SwitchProgramTest {
protected:
    // Splitting an empty text would give a list with one empty string, so an empty error list has
    // to be answered separately to compare equal to no lines.
    static QStringList zeilen(const TFehlerListe& L) { return L.WasDa() ? L.text().split(u'\n') : QStringList(); }
    // The array index is the group, so a group gets one green interval here. The end second no
    // longer belongs to it: 0..10 and 10..20 touch without overlapping.
    static void gruen(EAP_TYP& P, int g, int v, int b) { P.GruenV[g] = v, P.GruenB[g] = b; }

    kvtest::TestDataSetHost host;
    TEAProgPruefung pruefung;
};

// X = group 0 releases, Y = group 1 takes; a switch-on program of 40 s.
TEST_F(EAProgPruefungTest, IntergreenInsideTheProgram)
{
    struct Fall {
        const char* name;
        int xv, xb, yv, yb;
        int32_t soll; // ZWI[0][Y][X]
        bool ok;
        int calc;
    };
    // The measured value is Y's start minus X's end: 14 - 10 = 4 passes against 4 and fails
    // against 5. A stored ZwiNullSekunden is met by a gap of 0. In the last case Y starts before X
    // ends; wrapping round would give 40 - 30 + 0 = 10, which also passes against 5, so only the
    // 999 (nothing measured) shows that a switch-on program does not repeat.
    const Fall faelle[] = {
        {"touching against 1 s", 0, 10, 10, 20, 1, false, 0},
        {"touching against a stored 1000", 0, 10, 10, 20, ZwiNullSekunden, true, 0},
        {"gap of 4 against 4", 0, 10, 14, 20, 4, true, 4},
        {"gap of 4 against 5", 0, 10, 14, 20, 5, false, 4},
        {"taking green before: no wrap", 20, 30, 0, 10, 5, true, 999},
    };
    for (const Fall& f : faelle) {
        EAP_TYP P = leer(40);
        gruen(P, 0, f.xv, f.xb);
        gruen(P, 1, f.yv, f.yb);
        // The matrix outlives the loop pass, so each case has to write its own requirement. The
        // order of the indices is program, taking group, releasing group.
        ZWI[0][1][0] = f.soll;
        EXPECT_EQ(pruefung.TestZwischenZeiten(&P, 0, 0, -1), f.ok) << f.name;
        // CALC_ZWI uses the same order as the matrix: the row takes, the column releases.
        EXPECT_EQ(pruefung.CALC_ZWI[1][0], f.calc) << f.name;
        // A group is not measured against itself, so the diagonal keeps 999.
        EXPECT_EQ(pruefung.CALC_ZWI[0][0], 999) << f.name;
    }
}

TEST_F(EAProgPruefungTest, OverlapOfConflictingGroupsGoesIntoTheHigherRow)
{
    struct Fall {
        const char* name;
        int32_t zwiAB, zwiBA, grv; // ZWI[0][0][1], ZWI[0][1][0], GRV[0][0][1]
        bool ok;
    };
    // Both groups are green in seconds 5 to 10 in every case; only the requirements differ. An
    // entry in either direction of ZWI, or an interlock in GRV, is enough to make the pair
    // conflicting, and without one the same overlap passes.
    const Fall faelle[] = {
        {"not conflicting", 0, 0, 0, true},
        {"1000 in [a][b] only: conflicting", ZwiNullSekunden, 0, 0, false},
        {"1000 in [b][a]: conflicting", 0, ZwiNullSekunden, 0, false},
        {"required time in [a][b]", 3, 0, 0, false},
        {"interlock only", 0, 0, 1, false},
    };
    for (const Fall& f : faelle) {
        EAP_TYP P = leer(40);
        gruen(P, 0, 0, 10);
        gruen(P, 1, 5, 15);
        ZWI[0][0][1] = f.zwiAB;
        ZWI[0][1][0] = f.zwiBA;
        GRV[0][0][1] = f.grv;
        EXPECT_EQ(pruefung.TestZwischenZeiten(&P, 0, 0, -1), f.ok) << f.name;
        // The mark -1 stands only in the row of the higher group, whichever direction held the
        // requirement. The mirrored cell must not carry it, or one overlap would appear twice.
        EXPECT_EQ(pruefung.CALC_ZWI[1][0] == -1, !f.ok) << f.name;
        EXPECT_NE(pruefung.CALC_ZWI[0][1], -1) << f.name;
        pruefung.ZeigeZwischenZeiten(0);
        EXPECT_EQ(pruefung.Ueberlappungen[0], f.ok ? QString() : QStringLiteral("2Ü")) << f.name;
        EXPECT_EQ(pruefung.ZwZeitenAktuell[0], f.ok ? QString() : QStringLiteral("2Ü")) << f.name;
        // The view tables are indexed the other way round from CALC_ZWI: the row is group 1, the
        // column group 2. The value 2 marks an overlap, 0 no finding.
        EXPECT_EQ(pruefung.ZwZeitenAktuellInt[0][1], f.ok ? 0 : 2) << f.name;
        // An overlap is reported apart from a short intergreen, so the text of violated
        // intergreens stays empty.
        EXPECT_TRUE(pruefung.ZwZeitenVerletzt[0].isEmpty()) << f.name;
    }
    // Dark counts as green: a dark interval overlapping the other's green.
    EAP_TYP P = leer(40);
    // Green lasts until second 10 and dark begins at 9, so one shared second is enough. The last
    // case of the loop left GRV[0][0][1] at 1, so the interlock now stands in both directions.
    gruen(P, 0, 0, 10);
    P.AusV[1] = 9, P.AusB[1] = 12;
    GRV[0][1][0] = 1;
    EXPECT_FALSE(pruefung.TestZwischenZeiten(&P, 0, 0, -1));
    EXPECT_EQ(pruefung.CALC_ZWI[1][0], -1);
}

TEST_F(EAProgPruefungTest, ViewTextsListViolationsPerEndingGroup)
{
    AD.phasenzahl = 3;
    EAP_TYP P = leer(40);
    // Groups 2 and 3 start 1 s and 2 s after group 1 ends, both less than the required 3 s. They
    // are green together from 12 to 20, but nothing makes that pair conflicting, so no overlap is
    // shown.
    gruen(P, 0, 0, 10);
    gruen(P, 1, 11, 20);
    gruen(P, 2, 12, 20);
    ZWI[3][1][0] = 3;
    ZWI[3][2][0] = 3;
    EXPECT_FALSE(pruefung.TestZwischenZeiten(&P, 3, 3, -1));
    pruefung.ZeigeZwischenZeiten(3);
    EXPECT_EQ(pruefung.ZwZeitenVerletzt[0], QStringLiteral("2, 3"));
    EXPECT_EQ(pruefung.ZwZeitenAktuell[0], QStringLiteral("2, 3"));
    EXPECT_TRUE(pruefung.Ueberlappungen[0].isEmpty());
    // One matrix for all programs: program 4 reads program 1's.
    AGD.EineZwMaske = 2;
    // Program 1's matrix is still all zero, so the same program passes although program 4's own
    // entries of 3 s remain.
    EXPECT_TRUE(pruefung.TestZwischenZeiten(&P, 3, 3, -1));
    ZWI[0][1][0] = 2;
    EXPECT_FALSE(pruefung.TestZwischenZeiten(&P, 3, 3, -1));
    pruefung.ZeigeZwischenZeiten(3);
    // Only the pair from group 1 to group 2 has a requirement in program 1's matrix (1 s measured
    // against 2 s), so group 3 drops out of the text.
    EXPECT_EQ(pruefung.ZwZeitenVerletzt[0], QStringLiteral("2"));
}

// The change from program 1 (X green 0..10) at GSP 20 through the transition program into
// program 2 (X green 30..38, Y never green): X has been red 10 s before the GSP, Y stays
// red a whole cycle after it.
class TransitionTest : public EAProgPruefungTest {
protected:
    void SetUp() override
    {
        // The base has to run first: it clears the released programs, which would undo the
        // settings below.
        EAProgPruefungTest::SetUp();
        AGD.ATyp = ATypKSL48;
        AGD.KSLVersion = 40;
        for (int p = 0; p < 2; ++p) {
            AD.ProgDa[p] = 1;
            PD[p].lfnummer = p + 1;
            PD[p].umlaufzeit = 40;
            PD[p].gsp[0] = 20;
        }
        PD[0].gruenvon1[0] = 0, PD[0].gruenbis1[0] = 10;
        PD[0].gruenvon1[1] = 12, PD[0].gruenbis1[1] = 30;
        PD[1].gruenvon1[0] = 30, PD[1].gruenbis1[0] = 38;
        // The stored assignments are read through this pointer, so the tests below save them into
        // the same database.
        pruefung.database = &host.db;
    }
};

TEST_F(TransitionTest, CarryInAndCarryOut)
{
    {
        // Pins the two times that the table below builds on, so that a failure there points to the
        // combination and not to its inputs. X ends at 10, and seconds 10 to 19 make 10 s; Y is
        // not green in program 2, which gives the full cycle of 40 s.
        TFehlerListe unbenutzt;
        SignalzeitPruefungen s(unbenutzt, &host.db);
        ASSERT_EQ(s.NichtGruenDunkelZeitBisZumPunkt(0, 0, 0, 19), 10);
        ASSERT_EQ(s.NichtGruenDunkelZeitAbPunkt(1, 1, 1, 20), 40);
    }
    struct Fall {
        const char* name;
        int xv, xb, yv, yb;
        int calc; // CALC_ZWI[Y][X]
    };
    // The transition program lasts 8 s. If X is not green from second 0, its 10 s of red before
    // the GSP count towards Y's start: 3 + 10 = 13. If X is green from second 0, that time is lost
    // and the rest of the program plus Y's 40 s afterwards counts: 8 - 5 + 40 = 43. In the third
    // case the expected value is the carry-in of 11, not the 43 that X's end at 5 would give. Y
    // green up to the program's end leaves the plain gap 6 - 5 = 1.
    const Fall faelle[] = {
        {"carry-in: X red before the GSP, Y green at 3", 0, 0, 3, 8, 3 + 10},
        {"X green from second 0: no carry-in, carry-out only", 0, 5, 1, 3, 8 - 5 + 40},
        {"X green from second 1: carry-in", 1, 5, 1, 3, 1 + 10},
        {"Y neither green nor dark: bis + Dauer + nach", 0, 0, 0, 0, 10 + 8 + 40},
        {"Y green to the end: no carry-out", 0, 5, 6, 8, 1},
    };
    for (const Fall& f : faelle) {
        EAP_TYP P = leer(8);
        gruen(P, 0, f.xv, f.xb);
        gruen(P, 1, f.yv, f.yb);
        // The old and the new program are passed as indices 0 and 1; the tests of a program on its
        // own pass the same index twice and -1 last. The result is not looked at because the
        // matrix is empty and only the measured value matters.
        pruefung.TestZwischenZeiten(&P, 0, 1, 0);
        EXPECT_EQ(pruefung.CALC_ZWI[1][0], f.calc) << f.name;
    }
}

TEST_F(TransitionTest, TransitionViewComparesWithTheOldProgramsMatrix)
{
    ZuordnungUebergangsProgData z;
    // Assignments count programs from 1, the matrices from 0: Von = 2 therefore leads to ZWI[1].
    z[0].Von = 2, z[0].Nach = 1, z[0].Gsp = 1, z[0].Uebergangsprogramm = 1;
    host.db.SaveData(&z);
    EAP_TYP P = leer(30);
    gruen(P, 0, 0, 10);
    gruen(P, 1, 10, 20);
    ZWI[1][1][0] = 3; // program 2's matrix, the old program of the assignment
    pruefung.PlanTyp = 104;
    EXPECT_FALSE(pruefung.BerechneZwischenZeiten(&P, 0, true));
    EXPECT_EQ(pruefung.ZwZeitenVerletzt[0], QStringLiteral("2"));
    // The editor's choice "Keine Einblendung": nothing tested, nothing violated.
    pruefung.GewaehlteZuordnung = -1;
    // With false as the last argument the outcome follows GewaehlteZuordnung: -1 passes, while 0
    // below fails on the same program. The violation text of the call before has to be cleared as
    // well.
    EXPECT_TRUE(pruefung.BerechneZwischenZeiten(&P, 0, false));
    EXPECT_TRUE(pruefung.ZwZeitenVerletzt[0].isEmpty());
    pruefung.GewaehlteZuordnung = 0;
    EXPECT_FALSE(pruefung.BerechneZwischenZeiten(&P, 0, false));
    // A transition program no assignment names passes.
    EXPECT_TRUE(pruefung.BerechneZwischenZeiten(&P, 5, true));
}

// A new data set stores no transition program, yet an assignment may name program 3: the
// check judges the change through the missing program as one through an empty one and reads
// nothing beyond the list.
TEST_F(TransitionTest, AMissingTransitionProgramIsCheckedAsAnEmptyOne)
{
    AD.phasenzahl = 2;
    // Releases signal program 3, the number that the transition program also has.
    AD.ProgDa[2] = 1;
    ZuordnungUebergangsProgData z;
    z[0].Von = 1, z[0].Nach = 2, z[0].Gsp = 1, z[0].Uebergangsprogramm = 3;
    host.db.SaveData(&z);
    // Group 2 is green at the GSP of program 1, group 1 turns green 10 s into program 2.
    ZWI[0][0][1] = 12;
    pruefung.PlanTyp = 104;

    // Twelve empty programs are what the data set means when it stores none.
    EAP_TYP alle[12];
    // The assignment names program 3, which is index 2, so the reference run gets a full array
    // with a duration of 0 in each entry. The change then has just the 30 - 20 = 10 s of program 2
    // against the required 12 s.
    for (EAP_TYP& p : alle)
        p = leer(0);
    TFehlerListe erwartet;
    // The result is a sum of bits: 4 stands for short intergreens, 8 for overlaps.
    const int erg = pruefung.ProgrammCheck(alle, erwartet);
    EXPECT_EQ(erg & 4, 4) << "the intergreen of the change is too short";
    // The change is one finding, listed and counted once, as the whole check lists it.
    EXPECT_TRUE(zeilen(erwartet).contains(QStringLiteral("Zwischenzeitfehler bei Programmwechsel mittels Übergangsprogramm 3")))
        << zeilen(erwartet).join(u'\n').toStdString();
    EXPECT_EQ(zeilen(erwartet).count(QStringLiteral("Gruppe 2              zu Gruppe 1             ")), 1);
    EXPECT_TRUE(zeilen(erwartet).contains(QStringLiteral("Zwischenzeit Fehler : 1")));

    // Both lists end before index 2, one of them without any element. Result and lines must equal
    // those of the full array, so the length of the list makes no difference to the finding.
    const std::vector<EAP_TYP> keines;
    const std::vector<EAP_TYP> eines(1, leer(0));
    for (const auto* programme : {&keines, &eines}) {
        SCOPED_TRACE(programme->size());
        TFehlerListe L;
        EXPECT_EQ(pruefung.ProgrammCheck(*programme, L), erg);
        EXPECT_EQ(zeilen(L), zeilen(erwartet));
    }
}

// A transition program is numbered on its own: program 3 of the transition programs is checked
// while signal program 3 is not released, and its list names and counts what the whole list
// names, one a pair.
TEST_F(TransitionTest, ATransitionProgramIsCheckedWhateverSignalProgramHasItsNumber)
{
    AD.phasenzahl = 3;
    // This is the condition the test rests on: if signal program 3 were released, the check could
    // not show that it ignores that release.
    ASSERT_FALSE(AD.ProgDa[2]);
    ZuordnungUebergangsProgData z;
    z[0].Von = 1, z[0].Nach = 2, z[0].Gsp = 1, z[0].Uebergangsprogramm = 3;
    host.db.SaveData(&z);
    UebergangsprogrammeData programme;
    for (int i = 0; i < 3; ++i)
        programme[i] = leer(0);
    // Group 1 green together with groups 2 and 3, each conflicting with it.
    EAP_TYP& T = programme[2];
    T = leer(6);
    gruen(T, 0, 0, 6);
    gruen(T, 1, 0, 6);
    gruen(T, 2, 0, 6);
    // The check below gets the programs directly, while PruefeAlles gets only the database, so
    // they have to be stored for the two counts to be comparable.
    host.db.SaveData(&programme);
    // Both directions are entered for the pairs 1-2 and 1-3, yet each pair counts once, which
    // gives 2. Groups 2 and 3 are green together too, but have no interlock.
    GRV[0][0][1] = GRV[0][1][0] = GRV[0][0][2] = GRV[0][2][0] = 1;
    pruefung.PlanTyp = 104;
    TFehlerListe L;
    EXPECT_EQ(pruefung.ProgrammCheck(programme.records, L) & 8, 8) << zeilen(L).join(u'\n').toStdString();
    const QStringList zeilenL = zeilen(L);
    EXPECT_TRUE(zeilenL.contains(QStringLiteral("Übergangsprogramm - Programm 3:")));
    EXPECT_TRUE(zeilenL.contains(QStringLiteral("Überlappungen       : 2"))) << zeilenL.join(u'\n').toStdString();
    TFehlerListe ganz;
    PruefeAlles(ganz, &host.db);
    EXPECT_EQ(ganz.UeberlappFehler1, 2);
}

TEST_F(EAProgPruefungTest, EditorTestSetsFlagsAndEnableState)
{
    std::vector<bool> freigaben;
    pruefung.Freigabe = [&](bool ok) { freigaben.push_back(ok); };
    EAP_TYP P = leer(40);
    gruen(P, 0, 0, 10);
    gruen(P, 1, 10, 20);
    ZWI[0][1][0] = 2;
    // Each kind of program has a flag of its own in ZB; the member pointer lets one loop go
    // through the three.
    const struct {
        int typ;
        int32_t ZB_TYP::*flag;
    } typen[] = {{101, &ZB_TYP::ZwEinOK}, {102, &ZB_TYP::ZwAus1OK}, {103, &ZB_TYP::ZwAus2OK}};
    for (const auto& t : typen) {
        pruefung.PlanTyp = t.typ;
        EXPECT_FALSE(pruefung.BerechneZwischenZeiten(&P, 0, false));
        // The flag is 1 when the test has failed and goes back to 0 when it passes, contrary to
        // what its name suggests.
        EXPECT_EQ(ZB.*t.flag, 1);
        EXPECT_TRUE(pruefung.ZFehlerAktiv);
    }
    ZWI[0][1][0] = 0;
    EXPECT_TRUE(pruefung.BerechneZwischenZeiten(&P, 0, false));
    // PlanTyp is still 103 from the last pass of the loop, so it is this flag that the passing run
    // resets.
    EXPECT_EQ(ZB.ZwAus2OK, 0);
    // Freigabe is called once per run, with the result of that run: three failures, then the pass.
    EXPECT_EQ(freigaben, (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(pruefung.GetCalczs(1, 0), 0);
}

// Programs 1 and 3 released, 2 not; two groups with short intergreens in program 1, an
// overlap in program 3.
TEST_F(EAProgPruefungTest, ProgramCheckWritesHeadingsLinesAndCounts)
{
    AD.phasenzahl = 3;
    // The released programs are indices 0 and 2. Program 2 gets a copy of the faulty program 1 and
    // a requirement of its own, so its absence from the list shows that programs not released are
    // skipped.
    AD.ProgDa[0] = AD.ProgDa[2] = 1;
    EAP_TYP P[12];
    for (EAP_TYP& p : P)
        p = leer(30);
    // The three greens follow one another without a gap, so the measured intergreens from group 1
    // to 2 and from 2 to 3 are both 0 against 3.
    gruen(P[0], 0, 0, 10);
    gruen(P[0], 1, 10, 20);
    gruen(P[0], 2, 20, 30);
    ZWI[0][1][0] = 3;
    ZWI[0][2][1] = 3;
    P[1] = P[0];
    ZWI[1][1][0] = 3;
    gruen(P[2], 0, 0, 10);
    gruen(P[2], 1, 5, 15);
    // The required time makes the pair conflicting, and the overlap line quotes it. Group 2 starts
    // at 5 while group 1 is still green, hence second 5 in the text.
    ZWI[2][1][0] = 3;
    bool gefunden = false;
    pruefung.FehlerGefunden = [&] { gefunden = true; };
    TFehlerListe L;
    L.Zeile(QStringLiteral("alt"));
    // 12 is 4 for the short intergreens plus 8 for the overlap. The old line in the list is gone
    // afterwards, because the first finding starts the list anew.
    EXPECT_EQ(pruefung.ProgrammCheck(P, L), 12);
    const QStringList erwartet = {
        QStringLiteral("Einschaltprogramm - Programm 1:"),
        QString(),
        QStringLiteral("Zwischenzeitfehler:"),
        QStringLiteral("Gruppe  1 zu Gruppe(n): 2"),
        // Each pair spelt out with its second, as the mark under the pointer gives it.
        QStringLiteral("Gruppe 1 zu Gruppe 2, Grün ab Sekunde 10: ermittelte Zwischenzeit = 0 Sek. (erforderlich = 3 Sek.)"),
        QStringLiteral("Gruppe  2 zu Gruppe(n): 3"),
        QStringLiteral("Gruppe 2 zu Gruppe 3, Grün ab Sekunde 20: ermittelte Zwischenzeit = 0 Sek. (erforderlich = 3 Sek.)"),
        QStringLiteral(" "),
        QStringLiteral("Einschaltprogramm - Programm 3:"),
        QString(),
        QStringLiteral("Überlappungen:"),
        QStringLiteral("Gruppe  1 mit Gruppe(n): 2Ü"),
        QStringLiteral("Gruppe 1 mit Gruppe 2, Sekunde 5: gleichzeitig Grün (erforderlich = 3 Sek.)"),
        QStringLiteral(" "),
        QStringLiteral("Zwischenzeit Fehler : 2"),
        QStringLiteral("Überlappungen       : 1"),
    };
    EXPECT_EQ(zeilen(L), erwartet);
    EXPECT_EQ(L.lines()[0].colour, TFehlerListe::Rot);
    EXPECT_EQ(L.lines()[0].size, 12);
    EXPECT_EQ(L.lines()[3].colour, TFehlerListe::Schwarz);
    EXPECT_EQ(L.PlanTyp(), 101);
    // Counted from 0: the first faulty program is program 1.
    EXPECT_EQ(pruefung.ProgErstFehler, 0);
    EXPECT_TRUE(pruefung.FehlerZeigen);
    EXPECT_TRUE(gefunden);

    // Without errors the list is left as it is.
    std::memset(ZWI, 0, sizeof ZWI);
    gruen(P[2], 1, 10, 15);
    TFehlerListe sauber;
    sauber.Zeile(QStringLiteral("alt"));
    EXPECT_EQ(pruefung.ProgrammCheck(P, sauber), 0);
    // A run without findings neither clears the list nor adds a summary to it.
    EXPECT_EQ(zeilen(sauber), QStringList{QStringLiteral("alt")});
}

TEST_F(EAProgPruefungTest, EntriesOweTheirHeadingsAndKeepALeadingLineBreak)
{
    PutString10(QStringLiteral("K1"), SigGrpStamm[0].Bezeichnung);
    pruefung.PlanTyp = 102;
    TFehlerListe L;
    L.Zeile(QStringLiteral("davor"));
    // The caller owns these flags and Eintragen changes them: a heading is written while its flag
    // is false and then not again until the caller resets it. The third flag, when true, makes the
    // next entry empty the list first.
    bool progUeber = false, grpUeber = false, erst = false;
    pruefung.Eintragen(L, progUeber, grpUeber, erst, 1, 0, QStringLiteral("\nerste"));
    pruefung.Eintragen(L, progUeber, grpUeber, erst, 1, 0, QStringLiteral("zweite"));
    // Asks for a new group heading while the program heading stays as written.
    grpUeber = false;
    pruefung.Eintragen(L, progUeber, grpUeber, erst, 1, 1, QStringLiteral("\r\ndritte"));
    // The leading line break is not kept inside the entry but becomes a line of its own: a blank
    // for \n, an empty line for \r\n. The blank before the program heading is there because the
    // list already had a line.
    const QStringList erwartet = {
        QStringLiteral("davor"),
        QStringLiteral(" "),
        QStringLiteral("Ausschaltprogramm - Programm 2:"),
        QStringLiteral("Gruppe 1 ") + GetGrpBez12(0) + u':',
        QStringLiteral(" "),
        QStringLiteral("erste"),
        QStringLiteral("zweite"),
        QString(),
        QStringLiteral("Gruppe 2 ") + GetGrpBez12(1) + u':',
        QString(),
        QStringLiteral("dritte"),
    };
    EXPECT_EQ(zeilen(L), erwartet);
    EXPECT_EQ(pruefung.ProgErstFehler, 1);

    pruefung.PlanTyp = 104;
    progUeber = false;
    erst = true;
    pruefung.Eintragen(L, progUeber, grpUeber, erst, 0, 0, QStringLiteral("x"));
    // The list was emptied first, so no separating line comes before the heading. The group flag
    // was still true, so there is no group heading either.
    EXPECT_EQ(zeilen(L), (QStringList{QStringLiteral("Übergangsprogramm - Programm 1:"), QStringLiteral("x")}));
    EXPECT_FALSE(erst);
    EXPECT_EQ(L.PlanTyp(), 104);
}

TEST_F(EAProgPruefungTest, DurationZeroQuestions)
{
    ZWI[0][1][0] = 6;
    const int standard = GetDefUmlauf();
    struct Fall {
        const char* name;
        int planTyp;
        int gruppen;
        std::vector<std::pair<const char*, int>> fragen;
        bool ergebnis;
        int dauer;
    };
    // Two groups lead to the narrow section question with 10 s, three to the largest intergreen,
    // here the 6 s set above. A no leads on to the standard value, and a second no is still
    // accepted with a duration of 0; only cancelling returns false. For a transition program the
    // standard value is the first and only question.
    const Fall faelle[] = {
        {"narrow section, yes", 101, 2, {{"Engstellensignalisierung", MsgBoxAnswer::Ja}}, true, 10},
        {"largest intergreen, yes", 101, 3, {{"grösste Zwischenzeit", MsgBoxAnswer::Ja}}, true, 6},
        {"no, then standard yes", 102, 2,
         {{"gezielten Ausschaltprogramms für Programm 1", MsgBoxAnswer::Nein}, {"Standardwert", MsgBoxAnswer::Ja}},
         true, standard},
        {"no, no", 101, 3, {{"grösste", MsgBoxAnswer::Nein}, {"Standardwert", MsgBoxAnswer::Nein}}, true, 0},
        {"cancel", 101, 3, {{"grösste", MsgBoxAnswer::Abbrechen}}, false, 0},
        {"cancel the standard", 103, 3, {{"Stör Ausschaltprogramms für", MsgBoxAnswer::Abbrechen}}, false, 0},
        {"transition: standard only", 104, 2, {{"Übergangsprogramm für Programm 1", MsgBoxAnswer::Ja}}, true, standard},
    };
    for (const Fall& f : faelle) {
        AD.phasenzahl = f.gruppen;
        pruefung.PlanTyp = f.planTyp;
        EAProgSatz satz;
        // A start value that no case expects, so the comparison below shows that the accepted
        // duration really reached the edit copy.
        satz.EAP_EDIT.Dauer = 77;
        kvtest::ScriptedMessages boxes;
        for (const auto& [fragment, antwort] : f.fragen)
            boxes.expectContaining(QString::fromUtf8(fragment), antwort);
        EXPECT_EQ(pruefung.TestDauer0(satz, true), f.ergebnis) << f.name;
        EXPECT_EQ(satz.EAP_B[0].Dauer, f.dauer) << f.name;
        if (f.ergebnis) {
            EXPECT_EQ(satz.EAP_EDIT.Dauer, f.dauer) << f.name;
        }
        // Questions left over would mean that the check stopped asking too early.
        EXPECT_EQ(boxes.pending(), 0) << f.name;
    }
    // A program with a duration asks nothing.
    EAProgSatz satz;
    satz.EAP_B[0].Dauer = 12;
    kvtest::ScriptedMessages keine;
    EXPECT_TRUE(pruefung.TestDauer0(satz, false));
    // The early return leaves the edit copy alone: the 12 s are not carried over.
    EXPECT_EQ(satz.EAP_EDIT.Dauer, 0);
}

TEST_F(EAProgPruefungTest, OwnIntervalsOfAGroup)
{
    using F = int32_t (EAP_TYP::*)[32];
    struct Licht {
        const char* name;
        F v, b;
    };
    const Licht lichter[] = {
        {"dark", &EAP_TYP::AusV, &EAP_TYP::AusB},    {"flashing", &EAP_TYP::BlinkenV, &EAP_TYP::BlinkenB},
        {"amber", &EAP_TYP::GelbV, &EAP_TYP::GelbB}, {"red", &EAP_TYP::RotV, &EAP_TYP::RotB},
        {"red-amber", &EAP_TYP::RGeV, &EAP_TYP::RGeB}, {"green", &EAP_TYP::GruenV, &EAP_TYP::GruenB},
    };
    // Allowed together: red with amber, red with flashing, green with amber, green with
    // flashing; every other pair is forbidden.
    const bool erlaubt[6][6] = {
        //          dark   flash  amber  red    r-a    green
        /*dark*/ {true, false, false, false, false, false},
        /*flash*/ {false, true, false, true, false, true},
        /*amber*/ {false, false, true, true, false, true},
        /*red*/ {false, true, true, true, false, false},
        /*r-a*/ {false, false, false, false, true, false},
        /*green*/ {false, true, true, false, false, true},
    };
    // The table is symmetric, so each unordered pair is tried once, 15 in all. The intervals 0..10
    // and 9..20 share exactly one second; moving the second start to 10 makes them touch, which
    // must pass even for forbidden pairs.
    for (int i = 0; i < 6; ++i) {
        for (int j = i + 1; j < 6; ++j) {
            EAP_TYP P = leer(40);
            (P.*lichter[i].v)[0] = 0, (P.*lichter[i].b)[0] = 10;
            (P.*lichter[j].v)[0] = 9, (P.*lichter[j].b)[0] = 20;
            EXPECT_EQ(TEAProgPruefung::TestAlleUeberlapp(&P, 0), erlaubt[i][j]) << lichter[i].name << " with " << lichter[j].name;
            (P.*lichter[j].v)[0] = 10; // touching is no overlap
            EXPECT_TRUE(TEAProgPruefung::TestAlleUeberlapp(&P, 0)) << lichter[i].name << " touching " << lichter[j].name;
        }
    }
}

TEST_F(EAProgPruefungTest, AllRedSecond)
{
    AD.phasenzahl = 3;
    EAP_TYP P = leer(20);
    // Group 1 has to show red. The other two groups pass without red because of their kind: amber
    // with KindTaktil, green with KindWechselblinker.
    P.RotV[0] = 0, P.RotB[0] = 20;
    SigGrpStamm[1].KFBP = KindTaktil;
    P.GelbV[1] = 0, P.GelbB[1] = 20;
    SigGrpStamm[2].KFBP = KindWechselblinker;
    gruen(P, 2, 0, 20);
    EXPECT_TRUE(TEAProgPruefung::TestAllrot(&P, 5));
    // The intervals end at 20, so second 20 is no longer covered.
    EXPECT_FALSE(TEAProgPruefung::TestAllrot(&P, 20));
    // With the kind reset to 0 the same amber no longer counts, and second 5 fails.
    SigGrpStamm[1].KFBP = 0;
    EXPECT_FALSE(TEAProgPruefung::TestAllrot(&P, 5));
    AD.phasenzahl = 0;
    // With no groups there is nothing to contradict all-red, so even second 20 passes.
    EXPECT_TRUE(TEAProgPruefung::TestAllrot(&P, 20));
}

} // namespace

} // namespace eaprog_tests
