#include "ReferenzPruefung.h"

#include "model/GeneralData.h"
#include "model/GroupMatrices.h"
#include "model/SignalPrograms.h"
#include "model/SwitchPrograms.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace referenz {

namespace {

// Whether each group releases its stream (green, or dark where the form has it), second by
// second, along one stretch of running signals.
using Strecke = std::vector<std::vector<uint8_t>>;

int gruppen() { return std::clamp(int(AD.phasenzahl), 0, 32); }

// The matrix a program's pairs are read from: program 1's while one serves all.
int matrix(int p) { return AGD.EineZwMaske == 2 ? 0 : p; }

bool feindlich(int m, int a, int b)
{
    return ZWI[m][a][b] != 0 || ZWI[m][b][a] != 0 || GRV[m][a][b] != 0 || GRV[m][b][a] != 0;
}

// The intergreen from the end of X to the start of Y; 1000 stands for 0 s.
int soll(int m, int X, int Y)
{
    const int32_t w = ZWI[m][Y][X];
    return w == 1000 ? 0 : w;
}

// A green interval of a signal program, from its first second to the first after it, wraps
// over the cycle's end when it ends before it starts; equal ends hold no green.
bool planGruen(const PD_TYP& P, int g, int t)
{
    const int v = P.gruenvon1[g];
    const int b = P.gruenbis1[g];
    if (v == b)
        return false;
    return v < b ? v <= t && t < b : t >= v || t < b;
}

int umlauf(int p) { return std::max(1, int(PD[p].umlaufzeit)); }

// Appends `anzahl` seconds of program p from second `ab` on, wrapping over the cycle.
void planAnhaengen(Strecke& s, int p, int ab, int anzahl)
{
    const int U = umlauf(p);
    for (int g = 0; g < gruppen(); ++g) {
        for (int i = 0; i < anzahl; ++i)
            s[size_t(g)].push_back(planGruen(PD[p], g, ((ab + i) % U + U) % U));
    }
}

// A group releases its stream while it is green or dark.
void intervallAnhaengen(Strecke& s, const EAP_TYP& P)
{
    for (int g = 0; g < gruppen(); ++g) {
        for (int t = 0; t < P.Dauer; ++t)
            s[size_t(g)].push_back((P.GruenV[g] <= t && t < P.GruenB[g]) || (P.AusV[g] <= t && t < P.AusB[g]));
    }
}

void schritteAnhaengen(Strecke& s, const EAS_TYP (&S)[3])
{
    for (int g = 0; g < gruppen(); ++g) {
        for (const EAS_TYP& schritt : S) {
            for (int t = 0; t < schritt.dauer; ++t)
                s[size_t(g)].push_back(schritt.gruenan[g] != 0 && schritt.rotan[g] == 0 && schritt.gelban[g] == 0);
        }
    }
}

size_t laenge(const Strecke& s) { return s.empty() ? 0 : s[0].size(); }

bool schritteDa(const EAS_TYP (&S)[12][3])
{
    const auto* b = reinterpret_cast<const unsigned char*>(S);
    return std::any_of(b, b + sizeof S, [](unsigned char c) { return c != 0; });
}

struct Messung {
    std::string ort;
    int m = 0;
    // Ends of a clearing green counted: at seconds [endeVon, endeBis] (the second an end
    // falls on is the first without green).
    size_t endeVon = 1, endeBis = 0;
    // Only entering greens that start here or later belong to this place; earlier ones are
    // another place's.
    size_t startAb = 0;
    // Seconds in which two conflicting greens are an overlap of this place.
    size_t ueberVon = 0, ueberBis = 0;
};

void messe(const Strecke& s, const Messung& M, Ergebnis& E)
{
    const int n = gruppen();
    const size_t L = laenge(s);
    for (int X = 0; X < n; ++X) {
        for (int Y = 0; Y < n; ++Y) {
            if (X == Y || !feindlich(M.m, X, Y))
                continue;
            ++E.paare;
            const auto& x = s[size_t(X)];
            const auto& y = s[size_t(Y)];
            if (X < Y) {
                for (size_t t = M.ueberVon; t < M.ueberBis && t < L; ++t) {
                    if (x[t] && y[t]) {
                        E.verstoesse.push_back({M.ort, X + 1, Y + 1, true, -1, soll(M.m, X, Y)});
                        break;
                    }
                }
            }
            const int erforderlich = soll(M.m, X, Y);
            int kuerzeste = -1;
            for (size_t e = std::max<size_t>(M.endeVon, 1); e <= M.endeBis && e < L; ++e) {
                if (!(x[e - 1] && !x[e]))
                    continue;
                for (size_t t = e; t < L; ++t) {
                    if (y[t] && (t == 0 || !y[t - 1])) {
                        if (t >= M.startAb) {
                            const int d = int(t - e);
                            if (kuerzeste < 0 || d < kuerzeste)
                                kuerzeste = d;
                        }
                        break;
                    }
                }
            }
            if (kuerzeste >= 0 && kuerzeste < erforderlich)
                E.verstoesse.push_back({M.ort, X + 1, Y + 1, false, kuerzeste, erforderlich});
        }
    }
}

Strecke leer() { return Strecke(size_t(gruppen())); }

std::string nr(int i) { return std::to_string(i); }

bool mitDaten(int p)
{
    if (p < 0 || p >= 12 || !AD.ProgDa[p])
        return false;
    for (int g = 0; g < gruppen(); ++g) {
        if (PD[p].gruenvon1[g] != PD[p].gruenbis1[g])
            return true;
    }
    return false;
}

} // namespace

