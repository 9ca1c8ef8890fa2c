#include "ProgramFixture.h"
#include "checks/ErrorList.h"
#include "model/IntergreenCalcRecords.h"
#include "programs/SchrittPruefung.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cstring>

// The tests share their batch with others: the names stay in a namespace of their own.
namespace eaprog_tests {
using namespace EAProg;

namespace {

class SchrittPruefungTest : public kvtest::SwitchProgramTest {
protected:
    static void schritte(EAS_TYP (&S)[3], int d0, int d1, int d2)
    {
        std::memset(S, 0, sizeof S);
        S[0].dauer = d0;
        S[1].dauer = d1;
        S[2].dauer = d2;
    }
    TSchrittPruefung pruefung;
};

// E = group 0 releases, S = group 1 takes.
TEST_F(SchrittPruefungTest, IntergreenOverTheSteps)
{
    struct Fall {
        const char* name;
        int d0, d1, d2;
        int eStep, sStep; // step (0..2) in which the group is green
        int32_t soll;
        bool ok;
        int calc;
    };
    const Fall faelle[] = {
        {"next step against 3 s", 5, 5, 5, 0, 1, 3, false, 0},
        {"step 3 after a 5 s step 2 against 5", 5, 5, 5, 0, 2, 5, true, 5},
        {"step 3 after a 5 s step 2 against 6", 5, 5, 5, 0, 2, 6, false, 5},
        {"step 1 not taking place: step 2 to 3", 0, 5, 5, 1, 2, 1, false, 0},
        {"step 1 not taking place, E only there", 0, 5, 5, 0, 2, 1, true, 999},
        {"step 2 not taking place", 5, 0, 5, 0, 1, 1, true, 999},
    };
    for (const Fall& f : faelle) {
        EAS_TYP S[3];
        schritte(S, f.d0, f.d1, f.d2);
        S[f.eStep].gruenan[0] = 1;
        S[f.sStep].gruenan[1] = 1;
        ZWI[0][1][0] = f.soll;
        EXPECT_EQ(pruefung.TestZwischenZeitenEAS(S, 0), f.ok) << f.name;
        EXPECT_EQ(pruefung.CALC_ZWI[1][0], f.calc) << f.name;
    }
}

// A green held over several steps ends where its last step ends: the intergreen to a group
// that comes on after it is measured from there, not from the first step's end.
TEST_F(SchrittPruefungTest, IntergreenFromTheRealEndOfGreen)
{
    struct Fall {
        const char* name;
        int d0, d1, d2;
        unsigned eSteps, sSteps; // bit i: the group is green in step i + 1
        int32_t soll;
        bool ok;
        int calc; // CALC_ZWI[S][E]
    };
    const Fall faelle[] = {
        {"E green in steps 1 and 2, S in step 3", 3, 6, 7, 0b011, 0b100, 6, false, 0},
        {"E green in step 2 only, S in step 3", 3, 6, 7, 0b010, 0b100, 6, false, 0},
        {"E green in step 1 only, S in step 3", 3, 6, 7, 0b001, 0b100, 6, true, 6},
        {"E green in steps 1 and 2, step 2 without time", 3, 0, 7, 0b011, 0b100, 1, false, 0},
        {"E green in step 1, step 2 without time, S in step 3", 3, 0, 7, 0b001, 0b100, 1, false, 0},
        {"E green in steps 1 and 3 around S", 3, 6, 7, 0b101, 0b010, 1, false, 0},
        {"E green to the program's end", 3, 6, 7, 0b111, 0b000, 1, true, 999},
        {"S green before E only", 3, 6, 7, 0b100, 0b001, 1, true, 999},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EAS_TYP S[3];
        schritte(S, f.d0, f.d1, f.d2);
        for (int i = 0; i < 3; ++i) {
            S[i].gruenan[0] = (f.eSteps >> i) & 1;
            S[i].gruenan[1] = (f.sSteps >> i) & 1;
            S[i].rotan[0] = !S[i].gruenan[0];
            S[i].rotan[1] = !S[i].gruenan[1];
        }
        ZWI[0][1][0] = f.soll;
        EXPECT_EQ(pruefung.TestZwischenZeitenEAS(S, 0), f.ok);
        EXPECT_EQ(pruefung.CALC_ZWI[1][0], f.calc);
    }
}

TEST_F(SchrittPruefungTest, OverlapOnlyInStepsThatTakePlace)
{
    EAS_TYP S[3];
    schritte(S, 0, 5, 5);
    S[0].gruenan[0] = S[0].gruenan[1] = 1;
    GRV[4][0][1] = 1;
    EXPECT_TRUE(pruefung.TestZwischenZeitenEAS(S, 4));
    S[2].gruenan[0] = S[2].gruenan[1] = 1;
    EXPECT_FALSE(pruefung.TestZwischenZeitenEAS(S, 4));
    EXPECT_EQ(pruefung.CALC_ZWI[1][0], -1);
    EXPECT_NE(pruefung.CALC_ZWI[0][1], -1);
    pruefung.ZeigeZwischenZeiten(4);
    EXPECT_EQ(pruefung.Ueberlappungen[0], QStringLiteral("2Ü"));
    EXPECT_TRUE(pruefung.ZwZeitenVerletzt[0].isEmpty());
}

// The program under test, not the one on display, gives the matrix; while one matrix
// serves all programs, program 1's applies.
TEST_F(SchrittPruefungTest, MatrixOfTheProgramTested)
{
    EAS_TYP S[3];
    schritte(S, 5, 5, 5);
    S[0].gruenan[0] = 1;
    S[1].gruenan[1] = 1;
    pruefung.PWahl = 1;
    ZWI[4][1][0] = 3;
    pruefung.PlanTyp = 102;
    EXPECT_FALSE(pruefung.BerechneZwischenZeiten(S, 4));
    EXPECT_EQ(ZB.ZwAus1OK, 1);
    EXPECT_EQ(pruefung.ZwZeitenVerletzt[0], QStringLiteral("2"));
    EXPECT_TRUE(pruefung.BerechneZwischenZeiten(S, 1));
    EXPECT_EQ(ZB.ZwAus1OK, 0);
    AGD.EineZwMaske = 2;
    EXPECT_TRUE(pruefung.TestZwischenZeitenEAS(S, 4));
    ZWI[0][1][0] = 3;
    EXPECT_FALSE(pruefung.TestZwischenZeitenEAS(S, 4));
    EXPECT_EQ(pruefung.GetCalczs(1, 0), 0);
}

// The program check weighs the programs the whole check weighs: a program not released, or
// beyond the programs of the controller's type, is not run and lists nothing.
TEST_F(SchrittPruefungTest, ProgramCheckWeighsTheProgramsTheControllerRuns)
{
    EAS_TYP P[36];
    std::memset(P, 0, sizeof P);
    // Program 2: group 1 ends in step 1, group 2 starts in step 2.
    P[3].dauer = P[4].dauer = P[5].dauer = 5;
    P[3].gruenan[0] = 1;
    P[4].gruenan[1] = 1;
    ZWI[1][1][0] = 3;
    std::vector<bool> freigaben;
    pruefung.Freigabe = [&](bool ok) { freigaben.push_back(ok); };
    AD.ProgDa[1] = 0;
    {
        TFehlerListe L;
        EXPECT_EQ(pruefung.ProgrammCheck(P, L), 0) << "not released";
        EXPECT_FALSE(L.WasDa());
    }
    AD.ProgDa[1] = 1;
    TFehlerListe L;
    EXPECT_EQ(pruefung.ProgrammCheck(P, L), 4);
    const QStringList erwartet = {
        QStringLiteral("Einschaltprogramm - Programm 2:"),
        QStringLiteral(" "),
        QStringLiteral("Zwischenzeitfehler:"),
        QStringLiteral("Gruppe  1 zu Gruppe(n): 2"),
        QStringLiteral("Gruppe 1 zu Gruppe 2, Grün ab Sekunde 5: ermittelte Zwischenzeit = 0 Sek. (erforderlich = 3 Sek.)"),
        QStringLiteral(" "),
        QStringLiteral("Zwischenzeit Fehler : 1"),
    };
    EXPECT_EQ(L.text().split(u'\n'), erwartet);
    EXPECT_EQ(pruefung.ProgErstFehler, 1);
    EXPECT_TRUE(pruefung.FehlerZeigen);
    ASSERT_FALSE(freigaben.empty());
    EXPECT_FALSE(freigaben.back());
}

TEST_F(SchrittPruefungTest, EntriesStripALeadingLineBreak)
{
    pruefung.PlanTyp = 103;
    TFehlerListe L;
    L.Zeile(QStringLiteral("davor"));
    bool progUeber = false, grpUeber = false, erst = false;
    pruefung.Eintragen(L, progUeber, grpUeber, erst, 2, 0, QStringLiteral("\r\neins"));
    grpUeber = false;
    pruefung.Eintragen(L, progUeber, grpUeber, erst, 2, 4, QStringLiteral("\nzwei"));
    pruefung.Eintragen(L, progUeber, grpUeber, erst, 2, 4, QStringLiteral("drei"));
    const QStringList erwartet = {
        QStringLiteral("davor"),  QStringLiteral(" "),         QStringLiteral("Ausschaltprogramm bei Störung - Programm 3:"),
        QStringLiteral("Gruppe 1:"), QStringLiteral(" "),      QStringLiteral("eins"),
        QString(),                QStringLiteral("Gruppe 5:"), QStringLiteral(" "),
        QStringLiteral("zwei"),   QStringLiteral("drei"),
    };
    EXPECT_EQ(L.text().split(u'\n'), erwartet);
    EXPECT_EQ(pruefung.ProgErstFehler, 2);
}

} // namespace

} // namespace eaprog_tests
