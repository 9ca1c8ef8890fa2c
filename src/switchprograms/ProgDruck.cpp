/*
 * Prints switch programs page by page from one shared set of drawing members. A run starts with
 * Auswaehlen, which fills PList and FPKD; JedesProgramm then walks that selection and sets ProgNr
 * for its callback. SetSeitenZeit, GetSeiten, CalcSW and SetSeitenProProg fix the time window, the
 * page counts and the ruler steps that Drucken1Programm and ProgrammSeite read, so they have to
 * run first. Within a page the steps pass positions on through PStartX, PStartY, PDick and PRand,
 * and several overwrite these for their own needs, so their order matters.
 */
#include "switchprograms/ProgDruck.h"

#include "common/AppGlobals.h"
#include "checks/ProgramDataChecks.h"
#include "model/GeneralData.h"
#include "model/SignalPrograms.h"
#include "printing/PrintTools.h"
#include "printing/Printer.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"

#include <algorithm>

namespace progdr {

const QColor kRot(255, 0, 0);
const QColor kGruen(0, 255, 0);
const QColor kGelb(255, 255, 0);
const QColor kWeiss(255, 255, 255);

// A plain red or green next to a light combined with it: in black and white only the lower
// half of the shared edge is drawn, so the change does not read as a new light.
bool halbeKante(int SF, int SFV)
{
    const auto kombiniert = [](int c) { return c == 10 || c == 17 || c == 18; };
    const auto rein = [](int c) { return c == 1 || c == 2; };
    // The test works in both directions: 17 beside 1 and 1 beside 17 give true, while 1 beside 2
    // or 10 beside 18 keep the full edge.
    return (kombiniert(SF) && rein(SFV)) || (rein(SF) && kombiniert(SFV));
}

} // namespace progdr

void TProgDruck::SetProgKopieen(bool C, int Z)
{
    Collate = C;
    Kopieen = Z == 0 ? 1 : Z;
}

// GetSeiten and the page scale in SetPFormat both divide by PLLS, so this comes before either of
// them.
void TProgDruck::SetSeitenZeit(int Dauer, int offset)
{
    PLLS = SeiteAnpassen ? Dauer + offset : offset + 100;
}

void TProgDruck::GetSeiten(int Dauer)
{
    // Rounds up without an extra page for an exact fit: with PLLS 100 a Dauer of 100 gives 99 /
    // 100 + 1 = 1 and 101 gives 2. A zero in either value means no pages and avoids the division.
    AnzSeiten = Dauer > 0 && PLLS > 0 ? (Dauer - 1) / PLLS + 1 : 0;
}

// Werte counts the labelled ticks including both ends. 100 gives 11 (0, 10 .. 100); 95 gives 9 + 1
// and one more for the uneven end, so 0, 10 .. 90 and 95.
void TProgDruck::CalcSW(int U)
{
    Schritt = 10;
    Werte = U / 10 + 1;
    GehtNichtAuf = U % 10 != 0;
    if (GehtNichtAuf)
        ++Werte;
}

// phasenzahl decides how many group pages one time window takes: with 12 groups to a page, 25
// groups need 3. Any other AnzGrpSeite leaves both members as they were.
void TProgDruck::SetSeitenProProg()
{
    const int G = AD.phasenzahl;
    switch (AnzGrpSeite) {
    case 1:
        GrpProSeite = 32;
        SeitenProProg = 1;
        break;
    case 2:
        GrpProSeite = 24;
        SeitenProProg = G <= 24 ? 1 : 2;
        break;
    case 3:
        GrpProSeite = 12;
        SeitenProProg = G <= 12 ? 1 : (G <= 24 ? 2 : 3);
        break;
    default: break;
    }
}

void TProgDruck::NeuerLauf() { m_seiteGedruckt = false; }

bool TProgDruck::Auswaehlen(int P, const std::function<bool(int i)>& hatDaten)
{
    FPKD = 0;
    if (P >= 13) {
        bool da = false;
        for (int i = 0; i < 12; ++i) {
            PList[i] = false;
            if (!AD.ProgDa[i])
                continue;
            PList[i] = hatDaten(i);
            da = da || PList[i];
            FPKD += PList[i] ? 0 : 1;
        }
        return da;
    }
    if (P < 1)
        return false;
    // A single choice rewrites just its own entry. The other entries keep the values of an earlier
    // selection, so a run over all programs needs its own call with P from 13.
    PList[P - 1] = hatDaten(P - 1);
    return PList[P - 1];
}

