/*
 * Prints interval programs page by page: a legend with sample boxes, then one bar row per group
 * showing its lights over time. Selection picks the records by PlanTyp, the page setup fixes the
 * time window and scale, and a callback paints each page. Transition programs take their own
 * route, repeating the program for each assignment and adding excerpts of the source and target
 * signal programs. The painting methods share a cursor, PStartX and PStartY, and the current light
 * in SF; box pictures move PStartX to the end of the run, and PGruppeSoll moves PStartY to the
 * next row.
 */
#include "switchprograms/EAProgDruck.h"

#include "checks/ProgramDataChecks.h"
#include "common/AppGlobals.h"
#include "model/ControllerTypes.h"
#include "model/Database.h"
#include "model/DataSetHost.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/SignalPrograms.h"
#include "plan/PlanValidation.h"
#include "printing/Printer.h"
#include "programs/EAProgLicht.h"
#include "programs/EAProgOperationen.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"

#include <QColor>

#include <algorithm>
#include <vector>

namespace eadr {

// Chooses which picture a legend line draws. GruenBlinken and Gruenblinken differ only in the case
// of one letter but are separate samples: the first has half-height strokes, the second small
// crosses.
enum class Probe {
    Rot,
    Gelb,
    Gruen,
    Dunkel,
    RotGelb,
    Blinken,
    RotBlinken,
    GruenBlinken,
    RotGelbDauer,
    GruenGelbDauer,
    SignalAus,
    Gruenblinken,
    Wechselblinker,
    Pilotton
};

// A line of the legend: its label, the label's offset from the margin in page widths, the
// light and its sample; immer: also for fault switch-off programs.
struct Eintrag {
    int text;
    // Used only by the ordinary legend; the transition legend centres each label by its measured
    // width instead.
    double abstand;
    int code;
    Probe probe;
    bool immer;
};

// True when one of the six lights of group G starts at second Z. PZeigeZeiten uses it to tell a
// real change of light from a run that merely continues across a window edge.
bool beginntBei(const EAP_TYP& P, int G, int Z)
{
    for (const int32_t* v : {P.AusV, P.BlinkenV, P.GelbV, P.RotV, P.RGeV, P.GruenV}) {
        if (v[G] == Z)
            return true;
    }
    return false;
}

// The counterpart for the end seconds; PGruppeSoll asks it before printing a number at the
// window's right edge.
bool endetBei(const EAP_TYP& P, int G, int Z)
{
    for (const int32_t* b : {P.AusB, P.BlinkenB, P.GelbB, P.RotB, P.RGeB, P.GruenB}) {
        if (b[G] == Z)
            return true;
    }
    return false;
}

int kind(int G) { return SigGrpStamm[G].KFBP; }

} // namespace eadr

// ---- Selection and run ----

EAP_TYP* TEAProgDruck::datensatz(int i)
{
    // The index is zero-based and not checked here, so callers must keep it within the table. An
    // unknown PlanTyp gives null, which both WasDa and Drucken treat as nothing to print.
    switch (PlanTyp) {
    case 101: return &EP_P[i];
    case 102: return &AP1_P[i];
    case 103: return &AP2_P[i];
    case 104: return &uebergangsDataDrucken[i];
    default: return nullptr;
    }
}

bool TEAProgDruck::WasDa(int P)
{
    // Transition programs are read afresh into a member before the selection tests them. Assigning
    // an empty object first means that without a database no records of an earlier run remain.
    if (PlanTyp == 104) {
        uebergangsDataDrucken = UebergangsprogrammeData();
        if (const Database* db = hostDatabase())
            db->LoadData(&uebergangsDataDrucken);
    }
    return Auswaehlen(P, [this](int i) {
        const EAP_TYP* rec = datensatz(i);
        return rec && TestEAPp(*rec);
    });
}

int TEAProgDruck::Drucken(IPrinter& DP, int Prog)
{
    // Prog counts from 1 while the records count from 0.
    JedesProgramm(Prog - 1, Prog >= 13, [&](int i) {
        const EAP_TYP* rec = datensatz(i);
        if (!rec)
            return;
        // A copy: the page loop must not see a record that a later load replaces.
        const EAP_TYP P = *rec;
        // The layout steps depend on each other: the time window is set from the duration first,
        // and CalcSW then takes the resulting PLLS, all before the page callback runs.
        SetSeitenZeit(P.Dauer, 0);
        GetSeiten(P.Dauer);
        CalcSW(PLLS);
        SetSeitenProProg();
        Drucken1Programm(DP, 1, [&](int, int Seite, int Seiten, int GV, int GB) {
            Drucken1Seite(DP, P, Seite, Seiten, GV, GB);
        });
    });
    return FPKD;
}

