/*
 * Builds signal programs and shifts them along their cycle. TAutoUmlauf puts minimum greens one
 * after another at the first second that passes the tests, then cuts the cycle from its end.
 * TMinZwAlle measures the gap from the end of a source green to the next start of another group
 * and closes or widens it by moving that green or changing the cycle. Both write straight into the
 * program they are given and keep interim results in members, so order counts: GAnfQG and GEndeQG
 * must describe the source green beforehand, and LR_Schieben sets the distances that Links and
 * Rechts use.
 */
#include "plan/PlanAutomatik.h"

#include "model/ControllerTypes.h"
#include "model/IntergreenQueries.h"
#include "common/MessageHook.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/SignalPrograms.h"
#include "plan/IntergreenTest.h"
#include "plan/Licht.h"
#include "plan/PlanEdit.h"
#include "plan/PlanIntervals.h"
#include "plan/PlanPunkte.h"
#include "plan/PlanValidation.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int AutoKindKfz = 0;
constexpr int AutoKindFussgaenger = 1;

int autoKind(int g)
{
    return SigGrpStamm[g].KFBP;
}

// Auxiliary signals, alternating flashers, acknowledgement signals and auxiliary inputs
// cannot start an automatic cycle.
bool autoKeinStart(int kind)
{
    return kind == 5 || (kind >= 7 && kind <= 19);
}

// Besides those, no kind from 20 on is placed behind the start group.
bool autoNichtPlatziert(int kind)
{
    return kind == 5 || kind >= 7;
}

void autoFehler(int text)
{
    MessageHook::show(text, 1004, MbOk | MbIconError);
}

// The largest sum within one group, not the sum of two maxima: groups with 1 + 3 and 2 + 0 give 4,
// not 5.
int autoMaxGeRG()
{
    int m = 0;
    const int n = aktiveGruppen();
    for (int i = 0; i < n; ++i)
        m = std::max(m, SigGrpStamm[i].RG + SigGrpStamm[i].Ge);
    return m;
}

// Moves an interval pair by Z within the cycle when present.
void autoPaarVerschieben(PD_TYP* P, int32_t& von, int32_t& bis, int Z)
{
    // (0, 0) marks a missing interval; adding Z would make it a pair that counts as present.
    if (von == 0 && bis == 0)
        return;
    von = TestUmlauf(P, von + Z);
    bis = TestUmlauf(P, bis + Z);
}

// No sync point, continuation time, switch-on, switch-off or program-change point, sync
// output or sync delay: the tools that rebuild the plan would leave them behind.
bool autoProgrammPunkteLeer(const PD_TYP* P)
{
    if (P->anforderzeit1 || P->anforderzeit2 || P->weiterzeit1 || P->weiterzeit2 || P->ezp || P->azp
        || P->syncp1 || P->syncp2 || P->syncv1 || P->syncv2)
        return false;
    return std::none_of(std::begin(P->gsp), std::end(P->gsp), [](int32_t v) { return v != 0; });
}

// Clears the same fields autoProgrammPunkteLeer looks at, so the two lists have to be kept in
// step.
void autoProgrammPunkteLoeschen(PD_TYP* P)
{
    P->ezp = P->azp = 0;
    std::fill(std::begin(P->gsp), std::end(P->gsp), 0);
    P->anforderzeit1 = P->anforderzeit2 = P->weiterzeit1 = P->weiterzeit2 = 0;
    P->syncp1 = P->syncp2 = P->syncv1 = P->syncv2 = 0;
}

} // namespace

int CalcZInd(int p)
{
    return MatrixSlot(p);
}

// Red-amber passes here but amber and any permanent or flashing amber do not, so this is a
// different test from TestAllrot. Only second t itself is looked at.
bool TestARD(const PD_TYP* P, int t)
{
    const int n = aktiveGruppen();
    for (int g = 0; g < n; ++g) {
        const int l = Licht(P, g, t);
        if (l != LichtRot && l != LichtRotGelb && l != LichtDunkel && l != LichtKeins)
            return false;
    }
    return true;
}

void ClearPEDIT(PD_TYP* P)
{
    const int n = aktiveGruppen();
    for (int g = 1; g <= n; ++g)
        GruppeLoeschen(P, g);
    autoProgrammPunkteLoeschen(P);
}

// True means the cycle is refused and the user has been told, so callers must stop without
// changing the program.
bool CheckUmlaufzeitGr240Message(int neueUmlaufzeit)
{
    if (!M7P() && neueUmlaufzeit > 240) {
        autoFehler(4508);
        return true;
    }
    if (neueUmlaufzeit > UmlaufzeitMax) {
        autoFehler(4509);
        return true;
    }
    return false;
}

// Symmetric: an entry in either direction of either matrix is enough, so the order of a and b does
// not matter.
bool Feindlich(int z, int a, int b)
{
    return ZWI[z][a][b] != 0 || ZWI[z][b][a] != 0 || GRV[z][a][b] != 0 || GRV[z][b][a] != 0;
}

