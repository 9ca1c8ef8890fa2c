/*
 * Prints signal timing plans, and the group data and switching points belonging to them, page by
 * page on an IPrinter. WasDa or WasDaIndMax first notes in PList which programs have interval
 * data; Drucken and DruckenIndMax then walk that list, cut the cycle into time windows and the
 * groups into blocks, and print one page per combination. A page is built from the legend, the
 * upper scale, the group column, the rows and the lower scale. These steps share PRand, PStartX,
 * PStartY and the row measures, and several go on from where the step before left PStartY, so
 * their order matters. The coloured boxes come from Boxen, whose current and previous state also
 * steer the time labels.
 */
#include "timeplans/PlanDruck.h"
#include "common/EinerVon.h"

#include "checks/PlanPointChecks.h"
#include "checks/ProgramDataChecks.h"
#include "common/AppGlobals.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/GroupKinds.h"
#include "model/GroupMasterData.h"
#include "model/IntergreenCalcRecords.h"
#include "model/TimeSwitching.h"
#include "plan/Licht.h"
#include "plan/MaxPlan.h"
#include "plan/PlanIntervals.h"
#include "plan/PlanValidation.h"
#include "printing/PrintTools.h"
#include "text/SpeedText.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const QColor kDruckSchwarz(0, 0, 0);
const QColor kDruckBlau(0, 0, 255);
const QColor kDruckLila(128, 0, 128);
const QColor kDruckRot(255, 0, 0);

// The groups-per-page choice; a value the dialog cannot give counts as its default.
int anzGrpSeite()
{
    // The result is sure to lie in 1 to 3, which SetPFormat2 relies on when it uses it as an array
    // index.
    return AnzGrpSeite >= 1 && AnzGrpSeite <= 3 ? AnzGrpSeite : 3;
}

QString zahlText(int v)
{
    return QString::number(v);
}

// The interval data of a program: green, permanent amber and amber flashing of all groups.
bool intervallDaten(const PD_TYP& P)
{
    // The size covers twelve arrays of 32 int32_t, 1536 bytes from gruenvon1 on. This holds only
    // while the von/bis arrays of the three interval kinds follow one another in PD_TYP, so a
    // field put between them would change what counts as data.
    return TestDatenDa(P.gruenvon1, int(sizeof(int32_t) * 32 * 12));
}

void fett(IPrinter& DP, bool an)
{
    DP.canvas().setBold(an);
}

// Takes minutes since midnight: 435 gives 435 / 60 = 7 and 435 % 60 = 15, so "07:15".
QString uhrzeit(int v)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", v / 60, v % 60);
    return QString::fromLatin1(buffer);
}

} // namespace

TPlanDruck::TPlanDruck()
{
    // Set once for the object's life: every box is then drawn by the paper rules, which need
    // PAnfang and PEnde to be right for each box.
    Boxen.Papier = true;
}

void TPlanDruck::linie(IPrinter& DP, int x1, int y1, int x2, int y2)
{
    DP.canvas().moveTo(x1, y1);
    DP.canvas().lineTo(x2, y2);
}

// The text ends at x. Its width is measured with the font set at that moment, so font changes must
// come before the call; the same goes for textMitte.
void TPlanDruck::textRechts(IPrinter& DP, int x, int y, const QString& s)
{
    DP.canvas().textOut(x - DP.canvas().textWidth(s), y, s);
}

void TPlanDruck::textMitte(IPrinter& DP, int x, int y, const QString& s)
{
    DP.canvas().textOut(x - DP.canvas().textWidth(s) / 2, y, s);
}

void TPlanDruck::beginnSeite(IPrinter& DP)
{
    // newPage goes between pages, not before the first one. Each print run therefore sets m_erste
    // to true before its first page; without that, a second run on the same object would begin
    // with a page change.
    if (!m_erste)
        DP.newPage();
    m_erste = false;
}

// ---- What is there ----

int TPlanDruck::WasDa(PrintChoice P)
{
    // The result is 100 when there is nothing to print, otherwise the number of programs left out
    // for want of data. A single program gives just 0 or 100 and changes its own PList entry
    // alone, leaving FPKD as it was.
    if (P.isOneProgram()) {
        const int p = P.programNumber();
        PList[p - 1] = intervallDaten(PD[p - 1]);
        return PList[p - 1] ? 0 : 100;
    }
    // For all programs the list is built afresh. If programs 1, 2 and 3 exist and 2 has no
    // intervals, PList is true for 1 and 3, FPKD becomes 1 and 1 is returned.
    std::fill(std::begin(PList), std::end(PList), false);
    FPKD = 0;
    bool eines = false;
    for (int i = 0; i < 12; ++i) {
        if (!AD.ProgDa[i])
            continue;
        PList[i] = intervallDaten(PD[i]);
        eines = eines || PList[i];
        if (!PList[i])
            ++FPKD;
    }
    return eines ? FPKD : 100;
}

int TPlanDruck::WasDaIndMax()
{
    // Works like WasDa but on the programs picked in PListIndMax, so the choice must be set
    // before. It overwrites the PList that WasDa filled, and a picked program without intervals
    // counts in FPKD.
    FPKD = 0;
    bool eines = false;
    for (int i = 0; i < 12; ++i) {
        PList[i] = PListIndMax[i] && intervallDaten(PD[i]);
        eines = eines || PList[i];
        if (PListIndMax[i] && !PList[i])
            ++FPKD;
    }
    return eines ? FPKD : 100;
}

void TPlanDruck::SetProgKopieen(bool C, int Z)
{
    Collate = C;
    // Zero copies count as one, so that the copy loops run at least once.
    Kopieen = Z == 0 ? 1 : Z;
}

void TPlanDruck::SetPListIndMax(int i, bool Wert)
{
    // An index outside the twelve programs is ignored rather than written past the array.
    if (i >= 0 && i < 12)
        PListIndMax[i] = Wert;
}

void TPlanDruck::SetDListIndMax(int i, bool Wert)
{
    if (i >= 0 && i < 32)
        DListIndMax[i] = Wert;
}

void TPlanDruck::SetIndMax(const TIndMaxWahl& Wahl)
{
    // The copies run over the length of the source arrays, so those of TIndMaxWahl must not be
    // longer than the twelve programs and 32 groups of the targets.
    std::copy(std::begin(Wahl.Programme), std::end(Wahl.Programme), std::begin(PListIndMax));
    std::copy(std::begin(Wahl.Gruppen), std::end(Wahl.Gruppen), std::begin(DListIndMax));
    SeitenUeberIndMax = Wahl.Ueberschrift;
}

// ---- Page format ----

void TPlanDruck::SetSeitenZeit(const PD_TYP& P)
{
    // PLLS is the number of seconds one page shows: the whole cycle when it is fitted to the page,
    // otherwise a fixed 100. Page count, scale and pixels per second all derive from it, so it is
    // set first.
    PLLS = SeiteAnpassen ? UmlaufzeitBegrenzt(P) : 100;
}

void TPlanDruck::GetSeiten(const PD_TYP& P)
{
    const int c = UmlaufzeitBegrenzt(P);
    // Rounds up: a cycle of 250 s at 100 s a page gives 249 / 100 + 1 = 3 pages, one of exactly
    // 100 s gives 1. Without a cycle the count is 0 and the program prints no page.
    AnzSeiten = c > 0 && PLLS > 0 ? (c - 1) / PLLS + 1 : 0;
}

void TPlanDruck::SetSeitenProProg()
{
    // Splits the groups into blocks of 32, 24 or 12. With 30 groups the first choice needs one
    // page per time window, the second two, and the third three, the last of them holding groups
    // 25 to 30.
    const int n = aktiveGruppen();
    switch (anzGrpSeite()) {
    case 1:
        GrpProSeite = 32;
        SeitenProProg = 1;
        break;
    case 2:
        GrpProSeite = 24;
        SeitenProProg = n > 24 ? 2 : 1;
        break;
    default:
        GrpProSeite = 12;
        SeitenProProg = n <= 12 ? 1 : n <= 24 ? 2 : 3;
        break;
    }
}

void TPlanDruck::SetPFormat(IPrinter& DP)
{
    // Sets the small font and the measures of legend and scales. PLLS must be known by now.
    const int W = DP.pageWidth(), H = DP.pageHeight();
    CanvasFont font = DP.canvas().font();
    font.bold = false;
    font.size = 6;
    DP.canvas().setFont(font);
    // Pixels per second are cut to a whole number, and the axis length is then built from them, so
    // every second falls on a whole pixel. With W = 4800 and 90 s, 2544 / 90 gives 28 and PLSP
    // becomes 2520, slightly less than the 53 % available.
    PPpS = PLLS > 0 ? int(W * 0.53 / PLLS) : 1;
    PLSP = PPpS * PLLS;
    PDick = int(H * 0.008);
    PZAbst = 2 * PDick;
}

