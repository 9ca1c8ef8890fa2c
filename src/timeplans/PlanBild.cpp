/*
 * Paints a signal plan onto Canvas in two stages: FVorlage lays down the white ground, group
 * column, legend and both time axes, then FGruppeSoll paints one group's row as a chain of boxes,
 * one for each run of seconds with the same signal code. The box methods work from shared state:
 * FStartX and FStartY are the current place, SF and SFV the present and previous code, and FAnfang
 * asks for a row's first left edge. SetzeMasse, CalcSW and CalcPpS have to run before painting,
 * because the geometry depends on their results. A remembered copy of the rows lets unchanged ones
 * be skipped.
 */
#include "timeplans/PlanBild.h"
#include "common/EinerVon.h"

#include "checks/PlanPointChecks.h"
#include "common/AppGlobals.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "plan/Licht.h"
#include "plan/PlanIntervals.h"
#include "plan/PlanValidation.h"
#include "printing/Canvas.h"
#include "text/TextFields.h"
#include "text/Texts.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

const QColor Lime(0, 255, 0);
const QColor Gelb(255, 255, 0);
const QColor Rot(255, 0, 0);
const QColor Weiss(255, 255, 255);
const QColor Schwarz(0, 0, 0);
const QColor Blau(0, 0, 255);
const QColor Lila(128, 0, 128);
const QColor Oliv(128, 128, 0);

// The right and bottom bounds are exclusive: ltrb(1, 1, 10, 16) covers x 1 to 9 and y 1 to 15. The
// box fills rely on this to leave the black outline standing.
QRect ltrb(int l, int t, int r, int b)
{
    return QRect(QPoint(l, t), QSize(r - l, b - t));
}

QString zahl(int v)
{
    return QString::number(v);
}

// The group fields a row shows; a row is drawn again only when one of them changed.
template <typename Fn>
void zeilenFelder(Fn&& fn)
{
    // The comparison and the copy both run through this list, so a field added here is covered in
    // both. Fields with two dimensions do not fit the pointer type and are handled by hand in
    // zeileGleich and zeileMerken, which must stay in step.
    fn(&PD_TYP::gruenvon1), fn(&PD_TYP::gruenbis1), fn(&PD_TYP::gruenvon2), fn(&PD_TYP::gruenbis2);
    fn(&PD_TYP::gelbblinkv1), fn(&PD_TYP::gelbblinkb1), fn(&PD_TYP::gelbblinkv2), fn(&PD_TYP::gelbblinkb2);
    fn(&PD_TYP::gelbdauerv1), fn(&PD_TYP::gelbdauerb1), fn(&PD_TYP::gelbdauerv2), fn(&PD_TYP::gelbdauerb2);
    fn(&PD_TYP::wartepunkt), fn(&PD_TYP::daueranforderung), fn(&PD_TYP::BlOhneAnf);
    fn(&PD_TYP::AbfrageAnf1), fn(&PD_TYP::AbfrageAnf2), fn(&PD_TYP::Ziel1), fn(&PD_TYP::Ziel2);
    fn(&PD_TYP::verlueDehn), fn(&PD_TYP::Wartesignal), fn(&PD_TYP::Gr1Dunkel), fn(&PD_TYP::Gr2Dunkel);
}

bool zeileGleich(const PD_TYP& a, const PD_TYP& b, int r)
{
    bool gleich = true;
    zeilenFelder([&](auto feld) { gleich = gleich && (a.*feld)[r] == (b.*feld)[r]; });
    for (int k = 0; k < 2; ++k) {
        gleich = gleich && a.Dehnpunkt[k][r] == b.Dehnpunkt[k][r] && a.Dehnzeit[k][r] == b.Dehnzeit[k][r]
                 && a.Verlaenger[k][r] == b.Verlaenger[k][r];
    }
    return gleich;
}

void zeileMerken(PD_TYP& merk, const PD_TYP& P, int r)
{
    zeilenFelder([&](auto feld) { (merk.*feld)[r] = (P.*feld)[r]; });
    for (int k = 0; k < 2; ++k) {
        merk.Dehnpunkt[k][r] = P.Dehnpunkt[k][r];
        merk.Dehnzeit[k][r] = P.Dehnzeit[k][r];
        merk.Verlaenger[k][r] = P.Verlaenger[k][r];
    }
}

// No stored green start is this, so every remembered row differs from its program.
constexpr int32_t Ungueltig = 12345;

} // namespace

TPlanBild::TPlanBild()
{
    VergissZeilen();
}

const QString* TPlanBild::TextLegende()
{
    // The texts are loaded at the first call and kept until the program ends. Their order is the
    // order in which FLegende draws its sample boxes, so a new caption needs its box at the same
    // place.
    static const QString texte[14] = {
        LoadStr(4300), LoadStr(4301), LoadStr(4302), LoadStr(4303), LoadStr(4304), LoadStr(4305), LoadStr(4306),
        LoadStr(4307), LoadStr(4308), LoadStr(4309), LoadStr(4310), LoadStr(4628), LoadStr(4625), LoadStr(4631),
    };
    return texte;
}

// Everything else is measured in the box height FDick. At scale 1 a box is 16 pixels high, rows
// are 32 apart and the margin is 16; the height is cut to whole pixels first, so the proportions
// stay exact at any scale.
void TPlanBild::SetzeMasse(float scale)
{
    ScaleFactor = scale;
    FDick = int(16.0 * ScaleFactor);
    FZAbst = 2 * FDick;
    FRand = FDick;
}

int TPlanBild::AktiveGruppen() const
{
    return aktiveGruppen();
}

bool TPlanBild::GruppeAktiv(int g) const
{
    return g < AktiveGruppen();
}

int TPlanBild::gruppenTextY(int g) const
{
    // At scale 1 the first text lies at y 140, four pixels below the top edge of the first row's
    // box at 136. FGrpBez reaches the same height by starting one row higher and adding i + 1
    // rows.
    return FZAbst * 17 / 4 + FDick / 4 + g * FZAbst;
}

// ---- Canvas helpers ----

void TPlanBild::line(int x1, int y1, int x2, int y2)
{
    Canvas->moveTo(x1, y1);
    Canvas->lineTo(x2, y2);
}

void TPlanBild::text(int x, int y, const QString& s)
{
    Canvas->textOut(x, y, s);
}

void TPlanBild::textRechts(int x, int y, const QString& s)
{
    Canvas->textOut(x - Canvas->textWidth(s), y, s);
}

void TPlanBild::textMitte(int x, int y, const QString& s)
{
    Canvas->textOut(x - Canvas->textWidth(s) / 2, y, s);
}

