/*
 * Works out which light a signal group shows in a given second of the cycle, and tests whether the
 * intervals of one group collide. Licht answers for a single second straight from the program and
 * the master data, while GruppenLicht prepares the same intervals and frames once for a group so
 * that many seconds can be asked for, which means a rule changed in one has to be changed in the
 * other. Licht_T reworks the answer of Licht for tactile groups. The overlap tests share the
 * presence checks and the red-amber and amber times with the light calculation. Group indexes are
 * 0-based and unchecked, except in the two tests that take g1.
 */
#include "plan/Licht.h"

#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/SignalPrograms.h"
#include "plan/PlanIntervals.h"
#include "plan/PlanValidation.h"

#include <algorithm>
#include <cstdint>

namespace {

// Red-amber and amber seconds of the colour sequences a dark green can be framed with.
struct Farbfolge {
    int rotGelb;
    int gelb;
};

// The position in the table is the code, so the order must stay. Code 103 loses its marker,
// becomes 3 and gives no red-amber and 3 s of amber.
constexpr Farbfolge FarbfolgeZeiten[] = {
    {0, 0}, {0, 5}, {0, 4}, {0, 3}, {1, 3}, {1, 4}, {1, 5},
    {2, 3}, {2, 4}, {2, 5}, {3, 3}, {3, 4}, {3, 5},
};
constexpr int FarbfolgeAnzahl = int(sizeof FarbfolgeZeiten / sizeof FarbfolgeZeiten[0]);

// The colour sequence of group g, or null when its code has none and the master-data times
// apply. Codes of 100 and above carry the "dark / catch signal" marker.
const Farbfolge* farbfolgeVon(int g)
{
    int code = SigGrpStamm[g].Farbfolge;
    if (code >= 100)
        code -= 100;
    // Code 0 is a real sequence without transitions, not a missing one; 13 and above give null.
    if (code < 0 || code >= FarbfolgeAnzahl)
        return nullptr;
    return &FarbfolgeZeiten[code];
}

// Times from a file can be anything; their sums are taken in 64 bits so none overflows.
bool present(int von, int bis)
{
    // (0, 0) means no interval at all, whereas (1, 1) is present but empty, which the light
    // calculation turns into red all cycle.
    return int64_t(von) + bis != 0;
}

bool testOn(int64_t von, int64_t bis, int64_t t)
{
    if (von == bis)
        return false;
    if (von < bis)
        return von <= t && t < bis;
    // The interval runs through the cycle end: from 80 to 10 it holds 85 and 5 but not 50. The end
    // second is outside in both forms.
    return t >= von || t < bis;
}

// Red-amber before and amber after one present green interval, with the red of an empty one.
// Answers 0 where the green's frame does not reach t.
int rahmen(const PD_TYP* P, int g, int t, int von, int bis, bool dark)
{
    const int64_t C = P->umlaufzeit;
    // With a cycle of 90, an end at 88 and 3 s of amber, the sum 91 becomes 1 and the amber covers
    // 88, 89 and 0. An end exactly at the cycle time stays, as the interval then needs no wrap.
    int64_t gelbEnde = int64_t(bis) + HolStammGe(g, dark);
    if (gelbEnde > C)
        gelbEnde -= C;
    // The same towards the cycle start: a green from 1 with 2 s of red-amber starts its frame at
    // 89.
    int64_t rotGelbStart = int64_t(von) - HolStammRG(g, dark);
    if (rotGelbStart < 0)
        rotGelbStart += C;
    int A = 0;
    if (testOn(rotGelbStart, von, t))
        A = LichtRotGelb;
    if (testOn(bis, gelbEnde, t))
        A = LichtGelb; // amber wins where the frames of two greens overlap
    // Comes last so that it replaces a frame computed around equal ends; the answer is red for
    // every t.
    if (von == bis)
        A = LichtRot;
    return A;
}

} // namespace

bool TestOn(int von, int bis, int t)
{
    return testOn(von, bis, t);
}

bool Gr1Da(const PD_TYP* P, int g) { return present(P->gruenvon1[g], P->gruenbis1[g]); }
bool Gr2Da(const PD_TYP* P, int g) { return present(P->gruenvon2[g], P->gruenbis2[g]); }
bool GeDau1Da(const PD_TYP* P, int g) { return present(P->gelbdauerv1[g], P->gelbdauerb1[g]); }
bool GeDau2Da(const PD_TYP* P, int g) { return present(P->gelbdauerv2[g], P->gelbdauerb2[g]); }
bool GeBli1Da(const PD_TYP* P, int g) { return present(P->gelbblinkv1[g], P->gelbblinkb1[g]); }
bool GeBli2Da(const PD_TYP* P, int g) { return present(P->gelbblinkv2[g], P->gelbblinkb2[g]); }