// ---- TAutoUmlauf ----

bool TAutoUmlauf::test1G(PD_TYP* P, int pWahl)
{
    ++Pruefungen;
    // The clock is optional; without it the tests are still counted but not timed.
    if (!Uhr)
        return Zwi.TestZwischenZeiten1G(P, pWahl);
    const double t = Uhr();
    const bool ok = Zwi.TestZwischenZeiten1G(P, pWahl);
    PruefSekunden += Uhr() - t;
    return ok;
}

// SetUmlaufzeit builds its starting cycle from these two values, so they must be current before it
// runs. CreateUmlauf fills them on its own.
void TAutoUmlauf::maximaEinlesen(int pWahl)
{
    MZ = GetMaxZwi(pWahl);
    MaxGeRG = autoMaxGeRG();
}

// Slides a green of minimum length, starting at second 1, to the right until GruppePasst accepts
// it. With MinGr 10 it begins as 1 to 11 and keeps that length. The cycle is opened to its maximum
// for the search, so the caller must set the real one afterwards. After 1000 steps the green stays
// where it is, and tryCount tells CheckUmlaufzeit about it.
void TAutoUmlauf::platzieren(PD_TYP* P, int pWahl, int g)
{
    P->umlaufzeit = UmlaufzeitMax;
    P->gruenvon1[g] = 1;
    P->gruenbis1[g] = SigGrpStamm[g].MinGr + 1;
    tryCount = 0;
    while (!GruppePasst(P, pWahl, g) && tryCount < 1000) {
        ++P->gruenvon1[g];
        ++P->gruenbis1[g];
        ++tryCount;
    }
}

// Empties the program and plans it anew around grp1 (1-based). False means the start group was
// refused before anything was changed. True also covers a cycle that came out too long, when the
// program is left empty with its old cycle.
bool TAutoUmlauf::CreateUmlauf(PD_TYP* P, int pWahl, int grp1)
{
    const int n = aktiveGruppen();
    const int s = grp1 - 1;
    if (s < 0 || s >= n)
        return false;
    const int z = CalcZInd(pWahl);
    MZ = GetMaxZwi(pWahl);
    MaxGeRG = 0;
    if (autoKeinStart(autoKind(s))) {
        autoFehler(4613);
        return false;
    }
    const int C0 = P->umlaufzeit;
    ClearPEDIT(P);
    for (int i = 0; i < n; ++i) {
        MaxGeRG = std::max(MaxGeRG, SigGrpStamm[i].RG + SigGrpStamm[i].Ge);
        // The first matrix index is the group that turns green, the second the one whose green
        // ends, so this is the time each group needs after the start group.
        ZwiList[i] = GetZwiZeit(ZWI[z][i][s]);
    }
    // Asking again for the same start group switches between two orders, by intergreen time and by
    // group number; a new start group begins with the intergreen order.
    CalcZwi = s == gam ? !CalcZwi : true;
    gam = s;

    P->gruenvon1[s] = 1;
    P->gruenbis1[s] = SigGrpStamm[s].MinGr + 1;
    GrGrBis = P->gruenbis1[s];
    // -1 marks a group as taken, so GetNextGrp cannot return the start group.
    ZwiList[s] = -1;
    tryCount = 0;
    int g = s;
    for (int k = 1; k < n; ++k) {
        g = CalcZwi ? GetNextGrp(s) : (g + 1) % n;
        // A skipped group stays without green. GetNextGrp has already marked it as taken, so the
        // next turn goes on to another one.
        if (g < 0 || autoNichtPlatziert(autoKind(g)))
            continue;
        platzieren(P, pWahl, g);
        GrGrBis = std::max(GrGrBis, int(P->gruenbis1[g]));
        P->umlaufzeit = GrGrBis + MZ + MaxGeRG + 1;
    }
    SetUmlaufzeit(P, pWahl);
    // CheckUmlaufzeit has written the limit into the cycle when it fails, so the old value has to
    // be put back from C0.
    if (!CheckUmlaufzeit(P)) {
        P->umlaufzeit = C0;
        ClearPEDIT(P);
    }
    return true;
}

// Takes the open group with the smallest time, pedestrian groups before all others, and equal
// times in group order behind sg. With sg 0, times 4, 6, 4 for groups 1 to 3 and group 2 for
// pedestrians, the calls give 2, 1, 3. Each pick is marked -1 in ZwiList; when none is open the
// result is -1.
int TAutoUmlauf::GetNextGrp(int sg)
{
    const int n = aktiveGruppen();
    bool FGChecked = true;
    for (int i = 0; i < n; ++i) {
        if (ZwiList[i] >= 0 && autoKind(i) == AutoKindFussgaenger)
            FGChecked = false;
    }
    const auto kandidat = [&](int i) {
        return ZwiList[i] >= 0 && (FGChecked || autoKind(i) == AutoKindFussgaenger);
    };
    int klz = 1000;
    for (int i = 0; i < n; ++i) {
        if (kandidat(i))
            klz = std::min(klz, ZwiList[i]);
    }
    int i = sg;
    for (int k = 1; k < n; ++k) {
        i = (i + 1) % n;
        if (kandidat(i) && ZwiList[i] == klz) {
            ZwiList[i] = -1;
            return i;
        }
    }
    return -1;
}

