// Random data sets of every controller type, saved, loaded and saved again with the list
// sections of their extension database in each stored form (absent, empty, defaults spelled
// out to the read's length): every such file compares equal to the first. One value changed
// in a part the type holds is one difference, named with the group or program and both
// values. The draws are seeded, so a failure repeats.

#include "../model/TestDataSetHost.h"

#include "files/DatenVergleich.h"
#include "model/ControllerTypes.h"
#include "model/DataFile.h"
#include "model/DataSet.h"
#include "model/Database.h"
#include "model/ProgrammwechselAufAnforderungData.h"
#include "model/PwDErweitertData.h"
#include "model/UebergangsprogrammeData.h"
#include "text/TextFields.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>

namespace {

struct Typ {
    const char* name;
    int atyp;
    uint8_t version;
    int gruppen;
    int programme;
    bool familie48;
};

const Typ kTypen[] = {
    {"KSL 12 Master", ATypKSL12Master, 15, 8, 6, true},
    {"KSL 12 Master Slave", ATypKSL12MasterSlave, 15, 12, 6, true},
    {"KSL 24", ATypKSL24, 15, 24, 6, true},
    {"KSL 48", ATypKSL48, 15, 24, 6, true},
    {"KSL 3900", ATypKSL3900, 0, 24, 6, false},
    {"VTR Kabel", ATypVTRKabel, 1, 12, 4, false},
    {"VTR 88 M", ATypVTR88M, 0, 12, 4, false},
    {"Nur Planung", ATypNurPlanung, 15, 32, 12, true},
};

class Zufall {
public:
    explicit Zufall(unsigned seed) : m_rng(seed) {}
    int zahl(int von, int bis) { return std::uniform_int_distribution<int>(von, bis)(m_rng); }
    bool ja() { return zahl(0, 1) == 1; }

private:
    std::mt19937 m_rng;
};

// A data set of the type with random values where its editors put them.
void zufallsSatz(const Typ& t, Zufall& z, Database& db)
{
    DefAlles();
    db.clear();
    AGD.ATyp = t.atyp;
    AGD.KSLVersion = t.version;
    AGD.VTRVersion = t.atyp == ATypVTRKabel ? t.version : 0;
    const int gruppen = z.zahl(2, t.gruppen);
    AD.phasenzahl = gruppen;
    AD.ZwiBer = z.ja() ? 1 : 0;
    PutStringN(QStringLiteral("Ort %1").arg(z.zahl(0, 999)), AD.standort1, 32);
    for (int g = 0; g < gruppen; ++g) {
        STAMM_TYP& s = SigGrpStamm[g];
        s.MinGr = z.zahl(3, 20);
        s.RG = z.zahl(0, 2);
        s.Ge = z.zahl(3, 4);
        s.KFBP = z.zahl(0, 2);
        s.Rv = float(z.zahl(10, 50)) / 4.0f;
        PutStringN(QStringLiteral("G%1").arg(z.zahl(0, 99)), s.Bezeichnung, 10);
        AD.GrpAktiv[g] = 1;
    }
    for (int p = 0; p < t.programme; ++p) {
        AD.ProgDa[p] = z.ja() ? 1 : 0;
        PD[p].umlaufzeit = z.zahl(30, 120);
        for (int g = 0; g < gruppen; ++g) {
            PD[p].gruenvon1[g] = z.zahl(0, 20);
            PD[p].gruenbis1[g] = PD[p].gruenvon1[g] + z.zahl(5, 20);
        }
        MEL_VOR[z.zahl(0, 11)][p] = 1;
        PutStringN(QStringLiteral("P%1").arg(z.zahl(0, 99)), PROGBEZ[p], 32);
    }
    for (int k = 0; k < 5; ++k) {
        const int r = z.zahl(0, gruppen - 1);
        const int e = z.zahl(0, gruppen - 1);
        if (r == e)
            continue;
        for (int p = 0; p < 12; ++p)
            ZWI[p][e][r] = z.zahl(3, 9);
        Wegstrecken.UWeg[r][e] = float(z.zahl(5, 40));
        Wegstrecken.ZwZeit[r][e] = ZWI[0][e][r];
    }
    SCHALT.Punkt[0][z.zahl(0, 6)][0] = 1;
    if (!t.familie48)
        return;
    UEBERWACHUNGEN.RotADef[0][z.zahl(0, gruppen - 1)][0] = 1;
    SCH_ERW.WoPlan[z.zahl(0, 6)] = uint8_t(z.zahl(1, 10));
    // Some list sections hold values, the others their defaults.
    if (z.ja()) {
        ZuordnungUebergangsProgData zu;
        zu[z.zahl(0, 29)].Von = z.zahl(1, 6);
        db.SaveData(&zu);
    }
    if (z.ja()) {
        PwDErweitertData e;
        e.FunktionAktivieren[z.zahl(0, 7)][z.zahl(0, 23)] = true;
        db.SaveData(&e);
    }
    if (z.ja()) {
        AnforderungUnterdrueckenData a;
        a.Sperrzeit[z.zahl(0, 5)] = z.zahl(1, 60);
        db.SaveData(&a);
    }
}

// The list sections that hold their defaults in the form given: 0 absent or empty (the same
// in memory), 1 spelled out to the read's length. A list that holds values is padded to that
// length with defaults. The database keeps what holds by value what it held, so a longer form
// goes in after a marked value that made the lists that long.
void inForm(Database& db, bool ausgeschrieben)
{
    const auto lang = [&](auto& record, auto polstere) {
        db.LoadData(&record);
        auto markiert = record;
        polstere(markiert, true);
        db.SaveData(&markiert);
        polstere(record, false);
        db.SaveData(&record);
    };
    if (!ausgeschrieben)
        return;
    ZuordnungUebergangsProgData zu;
    lang(zu, [](ZuordnungUebergangsProgData& r, bool m) {
        r[29].Gsp = m ? 1 : r[29].Gsp;
    });
    UebergangsprogrammeData u;
    lang(u, [](UebergangsprogrammeData& r, bool m) { r[11].Dauer = m ? 1 : r[11].Dauer; });
    PwDErweitertData e;
    lang(e, [](PwDErweitertData& r, bool m) {
        const bool alt = r.FunktionDeaktivieren[7][23];
        r.FunktionDeaktivieren[7][23] = m ? !alt : alt;
    });
    AnforderungUnterdrueckenData a;
    lang(a, [](AnforderungUnterdrueckenData& r, bool m) {
        const bool alt = r.FunktionAktivieren[5][23];
        r.FunktionAktivieren[5][23] = m ? !alt : alt;
    });
    ProgrammwechselAufAnforderungData p;
    lang(p, [](ProgrammwechselAufAnforderungData& r, bool m) { r.AbmeldungNachZeit[5] += m ? 1 : 0; });
    EAllRotVorrangschaltungData v;
    lang(v, [](EAllRotVorrangschaltungData& r, bool m) { r.Anforderungssperre[5] += m ? 1 : 0; });
}

// One changed value and the line that names it.
struct Aenderung {
    QString zeile;
};

Aenderung aendereEinenWert(const Typ& t, Zufall& z)
{
    const int gruppen = AD.phasenzahl;
    switch (z.zahl(0, 3)) {
    case 0: {
        const int g = z.zahl(0, gruppen - 1);
        const int alt = SigGrpStamm[g].MinGr;
        SigGrpStamm[g].MinGr = alt + 1;
        return {QStringLiteral("Gruppe %1: Mindestgrünzeit %2 / %3").arg(g + 1).arg(alt).arg(alt + 1)};
    }
    case 1: {
        const int p = z.zahl(0, t.programme - 1);
        const int alt = PD[p].umlaufzeit;
        PD[p].umlaufzeit = alt + 5;
        return {QStringLiteral("Programm %1: Umlaufzeit %2 / %3").arg(p + 1).arg(alt).arg(alt + 5)};
    }
    case 2: {
        const int g = z.zahl(0, gruppen - 1);
        const int p = z.zahl(0, t.programme - 1);
        const int alt = PD[p].gruenbis1[g];
        PD[p].gruenbis1[g] = alt + 1;
        return {QStringLiteral("Programm %1, Gruppe %2: Grün bis 1 %3 / %4").arg(p + 1).arg(g + 1).arg(alt).arg(alt + 1)};
    }
    default: {
        // The last pair of program 1, which holds the intergreens of every program where they
        // share one matrix.
        const int alt = ZWI[0][gruppen - 1][gruppen - 2];
        ZWI[0][gruppen - 1][gruppen - 2] = alt + 2;
        return {QStringLiteral("Programm 1, Gruppe %1 → Gruppe %2: Zwischenzeit %3 / %4")
                    .arg(gruppen - 1)
                    .arg(gruppen)
                    .arg(alt)
                    .arg(alt + 2)};
    }
    }
}

Unterschiede vergleiche(const QString& a, const QString& b)
{
    auto x = std::make_unique<SAVE_TYP>();
    auto y = std::make_unique<SAVE_TYP>();
    Database dx{Database::Vergleich{}};
    Database dy{Database::Vergleich{}};
    EXPECT_TRUE(AllesLadenZumVergleich(a, *x, dx));
    EXPECT_TRUE(AllesLadenZumVergleich(b, *y, dy));
    return VergleicheDatensaetze(*x, *y, &dx, &dy, 1000);
}

} // namespace

