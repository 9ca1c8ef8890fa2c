/*
 * Pins down the texts, totals and result codes of the plan checks, and the changes they make to
 * signal programs, on a small plan of two groups. A test alters global records such as PD, AD and
 * SigGrpStamm, runs a check through befunde and compares the lines left in list, often with the
 * first program noted in ProgErstFehler. The adaptation tests also rely on SigGrpStM, the
 * remembered master data that the fixture first makes equal to SigGrpStamm. Table tests call SetUp
 * again for each row, because list and befunde live on through the whole test.
 */
#include "QtPrinters.h"
#include "checks/ErrorList.h"
#include "checks/PlanBefunde.h"
#include "common/AppGlobals.h"
#include "model/ControllerTypes.h"
#include "model/DataSetFixture.h"
#include "model/Database.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/IntergreenCalcRecords.h"
#include "model/SignalPrograms.h"
#include "model/TestDataSetHost.h"
#include "model/UebergangsprogrammeData.h"
#include "plan/IntergreenTest.h"
#include "text/TextFields.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Program 1 of a 48-family controller, cycle 40 s, groups "K1" and "K2" with red-amber 1 s
// and amber 3 s: group 1 green 5-14 (red-amber 4, amber 15-17), group 2 green 22-34
// (red-amber 21, amber 35-37). Only program 1 is enabled.
class PlanBefundeTest : public kvtest::DataSetTest {
protected:
    void SetUp() override
    {
        // The base data set has to be loaded first, since the lines below overwrite parts of it.
        // The table tests depend on this method being repeatable within one test.
        kvtest::DataSetTest::SetUp();
        AGD.ATyp = ATypKSL48;
        AGD.KSLVersion = 40;
        AD.phasenzahl = 2;
        std::memset(AD.ProgDa, 0, sizeof AD.ProgDa);
        std::memset(ZWI, 0, sizeof ZWI);
        AD.ProgDa[0] = 1;
        PD[0].umlaufzeit = 40;
        for (int g = 0; g < 2; ++g) {
            SigGrpStamm[g].RG = 1;
            SigGrpStamm[g].Ge = 3;
            SigGrpStamm[g].KFBP = 0;
            SigGrpStamm[g].MinGr = 0;
            PutString10(QStringLiteral("K") + QString::number(g + 1), SigGrpStamm[g].Bezeichnung);
        }
        // The end passed to gruen is the first second after green: 5 and 15 give green 5-14, 10 s
        // long.
        gruen(PD[0], 0, 5, 15);
        gruen(PD[0], 1, 22, 35);
        // Copied only after the groups are complete. Taken earlier, the copy would differ from
        // SigGrpStamm and ProgrammModify would report changes that no test made.
        std::memcpy(SigGrpStM, SigGrpStamm, sizeof SigGrpStM);
        FPruefung = 0;
    }
    // FPruefung is global and would otherwise carry a changed setting into later tests.
    void TearDown() override { FPruefung = 0; }

    static void gruen(PD_TYP& P, int g, int von, int bis)
    {
        P.gruenvon1[g] = von;
        P.gruenbis1[g] = bis;
    }
    // Splitting an empty text gives one empty string, not an empty list, so a list without entries
    // is handled apart.
    QStringList zeilen() const { return list.WasDa() ? list.text().split(u'\n') : QStringList(); }
    int checkDSW() { return befunde.CheckDSW(list, PD, &host.db); }

    kvtest::TestDataSetHost host;
    TFehlerListe list;
    TPlanBefunde befunde;
};

// The blanks before the colon are part of the expected heading, as the lines are compared as whole
// strings.
const QString K1 = QStringLiteral("Gruppe 1 (K1)        :");
const QString K2 = QStringLiteral("Gruppe 2 (K2)        :");

// ---- The entry writer ----

