#pragma once
// The printout of interval-form switch programs: switch-on, targeted switch-off and fault
// switch-off programs of the data set, and the transition programs with their assignments
// as the extension database stores them. It prints what is stored, never an editor's
// working copy: each group as a bar of boxes, one per run of the same light.

#include "model/SwitchPrograms.h"
#include "model/UebergangsprogrammeData.h"
#include "switchprograms/ProgDruck.h"

class TEAProgDruck : public TProgDruck {
public:
    // Selects the programs to print: 1 .. 12 one program, 13 and more all released ones.
    bool WasDa(int P);
    // Prints the selection of the last WasDa; the count of released programs without data.
    int Drucken(IPrinter& DP, int Prog);
    // One transition program (1 .. 12), a set of pages per assignment that names it.
    int DruckenUebergang(IPrinter& DP, int Prog);

    void Drucken1Seite(IPrinter& DP, const EAP_TYP& P, int Seite, int Seiten, int GV, int GB);
    void Drucken1SeiteUebergang(IPrinter& DP, const EAP_TYP& P, int Seite, int Seiten, int GV, int GB,
                                const ZuordnungUebergangsProgRecord* Satz);
    void SetPFormatUebergang(IPrinter& DP, const EAP_TYP& P);
    void PLegende(IPrinter& DP, const EAP_TYP& P);
    void PLegendeUebergang(IPrinter& DP, const EAP_TYP& P);
    void TextOutCenter(IPrinter& DP, int Links, int Rechts, int Y, int TextId);

    // The bar of group g (1-based) of P in the row at PStartY; the row moves down.
    void PGruppeSoll(IPrinter& DP, const EAP_TYP& P, int g);
    // The second label of the run just drawn, for group G (0-based).
    void PZeigeZeiten(IPrinter& DP, const EAP_TYP& P, int G);

    void PNichtsMitx(IPrinter& DP, int BisX, int Breite, int Sekunden);
    void PRotGelb(IPrinter& DP, int BisX);
    void PRotGelbDauer(IPrinter& DP, int BisX);
    void PGruenGelbDauer(IPrinter& DP, int BisX);
    void PBlinken(IPrinter& DP, int BisX, bool Wechsel);
    void PRotBlinken(IPrinter& DP, int BisX);
    void PGruenBlinken(IPrinter& DP, int BisX, int Gruppe, bool Kreuze);
    void PDunkel(IPrinter& DP, int BisX);
    void PPilotton(IPrinter& DP, int BisX);
    void PKreuze(IPrinter& DP, int BisX);

    UebergangsprogrammeData uebergangsDataDrucken;
    ZuordnungUebergangsProgData zuordnungDataDrucken;

private:
    EAP_TYP* datensatz(int i);
    void zeichneLauf(IPrinter& DP, int G, int BisX);
    void blinkStriche(IPrinter& DP, int BisX, int oben);
    // The pilot-tone strokes and their two seconds, where they fall in this window.
    void pilotton(IPrinter& DP, const EAP_TYP& P, int G);
    void legendeEintraege(IPrinter& DP, int& y, int xs, bool uebergang, int Dauer);
};
