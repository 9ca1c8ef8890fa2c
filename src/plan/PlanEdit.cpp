/*
 * Edits the intervals of a signal program in place, one row per signal group. GetFZ copies the
 * interval under the pointer into Grp, and Verschieben then works from that copy, so a grab must
 * come before a move; drawing takes the opposite way, from Grp into the row through PutGruppe. Two
 * equal bounds mean an empty slot, except 1/1 in green 1 for red all cycle, while 0 to the cycle
 * length is green all cycle. A start greater than its end runs through the cycle end. The free
 * functions delete, shift or copy on whatever program they are given, and the row copy tries its
 * result on a scratch program before it touches the target.
 */
#include "plan/PlanEdit.h"

#include "common/MessageHook.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/SignalPrograms.h"
#include "plan/Licht.h"
#include "plan/PlanIntervals.h"

#include <algorithm>

namespace {

// Expects the 0-based index. Callers subtract 1 from the group number first, so a number of 0
// becomes -1 and is turned away here.
bool editGruppeGueltig(int g)
{
    return g >= 0 && g < 32;
}

// An empty slot has to read 0/0, because the amber code takes a nonzero sum of the slot 2 bounds
// as proof that the slot is used; 20/20 left standing would count as an interval.
void leeren(int32_t& von, int32_t& bis)
{
    if (von == bis) {
        von = 0;
        bis = 0;
    }
}

// The shift of one interval pair that begins after Zeitpunkt; a pair through the cycle end
// keeps its end.
void hinterZeitSchieben(int32_t& von, int32_t& bis, int Zeitpunkt, int Betrag)
{
    if (von <= Zeitpunkt)
        return;
    // With start 50 and end 10 in a 60 s cycle, the end lies before Zeitpunkt and must stay:
    // shifted by 5 the pair becomes 55 to 10 in a 65 s cycle. A pair 50 to 55 moves at both ends.
    // The test has to run before the start changes.
    if (von < bis)
        bis += Betrag;
    von += Betrag;
}

} // namespace

// Writes the drawn interval into its slot, then lets CheckVonBis clear what turned out empty.
// Without an edited program or with a group number outside 1 to 32 nothing happens.
void TPlanEdit::PutGruppe()
{
    const int g = Grp.Nr - 1;
    if (!PEDIT || !editGruppeGueltig(g))
        return;
    PD_TYP& P = *PEDIT;
    switch (Grp.Funktion) {
    case FarbeGruen:
        // A drawn green replaces the red-all-cycle entry.
        if (P.gruenvon1[g] == P.gruenbis1[g] && P.gruenvon1[g] > 0)
            Grp.Farbe2 = false;
        IntervallEintragen(&P, g, Grp.Funktion, Grp.Farbe2, Grp.Von, Grp.Bis, Grp.GrD);
        break;
    case FarbeRot:
        // Red over the whole cycle is not an interval of its own but the mark 1/1 in the green 1
        // slot, so it overwrites a green that stood there.
        P.gruenvon1[g] = 1;
        P.gruenbis1[g] = 1;
        break;
    case FarbeGelbDauer:
    case FarbeGelbBlink:
    case FarbeWechselblinker:
        IntervallEintragen(&P, g, Grp.Funktion, Grp.Farbe2, Grp.Von, Grp.Bis, Grp.GrD);
        break;
    case FarbeGruenBlinken: {
        IntervallEintragen(&P, g, Grp.Funktion, Grp.Farbe2, Grp.Von, Grp.Bis, Grp.GrD);
        // A range over the whole green flashes like a green without range.
        int32_t* v[2] = {&P.gelbblinkv1[g], &P.gelbblinkv2[g]};
        int32_t* b[2] = {&P.gelbblinkb1[g], &P.gelbblinkb2[g]};
        // Both ranges are compared with both greens. With green 10 to 30, a flashing range 10 to
        // 30 is reset to 0/0, while 25 to 30 stays as drawn.
        for (int k = 0; k < 2; ++k) {
            if ((*v[k] == P.gruenvon1[g] && *b[k] == P.gruenbis1[g])
                || (*v[k] == P.gruenvon2[g] && *b[k] == P.gruenbis2[g])) {
                *v[k] = 0;
                *b[k] = 0;
            }
        }
        break;
    }
    default:
        break;
    }
    // Has to come after the writing, since a drawn interval of length zero arrives with equal
    // bounds.
    CheckVonBis(g);
}