bool TAutoUmlauf::GruppePasst(PD_TYP* P, int pWahl, int g)
{
    if (!test1G(P, pWahl))
        return false;
    const int n = aktiveGruppen();
    const int kind = autoKind(g);
    const int von = P->gruenvon1[g];
    const int bis = P->gruenbis1[g];
    for (int i = 0; i < n; ++i) {
        if (i == g)
            continue;
        // A group not yet placed has 0 and 0 here and blocks nothing, because the searched green
        // starts at 1 or later. Equal starts are allowed, but the end counts as inside: with a
        // vehicle green from 1 to 11, a pedestrian green may start at 1 or 12, not at 11.
        const int vi = P->gruenvon1[i];
        const int bi = P->gruenbis1[i];
        // A pedestrian green may not come on inside a vehicle green, nor a vehicle green
        // around the start of a pedestrian green.
        if (kind == AutoKindFussgaenger && autoKind(i) == AutoKindKfz && vi < von && von <= bi)
            return false;
        if (kind == AutoKindKfz && autoKind(i) == AutoKindFussgaenger && von < vi && vi <= bis)
            return false;
    }
    return true;
}

// Starts from a generous cycle and takes off one second at a time while the last second shows no
// green or amber and the intergreens hold. The loop stops at the first length that fails, so one
// second is added back: if 60 passes and 59 fails, the cycle is 60.
void TAutoUmlauf::SetUmlaufzeit(PD_TYP* P, int pWahl)
{
    int C = GrGrBis + MZ + MaxGeRG + 1;
    // A cycle of 0 is no planned program: one second is the shortest.
    do {
        --C;
        // The tests read the cycle from P, so it must be written before each of them.
        P->umlaufzeit = C;
    } while (C >= 1 && TestARD(P, C - 1) && test1G(P, pWahl));
    P->umlaufzeit = C + 1;
}

// On failure the cycle is left at the limit and the user is told; both callers then restore the
// old cycle.
bool TAutoUmlauf::CheckUmlaufzeit(PD_TYP* P)
{
    if (M7P()) {
        if (P->umlaufzeit > UmlaufzeitMax || tryCount > 999) {
            P->umlaufzeit = UmlaufzeitMax;
            autoFehler(4618);
            return false;
        }
        return true;
    }
    if (P->umlaufzeit > 240) {
        P->umlaufzeit = 240;
        autoFehler(4619);
        return false;
    }
    return true;
}

// Accepts only plans with at most one green per group and none of the extra points, since only
// greens are considered when the cycle is rebuilt. The intergreens must already hold: the test
// during the search covers the whole program, so an old violation could reject every place for the
// new green.
bool TAutoUmlauf::TestHalbautoPEDIT(PD_TYP* P, int pWahl)
{
    if (!autoProgrammPunkteLeer(P))
        return false;
    const int n = aktiveGruppen();
    for (int g = 0; g < n; ++g) {
        if (Gr2Da(P, g) || P->wartepunkt[g] || P->verlueDehn[g] || P->Wartesignal[g])
            return false;
        for (int k = 0; k < 2; ++k) {
            if (P->Dehnpunkt[k][g] || P->Dehnzeit[k][g] || P->Verlaenger[k][g])
                return false;
        }
        if (P->AbfrageAnf1[g] || P->AbfrageAnf2[g] || P->Ziel1[g] || P->Ziel2[g])
            return false;
    }
    return test1G(P, pWahl);
}

// Adds one green to an existing plan and leaves the other greens where they are. If the cycle gets
// too long, just this green is removed and the old cycle restored, and the result is still true.
bool TAutoUmlauf::CreateUmlaufHA(PD_TYP* P, int pWahl, int grp1)
{
    const int n = aktiveGruppen();
    const int g = grp1 - 1;
    if (g < 0 || g >= n)
        return false;
    maximaEinlesen(pWahl);
    if (autoKeinStart(autoKind(g))) {
        autoFehler(4613);
        return false;
    }
    if (Gr1Da(P, g)) {
        autoFehler(4612);
        return false;
    }
    if (!TestHalbautoPEDIT(P, pWahl)) {
        autoFehler(4614);
        return false;
    }
    const int C0 = P->umlaufzeit;
    platzieren(P, pWahl, g);
    GrGrBis = 0;
    // The other greens were not placed in this run, so the latest end has to be gathered from all
    // groups.
    for (int i = 0; i < n; ++i)
        GrGrBis = std::max(GrGrBis, int(P->gruenbis1[i]));
    SetUmlaufzeit(P, pWahl);
    if (!CheckUmlaufzeit(P)) {
        P->umlaufzeit = C0;
        P->gruenvon1[g] = P->gruenbis1[g] = 0;
    }
    return true;
}

