#pragma once
// What the interval editor does to one program record: fetching the interval under the
// mouse, shifting or changing it with the neighbours that touch it, deleting, copying and
// inserting groups, inserting and removing seconds, and the duration measures. The editor's
// mouse state is passed in, so the operations need no window.

#include "model/SwitchPrograms.h"

#include <cstdint>

namespace EAProg {

// The state of the group under mouse edit.
struct GRPGRAF_TYP {
    int Funktion = 0;
    int Von = 0;
    int Bis = 0;
    int VX = 0;
    int VFarbe = 0;
    bool GrD = false;
    bool GrBlimGruen = false;
    bool GrBlLinks = false;
    bool GrBlRechts = false;
    bool GrBlMitte = false;
    int GrBlDauer = 0;
    // What the mouse editing keeps of the operation: its group (1-based, 0 none), the group
    // a copy came from, that group's minimum green, kind and green flashing, and the
    // flashing interval of a green being changed.
    int Nr = 0;
    int NrMerker = 0;
    int MinGr = 0;
    int Signaltyp = 0;
    bool GrBlinken = false;
    int GrBlVon = 0;
    int GrBlBis = 0;
};

// Tool codes of the editor that the operations read.
inline constexpr int ZfVerschieben = 15;
inline constexpr int ZfZeitAendern = 16;

// Where the mouse is and which tool acts.
struct MausLage {
    bool YOben = false;
    int ZFunktion = 0;
    bool VorneSchieben = false;
};

// Non-wrapping overlap: both intervals non-empty and each starts before the other ends.
inline bool Ueberlapp(int Z1Von, int Z1Bis, int Z2Von, int Z2Bis)
{
    return Z1Von != Z1Bis && Z2Von != Z2Bis && Z2Von < Z1Bis && Z1Von < Z2Bis;
}
void RotDelta(EAP_TYP* P, int Position, int Delta);

bool GetFZ(const EAP_TYP* P, int g1, int t, const MausLage& m, GRPGRAF_TYP& Grp);
void GruenHolen(const EAP_TYP* P, int g, GRPGRAF_TYP& Grp);
void DunkelHolen(const EAP_TYP* P, int g, GRPGRAF_TYP& Grp);
void RotGelbHolen(const EAP_TYP* P, int g, GRPGRAF_TYP& Grp);
void RotHolen(const EAP_TYP* P, int g, GRPGRAF_TYP& Grp);
void GelbHolen(const EAP_TYP* P, int g, GRPGRAF_TYP& Grp);
void GelbBlinkenHolen(const EAP_TYP* P, int g, GRPGRAF_TYP& Grp);

// P is the drag copy, E the working copy before the operation.
void Verschieben(EAP_TYP* P, const EAP_TYP& E, int g1, int t, const MausLage& m, const GRPGRAF_TYP& Grp);
void SetZeitBis(EAP_TYP* P, const EAP_TYP& E, int g, int talt, int tneu);
void GelbBlinkenMitVerschieben(EAP_TYP* P, int g, int VonAlt, int BisAlt, int Von, int Bis);
void GelbBlinkenMitAendern(EAP_TYP* P, int g, int t, const GRPGRAF_TYP& Grp);

void ZeitLoeschen(EAP_TYP* P, int g1, int t, const MausLage& m);
void GruenLoeschen(EAP_TYP* P, int g);
void DunkelLoeschen(EAP_TYP* P, int g);
void RotLoeschen(EAP_TYP* P, int g);
void RotGelbLoeschen(EAP_TYP* P, int g);
void GelbDauerLoeschen(EAP_TYP* P, int g);
void GelbBlinkenLoeschen(EAP_TYP* P, int g);

// False (and the refusal shown) when the source's green is shorter than the target's
// minimum green; PD is then unchanged.
bool GruppeEinfuegen(EAP_TYP* PD, const EAP_TYP* PS, int gD1, int gS1, const GRPGRAF_TYP& Grp);
void GruppeKopieren(EAP_TYP* PD, const EAP_TYP* PS, int gD1, int gS1);
void GruppeLoeschen(EAP_TYP* P, int g1);
void Set0_NichtDa(EAP_TYP* P);

int GeDauer(const EAP_TYP* P, int g);
int RotGeDauer(const EAP_TYP* P, int g);
int GruenDauer(const EAP_TYP* P, int g, const GRPGRAF_TYP& Grp);
bool GB_im_Gruen(const EAP_TYP* P, int g);
int Gett(int tv, int tb);
bool ImUmlauf(const EAP_TYP* P, int g);
bool FarbeHinterZeit(const EAP_TYP* P, int Zeitpunkt);
// Wrapping membership: equal ends cover every second.
inline bool TGr(long v, long b, long t)
{
    if (v < b)
        return v <= t && t < b;
    return t >= v || t < b;
}

// The seconds from the end bi of one interval to the start of another, walked second by
// second: the walk ends at the first second in the interval, which can only be its start, or
// at the end of the program of dauer seconds. Taken in one step and inline: the intergreen
// test asks this for every pair of groups. A bound beyond the duration, as a damaged file may
// hold, gives 999 like any start past the end.
// The difference wraps like the 32-bit result it always was: bounds from a damaged file may
// lie far apart.
inline int ZeitAbEnde(int bi, int vj, int dauer)
{
    return (bi < vj && vj < dauer) ? int(uint32_t(vj) - uint32_t(bi)) : 999;
}

// To [vj, bj) read without wrap, where an empty interval holds no second: for a non-empty
// one the same as the wrapping reading. Written without branches, so the test's loop over all
// pairs of groups can take several at once.
inline int ZeitBisOhneUmlauf(int bi, int vj, int bj, int dauer)
{
    const bool drin = (vj <= bi) & (bi < bj);
    const bool spaeter = (bi < vj) & (vj < dauer);
    return drin ? 0 : (spaeter ? vj - bi : 999);
}

// To any [vj, bj), read as wrapping.
inline int ZeitBisIntervall(int bi, int vj, int bj, int dauer)
{
    return TGr(vj, bj, bi) ? 0 : ZeitAbEnde(bi, vj, dauer);
}

// The stored bounds are 32-bit, so the narrowing loses nothing.
inline int BerechneZeit(const EAP_TYP* P, long, long bi, long vj, long bj)
{
    return ZeitBisIntervall(int(bi), int(vj), int(bj), P->Dauer);
}

// The refusal text of a duration change by Delta (0 when allowed): 3360 beyond 240 s where
// only 4 or 6 programs are allowed, 3384 beyond 999 s.
int DauerAenderungFehler(int Dauer, int Delta);
// Shows that refusal; true when the change is allowed.
bool DauerAenderungErlaubt(int Dauer, int Delta);
// How far the whole program may move later.
int VerschiebenGrenze(int Dauer);
void VerschiebeVonBis(int32_t* von, int32_t* nach, int idx, long offset, int Dauer);
// Moves every interval later by offset (a whole-program interval keeps its start) and
// lengthens the program; offset < 1 does nothing.
void ProgrammVerschieben(EAP_TYP* P, int offset);

} // namespace EAProg
