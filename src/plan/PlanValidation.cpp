/*
 * Decides whether an interval may be drawn in a group. TestVon judges the start on a program that
 * does not hold the interval yet, mainly by scanning the light second by second. TestBis judges
 * the end on a program that already holds the trial interval, by lengths and overlaps. Both branch
 * on the tool code and turn the 1-based group number into an index first. Gett supplies the
 * lengths that the green limits are compared with.
 */
#include "plan/PlanValidation.h"

#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/SignalPrograms.h"
#include "plan/Licht.h"
#include "plan/PlanIntervals.h"

#include <algorithm>
#include <cstdint>

namespace {

bool gruppeGueltig(int g)
{
    return g >= 0 && g < 32;
}

// No green, amber or red-amber: only red, dark, nothing, or amber programs over those.
bool freiFuerGruen(int L)
{
    switch (L) {
    case 0: case 1: case 8: case 9: case 16: case 17: case 32:
        return true;
    default:
        return false;
    }
}

// No permanent amber and no flashing.
bool freiVonGelb(int L)
{
    switch (L) {
    case 0: case 1: case 2: case 4: case 5: case 32:
        return true;
    default:
        return false;
    }
}

template <typename Frei>
bool lichtScan(const PD_TYP* P, int g, int z, int n, bool r, Frei istFrei)
{
    // Second z is tested first, then n more until one is not free. In a cycle of 90, going back 3
    // seconds from 1 reads 1, 0, 89 and 88.
    bool ok = istFrei(Licht(P, g, z));
    const int C = P->umlaufzeit;
    while (ok && n > 0) {
        --n;
        z += r ? 1 : -1;
        if (z < 0)
            z = C - 1;
        else if (z == C)
            z = 0;
        ok = istFrei(Licht(P, g, z));
    }
    return ok;
}

// The green interval rules shared by green and the alternating flasher: each green that
// covers a second is at least the minimum green long.
bool mindestensMinGr(const PD_TYP* P, int g, int MinGr)
{
    const int d1 = Gett(P->gruenvon1[g], P->gruenbis1[g], P);
    const int d2 = Gett(P->gruenvon2[g], P->gruenbis2[g], P);
    // A length of 0 or less counts as an unused slot and passes.
    return !(d1 > 0 && d1 < MinGr) && !(d2 > 0 && d2 < MinGr);
}

// A green over the whole cycle from second 0 is always a valid program.
bool dauerGruenBisEnde(const PD_TYP* P, int g, int z)
{
    // gruenbis1 is not read: z, the end of the trial interval, stands for it.
    return P->gruenvon1[g] == 0 && P->gruenvon2[g] == 0 && P->gruenbis2[g] == 0 && z == P->umlaufzeit;
}

} // namespace

bool GruppeHatGruenBlinken(int g)
{
    // The range test comes first because g indexes the array.
    return gruppeGueltig(g) && VGG69() && AD.GruenBlinken[g];
}

bool TestGD(const PD_TYP* P, int g, int z, int n, bool r)
{
    // Forwards, z is already the first of the n seconds, so one step fewer remains. Backwards, z
    // comes on top of them.
    if (r && n > 0)
        --n;
    return lichtScan(P, g, z, n, r, freiFuerGruen);
}

bool TestGB(const PD_TYP* P, int g, int z, int n, bool r)
{
    return lichtScan(P, g, z, n, r, freiVonGelb);
}

bool GelbblinkenDa(const PD_TYP* P, int g)
{
    // Four times of 0 mean no flashing interval. The sum is 64 bits wide so that large values
    // cannot overflow it.
    return int64_t(P->gelbblinkv1[g]) + P->gelbblinkb1[g] + P->gelbblinkv2[g] + P->gelbblinkb2[g] != 0;
}

bool GelbDauerDa(const PD_TYP* P, int g)
{
    return int64_t(P->gelbdauerv1[g]) + P->gelbdauerb1[g] + P->gelbdauerv2[g] + P->gelbdauerb2[g] != 0;
}

bool GB_im_Gruen(const PD_TYP* P, int g, int t)
{
    const bool ersterGruen = TGr(P->gruenvon1[g], P->gruenbis1[g], t);
    // Slot 2 is taken without a test of its own, so t must lie in a green. TestVon makes sure of
    // that by asking for LichtGruen first.
    const int v = ersterGruen ? P->gruenvon1[g] : P->gruenvon2[g];
    const int b = ersterGruen ? P->gruenbis1[g] : P->gruenbis2[g];
    return Ueberlapp(v, b, P->gelbblinkv1[g], P->gelbblinkb1[g])
        || Ueberlapp(v, b, P->gelbblinkv2[g], P->gelbblinkb2[g]);
}

