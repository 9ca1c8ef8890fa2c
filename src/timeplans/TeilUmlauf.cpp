/*
 * Draws a cut-out of at most 15 seconds of the signal plan before or after a program point, on the
 * screen through FTeilUmlauf and on paper through PTeilUmlauf. Both copy the program with a usable
 * cycle, choose the window's first second, fill a Lage with positions and hand it to zeichne,
 * which does the drawing for either. The metrics come from FSetTeilParms and PSetTeilParms, which
 * have to run first. B.FStartX and B.FStartY serve as a shared drawing position that the row
 * loops, the run callbacks and inBereich move, so a found place must be used before the next
 * search.
 */
#include "timeplans/TeilUmlauf.h"

#include "common/AppGlobals.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/SignalPrograms.h"
#include "plan/Licht.h"
#include "plan/PlanIntervals.h"
#include "printing/Canvas.h"
#include "printing/Printer.h"
#include "text/StringTools.h"
#include "text/Texts.h"

#include <algorithm>
#include <functional>

namespace {

const QColor kOliv(128, 128, 0);
const QColor kBlau(0, 0, 255);
const QColor kLila(128, 0, 128);
const QColor kRotStift(255, 0, 0);

// The window of the view: its first second and where its second 0 stands.
struct Fenster {
    int S = 0;
    int XO = 0;
};

// The end of the cycle and its second 0 are the same moment; the window counts from 0 to C - 1.
int teilPunkt(int wert, int C)
{
    return wert == C ? 0 : wert;
}

// First second of a window that ends at punkt: with N 15 and C 60, point 40 gives 25, and point 5
// gives -10, wrapped to 50.
int vorPunkt(int punkt, int N, int C)
{
    const int s = punkt - N;
    return s < 0 ? s + C : s;
}

} // namespace

// Where the pieces of one view stand: the screen and the paper differ in these alone.
struct TTeilUmlauf::Lage {
    bool papier = false;
    int C = 0, N = 0, N1 = 0;
    // The window's first second and the x where it is drawn.
    Fenster f;
    int ersteGruppe = 0, letzteGruppe = 0; // 0-based, both included
    int y1 = 0, y2 = 0;
    int labelY1 = 0, labelY2 = 0;
    int tickObenGerade = 0, tickObenUngerade = 0, linieOben = 0;
    int linieUnten = 0, tickUntenGerade = 0, tickUntenUngerade = 0;
    int sekObenVon = 0, sekUntenBis = 0;
    // Receives both the group index r and the row's place z in the view, because a printed page
    // can begin with a later group; the screen uses r, the paper z.
    std::function<int(int r, int z)> zeileY;
    std::function<int(int r)> symbolTextY;
    // The switching times: whether any, the text's height above the row, and which rules print.
    bool zeiten = false;
    double zeitHoehe = 0.8;
    bool anfangEnde = true, rotGelb = true;
    bool syn = true, dehn = true, warte = true;
    QColor dehnFarbe = kBlau;
};

TTeilUmlauf::TTeilUmlauf()
{
    m_papier.Papier = true;
    // The view shows red as red in every row, whatever the editor's own fill choice.
    std::fill(std::begin(m_schirm.Fuellen), std::end(m_schirm.Fuellen), true);
    std::fill(std::begin(m_papier.Fuellen), std::end(m_papier.Fuellen), true);
}

void TTeilUmlauf::FSetTeilParms(int pFStartX, int pFStartY, int pFPpS, int pFLLS, int pFDick, int pFZAbst, int pFRand)
{
    m_schirm.FStartX = pFStartX;
    m_schirm.FStartY = pFStartY;
    m_schirm.FPpS = pFPpS;
    m_FLLS = pFLLS;
    m_schirm.FDick = pFDick;
    m_schirm.FZAbst = pFZAbst;
    m_FRand = pFRand;
}

void TTeilUmlauf::PSetTeilParms(IPrinter& /*DP*/, int pPStartX, int pPStartY, int pPPpS, int pPLLS, int pPDick,
                                int pPZAbst, int pPRand)
{
    m_papier.FStartX = pPStartX;
    m_papier.FStartY = pPStartY;
    PPpS = pPPpS;
    m_papier.FPpS = pPPpS;
    PLLS = pPLLS;
    m_papier.FDick = pPDick;
    PZAbst = pPZAbst;
    m_papier.FZAbst = pPZAbst;
    PRand = pPRand;
}

