// Every controller type the program sends to, with a set that fills what its editors fill:
// group kinds and names, the intergreen calculation, switch-on and switch-off programs in the
// type's form, extension, maximum greens, carry-over, early end of extension and all-red
// switching, switching points, day and week plans, detectors, monitoring, program names and
// transition programs. Sent to the controller on a pseudo-terminal that keeps what it was
// sent, read back, saved: the two files compare equal. Then one value of each part the
// controller holds is changed in the read-back, and the compare names exactly that value.

#include "StoringFixture.h"

#include "files/DatenVergleich.h"
#include "model/UebergangsprogrammeData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

namespace {

using kvtest::Typ;

// One planted change: what is changed in the read-back, and the line that names it.
struct Aenderung {
    const char* teil;
    std::function<void()> aendere;
    QString zeile;
    // A text counts each character that differs.
    int anzahl = 1;
};

class VergleichRundreise : public kvtest::StoringTransferTest {
protected:
    static bool intervalle(const Typ& t)
    {
        const bool familie48 = t.atyp == ATypKSL48 || t.atyp == ATypKSL24 || t.atyp == ATypKSL12Master
                            || t.atyp == ATypKSL12MasterSlave;
        return familie48 && t.version >= 11;
    }

    // What the editors fill for the type, on top of the planner's groups, programs,
    // intergreens, interlocks and switching points.
    void fuelleAlles(const Typ& t)
    {
        planen(t);
        const int z = t.gruppen;
        const int fuss = z - z / 3; // the last third are pedestrian groups
        for (int g = 0; g < z; ++g) {
            const bool f = g >= fuss;
            STAMM_TYP& s = SigGrpStamm[g];
            PutStringN((f ? QStringLiteral("F%1") : QStringLiteral("K%1")).arg(g + 1), s.Bezeichnung, 10);
            s.KFBP = f ? 1 : 0;
            s.RG = f ? 0 : 1;
            s.Ge = f ? 0 : 3;
            s.StBlinken = g == 0 ? 1 : 0;
            s.Rv = f ? 1.2f : 10.0f;
            s.Ev = f ? 1.5f : 12.0f;
            s.FLang = f ? 0.0f : 6.0f;
            s.Tue = f ? 0 : 1;
        }
        // The intergreens by calculation, with its inputs and a time chosen by hand.
        AD.ZwiBer = 1;
        ZB.MitEinfahrzeiten = 1;
        for (const auto& [r, e] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{z - 2, z - 1}}) {
            Wegstrecken.UWeg[r][e] = 12.5f;
            Wegstrecken.EWeg[r][e] = 4.0f;
            Wegstrecken.ZwZeit[r][e] = ZWI[0][e][r];
            ZB.Rv[r][e] = 10.0f;
            ZB.Tue210[r][e] = 1.0f;
        }
        Wegstrecken.ZwZeitM[0][1] = 1;
        for (int p = 0; p < t.programme; ++p) {
            PutStringN(QStringLiteral("Programm %1").arg(p + 1), PROGBEZ[p], 32);
            // The switch-on and switch-off programs in the form the type runs: intervals on
            // the 48 family from 7.1x on, steps elsewhere.
            if (intervalle(t)) {
                EP_P[p].Dauer = 3;
                AP1_P[p].Dauer = 4;
            } else {
                EP_S[p][0].dauer = 3;
                AP1_S[p][0].dauer = 4;
            }
            for (int g = 0; g < z && intervalle(t); ++g) {
                EP_P[p].GelbV[g] = 1;
                EP_P[p].GelbB[g] = 3;
                AP1_P[p].GelbV[g] = 1;
                AP1_P[p].GelbB[g] = 4;
            }
            for (int g = 0; g < z && !intervalle(t); ++g) {
                EP_S[p][0].gelban[g] = 1;
                AP1_S[p][0].rotan[g] = 1;
            }
            MEL_VOR[0][p] = 1;
            ANF_LOE[1][p] = 1;
        }
        // Extension of the first group, a maximum green, vehicle-actuated carry-over and the
        // early end of extension and all-red switching through detector 3.
        for (int p = 0; p < t.programme; ++p) {
            PD[p].Dehnpunkt[0][0] = PD[p].gruenbis1[0] - 2;
            PD[p].Dehnzeit[0][0] = 10;
            PD[p].Verlaenger[0][0] = 3;
            GRMAX[0][p] = 30;
            MW[p].VN[1][0] = 1;
            DVB[p].DAB[2] = 1;
            DVB[p].Haltepunkt[0] = 20;
            ALLVOR[p].AVAD[2] = 1;
            ALLVOR[p].SprungInSek = 15;
        }
        // Lamp monitoring of the first program.
        for (int g = 0; g < z; ++g) {
            UEBERWACHUNGEN.Kartenzahl[g] = 1;
            UEBERWACHUNGEN.RotADef[0][g][0] = 1;
            UEBERWACHUNGEN.GruenDef[0][g][0] = 1;
        }
        if (UstNum == 2) {
            // A transition program from program 1 to 2.
            Database& db = *dataSetHost()->database();
            ZuordnungUebergangsProgData zu;
            zu[0].Von = 1;
            zu[0].Nach = 2;
            zu[0].Uebergangsprogramm = 1;
            zu[0].Gsp = 1;
            db.SaveData(&zu);
            UebergangsprogrammeData u;
            u[0].Dauer = 5;
            for (int g = 0; g < z; ++g) {
                u[0].RotV[g] = 1;
                u[0].RotB[g] = 5;
            }
            db.SaveData(&u);
        }
    }

