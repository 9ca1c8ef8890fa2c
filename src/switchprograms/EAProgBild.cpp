/*
 * Paints a signal program as a time picture: a name column, a legend, a ruler above and below, and
 * one row of coloured boxes per group. FBild works out the time scale and then calls FUpDate,
 * which draws the template, the rows and the excerpts of neighbouring programs. The paint methods
 * share the cursor FStartX/FStartY and the colour SF, so their order matters; the boxes themselves
 * are drawn by an embedded TPlanBild. FGruppeSoll remembers what each row was painted from and
 * skips unchanged rows until the template is redrawn. SetzeMasse and the canvas have to be set
 * before anything is painted.
 */
#include "switchprograms/EAProgBild.h"

#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/SignalPrograms.h"
#include "plan/PlanValidation.h"
#include "printing/Canvas.h"
#include "programs/EAProgLicht.h"
#include "programs/EAProgOperationen.h"
#include "programs/ProgrammPruefungBasis.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "timeplans/TeilUmlauf.h"

#include <algorithm>
#include <vector>

namespace {

const QColor kEaSchwarz(0, 0, 0);
const QColor kEaWeiss(255, 255, 255);
const QColor kEaRot(255, 0, 0);

// The bounds a row is painted from, in the order the row cache keeps them.
bool gleicheGrenzen(const EAP_TYP& a, const EAP_TYP& b, int g)
{
    // The twelve bounds here must stay the same set that kopiereGrenzen stores. A further field
    // that affects a row's look has to be added to both, or a change to it would leave the old row
    // standing.
    return a.AusV[g] == b.AusV[g] && a.AusB[g] == b.AusB[g] && a.BlinkenV[g] == b.BlinkenV[g]
           && a.BlinkenB[g] == b.BlinkenB[g] && a.GelbV[g] == b.GelbV[g] && a.GelbB[g] == b.GelbB[g]
           && a.RotV[g] == b.RotV[g] && a.RotB[g] == b.RotB[g] && a.RGeV[g] == b.RGeV[g] && a.RGeB[g] == b.RGeB[g]
           && a.GruenV[g] == b.GruenV[g] && a.GruenB[g] == b.GruenB[g];
}

void kopiereGrenzen(EAP_TYP& ziel, const EAP_TYP& quelle, int g)
{
    ziel.AusV[g] = quelle.AusV[g];
    ziel.AusB[g] = quelle.AusB[g];
    ziel.BlinkenV[g] = quelle.BlinkenV[g];
    ziel.BlinkenB[g] = quelle.BlinkenB[g];
    ziel.GelbV[g] = quelle.GelbV[g];
    ziel.GelbB[g] = quelle.GelbB[g];
    ziel.RotV[g] = quelle.RotV[g];
    ziel.RotB[g] = quelle.RotB[g];
    ziel.RGeV[g] = quelle.RGeV[g];
    ziel.RGeB[g] = quelle.RGeB[g];
    ziel.GruenV[g] = quelle.GruenV[g];
    ziel.GruenB[g] = quelle.GruenB[g];
}

// A stored time may be a million seconds and a ruler as long, so positions are multiplied
// out in 64 bits; what lies beyond the picture is kept where the canvas still draws straight.
constexpr int64_t kEaPixelRand = int64_t(1) << 24;

// The clamp comes before the conversion, so the value always fits an int.
int eaPixel(int64_t x) { return int(std::clamp(x, -kEaPixelRand, kEaPixelRand)); }

// A program number of an assignment, 1 .. 12; a damaged record gives none.
bool gueltigesProgramm(int nr) { return nr >= 1 && nr <= 12; }

} // namespace

TEAProgBild::TEAProgBild()
{
    m_kasten.Papier = false;
    m_kasten.Farbe = true;
}

void TEAProgBild::SetzeMasse(float scale)
{
    ScaleFactor = scale;
    FDick = int(16.0f * ScaleFactor);
    FZAbst = 2 * FDick;
    FRand = FDick;
}

int TEAProgBild::AktiveGruppen() const { return EAProg::AktiveGruppenzahl(); }