void TEAProgDruck::Drucken1Seite(IPrinter& DP, const EAP_TYP& P, int Seite, int Seiten, int GV, int GB)
{
    ProgrammSeite(
        DP, P.Dauer, Seite, Seiten, GV, GB, [&] { PLegende(DP, P); }, [&](int g) { PGruppeSoll(DP, P, g); });
}

// ---- Transition programs ----

int TEAProgDruck::DruckenUebergang(IPrinter& DP, int Prog)
{
    NeuerLauf();
    uebergangsDataDrucken = UebergangsprogrammeData();
    zuordnungDataDrucken = ZuordnungUebergangsProgData();
    if (const Database* db = hostDatabase()) {
        db->LoadData(&uebergangsDataDrucken);
        db->LoadData(&zuordnungDataDrucken);
    }
    // Checked before the record is indexed, so a number outside 1 to 12 prints nothing and returns
    // the page count as it stands.
    if (Prog < 1 || Prog > 12)
        return FPKD;
    const EAP_TYP P = uebergangsDataDrucken[Prog - 1];
    ProgNr = Prog;
    // 30 seconds of the window are set aside for the excerpts beside the bars. The same 30 is
    // taken off again for CalcSW here and for both rulers in Drucken1SeiteUebergang, so the places
    // must change together.
    SetSeitenZeit(P.Dauer, 30);
    GetSeiten(P.Dauer);
    CalcSW(PLLS - 30);
    SetSeitenProProg();
    std::vector<ZuordnungUebergangsProgRecord> saetze;
    for (int i = 0; i < zuordnungDataDrucken.size(); ++i) {
        if (zuordnungDataDrucken[i].Uebergangsprogramm == ProgNr)
            saetze.push_back(zuordnungDataDrucken[i]);
    }
    // Without an assignment the program is still printed once, with a null record. The pointers
    // handed to the page refer into saetze, which must not change while the pages are printed.
    Drucken1Programm(DP, std::max(int(saetze.size()), 1), [&](int satz, int Seite, int Seiten, int GV, int GB) {
        Drucken1SeiteUebergang(DP, P, Seite, Seiten, GV, GB, saetze.empty() ? nullptr : &saetze[satz]);
    });
    return FPKD;
}

namespace eadr {

const PD_TYP* signalprogramm(int nr) { return nr >= 1 && nr <= 12 ? &PD[nr - 1] : nullptr; }

// The excerpt of a program at GSP s: the first point always, a later one only when set.
bool mitAuszug(const PD_TYP* Q, int s)
{
    // Also rejects the -1 that stands for a page without an assignment, before gsp is indexed.
    if (!Q || s < 0 || s > 5)
        return false;
    return s == 0 || Q->gsp[s] > 0;
}

} // namespace eadr

