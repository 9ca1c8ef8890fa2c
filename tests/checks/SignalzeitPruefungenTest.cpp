#include "QtPrinters.h"
#include "checks/ErrorList.h"
#include "checks/SignalzeitPruefungen.h"
#include "model/ControllerTypes.h"
#include "model/DataSetFixture.h"
#include "model/Database.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/IntergreenQueries.h"
#include "model/SignalPrograms.h"
#include "model/SwitchPrograms.h"
#include "model/TestDataSetHost.h"
#include "text/TextFields.h"

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <ostream>
#include <utility>
#include <vector>

namespace {

// Two programs of a 48-family controller with transition programs, cycle 40 s, groups with
// red-amber 1 s and amber 3 s; every group red unless a test gives it a green.
class SignalzeitTest : public kvtest::DataSetTest {
public:
    void SetUp() override
    {
        kvtest::DataSetTest::SetUp();
        AGD.ATyp = ATypKSL48;
        AGD.KSLVersion = 40;
        AD.phasenzahl = 2;
        AD.StartProg = 13;
        std::memset(AD.ProgDa, 0, sizeof AD.ProgDa);
        std::memset(ZWI, 0, sizeof ZWI);
        for (int p = 0; p < 2; ++p) {
            AD.ProgDa[p] = 1;
            PD[p].lfnummer = p + 1;
            PD[p].umlaufzeit = 40;
        }
        for (int g = 0; g < 2; ++g) {
            SigGrpStamm[g].RG = 1;
            SigGrpStamm[g].Ge = 3;
            SigGrpStamm[g].KFBP = 0;
            SigGrpStamm[g].MinGr = 0;
        }
        PutString10(QStringLiteral("K1"), SigGrpStamm[0].Bezeichnung);
        PutString10(QStringLiteral("F2"), SigGrpStamm[1].Bezeichnung);
    }

    static void gruen(int p, int g, int von, int bis, bool dunkel = false)
    {
        PD[p].gruenvon1[g] = von;
        PD[p].gruenbis1[g] = bis;
        PD[p].Gr1Dunkel[g] = dunkel ? 1 : 0;
    }

    // Transition program 1 assigned to the change from program 1 to 2 at GSP 1.
    void uebergang(const EAP_TYP& T) { host.uebergang12(T); }

    // Group 1 green in program 1 up to its GSP and on into T to second 4; group 2 green in T
    // from second 2.
    void gruenZusammen()
    {
        gruen(0, 0, 2, 12);
        EAP_TYP T{};
        T.Dauer = 5;
        T.GruenV[0] = 0;
        T.GruenB[0] = 4;
        T.GruenV[1] = 2;
        T.GruenB[1] = 5;
        uebergang(T);
    }

    using Check = void (SignalzeitPruefungen::*)(bool&, bool&, bool&, int&);
    // Runs the checks as a fresh run of one checker.
    QStringList run(std::initializer_list<Check> checks, const std::function<void(SignalzeitPruefungen&)>& vorher = {})
    {
        list.ListeLoeschen();
        SignalzeitPruefungen s(list, &host.db);
        if (vorher)
            vorher(s);
        bool progUeber = false, grpUeber = false, erste = true;
        for (Check c : checks)
            (s.*c)(progUeber, grpUeber, erste, hinweise);
        ersteProgramm = s.ErsteProgrammNrMitFehler;
        return list.WasDa() ? list.text().split(u'\n') : QStringList();
    }

    // The lines that start with the text.
    static QStringList mit(const QStringList& lines, const QString& start)
    {
        QStringList found;
        for (const QString& l : lines)
            if (l.startsWith(start))
                found << l;
        return found;
    }