void TPlanBild::fill(const QRect& r, const QColor& colour)
{
    // The brush keeps this colour afterwards, so the box methods set it back to white when they
    // have finished filling.
    Canvas->setBrushColour(colour);
    Canvas->fillRect(r);
}

// ---- Geometry and scales ----

void TPlanBild::CalcSW(int Umlaufzeit)
{
    // Labels stand at every tenth second from 0, and a cycle that is no multiple of ten gets one
    // more at its end. 60 seconds give 7 labels, 0 to 60; 72 seconds give 8 for 0 to 70 and a
    // ninth for 72.
    Schritt = 10;
    Werte = Umlaufzeit / 10 + 1;
    GehtNichtAuf = Umlaufzeit % 10 != 0;
    if (GehtNichtAuf)
        ++Werte;
}

int TPlanBild::CalcPpS(int raster)
{
    // The step is halved until the plan is at most 3000 scaled pixels wide. With raster 15, scale
    // 1 and 300 seconds, 4500 pixels become 2250 and the step 15 becomes 7. FLSP is then taken
    // anew from the cut step, here 2100, so that second s lies exactly s * FPpS pixels from the
    // start, as the row drawing assumes.
    FPpS = int(raster * ScaleFactor);
    int L = FPpS * FLLS;
    while (double(L) > 3000.0 * ScaleFactor) {
        L /= 2;
        FPpS /= 2;
    }
    if (FPpS == 0)
        FPpS = 1;
    FLSP = FPpS * FLLS;
    return L + 9 * FZAbst;
}

// A cycle may be a million seconds long and its scale as many pixels: the product is taken
// in 64 bits, the quotient lies on the scale.
int TPlanBild::aufAchse(int s, int UZ) const { return int(int64_t(FLSP) * s / UZ); }

void TPlanBild::SetSignalfarbe(int F)
{
    // The code before is kept because the box borders and the time labels depend on the change
    // from one colour to the next. Call this once for each new box, before drawing it.
    SFV = SF;
    SF = F;
}

void TPlanBild::FInitCanvas()
{
    CanvasFont font;
    font.name = QStringLiteral("MS Sans Serif");
    font.size = 8;
    Canvas->setFont(font);
    Canvas->setPenColour(Schwarz);
    Canvas->setBrushSolid(true);
    fill(QRect(0, 0, BildBreite, BildHoehe), Weiss);
}

void TPlanBild::zeitLabels(int Umlaufzeit, int labelY, int tickVon, int tickBis)
{
    // Werte, Schritt and GehtNichtAuf must come from CalcSW for the same cycle. Without a cycle
    // the divisor becomes 1 and two labels are forced, so the axis still gets a tick at both ends
    // and no division by zero occurs.
    int UZ = Umlaufzeit;
    int werte = Werte;
    bool gehtNichtAuf = GehtNichtAuf;
    if (Umlaufzeit == 0) {
        UZ = 1;
        werte = 2;
        gehtNichtAuf = true;
    }
    int value = 0;
    for (int i = 0; i < werte; ++i) {
        const int x = x0() + aufAchse(value, UZ);
        const QString label = Umlaufzeit == 0 ? QStringLiteral("0") : zahl(value);
        // The last step label gives way to the cycle time when they would touch; without
        // a cycle both ends read 0.
        const bool weglassen = Umlaufzeit > 0 && i == werte - 2 && gehtNichtAuf
                               && FLSP - aufAchse(value, UZ) < Canvas->textWidth(label + u' ');
        // Only the number gives way, the tick is drawn regardless. In a cycle of 72 seconds at 5
        // pixels each, the 70 stands 10 pixels before the end and is dropped if "70 " is wider
        // than that.
        if (!weglassen)
            textMitte(x, labelY, label);
        line(x, tickVon, x, tickBis);
        // The clamp puts the last label on the cycle end instead of the next full ten: after 70
        // comes 72, not 80.
        value = std::min(value + Schritt, UZ);
    }
}

void TPlanBild::sekundenStriche(int Umlaufzeit, int basis, int fuenf, int andere)
{
    const int UZ = Umlaufzeit == 0 ? 1 : Umlaufzeit;
    // With less than one pixel to a second the strokes would merge into a solid bar, so none are
    // drawn. Second 0 and the cycle end are left out of the loop because zeitLabels draws their
    // ticks.
    const int f = FLSP / UZ;
    if (f <= 0)
        return;
    for (int s = 1; s * f < FLSP; ++s) {
        const int x = x0() + aufAchse(s, UZ);
        line(x, s % 5 == 0 ? fuenf : andere, x, basis);
    }
}

// A red triangle, filled line by line, with its tip on the scale's base line.
void TPlanBild::messDreieck(int spitzeY, int basisY)
{
    // The sign of h gives the direction: the upper axis passes a base below the tip, the lower
    // axis one above it. The half width grows from 0 to a quarter of the box height; at FDick 16
    // there are 8 steps, and step 4 is 2 pixels wide to either side.
    const int xm = x0() + Messpunkt * FPpS;
    const int h = basisY - spitzeY;
    const int schritte = std::abs(h);
    Canvas->setPenColour(Rot);
    for (int i = 0; i <= schritte; ++i) {
        const int y = spitzeY + (h < 0 ? -i : i);
        const int halb = schritte == 0 ? 0 : (FDick / 4) * i / schritte;
        line(xm - halb, y, xm + halb + 1, y);
    }
    Canvas->setPenColour(Schwarz);
    Canvas->setBrushColour(Weiss);
}

void TPlanBild::FUmlauf(int Umlaufzeit)
{
    FStartX = FRand;
    FStartY = 2 * FZAbst;
    // At scale 1 the labels start at y 80, the long ticks run from 96 to 112, and the base line
    // lies at 112, leaving 24 pixels to the first row's box.
    FStartY += FZAbst / 2;
    zeitLabels(Umlaufzeit, FStartY, FStartY + FDick, FStartY + 2 * FDick);
    // The axis's name stands on its line a blank after its last label, where the seconds
    // end; centred over the first label it read as a stray text on top of the "0".
    const QString letztes = Umlaufzeit == 0 ? QStringLiteral("0") : zahl(Umlaufzeit);
    text(x0() + FLSP + Canvas->textWidth(letztes) / 2 + Canvas->textWidth(QStringLiteral(" ")), FStartY, LoadStr(4323));
    if (ZeigeMesslinie)
        messDreieck(FStartY + 2 * FDick, FStartY + 5 * FDick / 2);
    sekundenStriche(Umlaufzeit, FStartY + 2 * FDick, FStartY + 3 * FDick / 2, FStartY + 7 * FDick / 4);
    line(x0(), FStartY + 2 * FDick, x0() + FLSP + 1, FStartY + 2 * FDick);
}

