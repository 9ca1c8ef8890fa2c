#pragma once
// The plan editor's tools that rebuild or rearrange a whole signal program: the most
// favourable cycle built from the group master data and the intergreen matrix, the
// half-automatic placing of one more group, the cycle and red-time changes, rotating the
// plan, adapting every group to the minimum intergreen after one green, and the defaults
// and copies of whole programs. Messages go through the message hook; nothing here paints.

#include <cstdint>

struct PD_TYP;
class TIntergreenTest;

// Index of the intergreen and interlock matrix that serves program p.
int CalcZInd(int p);

// Every group in use shows red, red-amber, dark or nothing in second t.
bool TestARD(const PD_TYP* P, int t);

// Empties every row of P and the program points; the cycle, number and flags stay.
void ClearPEDIT(PD_TYP* P);

// Cycle limit of a lengthened cycle: shows 4508 (240 s types) or 4509 and answers true when
// neueUmlaufzeit is refused.
bool CheckUmlaufzeitGr240Message(int neueUmlaufzeit);

// The automatic cycle and its half-automatic step, on the program the editor edits.
class TAutoUmlauf {
public:
    explicit TAutoUmlauf(TIntergreenTest& zwi) : Zwi(zwi) {}

    // Per group, the intergreen from the start group; -1 once taken.
    int ZwiList[32] = {};
    bool CalcZwi = true; // place in intergreen order, else in group order
    int gam = -1;        // start group of the previous automatic cycle
    int MZ = 0;
    int MaxGeRG = 0;
    int GrGrBis = 0;
    int tryCount = 0;
    // Intergreen tests run so far; the cost of the tools is counted in them. With a clock
    // given, the seconds spent in those tests are summed too.
    int64_t Pruefungen = 0;
    double (*Uhr)() = nullptr;
    double PruefSekunden = 0;

    // The tool button was pressed: the next click places in intergreen order.
    void Gedrueckt()
    {
        CalcZwi = true;
        gam = -1;
    }

    // Builds the cycle of P (edited as program pWahl) from start group grp1 (1-based);
    // false when the start group was refused and nothing changed. A cycle beyond the limit
    // leaves P empty with its former cycle, and still counts as a change.
    bool CreateUmlauf(PD_TYP* P, int pWahl, int grp1);
    // Adds group grp1 (1-based) to the simple program P; false when refused unchanged.
    bool CreateUmlaufHA(PD_TYP* P, int pWahl, int grp1);

    // The next group in intergreen order after start group sg, taken off ZwiList; -1 when
    // none is left.
    int GetNextGrp(int sg);
    bool GruppePasst(PD_TYP* P, int pWahl, int g);
    void SetUmlaufzeit(PD_TYP* P, int pWahl);
    bool CheckUmlaufzeit(PD_TYP* P);
    bool TestHalbautoPEDIT(PD_TYP* P, int pWahl);

private:
    bool test1G(PD_TYP* P, int pWahl);
    void platzieren(PD_TYP* P, int pWahl, int g);
    void maximaEinlesen(int pWahl);

    TIntergreenTest& Zwi;
};

// ---- The time axis of a program ----

// Lengthens the cycle by Z; a green over the whole cycle stays over the whole cycle.
void UmlaufVergroessern(PD_TYP* P, int Z);
// Inserts (Delta > 0) or removes (Delta < 0) time at Position; refuses nothing.
void RotDelta(PD_TYP* P, int Position, int Delta);
// The boundary before second t is all-red for every group in use.
bool TestAllrot(const PD_TYP* P, int t);
// Rotates the plan by Z seconds within the cycle.
void PhasenplanVerschieben(PD_TYP* P, int Z);

// ---- Whole programs ----

// Program p's defaults in P: cycle of a new program when enabled, else 0.
void DefPROG(PD_TYP* P, int p, bool freigegeben);
// Target program t (0-based) takes Quelle, keeping its forced all-red and forced minimum.
void ProgrammKopieren(PD_TYP* Ziel, const PD_TYP* Quelle, int t);

// ---- Adapting every group to the minimum intergreen after one green ----

// Adapting groups to the minimum intergreen after the source green [GAnfQG, GEndeQG): one
// target group chosen by the user, or silently every group after source s.
class TMinZwAlle {
public:
    explicit TMinZwAlle(TIntergreenTest& zwi) : Zwi(zwi) {}

