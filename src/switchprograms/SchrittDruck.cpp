/*
 * Prints the three-step programs of the plan type, one or all selected. For each program Drucken
 * fills Puffer from the table that PlanTyp picks, derives the page split from the total duration
 * and then has the pages drawn, each with a legend and one bar per group. The drawing methods read
 * the steps from Puffer only, so it must be filled first. They also share the pen state of the
 * base class: PStartX, PStartY, PAnfang, PEnde and the current colour SF.
 */
#include "switchprograms/SchrittDruck.h"

#include "checks/ProgramDataChecks.h"
#include "common/AppGlobals.h"
#include "model/Database.h"
#include "model/DataSetHost.h"
#include "model/GeneralData.h"
#include "model/SignalPrograms.h"
#include "model/SwitchPrograms.h"
#include "model/UebergangsprogrammeData.h"
#include "printing/Printer.h"
#include "text/TextFields.h"
#include "text/Texts.h"

#include <algorithm>
#include <cstring>

namespace schrdr {

// The stored transition program p (0-based) holds data in its first 300 bytes, the size of
// three steps.
bool uebergangDa(int p)
{
    UebergangsprogrammeData daten;
    if (const Database* db = hostDatabase())
        db->LoadData(&daten);
    const EAP_TYP& rec = daten[p];
    const auto* bytes = reinterpret_cast<const unsigned char*>(&rec);
    // The smaller of the two sizes bounds the scan, so it cannot run past the record.
    constexpr size_t n = std::min(sizeof(EAP_TYP), sizeof(EAS_TYP) * 3);
    for (size_t i = 0; i < n; ++i) {
        if (bytes[i] != 0)
            return true;
    }
    return false;
}

} // namespace schrdr

const EAS_TYP (*TSchrittDruck::tabelle() const)[3]
{
    // The result points to rows of three steps, so t[p][k] is step k of program p. Types without
    // such a table, 104 among them, give null, which callers must test.
    switch (PlanTyp) {
    case 101: return EP_S;
    case 102: return AP1_S;
    case 103: return AP2_S;
    default: return nullptr;
    }
}

int TSchrittDruck::GetDauer(int p) const
{
    const EAS_TYP (*t)[3] = tabelle();
    if (!t || p < 0 || p > 11)
        return 0;
    return t[p][0].dauer + t[p][1].dauer + t[p][2].dauer;
}

bool TSchrittDruck::WasDa(int P)
{
    const EAS_TYP (*t)[3] = tabelle();
    // All released programs are a question of switch-on and switch-off programs only.
    return Auswaehlen(P, [&](int i) {
        if (PlanTyp == 104)
            return P < 13 && schrdr::uebergangDa(i);
        return t && TestEASp(t[i]);
    });
}

int TSchrittDruck::Drucken(IPrinter& DP, int p)
{
    const EAS_TYP (*t)[3] = tabelle();
    JedesProgramm(p, p >= 12, [&](int i) {
        if (t)
            std::memcpy(Puffer.EA_EDIT, t[i], sizeof Puffer.EA_EDIT);
        else
            std::memset(Puffer.EA_EDIT, 0, sizeof Puffer.EA_EDIT);
        // GetDauer reads the same table row as the copy above. The total has to stand before the
        // calls below, which divide the program into pages by it; 0 leaves the groups without
        // bars.
        Puffer.Gesamtdauer = GetDauer(i);
        SetSeitenZeit(Puffer.Gesamtdauer, 0);
        GetSeiten(Puffer.Gesamtdauer);
        CalcSW(PLLS);
        SetSeitenProProg();
        Drucken1Programm(DP, 1, [&](int, int Seite, int Seiten, int GV, int GB) {
            Drucken1Seite(DP, Seite, Seiten, GV, GB);
        });
    });
    return FPKD;
}

void TSchrittDruck::Drucken1Seite(IPrinter& DP, int Seite, int Seiten, int GV, int GB)
{
    ProgrammSeite(
        DP, Puffer.Gesamtdauer, Seite, Seiten, GV, GB, [&] { PLegende(DP); }, [&](int g) { PGruppeSoll(DP, g); });
}