// Stores the bounds unchecked; clearing equal bounds is left to the caller, as PutGruppe does
// through CheckVonBis. Tool codes outside the listed ones change nothing.
void IntervallEintragen(PD_TYP* P, int g, int Farbe, bool Farbe2, int Von, int Bis, bool GrD)
{
    switch (Farbe) {
    case FarbeGruen:
        (Farbe2 ? P->Gr2Dunkel : P->Gr1Dunkel)[g] = GrD;
        // The alternating flasher shares the green bounds, so both cases end in the same two
        // assignments.
        [[fallthrough]];
    case FarbeWechselblinker:
        (Farbe2 ? P->gruenvon2 : P->gruenvon1)[g] = Von;
        (Farbe2 ? P->gruenbis2 : P->gruenbis1)[g] = Bis;
        break;
    case FarbeGelbDauer:
        (Farbe2 ? P->gelbdauerv2 : P->gelbdauerv1)[g] = Von;
        (Farbe2 ? P->gelbdauerb2 : P->gelbdauerb1)[g] = Bis;
        break;
    case FarbeGelbBlink:
    case FarbeGruenBlinken:
        (Farbe2 ? P->gelbblinkv2 : P->gelbblinkv1)[g] = Von;
        (Farbe2 ? P->gelbblinkb2 : P->gelbblinkb1)[g] = Bis;
        break;
    default:
        break;
    }
}

void TPlanEdit::CheckVonBis(int g)
{
    if (!PEDIT || !editGruppeGueltig(g))
        return;
    PD_TYP& P = *PEDIT;
    // Start 1 is left alone because 1/1 in this slot means red all cycle. The other five slots
    // have no such mark, so equal bounds there are simply empty.
    if (P.gruenvon1[g] != 1)
        leeren(P.gruenvon1[g], P.gruenbis1[g]);
    leeren(P.gruenvon2[g], P.gruenbis2[g]);
    leeren(P.gelbblinkv1[g], P.gelbblinkb1[g]);
    leeren(P.gelbblinkv2[g], P.gelbblinkb2[g]);
    leeren(P.gelbdauerv1[g], P.gelbdauerb1[g]);
    leeren(P.gelbdauerv2[g], P.gelbdauerb2[g]);
}

// Asks Licht which lamps show in second t and fetches the matching interval into Grp. Where amber
// lies over green, the pointer's half of the row decides: upper half green, lower half amber.
bool TPlanEdit::GetFZ(const PD_TYP* P, int g1, int t)
{
    const int g = g1 - 1;
    if (!editGruppeGueltig(g))
        return false;
    // The grab second is the zero point of every later move. It is stored even when no interval is
    // found and the answer is false.
    Grp.VX = t;
    const int S = Licht(P, g, t);
    const bool GB = GruppeHatGruenBlinken(g);
    switch (S) {
    case LichtGruen:
    case LichtDunkel:
        GruenHolen(P, g, t);
        return true;
    case LichtGelbDauer:
    case LichtGelbDauer | LichtRot:
        GelbDauerHolen(P, g, t);
        return true;
    case LichtGelbDauer | LichtGruen:
        if (YOben)
            GruenHolen(P, g, t);
        else
            GelbDauerHolen(P, g, t);
        return true;
    case LichtGelbBlink:
    case LichtGelbBlink | LichtRot:
        GelbBlinkenHolen(P, g, t);
        return true;
    case LichtGelbBlink | LichtGruen:
        // In a green-flashing group the flashing is the green's range: the green is taken.
        if (GB || YOben)
            GruenHolen(P, g, t);
        else
            GelbBlinkenHolen(P, g, t);
        return true;
    default:
        return false;
    }
}