void TPlanDruck::SetPFormat2(IPrinter& DP)
{
    // Changes the height and pitch of the rows alone; PPpS and PLSP keep the values of SetPFormat,
    // so the boxes still match the scales. At H = 3300 the bars are 26, 33 or 66 pixels high for
    // 32, 24 or 12 groups a page, with twice that as pitch.
    const int H = DP.pageHeight();
    const double anteil[] = {0.008, 0.01, 0.02};
    PDick = int(H * anteil[anzGrpSeite() - 1]);
    PZAbst = 2 * PDick;
}

// ---- Driver ----

void TPlanDruck::Drucken(IPrinter& DP, PrintChoice Prog)
{
    // WasDa must have run for the same choice before, since PList and FPKD are taken from it.
    m_erste = true;
    Boxen.Farbe = DruckInFarbe != 0;
    const int p = Prog.programNumber();
    const bool einzeln = Prog.isOneProgram();
    int start = 1;
    int n = 1;
    if (einzeln) {
        start = p;
    } else {
        // Programs without data are skipped in the loop without being counted in c, so they are
        // taken off the number to print here as well.
        n = GetProgFrei() - FPKD;
    }
    MaxPlanInd = false;
    int c = 0;
    for (int prog = start; prog <= 12 && c < n; ++prog) {
        if (!PList[prog - 1] || (einzeln && prog != p))
            continue;
        ProgNr = prog;
        const PD_TYP& P = PD[prog - 1];
        if (Prog.withMinimumPlan()) {
            // druckeMaxPlan leaves MaxPlan true for the program before, so it has to be cleared
            // before each minimum plan. Otherwise the rows would be labelled and marked as a
            // maximum plan.
            MaxPlan = false;
            SetSeitenZeit(P);
            GetSeiten(P);
            // The label step is worked out for the seconds of one page, not for the cycle, hence
            // after SetSeitenZeit.
            Boxen.CalcSW(PLLS);
            SetSeitenProProg();
            Drucken1Programm(DP, P);
        }
        if (Prog.withMaximumPlan())
            druckeMaxPlan(DP, nullptr);
        ++c;
    }
    // Left false, so that a later use of the object does not start in maximum plan mode.
    MaxPlan = false;
}

void TPlanDruck::druckeMaxPlan(IPrinter& DP, const bool* groups)
{
    // PSave keeps the program as stored and Max receives the extended one. MaxPlan becomes true
    // only when both are filled, because the rows then compare the two to show how far each green
    // was extended.
    MaxPlan = false;
    PSave = PD[ProgNr - 1];
    CreateDehnList(PSave, Max, groups);
    MaxPlan = true;
    const PD_TYP& M = Max.PEDITMAX;
    // The page split is worked out from the extended program, whose cycle may be longer than the
    // stored one and so may need more pages.
    SetSeitenZeit(M);
    GetSeiten(M);
    Boxen.CalcSW(PLLS);
    SetSeitenProProg();
    Drucken1Programm(DP, M);
}

void TPlanDruck::DruckenIndMax(IPrinter& DP)
{
    // WasDaIndMax must have filled PList before. Each listed program is extended for the groups in
    // DListIndMax only, and MaxPlanInd selects the title with the optional heading.
    m_erste = true;
    Boxen.Farbe = DruckInFarbe != 0;
    MaxPlanInd = true;
    for (int prog = 1; prog <= 12; ++prog) {
        if (!PList[prog - 1])
            continue;
        ProgNr = prog;
        druckeMaxPlan(DP, DListIndMax);
    }
    MaxPlan = false;
    MaxPlanInd = false;
}

void TPlanDruck::Drucken1Programm(IPrinter& DP, const PD_TYP& P)
{
    CntAnzSeiten = 0;
    const int n = aktiveGruppen();
    // Pages of one copy: time windows times group blocks. Copies are not included, so each copy
    // carries the same page numbers.
    const int seiten = AnzSeiten * SeitenProProg;
    // Turns window s and block k, both counted from 1, into what the page shows. With PLLS = 100,
    // 12 groups a page and 30 groups, s = 2 and k = 3 give a start at second 100 and groups 25 to
    // 30.
    const auto seite = [&](int s, int k, int nummer) {
        PStartzeit = (s - 1) * PLLS;
        const int von = (k - 1) * GrpProSeite + 1;
        const int bis = std::min(k * GrpProSeite, n);
        Drucken1Seite(DP, P, nummer, seiten, von, bis);
    };
    // Collated copies come as whole sets, 1 2 3 1 2 3. The loop further down repeats each page
    // instead, 1 1 2 2 3 3, with the number raised once per page and not per copy.
    if (Collate) {
        for (int kopie = 0; kopie < Kopieen; ++kopie) {
            int nummer = 0;
            for (int s = 1; s <= AnzSeiten; ++s)
                for (int k = 1; k <= SeitenProProg; ++k)
                    seite(s, k, ++nummer);
        }
        return;
    }
    int nummer = 0;
    for (int s = 1; s <= AnzSeiten; ++s) {
        for (int k = 1; k <= SeitenProProg; ++k) {
            ++nummer;
            for (int kopie = 0; kopie < Kopieen; ++kopie)
                seite(s, k, nummer);
        }
    }
}

// Draws one page from top to bottom. The order is fixed by shared state: legend and upper scale
// need the measures of SetPFormat, group column and rows those of SetPFormat2, and the lower scale
// takes its height from where the last row left PStartY.
void TPlanDruck::Drucken1Seite(IPrinter& DP, const PD_TYP& P, int SeiteX, int VonSeiten, int GruppeVon,
                               int GruppeBis)
{
    beginnSeite(DP);
    const int H = DP.pageHeight();
    const QString T2 = StringTools::substResourceString(4410, QStringLiteral("{1}"), zahlText(ProgNr),
                                                        QStringLiteral("{2}"), GetProgBez(ProgNr - 1));
    QString titel;
    if (MaxPlanInd) {
        titel = StringTools::substString(QStringLiteral("Max. Signalzeitenplan{1}"), QStringLiteral("{1}"), T2);
        if (!SeitenUeberIndMax.isEmpty())
            titel += QStringLiteral(" - ") + SeitenUeberIndMax;
    } else {
        titel = StringTools::substString(MaxPlan ? QStringLiteral("Max. Signalzeitenplan{1}")
                                                 : QStringLiteral("Signalzeitenplan{1}"),
                                         QStringLiteral("{1}"), T2);
    }
    PStartX = 0;
    MaskeDrucken(DP, Rechteck1, titel, PRand, PStartX, PStartY);
    SetPFormat(DP);
    PLegende(DP, P);
    PUmlauf(DP, PLLS);
    SetPFormat2(DP);
    PGrpBezVB(DP, P, GruppeVon, GruppeBis);
    // Must be the same height as the first line of PGrpBezVB, which starts from 0.109 H + PDick
    // too; otherwise names and bars would drift apart. From here each PGruppeSoll moves PStartY on
    // by one row.
    PStartY = int(H * 0.109 + PDick);
    for (int g = GruppeVon; g <= GruppeBis; ++g)
        PGruppeSoll(DP, P, g);
    // Brings back the small font and PDick of the scales. PStartY is not touched, so the lower
    // scale lands directly under the last row however many groups the page has.
    SetPFormat(DP);
    PUmlaufUnten(DP, PLLS);
    PhasenPlanSeiten = SeiteX;
    SeitenEnde(DP, SeiteX, VonSeiten, DirDaten);
    ++CntAnzSeiten;
}

// ---- Legend and parameters ----

int TPlanDruck::GetDehnzeiten(const PD_TYP& P, int G)
{
    // The maximum plan's own sum, so that the paper's "Umlaufz.(Max)", the editor's caption and
    // the printed maximum plan give one figure: a point that may extend beyond its extension
    // time does not stretch the cycle there, and a point at the cycle end counts at second 0.
    bool gruppen[32] = {};
    const int n = std::clamp(G, 0, 32);
    std::fill(gruppen, gruppen + n, true);
    // A separate plan is used, not the member Max. While a maximum plan is printed, P is
    // Max.PEDITMAX itself and the rows still need Max afterwards, so working in it here would
    // overwrite the program being printed.
    auto plan = std::make_unique<TMaxPlan>();
    CreateDehnList(P, *plan, gruppen);
    return plan->SummDehn;
}