void TProgDruck::JedesProgramm(int p, bool alle, const std::function<void(int i)>& drucke)
{
    NeuerLauf();
    if (!alle && (p < 0 || p > 11 || !PList[p]))
        return;
    // The count ends the loop early: if GetProgFrei gives 5 and FPKD is 2, it stops after the
    // third selected program. PList and FPKD must therefore come from the same call of Auswaehlen.
    const int n = alle ? GetProgFrei() - FPKD : 1;
    int c = 0;
    for (int i = alle ? 0 : p; c < n && i < 12; ++i) {
        if (!PList[i])
            continue;
        ProgNr = i + 1;
        drucke(i);
        ++c;
    }
}

// The legend may move PRand and PStartX freely, because PUmlauf sets PRand and PStartY itself and
// takes its left end from PRand and PXOffset.
void TProgDruck::ProgrammSeite(IPrinter& DP, int Dauer, int Seite, int Seiten, int GV, int GB,
                               const std::function<void()>& legende, const std::function<void(int g)>& balken)
{
    const double H = DP.pageHeight();
    Rahmen(DP, Ueberschrift());
    SetPFormat(DP, Dauer);
    legende();
    PUmlauf(DP, PLLS, PLSP);
    SetPFormat2(DP);
    PGrpBez(DP, GV, GB, 0.145, LoadStr(3328), LoadStr(3329));
    // PGrpBez has left PStartY below the last group label, so it returns to the first row. Nothing
    // in the loop below moves it on; each bar callback has to place its own row, PZAbst apart, to
    // stay level with the labels.
    PStartY = int(H * 0.109 + PDick);
    if (PhaEin && ProgNr >= 1 && ProgNr <= 12) {
        Teil.PSetTeilParms(DP, PStartX, PStartY, PPpS, PLLS, PDick, PZAbst, PRand);
        Teil.PTeilUmlauf(DP, &PD[ProgNr - 1], PlanTyp, GV, GB, 0);
    }
    for (int g = GV; g <= GB; ++g)
        balken(g);
    // SetPFormat2 changed PDick to suit the bars. The lower ruler needs the ruler's own thickness
    // again, while PStartY stays where the bars left it.
    SetPFormat(DP, Dauer);
    PUmlaufUnten(DP, PLLS, PLSP);
    Fuss(DP, Seite, Seiten);
}

// Bold is still on at return, so a caller that wants plain text after the heading has to switch it
// off.
int TProgDruck::LegendeKopf(IPrinter& DP)
{
    const double W = DP.pageWidth();
    const double H = DP.pageHeight();
    ICanvas& C = DP.canvas();
    PRand = PStartX = int(W * 0.08);
    const int y = int(H * 0.09);
    fett(DP, true);
    C.textOut(PRand, y, LoadStr(3315));
    C.textOut(int(PRand + W * 0.053), y, QStringLiteral(": ") + IntToS3(ProgNr));
    return y;
}

// Collated printing finishes a whole copy before the next and restarts the page number at 1.
// Otherwise the copies of a page follow each other and share its number. One set with 2 windows
// and 2 group pages has Seiten 4; with 2 copies CntAnzSeiten ends at 8, as it counts printed
// sheets.
void TProgDruck::Drucken1Programm(IPrinter& DP, int Saetze, const Seite& seite)
{
    CntAnzSeiten = 0;
    const int Seiten = Saetze * AnzSeiten * SeitenProProg;
    const auto eineSeite = [&](int satz, int s, int j) {
        // The second window (s = 1) with PLLS 100 starts at second 100; the second group page with
        // 12 groups covers 13 to 24. LetzteGruppe keeps the full 24, and just the value handed to
        // the callback is cut to phasenzahl.
        PStartzeit = s * PLLS;
        StartGruppe = 1 + j * GrpProSeite;
        LetzteGruppe = (j + 1) * GrpProSeite;
        // The feed comes before a page instead of after it, and the flag outlives this call, so
        // the next program of the same run also starts on a new page.
        if (m_seiteGedruckt)
            DP.newPage();
        m_seiteGedruckt = true;
        seite(satz, PhasenPlanSeiten, Seiten, StartGruppe, std::min(LetzteGruppe, int(AD.phasenzahl)));
        ++CntAnzSeiten;
    };
    if (Collate) {
        for (int k = 0; k < Kopieen; ++k) {
            PhasenPlanSeiten = 1;
            for (int satz = 0; satz < Saetze; ++satz) {
                for (int s = 0; s < AnzSeiten; ++s) {
                    for (int j = 0; j < SeitenProProg; ++j) {
                        eineSeite(satz, s, j);
                        ++PhasenPlanSeiten;
                    }
                }
            }
        }
        return;
    }
    PhasenPlanSeiten = 1;
    for (int s = 0; s < AnzSeiten; ++s) {
        for (int satz = 0; satz < Saetze; ++satz) {
            for (int j = 0; j < SeitenProProg; ++j) {
                for (int k = 0; k < Kopieen; ++k)
                    eineSeite(satz, s, j);
                ++PhasenPlanSeiten;
            }
        }
    }
}