// ---- The time axis ----

void UmlaufVergroessern(PD_TYP* P, int Z)
{
    // The new seconds come at the cycle end, so greens keep their place. Only a green over the
    // whole cycle grows with it: with a cycle of 80 and Z 10, (0, 80) becomes (0, 90), while 20 to
    // 40 stays.
    const int C = P->umlaufzeit;
    const int n = aktiveGruppen();
    for (int g = 0; g < n; ++g) {
        if (P->gruenvon1[g] == 0 && P->gruenbis1[g] == C)
            P->gruenbis1[g] = C + Z;
    }
    P->umlaufzeit = C + Z;
}

// Inserts Delta seconds at Position: whatever lies at or after it moves, what lies before stays.
// With Position 30 and Delta 5, a green from 20 to 40 is stretched to 45, and one from 30 to 40
// becomes 35 to 45.
void RotDelta(PD_TYP* P, int Position, int Delta)
{
    P->umlaufzeit += Delta;
    // For a single point 0 means not set, so it stays even when Position is 0.
    const auto punkt = [&](int32_t& v) {
        if (v > 0 && v >= Position)
            v += Delta;
    };
    for (int32_t* v : {&P->anforderzeit1, &P->anforderzeit2, &P->ezp, &P->azp, &P->gsp[0], &P->syncp1, &P->syncp2,
                       &P->syncv1, &P->syncv2})
        punkt(*v);
    const auto grenze = [&](int32_t& v) {
        if (v >= Position)
            v += Delta;
    };
    // An interval may truly start at 0, so its presence decides instead of its value. Without
    // that, Position 0 would turn a missing (0, 0) into (Delta, Delta).
    const auto paar = [&](bool da, int32_t& von, int32_t& bis) {
        if (!da)
            return;
        grenze(von);
        grenze(bis);
    };
    const int n = aktiveGruppen();
    for (int g = 0; g < n; ++g) {
        const bool gr1 = Gr1Da(P, g), gr2 = Gr2Da(P, g), gb1 = GeBli1Da(P, g), gb2 = GeBli2Da(P, g),
                   gd1 = GeDau1Da(P, g), gd2 = GeDau2Da(P, g);
        paar(gr1, P->gruenvon1[g], P->gruenbis1[g]);
        paar(gr2, P->gruenvon2[g], P->gruenbis2[g]);
        paar(gb1, P->gelbblinkv1[g], P->gelbblinkb1[g]);
        paar(gb2, P->gelbblinkv2[g], P->gelbblinkb2[g]);
        paar(gd1, P->gelbdauerv1[g], P->gelbdauerb1[g]);
        paar(gd2, P->gelbdauerv2[g], P->gelbdauerb2[g]);
        for (int32_t* v : {&P->wartepunkt[g], &P->Dehnpunkt[0][g], &P->Dehnpunkt[1][g], &P->AbfrageAnf1[g],
                           &P->AbfrageAnf2[g], &P->Ziel1[g], &P->Ziel2[g]})
            punkt(*v);
    }
}

bool TestAllrot(const PD_TYP* P, int t)
{
    const auto rotArtig = [](int l) {
        return l == LichtRot || l == LichtDunkel || l == LichtKeins || l == LichtGelbBlink
            || l == (LichtGelbBlink | LichtRot) || l == LichtGelbDauer || l == (LichtGelbDauer | LichtRot);
    };
    const int n = aktiveGruppen();
    for (int g = 0; g < n; ++g) {
        // Alternating flashers are left out whatever light they show.
        if (autoKind(g) == KFBPWechselblinker)
            continue;
        // It is enough that the group is red in t or in the second before, so a green that starts
        // exactly at t without red-amber does not count against it.
        if (!rotArtig(Licht(P, g, t)) && !rotArtig(Licht(P, g, TestUmlauf(P, t - 1))))
            return false;
    }
    return true;
}

