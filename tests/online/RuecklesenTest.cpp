// A planned data set sent to a controller and read back through the transfer dialog, the main
// window's own pump and a controller on a pseudo-terminal that keeps what it was sent and
// gives it back on a read: the two files compare equal, and a read-back changed in a few items
// names exactly those. For the KSL 24, the KSL 48 and a VTR controller.

#include "StoringFixture.h"

#include <gtest/gtest.h>

namespace {

using kvtest::Typ;

class RuecklesenTest : public kvtest::StoringTransferTest {};

} // namespace

TEST_F(RuecklesenTest, AFaithfulReadBackComparesEqualAndAChangedOneNamesExactlyItsChanges)
{
    const Typ typen[] = {
        {"KSL 24 7.5x, names", ATypKSL24, 15, 4, 2, true},
        {"KSL 24 7.5x, no names", ATypKSL24, 15, 4, 2, false},
        {"KSL 48, names", ATypKSL48, 15, 24, 6, true},
        {"KSL 48, no names", ATypKSL48, 15, 24, 6, false},
        {"VTR", ATypVTRKabel, 0, 12, 4, false},
    };
    for (const Typ& t : typen) {
        SCOPED_TRACE(t.name);
        plane(t);
        planen(t);
        const QString geplant = speichere(QStringLiteral("geplant.kvd"));
        uebertrage(true);
        ASSERT_GT(controller->taken(), 100) << "the controller holds the set";

        neu();
        uebertrage(false);
        EXPECT_EQ(controller->returned(), DSZahl(false)) << "the controller gave back every record";
        const QString gelesen = speichere(QStringLiteral("gelesen.kvd"));
        const QString bild = QStringLiteral("Vergleich-Ruecklesen-%1").arg(QString::number(&t - typen));
        EXPECT_EQ(vergleiche(geplant, gelesen, bild).toStdString(), LoadStr(11805).toStdString());

        SigGrpStamm[1].MinGr = 9;
        ZWI[0][1][0] = 6;
        namen({{2, QStringLiteral("Abend")}});
        const QString geaendert = speichere(QStringLiteral("geaendert.kvd"));
        const QString alt = t.namen ? QStringLiteral("\"Nacht\"") : QStringLiteral("\"\"");
        QStringList zeilen{QStringLiteral("Gruppe 2: Mindestgrünzeit 6 / 9"),
                           QStringLiteral("Programm 1, Gruppe 1 → Gruppe 2: Zwischenzeit 5 / 6")};
        // A VTR holds no parameter lists: their names are the planner's, and a read-back has none.
        if (t.atyp != ATypVTRKabel)
            zeilen << QStringLiteral("Erweiterungsdaten: Bezeichnung der Parameterliste 3 ") + alt
                          + QStringLiteral(" / \"Abend\"");
        EXPECT_EQ(vergleiche(geplant, geaendert, bild + QStringLiteral("-geaendert")).toStdString(),
                  (LoadStr(11806) + QStringLiteral("\n\nAnzahl der Unterschiede: %1\n").arg(zeilen.size())
                   + zeilen.join(u'\n'))
                      .toStdString());
    }
}

// A VTR set as a planner leaves it: six groups, four for vehicles and two for pedestrians,
// the intergreens computed from the calculation's inputs. The controller holds neither the
// group kinds nor what the calculation was given.
TEST_F(RuecklesenTest, AVtrSetWithGroupKindsAndACalculationReadsBackEqual)
{
    const Typ t{"VTR 8000/8800 Kabel", ATypVTRKabel, 0, 6, 4, false};
    plane(t);
    planen(t);
    for (int g = 0; g < 6; ++g) {
        SigGrpStamm[g].KFBP = g >= 4 ? 1 : 0;
        SigGrpStamm[g].RG = g >= 4 ? 0 : 1;
        SigGrpStamm[g].Ge = g >= 4 ? 0 : 3;
    }
    AD.ZwiBer = 1;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
            if (i == j)
                continue;
            Wegstrecken.UWeg[i][j] = 10.0f + float(i);
            Wegstrecken.EWeg[i][j] = 5.0f + float(j);
            Wegstrecken.ZwZeit[i][j] = 7;
            ZWI[0][j][i] = 7;
        }
    Wegstrecken.ZwZeitM[0][1] = 1;
    const QString geplant = speichere(QStringLiteral("geplant.kvd"));
    EXPECT_EQ(DSZahl(true), 160);
    EXPECT_EQ(DSZahl(false), 108);
    uebertrage(true);
    neu();
    uebertrage(false);
    const QString gelesen = speichere(QStringLiteral("gelesen.kvd"));
    EXPECT_EQ(vergleiche(geplant, gelesen).toStdString(), LoadStr(11805).toStdString());
}