TEST_F(PlanBefundeTest, EntryWriterHeadersAppearOncePerProgramAndGroup)
{
    list.Zeile(QStringLiteral("von vorher"));
    // The writer keeps its state in these flags of the caller: it sets them once a heading is out,
    // and clearing one asks for that heading again. While erst is true, the next entry first
    // empties the list, which is why "von vorher" is missing below.
    bool prog = false, grp = false, erst = true;
    befunde.Eintragen(list, prog, grp, erst, 2, 0, QStringLiteral("eins"), false);
    befunde.Eintragen(list, prog, grp, erst, 2, 0, QStringLiteral("zwei"), false);
    grp = false;
    // The leading line break becomes a separate row holding one blank, in addition to the blank
    // row before the new group heading.
    befunde.Eintragen(list, prog, grp, erst, 2, 1, QStringLiteral("\ndrei"), false);
    prog = grp = false;
    // Program indexes count from 0, so 4 appears as "Programm 5". The last argument is true here,
    // and the output has a blank row between program and group heading.
    befunde.Eintragen(list, prog, grp, erst, 4, 1, QStringLiteral("vier"), true);
    EXPECT_ZEILEN(zeilen(), (QStringList{"Signalzeitenplan - Programm 3:", K1, "eins", "zwei", " ", K2, " ", "drei",
                                         " ", "Signalzeitenplan - Programm 5:", " ", K2, "vier"}));
    EXPECT_FALSE(erst);
    EXPECT_EQ(list.PlanTyp(), 100);
    EXPECT_EQ(list.lines()[0].colour, TFehlerListe::Rot);
    EXPECT_EQ(list.lines()[0].size, 12);
    EXPECT_EQ(list.lines()[2].colour, TFehlerListe::Schwarz);
    EXPECT_EQ(befunde.ProgErstFehler, 2) << "the first entry's program";
}

TEST_F(PlanBefundeTest, SwitchProgramEntriesHaveNoGroupHeadingAndLeaveTheFirstProgram)
{
    bool prog = false, erst = true;
    // The third argument chooses the heading, switch-on for true and switch-off for false. Group
    // index 1 is passed but leaves no group heading, and ProgErstFehler keeps its -1.
    befunde.EintragenUeber(list, prog, true, erst, 2, 1, QStringLiteral("ein"));
    befunde.EintragenUeber(list, prog, true, erst, 2, 1, QStringLiteral("noch"));
    prog = false;
    befunde.EintragenUeber(list, prog, false, erst, 2, 1, QStringLiteral("aus"));
    EXPECT_ZEILEN(zeilen(), (QStringList{"Bei Einschaltprogramm nach Signalzeitenplan - Programm 3:", "ein", "noch",
                                         " ", "Bei Signalzeitenplan nach Ausschaltprogramm - Programm 3:", "aus"}));
    EXPECT_EQ(befunde.ProgErstFehler, -1);
}

// ---- The hint check ----

