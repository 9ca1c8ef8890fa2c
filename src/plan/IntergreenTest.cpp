#include "plan/IntergreenTest.h"

#include "model/IntergreenQueries.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/SignalPrograms.h"
#include "model/RecordImage.h"
#include "model/SwitchPrograms.h"
#include "plan/Licht.h"
#include "plan/PlanIntervals.h"
#include "text/Texts.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdint>

namespace {

// A program index from a caller outside the editor may be anything; the matrices have 12.
int matrixIndex(int p)
{
    return std::clamp(MatrixSlot(p), 0, 11);
}

struct Gruen {
    int von;
    int bis;
    bool da;
};

// A green with equal ends shows no second of green (the red tool leaves (1, 1) for a
// group red all cycle), so it has no intergreen and overlaps nothing.
Gruen gruen(int von, int bis) { return {von, bis, von != bis}; }
Gruen gruen1(const PD_TYP* P, int g) { return gruen(P->gruenvon1[g], P->gruenbis1[g]); }
Gruen gruen2(const PD_TYP* P, int g) { return gruen(P->gruenvon2[g], P->gruenbis2[g]); }

// A second of the cycle 0 .. UM - 1; times from a file can be anything.
int imUmlauf(int t, int UM)
{
    const int r = int(int64_t(t) % UM);
    return r < 0 ? r + UM : r;
}

// Any mark either way conflicts, a 0 s intergreen (1000) included.
bool konflikt(int z, int a, int b)
{
    return ZWI[z][a][b] != 0 || ZWI[z][b][a] != 0 || GRV[z][a][b] != 0 || GRV[z][b][a] != 0;
}

void anhaengen(QString& text, const QString& teil)
{
    if (!text.isEmpty())
        text += QStringLiteral(", ");
    text += teil;
}

bool gruenBei(int code)
{
    return code == LichtGruen || code == (LichtGruen | LichtGelbDauer) || code == (LichtGruen | LichtGelbBlink);
}

// Walks from z one second at a time in direction step until group g shows green, or dark,
// which releases its stream as green does (a green-arrow group's dark stands for its red).
// The seconds passed are counted as they last: a sync delay second takes no time. The second
// where the release is met goes to *bei.
int sekundenBisGruen(int p, int g, int z, int step, int* bei = nullptr)
{
    const PD_TYP* P = &PD[p];
    const int C = UmlaufzeitBegrenzt(*P);
    const GruppenLicht licht(P, g);
    const bool dunkelFrei = SigGrpStamm[g].KFBP != VorstammGruenpfeil;
    const auto verzoegerung = [P](int s) { return (P->syncv1 != 0 && s == P->syncv1) || (P->syncv2 != 0 && s == P->syncv2); };
    int zeit = 0;
    for (int t = 0; t < C; ++t) {
        const int l = licht(z);
        if (gruenBei(l) || (dunkelFrei && l == LichtDunkel)) {
            if (bei)
                *bei = z;
            return zeit;
        }
        if (!verzoegerung(z))
            ++zeit;
        z += step;
        if (z >= C)
            z = 0;
        if (z < 0)
            z = C - 1;
    }
    return KeinGruen;
}

} // namespace

TIntergreenTest::TIntergreenTest()
{
    std::fill(&CALC_ZWI[0][0], &CALC_ZWI[0][0] + 32 * 32, KeineZwischenzeit);
    std::fill(&ZwZeitenAktuellInt[0][0], &ZwZeitenAktuellInt[0][0] + 32 * 32, 0);
}

namespace {

// The walk of BerechneZeit counted without walking: the whole check measures every pair of
// every program, and an editor's test runs at every pointer step of a drag. From the second
// after the clearing green, taken modulo the cycle so that a plan measures the same wherever
// its cycle starts (a green that ends at the cycle time is followed by second 0), the
// seconds up to the first one of the entering interval [vj, bj) are counted, those of the
// sync delays s1 and s2 left out; an entering interval without a second in the cycle gives
// 0. vj at or above bj runs through the cycle end.
int zaehle(int UM, int bi, int vj, int bj, int s1, int s2)
{
    const int b = imUmlauf(bi, UM);
    // The seconds of the cycle outside the entering interval form one run [aus, bis),
    // possibly through the cycle end; the walk from b ends where that run ends.
    int schritte = 0;
    if (bj > vj) {
        const int von = std::max(vj, 0);
        const int bis = std::min(bj, UM);
        if (von >= bis)
            return 0;
        if (b >= von && b < bis)
            return 0;
        schritte = von > b ? von - b : von - b + UM;
    } else {
        const int aus = std::clamp(bj, 0, UM);
        const int bis = std::clamp(vj, 0, UM);
        if (aus == 0 && bis == UM)
            return 0;
        if (b < aus || b >= bis)
            return 0;
        schritte = bis - b;
    }
    const auto gegangen = [&](int s) { return s >= 0 && imUmlauf(s - b, UM) < schritte; };
    return schritte - (gegangen(s1) ? 1 : 0) - (s2 != s1 && gegangen(s2) ? 1 : 0);
}

} // namespace