void TPlanEdit::GruenHolen(const PD_TYP* P, int g, int t)
{
    Grp.VFarbe = FarbeGruen;
    Grp.Farbe2 = Gr2Da(P, g);
    // Green 2 is taken whenever it exists and t lies outside green 1; t is not tested against
    // green 2 itself.
    Grp.V2 = Grp.Farbe2 && !TGr(P->gruenvon1[g], P->gruenbis1[g], t);
    Grp.Von = Grp.V2 ? P->gruenvon2[g] : P->gruenvon1[g];
    Grp.Bis = Grp.V2 ? P->gruenbis2[g] : P->gruenbis1[g];
    Grp.GrD = (Grp.V2 ? P->Gr2Dunkel : P->Gr1Dunkel)[g] != 0;
    // The bounds come from P, but the points come from the edited program when there is one, so
    // the two can stem from different programs.
    const PD_TYP* E = PEDIT ? PEDIT : P;
    Grp.wartepunkt = E->wartepunkt[g];
    Grp.Dehnpunkt1 = E->Dehnpunkt[0][g];
    Grp.Dehnpunkt2 = E->Dehnpunkt[1][g];
    Grp.Anf1 = E->AbfrageAnf1[g];
    Grp.Anf2 = E->AbfrageAnf2[g];
    Grp.Ziel1 = E->Ziel1[g];
    Grp.Ziel2 = E->Ziel2[g];
}

void TPlanEdit::gelbHolen(const int32_t* von, const int32_t* bis, int t, int farbe)
{
    Grp.VFarbe = farbe;
    // Added in 64 bits so that damaged bounds can't overflow the sum.
    Grp.Farbe2 = int64_t(von[1]) + bis[1] != 0;
    Grp.V2 = Grp.Farbe2 && !TGr(von[0], bis[0], t);
    Grp.Von = von[Grp.V2 ? 1 : 0];
    Grp.Bis = bis[Grp.V2 ? 1 : 0];
}

void TPlanEdit::GelbDauerHolen(const PD_TYP* P, int g, int t)
{
    const int32_t von[2] = {P->gelbdauerv1[g], P->gelbdauerv2[g]};
    const int32_t bis[2] = {P->gelbdauerb1[g], P->gelbdauerb2[g]};
    gelbHolen(von, bis, t, FarbeGelbDauer);
}

void TPlanEdit::GelbBlinkenHolen(const PD_TYP* P, int g, int t)
{
    const int32_t von[2] = {P->gelbblinkv1[g], P->gelbblinkv2[g]};
    const int32_t bis[2] = {P->gelbblinkb1[g], P->gelbblinkb2[g]};
    gelbHolen(von, bis, t, FarbeGelbBlink);
}

// Branches on the kind stored in Grp by the last grab, not on what lies under t now, because the
// pointer may have left the interval during the drag.
void TPlanEdit::Verschieben(PD_TYP* P, int g1, int t)
{
    const int g = g1 - 1;
    if (!editGruppeGueltig(g))
        return;
    switch (Grp.VFarbe) {
    case FarbeGruen:
    case FarbeWechselblinker:
        GruenVerschieben(P, g, t);
        break;
    case FarbeGelbDauer:
        GelbDauerVerschieben(P, g, t);
        break;
    case FarbeGelbBlink:
    case FarbeGruenBlinken:
        GelbBlinkenVerschieben(P, g, t);
        break;
    default:
        break;
    }
}

// For a move, both bounds shift by the pointer's distance from the grab second: green 10 to 30
// held at 15 with the pointer at 20 becomes 15 to 35. For a change, the held edge is set to t and
// the other stays.
void TPlanEdit::GruenVerschieben(PD_TYP* P, int g, int t)
{
    // Shifted from the grab second, so every pointer step starts from the green as fetched.
    const int delta = t - Grp.VX;
    const int vonNeu = TestUmlauf(P, Grp.Von + delta);
    const int bisNeu = TestUmlauf(P, Grp.Bis + delta);
    int32_t& von = (Grp.V2 ? P->gruenvon2 : P->gruenvon1)[g];
    int32_t& bis = (Grp.V2 ? P->gruenbis2 : P->gruenbis1)[g];
    // The flashing range in P has already followed the earlier pointer steps, so it is moved by
    // the difference to the bounds now in P, not to those fetched at the grab. These must be read
    // before they are overwritten.
    const int vonAlt = von;
    const int bisAlt = bis;
    const bool GB = GruppeHatGruenBlinken(g);
    if (ZFunktion == WerkzeugZeitVerschieben) {
        von = vonNeu;
        bis = bisNeu;
        if (GB)
            GelbBlinkenMitVerschieben(P, g, vonAlt, bisAlt, vonNeu, bisNeu);
    } else {
        (VorneSchieben ? von : bis) = t;
        if (GB)
            GelbBlinkenMitAendern(P, g, t);
    }
    Grp.FarbDauer = Gett(von, bis, P);
    if (ZFunktion != WerkzeugZeitVerschieben)
        return;
    // Points inside the green as fetched travel by the same delta; others keep their second. The
    // results go into the Verschoben fields of Grp, and the points in P stay as they are.
    auto mit = [&](int punkt) {
        return TGr(Grp.Von, Grp.Bis, punkt) ? TestUmlauf(P, punkt + delta) : punkt;
    };
    Grp.wartepunktVerschoben = mit(Grp.wartepunkt);
    Grp.Dehnpunkt1Verschoben = mit(Grp.Dehnpunkt1);
    Grp.Dehnpunkt2Verschoben = mit(Grp.Dehnpunkt2);
}