TEST_F(PlanBefundeTest, HintCheckListsEachFindingUnderTheGroupWhoseLightItIs)
{
    struct Row {
        const char* name;
        std::function<void(PD_TYP&)> setze;
        QStringList erwartet;
    };
    // The expected lines end with the total, which the loop also reads as the expected return
    // value. Points are set together with a matching delay where a missing one would add a finding
    // of its own. In the all-red row, group 1's amber ends at 17 and group 2's red-amber starts at
    // 21, so 19 lies in the dark gap 18-20 where both are red.
    const Row rows[] = {
        {"nothing", [](PD_TYP&) {}, {}},
        // Group 2's extension point at 16: group 1 is in amber there, group 2 itself red.
        {"extension point in amber and red", [](PD_TYP& P) { P.Dehnpunkt[0][1] = 16; },
         {"Signalzeitenplan - Programm 1:", K1, "Dehnpunkt 1 in Gelb", " ", K2, "Dehnpunkt 1 in Rot", " ",
          "Hinweise            : 2"}},
        {"sync point on red-amber and on the own extension point",
         [](PD_TYP& P) {
             P.anforderzeit2 = 4;
             P.Dehnpunkt[1][0] = 4;
             P.syncv2 = 6;
         },
         {"Signalzeitenplan - Programm 1:", K1, "Dehnpunkt 2 in Rot Gelb", "Synchronpunkt 2 in Rot Gelb",
          "Synchronpunkt 2 gleich Dehnpunkt 2", " ", "Hinweise            : 3"}},
        {"sync delay equal to EZP, none of 0 against unset points",
         [](PD_TYP& P) {
             P.syncv1 = 8;
             P.ezp = 8;
             P.anforderzeit1 = 7;
         },
         {"Signalzeitenplan - Programm 1:", "Synchron Verzögerung 1 gleich EZP", " ", "Hinweise            : 1"}},
        {"sync delay in all-red",
         [](PD_TYP& P) {
             P.syncv2 = 19;
             P.anforderzeit2 = 18;
             P.weiterzeit1 = 3;
             P.syncv1 = 10;
         },
         {"Signalzeitenplan - Programm 1:", "Synchron Verzögerung 2 in Allrot", " ", "Hinweise            : 1"}},
        {"demand jump between different pictures",
         [](PD_TYP& P) {
             P.AbfrageAnf1[0] = 10;
             P.Ziel1[0] = 25;
         },
         {"Signalzeitenplan - Programm 1:", K1,
          "Abfrage - und Zielpunkt 1 haben ungleiche Signalbilder - Sprung wird nicht ausgeführt", " ",
          "Hinweise            : 1"}},
    };
    for (const Row& row : rows) {
        SetUp();
        row.setze(PD[0]);
        // befunde outlives the row, so a program noted by the previous row would hide that this
        // one noted none.
        befunde.ProgErstFehler = -1;
        // The total is taken from the text after the colon: "Hinweise            : 2" gives 2, and
        // a row without lines stands for 0.
        EXPECT_EQ(checkDSW(), row.erwartet.isEmpty() ? 0 : row.erwartet.last().section(u':', 1).trimmed().toInt())
            << row.name;
        EXPECT_ZEILEN(zeilen(), row.erwartet) << row.name;
        EXPECT_EQ(befunde.ProgErstFehler, row.erwartet.isEmpty() ? -1 : 0) << row.name;
    }
}

TEST_F(PlanBefundeTest, HintCheckOnOlderControllersTestsWhetherTheQueryAllowsAJump)
{
    // Group 2 is red at both 10 and 20, so a comparison of the two pictures would find nothing.
    // The older version judges the query second by itself and reports it.
    AGD.KSLVersion = 3;
    PD[0].AbfrageAnf2[1] = 10; // group 1 green there
    PD[0].Ziel2[1] = 20;
    EXPECT_EQ(checkDSW(), 1);
    EXPECT_ZEILEN(zeilen(), (QStringList{"Signalzeitenplan - Programm 1:", K2,
                                         "Abfragepunkt Anforderung 2 in unzulässigem Signalbild - Sprung wird nicht "
                                         "ausgeführt",
                                         " ", "Hinweise            : 1"}));
    // The plan is unchanged; the controller type alone silences the finding.
    AGD.ATyp = ATypNurPlanung;
    EXPECT_EQ(checkDSW(), 0);
}

TEST_F(PlanBefundeTest, PermanentGreenGroupsAndDisabledProgramsInTheHintCheck)
{
    // A green from 0 to the cycle time of 40 leaves no second for amber or red, so the group's own
    // points are not judged. Second 36 still falls in group 2's amber, 35-37.
    gruen(PD[0], 0, 0, 40);    // group 1 green all cycle
    PD[0].Dehnpunkt[0][0] = 36; // group 2 is in amber there; group 1 is skipped
    PD[2].weiterzeit1 = 5;      // program 3 is not enabled but still checked
    EXPECT_EQ(checkDSW(), 2);
    EXPECT_ZEILEN(zeilen(), (QStringList{"Signalzeitenplan - Programm 1:", K2, "Dehnpunkt 1 in Gelb", " ",
                                         "Signalzeitenplan - Programm 3:", "Bei Synchronpunkt 1 fehlt die Synverzögerung",
                                         " ", "Hinweise            : 2"}));
}