void TPlanDruck::PLegende(IPrinter& DP, const PD_TYP& P)
{
    // Fills the left part of the page: a column of program values and, beside it, the legend of
    // signal states. Positions across are fractions of the page width counted from PRand; PStartY
    // goes down one pitch per row for both columns.
    ICanvas& cv = DP.canvas();
    Boxen.Canvas = &cv;
    const int W = DP.pageWidth(), H = DP.pageHeight();
    PRand = int(0.08 * W);
    PStartX = PRand;
    PStartY = int(0.09 * H);
    const auto x = [&](double f) { return int(PRand + f * W); };
    // With striche set, a zero is shown as dashes because it means the value is not used; without
    // it the zero is printed as a time.
    const auto wert = [](int v, bool striche) {
        return striche && v == 0 ? QStringLiteral(":     ----") : QStringLiteral(": ") + IntToS3(v) + QStringLiteral(" s");
    };
    const auto parameter = [&](const QString& label, const QString& value) {
        cv.textOut(PRand, PStartY, label);
        if (!value.isEmpty())
            cv.textOut(x(0.053), PStartY, value);
    };
    const auto weiter = [&] { PStartY += PZAbst; };
    const int DSumm = GetDehnzeiten(P, aktiveGruppen());

    fett(DP, true);
    parameter(QStringLiteral("Programm"), QStringLiteral(": ") + IntToS3(ProgNr));
    cv.textOut(x(0.09), PStartY, QStringLiteral("Legende:"));
    fett(DP, false);

    const auto label = [&](const char* text, double f) { cv.textOut(x(f), PStartY, QString::fromUtf8(text)); };
    // Prepares a single legend box and returns its right edge. As an argument it is evaluated
    // before the box method runs, so start, colour and edges are set in time. PAnfang and PEnde
    // are both true because the box stands alone and needs its left and right edge.
    const auto box = [&](int code) {
        PStartX = x(0.085);
        Boxen.SetSignalfarbe(code);
        PAnfang = PEnde = true;
        return int(PStartX + 0.044 * W);
    };
    // Without colour printing the marks keep the pen the canvas already has.
    const QColor punktStift = DruckInFarbe ? kDruckBlau : cv.penColour();
    const int X = PRand, D = PDick;

    // Row by row: the parameter column, then the legend column of the same row.
    for (int row = 1; row <= 27; ++row) {
        // Rows advance before they are drawn, so row 1 stands one pitch below the heading. A
        // legend caption is on an odd row and its box on the even row after it; a new state
        // therefore takes two rows.
        weiter();
        switch (row) {
        case 1: label("Rot", 0.1); break;
        case 2:
            // With extension time in the plan the cycle is shown as minimum and, on the next row,
            // as maximum; without any there is a single cycle value.
            parameter(DSumm > 0 ? QStringLiteral("Umlaufz.(Min)") : QStringLiteral("Umlaufzeit"), wert(P.umlaufzeit, false));
            Boxen.FRot(box(1));
            break;
        case 3:
            if (DSumm > 0)
                parameter(QStringLiteral("Umlaufz.(Max)"), wert(P.umlaufzeit + DSumm, false));
            label("Gelb", 0.098);
            break;
        case 4: parameter(QStringLiteral("EZP"), wert(P.ezp, false)); Boxen.FGelb(box(4)); break;
        case 5: parameter(QStringLiteral("AZP"), wert(P.azp, false)); label("Grün", 0.098); break;
        // The -1 and the null program stand for no group and no time, as a legend box belongs to
        // no row.
        case 6: parameter(QStringLiteral("GSP"), wert(P.gsp[0], false)); Boxen.FGruen(box(2), -1, -1, nullptr); break;
        case 7: parameter(QStringLiteral("Syneingang 1"), wert(P.anforderzeit1, true)); label("Dunkel", 0.096); break;
        case 8: parameter(QStringLiteral("Weiterzeit 1"), wert(P.weiterzeit1, false)); Boxen.FDunkel(box(32)); break;
        case 9: parameter(QStringLiteral("Syn. Verz. 1"), wert(P.syncv1, false)); label("Rot/Gelb", 0.092); break;
        case 10: parameter(QStringLiteral("Synausgang 1"), wert(P.syncp1, true)); Boxen.FRotGelb(box(5)); break;
        case 11: parameter(QStringLiteral("Syneingang 2"), wert(P.anforderzeit2, true)); label("Blinken", 0.096); break;
        case 12: parameter(QStringLiteral("Weiterzeit 2"), wert(P.weiterzeit2, false)); Boxen.FBlinken(box(16), false); break;
        case 13: parameter(QStringLiteral("Syn. Verz. 2"), wert(P.syncv2, false)); label("Rot+Blinken", 0.088); break;
        case 14: parameter(QStringLiteral("Synausgang 2"), wert(P.syncp2, true)); Boxen.FRotBlinken(box(17)); break;
        case 15: parameter(QStringLiteral("GSP 2"), wert(P.gsp[1], true)); label("Grün+Blinken", 0.086); break;
        case 16: parameter(QStringLiteral("GSP 3"), wert(P.gsp[2], true)); Boxen.FGruenBlinken(box(18), -1, false); break;
        case 17: parameter(QStringLiteral("GSP 4"), wert(P.gsp[3], true)); label("Rot+Gelb", 0.09); break;
        case 18: parameter(QStringLiteral("GSP 5"), wert(P.gsp[4], true)); Boxen.FRotGelbDauer(box(9)); break;
        case 19: parameter(QStringLiteral("GSP 6"), wert(P.gsp[5], true)); label("Grün+Gelb", 0.089); break;
        case 20: parameter(QStringLiteral("GSP2-6 nur"), {}); Boxen.FGruenGelbDauer(box(10), -1); break;
        case 21:
            parameter(QStringLiteral("PW. Anf."), QStringLiteral(":      ") + (P.NAnf ? QStringLiteral("Ja") : QStringLiteral("Nein")));
            label("Grünblinken", 0.089);
            break;
        case 22:
            // Extension and waiting points are explained only for the minimum plan, since
            // PGruppeSoll draws none of them when MaxPlan is set. The maximum plan uses the same
            // rows for its wave symbol instead.
            if (!MaxPlan) {
                const int Y = PStartY;
                cv.setPenColour(punktStift);
                // Two strokes meeting at the bottom, an open arrow pointing down. With D = 24 they
                // run from 6 pixels below Y at X and X + 12 to the tip at X + 6, 24 pixels below
                // Y.
                linie(DP, X, Y + D / 4, X + D / 4, Y + D);
                linie(DP, X + D / 2, Y + D / 4, X + D / 4, Y + D);
                cv.setPenColour(kDruckSchwarz);
                cv.textOut(x(0.008), Y, QStringLiteral("= Dehnpunkt"));
            }
            Boxen.FGruenBlinken(box(2), -1, true);
            break;
        case 23:
            if (!MaxPlan) {
                const int Y = PStartY;
                cv.setPenColour(punktStift);
                // The same arrow closed at the top to a triangle, which is how PDehnPfeilVerl
                // draws the point in the rows.
                cv.moveTo(X, Y + D / 4);
                cv.lineTo(X + D / 4, Y + D);
                cv.lineTo(X + D / 2, Y + D / 4);
                cv.lineTo(X, Y + D / 4);
                cv.setPenColour(kDruckSchwarz);
                cv.textOut(x(0.008), Y, QStringLiteral("= Dehnpunkt Verl."));
            }
            label("Wechselblinker", 0.086);
            break;
        case 24:
            if (MaxPlan) {
                cv.textOut(PRand, PStartY, QStringLiteral("Dehnung Grünzeit"));
            } else {
                const int Y = PStartY;
                cv.setPenColour(kDruckLila);
                // An arrow pointing up, as the rows draw it beneath the bar of the group that has
                // the waiting point.
                linie(DP, X, Y + D, X + D / 4, Y + D / 4);
                linie(DP, X + D / 2, Y + D, X + D / 4, Y + D / 4);
                cv.setPenColour(kDruckSchwarz);
                cv.textOut(x(0.008), Y, QStringLiteral("= Wartepunkt"));
            }
            Boxen.FBlinken(box(16), true);
            cv.setPenColour(kDruckSchwarz);
            break;
        case 25:
            if (MaxPlan) {
                const int Ym = PStartY + D / 2;
                cv.setPenColour(kDruckSchwarz);
                cv.moveTo(X, Ym);
                // One period of a sine in 100 short strokes, 0.045 of the page width long and half
                // a bar high to each side. The divisor is negative because y grows downwards, so
                // the wave starts upwards as in PSinus.
                for (int i = 0; i < 100; ++i)
                    cv.lineTo(int(X + (i * W) * 0.00045), int(Ym + std::sin(i * 6.28 / 100) * D / -2.0));
            }
            label("Pilotton", 0.094);
            break;
        case 26:
            cv.textOut(PRand, PStartY, QStringLiteral("B"));
            cv.textOut(x(0.008), PStartY, QStringLiteral("= Störungsblinken"));
            PStartX = x(0.085);
            Boxen.SetSignalfarbe(0);
            Boxen.FPilotton(int(PStartX + 0.044 * W));
            break;
        case 27:
            cv.textOut(PRand, PStartY, QStringLiteral("W"));
            cv.textOut(x(0.008), PStartY, QStringLiteral("= Wartesignal"));
            break;
        default:
            break;
        }
    }

    PStartY = int(PZAbst * 1.5 + PStartY);
    CanvasFont font = cv.font();
    font.bold = font.underline = true;
    // Underlining cannot be switched with fett, so the whole font is set and then set back the
    // same way before the lines below.
    cv.setFont(font);
    cv.textOut(PRand, PStartY, QStringLiteral("Gruppe auf Anforderung"));
    font.bold = font.underline = false;
    cv.setFont(font);
    for (const char* zeile : {"A, A2 = Abfrage Anforderung", "Z, Z2 = Abfrage Ziel", "BDoA = Bl./Dauergelb o. Anf."}) {
        weiter();
        cv.textOut(PRand, PStartY, QString::fromUtf8(zeile));
    }
    PStartY = int(PZAbst * 1.5 + PStartY);
    fett(DP, true);
    cv.textOut(PRand, PStartY, QStringLiteral("Zwangsumlauf:"));
    fett(DP, false);
    weiter();
    // The forced cycle is the data set's own, also while a working copy is printed.
    const PD_TYP& gespeichert = PD[std::clamp(ProgNr, 1, 12) - 1];
    cv.textOut(PRand, PStartY,
               gespeichert.zwangallrot ? StringTools::substResourceString(4405, QStringLiteral("{1}"), IntToS3(gespeichert.zwangmin))
                                       : QStringLiteral("Aus"));
    // Forgets the state of the last legend box, so that it does not count as the colour before
    // whatever is drawn next.
    Boxen.SF = 0;
}

