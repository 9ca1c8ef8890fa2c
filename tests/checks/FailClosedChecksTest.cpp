// The checks fail closed: a value a check cannot judge (no time, beyond the bounds of what
// is stored, a program number beyond the set) is listed as a fault, never passed.

#include "../model/DataSetFixture.h"
#include "../model/TestDataSetHost.h"

#include "checks/ErrorList.h"
#include "checks/PlanChecks.h"
#include "checks/PruefeAlles.h"
#include "checks/SignalzeitPruefungen.h"
#include "model/ControllerTypes.h"
#include "model/Database.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/SignalPrograms.h"
#include "model/SwitchPrograms.h"
#include "model/UebergangsprogrammeData.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

class FailClosed : public kvtest::DataSetTest {
protected:
    void SetUp() override
    {
        kvtest::DataSetTest::SetUp();
        AGD.ATyp = ATypKSL48;
        AGD.KSLVersion = 40;
        AD.phasenzahl = 2;
        std::memset(AD.ProgDa, 0, sizeof AD.ProgDa);
        std::memset(ZWI, 0, sizeof ZWI);
    }

    QStringList zeilen() const { return list.WasDa() ? list.text().split(u'\n') : QStringList(); }

    // Program 1 released, 40 s, group 1 green from 5 s to 10 s.
    static void einProgramm()
    {
        AD.ProgDa[0] = 1;
        PD[0].umlaufzeit = 40;
        PD[0].gruenvon1[0] = 5;
        PD[0].gruenbis1[0] = 10;
    }

    // The change from program von to nach at GSP 1 goes through that transition program;
    // one transition program of 5 s is stored.
    void zuordnen(int32_t von, int32_t nach, int32_t uebergang)
    {
        ZuordnungUebergangsProgData z;
        z[0].Von = von;
        z[0].Nach = nach;
        z[0].Gsp = 1;
        z[0].Uebergangsprogramm = uebergang;
        host.db.SaveData(&z);
        UebergangsprogrammeData u;
        u[0].Dauer = 5;
        host.db.SaveData(&u);
    }

    kvtest::TestDataSetHost host;
    TFehlerListe list;
};

