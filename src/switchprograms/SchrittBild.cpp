/*
 * Draws the picture of a step program: captions and legend, a row of signal colours for each
 * group, dash-dot lines at the step ends and finally the partial cycle. FBild works out the scale
 * before FUpDate draws, since the positions depend on it. The drawing methods share FStartX and
 * FStartY as a moving pen position and SF as the current colour, so their order matters. Without a
 * Satz the rows and step lines are left out and the duration counts as 0.
 */
#include "switchprograms/SchrittBild.h"

#include "model/SignalPrograms.h"
#include "printing/Canvas.h"
#include "programs/EAProgLicht.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "timeplans/TeilUmlauf.h"

#include <QStringList>

#include <algorithm>

int TSchrittBild::Gesamtdauer() const { return Satz ? Satz->Gesamtdauer : 0; }

void TSchrittBild::FBild()
{
    CalcSW(FLLS);
    CalcPpS();
    FUpDate();
}

QString TSchrittBild::Ueberschrift() const
{
    switch (PlanTyp) {
    case 101:
        return LoadStr(6710);
    case 102:
        return LoadStr(6711);
    case 103:
        return LoadStr(6712);
    default:
        return {};
    }
}

void TSchrittBild::FVorlage()
{
    TEAProgBild::FVorlage();
    // Opens the output for FGruppeSoll, which draws nothing while this is false; FUpDate closes it
    // again after the rows.
    GibAus = true;
}

void TSchrittBild::FLineale()
{
    FDauer(FLLS);
    FDauerUnten(FLLS);
}

void TSchrittBild::FUpDate()
{
    FVorlage();
    if (BerechneZwischenZeiten)
        BerechneZwischenZeiten();
    for (int g = 1; g <= AktiveGruppen(); ++g)
        FGruppeSoll(g);
    GibAus = false;
    schrittEnden();
    // PWahl is 12 when no program is released, which would index past the twelve programs here.
    if (Gesamtdauer() != 0 && Teil && PWahl >= 0 && PWahl < 12) {
        Teil->FSetTeilParms(FStartX, FStartY, FPpS, FLLS, FDick, FZAbst, FRand);
        Teil->FTeilUmlauf(&PD[PWahl], *Canvas, PlanTyp, 0);
    }
}

// The canvas draws solid lines only: the dash-dot pattern is laid out as short segments.
void TSchrittBild::schrittEnden()
{
    if (!Satz)
        return;
    // The lines start at 5 * FDick and run three row pitches further than the number of groups.
    const int y1 = 5 * FDick;
    const int y2 = y1 + (AktiveGruppen() + 3) * FZAbst;
    static constexpr int kMuster[][2] = {{0, 6}, {9, 10}}; // dash, then dot, in a period of 13
    int64_t summe = 0;
    for (const EAS_TYP& schritt : Satz->EA_EDIT) {
        summe += schritt.dauer;
        // A step without duration ends where the one before it did: durations 10, 0 and 25 give
        // lines at 10 and 35 only.
        if (schritt.dauer == 0)
            continue;
        // The axis starts 5 row pitches from the left, the same origin ProgMaus::plotSekunde
        // assumes; changing one alone would make the pointer miss the drawn second.
        const int x = 5 * FZAbst + breite(summe) + XOffset;
        for (int y = y1; y < y2; y += 13) {
            for (const auto& strich : kMuster) {
                // From y 80 the dash runs to 86 and the dot from 89 to 90, then the next period
                // starts at 93. The end is cut at y2, and a piece starting at or beyond y2 is
                // dropped.
                const int von = y + strich[0];
                const int bis = std::min(y + strich[1], y2);
                if (von < bis) {
                    Canvas->moveTo(x, von);
                    Canvas->lineTo(x, bis);
                }
            }
        }
        const QString zeit = QString::number(summe);
        Canvas->textOut(x - Canvas->textWidth(zeit) / 2, y1 - FDick, zeit);
    }
}

void TSchrittBild::FGrpBez()
{
    int y = FStartY;
    Canvas->textOut(FStartX + 2 * FZAbst, y, LoadStr(3329));
    for (int g = 0; g < AktiveGruppen(); ++g) {
        // Moved on before drawing, so the heading keeps the first line: with FStartY 60 and FZAbst
        // 20, group 1 stands at 80.
        y += FZAbst;
        Canvas->textOut(FRand, y, LoadStr(3328) + IntToS2(g + 1));
        Canvas->textOut(FRand + 2 * FZAbst, y, GetGrpBez(g));
    }
}