// Whether t lies in the interval, both ends included. With v after b the interval runs over the
// cycle's end: 50 to 5 holds 55 and 3 but not 20.
bool TTeilUmlauf::TGribz(int v, int b, int t)
{
    if (v <= b)
        return v <= t && t <= b;
    return t >= v || t <= b;
}

// Looks for punkt in the Bereich + 1 seconds from von, so the right edge of the window counts too.
// On a hit B.FStartX is moved to its x; without one it stays as it was. If the cycle is as short
// as Bereich, the point at von is met at both edges and the right one remains.
bool TTeilUmlauf::inBereich(TPlanBild& B, const PD_TYP& Q, int punkt, int von, int Bereich, int offset) const
{
    bool da = false;
    int u = von;
    for (int i = 0; i <= Bereich; ++i) {
        if (punkt == u) {
            B.FStartX = offset + i * B.FPpS;
            da = true;
        }
        u = TestUmlauf(&Q, u + 1);
    }
    return da;
}

bool TTeilUmlauf::FTeilInBereich(const PD_TYP* P, int punkt, int von, int Bereich, int offset)
{
    return inBereich(m_schirm, *P, punkt, von, Bereich, offset);
}

bool TTeilUmlauf::PTeilInBereich(const PD_TYP* P, int punkt, int von, int Bereich, int offset)
{
    return inBereich(m_papier, *P, punkt, von, Bereich, offset);
}

namespace {

// The program as the view reads it: a cycle of 0 stands for the default cycle.
PD_TYP teilProgramm(const PD_TYP* P)
{
    PD_TYP Q = *P;
    if (Q.umlaufzeit <= 0)
        Q.umlaufzeit = GetDefUmlauf();
    Q.umlaufzeit = std::min(Q.umlaufzeit, UmlaufzeitMax);
    return Q;
}

// N is the window's length, N1 the seconds scanned for switching times. The 16th second catches a
// change that falls exactly on the right edge; a cycle below 15 s is scanned just once round.
void teilLaengen(int C, int& N, int& N1)
{
    N = C < 15 ? C : 15;
    N1 = N == 15 ? 16 : N;
}

} // namespace

void TTeilUmlauf::FTeilUmlauf(const PD_TYP* P, ICanvas& IP, int PlanTyp, int GSPId)
{
    if (PlanTyp == 103)
        return;
    TPlanBild& B = m_schirm;
    // The plan keeps a bare pointer to the caller's canvas, so it is set anew for each drawing.
    B.Canvas = &IP;
    B.Papier = false;
    const PD_TYP Q = teilProgramm(P);
    const int F = B.FDick, Z = B.FZAbst, p = B.FPpS;
    const int n = aktiveGruppen();
    Lage l;
    l.C = Q.umlaufzeit;
    teilLaengen(l.C, l.N, l.N1);
    // GSPId is clamped because it indexes the six program-change points.
    const int g = teilPunkt(Q.gsp[std::clamp(GSPId, 0, 5)], l.C);
    // Types 102 and 104 end at their point and stand at the left; the others begin at theirs and
    // stand further right, past the m_FLLS seconds.
    switch (PlanTyp) {
    case 102: l.f = {vorPunkt(Q.azp, l.N, l.C), 0}; break;
    case 104: l.f = {vorPunkt(g, l.N, l.C), 0}; break;
    case 105: l.f = {g, (m_FLLS + 5) * p}; break;
    case 106: l.f = {g, (m_FLLS + 25) * p}; break;
    default: l.f = {teilPunkt(Q.ezp, l.C), (m_FLLS + 5) * p}; break;
    }
    l.f.XO = int(float(l.f.XO) + 160.0f * ScaleFactor);
    l.ersteGruppe = 0;
    l.letzteGruppe = n - 1;
    l.y1 = Z * 5 / 2;
    l.y2 = m_FRand + (n + 4) * Z;
    l.labelY1 = l.y1;
    l.labelY2 = l.y2 + F + 2;
    // Tick lengths at the top: F for the even ticks, F / 2 for the odd ones and F / 4 for single
    // seconds. The lower scale mirrors them.
    l.tickObenGerade = l.y1 + F;
    l.tickObenUngerade = l.y1 + 3 * F / 2;
    l.linieOben = l.y1 + 2 * F;
    l.linieUnten = l.y2;
    l.tickUntenGerade = l.y2 + F;
    l.tickUntenUngerade = l.y2 + F / 2;
    l.sekObenVon = l.y1 + 7 * F / 4;
    l.sekUntenBis = l.y2 + F / 4;
    l.zeileY = [F, Z](int r, int) { return F / 2 + (4 + r) * Z; };
    l.symbolTextY = [F, Z](int r) { return 5 * F / 8 + Z * (4 + r); };
    l.zeiten = ZeitenEinPhasen != 0;
    zeichne(B, l, Q, PlanTyp, GSPId);

    // The title above the window.
    const int ende = l.f.XO + l.N * p;
    const auto titel = [&](int id, int a) { return StringTools::substResourceString(id, QStringLiteral("{1}"), QString::number(a)); };
    const QString gsp = StringTools::substResourceString(4636, QStringLiteral("{1}"), QString::number(GSPId + 1), QStringLiteral("{2}"),
                                                         QString::number(P->gsp[std::clamp(GSPId, 0, 5)]));
    const int yTitel = 2 * Z;
    switch (PlanTyp) {
    case 102: IP.textOut(ende - IP.textWidth(titel(4324, P->azp)), yTitel, titel(4324, P->azp)); break;
    case 104: IP.textOut(ende - IP.textWidth(gsp), yTitel, gsp); break;
    case 105:
    case 106: IP.textOut(l.f.XO, yTitel, gsp); break;
    default: IP.textOut(l.f.XO, yTitel, titel(4325, P->ezp)); break;
    }
}