TEST_F(PlanBefundeTest, PedestriansSwitchedOnDuringAVehicleGreen)
{
    AD.phasenzahl = 8;
    // Groups 3 to 8 become pedestrian groups with group 1's other master data, its name included.
    // Groups 1 and 2 stay vehicle groups.
    for (int g = 2; g < 8; ++g) {
        SigGrpStamm[g] = SigGrpStamm[0];
        SigGrpStamm[g].KFBP = 1;
    }
    gruen(PD[0], 0, 5, 40);
    // Group 2 is green 10-19. The pedestrian greens set below start at 7, 0 and 30, all outside
    // it, so only group 1 gets a finding.
    gruen(PD[0], 1, 10, 20);
    gruen(PD[0], 6, 7, 40); // group 7 comes on 2 s after group 1
    gruen(PD[0], 5, 0, 40); // green all cycle: it never comes on
    gruen(PD[0], 4, 30, 5); // through the cycle end: found where it starts
    for (const int fPruefung : {0, 1}) {
        FPruefung = fPruefung;
        const int hinweise = checkDSW();
        // With FPruefung at 1 the same plan gives no finding, and the list is empty although the
        // run before filled it.
        if (fPruefung == 1) {
            EXPECT_EQ(hinweise, 0);
            EXPECT_FALSE(list.WasDa());
            continue;
        }
        EXPECT_EQ(hinweise, 1);
        EXPECT_ZEILEN(zeilen(), (QStringList{"Signalzeitenplan - Programm 1:", K1,
                                             "Zu KFZ Gruppe wird (werden) nicht feindliche Fußgängergruppe(n) "
                                             "zugeschaltet:",
                                             "Gruppe(n): 5, 7", " ", "Hinweise            : 1"}));
    }
    EXPECT_EQ(befunde.CheckFGNachKfz(&PD[0], 0), QStringLiteral("5, 7"));
    // The argument is a group index and the result a group number: index 6 gives 7, while 0 means
    // the group was not among those found. The values come from the last CheckFGNachKfz call on a
    // vehicle group, so they have to be read before the next such call.
    EXPECT_EQ(befunde.Export_FGnachKFZAktuell(6), 7);
    EXPECT_EQ(befunde.Export_FGnachKFZAktuell(5), 0);
    EXPECT_EQ(befunde.Export_FGnachKFZAktuell(1), 0);
    EXPECT_TRUE(befunde.CheckFGNachKfz(&PD[0], 6).isEmpty()) << "a pedestrian group is no vehicle group";
    EXPECT_EQ(befunde.Export_FGnachKFZAktuell(6), 7) << "kept from the last vehicle group";
}

TEST_F(PlanBefundeTest, ProgramChangeFindingsComeFirstAndCount)
{
    // A demand polled in green without a target point: a program-change check's finding.
    PD[0].AbfrageAnf1[0] = 8;
    // By itself this point gives two findings, amber for group 1 and red for group 2. The poll at
    // 8 adds the third.
    PD[0].Dehnpunkt[0][1] = 16;
    EXPECT_EQ(checkDSW(), 3);
    const QStringList z = zeilen();
    ASSERT_GE(z.size(), 4);
    EXPECT_TRUE(z[3].startsWith(QStringLiteral("Abfrage Anforderung in Grün"))) << z.join(u'|').toStdString();
    EXPECT_EQ(z.last(), QStringLiteral("Hinweise            : 3"));
    EXPECT_EQ(z.count(QStringLiteral("Signalzeitenplan - Programm 1:")), 2) << "each check run opens its own block";
}

