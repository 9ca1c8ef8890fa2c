/*
 * Tests where the special points of signal programs lie against the lights the groups show there,
 * and answers yes or no or with a set of rule bits. CheckDSW goes from programs to groups to
 * seconds: PunktSekunden first collects a program's points, then PunktRegeln judges each second
 * with the light from LichtAmPunkt. CheckDehnHalt does the same walk for hold points, and the two
 * Gemerkter classes keep these answers for the live data. Group loops stop at aktiveGruppen(), so
 * points of inactive groups have no effect, and 0 stands for a point that is not set.
 */
#include "checks/PlanPointChecks.h"

#include "model/ControllerTypes.h"
#include "model/DetectorRecords.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/SignalPrograms.h"
#include "plan/Licht.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <iterator>

namespace {

// Some active group's entry of a per-group point array is t.
bool anyGroupAt(const int32_t (&points)[32], int t)
{
    const int n = aktiveGruppen();
    for (int g = 0; g < n; ++g) {
        if (points[g] == t)
            return true;
    }
    return false;
}

bool amberOrRedAmber(int L)
{
    return L == LichtGelb || L == LichtRotGelb;
}

bool sameApartFromFlashing(const PD_TYP* P, int ta, int tz)
{
    // The test for no target has to come before the cycle end is turned into 0, or a target at the
    // cycle end would pass as none.
    if (tz == 0)
        return true;
    if (tz == P->umlaufzeit)
        tz = 0;
    const int n = aktiveGruppen();
    for (int g = 0; g < n; ++g) {
        // The flashing bit is masked out of both lights, so two pictures that differ only in it
        // count as equal.
        if ((Licht(P, g, ta) & ~LichtGelbBlink) != (Licht(P, g, tz) & ~LichtGelbBlink))
            return false;
    }
    return true;
}

bool greenAllCycle(const PD_TYP& P, int g)
{
    return P.gruenvon1[g] == 0 && P.gruenbis1[g] == P.umlaufzeit;
}

// A point of group g, or a point of any group, at a second at which g's light makes the
// controller misbehave there.
bool groupHasPlacementNote(const PD_TYP& P, const PunktSekunden& S, int p, int g)
{
    const int umlauf = UmlaufzeitBegrenzt(P);
    for (int t = 1; t <= umlauf; ++t) {
        const int L = LichtAmPunkt(P, g, t);
        if (PunktRegeln(P, S, g, t, L) != 0)
            return true;
        // The all-red test reads the stored program at the unreduced second.
        for (int32_t syncv : {P.syncv1, P.syncv2}) {
            if (syncv == t && L == LichtRot && TestAlleRot(p, t))
                return true;
        }
    }
    return false;
}

bool syncDelayOnSpecialPoint(const PD_TYP& P)
{
    for (int32_t syncv : {P.syncv1, P.syncv2}) {
        // Unset points are 0 as well, so without the test for 0 an unset delay would meet each
        // unset switching point.
        if (syncv != 0 && (syncv == P.ezp || syncv == P.azp || syncv == P.gsp[0]))
            return true;
    }
    return false;
}

bool programHasPlacementNote(const PD_TYP& P, int p)
{
    const PunktSekunden S(P);
    const int n = aktiveGruppen();
    for (int g = 0; g < n; ++g) {
        // Permanently green groups are left out of the per-second rules. The sync delay test
        // concerns the program as a whole and runs once, after the groups.
        if (!greenAllCycle(P, g) && groupHasPlacementNote(P, S, p, g))
            return true;
    }
    return syncDelayOnSpecialPoint(P);
}

// Firmware before version 3 knows only the first hold point.
int holdPointCount()
{
    return AGD.KSLVersion > 2 ? 8 : 1;
}

bool isHoldPoint(const DEHNVB_TYP& d, int t)
{
    const int n = holdPointCount();
    for (int i = 0; i < n; ++i) {
        if (d.Haltepunkt[i] == t)
            return true;
    }
    return false;
}

bool programHasHoldConflict(const PD_TYP& P, const DEHNVB_TYP& d)
{
    const int n = aktiveGruppen();
    const int umlauf = UmlaufzeitBegrenzt(P);
    for (int g = 0; g < n; ++g) {
        for (int t = 1; t <= umlauf; ++t) {
            if (!isHoldPoint(d, t))
                continue;
            // The group's own extension points and its amber or red-amber are what clash with a
            // hold point; red and green do not.
            if (P.Dehnpunkt[0][g] == t || P.Dehnpunkt[1][g] == t || amberOrRedAmber(LichtAmPunkt(P, g, t)))
                return true;
        }
    }
    // The program's own points belong to no group and are compared once. Entries of 0 are skipped,
    // since unset points are 0 too.
    const int holds = holdPointCount();
    for (int i = 0; i < holds; ++i) {
        const int32_t h = d.Haltepunkt[i];
        if (h == 0)
            continue;
        for (int32_t point : {P.anforderzeit1, P.anforderzeit2, P.syncv1, P.syncv2}) {
            if (point == h)
                return true;
        }
    }
    return false;
}

} // namespace

