#pragma once
// The picture of an interval program: one row of light boxes per active group, rulers above
// and below, legend, names, start times, intergreen faults, measuring marks and the caption,
// beside an excerpt of the signal program it starts, ends or links. It paints on any canvas,
// so the editor draws its persistent image with it and tests record what it paints. A row
// remembers the bounds and fault text it was painted with and is painted again only when
// they changed.

#include "model/SwitchPrograms.h"
#include "model/UebergangsprogrammeData.h"
#include "timeplans/PlanBild.h"

#include <QString>

#include <cstdint>
#include <functional>

class ICanvas;
class TTeilUmlauf;

class TEAProgBild {
public:
    TEAProgBild();

    // ---- What is painted, on what and from what ----
    ICanvas* Canvas = nullptr;
    // Paints the signal-program excerpts; none leaves them out.
    TTeilUmlauf* Teil = nullptr;
    const EAP_TYP* Edit = nullptr;
    int PlanTyp = 101;
    int PWahl = 0;
    int Raster = 6;
    bool ZeitenEin = true;
    // The intergreen fault text of each group (the check's own array); may be null.
    const QString* ZwZeitenAktuell = nullptr;
    // The transition assignment chosen in the editor; null for "Keine Einblendung".
    const ZuordnungUebergangsProgRecord* Zuordnung = nullptr;
    // Run by FUpDate before the rows: refreshes the fault texts of Edit.
    std::function<void()> BerechneZwischenZeiten;
    // Run after the rows: places the position indicator.
    std::function<void()> ZeigePosition;
    // The window caption FUmlauf made last.
    QString Caption;

    // ---- Geometry ----
    float ScaleFactor = 1.0f;
    int FDick = 16, FZAbst = 32, FRand = 16;
    int FLLS = 0, FPpS = 1, FLSP = 0, XOffset = 0;
    int FStartX = 0, FStartY = 0;
    int Schritt = 10, Werte = 1;
    bool GehtNichtAuf = false;
    // The width of the picture the window shows without scrolling; 0: as wide as needed.
    // The legend keeps within it where its captions allow.
    int Sichtbreite = 0;
    // The right edge of the legend FLegende painted last.
    int LegendeRechts = 0;

    // ---- Draw state ----
    bool FAnfang = true;
    int SF = 0, SFV = 0;
    int StartZeitFarbe = 0, ZeitDauerFarbe = 0;
    EAP_TYP PAUSMerk{};
    QString ZwZeitenMerk[32];
    bool Ausgeben = false;
    bool ZeigeMesslinie = false;
    int Messpunkt = 0;
    bool ZAktiv = false;
    // Rows painted since the counter was last reset, for the row cache's tests.
    int GemalteZeilen = 0;

    void SetzeMasse(float scale);
    int AktiveGruppen() const;
    // x of second t of the program.
    int xZeit(int t) const { return 5 * FZAbst + XOffset + breite(t); }
    // The pixels of a number of seconds on the time axis.
    int breite(int64_t sekunden) const;
    // The pixels from second 0 to second v of a ruler of U seconds spread over FLSP pixels.
    int aufAchse(int v, int U) const;
    int BoxOben(int g) const { return FDick / 2 + (4 + g) * FZAbst; }

    void FBild();
    void FUpDate();
    void CalcSW(int Umlaufzeit);
    // Returns the horizontal scroll range.
    int CalcPpS();
    // The excerpt condition of a transition program.
    bool MitAuszug() const;
    virtual ~TEAProgBild() = default;
    void FVorlage();
    void FInitCanvas();
    virtual void FGrpBez();
    virtual void FLegende();
    // Both rulers for FLLS.
    virtual void FLineale();
    void FUmlauf(int U);
    void FUmlaufUnten(int U);
    QString Ueberschrift() const;
    void FGruppeSoll(const EAP_TYP* P, int Gruppe);
    void FZeigeZeiten(const EAP_TYP* P, int g);
    void SetSignalfarbe(int F);
    // The group's intergreen fault, in bold inside its row near the start; returns the text.
    QString FFehlerText(int g);
    // The next row cache check fails for every row.
    void VergissZeilen();

    // The light pictures, each from FStartX to BisX on the row at FStartY.
    void FNichts(int BisX);
    void FRot(int BisX);
    void FGelb(int BisX);
    void FGruen(int BisX, int Gruppe, const EAP_TYP* P);
    void FDunkel(int BisX);
    void FRotGelb(int BisX);
    void FRotGelbDauer(int BisX);
    void FGruenGelbDauer(int BisX);
    void FBlinken(int BisX, bool WB);
    void FRotBlinken(int BisX);
    void FGruenBlinken(int BisX, int Gruppe, bool GB);
    void FKasten(int BisX, bool WB);
    void FPilotton(int BisX);

private:
    // The box pictures are those of the signal plan; it carries out each with our state.
    template <typename Paint>
    void kasten(Paint paint);
    void zeichneLauf(const EAP_TYP* P, int g, int x1);
    void text(int x, int y, const QString& s);
    void textMitte(int x, int y, const QString& s);
    void line(int x1, int y1, int x2, int y2);
    void lineal(int U, int labelY, int tickVon, int tickBis);
    void messDreieck(int spitzeY, int basisY);
    void zeilenStreifenLeeren(int g);
    bool zeileGueltig(const EAP_TYP* P, int g) const;

    TPlanBild m_kasten;
};