void TEAProgDruck::Drucken1SeiteUebergang(IPrinter& DP, const EAP_TYP& P, int Seite, int Seiten, int GV, int GB,
                                          const ZuordnungUebergangsProgRecord* Satz)
{
    const double W = DP.pageWidth();
    const double H = DP.pageHeight();
    QString kopf;
    // Stays -1 without an assignment; with one it becomes the zero-based form of Gsp, so Gsp 1
    // gives index 0.
    int s = -1;
    const PD_TYP* quelle = nullptr;
    const PD_TYP* ziel = nullptr;
    if (Satz) {
        kopf = StringTools::substResourceString(8508, QStringLiteral("{1}"), QString::number(ProgNr),
                                                QStringLiteral("{2}"), QString::number(Satz->Von));
        kopf = StringTools::substString(kopf, QStringLiteral("{3}"), QString::number(Satz->Nach),
                                        QStringLiteral("{4}"), QString::number(Satz->Gsp));
        s = Satz->Gsp - 1;
        quelle = eadr::signalprogramm(Satz->Von);
        ziel = eadr::signalprogramm(Satz->Nach);
    } else {
        kopf = StringTools::substResourceString(8509, QStringLiteral("{1}"), QString::number(ProgNr));
    }
    Rahmen(DP, kopf);
    SetPFormatUebergang(DP, P);
    PLegendeUebergang(DP, P);
    const int U = PLLS - 30;
    // Shifts the bars by 15 seconds, half of the reserved 30, less 7.1 % of the page width. With W
    // = 2100 and PPpS = 8 this is -149.1 + 120, cut to -29. It depends on PPpS and must be
    // repeated after SetPFormatUebergang, which sets PXOffset to 0.
    const auto versatz = [&] { PXOffset = int(W * (-0.071) + 15 * PPpS); };
    versatz();
    PUmlauf(DP, U, PPpS * U);
    SetPFormat2(DP);
    PGrpBez(DP, GV, GB, 0.09, LoadStr(8507), QString());
    // The common top of both excerpts and the bars. PStartY is put back to it before each of them,
    // so that a group stands at the same height in all three.
    const int oben = int(H * 0.109 + PDick);
    // A program longer than one window: the source joins its first window, the target its
    // last.
    if (PStartzeit == 0 && eadr::mitAuszug(quelle, s)) {
        PStartY = oben;
        Teil.PSetTeilParms(DP, PStartX, PStartY, PPpS, PLLS, PDick, PZAbst, PRand);
        Teil.PTeilUmlauf(DP, quelle, 104, GV, GB, s);
    }
    if (PStartzeit + PLLS >= P.Dauer && eadr::mitAuszug(ziel, s)) {
        PStartY = oben;
        Teil.PSetTeilParms(DP, PStartX, PStartY, PPpS, PLLS, PDick, PZAbst, PRand);
        Teil.PTeilUmlauf(DP, ziel, 105, GV, GB, s);
    }
    versatz();
    PStartY = oben;
    for (int g = GV; g <= GB; ++g)
        PGruppeSoll(DP, P, g);
    // Sets the transition scale and font size again for the lower ruler, so that it matches the
    // upper one; the offset this clears is restored right after.
    SetPFormatUebergang(DP, P);
    versatz();
    PUmlaufUnten(DP, U, PPpS * U);
    Fuss(DP, Seite, Seiten);
}

void TEAProgDruck::SetPFormatUebergang(IPrinter& DP, const EAP_TYP& P)
{
    const double W = DP.pageWidth();
    const double H = DP.pageHeight();
    PXOffset = 0;
    fett(DP, false);
    DP.canvas().setFontSize(6);
    // Whole pixels per second, so that PLSP is an exact multiple of PLLS. With W = 3000 and PLLS =
    // 150, 2010 / 150 = 13.4 becomes 13 and PLSP 1950. With the 15 extra seconds below, 2010 / 165
    // becomes 12 and PLSP 1800.
    PPpS = int(W * 0.67 / PLLS);
    if (P.Dauer - PStartzeit <= 100 || SeiteAnpassen)
        PPpS = int(W * 0.67 / (PLLS + 15));
    PLSP = PPpS * PLLS;
    PDick = int(H * 0.008);
    PZAbst = 2 * PDick;
}

// ---- Legends ----

namespace eadr {

const Eintrag kEintraege[] = {
    {3316, 0.105, 1, Probe::Rot, true},
    {3318, 0.103, 4, Probe::Gelb, true},
    {3319, 0.103, 2, Probe::Gruen, false},
    {3320, 0.101, 32, Probe::Dunkel, true},
    {3321, 0.097, 5, Probe::RotGelb, false},
    {3322, 0.101, 16, Probe::Blinken, true},
    {3323, 0.093, 17, Probe::RotBlinken, false},
    {3324, 0.091, 18, Probe::GruenBlinken, false},
    {3325, 0.095, 9, Probe::RotGelbDauer, false},
    {3326, 0.094, 10, Probe::GruenGelbDauer, false},
    {3327, 0.094, 0, Probe::SignalAus, false},
    {3389, 0.094, 2, Probe::Gruenblinken, false},
    {3390, 0.091, 16, Probe::Wechselblinker, true},
    {3391, 0.1, 0, Probe::Pilotton, true},
};

} // namespace eadr

