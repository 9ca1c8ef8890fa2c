#pragma once
// The picture of a signal timing plan on screen: geometry from seconds and groups to pixels,
// the time scales, the group column, the legend, one row of state boxes per group with its
// switching times and marks, and the marks of the maximum plan. It draws on any canvas, so
// the plan editor paints its image with it and tests record what it draws. Rows remember
// what they drew last and are drawn again only when their data changed.

#include "model/SignalPrograms.h"
#include "plan/MaxPlan.h"

#include <QColor>
#include <QRect>
#include <QString>

class ICanvas;

// Where a run of a row stands against a group's two permanent-amber or flashing intervals:
// which are there, whether one ends at the cycle end, and whether the run starts at an
// interval's start or end.
struct BandLage {
    bool da[2] = {};
    int von[2] = {}, bis[2] = {};
    bool EndeUmlauf = false, StartPos = false, EndPos = false;
};
BandLage bandLage(const int32_t* von1, const int32_t* bis1, const int32_t* von2, const int32_t* bis2, int g,
                  int Umlauf, int StartZeit);

class TPlanBild {
public:
    TPlanBild();

    // The captions of the legend boxes, loaded once from the string table.
    static const QString* TextLegende();

    // ---- What the picture is drawn on and from ----
    ICanvas* Canvas = nullptr;
    int BildBreite = 3200, BildHoehe = 1216; // size of the painting surface
    // The edited program: its cycle governs the switching-time labels of every row.
    const PD_TYP* Edit = &PEDIT;
    // Intergreen texts of the last test, per group (the test's own array); may be null.
    const QString* ZwZeitenAktuell = nullptr;

    // ---- Geometry ----
    float ScaleFactor = 1.0f;
    int FDick = 16, FZAbst = 32, FRand = 16;
    int FLLS = 0, FPpS = 1, FLSP = 0;
    int FStartX = 0, FStartY = 0;
    int Schritt = 10, Werte = 1;
    bool GehtNichtAuf = false;

    // ---- Draw state ----
    int SF = 0, SFV = 0;
    bool FAnfang = true;
    // On paper every box draws its own left edge and only the last of a row (FEnde) its
    // right one; a black-and-white printout (Farbe false) has no fills and tells the states
    // apart by their strokes.
    bool Papier = false;
    bool Farbe = true;
    bool FEnde = false;
    int StartZeitFarbe = 0, ZeitDauerFarbe = 0;
    QRect Rechteck1, Rechteck2;
    bool ZeigeMesslinie = false;
    int Messpunkt = 0;
    bool ZAktiv = false;
    bool MaxPlan = false;
    bool Fuellen[32] = {};
    QString ZwZeitenMerk[32];
    PD_TYP PAUSMerk{};
    PD_TYP PSave{};
    TMaxPlan Max;
    // Where the legend's last entry ends, with the margin; set as the legend is drawn, whose
    // fields widen with their captions.
    int LegendeRechts = 0;

    // Sets FDick, FZAbst and FRand for the scale, as when the editor is shown.
    void SetzeMasse(float scale);
    int x0() const { return 5 * FZAbst; }
    bool GruppeAktiv(int g) const;
    int AktiveGruppen() const;

    void CalcSW(int Umlaufzeit);
    // Pixels per second for the grid setting; returns the horizontal scroll range.
    int CalcPpS(int raster);
    void SetSignalfarbe(int F);

    void FInitCanvas();
    void FUmlauf(int Umlaufzeit);
    void FUmlaufUnten(int Umlaufzeit);
    void FVorlage();
    void FGrpBez();
    void FStBlinken();
    void FBlOhneAnf();
    void FLegende();

    // ---- Box primitives: each draws from FStartX to BisX on the row at FStartY ----
    void FKasten(int BisX, bool WB);
    void FKastenStrich(int BisX);
    void FNichts(int BisX);
    void FRot(int BisX);
    void FGelb(int BisX);
    void FGruen(int BisX, int Gruppe, int ZeitVon, const PD_TYP* P);
    void FDunkel(int BisX);
    void FRotGelb(int BisX);
    void FBlinken(int BisX, bool WB);
    void FRotBlinken(int BisX);
    void FRotGelbDauer(int BisX);
    void FGruenBlinken(int BisX, int Gruppe, bool GB);
    void FGruenGelbDauer(int BisX, int Gruppe);
    void FKreuze(int BisX, int Gruppe);
    void FPilotton(int BisX);

    // ---- Rows ----
    // Group g counted from 1.
    void FGruppeSoll(const PD_TYP* P, int g);
    void FZeigeZeiten(const PD_TYP* P, int r, int PosX);
    void FZeigeGelbDauerZeiten(const PD_TYP* P, int r, int PosX);
    void FZeigeGelbBlinkenZeiten(const PD_TYP* P, int r, int PosX);
    // Every row drawn again on the next painting.
    void VergissZeilen();
    // The box of state SF for group r from FStartX to BisX; WB is the alternating-flasher rule.
    void zeichneBox(const PD_TYP* P, int r, int BisX, bool WB);

    // ---- Marks ----
    void FDehnPfeil(int x);
    void FDehnPfeilVerl(int x);
    void FAnfZiel(int g, int t, const QString& Text);
    void FWartesignal(const PD_TYP* P, int g);
    void FStrich(int t);
    void FSinus(int von, int bis);
    void FZeigeMaxDehn(int g);

private:
    void line(int x1, int y1, int x2, int y2);
    void text(int x, int y, const QString& s);
    void textRechts(int x, int y, const QString& s);
    void textMitte(int x, int y, const QString& s);
    void fill(const QRect& r, const QColor& colour);
    void striche(int BisX, int von, int bis);
    // The pixels from second 0 to second s of a scale of UZ seconds over FLSP pixels.
    int aufAchse(int s, int UZ) const;
    void zeitLabels(int Umlaufzeit, int labelY, int tickVon, int tickBis);
    void sekundenStriche(int Umlaufzeit, int basis, int fuenf, int andere);
    void messDreieck(int spitzeY, int basisY);
    void papierKasten(int BisX, bool WB);
    void zeigeBandZeiten(const PD_TYP* P, int r, int PosX, const int* von1, const int* bis1, const int* von2,
                         const int* bis2, int codeA, int codeB, bool eigeneZeiten);
    int gruppenTextY(int g) const;
};