// Counts from the fetched bounds, so repeated pointer steps don't add up: amber 20 to 25 held at
// 22 with the pointer at 30 becomes 28 to 33, however many steps led there.
void TPlanEdit::gelbVerschieben(PD_TYP* P, int32_t& von, int32_t& bis, int t)
{
    if (ZFunktion == WerkzeugZeitVerschieben) {
        von = TestUmlauf(P, Grp.Von + t - Grp.VX);
        bis = TestUmlauf(P, Grp.Bis + t - Grp.VX);
    } else {
        (VorneSchieben ? von : bis) = t;
    }
    Grp.FarbDauer = Gett(von, bis, P);
}

void TPlanEdit::GelbDauerVerschieben(PD_TYP* P, int g, int t)
{
    gelbVerschieben(P, (Grp.V2 ? P->gelbdauerv2 : P->gelbdauerv1)[g], (Grp.V2 ? P->gelbdauerb2 : P->gelbdauerb1)[g], t);
}

void TPlanEdit::GelbBlinkenVerschieben(PD_TYP* P, int g, int t)
{
    gelbVerschieben(P, (Grp.V2 ? P->gelbblinkv2 : P->gelbblinkv1)[g], (Grp.V2 ? P->gelbblinkb2 : P->gelbblinkb1)[g], t);
}

// Start and end shift by their own differences, so a green whose end stays put keeps the end of
// its range too. Green 10 to 30 moved to 15 to 35 takes a range 25 to 30 to 30 to 35. The first
// overlapping range is moved and the search ends there.
void GelbBlinkenMitVerschieben(PD_TYP* P, int g, int VonAlt, int BisAlt, int Von, int Bis)
{
    int32_t* v[2] = {&P->gelbblinkv1[g], &P->gelbblinkv2[g]};
    int32_t* b[2] = {&P->gelbblinkb1[g], &P->gelbblinkb2[g]};
    for (int k = 0; k < 2; ++k) {
        if (Ueberlapp(*v[k], *b[k], VonAlt, BisAlt)) {
            *v[k] = TestUmlauf(P, *v[k] + Von - VonAlt);
            *b[k] = TestUmlauf(P, *b[k] + Bis - BisAlt);
            return;
        }
    }
}

// Keeps the length of a flashing range that sits at the dragged edge. With GrBlDauer 4 and the end
// edge dragged to 40, the range becomes 36 to 40. A range in the middle, or at the other edge,
// stays.
void TPlanEdit::GelbBlinkenMitAendern(PD_TYP* P, int g, int t)
{
    if (!Grp.GrBlimGruen || Grp.GrBlMitte)
        return;
    int32_t& von = (Grp.GrBlV2 ? P->gelbblinkv2 : P->gelbblinkv1)[g];
    int32_t& bis = (Grp.GrBlV2 ? P->gelbblinkb2 : P->gelbblinkb1)[g];
    if (VorneSchieben && Grp.GrBlLinks) {
        von = t;
        bis = TestUmlauf(P, t + Grp.GrBlDauer);
    } else if (!VorneSchieben && Grp.GrBlRechts) {
        bis = t;
        von = TestUmlauf(P, t - Grp.GrBlDauer);
    }
}

