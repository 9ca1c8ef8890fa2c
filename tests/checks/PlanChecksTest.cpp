#include "checks/ErrorList.h"
#include "checks/PlanChecks.h"
#include "TwoGroupPlan.h"
#include "common/AppGlobals.h"
#include "model/ControllerTypes.h"
#include "model/DataSetFixture.h"
#include "model/DetectorRecords.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/SignalPrograms.h"
#include "model/SwitchPrograms.h"
#include "text/TextFields.h"

#include <QObject>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

// The two-group plan with a minimum green of 5 s, program 1 present.
class PlanChecksTest : public kvtest::TwoGroupPlanTest {
protected:
    void SetUp() override
    {
        kvtest::TwoGroupPlanTest::SetUp();
        FPruefung = 1;
        std::memset(AD.ProgDa, 0, sizeof AD.ProgDa);
        AD.ProgDa[0] = 1;
        SigGrpStamm[0].MinGr = SigGrpStamm[1].MinGr = 5;
        PutString10(QStringLiteral("K1"), SigGrpStamm[0].Bezeichnung);
        list.ErsteAusgabe = true;
    }

    void block(int id)
    {
        list.ProgUeber = false;
        list.BlockUeberschrift = id == 1 ? QStringLiteral("Gruppen bezogene Hinweise - Programm ")
                                         : QStringLiteral("Sonstige Hinweise - Programm ");
    }
    QStringList texts() const { return list.text().split(u'\n'); }

    TFehlerListe list;
};

TEST_F(PlanChecksTest, SpecialPointsInAmberAreGroupNotesUnlessTheGroupIsPermanentlyGreen)
{
    block(1);
    PD[0].Dehnpunkt[0][0] = 16; // group 1 is amber at 16, group 2 red
    PD[0].anforderzeit1 = 4;    // group 1 is red-amber at 4
    PlanChecks::CheckDSWDehnFehler1(list, 0);
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("Gruppen bezogene Hinweise - Programm 1:"), QStringLiteral(" "),
                                    QStringLiteral("Gruppe 1 (K1)        "), QStringLiteral("Synchronpunkt 1 in Rot Gelb"),
                                    QStringLiteral("Dehnpunkt 1 in Gelb")}));
    EXPECT_EQ(list.Hinweise, 2);

    list.ListeLoeschen();
    list.Hinweise = 0;
    block(1);
    PD[0].gruenvon1[0] = 0;
    PD[0].gruenbis1[0] = 40;
    PlanChecks::CheckDSWDehnFehler1(list, 0);
    EXPECT_FALSE(list.WasDa());
    EXPECT_EQ(list.Hinweise, 0);
}