void TPlanBild::FUmlaufUnten(int Umlaufzeit)
{
    // The axis moves with the number of active groups: with three groups at scale 1 it lies at y
    // 240, while the last row's box ends at 216.
    FStartY = FRand + (AktiveGruppen() + 4) * FZAbst;
    line(x0(), FStartY, x0() + FLSP + 1, FStartY);
    FStartX = FRand;
    zeitLabels(Umlaufzeit, FStartY + FDick + 2, FStartY, FStartY + FDick);
    if (ZeigeMesslinie) {
        messDreieck(FStartY, FStartY - FDick / 2);
        const int xm = x0() + Messpunkt * FPpS;
        Canvas->setPenColour(Rot);
        // The upper end, 3 * FZAbst + FDick, is the base line of the upper axis, so the red line
        // joins the tips of the two triangles. A change to the height in FUmlauf has to be
        // followed here.
        line(xm, 3 * FZAbst + FDick, xm, FStartY);
        Canvas->setPenColour(Schwarz);
    }
    sekundenStriche(Umlaufzeit, FStartY, FStartY + FDick / 2, FStartY + FDick / 4);
}

void TPlanBild::FVorlage()
{
    // Clearing comes first because it paints the whole picture white. That wipes the rows too, so
    // VergissZeilen at the end makes FGruppeSoll paint them again even if their data did not
    // change. The column methods and the legend read FStartY as set just before them; the two axes
    // set their own start.
    FInitCanvas();
    FStartX = FRand;
    FStartY = FZAbst * 13 / 4 + FDick / 4;
    FGrpBez();
    FStartY = FZAbst * 17 / 4 + FDick / 4;
    FStBlinken();
    FBlOhneAnf();
    FStartY = FRand;
    FLegende();
    FUmlauf(FLLS);
    FUmlaufUnten(FLLS);
    VergissZeilen();
}

void TPlanBild::VergissZeilen()
{
    // One impossible value in one compared field is enough to make zeileGleich fail, so the rest
    // of the copy can stay as it is.
    for (int g = 0; g < 32; ++g)
        PAUSMerk.gruenvon1[g] = Ungueltig;
}

// ---- Group column ----

void TPlanBild::FGrpBez()
{
    const int xNr = int(FStartX - 0.3 * FZAbst);
    text(xNr, int(FStartY + 0.2 * FZAbst), LoadStr(4311));
    for (int i = 0; i < AktiveGruppen(); ++i) {
        const int y = FStartY + (i + 1) * FZAbst;
        text(xNr, y, IntToS2(i + 1));
        const QString name = GetGrpBez(i);
        if (!name.isEmpty())
            text(int(FStartX + 0.2 * FZAbst), y, QStringLiteral(" / ") + name);
    }
}

void TPlanBild::FStBlinken()
{
    for (int i = 0; i < AktiveGruppen(); ++i) {
        if (SigGrpStamm[i].StBlinken)
            text(int(FStartX + 2.8 * FZAbst), FStartY + i * FZAbst, LoadStr(4319));
    }
}

void TPlanBild::FBlOhneAnf()
{
    // The flag is read from Edit, while FGruppeSoll paints the program it is handed. A group
    // without the flag gets blanks in place of the mark.
    for (int i = 0; i < AktiveGruppen(); ++i)
        text(int(FStartX + 3.3 * FZAbst), gruppenTextY(i), Edit->BlOhneAnf[i] ? LoadStr(4312) : QStringLiteral("      "));
}

// ---- Legend ----

void TPlanBild::FLegende()
{
    // Each field is as wide as its design or as the widest caption with a gap, so the
    // captions stand apart.
    int KL = int(ScaleFactor * 67.0);
    for (int i = 0; i < 14; ++i)
        KL = std::max(KL, Canvas->textWidth(TextLegende()[i]) + int(8 * ScaleFactor));
    const int F = FDick;
    FStartX = FRand;
    text(int(3 * FRand - 0.7 * FZAbst), int(FStartY - 0.25 * FZAbst), LoadStr(4313));
    for (int i = 0; i < 14; ++i)
        textMitte(x0() + i * KL + KL / 2, FStartY - FZAbst / 4, TextLegende()[i]);
    FStartY += FZAbst / 2;

    const int xk = int(0.95 * FZAbst);
    const auto erklaerung = [&](int y, int id, int extra) { text(xk + F / 2 + extra, y - 3 * F / 4, LoadStr(id)); };
    // The key stands in the group column; where the face is wider than the design's, its type
    // gets smaller until every line ends a blank before the axis's first label, and "BDoA" a
    // blank before its explanation.
    const CanvasFont schrift = Canvas->font();
    // This measures the right end of the widest explanation in the font now set. The extra pixel
    // for the first three ids mirrors the third argument of the erklaerung calls below; the two
    // must agree or the fit is judged wrongly.
    const auto rechts = [&] {
        int r = 0;
        for (int id : {4314, 4315, 4316})
            r = std::max(r, xk + F / 2 + 1 + Canvas->textWidth(LoadStr(id)));
        for (int id : {4318, 4320, 4322})
            r = std::max(r, xk + F / 2 + Canvas->textWidth(LoadStr(id)));
        return r;
    };
    const auto bdoaX = [&] {
        return std::min(int(xk - 1.4 * F), xk + F / 2 - Canvas->textWidth(QStringLiteral(" ")) - Canvas->textWidth(LoadStr(4321)));
    };
    const int grenze = x0() - Canvas->textWidth(QStringLiteral("0")) / 2 - Canvas->textWidth(QStringLiteral(" "));
    // Starting from size 8 this tries 8, 7 and 6 and stops at the first that fits. If none does,
    // size 6 stays in force. The measuring lambdas read the canvas font, so it has to be set
    // before they are asked.
    for (CanvasFont kleiner = schrift; kleiner.size > 5; --kleiner.size) {
        Canvas->setFont(kleiner);
        if (rechts() <= grenze && bdoaX() >= 0)
            break;
    }
    // The arrows repeat the marks of the rows: the open blue one is that of FDehnPfeil, the closed
    // one that of FDehnPfeilVerl, and the lilac one pointing upwards is the mark FGruppeSoll draws
    // for wartepunkt. A change of shape there belongs here as well.
    int y = int(FStartY + 0.3 * F);
    Canvas->setPenColour(Blau);
    line(xk - F / 4, y - F / 2, xk, y + 1);
    line(xk + F / 4, y - F / 2, xk, y + 1);
    erklaerung(y, 4314, 1);
    y = int(FStartY + 1.1 * F);
    Canvas->moveTo(xk - F / 4, y - F / 2);
    Canvas->lineTo(xk, y + 1);
    Canvas->lineTo(xk + F / 4, y - F / 2);
    Canvas->lineTo(xk - F / 4, y - F / 2);
    erklaerung(y, 4315, 1);
    y = int(FStartY + 1.9 * F);
    Canvas->setPenColour(Lila);
    line(xk - F / 4, y, xk, y - F / 2);
    line(xk + F / 4, y, xk, y - F / 2);
    erklaerung(y, 4316, 1);
    y = int(FStartY + 2.8 * F);
    text(int(xk - 0.28 * F), y - 3 * F / 4, LoadStr(4317));
    erklaerung(y, 4318, 0);
    y = int(FStartY + 3.6 * F);
    text(int(xk - 0.12 * F), y - 3 * F / 4, LoadStr(4319));
    erklaerung(y, 4320, 0);
    y = int(FStartY + 4.4 * F);
    text(bdoaX(), y - 3 * F / 4, LoadStr(4321));
    erklaerung(y, 4322, 0);
    // The legend's smaller type must not carry over to the axes and rows painted later.
    Canvas->setFont(schrift);

    Canvas->setPenColour(Schwarz);
    FStartX = x0();
    FAnfang = true;
    // Sets the code that decides the fill and returns the right edge of the next sample. It counts
    // on the drawing method having moved FStartX to the end of the previous box, so the samples
    // line up under their captions.
    const auto box = [&](int code) {
        SetSignalfarbe(code);
        return FStartX + KL;
    };
    FRot(box(1));
    FGelb(box(4));
    FGruen(box(2), -1, -1, nullptr);
    FDunkel(box(0));
    FRotGelb(box(5));
    FBlinken(box(16), false);
    FRotBlinken(box(17));
    FGruenBlinken(box(18), -1, false);
    FRotGelbDauer(box(5));
    FGruenGelbDauer(box(10), -1);
    FKasten(box(0), false);
    // FKasten leaves FStartX where it was, unlike the methods that build on it, so the step is
    // made by hand. FPilotton does not move it either, which is why the legend's right end is
    // computed from FStartX + 60.
    FStartX += KL;
    FGruenBlinken(box(18), -1, true);
    FBlinken(box(16), true);
    FStartX += 6;
    FPilotton(FStartX + 60);
    LegendeRechts = FStartX + 60 + FRand;
}

