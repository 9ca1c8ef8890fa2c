#pragma once
// The stretch of a signal program that a switch-on, switch-off or transition program joins,
// drawn beside that program: 15 s after the switch-on point, before the switch-off point, or
// before and after a GSP point, with its own time scale, the group boxes, switching times and
// the symbols of the special points. The editors and printouts of those programs hand over
// their geometry first and then ask for the view; it keeps its own draw state, so it never
// disturbs an open plan editor.

#include "timeplans/PlanBild.h"

class ICanvas;
class IPrinter;
struct PD_TYP;

class TTeilUmlauf {
public:
    TTeilUmlauf();

    // The window's scale (the plan editor's ScaleFactor on screen).
    float ScaleFactor = 1.0f;

    // Screen: draw cursor, pixels per second, axis length in seconds of the caller's own
    // program, box height, row pitch and margin.
    void FSetTeilParms(int pFStartX, int pFStartY, int pFPpS, int pFLLS, int pFDick, int pFZAbst, int pFRand);
    // The view of program P for plan type PlanTyp (101 .. 106) at GSP index GSPId (0 .. 5).
    void FTeilUmlauf(const PD_TYP* P, ICanvas& IP, int PlanTyp, int GSPId);

    // Paper: the same for a printout; pPStartY is the top of the first printed row.
    void PSetTeilParms(IPrinter& DP, int pPStartX, int pPStartY, int pPPpS, int pPLLS, int pPDick, int pPZAbst,
                       int pPRand);
    // Groups GV .. GB (1-based, both included) of program P.
    void PTeilUmlauf(IPrinter& DP, const PD_TYP* P, int PlanTyp, int GV, int GB, int GSPId);

    // Whether second punkt lies within Bereich + 1 seconds from von, walking the cycle as the
    // controller does (after a wrap second 0 is skipped, the cycle end is not); the x cursor
    // then stands at offset + its place in pixels. The last match wins.
    bool FTeilInBereich(const PD_TYP* P, int punkt, int von, int Bereich, int offset);
    bool PTeilInBereich(const PD_TYP* P, int punkt, int von, int Bereich, int offset);
    // t lies in the closed interval v .. b of the cycle.
    static bool TGribz(int v, int b, int t);

    // The draw states, one for the screen and one for paper (readable for tests).
    const TPlanBild& Schirm() const { return m_schirm; }
    const TPlanBild& Papier() const { return m_papier; }
    int PRand = 0;
    int PZAbst = 0;
    int PPpS = 1;
    int PLLS = 0;

private:
    struct Lage;
    void zeichne(TPlanBild& B, const Lage& lage, const PD_TYP& Q, int PlanTyp, int GSPId);
    bool inBereich(TPlanBild& B, const PD_TYP& Q, int punkt, int von, int Bereich, int offset) const;

    TPlanBild m_schirm;
    TPlanBild m_papier;
    int m_FLLS = 0;
    int m_FRand = 0;
};