// The notes that need no amber: a point of group 1 in a red or green second, alone.
TEST_F(PlanChecksTest, PointsInRedOrGreenSecondsAreNotedToo)
{
    struct Fall {
        const char* name;
        std::function<void(PD_TYP&)> setzen;
        const char* hinweis;
    };
    const Fall faelle[] = {
        {"extension point 1 in red", [](PD_TYP& P) { P.Dehnpunkt[0][0] = 20; }, "Dehnpunkt 1 in Rot"},
        {"extension point 2 in red", [](PD_TYP& P) { P.Dehnpunkt[1][0] = 20; }, "Dehnpunkt 2 in Rot"},
        {"sync point 1 on extension point 2 in green",
         [](PD_TYP& P) {
             P.Dehnpunkt[1][0] = 8;
             P.anforderzeit1 = 8;
         },
         "Synchronpunkt 1 gleich Dehnpunkt 2"},
        {"sync point 2 on extension point 1 in red",
         [](PD_TYP& P) {
             P.Dehnpunkt[0][0] = 25;
             P.anforderzeit2 = 25;
         },
         "Dehnpunkt 1 in Rot|Synchronpunkt 2 gleich Dehnpunkt 1"},
        {"extension point 2 on a hold point in green",
         [](PD_TYP& P) {
             P.Dehnpunkt[1][0] = 8;
             DVB[0].Haltepunkt[3] = 8;
         },
         "Dehnpunkt 2 gleich Haltepunkt"},
        {"demand 1 polled in green with a red target",
         [](PD_TYP& P) {
             P.AbfrageAnf1[0] = 8;
             P.Ziel1[0] = 25;
         },
         "Abfrage - und Zielpunkt 1 haben ungleiche Signalbilder - Sprung wird nicht ausgeführt"},
        {"demand 2 polled in green with a red target",
         [](PD_TYP& P) {
             P.AbfrageAnf2[0] = 8;
             P.Ziel2[0] = 25;
         },
         "Abfrage - und Zielpunkt 2 haben ungleiche Signalbilder - Sprung wird nicht ausgeführt"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        SetUp();
        list.ListeLoeschen();
        list.Hinweise = 0;
        f.setzen(PD[0]);
        block(1);
        PlanChecks::CheckDSWDehnFehler1(list, 0);
        const QStringList hinweise = QString::fromUtf8(f.hinweis).split(u'|');
        EXPECT_EQ(texts(), (QStringList{QStringLiteral("Gruppen bezogene Hinweise - Programm 1:"), QStringLiteral(" "),
                                        QStringLiteral("Gruppe 1 (K1)        ")}
                            + hinweise));
        EXPECT_EQ(list.Hinweise, hinweise.size());
    }
}

TEST_F(PlanChecksTest, GreenOverlapAndMinimumGreenAreTestedOnTheStoredPlan)
{
    // Group 1 keeps 10 s of green against 11 s; group 2's second green, 12 s long, runs into
    // its first.
    SigGrpStamm[0].MinGr = SigGrpStamm[1].MinGr = 11;
    PD[0].gruenvon2[1] = 24;
    PD[0].gruenbis2[1] = 36;
    block(1);
    PlanChecks::CheckGruenUeber(list, 0);
    PlanChecks::CheckMinGruen(list, 0);
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("Gruppen bezogene Hinweise - Programm 1:"), QStringLiteral(" "),
                                    QStringLiteral("Grünüberlappung bei Gruppe 2             "), QStringLiteral(" "),
                                    QStringLiteral("Unterschreitung Mindest Grünzeit bei Gruppe 1 (K1)        ")}));
    EXPECT_EQ(list.UeberlappFehler2, 1) << "an overlap within a group is no note";
    EXPECT_EQ(list.Hinweise, 1);

    // A green exactly as long as the minimum is enough; an absent second green is no green.
    struct Fall {
        int minGr;
        int hinweise;
    };
    for (const Fall f : {Fall{10, 0}, Fall{11, 1}}) {
        list.ListeLoeschen();
        list.Hinweise = 0;
        PD[0].gruenvon2[1] = PD[0].gruenbis2[1] = 0;
        SigGrpStamm[0].MinGr = f.minGr;
        SigGrpStamm[1].MinGr = 13;
        block(1);
        PlanChecks::CheckMinGruen(list, 0);
        EXPECT_EQ(list.Hinweise, f.hinweise) << "minimum " << f.minGr;
    }
}