// Paints the samples with the same methods as the bars, so the legend follows any change to a
// picture. It therefore overwrites the shared cursor, SF and the end flags. y is passed by
// reference and moves two row steps per entry, one for the label and one for the box.
void TEAProgDruck::legendeEintraege(IPrinter& DP, int& y, int xs, bool uebergang, int Dauer)
{
    using eadr::Probe;
    const double W = DP.pageWidth();
    ICanvas& C = DP.canvas();
    const int n = int(std::size(eadr::kEintraege));
    for (int i = 0; i < n; ++i) {
        const eadr::Eintrag& E = eadr::kEintraege[i];
        // Skipped before y moves, so the remaining entries close up without a gap.
        if (PlanTyp == 103 && !E.immer)
            continue;
        const bool schmal = E.probe == Probe::Wechselblinker || E.probe == Probe::Pilotton;
        y += PZAbst;
        int xe = 0;
        if (uebergang) {
            const int rechts = int(PRand + W * 0.05);
            TextOutCenter(DP, xs, rechts, y, E.text);
            xe = schmal ? int(xs + W * 0.044) : rechts;
        } else {
            C.textOut(int(PRand + E.abstand * W), y, LoadStr(E.text));
            xe = int(xs + W * (schmal ? 0.044 : 0.043));
        }
        y += PZAbst;
        SetSignalfarbe(E.code);
        // Each sample is a complete box of its own, with both a beginning and an end.
        PAnfang = PEnde = true;
        PStartX = xs;
        PStartY = y;
        switch (E.probe) {
        case Probe::Rot: PRot(DP, xe); break;
        case Probe::Gelb: PGelb(DP, xe); break;
        case Probe::Gruen: PGruen(DP, xe); break;
        case Probe::Dunkel: PDunkel(DP, xe); break;
        case Probe::RotGelb: PRotGelb(DP, xe); break;
        case Probe::Blinken: PBlinken(DP, xe, false); break;
        case Probe::RotBlinken: PRotBlinken(DP, xe); break;
        case Probe::GruenBlinken: PGruenBlinken(DP, xe, -1, false); break;
        case Probe::RotGelbDauer: PRotGelbDauer(DP, xe); break;
        case Probe::GruenGelbDauer: PGruenGelbDauer(DP, xe); break;
        case Probe::SignalAus:
            // PNichtsMitx draws one cross per second of ZeitDauerFarbe, so the sample needs a
            // made-up duration: ten crosses, each 3480 / 120 = 29 units wide.
            ZeitDauerFarbe = 10;
            PNichtsMitx(DP, xe, 3480, 120);
            break;
        case Probe::Gruenblinken: PGruenBlinken(DP, xe, -1, true); break;
        case Probe::Wechselblinker:
            PBlinken(DP, xe, true);
            C.setPenColour(Qt::black);
            break;
        case Probe::Pilotton: PPilotton(DP, xe); break;
        }
        // The duration goes beside the first sample. The transition legend has already written it
        // above the entries, hence the exclusion.
        if (i == 0 && !uebergang) {
            C.textOut(PRand, y, LoadStr(3317));
            C.textOut(int(PRand + W * 0.053), y, QStringLiteral(": ") + QString::number(Dauer) + QStringLiteral(" s"));
        }
    }
}

void TEAProgDruck::PLegende(IPrinter& DP, const EAP_TYP& P)
{
    const double W = DP.pageWidth();
    ICanvas& C = DP.canvas();
    int y = LegendeKopf(DP);
    C.textOut(int(PRand + W * 0.095), y, LoadStr(3312));
    fett(DP, false);
    legendeEintraege(DP, y, int(PRand + W * 0.09), false, P.Dauer);
}

void TEAProgDruck::PLegendeUebergang(IPrinter& DP, const EAP_TYP& P)
{
    const double W = DP.pageWidth();
    ICanvas& C = DP.canvas();
    int y = LegendeKopf(DP);
    y += 2 * PZAbst;
    C.textOut(PRand, y, LoadStr(3317));
    C.textOut(int(PRand + W * 0.053), y, QStringLiteral(": ") + QString::number(P.Dauer) + QStringLiteral(" s"));
    y += 2 * PZAbst;
    const int links = int(PRand + W * 0.007);
    TextOutCenter(DP, links, int(PRand + W * 0.05), y, 3312);
    fett(DP, false);
    legendeEintraege(DP, y, links, true, P.Dauer);
}