// ---- Box primitives ----

// The brush of a plain box by its state.
static QColor kastenFarbe(int SF, bool WB)
{
    // Codes not named here get a white ground, and FKastenStrich lays the two halves of the
    // combined ones over it. Code 16 is white with WB because FBlinken then paints its own yellow
    // blocks. Code 1 is white too, so FNichts shows red as an empty box while FRot fills it.
    if (SF == 2 || SF == 18)
        return Lime;
    if (SF == 4 || SF == 8)
        return Gelb;
    if (SF == 16)
        return WB ? Weiss : Gelb;
    return Weiss;
}

void TPlanBild::papierKasten(int BisX, bool WB)
{
    const int X = FStartX, Y = FStartY, D = FDick;
    Canvas->setPenColour(Schwarz);
    if (FAnfang) {
        line(X, Y, X, Y + D);
        FAnfang = false;
    }
    line(X, Y, BisX, Y);
    line(X, Y + D, BisX, Y + D);
    // In black and white a combined state beside its plain one is told by the middle line,
    // so their boundary covers the lower half only.
    const bool kombiniert = einerVon(SF, {17, 18, 10}) && einerVon(SFV, {1, 2});
    const bool zurueck = einerVon(SF, {1, 2}) && einerVon(SFV, {17, 18, 10});
    const bool halb = !Farbe && (kombiniert || zurueck);
    line(X, halb ? Y + D / 2 : Y, X, Y + D);
    // The right side is normally left open because the next box draws it as its own left side, at
    // full or half height. FEnde asks for it where no box follows and is used up by one box.
    if (FEnde) {
        line(BisX, Y, BisX, Y + D);
        FEnde = false;
    }
    if (Farbe) {
        Rechteck1 = ltrb(X + 1, Y + 1, BisX, Y + D);
        fill(Rechteck1, kastenFarbe(SF, WB));
    }
    Canvas->setBrushColour(Weiss);
}

void TPlanBild::FKasten(int BisX, bool WB)
{
    if (Papier) {
        papierKasten(BisX, WB);
        return;
    }
    // FStartX is deliberately not moved: the callers still need both edges for their pattern and
    // set FStartX = BisX when done.
    const int F = FDick;
    Canvas->setPenColour(Schwarz);
    Canvas->moveTo(FStartX, FStartY);
    Canvas->lineTo(BisX, FStartY);
    Canvas->lineTo(BisX, FStartY + F);
    Canvas->lineTo(FStartX, FStartY + F);
    if (FAnfang) {
        // Later boxes of the row share the right edge of the box before.
        Canvas->lineTo(FStartX, FStartY);
        FAnfang = false;
    }
    Rechteck1 = ltrb(FStartX + 1, FStartY + 1, BisX, FStartY + F);
    fill(Rechteck1, kastenFarbe(SF, WB));
    Canvas->setBrushColour(Weiss);
}

void TPlanBild::FKastenStrich(int BisX)
{
    const int F = FDick;
    FKasten(BisX, false);
    line(FStartX, FStartY + F / 2, BisX, FStartY + F / 2);
    // The halves leave out the outline and the middle line: at FDick 16 they cover rows 1 to 7 and
    // 9 to 15 below the top, with the black line on 8. Without Farbe the halves stay as FKasten
    // left them and only the lines tell the state.
    Rechteck1 = ltrb(FStartX + 1, FStartY + 1, BisX, FStartY + F / 2);
    Rechteck2 = ltrb(FStartX + 1, FStartY + F / 2 + 1, BisX, FStartY + F);
    if (!Farbe) {
    } else if (SF == 1) {
        fill(Rechteck1, Rot);
        fill(Rechteck2, Rot);
    } else if (SF == 5 || SF == 9 || SF == 17) {
        fill(Rechteck1, Rot);
        fill(Rechteck2, Gelb);
    } else if (SF == 10 || SF == 18) {
        fill(Rechteck1, Lime);
        fill(Rechteck2, Gelb);
    }
    Canvas->setBrushColour(Weiss);
}

// n strokes about every third of a box height, from y von to y bis.
void TPlanBild::striche(int BisX, int von, int bis)
{
    // A box 100 pixels wide at FDick 16 gets 18 strokes, the last on its right edge. A box
    // narrower than a third of its height gets none, and the loop then never divides by n.
    const int W = BisX - FStartX;
    const int n = FDick > 0 ? W * 3 / FDick : 0;
    for (int i = 1; i <= n; ++i) {
        const int x = FStartX + W * i / n;
        line(x, von, x, bis);
    }
}

