#include "checks/EditorChecks.h"
#include "QtPrinters.h"
#include "checks/ErrorList.h"
#include "checks/PruefeAlles.h"
#include "checks/SignalzeitPruefungen.h"
#include "common/ControllerTypes.h"
#include "model/DataSetFixture.h"
#include "model/Database.h"
#include "model/DetectorRecords.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/SignalPrograms.h"
#include "model/SwitchPrograms.h"
#include "model/TestDataSetHost.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"

#include <QObject>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <utility>

namespace {

namespace EO = EditorOpeners;

// The achieved intergreens an editor's test gives: 999 unless the table says otherwise.
struct Calczs {
    std::map<std::pair<int, int>, int> werte; // (entering, clearing)
    int get(int z, int s) const
    {
        const auto it = werte.find({z, s});
        return it == werte.end() ? 999 : it->second;
    }
};

// Keeps one table for each of its three tests and answers from the one that ran last.
class FakePlanEditor : public QObject, public EO::ISignalPlanPairTests, public EO::ISignalPlanGspCheck {
public:
    explicit FakePlanEditor(QStringList& calls) : calls(calls) {}
    void BerechneZwischenZeiten2(const PD_TYP&, int p) override
    {
        calls << QStringLiteral("FPhasenplan %1").arg(p);
        letzte = &calczs;
    }
    void BerechneZwischenZeitenAnfang(int p) override
    {
        calls << QStringLiteral("FPhasenplan Anfang %1").arg(p);
        letzte = &anfang;
    }
    void BerechneZwischenZeitenEnde(int p) override
    {
        calls << QStringLiteral("FPhasenplan Ende %1").arg(p);
        letzte = &ende;
    }
    int GetCalczs(int z, int s) override { return letzte->get(z, s); }
    void Eintragen(TFehlerListe& L, bool& ProgUeber, bool& GrpUeber, bool& Erst, int p, int g, const QString& text,
                   bool leer) override
    {
        EintragenMitProgrammKopf(L, StringTools::substResourceString(13508, "{1}", QString::number(p + 1)), 100,
                                 ProgUeber, GrpUeber, Erst, g, text, leer);
    }
    void EintragenUeber(TFehlerListe& L, bool& ProgUeber, bool Ein, bool& Erst, int p, int g,
                        const QString& text) override
    {
        bool ohneGruppe = true;
        EintragenMitProgrammKopf(L, LoadStr(Ein ? 10201 : 10202) + QString::number(p + 1) + u':', 100, ProgUeber,
                                 ohneGruppe, Erst, g, text, false);
    }
    bool CheckGSPGleich() override { return true; }

    QStringList& calls;
    Calczs calczs, anfang, ende;
    const Calczs* letzte = &calczs;
};

class FakeSwitchEditor : public QObject, public EO::IIntervalPairTests, public EO::IStepPairTests {
public:
    FakeSwitchEditor(QString key, QStringList& calls) : key(std::move(key)), calls(calls) {}
    void SetPlanTyp(int typ) override
    {
        planTyp = typ;
        calls << key + QStringLiteral(" SetPlanTyp %1").arg(typ);
    }
    void BerechneZwischenZeiten2(const EAP_TYP&, int p) override { calls << key + QStringLiteral(" %1").arg(p); }
    void BerechneZwischenZeiten2(const EAS_TYP (&)[3], int p) override { calls << key + QStringLiteral(" %1").arg(p); }
    int GetCalczs(int z, int s) override { return calczs.get(z, s); }
    void Eintragen(TFehlerListe& L, bool& ProgUeber, bool& GrpUeber, bool& Erst, int p, int g,
                   const QString& text) override
    {
        EintragenMitProgrammKopf(
            L, StringTools::substResourceString(planTyp == 101 ? 3374 : 3375, "{1}", QString::number(p + 1)), planTyp,
            ProgUeber, GrpUeber, Erst, g, text, false);
    }