void TEAProgDruck::TextOutCenter(IPrinter& DP, int Links, int Rechts, int Y, int TextId)
{
    // With Links 100, Rechts 300 and a text 80 wide it starts at 100 + (200 - 80) / 2 = 160. A
    // text wider than the span sticks out on both sides.
    const QString text = LoadStr(TextId);
    DP.canvas().textOut(Links + (Rechts - Links - DP.canvas().textWidth(text)) / 2, Y, text);
}

// ---- Bars ----

void TEAProgDruck::PGruppeSoll(IPrinter& DP, const EAP_TYP& P, int g)
{
    // Cuts the window into runs of equal light and paints each as one box. t is the second of the
    // program and n the seconds used in this window; the row ends at whichever limit comes first.
    // With PLLS = 120 and PLSP = 1200, a light from 0 to 30 gives n = 30 and a box ending 300
    // units from the start.
    const double W = DP.pageWidth();
    int t = PStartzeit;
    int n = 0;
    const int G = g - 1;
    PAnfang = true;
    // PRand is shared: from here on it is the left edge of the bars and no longer the margin from
    // which the legend measures.
    PRand = int(W * 0.33);
    if (P.Dauer != 0 && G >= 0 && EAProg::GruppeAktiv(G)) {
        SetSignalfarbe(EAProg::FLicht_T(&P, G, t));
        PStartX = PRand + PXOffset;
        while (t < P.Dauer && n < PLLS) {
            SetSignalfarbe(EAProg::FLicht_T(&P, G, t));
            const int s = t;
            ++n;
            ++t;
            while (EAProg::FLicht_T(&P, G, t) == SF && t < P.Dauer && n < PLLS) {
                ++n;
                ++t;
            }
            PEnde = t >= P.Dauer || n >= PLLS;
            // Computed from the total n rather than by adding widths, so rounding does not build
            // up along the row.
            const int BisX = PRand + PXOffset + n * PLSP / PLLS;
            ZeitDauerFarbe = t - s;
            StartZeitFarbe = s;
            zeichneLauf(DP, G, BisX);
            PZeigeZeiten(DP, P, G);
            // Each run prints only its start, which also marks the end of the run before; the last
            // one needs its end as well. At the window edge the number appears only if a light
            // really ends there. A switched-off run gets none.
            if (SF != 0 && (t == P.Dauer || t == PLLS)) {
                StartZeitFarbe = t;
                if (t == P.Dauer || eadr::endetBei(P, G, PLLS))
                    PZeigeZeiten(DP, P, G);
            }
        }
        pilotton(DP, P, G);
    }
    // Also done for inactive groups and empty programs, which leave a blank row and keep the
    // others in place.
    PStartY += PZAbst;
}

void TEAProgDruck::zeichneLauf(IPrinter& DP, int G, int BisX)
{
    switch (SF) {
    case 0:
        if (eadr::kind(G) == EAProg::KindTaktil)
            PNichts(DP, BisX);
        else
            PNichtsMitx(DP, BisX, PLSP, PLLS);
        break;
    case 1: PRot(DP, BisX); break;
    case 2:
        // An alternating flasher under VGG70 shows its green as alternate flashing. Switching the
        // light to 16 here does not disturb PGruppeSoll, which has already found the end of the
        // run and sets the light anew for the next one.
        if (eadr::kind(G) == EAProg::KindWechselblinker && VGG70()) {
            SetSignalfarbe(16);
            PBlinken(DP, BisX, true);
            DP.canvas().setPenColour(Qt::black);
        } else {
            PGruen(DP, BisX);
        }
        break;
    case 4:
    case 8: PGelb(DP, BisX); break;
    case 5: PRotGelb(DP, BisX); break;
    case 9: PRotGelbDauer(DP, BisX); break;
    case 10: PGruenGelbDauer(DP, BisX); break;
    case 16: PBlinken(DP, BisX, false); break;
    case 17: PRotBlinken(DP, BisX); break;
    case 18: PGruenBlinken(DP, BisX, G, GruppeHatGruenBlinken(G)); break;
    case 32: PDunkel(DP, BisX); break;
    default: PNichts(DP, BisX); break;
    }
}