    kvtest::TestDataSetHost host;
    TFehlerListe list;
    int hinweise = 0;
    int ersteProgramm = -2;
};

constexpr auto kMinGruen = &SignalzeitPruefungen::MinGruenDunkelFehlerBeiProgrammwechsel;
constexpr auto kZwischen = &SignalzeitPruefungen::ZwischenzeitfehlerBeiProgrammwechsel;
constexpr auto kEin = &SignalzeitPruefungen::MinGruenDunkelFehlerBeiEinschaltprogramm;
constexpr auto kAus = &SignalzeitPruefungen::MinGruenDunkelFehlerBeiAusschaltprogramm;
constexpr auto kAnf = &SignalzeitPruefungen::AnforderungInGruenKeinZiel;

TEST_F(SignalzeitTest, DirectChangeWritesHeadersFindingAndCounts)
{
    AD.phasenzahl = 1;
    SigGrpStamm[0].MinGr = 6;
    gruen(0, 0, 8, 11); // green 8..10, GSP at its last second
    PD[0].gsp[0] = 10;
    gruen(1, 0, 20, 22); // green 20..21 from the GSP on
    PD[1].gsp[0] = 20;
    const QStringList lines = run({kMinGruen});
    ASSERT_GE(lines.size(), 5);
    EXPECT_ZEILEN(lines.mid(0, 5),
              (QStringList{"Signalzeitenplan - Programm 1:", " ", "Gruppe 1 (K1)        :",
                           "Min Freigabezeit unterschritten bei Programmwechsel:",
                           "Programm 1 nach Programm 2 (GSP 1) - ermittelte Grün / Dunkelzeit = 5 Sek. (erforderlich = 6 Sek.)"}));
    EXPECT_EQ(list.lines()[0].colour, TFehlerListe::Rot);
    EXPECT_EQ(list.lines()[0].size, 12);
    EXPECT_EQ(list.lines()[4].colour, TFehlerListe::Schwarz);
    // The way back: program 2 green 1 s up to its GSP, program 1 green 1 s from its GSP.
    EXPECT_ZEILEN(lines.mid(5), (QStringList{" ", "Signalzeitenplan - Programm 2:", " ", "Gruppe 1 (K1)        :",
                                         "Min Freigabezeit unterschritten bei Programmwechsel:",
                                         "Programm 2 nach Programm 1 (GSP 1) - ermittelte Grün / Dunkelzeit = 2 Sek. "
                                         "(erforderlich = 6 Sek.)"}));
    EXPECT_EQ(hinweise, 2);
    EXPECT_EQ(list.PlanTyp(), 100);
    EXPECT_EQ(ersteProgramm, 0);
}

TEST_F(SignalzeitTest, MinimumGreenAtDirectChanges)
{
    struct Row {
        const char* name;
        int minGr;
        std::function<void()> setup;
        QStringList expected; // the 13501 lines of the change 1 -> 2
    };
    const QString gefunden = QStringLiteral("Programm 1 nach Programm 2 (GSP %1) - ermittelte Grün / Dunkelzeit = %2 "
                                            "Sek. (erforderlich = %3 Sek.)");
    const Row rows[] = {
        {"target dark: only the source run counts", 6,
         [] {
             gruen(0, 0, 8, 11);
             PD[0].gsp[0] = 10;
             gruen(1, 0, 20, 22, true);
             PD[1].gsp[0] = 20;
         },
         {gefunden.arg(1).arg(3).arg(6)}},
        {"neither green nor dark at either point", 6,
         [] {
             gruen(0, 0, 8, 11);
             PD[0].gsp[0] = 30;
             gruen(1, 0, 20, 22);
             PD[1].gsp[0] = 30;
         },
         {}},
        {"a delay second is skipped, a sync point second counts twice", 7,
         [] {
             gruen(0, 0, 6, 11); // 10, 9 (twice), 8 skipped, 7, 6
             PD[0].syncv1 = 8;
             PD[0].anforderzeit1 = 9;
             PD[0].gsp[0] = 10;
             gruen(1, 0, 20, 21);
             PD[1].gsp[0] = 20;
         },
         {gefunden.arg(1).arg(6).arg(7)}},
        {"GSP 2 at 0 in the source is not examined", 6,
         [] {
             gruen(0, 0, 8, 11);
             PD[0].gsp[0] = 30;
             PD[0].gsp[1] = 0;
             gruen(1, 0, 20, 22);
             PD[1].gsp[0] = 30;
             PD[1].gsp[1] = 20;
         },
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        AD.phasenzahl = 1;
        SigGrpStamm[0].MinGr = row.minGr;
        row.setup();
        EXPECT_ZEILEN(mit(run({kMinGruen}), QStringLiteral("Programm 1 nach")), row.expected);
    }
}

// Each change is measured at both of its ends: with three programs every source and every
// target takes part in two changes, and what one change measured must not answer another
// (a dark source asks the target for dark, a green one for green).
TEST_F(SignalzeitTest, EveryChangeOfThreeProgramsIsMeasuredOnItsOwnEnds)
{
    AD.phasenzahl = 1;
    AD.ProgDa[2] = 1;
    PD[2].lfnummer = 3;
    PD[2].umlaufzeit = 40;
    SigGrpStamm[0].MinGr = 6;
    gruen(0, 0, 8, 11); // green 8..10, GSP at its last second
    PD[0].gsp[0] = 10;
    gruen(1, 0, 20, 22); // green 20..21
    PD[1].gsp[0] = 20;
    gruen(2, 0, 20, 22, true); // dark 20..21
    PD[2].gsp[0] = 20;
    const QString zeile = QStringLiteral(
        "Programm %1 nach Programm %2 (GSP 1) - ermittelte Grün / Dunkelzeit = %3 Sek. (erforderlich = 6 Sek.)");
    // Out of program 3's dark the target's green stands alone: 1 s in program 1, 2 s in 2.
    EXPECT_ZEILEN(mit(run({kMinGruen}), QStringLiteral("Programm ")),
                  (QStringList{zeile.arg(1).arg(2).arg(5), zeile.arg(1).arg(3).arg(3), zeile.arg(2).arg(1).arg(2),
                               zeile.arg(2).arg(3).arg(1), zeile.arg(3).arg(1).arg(1), zeile.arg(3).arg(1).arg(1),
                               zeile.arg(3).arg(2).arg(1), zeile.arg(3).arg(2).arg(2)}));

    // Intergreens: group 2 enters at 21 in programs 2 and 3, but program 3 reaches it later.
    SetUp();
    AD.ProgDa[2] = 1;
    PD[2].lfnummer = 3;
    PD[2].umlaufzeit = 40;
    for (int p = 0; p < 3; ++p) {
        gruen(p, 0, 2, 8);
        PD[p].gsp[0] = p == 0 ? 11 : 20;
    }
    gruen(0, 1, 30, 35);
    gruen(1, 1, 21, 30);
    gruen(2, 1, 23, 30);
    ZWI[0][1][0] = 6;
    const QStringList lines = mit(run({kZwischen}), QStringLiteral("Programm 1 nach"));
    EXPECT_ZEILEN(lines, (QStringList{QStringLiteral("Programm 1 nach Programm 2 (GSP 1) - ermittelte Zwischenzeit = "
                                                     "5 Sek. (erforderlich = 6 Sek.)")}));
}

TEST_F(SignalzeitTest, MinimumGreenThroughATransitionProgram)
{
    struct Row {
        const char* name;
        int gsp;
        int quelleVon, quelleBis; // source green
        int gruenV, gruenB;       // green in the transition program of 10 s
        int zielVon, zielBis;     // target green; its GSP is second 20
        QStringList expected;     // the lines of program 1's block after its heading
    };
    const Row rows[] = {
        {"green from the start of T continues the source's", 11, 8, 11, 0, 3, 25, 27,
         {" ", "Bei Signalzeitenplan 1 nach Übergangsprogramm 1 (GSP 1):", " ",
          "Min Freigabezeit unterschritten GSP nach Übergangsprogramm 1:",
          "Gruppe 1 (K1)         : - ermittelte Grün / Dunkelzeit = 6 Sek. (erforderlich = 20 Sek.)"}},
        {"green through the whole change", 11, 8, 11, 0, 10, 20, 22,
         {" ", "Min Freigabezeit unterschritten bei Programmwechsel mittels Übergangsprogramm 1",
          "Programm 1 nach Programm 2:",
          "Gruppe 1 (K1)         : - ermittelte Grün / Dunkelzeit = 15 Sek. (erforderlich = 20 Sek.)"}},
        {"GSP at 0: the source is measured back from the last second", 0, 37, 40, 0, 3, 25, 27,
         {" ", "Bei Signalzeitenplan 1 nach Übergangsprogramm 1 (GSP 1):", " ",
          "Min Freigabezeit unterschritten GSP nach Übergangsprogramm 1:",
          "Gruppe 1 (K1)         : - ermittelte Grün / Dunkelzeit = 6 Sek. (erforderlich = 20 Sek.)"}},
        {"the target's green, then a short green inside T", 11, 30, 33, 4, 7, 20, 22,
         {" ", "Bei Übergangsprogramm 1 nach Signalzeitplan 2 (GSP 1):", " ",
          "Min Freigabezeit unterschritten Übergangsprogramm 1 nach GSP:",
          "Gruppe 1 (K1)         : - ermittelte Grün / Dunkelzeit = 2 Sek. (erforderlich = 20 Sek.)", " ",
          "Bei Übergangsprogramm 1 nach Signalzeitplan 2 (GSP 1):", " ",
          "Min Freigabezeit unterschritten Übergangsprogramm 1 nach GSP:",
          "Gruppe 1 (K1)         : - ermittelte Grün / Dunkelzeit = 3 Sek. (erforderlich = 20 Sek.)"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        AD.phasenzahl = 1;
        SigGrpStamm[0].MinGr = 20;
        gruen(0, 0, row.quelleVon, row.quelleBis);
        PD[0].gsp[0] = row.gsp;
        gruen(1, 0, row.zielVon, row.zielBis);
        PD[1].gsp[0] = 20;
        EAP_TYP T{};
        T.Dauer = 10;
        T.GruenV[0] = row.gruenV;
        T.GruenB[0] = row.gruenB;
        uebergang(T);
        const QStringList lines = run({kMinGruen});
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_ZEILEN(lines[0], "Signalzeitenplan - Programm 1:");
        const qsizetype ende = lines.indexOf(QStringLiteral("Signalzeitenplan - Programm 2:"));
        EXPECT_ZEILEN(lines.mid(1, ende < 0 ? -1 : ende - 2), row.expected);
    }
}

TEST_F(SignalzeitTest, ListFlagsAndTheTransitionTestOfTheMainWindow)
{
    AD.phasenzahl = 1;
    SigGrpStamm[0].MinGr = 20;
    gruen(0, 0, 8, 11);
    PD[0].gsp[0] = 11;
    gruen(1, 0, 20, 22);
    PD[1].gsp[0] = 20;
    // Through T the source side and the target side are short, and the direct way back.
    EAP_TYP T{};
    T.Dauer = 10;
    T.GruenV[0] = 0;
    T.GruenB[0] = 3;
    uebergang(T);
    EXPECT_TRUE(run({kMinGruen}, [this](SignalzeitPruefungen& s) {
                    s.FehlerNichtInFehlerlisteEintragen = true;
                    list.Zeile(QStringLiteral("alt"));
                }) == QStringList{QStringLiteral("alt")})
        << "nothing is written, the list is not emptied";
    EXPECT_EQ(hinweise, 3);
    EXPECT_EQ(ersteProgramm, 0);

    EXPECT_EQ(TransitionMinGreenDarkFault(&host.db), 0);
    SigGrpStamm[0].MinGr = 2;
    EXPECT_EQ(TransitionMinGreenDarkFault(&host.db), -1) << "3 s + 3 s and 2 s reach 2 s; the direct way is not asked";
    AGD.KSLVersion = 14;
    SigGrpStamm[0].MinGr = 20;
    EXPECT_EQ(TransitionMinGreenDarkFault(&host.db), -1) << "without transition programs nothing is through one";

    // One program with data: nothing at all.
    AGD.KSLVersion = 40;
    AD.ProgDa[1] = 0;
    hinweise = 0;
    EXPECT_TRUE(run({kMinGruen, kZwischen}).isEmpty());
    EXPECT_EQ(hinweise, 0);
}

TEST_F(SignalzeitTest, IntergreensAtProgramChanges)
{
    struct Row {
        const char* name;
        std::function<void(SignalzeitTest&)> setup;
        QStringList expected; // program 1's block after its heading, up to the next block
    };
    const Row rows[] = {
        {"direct: 4 s + 1 s against 6 s",
         [](SignalzeitTest&) {},
         {" ", "Zwischenzeitfehler bei Programmwechsel:", "Gruppe 1 (K1)         zu Gruppe 2 (F2)        ",
          "Programm 1 nach Programm 2 (GSP 1) - ermittelte Zwischenzeit = 5 Sek. (erforderlich = 6 Sek.)"}},
        {"direct: X never green in the source", [](SignalzeitTest&) { gruen(0, 0, 0, 0); }, {}},
        {"through T, neither group green in T",
         [](SignalzeitTest& t) {
             EAP_TYP T{};
             T.Dauer = 5;
             t.uebergang(T);
             ZWI[0][1][0] = 12;
         },
         {" ", "Zwischenzeitfehler bei Programmwechsel mittels Übergangsprogramm 1",
          "Gruppe 1 (K1)         zu Gruppe 2 (F2)        ",
          "Programm 1 nach Programm 2 (GSP 1) - ermittelte Zwischenzeit = 9 Sek. (erforderlich = 12 Sek.)"}},
        {"through T, Y in T only", 
         [](SignalzeitTest& t) {
             EAP_TYP T{};
             T.Dauer = 5;
             T.GruenV[1] = 3;
             T.GruenB[1] = 5;
             t.uebergang(T);
             ZWI[0][1][0] = 8;
         },
         {" ", "Bei Signalzeitenplan 1 nach Übergangsprogramm 1 (GSP 1):", "Zwischenzeitfehler:",
          "Gruppe 1 (K1)         zu Gruppe 2 (F2)        ", "Ermittelte Zwischenzeit = 7 Sek. (erforderlich = 8 Sek.)"}},
        // Y's green in T starts before X's ends (-2 s), and Y's green runs from T into its
        // green in program 2 (-1 s): conflicting groups are green together in the change.
        {"through T, Y starts before X ends: the negative time is a finding",
         [](SignalzeitTest& t) { t.gruenZusammen(); },
         {" ", "Bei Signalzeitenplan 1 nach Übergangsprogramm 1 (GSP 1):", "Zwischenzeitfehler:",
          "Gruppe 1 (K1)         zu Gruppe 2 (F2)        ", "Ermittelte Zwischenzeit = -1 Sek. (erforderlich = 6 Sek.)"}},
        {"through T, green together, conflicting with 0 s required",
         [](SignalzeitTest& t) {
             t.gruenZusammen();
             ZWI[0][1][0] = ZwiNullSekunden;
         },
         {" ", "Bei Signalzeitenplan 1 nach Übergangsprogramm 1 (GSP 1):", "Zwischenzeitfehler:",
          "Gruppe 1 (K1)         zu Gruppe 2 (F2)        ", "Ermittelte Zwischenzeit = -1 Sek. (erforderlich = 0 Sek.)"}},
        {"through T, green together, conflicting by the interlock alone",
         [](SignalzeitTest& t) {
             t.gruenZusammen();
             ZWI[0][1][0] = 0;
             GRV[0][1][0] = 1;
         },
         {" ", "Bei Signalzeitenplan 1 nach Übergangsprogramm 1 (GSP 1):", "Zwischenzeitfehler:",
          "Gruppe 1 (K1)         zu Gruppe 2 (F2)        ", "Ermittelte Zwischenzeit = -1 Sek. (erforderlich = 0 Sek.)"}},
        {"through T, green together, not conflicting",
         [](SignalzeitTest& t) {
             t.gruenZusammen();
             ZWI[0][1][0] = 0;
         },
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        // X (group 1) clears at 8..11 in program 1; Y (group 2) enters at 21 in program 2.
        gruen(0, 0, 2, 8);
        gruen(0, 1, 30, 35);
        PD[0].gsp[0] = 11;
        gruen(1, 0, 2, 8);
        gruen(1, 1, 21, 30);
        PD[1].gsp[0] = 20;
        ZWI[0][1][0] = 6;
        std::memset(GRV, 0, sizeof GRV);
        row.setup(*this);
        hinweise = 0;
        const QStringList lines = run({kZwischen});
        EXPECT_EQ(hinweise, lines.filter(QStringLiteral("rmittelte Zwischenzeit =")).size()) << "each finding is counted";
        const qsizetype start = lines.indexOf(QStringLiteral("Signalzeitenplan - Programm 1:"));
        if (row.expected.isEmpty()) {
            EXPECT_EQ(start, -1) << lines.join(u'|').toStdString();
            continue;
        }
        ASSERT_EQ(start, 0) << lines.join(u'|').toStdString();
        const qsizetype ende = lines.indexOf(QStringLiteral("Signalzeitenplan - Programm 2:"));
        EXPECT_ZEILEN(lines.mid(1, ende < 0 ? -1 : ende - 2), row.expected);
    }
}

TEST_F(SignalzeitTest, IntervalMeasuresOfATransitionProgram)
{
    EAP_TYP T{};
    T.Dauer = 10;
    T.GruenV[0] = 0, T.GruenB[0] = 4;  // green from the start
    T.AusV[1] = 6, T.AusB[1] = 10;     // dark to the end
    T.GruenV[1] = 2, T.GruenB[1] = 5;
    using S = SignalzeitPruefungen;
    EXPECT_EQ(S::NichtGruenDunkelZeitVonBegin(T, 0), 0);
    EXPECT_EQ(S::NichtGruenDunkelZeitVomEnde(T, 0), 6);
    EXPECT_EQ(S::GruenDunkelZeitVonBegin(T, 0), 4);
    EXPECT_EQ(S::GruenDunkelZeitVomEnde(T, 0), 0);
    EXPECT_EQ(S::NichtGruenDunkelZeitVonBegin(T, 1), 2);
    EXPECT_EQ(S::NichtGruenDunkelZeitVomEnde(T, 1), 0);
    EXPECT_EQ(S::GruenDunkelZeitVomEnde(T, 1), 4) << "dark wins";
    EXPECT_EQ(S::NichtGruenDunkelZeitVonBegin(T, 2), 10) << "neither green nor dark";
    T.Dauer = 0;
    EXPECT_EQ(S::NichtGruenDunkelZeitVonBegin(T, 2), 0);

    gruen(0, 0, 5, 15);
    SignalzeitPruefungen s(list, nullptr);
    EXPECT_EQ(s.NichtGruenDunkelZeitBisZumPunkt(0, 0, 1, -1), 25) << "amber and red from 15 to the last second";
    EXPECT_EQ(s.NichtGruenDunkelZeitBisZumPunkt(0, 0, 1, 10), 0);
    EXPECT_EQ(s.NichtGruenDunkelZeitAbPunkt(0, 1, 0, 15), 30) << "on over the cycle's start to the green at 5";
}

TEST_F(SignalzeitTest, SwitchOnAndSwitchOffPoints)
{
    struct Row {
        const char* name;
        Check check;
        std::function<void()> setup;
        QString expected; // the 13507 line, empty for none
    };
    const QString zeile = QStringLiteral("Gruppe 1 (K1)         :          - ermittelte Grün / Dunkelzeit = %1 Sek. "
                                         "(erforderlich = 10 Sek.)");
    const Row rows[] = {
        {"interval form green 4..10 and 2 s from the EZP", kEin,
         [] {
             EP_P[0].Dauer = 10;
             EP_P[0].GruenV[0] = 4;
             EP_P[0].GruenB[0] = 10;
             gruen(0, 0, 5, 7);
             PD[0].ezp = 5;
         },
         zeile.arg(8)},
        {"step form 5, 0, 3 s green in the first and third", kEin,
         [] {
             EP_S[0][0] = {5, {}, {}, {1}};
             EP_S[0][1] = {0, {}, {}, {}};
             EP_S[0][2] = {3, {}, {}, {1}};
         },
         zeile.arg(8)},
        {"step form green only in the first step", kEin,
         [] {
             EP_S[0][0] = {5, {}, {}, {1}};
             EP_S[0][2] = {3, {1}, {}, {}};
         },
         {}},
        {"start program 2: program 1 is not checked", kEin,
         [] {
             AD.StartProg = 2;
             EP_P[0].Dauer = 10;
             EP_P[0].GruenV[0] = 4;
             EP_P[0].GruenB[0] = 10;
         },
         {}},
        {"switch-off dark 4 s from its start, program dark 3 s up to the AZP", kAus,
         [] {
             AP1_P[0].Dauer = 10;
             AP1_P[0].AusV[0] = 0;
             AP1_P[0].AusB[0] = 4;
             gruen(0, 0, 20, 23, true);
             PD[0].azp = 22;
         },
         zeile.arg(7)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        AD.phasenzahl = 1;
        AD.ProgDa[1] = 0;
        SigGrpStamm[0].MinGr = 10;
        gruen(0, 0, 30, 35);
        row.setup();
        const QStringList lines = run({row.check});
        EXPECT_ZEILEN(mit(lines, QStringLiteral("Gruppe 1 (K1)         :")), row.expected.isEmpty() ? QStringList()
                                                                                                 : QStringList{row.expected});
        if (!row.expected.isEmpty()) {
            EXPECT_ZEILEN(lines.mid(0, 4), (QStringList{"Signalzeitenplan - Programm 1:", " ",
                                                    row.check == kEin
                                                        ? "Min Freigabezeit Einschaltprogramm nach EZP:"
                                                        : "Min Freigabezeit unterschritten AZP nach Ausschaltprogramm:",
                                                    row.expected}));
        }
    }
}

TEST_F(SignalzeitTest, DemandsPolledInGreen)
{
    AD.ProgDa[1] = 0;
    gruen(0, 0, 5, 15);
    gruen(0, 1, 20, 30);
    PD[0].AbfrageAnf1[0] = 8;
    PD[0].AbfrageAnf2[0] = 9;
    PD[0].AbfrageAnf1[1] = 22; // with its target point
    PD[0].Ziel1[1] = 25;
    PD[0].AbfrageAnf2[1] = 2; // in red
    EXPECT_ZEILEN(run({kAnf}), (QStringList{"Signalzeitenplan - Programm 1:", " ", "Gruppe 1 (K1)        :",
                                        "Abfrage Anforderung in Grün und kein Zielpunkt vorhanden, Anforderungsbetrieb",
                                        "wird nicht richtig ausgeführt", " ",
                                        "Abfrage Anforderung 2 in Grün und kein Zielpunkt vorhanden, Anforderungsbetrieb",
                                        "wird nicht richtig ausgeführt"}));
    EXPECT_EQ(hinweise, 2);

    hinweise = 0;
    PD[0].AbfrageAnf2[0] = 0;
    PD[0].gelbblinkv1[0] = 7; // green flashing at the polling second
    PD[0].gelbblinkb1[0] = 9;
    EXPECT_TRUE(run({kAnf}).isEmpty());
    EXPECT_EQ(hinweise, 0);
}

} // namespace

namespace {

// A finding of a direct change as the list gives it: source, target, clearing and entering
// group (from 1), the time found and the one required.
struct DirekterBefund {
    int q, z, X, Y, gefunden, soll;
    bool operator==(const DirekterBefund&) const = default;
};

std::ostream& operator<<(std::ostream& os, const DirekterBefund& b)
{
    return os << "P" << b.q << "->P" << b.z << " " << b.X << "->" << b.Y << " " << b.gefunden << "/" << b.soll;
}

} // namespace

// Every pair of 32 groups at the direct changes between two programs, against the measures of
// each group taken one pair at a time: a pair whose time is short of its matrix entry is
// listed, in the order of the clearing and then the entering group; one that meets it
// exactly, one with a group that is never green in its program, a group with itself (whatever
// a damaged diagonal holds) and a pair without a required time are not; an entry that is no
// time is listed.
TEST_F(SignalzeitTest, EveryDirectPairShortOfItsMatrixIsListedInOrderAndNoOther)
{
    AGD.EineZwMaske = 1; // a matrix per program
    AD.phasenzahl = 32;
    for (int g = 0; g < 32; ++g) {
        SigGrpStamm[g].RG = 1;
        SigGrpStamm[g].Ge = 3;
        SigGrpStamm[g].KFBP = 0;
        SigGrpStamm[g].MinGr = 0;
        gruen(0, g, g % 7 == 3 ? 0 : (g * 5) % 37, g % 7 == 3 ? 0 : (g * 5) % 37 + 3);
        gruen(1, g, g % 11 == 5 ? 0 : (g * 7 + 3) % 36, g % 11 == 5 ? 0 : (g * 7 + 3) % 36 + 4);
        for (int h = 0; h < 32; ++h) {
            for (int p = 0; p < 2; ++p)
                ZWI[p][h][g] = (g * 3 + h + p) % 13;
        }
        ZWI[0][g][g] = g % 2 == 0 ? 1001 : 30; // damaged: no group follows itself
    }
    ZWI[0][31][30] = 1001; // no time: met by nothing
    ZWI[0][30][31] = -4;
    ZWI[1][7][31] = ZwiNullSekunden;
    // Even no time cannot fall short where a group has no green to end or start.
    ZWI[0][16][4] = 1001; // group 17 is never green in program 2
    ZWI[0][5][10] = 1001; // group 11 is never green in program 1
    PD[0].gsp[0] = 11;
    PD[1].gsp[0] = 20;
    ASSERT_FALSE(ZwischenGleich());

    SignalzeitPruefungen mass(list, &host.db);
    std::vector<DirekterBefund> erwartet;
    for (const auto& [q, z] : {std::pair{0, 1}, std::pair{1, 0}}) {
        for (int X = 0; X < 32; ++X) {
            const int a = mass.NichtGruenDunkelZeitBisZumPunkt(q, X, X, PD[q].gsp[0]);
            for (int Y = 0; Y < 32; ++Y) {
                const int b = mass.NichtGruenDunkelZeitAbPunkt(z, X, Y, PD[z].gsp[0]);
                if (Y == X || a >= PD[q].umlaufzeit || b >= PD[z].umlaufzeit)
                    continue;
                const int32_t wert = ZWI[q][Y][X];
                const bool zeit = wert >= 0 && wert <= 1000;
                if (zeit && a + b >= GetZwiZeit(wert))
                    continue;
                erwartet.push_back({q + 1, z + 1, X + 1, Y + 1, a + b, GetZwiZeit(wert)});
            }
        }
    }

    const QStringList lines = run({kZwischen});
    std::vector<DirekterBefund> gelistet;
    const QRegularExpression paar(QStringLiteral("^Gruppe +(\\d+) .*zu Gruppe +(\\d+) "));
    const QRegularExpression befund(QStringLiteral(
        "^Programm (\\d+) nach Programm (\\d+) \\(GSP 1\\) - ermittelte Zwischenzeit = (-?\\d+) Sek\\. \\(erforderlich = (-?\\d+) Sek\\.\\)$"));
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QRegularExpressionMatch p = paar.match(lines[i]);
        const QRegularExpressionMatch b = befund.match(lines[i + 1]);
        if (!p.hasMatch() || !b.hasMatch())
            continue;
        gelistet.push_back({b.captured(1).toInt(), b.captured(2).toInt(), p.captured(1).toInt(), p.captured(2).toInt(),
                            b.captured(3).toInt(), b.captured(4).toInt()});
    }
    EXPECT_EQ(gelistet, erwartet);
    EXPECT_EQ(qsizetype(gelistet.size()), lines.filter(QStringLiteral("ermittelte Zwischenzeit")).size());
    // The table covers what it is meant to: pairs met exactly, the last groups, both ways.
    const auto gibt = [&](auto wie) { return std::any_of(erwartet.begin(), erwartet.end(), wie); };
    EXPECT_TRUE(gibt([](const DirekterBefund& b) { return b.X == 32 || b.Y == 32; }));
    EXPECT_TRUE(gibt([](const DirekterBefund& b) { return b.q == 2; }));
    EXPECT_TRUE(gibt([](const DirekterBefund& b) { return b.X == 31 && b.Y == 32; })) << "no time";
    int genau = 0;
    for (int X = 0; X < 32; ++X) {
        const int a = mass.NichtGruenDunkelZeitBisZumPunkt(0, X, X, PD[0].gsp[0]);
        for (int Y = 0; Y < 32; ++Y) {
            const int b = mass.NichtGruenDunkelZeitAbPunkt(1, X, Y, PD[1].gsp[0]);
            genau += Y != X && a < 40 && b < 40 && a + b == GetZwiZeit(ZWI[0][Y][X]) && ZWI[0][Y][X] > 0 ? 1 : 0;
        }
    }
    EXPECT_GT(genau, 0) << "some pair meets its time exactly";
}
