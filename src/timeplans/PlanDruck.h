#pragma once
// The printed signal timing plans and the two table printouts of the plan: group parameters
// with the program's switching times, and the dark and flashing switching points. It keeps
// its own box painter, maximum plan and scale labelling, and reads the stored programs, so
// a printout never touches what an open plan editor shows or edits.

#include "model/SignalPrograms.h"
#include "plan/MaxPlan.h"
#include "printing/PrintChoice.h"
#include "timeplans/IndMaxWahl.h"
#include "timeplans/PlanBild.h"

#include <QRect>
#include <QString>

class IPrinter;

class TPlanDruck {
public:
    TPlanDruck();
    TPlanDruck(const TPlanDruck&) = delete;
    TPlanDruck& operator=(const TPlanDruck&) = delete;

    // ---- What the main window asks and starts ----
    // Selects the programs Drucken prints: 0 all of them, 1 .. 12 that many released
    // programs have no data, 100 nothing. Only the programs of the choice count.
    int WasDa(PrintChoice P);
    void SetProgKopieen(bool C, int Z);
    // The selected programs, each as the minimum plan, the maximum plan or both in turn.
    void Drucken(IPrinter& DP, PrintChoice Prog);

    // The individual maximum plans: programs, groups and heading chosen in their dialog.
    void SetPListIndMax(int i, bool Wert);
    void SetDListIndMax(int i, bool Wert);
    void TextUeberschrift(const QString& Text) { SeitenUeberIndMax = Text; }
    // All three choices at once, as the plan editor keeps them.
    void SetIndMax(const TIndMaxWahl& Wahl);
    int WasDaIndMax();
    void DruckenIndMax(IPrinter& DP);

    // The group parameters of one program, or of every released program.
    static bool GrpDatenWasDa(PrintChoice P);
    void DruckenGruppenDaten(IPrinter& DP, PrintChoice Prog);
    static bool DunkelBlinkenSchaltpunkteDa();
    void DruckenZusatzSchaltpunkte(IPrinter& DP);

    // ---- Pieces of a page ----
    void PLegende(IPrinter& DP, const PD_TYP& P);
    // The extension sum of P over groups 0 .. G - 1: the largest extension of each second.
    static int GetDehnzeiten(const PD_TYP& P, int G);
    void PUmlauf(IPrinter& DP, int Umlaufzeit);
    void PUmlaufUnten(IPrinter& DP, int Umlaufzeit);
    void PGrpBezVB(IPrinter& DP, const PD_TYP& P, int GruppeVon, int GruppeBis);
    // The row of group g (1-based); advances PStartY by PZAbst.
    void PGruppeSoll(IPrinter& DP, const PD_TYP& P, int g);
    void PZeigeZeiten(IPrinter& DP, const PD_TYP& P, int g, int PosX);
    void PZeigeGelbDauerZeiten(IPrinter& DP, const PD_TYP& P, int g, int PosX);
    void PZeigeGelbBlinkenZeiten(IPrinter& DP, const PD_TYP& P, int g, int PosX);
    void PGruppenDaten(IPrinter& DP, const PD_TYP& P);
    // Every master value of each group of the set, as its editor shows them.
    void PStammDaten(IPrinter& DP);
    void PZusatzSchaltpunkte(IPrinter& DP);

    // ---- Page state ----
    TPlanBild Boxen; // the box primitives, in paper mode
    int& PStartX = Boxen.FStartX;
    int& PStartY = Boxen.FStartY;
    int& PDick = Boxen.FDick;
    bool& PAnfang = Boxen.FAnfang;
    bool& PEnde = Boxen.FEnde;
    int PRand = 0, PZAbst = 0, PPpS = 1, PLLS = 100, PLSP = 0, PStartzeit = 0;
    int GrpProSeite = 12, SeitenProProg = 1, AnzSeiten = 0, CntAnzSeiten = 0, PhasenPlanSeiten = 0;
    int Kopieen = 1;
    bool Collate = false;
    bool PList[12] = {};
    int FPKD = 0;
    int ProgNr = 1;
    bool MaxPlan = false;
    bool MaxPlanInd = false;
    bool PListIndMax[12] = {};
    bool DListIndMax[32] = {};
    QString SeitenUeberIndMax;
    TMaxPlan Max;
    PD_TYP PSave{};
    QRect Rechteck1;

private:
    void beginnSeite(IPrinter& DP);
    void SetSeitenZeit(const PD_TYP& P);
    void GetSeiten(const PD_TYP& P);
    void SetSeitenProProg();
    void SetPFormat(IPrinter& DP);
    void SetPFormat2(IPrinter& DP);
    void Drucken1Programm(IPrinter& DP, const PD_TYP& P);
    void Drucken1Seite(IPrinter& DP, const PD_TYP& P, int SeiteX, int VonSeiten, int GruppeVon, int GruppeBis);
    // The maximum plan of the stored program ProgNr, printed; groups limit the extensions.
    void druckeMaxPlan(IPrinter& DP, const bool* groups);
    void zeitSkala(IPrinter& DP, int Umlaufzeit, int labelY, int tickVon, int tickBis);
    void zeigeBand(IPrinter& DP, const PD_TYP& P, int g, int PosX, const int32_t* v1, const int32_t* b1,
                   const int32_t* v2, const int32_t* b2, int codeA, int codeB, bool eigene, bool gruenBlinken);
    void PDehnPfeilVerl(IPrinter& DP, int x);
    void PAnfZiel(IPrinter& DP, int t, const QString& Text);
    void PWartesignal(IPrinter& DP, const PD_TYP& P, int g);
    void PZeigeMaxDehn(IPrinter& DP, int g);
    void PStrich(IPrinter& DP, int t);
    void PSinus(IPrinter& DP, int a, int b);
    int xs(int t) const { return PRand + (t - PStartzeit) * PLSP / (PLLS > 0 ? PLLS : 1); }
    int xl(int t) const { return PRand + (t - PStartzeit) * PPpS; }
    bool aufSeite(int t) const { return PStartzeit <= t && t <= PStartzeit + PLLS; }
    void linie(IPrinter& DP, int x1, int y1, int x2, int y2);
    void textRechts(IPrinter& DP, int x, int y, const QString& s);
    void textMitte(IPrinter& DP, int x, int y, const QString& s);

    // True until the first page of a job is begun: every later page starts on a new sheet,
    // so no job ends on an empty one.
    bool m_erste = true;
};