// A dark flag counts only together with a present green, so one set on a (0, 0) interval has no
// effect here.
bool Dunkel1Da(const PD_TYP* P, int g) { return Gr1Da(P, g) && P->Gr1Dunkel[g] != 0; }
bool Dunkel2Da(const PD_TYP* P, int g) { return Gr2Da(P, g) && P->Gr2Dunkel[g] != 0; }
bool Dunkel12Da(const PD_TYP* P, int g) { return Dunkel1Da(P, g) || Dunkel2Da(P, g); }

// The colour sequence replaces the master-data amber only for a dark green whose code has an
// entry; otherwise the group's own time applies.
int HolStammGe(int g, bool dark)
{
    const Farbfolge* folge = dark ? farbfolgeVon(g) : nullptr;
    return folge ? folge->gelb : SigGrpStamm[g].Ge;
}

int HolStammRG(int g, bool dark)
{
    const Farbfolge* folge = dark ? farbfolgeVon(g) : nullptr;
    return folge ? folge->rotGelb : SigGrpStamm[g].RG;
}

// The order decides the result: greens first, then their frames, then red for the remaining
// seconds, and last the steady and blinking amber laid over it. A group without any interval gives
// 0.
int Licht(const PD_TYP* P, int g, int t)
{
    const bool dunkel1 = P->Gr1Dunkel[g] != 0;
    const bool dunkel2 = P->Gr2Dunkel[g] != 0;
    int A = 0;
    if (TestOn(P->gruenvon1[g], P->gruenbis1[g], t))
        A |= dunkel1 ? LichtDunkel : LichtGruen;
    if (TestOn(P->gruenvon2[g], P->gruenbis2[g], t))
        A |= dunkel2 ? LichtDunkel : LichtGruen;

    // Green 2's frame is looked at only when green 1's gave nothing, so an empty green 1
    // (red all cycle) hides it.
    if (A == 0 && Gr1Da(P, g))
        A = rahmen(P, g, t, P->gruenvon1[g], P->gruenbis1[g], dunkel1);
    if (A == 0 && Gr2Da(P, g))
        A = rahmen(P, g, t, P->gruenvon2[g], P->gruenbis2[g], dunkel2);
    // Returning here keeps the separate amber intervals from being mixed into a transition.
    if (A == LichtGelb || A == LichtRotGelb)
        return A;

    // A green arrow is dark wherever another group would be red.
    const bool gruenpfeil = SigGrpStamm[g].KFBP == VorstammGruenpfeil;
    // Only a group with a green entry is filled with red; one that has just amber intervals stays
    // at 0 between them.
    if (A == 0 && (Gr1Da(P, g) || Gr2Da(P, g)))
        A = gruenpfeil ? LichtDunkel : LichtRot;
    // Still needed after the line above, because an empty green brings its red from rahmen.
    if (A == LichtRot && gruenpfeil)
        A = LichtDunkel;

    // Amber replaces dark but is added to any other light. Where steady and blinking amber meet on
    // a dark second, the dark is already gone and the blinking is added to the steady amber.
    if (TestOn(P->gelbdauerv1[g], P->gelbdauerb1[g], t) || TestOn(P->gelbdauerv2[g], P->gelbdauerb2[g], t))
        A = A == LichtDunkel ? LichtGelbDauer : A | LichtGelbDauer;
    if (TestOn(P->gelbblinkv1[g], P->gelbblinkb1[g], t) || TestOn(P->gelbblinkv2[g], P->gelbblinkb2[g], t))
        return A == LichtDunkel ? LichtGelbBlink : A | LichtGelbBlink;
    return A;
}

// A wrapping interval is kept as its complement: 80 to 10 is stored as start 10, length 70 and
// aussen set, meaning the seconds outside that run. Equal ends leave the members at their
// defaults.
GruppenLicht::Intervall::Intervall(int64_t von, int64_t bis)
{
    if (von < bis) {
        start = von;
        laenge = uint64_t(bis - von);
    } else if (von > bis) {
        start = bis;
        laenge = uint64_t(von - bis);
        aussen = true;
    }
}