// Turns the whole plan by Z seconds within an unchanged cycle. Zero points are skipped throughout,
// because 0 stands for a point that is not set.
void PhasenplanVerschieben(PD_TYP* P, int Z)
{
    const int C = P->umlaufzeit;
    for (int32_t* v : {&P->ezp, &P->azp, &P->gsp[0]}) {
        if (*v != 0)
            *v = TestUmlauf0(P, *v + Z);
    }
    for (int k = 1; k < 6; ++k) {
        if (P->gsp[k] != 0)
            P->gsp[k] = TestUmlauf(P, P->gsp[k] + Z);
    }
    const int n = aktiveGruppen();
    for (int g = 0; g < n; ++g) {
        // A green over the whole cycle, dark or not, stays: moved, its ends would be equal,
        // which means no green at all.
        if (!(P->gruenvon1[g] == 0 && P->gruenbis1[g] == C))
            autoPaarVerschieben(P, P->gruenvon1[g], P->gruenbis1[g], Z);
        autoPaarVerschieben(P, P->gruenvon2[g], P->gruenbis2[g], Z);
        autoPaarVerschieben(P, P->gelbblinkv2[g], P->gelbblinkb2[g], Z);
        autoPaarVerschieben(P, P->gelbdauerv2[g], P->gelbdauerb2[g], Z);
        if (!(P->gelbblinkv1[g] == 0 && P->gelbblinkb1[g] == C))
            autoPaarVerschieben(P, P->gelbblinkv1[g], P->gelbblinkb1[g], Z);
        if (!(P->gelbdauerv1[g] == 0 && P->gelbdauerb1[g] == C))
            autoPaarVerschieben(P, P->gelbdauerv1[g], P->gelbdauerb1[g], Z);
        for (int32_t* v : {&P->wartepunkt[g], &P->Dehnpunkt[0][g], &P->Dehnpunkt[1][g], &P->AbfrageAnf1[g],
                           &P->AbfrageAnf2[g], &P->Ziel1[g], &P->Ziel2[g]}) {
            // Check0 turns a landing on second 0 into the cycle end, so the point does not read as
            // deleted: with a cycle of 80, a point at 70 moved by 10 ends at 80.
            if (*v != 0)
                *v = Check0(P, TestUmlauf(P, *v + Z));
        }
    }
}

// ---- Whole programs ----

void DefPROG(PD_TYP* P, int p, bool freigegeben)
{
    P->lfnummer = p + 1;
    // A cycle of 0 marks a program that is not planned.
    P->umlaufzeit = freigegeben ? GetDefUmlauf() : 0;
    autoProgrammPunkteLoeschen(P);
    P->NAnf = 1;
    P->festzeitprog = 1;
    // Every row of the record, in use or not, as a deleted group row.
    for (int g = 1; g <= 32; ++g)
        GruppeLoeschen(P, g);
}

void ProgrammKopieren(PD_TYP* Ziel, const PD_TYP* Quelle, int t)
{
    // These two values belong to the target, not to the plan being copied, so they are saved
    // before the assignment overwrites them. The number likewise follows the target place t,
    // counted from 0.
    const uint8_t zwangallrot = Ziel->zwangallrot;
    const int32_t zwangmin = Ziel->zwangmin;
    *Ziel = *Quelle;
    Ziel->zwangallrot = zwangallrot;
    Ziel->zwangmin = zwangmin;
    Ziel->lfnummer = t + 1;
}

// ---- TMinZwAlle ----

bool TMinZwAlle::TestZwAlleMinPEDIT(const PD_TYP* P)
{
    if (!autoProgrammPunkteLeer(P))
        return false;
    const int n = aktiveGruppen();
    for (int g = 0; g < n; ++g) {
        // Waiting and extension points do not refuse the program, unlike in TestHalbautoPEDIT:
        // schieben carries along those that lie in the moved green.
        if (Gr2Da(P, g) || P->AbfrageAnf1[g] || P->AbfrageAnf2[g] || P->Ziel1[g] || P->Ziel2[g]
            || P->verlueDehn[g] || P->Wartesignal[g])
            return false;
    }
    return true;
}

// Compares the gap between the source end and the next green start of t with the intergreen time.
// With the end at 30 and 6 seconds needed, a start at 40 gives LSchieben 4 and a start at 33 gives
// RSchieben 3. False means there is nothing to move: same group, no cycle, no green of t, or a gap
// that already fits.
bool TMinZwAlle::LR_Schieben(const PD_TYP* P, int pWahl, int s, int t)
{
    const int C = P->umlaufzeit;
    const int ZwiZeit = GetZwiZeit(ZWI[CalcZInd(pWahl)][t][s]);
    LSchieben = RSchieben = 0;
    if (s == t || C <= 0)
        return false;
    const auto istStart = [&](int a) {
        return (Gr1Da(P, t) && TestUmlauf0(P, P->gruenvon1[t]) == a)
            || (Gr2Da(P, t) && TestUmlauf0(P, P->gruenvon2[t]) == a);
    };
    // The cycle end and second 0 are one place: a source ending at the cycle end starts the
    // walk at 0, after the cycle end.
    int a = TestUmlauf0(P, GEndeQG);
    int M = GEndeQG;
    int DiffZeit = 0;
    while (!istStart(a)) {
        if (DiffZeit >= C)
            return false;
        a = TestUmlauf0(P, a + 1);
        ++M;
        ++DiffZeit;
    }
    ZielAnf = a;
    int Schritte = DiffZeit - ZwiZeit;
    LiSchie = Schritte > 0;
    if (Schritte == 0)
        return false;
    // M counts on without wrapping, so it differs from a once the walk has passed the cycle end. A
    // left move then needs a source with no green starting after it and a target whose first green
    // is the earliest. Otherwise the target goes right, behind the source: source end 60, time 5
    // and start 10 give 55 steps, to 65.
    if (M != a) {
        const int n = aktiveGruppen();
        bool QLG = true, ZEG = true;
        for (int g = 0; g < n; ++g) {
            for (int k = 0; k < 2; ++k) {
                const bool da = k == 0 ? Gr1Da(P, g) : Gr2Da(P, g);
                const int von = k == 0 ? P->gruenvon1[g] : P->gruenvon2[g];
                if (!da)
                    continue;
                if (von >= GEndeQG)
                    QLG = false;
                if (von < P->gruenvon1[t])
                    ZEG = false;
            }
        }
        if (!(DiffZeit >= ZwiZeit && QLG && ZEG)) {
            Schritte = GEndeQG + ZwiZeit - a;
            LiSchie = false;
        }
    }
    Schritte = std::abs(Schritte);
    if (LiSchie)
        LSchieben = Schritte;
    else
        RSchieben = Schritte;
    return true;
}