void TPlanBild::FNichts(int BisX)
{
    FKasten(BisX, false);
    FStartX = BisX;
}

void TPlanBild::FRot(int BisX)
{
    FKastenStrich(BisX);
    FStartX = BisX;
}

void TPlanBild::FGelb(int BisX)
{
    FKasten(BisX, false);
    line(FStartX, FStartY + FDick, BisX, FStartY);
    FStartX = BisX;
}

void TPlanBild::FGruen(int BisX, int Gruppe, int ZeitVon, const PD_TYP* P)
{
    FKasten(BisX, false);
    bool GB = false;
    // The seconds of a green flash interval come as code 18 and are drawn by FGruenBlinken, so the
    // plain green around them must stay without crosses. TGr decides whether the run belongs to
    // the first green; otherwise the second is taken. The legend passes -1 and no program, which
    // leaves the sample plain.
    if (Gruppe >= 0 && ZeitVon >= 0 && P) {
        const bool eins = TGr(P->gruenvon1[Gruppe], P->gruenbis1[Gruppe], ZeitVon);
        const int von = eins ? P->gruenvon1[Gruppe] : P->gruenvon2[Gruppe];
        const int bis = eins ? P->gruenbis1[Gruppe] : P->gruenbis2[Gruppe];
        GB = Ueberlapp(von, bis, P->gelbblinkv1[Gruppe], P->gelbblinkb1[Gruppe])
             || Ueberlapp(von, bis, P->gelbblinkv2[Gruppe], P->gelbblinkb2[Gruppe]);
    }
    // Where a flashing interval lies in the green, only its own seconds carry crosses.
    if (Gruppe >= 0 && GruppeHatGruenBlinken(Gruppe) && !GB)
        FKreuze(BisX, Gruppe);
    FStartX = BisX;
}

void TPlanBild::FDunkel(int BisX)
{
    FKasten(BisX, false);
    line(FStartX, FStartY + FDick, BisX, FStartY);
    line(FStartX, FStartY, BisX, FStartY + FDick);
    FStartX = BisX;
}

void TPlanBild::FRotGelb(int BisX)
{
    FKastenStrich(BisX);
    line(FStartX, FStartY + FDick, BisX, FStartY);
    FStartX = BisX;
}

void TPlanBild::FBlinken(int BisX, bool WB)
{
    const int F = FDick;
    FKasten(BisX, WB);
    if (!WB) {
        striche(BisX, FStartY, FStartY + F);
    } else if (F > 0) {
        // Yellow blocks alternate between the lower and the upper half.
        Canvas->setPenColour(Farbe ? Gelb : Schwarz);
        // The blocks are half a box height wide: at FDick 16 columns 0 to 7 go to the lower half,
        // 8 to 15 to the upper, then it repeats. The loop stops short of the right edge to spare
        // the outline.
        const int W = BisX - FStartX;
        for (int i = 0; i <= W - 2; ++i) {
            const int x = FStartX + 1 + i;
            if (i % F < F / 2)
                line(x, FStartY + F / 2, x, FStartY + F);
            else
                line(x, FStartY + 1, x, FStartY + F / 2);
        }
        Canvas->setPenColour(Schwarz);
        // The block strokes reach down to the box's bottom line, so on paper the top and bottom
        // lines are drawn again in black.
        if (Papier) {
            line(FStartX, FStartY, BisX, FStartY);
            line(FStartX, FStartY + F, BisX, FStartY + F);
        }
    }
    FStartX = BisX;
}

void TPlanBild::FRotBlinken(int BisX)
{
    FKastenStrich(BisX);
    striche(BisX, FStartY + FDick / 2, FStartY + FDick);
    FStartX = BisX;
}

void TPlanBild::FRotGelbDauer(int BisX)
{
    FKastenStrich(BisX);
    line(FStartX, FStartY + FDick, BisX, FStartY + FDick / 2);
    FStartX = BisX;
}

void TPlanBild::FGruenBlinken(int BisX, int Gruppe, bool GB)
{
    // GB chooses between two pictures of the same state: a full green box with crosses, or a box
    // split into green and amber with strokes in its lower half.
    if (GB) {
        FKasten(BisX, false);
        FKreuze(BisX, Gruppe);
    } else {
        FKastenStrich(BisX);
        striche(BisX, FStartY + FDick / 2, FStartY + FDick);
    }
    FStartX = BisX;
}

void TPlanBild::FGruenGelbDauer(int BisX, int)
{
    FKastenStrich(BisX);
    line(FStartX, FStartY + FDick, BisX, FStartY + FDick / 2);
    FStartX = BisX;
}

void TPlanBild::FKreuze(int BisX, int)
{
    const int F = FDick;
    const int V = F / 4;
    const int W = BisX - FStartX;
    // Crosses stand about three to a box height and end where fewer than 3 pixels would remain to
    // the right edge. At FDick 16 and a width of 48, n is 9 and the crosses start at offsets 3, 8,
    // 13 and so on to 40; the ninth would pass the edge, so 8 are drawn. The return below keeps n
    // from dividing as zero.
    const int n = F > 0 ? W * 3 / F : 0;
    if (n <= 0)
        return;
    const int y1 = FStartY + 3 * F / 8;
    for (int k = 0;; ++k) {
        const int x1 = FStartX + V - 1 + W * k / n;
        if (BisX - (x1 + V) <= 2)
            break;
        line(x1, y1, x1 + V + 2, y1 + V + 2);
        line(x1 + V + 1, y1, x1 - 1, y1 + V + 2);
    }
}

void TPlanBild::FPilotton(int BisX)
{
    const int F = FDick;
    if (F <= 0)
        return;
    // The blocks fill the lowest quarter of the box, half a height wide with gaps as wide, in the
    // pen colour of the moment. They go over boxes already painted, so FStartX stays put and the
    // caller places it.
    const int W = BisX - FStartX;
    for (int i = 0; i < W; ++i) {
        if (i % F < F / 2)
            line(FStartX + i, FStartY + F / 2 + F / 4, FStartX + i, FStartY + F);
    }
}

// ---- Rows ----