// The values are worked out at construction, so a later change to the program's intervals or the
// group's master data needs a new object.
GruppenLicht::GruppenLicht(const PD_TYP* P, int g)
{
    const int64_t C = P->umlaufzeit;
    const int32_t von[2] = {P->gruenvon1[g], P->gruenvon2[g]};
    const int32_t bis[2] = {P->gruenbis1[g], P->gruenbis2[g]};
    const bool dunkel[2] = {P->Gr1Dunkel[g] != 0, P->Gr2Dunkel[g] != 0};
    for (int i = 0; i < 2; ++i) {
        Gruen& G = m_gruen[i];
        G.gruen = {von[i], bis[i]};
        G.da = present(von[i], bis[i]);
        G.dunkel = dunkel[i];
        // Kept apart from da, since (1, 1) is both present and empty and has to give red.
        G.leer = von[i] == bis[i];
        // As rahmen above.
        int64_t gelbEnde = int64_t(bis[i]) + HolStammGe(g, dunkel[i]);
        if (gelbEnde > C)
            gelbEnde -= C;
        int64_t rotGelbStart = int64_t(von[i]) - HolStammRG(g, dunkel[i]);
        if (rotGelbStart < 0)
            rotGelbStart += C;
        G.rotGelb = {rotGelbStart, von[i]};
        G.gelb = {bis[i], gelbEnde};
    }
    m_gruenpfeil = SigGrpStamm[g].KFBP == VorstammGruenpfeil;
    m_gelbDauer[0] = {P->gelbdauerv1[g], P->gelbdauerb1[g]};
    m_gelbDauer[1] = {P->gelbdauerv2[g], P->gelbdauerb2[g]};
    m_gelbBlink[0] = {P->gelbblinkv1[g], P->gelbblinkb1[g]};
    m_gelbBlink[1] = {P->gelbblinkv2[g], P->gelbblinkb2[g]};
}

// The caller provides room for n bytes; entry t is the light of second t, counted from 0.
void GruppenLicht::reihe(int n, uint8_t* lichter) const
{
    for (int t = 0; t < n; ++t)
        lichter[t] = uint8_t((*this)(t));
}

int Licht_T(const PD_TYP* P, int g, int t)
{
    int F = Licht(P, g, t);
    if (SigGrpStamm[g].KFBP != KFBPTaktil)
        return F;
    // Steady amber is taken off red and green before the checks below, so these seconds count as
    // plain red or green.
    if (F == (LichtRot | LichtGelbDauer))
        F = LichtRot;
    else if (F == (LichtGruen | LichtGelbDauer))
        F = LichtGruen;
    // Without a steady amber interval the group keeps its ordinary lights, transitions included.
    if (!GeDau1Da(P, g) && !GeDau2Da(P, g))
        return F;
    if (F == LichtGelb || F == LichtRotGelb)
        return LichtRot;
    // Whatever is neither red nor green by now, such as steady amber alone, counts as no light.
    return F == LichtRot || F == LichtGruen ? F : LichtKeins;
}

bool IrgendwasDa(const PD_TYP* P, int g)
{
    return Gr1Da(P, g) || Gr2Da(P, g) || GeDau1Da(P, g) || GeDau2Da(P, g) || GeBli1Da(P, g) || GeBli2Da(P, g);
}

bool GrpDatenDa(const PD_TYP* P)
{
    const int n = aktiveGruppen();
    for (int g = 0; g < n; ++g) {
        if (IrgendwasDa(P, g))
            return true;
    }
    return false;
}