// Takes a snapshot of the green and its points and decides which of them travel. Waiting and
// extension points do so only inside the green, query and target points only behind the source
// end. The flags are fixed here so that moving the green cannot change them.
TMinZwAlle::Punkte TMinZwAlle::Load_WDAZ(const PD_TYP* P, int g, bool v2) const
{
    Punkte a;
    a.Von = TestUmlauf(P, v2 ? P->gruenvon2[g] : P->gruenvon1[g]);
    a.Bis = TestUmlauf(P, v2 ? P->gruenbis2[g] : P->gruenbis1[g]);
    a.WP = TestUmlauf(P, P->wartepunkt[g]);
    a.DP1 = TestUmlauf(P, P->Dehnpunkt[0][g]);
    a.DP2 = TestUmlauf(P, P->Dehnpunkt[1][g]);
    a.Anf1 = TestUmlauf(P, P->AbfrageAnf1[g]);
    a.Anf2 = TestUmlauf(P, P->AbfrageAnf2[g]);
    a.Ziel1 = TestUmlauf(P, P->Ziel1[g]);
    a.Ziel2 = TestUmlauf(P, P->Ziel2[g]);
    const auto imGruen = [&](int p) { return p > 0 && TGr(a.Von, a.Bis, p); };
    const auto dahinter = [&](int p) { return p >= 1 && p > GEndeQG; };
    a.esWP = imGruen(a.WP);
    a.esDP1 = imGruen(a.DP1);
    a.esDP2 = imGruen(a.DP2);
    a.esAnf1 = dahinter(a.Anf1);
    a.esAnf2 = dahinter(a.Anf2);
    a.esZiel1 = dahinter(a.Ziel1);
    a.esZiel2 = dahinter(a.Ziel2);
    return a;
}

// The distance d is measured from the snapshot, not from where the green stands now, so repeated
// calls with the same snapshot do not add up.
void TMinZwAlle::schieben(PD_TYP* P, const Punkte& a, int g, int d, bool bisUmlauf, bool v2)
{
    const int C = P->umlaufzeit;
    const auto wrap = [&](int x) {
        if (bisUmlauf)
            return TestUmlauf(P, x);
        // The second modulo brings negative values back into the cycle: with 80 seconds, -3
        // becomes 77, and 80 becomes 0.
        return C > 0 ? ((x % C) + C) % C : x;
    };
    int32_t& von = v2 ? P->gruenvon2[g] : P->gruenvon1[g];
    int32_t& bis = v2 ? P->gruenbis2[g] : P->gruenbis1[g];
    // The amber flashing is fitted from the old to the new ends, so the old ones must be kept
    // before they are overwritten.
    const int vonAlt = von;
    const int bisAlt = bis;
    von = wrap(a.Von + d);
    bis = wrap(a.Bis + d);
    if (GruppeHatGruenBlinken(g))
        GelbBlinkenMitVerschieben(P, g, vonAlt, bisAlt, von, bis);
    // The points travel from their snapshot, and one that reaches second 0 stands for the
    // cycle end: 0 would mean it was deleted.
    const auto mit = [&](bool flag, int wert, int32_t& ziel) {
        if (flag)
            ziel = Check0(P, wrap(wert + d));
    };
    mit(a.esWP, a.WP, P->wartepunkt[g]);
    mit(a.esDP1, a.DP1, P->Dehnpunkt[0][g]);
    mit(a.esDP2, a.DP2, P->Dehnpunkt[1][g]);
    mit(a.esAnf1, a.Anf1, P->AbfrageAnf1[g]);
    mit(a.esAnf2, a.Anf2, P->AbfrageAnf2[g]);
    mit(a.esZiel1, a.Ziel1, P->Ziel1[g]);
    mit(a.esZiel2, a.Ziel2, P->Ziel2[g]);
}