int TIntergreenTest::BerechneZeit(const PD_TYP* P, int, int bi, int vj, int bj)
{
    // Bounded like every walk over a program's seconds; a stored cycle is below 1000.
    const int UM = UmlaufzeitBegrenzt(*P);
    if (UM <= 0)
        return 0;
    // A sync delay of 0 means none, and so does one beyond the cycle; one at the cycle time
    // is second 0.
    const auto sekunde = [UM](int syncv) { return syncv > 0 && syncv <= UM ? syncv % UM : -1; };
    return zaehle(UM, bi, vj, bj, sekunde(P->syncv1), sekunde(P->syncv2));
}

int TIntergreenTest::GruenAbSekunde(const PD_TYP* P, int c, int e, int zeit)
{
    const int UM = UmlaufzeitBegrenzt(*P);
    if (UM <= 0 || c < 0 || c >= 32 || e < 0 || e >= 32)
        return -1;
    for (const Gruen& r : {gruen1(P, c), gruen2(P, c)}) {
        for (const Gruen& g : {gruen1(P, e), gruen2(P, e)}) {
            if (r.da && g.da && BerechneZeit(P, r.von, r.bis, g.von, g.bis) == zeit)
                return imUmlauf(g.von, UM);
        }
    }
    return -1;
}

bool TIntergreenTest::test(const PD_TYP* P, int p, bool nurGruen1)
{
    const int z = matrixIndex(p);
    const int n = aktiveGruppen();
    if (nurGruen1) {
        for (int e = 0; e < n; ++e)
            std::fill(CALC_ZWI[e], CALC_ZWI[e] + n, KeineZwischenzeit);
    } else {
        std::fill(&CALC_ZWI[0][0], &CALC_ZWI[0][0] + 32 * 32, KeineZwischenzeit);
    }
    bool Gut = true;

    for (int c = 0; c < n; ++c) {
        const Gruen raeumend[2] = {gruen1(P, c), nurGruen1 ? Gruen{0, 0, false} : gruen2(P, c)};
        for (int e = 0; e < n; ++e) {
            if (c == e)
                continue;
            const Gruen einfahrend[2] = {gruen1(P, e), nurGruen1 ? Gruen{0, 0, false} : gruen2(P, e)};
            int Min = KeineZwischenzeit;
            for (const Gruen& r : raeumend) {
                if (!r.da)
                    continue;
                for (const Gruen& g : einfahrend) {
                    if (g.da)
                        Min = std::min(Min, BerechneZeit(P, r.von, r.bis, g.von, g.bis));
                }
            }
            CALC_ZWI[e][c] = Min;
        }
    }

    for (int c = 0; c < n; ++c) {
        for (int e = 0; e < n; ++e) {
            if (GetZwiZeit(CALC_ZWI[e][c]) < GetZwiZeit(ZWI[z][e][c]))
                Gut = false;
        }
    }

    for (int a = 0; a < n; ++a) {
        for (int b = a + 1; b < n; ++b) {
            if (!konflikt(z, a, b))
                continue;
            const Gruen ga[2] = {gruen1(P, a), nurGruen1 ? Gruen{0, 0, false} : gruen2(P, a)};
            const Gruen gb[2] = {gruen1(P, b), nurGruen1 ? Gruen{0, 0, false} : gruen2(P, b)};
            for (const Gruen& x : ga) {
                for (const Gruen& y : gb) {
                    if (x.da && y.da && Ueberlapp(x.von, x.bis, y.von, y.bis)) {
                        CALC_ZWI[b][a] = Ueberlappung;
                        Gut = false;
                    }
                }
            }
        }
    }
    return Gut;
}

bool TIntergreenTest::TestZwischenZeiten(const PD_TYP* P, int p)
{
    return test(P, p, false);
}

bool TIntergreenTest::TestZwischenZeiten1G(const PD_TYP* P, int p)
{
    return test(P, p, true);
}

void TIntergreenTest::ZeigeZwischenZeiten(int p)
{
    const int z = matrixIndex(p);
    const int n = aktiveGruppen();
    const QString ueber = LoadStr(4513);
    if (ueber != TexteUeber) {
        TexteUeber = ueber;
        std::fill(std::begin(TexteGueltig), std::end(TexteGueltig), false);
    }
    // A drag runs this at every pointer step, and mostly one row's list changes: a row is
    // written anew only when its listed groups or their kind differ from the last texts.
    for (int c = 0; c < 32; ++c) {
        int8_t stand[32] = {};
        for (int e = 0; c < n && e < n; ++e) {
            const int32_t WertCalc = CALC_ZWI[e][c];
            if (WertCalc < GetZwiZeit(ZWI[z][e][c]))
                stand[e] = WertCalc == Ueberlappung ? 2 : 1;
        }
        for (int e = 0; e < 32; ++e)
            ZwZeitenAktuellInt[c][e] = stand[e] != 0 ? e + 1 : 0;
        if (TexteGueltig[c] && std::equal(std::begin(stand), std::end(stand), TexteStand[c]))
            continue;
        std::copy(std::begin(stand), std::end(stand), TexteStand[c]);
        TexteGueltig[c] = true;
        QString T1, T2, T3;
        for (int e = 0; e < 32; ++e) {
            if (stand[e] == 0)
                continue;
            const QString GF = QString::number(e + 1);
            anhaengen(T1, GF);
            if (stand[e] == 2) {
                T1 += ueber;
                anhaengen(T3, GF + ueber);
            } else {
                anhaengen(T2, GF);
            }
        }
        ZwZeitenAktuell[c] = T1;
        ZwZeitenVerletzt[c] = T2;
        Ueberlappungen[c] = T3;
    }
}