void TEAProgDruck::PZeigeZeiten(IPrinter& DP, const EAP_TYP& P, int G)
{
    // Prints StartZeitFarbe above the bar if it lies in the current window [a, b], both edges
    // included. With PLLS = 120 and PStartzeit = 120 the window is 120 to 240, and second 150 is
    // placed 30 seconds from its left edge.
    if (AnzGrpSeite != 3 || PLLS <= 0)
        return;
    const int Y = int(PStartY - 0.6 * PDick);
    const int Z = StartZeitFarbe;
    const int k = PStartzeit / PLLS;
    const int a = k * PLLS;
    const int b = (k + 1) * PLLS;
    if (Z < a || Z > b)
        return;
    if (Z == 0 && SF == 0)
        return;
    // At the left edge of a later window a run may just be continuing; its number is printed only
    // if a light starts there.
    if (Z != 0 && Z == a && Z % PLLS == 0 && !eadr::beginntBei(P, G, Z))
        return;
    const QString text = QString::number(Z);
    const int tw = DP.canvas().textWidth(text);
    int X = PRand + PXOffset + (Z - a) * PLSP / PLLS - tw / 2;
    // At the end of red the number moves left. A text 40 wide starts 20 + 30 = 50 units before the
    // mark and ends 10 before it, leaving room for the number of the light that follows.
    if (P.RotB[G] == Z && P.Dauer != Z && Z != b)
        X -= 3 * tw / 4;
    DP.canvas().textOut(X, Y, text);
}

void TEAProgDruck::pilotton(IPrinter& DP, const EAP_TYP& P, int G)
{
    // For tactile groups the yellow interval holds the tone. It is painted over the finished row,
    // and its times are printed regardless of AnzGrpSeite.
    if (eadr::kind(G) != EAProg::KindTaktil || !EAProg::GeDauDa(&P, G) || PLLS <= 0)
        return;
    // The interval's seconds within this window: later windows show it where it falls.
    const int x0 = PRand + PXOffset;
    const int ende = PStartzeit + PLLS;
    // Clipped to the window: with windows of 120 seconds, a tone from 110 to 130 is drawn as 110
    // to 120 in the first and 120 to 130 in the second. The first prints only 110, the second only
    // 130.
    const int von = std::max(int(P.GelbV[G]), PStartzeit);
    const int bis = std::min(int(P.GelbB[G]), ende);
    if (von < bis) {
        PStartX = x0 + (von - PStartzeit) * PLSP / PLLS;
        PPilotton(DP, x0 + (bis - PStartzeit) * PLSP / PLLS);
    }
    const int Y = int(PStartY - 0.6 * PDick);
    for (const int z : {int(P.GelbV[G]), int(P.GelbB[G])}) {
        StartZeitFarbe = z;
        if (z >= PStartzeit && z <= ende)
            textMitte(DP, x0 + (z - PStartzeit) * PLSP / PLLS, Y, QString::number(z));
    }
}

// ---- Light pictures ----

void TEAProgDruck::PNichtsMitx(IPrinter& DP, int BisX, int Breite, int Sekunden)
{
    const int x0 = PStartX;
    const int y0 = PStartY;
    PKasten(DP, BisX, false);
    if (Sekunden > 0) {
        const int oben = int(y0 + 0.25 * PDick);
        const int unten = int(y0 + 0.75 * PDick);
        for (int i = 0; i < ZeitDauerFarbe; ++i) {
            // Both edges come from the full product, so neighbouring crosses meet exactly and no
            // rounding error adds up.
            const int xa = x0 + i * Breite / Sekunden;
            const int xb = x0 + (i + 1) * Breite / Sekunden;
            linie(DP, xa, unten, xb, oben);
            linie(DP, xa, oben, xb, unten);
        }
    }
    PStartX = BisX;
}

void TEAProgDruck::PRotGelb(IPrinter& DP, int BisX)
{
    PKastenStrich(DP, BisX);
    // The diagonal spans the full height here; in PRotGelbDauer it rises only to the middle, which
    // tells the two pictures apart.
    linie(DP, PStartX, PStartY + PDick, BisX, PStartY);
    PStartX = BisX;
}

void TEAProgDruck::PRotGelbDauer(IPrinter& DP, int BisX)
{
    PKastenStrich(DP, BisX);
    linie(DP, PStartX, PStartY + PDick, BisX, PStartY + PDick / 2);
    PStartX = BisX;
}

void TEAProgDruck::PGruenGelbDauer(IPrinter& DP, int BisX) { PRotGelbDauer(DP, BisX); }

