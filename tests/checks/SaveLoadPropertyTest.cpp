// Whatever the program saves, it loads, and the whole check gives the same list. Data sets
// are generated from the editors' own operations with values at the edges of the stored
// bounds and of the settings (the defaults among them); each is saved, loaded into a fresh
// data set and checked again. A set that fails is shrunk to the fewest operations that still
// fail, and those are printed.

#include "../model/DataSetFixture.h"
#include "../model/TestDataSetHost.h"

#include "checks/ErrorList.h"
#include "checks/PruefeAlles.h"
#include "common/AppGlobals.h"
#include "model/ControllerTypes.h"
#include "model/DataFile.h"
#include "model/DataSet.h"
#include "model/ERechnenZwischenzeitWegData.h"
#include "model/GeneralData.h"
#include "model/GespeicherteWerte.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/IntergreenCalcRecords.h"
#include "model/IntergreenCalculation.h"
#include "model/SignalPrograms.h"
#include "model/SwitchPrograms.h"
#include "plan/PlanAutomatik.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using GespeicherteWerte::Feld;
using GespeicherteWerte::grenze;

// A value just inside and just outside each end of a field's bounds, and the given extras.
std::vector<double> raender(Feld feld, std::initializer_list<double> extra)
{
    const auto& g = grenze(feld);
    std::vector<double> v{g.kleinster, g.groesster, g.kleinster - 1, g.groesster + 1};
    v.insert(v.end(), extra);
    return v;
}

enum class Art { Standardumlauf, Steuerung, NeuesProgramm, Gruen, Feindlich, Weg, Gruppe, Einschalt };

// One editor operation with its arguments, drawn once so that a shrunk case repeats it.
struct Op {
    Art art;
    int a = 0;
    int b = 0;
    double x = 0;
    double y = 0;
};

std::string beschreibe(const Op& op)
{
    std::ostringstream s;
    switch (op.art) {
    case Art::Standardumlauf: s << "setting DEFUMLAUF = " << int64_t(op.x); break;
    case Art::Steuerung: s << "controller type " << op.a << " version " << op.b; break;
    case Art::NeuesProgramm: s << "new program " << op.a + 1; break;
    case Art::Gruen: s << "program " << op.a + 1 << " group " << op.b + 1 << " green " << op.x << ".." << op.y; break;
    case Art::Feindlich: s << "groups " << op.a + 1 << " and " << op.b + 1 << " conflict, intergreen " << op.x; break;
    case Art::Weg:
        s << "calculation " << op.a + 1 << " -> " << op.b + 1 << ": distance " << op.x << " m, own speed " << op.y;
        break;
    case Art::Gruppe: s << "group " << op.a + 1 << " speeds " << op.x << " km/h, minimum green " << op.y; break;
    case Art::Einschalt: s << "switch-on program " << op.a + 1 << " of " << op.x << " s"; break;
    }
    return s.str();
}

constexpr int kGruppen = 4;

// The settings stay with the user: a fresh program reads them again.
struct Einstellungen {
    int defUmlauf = 120;
};

void anwenden(const Op& op, Einstellungen& e, Database& db)
{
    switch (op.art) {
    case Art::Standardumlauf:
        e.defUmlauf = int(op.x);
        DefUmlauf = e.defUmlauf;
        return;
    case Art::Steuerung:
        AGD.ATyp = op.a;
        AGD.KSLVersion = uint8_t(op.b);
        return;
    case Art::NeuesProgramm:
        AD.ProgDa[op.a] = 1;
        DefPROG(&PD[op.a], op.a, true);
        return;
    case Art::Gruen: {
        // The plan editor keeps a green within the cycle.
        PD_TYP& P = PD[op.a];
        if (P.umlaufzeit <= 0)
            return;
        P.gruenvon1[op.b] = int(op.x) % P.umlaufzeit;
        P.gruenbis1[op.b] = int(op.y) % P.umlaufzeit;
        return;
    }
    case Art::Feindlich:
        GRV[0][op.a][op.b] = GRV[0][op.b][op.a] = 1;
        ZWI[0][op.a][op.b] = ZWI[0][op.b][op.a] = int32_t(op.x);
        return;
    case Art::Weg: {
        // The calculation window's entry refuses what is beyond its bounds; the rest is
        // taken over by the silent recalculation.
        if (!GespeicherteWerte::imRahmen(Feld::Weg, op.x) || op.x > 9999.99
            || !GespeicherteWerte::imRahmen(Feld::Geschwindigkeit, op.y))
            return;
        Wegstrecken.UWeg[op.a][op.b] = float(op.x);
        ZB.Rv[op.a][op.b] = float(op.y);
        ERechnenZwischenzeitWegDataVectorMap map;
        int seiten = 0;
        IntergreenCalculation::RZNeuBerechnen(map, &db, false, seiten);
        return;
    }
    case Art::Gruppe:
        SigGrpStamm[op.a].Rv = SigGrpStamm[op.a].Ev = float(op.x);
        SigGrpStamm[op.a].MinGr = int(op.y);
        std::memcpy(SigGrpStM, SigGrpStamm, sizeof SigGrpStM);
        return;
    case Art::Einschalt:
        EP_P[op.a].Dauer = int(op.x);
        return;
    }
}