int TEAProgBild::breite(int64_t sekunden) const { return eaPixel(sekunden * FPpS); }

// Maps second v of an axis of U seconds to pixels. U must not be 0; the rulers put 1 in its place.
// With FPpS 8 and U = FLLS = 90, FLSP is 720 and second 10 falls on 80, the same as breite(10), so
// ruler and row boxes line up.
int TEAProgBild::aufAchse(int v, int U) const { return eaPixel(int64_t(FLSP) * v / U); }

void TEAProgBild::line(int x1, int y1, int x2, int y2)
{
    Canvas->moveTo(x1, y1);
    Canvas->lineTo(x2, y2);
}

void TEAProgBild::text(int x, int y, const QString& s) { Canvas->textOut(x, y, s); }

void TEAProgBild::textMitte(int x, int y, const QString& s) { Canvas->textOut(x - Canvas->textWidth(s) / 2, y, s); }

// SFV keeps the colour before this one, and kasten passes both to the box painter. The colour
// therefore has to be set before the box is painted, and once per box.
void TEAProgBild::SetSignalfarbe(int F)
{
    SFV = SF;
    SF = F;
}

void TEAProgBild::VergissZeilen()
{
    // The value in AusV marks a row as not painted; zeilenStreifenLeeren reads it to know that
    // there is nothing to erase.
    for (int g = 0; g < 32; ++g)
        PAUSMerk.AusV[g] = 12345;
}

// ---- Geometry ----

void TEAProgBild::CalcSW(int Umlaufzeit)
{
    // Werte counts the labels, both ends included. 90 s gives 10 labels, 0 to 90; 95 s gives 10
    // for 0 to 90 and one more for the end at 95, with GehtNichtAuf set.
    Schritt = 10;
    Werte = Umlaufzeit / 10 + 1;
    GehtNichtAuf = Umlaufzeit % 10 != 0;
    if (GehtNichtAuf)
        ++Werte;
}

bool TEAProgBild::MitAuszug() const
{
    if (PlanTyp != 104 || !Zuordnung)
        return false;
    const ZuordnungUebergangsProgRecord& z = *Zuordnung;
    // Gsp 1 is accepted before the program numbers are checked, so callers must check them before
    // they index PD; FUpDate does so in its auszug.
    if (z.Gsp == 1)
        return true;
    if (z.Gsp < 1 || z.Gsp > 6 || !gueltigesProgramm(z.Von) || !gueltigesProgramm(z.Nach))
        return false;
    return PD[z.Von - 1].gsp[z.Gsp - 1] > 0 && PD[z.Nach - 1].gsp[z.Gsp - 1] > 0;
}

// Sets FPpS, FLSP and XOffset and returns the picture's width. Long programs are halved until they
// fit: with scale 1, Raster 10 and 1000 s the width goes 10000, 5000, 2500 and FPpS 10, 5, 2. FLSP
// is taken from the final FPpS, so it has to come after the halving.
int TEAProgBild::CalcPpS()
{
    FPpS = int(float(Raster) * ScaleFactor);
    int64_t W = int64_t(FPpS) * FLLS;
    while (double(W) > 3000.0 * double(ScaleFactor)) {
        W /= 2;
        FPpS /= 2;
    }
    // Halving can end at 0, which would collapse the whole axis to one point.
    if (FPpS == 0)
        FPpS = 1;
    FLSP = breite(FLLS);
    XOffset = 0;
    W += 9 * FZAbst;
    if (MitAuszug()) {
        XOffset = 20 * FPpS;
        W += 40 * FPpS;
    }
    // Type 102 moves the axis right by the width of twenty seconds, while type 101 leaves it in
    // place and gets the same room on the right. Type 104 with excerpts gets it on both sides.
    if (PlanTyp == 102)
        XOffset = 20 * FPpS;
    if (PlanTyp == 101 || PlanTyp == 102)
        W += 20 * FPpS;
    return eaPixel(W);
}

// ---- Whole picture ----