    // Every difference of two files, for the message of a failed expectation.
    static QString alleUnterschiede(const QString& a, const QString& b)
    {
        auto x = std::make_unique<SAVE_TYP>();
        auto y = std::make_unique<SAVE_TYP>();
        Database dx{Database::Vergleich{}};
        Database dy{Database::Vergleich{}};
        if (!AllesLadenZumVergleich(a, *x, dx) || !AllesLadenZumVergleich(b, *y, dy))
            return QStringLiteral("not read");
        const Unterschiede u = VergleicheDatensaetze(*x, *y, &dx, &dy, 1000);
        return QString::number(u.anzahl) + u'\n' + u.ersteZeilen.join(u'\n');
    }

    void rundreise(const Typ& t, const std::vector<Aenderung>& aenderungen)
    {
        plane(t);
        fuelleAlles(t);
        const QString geplant = speichere(QStringLiteral("geplant.kvd"));
        uebertrage(true);
        ASSERT_GE(controller->taken(), DSZahl(true)) << "the controller took the whole set";
        neu();
        uebertrage(false);
        ASSERT_EQ(controller->returned(), DSZahl(false)) << "the controller gave back every record";
        const QString gelesen = speichere(QStringLiteral("gelesen.kvd"));
        const QString bild = QStringLiteral("Vergleich-Rundreise-%1").arg(QString::fromUtf8(t.name).remove(u' '));
        EXPECT_EQ(vergleiche(geplant, gelesen, bild).toStdString(), LoadStr(11805).toStdString())
            << alleUnterschiede(geplant, gelesen).toStdString();

        // Each planted change in the read-back is named once, with both values.
        const auto gelesenerSatz = std::make_unique<SAVE_TYP>();
        ASSERT_TRUE(AllesLaden(gelesen, gelesenerSatz.get()));
        for (const Aenderung& a : aenderungen) {
            SCOPED_TRACE(a.teil);
            ASSERT_TRUE(AllesLaden(gelesen, nullptr));
            a.aendere();
            const QString geaendert = speichere(QStringLiteral("geaendert.kvd"));
            EXPECT_EQ(vergleiche(geplant, geaendert).toStdString(),
                      (LoadStr(11806) + QStringLiteral("\n\nAnzahl der Unterschiede: %1\n").arg(a.anzahl) + a.zeile)
                          .toStdString())
                << alleUnterschiede(geplant, geaendert).toStdString();
        }
    }