void TPlanEdit::ZeitLoeschen(PD_TYP* P, int g1, int t)
{
    const int g = g1 - 1;
    if (!editGruppeGueltig(g))
        return;
    const int S = Licht(P, g, t);
    const bool GB = GruppeHatGruenBlinken(g);
    switch (S) {
    case LichtGruen:
        // Flashing inside the green is removed first and the green stays; a second deletion at the
        // same second then reaches the green.
        if (GB && GB_im_Gruen(P, g, t))
            GelbBlinkenLoeschen(P, g, t);
        else
            GruenLoeschen(P, g, t);
        break;
    case LichtDunkel:
        GruenLoeschen(P, g, t);
        break;
    case LichtGelbDauer:
    case LichtGelbDauer | LichtRot:
        GelbDauerLoeschen(P, g, t);
        break;
    case LichtGelbDauer | LichtGruen:
        if (YOben)
            GruenLoeschen(P, g, t);
        else
            GelbDauerLoeschen(P, g, t);
        break;
    case LichtGelbBlink:
    case LichtGelbBlink | LichtRot:
        GelbBlinkenLoeschen(P, g, t);
        break;
    case LichtGelbBlink | LichtGruen:
        // In a green-flashing group the range goes whichever half the pointer is in, whereas GetFZ
        // takes hold of the green in the same place.
        if (!GB && YOben)
            GruenLoeschen(P, g, t);
        else
            GelbBlinkenLoeschen(P, g, t);
        break;
    default:
        break;
    }
}

// With two greens, the one that remains ends up in slot 1: deleting at second 10 from 5 to 15 and
// 30 to 40 leaves 30 to 40 in slot 1 and 0/0 in slot 2. The dark flag moves along with its green.
void GruenLoeschen(PD_TYP* P, int g, int t)
{
    if (Gr2Da(P, g)) {
        if (TGr(P->gruenvon1[g], P->gruenbis1[g], t)) {
            // Must run before the bounds are overwritten, since it finds the points by walking the
            // old green.
            DehnWartepunktLoeschen(P, g, P->gruenvon1[g], P->gruenbis1[g]);
            P->gruenvon1[g] = P->gruenvon2[g];
            P->gruenbis1[g] = P->gruenbis2[g];
            P->Gr1Dunkel[g] = P->Gr2Dunkel[g];
        } else {
            DehnWartepunktLoeschen(P, g, P->gruenvon2[g], P->gruenbis2[g]);
        }
        P->gruenvon2[g] = 0;
        P->gruenbis2[g] = 0;
        P->Gr2Dunkel[g] = 0;
    } else {
        DehnWartepunktLoeschen(P, g, P->gruenvon1[g], P->gruenbis1[g]);
        P->gruenvon1[g] = 0;
        P->gruenbis1[g] = 0;
        P->Gr1Dunkel[g] = 0;
    }
    // Without a green the demand and target points have nothing to belong to.
    if (P->gruenvon1[g] == P->gruenbis1[g] && P->gruenvon2[g] == P->gruenbis2[g]) {
        P->AbfrageAnf1[g] = 0;
        P->AbfrageAnf2[g] = 0;
        P->Ziel1[g] = 0;
        P->Ziel2[g] = 0;
    }
}

namespace {

// Slot 1 is always the one that remains.
void gelbPaarLoeschen(int32_t& v1, int32_t& b1, int32_t& v2, int32_t& b2, int t)
{
    if (int64_t(v2) + b2 != 0) {
        if (TGr(v1, b1, t)) {
            v1 = v2;
            b1 = b2;
        }
        v2 = 0;
        b2 = 0;
    } else {
        v1 = 0;
        b1 = 0;
    }
}

} // namespace

void GelbDauerLoeschen(PD_TYP* P, int g, int t)
{
    gelbPaarLoeschen(P->gelbdauerv1[g], P->gelbdauerb1[g], P->gelbdauerv2[g], P->gelbdauerb2[g], t);
}

void GelbBlinkenLoeschen(PD_TYP* P, int g, int t)
{
    gelbPaarLoeschen(P->gelbblinkv1[g], P->gelbblinkb1[g], P->gelbblinkv2[g], P->gelbblinkb2[g], t);
}