void TEAProgBild::FBild()
{
    // FUpDate does not compute the scale again, so a change to FLLS, Raster or ScaleFactor has to
    // come through here.
    CalcSW(FLLS);
    CalcPpS();
    FUpDate();
}

void TEAProgBild::FInitCanvas()
{
    m_kasten.Canvas = Canvas;
    m_kasten.FInitCanvas();
}

void TEAProgBild::FVorlage()
{
    FInitCanvas();
    FStartX = FRand;
    FStartY = 13 * FZAbst / 4 + FDick / 4;
    FGrpBez();
    FStartX = FRand + XOffset;
    FStartY = FRand;
    FLegende();
    FLineale();
    // The template has been drawn anew, so the rows remembered from before no longer count and
    // FGruppeSoll paints each one again.
    VergissZeilen();
}

void TEAProgBild::FLineale()
{
    FUmlauf(FLLS);
    FUmlaufUnten(FLLS);
}

void TEAProgBild::FUpDate()
{
    Ausgeben = false;
    FVorlage();
    // The callback runs between template and rows, so whatever it writes to ZwZeitenAktuell is
    // what the rows then show and remember.
    if (BerechneZwischenZeiten)
        BerechneZwischenZeiten();
    const int n = AktiveGruppen();
    const auto zeilen = [&] {
        for (int g = 1; g <= n; ++g)
            FGruppeSoll(Edit, g);
        if (ZeigePosition)
            ZeigePosition();
    };
    const auto auszug = [&](int prog, int typ, int gspId) {
        // Program numbers come from the assignment unchecked when Gsp is 1, so a number outside
        // the twelve programs ends here instead of indexing PD.
        if (!Teil || prog < 0 || prog > 11)
            return;
        Teil->FSetTeilParms(FStartX, FStartY, FPpS, FLLS, FDick, FZAbst, FRand);
        Teil->FTeilUmlauf(&PD[prog], *Canvas, typ, gspId);
    };
    if (PlanTyp == 101) {
        zeilen();
        auszug(PWahl, 101, 0);
    } else if (PlanTyp == 104) {
        zeilen();
        if (Teil)
            Teil->FSetTeilParms(FStartX, FStartY, FPpS, FLLS, FDick, FZAbst, FRand);
        if (MitAuszug()) {
            auszug(Zuordnung->Von - 1, 104, Zuordnung->Gsp - 1);
            auszug(Zuordnung->Nach - 1, 106, Zuordnung->Gsp - 1);
        }
    } else {
        auszug(PWahl, PlanTyp, 0);
        zeilen();
    }
    // The rows were painted over the template, so the rulers are drawn a second time to bring the
    // red measuring line on top. This works because both rulers set their own absolute FStartY.
    if (ZeigeMesslinie) {
        FUmlauf(FLLS);
        FUmlaufUnten(FLLS);
    }
}

// ---- Name column and legend ----

void TEAProgBild::FGrpBez()
{
    int y = FStartY;
    text(FStartX, y, LoadStr(8507));
    for (int g = 0; g < AktiveGruppen(); ++g) {
        y += FZAbst;
        text(FRand, y, IntToS2(g + 1));
        const QString name = GetGrpBez(g);
        if (!name.isEmpty())
            text(FRand + int(0.5 * FZAbst), y, QStringLiteral(" / ") + name);
    }
}