// ---- Time scales ----

void TPlanDruck::zeitSkala(IPrinter& DP, int Umlaufzeit, int labelY, int tickVon, int tickBis)
{
    ICanvas& cv = DP.canvas();
    // Keeps the divisions below from dividing by zero when there is no cycle.
    const int U = Umlaufzeit > 0 ? Umlaufzeit : 1;
    int v = 0;
    // Draws a label and a tick at every step, the last one held to U. For 95 s in steps of 10 the
    // eleven values run 0, 10 to 90, then 95. PStartzeit is added to the label alone, so a second
    // page starts at 100 while its positions start again at the left edge.
    for (int i = 0; i < Boxen.Werte; ++i) {
        const QString label = zahlText(v + PStartzeit);
        const int x = PRand + PLSP * v / U;
        // When the step does not divide the axis evenly, the last two values stand closer than the
        // others. The last but one then loses its label if its text and a space do not fit the
        // gap, as 90 may before 95; its tick stays.
        const bool weglassen = i == Boxen.Werte - 2 && Boxen.GehtNichtAuf
                               && PLSP - PLSP * v / U < cv.textWidth(label + u' ');
        if (!weglassen)
            textMitte(DP, x, labelY, label);
        linie(DP, x, tickVon, x, tickBis);
        v = std::min(v + Boxen.Schritt, U);
    }
}

void TPlanDruck::PUmlauf(IPrinter& DP, int Umlaufzeit)
{
    const int W = DP.pageWidth(), H = DP.pageHeight();
    const int U = Umlaufzeit > 0 ? Umlaufzeit : 1;
    // The plan starts at 33 % of the width, here, in PUmlaufUnten and in PGruppeSoll alike. These
    // must stay equal or the boxes no longer stand under their seconds.
    PRand = PStartX = int(W * 0.33);
    PStartY = int(H * 0.09);
    zeitSkala(DP, Umlaufzeit, PStartY, int(PStartY + 0.008 * H), int(PStartY + PDick + 0.008 * H));
    PStartY = int(PStartY + 0.008 * H + PDick / 2);
    // Ten small ticks per labelled step, but never closer than one second: a step of 10 gives a
    // tick each second, one of 20 every second one. The minimum of 1 also keeps the loop moving.
    const int schritt = std::max(Boxen.Schritt / 10, 1);
    int n = 0;
    for (int v = schritt; PLSP * v / U < PLSP; v += schritt) {
        const int x = PRand + PLSP * v / U;
        ++n;
        // The ticks hang down to the baseline at PStartY + PDick / 2; each fifth starts higher and
        // is twice as long.
        linie(DP, x, n % 5 == 0 ? PStartY : PStartY + PDick / 4, x, PStartY + PDick / 2);
    }
    PStartY += PDick / 2;
    linie(DP, PRand, PStartY, PRand + PLSP, PStartY);
}

void TPlanDruck::PUmlaufUnten(IPrinter& DP, int Umlaufzeit)
{
    const int W = DP.pageWidth(), H = DP.pageHeight();
    const int U = Umlaufzeit > 0 ? Umlaufzeit : 1;
    PRand = PStartX = int(W * 0.33);
    // Goes on from PStartY below the last row, so it must follow the rows directly.
    PStartY += PDick;
    // PDick is about 0.008 H here, so the two nearly cancel and the baseline lies about at the new
    // PStartY. From it the ticks run downwards, the mirror image of the upper scale.
    const int y0 = int(PStartY - 0.008 * H + PDick);
    linie(DP, PRand, y0, PRand + PLSP, y0);
    zeitSkala(DP, Umlaufzeit, PStartY + 3 * PDick / 4, y0, int(PStartY - 0.008 * H + 2 * PDick + 1));
    const int schritt = std::max(Boxen.Schritt / 10, 1);
    int n = 0;
    for (int v = schritt; PLSP * v / U < PLSP; v += schritt) {
        const int x = PRand + PLSP * v / U;
        ++n;
        const int bis = n % 5 == 0 ? int(PStartY - 0.008 * H + PDick + PDick / 2 + 1)
                                   : int(PStartY - 0.008 * H + PDick + PDick / 4 + 1);
        linie(DP, x, y0, x, bis);
    }
}

// ---- Group column ----

void TPlanDruck::PGrpBezVB(IPrinter& DP, const PD_TYP& P, int GruppeVon, int GruppeBis)
{
    ICanvas& cv = DP.canvas();
    const int W = DP.pageWidth(), H = DP.pageHeight();
    // Prints names and marks to the left of the plan and the green times to its right. Some
    // positions below are fractions of W from the page edge, others from PRand: the times at 0.867
    // W match their heading at 0.075 + 0.792.
    PRand = int(0.075 * W);
    PStartX = PRand;
    PStartY = int(0.09 * H);
    fett(DP, true);
    cv.textOut(int(PRand + 0.145 * W), PStartY, QStringLiteral("Gruppe/Bezeichnung"));
    cv.textOut(int(PRand + 0.22 * W), PStartY, QStringLiteral("BDoA"));
    cv.textOut(int(PRand + 0.792 * W), PStartY, QStringLiteral("Von/Bis"));
    cv.textOut(int(PRand + 0.823 * W), PStartY, QStringLiteral("Von/Bis"));
    fett(DP, false);
    const int TH = cv.textHeight(QStringLiteral("123"));
    // Centres the text in the height of the bar, for which PDick must already be that of
    // SetPFormat2.
    PStartY = int(0.109 * H + PDick + (PDick - TH) / 2);
    for (int i = GruppeVon - 1; i <= GruppeBis - 1; ++i) {
        PStartX = int(PRand + 0.145 * W);
        cv.textOut(PStartX, PStartY, IntToS3(i + 1));
        if (i >= 0 && i < aktiveGruppen()) {
            PStartX = int(PStartX + 0.026 * W);
            cv.textOut(PStartX, PStartY, GetGrpBez(i));
            if (P.BlOhneAnf[i])
                cv.textOut(int(0.303 * W), PStartY, QStringLiteral("*"));
            if (SigGrpStamm[i].StBlinken)
                cv.textOut(int(0.321 * W), PStartY, QStringLiteral("B"));
            fett(DP, true);
            PStartX = int(0.867 * W);
            // A green that is not there prints nothing, rather than a misleading "0-0"; the second
            // column keeps its place either way.
            if (Gr1Da(&P, i))
                cv.textOut(PStartX, PStartY, IntToS3_0(P.gruenvon1[i]) + u'-' + IntToS3_0(P.gruenbis1[i]));
            PStartX = int(PStartX + 0.032 * W);
            if (Gr2Da(&P, i))
                cv.textOut(PStartX, PStartY, IntToS3_0(P.gruenvon2[i]) + u'-' + IntToS3_0(P.gruenbis2[i]));
            fett(DP, false);
        }
        PStartY += PZAbst;
    }
}