TEST_F(PlanBefundeTest, ProgramChangePointsAgreeUnlessATransitionProgramLeadsBetween)
{
    AD.ProgDa[1] = 1;
    // Both programs get the same greens, so only the different change points can make their
    // pictures differ.
    PD[1] = PD[0];
    PD[0].gsp[0] = 10; // group 1 green
    PD[1].gsp[0] = 20; // group 1 red
    EXPECT_FALSE(TPlanBefunde::CheckGSPGleich(&host.db));
    EXPECT_EQ(checkDSW(), 1);
    EXPECT_ZEILEN(zeilen().mid(zeilen().size() - 3),
                  (QStringList{"Die GSP's in den freigegebenen Programmen stimmen nicht überein", " ",
                               "Hinweise            : 1"}));
    // The finding is noted for index 1, the second of the two programs compared.
    EXPECT_EQ(befunde.ProgErstFehler, 1);

    ZuordnungUebergangsProgData z;
    // The two entries cover both directions, 1 to 2 and then 2 to 1, each at change point 1 with
    // transition program 1.
    for (int i = 0; i < 2; ++i) {
        z[i].Von = 1 + i;
        z[i].Nach = 2 - i;
        z[i].Gsp = 1;
        z[i].Uebergangsprogramm = 1;
    }
    host.db.SaveData(&z);
    EXPECT_TRUE(TPlanBefunde::CheckGSPGleich(&host.db));
    // Seconds 10 and 12 both lie in group 1's green 5-14 and in group 2's red. The pictures count,
    // not equal seconds, so no transition program and no database is needed.
    PD[1].gsp[0] = 12;
    EXPECT_TRUE(TPlanBefunde::CheckGSPGleich(nullptr)) << "both show green";
}

TEST_F(PlanBefundeTest, WaitSignalGoesWhereAmberIsSwitched)
{
    // Without red-amber and amber in the master data nothing speaks against the wait signal yet;
    // the amber flashing set below does.
    SigGrpStamm[0].RG = SigGrpStamm[0].Ge = 0;
    PD[0].Wartesignal[0] = 1;
    EXPECT_FALSE(befunde.CheckWartesignalGruppe(&PD[0], 0));
    EXPECT_EQ(PD[0].Wartesignal[0], 1);
    PD[0].gelbblinkv1[0] = 20;
    PD[0].gelbblinkb1[0] = 25;
    EXPECT_TRUE(befunde.CheckWartesignalGruppe(&PD[0], 0));
    EXPECT_EQ(PD[0].Wartesignal[0], 0);
    // The return value tells whether a signal was removed by this call, so a second call on the
    // cleared field gives false.
    EXPECT_FALSE(befunde.CheckWartesignalGruppe(&PD[0], 0));

    // The master data's amber times forbid it outside the phase-transition family.
    PD[0].Wartesignal[1] = 1;
    // With IstVTR set, group 2's amber of 3 s is no reason to remove the signal. It is still there
    // for the next call, which then clears it.
    befunde.IstVTR = true;
    EXPECT_FALSE(befunde.CheckWartesignalGruppe(&PD[0], 1));
    befunde.IstVTR = false;
    EXPECT_TRUE(befunde.CheckWartesignalGruppe(&PD[0], 1));
}

// ---- Adaptation to changed master data ----

class ProgrammModifyTest : public PlanBefundeTest {
protected:
    // Runs the adaptation with a callback that tests a program's intergreens and then prepares
    // their display. The callback needs its explicit return type: without it the lambda would
    // return a copy of zwi instead of a reference to the member.
    TPlanBefunde::Anpassung modify(bool autoEin = true)
    {
        return befunde.ProgrammModify(list, PD,
                                      [this](const PD_TYP* P, int p) -> const TIntergreenTest& {
                                          zwi.TestZwischenZeiten(P, p);
                                          zwi.ZeigeZwischenZeiten(p);
                                          return zwi;
                                      },
                                      autoEin);
    }
    TIntergreenTest zwi;
};

TEST_F(ProgrammModifyTest, NothingChangedReportsNothing)
{
    // A leftover value shows that the result is written even when there is nothing to report.
    ZB.ZwPhasenplanOK = 7;
    SigGrpStM[0].Bezeichnung[0] = 'x'; // only the compared fields count
    const STAMM_TYP vorher = SigGrpStM[0];
    EXPECT_EQ(modify(false).erg, 0);
    EXPECT_FALSE(list.WasDa());
    EXPECT_EQ(ZB.ZwPhasenplanOK, 0);
    // The differing name is still in the copy: a run without findings does not refresh the
    // remembered master data.
    EXPECT_EQ(std::memcmp(&SigGrpStM[0], &vorher, sizeof vorher), 0);
    AD.ProgDa[0] = 0;
    // A minimum of 30 s is far above group 1's 10 s of green, so only the missing enabled program
    // keeps the result at 0.
    SigGrpStamm[0].MinGr = 30;
    EXPECT_EQ(modify(false).erg, 0) << "no enabled program";
    EXPECT_EQ(befunde.ProgErstFehler, -1);
}