// Captions and boxes are laid out separately, so the labels must match the boxes painted below in
// number and order: five for type 103, otherwise fourteen, or thirteen without the dark field.
void TEAProgBild::FLegende()
{
    const QString* t = TPlanBild::TextLegende();
    FStartX = FRand;
    const int y = FStartY - FZAbst / 4;
    text(4 * FRand, y, LoadStr(1200));
    // Label indices into the signal plan's legend texts, in the order shown.
    std::vector<int> labels;
    const bool dunkel = !(PlanTyp == 101 || PlanTyp == 102) || VGG75();
    if (PlanTyp == 103) {
        labels = {0, 1, 5, 12, 13};
    } else {
        labels = {0, 1, 2};
        if (dunkel)
            labels.push_back(3);
        for (int i = 4; i < 14; ++i)
            labels.push_back(i);
    }
    const int n = int(labels.size());
    const int x0 = 5 * FZAbst;
    const int luecke = int(8 * ScaleFactor);
    const int pilot = int(66.0f * ScaleFactor);
    std::vector<int> breite(labels.size());
    for (int k = 0; k < n; ++k)
        breite[size_t(k)] = Canvas->textWidth(t[labels[size_t(k)]]);
    // Each field is as wide as its design or as the widest caption with a gap, so the
    // captions stand apart on one line.
    int KL = int(67.0f * ScaleFactor);
    for (int b : breite)
        KL = std::max(KL, b + luecke);
    // Where that runs past the window, the fields narrow to what it shows and the captions
    // take two lines, every second one lower, so neighbours on a line are two fields apart.
    bool zweiZeilen = false;
    // With scale 1, fourteen fields of 67, x0 = 160 and a pilot field of 66 the legend needs 1164
    // pixels. In a window of 1000 the fields shrink to (1000 - 160 - 66) / 14 = 55, unless the
    // captions need more.
    if (Sichtbreite > 0 && x0 + n * KL + pilot > Sichtbreite) {
        int noetig = 0;
        // Captions k and k + 2 share a line with their centres 2 * KL apart, so KL must be at
        // least a quarter of both widths plus two gaps; the 3 rounds up. Two captions of 60 with a
        // gap of 8 need 34.
        for (int k = 0; k + 2 < n; ++k)
            noetig = std::max(noetig, (breite[size_t(k)] + breite[size_t(k + 2)] + 2 * luecke + 3) / 4);
        // With a field at least half as wide as the first caption, that caption juts out left of
        // x0 by no more than a quarter of its width.
        noetig = std::max(noetig, (breite[0] + 1) / 2);
        KL = std::max(noetig, (Sichtbreite - x0 - pilot) / n);
        zweiZeilen = true;
    }
    const int zeile = Canvas->textHeight(QStringLiteral("Ag"));
    for (int k = 0; k < n; ++k) {
        const int yk = zweiZeilen ? (k % 2 == 0 ? y - zeile / 2 : y + zeile / 2) : y;
        textMitte(x0 + k * KL + KL / 2, yk, t[labels[size_t(k)]]);
    }

    FStartY += FZAbst / 2;
    FStartX = 5 * FZAbst;
    FAnfang = true;
    // Sets the colour and returns the right edge of the next field. As an argument it is evaluated
    // before the paint call, so the box already sees the new colour.
    const auto feld = [&](int code) {
        SetSignalfarbe(code);
        return FStartX + KL;
    };
    FRot(feld(1));
    FGelb(feld(4));
    if (PlanTyp != 103) {
        // Without a program there are no crosses to decide on, so group -1 is never used as an
        // index.
        FGruen(feld(2), -1, nullptr);
        if (dunkel)
            FDunkel(feld(32));
        FRotGelb(feld(5));
    }
    FBlinken(feld(16), false);
    if (PlanTyp != 103) {
        FRotBlinken(feld(17));
        FGruenBlinken(feld(18), -1, false);
        FRotGelbDauer(feld(9));
        FGruenGelbDauer(feld(10));
        FKasten(feld(0), false);
        // FKasten leaves the cursor where it was, so the empty field has to be stepped over by
        // hand.
        FStartX += KL;
        FGruenBlinken(feld(18), -1, true);
    }
    FBlinken(feld(16), true);
    FStartX += int(6.0f * ScaleFactor);
    FPilotton(FStartX + int(60.0f * ScaleFactor));
    LegendeRechts = std::max(FStartX, x0 + n * KL);
}

// ---- Rulers ----