// ---- Rows ----

void TPlanDruck::PGruppeSoll(IPrinter& DP, const PD_TYP& P, int g)
{
    // Draws one group's row for the page's time window and then moves PStartY on. Equal seconds
    // are gathered into runs, each run is one box with its time labels, and the marks come last so
    // that they lie on top of the boxes.
    ICanvas& cv = DP.canvas();
    Boxen.Canvas = &cv;
    const int i = g - 1;
    const int W = DP.pageWidth();
    PAnfang = true;
    PRand = int(W * 0.33);
    const int C = UmlaufzeitBegrenzt(P);
    if (C > 0 && i >= 0 && i < aktiveGruppen()) {
        int t = PStartzeit;
        int j = 0;
        PStartX = PRand;
        const bool WB = SigGrpStamm[i].KFBP == KFBPWechselblinker && VGG70();
        // A row starts with no colour before it, whatever the row above ended in.
        Boxen.SF = Boxen.SFV = 0;
        while (t < C && j < PLLS) {
            // The inner loop compares against Boxen.SF, so this call must have stored the state
            // there before; only then does t advance at least one second per run.
            Boxen.SetSignalfarbe(Licht_T(&P, i, t));
            const int s = t;
            while (t < C && j < PLLS && Licht_T(&P, i, t) == Boxen.SF) {
                ++t;
                ++j;
            }
            // The last box on the page, by cycle end or by page end, has to draw its own right
            // edge.
            PEnde = t >= C || j >= PLLS;
            Boxen.ZeitDauerFarbe = t - s;
            Boxen.StartZeitFarbe = s;
            // Kept because drawing the box moves PStartX on to its right edge, while the labels
            // need the left one.
            const int PosX = PStartX;
            // The right edge comes from the seconds counted since the page began, not from adding
            // up widths, so no rounding builds up. With PLSP = 2520 and PLLS = 90, 45 s end at
            // PRand + 1260.
            Boxen.zeichneBox(&P, i, PRand + j * PLSP / PLLS, WB);
            PEnde = false;
            PZeigeZeiten(DP, P, i, PosX);
            PZeigeGelbDauerZeiten(DP, P, i, PosX);
            PZeigeGelbBlinkenZeiten(DP, P, i, PosX);
        }
        // The minimum-green marks stand at fixed seconds: once per row is enough.
        PZeigeMaxDehn(DP, i);

        // For this kind of group the permanent amber intervals are drawn as pilot tone over the
        // finished boxes.
        if (SigGrpStamm[i].KFBP == KFBPTaktil) {
            const auto pilot = [&](int a, int b) {
                // Both ends are held to the page's plan area. An interval wholly before or after
                // this page shrinks to nothing there and is dropped by the test below.
                const int xa = std::clamp(xs(a), PRand, PRand + PLSP);
                const int xb = std::clamp(xs(b), PRand, PRand + PLSP);
                if (xb <= xa)
                    return;
                PStartX = xa;
                Boxen.FPilotton(xb);
            };
            // An interval over the cycle end is drawn in two parts: from 80 to 10 in a cycle of 90
            // gives 80 to 90 and 0 to 10. Equal start and end draw nothing.
            const auto band = [&](bool da, int v, int b) {
                if (!da)
                    return;
                if (v < b) {
                    pilot(v, b);
                } else if (b < v) {
                    pilot(v, C);
                    pilot(0, b);
                }
            };
            band(GeDau1Da(&P, i), P.gelbdauerv1[i], P.gelbdauerb1[i]);
            band(GeDau2Da(&P, i), P.gelbdauerv2[i], P.gelbdauerb2[i]);
        }

        const int n = aktiveGruppen();
        const auto senkrecht = [&](int x) { linie(DP, x, PStartY - 3 * PDick / 2, x, PStartY + 5 * PDick / 2); };
        // Font and pen are kept and put back, because the arrow texts need a smaller font than the
        // rest of the row.
        if (DruckDehn && !MaxPlan) {
            const CanvasFont vorher = cv.font();
            const QColor stift = cv.penColour();
            CanvasFont klein = vorher;
            klein.size = 5;
            if (DruckInFarbe) {
                klein.colour = kDruckBlau;
                cv.setPenColour(kDruckBlau);
            }
            cv.setFont(klein);
            for (int k = 0; k < 2; ++k) {
                // Each row draws the line of every group's extension point, so that the pieces
                // join to a line through all rows. The arrow is added only where the point is also
                // this group's own. Second 0 means no point.
                for (int l = 0; l < n; ++l) {
                    const int punkt = P.Dehnpunkt[k][l];
                    if (punkt == 0 || !aufSeite(punkt))
                        continue;
                    const int x = xs(punkt);
                    senkrecht(x);
                    if (punkt != P.Dehnpunkt[k][i])
                        continue;
                    // Bit k belongs to extension point k: value 1 marks the first, 2 the second, 3
                    // both. A set bit gives the closed triangle instead of the open arrow.
                    if (P.verlueDehn[i] & (1 << k))
                        PDehnPfeilVerl(DP, x);
                    else
                        Boxen.FDehnPfeil(x);
                }
            }
            cv.setFont(vorher);
            cv.setPenColour(stift);
        }
        if (DruckWarte && !MaxPlan) {
            cv.setPenColour(kDruckLila);
            // Same scheme as the extension points: a line through all rows, an upward arrow only
            // at the group whose waiting point it is.
            for (int l = 0; l < n; ++l) {
                const int punkt = P.wartepunkt[l];
                if (punkt == 0 || !aufSeite(punkt))
                    continue;
                const int x = xs(punkt);
                senkrecht(x);
                if (punkt == P.wartepunkt[i]) {
                    linie(DP, x - PDick / 4, PStartY + 3 * PDick / 2, x, PStartY + PDick);
                    linie(DP, x + PDick / 4, PStartY + 3 * PDick / 2, x, PStartY + PDick);
                }
            }
        }
        cv.setPenColour(kDruckRot);
        const std::pair<int, const char*> marken[] = {
            {P.AbfrageAnf1[i], "A"}, {P.AbfrageAnf2[i], "A2"}, {P.Ziel1[i], "Z"}, {P.Ziel2[i], "Z2"}};
        for (const auto& [sekunde, text] : marken) {
            // Second 0 means the query or target is not set; the others appear on the page whose
            // window holds them.
            if (sekunde != 0 && aufSeite(sekunde))
                PAnfZiel(DP, sekunde, QString::fromLatin1(text));
        }
        if (P.Wartesignal[i])
            PWartesignal(DP, P, i);
    }
    cv.setPenColour(kDruckSchwarz);
    // Done also for a group that drew nothing, so that the rows stay level with the names of
    // PGrpBezVB.
    PStartY += PZAbst;
}

void TPlanDruck::PDehnPfeilVerl(IPrinter& DP, int x)
{
    ICanvas& cv = DP.canvas();
    // The height of the text does not depend on the row: it stands near the top of the page, while
    // the triangle has its tip on the bar of this row.
    cv.textOut(x + PDick / 8, 2 * PZAbst + 3 * PDick / 2, QStringLiteral("HP"));
    cv.moveTo(x - PDick / 4, PStartY - PDick / 2);
    cv.lineTo(x, PStartY);
    cv.lineTo(x + PDick / 4, PStartY - PDick / 2);
    cv.lineTo(x - PDick / 4, PStartY - PDick / 2);
}

void TPlanDruck::PAnfZiel(IPrinter& DP, int t, const QString& Text)
{
    const int x = xs(t);
    linie(DP, x, PStartY - PDick / 4, x, PStartY + 5 * PDick / 4);
    textMitte(DP, x, int(PStartY + 0.25 * PDick), Text);
}