void TEAProgDruck::blinkStriche(IPrinter& DP, int BisX, int oben)
{
    const int x0 = PStartX;
    // About three strokes per bar thickness. A run 160 wide with PDick 16 gets 30, the last one on
    // BisX; a run 5 wide gets 15 / 16 = 0 and stays without strokes. PStartX is left alone, so the
    // caller moves it afterwards.
    const int m = PDick > 0 ? (BisX - x0) * 3 / PDick : 0;
    for (int i = 1; i <= m; ++i) {
        const int x = x0 + (BisX - x0) * i / m;
        linie(DP, x, oben, x, PStartY + PDick);
    }
}

void TEAProgDruck::PBlinken(IPrinter& DP, int BisX, bool Wechsel)
{
    const int x0 = PStartX;
    const int y0 = PStartY;
    const int y1 = y0 + PDick;
    if (!Wechsel) {
        PKasten(DP, BisX, false);
        blinkStriche(DP, BisX, y0);
        PStartX = BisX;
        return;
    }
    ICanvas& C = DP.canvas();
    PKasten(DP, BisX, true);
    C.setPenColour(DruckInFarbe ? QColor(255, 255, 0) : QColor(Qt::black));
    const int halb = PDick / 2;
    for (int i = 0; i <= BisX - x0 - 2; ++i) {
        const int x = x0 + 1 + i;
        // Fills the lower and upper half in turn, giving a chequered band: with PDick 16, columns
        // 0 to 7 go below and 8 to 15 above.
        if (PDick > 0 && i % PDick < halb)
            linie(DP, x, y0 + halb, x, y1);
        else
            linie(DP, x, y0 + 1, x, y0 + halb);
    }
    // The coloured columns reach onto the bottom edge, so both long edges are drawn again in
    // black.
    C.setPenColour(Qt::black);
    linie(DP, x0, y0, BisX, y0);
    linie(DP, x0, y1, BisX, y1);
    PStartX = BisX;
}

void TEAProgDruck::PRotBlinken(IPrinter& DP, int BisX)
{
    PKastenStrich(DP, BisX);
    blinkStriche(DP, BisX, PStartY + PDick / 2);
    PStartX = BisX;
}

// The group is not used, which is why the legend can pass -1.
void TEAProgDruck::PGruenBlinken(IPrinter& DP, int BisX, int /*Gruppe*/, bool Kreuze)
{
    if (Kreuze) {
        PKasten(DP, BisX, false);
        PKreuze(DP, BisX);
    } else {
        PKastenStrich(DP, BisX);
        blinkStriche(DP, BisX, PStartY + PDick / 2);
    }
    PStartX = BisX;
}

void TEAProgDruck::PDunkel(IPrinter& DP, int BisX)
{
    PKasten(DP, BisX, false);
    linie(DP, PStartX, PStartY + PDick, BisX, PStartY);
    linie(DP, PStartX, PStartY, BisX, PStartY + PDick);
    PStartX = BisX;
}

void TEAProgDruck::PPilotton(IPrinter& DP, int BisX)
{
    // Dashes in the lowest quarter of the bar, half a thickness on and half off. Unlike the box
    // pictures it draws no frame and leaves PStartX where it was.
    const int x0 = PStartX;
    const int y1 = PStartY + PDick;
    const int oben = PStartY + PDick / 2 + PDick / 4;
    for (int i = 0; i <= BisX - x0 - 1; ++i) {
        if (PDick > 0 && i % PDick < PDick / 2)
            linie(DP, x0 + i, oben, x0 + i, y1);
    }
}

void TEAProgDruck::PKreuze(IPrinter& DP, int BisX)
{
    const int x0 = PStartX;
    const int m = PDick > 0 ? (BisX - x0) * 3 / PDick : 0;
    // Too narrow a run for a single cross.
    if (m <= 0)
        return;
    const int V = PDick / 4;
    const int S = x0 + V - 1;
    const int ya = PStartY + 3 * PDick / 8;
    for (int k = 0;; ++k) {
        const int x = S + k * (BisX - x0) / m;
        // The loop ends here, once a cross would come within two units of the end of the run. With
        // PDick 16 and a run 48 wide, m is 9 and V is 4; crosses start at 3, 8, 13 and so on up to
        // 40, and the next, at 45, is dropped.
        if (BisX - (x + V) <= 2)
            break;
        linie(DP, x, ya, x + V + 2, ya + V + 2);
        linie(DP, x + V + 1, ya, x - 1, ya + V + 2);
    }
}