// Walks second by second instead of comparing bounds, so a green through the cycle end needs no
// special case: 55 to 5 in a 60 s cycle has length 10 and is covered in 11 steps. A length of zero
// or less clears nothing.
void DehnWartepunktLoeschen(PD_TYP* P, int g, int tv, int tb)
{
    const int n = Gett(tv, tb, P);
    if (n <= 0)
        return;
    // A damaged cycle can't make the walk longer than one cycle.
    const int schritte = std::min(n, UmlaufzeitBegrenzt(*P));
    for (int i = 0; i <= schritte; ++i) {
        const int s = TestUmlauf(P, tv + i);
        if (P->wartepunkt[g] == s)
            P->wartepunkt[g] = 0;
        for (int k = 0; k < 2; ++k) {
            if (P->Dehnpunkt[k][g] == s) {
                // The extension time and its Verlaenger entry belong to the point and are cleared
                // with it, so none stays behind without a point.
                P->Dehnpunkt[k][g] = 0;
                P->Dehnzeit[k][g] = 0;
                P->Verlaenger[k][g] = 0;
            }
        }
    }
}

// Compares starts alone. A green from 20 to 50 does not count for Zeitpunkt 30, though
// FarbeHinterZeit answers true because of its end.
bool GruenHinterZeit(const PD_TYP* P, int Zeitpunkt)
{
    const int n = aktiveGruppen();
    for (int g = 0; g < n; ++g) {
        if ((Gr1Da(P, g) && P->gruenvon1[g] > Zeitpunkt) || (Gr2Da(P, g) && P->gruenvon2[g] > Zeitpunkt))
            return true;
    }
    return false;
}

bool FarbeHinterZeit(const PD_TYP* P, int Zeitpunkt)
{
    const int n = aktiveGruppen();
    for (int g = 0; g < n; ++g) {
        // The raw bounds are compared without asking whether the interval is in use, so a green
        // over the whole cycle counts for any Zeitpunkt before the cycle end.
        for (int bound : {P->gruenvon1[g], P->gruenbis1[g], P->gruenvon2[g], P->gruenbis2[g],
                          P->gelbblinkv1[g], P->gelbblinkb1[g], P->gelbblinkv2[g], P->gelbblinkb2[g],
                          P->gelbdauerv1[g], P->gelbdauerb1[g], P->gelbdauerv2[g], P->gelbdauerb2[g]}) {
            if (bound > Zeitpunkt)
                return true;
        }
    }
    return false;
}

int UmlaufGrenze()
{
    return M7P() ? UmlaufzeitMax : 240;
}

// Limits Betrag, stretches the greens that fill the cycle, lengthens the cycle and then shifts the
// rows, in that order. With Zeitpunkt 20 and Betrag 5, a green 25 to 40 becomes 30 to 45, while
// one from 10 to 30 stays.
int FarbenHinterZeitVerschieben(PD_TYP* P, int Zeitpunkt, int Betrag)
{
    const int grenze = UmlaufGrenze();
    int ergebnis = 0;
    // Summed in 64 bits against overflow. On a 240 s limit, 230 plus 20 cuts Betrag to 10 and
    // answers 1; the plan is still shifted by those 10 seconds.
    if (int64_t(P->umlaufzeit) + Betrag > grenze) {
        // A cycle already beyond the limit is not shortened here.
        Betrag = std::max(0, grenze - P->umlaufzeit);
        ergebnis = grenze == 240 ? 1 : 2;
    }
    const int n = aktiveGruppen();
    for (int g = 0; g < n; ++g) {
        // Recognised by the old cycle length, so this has to precede the lengthening; the shift
        // below skips a green that starts at 0. The test for a nonzero cycle keeps empty 0/0 rows
        // from turning into greens.
        if (P->gruenvon1[g] == 0 && P->gruenbis1[g] == P->umlaufzeit && P->umlaufzeit != 0)
            P->gruenbis1[g] += Betrag;
    }
    // Raised before the shift because the helpers called below get the cycle from P, and Check0
    // must answer with the new cycle end.
    P->umlaufzeit += Betrag;
    for (int g = 0; g < n; ++g) {
        const bool GB = GruppeHatGruenBlinken(g);
        for (int k = 0; k < 2; ++k) {
            int32_t& von = (k == 0 ? P->gruenvon1 : P->gruenvon2)[g];
            int32_t& bis = (k == 0 ? P->gruenbis1 : P->gruenbis2)[g];
            if (!(k == 0 ? Gr1Da(P, g) : Gr2Da(P, g)) || von <= Zeitpunkt)
                continue;
            // Points go first, as they are tested against the green's old bounds. In a green 50 to
            // 10, a point at 55 moves, but one at 5 stays with the unmoved end; 0 means no point.
            for (int32_t* punkt : {&P->wartepunkt[g], &P->Dehnpunkt[0][g], &P->Dehnpunkt[1][g]}) {
                if (*punkt > 0 && *punkt >= von && TGr(von, bis, *punkt))
                    *punkt = Check0(P, *punkt + Betrag);
            }
            const int vonAlt = von;
            const int bisAlt = bis;
            hinterZeitSchieben(von, bis, Zeitpunkt, Betrag);
            if (GB)
                GelbBlinkenMitVerschieben(P, g, vonAlt, bisAlt, von, bis);
        }
        hinterZeitSchieben(P->gelbdauerv1[g], P->gelbdauerb1[g], Zeitpunkt, Betrag);
        hinterZeitSchieben(P->gelbdauerv2[g], P->gelbdauerb2[g], Zeitpunkt, Betrag);
        // In green-flashing groups the ranges have already moved with their green and would be
        // shifted twice here.
        if (!GB) {
            hinterZeitSchieben(P->gelbblinkv1[g], P->gelbblinkb1[g], Zeitpunkt, Betrag);
            hinterZeitSchieben(P->gelbblinkv2[g], P->gelbblinkb2[g], Zeitpunkt, Betrag);
        }
    }
    return ergebnis;
}