bool F1Da(const PD_TYP* P, int g, int Farbe)
{
    // The alternating flasher is kept in the green slots and green flashing in the flashing slots,
    // so each is looked up there.
    switch (Farbe) {
    case FarbeGruen:
    case FarbeWechselblinker:
        return Gr1Da(P, g);
    case FarbeGelbDauer:
        return GeDau1Da(P, g);
    case FarbeGelbBlink:
    case FarbeGruenBlinken:
        return GeBli1Da(P, g);
    default:
        return false;
    }
}

int Gett(int tv, int tb, const PD_TYP* P)
{
    const int verzoegerung[2] = {P->syncv1, P->syncv2};
    const int punkt[2] = {P->anforderzeit1, P->anforderzeit2};
    // A sync point of 0 is none: second 0 takes its one second.
    // Wide, as the cycle a green wraps over may be one made in memory far from any load bound.
    // The interval holds its seconds tv .. tb - 1: second tb is the first after it, and a sync
    // delay or point there lengthens or shortens what follows, not the interval.
    int64_t d;
    // From 10 to 30 is 20 seconds. A delay at 15 makes it 19, and its sync point at 20 brings it
    // back to 20.
    if (tb >= tv) {
        d = int64_t(tb) - tv;
        for (int k = 0; k < 2; ++k) {
            if (verzoegerung[k] == 0)
                continue;
            if (tv <= verzoegerung[k] && verzoegerung[k] < tb)
                --d;
            if (punkt[k] != 0 && tv <= punkt[k] && punkt[k] < tb)
                ++d;
        }
    } else {
        // From 80 to 10 in a cycle of 90 is 20 seconds. Inside now means before tb or from tv on,
        // so a delay at 85 or at 5 takes one off.
        d = int64_t(tb) - tv + P->umlaufzeit;
        for (int k = 0; k < 2; ++k) {
            if (verzoegerung[k] == 0)
                continue;
            if (tb > verzoegerung[k] || tv <= verzoegerung[k])
                --d;
            if (punkt[k] != 0 && (tb > punkt[k] || tv <= punkt[k]))
                ++d;
        }
    }
    return int(std::clamp<int64_t>(d, INT32_MIN, INT32_MAX));
}

bool CheckProgFarben(const PD_TYP* P)
{
    const int p = P->lfnummer - 1;
    // lfnummer counts from 1. The range is tested before p is handed on as a program index.
    return p >= 0 && p < 12 && programmFreigegeben(p) && GrpDatenDa(P);
}

bool TestVon(const PD_TYP* P, const GRPGRAF_TYP& Grp, bool IstVTR, int Farbe, int g1, int z)
{
    const int g = g1 - 1;
    if (!gruppeGueltig(g))
        return false;
    const int L = Licht(P, g, z);
    // Together the scans cover z - 1, z and z + 1, so the start keeps a second away from permanent
    // amber and flashing.
    const bool scansFrei = TestGB(P, g, z, 1, false) && TestGB(P, g, z, 1, true);
    switch (Farbe) {
    case FarbeGruen: {
        // Two greens or two dark times need a second between them; a green and a dark time
        // may touch.
        int gap = 1;
        if ((Gr1Da(P, g) && (P->Gr1Dunkel[g] != 0) != Grp.GrD) || (Gr2Da(P, g) && (P->Gr2Dunkel[g] != 0) != Grp.GrD))
            gap = 0;
        const int RG = HolStammRG(g, Grp.GrD);
        const int Ge = HolStammGe(g, Grp.GrD);
        const int M = SigGrpStamm[g].MinGr;
        // With RG 2, Ge 3, M 5 and gap 1, a start at 20 needs seconds 17 to 20 free behind it and
        // 20 to 28 free ahead. The shortest possible green and what follows it must fit before the
        // start is accepted.
        bool ok = TestGD(P, g, z, RG + gap, false) && TestGD(P, g, z, Ge + M + gap, true);
        if (Gr1Da(P, g) && Gr2Da(P, g))
            ok = false;
        if (Grp.GrD && SigGrpStamm[g].KFBP == VorstammGruenpfeil)
            ok = false;
        if (IstVTR && Gr1Da(P, g))
            ok = false;
        // TestGD lets these codes pass, as a green may begin over them; a dark time may not.
        if (Grp.GrD && (L == 8 || L == 9 || L == 16 || L == 17))
            ok = false;
        return ok;
    }
    case FarbeRot:
        return !Gr1Da(P, g) && !Gr2Da(P, g);
    case FarbeGelbDauer:
        // Permanent amber and flashing exclude each other within a group. Code 32 passes the
        // scans, so it is refused here.
        return scansFrei && !GelbblinkenDa(P, g) && !(GeDau1Da(P, g) && GeDau2Da(P, g))
            && !(IstVTR && GeDau1Da(P, g)) && L != 8 && L != 32;
    case FarbeGelbBlink:
        return scansFrei && !GelbDauerDa(P, g) && !(GeBli1Da(P, g) && GeBli2Da(P, g))
            && !(IstVTR && GeBli1Da(P, g)) && L != 16 && L != 32;
    case FarbeWechselblinker:
        return scansFrei && !GelbDauerDa(P, g) && !(Gr1Da(P, g) && Gr2Da(P, g)) && L != 16
            && !(IstVTR && GeBli1Da(P, g));
    case FarbeGruenBlinken:
        return L == LichtGruen && !(GeBli1Da(P, g) && GeBli2Da(P, g)) && GruppeHatGruenBlinken(g)
            && !GB_im_Gruen(P, g, z);
    default:
        return true;
    }
}