// The second green is held to the same minimum as the first: group 1 keeps its 10 s first
// green against the minimum of 5 s and gets a second green behind its amber.
TEST_F(PlanChecksTest, ASecondGreenShorterThanTheMinimumIsANote)
{
    struct Fall {
        const char* name;
        int von2;
        int bis2;
        int hinweise;
    };
    const Fall faelle[] = {
        {"a second green of 4 s", 25, 29, 1},
        {"a second green of 1 s", 25, 26, 1},
        {"a second green as long as the minimum", 25, 30, 0},
        {"no second green", 0, 0, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        list.ListeLoeschen();
        list.Hinweise = 0;
        list.ErsteAusgabe = true;
        PD[0].gruenvon2[0] = f.von2;
        PD[0].gruenbis2[0] = f.bis2;
        block(1);
        PlanChecks::CheckMinGruen(list, 0);
        EXPECT_EQ(list.Hinweise, f.hinweise);
        EXPECT_EQ(list.text().contains(QStringLiteral("Unterschreitung Mindest Grünzeit bei Gruppe 1 (K1)")), f.hinweise == 1)
            << list.text().toStdString();
    }
}

TEST_F(PlanChecksTest, PedestriansSwitchedOnDuringAVehicleGreen)
{
    FPruefung = 0;
    AD.phasenzahl = 3;
    SigGrpStamm[2].KFBP = 1; // pedestrians, green 8..12 inside group 1's green
    PD[0].gruenvon1[2] = 8;
    PD[0].gruenbis1[2] = 12;
    block(1);
    PlanChecks::CheckDSWDehnFehler1(list, 0);
    EXPECT_TRUE(list.text().contains(QStringLiteral("Zu KFZ Gruppe wird (werden) nicht feindliche Fußgängergruppe(n) zugeschaltet:")));
    EXPECT_EQ(list.Hinweise, 1) << list.text().toStdString();
    FPruefung = 1;
    list.ListeLoeschen();
    list.Hinweise = 0;
    block(1);
    PlanChecks::CheckDSWDehnFehler1(list, 0);
    EXPECT_EQ(list.Hinweise, 0) << "the advanced setting switches the test off";
}

TEST_F(PlanChecksTest, MissingPlansAndTheStartProgramRule)
{
    std::memset(&PD[1], 0, sizeof PD[1]);
    AD.ProgDa[1] = 1;
    const QStringList alle{QStringLiteral("Einschaltprogramm fehlt"), QStringLiteral("Signalzeitenplan fehlt"),
                           QStringLiteral("Ausschaltprogramm fehlt")};
    struct Case {
        const char* name;
        int startProg;
        QStringList expected;
    };
    const Case cases[] = {{"start program 1", 1, {alle[1], alle[2]}},
                          {"start program 2", 2, alle},
                          {"start program above 12", 13, alle}};
    for (const Case& c : cases) {
        AD.StartProg = c.startProg;
        list.ListeLoeschen();
        list.ErsteAusgabe = true;
        block(2);
        PlanChecks::CheckProgsDa(list, 1);
        EXPECT_EQ(texts().mid(2), c.expected) << c.name;
    }
    // A program that is not present tells nothing.
    AD.ProgDa[1] = 0;
    list.ListeLoeschen();
    block(2);
    PlanChecks::CheckProgsDa(list, 1);
    PD[1].weiterzeit1 = 3;
    PlanChecks::CheckSynVerz(list, 1);
    EXPECT_FALSE(list.WasDa());
}

TEST_F(PlanChecksTest, SwitchOnDurationAndInterlocksAgainstIntergreens)
{
    std::memset(ZWI, 0, sizeof ZWI);
    std::memset(GRV, 0, sizeof GRV);
    std::memset(EP_S, 0, sizeof EP_S);
    ZWI[0][1][0] = 8;
    ZWI[0][0][1] = ZwiNullSekunden; // present for the interlocks, absent for the largest time
    GRV[0][1][0] = GRV[0][0][1] = 1;
    EP_P[0].Dauer = 5;
    AGD.EineZwMaske = 1;
    block(2);
    list.Zeile(QStringLiteral("x"));
    list.ErsteAusgabe = false;
    PlanChecks::CheckEinDauer(list, 0);
    PlanChecks::CheckGrvZwi(list, 0);
    // The check's blank line and the block's own.
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("x"), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("Sonstige Hinweise - Programm 1:"),
                                    QStringLiteral(" "), QStringLiteral("Dauer Einschaltprogramm 1 ist kleiner als der"),
                                    QStringLiteral("höchste Wert in der Zwischenzeitmatrix. (8s)")}));
    EXPECT_EQ(list.Hinweise, 1);

    GRV[0][0][1] = 0;
    PlanChecks::CheckGrvZwi(list, 0);
    EXPECT_EQ(texts().mid(texts().size() - 2), (QStringList{QStringLiteral("Zwischenzeitmatrix passt nicht zur Verriegelungsmatrix"),
                                                            QStringLiteral("Gruppe 1 (K1) → Gruppe 2")}));
    // With one matrix for all programs only program 1 is compared.
    AGD.EineZwMaske = 2;
    const size_t n = list.lines().size();
    PlanChecks::CheckGrvZwi(list, 3);
    EXPECT_EQ(list.lines().size(), n);
}

