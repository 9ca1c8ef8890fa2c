/*
 * Prints the week automatic straight from SCH_ERW. Drucken counts the pages, then moves a position
 * (AbPlanNr, AbZeile) through the five-plan blocks while SCount holds the page number within a
 * copy. Seite chooses by SCount: below Seiten it prints the block at the position, at Seiten the
 * assignment page. SeitenProKopie and SetNextPlan both ask SeiteDa, and they must keep agreeing on
 * which blocks are printed.
 */
#include "timeswitching/SchaltErwDruck.h"

#include "common/AppGlobals.h"
#include "model/DayPlans.h"
#include "model/SignalPrograms.h"
#include "model/TimeSwitching.h"
#include "printing/PrintTools.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"

using namespace DayPlans;

namespace {

// The six blocks of a day-plan page, in print order.
constexpr int kLetzterPlanBlock = 5;
// First row of a plan's last block, not the last row printed: blocks start at 0, 30 and 60, and
// the last one runs to 60 + 29 = 89.
constexpr int kLetzteZeile = 60;
constexpr int kZeilenProSeite = 30;

const QString kDruckEins = QStringLiteral("{1}");
const QString kDruckZwei = QStringLiteral("{2}");

// Takes minutes since midnight and pads both parts: 485 gives 485 / 60 = 8 and 485 % 60 = 5, so
// "08:05".
QString uhrzeit(int minuten)
{
    return QString::number(minuten / 60).rightJustified(2, u'0') + u':'
           + QString::number(minuten % 60).rightJustified(2, u'0');
}

void setBold(IPrinter& P, bool bold)
{
    CanvasFont font = P.canvas().font();
    font.bold = bold;
    P.canvas().setFont(font);
}

} // namespace

void TSchaltErwDruck::SetKopieen(bool collate, int copies)
{
    Collate = collate;
    Kopieen = copies == 0 ? 1 : copies;
}

// Tests just the first row of the block in each of its five plans, so it relies on a plan's points
// filling the slots from 0 without gaps.
bool TSchaltErwDruck::SeiteDa(int abPlanNr, int abZeile)
{
    for (int i = 0; i < 5; ++i) {
        if (SCH_ERW.Prog[abPlanNr + i][abZeile] != 0)
            return true;
    }
    return false;
}

int TSchaltErwDruck::SeitenProKopie()
{
    // Starts at 1 for the assignment page, which prints even when there are no entries. If only
    // plan 1 has points, 35 of them, blocks (0, 0) and (0, 30) count and the result is 3.
    int seiten = 1;
    for (int plan : {0, 5}) {
        for (int zeile = 0; zeile <= kLetzteZeile; zeile += kZeilenProSeite)
            seiten += SeiteDa(plan, zeile) ? 1 : 0;
    }
    return seiten;
}

// Moves at least one block on, then past empty ones, in the order (0, 0), (0, 30), (0, 60), (5,
// 0), (5, 30), (5, 60). The last block ends the loop even when empty, because the position can't
// move beyond it.
void TSchaltErwDruck::SetNextPlan()
{
    do {
        if (AbZeile < kLetzteZeile) {
            AbZeile += kZeilenProSeite;
        } else if (AbPlanNr == 0) {
            AbPlanNr = kLetzterPlanBlock;
            AbZeile = 0;
        }
    } while (!SeiteDa(AbPlanNr, AbZeile) && !(AbPlanNr == kLetzterPlanBlock && AbZeile == kLetzteZeile));
}

void TSchaltErwDruck::Drucken(IPrinter& P)
{
    m_listen = ParameterlistenNamen();
    Seiten = SeitenProKopie();
    SeitenGes = Seiten * Kopieen;
    SCountGes = 0;
    auto anfang = [this] {
        SCount = 0;
        AbPlanNr = 0;
        AbZeile = 0;
        if (!SeiteDa(0, 0))
            SetNextPlan();
    };
    if (Collate) {
        for (int k = 0; k < Kopieen; ++k) {
            anfang();
            // The test itself raises SCount, so inside the body it is the current page, from 1 to
            // Seiten.
            while (SCount++ < Seiten) {
                Seite(P);
                if (SCount < Seiten)
                    SetNextPlan();
            }
        }
        return;
    }
    anfang();
    // Every copy of a page prints before the position moves. The assignment page ignores the
    // position, so the step before it need not find another block.
    while (SCount++ < Seiten) {
        for (int k = 0; k < Kopieen; ++k)
            Seite(P);
        SetNextPlan();
    }
}

void TSchaltErwDruck::Seite(IPrinter& P)
{
    if (SCount < Seiten)
        TagesplanSeite(P);
    else
        ZuordnungDrucken(P);
    seitenEnde(P);
}

void TSchaltErwDruck::seitenEnde(IPrinter& P)
{
    SeitenEnde(P, SCount, Seiten, DirDaten);
    // Counts across all copies, so a new page starts between pages but not after the last: 3 pages
    // in 2 copies give 5 breaks.
    ++SCountGes;
    if (SCountGes < SeitenGes)
        P.newPage();
}