void TIntergreenTest::AktuellLeeren()
{
    for (int g = 0; g < 32; ++g) {
        ZwZeitenAktuell[g].clear();
        TexteGueltig[g] = false;
    }
}

void TIntergreenTest::BerechneZwischenZeiten2(const PD_TYP* P, int pnr)
{
    TestZwischenZeiten(P, pnr);
    ZeigeZwischenZeiten(pnr);
}

int TIntergreenTest::GetCalczs(int z, int s) const
{
    Q_ASSERT(z >= 0 && z < 32 && s >= 0 && s < 32);
    return GemesseneZwiZeit(CALC_ZWI, z, s);
}

bool TIntergreenTest::TestZwiSignalAlle()
{
    for (int p = 0; p < 12; ++p) {
        if (AD.ProgDa[p] && !TestZwischenZeiten(&PD[p], p))
            return true;
    }
    return false;
}

namespace {

// A switch point written as the cycle time is second 0 again.
int schaltSekunde(const PD_TYP& P, int punkt)
{
    const int C = UmlaufzeitBegrenzt(P);
    return punkt == C ? 0 : std::clamp(punkt, 0, std::max(C - 1, 0));
}

} // namespace

int TIntergreenTest::KG_ZeitAnfang(int p, int g, int* sekunde)
{
    return sekundenBisGruen(p, g, schaltSekunde(PD[p], PD[p].ezp), +1, sekunde);
}

int TIntergreenTest::KG_ZeitEnde(int p, int g, int* sekunde)
{
    return sekundenBisGruen(p, g, schaltSekunde(PD[p], PD[p].azp), -1, sekunde);
}

namespace {

// Which forms of program pnr's switch program the controller may run. It holds both and which
// it runs cannot be told from the data set, so each form holding data is weighed; without step
// data the interval form is, as it always was.
struct Formen {
    bool schritte;
    bool intervall;
};

Formen formen(const EAS_TYP (&schritte)[3], const EAP_TYP& intervall)
{
    const bool s = !RecordImage::allBytesAre(schritte, 0);
    return {s, !s || intervall.Dauer != 0 || !RecordImage::allBytesAre(intervall.GruenB, 0)
                   || !RecordImage::allBytesAre(intervall.AusB, 0)};
}

} // namespace

void TIntergreenTest::BerechneZwischenZeitenAnfang(int pnr)
{
    const int n = aktiveGruppen();
    const Formen f = formen(EP_S[pnr], EP_P[pnr]);
    int EZ[32], EZP[32];
    for (int g = 0; g < n; ++g) {
        // The earlier end of the two forms leaves the least time.
        EZ[g] = std::min(f.schritte ? KG_EinS(pnr, g) : KeineZwischenzeit,
                         f.intervall ? KG_EinP(pnr, g) : KeineZwischenzeit);
        UebergangSekunde[g] = -1;
        EZP[g] = KG_ZeitAnfang(pnr, g, &UebergangSekunde[g]);
    }
    for (int a = 0; a < n; ++a) {
        for (int b = 0; b < n; ++b)
            CALC_ZWI[b][a] = a == b ? KeineZwischenzeit : std::min(EZ[a] + EZP[b], KeineZwischenzeit);
    }
}

void TIntergreenTest::BerechneZwischenZeitenEnde(int pnr, bool stoerung)
{
    const int n = aktiveGruppen();
    const EAS_TYP(&schritte)[3] = stoerung ? AP2_S[pnr] : AP1_S[pnr];
    const EAP_TYP& intervall = stoerung ? AP2_P[pnr] : AP1_P[pnr];
    const Formen f = formen(schritte, intervall);
    int AZ[32], AZP[32];
    for (int g = 0; g < n; ++g) {
        UebergangSekunde[g] = -1;
        AZP[g] = KG_ZeitEnde(pnr, g, &UebergangSekunde[g]);
        // The earlier start of the two forms leaves the least time.
        AZ[g] = std::min(f.schritte ? KG_AusS(schritte, g) : KeineZwischenzeit,
                         f.intervall ? KG_AusP(intervall, g) : KeineZwischenzeit);
    }
    for (int a = 0; a < n; ++a) {
        for (int b = 0; b < n; ++b)
            CALC_ZWI[b][a] = a == b ? KeineZwischenzeit : std::min(AZP[a] + AZ[b], KeineZwischenzeit);
    }
}
