#include "QtPrinters.h"
#include "checks/ErrorList.h"
#include "checks/IntergreenFaults.h"
#include "checks/PlanBefunde.h"
#include "checks/PlanChecks.h"
#include "checks/PruefeAlles.h"
#include "checks/SignalzeitPruefungen.h"
#include "model/ControllerTypes.h"
#include "model/DataSetFixture.h"
#include "model/Database.h"
#include "model/DetectorRecords.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/IntergreenCalcRecords.h"
#include "model/OutputRecords.h"
#include "model/SignalPrograms.h"
#include "model/SwitchPrograms.h"
#include "model/TestDataSetHost.h"
#include "model/UebergangsprogrammeData.h"
#include "programs/EAProgPruefung.h"
#include "programs/SchrittPruefung.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"

#include <QObject>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <utility>

namespace {


// A KSL 48 with twelve programs and five groups, program 1 present: groups 1 to 5 green one
// after the other with 3 s between them, none conflicting until a test says so.
class PruefeAllesTest : public kvtest::DataSetTest {
public:
    void SetUp() override
    {
        kvtest::DataSetTest::SetUp();
        AGD.ATyp = ATypKSL48;
        AGD.KSLVersion = 40;
        AD.phasenzahl = 5;
        std::memset(AD.ProgDa, 0, sizeof AD.ProgDa);
        AD.ProgDa[0] = 1;
        PD[0].umlaufzeit = 40;
        const ZuordnungUebergangsProgData keineZuordnung;
        host.db.SaveData(&keineZuordnung);
        const UebergangsprogrammeData keineProgramme;
        host.db.SaveData(&keineProgramme);
        for (int g = 0; g < 5; ++g) {
            SigGrpStamm[g].RG = 1;
            SigGrpStamm[g].Ge = 2;
            SigGrpStamm[g].MinGr = 3;
            PD[0].gruenvon1[g] = 2 + 8 * g;
            PD[0].gruenbis1[g] = 7 + 8 * g;
        }
    }

    QStringList run()
    {
        PruefeAlles(list, &host.db);
        return list.WasDa() ? list.text().split(u'\n') : QStringList();
    }

    static QString gruppen(int a, const char* mitte, int b)
    {
        const QString leer(12, u' ');
        return QStringLiteral("Gruppe %1 ").arg(a, 2) + leer + QString::fromLatin1(mitte) +
               QStringLiteral("%1 ").arg(b, 2) + leer;
    }

    kvtest::TestDataSetHost host;
    // Groups a and b (0-based) conflict in program 1 with the intergreen in both directions.
    static void feindlich(int a, int b, int zwischenzeit)
    {
        ZWI[0][b][a] = ZWI[0][a][b] = zwischenzeit;
        GRV[0][b][a] = GRV[0][a][b] = 1;
    }