    QString key;
    QStringList& calls;
    Calczs calczs;
    int planTyp = 0;
};

// A KSL 48 with twelve programs and five groups; program 1 present, every window there and
// content with the data.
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
        plan = std::make_unique<FakePlanEditor>(calls);
        for (const QString& key : {EO::FEinProg, EO::FEinSchritt, EO::FAus1Prog, EO::FAus1Schritt})
            schalt[key] = std::make_unique<FakeSwitchEditor>(key, calls);
        EditorChecks::installLookup([this](const QString& key) -> QObject* {
            if (key == EO::FPhasenplan)
                return plan.get();
            const auto it = schalt.find(key);
            return it == schalt.end() ? nullptr : it->second.get();
        });
        dienste.database = &host.db;
        dienste.TestAktiveSignalgeber = [] { return true; };
        dienste.FeiertageAllePlanDaten = [] { return true; };
        dienste.SonderplanAllePlanDaten = [] { return true; };
        dienste.CheckGelbBlinken = [](int) { return false; };
        dienste.FLicht = [](const EAP_TYP*, int, int) { return 0; };
    }
    void TearDown() override { EditorChecks::installLookup({}); }

    QStringList run()
    {
        PruefeAlles(list, dienste);
        return list.WasDa() ? list.text().split(u'\n') : QStringList();
    }

    static QString gruppen(int a, const char* mitte, int b)
    {
        const QString leer(12, u' ');
        return QStringLiteral("Gruppe %1 ").arg(a, 2) + leer + QString::fromLatin1(mitte) +
               QStringLiteral("%1 ").arg(b, 2) + leer;
    }

    kvtest::TestDataSetHost host;
    TFehlerListe list;
    QStringList calls;
    std::unique_ptr<FakePlanEditor> plan;
    std::map<QString, std::unique_ptr<FakeSwitchEditor>> schalt;
    PruefDienste dienste;
};

TEST_F(PruefeAllesTest, HostileOverlapBlocksAndSummary)
{
    ZWI[0][4][1] = 5;
    plan->calczs.werte[{4, 1}] = -1; // groups 2 and 5 overlap
    list.Zeile(QStringLiteral("vom letzten Lauf"));
    list.SetPlanTyp(104);
    const QStringList lines = run();
    ASSERT_GE(lines.size(), 8);
    EXPECT_ZEILEN(lines.mid(0, 7),
              (QStringList{"Signalzeitenplan - Programm 1:", " ", "Zwischenzeitfehler:", gruppen(2, " zu Gruppe ", 5),
                           " ", "feindliche Überlappungen:", gruppen(2, " mit Gruppe ", 5)}));
    EXPECT_EQ(list.ZwischenFehler, 1);
    EXPECT_EQ(list.UeberlappFehler1, 1);
    EXPECT_EQ(list.PlanTyp(), 0) << "the printout is titled for the whole data set";
    EXPECT_ZEILEN(calls, (QStringList{"FPhasenplan 0", "FPhasenplan Anfang 0", "FPhasenplan Ende 0",
                                  "FEinProg SetPlanTyp 101", "FEinProg 0", "FEinSchritt SetPlanTyp 101",
                                  "FEinSchritt 0", "FAus1Prog SetPlanTyp 102", "FAus1Prog 0",
                                  "FAus1Schritt SetPlanTyp 102", "FAus1Schritt 0"}));

    const qsizetype summe = lines.indexOf(QStringLiteral("Zusammenfassung:"));
    ASSERT_GT(summe, 2);
    EXPECT_ZEILEN(lines.mid(summe - 2, 2), (QStringList{" ", " "}));
    EXPECT_EQ(list.lines()[size_t(summe)].colour, TFehlerListe::Blau);
    EXPECT_EQ(list.lines()[size_t(summe + 1)].colour, TFehlerListe::Blau);
    QStringList erwartet{"----------------", " ", "Zwischenzeit Fehler             : 1",
                         "feindliche Überlappungen        : 1"};
    if (list.Hinweise != 0)
        erwartet << QStringLiteral("Hinweise                        : %1").arg(list.Hinweise);
    EXPECT_ZEILEN(lines.mid(summe + 1), erwartet);
}

