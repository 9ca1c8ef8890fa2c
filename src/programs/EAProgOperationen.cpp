/*
 * Edits the interval bounds of one program record for the interval editor's mouse tools. GetFZ
 * turns the light shown at the clicked second into an interval kept in Grp; Verschieben then works
 * out the drag copy P from Grp and the unchanged copy E, so neighbours that touched in E stay
 * attached. The other functions delete, copy, measure, check and lengthen. Group numbers named g1,
 * gD1 or gS1 count from 1, plain g from 0. Intervals are half-open and 0..0 means absent.
 */
#include "programs/EAProgOperationen.h"

#include "common/MessageHook.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "plan/PlanValidation.h"
#include "programs/EAProgLicht.h"

#include <cstring>

namespace EAProg {

namespace {

// Colour codes that Grp.VFarbe carries from GetFZ to Verschieben. Dark has no code of its own: it
// travels as VfGruen with GrD set.
enum VFarbeCode { VfGruen = 1, VfRot = 3, VfGelb = 4, VfBlinken = 5, VfRotGelb = 61 };

// Only the green and dark fetches decide the dark flag; the other four pass Grp.GrD back in, so it
// keeps its earlier value.
void hole(GRPGRAF_TYP& Grp, int v, int b, int farbe, bool dunkel)
{
    Grp.Von = v;
    Grp.Bis = b;
    Grp.VFarbe = farbe;
    Grp.GrD = dunkel;
}

// A reversed interval lasts 0 seconds, not a negative number: 10..14 gives 4, 14..10 gives 0.
int dauerVon(int v, int b) { return v < b ? b - v : 0; }

// Red, permanent amber and flashing move alone; shift moves both ends, a change one.
void einfachVerschieben(int32_t& V, int32_t& B, int t, int d, const MausLage& m, const GRPGRAF_TYP& Grp)
{
    // Placed from the bounds fetched at the click, not from the current V and B: d is the full
    // distance since the click, so repeated steps do not add up.
    if (m.ZFunktion == ZfVerschieben) {
        V = Grp.Von + d;
        B = Grp.Bis + d;
    } else if (m.VorneSchieben) {
        V = t;
    } else {
        B = t;
    }
}

// Green takes along the red-amber that ended at its start, the red or dark that ended before
// those, and the amber that began at its end. Example: red 0..9, red-amber 9..10, green 10..30,
// amber 30..33, clicked at 15 and moved to 18. d is 3, green becomes 13..33, red-amber 12..13, red
// ends at 12 and amber is 33..36.
void gruenVerschieben(EAP_TYP* P, const EAP_TYP& E, int g, int t, const MausLage& m, const GRPGRAF_TYP& Grp)
{
    const int d = t - Grp.VX;
    const int newV = Grp.Von + d;
    const int newB = Grp.Bis + d;
    const int rg = RotGeDauer(&E, g);
    const bool rotGelbFolgt = E.RGeB[g] == E.GruenV[g] && E.GruenV[g] > 0 && RotGeDa(&E, g);
    int talt = E.GruenV[g];
    if (m.ZFunktion == ZfVerschieben) {
        // Read before P is overwritten: the flashing moves by the difference from where P's green
        // stood after the previous step, not from where it stood in E.
        const int VonAlt = P->GruenV[g];
        const int BisAlt = P->GruenB[g];
        P->GruenV[g] = newV;
        P->GruenB[g] = newB;
        if (GruppeHatGruenBlinken(g))
            GelbBlinkenMitVerschieben(P, g, VonAlt, BisAlt, newV, newB);
        int tneu = newV;
        if (rotGelbFolgt) {
            P->RGeV[g] = newV - rg;
            P->RGeB[g] = newV;
            // With red-amber in front, red or dark ends where red-amber starts, so the old and the
            // new touching second both go back by its length.
            talt -= rg;
            tneu -= rg;
        }
        SetZeitBis(P, E, g, talt, tneu);
        if (E.GelbV[g] == E.GruenB[g]) {
            P->GelbV[g] = newB;
            P->GelbB[g] = newB + GeDauer(&E, g);
        }
        return;
    }
    if (m.VorneSchieben) {
        P->GruenV[g] = t;
        if (GruppeHatGruenBlinken(g))
            GelbBlinkenMitAendern(P, g, t, Grp);
        int tneu = t;
        if (rotGelbFolgt) {
            P->RGeV[g] = t - rg;
            P->RGeB[g] = t;
            talt -= rg;
            tneu -= rg;
        }
        SetZeitBis(P, E, g, talt, tneu);
        return;
    }
    P->GruenB[g] = t;
    if (GruppeHatGruenBlinken(g))
        GelbBlinkenMitAendern(P, g, t, Grp);
    // Amber keeps its length and follows the new end; amber that did not begin at the old end
    // stays where it is.
    if (E.GelbV[g] == E.GruenB[g]) {
        P->GelbV[g] = t;
        P->GelbB[g] = t + GeDauer(&E, g);
    }
}

} // namespace

// Inserts Delta seconds by moving the bounds later than Position. A bound exactly at Position
// stays: with Position 10 and Delta 5, 10..20 becomes 10..25 and 5..10 is unchanged.
void RotDelta(EAP_TYP* P, int Position, int Delta)
{
    P->Dauer += Delta;
    for (int g = 0; g < AD.phasenzahl && g < 32; ++g) {
        // kEapArrays alternates starts and ends, so k and k + 1 are the two bounds of one kind of
        // interval.
        for (int k = 0; k < 12; k += 2) {
            int32_t& V = (P->*kEapArrays[k])[g];
            int32_t& B = (P->*kEapArrays[k + 1])[g];
            if (V >= B)
                continue;
            if (V > Position)
                V += Delta;
            if (B > Position)
                B += Delta;
        }
    }
}

void GruenHolen(const EAP_TYP* P, int g, GRPGRAF_TYP& Grp) { hole(Grp, P->GruenV[g], P->GruenB[g], VfGruen, false); }
void DunkelHolen(const EAP_TYP* P, int g, GRPGRAF_TYP& Grp) { hole(Grp, P->AusV[g], P->AusB[g], VfGruen, true); }
void RotGelbHolen(const EAP_TYP* P, int g, GRPGRAF_TYP& Grp) { hole(Grp, P->RGeV[g], P->RGeB[g], VfRotGelb, Grp.GrD); }
void RotHolen(const EAP_TYP* P, int g, GRPGRAF_TYP& Grp) { hole(Grp, P->RotV[g], P->RotB[g], VfRot, Grp.GrD); }
void GelbHolen(const EAP_TYP* P, int g, GRPGRAF_TYP& Grp) { hole(Grp, P->GelbV[g], P->GelbB[g], VfGelb, Grp.GrD); }
void GelbBlinkenHolen(const EAP_TYP* P, int g, GRPGRAF_TYP& Grp)
{
    hole(Grp, P->BlinkenV[g], P->BlinkenB[g], VfBlinken, Grp.GrD);
}

// Where two lights show at once, m.YOben picks which interval is taken. VX is set even when the
// result is false, and Von and Bis of an earlier hit then remain in Grp.
bool GetFZ(const EAP_TYP* P, int g1, int t, const MausLage& m, GRPGRAF_TYP& Grp)
{
    Grp.VX = t;
    const int g = g1 - 1;
    switch (FLicht(P, g, t)) {
    case 2:
        GruenHolen(P, g, Grp);
        return true;
    case 32:
        DunkelHolen(P, g, Grp);
        return true;
    case 5:
        RotGelbHolen(P, g, Grp);
        return true;
    case 1:
        RotHolen(P, g, Grp);
        return true;
    case 8:
        GelbHolen(P, g, Grp);
        return true;
    case 16:
        GelbBlinkenHolen(P, g, Grp);
        return true;
    case 18:
        // In a group with green flashing both halves take the green, and gruenVerschieben brings
        // the flashing along; in other groups the lower half takes the flashing by itself.
        if (GruppeHatGruenBlinken(g) || m.YOben)
            GruenHolen(P, g, Grp);
        else
            GelbBlinkenHolen(P, g, Grp);
        return true;
    case 10:
        if (!m.YOben)
            return false;
        GruenHolen(P, g, Grp);
        return true;
    case 17:
        if (m.YOben)
            RotHolen(P, g, Grp);
        else
            GelbBlinkenHolen(P, g, Grp);
        return true;
    case 9:
        if (m.YOben)
            RotHolen(P, g, Grp);
        else
            GelbHolen(P, g, Grp);
        return true;
    default:
        return false;
    }
}

// Neighbours are looked up in E, because the bounds in P may already have moved in an earlier step
// of the same drag.
void Verschieben(EAP_TYP* P, const EAP_TYP& E, int g1, int t, const MausLage& m, const GRPGRAF_TYP& Grp)
{
    const int g = g1 - 1;
    const int d = t - Grp.VX;
    const bool schieben = m.ZFunktion == ZfVerschieben;
    switch (Grp.VFarbe) {
    case VfGruen:
        if (!Grp.GrD) {
            gruenVerschieben(P, E, g, t, m, Grp);
            return;
        }
        einfachVerschieben(P->AusV[g], P->AusB[g], t, d, m, Grp);
        // The red or dark in front touches the start, so a change of the end skips this.
        if (schieben || m.VorneSchieben)
            SetZeitBis(P, E, g, E.AusV[g], P->AusV[g]);
        return;
    case VfBlinken:
        einfachVerschieben(P->BlinkenV[g], P->BlinkenB[g], t, d, m, Grp);
        if (schieben || m.VorneSchieben)
            SetZeitBis(P, E, g, E.BlinkenV[g], P->BlinkenV[g]);
        return;
    case VfRot:
        einfachVerschieben(P->RotV[g], P->RotB[g], t, d, m, Grp);
        return;
    case VfGelb:
        einfachVerschieben(P->GelbV[g], P->GelbB[g], t, d, m, Grp);
        return;
    case VfRotGelb:
        einfachVerschieben(P->RGeV[g], P->RGeB[g], t, d, m, Grp);
        // Red follows only if it touched red-amber before the drag: red 0..9 with red-amber 9..10
        // pulled to start at 7 becomes 0..7.
        if ((schieben || m.VorneSchieben) && E.RotB[g] == E.RGeV[g] && E.RGeV[g] > 0 && RotDa(&E, g))
            P->RotB[g] = P->RGeV[g];
        return;
    default:
        return;
    }
}

// Moves the end of red or dark from talt to tneu. The match is made in E and the write goes to P,
// so the link holds however far P has been dragged.
void SetZeitBis(EAP_TYP* P, const EAP_TYP& E, int g, int talt, int tneu)
{
    if (talt == E.RotB[g] && RotDa(P, g))
        P->RotB[g] = tneu;
    if (talt == E.AusB[g] && DunkelDa(P, g))
        P->AusB[g] = tneu;
}

// VonAlt and BisAlt must be the green's place before the move. Flashing outside it is left alone;
// otherwise each end shifts as far as the same end of the green.
void GelbBlinkenMitVerschieben(EAP_TYP* P, int g, int VonAlt, int BisAlt, int Von, int Bis)
{
    if (!Ueberlapp(P->BlinkenV[g], P->BlinkenB[g], VonAlt, BisAlt))
        return;
    P->BlinkenV[g] += Von - VonAlt;
    P->BlinkenB[g] += Bis - BisAlt;
}

// Keeps the flashing at its edge of the green with the length in Grp.GrBlDauer: at the right edge,
// length 4 and t 30 give 26..30. Flashing in the middle does not follow.
void GelbBlinkenMitAendern(EAP_TYP* P, int g, int t, const GRPGRAF_TYP& Grp)
{
    if (!Grp.GrBlimGruen || Grp.GrBlMitte)
        return;
    if (Grp.GrBlLinks) {
        P->BlinkenV[g] = t;
        P->BlinkenB[g] = t + Grp.GrBlDauer;
    } else if (Grp.GrBlRechts) {
        P->BlinkenB[g] = t;
        P->BlinkenV[g] = t - Grp.GrBlDauer;
    }
}

void GruenLoeschen(EAP_TYP* P, int g) { P->GruenV[g] = P->GruenB[g] = 0; }
void DunkelLoeschen(EAP_TYP* P, int g) { P->AusV[g] = P->AusB[g] = 0; }
void RotLoeschen(EAP_TYP* P, int g) { P->RotV[g] = P->RotB[g] = 0; }
void RotGelbLoeschen(EAP_TYP* P, int g) { P->RGeV[g] = P->RGeB[g] = 0; }
void GelbDauerLoeschen(EAP_TYP* P, int g) { P->GelbV[g] = P->GelbB[g] = 0; }
void GelbBlinkenLoeschen(EAP_TYP* P, int g) { P->BlinkenV[g] = P->BlinkenB[g] = 0; }

void ZeitLoeschen(EAP_TYP* P, int g1, int t, const MausLage& m)
{
    const int g = g1 - 1;
    switch (FLicht(P, g, t)) {
    case 2:
        // Where the flashing belongs to the green, the first deletion takes only the flashing; the
        // green goes with the next one.
        if (GruppeHatGruenBlinken(g) && GB_im_Gruen(P, g))
            GelbBlinkenLoeschen(P, g);
        else
            GruenLoeschen(P, g);
        return;
    case 32:
        DunkelLoeschen(P, g);
        return;
    case 1:
        RotLoeschen(P, g);
        return;
    case 5:
        RotGelbLoeschen(P, g);
        return;
    case 16:
        GelbBlinkenLoeschen(P, g);
        return;
    case 4:
    case 8:
        GelbDauerLoeschen(P, g);
        return;
    case 17:
        m.YOben ? RotLoeschen(P, g) : GelbBlinkenLoeschen(P, g);
        return;
    case 9:
        m.YOben ? RotLoeschen(P, g) : GelbDauerLoeschen(P, g);
        return;
    case 18:
        if (GruppeHatGruenBlinken(g) || !m.YOben)
            GelbBlinkenLoeschen(P, g);
        else
            GruenLoeschen(P, g);
        return;
    case 10:
        m.YOben ? GruenLoeschen(P, g) : GelbDauerLoeschen(P, g);
        return;
    default:
        return;
    }
}

bool GruppeEinfuegen(EAP_TYP* PD, const EAP_TYP* PS, int gD1, int gS1, const GRPGRAF_TYP& Grp)
{
    const int d = GruenDauer(PS, gS1 - 1, Grp);
    // A source without green (d is 0) is let through. With a minimum of 5, lengths 0 and 5 are
    // copied and 4 is refused.
    if (d > 0 && d < SigGrpStamm[gD1 - 1].MinGr) {
        MessageHook::show(3362, 1004, MbOk | MbIconError);
        return false;
    }
    GruppeKopieren(PD, PS, gD1, gS1);
    return true;
}

void GruppeKopieren(EAP_TYP* PD, const EAP_TYP* PS, int gD1, int gS1)
{
    for (EapGroupField f : kEapArrays)
        (PD->*f)[gD1 - 1] = (PS->*f)[gS1 - 1];
}

void GruppeLoeschen(EAP_TYP* P, int g1)
{
    for (EapGroupField f : kEapArrays)
        (P->*f)[g1 - 1] = 0;
}

// Clears reversed pairs as well as empty ones, in all 32 groups and not just the active ones.
void Set0_NichtDa(EAP_TYP* P)
{
    for (int k = 0; k < 12; k += 2) {
        int32_t* v = P->*kEapArrays[k];
        int32_t* b = P->*kEapArrays[k + 1];
        for (int g = 0; g < 32; ++g) {
            if (v[g] >= b[g])
                v[g] = b[g] = 0;
        }
    }
}

int GeDauer(const EAP_TYP* P, int g) { return dauerVon(P->GelbV[g], P->GelbB[g]); }
int RotGeDauer(const EAP_TYP* P, int g) { return dauerVon(P->RGeV[g], P->RGeB[g]); }
int GruenDauer(const EAP_TYP* P, int g, const GRPGRAF_TYP& Grp)
{
    return Grp.GrD ? dauerVon(P->AusV[g], P->AusB[g]) : dauerVon(P->GruenV[g], P->GruenB[g]);
}

bool GB_im_Gruen(const EAP_TYP* P, int g) { return Ueberlapp(P->GruenV[g], P->GruenB[g], P->BlinkenV[g], P->BlinkenB[g]); }

int Gett(int tv, int tb) { return tb < tv ? 0 : tb - tv; }

// Tests each bound alone, not the order of start and end. A bound equal to Dauer is allowed
// because ends are exclusive.
bool ImUmlauf(const EAP_TYP* P, int g)
{
    for (EapGroupField f : kEapArrays) {
        const int w = (P->*f)[g];
        if (w < 0 || w > P->Dauer)
            return false;
    }
    return true;
}

// A bound at Zeitpunkt itself does not count: 5..10 lies wholly before second 10.
bool FarbeHinterZeit(const EAP_TYP* P, int Zeitpunkt)
{
    for (int g = 0; g < AD.phasenzahl && g < 32; ++g) {
        for (EapGroupField f : kEapArrays) {
            if ((P->*f)[g] > Zeitpunkt)
                return true;
        }
    }
    return false;
}

// The lower limit is tested first, so without M7P a length over 999 is also reported as 3360.
// Exactly 240 and 999 are allowed.
int DauerAenderungFehler(int Dauer, int Delta)
{
    if (Dauer + Delta > 240 && !M7P())
        return 3360;
    if (Dauer + Delta > 999)
        return 3384;
    return 0;
}

bool DauerAenderungErlaubt(int Dauer, int Delta)
{
    const int fehler = DauerAenderungFehler(Dauer, Delta);
    if (fehler == 0)
        return true;
    MessageHook::show(fehler, 1004, MbOk | MbIconError);
    return false;
}

int VerschiebenGrenze(int Dauer) { return (VGGTest() ? 999 : 240) - Dauer; }

// With Dauer 60 and offset 10, 0..60 becomes 0..70, 20..60 becomes 30..70 and 0..20 becomes
// 10..30. Equal bounds stay as they are.
void VerschiebeVonBis(int32_t* von, int32_t* nach, int idx, long offset, int Dauer)
{
    if (von[idx] == nach[idx])
        return;
    if (von[idx] != 0 || nach[idx] != Dauer)
        von[idx] += int32_t(offset);
    nach[idx] += int32_t(offset);
}

void ProgrammVerschieben(EAP_TYP* P, int offset)
{
    if (offset < 1)
        return;
    for (int g = 0; g < 32; ++g) {
        for (int k = 0; k < 12; k += 2)
            VerschiebeVonBis(P->*kEapArrays[k], P->*kEapArrays[k + 1], g, offset, P->Dauer);
    }
    // Raised only after the loop, because VerschiebeVonBis recognises a whole-program interval by
    // comparing its end with the old duration.
    P->Dauer += offset;
}

} // namespace EAProg
