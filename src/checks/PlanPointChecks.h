#pragma once
// Checks of the special points of a signal program (extension, wait, target, demand-query
// and sync points, hold points of the early end of extension) against the light each group
// shows at that second, and a plausibility test of the speeds the intergreen calculation
// uses. None shows a message or changes data.

#include "checks/GemerkteAntwort.h"

#include <bitset>
#include <cstdint>
#include <vector>

struct PD_TYP;

// The seconds at which some active group of one program has a point of each kind: the
// per-second rules ask these for every group and second, so they are looked up once.
class PunktSekunden {
public:
    explicit PunktSekunden(const PD_TYP& P);
    bool dp1(int t) const { return an(m_dp1, t); }
    bool dp2(int t) const { return an(m_dp2, t); }
    bool warte(int t) const { return an(m_warte, t); }
    bool ziel1(int t) const { return an(m_ziel1, t); }
    bool ziel2(int t) const { return an(m_ziel2, t); }
    // Some point of a group or of the program lies at t: most seconds hold none.
    bool irgendein(int t) const { return an(m_irgendein, t); }

private:
    static constexpr int Sekunden = 1000;
    static bool an(const std::bitset<Sekunden>& b, int t) { return t >= 0 && t < Sekunden && b.test(size_t(t)); }
    std::bitset<Sekunden> m_dp1, m_dp2, m_warte, m_ziel1, m_ziel2, m_irgendein;
};

// The special-point rules of one group at second t, where it shows light L: bit r - 1 is
// set when rule r holds. Rules 1 .. 22 in their order: extension point 1 of some group in
// amber (1) or red-amber (2), of the group itself in red (3); the same for extension point 2
// (4 .. 6); sync point 1 in amber (7) or red-amber (8), sync point 2 likewise (9, 10); sync
// point 1 on the group's extension point 1 (11) or 2 (12), sync point 2 likewise (13, 14);
// sync delay 1 in amber (15) or red-amber (16), sync delay 2 likewise (17, 18); some wait
// point in amber (19) or red-amber (20); some target point 1 (21) or 2 (22) in amber.
constexpr int PunktRegelAnzahl = 22;
uint32_t PunktRegeln(const PD_TYP& P, const PunktSekunden& S, int g, int t, int L);

// The light of group g at second t of a point: the cycle end is second 0 again.
int LichtAmPunkt(const PD_TYP& P, int g, int t);

// Some active group has its extension point 1 (2), wait point, target point 1 (2) at t.
bool CheckDP1(const PD_TYP* P, int t);
bool CheckDP2(const PD_TYP* P, int t);
bool CheckWarte(const PD_TYP* P, int t);
bool CheckZiel1(const PD_TYP* P, int t);
bool CheckZiel2(const PD_TYP* P, int t);

// The jump from demand-query second t to target second tz (0: none) is allowed: no active
// group shows green, amber, red-amber, permanent amber or dark at t.
bool CheckAnforderZul(const PD_TYP* P, int t, int tz);

// The jump from demand-query second ta to target second tz (0: none) keeps every group's
// picture, flashing aside.
bool CheckAnfZiel1(const PD_TYP* P, int ta, int tz);
bool CheckAnfZiel2(const PD_TYP* P, int ta, int tz);

// wert is a hold point of program p's early end of extension; versions below 3 know one.
bool HaltepunktDa(int wert, int p);

// Every active group of program p of PD (of program P) shows exactly red at t.
bool TestAlleRot(int p, int t);
bool TestAlleRot(const PD_TYP* P, int t);

// Second z lies in the extension interval von .. bis of a cycle; second 0 never lies in an
// interval that starts at 0.
bool TestIntervall(int von, int bis, int z);

// The programs (PD or a working copy of all twelve) contain a badly placed special point.
bool CheckDSW(const PD_TYP (&P)[12]);

// CheckDSW of the live programs, worked out again only when something it reads has changed:
// the programs, the group master data or the general data. The main window asks it whenever
// its command states change, at every window opened or closed, and the check walks every
// second of every program.
class GemerkterCheckDSW {
public:
    GemerkterCheckDSW();
    bool operator()() { return m_antwort(); }

private:
    GemerkteAntwort m_antwort;
};

// The programs contain a special point that conflicts with a hold point.
bool CheckDehnHalt(const PD_TYP (&P)[12]);

// CheckDehnHalt of the live programs, kept as GemerkterCheckDSW is; it reads the hold points
// of the early end of extension besides.
class GemerkterCheckDehnHalt {
public:
    GemerkterCheckDehnHalt();
    bool operator()() { return m_antwort(); }

private:
    GemerkteAntwort m_antwort;
};

// False when an active traffic group has an entering or clearing speed below 0.1.
bool CheckEvRv();