// The two flags choose which kinds of amber are compared with the dark greens. An empty interval
// holds no second and so never collides.
bool TestDunkelGelbUeberlapp(const PD_TYP* P, int g, bool gelbDauer, bool gelbBlinken)
{
    struct Interval {
        int von;
        int bis;
    };
    Interval dark[2];
    int darkCount = 0;
    if (Dunkel1Da(P, g))
        dark[darkCount++] = {P->gruenvon1[g], P->gruenbis1[g]};
    if (Dunkel2Da(P, g))
        dark[darkCount++] = {P->gruenvon2[g], P->gruenbis2[g]};
    Interval amber[4];
    int amberCount = 0;
    if (gelbDauer && GeDau1Da(P, g))
        amber[amberCount++] = {P->gelbdauerv1[g], P->gelbdauerb1[g]};
    if (gelbDauer && GeDau2Da(P, g))
        amber[amberCount++] = {P->gelbdauerv2[g], P->gelbdauerb2[g]};
    if (gelbBlinken && GeBli1Da(P, g))
        amber[amberCount++] = {P->gelbblinkv1[g], P->gelbblinkb1[g]};
    if (gelbBlinken && GeBli2Da(P, g))
        amber[amberCount++] = {P->gelbblinkv2[g], P->gelbblinkb2[g]};
    // Intervals run through the cycle end, so the seconds are compared one by one.
    const int umlauf = UmlaufzeitBegrenzt(*P);
    for (int t = 0; t < umlauf; ++t) {
        for (int d = 0; d < darkCount; ++d) {
            if (!TestOn(dark[d].von, dark[d].bis, t))
                continue;
            for (int a = 0; a < amberCount; ++a) {
                if (TestOn(amber[a].von, amber[a].bis, t))
                    return true;
            }
        }
    }
    return false;
}

bool GruenZonenUeberlapp(const PD_TYP* P, int g)
{
    if (!Gr1Da(P, g) || !Gr2Da(P, g))
        return false;
    const bool d1 = P->Gr1Dunkel[g] != 0;
    const bool d2 = P->Gr2Dunkel[g] != 0;
    // Two greens of the same kind get an extra second after their amber. A green from 10 to 20
    // with 1 s of red-amber and 3 s of amber takes 9 to 24, or 9 to 23 when just one of the two is
    // dark. Both ends get it, as either green may come first.
    const int gap = d1 == d2 ? 1 : 0;
    return Ueberlapp(TestUmlauf(P, P->gruenvon1[g] - HolStammRG(g, d1)),
                     TestUmlauf(P, P->gruenbis1[g] + HolStammGe(g, d1) + gap),
                     TestUmlauf(P, P->gruenvon2[g] - HolStammRG(g, d2)),
                     TestUmlauf(P, P->gruenbis2[g] + HolStammGe(g, d2) + gap));
}

// The cycle less both transitions and one more second: 90 with 3 s of amber and 1 s of red-amber
// leaves 85. In a very short cycle the result can be negative.
int LaengsterGruen(const PD_TYP* P, int g)
{
    const bool d1 = P->Gr1Dunkel[g] != 0;
    // A cycle made in memory (a default from the settings) has no load bound to keep it
    // away from the ends of int.
    const int64_t L = int64_t(P->umlaufzeit) - HolStammGe(g, d1) - HolStammRG(g, d1) - 1;
    return int(std::clamp<int64_t>(L, INT32_MIN, INT32_MAX));
}

bool GetrenntUeberlapp(const PD_TYP* P, int v1, int b1, int v2, int b2)
{
    if (int64_t(v1) + b1 == 0 || int64_t(v2) + b2 == 0)
        return false;
    return Ueberlapp(TestUmlauf(P, v1), TestUmlauf(P, b1 + 1), TestUmlauf(P, v2), TestUmlauf(P, b2) + 1);
}

// Takes the group number 1-based; a number outside 1 to 32 reports no overlap.
bool TestGruenUeberlapp(const PD_TYP* P, int g1)
{
    const int g = g1 - 1;
    if (g < 0 || g >= 32)
        return false;
    if (GruenZonenUeberlapp(P, g))
        return true;
    const int L = LaengsterGruen(P, g);
    for (int d : {Gett(P->gruenvon1[g], P->gruenbis1[g], P), Gett(P->gruenvon2[g], P->gruenbis2[g], P)}) {
        // A length equal to the whole cycle is let through although it exceeds the limit.
        if (d > 0 && d > L && d != P->umlaufzeit)
            return true;
    }
    return false;
}

// Also 1-based. Unlike TestGruenUeberlapp it does not check the longest green, but adds the amber
// pairs and amber during dark.
bool TestAlleUeberlapp(const PD_TYP* P, int g1)
{
    const int g = g1 - 1;
    if (g < 0 || g >= 32)
        return false;
    return GruenZonenUeberlapp(P, g)
        || GetrenntUeberlapp(P, P->gelbdauerv1[g], P->gelbdauerb1[g], P->gelbdauerv2[g], P->gelbdauerb2[g])
        || GetrenntUeberlapp(P, P->gelbblinkv1[g], P->gelbblinkb1[g], P->gelbblinkv2[g], P->gelbblinkb2[g])
        || TestDunkelGelbUeberlapp(P, g);
}