void TProgDruck::SetPFormat(IPrinter& DP, int Dauer)
{
    const double W = DP.pageWidth();
    const double H = DP.pageHeight();
    PXOffset = 0;
    PhaEin = false;
    fett(DP, false);
    DP.canvas().setFontSize(6);
    // Cutting to whole pixels per second keeps the ticks evenly spaced, and PLSP is then built
    // from the cut value: W 4000 and PLLS 100 give 2120 / 100 = 21 and an axis of 2100, not 2120.
    PPpS = int(W * 0.53 / PLLS);
    if (PlanTyp == 101 && (Dauer - PStartzeit <= 100 || SeiteAnpassen)) {
        // Leaves room for 15 more seconds beside the axis. With W 4000 and PLLS 100 the scale
        // falls to 2120 / 115 = 18.
        PPpS = int(W * 0.53 / (PLLS + 15));
        PhaEin = true;
    } else if (PlanTyp == 102 && (PStartzeit == 0 || SeiteAnpassen)) {
        PPpS = int(W * 0.53 / (PLLS + 15));
        PhaEin = true;
        // For 102 the excerpt lies to the left, so the time axis moves right by its 15 seconds
        // plus a gap: 15 * 18 + 64 = 334 at W 4000.
        PXOffset = int(15 * PPpS + W * 0.016);
    }
    PLSP = PPpS * PLLS;
    PDick = int(H * 0.008);
    PZAbst = 2 * PDick;
}

// Thickness and rows per page balance out: 32 rows of 2 * 0.008 H take 0.512 H, 24 rows of 2 *
// 0.01 H and 12 rows of 2 * 0.02 H both take 0.48 H.
void TProgDruck::SetPFormat2(IPrinter& DP)
{
    const double H = DP.pageHeight();
    switch (AnzGrpSeite) {
    case 1: PDick = int(H * 0.008); break;
    case 2: PDick = int(H * 0.01); break;
    case 3: PDick = int(H * 0.02); break;
    default: break;
    }
    PZAbst = 2 * PDick;
}

namespace progdr {

// The labelled ticks of a ruler: second a of the window and the x it stands at.
template <typename Marke>
void grobeMarken(int Werte, int Schritt, int UZ, int x0, int Achse, Marke marke)
{
    int a = 0;
    for (int i = 0; i < Werte; ++i) {
        marke(i, a, x0 + Achse * a / UZ);
        // The cap puts the last tick on the end of the axis: for 95 seconds the step after 90
        // lands on 95 instead of 100.
        a = std::min(a + Schritt, UZ);
    }
}

// The second ticks; every fifth is long.
template <typename Marke>
void feineMarken(int Schritt, int UZ, int x0, int Achse, Marke marke)
{
    const int d = std::max(Schritt / 10, 1);
    int c = 0;
    for (int a = d; Achse * a / UZ < Achse; a += d) {
        ++c;
        marke(x0 + Achse * a / UZ, c % 5 == 0);
    }
}

} // namespace progdr

void TProgDruck::PUmlauf(IPrinter& DP, int U, int Achse)
{
    const double W = DP.pageWidth();
    const double H = DP.pageHeight();
    PRand = int(W * 0.33);
    PStartY = int(H * 0.09);
    int UZ = U;
    // Zero seconds would divide by zero, so the ruler runs over one pretended second labelled 0 at
    // both ends. Werte and GehtNichtAuf are changed as members because PUmlaufUnten reads them
    // without setting them itself.
    if (U == 0) {
        UZ = 1;
        Werte = 2;
        GehtNichtAuf = true;
    }
    const int x0 = PRand + PXOffset;
    progdr::grobeMarken(Werte, Schritt, UZ, x0, Achse, [&](int i, int a, int x) {
        const QString text = U == 0 ? QStringLiteral("0") : QString::number(a + PStartzeit);
        // Drops the last full label when the uneven end label would run into it. At 101 seconds
        // and 21 pixels each, 100 and 101 stand 21 pixels apart, so 100 goes if its text with a
        // space is wider. The tick itself is still drawn.
        const bool zuEng = i == Werte - 2 && GehtNichtAuf &&
                           Achse - Achse * a / UZ < DP.canvas().textWidth(text + u' ');
        if (!zuEng)
            textMitte(DP, x, PStartY, text);
        linie(DP, x, int(PStartY + W * 0.008), x, int(PStartY + PDick + W * 0.008));
    });
    const int y = int(PStartY + W * 0.008 + PDick / 2);
    progdr::feineMarken(Schritt, UZ, x0, Achse, [&](int x, bool lang) {
        linie(DP, x, lang ? y : y + PDick / 4, x, y + PDick / 2);
    });
    PStartY = y + PDick / 2;
    linie(DP, x0, PStartY, x0 + Achse, PStartY);
}