void TEAProgBild::lineal(int U, int labelY, int tickVon, int tickBis)
{
    // A program of 0 s is drawn as an axis of 1 s, which avoids a division by 0. Its length is 0,
    // so both ticks coincide and the first label is dropped, leaving a single "0".
    const int x0 = 5 * FZAbst + XOffset;
    int Ustrich = U;
    int werte = Werte;
    bool gehtNichtAuf = GehtNichtAuf;
    if (U == 0) {
        Ustrich = 1;
        werte = 2;
        gehtNichtAuf = true;
    }
    int v = 0;
    for (int i = 0; i < werte; ++i) {
        const QString label = U == 0 ? QStringLiteral("0") : QString::number(v);
        const int x = x0 + aufAchse(v, Ustrich);
        // Only the last label but one can run into the end label, and only when the time is no
        // multiple of ten. At 95 s and 8 pixels per second, "90" has 40 pixels left; if it needs
        // more, its text is left out but its tick stays.
        const bool keinPlatz = i == werte - 2 && gehtNichtAuf
                               && FLSP - aufAchse(v, Ustrich) < Canvas->textWidth(label + QLatin1Char(' '));
        if (!keinPlatz)
            textMitte(x, labelY, label);
        line(x, tickVon, x, tickBis);
        v = std::min(v + Schritt, Ustrich);
    }
}

// A triangle with its tip on an axis, filled line by line in red: the canvas has no
// polygon fill, and a flood fill would run into whatever lies under the triangle.
void TEAProgBild::messDreieck(int spitzeY, int basisY)
{
    // The base may lie above or below the tip: h is then negative or positive and the loop steps
    // in that direction, the base line included. d and h share their sign, so the half width grows
    // from 0 to b either way. Black pen and white brush are restored for the painting that
    // follows.
    const int xm = 5 * FZAbst + breite(Messpunkt);
    const int h = basisY - spitzeY;
    const int b = FDick / 4;
    Canvas->setPenColour(kEaRot);
    Canvas->setBrushColour(kEaRot);
    const int schritt = h >= 0 ? 1 : -1;
    for (int d = 0; d != h + schritt; d += schritt) {
        const int halb = h != 0 ? b * d / h : b;
        line(xm - halb, spitzeY + d, xm + halb + 1, spitzeY + d);
    }
    Canvas->setPenColour(kEaSchwarz);
    Canvas->setBrushColour(kEaWeiss);
}

QString TEAProgBild::Ueberschrift() const
{
    switch (PlanTyp) {
    case 101:
        return LoadStr(3371);
    case 102:
        return LoadStr(3372);
    case 103:
        return LoadStr(3373);
    default:
        return {};
    }
}

void TEAProgBild::FUmlauf(int U)
{
    if (PlanTyp == 104) {
        Caption = StringTools::substString(LoadStr(8509), QStringLiteral("{1}"), QString::number(PWahl + 1));
        // A damaged assignment leaves out the program part, so no name is looked up for an invalid
        // number.
        if (Zuordnung && gueltigesProgramm(Zuordnung->Von) && gueltigesProgramm(Zuordnung->Nach)) {
            QString z = QStringLiteral(": Programm {1} nach Programm {2} - GSP{3}");
            z = StringTools::substString(z, QStringLiteral("{1}"), GetProgNrBez(Zuordnung->Von - 1));
            z = StringTools::substString(z, QStringLiteral("{2}"), GetProgNrBez(Zuordnung->Nach - 1));
            z = StringTools::substString(z, QStringLiteral("{3}"), QString::number(Zuordnung->Gsp));
            Caption += z;
        }
        Caption += StringTools::substString(QStringLiteral(", Dauer {1} s"), QStringLiteral("{1}"), QString::number(U));
    } else {
        QString c = QStringLiteral("{1}, Programm {2}, Dauer {3} s");
        c = StringTools::substString(c, QStringLiteral("{1}"), Ueberschrift());
        c = StringTools::substString(c, QStringLiteral("{2}"), GetProgNrBez(PWahl));
        Caption = StringTools::substString(c, QStringLiteral("{3}"), QString::number(U));
    }

    const int x0 = 5 * FZAbst + XOffset;
    // An absolute position, not one relative to the cursor, so a repeated call draws over the same
    // pixels.
    FStartY = 2 * FZAbst;
    textMitte(x0, FStartY, QStringLiteral("Tx"));
    FStartY += FZAbst / 2;
    lineal(U, FStartY, FStartY + FDick, FStartY + 2 * FDick);
    const int achse = FStartY + 2 * FDick;
    if (ZeigeMesslinie)
        messDreieck(achse, achse + FDick / 2);
    const int Ustrich = U == 0 ? 1 : U;
    // One tick per second, each fifth one longer. The loop stops before the axis end, where lineal
    // has drawn its tick, and does not run at all for 0 s.
    for (int v = 1; aufAchse(v, Ustrich) < FLSP; ++v) {
        const int x = x0 + aufAchse(v, Ustrich);
        line(x, v % 5 == 0 ? FStartY + 3 * FDick / 2 : FStartY + 7 * FDick / 4, x, achse);
    }
    line(x0, achse, x0 + FLSP + 1, achse);
}

