#include "coordination/AutoUmlaufRechnung.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace AR = AutoUmlaufRechnung;

namespace {

// Saturation flows 1500, intergreens 4 s and 5 s (Tz 9), minimum greens 5 s.
struct Reihe {
    const char* name;
    int q1;
    int q2;
    double C;
    bool imBereich;
    int gewaehlt;
    int gr1;
    int gr2;
};

const Reihe kTabelle[] = {
    {"unequal", 600, 400, 47.1, true, 47, 23, 15},
    {"equal volumes give an even cycle and group 1 leads", 500, 500, 47.1, true, 48, 20, 19},
    {"truncated not rounded and group 2 leads", 300, 800, 58.875, true, 58, 13, 36},
    {"saturated", 900, 700, 1000.0, false, 0, 0, 0},
};

TEST(AutoUmlaufRechnung, WorkedTable)
{
    for (const Reihe& r : kTabelle) {
        SCOPED_TRACE(r.name);
        const AR::Umlauf u = AR::UmlaufBerechnen(r.q1, r.q2, 1500, 1500, 9);
        EXPECT_NEAR(u.C, r.C, 1e-9);
        EXPECT_EQ(u.imBereich, r.imBereich);
        EXPECT_EQ(u.gewaehlt, r.gewaehlt);
        EXPECT_EQ(u.TUmR, r.imBereich ? float(r.C) : 0.0f);
        // Out of range the greens are set to 0 by the cycle step; the split of a chosen 0
        // is not run.
        if (!r.imBereich)
            continue;
        const AR::Gruen g = AR::GruenBerechnen(r.q1, r.q2, 1500, 1500, 1500, u.gewaehlt, 9, 5, 5);
        EXPECT_EQ(g.gr1, r.gr1);
        EXPECT_EQ(g.gr2, r.gr2);
    }
}

TEST(AutoUmlaufRechnung, RangeEndsAt998Inclusive)
{
    EXPECT_TRUE(AR::UmlaufImBereich(998.0));
    EXPECT_FALSE(AR::UmlaufImBereich(998.0000001));
    EXPECT_TRUE(AR::UmlaufImBereich(1.0));
    EXPECT_FALSE(AR::UmlaufImBereich(0.999));
    // Close to saturation: Y = 0.99 gives C = 15.7 / 0.01 = 1570, out of range; Y = 0.98
    // gives 785, in range, and keeps the odd cycle of unequal volumes.
    EXPECT_FALSE(AR::UmlaufBerechnen(750, 735, 1500, 1500, 9).imBereich);
    const AR::Umlauf u = AR::UmlaufBerechnen(750, 720, 1500, 1500, 9);
    EXPECT_TRUE(u.imBereich);
    EXPECT_EQ(u.gewaehlt, 784);
    // Equal volumes near the top: 981.25 gives the even 982.
    const AR::Umlauf gleich = AR::UmlaufBerechnen(738, 738, 1500, 1500, 9);
    EXPECT_TRUE(gleich.imBereich);
    EXPECT_EQ(gleich.gewaehlt, 982);
}

TEST(AutoUmlaufRechnung, GreensOfShortCyclesAndMinimumFloors)
{
    // A chosen cycle below Tz: the share is negative and both greens are 0.
    const AR::Gruen kurz = AR::GruenBerechnen(600, 400, 1500, 1500, 1500, 8, 9, 5, 5);
    EXPECT_EQ(kurz.gr1, 0);
    EXPECT_EQ(kurz.gr2, 0);
    // Both greens raised to 25 s although the cycle is 47 s: the split is not corrected.
    const AR::Gruen boden = AR::GruenBerechnen(600, 400, 1500, 1500, 1500, 47, 9, 25, 25);
    EXPECT_EQ(boden.gr1, 25);
    EXPECT_EQ(boden.gr2, 25);
    // The floor of the other group alone.
    const AR::Gruen anderer = AR::GruenBerechnen(600, 400, 1500, 1500, 1500, 47, 9, 5, 20);
    EXPECT_EQ(anderer.gr1, 23);
    EXPECT_EQ(anderer.gr2, 20);
    // The written order divides by qsi last: halving qsi doubles the leading green.
    const AR::Gruen qsi = AR::GruenBerechnen(600, 400, 1500, 1500, 3000, 47, 9, 1, 1);
    EXPECT_EQ(qsi.gr1, 11); // 22.8 / 2 = 11.4
    EXPECT_EQ(qsi.gr2, 47 - 9 - 11);
}

// The least cycle whose split, minimum greens raised, still fits into it.
TEST(AutoUmlaufRechnung, TheLeastCycleThatFits)
{
    struct Fall {
        const char* name;
        int qsi;
        int minGr1;
        int ab;
        int passend;
    } faelle[] = {
        {"raised minimum green: 10 + 33 + 11 make 54 at 51", 1500, 10, 51, 67},
        {"a cycle that fits is its own answer", 1500, 5, 51, 51},
        {"the leading green outgrows every cycle", 500, 10, 51, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(AR::KleinsterPassenderUmlauf(300, 800, 1500, 1800, f.qsi, 11, f.minGr1, 8, f.ab, 999), f.passend);
    }
    const AR::Gruen gruen = AR::GruenBerechnen(300, 800, 1500, 1800, 1500, 51, 11, 10, 8);
    EXPECT_EQ(AR::BenoetigterUmlauf(gruen, 11), 54);
    EXPECT_EQ(AR::BenoetigterUmlauf(AR::Gruen{}, 11), 0) << "no split";
}

TEST(AutoUmlaufRechnung, EmptyBeatsZeroAndZeroStops)
{
    EXPECT_TRUE(AR::Rechenbar({QStringLiteral("600"), QStringLiteral("1500")}));
    EXPECT_FALSE(AR::Rechenbar({QStringLiteral("0"), QStringLiteral("1500")}));
    EXPECT_FALSE(AR::Rechenbar({QStringLiteral("600"), QString()}));
    EXPECT_FALSE(AR::Rechenbar({QStringLiteral("6x0"), QStringLiteral("1500")}));
}

TEST(AutoUmlaufRechnung, FixedTextFollowsTheLocaleAndRoundsHalfAway)
{
    struct Fall {
        double wert;
        const char* c;
        const char* de;
    } faelle[] = {
        {47.1, "47.10", "47,10"},
        {58.875, "58.88", "58,88"}, // exactly representable: half goes up
        {-58.875, "-58.88", "-58,88"},
        {998.0, "998.00", "998,00"},
        {0.0, "0.00", "0,00"},
        {1234.5, "1234.50", "1234,50"}, // no group separator in a field
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.c);
        EXPECT_EQ(AR::FloatToStrF(f.wert, 6, 2, QLocale::c()), QString::fromLatin1(f.c));
        EXPECT_EQ(AR::FloatToStrF(f.wert, 6, 2, QLocale(QLocale::German, QLocale::Germany)), QString::fromLatin1(f.de));
    }
    // Precision 5 leaves two decimals up to 999.99 and rounds to whole tenths above.
    EXPECT_EQ(AR::FloatToStrF(1234.56, 5, 2, QLocale::c()), QStringLiteral("1234.60"));
}

} // namespace