TEST_F(ProgrammModifyTest, ShortGreensAreLengthenedToTheMinimum)
{
    struct Row {
        const char* name;
        int von, bis, von2, bis2, minGr;
        int erwartetBis, erwartetBis2;
        QString zeile;
        int erg;
    };
    // The new end is start plus minimum, taken round the cycle: 35 + 8 = 43 becomes 3 in a cycle
    // of 40. In the collision row the greens alone would not meet, since 5 + 8 = 13 lies before
    // 16. But amber would then run 13-15 and the second green's red-amber falls on 15, so the old
    // end of 10 stays.
    const Row rows[] = {
        {"green 1 of 5 s", 5, 10, 0, 0, 8, 13, 0,
         "Die Grünzeit wurde wegen Unterschreitung der mindest Grünzeit erhöht.", 1},
        {"past the cycle end", 35, 40, 0, 0, 8, 3, 0,
         "Die Grünzeit wurde wegen Unterschreitung der mindest Grünzeit erhöht.", 1},
        {"with green 2", 5, 10, 25, 33, 8, 13, 33,
         "Die Grünzeit 1 wurde wegen Unterschreitung der mindest Grünzeit erhöht.", 1},
        {"green 2 short", 5, 14, 25, 28, 8, 14, 33,
         "Die Grünzeit 2 wurde wegen Unterschreitung der mindest Grünzeit erhöht.", 1},
        {"collides with green 2", 5, 10, 16, 30, 8, 10, 30,
         "Die Grünzeit 1 wurde nicht erhöht weil sich eine Überlappung ergeben würde.", 2},
        // More than the cycle holds: the search gives up after one round instead of looping.
        {"minimum beyond the cycle", 5, 10, 0, 0, 45, 10, 0,
         "Die Grünzeit wurde nicht erhöht weil sich eine Überlappung ergeben würde.", 2},
        {"green of length 0", 5, 5, 0, 0, 8, 5, 0, "", 0},
    };
    for (const Row& row : rows) {
        SetUp();
        // Leaves group 2 out, so the row's greens and minimum for group 1 alone decide the result.
        AD.phasenzahl = 1;
        PD[0].gruenvon1[0] = row.von;
        PD[0].gruenbis1[0] = row.bis;
        PD[0].gruenvon2[0] = row.von2;
        PD[0].gruenbis2[0] = row.bis2;
        SigGrpStamm[0].MinGr = row.minGr;
        const auto a = modify();
        // The mask keeps the two lowest result bits, 1 for a change made as a note and 2 for a
        // green that could not be lengthened.
        EXPECT_EQ(a.erg & 3, row.erg) << row.name;
        EXPECT_EQ(PD[0].gruenbis1[0], row.erwartetBis) << row.name;
        EXPECT_EQ(PD[0].gruenbis2[0], row.erwartetBis2) << row.name;
        if (row.zeile.isEmpty()) {
            EXPECT_FALSE(list.WasDa()) << row.name;
            continue;
        }
        const QStringList z = zeilen();
        ASSERT_GE(z.size(), 3) << row.name;
        EXPECT_ZEILEN(z.mid(0, 3), (QStringList{"Signalzeitenplan - Programm 1:", K1, row.zeile})) << row.name;
        EXPECT_EQ(z.last(), row.erg == 1 ? QStringLiteral("Hinweise            : 1")
                                         : QStringLiteral("Fehler              : 1"))
            << row.name;
        EXPECT_EQ(befunde.ProgErstFehler, 0) << row.name;
    }
}