Ergebnis pruefe(const ZuordnungUebergangsProgData& zuordnung, const UebergangsprogrammeData& programme)
{
    Ergebnis E;
    const bool einSchritte = schritteDa(EP_S);
    const bool ausSchritte = schritteDa(AP1_S);
    for (int p = 0; p < 12; ++p) {
        if (!AD.ProgDa[p])
            continue;
        const int U = umlauf(p);
        const int m = matrix(p);
        // The signal program over three cycles; its own ends in the middle one.
        {
            Strecke s = leer();
            planAnhaengen(s, p, 0, 3 * U);
            messe(s, {"Signalzeitenplan - Programm " + nr(p + 1) + ":", m, size_t(U), size_t(2 * U - 1), 0, size_t(U),
                      size_t(2 * U)},
                  E);
        }
        // The switch programs by themselves.
        const auto schaltprogramm = [&](const std::string& ort, bool schritte, const EAP_TYP& P,
                                        const EAS_TYP (&S)[3]) {
            Strecke s = leer();
            if (schritte)
                schritteAnhaengen(s, S);
            else
                intervallAnhaengen(s, P);
            const size_t D = laenge(s);
            messe(s, {ort, m, 1, D == 0 ? 0 : D - 1, 0, 0, D}, E);
            return s;
        };
        const Strecke ein = schaltprogramm("Einschaltprogramm - Programm " + nr(p + 1) + ":", einSchritte, EP_P[p], EP_S[p]);
        const Strecke aus = schaltprogramm("Ausschaltprogramm - Programm " + nr(p + 1) + ":", ausSchritte, AP1_P[p], AP1_S[p]);
        // The switch-on program, then the signal program from the switch-on point.
        {
            Strecke s = ein;
            const size_t D = laenge(ein);
            planAnhaengen(s, p, PD[p].ezp, 2 * U);
            messe(s, {"Bei Einschaltprogramm nach Signalzeitenplan - Programm " + nr(p + 1) + ":", m, 1, D, D, 0, 0}, E);
        }
        // The signal program up to the switch-off point, then the switch-off program.
        {
            Strecke s = leer();
            planAnhaengen(s, p, PD[p].azp + 1 - 2 * U, 2 * U);
            for (int g = 0; g < gruppen(); ++g)
                s[size_t(g)].insert(s[size_t(g)].end(), aus[size_t(g)].begin(), aus[size_t(g)].end());
            messe(s, {"Bei Signalzeitenplan nach Ausschaltprogramm - Programm " + nr(p + 1) + ":", m, size_t(U),
                      size_t(2 * U), size_t(2 * U), 0, 0},
                  E);
        }
    }
    // Program changes: program q runs up to its change point, then program z from its own, or
    // a transition program between them.
    for (int q = 0; q < 12; ++q) {
        for (int z = 0; z < 12; ++z) {
            if (q == z || !mitDaten(q) || !mitDaten(z))
                continue;
            const int Uq = umlauf(q);
            const int Uz = umlauf(z);
            for (int k = 0; k < 6; ++k) {
                if (k > 0 && PD[q].gsp[k] <= 0)
                    continue;
                const int T = zuordnung.gibtEsEinUebergangsprogramm(k + 1, q + 1, z + 1);
                const int t = T < 0 ? 0 : zuordnung.records[size_t(T)].Uebergangsprogramm;
                const EAP_TYP* U = t >= 1 && t <= programme.size() ? &programme.records[size_t(t - 1)] : nullptr;
                Strecke s = leer();
                if (U && U->Dauer > 0) {
                    planAnhaengen(s, q, PD[q].gsp[k] - 2 * Uq, 2 * Uq);
                    intervallAnhaengen(s, *U);
                    const size_t D = size_t(U->Dauer);
                    planAnhaengen(s, z, PD[z].gsp[k], 2 * Uz);
                    messe(s, {"Übergangsprogramm " + nr(t) + " - Programm " + nr(q + 1) + " nach Programm " + nr(z + 1)
                                  + " (GSP " + nr(k + 1) + "):",
                              matrix(q), size_t(Uq), size_t(2 * Uq) + D, size_t(2 * Uq), size_t(2 * Uq),
                              size_t(2 * Uq) + D},
                          E);
                } else if (t < 1) {
                    planAnhaengen(s, q, PD[q].gsp[k] + 1 - 2 * Uq, 2 * Uq);
                    planAnhaengen(s, z, PD[z].gsp[k], 2 * Uz);
                    messe(s, {"Programm " + nr(q + 1) + " nach Programm " + nr(z + 1) + " (GSP " + nr(k + 1) + ")",
                              matrix(q), size_t(Uq), size_t(2 * Uq), size_t(2 * Uq), 0, 0},
                          E);
                }
            }
        }
    }
    return E;
}

} // namespace referenz