void TMinZwAlle::Schiebe_WDAZ1R(PD_TYP* P, const Punkte& a, int g, int schritt)
{
    schieben(P, a, g, schritt, false);
}

void TMinZwAlle::Schiebe_WDAZ(PD_TYP* P, const Punkte& a, bool links, int g, bool v2)
{
    schieben(P, a, g, links ? -LSchieben : RSchieben, true, v2);
}

// Turns the first green of gn to the right, second by second, until it starts together with the
// source green. In a cycle of 80, a start at 70 reaches 5 after 15 steps.
void TMinZwAlle::ausrichten(PD_TYP* P, int gn)
{
    const int C = P->umlaufzeit;
    if (!Gr1Da(P, gn) || C <= 0)
        return;
    // A green over the whole cycle already starts with every other one; rotating it would
    // leave equal ends, which means no green.
    if (P->gruenvon1[gn] == 0 && P->gruenbis1[gn] == C)
        return;
    // Moving changes points and perhaps flashing as well as the green, so the whole program is
    // kept for the way back.
    const PD_TYP vorher = *P;
    const Punkte a = Load_WDAZ(P, gn);
    for (int schritt = 1; P->gruenvon1[gn] != GAnfQG; ++schritt) {
        if (schritt > C) {
            // A whole cycle did not reach the source start: the green keeps its old place.
            *P = vorher;
            ++Fehler;
            return;
        }
        Schiebe_WDAZ1R(P, a, gn, schritt);
    }
}

// Tells whether colour lies in the part that a shortening by LSchieben would cut off. When the
// move would pass second 0, it may also lower LSchieben: with 6 asked for and only the last 4
// seconds free, LSchieben becomes 4, Reduziert is set and the result is false.
bool TMinZwAlle::farbeHinterKuerzung(const PD_TYP* P, bool ueUmlauf)
{
    const int C = P->umlaufzeit;
    Reduziert = false;
    if (!FarbeHinterZeit(P, C - LSchieben))
        return false;
    if (!ueUmlauf)
        return true;
    // Only all-red at the cycle end may go: shorten by as much of it as there is.
    while (LSchieben > 0) {
        --LSchieben;
        if (LSchieben > 0 && !FarbeHinterZeit(P, C - LSchieben)) {
            Reduziert = true;
            return false;
        }
    }
    return true;
}

// Closes the gap in one of two ways. If the target starts before the source end, the gap runs over
// the cycle end, and cutting free seconds there is enough. Otherwise the green moves left, unless
// it would pass second 0; then nothing is changed and VorNull is returned.
TMinZwAlle::Anpassung TMinZwAlle::Links(PD_TYP* P, int t, bool v2)
{
    const int C = P->umlaufzeit;
    const int Von = v2 ? P->gruenvon2[t] : P->gruenvon1[t];
    // This has to be worked out before farbeHinterKuerzung, which may lower LSchieben.
    const bool UeUmlauf = Von - LSchieben < 0;
    const bool FHZ = farbeHinterKuerzung(P, UeUmlauf);
    if (!FHZ && Von < GEndeQG) {
        P->umlaufzeit = C - LSchieben;
        return Anpassung::UmlaufGekuerzt;
    }
    if (UeUmlauf)
        return Anpassung::VorNull;
    Schiebe_WDAZ(P, Load_WDAZ(P, t, v2), true, t, v2);
    return Anpassung::Verschoben;
}

TMinZwAlle::Anpassung TMinZwAlle::Rechts(PD_TYP* P, int pWahl, int s, int t, bool v2, bool feindlich)
{
    const int C = P->umlaufzeit;
    if (feindlich && Gr1Da(P, t)) {
        const int ZwiZeit = GetZwiZeit(ZWI[CalcZInd(pWahl)][t][s]);
        int a = TestUmlauf0(P, GEndeQG);
        int DiffZeit = 0;
        while (a != TestUmlauf0(P, P->gruenvon1[t]) && DiffZeit < C) {
            a = TestUmlauf0(P, a + 1);
            ++DiffZeit;
        }
        // The source is the last green: the missing intergreen goes onto the cycle end.
        if (DiffZeit < ZwiZeit && !GruenHinterZeit(P, GEndeQG - 1)) {
            // With a cycle of 80, 6 seconds needed and a gap of 4, the new cycle is 82.
            const int neu = C + ZwiZeit - DiffZeit;
            if (CheckUmlaufzeitGr240Message(neu))
                return Anpassung::Nichts;
            P->umlaufzeit = neu;
            return Anpassung::UmlaufVerlaengert;
        }
    }
    // A green pushed past the cycle end lengthens the cycle just enough to hold it: an end at 76
    // moved by 8 makes 80 into 84. This must come before the move, which wraps at the current
    // cycle.
    const int N = (v2 ? P->gruenbis2[t] : P->gruenbis1[t]) + RSchieben;
    if (N > C) {
        if (CheckUmlaufzeitGr240Message(N))
            return Anpassung::Nichts;
        P->umlaufzeit = N;
    }
    Schiebe_WDAZ(P, Load_WDAZ(P, t, v2), false, t, v2);
    return Anpassung::Verschoben;
}