void TEAProgBild::FUmlaufUnten(int U)
{
    const int x0 = 5 * FZAbst + XOffset;
    // The lower axis follows the last group row: with scale 1 and 8 groups it lies at 16 + 12 * 32
    // = 400.
    FStartY = FRand + (AktiveGruppen() + 4) * FZAbst;
    line(x0, FStartY, x0 + FLSP + 1, FStartY);
    lineal(U, FStartY + FDick + 2, FStartY, FStartY + FDick);
    if (ZeigeMesslinie) {
        messDreieck(FStartY, FStartY - FDick / 2);
        const int xm = 5 * FZAbst + breite(Messpunkt);
        Canvas->setPenColour(kEaRot);
        // The start equals the upper axis that FUmlauf works out step by step, 112 at scale 1. If
        // the spacing there changes, this has to follow.
        line(xm, FDick + 3 * FZAbst, xm, FStartY);
        Canvas->setPenColour(kEaSchwarz);
    }
    const int Ustrich = U == 0 ? 1 : U;
    for (int v = 1; aufAchse(v, Ustrich) < FLSP; ++v) {
        const int x = x0 + aufAchse(v, Ustrich);
        line(x, FStartY, x, v % 5 == 0 ? FStartY + FDick / 2 : FStartY + FDick / 4);
    }
}

// ---- Boxes ----

template <typename Paint>
void TEAProgBild::kasten(Paint paint)
{
    // The box painter gets the full drawing state for each box, but only FStartX and FAnfang come
    // back. Changes it makes to the colours or FStartY are dropped.
    TPlanBild& k = m_kasten;
    k.Canvas = Canvas;
    k.FDick = FDick;
    k.FStartX = FStartX;
    k.FStartY = FStartY;
    k.FAnfang = FAnfang;
    k.SF = SF;
    k.SFV = SFV;
    paint(k);
    FStartX = k.FStartX;
    FAnfang = k.FAnfang;
}

void TEAProgBild::FKasten(int BisX, bool WB)
{
    kasten([&](TPlanBild& k) { k.FKasten(BisX, WB); });
}

void TEAProgBild::FNichts(int BisX)
{
    kasten([&](TPlanBild& k) { k.FNichts(BisX); });
}

void TEAProgBild::FRot(int BisX)
{
    kasten([&](TPlanBild& k) { k.FRot(BisX); });
}

void TEAProgBild::FGelb(int BisX)
{
    kasten([&](TPlanBild& k) { k.FGelb(BisX); });
}

void TEAProgBild::FDunkel(int BisX)
{
    kasten([&](TPlanBild& k) { k.FDunkel(BisX); });
}

void TEAProgBild::FRotGelb(int BisX)
{
    kasten([&](TPlanBild& k) { k.FRotGelb(BisX); });
}

void TEAProgBild::FRotGelbDauer(int BisX)
{
    kasten([&](TPlanBild& k) { k.FRotGelbDauer(BisX); });
}

void TEAProgBild::FGruenGelbDauer(int BisX)
{
    kasten([&](TPlanBild& k) { k.FGruenGelbDauer(BisX, -1); });
}

void TEAProgBild::FBlinken(int BisX, bool WB)
{
    kasten([&](TPlanBild& k) { k.FBlinken(BisX, WB); });
}