    int GAnfQG = 0, GEndeQG = 0;
    int LSchieben = 0, RSchieben = 0;
    bool LiSchie = false;
    // Start of the target green the last distance computation reached.
    int ZielAnf = 0;
    // The last left move shortened less than the intergreen allowed, to keep every interval.
    bool Reduziert = false;
    bool Locked[32] = {};
    // Alignment loops that ran a whole cycle without reaching the source start.
    int Fehler = 0;

    // Precondition: no program points, and no green 2, demand or target point, extension
    // beyond the extension time or wait signal.
    static bool TestZwAlleMinPEDIT(const PD_TYP* P);
    // Distance of target t from the source s; true when t has to move.
    bool LR_Schieben(const PD_TYP* P, int pWahl, int s, int t);
    enum class Ergebnis { Abgelehnt, NurUmlauf, Angepasst };
    // Adapts every other group to s. Refused, with 4621, when the precondition fails; when s
    // is the last green of the plan only the cycle is shortened, with 4615.
    Ergebnis AlleZwAnpassen(PD_TYP* P, int pWahl, int s);

    void LinksSchieben2(PD_TYP* P, int pWahl, int gv, int gn);
    void RechtsSchieben2(PD_TYP* P, int pWahl, int gv, int gn);

    // ---- One target group, after LR_Schieben ----
    // Refusals of the one-group move (4431 same group, 4611 both greens in the target).
    static bool LR_Fehler(const PD_TYP* P, int s, int t);
    // The user's consent: 4432 for a pair that does not conflict, 4433 where the pointer showed
    // no adaptation is possible.
    static bool Zugestimmt(int pWahl, int s, int t, bool fehlerCursor);
    enum class Anpassung { Nichts, Verschoben, UmlaufGekuerzt, UmlaufVerlaengert, VorNull };
    // Moves green 1 or 2 (v2) of t earlier by LSchieben, or shortens the cycle when t is the
    // first green and the source the last one. A shortened cycle is left to the caller to
    // check against the program points; VorNull when t would start before second 0.
    Anpassung Links(PD_TYP* P, int t, bool v2);
    // Moves green 1 or 2 of t later by RSchieben, or lengthens the cycle when the source is the
    // last green (conflicting pairs only); Nichts when the cycle limit refused it.
    Anpassung Rechts(PD_TYP* P, int pWahl, int s, int t, bool v2, bool feindlich);

private:
    struct Punkte {
        int Von = 0, Bis = 0, WP = 0, DP1 = 0, DP2 = 0, Anf1 = 0, Anf2 = 0, Ziel1 = 0, Ziel2 = 0;
        bool esWP = false, esDP1 = false, esDP2 = false, esAnf1 = false, esAnf2 = false, esZiel1 = false,
             esZiel2 = false;
    };
    // The snapshot of green 1 of g, or of green 2 with v2, and the points that go with it.
    Punkte Load_WDAZ(const PD_TYP* P, int g, bool v2 = false) const;
    void Schiebe_WDAZ1R(PD_TYP* P, const Punkte& a, int g, int schritt);
    void Schiebe_WDAZ(PD_TYP* P, const Punkte& a, bool links, int g, bool v2 = false);
    // The green of the snapshot and its flagged points by d; into 1 .. C when bisUmlauf,
    // else into 0 .. C - 1.
    void schieben(PD_TYP* P, const Punkte& a, int g, int d, bool bisUmlauf, bool v2 = false);
    // Whether an interval would still end behind the cycle shortened by LSchieben; for a move
    // past second 0, LSchieben is first reduced as far as that keeps every interval.
    bool farbeHinterKuerzung(const PD_TYP* P, bool ueUmlauf);
    // Aligns green 1 of a non-conflicting group with the source start, a whole cycle at most.
    void ausrichten(PD_TYP* P, int gn);
    // The silent moves' shared start: a target with green 2 or already dealt with is left,
    // a non-conflicting one aligned; false when gn still has to move by the distance.
    bool stillErledigt(PD_TYP* P, int pWahl, int gv, int gn);

    TIntergreenTest& Zwi;
};

// Groups a and b conflict in matrix plane z.
bool Feindlich(int z, int a, int b);
