#pragma once
// The light a signal group shows in one second of a signal program: the one definition the
// plan, the printouts and every check share. Free functions without state; they read the
// program they are given and the group master data SigGrpStamm.

#include <cstdint>

struct PD_TYP;

// Signal state of a group in one second. Permanent amber and flashing are bits added to red
// or green; on a dark base they replace the dark. Amber and red-amber carry neither.
enum LichtCode : int {
    LichtKeins = 0, // the program gives the group no green at all
    LichtRot = 1,
    LichtGruen = 2,
    LichtGelb = 4,   // after a green
    LichtRotGelb = 5, // before a green
    LichtGelbDauer = 8,
    LichtGelbBlink = 16,
    LichtDunkel = 32,
};

// Second t lies in the interval of the cycle that starts at von and ends before bis; von
// above bis runs through the cycle end, von equal to bis covers no second. t is compared as
// given, not wrapped into the cycle.
bool TestOn(int von, int bis, int t);

// Whether an interval pair of group g is present: (0, 0) means there is none, while a pair
// with equal non-zero ends exists but covers no second.
bool Gr1Da(const PD_TYP* P, int g);
bool Gr2Da(const PD_TYP* P, int g);
bool GeDau1Da(const PD_TYP* P, int g);
bool GeDau2Da(const PD_TYP* P, int g);
bool GeBli1Da(const PD_TYP* P, int g);
bool GeBli2Da(const PD_TYP* P, int g);

// A green interval that is present and flagged dark: the group is switched off then.
bool Dunkel1Da(const PD_TYP* P, int g);
bool Dunkel2Da(const PD_TYP* P, int g);
bool Dunkel12Da(const PD_TYP* P, int g);

// Amber and red-amber time of group g in seconds. Around a dark green they come from the
// group's colour sequence instead of the master-data times.
int HolStammGe(int g, bool dark);
int HolStammRG(int g, bool dark);

// The state of group g in second t of program P, a combination of LichtCode values.
int Licht(const PD_TYP* P, int g, int t);

// The light of one group second by second, as Licht gives it, with everything that does not
// depend on the second worked out once: the checks read whole rows of lights and walk many
// seconds of one group, where Licht would look up the same intervals and times every time.
// It reads the program and the group's master data when it is made.
class GruppenLicht {
public:
    GruppenLicht(const PD_TYP* P, int g);
    int operator()(int t) const
    {
        int A = 0;
        for (const Gruen& G : m_gruen) {
            if (G.gruen.an(t))
                A |= G.dunkel ? LichtDunkel : LichtGruen;
        }
        for (const Gruen& G : m_gruen) {
            if (A == 0 && G.da)
                A = G.rahmen(t);
        }
        if (A == LichtGelb || A == LichtRotGelb)
            return A;
        if (A == 0 && (m_gruen[0].da || m_gruen[1].da))
            A = m_gruenpfeil ? LichtDunkel : LichtRot;
        if (A == LichtRot && m_gruenpfeil)
            A = LichtDunkel;
        if (m_gelbDauer[0].an(t) || m_gelbDauer[1].an(t))
            A = A == LichtDunkel ? LichtGelbDauer : A | LichtGelbDauer;
        if (m_gelbBlink[0].an(t) || m_gelbBlink[1].an(t))
            return A == LichtDunkel ? LichtGelbBlink : A | LichtGelbBlink;
        return A;
    }
    // The lights of the seconds 0 … n - 1.
    void reihe(int n, uint8_t* lichter) const;

private:
    // The seconds TestOn finds in an interval, as one comparison: from start on laenge
    // seconds, or all but those when the interval runs through the cycle end.
    struct Intervall {
        Intervall() = default;
        Intervall(int64_t von, int64_t bis);
        bool an(int64_t t) const { return (uint64_t(t - start) < laenge) != aussen; }
        int64_t start = 0;
        uint64_t laenge = 0;
        bool aussen = false;
    };
    // A green with the red-amber before it and the amber after it, as Licht frames it.
    struct Gruen {
        Intervall gruen;
        bool da = false;
        bool dunkel = false;
        bool leer = false;
        Intervall rotGelb;
        Intervall gelb;
        int rahmen(int64_t t) const
        {
            if (leer)
                return LichtRot;
            if (gelb.an(t))
                return LichtGelb; // amber wins where the frames of two greens overlap
            return rotGelb.an(t) ? LichtRotGelb : 0;
        }
    };

    Gruen m_gruen[2];
    bool m_gruenpfeil = false;
    Intervall m_gelbDauer[2];
    Intervall m_gelbBlink[2];
};

// The state the plan draws: for tactile signal heads the permanent amber stands for the pilot
// tone, which the plan shows as a pattern of its own, so their light row keeps red and green.
int Licht_T(const PD_TYP* P, int g, int t);

// Group g has a green, permanent-amber or amber-flashing interval in program P.
bool IrgendwasDa(const PD_TYP* P, int g);
// Some active group has such an interval.
bool GrpDatenDa(const PD_TYP* P);

// Group g of program P has a dark green (either of its two) that shares a second of the
// cycle with one of its permanent-amber or amber-flashing intervals; the flags narrow the
// amber intervals looked at.
bool TestDunkelGelbUeberlapp(const PD_TYP* P, int g, bool gelbDauer = true, bool gelbBlinken = true);

// The two greens of group g (0-based), each with its red-amber before and its amber after,
// plus one second between two greens or two dark times, share a second.
bool GruenZonenUeberlapp(const PD_TYP* P, int g);
// The longest green group g may have: the cycle less amber, red-amber and one second, with
// the times of green 1 for both greens.
int LaengsterGruen(const PD_TYP* P, int g);
// Two intervals of one kind (both present) leave no free second between them: each is taken
// one second longer at its end, the first wrapped after that, the second before.
bool GetrenntUeberlapp(const PD_TYP* P, int v1, int b1, int v2, int b2);

// Signal-plan row tests of group g1 (1-based). The greens collide or one is too long (a green
// over the whole cycle is allowed):
bool TestGruenUeberlapp(const PD_TYP* P, int g1);
// Any interval of the group collides with another: greens, two permanent ambers, two
// flashings, or amber on a dark time.
bool TestAlleUeberlapp(const PD_TYP* P, int g1);