void TEAProgBild::FRotBlinken(int BisX)
{
    kasten([&](TPlanBild& k) { k.FRotBlinken(BisX); });
}

void TEAProgBild::FGruenBlinken(int BisX, int Gruppe, bool GB)
{
    kasten([&](TPlanBild& k) { k.FGruenBlinken(BisX, Gruppe, GB); });
}

void TEAProgBild::FPilotton(int BisX)
{
    kasten([&](TPlanBild& k) { k.FPilotton(BisX); });
}

void TEAProgBild::FGruen(int BisX, int Gruppe, const EAP_TYP* P)
{
    // Where the flashing lies in the green, only its own seconds carry crosses.
    const bool kreuze = P && GruppeHatGruenBlinken(Gruppe)
                        && !EAProg::Ueberlapp(P->GruenV[Gruppe], P->GruenB[Gruppe], P->BlinkenV[Gruppe],
                                              P->BlinkenB[Gruppe]);
    // The crosses are drawn while FStartX still marks the left edge; only then does the cursor
    // move on to BisX.
    kasten([&](TPlanBild& k) {
        k.FKasten(BisX, false);
        if (kreuze)
            k.FKreuze(BisX, Gruppe);
        k.FStartX = BisX;
    });
}

// ---- Rows ----

bool TEAProgBild::zeileGueltig(const EAP_TYP* P, int g) const
{
    // A row is current only if its error text is unchanged too, because the text is painted into
    // the same band as the boxes.
    const QString aktuell = ZwZeitenAktuell ? ZwZeitenAktuell[g] : QString();
    return aktuell == ZwZeitenMerk[g] && gleicheGrenzen(*P, PAUSMerk, g);
}

// A row painted before keeps its old labels and boxes where the new ones leave gaps: its
// band is emptied first, between the rows above and below and inside the excerpts' gaps.
void TEAProgBild::zeilenStreifenLeeren(int g)
{
    if (PAUSMerk.AusV[g] == 12345)
        return;
    // The band is 2 * FDick high, exactly one row pitch, so neighbouring rows are not touched.
    // Four seconds' width on either side takes in the time labels that stick out beyond the first
    // and last box.
    const int oben = BoxOben(g) - FDick + 1;
    const int links = xZeit(0) - breite(4);
    const int rechts = xZeit(std::max(FLLS, 0)) + breite(4);
    Canvas->setBrushColour(kEaWeiss);
    Canvas->fillRect(QRect(links, oben, rechts - links + 1, 2 * FDick));
}

void TEAProgBild::zeichneLauf(const EAP_TYP* P, int g, int x1)
{
    const bool WB = SigGrpStamm[g].KFBP == EAProg::KindWechselblinker && VGG70();
    switch (SF) {
    case 0:
        FNichts(x1);
        break;
    case 1:
        FRot(x1);
        break;
    case 2:
        if (WB) {
            // Changing SF here is harmless to FGruppeSoll: it has already found the end of the run
            // with the old value and sets SF again for the next one.
            SetSignalfarbe(16);
            FBlinken(x1, true);
        } else {
            FGruen(x1, g, P);
        }
        break;
    case 4:
    case 8:
        FGelb(x1);
        break;
    case 5:
        FRotGelb(x1);
        break;
    case 9:
        FRotGelbDauer(x1);
        break;
    case 10:
        FGruenGelbDauer(x1);
        break;
    case 16:
        FBlinken(x1, WB);
        break;
    case 17:
        FRotBlinken(x1);
        break;
    case 18:
        FGruenBlinken(x1, g, GruppeHatGruenBlinken(g));
        break;
    case 32:
        FDunkel(x1);
        break;
    default:
        break;
    }
}