void TSchrittBild::FLegende()
{
    const int KL = int(67.0f * ScaleFactor);
    FStartX = FRand;
    const int y = FStartY - FZAbst / 4;
    Canvas->textOut(4 * FRand, y, LoadStr(1200));
    const QString* t = TPlanBild::TextLegende();
    QStringList labels{t[0], t[1]};
    // The same condition guards the green bar below; both must agree or bars and labels no longer
    // line up.
    if (PlanTyp != 103)
        labels << t[2];
    labels << QStringLiteral("Signal Aus:");
    for (int k = 0; k < labels.size(); ++k) {
        const QString& s = labels[k];
        // Centres each label in its column: with scale 1 and FZAbst 20, the second column spans
        // 167 to 234 and its middle is 200.
        Canvas->textOut(5 * FZAbst + k * KL + KL / 2 - Canvas->textWidth(s) / 2, y, s);
    }
    FStartY += FZAbst / 2;
    FStartX = 5 * FZAbst;
    FAnfang = true;
    SetSignalfarbe(1);
    // Each bar's end is reckoned from FStartX, so the row relies on every bar leaving FStartX at
    // its own end.
    FRot(FStartX + KL);
    SetSignalfarbe(4);
    FGelb(FStartX + KL);
    if (PlanTyp != 103) {
        SetSignalfarbe(2);
        FGruen(FStartX + KL, -1, nullptr);
    }
    SetSignalfarbe(0);
    FNichts(FStartX + KL);
    LegendeRechts = std::max(FStartX, 5 * FZAbst + int(labels.size()) * KL);
}

void TSchrittBild::FDauer(int Zeit)
{
    // The measuring line is switched off while the scale is drawn and then put back as it was;
    // FDauerUnten does the same.
    const bool mess = ZeigeMesslinie;
    ZeigeMesslinie = false;
    FUmlauf(Zeit);
    ZeigeMesslinie = mess;
    QString c = Ueberschrift() + QStringLiteral(", Programm {1}, Dauer {2} s");
    c = StringTools::substString(c, QStringLiteral("{1}"), GetProgNrBez(PWahl));
    Caption = StringTools::substString(c, QStringLiteral("{2}"), QString::number(Gesamtdauer()));
}

void TSchrittBild::FDauerUnten(int Zeit)
{
    const bool mess = ZeigeMesslinie;
    ZeigeMesslinie = false;
    FUmlaufUnten(Zeit);
    ZeigeMesslinie = mess;
}

// Joins seconds of equal colour into runs and draws each run as one bar. Gruppe counts from 1, and
// Satz needs at least two steps.
void TSchrittBild::FGruppeSoll(int Gruppe)
{
    const int g = Gruppe - 1;
    if (!GibAus || !Satz || g < 0 || g >= 32)
        return;
    ++GemalteZeilen;
    const int t1 = Satz->EA_EDIT[0].dauer;
    const int t2 = t1 + Satz->EA_EDIT[1].dauer;
    const int dauer = Satz->Gesamtdauer;
    FAnfang = true;
    FStartY = BoxOben(g);
    if (dauer != 0) {
        FStartX = xZeit(0);
        int t = 0;
        while (t < dauer) {
            SetSignalfarbe(Satz->FLicht(g, t));
            const int s = t;
            // Advances at least one second, so the outer loop always ends. A run also breaks at
            // the ends of the first two steps, even without a colour change: with steps of 10 and
            // 5 in a total of 60, a constant colour is drawn as 0 to 10, 10 to 15 and 15 to 60.
            do
                ++t;
            while (Satz->FLicht(g, t) == SF && t < dauer && t != t1 && t != t2);
            // Set before the colour methods run, so that these fields describe the bar about to be
            // drawn.
            ZeitDauerFarbe = t - s;
            StartZeitFarbe = s;
            const int x1 = FStartX + breite(t - s);
            switch (SF) {
            case 0:
            case 32:
                FNichts(x1);
                break;
            case 1:
                FRot(x1);
                break;
            case 2:
                FGruen(x1, -1, nullptr);
                break;
            case 4:
            case 8:
                FGelb(x1);
                break;
            default:
                break;
            }
        }
    }
    // Also reached when the duration is 0 and no bar was drawn.
    FFehlerText(g);
}
