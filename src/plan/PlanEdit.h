#pragma once
// The interval and row operations of the signal timing plan editor: entering a drawn
// interval, taking hold of one and moving or changing it, deleting it, lengthening the plan
// behind a lengthened green, and copying or clearing a whole group row. What travels along
// with a green (wait and extension points, its green-flashing range) travels here.

#include "plan/PlanValidation.h"

#include <cstdint>

struct PD_TYP;

// Tool codes that work on intervals already in the plan.
enum ZeitWerkzeug : int {
    WerkzeugZeitVerschieben = 15,
    WerkzeugZeitAendern = 16,
};

// The editing state of the intervals; the editor owns one and fills ZFunktion, YOben and
// VorneSchieben from the pointer.
class TPlanEdit {
public:
    GRPGRAF_TYP Grp;
    int ZFunktion = 0;
    bool VorneSchieben = false; // a change holds the start edge
    bool YOben = false;         // the pointer is in the upper half of the row
    PD_TYP* PEDIT = nullptr;    // the edited program

    // Enters the interval in Grp into row Grp.Nr of PEDIT.
    void PutGruppe();
    // Clears the empty intervals of group g (0-based), keeping the red-all-cycle entry.
    void CheckVonBis(int g);

    // Takes hold of the interval under second t of group g1 (1-based); false when none.
    bool GetFZ(const PD_TYP* P, int g1, int t);
    void GruenHolen(const PD_TYP* P, int g, int t);
    void GelbDauerHolen(const PD_TYP* P, int g, int t);
    void GelbBlinkenHolen(const PD_TYP* P, int g, int t);

    // Moves (tool 15) or changes (tool 16) the interval taken hold of to pointer second t.
    void Verschieben(PD_TYP* P, int g1, int t);
    void GruenVerschieben(PD_TYP* P, int g, int t);
    void GelbDauerVerschieben(PD_TYP* P, int g, int t);
    void GelbBlinkenVerschieben(PD_TYP* P, int g, int t);
    void GelbBlinkenMitAendern(PD_TYP* P, int g, int t);

    // Deletes the interval under second t of group g1 (1-based).
    void ZeitLoeschen(PD_TYP* P, int g1, int t);

private:
    // Shifts slot V2 of an amber pair: both bounds for a move, the held edge for a change.
    void gelbVerschieben(PD_TYP* P, int32_t& von, int32_t& bis, int t);
    void gelbHolen(const int32_t* von, const int32_t* bis, int t, int farbe);
};

// Writes Von .. Bis into the slot of the kind tool Farbe draws in group g (0-based), slot 2
// when Farbe2; a green takes the dark flag GrD, an alternating flasher keeps the flags.
void IntervallEintragen(PD_TYP* P, int g, int Farbe, bool Farbe2, int Von, int Bis, bool GrD);

// The green-flashing range that overlaps the old green moves with it.
void GelbBlinkenMitVerschieben(PD_TYP* P, int g, int VonAlt, int BisAlt, int Von, int Bis);

void GruenLoeschen(PD_TYP* P, int g, int t);
void GelbDauerLoeschen(PD_TYP* P, int g, int t);
void GelbBlinkenLoeschen(PD_TYP* P, int g, int t);
// Clears the wait and extension points of group g on tv .. tb, the end second included.
void DehnWartepunktLoeschen(PD_TYP* P, int g, int tv, int tb);

// A green of a group in use begins after Zeitpunkt.
bool GruenHinterZeit(const PD_TYP* P, int Zeitpunkt);
// Any interval bound of a group in use lies after Zeitpunkt.
bool FarbeHinterZeit(const PD_TYP* P, int Zeitpunkt);
// The longest cycle of the controller type.
int UmlaufGrenze();
// Shifts everything that begins after Zeitpunkt by Betrag and lengthens the cycle by it,
// within the longest cycle: 0, or 1 / 2 when the 240 / 999 s limit cut Betrag short.
int FarbenHinterZeitVerschieben(PD_TYP* P, int Zeitpunkt, int Betrag);
// A point at second 0 stands for the cycle end.
int Check0(const PD_TYP* P, int Wert);

// Row operations; group numbers are 1-based.
void GruppeKopieren(PD_TYP* PD, const PD_TYP* PS, int gD, int gS);
// Copies the row only when its greens fit the red-amber and amber times of group gD.
bool GruppeKopieren2(PD_TYP* PD, const PD_TYP* PS, int gD, int gS);
void GruppeLoeschen(PD_TYP* P, int g);
// Green 1 (green 2) of row gS of PS is shorter than the minimum green of group gD.
bool TestGr1Min(const PD_TYP* PS, int gD, int gS);
bool TestGr2Min(const PD_TYP* PS, int gD, int gS);
// Copies row gS of PS into row gD of PD as the rules allow, asking the user before greens
// are copied with the target's times; true when the row was copied.
bool GruppeKopierenTest(PD_TYP* PD, const PD_TYP* PS, int gD, int gS);