// Draws one operation, of the given kind or any; the values come from the edges of the
// bounds table.
Op ziehe(QRandomGenerator& z, std::optional<Art> nur = {})
{
    const auto eins = [&z](const std::vector<double>& v) { return v[z.bounded(quint32(v.size()))]; };
    const auto gruppe = [&z] { return int(z.bounded(kGruppen)); };
    static const std::vector<double> standard = raender(
        Feld::StandardUmlaufzeit, {0, 120, 240, 241, double(std::numeric_limits<int>::min()),
                                   double(std::numeric_limits<int>::max())});
    static const std::vector<double> zwischen = {0, 1, 4, 99, 999, ZwiNullSekunden};
    static const std::vector<double> weg = raender(Feld::Weg, {0.01, 9999.99, 20});
    static const std::vector<double> speed = raender(Feld::Geschwindigkeit, {1, 99, 36});
    static const std::vector<double> punkt = {0, 1, 5, 30, 119, 239, 998};
    static const std::vector<double> dauer = {0, 1, 20, 240, 999};
    static const std::vector<double> gruppenSpeed = {0, 0.1, 36, 99};
    static const std::vector<double> minGruen = {0, 1, 5, 99};
    static const int typen[][2] = {{ATypKSL48, 40}, {ATypKSL48, 99}, {ATypKSL24, 15}, {ATypNurPlanung, 0}};

    switch (nur ? int(*nur) : int(z.bounded(8))) {
    case 0: return {Art::Standardumlauf, 0, 0, eins(standard)};
    case 1: {
        const auto& t = typen[z.bounded(quint32(std::size(typen)))];
        return {Art::Steuerung, t[0], t[1]};
    }
    case 2: return {Art::NeuesProgramm, int(z.bounded(3))};
    case 3: return {Art::Gruen, int(z.bounded(3)), gruppe(), eins(punkt), eins(punkt)};
    case 4: {
        const int a = gruppe();
        return {Art::Feindlich, a, (a + 1 + int(z.bounded(kGruppen - 1))) % kGruppen, eins(zwischen)};
    }
    case 5: {
        const int a = gruppe();
        return {Art::Weg, a, (a + 1 + int(z.bounded(kGruppen - 1))) % kGruppen, eins(weg), eins(speed)};
    }
    case 6: return {Art::Gruppe, gruppe(), 0, eins(gruppenSpeed), eins(minGruen)};
    default: return {Art::Einschalt, int(z.bounded(3)), 0, eins(dauer)};
    }
}

class SaveLoadProperty : public kvtest::DataSetTest {
protected:
    void SetUp() override
    {
        kvtest::DataSetTest::SetUp();
        ASSERT_TRUE(dir.isValid());
    }

    void frisch()
    {
        kvtest::defaultDataSet();
        host.db.clear();
        AD.phasenzahl = kGruppen;
    }

    QStringList pruefe()
    {
        TFehlerListe list;
        PruefeAlles(list, &host.db);
        return list.WasDa() ? list.text().split(u'\n') : QStringList();
    }

    // The generated data set, with the settings it was made under.
    Einstellungen erzeuge(const std::vector<Op>& ops)
    {
        frisch();
        Einstellungen e;
        for (const Op& op : ops)
            anwenden(op, e, host.db);
        return e;
    }

    // Empty when the case keeps the rule, else what broke it. The load comes first: a set
    // the loader refuses may hold what the checks were never meant to walk.
    std::string fehler(const std::vector<Op>& ops)
    {
        const Einstellungen e = erzeuge(ops);
        const QString file = dir.filePath(QStringLiteral("fall.kvd"));
        const bool gespeichert = AllesSpeichern(file);
        DefUmlauf = 120;
        if (!gespeichert)
            return "the save failed";

        frisch();
        DefUmlauf = e.defUmlauf;
        DatenDateiErgebnis ergebnis = DatenDateiErgebnis::Ok;
        const bool geladen = AllesLaden(file, nullptr, &ergebnis);
        if (!geladen || ergebnis != DatenDateiErgebnis::Ok) {
            DefUmlauf = 120;
            return "the saved file does not load (result " + std::to_string(int(ergebnis)) + ")";
        }
        const QStringList nachher = pruefe();
        erzeuge(ops);
        const QStringList vorher = pruefe();
        DefUmlauf = 120;
        if (nachher != vorher)
            return "the whole check lists differently after loading:\n  before: "
                + vorher.join(QStringLiteral(" | ")).toStdString() + "\n  after:  "
                + nachher.join(QStringLiteral(" | ")).toStdString();
        return {};
    }

    // Drops operations one at a time while the case still fails, until none can go.
    std::vector<Op> schrumpfe(std::vector<Op> ops)
    {
        for (bool kleiner = true; kleiner;) {
            kleiner = false;
            for (size_t i = 0; i < ops.size(); ++i) {
                std::vector<Op> ohne = ops;
                ohne.erase(ohne.begin() + std::ptrdiff_t(i));
                if (!fehler(ohne).empty()) {
                    ops = std::move(ohne);
                    kleiner = true;
                    break;
                }
            }
        }
        return ops;
    }

    kvtest::TestDataSetHost host;
    QTemporaryDir dir;
};

TEST_F(SaveLoadProperty, WhatTheProgramSavesItLoadsAndChecksAlike)
{
    QRandomGenerator zufall(95);
    constexpr int kFaelle = 30;
    for (int n = 0; n < kFaelle; ++n) {
        // Every set is made under some settings: the first operation sets them.
        std::vector<Op> ops{ziehe(zufall, Art::Standardumlauf)};
        const int laenge = 3 + int(zufall.bounded(6));
        for (int i = 0; i < laenge; ++i)
            ops.push_back(ziehe(zufall));
        if (fehler(ops).empty())
            continue;
        const std::vector<Op> klein = schrumpfe(ops);
        std::string text;
        for (const Op& op : klein)
            text += "\n  " + beschreibe(op);
        ADD_FAILURE() << "case " << n << " fails: " << fehler(klein) << "\nshrunk to " << klein.size() << " of "
                      << ops.size() << " operations:" << text;
        break;
    }
    DefUmlauf = 120;
}

} // namespace