void TProgDruck::PUmlaufUnten(IPrinter& DP, int U, int Achse)
{
    const double W = DP.pageWidth();
    PRand = int(W * 0.33);
    const int UZ = U == 0 ? 1 : U;
    // PGrpBez has moved PRand to the page margin, so the axis start is worked out afresh to match
    // the upper ruler.
    PStartX = PRand + PXOffset;
    PStartY += PDick;
    const int ya = int(PStartY - W * 0.008 + PDick);
    linie(DP, PStartX, ya, PStartX + Achse, ya);
    progdr::grobeMarken(Werte, Schritt, UZ, PStartX, Achse, [&](int i, int a, int x) {
        linie(DP, x, ya, x, int(PStartY - W * 0.008 + 2 * PDick + 1.0));
        const QString text = U == 0 ? QStringLiteral("0") : QString::number(a + PStartzeit);
        const bool zuEng = i == Werte - 2 && GehtNichtAuf &&
                           Achse - Achse * a / UZ < DP.canvas().textWidth(text + u' ');
        if (!zuEng)
            textMitte(DP, x, PStartY + PDick * 3 / 4, text);
    });
    progdr::feineMarken(Schritt, UZ, PStartX, Achse, [&](int x, bool lang) {
        const double tief = lang ? PDick + PDick / 2 : PDick + PDick / 4;
        linie(DP, x, ya, x, int(PStartY - W * 0.008 + tief + 1.0));
    });
}

void TProgDruck::PGrpBez(IPrinter& DP, int GV, int GB, double Spalte, const QString& Kopf1, const QString& Kopf2)
{
    const double W = DP.pageWidth();
    const double H = DP.pageHeight();
    ICanvas& C = DP.canvas();
    PRand = PStartX = int(W * 0.08);
    PStartY = int(H * 0.09);
    fett(DP, true);
    C.textOut(int(PRand + W * Spalte), PStartY, Kopf1);
    if (!Kopf2.isEmpty())
        C.textOut(int(PRand + W * 0.184), PStartY, Kopf2);
    fett(DP, false);
    const int TH = C.textHeight(QStringLiteral("123"));
    // Half the difference between bar thickness and text height centres each label on its bar; the
    // base is the same first row that ProgrammSeite uses.
    PStartY = int(H * 0.109 + PDick + (PDick - TH) / 2);
    for (int g = GV; g <= GB; ++g) {
        PStartX = int(PRand + W * Spalte);
        C.textOut(PStartX, PStartY, IntToS3(g));
        // Rows beyond phasenzahl still get their number but no name, which keeps GetGrpBez within
        // the existing groups.
        if (g - 1 < AD.phasenzahl) {
            PStartX = int(PStartX + W * 0.039);
            C.textOut(PStartX, PStartY, GetGrpBez(g - 1));
        }
        PStartY += PZAbst;
    }
}

// ---- Boxes ----

void TProgDruck::PKasten(IPrinter& DP, int BisX, bool Weiss)
{
    ICanvas& C = DP.canvas();
    const int x0 = PStartX;
    const int y0 = PStartY;
    const int y1 = y0 + PDick;
    const bool farbe = DruckInFarbe != 0;
    if (PAnfang) {
        linie(DP, x0, y0, x0, y1);
        PAnfang = false;
    }
    linie(DP, x0, y0, BisX, y0);
    linie(DP, x0, y1, BisX, y1);
    linie(DP, x0, !farbe && progdr::halbeKante(SF, SFV) ? y0 + PDick / 2 : y0, x0, y1);
    if (PEnde) {
        linie(DP, BisX, y0, BisX, y1);
        PEnde = false;
    }
    if (farbe) {
        switch (SF) {
        case 2:
        case 18: C.setBrushColour(progdr::kGruen); break;
        case 4:
        case 8: C.setBrushColour(progdr::kGelb); break;
        case 16: C.setBrushColour(Weiss ? progdr::kWeiss : progdr::kGelb); break;
        default: break;
        }
        // The fill stays one pixel inside the outline so that it does not paint over the lines
        // just drawn.
        Rechteck1 = QRect(QPoint(x0 + 1, y0 + 1), QPoint(BisX - 1, y1 - 1));
        fuellen(DP, Rechteck1);
    }
    C.setBrushColour(progdr::kWeiss);
}