// A point field of 0 means no point, so one that lands on second 0 has to be stored as the cycle
// length or it would vanish.
int Check0(const PD_TYP* P, int Wert)
{
    return Wert != 0 ? Wert : P->umlaufzeit;
}

// Copies the row as it stands, without testing it or fitting it to the cycle of PD. A field added
// per group belongs here and in GruppeLoeschen, or copies and cleared rows keep old values.
void GruppeKopieren(PD_TYP* PD, const PD_TYP* PS, int gD, int gS)
{
    const int d = gD - 1;
    const int s = gS - 1;
    if (!editGruppeGueltig(d) || !editGruppeGueltig(s))
        return;
    PD->gruenvon1[d] = PS->gruenvon1[s];
    PD->gruenvon2[d] = PS->gruenvon2[s];
    PD->gruenbis1[d] = PS->gruenbis1[s];
    PD->gruenbis2[d] = PS->gruenbis2[s];
    PD->gelbblinkv1[d] = PS->gelbblinkv1[s];
    PD->gelbblinkv2[d] = PS->gelbblinkv2[s];
    PD->gelbblinkb1[d] = PS->gelbblinkb1[s];
    PD->gelbblinkb2[d] = PS->gelbblinkb2[s];
    PD->gelbdauerv1[d] = PS->gelbdauerv1[s];
    PD->gelbdauerv2[d] = PS->gelbdauerv2[s];
    PD->gelbdauerb1[d] = PS->gelbdauerb1[s];
    PD->gelbdauerb2[d] = PS->gelbdauerb2[s];
    PD->wartepunkt[d] = PS->wartepunkt[s];
    PD->daueranforderung[d] = PS->daueranforderung[s];
    PD->BlOhneAnf[d] = PS->BlOhneAnf[s];
    for (int k = 0; k < 2; ++k) {
        PD->Dehnpunkt[k][d] = PS->Dehnpunkt[k][s];
        PD->Dehnzeit[k][d] = PS->Dehnzeit[k][s];
        PD->Verlaenger[k][d] = PS->Verlaenger[k][s];
    }
    PD->AbfrageAnf1[d] = PS->AbfrageAnf1[s];
    PD->AbfrageAnf2[d] = PS->AbfrageAnf2[s];
    PD->Ziel1[d] = PS->Ziel1[s];
    PD->Ziel2[d] = PS->Ziel2[s];
    PD->verlueDehn[d] = PS->verlueDehn[s];
    PD->Wartesignal[d] = PS->Wartesignal[s];
    PD->Gr1Dunkel[d] = PS->Gr1Dunkel[s];
    PD->Gr2Dunkel[d] = PS->Gr2Dunkel[s];
}

bool GruppeKopieren2(PD_TYP* PD, const PD_TYP* PS, int gD, int gS)
{
    // The row is tried out in a copy of the source program, so the overlap test sees it under
    // group gD and in the source's cycle. PD stays untouched when the test fails.
    PD_TYP versuch = *PS;
    GruppeKopieren(&versuch, PS, gD, gS);
    if (TestGruenUeberlapp(&versuch, gD))
        return false;
    GruppeKopieren(PD, &versuch, gD, gD);
    return true;
}