PunktSekunden::PunktSekunden(const PD_TYP& P)
{
    const auto setze = [](std::bitset<Sekunden>& b, int32_t t) {
        // A second outside 0 to 999 is dropped and not stored; the readers answer false for it as
        // well.
        if (t >= 0 && t < Sekunden)
            b.set(size_t(t));
    };
    const int n = aktiveGruppen();
    for (int g = 0; g < n; ++g) {
        setze(m_dp1, P.Dehnpunkt[0][g]);
        setze(m_dp2, P.Dehnpunkt[1][g]);
        setze(m_warte, P.wartepunkt[g]);
        setze(m_ziel1, P.Ziel1[g]);
        setze(m_ziel2, P.Ziel2[g]);
    }
    // The union can be formed only after the five sets are filled. The points of the program are
    // then added to it alone, as PunktRegeln compares them directly.
    m_irgendein = m_dp1 | m_dp2 | m_warte | m_ziel1 | m_ziel2;
    for (int32_t t : {P.anforderzeit1, P.anforderzeit2, P.syncv1, P.syncv2})
        setze(m_irgendein, t);
}

uint32_t PunktRegeln(const PD_TYP& P, const PunktSekunden& S, int g, int t, int L)
{
    // Most calls end here. A new rule about a point that the constructor does not collect would
    // never be reached.
    if (!S.irgendein(t))
        return 0;
    const bool gelb = L == LichtGelb;
    const bool rotGelb = L == LichtRotGelb;
    const bool rot = L == LichtRot;
    const bool eigenerDP1 = P.Dehnpunkt[0][g] == t;
    const bool eigenerDP2 = P.Dehnpunkt[1][g] == t;
    const bool syn1 = P.anforderzeit1 == t;
    const bool syn2 = P.anforderzeit2 == t;
    const bool verz1 = P.syncv1 == t;
    const bool verz2 = P.syncv2 == t;
    // The order is the rule numbering, so entries may be added only at the end. With the group's
    // extension point 1 and anforderzeit1 both at t in amber, entries 0, 6 and 10 hold and the
    // result is 1 + 64 + 1024 = 1089.
    const bool regel[PunktRegelAnzahl] = {
        S.dp1(t) && gelb,     S.dp1(t) && rotGelb,  eigenerDP1 && rot,    S.dp2(t) && gelb,
        S.dp2(t) && rotGelb,  eigenerDP2 && rot,    syn1 && gelb,         syn1 && rotGelb,
        syn2 && gelb,         syn2 && rotGelb,      syn1 && eigenerDP1,   syn1 && eigenerDP2,
        syn2 && eigenerDP1,   syn2 && eigenerDP2,   verz1 && gelb,        verz1 && rotGelb,
        verz2 && gelb,        verz2 && rotGelb,     S.warte(t) && gelb,   S.warte(t) && rotGelb,
        S.ziel1(t) && gelb,   S.ziel2(t) && gelb,
    };
    uint32_t bits = 0;
    for (int r = 0; r < PunktRegelAnzahl; ++r) {
        if (regel[r])
            bits |= 1u << r;
    }
    return bits;
}

int LichtAmPunkt(const PD_TYP& P, int g, int t)
{
    return Licht(&P, g, t == P.umlaufzeit ? 0 : t);
}

bool CheckDP1(const PD_TYP* P, int t)
{
    return anyGroupAt(P->Dehnpunkt[0], t);
}

bool CheckDP2(const PD_TYP* P, int t)
{
    return anyGroupAt(P->Dehnpunkt[1], t);
}

bool CheckWarte(const PD_TYP* P, int t)
{
    return anyGroupAt(P->wartepunkt, t);
}