void TTeilUmlauf::PTeilUmlauf(IPrinter& DP, const PD_TYP* P, int PlanTyp, int GV, int GB, int GSPId)
{
    if (PlanTyp == 103)
        return;
    TPlanBild& B = m_papier;
    B.Canvas = &DP.canvas();
    B.Papier = true;
    B.Farbe = DruckInFarbe != 0;
    const PD_TYP Q = teilProgramm(P);
    const double W = DP.pageWidth();
    const double H = DP.pageHeight();
    Lage l;
    l.papier = true;
    l.C = Q.umlaufzeit;
    teilLaengen(l.C, l.N, l.N1);
    const int g = teilPunkt(Q.gsp[std::clamp(GSPId, 0, 5)], l.C);
    PRand = int(0.33 * W);
    switch (PlanTyp) {
    case 102: l.f = {vorPunkt(Q.azp, l.N, l.C), PRand}; break;
    case 104:
        PRand = int(0.249 * W);
        l.f = {vorPunkt(g, l.N, l.C), PRand};
        break;
    case 105:
        PRand = int(0.914 * W - 15 * PPpS);
        l.f = {g, PRand};
        break;
    default: l.f = {teilPunkt(Q.ezp, l.C), int(PPpS * PLLS + 0.016 * W) + PRand}; break;
    }
    const int PDick = B.FDick;
    // GV and GB count from 1, both included: 13 to 24 becomes indices 12 to 23. The limits keep
    // the indices within the 32 groups.
    l.ersteGruppe = std::max(GV, 1) - 1;
    l.letzteGruppe = std::min(GB, 32) - 1;
    l.y1 = int(0.09 * H);
    // Reads FStartY as PSetTeilParms left it. zeichne then moves it from row to row, so
    // PSetTeilParms has to run again before the next page.
    l.y2 = int(B.FStartY + (GB - GV + 1) * PZAbst + 0.008 * H);
    const double y1 = l.y1, y2 = l.y2;
    l.labelY1 = l.y1;
    l.labelY2 = int(y2 + 0.006 * H);
    l.linieOben = int(y1 + 0.008 * H + 0.008 * W);
    l.linieUnten = int(y2 - 0.008 * W + 0.008 * H);
    l.tickObenGerade = int(y1 + 0.008 * W);
    l.tickObenUngerade = int(y1 + 0.004 * H + 0.008 * W);
    l.tickUntenGerade = int(y2 - 0.008 * W + 0.016 * H + 1);
    l.tickUntenUngerade = int(y2 - 0.008 * W + 0.012 * H + 1);
    l.sekObenVon = int(y1 + 0.008 * W + 0.006 * H);
    l.sekUntenBis = int(y2 - 0.008 * W + 0.01 * H + 1);
    l.zeileY = [H, PDick, this](int, int z) { return int(0.109 * H + PDick + z * PZAbst); };
    // Captures the plan by reference and reads FStartY when called, so it gives the height for the
    // row being drawn at that moment.
    l.symbolTextY = [&B](int) { return int(B.FStartY + 0.25 * B.FDick); };
    // Times only fit on pages of 12 groups, each kind as the print settings choose.
    l.zeiten = AnzGrpSeite == 3;
    l.zeitHoehe = 0.6;
    l.anfangEnde = DruckGrEndeAnfang != 0;
    l.rotGelb = DruckRGGelb != 0;
    l.syn = false;
    l.dehn = DruckDehn != 0;
    l.dehnFarbe = DruckInFarbe ? kBlau : QColor(Qt::black);
    l.warte = DruckWarte != 0;
    zeichne(B, l, Q, PlanTyp, GSPId);
}