// Leaves the row as a group without any interval or point; an invalid number changes nothing.
void GruppeLoeschen(PD_TYP* P, int g1)
{
    const int g = g1 - 1;
    if (!editGruppeGueltig(g))
        return;
    P->gruenvon1[g] = P->gruenvon2[g] = P->gruenbis1[g] = P->gruenbis2[g] = 0;
    P->gelbblinkv1[g] = P->gelbblinkv2[g] = P->gelbblinkb1[g] = P->gelbblinkb2[g] = 0;
    P->gelbdauerv1[g] = P->gelbdauerv2[g] = P->gelbdauerb1[g] = P->gelbdauerb2[g] = 0;
    P->wartepunkt[g] = 0;
    // The defaults of an empty row, not zero.
    P->daueranforderung[g] = 1;
    P->BlOhneAnf[g] = 1;
    for (int k = 0; k < 2; ++k)
        P->Dehnpunkt[k][g] = P->Dehnzeit[k][g] = P->Verlaenger[k][g] = 0;
    P->AbfrageAnf1[g] = P->AbfrageAnf2[g] = P->Ziel1[g] = P->Ziel2[g] = 0;
    P->verlueDehn[g] = 0;
    P->Wartesignal[g] = P->Gr1Dunkel[g] = P->Gr2Dunkel[g] = 0;
}

namespace {

bool unterMinGr(int d, int gD)
{
    // Length 0 is a missing green, not one that is too short. With a minimum of 8, a green of 5
    // answers true, while 8 and 0 answer false.
    return d > 0 && d < SigGrpStamm[gD - 1].MinGr;
}

} // namespace

// The length is measured in the source's cycle, the minimum taken from the target group. An
// invalid number answers false, the same as long enough, so callers have to check the numbers
// themselves.
bool TestGr1Min(const PD_TYP* PS, int gD, int gS)
{
    if (!editGruppeGueltig(gD - 1) || !editGruppeGueltig(gS - 1))
        return false;
    return unterMinGr(Gett(PS->gruenvon1[gS - 1], PS->gruenbis1[gS - 1], PS), gD);
}

bool TestGr2Min(const PD_TYP* PS, int gD, int gS)
{
    if (!editGruppeGueltig(gD - 1) || !editGruppeGueltig(gS - 1))
        return false;
    return unterMinGr(Gett(PS->gruenvon2[gS - 1], PS->gruenbis2[gS - 1], PS), gD);
}

// Refuses a green below the target's minimum first, then copies rows that need no question, and
// asks the user about the rest. Each refusal, including the user's No, answers false and leaves PD
// unchanged.
bool GruppeKopierenTest(PD_TYP* PD, const PD_TYP* PS, int gD, int gS)
{
    if (!editGruppeGueltig(gD - 1) || !editGruppeGueltig(gS - 1))
        return false;
    if (TestGr1Min(PS, gD, gS) || TestGr2Min(PS, gD, gS)) {
        MessageHook::show(4510, 1004, MbOk | MbIconError);
        return false;
    }
    const int s = gS - 1;
    const bool rotImmer = PS->gruenvon1[s] == PS->gruenbis1[s] && PS->gruenvon1[s] != 0;
    const bool gruenImmer = PS->gruenvon1[s] == 0 && PS->gruenbis1[s] == PS->umlaufzeit;
    // Constant red, constant green and rows without a green are copied without the question or the
    // overlap test. In a program with cycle 0, an empty 0/0 row also passes as constant green,
    // with the same result.
    if (rotImmer || gruenImmer || (!Gr1Da(PS, s) && !Gr2Da(PS, s))) {
        GruppeKopieren(PD, PS, gD, gS);
        return true;
    }
    if (MessageHook::show(4511, 1001, MbYesNo | MbIconInformation) != MsgBoxAnswer::Ja)
        return false;
    // The user's consent doesn't replace the overlap test; a row that fails it is refused with
    // 4512.
    if (GruppeKopieren2(PD, PS, gD, gS))
        return true;
    MessageHook::show(4512, 1004, MbOk | MbIconError);
    return false;
}