void TPlanBild::zeichneBox(const PD_TYP* P, int r, int BisX, bool WB)
{
    switch (SF) {
    case 1:
        // Red is filled on paper or when filling is switched on for all rows or for this one.
        // Otherwise the box is only outlined, which still moves FStartX so the following colours
        // keep their seconds.
        if ((Papier || AutoFuell || Fuellen[r]) && !WB)
            FRot(BisX);
        else
            FNichts(BisX);
        break;
    case 2:
        if (WB) {
            // The code is changed only after FGruppeSoll has found the end of the run, so its
            // comparison is not disturbed. FZeigeZeiten then sees 16 and writes the start second
            // but no duration over the blocks.
            SetSignalfarbe(16);
            FBlinken(BisX, true);
        } else {
            FGruen(BisX, r, StartZeitFarbe, P);
        }
        break;
    case 4:
    case 8:
        FGelb(BisX);
        break;
    case 5:
        FRotGelb(BisX);
        break;
    case 9:
        FRotGelbDauer(BisX);
        break;
    case 10:
        FGruenGelbDauer(BisX, r);
        break;
    case 16:
        FBlinken(BisX, WB);
        break;
    case 17:
        FRotBlinken(BisX);
        break;
    case 18:
        FGruenBlinken(BisX, r, GruppeHatGruenBlinken(r));
        break;
    case 32:
        FDunkel(BisX);
        break;
    default:
        // 0, and the codes of overlapping intervals that have no pattern: an outline, so
        // the rest of the row keeps its seconds.
        FNichts(BisX);
        break;
    }
}

void TPlanBild::FGruppeSoll(const PD_TYP* P, int g)
{
    const int r = g - 1;
    if (r < 0 || r >= 32)
        return;
    // g counts from 1, the arrays from 0. The row is left as it stands when both its overlaid text
    // and the compared fields are as last painted; without a text array the text counts as empty.
    const QString aktuell = ZwZeitenAktuell ? ZwZeitenAktuell[r] : QString();
    if (aktuell == ZwZeitenMerk[r] && zeileGleich(*P, PAUSMerk, r))
        return;

    const int F = FDick;
    const int X0 = x0();
    FAnfang = true;
    FStartY = F / 2 + 4 * FZAbst + r * FZAbst;
    const int C = UmlaufzeitBegrenzt(*P);
    if (C > 0) {
        FStartX = X0;
        const bool WB = SigGrpStamm[r].KFBP == KFBPWechselblinker && VGG70();
        // A row starts with no colour before it: the previous row's last one would label its
        // start or join its first box as if it had followed it.
        SF = SFV = 0;
        int t = 0;
        while (t < C) {
            // Each pass takes the code at t and runs on while it stays the same, so t moves by at
            // least one second. Codes 1 for 0 to 9, 2 for 10 to 39, 4 for 40 to 42 and 1 for 43 to
            // 59 give four boxes of 10, 30, 3 and 17 seconds. A green through the cycle end
            // appears as two runs.
            SetSignalfarbe(Licht_T(P, r, t));
            const int s = t;
            while (t < C && Licht_T(P, r, t) == SF)
                ++t;
            ZeitDauerFarbe = t - s;
            // This has to be set before the box, since FGruen and the time labels look up the
            // interval by it. PosX keeps the left edge because drawing moves FStartX to the right
            // one.
            StartZeitFarbe = s;
            const int PosX = FStartX;
            zeichneBox(P, r, FStartX + (t - s) * FPpS, WB);
            // Called again after every run, because the fill of a later box would cover marks that
            // reach into it.
            FZeigeMaxDehn(r);
            FZeigeZeiten(P, r, PosX);
            FZeigeGelbDauerZeiten(P, r, PosX);
            FZeigeGelbBlinkenZeiten(P, r, PosX);
        }

        if (SigGrpStamm[r].KFBP == KFBPTaktil) {
            const auto pilot = [&](bool da, int v, int b) {
                if (!da || v == b)
                    return;
                // An interval through the cycle end is drawn in two pieces: 50 to 10 in a cycle of
                // 60 gives 50 to 60 and then 0 to 10. Equal bounds draw nothing.
                if (v < b) {
                    FStartX = X0 + v * FPpS;
                    FPilotton(FStartX + (b - v) * FPpS);
                    return;
                }
                FStartX = X0 + v * FPpS;
                FPilotton(FStartX + (C - v) * FPpS);
                FStartX = X0;
                FPilotton(X0 + b * FPpS);
            };
            pilot(GeDau1Da(P, r), P->gelbdauerv1[r], P->gelbdauerb1[r]);
            pilot(GeDau2Da(P, r), P->gelbdauerv2[r], P->gelbdauerb2[r]);
        }

        Canvas->setPenColour(Oliv);
        // A value of 0 draws no line. The stroke reaches far beyond the row, so the pieces of
        // neighbouring rows join into one line down the plan, and the first row alone writes the
        // caption above it.
        if (P->anforderzeit1 != 0) {
            const int x = X0 + P->anforderzeit1 * FPpS;
            line(x, int(FStartY - 4.8 * F), x, int(FStartY + 4.5 * F));
            if (r == 0) {
                CanvasFont font = Canvas->font();
                font.colour = Oliv;
                Canvas->setFont(font);
                text(x, int(FStartY - 5.3 * F), LoadStr(4335));
            }
        }
        if (P->anforderzeit2 != 0) {
            const int x = X0 + P->anforderzeit2 * FPpS;
            line(x, FStartY - 4 * F, x, int(FStartY + 4.5 * F));
            if (r == 0) {
                CanvasFont font = Canvas->font();
                font.colour = Oliv;
                Canvas->setFont(font);
                text(x, int(FStartY - 4.5 * F), LoadStr(4336));
            }
        }
        // The caption's colour stays in the canvas font, so black is put back before anything else
        // is written.
        CanvasFont schwarz = Canvas->font();
        schwarz.colour = Schwarz;
        Canvas->setFont(schwarz);

        const int n = AktiveGruppen();
        if (!MaxPlan) {
            Canvas->setPenColour(Blau);
            CanvasFont blau = schwarz;
            blau.colour = Blau;
            Canvas->setFont(blau);
            // The lines of all active groups are drawn in each row, since painting the row's boxes
            // covers the parts that cross it. Only a line at this row's own second gets an arrow.
            for (int j = 0; j < 2; ++j) {
                for (int k = 0; k < n; ++k) {
                    const int punkt = P->Dehnpunkt[j][k];
                    if (punkt == 0)
                        continue;
                    const int x = X0 + punkt * FPpS;
                    line(x, FStartY - 3 * F / 2, x, FStartY + 5 * F / 2);
                    if (punkt != P->Dehnpunkt[j][r])
                        continue;
                    // Bit j of verlueDehn belongs to extension point j: a value of 2 gives the
                    // second point the closed arrow and the first the open one.
                    if (P->verlueDehn[r] & (1 << j))
                        FDehnPfeilVerl(x);
                    else
                        FDehnPfeil(x);
                }
            }
            Canvas->setFont(schwarz);

            Canvas->setPenColour(Lila);
            for (int k = 0; k < n; ++k) {
                const int punkt = P->wartepunkt[k];
                if (punkt == 0)
                    continue;
                const int x = X0 + punkt * FPpS;
                line(x, FStartY - 3 * F / 2, x, FStartY + 5 * F / 2);
                if (punkt == P->wartepunkt[r]) {
                    line(x - F / 4, FStartY + 3 * F / 2, x, FStartY + F);
                    line(x + F / 4, FStartY + 3 * F / 2, x, FStartY + F);
                }
            }
        }

        Canvas->setPenColour(Rot);
        const std::pair<int, int> marken[] = {
            {P->AbfrageAnf1[r], 4328}, {P->AbfrageAnf2[r], 4329}, {P->Ziel1[r], 4330}, {P->Ziel2[r], 4331}};
        for (const auto& [sekunde, id] : marken) {
            if (sekunde != 0)
                FAnfZiel(r, sekunde, LoadStr(id));
        }
        if (P->Wartesignal[r])
            FWartesignal(P, r);
    }

    Canvas->setPenColour(Schwarz);
    // The text comes after the boxes and marks so that it lies on top of them. The row is
    // remembered even when the cycle is 0 and nothing was painted, so it is not worked through
    // again until something changes.
    if (!aktuell.isEmpty()) {
        Canvas->setBold(true);
        text(X0 + F * 2 / 8, F * 5 / 8 + FZAbst * (r + 4), aktuell);
        Canvas->setBold(false);
    }
    ZwZeitenMerk[r] = aktuell;
    zeileMerken(PAUSMerk, *P, r);
}