// Gruppe counts from 1. The row is split into runs of equal light, second by second: with 60 s,
// red up to 20, green up to 50 and red again, the runs are 0-20, 20-50 and 50-60. Each run labels
// its start, and the last one also labels the end, 60, unless its colour is 0.
void TEAProgBild::FGruppeSoll(const EAP_TYP* P, int Gruppe)
{
    const int g = Gruppe - 1;
    if (!P || g < 0 || g >= 32 || zeileGueltig(P, g))
        return;
    ++GemalteZeilen;
    zeilenStreifenLeeren(g);
    FAnfang = true;
    FStartY = BoxOben(g);
    const bool taktil = SigGrpStamm[g].KFBP == EAProg::KindTaktil && EAProg::GeDauDa(P, g);
    if (P->Dauer > 0) {
        FStartX = xZeit(0);
        int t = 0;
        while (t < P->Dauer) {
            SetSignalfarbe(EAProg::FLicht_T(P, g, t));
            const int s = t;
            do
                ++t;
            while (t < P->Dauer && EAProg::FLicht_T(P, g, t) == SF);
            ZeitDauerFarbe = t - s;
            StartZeitFarbe = s;
            zeichneLauf(P, g, FStartX + breite(t - s));
            FZeigeZeiten(P, g);
            if (t == P->Dauer && SF != 0) {
                StartZeitFarbe = P->Dauer;
                FZeigeZeiten(P, g);
            }
            if (taktil) {
                // The pilot tone spans GelbV to GelbB, regardless of the current run, and is
                // repeated after each run so that a later box does not cover it. The cursor is put
                // back because the next run continues from it.
                const int gemerkt = FStartX;
                FStartX = xZeit(P->GelbV[g]);
                FPilotton(FStartX + breite(int64_t(P->GelbB[g]) - P->GelbV[g]));
                FStartX = gemerkt;
            }
        }
    }
    // Stored last, so that text and bounds describe what is now on the canvas. A program without
    // duration is recorded as well and not tried again.
    ZwZeitenMerk[g] = FFehlerText(g);
    kopiereGrenzen(PAUSMerk, *P, g);
}

QString TEAProgBild::FFehlerText(int g)
{
    const QString fehler = ZwZeitenAktuell ? ZwZeitenAktuell[g] : QString();
    if (!fehler.isEmpty()) {
        Canvas->setBold(true);
        text(5 * FZAbst + XOffset + (2 * FDick) / 8, 5 * FDick / 8 + (g + 4) * FZAbst, fehler);
        Canvas->setBold(false);
    }
    // An empty text is returned too, so a conflict that has gone is remembered as gone.
    return fehler;
}

void TEAProgBild::FZeigeZeiten(const EAP_TYP* P, int g)
{
    if (!ZeitenEin || ZAktiv)
        return;
    // The labels start 0.8 * FDick above the box, inside the band that zeilenStreifenLeeren
    // empties, so old times vanish with the row.
    const int y = int(double(FStartY) - 0.8 * double(FDick));
    static constexpr int kMitZeit[] = {1, 2, 4, 5, 8, 9, 10, 16, 17, 18, 32};
    // The list leaves out colour 0, so a row that begins with nothing lit gets no label at 0; from
    // second 1 on, every run is labelled.
    if (std::find(std::begin(kMitZeit), std::end(kMitZeit), SF) != std::end(kMitZeit) || StartZeitFarbe != 0) {
        const QString s = QString::number(StartZeitFarbe);
        const int w = Canvas->textWidth(s);
        // Centred on the boundary; at the end of red it moves left by three quarters of its width.
        // A label 16 wide at 200 starts at 192, or at 180 after red.
        int x = xZeit(StartZeitFarbe) - w / 2;
        // The end of red stands apart from the start of what follows it.
        if (P->RotB[g] == StartZeitFarbe && P->Dauer != StartZeitFarbe)
            x -= 3 * w / 4;
        text(x, y, s);
    }
    if (SigGrpStamm[g].KFBP == EAProg::KindTaktil && EAProg::GeDauDa(P, g)) {
        textMitte(xZeit(P->GelbV[g]), y, QString::number(P->GelbV[g]));
        textMitte(xZeit(P->GelbB[g]), y, QString::number(P->GelbB[g]));
        StartZeitFarbe = P->GelbB[g];
    }
}