void TPlanDruck::PWartesignal(IPrinter& DP, const PD_TYP& P, int g)
{
    int t = P.gruenvon1[g];
    // A green starting in the last four seconds of the cycle gets its mark at the beginning
    // instead. In a cycle of 90, a start at 86 leaves 4 and the W goes to second 1, while a start
    // at 85 leaves 5 and it goes to 86. The 64-bit subtraction cannot overflow.
    if (P.umlaufzeit - int64_t(t) < 5)
        t = 0;
    if (aufSeite(t + 1))
        textMitte(DP, xs(t + 1), int(PStartY + 0.25 * PDick), QStringLiteral("W"));
}

void TPlanDruck::PZeigeMaxDehn(IPrinter& DP, int g)
{
    // Shows how far each green was extended, comparing PSave with Max.PEDITMAX, which
    // druckeMaxPlan has filled.
    if (!MaxPlan)
        return;
    const PD_TYP& M = Max.PEDITMAX;
    struct Gruen {
        bool da;
        int sv, sb, mv, mb;
    };
    const Gruen gruene[2] = {
        {Gr1Da(&PSave, g), PSave.gruenvon1[g], PSave.gruenbis1[g], M.gruenvon1[g], M.gruenbis1[g]},
        {Gr2Da(&PSave, g), PSave.gruenvon2[g], PSave.gruenbis2[g], M.gruenvon2[g], M.gruenbis2[g]},
    };
    for (const Gruen& gr : gruene) {
        if (!gr.da)
            continue;
        // The stored length laid off from the extended start gives the end of the minimum green.
        // Stored as 10 to 30 and extended to 15 to 50, D is 20, the stroke stands at 35 and the
        // wave runs from 35 to 50. The wave is drawn only if an extension point of the group lies
        // within the stored green.
        const int D = TestUmlauf(&PSave, gr.sb - gr.sv);
        PStrich(DP, TestUmlauf(&M, gr.mv + D));
        if (TestIntervall(gr.sv, gr.sb, PSave.Dehnpunkt[0][g]) || TestIntervall(gr.sv, gr.sb, PSave.Dehnpunkt[1][g]))
            PSinus(DP, gr.mv + D, gr.mb);
    }
}

void TPlanDruck::PStrich(IPrinter& DP, int t)
{
    // Both limits are excluded, so a mark falling exactly on the edge of the page window is not
    // drawn.
    if (!(PStartzeit < t && t < PStartzeit + PLLS))
        return;
    const int x = xl(t);
    DP.canvas().setPenColour(kDruckSchwarz);
    linie(DP, x, PStartY, x, PStartY + PDick);
    textRechts(DP, x, int(PStartY - 0.6 * PDick), zahlText(t));
}

void TPlanDruck::PSinus(IPrinter& DP, int a, int b)
{
    // Nothing to draw if both ends lie before this page; parts beyond its right side are dropped
    // point by point below.
    if (a < PStartzeit && b < PStartzeit)
        return;
    const PD_TYP& M = Max.PEDITMAX;
    // Starts 3 pixels in and is 4 pixels shorter than the interval, which keeps the wave off the
    // strokes at its ends.
    double xs0 = PRand + double(a - PStartzeit) * PPpS + 3;
    double xd = double(TestUmlauf(&M, b - a)) * PPpS - 4;
    // Below 100 pixels the 100 steps would be less than a pixel each, so no wave is drawn.
    if (xd < 100)
        return;
    // A long wave is cut to the width of ten seconds and centred. For 30 s at 28 pixels xd is 836;
    // the start moves on by (836 - 280) / 2 = 278 and the width becomes 280.
    if (xd > 10.0 * PPpS) {
        xs0 += (xd - 10.0 * PPpS) / 2;
        xd = 10.0 * PPpS;
    }
    const double umlauf = double(M.umlaufzeit) * PPpS;
    const double mitte = PStartY + PDick / 2;
    ICanvas& cv = DP.canvas();
    cv.moveTo(int(xs0), int(mitte));
    double vorher = xs0;
    for (int i = 0; i < 100; ++i) {
        // A point past the cycle's width goes back by one cycle, so the wave continues at the left
        // after the cycle end.
        double x = xs0 + i * xd / 100;
        if (x > PRand + umlauf)
            x -= umlauf;
        const double y = mitte - std::sin(i * 6.28 / 100) * PDick / 3;
        // A stroke is drawn only to a point further right that is still inside the page and the
        // cycle. In the other cases the pen just moves, which prevents a line right across the row
        // where the wave jumps back.
        const bool zeichnen = x > vorher && x > PRand && x < PRand + double(PLLS) * PPpS
                              && x + double(PStartzeit) * PPpS < PRand + umlauf;
        if (zeichnen)
            cv.lineTo(int(x), int(y));
        else
            cv.moveTo(int(x), int(y));
        vorher = x;
    }
}

// ---- Time labels ----

void TPlanDruck::PZeigeZeiten(IPrinter& DP, const PD_TYP& P, int g, int PosX)
{
    // Labels are printed only with twelve groups a page, where the rows are tallest. It must be
    // called right after the box of the run is drawn, as it reads that run's start, state and
    // previous state from Boxen.
    if (anzGrpSeite() != 3)
        return;
    ICanvas& cv = DP.canvas();
    const int C = P.umlaufzeit;
    const int E = PStartzeit + PLLS;
    const int oben = int(PStartY - 0.6 * PDick);
    const int mitte = int(PStartY + 0.25 * PDick);
    const int SZF = Boxen.StartZeitFarbe;
    const int SF = Boxen.SF, SFV = Boxen.SFV;

    // An interval that is not there has neither start nor end: its zeros would label
    // second 0 of every row.
    const bool da1 = Gr1Da(&P, g), da2 = Gr2Da(&P, g);
    const bool start1 = da1 && SZF == P.gruenvon1[g];
    const bool StartPos = start1 || (da2 && SZF == P.gruenvon2[g]);
    bool EndeUmlauf = false;
    int Dauer = 0;
    if (StartPos) {
        const int bis = start1 ? P.gruenbis1[g] : P.gruenbis2[g];
        EndeUmlauf = bis == C;
        // In the maximum plan the figure in the bar is the stored green time, not the extended
        // one; its end is marked by PStrich.
        if (MaxPlan) {
            const int sv = start1 ? PSave.gruenvon1[g] : PSave.gruenvon2[g];
            const int sb = start1 ? PSave.gruenbis1[g] : PSave.gruenbis2[g];
            Dauer = TestUmlauf(&PSave, sb - sv);
        } else {
            Dauer = TestUmlauf(&P, bis - SZF);
        }
    }
    const bool EndPos = (da1 && SZF == P.gruenbis1[g]) || (da2 && SZF == P.gruenbis2[g]);

    if (StartPos && einerVon(SF, {2, 32, 10, 18})) {
        // Brings the duration into the range of one cycle; a green of no length gets no label at
        // all.
        if (Dauer < 0)
            Dauer += C;
        else if (Dauer > C)
            Dauer -= C;
        if (Dauer <= 0)
            return;
        if (DruckGrEndeAnfang)
            cv.textOut(PosX, oben, zahlText(SZF));
        // The figure is centred in the part visible on this page. With a cycle of 90, a start at
        // 80 and 20 s of green, d is 10, so "20" stands in the middle of 80 to 90.
        const int R = std::min(C, E);
        const int d = SZF + Dauer > R ? R - SZF : Dauer;
        if (DruckGrZeiten) {
            cv.textOut(PosX + (d * PPpS) / 2, mitte, zahlText(Dauer));
            // A green that ends with the cycle has no box after it that could label its end, so it
            // is done here, on the page that reaches the cycle end.
            if (EndeUmlauf && E >= C)
                cv.textOut(xl(C), oben, zahlText(C));
        }
        return;
    }
    if (EndPos && einerVon(SF, {4, 9, 17, 1})) {
        // The end of green is written to the left of the edge, whereas a start stands to its
        // right.
        if (DruckGrEndeAnfang)
            textRechts(DP, PosX, oben, zahlText(SZF));
        return;
    }
    // Start of red with amber, written left of the edge; the case after it labels the change from
    // amber or green to red or dark.
    if (SF == 5) {
        if (DruckRGGelb)
            textRechts(DP, PosX, oben, zahlText(SZF));
        return;
    }
    if (einerVon(SF, {1, 9, 17, 32}) && einerVon(SFV, {4, 2}) && DruckRGGelb)
        cv.textOut(PosX, oben, zahlText(SZF));
}

