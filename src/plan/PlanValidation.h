#pragma once
// The rules a drawn interval of the signal timing plan must keep: may an interval of a tool
// begin at a second, is the program still valid once the trial interval is written in, and
// the small queries the interval operations share. Free functions that only read the
// program; what the editor is drawing comes in as its GRPGRAF_TYP.

struct PD_TYP;

// Tool codes of the interval kinds.
enum ZeichenFarbe : int {
    FarbeGruen = 1, // green, or dark with GrD
    FarbeRot = 3,
    FarbeGelbDauer = 4,
    FarbeGelbBlink = 5,
    FarbeWechselblinker = 6,
    FarbeGruenBlinken = 7,
};

// The interval under work in the plan editor: the one being drawn, or the one taken hold of
// to be moved or changed, with what travels along with it.
struct GRPGRAF_TYP {
    int Nr = 0;       // group row, 1-based; 0: none
    int NrMerker = 0; // group row of the first click
    int Funktion = 0; // tool code of the interval being entered
    bool Farbe2 = false; // slot 2 of its kind
    int Von = 0;
    int Bis = 0;
    bool GrD = false; // the green is a dark time
    int MinGr = 0;    // minimum green of the group
    int VFarbe = 0;   // kind taken hold of: 1 green, 4 permanent amber, 5 flashing
    int VX = 0;       // second it was taken hold of at
    bool V2 = false;  // it is slot 2
    int FarbDauer = 0;
    // The group's points at the first click, and the ones a moved green carries along.
    int wartepunkt = 0, Dehnpunkt1 = 0, Dehnpunkt2 = 0;
    int Anf1 = 0, Anf2 = 0, Ziel1 = 0, Ziel2 = 0;
    int wartepunktVerschoben = 0, Dehnpunkt1Verschoben = 0, Dehnpunkt2Verschoben = 0;
    // The green-flashing range of a green taken hold of.
    bool GrBlinken = false, GrBlimGruen = false, GrBlV2 = false;
    bool GrBlLinks = false, GrBlRechts = false, GrBlMitte = false;
    int GrBlVon = 0, GrBlBis = 0, GrBlDauer = 0;
    int Signaltyp = 0; // group kind of the first click
};

// Group g (0-based) flashes green at the end of its green on this controller.
bool GruppeHatGruenBlinken(int g);

// No green, amber or red-amber of group g at z and over n further seconds: backwards z and
// the n seconds before it, forwards z and the n - 1 after it.
bool TestGD(const PD_TYP* P, int g, int z, int n, bool r);
// No permanent amber and no flashing at z and over the n seconds after (r) or before it.
bool TestGB(const PD_TYP* P, int g, int z, int n, bool r);

bool GelbblinkenDa(const PD_TYP* P, int g);
bool GelbDauerDa(const PD_TYP* P, int g);
// The green that holds t already overlaps one of the group's flashing intervals.
bool GB_im_Gruen(const PD_TYP* P, int g, int t);
// Slot 1 of the kind tool Farbe draws is taken; the next interval of it goes to slot 2.
bool F1Da(const PD_TYP* P, int g, int Farbe);

// Length of tv .. tb in P's cycle, a sync delay inside not counted and a sync point with a
// delay counted twice, as the controller runs them.
int Gett(int tv, int tb, const PD_TYP* P);

// The program is released and holds group data.
bool CheckProgFarben(const PD_TYP* P);

// May an interval of tool Farbe begin at second z in group g1 (1-based) of P, which does not
// hold it yet? IstVTR: the controller allows one interval of a kind per group.
bool TestVon(const PD_TYP* P, const GRPGRAF_TYP& Grp, bool IstVTR, int Farbe, int g1, int z);
// Is P, which already holds the trial interval ending at z, still valid for group g1?
bool TestBis(const PD_TYP* P, const GRPGRAF_TYP& Grp, int Farbe, int g1, int z);