bool CheckZiel1(const PD_TYP* P, int t)
{
    return anyGroupAt(P->Ziel1, t);
}

bool CheckZiel2(const PD_TYP* P, int t)
{
    return anyGroupAt(P->Ziel2, t);
}

// One group in a listed light is enough to refuse the jump. The target matters only as the sign
// that there is one: its own picture is not compared.
bool CheckAnforderZul(const PD_TYP* P, int t, int tz)
{
    if (tz == 0)
        return true;
    if (t == P->umlaufzeit)
        t = 0;
    const int n = aktiveGruppen();
    for (int g = 0; g < n; ++g) {
        switch (Licht(P, g, t)) {
        case 2: case 4: case 5: case 8: case 9: case 10: case 18: case 32:
            return false;
        default:
            break;
        }
    }
    return true;
}

bool CheckAnfZiel1(const PD_TYP* P, int ta, int tz)
{
    return sameApartFromFlashing(P, ta, tz);
}

bool CheckAnfZiel2(const PD_TYP* P, int ta, int tz)
{
    return sameApartFromFlashing(P, ta, tz);
}

bool HaltepunktDa(int wert, int p)
{
    // Unused hold entries are 0, so isHoldPoint would find an unset value among them.
    if (wert == 0)
        return false;
    return isHoldPoint(DVB[p], wert);
}

bool TestAlleRot(int p, int t)
{
    return TestAlleRot(&PD[p], t);
}

// Red has to match exactly, so a light that combines red with anything else fails. The second is
// passed on as given, and with no active group the answer is true.
bool TestAlleRot(const PD_TYP* P, int t)
{
    const int n = aktiveGruppen();
    for (int g = 0; g < n; ++g) {
        if (Licht(P, g, t) != LichtRot)
            return false;
    }
    return true;
}

// The interval includes von and excludes bis, and runs over the cycle end when von is larger: for
// 50 to 10, seconds 55 and 5 lie inside and 10 does not. Equal ends make an empty interval.
bool TestIntervall(int von, int bis, int z)
{
    if (von == bis)
        return false;
    if (von == 0 && z == 0)
        return false;
    if (von > bis)
        return z >= von || z < bis;
    return von <= z && z < bis;
}

bool CheckDSW(const PD_TYP (&P)[12])
{
    // In VTR operation only the first program is tested, as in the checks that write notes.
    const int programs = Ist_VTR() ? 1 : 12;
    for (int p = 0; p < programs; ++p) {
        if (programHasPlacementNote(P[p], p))
            return true;
    }
    return false;
}

GemerkterCheckDSW::GemerkterCheckDSW()
    : m_antwort({GemerkteAntwort::ganz(PD), GemerkteAntwort::ganz(SigGrpStamm), GemerkteAntwort::ganz(AD),
                 GemerkteAntwort::ganz(AGD)},
                [] { return CheckDSW(PD); })
{
}

GemerkterCheckDehnHalt::GemerkterCheckDehnHalt()
    : m_antwort({GemerkteAntwort::ganz(PD), GemerkteAntwort::ganz(DVB), GemerkteAntwort::ganz(SigGrpStamm),
                 GemerkteAntwort::ganz(AD), GemerkteAntwort::ganz(AGD)},
                [] { return CheckDehnHalt(PD); })
{
}

bool CheckDehnHalt(const PD_TYP (&P)[12])
{
    // Controllers without the early end of extension, and the phase-transition mode.
    if (AGD.ATyp == ATypKSL3900 || Ist_VTR() || AD.festzeit == 0 || AGD.KSLVersion < 2)
        return false;
    for (int p = 0; p < 12; ++p) {
        // The hold points come from the live DVB even when P is a working copy.
        if (programHasHoldConflict(P[p], DVB[p]))
            return true;
    }
    return false;
}

// True means that the speeds are usable, the reverse of CheckDSW and CheckDehnHalt, where true is
// a finding.
bool CheckEvRv()
{
    const int n = aktiveGruppen();
    for (int g = 0; g < n; ++g) {
        const STAMM_TYP& s = SigGrpStamm[g];
        if (s.KFBP >= VorstammHilfssignal)
            continue; // auxiliary and special signals take no part in the calculation
        if (double(s.Ev) < 0.1 || double(s.Rv) < 0.1)
            return false;
    }
    return true;
}