void TProgDruck::PKastenStrich(IPrinter& DP, int BisX)
{
    ICanvas& C = DP.canvas();
    const int x0 = PStartX;
    const int y0 = PStartY;
    const int y1 = y0 + PDick;
    PKasten(DP, BisX, false);
    linie(DP, x0, y0 + PDick / 2, BisX, y0 + PDick / 2);
    if (DruckInFarbe != 0) {
        QColor oben, unten;
        switch (SF) {
        case 1: oben = unten = progdr::kRot; break;
        case 5:
        case 9:
        case 17:
            oben = progdr::kRot;
            unten = progdr::kGelb;
            break;
        case 10:
        case 18:
            oben = progdr::kGruen;
            unten = progdr::kGelb;
            break;
        default: break;
        }
        Rechteck1 = QRect(QPoint(x0 + 1, y0 + 1), QPoint(BisX - 1, y0 + PDick / 2 - 1));
        Rechteck2 = QRect(QPoint(x0 + 1, y0 + PDick / 2 + 1), QPoint(BisX - 1, y1 - 1));
        // Codes without a colour pair leave oben invalid and keep whatever PKasten filled. For 18
        // the two halves cover the green it has already laid down.
        if (oben.isValid()) {
            C.setBrushColour(oben);
            fuellen(DP, Rechteck1);
            C.setBrushColour(unten);
            fuellen(DP, Rechteck2);
        }
    }
    C.setBrushColour(progdr::kWeiss);
}

// Like PRot, PGelb and PGruen, it ends by moving PStartX to BisX, so successive boxes join without
// gaps. The fill comes from SF, so SetSignalfarbe has to be called before the box is drawn.
void TProgDruck::PNichts(IPrinter& DP, int BisX)
{
    PKasten(DP, BisX, false);
    PStartX = BisX;
}

void TProgDruck::PRot(IPrinter& DP, int BisX)
{
    PKastenStrich(DP, BisX);
    PStartX = BisX;
}

void TProgDruck::PGelb(IPrinter& DP, int BisX)
{
    PKasten(DP, BisX, false);
    // The diagonal needs the old PStartX as its left end, so it is drawn before the position moves
    // on.
    linie(DP, PStartX, PStartY + PDick, BisX, PStartY);
    PStartX = BisX;
}

void TProgDruck::PGruen(IPrinter& DP, int BisX)
{
    PKasten(DP, BisX, false);
    PStartX = BisX;
}

// ---- Page ----

QString TProgDruck::Ueberschrift() const
{
    const int titel = PlanTyp == 102 ? 3372 : (PlanTyp == 103 ? 3373 : 3371);
    QString text = StringTools::substResourceString(3330, QStringLiteral("{1}"), LoadStr(titel),
                                                    QStringLiteral("{2}"), QString::number(ProgNr));
    // The name goes in last, so a {1} or {2} typed in it is not taken for a placeholder.
    return StringTools::substString(text, QStringLiteral("{3}"), GetProgBez(ProgNr - 1));
}

void TProgDruck::Rahmen(IPrinter& DP, const QString& Ueberschrift)
{
    int rand = 0, x = 0, y = 0;
    MaskeDrucken(DP, QRect(), Ueberschrift, rand, x, y);
}

void TProgDruck::Fuss(IPrinter& DP, int Seite, int Seiten) { SeitenEnde(DP, Seite, Seiten, DirDaten); }

void TProgDruck::linie(IPrinter& DP, int x1, int y1, int x2, int y2)
{
    ICanvas& C = DP.canvas();
    C.moveTo(x1, y1);
    C.lineTo(x2, y2);
}

void TProgDruck::fuellen(IPrinter& DP, const QRect& r)
{
    // A box one pixel wide has no inside: its inset rectangle has width 0 and is skipped.
    if (r.width() > 0 && r.height() > 0)
        DP.canvas().fillRect(r);
}

void TProgDruck::fett(IPrinter& DP, bool an) { DP.canvas().setBold(an); }

void TProgDruck::textMitte(IPrinter& DP, int x, int y, const QString& text)
{
    DP.canvas().textOut(x - DP.canvas().textWidth(text) / 2, y, text);
}