void TSchrittDruck::PLegende(IPrinter& DP)
{
    const double B = DP.pageWidth();
    ICanvas& C = DP.canvas();
    int y = LegendeKopf(DP);
    C.textOut(int(PRand + B * 0.095), y, LoadStr(3312));
    fett(DP, false);
    const struct {
        int text;
        double abstand;
        int code;
    } eintraege[] = {{3316, 0.105, 1}, {3318, 0.103, 4}, {3319, 0.103, 2}, {3327, 0.097, 32}};
    for (const auto& e : eintraege) {
        // The legend of plan type 103 leaves out green. The skip comes before y moves on, so no
        // gap remains.
        if (e.code == 2 && PlanTyp == 103)
            continue;
        y += PZAbst;
        C.textOut(int(PRand + B * e.abstand), y, LoadStr(e.text));
        y += PZAbst;
        if (e.code == 1) {
            C.textOut(PRand, y, LoadStr(3317));
            C.textOut(int(PRand + B * 0.053), y,
                      QStringLiteral(": ") + QString::number(Puffer.Gesamtdauer) + QStringLiteral(" s"));
        }
        SetSignalfarbe(e.code);
        // A legend sample is a whole box of its own, so it has both a left and a right edge.
        PAnfang = PEnde = true;
        PStartX = int(PRand + B * 0.09);
        PStartY = y;
        const int bis = int(PStartX + B * 0.044);
        switch (e.code) {
        case 1: PRot(DP, bis); break;
        case 2: PGruen(DP, bis); break;
        case 4: PGelb(DP, bis); break;
        default: PNichts(DP, bis); break;
        }
    }
}

void TSchrittDruck::PGruppeSoll(IPrinter& DP, int g)
{
    const double W = DP.pageWidth();
    const int G = g - 1;
    const int T1 = Puffer.EA_EDIT[0].dauer;
    const int T2 = T1 + Puffer.EA_EDIT[1].dauer;
    const int T3 = Puffer.Gesamtdauer;
    PAnfang = true;
    PRand = int(W * 0.33);
    if (T3 != 0 && G >= 0 && G < AD.phasenzahl && PLLS > 0) {
        int t = PStartzeit;
        int j = 0;
        PStartX = PRand + PXOffset;
        while (t < T3 && j < PLLS) {
            const int start = t;
            SetSignalfarbe(Puffer.FLicht(G, t));
            ++t;
            ++j;
            // The box grows second by second while the light stays the same, and stops at the
            // program's end, the page's end or a step's end. With steps of 10, 5 and 20 s and red
            // throughout, the boxes are 0 to 10, 10 to 15 and 15 to 35.
            while (Puffer.FLicht(G, t) == SF && t < T3 && j < PLLS && t != T1 && t != T2) {
                ++t;
                ++j;
            }
            // The end is worked out from the page's left edge and not from the box before, so
            // rounding does not add up. With 40 s on a width of 800, second 10 lies at 200.
            const int bis = PRand + PXOffset + j * PLSP / PLLS;
            PEnde = t >= T3 || j >= PLLS;
            StartZeitFarbe = start;
            ZeitDauerFarbe = t - start;
            switch (SF) {
            case 1: PRot(DP, bis); break;
            case 2: PGruen(DP, bis); break;
            case 4:
            case 8: PGelb(DP, bis); break;
            default: PNichts(DP, bis); break;
            }
        }
        if (AnzGrpSeite == 3)
            schrittZeiten(DP, G);
    }
    // The row advances even when no bar was drawn, so the groups below keep their places.
    PStartY += PZAbst;
}

void TSchrittDruck::schrittZeiten(IPrinter& DP, int G)
{
    const int x0 = PRand + PXOffset;
    const int Y = int(PStartY - 0.6 * PDick);
    const int T1 = Puffer.EA_EDIT[0].dauer;
    const int T2 = T1 + Puffer.EA_EDIT[1].dauer;
    int gedruckt = -1;
    if (PStartzeit == 0) {
        textMitte(DP, x0, Y, QStringLiteral("0"));
        gedruckt = 0;
    }
    // With steps of 10, 0 and 20 s the candidates are 10, 10 and 30. A first step of 0 s is
    // skipped on the first page because 0 is already printed, and on later pages because it lies
    // before PStartzeit, so FLicht is not asked for second -1.
    for (const int t : {T1, T2, Puffer.Gesamtdauer}) {
        // A zero step ends where the one before it ended: its time is printed once.
        if (t == gedruckt || t < PStartzeit || t > PStartzeit + PLLS)
            continue;
        // A step end at which this group's light does not change gets no time.
        if (Puffer.FLicht(G, t - 1) == Puffer.FLicht(G, t))
            continue;
        textMitte(DP, x0 + (t - PStartzeit) * PLSP / PLLS, Y, QString::number(t));
        gedruckt = t;
    }
}