// True means the shift is refused and the reason has been shown. A target with two greens is
// turned down because it is unclear which one to move.
bool TMinZwAlle::LR_Fehler(const PD_TYP* P, int s, int t)
{
    if (s == t) {
        autoFehler(4431);
        return true;
    }
    if (Gr1Da(P, t) && Gr2Da(P, t)) {
        autoFehler(4611);
        return true;
    }
    return false;
}

bool TMinZwAlle::Zugestimmt(int pWahl, int s, int t, bool fehlerCursor)
{
    // The question comes up only for groups that do not conflict; conflicting ones go on without
    // it.
    if (!Feindlich(CalcZInd(pWahl), s, t)
        && MessageHook::show(4432, 1006, MbYesNo | MbIconQuestion) != MsgBoxAnswer::Ja)
        return false;
    if (fehlerCursor) {
        MessageHook::show(4433, 1001, MbOk | MbIconInformation);
        return false;
    }
    return true;
}

// True means the caller has nothing left to do: the group is locked or has two greens and stays,
// or it does not conflict and has just been aligned with the source start. Only conflicting groups
// are left for shifting by intergreen time.
bool TMinZwAlle::stillErledigt(PD_TYP* P, int pWahl, int gv, int gn)
{
    if (Gr2Da(P, gn) || Locked[gn])
        return true;
    if (Feindlich(CalcZInd(pWahl), gv, gn))
        return false;
    ausrichten(P, gn);
    return true;
}

void TMinZwAlle::LinksSchieben2(PD_TYP* P, int pWahl, int gv, int gn)
{
    if (stillErledigt(P, pWahl, gv, gn))
        return;
    const int C = P->umlaufzeit;
    // Silently, a shortening that would strand program points is not made.
    if (Links(P, gn, false) == Anpassung::UmlaufGekuerzt && GrUmlaufFehler(P).irgendeiner())
        P->umlaufzeit = C;
}

void TMinZwAlle::RechtsSchieben2(PD_TYP* P, int pWahl, int gv, int gn)
{
    // The pair is known to conflict at this point, so Rechts may lengthen the cycle for it.
    if (!stillErledigt(P, pWahl, gv, gn))
        Rechts(P, pWahl, gv, gn, false, true);
}

TMinZwAlle::Ergebnis TMinZwAlle::AlleZwAnpassen(PD_TYP* P, int pWahl, int s)
{
    const int n = aktiveGruppen();
    if (s < 0 || s >= n)
        return Ergebnis::Abgelehnt;
    if (!TestZwAlleMinPEDIT(P)) {
        autoFehler(4621);
        return Ergebnis::Abgelehnt;
    }
    Locked[s] = true;
    bool last = true;
    for (int j = 0; j < n; ++j) {
        // Greens that start before the source keep their place, and so do groups without a first
        // green, whose start reads 0.
        if (P->gruenvon1[j] < GAnfQG)
            Locked[j] = true;
        if (P->gruenvon1[j] > GAnfQG)
            last = false;
    }
    // With no green starting after the source there is nothing to shift, so only the cycle end is
    // shortened.
    if (last) {
        // Each call tests the program anew, because the result held in Zwi belongs to the cycle
        // length it was made with.
        const auto ohneVerletzung = [&] {
            Zwi.TestZwischenZeiten(P, pWahl);
            Zwi.ZeigeZwischenZeiten(pWahl);
            return Zwi.ZwZeitenAktuell[s].isEmpty();
        };
        if (ohneVerletzung()) {
            int C = P->umlaufzeit;
            do {
                --C;
                P->umlaufzeit = C;
            } while (C >= 1 && ohneVerletzung() && TestARD(P, C - 1));
            P->umlaufzeit = C + 1;
            // The loop ended on a length that failed, so the test runs once more to make the
            // stored results match the final cycle.
            ohneVerletzung();
        }
        MessageHook::show(4615, 1001, MbOk | MbIconInformation);
        return Ergebnis::NurUmlauf;
    }
    // Goes through the groups in order behind the source. The distances are measured afresh for
    // each one, since an earlier turn may have changed the cycle.
    for (int k = 1; k < n; ++k) {
        const int g = (s + k) % n;
        if (!LR_Schieben(P, pWahl, s, g))
            continue;
        if (LiSchie)
            LinksSchieben2(P, pWahl, s, g);
        else
            RechtsSchieben2(P, pWahl, s, g);
    }
    return Ergebnis::Angepasst;
}