QString TSchaltErwDruck::ZellenText(IPrinter& P, int zeit, int code, int maxBreite, const std::vector<QString>& listen)
{
    const QString anfang = uhrzeit(zeit) + QStringLiteral(" - ");
    switch (code) {
    case kDunkelschaltung: return anfang + LoadStr(6642);
    case kAllrot: return anfang + LoadStr(6641);
    case kDunkel: return anfang + LoadStr(6601);
    case kBlinken: return anfang + LoadStr(6602);
    case kParameterAus: return anfang + LoadStr(6647);
    }
    if (code >= kParameterErste && code <= kParameterLetzte)
        return anfang + LangText(code, listen);
    // Codes no editor makes (a data file may hold them) name no program: their number.
    if (!istProgramm(code))
        return anfang + QString::number(code);
    // Only codes accepted by istProgramm get here, which the index code - 1 into PROGBEZ depends
    // on.
    const QString nummer = QString::number(code);
    QString name = GetString32(PROGBEZ[code - 1]).trimmed();
    if (name.isEmpty())
        return anfang + StringTools::substResourceString(6638, kDruckEins, nummer);
    const int w = maxBreite - P.canvas().textWidth(anfang);
    QString text = StringTools::substResourceString(6639, kDruckEins, nummer, kDruckZwei, name);
    // Takes one character at a time off the name until the text fits beside the time. An empty
    // name ends the loop even if the text is still too wide.
    while (P.canvas().textWidth(text) > w && !name.isEmpty()) {
        name.chop(1);
        text = StringTools::substResourceString(6640, kDruckEins, nummer, kDruckZwei, name);
    }
    return anfang + text;
}

void TSchaltErwDruck::TagesplanSeite(IPrinter& P)
{
    MaskeDrucken(P, Rechteck1, LoadStr(6635), PRand, PStartX, PStartY);
    const int W = P.pageWidth();
    const int H = P.pageHeight();
    ICanvas& c = P.canvas();
    setBold(P, false);
    c.textOut(frac(W, 0.09), frac(H, 0.09), LoadStr(6636));
    setBold(P, true);
    for (int i = 0; i < 5; ++i)
        c.textOut(frac(W, 0.12 + 0.16 * i), frac(H, 0.09),
                  StringTools::substResourceString(6637, kDruckEins, QString::number(AbPlanNr + i + 1)));
    setBold(P, false);
    for (int i = 0; i < 5; ++i)
        c.textOut(frac(W, 0.12 + 0.16 * i), frac(H, 0.106), GetStringNKlammer(SCH_ERW.PlanBez[AbPlanNr + i], 20));
    const int maxBreite = frac(W, 0.15);
    for (int k = 0; k < kZeilenProSeite; ++k) {
        const int y = frac(H, 0.134 + 0.017 * k);
        const int slot = AbZeile + k;
        c.textOut(frac(W, 0.09), y, IntToS2_0(slot + 1));
        for (int i = 0; i < 5; ++i) {
            const int code = SCH_ERW.Prog[AbPlanNr + i][slot];
            // Code 0 marks a free slot; the start time could not tell, since 0 is also midnight.
            if (code > 0)
                c.textOut(frac(W, 0.12 + 0.16 * i), y,
                          ZellenText(P, SCH_ERW.Startzeit[AbPlanNr + i][slot], code, maxBreite, m_listen));
        }
    }
}

void TSchaltErwDruck::ZuordnungDrucken(IPrinter& P)
{
    MaskeDrucken(P, Rechteck1, LoadStr(6630), PRand, PStartX, PStartY);
    const int W = P.pageWidth();
    const int H = P.pageHeight();
    ICanvas& c = P.canvas();
    setBold(P, true);
    c.textOut(frac(W, 0.09), frac(H, 0.09), LoadStr(6631));
    c.textOut(frac(W, 0.3), frac(H, 0.09), LoadStr(6632));
    c.textOut(frac(W, 0.66), frac(H, 0.09), LoadStr(6633));
    c.textOut(frac(W, 0.09), frac(H, 0.26), LoadStr(6634));
    setBold(P, false);
    auto zeile = [&](double fy, double fxText, const QString& text, double fxPlan, int plan) {
        const int y = frac(H, fy);
        c.textOut(frac(W, fxText), y, text);
        c.textOut(frac(W, fxPlan), y, GetPlanNrBez(plan));
    };
    for (int i = 0; i < 7; ++i)
        zeile(0.12 + 0.017 * i, 0.09, GetTag(i + 1), 0.14, SCH_ERW.WoPlan[i]);
    for (int j = 0; j < kSonderDaten; ++j)
        zeile(0.294 + 0.017 * j, 0.09, GetSonderDatum(j), 0.14, SCH_ERW.SonderPlan[j][3]);
    for (int k = 0; k < kFeiertagZeilen; ++k) {
        zeile(0.12 + 0.017 * k, 0.3, GetFeierTagFest(k + 1), 0.49, SCH_ERW.FeierPlanFest[k]);
        zeile(0.12 + 0.017 * k, 0.66, GetFeierTagBew(k + 1), 0.77, SCH_ERW.FeierPlanBew[k]);
    }
}