// The pair tests of every block of the whole check, fed an editor's achieved times.
TEST_F(FailClosed, PairTestsListARequiredOrAchievedValueThatIsNoTime)
{
    struct Row {
        const char* name;
        int32_t required; // stored for the change from group 1 to group 2
        int achieved;
        bool intergreenFault;
        bool overlap;
    };
    const Row rows[] = {
        {"4 s achieved, 4 s required", 4, 4, false, false},
        {"3 s achieved, 4 s required", 4, 3, true, false},
        {"1000 stands for 0 s", ZwiNullSekunden, 0, false, false},
        {"required -1", -1, 999, true, false},
        {"required smallest int", kMin, 999, true, false},
        {"required 1001", 1001, 999, true, false},
        // An overlap is one finding, the overlap's; not an intergreen of -1 s besides.
        {"greens overlap", 4, -1, false, true},
        {"achieved below -1", 0, -5, true, true},
        {"achieved smallest int", 0, kMin, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        list.ListeLoeschen();
        list.ZwischenFehler = list.UeberlappFehler1 = 0;
        list.ZwischenUeber = list.UeberlappUeber = false;
        std::memset(ZWI, 0, sizeof ZWI);
        ZWI[0][1][0] = row.required;
        const Paartests::Calczs calczs = [&row](int k, int j) { return k == 1 && j == 0 ? row.achieved : 999; };
        int geschrieben = 0;
        const Paartests::Schreiber W = [&geschrieben](const QString&, int) { ++geschrieben; };
        Paartests::zwischenzeitTest(list, 0, calczs, W, 10218);
        EXPECT_EQ(list.ZwischenFehler, row.intergreenFault ? 1 : 0);
        Paartests::ueberlappTest(list, calczs, W);
        EXPECT_EQ(list.UeberlappFehler1, row.overlap ? 1 : 0);
        EXPECT_EQ(geschrieben > 0, row.intergreenFault || row.overlap);
    }
}

TEST_F(FailClosed, AMinimumGreenThatIsNoTimeIsListed)
{
    einProgramm();
    struct Row {
        int32_t minGr;
        bool listed;
    };
    for (const Row& row : {Row{5, false}, Row{6, true}, Row{-1, true}, Row{kMin, true}, Row{0, false}}) {
        SCOPED_TRACE(row.minGr);
        SigGrpStamm[0].MinGr = row.minGr;
        list.ListeLoeschen();
        PlanChecks::CheckMinGruen(list, 0);
        EXPECT_EQ(zeilen().filter(QStringLiteral("Unterschreitung Mindest Grünzeit bei Gruppe 1")).size(), row.listed ? 1 : 0)
            << zeilen().join(u'|').toStdString();
    }
}

// An assignment naming a transition program or a program the set does not have cannot be
// judged: it is listed as the missing transition program is.
TEST_F(FailClosed, ATransitionAssignmentBeyondTheSetIsListed)
{
    struct Row {
        const char* name;
        int32_t von, nach, uebergang;
        bool listed;
    };
    const Row rows[] = {
        {"program 1 to 2 through 1", 1, 2, 1, false},
        {"no transition program", 1, 2, 0, false},
        {"transition program -1", 1, 2, -1, true},
        {"transition program smallest int", 1, 2, kMin, true},
        {"transition program 2 of one stored", 1, 2, 2, true},
        {"from program 13", 13, 2, 1, true},
        {"to program 0", 1, 0, 1, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        zuordnen(row.von, row.nach, row.uebergang);
        list.ListeLoeschen();
        AllgemeineHinweise::CheckUebergangsprogrammeZuordnung(list, &host.db);
        EXPECT_EQ(list.WasDa(), row.listed) << zeilen().join(u'|').toStdString();
    }
}

// At a change of programs the intergreen required of a pair is compared with the time the
// change leaves; a requirement that is no time is listed, with or without a transition.
TEST_F(FailClosed, AProgramChangeAgainstARequirementThatIsNoTimeIsListed)
{
    for (int p = 0; p < 2; ++p) {
        AD.ProgDa[p] = 1;
        PD[p].lfnummer = p + 1;
        PD[p].umlaufzeit = 40;
    }
    PD[0].gruenvon1[0] = 2;
    PD[0].gruenbis1[0] = 8;
    PD[0].gruenvon1[1] = 30;
    PD[0].gruenbis1[1] = 35;
    PD[0].gsp[0] = 11;
    PD[1].gruenvon1[0] = 2;
    PD[1].gruenbis1[0] = 8;
    PD[1].gruenvon1[1] = 21;
    PD[1].gruenbis1[1] = 30;
    PD[1].gsp[0] = 20;
    const auto gefunden = [this](int32_t required) {
        ZWI[0][1][0] = required;
        list.ListeLoeschen();
        SignalzeitPruefungen s(list, &host.db);
        bool progUeber = false, grpUeber = false, erste = true;
        int hinweise = 0;
        s.ZwischenzeitfehlerBeiProgrammwechsel(progUeber, grpUeber, erste, hinweise);
        return hinweise;
    };
    for (const bool mitUebergang : {false, true}) {
        SCOPED_TRACE(mitUebergang ? "through a transition program" : "direct");
        if (mitUebergang)
            zuordnen(1, 2, 1);
        EXPECT_EQ(gefunden(2), 0) << "enough time";
        // Listed at the change from 1 to 2 and from 2 to 1, which share the matrix.
        for (const int32_t required : {-1, kMin, 5000})
            EXPECT_GT(gefunden(required), 0) << required;
    }
}

// The switch-on program leads into the start program, and only that one's join is judged. A
// start number that names no program of the set leaves every program to be judged, as the
// current program (13) does: a damaged 0 or -1 never passes a join unseen.
TEST_F(FailClosed, AStartProgramBeyondTheSetLeavesEveryJoinToBeJudged)
{
    SigGrpStamm[0].MinGr = 10;
    // Program 1: group 1 green for 3 s from the EZP, the switch-on program's last 3 s green.
    // Program 2: green long enough from its EZP.
    for (int p = 0; p < 2; ++p) {
        AD.ProgDa[p] = 1;
        PD[p].lfnummer = p + 1;
        PD[p].umlaufzeit = 40;
        PD[p].ezp = 5;
        PD[p].gruenvon1[0] = 5;
        PD[p].gruenbis1[0] = p == 0 ? 8 : 30;
    }
    EP_P[0].Dauer = 10;
    EP_P[0].GruenV[0] = 7;
    EP_P[0].GruenB[0] = 10;
    struct Row {
        int32_t start;
        bool listed;
    };
    for (const Row& row : {Row{1, true}, Row{2, false}, Row{13, true}, Row{0, true}, Row{-1, true}, Row{kMin, true}}) {
        SCOPED_TRACE(row.start);
        AD.StartProg = row.start;
        list.ListeLoeschen();
        SignalzeitPruefungen s(list, &host.db);
        bool progUeber = false, grpUeber = false, erste = true;
        int hinweise = 0;
        s.MinGruenDunkelFehlerBeiEinschaltprogramm(progUeber, grpUeber, erste, hinweise);
        EXPECT_EQ(hinweise, row.listed ? 1 : 0) << zeilen().join(u'|').toStdString();
    }
}

// The group count bounds every loop over the 32-entry group arrays. A load repairs one beyond
// them and a read from a controller is refused; one that is in memory all the same is listed
// by the whole check, whose group checks judge the 32 groups the arrays hold.
TEST_F(FailClosed, AGroupCountBeyondTheSetIsListedByTheWholeCheck)
{
    einProgramm();
    for (const int32_t zahl : {2, 32, 33, 40, 0, -1, kMin}) {
        SCOPED_TRACE(zahl);
        AD.phasenzahl = zahl;
        list.ListeLoeschen();
        PruefeAlles(list, &host.db);
        const bool gelistet = !zeilen().filter(QStringLiteral("Die Gruppenzahl %1 liegt").arg(zahl)).isEmpty();
        EXPECT_EQ(gelistet, zahl < 1 || zahl > 32) << zeilen().join(u'|').toStdString();
    }
}

} // namespace