bool TestBis(const PD_TYP* P, const GRPGRAF_TYP& Grp, int Farbe, int g1, int z)
{
    const int g = g1 - 1;
    if (!gruppeGueltig(g))
        return false;
    switch (Farbe) {
    case FarbeGruen: {
        bool ok = !GruenZonenUeberlapp(P, g);
        const int d1 = Gett(P->gruenvon1[g], P->gruenbis1[g], P);
        const int d2 = Gett(P->gruenvon2[g], P->gruenbis2[g], P);
        const int L = LaengsterGruen(P, g);
        // A green in use must last at least Grp.MinGr and at most LaengsterGruen; an unused slot
        // has length 0 and is skipped.
        for (int d : {d1, d2}) {
            if (d > 0 && (d < Grp.MinGr || d > L))
                ok = false;
        }
        if (TestDunkelGelbUeberlapp(P, g))
            ok = false;
        // A green over the whole cycle, such as 0 to 90 of 90, is accepted even when a test above
        // failed.
        return ok || dauerGruenBisEnde(P, g, z);
    }
    case FarbeGelbDauer:
        return !GetrenntUeberlapp(P, P->gelbdauerv1[g], P->gelbdauerb1[g], P->gelbdauerv2[g], P->gelbdauerb2[g])
            && !TestDunkelGelbUeberlapp(P, g, true, false);
    case FarbeGelbBlink:
        return !GetrenntUeberlapp(P, P->gelbblinkv1[g], P->gelbblinkb1[g], P->gelbblinkv2[g], P->gelbblinkb2[g])
            && !TestDunkelGelbUeberlapp(P, g, false, true);
    case FarbeWechselblinker:
        // The flasher lies in the green slots, so the minimum green applies to it, but no longest
        // length is tested.
        return (!GetrenntUeberlapp(P, P->gruenvon1[g], P->gruenbis1[g], P->gruenvon2[g], P->gruenbis2[g])
                   && mindestensMinGr(P, g, Grp.MinGr))
            || dauerGruenBisEnde(P, g, z);
    case FarbeGruenBlinken: {
        const bool ersterGruen = TGribz(P->gruenvon1[g], P->gruenbis1[g], z);
        const int v = ersterGruen ? P->gruenvon1[g] : P->gruenvon2[g];
        const int b = ersterGruen ? P->gruenbis1[g] : P->gruenbis2[g];
        bool ok = TGribz(v, b, z);
        // Both ends can lie in the green while the flashing runs the long way round. In a cycle of
        // 90 with green from 80 to 10, flashing from 8 to 5 lasts 87 seconds against 20 of green
        // and is refused.
        if (TestUmlauf(P, z - Grp.Von) > TestUmlauf(P, b - v))
            ok = false;
        return ok && GruppeHatGruenBlinken(g);
    }
    default:
        return true;
    }
}