    // The changes every type can carry: a part of each record the controller holds.
    static std::vector<Aenderung> jedeSteuerung(const Typ& t)
    {
        const int z = t.gruppen;
        const int p = t.programme;
        return {
            {"site", [] { PutStringN(QStringLiteral("Markt"), AD.standort1, 32); },
             QStringLiteral("Allgemeine Daten: Standort 1 \"\" / \"Markt\""), 5},
            // A site that reads the same on both sides, its bytes differing behind its end (as
            // an older file or a controller's memory may hold them): the bytes are named.
            {"bytes behind the end of the site",
             [] {
                 AD.standort1[0] = 0;
                 AD.standort1[1] = 'X';
             },
             QStringLiteral("Allgemeine Daten: Standort 1 Byte 1 32 / 0\nAllgemeine Daten: Standort 1 Byte 2 32 / 88"), 2},
            {"a group's minimum green",
             [z] { SigGrpStamm[z - 1].MinGr = 9; },
             QStringLiteral("Gruppe %1: Mindestgrünzeit %2 / 9").arg(z).arg(5 + (z - 1) % 3)},
            {"a group's amber", [] { SigGrpStamm[0].Ge = 4; }, QStringLiteral("Gruppe 1: Gelbzeit 3 / 4")},
            {"the last program's cycle",
             [p] { PD[p - 1].umlaufzeit = 99; },
             QStringLiteral("Programm %1: Umlaufzeit %2 / 99").arg(p).arg(60 + 10 * (p - 1))},
            {"the last group's green end",
             [z] { PD[0].gruenbis1[z - 1] += 1; },
             QStringLiteral("Programm 1, Gruppe %1: Grün bis 1 %2 / %3")
                 .arg(z)
                 .arg(9 + 12 * ((z - 1) % 4))
                 .arg(10 + 12 * ((z - 1) % 4))},
            {"an intergreen of the last pair",
             [z] { ZWI[0][z - 1][z - 2] = 8; },
             QStringLiteral("Programm 1, Gruppe %1 → Gruppe %2: Zwischenzeit 7 / 8").arg(z - 1).arg(z)},
            {"an interlock",
             [] { GRV[0][2][0] = 1; },
             QStringLiteral("Programm 1, Gruppe 1 → Gruppe 3: Verriegelung 0 / 1")},
            {"a switching point",
             [] { SCHALT.Punkt[0][6][1] = 700; },
             QStringLiteral("Schaltpunkte, Punkt 1, Tag 7: Ziel 2 600 / 700")},
            {"an extension point", [] { PD[0].Dehnpunkt[0][0] = 8; },
             QStringLiteral("Programm 1, Gruppe 1: Dehnpunkt 1 7 / 8")},
            {"a carry-over", [] { MW[0].VN[1][0] = 0; },
             QStringLiteral("Mitnahme, Programm 1, Gruppe 2 → Gruppe 1: verknüpft ja / nein")},
        };
    }

    void pruefe(const Typ& t, std::vector<Aenderung> mehr)
    {
        std::vector<Aenderung> alle = jedeSteuerung(t);
        for (Aenderung& a : mehr)
            alle.push_back(std::move(a));
        rundreise(t, alle);
    }
};