void TPlanDruck::zeigeBand(IPrinter& DP, const PD_TYP& P, int g, int PosX, const int32_t* v1, const int32_t* b1,
                           const int32_t* v2, const int32_t* b2, int codeA, int codeB, bool eigene,
                           bool gruenBlinken)
{
    // Labels the ends of a group's two permanent amber or flashing intervals for the current run.
    // Like PZeigeZeiten it reads the run from Boxen and works only with twelve groups a page.
    if (anzGrpSeite() != 3 || !DruckGrEndeAnfang)
        return;
    ICanvas& cv = DP.canvas();
    const int C = P.umlaufzeit;
    const int SZF = Boxen.StartZeitFarbe;
    const BandLage lage = bandLage(v1, b1, v2, b2, g, C, SZF);
    if (!lage.da[0] && !lage.da[1])
        return;
    const int E = PStartzeit + PLLS;
    const int oben = int(PStartY - 0.6 * PDick);
    const int SF = Boxen.SF, SFV = Boxen.SFV;

    // Here the labels are placed by the seconds of the intervals themselves and not by the run,
    // because the box colours need not change at these ends.
    if (eigene || gruenBlinken) {
        // Seconds outside this page's time window belong to the page that shows them.
        const auto aufDiesemFenster = [&](int s) { return PStartzeit <= s && s <= E; };
        for (int k = 0; k < 2; ++k) {
            if (!lage.da[k])
                continue;
            const int von = lage.von[k], bis = lage.bis[k];
            // With green flashing, an end that coincides with a start or end of green is left out,
            // as PZeigeZeiten deals with the green's own times.
            const bool startFrei = !gruenBlinken || (von != P.gruenvon1[g] && von != P.gruenvon2[g]);
            const bool endeFrei = !gruenBlinken || (bis != P.gruenbis1[g] && bis != P.gruenbis2[g]);
            if (startFrei && aufDiesemFenster(von))
                textRechts(DP, xl(von), oben, zahlText(von));
            if (endeFrei && aufDiesemFenster(bis))
                cv.textOut(xl(bis), oben, zahlText(bis));
        }
        return;
    }
    // An interval ending exactly where the page ends has no following box on this page to carry
    // its end label. With a fixed 100 s a page it is therefore written at the right edge; a fitted
    // page ends with the cycle, which the case before covers.
    const bool endeAnSeite = (lage.da[0] && lage.bis[0] == E) || (lage.da[1] && lage.bis[1] == E);
    // A start is seen by the state of this run, an end by the state of the run before it. Start
    // labels stand left of the edge and end labels right of it, so two intervals meeting there do
    // not overprint each other.
    if (lage.StartPos && (SF == codeA || SF == codeB))
        textRechts(DP, PosX, oben, zahlText(SZF));
    if (lage.EndPos && (SFV == codeA || SFV == codeB))
        cv.textOut(PosX, oben, zahlText(SZF));
    if (lage.EndeUmlauf && E >= C)
        cv.textOut(xl(C), oben, zahlText(C));
    if (!SeiteAnpassen && endeAnSeite && (SF == codeA || SF == codeB))
        cv.textOut(PRand + PLLS * PPpS, oben, zahlText(E));
}

void TPlanDruck::PZeigeGelbDauerZeiten(IPrinter& DP, const PD_TYP& P, int g, int PosX)
{
    zeigeBand(DP, P, g, PosX, P.gelbdauerv1, P.gelbdauerb1, P.gelbdauerv2, P.gelbdauerb2, 8, 9,
              SigGrpStamm[g].KFBP == KFBPTaktil, false);
}

void TPlanDruck::PZeigeGelbBlinkenZeiten(IPrinter& DP, const PD_TYP& P, int g, int PosX)
{
    zeigeBand(DP, P, g, PosX, P.gelbblinkv1, P.gelbblinkb1, P.gelbblinkv2, P.gelbblinkb2, 16, 17, false,
              GruppeHatGruenBlinken(g));
}

// ---- Group parameters and switching points ----

bool TPlanDruck::GrpDatenWasDa(PrintChoice)
{
    // The groups' master values are on paper as soon as there are groups; the programs'
    // pages follow where a program has its data.
    return aktiveGruppen() > 0;
}

void TPlanDruck::DruckenGruppenDaten(IPrinter& DP, PrintChoice Prog)
{
    m_erste = true;
    // The programs are gathered before anything is printed because the total page count appears at
    // the foot of the very first page. Three programs with data give n = 4, the master values
    // being page 1.
    std::vector<int> programme;
    if (Prog.isOneProgram()) {
        const int p = Prog.programNumber() - 1;
        if (GrpDatenDa(&PD[p]))
            programme.push_back(p);
    } else {
        for (int p = 0; p < 12; ++p) {
            if (AD.ProgDa[p] && GrpDatenDa(&PD[p]))
                programme.push_back(p);
        }
    }
    // The master values first, then one page per program printed, each copy numbered alike.
    const int n = 1 + int(programme.size());
    // Copies are printed page by page; Collate has no influence here.
    for (int k = 0; k < Kopieen; ++k) {
        beginnSeite(DP);
        MaskeDrucken(DP, Rechteck1, QStringLiteral("Gruppendaten: Stammdaten"), PRand, PStartX, PStartY);
        PStammDaten(DP);
        SeitenEnde(DP, 1, n, DirDaten);
    }
    int seite = 1;
    for (int p : programme) {
        ++seite;
        ProgNr = p + 1;
        const PD_TYP& P = PD[p];
        const QString titel = QStringLiteral("Programm ") + zahlText(P.lfnummer) + GetProgBez(p)
                              + QStringLiteral(": Gruppenparameter / Schaltzeiten");
        for (int k = 0; k < Kopieen; ++k) {
            beginnSeite(DP);
            MaskeDrucken(DP, Rechteck1, titel, PRand, PStartX, PStartY);
            PGruppenDaten(DP, P);
            SeitenEnde(DP, seite, n, DirDaten);
        }
    }
}

void TPlanDruck::PStammDaten(IPrinter& DP)
{
    ICanvas& cv = DP.canvas();
    const int W = DP.pageWidth(), H = DP.pageHeight();
    const int L = int(H * 0.016);
    PRand = PStartX = int(W * 0.1);
    PStartY = int(H * 0.087);
    const auto x = [&](double f) { return int(PRand + W * f); };
    // A speed in the unit the editor shows it in.
    const auto geschwindigkeit = [](float kmh, bool inKmh) {
        return SpeedText::GetFA(kmh, inKmh) + (inKmh ? QStringLiteral(" km/h") : QStringLiteral(" m/s"));
    };
    // Two heading lines over each column, in the words of the master data editor.
    struct Spalte {
        const char* oben;
        const char* unten;
        double f;
    };
    const Spalte spalten[] = {
        {"", "Bezeichnung", 0},          {"Signal-", "gruppentyp", 0.065},     {"Rot-", "gelb", 0.18},
        {"", "Gelb", 0.21},              {"Min", "Freigabe", 0.24},            {"Räum-", "geschwindigkeit", 0.285},
        {"Überfahr-", "zeit", 0.375},    {"Einfahr-", "geschwindigkeit", 0.42}, {"Fahrzeug", "Länge (m)", 0.51},
        {"", "Blinken", 0.56},           {"", "Anf.", 0.605},                  {"Dunkel /", "Fangsignal", 0.64},
        {"Übergangszeiten", "Dunkel / Fangsignal", 0.705},
    };
    fett(DP, true);
    for (const Spalte& s : spalten) {
        cv.textOut(x(s.f), PStartY, QString::fromUtf8(s.oben));
        cv.textOut(x(s.f), PStartY + L, QString::fromUtf8(s.unten));
    }
    fett(DP, false);
    // Leaves the two heading lines and one empty line above the first group.
    PStartY += 3 * L;
    // As the editor shows them: speeds and passing time with the intergreen calculation, the
    // vehicle length where it counts the length, everything else always.
    const bool zwiBer = AD.ZwiBer != 0;
    const bool laenge = ZB.MitFahrzeuglaenge != 0 && zwiBer;
    const int gruppen = aktiveGruppen();
    for (int g = 0; g < gruppen; ++g) {
        const STAMM_TYP& s = SigGrpStamm[g];
        // Held to the range of the text table, since the stored kind is used as an index into it.
        const int art = std::clamp(int(s.KFBP), 0, GroupKinds::kArten - 1);
        cv.textOut(x(-0.026), PStartY, IntToS3(g + 1));
        cv.textOut(x(0), PStartY, GetGrpBez(g));
        cv.textOut(x(0.065), PStartY, QString::fromUtf8(GroupKinds::kTexte[size_t(art)]));
        cv.textOut(x(0.18), PStartY, QString::number(s.RG));
        cv.textOut(x(0.21), PStartY, QString::number(s.Ge));
        cv.textOut(x(0.24), PStartY, QString::number(s.MinGr));
        if (zwiBer) {
            cv.textOut(x(0.285), PStartY, geschwindigkeit(s.Rv, s.DimkmhRv != 0));
            cv.textOut(x(0.375), PStartY, QString::number(s.Tue));
            cv.textOut(x(0.42), PStartY, geschwindigkeit(s.Ev, s.DimkmhEv != 0));
        }
        if (laenge && art != VorstammFussgaenger)
            cv.textOut(x(0.51), PStartY, QString::number(int(s.FLang)));
        if (s.StBlinken)
            cv.textOut(x(0.57), PStartY, QStringLiteral("x"));
        if (s.Anf)
            cv.textOut(x(0.61), PStartY, QStringLiteral("x"));
        // Farbfolge carries two things: 100 and above sets the mark in this column, the remainder
        // picks the text of the next. A value of 105 gives an x and text 5, with the index held to
        // 0 to 12.
        if (s.Farbfolge >= 100)
            cv.textOut(x(0.655), PStartY, QStringLiteral("x"));
        cv.textOut(x(0.705), PStartY,
                   QString::fromUtf8(GroupKinds::kFarbfolgeTexte[size_t(std::clamp(int(s.Farbfolge % 100), 0, 12))]));
        PStartY += L;
    }
}