// Draws the scale, then the colour boxes of the rows, then in a second pass the times and markers.
// The passes stay apart because some markers run through the full height: boxes of later rows
// would be drawn over them.
void TTeilUmlauf::zeichne(TPlanBild& B, const Lage& l, const PD_TYP& Q, int /*PlanTyp*/, int /*GSPId*/)
{
    ICanvas& cv = *B.Canvas;
    const int F = B.FDick;
    const int p = B.FPpS;
    const int C = l.C, N = l.N, XO = l.f.XO, S = l.f.S;
    const auto linie = [&cv](int x1, int y1, int x2, int y2) {
        cv.moveTo(x1, y1);
        cv.lineTo(x2, y2);
    };
    const auto mitte = [&cv](int x, int y, const QString& s) { cv.textOut(x - cv.textWidth(s) / 2, y, s); };

    // The time scale: labels every 10 s, ticks every 5 s and every second.
    int L = 4;
    if (N < 15)
        --L;
    if (N < 10)
        --L;
    const int d = C < 5 ? C : 5;
    int v = S;
    for (int i = 0; i < L; ++i) {
        const int x = XO + i * p * d;
        const bool gerade = i % 2 == 0;
        // In a cycle below 15 s the scale labels second 0 alone, as the right edge gets a label of
        // its own further down.
        if (gerade && (C >= 15 || v == 0)) {
            mitte(x, l.labelY1, QString::number(v));
            mitte(x, l.labelY2, QString::number(v));
        }
        linie(x, gerade ? l.tickObenGerade : l.tickObenUngerade, x, l.linieOben);
        linie(x, l.linieUnten, x, gerade ? l.tickUntenGerade : l.tickUntenUngerade);
        v += d;
        if (v >= C)
            v -= C;
    }
    for (int j = 1; j < N; ++j) {
        const int x = XO + j * p;
        linie(x, l.sekObenVon, x, l.linieOben);
        linie(x, l.linieUnten, x, l.sekUntenBis);
    }
    if (C > 1 && C < 15) {
        int ende = S;
        for (int i = 0; i < N; ++i) {
            if (++ende > C)
                ende = 0;
        }
        const int x = XO + C * p;
        mitte(x, l.labelY1, QString::number(ende));
        mitte(x, l.labelY2, QString::number(ende));
        // On paper one stroke closes the window from the top tick to the bottom one; the screen
        // draws just the two ticks.
        if (l.papier) {
            cv.moveTo(x, l.tickObenGerade);
            cv.lineTo(x, l.linieOben);
            cv.lineTo(x, l.tickUntenGerade);
            cv.lineTo(x, l.sekUntenBis);
        } else {
            linie(x, l.tickObenGerade, x, l.linieOben);
            linie(x, l.linieUnten, x, l.tickUntenGerade);
        }
    }
    linie(XO, l.linieOben, XO + N * p + 1, l.linieOben);
    linie(XO, l.linieUnten, XO + N * p + 1, l.linieUnten);

    // Runs of equal light from the window's first second; fn gets each run.
    const auto laeufe = [&](int r, int sekunden, int (*licht)(const PD_TYP*, int, int),
                            const std::function<void(int start, int laenge, int k)>& fn) {
        int t = S;
        int k = 0;
        B.SetSignalfarbe(licht(&Q, r, S));
        while (k < sekunden) {
            B.SetSignalfarbe(licht(&Q, r, t));
            const int start = t;
            int laenge = 0;
            while (licht(&Q, r, t) == B.SF && k < sekunden) {
                ++t;
                ++k;
                ++laenge;
                if (t == C)
                    t = 0;
            }
            fn(start, laenge, k);
        }
    };

    for (int r = l.ersteGruppe, z = 0; r <= l.letzteGruppe; ++r, ++z) {
        B.FAnfang = true;
        B.FStartY = l.zeileY(r, z);
        B.FStartX = XO;
        const bool WB = SigGrpStamm[r].KFBP == KFBPWechselblinker && VGG70();
        // This callback does not advance B.FStartX itself, unlike the one in the second pass; the
        // next box's right end is measured from where zeichneBox leaves it.
        laeufe(r, N, Licht_T, [&](int start, int laenge, int k) {
            B.StartZeitFarbe = start;
            B.ZeitDauerFarbe = laenge;
            // Marks the run that reaches the window's right edge, on paper only.
            B.FEnde = l.papier && k >= N;
            B.zeichneBox(&Q, r, B.FStartX + laenge * p, WB);
        });
        if (SigGrpStamm[r].KFBP != KFBPTaktil)
            continue;
        // The pilot tone: at most its first two stretches in the window.
        bool ton[16] = {};
        // One flag per second of the window; N is at most 15, so 16 places are enough.
        for (int i = 0; i < N; ++i) {
            const int u = TestUmlauf(&Q, S + i);
            ton[i] = (GeDau1Da(&Q, r) && TGribz(Q.gelbdauerv1[r], Q.gelbdauerb1[r], u))
                  || (GeDau2Da(&Q, r) && TGribz(Q.gelbdauerv2[r], Q.gelbdauerb2[r], u));
        }
        // Each stretch is cleared once measured, so the next search finds the following one. Flags
        // at 2 to 4 and 9 to 10 give bars from 2 to 5 and from 9 to 11.
        for (int mal = 0; mal < 2; ++mal) {
            const int a = int(std::find(ton, ton + N, true) - ton);
            if (a >= N)
                break;
            int lauf = 0;
            while (a + lauf < N && ton[a + lauf])
                ton[a + lauf++] = false;
            B.FStartX = XO + a * p;
            B.FPilotton(B.FStartX + lauf * p);
        }
    }

    for (int r = l.ersteGruppe, z = 0; r <= l.letzteGruppe; ++r, ++z) {
        B.FAnfang = true;
        B.FStartY = l.zeileY(r, z);
        B.FStartX = XO;
        const int Y = int(B.FStartY - l.zeitHoehe * F);
        laeufe(r, l.N1, Licht, [&](int start, int laenge, int) {
            const int PosX = B.FStartX;
            // Moves on before the early return, so the position stays right whether or not times
            // are shown.
            B.FStartX += laenge * p;
            if (!l.zeiten)
                return;
            const QString T = QString::number(start);
            const int sf = B.SF, sfv = B.SFV;
            // A matching stored second is not enough on its own: the light of the run has to
            // confirm the edge before its time is written.
            const bool gruenStart = start == Q.gruenvon1[r] || start == Q.gruenvon2[r];
            const bool gruenEnde = start == Q.gruenbis1[r] || start == Q.gruenbis2[r];
            if (gruenStart && (sf == 2 || sf == 32 || sf == 10 || sf == 18)) {
                const bool eins = start == Q.gruenvon1[r];
                const int dauer = eins ? TestUmlauf(&Q, Q.gruenbis1[r] - Q.gruenvon1[r])
                                       : TestUmlauf(&Q, Q.gruenbis2[r] - Q.gruenvon2[r]);
                // A start is written to the right of its change and an end to the left, so both
                // stand above the green. A green of length 0 gets no start time.
                if (dauer > 0 && l.anfangEnde)
                    cv.textOut(PosX, Y, T);
            } else if (gruenEnde && (sf == 4 || sf == 9 || sf == 17)) {
                if (l.anfangEnde)
                    cv.textOut(PosX - cv.textWidth(T), Y, T);
            } else if (sf == 5) {
                if (l.rotGelb)
                    cv.textOut(PosX - cv.textWidth(T), Y, T);
            } else if ((sf == 1 || sf == 9 || sf == 17 || sf == 32) && (sfv == 4 || sfv == 2)) {
                if (l.rotGelb)
                    cv.textOut(PosX, Y, T);
            }
        });

        // A point of 0 counts as not set. A hit leaves its x in B.FStartX, which the markers below
        // read.
        const auto gefunden = [&](int punkt) { return punkt != 0 && inBereich(B, Q, punkt, S, N, XO); };
        if (l.syn) {
            cv.setPenColour(kOliv);
            const struct {
                int punkt;
                double oben, textOben;
                int text;
            } syn[] = {{Q.anforderzeit1, 1.0, 1.8, 4326}, {Q.anforderzeit2, 0.1, 0.9, 4327}};
            for (const auto& s : syn) {
                if (!gefunden(s.punkt))
                    continue;
                const int x = B.FStartX;
                linie(x, int(l.y1 - s.oben * F), x, int(l.y2 + 2 * F));
                // The sync points belong to the whole program: their lines are drawn again with
                // each row, the text just once. The font goes back to black for the texts that
                // follow.
                if (r == 0) {
                    CanvasFont font = cv.font();
                    font.colour = kOliv;
                    cv.setFont(font);
                    cv.textOut(x, int(l.y1 - s.textOben * F), LoadStr(s.text));
                    font.colour = Qt::black;
                    cv.setFont(font);
                }
            }
        }
        if (l.dehn) {
            cv.setPenColour(l.dehnFarbe);
            for (int slot = 0; slot < 2; ++slot) {
                if (!gefunden(Q.Dehnpunkt[slot][r]))
                    continue;
                const int x = B.FStartX;
                linie(x, l.linieOben, x, l.linieUnten);
                // One bit per extension point: slot 0 tests bit 1, slot 1 bit 2. A value of 2
                // therefore changes the arrow of the second point alone.
                if (Q.verlueDehn[r] & (slot + 1))
                    B.FDehnPfeilVerl(x);
                else
                    B.FDehnPfeil(x);
            }
        }
        if (l.warte && gefunden(Q.wartepunkt[r])) {
            cv.setPenColour(kLila);
            const int x = B.FStartX;
            linie(x, l.linieOben, x, l.linieUnten);
            // Two short strokes meet at the lower edge of the row's box and form an arrowhead
            // pointing up at it.
            linie(x - F / 4, B.FStartY + 3 * F / 2, x, B.FStartY + F);
            linie(x + F / 4, B.FStartY + 3 * F / 2, x, B.FStartY + F);
        }
        cv.setPenColour(kRotStift);
        const struct {
            int punkt;
            int text;
        } anfZiel[] = {{Q.AbfrageAnf1[r], 4328}, {Q.AbfrageAnf2[r], 4329}, {Q.Ziel1[r], 4330}, {Q.Ziel2[r], 4331}};
        for (const auto& a : anfZiel) {
            if (!gefunden(a.punkt))
                continue;
            // The stroke sticks out a quarter of the box height above and below.
            linie(B.FStartX, B.FStartY - F / 4, B.FStartX, B.FStartY + 5 * F / 4);
            mitte(B.FStartX, l.symbolTextY(r), LoadStr(a.text));
        }
        if (Q.Wartesignal[r]) {
            // Green 1 is searched last and so wins when both starts are in reach; if it is not
            // found, B.FStartX still holds the place of green 2. The text is centred one second
            // after the start: a green 4 s into the window puts it at 5.
            int t = 0;
            if (Q.gruenvon2[r] != 0 && inBereich(B, Q, Q.gruenvon2[r], S, 12, XO))
                t = Q.gruenvon2[r];
            if (Q.gruenvon1[r] != 0 && inBereich(B, Q, Q.gruenvon1[r], S, 12, XO))
                t = Q.gruenvon1[r];
            // Without a green start in reach the W stands at the window's second 1.
            if (t == 0)
                B.FStartX = XO + p;
            else
                B.FStartX += p;
            mitte(B.FStartX, l.symbolTextY(r), LoadStr(4317));
        }
    }
    // The pen goes back to black for whatever is drawn on this canvas next.
    cv.setPenColour(Qt::black);
}