void TPlanBild::FZeigeZeiten(const PD_TYP* P, int r, int PosX)
{
    if (!ZeitenEinPhasen || ZAktiv)
        return;
    const int F = FDick;
    const int C = Edit->umlaufzeit;
    const int Y = int(FStartY - 0.8 * F);
    const int SZF = StartZeitFarbe;

    // The run belongs to a green when it begins on one of its starts, the first taking precedence.
    // With MaxPlan the duration comes from PSave, not from the green being drawn, so the number
    // shows the length before extension.
    const bool start1 = SZF == P->gruenvon1[r];
    const bool StartPos = start1 || SZF == P->gruenvon2[r];
    const int von = start1 ? P->gruenvon1[r] : P->gruenvon2[r];
    const int bis = start1 ? P->gruenbis1[r] : P->gruenbis2[r];
    const bool EndeUmlauf = bis == C;
    int D = TestUmlauf(Edit, bis - von);
    if (MaxPlan) {
        const int sv = start1 ? PSave.gruenvon1[r] : PSave.gruenvon2[r];
        const int sb = start1 ? PSave.gruenbis1[r] : PSave.gruenbis2[r];
        D = TestUmlauf(&PSave, sb - sv);
    }
    const bool EndPos = SZF == P->gruenbis1[r] || SZF == P->gruenbis2[r];

    if (StartPos && einerVon(SF, {2, 32, 10, 18, 16}) && D > 0) {
        text(PosX, Y, zahl(SZF));
        // The duration stands from the middle of the visible piece. A green from 50 to 10 in a
        // cycle of 60 lasts 20 seconds, but only 10 fit before the end, so the number goes 5
        // seconds after the start instead of 10.
        const int X = SZF + D > C ? PosX + (C - SZF) * FPpS / 2 : PosX + D * FPpS / 2;
        if (SF != 16) {
            if (SF != 32)
                Canvas->setBrushColour(Lime);
            text(X, FStartY + F / 8, zahl(D));
            Canvas->setBrushColour(Weiss);
        }
        if (MaxPlan && !EndeUmlauf) {
            const int E = SZF + D;
            if (E <= C)
                textRechts(PosX + D * FPpS, Y, zahl(E));
            else
                textRechts(x0() + (E - C) * FPpS, Y, zahl(E - C));
        }
        // An end inside the plan is labelled by the run that follows. A green ending exactly at
        // the cycle time has no such run, because the next one begins at 0, so its end is written
        // here.
        if (EndeUmlauf)
            text(PosX + FPpS * (C - SZF), Y, zahl(C));
        return;
    }
    if (EndPos && (einerVon(SF, {4, 9, 17}) || (SF == 1 && SZF > 0)))
        textRechts(PosX, Y, zahl(SZF));
    else if (SF == 5)
        textRechts(PosX, Y, zahl(SZF));
    else if (einerVon(SF, {1, 9, 17, 32}) && einerVon(SFV, {4, 2}))
        text(PosX, Y, zahl(SZF));
}

// Times of the permanent-amber or flashing intervals of a row: the group kinds that show
// those intervals as a pattern of their own (eigeneZeiten) get every bound written.
void TPlanBild::zeigeBandZeiten(const PD_TYP* P, int r, int PosX, const int* von1, const int* bis1,
                                const int* von2, const int* bis2, int codeA, int codeB, bool eigeneZeiten)
{
    if (!ZeitenEinPhasen || ZAktiv)
        return;
    const int C = Edit->umlaufzeit;
    const int SZF = StartZeitFarbe;
    const BandLage lage = bandLage(von1, bis1, von2, bis2, r, C, SZF);
    if (!lage.da[0] && !lage.da[1])
        return;
    const int Y = int(FStartY - 0.8 * FDick);

    // These bounds are placed by their own seconds, not by the run, so each run of the row writes
    // the same numbers in the same places. Bounds of a green flash that fall on a bound of the
    // green are left out, as FZeigeZeiten labels those.
    if (eigeneZeiten) {
        const bool gruenBlinken = codeA == 16 && GruppeHatGruenBlinken(r);
        for (int k = 0; k < 2; ++k) {
            if (!lage.da[k])
                continue;
            const int von = lage.von[k], bis = lage.bis[k];
            if (!gruenBlinken || (von != P->gruenvon1[r] && von != P->gruenvon2[r]))
                textRechts(x0() + von * FPpS, Y, zahl(von));
            if (!gruenBlinken || (bis != P->gruenbis1[r] && bis != P->gruenbis2[r]))
                text(x0() + bis * FPpS, Y, zahl(bis));
        }
        return;
    }
    // The start is written by the run that shows one of the two codes, the end by the run after
    // it, which knows the code from SFV.
    if (lage.StartPos && (SF == codeA || SF == codeB)) {
        textRechts(PosX, Y, zahl(SZF));
        if (lage.EndeUmlauf)
            text(PosX + FPpS * (C - SZF), Y, zahl(C));
    } else if (lage.EndPos && (SFV == codeA || SFV == codeB)) {
        text(PosX, Y, zahl(SZF));
    }
}

