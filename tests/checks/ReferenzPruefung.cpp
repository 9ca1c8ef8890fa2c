#include "ReferenzPruefung.h"

#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/ProgramChangeRecords.h"
#include "model/SignalPrograms.h"
#include "model/SwitchPrograms.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace referenz {

namespace {

int gruppen() { return std::clamp(int(AD.phasenzahl), 0, 32); }

// One stretch of running signals, second by second as they are shown: whether each group
// releases its stream (green, or dark where the form has it) and whether it shows green.
struct Strecke {
    std::vector<std::vector<uint8_t>> frei, gruen;
    Strecke() : frei(size_t(gruppen())), gruen(size_t(gruppen())) {}
    size_t laenge() const { return frei.empty() ? 0 : frei[0].size(); }
    void anhaengen(const Strecke& s)
    {
        for (size_t g = 0; g < frei.size(); ++g) {
            frei[g].insert(frei[g].end(), s.frei[g].begin(), s.frei[g].end());
            gruen[g].insert(gruen[g].end(), s.gruen[g].begin(), s.gruen[g].end());
        }
    }
};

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

// How many seconds second t of a program is shown: a sync delay second is passed over, a
// sync point second is held one second more while its delay is set (a point or delay of 0
// is none).
int sekundenDauer(const PD_TYP& P, int t)
{
    if ((P.syncv1 != 0 && t == P.syncv1) || (P.syncv2 != 0 && t == P.syncv2))
        return 0;
    return 1 + (P.syncv1 != 0 && P.anforderzeit1 != 0 && t == P.anforderzeit1 ? 1 : 0) +
           (P.syncv2 != 0 && P.anforderzeit2 != 0 && t == P.anforderzeit2 ? 1 : 0);
}

int umlauf(int p) { return std::max(1, int(PD[p].umlaufzeit)); }

// Appends `anzahl` seconds of program p's cycle from second `ab` on, wrapping over the
// cycle, each as long as it is shown; the number of seconds shown is the result.
size_t planAnhaengen(Strecke& s, int p, int ab, int anzahl)
{
    const PD_TYP& P = PD[p];
    const int U = umlauf(p);
    const size_t vorher = s.laenge();
    for (int i = 0; i < anzahl; ++i) {
        const int t = ((ab + i) % U + U) % U;
        for (int d = sekundenDauer(P, t); d > 0; --d) {
            for (int g = 0; g < gruppen(); ++g) {
                const bool an = planGruen(P, g, t);
                s.frei[size_t(g)].push_back(an);
                s.gruen[size_t(g)].push_back(an && P.Gr1Dunkel[g] == 0);
            }
        }
    }
    return s.laenge() - vorher;
}

// A group releases its stream while it is green or dark.
void intervallAnhaengen(Strecke& s, const EAP_TYP& P)
{
    for (int t = 0; t < P.Dauer; ++t) {
        for (int g = 0; g < gruppen(); ++g) {
            const bool gruen = P.GruenV[g] <= t && t < P.GruenB[g];
            s.frei[size_t(g)].push_back(gruen || (P.AusV[g] <= t && t < P.AusB[g]));
            s.gruen[size_t(g)].push_back(gruen);
        }
    }
}

void schritteAnhaengen(Strecke& s, const EAS_TYP (&S)[3])
{
    for (const EAS_TYP& schritt : S) {
        for (int t = 0; t < schritt.dauer; ++t) {
            for (int g = 0; g < gruppen(); ++g) {
                const bool gruen = schritt.gruenan[g] != 0 && schritt.rotan[g] == 0 && schritt.gelban[g] == 0;
                s.frei[size_t(g)].push_back(gruen);
                s.gruen[size_t(g)].push_back(gruen);
            }
        }
    }
}

bool schritteDa(const EAS_TYP (&S)[3])
{
    const auto* b = reinterpret_cast<const unsigned char*>(S);
    return std::any_of(b, b + sizeof S, [](unsigned char c) { return c != 0; });
}

// The forms of a switch program the controller may run: each that holds data, as it holds
// both and nothing tells which it runs; a program without steps runs its intervals.
std::vector<bool> formen(const EAP_TYP& P, const EAS_TYP (&S)[3])
{
    std::vector<bool> schritte;
    if (!schritteDa(S) || P.Dauer > 0)
        schritte.push_back(false);
    if (schritteDa(S))
        schritte.push_back(true);
    return schritte;
}

struct Messung {
    std::string ort;
    int m = 0;
    // Ends of a clearing release counted: at seconds [endeVon, endeBis] (the second an end
    // falls on is the first without it).
    size_t endeVon = 1, endeBis = 0;
    // Only entering releases that start here or later belong to this place; earlier ones
    // are another place's.
    size_t startAb = 0;
    // Seconds in which two conflicting releases are an overlap of this place.
    size_t ueberVon = 0, ueberBis = 0;
};

// The greens of a place: each green of the stretch that holds a second of [von, bis] (a
// green running on over a hand-over counts whole), or, for a cycle, each that starts in it.
// A green cut by the start or the end of the stretch is not seen whole and is left to the
// places that see it, unless the stretch starts or ends there with the signals.
struct Gruenzeiten {
    std::string ort;
    size_t von = 1, bis = 0;
    bool anfangEcht = false, endeEcht = false;
    bool nurAnfang = false;
};

void messe(const Strecke& s, const Messung& M, Ergebnis& E)
{
    const int n = gruppen();
    const size_t L = s.laenge();
    for (int X = 0; X < n; ++X) {
        for (int Y = 0; Y < n; ++Y) {
            if (X == Y || !feindlich(M.m, X, Y))
                continue;
            ++E.paare;
            const auto& x = s.frei[size_t(X)];
            const auto& y = s.frei[size_t(Y)];
            if (X < Y) {
                for (size_t t = M.ueberVon; t < M.ueberBis && t < L; ++t) {
                    if (x[t] && y[t]) {
                        E.verstoesse.push_back({M.ort, X + 1, Y + 1, Art::Ueberlappung, -1, soll(M.m, X, Y)});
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
                E.verstoesse.push_back({M.ort, X + 1, Y + 1, Art::Zwischenzeit, kuerzeste, erforderlich});
        }
    }
}

void messeGruen(const Strecke& s, const Gruenzeiten& G, Ergebnis& E)
{
    const size_t L = s.laenge();
    for (int g = 0; g < gruppen(); ++g) {
        const auto& gr = s.gruen[size_t(g)];
        const int minGr = SigGrpStamm[g].MinGr;
        size_t a = 0;
        while (a < L) {
            if (!gr[a]) {
                ++a;
                continue;
            }
            size_t b = a;
            while (b < L && gr[b])
                ++b;
            const bool ganz = (a > 0 || G.anfangEcht) && (b < L || G.endeEcht);
            const bool hier = G.nurAnfang ? G.von <= a && a <= G.bis : a <= G.bis && b > G.von;
            if (ganz && hier) {
                const int zeit = int(b - a);
                ++E.gruenzeiten;
                if (zeit >= 1 && zeit < minGr)
                    E.verstoesse.push_back({G.ort, g + 1, 0, Art::Mindestgruen, zeit, minGr});
            }
            a = b;
        }
    }
}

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

// Program q runs up to and including second `bis`, then program z from second `ab`.
void direkterWechsel(int q, int z, int bis, int ab, const std::string& ort, Ergebnis& E)
{
    const int Uq = umlauf(q);
    Strecke s;
    const size_t B = planAnhaengen(s, q, bis + 1 - 2 * Uq, 2 * Uq);
    planAnhaengen(s, z, ab, 2 * umlauf(z));
    messe(s, {ort, matrix(q), B / 2, B, B, 0, 0}, E);
    messeGruen(s, {ort, B - 1, B}, E);
}

} // namespace

Ergebnis pruefe(const ZuordnungUebergangsProgData& zuordnung, const UebergangsprogrammeData& programme)
{
    Ergebnis E;
    for (int p = 0; p < 12; ++p) {
        if (!AD.ProgDa[p])
            continue;
        const int U = umlauf(p);
        const int m = matrix(p);
        const std::string plan = "Signalzeitenplan - Programm " + nr(p + 1) + ":";
        // The signal program over three cycles; its own ends and greens in the middle one.
        {
            Strecke s;
            const size_t C = planAnhaengen(s, p, 0, 3 * U) / 3;
            messe(s, {plan, m, C, 2 * C - 1, 0, C, 2 * C}, E);
            messeGruen(s, {plan, C, 2 * C - 1, false, false, true}, E);
        }
        // The switch programs by themselves, in each form the controller may run.
        // Their greens are weighed where the stretch holds them whole: a switch-on program
        // starts with the signals and runs on into the signal program, a switch-off program
        // comes from it and ends with the signals; a green cut there is the hand-over's.
        const auto schaltprogramm = [&](const std::string& ort, bool schritte, const EAP_TYP& P,
                                        const EAS_TYP (&S)[3], bool einschalten) {
            Strecke s;
            if (schritte)
                schritteAnhaengen(s, S);
            else
                intervallAnhaengen(s, P);
            const size_t D = s.laenge();
            messe(s, {ort, m, 1, D == 0 ? 0 : D - 1, 0, 0, D}, E);
            messeGruen(s, {ort, 0, D, einschalten, !einschalten}, E);
            return s;
        };
        for (const bool schritte : formen(EP_P[p], EP_S[p])) {
            const Strecke ein =
                schaltprogramm("Einschaltprogramm - Programm " + nr(p + 1) + ":", schritte, EP_P[p], EP_S[p], true);
            // The switch-on program, then the signal program from the switch-on point: the
            // signals start with it.
            Strecke s = ein;
            const size_t D = ein.laenge();
            planAnhaengen(s, p, PD[p].ezp, 2 * U);
            const std::string ort = "Bei Einschaltprogramm nach Signalzeitenplan - Programm " + nr(p + 1) + ":";
            messe(s, {ort, m, 1, D, D, 0, 0}, E);
            // The controller switches on into its start program only, when one is named.
            if (AD.StartProg < 1 || AD.StartProg > 12 || AD.StartProg == p + 1)
                messeGruen(s, {ort, D == 0 ? 0 : D - 1, D, true, false}, E);
        }
        // The switch-off programs: the targeted one and the one the controller runs on a fault,
        // each taking over at the switch-off point.
        const auto ausschalten = [&](const std::string& name, const EAP_TYP& P, const EAS_TYP (&S)[3]) {
            for (const bool schritte : formen(P, S)) {
                const Strecke aus = schaltprogramm(name + " - Programm " + nr(p + 1) + ":", schritte, P, S, false);
                // The signal program up to the switch-off point, then the switch-off program:
                // the signals end with it.
                Strecke s;
                const size_t B = planAnhaengen(s, p, PD[p].azp + 1 - 2 * U, 2 * U);
                s.anhaengen(aus);
                const std::string ort = "Bei Signalzeitenplan nach " + name + " - Programm " + nr(p + 1) + ":";
                messe(s, {ort, m, B / 2, B, B, 0, 0}, E);
                messeGruen(s, {ort, B - 1, B, false, true}, E);
            }
        };
        ausschalten("Ausschaltprogramm", AP1_P[p], AP1_S[p]);
        ausschalten("Ausschaltprogramm bei Störung", AP2_P[p], AP2_S[p]);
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
                if (U && U->Dauer > 0) {
                    Strecke s;
                    const size_t B = planAnhaengen(s, q, PD[q].gsp[k] - 2 * Uq, 2 * Uq);
                    intervallAnhaengen(s, *U);
                    const size_t D = size_t(U->Dauer);
                    planAnhaengen(s, z, PD[z].gsp[k], 2 * Uz);
                    messe(s, {"Übergangsprogramm " + nr(t) + " - Programm " + nr(q + 1) + " nach Programm " + nr(z + 1)
                                  + " (GSP " + nr(k + 1) + "):",
                              matrix(q), B / 2, B + D, B, B, B + D},
                          E);
                    messeGruen(s, {"Übergangsprogramm " + nr(t) + " - Programm " + nr(q + 1), B - 1, B + D}, E);
                } else if (t < 1) {
                    direkterWechsel(q, z, PD[q].gsp[k], PD[z].gsp[k],
                                    "Programm " + nr(q + 1) + " nach Programm " + nr(z + 1) + " (GSP " + nr(k + 1) + ")",
                                    E);
                }
            }
        }
    }
    // Changes on demand of a VTR: between programs 1 and 2, and 3 and 4, each way, out of
    // one second into another, once a demand input is assigned to the pair.
    if (Ist_VTR()) {
        const PWVTR_TYP& w = PWVTR_DAT;
        for (int k = 0; k < 2; ++k) {
            bool ausgeloest = false;
            for (const auto& eingang : w.PAN)
                ausgeloest = ausgeloest || eingang[k] != 0;
            const int a = 2 * k;
            const int b = a + 1;
            if (!ausgeloest || !mitDaten(a) || !mitDaten(b))
                continue;
            const auto wechsel = [&](int q, int z, int von, int nach) {
                direkterWechsel(q, z, von, nach,
                                "Programm " + nr(q + 1) + " nach Programm " + nr(z + 1) +
                                    " (Wechsel auf Anforderung aus Sekunde " + nr(von) + " in Sekunde " + nr(nach) + ")",
                                E);
            };
            wechsel(a, b, w.VONP13[k], w.NACH24[k]);
            wechsel(b, a, w.VONP24[k], w.NACH13[k]);
        }
    }
    return E;
}

} // namespace referenz
