#pragma once
// What the printouts of interval-form and step-form switch programs share: the print state
// of one run, the page plan by time window, group page and copy, the page format, the time
// rulers, the group column and the plain boxes of a bar. Everything is in device pixels of
// the printer's canvas; W and H are its printable width and height.

#include "timeplans/TeilUmlauf.h"

#include <QRect>
#include <QString>

#include <functional>

class IPrinter;

class TProgDruck {
public:
    virtual ~TProgDruck() = default;

    // Collate and copies of the print dialog; 0 copies print once.
    void SetProgKopieen(bool C, int Z);
    int GetPoD() const { return FPKD; }

    // ---- Selection ----
    // Program P (1-based) when it has data, or from 13 every released program with data;
    // the released ones without are counted in FPKD.
    bool Auswaehlen(int P, const std::function<bool(int i)>& hatDaten);
    // The run over the selection: program p (0-based) or, with alle, every selected one, as
    // many as GetProgFrei less FPKD. The first page of the run needs no page feed.
    void JedesProgramm(int p, bool alle, const std::function<void(int i)>& drucke);

    // ---- Page plan ----
    // Seconds of a window: the whole duration plus offset when fitting, else 100 plus offset.
    void SetSeitenZeit(int Dauer, int offset);
    void GetSeiten(int Dauer);
    void CalcSW(int U);
    void SetSeitenProProg();
    // A print run starts: its first page needs no page feed.
    void NeuerLauf();
    // One page of the plan: set Saetze, window and groups; page of pages of one copy.
    using Seite = std::function<void(int Satz, int Seite, int Seiten, int GV, int GB)>;
    // Every window and group page of Saetze sets, once per copy, in the collated or the
    // uncollated order. A new page only between two pages, never after the last.
    void Drucken1Programm(IPrinter& DP, int Saetze, const Seite& seite);

    // ---- Page format ----
    // The page's scale for a program of Dauer seconds; the plan excerpt only where the
    // program joins its signal program (101 at its end, 102 at its start).
    void SetPFormat(IPrinter& DP, int Dauer);
    void SetPFormat2(IPrinter& DP);
    // The rulers above and below the bars for U seconds on Achse device units.
    void PUmlauf(IPrinter& DP, int U, int Achse);
    void PUmlaufUnten(IPrinter& DP, int U, int Achse);
    // The group column with its heading(s) from x int(PRand + Spalte W).
    void PGrpBez(IPrinter& DP, int GV, int GB, double Spalte, const QString& Kopf1, const QString& Kopf2);

    // ---- Boxes ----
    void SetSignalfarbe(int F)
    {
        SFV = SF;
        SF = F;
    }
    void PKasten(IPrinter& DP, int BisX, bool Weiss);
    void PKastenStrich(IPrinter& DP, int BisX);
    void PNichts(IPrinter& DP, int BisX);
    void PRot(IPrinter& DP, int BisX);
    void PGelb(IPrinter& DP, int BisX);
    void PGruen(IPrinter& DP, int BisX);

    // One page of a switch-on or switch-off program of Dauer seconds: frame, legend, rulers,
    // group column, the signal-program excerpt where the program joins it, the bars of
    // groups GV .. GB and the footer.
    void ProgrammSeite(IPrinter& DP, int Dauer, int Seite, int Seiten, int GV, int GB,
                       const std::function<void()>& legende, const std::function<void(int g)>& balken);
    // The legend's first line, bold: "Programm: n" from the margin at int(0.08 W); its y.
    int LegendeKopf(IPrinter& DP);
    // The heading "<type>, Programm n (name)".
    QString Ueberschrift() const;
    // Frame, heading and the first part of the page; the footer closes it.
    void Rahmen(IPrinter& DP, const QString& Ueberschrift);
    void Fuss(IPrinter& DP, int Seite, int Seiten);

    // ---- Print state ----
    int PlanTyp = 101;
    int ProgNr = 1;
    bool PList[12] = {};
    int FPKD = 0;
    int Kopieen = 1;
    bool Collate = false;
    int AnzSeiten = 0;
    int GrpProSeite = 12;
    int SeitenProProg = 1;
    int PhasenPlanSeiten = 1;
    int CntAnzSeiten = 0;
    int StartGruppe = 1;
    int LetzteGruppe = 12;
    bool PhaEin = false;
    int Schritt = 10;
    int Werte = 0;
    bool GehtNichtAuf = false;

    int PStartX = 0;
    int PStartY = 0;
    int PDick = 1;
    int PZAbst = 2;
    int PRand = 0;
    int PXOffset = 0;
    int PLLS = 100;
    int PLSP = 0;
    int PPpS = 1;
    int PStartzeit = 0;
    bool PAnfang = false;
    bool PEnde = false;
    int SF = 0;
    int SFV = 0;
    int StartZeitFarbe = 0;
    int ZeitDauerFarbe = 0;
    QRect Rechteck1;
    QRect Rechteck2;

    // The excerpt of the signal program beside the program, with its own draw state.
    TTeilUmlauf Teil;

protected:
    static void linie(IPrinter& DP, int x1, int y1, int x2, int y2);
    void fuellen(IPrinter& DP, const QRect& r);
    void fett(IPrinter& DP, bool an);
    // A text centred on x with its top at y.
    static void textMitte(IPrinter& DP, int x, int y, const QString& text);

private:
    bool m_seiteGedruckt = false;
};