BandLage bandLage(const int32_t* von1, const int32_t* bis1, const int32_t* von2, const int32_t* bis2, int g,
                  int Umlauf, int StartZeit)
{
    BandLage lage;
    // Two zero bounds mean no interval; the sum is taken in 64 bits so large values cannot
    // overflow. Absent intervals are skipped below, or their zeros would match a run starting at
    // 0. The three flags merge both intervals: 50 to 0 in a cycle of 60 is present and sets
    // EndeUmlauf.
    lage.da[0] = int64_t(von1[g]) + bis1[g] != 0;
    lage.da[1] = int64_t(von2[g]) + bis2[g] != 0;
    lage.von[0] = von1[g];
    lage.bis[0] = bis1[g];
    lage.von[1] = von2[g];
    lage.bis[1] = bis2[g];
    for (int k = 0; k < 2; ++k) {
        if (!lage.da[k])
            continue;
        lage.EndeUmlauf = lage.EndeUmlauf || lage.bis[k] == Umlauf || lage.bis[k] == 0;
        lage.StartPos = lage.StartPos || StartZeit == lage.von[k];
        lage.EndPos = lage.EndPos || StartZeit == lage.bis[k];
    }
    return lage;
}

void TPlanBild::FZeigeGelbDauerZeiten(const PD_TYP* P, int r, int PosX)
{
    zeigeBandZeiten(P, r, PosX, P->gelbdauerv1, P->gelbdauerb1, P->gelbdauerv2, P->gelbdauerb2, 8, 9,
                    SigGrpStamm[r].KFBP == KFBPTaktil);
}

void TPlanBild::FZeigeGelbBlinkenZeiten(const PD_TYP* P, int r, int PosX)
{
    zeigeBandZeiten(P, r, PosX, P->gelbblinkv1, P->gelbblinkb1, P->gelbblinkv2, P->gelbblinkb2, 16, 17,
                    SigGrpStamm[r].KFBP == KFBPTaktil || GruppeHatGruenBlinken(r));
}

// ---- Marks ----

void TPlanBild::FDehnPfeil(int x)
{
    const int F = FDick;
    line(x - F / 4, FStartY - F / 2, x, FStartY);
    line(x + F / 4, FStartY - F / 2, x, FStartY);
}

void TPlanBild::FDehnPfeilVerl(int x)
{
    const int F = FDick;
    Canvas->moveTo(x - F / 4, FStartY - F / 2);
    Canvas->lineTo(x, FStartY);
    Canvas->lineTo(x + F / 4, FStartY - F / 2);
    Canvas->lineTo(x - F / 4, FStartY - F / 2);
    // The height is fixed to the plan, not to the row: at scale 1 it is y 114, just under the
    // upper axis, so the label stands there whichever row draws it.
    text(x + F / 8, 3 * FZAbst + 9 * F / 8, LoadStr(4623));
}

void TPlanBild::FAnfZiel(int g, int t, const QString& Text)
{
    const int F = FDick;
    const int x = x0() + t * FPpS;
    line(x, FStartY - F / 4, x, FStartY + 5 * F / 4);
    textMitte(x, 5 * F / 8 + FZAbst * (g + 4), Text);
}

void TPlanBild::FWartesignal(const PD_TYP* P, int g)
{
    int t = P->gruenvon1[g];
    // The mark stands one second after the first green's start. With fewer than 5 seconds left it
    // would run off the plan, so it moves to the beginning: in a cycle of 60 a start at 57 puts it
    // at second 1, a start at 50 at second 51.
    if (P->umlaufzeit - int64_t(t) < 5)
        t = 0;
    textMitte(x0() + (t + 1) * FPpS, 5 * FDick / 8 + FZAbst * (g + 4), LoadStr(4317));
}

void TPlanBild::FStrich(int t)
{
    Canvas->setPenColour(Schwarz);
    const int x = x0() + t * FPpS;
    line(x, FStartY, x, FStartY + FDick);
}

void TPlanBild::FSinus(int von, int bis)
{
    const double F = FDick;
    const PD_TYP* M = &Max.PEDITMAX;
    double xs = x0() + double(von) * FPpS + 3;
    const int d = TestUmlauf(M, bis - von);
    double xd = double(d) * FPpS - 4;
    const double U = double(M->umlaufzeit) * FPpS;
    if (xd < 10)
        return;
    // The wave is at most 10 seconds long and centred in its interval. At 10 pixels a second, 20
    // to 40 first gives 196 pixels from offset 203, then 100 pixels from 251. Intervals leaving
    // under 10 pixels get no wave.
    if (xd > 10.0 * FPpS) {
        xs += (xd - 10.0 * FPpS) / 2;
        xd = 10.0 * FPpS;
    }
    const int mitte = FStartY + FDick / 2;
    Canvas->moveTo(int(xs), mitte);
    double vorher = xs;
    for (int i = 0; i < 100; ++i) {
        double x = xs + i * xd / 100;
        // Points past the cycle end come back in at the left. Their x is then smaller than the one
        // before, so the pen is lifted there instead of drawing a stroke back across the whole
        // plan.
        if (x > x0() + U)
            x -= U;
        const double y = mitte - std::sin(i * 6.28 / 100) * F / 3.0;
        if (x > vorher)
            Canvas->lineTo(int(x), int(y));
        else
            Canvas->moveTo(int(x), int(y));
        vorher = x;
    }
}

void TPlanBild::FZeigeMaxDehn(int g)
{
    if (!MaxPlan)
        return;
    const PD_TYP* M = &Max.PEDITMAX;
    struct Gruen {
        bool da;
        int sv, sb, mv, mb;
    };
    const Gruen gruene[2] = {
        {Gr1Da(&PSave, g), PSave.gruenvon1[g], PSave.gruenbis1[g], M->gruenvon1[g], M->gruenbis1[g]},
        {Gr2Da(&PSave, g), PSave.gruenvon2[g], PSave.gruenbis2[g], M->gruenvon2[g], M->gruenbis2[g]},
    };
    for (const Gruen& gr : gruene) {
        if (!gr.da)
            continue;
        const int D = TestUmlauf(&PSave, gr.sb - gr.sv);
        // The stroke marks where the green would end without extension, counted from its start in
        // the maximum plan. A stored green 10 to 30 with a maximum of 15 to 45 puts it at 35, and
        // the wave fills 35 to 45, provided an extension point lies within the stored green.
        FStrich(TestUmlauf(M, gr.mv + D));
        const bool gedehnt = TestIntervall(gr.sv, gr.sb, PSave.Dehnpunkt[0][g])
                             || TestIntervall(gr.sv, gr.sb, PSave.Dehnpunkt[1][g]);
        if (gedehnt)
            FSinus(gr.mv + D, gr.mb);
    }
}
