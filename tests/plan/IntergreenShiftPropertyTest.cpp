// Where a program's cycle starts is a matter of drawing: moving every time of a program by
// the same k seconds, modulo the cycle, changes no intergreen, no overlap and no verdict.
// Generated programs are measured at every shift and against a count over the seconds of
// the cycle that knows nothing of the test's walk.

#include "model/GeneralData.h"
#include "model/GroupMatrices.h"
#include "model/RecordImage.h"
#include "model/SignalPrograms.h"
#include "plan/IntergreenTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <vector>

namespace {

struct Intervall {
    int von = 0;
    int bis = 0;
};

// The seconds an interval covers: start up to but not including end, through the cycle
// end when the end lies before the start, none when both are equal.
std::vector<bool> sekunden(const Intervall& i, int C)
{
    std::vector<bool> an(size_t(C), false);
    for (int t = 0; t < C; ++t) {
        if (i.von < i.bis)
            an[size_t(t)] = i.von <= t && t < i.bis;
        else if (i.von > i.bis)
            an[size_t(t)] = t >= i.von || t < i.bis;
    }
    return an;
}

struct Programm {
    int C = 60;
    int n = 4;
    int sync1 = 0, sync2 = 0;
    Intervall gruen[32][2];
    int32_t zwi[32][32] = {};
    int32_t grv[32][32] = {};
};

// Every time of p moved on by k seconds of its cycle; a sync delay stays one of 1 .. C.
Programm verschoben(const Programm& p, int k)
{
    Programm q = p;
    if (k == 0)
        return q;
    for (int g = 0; g < p.n; ++g) {
        for (Intervall& i : q.gruen[g]) {
            i.von = (i.von + k) % p.C;
            i.bis = (i.bis + k) % p.C;
        }
    }
    for (int* s : {&q.sync1, &q.sync2}) {
        if (*s > 0)
            *s = (*s + k - 1) % p.C + 1;
    }
    return q;
}

Programm erzeugt(std::mt19937& zufall, int fall)
{
    const auto zahl = [&zufall](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(zufall); };
    Programm p;
    p.C = zahl(30, 200);
    p.n = zahl(3, 6);
    for (int g = 0; g < p.n; ++g) {
        const int gruene = zahl(0, 9) == 0 ? 0 : zahl(1, 2);
        for (int j = 0; j < gruene; ++j) {
            Intervall& i = p.gruen[g][j];
            const int art = zahl(0, 9);
            if (art == 0) {
                // Red all cycle, as the red tool leaves it, or an empty slot elsewhere.
                i.von = i.bis = j == 0 ? 1 : zahl(1, p.C - 1);
                continue;
            }
            const int laenge = zahl(1, p.C / 3);
            if (art == 1) {
                i = {p.C - laenge, p.C}; // ends at the cycle time
            } else if (art == 2) {
                i = {0, laenge}; // starts at 0
            } else {
                i.von = zahl(0, p.C - 1);
                i.bis = i.von + laenge;
                if (i.bis > p.C)
                    i.bis -= p.C;
            }
        }
    }
    // The first cases are the plan that passed a 0 s gap at the cycle end.
    if (fall < 3) {
        p.gruen[0][0] = {p.C / 2, p.C};
        p.gruen[1][0] = {0, p.C / 2 - fall};
    }
    for (int a = 0; a < p.n; ++a) {
        for (int b = 0; b < p.n; ++b) {
            if (a == b)
                continue;
            const int art = zahl(0, 5);
            p.zwi[a][b] = art == 0 ? 0 : art == 1 ? ZwiNullSekunden : zahl(1, 6);
            p.grv[a][b] = zahl(0, 3) == 0 ? 1 : 0;
        }
    }
    if (fall < 3) {
        p.zwi[1][0] = p.zwi[0][1] = 1;
    }
    p.sync1 = zahl(0, 2) == 0 ? zahl(1, p.C) : 0;
    p.sync2 = zahl(0, 4) == 0 ? zahl(1, p.C) : 0;
    return p;
}

void eintragen(const Programm& p)
{
    RecordImage::zero(PD[0]);
    RecordImage::zero(ZWI);
    RecordImage::zero(GRV);
    PD_TYP& P = PD[0];
    P.umlaufzeit = p.C;
    P.syncv1 = p.sync1;
    P.syncv2 = p.sync2;
    for (int g = 0; g < p.n; ++g) {
        P.gruenvon1[g] = p.gruen[g][0].von;
        P.gruenbis1[g] = p.gruen[g][0].bis;
        P.gruenvon2[g] = p.gruen[g][1].von;
        P.gruenbis2[g] = p.gruen[g][1].bis;
        for (int h = 0; h < p.n; ++h) {
            ZWI[0][g][h] = p.zwi[g][h];
            GRV[0][g][h] = p.grv[g][h];
        }
    }
    AD.phasenzahl = p.n;
}

struct Ergebnis {
    std::array<std::array<int32_t, 32>, 32> calc{};
    bool gut = false;
    QString texte[32];
};

// Counted over the seconds: from the second after the clearing green, every second that is
// no sync delay, up to the first second of the entering green.
Ergebnis gezaehlt(const Programm& p)
{
    Ergebnis e;
    for (auto& zeile : e.calc)
        zeile.fill(TIntergreenTest::KeineZwischenzeit);
    const int C = p.C;
    const auto sync = [&p, C](int t) { return (p.sync1 > 0 && t == p.sync1 % C) || (p.sync2 > 0 && t == p.sync2 % C); };
    std::vector<bool> an[32][2];
    for (int g = 0; g < p.n; ++g)
        for (int j = 0; j < 2; ++j)
            an[g][j] = sekunden(p.gruen[g][j], C);
    const auto leer = [](const std::vector<bool>& v) { return std::find(v.begin(), v.end(), true) == v.end(); };
    e.gut = true;
    for (int c = 0; c < p.n; ++c) {
        for (int x = 0; x < p.n; ++x) {
            if (c == x)
                continue;
            for (int i = 0; i < 2; ++i) {
                if (leer(an[c][i]))
                    continue;
                for (int j = 0; j < 2; ++j) {
                    if (leer(an[x][j]))
                        continue;
                    int t = p.gruen[c][i].bis % C;
                    int zeit = 0;
                    while (!an[x][j][size_t(t)]) {
                        zeit += sync(t) ? 0 : 1;
                        t = (t + 1) % C;
                    }
                    e.calc[size_t(x)][size_t(c)] = std::min(e.calc[size_t(x)][size_t(c)], zeit);
                }
            }
            if (e.calc[size_t(x)][size_t(c)] < GetZwiZeit(p.zwi[x][c]))
                e.gut = false;
        }
    }
    for (int a = 0; a < p.n; ++a) {
        for (int b = a + 1; b < p.n; ++b) {
            const bool feindlich =
                p.zwi[a][b] != 0 || p.zwi[b][a] != 0 || p.grv[a][b] != 0 || p.grv[b][a] != 0;
            if (!feindlich)
                continue;
            for (int t = 0; t < C; ++t) {
                if ((an[a][0][size_t(t)] || an[a][1][size_t(t)]) && (an[b][0][size_t(t)] || an[b][1][size_t(t)])) {
                    e.calc[size_t(b)][size_t(a)] = TIntergreenTest::Ueberlappung;
                    e.gut = false;
                }
            }
        }
    }
    return e;
}

Ergebnis gemessen(TIntergreenTest& test, const Programm& p)
{
    eintragen(p);
    Ergebnis e;
    e.gut = test.TestZwischenZeiten(&PD[0], 0);
    for (int x = 0; x < 32; ++x)
        for (int c = 0; c < 32; ++c)
            e.calc[size_t(x)][size_t(c)] = test.CALC_ZWI[x][c];
    test.ZeigeZwischenZeiten(0);
    for (int c = 0; c < 32; ++c)
        e.texte[c] = test.ZwZeitenAktuell[c];
    return e;
}

class IntergreenShiftProperty : public testing::Test {
protected:
    void SetUp() override
    {
        gruppen = AD.phasenzahl;
        eineMaske = AGD.EineZwMaske;
        AGD.EineZwMaske = 0;
    }
    void TearDown() override
    {
        AD.phasenzahl = gruppen;
        AGD.EineZwMaske = eineMaske;
        RecordImage::zero(PD[0]);
        RecordImage::zero(ZWI);
        RecordImage::zero(GRV);
    }
    int32_t gruppen = 0, eineMaske = 0;
};

} // namespace

TEST_F(IntergreenShiftProperty, IntergreensOverlapsAndVerdictDoNotDependOnWhereTheCycleStarts)
{
    std::mt19937 zufall(20261217);
    auto test = std::make_unique<TIntergreenTest>();
    for (int fall = 0; fall < 40; ++fall) {
        const Programm p = erzeugt(zufall, fall);
        SCOPED_TRACE(testing::Message() << "case " << fall << ", cycle " << p.C << ", " << p.n << " groups");
        const Ergebnis soll = gezaehlt(p);
        const Ergebnis null = gemessen(*test, p);
        ASSERT_EQ(null.calc, soll.calc) << "measured as the seconds count";
        ASSERT_EQ(null.gut, soll.gut);
        for (int k = 1; k < p.C; ++k) {
            const Ergebnis e = gemessen(*test, verschoben(p, k));
            ASSERT_EQ(e.calc, null.calc) << "shifted by " << k;
            ASSERT_EQ(e.gut, null.gut) << "shifted by " << k;
            for (int c = 0; c < p.n; ++c)
                ASSERT_EQ(e.texte[c], null.texte[c]) << "row " << c + 1 << ", shifted by " << k;
        }
    }
}