TEST(DatenVergleichZufall, ASetInEveryStoredFormEqualsItselfAndOneChangedValueIsNamed)
{
    kvtest::TestDataSetHost host;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString erste = dir.filePath(QStringLiteral("erste.kvd"));
    const QString form = dir.filePath(QStringLiteral("form.kvd"));
    for (const Typ& t : kTypen) {
        for (unsigned seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(testing::Message() << t.name << ", seed " << seed);
            Zufall z(seed * 97 + unsigned(t.atyp));
            zufallsSatz(t, z, host.db);
            ASSERT_TRUE(AllesSpeichern(erste));
            for (const bool ausgeschrieben : {false, true}) {
                ASSERT_TRUE(AllesLaden(erste, nullptr));
                inForm(host.db, ausgeschrieben);
                ASSERT_TRUE(AllesSpeichern(form));
                const Unterschiede u = vergleiche(erste, form);
                EXPECT_EQ(u.anzahl, 0) << u.ersteZeilen.join(u'\n').toStdString();
                EXPECT_EQ(vergleiche(form, erste).anzahl, 0);
            }
            // The form with the defaults spelled out, and one value changed in it.
            const Aenderung a = aendereEinenWert(t, z);
            ASSERT_TRUE(AllesSpeichern(form));
            const Unterschiede u = vergleiche(erste, form);
            EXPECT_EQ(u.anzahl, 1) << u.ersteZeilen.join(u'\n').toStdString();
            EXPECT_EQ(u.ersteZeilen, QStringList{a.zeile});
        }
    }
}