void TPlanDruck::PGruppenDaten(IPrinter& DP, const PD_TYP& P)
{
    ICanvas& cv = DP.canvas();
    const int W = DP.pageWidth(), H = DP.pageHeight();
    int L = int(H * 0.02);
    PRand = PStartX = int(W * 0.1);
    PStartY = int(H * 0.087);
    const auto x = [&](double f) { return int(PRand + W * f); };
    fett(DP, true);
    const std::pair<const char*, double> kopf[] = {
        {"Name", 0},           {"Rot/Gelb", 0.055},   {"Gelb", 0.102},       {"Min. Frei", 0.135},
        {"Dehnzeit 1", 0.19},  {"Zeitlücke 1", 0.242}, {"Dehnzeit 2", 0.294}, {"Zeitlücke 2", 0.346},
        {"Blinken", 0.398},    {"Anf.", 0.436},       {"Startzeit", 0.63}};
    for (const auto& [text, f] : kopf)
        cv.textOut(x(f), PStartY, QString::fromUtf8(text));
    fett(DP, false);
    PStartY += L;
    L = int(H * 0.016);
    // The groups the set has, as the master-data page lists them.
    const int gruppen = std::min(aktiveGruppen(), GetGrpTypLimit(AGD));
    for (int g = 0; g < gruppen; ++g) {
        const STAMM_TYP& s = SigGrpStamm[g];
        // A group that is green from 0 to the cycle end never changes to amber, so its amber time
        // is shown as 0 instead of the master value.
        const bool ganzGruen = P.gruenvon1[g] == 0 && P.gruenbis1[g] == P.umlaufzeit;
        cv.textOut(x(-0.026), PStartY, IntToS3(g + 1));
        cv.textOut(x(0), PStartY, GetGrpBez(g));
        cv.textOut(x(0.07), PStartY, zahlText(s.RG));
        cv.textOut(x(0.11), PStartY, ganzGruen ? QStringLiteral("0") : zahlText(s.Ge));
        cv.textOut(x(0.145), PStartY, IntToS3(s.MinGr));
        cv.textOut(x(0.203), PStartY, IntToS3_0(P.Dehnzeit[0][g]));
        cv.textOut(x(0.255), PStartY, IntToS3_0(P.Verlaenger[0][g]));
        cv.textOut(x(0.307), PStartY, IntToS3_0(P.Dehnzeit[1][g]));
        cv.textOut(x(0.359), PStartY, IntToS3_0(P.Verlaenger[1][g]));
        if (s.StBlinken)
            cv.textOut(x(0.411), PStartY, QStringLiteral("x"));
        if (s.Anf)
            cv.textOut(x(0.444), PStartY, QStringLiteral("x"));
        PStartY += L;
    }
    // Goes back up the page: the start times are a second table to the right of the group table,
    // with lines of its own.
    PStartY = int(H * 0.123);
    const std::pair<const char*, double> tage[] = {{"Montag", 0.482},  {"Dienstag", 0.53}, {"Mittwoch", 0.58},
                                                   {"Donnerstag", 0.628}, {"Freitag", 0.684}, {"Samstag", 0.73},
                                                   {"Sonntag", 0.78}};
    for (const auto& [tag, f] : tage)
        cv.textOut(int(PRand + W * f), PStartY, QString::fromUtf8(tag));
    PStartY += 2 * L;
    // The program's own column among the first twelve of SCHALT.Punkt. It is clamped so that it
    // cannot reach columns 12 and 13, which hold the points for dark and flashing.
    const int spalte = std::clamp(int(P.lfnummer) - 1, 0, 11);
    // The start times the clock editor holds: four a day on a VTR station, else ten.
    const int punkte = UstNum == 1 ? 4 : 10;
    for (int i = 0; i < punkte; ++i) {
        int xp = int(PRand + W * 0.487);
        for (int j = 0; j < 7; ++j) {
            cv.textOut(xp, PStartY, uhrzeit(SCHALT.Punkt[i][j][spalte]));
            xp = int(xp + W * 0.05);
        }
        PStartY += L;
    }
}

bool TPlanDruck::DunkelBlinkenSchaltpunkteDa()
{
    // Looks through all points and days for a nonzero time in column 12 (dark) or 13 (flashing). A
    // value of 0 counts as no point.
    for (const auto& zeile : SCHALT.Punkt)
        for (const auto& tag : zeile)
            if (tag[12] != 0 || tag[13] != 0)
                return true;
    return false;
}

void TPlanDruck::DruckenZusatzSchaltpunkte(IPrinter& DP)
{
    m_erste = true;
    for (int k = 0; k < Kopieen; ++k) {
        beginnSeite(DP);
        MaskeDrucken(DP, Rechteck1, QStringLiteral("Schaltpunkte Dunkel / Blinken"), PRand, PStartX, PStartY);
        // Set anew on each copy after the page frame, so that the tables have the same plain
        // 8-point font on all of them.
        CanvasFont font = DP.canvas().font();
        font.bold = false;
        font.size = 8;
        DP.canvas().setFont(font);
        PZusatzSchaltpunkte(DP);
        SeitenEnde(DP, 1, 1, DirDaten);
    }
}

void TPlanDruck::PZusatzSchaltpunkte(IPrinter& DP)
{
    ICanvas& cv = DP.canvas();
    const int W = DP.pageWidth(), H = DP.pageHeight();
    int L = int(H * 0.02);
    // Distance between the two tables: dark on the left, flashing on the right with the same day
    // columns, both filled in one pass so that point i stands on the same line in each.
    const int O = int(W * 0.4);
    PRand = PStartX = int(W * 0.1);
    PStartY = int(H * 0.15);
    fett(DP, true);
    cv.textOut(PRand, PStartY, QStringLiteral("Schaltzeiten Dunkel"));
    cv.textOut(int(PRand + W * 0.4), PStartY, QStringLiteral("Schaltzeiten Blinken"));
    fett(DP, false);
    PStartY += 2 * L;
    L = int(H * 0.016);
    const std::pair<const char*, double> tage[] = {{"Montag", 0},     {"Dienstag", 0.05}, {"Mittwoch", 0.097},
                                                   {"Donnerstag", 0.144}, {"Freitag", 0.2}, {"Samstag", 0.25},
                                                   {"Sonntag", 0.3}};
    for (const auto& [tag, f] : tage) {
        cv.textOut(int(PRand + W * f), PStartY, QString::fromUtf8(tag));
        cv.textOut(int(PRand + W * f) + O, PStartY, QString::fromUtf8(tag));
    }
    PStartY += 2 * L;
    for (int i = 0; i < 10; ++i) {
        const int x0 = int(PRand + W * 0.004);
        for (int j = 0; j < 7; ++j) {
            const int x = int(x0 + j * W * 0.05);
            cv.textOut(x, PStartY, uhrzeit(SCHALT.Punkt[i][j][12]));
            cv.textOut(int(x0 + j * W * 0.05 + O), PStartY, uhrzeit(SCHALT.Punkt[i][j][13]));
        }
        PStartY += L;
    }
}