// The parts only the KSL family carries.
std::vector<Aenderung> kslFamilie(const Typ& t)
{
    const int z = t.gruppen;
    return {
        {"a group's name", [] { PutStringN(QStringLiteral("K9"), SigGrpStamm[0].Bezeichnung, 10); },
         QStringLiteral("Gruppe 1: Bezeichnung \"K1\" / \"K9\"")},
        {"a pedestrian group made a vehicle group",
         [z] { SigGrpStamm[z - 1].KFBP = 0; },
         QStringLiteral("Gruppe %1: Gruppenart 1 / 0").arg(z)},
        {"a detector's stored demand",
         [] { MEL_VOR[0][0] = 0; },
         QStringLiteral("Programm 1, Melder 1: Meldervorspeicherung ja / nein")},
        {"a program's name",
         [] { PutStringN(QStringLiteral("Nacht"), PROGBEZ[0], 32); },
         QStringLiteral("Programm 1: Programmname \"Programm 1\" / \"Nacht\""), 9},
        {"a monitored lamp",
         [z] { UEBERWACHUNGEN.GruenDef[0][z - 1][0] = 0; },
         QStringLiteral("Überwachung, Programm 1, Gruppe %1: Grün definiert Lampe 1 ja / nein").arg(z)},
        {"the switch-on program's amber",
         [z] { EP_P[0].GelbB[z - 1] = 2; },
         QStringLiteral("Einschaltprogramm, Programm 1, Gruppe %1: Gelb bis 3 / 2").arg(z)},
        {"a transition program's assignment",
         [] {
             ZuordnungUebergangsProgData zu;
             dataSetHost()->database()->LoadData(&zu);
             zu[0].Nach = 3;
             dataSetHost()->database()->SaveData(&zu);
         },
         QStringLiteral("Erweiterungsdaten, Zuordnung Übergangsprogramme, Eintrag 1: nach Programm 2 / 3")},
        {"a transition program's red",
         [z] {
             UebergangsprogrammeData u;
             dataSetHost()->database()->LoadData(&u);
             u[0].RotB[z - 1] = 4;
             dataSetHost()->database()->SaveData(&u);
         },
         QStringLiteral("Erweiterungsdaten, Übergangsprogramm 1, Gruppe %1: Rot bis 5 / 4").arg(z)},
        {"a stop point of the early end of extension", [] { DVB[0].Haltepunkt[0] = 21; },
         QStringLiteral("Dehnung vorzeitig beenden, Programm 1: Haltepunkt 1 20 / 21")},
        {"the all-red switching's jump", [] { ALLVOR[0].SprungInSek = 16; },
         QStringLiteral("Allrot- und Vorrangschaltung, Programm 1: Sprung in Sekunde 15 / 16")},
        {"the deletion of a detector's demand",
         [] { ANF_LOE[1][0] = 0; },
         QStringLiteral("Programm 1, Melder 2: Anforderung löschen ja / nein")},
        {"a day plan's switching time",
         [] { SCH_ERW.Startzeit[0][0] = 420; },
         QStringLiteral("Tagespläne, Tagesplan 1: Startzeit 1 360 / 420")},
        {"a week day's plan",
         [] { SCH_ERW.WoPlan[6] = 1; },
         QStringLiteral("Wochenautomatik: Wochentag 7 2 / 1")},
    };
}

} // namespace

#define KV_RUNDREISE(Suite, typ, mehr)                                                                              \
    class Suite : public VergleichRundreise {};                                                                    \
    TEST_F(Suite, AFaithfulReadBackComparesEqualAndEachChangeIsNamedOnce)                                        \
    {                                                                                                              \
        const Typ t = typ;                                                                                         \
        pruefe(t, mehr(t));                                                                                        \
    }

namespace {
// The parts the KSL 3900 and the VTR family carry beside the common ones: the detectors'
// stored demands and the switch-on and switch-off programs in steps.
std::vector<Aenderung> schrittform(const Typ& t)
{
    const int z = t.gruppen;
    return {
        {"a detector's stored demand",
         [] { MEL_VOR[0][0] = 0; },
         QStringLiteral("Programm 1, Melder 1: Meldervorspeicherung ja / nein")},
        {"the switch-on program's amber",
         [z] { EP_S[0][0].gelban[z - 1] = 0; },
         QStringLiteral("Einschaltprogramm, Programm 1, Schritt 1, Gruppe %1: Gelb an ja / nein").arg(z)},
        {"the switch-off program's duration",
         [] { AP1_S[0][0].dauer = 6; },
         QStringLiteral("Ausschaltprogramm, Programm 1, Schritt 1: Dauer 4 / 6")},
    };
}
} // namespace

KV_RUNDREISE(RundreiseKSL12Master, (Typ{"KSL 12 Master", ATypKSL12Master, 15, 8, 6, true}), kslFamilie)
KV_RUNDREISE(RundreiseKSL12MasterSlave, (Typ{"KSL 12 Master Slave", ATypKSL12MasterSlave, 15, 12, 6, true}),
             kslFamilie)
KV_RUNDREISE(RundreiseKSL24, (Typ{"KSL 24", ATypKSL24, 15, 24, 6, true}), kslFamilie)
KV_RUNDREISE(RundreiseKSL48, (Typ{"KSL 48", ATypKSL48, 15, 24, 6, true}), kslFamilie)
KV_RUNDREISE(RundreiseKSL3900, (Typ{"KSL 3900", ATypKSL3900, 0, 24, 6, false}), schrittform)
KV_RUNDREISE(RundreiseVTRKabel, (Typ{"VTR Kabel", ATypVTRKabel, 0, 12, 4, false}), schrittform)
KV_RUNDREISE(RundreiseVTR88M, (Typ{"VTR 88 M", ATypVTR88M, 0, 12, 4, false}), schrittform)