TEST_F(PruefeAllesTest, SwitchProgramFindingsShareOneHeadingAndSwitchOffReadsMit)
{
    ZWI[0][1][0] = 4;
    schalt[EO::FEinProg]->calczs.werte[{1, 0}] = 2;
    schalt[EO::FEinSchritt]->calczs.werte[{1, 0}] = 3;
    for (Calczs* c : {&plan->calczs, &plan->anfang, &plan->ende})
        c->werte[{1, 0}] = 3;
    const QStringList lines = run();
    const auto block = [&](const QString& kopf) {
        const qsizetype i = lines.indexOf(kopf);
        return i < 0 ? QStringList() : lines.mid(i, 4);
    };
    EXPECT_ZEILEN(block("Bei Signalzeitenplan nach Ausschaltprogramm - Programm 1:"),
              (QStringList{"Bei Signalzeitenplan nach Ausschaltprogramm - Programm 1:", " ", "Zwischenzeitfehler:",
                           gruppen(1, " mit Gruppe ", 2)}));
    EXPECT_ZEILEN(block("Bei Einschaltprogramm nach Signalzeitenplan - Programm 1:").value(3),
              gruppen(1, " zu Gruppe ", 2));
    const qsizetype ein = lines.indexOf(QStringLiteral("Einschaltprogramm - Programm 1:"));
    ASSERT_GE(ein, 0);
    EXPECT_ZEILEN(lines.mid(ein, 5), (QStringList{"Einschaltprogramm - Programm 1:", " ", "Zwischenzeitfehler:",
                                              gruppen(1, " zu Gruppe ", 2), gruppen(1, " zu Gruppe ", 2)}))
        << "interval and step form under one heading and one section heading";
    EXPECT_EQ(lines.count(QStringLiteral("Einschaltprogramm - Programm 1:")), 1);
    EXPECT_EQ(list.ZwischenFehler, 5);
}

TEST_F(PruefeAllesTest, ProgramsBeyondTheTypesLimitAreNotExamined)
{
    AGD.ATyp = ATypVTRFunk; // four programs
    AD.ProgDa[5] = 1;
    PD[5].umlaufzeit = 40;
    run();
    EXPECT_FALSE(calls.contains(QStringLiteral("FPhasenplan 5")));
    EXPECT_TRUE(calls.contains(QStringLiteral("FPhasenplan 0")));
}

TEST_F(PruefeAllesTest, AMissingEditorOrWindowIsNamedInTheList)
{
    EditorChecks::installLookup({});
    dienste.FeiertageAllePlanDaten = {};
    AGD.ATyp = ATypVTRFunk;
    dienste.TestAktiveSignalgeber = {};
    const QStringList lines = run();
    const auto folgt = [&](const QString& kopf, const QString& zeile) {
        const qsizetype i = lines.indexOf(kopf);
        return i >= 0 && lines.indexOf(zeile, i) > i;
    };
    EXPECT_TRUE(folgt("Signalzeitenplan - Programm 1:",
                      "BerechneZwischenZeiten2, BerechneZwischenZeitenAnfang, BerechneZwischenZeitenEnde: "
                      "übersprungen, FPhasenplan nicht vorhanden"));
    for (const char* key : {"FEinProg", "FEinSchritt"})
        EXPECT_TRUE(folgt("Einschaltprogramm - Programm 1:",
                          QStringLiteral("BerechneZwischenZeiten2: übersprungen, %1 nicht vorhanden").arg(key)))
            << key;
    for (const char* key : {"FAus1Prog", "FAus1Schritt"})
        EXPECT_TRUE(folgt("Ausschaltprogramm - Programm 1:",
                          QStringLiteral("BerechneZwischenZeiten2: übersprungen, %1 nicht vorhanden").arg(key)))
            << key;
    for (const char* zeile : {"CheckKoepfe: übersprungen, FSignal nicht vorhanden",
                              "CheckFeierplan: übersprungen, FFeierTage nicht vorhanden",
                              "CheckGSP0Gleich: übersprungen, FPhasenplan nicht vorhanden"})
        EXPECT_TRUE(folgt("Allgemeine Hinweise", zeile)) << zeile;
    EXPECT_FALSE(lines.contains(QStringLiteral("CheckSonderplan: übersprungen, FSonderPlan nicht vorhanden")));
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

} // namespace
