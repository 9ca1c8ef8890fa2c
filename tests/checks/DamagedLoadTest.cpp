// Damaged data files as a generator makes them from one rich data set: hostile numbers in the
// plans, the switch programs, the group master data and anywhere else, random bytes, bit
// flips, cut files and a damaged extension database. Each file is either refused, and the
// data set stays as it was, or it loads, and then the whole check, the plan editor's interval
// rules and the switch programs' lights run over it. The sanitizer build stops the test at
// the first overflow or bad access, so a green run is a run without a report.

#include "../model/DataSetFixture.h"
#include "../model/TestDataSetHost.h"

#include "checks/ErrorList.h"
#include "checks/PruefeAlles.h"
#include "model/ControllerTypes.h"
#include "model/DataFile.h"
#include "model/DataSet.h"
#include "plan/Licht.h"
#include "plan/PlanValidation.h"
#include "programs/EAProgLicht.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <vector>

namespace {

constexpr int kGruppen = 8;
constexpr int kProgramme = 3;

// Three programs of eight groups with greens, points and extensions, step and interval
// switch programs, and master data: every check has something to walk over.
void reichesDatenset()
{
    kvtest::defaultDataSet();
    AGD.ATyp = ATypKSL48;
    AGD.KSLVersion = 40;
    AD.phasenzahl = kGruppen;
    for (int p = 0; p < kProgramme; ++p) {
        AD.ProgDa[p] = 1;
        PD_TYP& P = PD[p];
        P.umlaufzeit = 60 + 10 * p;
        P.ezp = 2;
        P.azp = 50;
        P.gsp[0] = 30;
        P.syncp1 = 10;
        P.syncv1 = 12;
        P.anforderzeit1 = 8;
        for (int g = 0; g < kGruppen; ++g) {
            P.gruenvon1[g] = 3 + 4 * g;
            P.gruenbis1[g] = 20 + 4 * g;
            P.gelbdauerv1[g] = g == 7 ? 40 : 0;
            P.gelbdauerb1[g] = g == 7 ? 45 : 0;
            P.Dehnpunkt[0][g] = 10 + g;
            P.Dehnzeit[0][g] = 3;
            P.wartepunkt[g] = 15;
        }
        for (int s = 0; s < 3; ++s) {
            for (EAS_TYP(*table)[3] : {EP_S, AP1_S, AP2_S}) {
                table[p][s].dauer = 3 + s;
                for (int g = 0; g < kGruppen; ++g)
                    table[p][s].gruenan[g] = uint8_t((g + s) % 2);
            }
        }
        for (EAP_TYP* table : {EP_P, AP1_P, AP2_P}) {
            table[p].Dauer = 20;
            for (int g = 0; g < kGruppen; ++g) {
                table[p].GruenV[g] = g;
                table[p].GruenB[g] = 10 + g;
                table[p].RotV[g] = 10 + g;
                table[p].RotB[g] = 20;
            }
        }
    }
    for (int g = 0; g < kGruppen; ++g) {
        SigGrpStamm[g].RG = 1;
        SigGrpStamm[g].Ge = 3;
        SigGrpStamm[g].MinGr = 5;
    }
}

// Where the records lie in the file: the header, then the fixed records in file order.
struct Bereich {
    const char* name;
    qint64 anfang;
    qint64 laenge;
};

std::vector<Bereich> bereiche()
{
    qint64 offset = DatenDatei::VorspannLaenge;
    std::vector<Bereich> b;
    const auto folgt = [&](const char* name, qint64 size) {
        b.push_back({name, offset, size});
        offset += size;
    };
    folgt("general data", sizeof AD);
    folgt("signal programs", sizeof PD);
    folgt("switch-on steps", sizeof EP_S);
    folgt("switch-off steps", sizeof AP1_S);
    folgt("fault switch-off steps", sizeof AP2_S);
    folgt("switch-on intervals", sizeof EP_P);
    folgt("switch-off intervals", sizeof AP1_P);
    folgt("fault switch-off intervals", sizeof AP2_P);
    return b;
}

qint64 stammAnfang()
{
    // SigGrpStamm sits behind SCHALT, ZWI, GRV, VTR_KOEPFE, MEL_VOR and MW.
    qint64 offset = bereiche().back().anfang + bereiche().back().laenge;
    for (qint64 size : {qint64(sizeof SCHALT), qint64(sizeof ZWI), qint64(sizeof GRV), qint64(sizeof VTR_KOEPFE),
                        qint64(sizeof MEL_VOR), qint64(sizeof MW)})
        offset += size;
    return offset;
}

const int32_t kFeindlich[] = {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min(),
                               2000000000, -2000000000, -1, 1000001, 65536, 1000};

void setzeInt(QByteArray& bytes, qint64 offset, int32_t value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// One family of damage: makes the n-th damaged file from the whole one.
struct Familie {
    const char* name;
    int anzahl;
    QByteArray (*machen)(const QByteArray& ganz, QRandomGenerator& zufall);
};

QByteArray feindlichIn(const QByteArray& ganz, QRandomGenerator& zufall, qint64 anfang, qint64 laenge)
{
    QByteArray bytes = ganz;
    const int felder = 1 + int(zufall.bounded(4));
    for (int i = 0; i < felder; ++i) {
        const qint64 offset = anfang + 4 * qint64(zufall.bounded(quint32(laenge / 4)));
        setzeInt(bytes, offset, kFeindlich[zufall.bounded(quint32(std::size(kFeindlich)))]);
    }
    return bytes;
}

QByteArray inBereich(const QByteArray& ganz, QRandomGenerator& zufall, int index)
{
    const Bereich b = bereiche()[size_t(index)];
    return feindlichIn(ganz, zufall, b.anfang, b.laenge);
}

const Familie kFamilien[] = {
    {"hostile numbers in the signal programs", 12,
     [](const QByteArray& g, QRandomGenerator& z) {
         // Mostly the program heads and the first groups' times, which every check reads.
         const qint64 pd = bereiche()[1].anfang + 8272 * qint64(z.bounded(kProgramme));
         return feindlichIn(g, z, pd, 80 + 128 * 13);
     }},
    {"hostile step durations", 7,
     [](const QByteArray& g, QRandomGenerator& z) {
         QByteArray bytes = g;
         const Bereich b = bereiche()[2 + z.bounded(3)];
         const qint64 schritt = b.anfang + 100 * qint64(z.bounded(kProgramme * 3));
         setzeInt(bytes, schritt, kFeindlich[z.bounded(quint32(std::size(kFeindlich)))]);
         return bytes;
     }},
    {"hostile intervals", 7,
     [](const QByteArray& g, QRandomGenerator& z) {
         const Bereich b = bereiche()[5 + z.bounded(3)];
         return feindlichIn(g, z, b.anfang + 3588 * qint64(z.bounded(kProgramme)), 1540);
     }},
    {"hostile group master data", 6,
     [](const QByteArray& g, QRandomGenerator& z) {
         QByteArray bytes = g;
         const qint64 gruppe = stammAnfang() + 84 * qint64(z.bounded(kGruppen));
         const qint64 feld = std::array<qint64, 7>{20, 24, 28, 32, 36, 48, 52}[z.bounded(7)];
         if (feld == 32 || feld == 36 || feld == 52) {
             const float nan = std::numeric_limits<float>::quiet_NaN();
             const float werte[] = {nan, std::numeric_limits<float>::infinity(), -1e30f, 1e30f};
             std::memcpy(bytes.data() + gruppe + feld, &werte[z.bounded(4)], 4);
         } else {
             setzeInt(bytes, gruppe + feld, kFeindlich[z.bounded(quint32(std::size(kFeindlich)))]);
         }
         return bytes;
     }},
    {"hostile general data", 4, [](const QByteArray& g, QRandomGenerator& z) { return inBereich(g, z, 0); }},
    {"hostile numbers anywhere", 7,
     [](const QByteArray& g, QRandomGenerator& z) {
         return feindlichIn(g, z, DatenDatei::VorspannLaenge, DatenDatei::FesterTeilEnde - DatenDatei::VorspannLaenge);
     }},
    {"random bytes", 6,
     [](const QByteArray& g, QRandomGenerator& z) {
         QByteArray bytes = g;
         const qint64 n = 1 + z.bounded(64);
         const qint64 at = DatenDatei::VorspannLaenge + z.bounded(quint32(bytes.size() - n - DatenDatei::VorspannLaenge));
         for (qint64 i = 0; i < n; ++i)
             bytes[at + i] = char(z.bounded(256));
         return bytes;
     }},
    {"bit flips", 5,
     [](const QByteArray& g, QRandomGenerator& z) {
         QByteArray bytes = g;
         for (int i = 0; i < 8; ++i) {
             const qint64 at = DatenDatei::VorspannLaenge + z.bounded(quint32(bytes.size() - DatenDatei::VorspannLaenge));
             bytes[at] = char(bytes[at] ^ (1 << z.bounded(8)));
         }
         return bytes;
     }},
    {"cut", 4,
     [](const QByteArray& g, QRandomGenerator& z) { return g.left(z.bounded(quint32(g.size()))); }},
    {"damaged database stream", 6,
     [](const QByteArray& g, QRandomGenerator& z) {
         return feindlichIn(g, z, DatenDatei::FesterTeilEnde, (g.size() - DatenDatei::FesterTeilEnde) & ~qint64(3));
     }},
};

// The computations that take the loaded numbers: the whole check (program changes, switch
// points, plan checks), and the interval rules of the plan editor over every second.
void rechneAlles(const Database& db)
{
    TFehlerListe list;
    PruefeAlles(list, &db);

    for (int p = 0; p < kProgramme; ++p) {
        const PD_TYP* P = &PD[p];
        const int umlauf = UmlaufzeitBegrenzt(*P);
        for (int g = 0; g < kGruppen; ++g) {
            GRPGRAF_TYP grp;
            grp.Nr = g + 1;
            grp.MinGr = SigGrpStamm[g].MinGr;
            grp.Von = P->gruenvon1[g];
            grp.Bis = P->gruenbis1[g];
            for (int z = 0; z < umlauf; z += 7) {
                for (int farbe : {FarbeGruen, FarbeRot, FarbeGelbDauer, FarbeGelbBlink, FarbeWechselblinker,
                                  FarbeGruenBlinken}) {
                    TestVon(P, grp, false, farbe, g + 1, z);
                    TestBis(P, grp, farbe, g + 1, z);
                }
            }
        }
    }
    for (const EAP_TYP* table : {EP_P, AP1_P, AP2_P}) {
        for (int p = 0; p < kProgramme; ++p) {
            const int dauer = std::clamp(table[p].Dauer, 0, 999);
            for (int g = 0; g < kGruppen; ++g) {
                for (int t = 0; t < dauer; t += 3)
                    EAProg::FLicht(&table[p], g, t);
            }
        }
    }
}

class DamagedLoad : public testing::TestWithParam<quint32> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        reichesDatenset();
        // Saved, loaded and saved again: the image a refused load must leave behind.
        speichern(dir.filePath(QStringLiteral("ganz.kvd")));
        ASSERT_TRUE(AllesLaden(dir.filePath(QStringLiteral("ganz.kvd")), nullptr));
        ganz = speichern(dir.filePath(QStringLiteral("ganz.kvd")));
        ASSERT_GT(ganz.size(), DatenDatei::FesterTeilEnde);
    }
    QByteArray speichern(const QString& file)
    {
        EXPECT_TRUE(AllesSpeichern(file));
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    kvtest::TestDataSetHost host;
    QTemporaryDir dir;
    QByteArray ganz;
};

TEST_P(DamagedLoad, EveryFileIsRefusedOrComputesWithinRange)
{
    QRandomGenerator zufall(GetParam());
    const QString file = dir.filePath(QStringLiteral("kaputt.kvd"));
    int geladen = 0;
    int abgelehnt = 0;
    for (const Familie& familie : kFamilien) {
        for (int n = 0; n < familie.anzahl; ++n) {
            SCOPED_TRACE(testing::Message() << familie.name << " #" << n);
            reichesDatenset();
            ASSERT_TRUE(AllesLaden(dir.filePath(QStringLiteral("ganz.kvd")), nullptr));
            const QByteArray damaged = familie.machen(ganz, zufall);
            {
                QFile f(file);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                ASSERT_EQ(f.write(damaged), damaged.size());
            }
            DatenDateiErgebnis ergebnis = DatenDateiErgebnis::Ok;
            if (AllesLaden(file, nullptr, &ergebnis)) {
                ++geladen;
            } else if (ergebnis == DatenDateiErgebnis::Beschaedigt) {
                ++abgelehnt;
                // A refused file leaves the data set as it was.
                EXPECT_EQ(speichern(dir.filePath(QStringLiteral("danach.kvd"))), ganz);
            }
            // A stream version from a newer program keeps the fixed records read: they are
            // computed on as well.
            rechneAlles(host.db);
        }
    }
    // Both outcomes occur, so the run covers the computations on loaded damage too.
    EXPECT_GT(geladen, 0);
    EXPECT_GT(abgelehnt, 0);
}

// Six seeds of 64 files each, so that one seed stays well within a test's time.
INSTANTIATE_TEST_SUITE_P(Seeds, DamagedLoad, testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

} // namespace