    TFehlerListe list;
};

TEST_F(PruefeAllesTest, HostileOverlapBlocksAndSummary)
{
    feindlich(1, 4, 5);
    PD[0].gruenvon1[4] = 4; // group 5 green 4..39 over group 2's 10..15
    PD[0].gruenbis1[4] = 39;
    list.Zeile(QStringLiteral("vom letzten Lauf"));
    list.SetPlanTyp(104);
    const QStringList lines = run();
    ASSERT_GE(lines.size(), 8);
    // The overlap is one finding, listed in one direction, and not an intergreen besides.
    EXPECT_ZEILEN(lines.mid(0, 4),
              (QStringList{"Signalzeitenplan - Programm 1:", " ", "feindliche Überlappungen:", gruppen(2, " mit Gruppe ", 5)}));
    EXPECT_EQ(list.ZwischenFehler, 0);
    EXPECT_EQ(list.UeberlappFehler1, 1);
    EXPECT_EQ(list.PlanTyp(), 0) << "the printout is titled for the whole data set";

    const qsizetype summe = lines.indexOf(QStringLiteral("Zusammenfassung:"));
    ASSERT_GT(summe, 2);
    EXPECT_ZEILEN(lines.mid(summe - 2, 2), (QStringList{" ", " "}));
    EXPECT_EQ(list.lines()[size_t(summe)].colour, TFehlerListe::Blau);
    EXPECT_EQ(list.lines()[size_t(summe + 1)].colour, TFehlerListe::Blau);
    QStringList erwartet{"----------------", " ", "feindliche Überlappungen        : 1"};
    if (list.Hinweise != 0)
        erwartet << QStringLiteral("Hinweise                        : %1").arg(list.Hinweise);
    EXPECT_ZEILEN(lines.mid(summe + 1), erwartet);
}

TEST_F(PruefeAllesTest, IntergreensOfThePlanAndAcrossItsSwitchOnAndOff)
{
    feindlich(0, 1, 4); // 3 s between group 1's end and group 2's start
    const QStringList plan = run();
    const qsizetype kopf = plan.indexOf(QStringLiteral("Signalzeitenplan - Programm 1:"));
    ASSERT_GE(kopf, 0);
    EXPECT_ZEILEN(plan.mid(kopf, 4), (QStringList{"Signalzeitenplan - Programm 1:", " ", "Zwischenzeitfehler:",
                                                  gruppen(1, " zu Gruppe ", 2)}));
    EXPECT_EQ(list.ZwischenFehler, 1);

    // Enough in the plan; the switch-on program ends in group 1's green right where the plan
    // starts with group 2's, and the plan ends in group 1's green where the switch-off
    // program shows group 2 green.
    feindlich(0, 1, 3);
    PD[0].ezp = 10;
    PD[0].azp = 7;
    EP_P[0].Dauer = 4;
    EP_P[0].GruenV[0] = 0;
    EP_P[0].GruenB[0] = 4;
    AP1_P[0].Dauer = 4;
    AP1_P[0].GruenV[1] = 0;
    AP1_P[0].GruenB[1] = 4;
    const QStringList lines = run();
    const auto block = [&](const QString& kopf) {
        const qsizetype i = lines.indexOf(kopf);
        return i < 0 ? QStringList() : lines.mid(i, 5);
    };
    // Each pair is followed by the second of the plan it is measured to, found and required:
    // group 2's green from second 10 straight after the switch-on program, group 1's green up
    // to second 6 and second 7 before the switch-off program.
    EXPECT_ZEILEN(block("Bei Einschaltprogramm nach Signalzeitenplan - Programm 1:"),
              (QStringList{"Bei Einschaltprogramm nach Signalzeitenplan - Programm 1:", " ", "Zwischenzeitfehler:",
                           gruppen(1, " zu Gruppe ", 2),
                           "Im Signalzeitenplan Grün ab Sekunde 10: ermittelte Zwischenzeit = 0 Sek. (erforderlich = 3 Sek.)"}));
    EXPECT_ZEILEN(block("Bei Signalzeitenplan nach Ausschaltprogramm - Programm 1:"),
              (QStringList{"Bei Signalzeitenplan nach Ausschaltprogramm - Programm 1:", " ", "Zwischenzeitfehler:",
                           gruppen(1, " zu Gruppe ", 2),
                           "Im Signalzeitenplan Grün bis Sekunde 6: ermittelte Zwischenzeit = 1 Sek. (erforderlich = 3 Sek.)"}));
    EXPECT_FALSE(lines.contains(QStringLiteral("Signalzeitenplan - Programm 1:")));
}

// Where control passes at the switch points and program changes the signals are taken as
// they run: dark releases a stream as green does, a switch point written as the cycle time
// is second 0, and a sync point of 0 is none, so second 0 lasts one second.
TEST_F(PruefeAllesTest, HandOversAreMeasuredAsTheSignalsRun)
{
    struct Row {
        const char* name;
        int zwischenzeit;
        std::function<void()> setup;
        QString kopf; // the heading the pair is listed under; empty: the line alone
        QString zeile;
    };
    const QString ein = QStringLiteral("Bei Einschaltprogramm nach Signalzeitenplan - Programm 1:");
    const QString aus = QStringLiteral("Bei Signalzeitenplan nach Ausschaltprogramm - Programm 1:");
    const Row rows[] = {
        {"the switch-on program ends with group 1 dark, group 2 green at the EZP", 3,
         [] {
             PD[0].ezp = 10;
             EP_P[0].Dauer = 4;
             EP_P[0].AusV[0] = 0;
             EP_P[0].AusB[0] = 4;
         },
         ein, gruppen(1, " zu Gruppe ", 2)},
        {"the switch-off program starts with group 2 dark after group 1's green at the AZP", 3,
         [] {
             PD[0].azp = 6;
             AP1_P[0].Dauer = 4;
             AP1_P[0].AusV[1] = 0;
             AP1_P[0].AusB[1] = 4;
         },
         aus, gruppen(1, " zu Gruppe ", 2)},
        {"an EZP at the cycle time enters at second 0, where group 1 is green", 1,
         [] {
             PD[0].gruenvon1[0] = 0;
             PD[0].ezp = 40;
             EP_P[0].Dauer = 4;
             EP_P[0].GruenV[1] = 0;
             EP_P[0].GruenB[1] = 4;
         },
         ein, gruppen(2, " zu Gruppe ", 1)},
        {"an AZP at the cycle time leaves at second 0, where group 1 is green", 1,
         [] {
             PD[0].gruenvon1[0] = 0;
             PD[0].azp = 40;
             AP1_P[0].Dauer = 4;
             AP1_P[0].GruenV[1] = 0;
             AP1_P[0].GruenB[1] = 4;
         },
         aus, gruppen(1, " zu Gruppe ", 2)},
        {"a sync point of 0 with its delay set: second 0 lasts one second", 4,
         [] {
             PD[0].gruenvon1[0] = 35; // green to 39: 39, 0 and 1 up to the GSP
             PD[0].gruenbis1[0] = 39;
             PD[0].syncv1 = 30;
             PD[0].anforderzeit1 = 0;
             PD[0].gsp[0] = 1;
             AD.ProgDa[1] = 1;
             std::memcpy(&PD[1], &PD[0], sizeof PD[0]);
             PD[1].syncv1 = 0;
             PD[1].gsp[0] = 10; // group 2's green starts there
         },
         {}, QStringLiteral("Programm 1 nach Programm 2 (GSP 1) - ermittelte Zwischenzeit = 3 Sek. (erforderlich = 4 Sek.)")},
        // Seconds 7, 8 and 9 lie between the switch-on program's end and group 2's green at
        // 10; the sync delay at 8 takes no time, so 2 s are left of 3.
        {"a sync delay between the EZP and the entering green takes no time", 3,
         [] {
             PD[0].ezp = 7;
             PD[0].syncv1 = 8;
             PD[0].anforderzeit1 = 30;
             EP_P[0].Dauer = 4;
             EP_P[0].GruenV[0] = 0;
             EP_P[0].GruenB[0] = 4;
         },
         ein, gruppen(1, " zu Gruppe ", 2)},
        // Group 1's green ends at 7; the switch-off program follows second 9 with group 2
        // green: 7, 8 and 9, the delay at 8 taking no time.
        {"a sync delay between the clearing green and the AZP takes no time", 3,
         [] {
             PD[0].azp = 9;
             PD[0].syncv1 = 8;
             PD[0].anforderzeit1 = 30;
             AP1_P[0].Dauer = 4;
             AP1_P[0].GruenV[1] = 0;
             AP1_P[0].GruenB[1] = 4;
         },
         aus, gruppen(1, " zu Gruppe ", 2)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        feindlich(0, 1, row.zwischenzeit);
        for (int p = 1; p < 12; ++p)
            std::memcpy(ZWI[p], ZWI[0], sizeof ZWI[0]);
        row.setup();
        const QStringList lines = run();
        if (row.kopf.isEmpty()) {
            EXPECT_TRUE(lines.contains(row.zeile)) << lines.join(u'\n').toStdString();
            continue;
        }
        const qsizetype kopf = lines.indexOf(row.kopf);
        EXPECT_GE(kopf, 0) << lines.join(u'\n').toStdString();
        if (kopf >= 0) {
            EXPECT_ZEILEN(lines.mid(kopf + 2, 2), (QStringList{"Zwischenzeitfehler:", row.zeile}));
        }
    }
}

// The verdict before a save or a send does not move with the cycle start: a green ending
// at the cycle time is followed by second 0, and a group red all cycle, green (1, 1) as the
// red tool leaves it, has no intergreen to anyone.
TEST_F(PruefeAllesTest, IntergreenVerdictsAtTheCycleEndAndForAGroupRedAllCycle)
{
    AD.phasenzahl = 2;
    struct Row {
        const char* name;
        int von1, bis1, von2, bis2;
        int fehler;
    };
    const Row rows[] = {
        {"group 1 ends at the cycle time, group 2 starts at 0", 20, 40, 0, 18, 1},
        {"the same moved by one second", 21, 1, 1, 19, 1},
        {"a second between them at the cycle end", 20, 40, 1, 18, 0},
        {"group 2 red all cycle", 20, 40, 1, 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        feindlich(0, 1, 1);
        PD[0].gruenvon1[0] = row.von1;
        PD[0].gruenbis1[0] = row.bis1;
        PD[0].gruenvon1[1] = row.von2;
        PD[0].gruenbis1[1] = row.bis2;
        const QStringList lines = run();
        EXPECT_EQ(list.ZwischenFehler, row.fehler);
        EXPECT_EQ(list.UeberlappFehler1, 0);
        EXPECT_EQ(lines.count(gruppen(1, " zu Gruppe ", 2)), row.fehler) << lines.join(u'\n').toStdString();
        EXPECT_EQ(lines.count(gruppen(2, " zu Gruppe ", 1)), 0);
    }
}

// A change through a transition program is weighed as the programs it joins: conflicting
// groups green together inside it and an intergreen cut short inside it or across its ends
// are errors, listed under the transition program and the change, and held by the gate.
TEST_F(PruefeAllesTest, TransitionProgramsAreWeighedAsTheProgramsTheyJoin)
{
    const QString kopf = QStringLiteral("Übergangsprogramm 1 - Programm 1 nach Programm 2 (GSP 1):");
    struct Intervall {
        int von, bis;
    };
    struct Row {
        const char* name;
        Intervall k1, k2; // green in the transition program of 6 s
        bool feindlich;
        QStringList zeilen; // after the heading and its blank line
        int zwischen, ueberlapp;
    };
    const Row rows[] = {
        {"K1 green on from program 1 to 4, K2 green 2 to 6", {0, 4}, {2, 6}, true,
         {"feindliche Überlappungen:", gruppen(1, " mit Gruppe ", 2)}, 0, 1},
        {"the same groups not conflicting", {0, 4}, {2, 6}, false, {}, 0, 0},
        {"K1 green 0 to 2, K2 from 3: 1 s inside it", {0, 2}, {3, 6}, true,
         {"Zwischenzeitfehler:", gruppen(1, " zu Gruppe ", 2),
          "Grün ab Sekunde 3: ermittelte Zwischenzeit = 1 Sek. (erforderlich = 6 Sek.)"},
         1, 0},
        {"K2 green from 1: 1 s after K1's end in program 1", {0, 0}, {1, 6}, true,
         {"Zwischenzeitfehler:", gruppen(1, " zu Gruppe ", 2),
          "Grün ab Sekunde 1: ermittelte Zwischenzeit = 1 Sek. (erforderlich = 6 Sek.)"},
         1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        AD.phasenzahl = 2;
        AD.ProgDa[1] = 1;
        PD[1].umlaufzeit = 40;
        for (int p = 0; p < 2; ++p) {
            PD[p].lfnummer = p + 1;
            PD[p].gruenvon1[0] = 2;
            PD[p].gruenbis1[0] = 11; // program 1 leaves at its GSP, second 11
            PD[p].gruenvon1[1] = 20;
            PD[p].gruenbis1[1] = 30;
        }
        PD[0].gsp[0] = 11;
        PD[1].gsp[0] = 30;
        if (row.feindlich)
            feindlich(0, 1, 6);
        for (int p = 1; p < 12; ++p)
            std::memcpy(ZWI[p], ZWI[0], sizeof ZWI[0]);
        EAP_TYP T{};
        T.Dauer = 6;
        T.GruenV[0] = row.k1.von;
        T.GruenB[0] = row.k1.bis;
        T.GruenV[1] = row.k2.von;
        T.GruenB[1] = row.k2.bis;
        host.uebergang12(T);

        const QStringList lines = run();
        const qsizetype i = lines.indexOf(kopf);
        EXPECT_EQ(list.ZwischenFehler, row.zwischen) << lines.join(u'\n').toStdString();
        EXPECT_EQ(list.UeberlappFehler1, row.ueberlapp);
        if (row.zeilen.isEmpty()) {
            EXPECT_EQ(i, -1);
            continue;
        }
        EXPECT_GE(i, 0) << lines.join(u'\n').toStdString();
        if (i >= 0) {
            EXPECT_ZEILEN(lines.mid(i + 2, row.zeilen.size()), row.zeilen);
        }
    }
}

// While one matrix serves every program, the other programs' slots are stale copies that no
// check may read: program 2's changes, its transition program and its switch-on program are
// weighed against program 1's matrix.
TEST_F(PruefeAllesTest, OneSharedMatrixIsReadByEveryCheck)
{
    struct Row {
        const char* name;
        std::function<void(PruefeAllesTest&)> setup;
        QString zeile;
        int zwischen, ueberlapp;
    };
    const Row rows[] = {
        {"program 2 into program 1 at a GSP: 2 s", [](PruefeAllesTest&) {
             ZWI[1][1][0] = ZWI[1][0][1] = 1; // a stale slot of 1 s
             PD[1].gsp[0] = 8;
             PD[0].gsp[0] = 10;
         },
         QStringLiteral("Programm 2 nach Programm 1 (GSP 1) - ermittelte Zwischenzeit = 2 Sek. (erforderlich = 3 Sek.)"),
         1, 0},
        {"program 2 into program 1 through a transition program: 2 s",
         [](PruefeAllesTest& t) {
             ZWI[1][1][0] = ZWI[1][0][1] = 1;
             PD[1].gsp[0] = 8;
             PD[0].gsp[0] = 10;
             ZuordnungUebergangsProgData z;
             z[0].Von = 2;
             z[0].Nach = 1;
             z[0].Gsp = 1;
             z[0].Uebergangsprogramm = 1;
             t.host.db.SaveData(&z);
             UebergangsprogrammeData u;
             u[0].Dauer = 5;
             u[0].GruenV[1] = 1;
             u[0].GruenB[1] = 5;
             t.host.db.SaveData(&u);
         },
         QStringLiteral("Grün ab Sekunde 1: ermittelte Zwischenzeit = 2 Sek. (erforderlich = 3 Sek.)"), 1, 0},
        {"an interlock-only pair green together in program 2's switch-on program",
         [](PruefeAllesTest&) {
             std::memset(ZWI, 0, sizeof ZWI);
             PD[1].ezp = 20;
             EP_P[1].Dauer = 4;
             for (int g = 0; g < 2; ++g) {
                 EP_P[1].GruenV[g] = 0;
                 EP_P[1].GruenB[g] = 4;
             }
         },
         gruppen(1, " mit Gruppe ", 2), 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        AD.phasenzahl = 2;
        AGD.EineZwMaske = 2;
        AD.ProgDa[1] = 1;
        std::memcpy(&PD[1], &PD[0], sizeof PD[0]);
        feindlich(0, 1, 3); // program 1's slot; program 2's stays empty
        row.setup(*this);
        const QStringList lines = run();
        EXPECT_TRUE(lines.contains(row.zeile)) << lines.join(u'\n').toStdString();
        EXPECT_EQ(list.ZwischenFehler, row.zwischen);
        EXPECT_EQ(list.UeberlappFehler1, row.ueberlapp);
        if (row.ueberlapp != 0)
            continue;
        // The timing-plan editor's list at OK weighs the same change against the same matrix.
        TPlanBefunde befunde;
        TFehlerListe l;
        befunde.CheckDSW(l, PD, &host.db);
        const QStringList planZeilen = l.text().split(u'\n');
        EXPECT_TRUE(std::any_of(planZeilen.begin(), planZeilen.end(),
                                [](const QString& z) { return z.simplified() == QStringLiteral("Zwischenzeit Fehler : 1"); }))
            << l.text().toStdString();
    }
}

TEST_F(PruefeAllesTest, SwitchProgramFindingsShareOneHeading)
{
    // Group 2 comes on 1 s after group 1 ends, in the interval form and in the steps; group 1's
    // 2 s of green are its minimum, so that nothing else is listed between.
    feindlich(0, 1, 3);
    SigGrpStamm[0].MinGr = 2;
    EP_P[0].Dauer = 6;
    EP_P[0].GruenV[0] = 0;
    EP_P[0].GruenB[0] = 2;
    EP_P[0].GruenV[1] = 3;
    EP_P[0].GruenB[1] = 6;
    EP_S[0][0].dauer = 2;
    EP_S[0][0].gruenan[0] = 1;
    EP_S[0][1].dauer = 2;
    EP_S[0][1].gruenan[1] = 1;
    const QStringList lines = run();
    const qsizetype ein = lines.indexOf(QStringLiteral("Einschaltprogramm - Programm 1:"));
    ASSERT_GE(ein, 0) << lines.join(u'\n').toStdString();
    // Each entry followed by the second it shows at, the time found and the one required, as
    // the editors' marks give them.
    EXPECT_ZEILEN(lines.mid(ein + 2, 5),
                  (QStringList{"Zwischenzeitfehler:", gruppen(1, " zu Gruppe ", 2),
                               "Grün ab Sekunde 3: ermittelte Zwischenzeit = 1 Sek. (erforderlich = 3 Sek.)",
                               gruppen(1, " zu Gruppe ", 2),
                               "Grün ab Sekunde 2: ermittelte Zwischenzeit = 0 Sek. (erforderlich = 3 Sek.)"}))
        << "interval and step form under one heading and one section heading";
    EXPECT_EQ(lines.count(QStringLiteral("Einschaltprogramm - Programm 1:")), 1);
}

// A green handed straight to a conflicting group in a step program: the intergreen runs
// from the end of the clearing group's green, however many steps it lasted, in the switch-on
// program of a VTR (the only form it has) and in a switch-off program.
TEST_F(PruefeAllesTest, StepProgramsMeasureFromTheRealEndOfGreen)
{
    struct Row {
        const char* name;
        bool ein;
        int dauer[3];
        unsigned k1, k2; // bit i: green in step i + 1, else red
        int zwischenzeit;
        QString kopf, zeile;
        int fehler;
    };
    const QString ein = QStringLiteral("Einschaltprogramm - Programm 1:");
    const QString aus = QStringLiteral("Ausschaltprogramm - Programm 1:");
    const Row rows[] = {
        {"switch-on: K2 in steps 1 and 2, K1 in step 3", true, {3, 6, 7}, 0b100, 0b011, 6, ein,
         gruppen(2, " zu Gruppe ", 1), 1},
        {"switch-on: K2 in step 2 only", true, {3, 6, 7}, 0b100, 0b010, 6, ein, gruppen(2, " zu Gruppe ", 1), 1},
        {"switch-on: a step between them as long as needed", true, {3, 6, 7}, 0b100, 0b001, 6, ein, {}, 0},
        {"switch-off: K1 0-10, K2 10-13", false, {3, 7, 3}, 0b011, 0b100, 7, aus, gruppen(1, " zu Gruppe ", 2), 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        AGD.ATyp = ATypVTRFunk;
        std::memset(VTR_KOEPFE, 1, sizeof VTR_KOEPFE);
        AD.phasenzahl = 2;
        PD[0].gruenvon1[1] = 20; // enough between the two in the plan
        PD[0].gruenbis1[1] = 30;
        feindlich(0, 1, row.zwischenzeit);
        EAS_TYP(&S)[3] = row.ein ? EP_S[0] : AP1_S[0];
        for (int i = 0; i < 3; ++i) {
            S[i].dauer = row.dauer[i];
            for (int g = 0; g < 2; ++g) {
                const bool gruen = (((g == 0 ? row.k1 : row.k2) >> i) & 1) != 0;
                S[i].gruenan[g] = gruen;
                S[i].rotan[g] = !gruen;
            }
        }
        const QStringList lines = run();
        EXPECT_EQ(list.ZwischenFehler, row.fehler) << lines.join(u'\n').toStdString();
        if (row.fehler == 0)
            continue;
        const qsizetype kopf = lines.indexOf(row.kopf);
        EXPECT_GE(kopf, 0) << lines.join(u'\n').toStdString();
        if (kopf >= 0) {
            EXPECT_ZEILEN(lines.mid(kopf + 2, 2), (QStringList{"Zwischenzeitfehler:", row.zeile}));
        }
    }
}

TEST_F(PruefeAllesTest, ProgramsBeyondTheTypesLimitAreNotExamined)
{
    AGD.ATyp = ATypVTRFunk; // four programs
    std::memset(VTR_KOEPFE, 1, sizeof VTR_KOEPFE);
    for (const int p : {1, 5}) {
        AD.ProgDa[p] = 1;
        std::memcpy(&PD[p], &PD[0], sizeof PD[0]);
        PD[p].gruenvon1[1] = 8; // group 2 comes on 1 s after group 1
    }
    feindlich(0, 1, 2);
    for (const int p : {1, 5})
        std::memcpy(ZWI[p], ZWI[0], sizeof ZWI[0]);
    const QStringList lines = run();
    EXPECT_TRUE(lines.contains(QStringLiteral("Signalzeitenplan - Programm 2:")));
    EXPECT_FALSE(lines.contains(QStringLiteral("Signalzeitenplan - Programm 6:")));
}

TEST_F(PruefeAllesTest, NoWindowIsNeededAndNothingIsLeftOut)
{
    // Findings that once needed the signal-head, holiday and plan editor windows.
    AGD.ATyp = ATypVTRFunk;
    std::memset(VTR_KOEPFE, 0, sizeof VTR_KOEPFE);
    AD.ProgDa[1] = 1;
    std::memcpy(&PD[1], &PD[0], sizeof PD[0]);
    PD[1].gsp[0] = 5; // group 1 red-amber there, red at program 1's GSP
    const QStringList lines = run();
    for (const QString& l : lines) {
        EXPECT_FALSE(l.contains(u"übersprungen")) << l.toStdString();
        EXPECT_FALSE(l.contains(u"nicht vorhanden")) << l.toStdString();
    }
    for (const char* zeile : {"Jeder Gruppe muß mindestens 1 Signalgeber zugeordnet sein !",
                              "Die GSP's in den freigegebenen Programmen stimmen nicht überein !"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(zeile))) << zeile;
}

// A required intergreen that is no time cannot be met: a stored -1 (what a NaN distance
// made of a pair) was below every achieved time, so the pair passed. A calculation pair
// without a computable time is listed by itself.
TEST_F(PruefeAllesTest, AStoredIntergreenThatIsNoTimeAndAPairWithoutATimeAreFaults)
{
    struct Row {
        const char* name;
        int32_t stored;
        bool listed;
    };
    const Row rows[] = {
        {"-1", -1, true},
        {"smallest int", std::numeric_limits<int32_t>::min(), true},
        {"1001", 1001, true},
        {"1000 (0 s)", ZwiNullSekunden, false},
        {"3 s, as achieved", 3, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        feindlich(0, 1, 3); // 3 s between group 1's end and group 2's start
        ZWI[0][1][0] = row.stored;
        const QStringList lines = run();
        EXPECT_EQ(lines.contains(gruppen(1, " zu Gruppe ", 2)), row.listed);
        EXPECT_EQ(list.ZwischenFehler > 0, row.listed);
        EXPECT_EQ(lines.contains(QStringLiteral("In der Zwischenzeitmatrix gibt es ungültige Zeiten !")), row.listed);
    }

    // Without a present program no pair test reads the matrix; the general note still does.
    SetUp();
    AD.ProgDa[0] = 0;
    ZWI[3][1][0] = -1;
    EXPECT_TRUE(run().contains(QStringLiteral("In der Zwischenzeitmatrix gibt es ungültige Zeiten !")));

    SetUp();
    feindlich(0, 1, 3);
    for (int g : {0, 1}) {
        SigGrpStamm[g].Rv = 36;
        SigGrpStamm[g].Ev = 36;
    }
    Wegstrecken.UWeg[1][0] = 20;
    Wegstrecken.UWeg[0][1] = std::numeric_limits<float>::quiet_NaN();
    const QStringList lines = run();
    EXPECT_TRUE(lines.contains(QStringLiteral("Gruppe 1 nach Gruppe 2: keine Zwischenzeit berechenbar !")));
    EXPECT_FALSE(lines.contains(QStringLiteral("Gruppe 2 nach Gruppe 1: keine Zwischenzeit berechenbar !")));
}

TEST_F(PruefeAllesTest, DataSetWideChecks)
{
    struct Row {
        const char* name;
        std::function<void(PruefeAllesTest&)> setup;
        QStringList expected; // lines of the general block that these rows look for
    };
    const QString gelbRot = QStringLiteral(
        "Die Summe von Gelbzeit Gruppe  1              und Rotgelbzeit Gruppe  2             \n"
        "ist größer als die Zwischenzeit von Gruppe  1              zu Gruppe  2             ");
    const auto gelbRotDaten = [](int zwischenzeit) {
        AD.phasenzahl = 2;
        SigGrpStamm[0].Ge = 3;
        SigGrpStamm[0].RG = 1;
        SigGrpStamm[1].Ge = 3;
        SigGrpStamm[1].RG = 2;
        PD[0].gruenvon1[0] = 5;
        PD[0].gruenbis1[0] = 15;
        PD[0].gruenvon1[1] = 25;
        PD[0].gruenbis1[1] = 35;
        ZWI[0][1][0] = zwischenzeit;
    };
    const Row rows[] = {
        {"amber 3 s and red-amber 2 s against 4 s", [=](PruefeAllesTest&) { gelbRotDaten(4); },
         gelbRot.split(u'\n')},
        {"amber 3 s and red-amber 2 s against 5 s", [=](PruefeAllesTest&) { gelbRotDaten(5); }, {}},
        {"transition program 3 assigned, two stored",
         [](PruefeAllesTest& t) {
             ZuordnungUebergangsProgData z;
             z[0] = {};
             z[0].Von = 1, z[0].Nach = 2, z[0].Gsp = 1, z[0].Uebergangsprogramm = 3;
             t.host.db.SaveData(&z);
             UebergangsprogrammeData u;
             u[1].Dauer = 5;
             t.host.db.SaveData(&u);
         },
         {"Programmwechsel Programm 1 nach Programm 2 - Übergangsprogramm 3 fehlt"}},
        {"sync delay one second before GSP 2",
         [](PruefeAllesTest&) {
             PD[0].anforderzeit1 = 3;
             PD[0].syncv1 = 19;
             PD[0].gsp[1] = 20;
         },
         {"Programm 1", "Synverzögerung 1 eine Sekunde vor GSP 2", ""}},
        {"inputs of two inactive groups end extensions early",
         [](PruefeAllesTest&) {
             DVB[0].DAB[6] = 1;
             DVB[0].DAB[7] = 4;
         },
         {"Bei der Funktion Dehnung vorzeitig beenden werden Melder inaktiver Gruppen benutzt !"}},
    };
    // The general block, without the summary.
    const auto allgemein = [this] {
        const QStringList lines = run();
        const qsizetype start = lines.indexOf(QStringLiteral("Allgemeine Hinweise"));
        const qsizetype summe = lines.indexOf(QStringLiteral("Zusammenfassung:"));
        if (start < 0)
            return QStringList();
        return lines.mid(start + 1, summe < 0 ? -1 : summe - 2 - (start + 1));
    };
    const QStringList ohne = allgemein();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        row.setup(*this);
        QStringList neu = allgemein();
        for (const QString& l : ohne)
            neu.removeOne(l);
        EXPECT_ZEILEN(neu, row.expected);
    }
}

// The whole check reads each program's lights once and lends them to the checks after the
// program-change checks: what they find must be what they find reading the lights anew,
// the second at a cycle's end (read as second 0) included.
TEST_F(PruefeAllesTest, LentLightsGiveWhatFreshReadsGive)
{
    feindlich(0, 1, 1);
    feindlich(2, 3, 9);
    AD.ProgDa[1] = 1;
    std::memcpy(&PD[1], &PD[0], sizeof PD[0]);
    for (int g = 0; g < 5; ++g) {
        PD[1].gruenvon1[g] = 6 + 7 * g;
        PD[1].gruenbis1[g] = 9 + 7 * g;
    }
    PD[0].gsp[1] = 12;
    PD[1].gsp[1] = 20;
    PD[0].Dehnpunkt[0][0] = 20; // red there
    PD[0].Dehnpunkt[0][1] = 40; // the cycle's end: second 0, red
    PD[0].Dehnpunkt[1][2] = 8;  // group 1's amber

    TFehlerListe frisch, geliehen;
    SignalzeitPruefungen neu(frisch, &host.db);
    SignalzeitPruefungen fest(geliehen, &host.db);
    fest.DatenFest = true;
    for (SignalzeitPruefungen* s : {&neu, &fest}) {
        bool prog = false, grp = false, erst = true;
        int hinweise = 0;
        s->MinGruenDunkelFehlerBeiProgrammwechsel(prog, grp, erst, hinweise);
        s->ZwischenzeitfehlerBeiProgrammwechsel(prog, grp, erst, hinweise);
        s->MinGruenDunkelFehlerBeiEinschaltprogramm(prog, grp, erst, hinweise);
        s->MinGruenDunkelFehlerBeiAusschaltprogramm(prog, grp, erst, hinweise);
    }
    EXPECT_FALSE(frisch.text().isEmpty());
    EXPECT_EQ(geliehen.text(), frisch.text()) << "program changes";

    for (const auto& [name, pruefe] :
         std::initializer_list<std::pair<const char*, std::function<void(TFehlerListe&, const SignalzeitPruefungen*)>>>{
             {"special points", [](TFehlerListe& l, const SignalzeitPruefungen* s) {
                  PlanChecks::CheckDSWDehnFehler1(l, 0, s);
              }},
             {"amber and red-amber against intergreens", [](TFehlerListe& l, const SignalzeitPruefungen* s) {
                  AllgemeineHinweise::CheckZwischenzeitenGelbZeiten(l, s);
              }}}) {
        TFehlerListe ohne, mit;
        pruefe(ohne, nullptr);
        pruefe(mit, &fest);
        EXPECT_GE(ohne.lines().size(), 2u) << name;
        EXPECT_EQ(mit.text(), ohne.text()) << name;
    }
}

// An intergreen shortfall is an intergreen error wherever control passes: at a GSP, through
// a transition program and from the switch-on program, each change counts under
// "Zwischenzeit Fehler" once.
TEST_F(PruefeAllesTest, ShortfallsAtProgramChangesCountAsIntergreenErrors)
{
    // Program 2 as program 1; program 1 leaves at second 8, 2 s after group 1's green, into
    // program 2 at second 10, where group 2's green starts: 2 s where 3 are needed.
    const auto zweiProgramme = [] {
        AD.ProgDa[1] = 1;
        std::memcpy(&PD[1], &PD[0], sizeof PD[0]);
        PD[0].gsp[0] = 8;
        PD[1].gsp[0] = 10;
    };
    struct Row {
        const char* name;
        std::function<void(PruefeAllesTest&)> setup;
        QString zeile; // the finding's own line
    };
    const Row rows[] = {
        {"at a GSP", [&](PruefeAllesTest&) { zweiProgramme(); },
         QStringLiteral("Programm 1 nach Programm 2 (GSP 1) - ermittelte Zwischenzeit = 2 Sek. (erforderlich = 3 Sek.)")},
        {"through a transition program: group 2 green from its second 1",
         [&](PruefeAllesTest& t) {
             zweiProgramme();
             EAP_TYP T{};
             T.Dauer = 5;
             T.GruenV[1] = 1;
             T.GruenB[1] = 5;
             t.host.uebergang12(T);
         },
         QStringLiteral("Grün ab Sekunde 1: ermittelte Zwischenzeit = 2 Sek. (erforderlich = 3 Sek.)")},
        {"from the switch-on program: group 1 green to its end, group 2 green at the EZP",
         [](PruefeAllesTest&) {
             PD[0].ezp = 10;
             EP_P[0].Dauer = 4;
             EP_P[0].GruenB[0] = 4;
         },
         gruppen(1, " zu Gruppe ", 2)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        feindlich(0, 1, 3);
        for (int p = 1; p < 12; ++p)
            std::memcpy(ZWI[p], ZWI[0], sizeof ZWI[0]);
        row.setup(*this);
        const QStringList lines = run();
        EXPECT_TRUE(lines.contains(row.zeile)) << lines.join(u'\n').toStdString();
        EXPECT_EQ(list.ZwischenFehler, 1);
        EXPECT_TRUE(lines.contains(QStringLiteral("Zwischenzeit Fehler             : 1")));
    }
}

// An error the whole list lists marks the tree's node of its place and keeps the verdict that
// opens the editors after a load from passing; one it does not list marks nothing.
TEST_F(PruefeAllesTest, AnErrorTheWholeListListsMarksItsPlaceInTheTree)
{
    const auto zweiProgramme = [] {
        AD.ProgDa[1] = 1;
        std::memcpy(&PD[1], &PD[0], sizeof PD[0]);
        PD[0].gsp[0] = 8;
        PD[1].gsp[0] = 10;
    };
    // Group 1 green to the switch-on program's end, group 2 green at the EZP: 0 s.
    const auto einZuKnapp = [](int p) {
        PD[p].ezp = 10;
        EP_P[p].Dauer = 4;
        EP_P[p].GruenB[0] = 4;
    };
    enum Ort { Keiner, Plan, Wechsel, Uebergang, Ein };
    struct Row {
        const char* name;
        std::function<void(PruefeAllesTest&)> setup;
        Ort ort;
    };
    const Row rows[] = {
        {"an intergreen cut short at a direct program change", [&](PruefeAllesTest&) { zweiProgramme(); }, Wechsel},
        {"the same change through a transition program without a duration",
         [&](PruefeAllesTest& t) {
             zweiProgramme();
             EAP_TYP T{};
             t.host.uebergang12(T);
         },
         Uebergang},
        {"a switch-on program of a program the type runs", [&](PruefeAllesTest&) { einZuKnapp(0); }, Ein},
        {"a switch-on program of a released program beyond the type's six",
         [&](PruefeAllesTest&) {
             AGD.KSLVersion = 10;
             AD.ProgDa[7] = 1;
             std::memcpy(&PD[7], &PD[0], sizeof PD[0]);
             einZuKnapp(7);
         },
         Keiner},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        feindlich(0, 1, 3);
        for (int p = 1; p < 12; ++p)
            std::memcpy(ZWI[p], ZWI[0], sizeof ZWI[0]);
        row.setup(*this);
        const QStringList lines = run();
        EXPECT_EQ(list.ZwischenFehler, row.ort == Keiner ? 0 : 1) << lines.join(u'\n').toStdString();
        EXPECT_EQ(AllIntergreensKept(host.db), row.ort == Keiner);
        EXPECT_EQ(SignalPlanIntergreenFault() || ProgramChangeIntergreenFault(&host.db), row.ort == Wechsel);
        EXPECT_EQ(TransitionProgramFault(host.db), row.ort == Uebergang);
        EXPECT_EQ(SwitchOnIntergreenFault(), row.ort == Ein);
        const IntergreenFailures f = CountIntergreenFailures();
        EXPECT_EQ(f.ein, row.ort == Ein ? 1 : 0);
        EXPECT_EQ(f.phasenplan + f.aus1 + f.aus2, 0);
    }
}

// At a program change a sync point second lasts two seconds while either sync delay is set,
// in the minimum greens and in the intergreens measured there.
TEST_F(PruefeAllesTest, ASyncPointSecondLastsTwoAtProgramChangesForEitherDelay)
{
    struct Row {
        const char* name;
        int verzoegerung; // 1 or 2
        int syncv, anforderzeit;
        bool zwischen; // an intergreen, else group 1's minimum green
        QString zeile;
    };
    const QString gruen = QStringLiteral(
        "Programm 1 nach Programm 2 (GSP 1) - ermittelte Grün / Dunkelzeit = 6 Sek. (erforderlich = 7 Sek.)");
    const QString zwischen = QStringLiteral(
        "Programm 1 nach Programm 2 (GSP 1) - ermittelte Zwischenzeit = 5 Sek. (erforderlich = 6 Sek.)");
    // Green 6..10, left at second 10: 10, 9 (twice), 8 skipped, 7, 6.
    // Group 2's green ends at 7: 7, 8, 9 (twice), 10 to group 1 green at program 2's GSP.
    const Row rows[] = {
        {"minimum green, first delay", 1, 8, 9, false, gruen},
        {"minimum green, second delay", 2, 8, 9, false, gruen},
        {"intergreen, first delay", 1, 30, 9, true, zwischen},
        {"intergreen, second delay", 2, 30, 9, true, zwischen},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        AD.phasenzahl = 2;
        AD.ProgDa[1] = 1;
        std::memcpy(&PD[1], &PD[0], sizeof PD[0]);
        SigGrpStamm[0].MinGr = row.zwischen ? 1 : 7;
        SigGrpStamm[1].MinGr = 1;
        PD[0].gruenvon1[0] = row.zwischen ? 30 : 6;
        PD[0].gruenbis1[0] = row.zwischen ? 35 : 11;
        PD[0].gruenvon1[1] = row.zwischen ? 2 : 20;
        PD[0].gruenbis1[1] = row.zwischen ? 7 : 25;
        PD[0].gsp[0] = 10;
        (row.verzoegerung == 1 ? PD[0].syncv1 : PD[0].syncv2) = row.syncv;
        (row.verzoegerung == 1 ? PD[0].anforderzeit1 : PD[0].anforderzeit2) = row.anforderzeit;
        PD[1].gruenvon1[0] = 20;
        PD[1].gruenbis1[0] = row.zwischen ? 30 : 21;
        PD[1].gruenvon1[1] = 32;
        PD[1].gruenbis1[1] = 38;
        PD[1].gsp[0] = 20;
        if (row.zwischen) {
            feindlich(0, 1, 6);
            for (int p = 1; p < 12; ++p)
                std::memcpy(ZWI[p], ZWI[0], sizeof ZWI[0]);
        }
        const QStringList lines = run();
        EXPECT_TRUE(lines.contains(row.zeile)) << lines.join(u'\n').toStdString();
    }
}

// One intergreen cut short at a program change counts as one intergreen error in every list
// that shows it: the whole check's, the timing-plan editor's at OK and the transition
// program editor's.
TEST_F(PruefeAllesTest, OneShortfallCountsTheSameInEveryList)
{
    // Program 1 leaves at second 8, 2 s after group 1's green, into program 2 at second 10,
    // where group 2's green starts: 2 s where 3 are needed.
    // kurz = false: 2 s needed, enough; group 2 without red-amber, so that group 1's amber
    // and group 2's red-amber fit into either time.
    const auto daten = [this](bool kurz, bool uebergang) {
        SetUp();
        SigGrpStamm[1].RG = 0;
        AD.ProgDa[1] = 1;
        std::memcpy(&PD[1], &PD[0], sizeof PD[0]);
        PD[0].gsp[0] = 8;
        PD[1].gsp[0] = 10;
        feindlich(0, 1, 3);
        if (!kurz)
            ZWI[0][1][0] = 2;
        for (int p = 1; p < 12; ++p)
            std::memcpy(ZWI[p], ZWI[0], sizeof ZWI[0]);
        if (uebergang) {
            EAP_TYP T{};
            T.Dauer = 5;
            T.GruenV[1] = 1;
            T.GruenB[1] = 5;
            host.uebergang12(T);
        }
    };
    const auto zaehlZeilen = [](const TFehlerListe& l) {
        QStringList z;
        for (const QString& line : l.text().split(u'\n')) {
            if (line.startsWith(QStringLiteral("Zwischenzeit Fehler")) || line.startsWith(QStringLiteral("Hinweise")))
                z << line.simplified();
        }
        return z;
    };
    for (const bool uebergang : {false, true}) {
        SCOPED_TRACE(uebergang ? "through a transition program" : "at a GSP");
        daten(true, uebergang);
        run();
        EXPECT_EQ(list.ZwischenFehler, 1);
        const int hinweiseGanz = list.Hinweise;
        daten(false, uebergang);
        run();
        EXPECT_EQ(list.ZwischenFehler, 0);
        EXPECT_EQ(list.Hinweise, hinweiseGanz) << "the shortfall is no hint";

        // The timing-plan editor's list at OK.
        QStringList mit, ohne;
        for (const bool kurz : {true, false}) {
            daten(kurz, uebergang);
            TPlanBefunde befunde;
            TFehlerListe l;
            befunde.CheckDSW(l, PD, &host.db);
            (kurz ? mit : ohne) = zaehlZeilen(l);
        }
        EXPECT_TRUE(mit.contains(QStringLiteral("Zwischenzeit Fehler : 1"))) << mit.join(u'|').toStdString();
        mit.removeAll(QStringLiteral("Zwischenzeit Fehler : 1"));
        EXPECT_EQ(mit, ohne) << "the hints are the same with and without the shortfall";

        // The transition program editor's check of its programs, which also weighs the
        // direct changes.
        daten(true, uebergang);
        EAProg::TEAProgPruefung e;
        e.PlanTyp = 104;
        e.database = &host.db;
        UebergangsprogrammeData programme;
        host.db.LoadData(&programme);
        TFehlerListe l;
        EXPECT_EQ(e.ProgrammCheck(programme.records, l) & 4, 4);
        EXPECT_TRUE(zaehlZeilen(l).contains(QStringLiteral("Zwischenzeit Fehler : 1"))) << l.text().toStdString();
    }
}

// The end of a targeted switch-off program: the signals go off after it, so a group it
// leaves green goes from green to off, and a green straight after amber skips the red-amber
// the group is planned with. Both are listed with the group and the second.
TEST_F(PruefeAllesTest, SwitchOffProgramsThatEndGreenOrSkipTheRedAmber)
{
    struct Intervall {
        int von, bis;
    };
    struct Row {
        const char* name;
        std::function<void()> setup;
        QStringList erwartet;
    };
    const auto intervall = [](Intervall gruen, Intervall gelb, Intervall rot, Intervall rotGelb = {0, 0}) {
        EAP_TYP& A = AP1_P[0];
        A.Dauer = 6;
        A.GruenV[0] = gruen.von;
        A.GruenB[0] = gruen.bis;
        A.GelbV[0] = gelb.von;
        A.GelbB[0] = gelb.bis;
        A.RotV[0] = rot.von;
        A.RotB[0] = rot.bis;
        A.RGeV[0] = rotGelb.von;
        A.RGeB[0] = rotGelb.bis;
    };
    // Steps of 3 s; r red, a amber, g green, '-' nothing (dark).
    const auto schritte = [](const char* lichter) {
        for (int i = 0; i < 3; ++i) {
            EAS_TYP& S = AP1_S[0][i];
            S.dauer = 3;
            S.rotan[0] = lichter[i] == 'r';
            S.gelban[0] = lichter[i] == 'a';
            S.gruenan[0] = lichter[i] == 'g';
        }
    };
    const QString ende = QStringLiteral("Ausschaltprogramm endet mit Grün: Grün bis Sekunde %1");
    const QString nachGelb = QStringLiteral("Grün nach Gelb ohne Rotgelb in Sekunde %1");
    const Row rows[] = {
        {"interval: green to the end", [&] { intervall({0, 6}, {0, 0}, {0, 0}); }, {ende.arg(6)}},
        {"interval: green, amber, red", [&] { intervall({0, 3}, {3, 5}, {5, 6}); }, {}},
        {"interval: green, amber, dark",
         [&] {
             intervall({0, 3}, {3, 4}, {0, 0});
             AP1_P[0].AusV[0] = 4;
             AP1_P[0].AusB[0] = 6;
         },
         {}},
        {"interval: amber, then green to the end", [&] { intervall({2, 6}, {0, 2}, {0, 0}); },
         {nachGelb.arg(2), ende.arg(6)}},
        {"interval: amber, red, red-amber, green to the end", [&] { intervall({5, 6}, {1, 2}, {2, 4}, {4, 5}); },
         {ende.arg(6)}},
        {"interval: the green ends one second before the end", [&] { intervall({0, 5}, {0, 0}, {5, 6}); }, {}},
        {"interval: a group without red-amber (a pedestrian group) green to the end",
         [&] {
             intervall({0, 6}, {0, 0}, {0, 0});
             SigGrpStamm[0].RG = 0;
         },
         {ende.arg(6)}},
        {"interval: amber, then green to the end for a group without red-amber",
         [&] {
             intervall({2, 6}, {0, 2}, {0, 0});
             SigGrpStamm[0].RG = 0;
         },
         {ende.arg(6)}},
        {"steps: green, amber, green", [&] { schritte("gag"); }, {nachGelb.arg(6), ende.arg(9)}},
        {"steps: green, amber, red", [&] { schritte("gar"); }, {}},
        {"steps: green, amber, dark", [&] { schritte("ga-"); }, {}},
        {"steps: green, amber, green for a group without red-amber",
         [&] {
             schritte("gag");
             SigGrpStamm[0].RG = 0;
         },
         {ende.arg(9)}},
        {"steps: the last step without time does not count",
         [&] {
             schritte("gag");
             AP1_S[0][2].dauer = 0;
         },
         {}},
        {"the signal program in amber at the AZP, the switch-off program green at once",
         [&] {
             PD[0].azp = 7; // group 1's amber
             intervall({0, 3}, {3, 5}, {5, 6});
         },
         {nachGelb.arg(0)}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        std::memset(&AP1_P[0], 0, sizeof AP1_P[0]);
        std::memset(AP1_S[0], 0, sizeof AP1_S[0]);
        PD[0].azp = 20; // group 1 red
        row.setup();
        const QStringList lines = run();
        QStringList gefunden;
        for (const QString& l : lines) {
            if (l.startsWith(QStringLiteral("Ausschaltprogramm endet")) || l.startsWith(QStringLiteral("Grün nach Gelb")))
                gefunden << l;
        }
        EXPECT_ZEILEN(gefunden, row.erwartet);
        if (row.erwartet.isEmpty())
            continue;
        const qsizetype kopf = lines.indexOf(QStringLiteral("Ausschaltprogramm - Programm 1:"));
        ASSERT_GE(kopf, 0) << lines.join(u'\n').toStdString();
        const qsizetype erste = lines.indexOf(row.erwartet[0]);
        EXPECT_GT(erste, kopf);
        EXPECT_TRUE(lines[erste - 1].startsWith(QStringLiteral("Gruppe 1"))) << "under its group's heading";
    }
}

// Both switch-off programs hand the junction to the dark: the one on a fault, which the
// controller runs by itself, is weighed as the targeted one is, in each form, in the whole list
// and in its editors' lists alike.
TEST_F(PruefeAllesTest, AGreenLeftAtTheEndOfEitherSwitchOffProgramIsListed)
{
    struct Row {
        const char* name;
        int planTyp;
        EAP_TYP (&intervalle)[12];
        EAS_TYP (&schritte)[12][3];
        bool schrittform;
        QString kopf, zeile;
    };
    const QString ende = QStringLiteral("Ausschaltprogramm endet mit Grün: Grün bis Sekunde %1");
    const QString aus = QStringLiteral("Ausschaltprogramm - Programm 1:");
    const QString stoerung = QStringLiteral("Ausschaltprogramm bei Störung - Programm 1:");
    const Row rows[] = {
        {"targeted, interval form", 102, AP1_P, AP1_S, false, aus, ende.arg(6)},
        {"targeted, step form", 102, AP1_P, AP1_S, true, aus, ende.arg(9)},
        {"on a fault, interval form", 103, AP2_P, AP2_S, false, stoerung, ende.arg(6)},
        {"on a fault, step form", 103, AP2_P, AP2_S, true, stoerung, ende.arg(9)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        PD[0].azp = 20; // group 1 red
        if (row.schrittform) {
            for (int i = 0; i < 3; ++i) {
                row.schritte[0][i].dauer = 3;
                row.schritte[0][i].rotan[0] = i == 1;
                row.schritte[0][i].gruenan[0] = i != 1;
            }
        } else {
            row.intervalle[0].Dauer = 6;
            row.intervalle[0].RotV[0] = 0;
            row.intervalle[0].RotB[0] = 2;
            row.intervalle[0].RGeV[0] = 2;
            row.intervalle[0].RGeB[0] = 3;
            row.intervalle[0].GruenV[0] = 3;
            row.intervalle[0].GruenB[0] = 6;
        }
        const QStringList lines = run();
        const qsizetype kopf = lines.indexOf(row.kopf);
        ASSERT_GE(kopf, 0) << lines.join(u'\n').toStdString();
        EXPECT_GT(lines.indexOf(row.zeile, kopf), kopf) << lines.join(u'\n').toStdString();

        TFehlerListe L;
        if (row.schrittform) {
            EAProg::TSchrittPruefung editor;
            editor.PlanTyp = row.planTyp;
            EXPECT_EQ(editor.ProgrammCheck(&row.schritte[0][0], L) & 1, 1);
        } else {
            EAProg::TEAProgPruefung editor;
            editor.database = &host.db;
            editor.PlanTyp = row.planTyp;
            EXPECT_EQ(editor.ProgrammCheck(row.intervalle, L) & 1, 1);
        }
        const QStringList imEditor = L.WasDa() ? L.text().split(u'\n') : QStringList();
        EXPECT_TRUE(imEditor.contains(row.zeile)) << imEditor.join(u'\n').toStdString();
        EXPECT_EQ(imEditor.value(0), row.kopf);
    }
}

// A plan green's minimum green counts the seconds the green holds: a sync point or delay at
// the first second after it belongs to what follows, and a sync point of 0 is none. Group 1
// is green 5 s (2..7 unless a row says otherwise).
TEST_F(PruefeAllesTest, MinimumGreenOfAPlanGreenCountsItsOwnSeconds)
{
    const QString hinweis = QStringLiteral("Unterschreitung Mindest Grünzeit bei Gruppe 1");
    const struct {
        const char* name;
        int minGr, syncv, punkt;
        bool gelistet;
        int von = 2, bis = 7;
    } rows[] = {
        {"a sync point right after the green lengthens nothing", 6, 30, 7, true},
        {"a sync point in the green's first second lengthens it", 6, 30, 2, false},
        {"a delay right after the green shortens nothing", 5, 7, 30, false},
        {"a delay inside the green shortens it", 5, 6, 30, true},
        {"a sync point of 0 is none in a green over the cycle's start", 6, 30, 0, true, 38, 3},
        {"a sync point of 0 is none in a green from second 0", 6, 30, 0, true, 0, 5},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        SigGrpStamm[0].MinGr = row.minGr;
        PD[0].gruenvon1[0] = row.von;
        PD[0].gruenbis1[0] = row.bis;
        PD[0].syncv1 = row.syncv;
        PD[0].anforderzeit1 = row.punkt;
        const QStringList lines = run();
        EXPECT_EQ(std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.contains(hinweis); }),
                  row.gelistet)
            << lines.join(u'\n').toStdString();
    }
}

} // namespace

namespace {

// A pair whose only conflict mark is a 0 s intergreen (1000) is hostile whichever group
// enters: green together it is an overlap, in the plan as in a switch-on program.
TEST_F(PruefeAllesTest, APairMarkedOnlyByAZeroSecondIntergreenConflicts)
{
    const struct {
        const char* name;
        int eintretend, raeumend; // the 1000 entry [entering][clearing]
        bool einschalt;           // the overlap in the switch-on program, else in the plan
        const char* kopf;
    } rows[] = {
        {"plan, the lower group entering", 0, 1, false, "Signalzeitenplan - Programm 1:"},
        {"plan, the higher group entering", 1, 0, false, "Signalzeitenplan - Programm 1:"},
        {"switch-on program, the lower group entering", 0, 1, true, "Einschaltprogramm - Programm 1:"},
        {"switch-on program, the higher group entering", 1, 0, true, "Einschaltprogramm - Programm 1:"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        ZWI[0][row.eintretend][row.raeumend] = ZwiNullSekunden;
        if (row.einschalt) {
            PD[0].ezp = 20;
            EP_P[0].Dauer = 4;
            for (int g = 0; g < 2; ++g) {
                EP_P[0].GruenV[g] = 0;
                EP_P[0].GruenB[g] = 4;
            }
        } else {
            PD[0].gruenbis1[0] = 12; // group 1 green 2..11 over group 2's 10..14
        }
        const QStringList lines = run();
        const qsizetype kopf = lines.indexOf(QString::fromUtf8(row.kopf));
        ASSERT_GE(kopf, 0) << lines.join(u'\n').toStdString();
        const qsizetype ueber = lines.indexOf(QStringLiteral("feindliche Überlappungen:"), kopf);
        ASSERT_GT(ueber, kopf) << lines.join(u'\n').toStdString();
        EXPECT_EQ(lines.value(ueber + 1), gruppen(1, " mit Gruppe ", 2));
        EXPECT_GE(list.UeberlappFehler1, 1);
    }
}

} // namespace

namespace {

// A green that starts out of dark, or runs into dark, where control passes to another
// program or switch program must hold its minimum green on its own seconds: a road user
// sees only the green, the dark before or after it gives no time to cross. Group 1 needs
// 5 s; each row gives it 2 s of green next to 10 s of dark.
TEST_F(PruefeAllesTest, AGreenNextToDarkAtAHandOverHoldsItsMinimumGreenAlone)
{
    const QString kurz = QStringLiteral("ermittelte Grün / Dunkelzeit = 2 Sek. (erforderlich = 5 Sek.)");
    const QString ein = QStringLiteral("Min Freigabezeit Einschaltprogramm nach EZP:");
    const QString aus = QStringLiteral("Min Freigabezeit unterschritten AZP nach Ausschaltprogramm:");
    const QString wechsel = QStringLiteral("Min Freigabezeit unterschritten bei Programmwechsel:");
    struct Row {
        const char* name;
        std::function<void()> setup;
        QString kopf; // the line above the finding
    };
    // Program 1 shows group 1 dark 2..11 (10 s) instead of green.
    const auto dunkelImPlan = [] {
        PD[0].gruenbis1[0] = 12;
        PD[0].Gr1Dunkel[0] = 1;
    };
    const Row rows[] = {
        {"a direct change out of dark into 2 s of green",
         [&] {
             dunkelImPlan();
             PD[0].gsp[0] = 11;
             AD.ProgDa[1] = 1;
             std::memcpy(&PD[1], &PD[0], sizeof PD[0]);
             PD[1].Gr1Dunkel[0] = 0;
             PD[1].gsp[0] = 10; // green 10 and 11 from the change on
         },
         wechsel},
        {"out of dark through a transition program with 2 s of green",
         [&] {
             dunkelImPlan();
             PD[0].gsp[0] = 12;
             AD.ProgDa[1] = 1;
             std::memcpy(&PD[1], &PD[0], sizeof PD[0]);
             PD[1].lfnummer = 2;
             PD[1].gsp[0] = 20; // group 1 red there
             EAP_TYP T{};
             T.Dauer = 2;
             T.GruenV[0] = 0;
             T.GruenB[0] = 2;
             host.uebergang12(T);
         },
         QStringLiteral("Min Freigabezeit unterschritten Übergangsprogramm 1 nach GSP:")},
        {"the switch-on program ends with 2 s of green, the plan goes on dark",
         [&] {
             dunkelImPlan();
             PD[0].ezp = 2;
             EP_P[0].Dauer = 6;
             EP_P[0].GruenV[0] = 4;
             EP_P[0].GruenB[0] = 6;
         },
         ein},
        {"the switch-on steps end with 2 s of green, the plan goes on dark",
         [&] {
             dunkelImPlan();
             PD[0].ezp = 2;
             EP_S[0][0] = {4, {1}, {}, {}};
             EP_S[0][1] = {0, {}, {}, {}};
             EP_S[0][2] = {2, {}, {}, {1}};
         },
         ein},
        {"the switch-on program ends dark, the plan goes on with 2 s of green",
         [] {
             PD[0].ezp = 5;
             EP_P[0].Dauer = 10;
             EP_P[0].AusV[0] = 0;
             EP_P[0].AusB[0] = 10;
         },
         ein},
        {"the plan's 2 s of green up to the AZP, the switch-off program starts dark",
         [] {
             PD[0].azp = 3;
             AP1_P[0].Dauer = 10;
             AP1_P[0].AusV[0] = 0;
             AP1_P[0].AusB[0] = 10;
         },
         aus},
        {"the plan goes dark up to the AZP, the switch-off program starts with 2 s of green",
         [&] {
             dunkelImPlan();
             PD[0].azp = 11;
             AP1_P[0].Dauer = 10;
             AP1_P[0].GruenV[0] = 0;
             AP1_P[0].GruenB[0] = 2;
         },
         aus},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        for (int g = 0; g < 5; ++g)
            SigGrpStamm[g].MinGr = 2;
        SigGrpStamm[0].MinGr = 5;
        row.setup();
        const QStringList lines = run();
        const auto it = std::find_if(lines.begin(), lines.end(), [&](const QString& l) {
            return l.startsWith(QStringLiteral("Gruppe 1 ")) || l.startsWith(QStringLiteral("Programm 1 nach")) ? l.endsWith(kurz) : false;
        });
        if (it == lines.end()) {
            ADD_FAILURE() << "not listed:\n" << lines.join(u'\n').toStdString();
            continue;
        }
        EXPECT_EQ(*(it - 1), row.kopf);
        EXPECT_GE(list.Hinweise, 1) << "counted as the other minimum green findings at hand-overs are";
    }
}

} // namespace

namespace {

// A green that ends where control passes is measured up to the last second shown before the
// change: a sync delay on the last second of the source takes no time and gives no second
// after the change to the source's run. Group 1 is green 2..7 (5 s), its minimum 6 s.
TEST_F(PruefeAllesTest, AGreenEndingAtAChangeIsMeasuredUpToTheLastSecondShown)
{
    struct Row {
        const char* name;
        bool uebergang; // through a transition program without green for group 1
        QString zeile;
    };
    const Row rows[] = {
        {"a direct change at a delay second", false,
         QStringLiteral("Programm 1 nach Programm 2 (GSP 1) - ermittelte Grün / Dunkelzeit = 5 Sek. (erforderlich = 6 Sek.)")},
        {"a transition program after a delay second", true,
         QStringLiteral(" : - ermittelte Grün / Dunkelzeit = 5 Sek. (erforderlich = 6 Sek.)")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        SigGrpStamm[0].MinGr = 6;
        PD[0].syncv1 = 7;
        PD[0].anforderzeit1 = 30;
        PD[0].gsp[0] = row.uebergang ? 8 : 7; // the source runs up to 7 either way
        AD.ProgDa[1] = 1;
        std::memcpy(&PD[1], &PD[0], sizeof PD[0]);
        PD[1].lfnummer = 2;
        PD[1].syncv1 = 0;
        PD[1].anforderzeit1 = 0;
        PD[1].gsp[0] = 20; // group 1 red there
        if (row.uebergang) {
            EAP_TYP T{};
            T.Dauer = 4;
            host.uebergang12(T);
        }
        const QStringList lines = run();
        const auto it = std::find_if(lines.begin(), lines.end(), [&](const QString& l) {
            return row.uebergang ? l.startsWith(QStringLiteral("Gruppe 1 ")) && l.endsWith(row.zeile) : l == row.zeile;
        });
        EXPECT_NE(it, lines.end()) << lines.join(u'\n').toStdString();
    }
}

} // namespace

namespace {

// A green inside a switch-on or switch-off program, away from where control passes, lasts at
// least its group's minimum green like every other green: listed with its first second, the
// time found and the time required, a hint as the short greens at the hand-overs are. Group 1
// needs 5 s unless a row says otherwise; the plan shows it red at the EZP and the AZP.
TEST_F(PruefeAllesTest, AGreenInsideASwitchProgramHoldsItsMinimumGreen)
{
    enum Form { EinIntervall, EinSchritte, AusIntervall, AusSchritte };
    struct Row {
        const char* name;
        Form form;
        // interval: green from, to (the rest red); steps: duration and light, 'g' or 'r'
        int von, bis;
        const char* schritte;
        int dauer[3];
        int minGr;
        QStringList erwartet;
        int hinweise; // minimum-green hints of group 1 in all, the hand-over's included
    };
    const QString kurz = QStringLiteral("Min Freigabezeit unterschritten: Grün ab Sekunde %1 - ermittelte Grünzeit = %2 Sek. (erforderlich = %3 Sek.)");
    const Row rows[] = {
        {"switch-on, interval: 2 s of green at its start", EinIntervall, 0, 2, "", {}, 5, {kurz.arg(0).arg(2).arg(5)}, 1},
        {"switch-on, interval: 4 s in the middle", EinIntervall, 3, 7, "", {}, 5, {kurz.arg(3).arg(4).arg(5)}, 1},
        {"switch-on, interval: exactly the minimum", EinIntervall, 3, 8, "", {}, 5, {}, 0},
        {"switch-on, interval: a group without a minimum", EinIntervall, 3, 4, "", {}, 0, {}, 0},
        {"switch-on, interval: the green at its end is the hand-over's", EinIntervall, 8, 10, "", {}, 5, {}, 1},
        {"switch-on, steps: two steps of green add up", EinSchritte, 0, 0, "ggr", {2, 2, 3}, 5,
         {kurz.arg(0).arg(4).arg(5)}, 1},
        {"switch-on, steps: a green step without time adds nothing", EinSchritte, 0, 0, "rgr", {3, 0, 3}, 5, {}, 0},
        {"switch-on, steps: a step without time ends nothing", EinSchritte, 0, 0, "grg", {2, 0, 2}, 5, {}, 1},
        {"switch-on, steps: exactly the minimum", EinSchritte, 0, 0, "rgr", {1, 5, 1}, 5, {}, 0},
        {"switch-on, steps: a group without a minimum", EinSchritte, 0, 0, "rgr", {1, 1, 1}, 0, {}, 0},
        {"switch-off, interval: 2 s in the middle", AusIntervall, 4, 6, "", {}, 5, {kurz.arg(4).arg(2).arg(5)}, 1},
        {"switch-off, interval: 3 s at its end", AusIntervall, 7, 10, "", {}, 5, {kurz.arg(7).arg(3).arg(5)}, 1},
        {"switch-off, interval: the green at its start is the hand-over's", AusIntervall, 0, 2, "", {}, 5, {}, 1},
        {"switch-off, interval: exactly the minimum", AusIntervall, 4, 9, "", {}, 5, {}, 0},
        {"switch-off, steps: 2 s in the middle", AusSchritte, 0, 0, "rgr", {3, 2, 3}, 5, {kurz.arg(3).arg(2).arg(5)}, 1},
        {"switch-off, steps: a first step without time leaves the green inside", AusSchritte, 0, 0, "rrg",
         {0, 3, 4}, 5, {kurz.arg(3).arg(4).arg(5)}, 1},
        {"switch-off, steps: exactly the minimum", AusSchritte, 0, 0, "rgr", {3, 5, 3}, 5, {}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto aufbauen = [&](int minGr) {
            SetUp();
            PD[0].ezp = 0;
            PD[0].azp = 20;
            std::memset(&EP_P[0], 0, sizeof EP_P[0]);
            std::memset(&AP1_P[0], 0, sizeof AP1_P[0]);
            std::memset(EP_S[0], 0, sizeof EP_S[0]);
            std::memset(AP1_S[0], 0, sizeof AP1_S[0]);
            const bool ein = row.form == EinIntervall || row.form == EinSchritte;
            if (row.form == EinIntervall || row.form == AusIntervall) {
                EAP_TYP& P = ein ? EP_P[0] : AP1_P[0];
                P.Dauer = 10;
                for (int g = 0; g < 5; ++g) {
                    P.RotV[g] = 0;
                    P.RotB[g] = 10;
                }
                P.GruenV[0] = row.von;
                P.GruenB[0] = row.bis;
                P.RotV[0] = row.von == 0 ? row.bis : 0;
                P.RotB[0] = row.von == 0 ? 10 : row.von;
                if (row.von > 0 && row.bis < 10) {
                    // amber after the green: no release, and none at the switch point
                    P.GelbV[0] = row.bis;
                    P.GelbB[0] = 10;
                }
            } else {
                EAS_TYP(&S)[3] = ein ? EP_S[0] : AP1_S[0];
                for (int i = 0; i < 3; ++i) {
                    S[i].dauer = row.dauer[i];
                    for (int g = 0; g < 5; ++g)
                        S[i].rotan[g] = 1;
                    S[i].gruenan[0] = row.schritte[i] == 'g';
                    S[i].rotan[0] = row.schritte[i] != 'g';
                }
            }
            SigGrpStamm[0].MinGr = minGr;
        };
        aufbauen(1);
        run();
        const int hinweiseOhne = list.Hinweise;
        aufbauen(row.minGr);
        const QStringList lines = run();
        QStringList gefunden;
        for (const QString& l : lines) {
            if (l.startsWith(QStringLiteral("Min Freigabezeit unterschritten: Grün ab")))
                gefunden << l;
        }
        EXPECT_ZEILEN(gefunden, row.erwartet) << lines.join(u'\n').toStdString();
        EXPECT_EQ(list.Hinweise - hinweiseOhne, row.hinweise) << "counted with the hints, once";
        EXPECT_EQ(list.ZwischenFehler + list.UeberlappFehler1 + list.UeberlappFehler2, 0);
        if (row.erwartet.isEmpty())
            continue;
        const bool ein = row.form == EinIntervall || row.form == EinSchritte;
        const qsizetype kopf = lines.indexOf(ein ? QStringLiteral("Einschaltprogramm - Programm 1:")
                                                 : QStringLiteral("Ausschaltprogramm - Programm 1:"));
        const qsizetype erste = lines.indexOf(row.erwartet[0]);
        if (kopf < 0 || erste < 0)
            continue;
        EXPECT_GT(erste, kopf);
        EXPECT_TRUE(lines[erste - 1].startsWith(QStringLiteral("Gruppe 1"))) << "under its group's heading";
    }
}

} // namespace

namespace {

// A switch program kept in both forms: the controller holds both and which it runs cannot be
// told, so the hand-over into the plan and out of it is weighed in each form that holds data,
// the worse one listed, with the existing findings. Group 1 is green 2..7 in the plan, group 2
// 10..15.
TEST_F(PruefeAllesTest, ASwitchProgramKeptInBothFormsIsWeighedInEachAtItsHandOver)
{
    const QString kurzEin = QStringLiteral("Min Freigabezeit Einschaltprogramm nach EZP:");
    const QString kurzAus = QStringLiteral("Min Freigabezeit unterschritten AZP nach Ausschaltprogramm:");
    const QString minGruen = QStringLiteral("Gruppe 1 ") + QString(12, u' ')
                             + QStringLiteral(" :          - ermittelte Grün / Dunkelzeit = 2 Sek. (erforderlich = 5 Sek.)");
    const QString abEin = QStringLiteral("Im Signalzeitenplan Grün ab Sekunde 10: ermittelte Zwischenzeit = 0 Sek. (erforderlich = 3 Sek.)");
    const QString bisAus = QStringLiteral("Im Signalzeitenplan Grün bis Sekunde 6: ermittelte Zwischenzeit = 1 Sek. (erforderlich = 3 Sek.)");
    struct Row {
        const char* name;
        std::function<void()> setup;
        QString zeile, danach; // two lines, one after the other
        bool zwischenzeit;      // an intergreen error, else a minimum-green hint
    };
    // Group 1 red for 4 s, then green for 1 s: the end of a switch-on program in steps.
    const auto schritteEnden1sGruen = [](EAS_TYP(&S)[3]) {
        S[0] = {4, {1}, {}, {}};
        S[1] = {0, {}, {}, {}};
        S[2] = {1, {}, {}, {1}};
    };
    const Row rows[] = {
        {"switch-on: the interval form's green is long enough, the steps' is not",
         [&] {
             PD[0].ezp = 6; // the plan's green goes on for 1 s
             EP_P[0].Dauer = 6;
             EP_P[0].GruenV[0] = 2;
             EP_P[0].GruenB[0] = 6;
             schritteEnden1sGruen(EP_S[0]);
         },
         kurzEin, minGruen, false},
        {"switch-off: the interval form starts green long enough, the steps start red",
         [] {
             PD[0].azp = 3; // 2 s of the plan's green up to the AZP
             AP1_P[0].Dauer = 6;
             AP1_P[0].GruenV[0] = 0;
             AP1_P[0].GruenB[0] = 3;
             AP1_S[0][0] = {6, {1}, {}, {}};
         },
         kurzAus, minGruen, false},
        {"switch-on: the interval form hands group 1's green straight to group 2, the steps do not",
         [] {
             PD[0].ezp = 10;
             EP_P[0].Dauer = 4;
             EP_P[0].GruenV[0] = 0;
             EP_P[0].GruenB[0] = 4;
             EP_S[0][0] = {1, {}, {}, {1}};
             EP_S[0][1] = {3, {1}, {}, {}};
         },
         gruppen(1, " zu Gruppe ", 2), abEin, true},
        {"switch-on: the steps hand group 1's green straight to group 2, the interval form does not",
         [] {
             PD[0].ezp = 10;
             EP_P[0].Dauer = 4;
             EP_P[0].GruenV[0] = 0;
             EP_P[0].GruenB[0] = 1;
             EP_S[0][0] = {3, {1}, {}, {}};
             EP_S[0][1] = {1, {}, {}, {1}};
         },
         gruppen(1, " zu Gruppe ", 2), abEin, true},
        {"switch-on: the interval form of program 1 hands over straight, program 2 keeps steps only",
         [] {
             PD[0].ezp = 10;
             EP_P[0].Dauer = 4;
             EP_P[0].GruenV[0] = 0;
             EP_P[0].GruenB[0] = 4;
             AD.ProgDa[1] = 1;
             std::memcpy(&PD[1], &PD[0], sizeof PD[0]);
             PD[1].lfnummer = 2;
             EP_S[1][0] = {4, {1}, {}, {}};
         },
         gruppen(1, " zu Gruppe ", 2), abEin, true},
        {"switch-off: the interval form starts group 2 green right after the plan's group 1, the steps later",
         [] {
             PD[0].azp = 7;
             AP1_P[0].Dauer = 4;
             AP1_P[0].GruenV[1] = 0;
             AP1_P[0].GruenB[1] = 4;
             AP1_S[0][0] = {4, {0, 1}, {}, {}};
             AP1_S[0][1] = {2, {}, {}, {0, 1}};
         },
         gruppen(1, " zu Gruppe ", 2), bisAus, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        std::memset(EP_P, 0, sizeof EP_P);
        std::memset(EP_S, 0, sizeof EP_S);
        std::memset(AP1_P, 0, sizeof AP1_P);
        std::memset(AP1_S, 0, sizeof AP1_S);
        for (int g = 0; g < 5; ++g)
            SigGrpStamm[g].MinGr = 1;
        SigGrpStamm[0].MinGr = 5;
        feindlich(0, 1, 3);
        row.setup();
        const QStringList lines = run();
        const qsizetype i = lines.indexOf(row.zeile);
        if (i < 0) {
            ADD_FAILURE() << "not listed:\n" << lines.join(u'\n').toStdString();
            continue;
        }
        EXPECT_EQ(lines.value(i + 1).toStdString(), row.danach.toStdString()) << lines.join(u'\n').toStdString();
        if (row.zwischenzeit)
            EXPECT_EQ(list.ZwischenFehler, 1);
        else
            EXPECT_GE(list.Hinweise, 1);
    }
}

} // namespace

namespace {

// Every kind of program the data set holds for a program, each of which the controller runs:
// the signal program, the switch-on, targeted switch-off and fault switch-off programs in
// interval and in step form, and the transition programs of its changes. Two conflicting
// groups green together in any of them are an error the whole check lists under that
// program's own heading, for the first and for the last program alike. A kind of program the
// data set gains belongs in this table.
TEST_F(PruefeAllesTest, EveryKindOfProgramTheControllerRunsIsReadByTheWholeCheck)
{
    const auto zusammen = [](EAP_TYP& T) {
        T.Dauer = 8;
        for (int g = 0; g < 2; ++g) {
            T.GruenV[g] = 1;
            T.GruenB[g] = 7;
        }
    };
    const auto zusammenSchritte = [](EAS_TYP (&S)[3]) {
        S[0].dauer = 6;
        S[0].gruenan[0] = S[0].gruenan[1] = 1;
    };
    struct Art {
        const char* name;
        const char* kopf; // with {p} for the program's number
        std::function<void(PruefeAllesTest&, int p)> einbauen;
    };
    const Art arten[] = {
        {"signal program", "Signalzeitenplan - Programm {p}:", [](PruefeAllesTest&, int p) {
             PD[p].gruenvon1[1] = 4;
             PD[p].gruenbis1[1] = 20;
         }},
        {"switch-on program, intervals", "Einschaltprogramm - Programm {p}:",
         [&](PruefeAllesTest&, int p) { zusammen(EP_P[p]); }},
        {"switch-on program, steps", "Einschaltprogramm - Programm {p}:",
         [&](PruefeAllesTest&, int p) { zusammenSchritte(EP_S[p]); }},
        {"targeted switch-off program, intervals", "Ausschaltprogramm - Programm {p}:",
         [&](PruefeAllesTest&, int p) { zusammen(AP1_P[p]); }},
        {"targeted switch-off program, steps", "Ausschaltprogramm - Programm {p}:",
         [&](PruefeAllesTest&, int p) { zusammenSchritte(AP1_S[p]); }},
        {"fault switch-off program, intervals", "Ausschaltprogramm bei Störung - Programm {p}:",
         [&](PruefeAllesTest&, int p) { zusammen(AP2_P[p]); }},
        {"fault switch-off program, steps", "Ausschaltprogramm bei Störung - Programm {p}:",
         [&](PruefeAllesTest&, int p) { zusammenSchritte(AP2_S[p]); }},
        {"transition program out of it", "Übergangsprogramm 1 - Programm {p} nach Programm {q} (GSP 1):",
         [&](PruefeAllesTest& t, int p) {
             EAP_TYP T{};
             zusammen(T);
             ZuordnungUebergangsProgData z;
             z[0].Von = p + 1;
             z[0].Nach = p == 0 ? 2 : 1;
             z[0].Gsp = 1;
             z[0].Uebergangsprogramm = 1;
             t.host.db.SaveData(&z);
             UebergangsprogrammeData u;
             u[0] = T;
             t.host.db.SaveData(&u);
         }},
    };
    int gelesen = 0;
    for (const Art& art : arten) {
        for (const int p : {0, 11}) {
            SCOPED_TRACE(std::string(art.name) + ", program " + std::to_string(p + 1));
            SetUp();
            AD.phasenzahl = 2;
            // Two programs alike, the first and the one named, the two groups conflicting.
            const int q = p == 0 ? 1 : 0;
            std::memcpy(&PD[p == 0 ? 1 : 11], &PD[0], sizeof PD[0]);
            AD.ProgDa[0] = AD.ProgDa[p == 0 ? 1 : 11] = 1;
            for (int m = 0; m < 12; ++m) {
                ZWI[m][1][0] = ZWI[m][0][1] = 3;
                GRV[m][1][0] = GRV[m][0][1] = 1;
            }
            ASSERT_TRUE(run().filter(QStringLiteral("mit Gruppe")).isEmpty()) << "the set is clean without the plant";
            art.einbauen(*this, p);
            const QStringList lines = run();
            const QString kopf = QString::fromUtf8(art.kopf)
                                     .replace(QStringLiteral("{p}"), QString::number(p + 1))
                                     .replace(QStringLiteral("{q}"), QString::number(q + 1));
            const qsizetype i = lines.indexOf(kopf);
            const qsizetype ueberlappung = lines.indexOf(QStringLiteral("feindliche Überlappungen:"), i);
            const bool liste = i >= 0 && ueberlappung > i
                               && lines.indexOf(gruppen(1, " mit Gruppe ", 2), ueberlappung) > ueberlappung;
            EXPECT_TRUE(liste) << kopf.toStdString() << "\n" << lines.join(u'\n').toStdString();
            EXPECT_GE(list.UeberlappFehler1, 1);
            gelesen += liste ? 1 : 0;
        }
    }
    EXPECT_EQ(gelesen, 2 * int(std::size(arten)));
}

} // namespace