TEST_F(ProgrammModifyTest, NotesAreShownOnlyWithoutAutomaticDisplayAndThenRemembered)
{
    SigGrpStamm[0].RG = 2;
    // The order matters: the run with automatic display must come first, because the second one
    // stores the new red-amber of 2 s and ends the reporting.
    for (const bool autoEin : {true, false}) {
        const auto a = modify(autoEin);
        EXPECT_EQ(a.erg, TPlanBefunde::ErgHinweise);
        EXPECT_EQ(a.zeigen, !autoEin);
        EXPECT_ZEILEN(zeilen(), (QStringList{"Signalzeitenplan - Programm 1:", K1, "Die Rot/Gelbzeit wurde verändert.",
                                             "Hinweise            : 1"}));
        // Reported again at every run until it was shown.
        EXPECT_EQ(SigGrpStM[0].RG, autoEin ? 1 : 2);
    }
    EXPECT_EQ(modify(false).erg, 0) << "shown once, the change is no news";
}

TEST_F(ProgrammModifyTest, MasterDataChangesAndTheFaultsTheyLeave)
{
    // The matrix is indexed by program, entering group and clearing group. Group 1's green ends at
    // 15 and group 2's starts at 22, so 7 s stand against the 9 s required.
    ZWI[0][1][0] = 9; // group 2 enters 7 s after group 1 ends
    SigGrpStamm[0].Ge = 4;
    const auto a = modify();
    EXPECT_EQ(a.erg, TPlanBefunde::ErgHinweise | TPlanBefunde::ErgZwischen);
    // Automatic display is on here, yet the result is to be shown, unlike a run with notes alone.
    // As it is shown, the new amber of 4 s is remembered as well.
    EXPECT_TRUE(a.zeigen);
    EXPECT_ZEILEN(zeilen(), (QStringList{"Signalzeitenplan - Programm 1:", K1, "Die Gelbzeit wurde verändert.", " ",
                                         "Zwischenzeitfehler:", "Gruppe  1 (K1)         zu Gruppe(n): 2", " ",
                                         "Zwischenzeit Fehler : 1", "Hinweise            : 1"}));
    EXPECT_EQ(ZB.ZwPhasenplanOK, a.erg);
    EXPECT_EQ(SigGrpStM[0].Ge, 4);
}

TEST_F(ProgrammModifyTest, PermanentGreenGetsNoAmberMessage)
{
    // Group 2 is green through the whole cycle, so its changed times switch nothing and give no
    // message.
    gruen(PD[0], 1, 0, 40);
    SigGrpStamm[1].Ge = 6;
    SigGrpStamm[1].RG = 2;
    EXPECT_EQ(modify().erg, 0);
    EXPECT_FALSE(list.WasDa());
}

TEST_F(ProgrammModifyTest, ColourSequenceBitsCountOnlyWithADarkInterval)
{
    // Flips a single bit against the remembered value. The first run reports nothing and so does
    // not store it, which leaves the difference for the second run to find once a dark interval is
    // set.
    SigGrpStamm[0].Farbfolge = SigGrpStM[0].Farbfolge ^ 2;
    EXPECT_EQ(modify().erg, 0);
    PD[0].Gr1Dunkel[0] = 1;
    EXPECT_EQ(modify().erg, TPlanBefunde::ErgHinweise);
    EXPECT_TRUE(zeilen().contains(QStringLiteral("Die Rot/Gelbzeit wurde verändert.")));
    EXPECT_FALSE(zeilen().contains(QStringLiteral("Die Gelbzeit wurde verändert.")));
}

TEST_F(ProgrammModifyTest, TheFirstProgramWithAnEntryIsRemembered)
{
    AD.ProgDa[2] = 1;
    // Program 1 is enabled too but gets no entry, so the first program noted is index 2 and not
    // the first one examined.
    PD[2] = PD[0];
    PD[2].Wartesignal[1] = 1; // removed: amber times are set
    EXPECT_EQ(modify().erg, TPlanBefunde::ErgHinweise);
    EXPECT_EQ(befunde.ProgErstFehler, 2);
    EXPECT_EQ(PD[2].Wartesignal[1], 0);
    EXPECT_ZEILEN(zeilen(), (QStringList{"Signalzeitenplan - Programm 3:", K2, "Das Wartesignal wurde gelöscht.",
                                         "Hinweise            : 1"}));
}

} // namespace