// Both matrices must say the same of every pair: a conflict (interlock set) needs an
// intergreen, "0 s" included, and an intergreen needs a conflict.
TEST_F(PlanChecksTest, InterlocksAndIntergreensMustAgreePairByPair)
{
    AGD.EineZwMaske = 1;
    struct Fall {
        const char* name;
        int von;
        int nach;
        uint8_t grv;
        int32_t zwi;
        const char* paar; // the pair the note names, none when there is no note
    };
    const Fall faelle[] = {
        {"conflict with an intergreen", 1, 0, 1, 8, nullptr},
        {"conflict with an intergreen of 0 s", 1, 0, 1, ZwiNullSekunden, nullptr},
        {"conflict without an intergreen", 1, 0, 1, 0, "Gruppe 2 → Gruppe 1 (K1)"},
        {"conflict without an intergreen, last pair", 31, 30, 1, 0, "Gruppe 32 → Gruppe 31"},
        {"intergreen without a conflict", 0, 1, 0, 5, "Gruppe 1 (K1) → Gruppe 2"},
        {"neither", 0, 1, 0, 0, nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::memset(ZWI, 0, sizeof ZWI);
        std::memset(GRV, 0, sizeof GRV);
        GRV[0][f.von][f.nach] = f.grv;
        ZWI[0][f.von][f.nach] = f.zwi;
        list.ListeLoeschen();
        list.Hinweise = 0;
        list.ErsteAusgabe = true;
        block(2);
        PlanChecks::CheckGrvZwi(list, 0);
        const bool hinweis = f.paar != nullptr;
        EXPECT_EQ(list.Hinweise, hinweis ? 1 : 0);
        EXPECT_EQ(list.text().contains(QStringLiteral("Zwischenzeitmatrix passt nicht zur Verriegelungsmatrix")), hinweis)
            << list.text().toStdString();
        if (hinweis) {
            EXPECT_EQ(texts().back(), QString::fromUtf8(f.paar));
        }
    }
}

// With many groups the note alone does not tell where to look: it goes on to name every pair
// that disagrees, clearing group first, in the order of the matrix, under its program.
TEST_F(PlanChecksTest, TheMismatchNoteNamesEachPair)
{
    AGD.EineZwMaske = 1;
    std::memset(ZWI, 0, sizeof ZWI);
    std::memset(GRV, 0, sizeof GRV);
    PutString10(QStringLiteral("K4"), SigGrpStamm[3].Bezeichnung);
    const int p = 2;
    GRV[p][0][3] = GRV[p][3][0] = 1; // a conflict: one direction has its intergreen, one not
    ZWI[p][3][0] = 6;
    ZWI[p][31][30] = 4; // an intergreen between groups that do not conflict
    GRV[p][5][6] = GRV[p][6][5] = 1; // agreeing pairs are not named
    ZWI[p][5][6] = ZWI[p][6][5] = ZwiNullSekunden;
    block(2);
    PlanChecks::CheckGrvZwi(list, p);
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("Sonstige Hinweise - Programm 3:"), QStringLiteral(" "),
                                    QStringLiteral("Zwischenzeitmatrix passt nicht zur Verriegelungsmatrix"),
                                    QStringLiteral("Gruppe 1 (K1) → Gruppe 4 (K4)"),
                                    QStringLiteral("Gruppe 32 → Gruppe 31")}));
    EXPECT_EQ(list.Hinweise, 1) << "one note, however many pairs";
}


// A whole check names each disagreeing pair once and shares the line between programs: each
// program still lists its own pairs, and the next run reads the groups' names anew.
TEST_F(PlanChecksTest, MismatchPairsOfARunAreEachProgramsOwnAndTheNextRunReadsTheNamesAnew)
{
    AGD.EineZwMaske = 1;
    std::memset(ZWI, 0, sizeof ZWI);
    std::memset(GRV, 0, sizeof GRV);
    ZWI[0][0][1] = 5;
    ZWI[1][0][1] = ZWI[1][1][0] = 5;
    ZWI[1][31][0] = ZWI[1][0][31] = 4;
    const auto paare = [this] {
        QStringList gefunden;
        for (const QString& zeile : texts()) {
            if (zeile.contains(QStringLiteral(" → ")))
                gefunden << zeile;
        }
        list.ListeLoeschen();
        return gefunden;
    };
    {
        const TFehlerListe::GruppenTexte lauf(list);
        block(2);
        PlanChecks::CheckGrvZwi(list, 0);
        EXPECT_EQ(paare(), (QStringList{QStringLiteral("Gruppe 1 (K1) → Gruppe 2")}));
        block(2);
        PlanChecks::CheckGrvZwi(list, 1);
        EXPECT_EQ(paare(), (QStringList{QStringLiteral("Gruppe 1 (K1) → Gruppe 2"), QStringLiteral("Gruppe 1 (K1) → Gruppe 32"),
                                        QStringLiteral("Gruppe 2 → Gruppe 1 (K1)"), QStringLiteral("Gruppe 32 → Gruppe 1 (K1)")}));
    }
    PutString10(QStringLiteral("Neu"), SigGrpStamm[0].Bezeichnung);
    const TFehlerListe::GruppenTexte naechsterLauf(list);
    block(2);
    PlanChecks::CheckGrvZwi(list, 1);
    EXPECT_EQ(paare(), (QStringList{QStringLiteral("Gruppe 1 (Neu) → Gruppe 2"), QStringLiteral("Gruppe 1 (Neu) → Gruppe 32"),
                                    QStringLiteral("Gruppe 2 → Gruppe 1 (Neu)"), QStringLiteral("Gruppe 32 → Gruppe 1 (Neu)")}));
}

} // namespace
