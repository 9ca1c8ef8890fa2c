/*
 * Prints the stored controller-wide settings from AD as text lines on one or two pages. Drucken
 * sets the title and line spacing, then has KopienDrucken call back for the pages; each page sets
 * up its frame and font, fits the font size to its longest lines and writes two columns. Left and
 * right column keep their own running heights, PStartY and PStartY2, which the line helpers move
 * down. A setting that the firmware index does not cover prints a fixed value in place of the
 * stored one.
 */
#include "timeswitching/AnlagenfunktionenDruck.h"

#include "common/AppGlobals.h"
#include "model/ControllerTypes.h"
#include "model/Database.h"
#include "model/DataSetHost.h"
#include "model/GeneralData.h"
#include "model/ProgrammwechselAufAnforderungData.h"
#include "printing/PrintTools.h"
#include "printing/Printer.h"
#include "text/StringTools.h"
#include "text/Texts.h"

#include <QStringList>

#include <algorithm>
#include <cstdint>

namespace {

const QString kEins = QStringLiteral("{1}");
const QString kZwei = QStringLiteral("{2}");
const QString kDrei = QStringLiteral("{3}");

int index() { return AGD.KSLVersion; }

// The least size the page's font is made smaller to.
constexpr int kKleinsteSchrift = 6;

QString mitZahl(int id, int wert, int breite)
{
    return StringTools::substResourceString(id, kEins, StringTools::intToStr(wert, breite));
}

// Reads the flag from the database rather than from AD. Without a database the defaults of a fresh
// AnlagenfunktionenData decide; if VGG73() is false, nothing is loaded and the answer is false.
bool keineBeschraenkung()
{
    if (!VGG73())
        return false;
    AnlagenfunktionenData daten;
    if (const Database* db = hostDatabase())
        db->LoadData(&daten);
    return daten.KeineBeschraenkung;
}

} // namespace

void TAnlagenfunktionenDruck::SetKopieen(bool collate, int copies)
{
    Collate = collate;
    // Zero copies count as one, so a job asked for with 0 still prints.
    Kopieen = copies == 0 ? 1 : copies;
}

int TAnlagenfunktionenDruck::SeitenProKopie() { return index() < 5 ? 1 : 2; }

void TAnlagenfunktionenDruck::Drucken(IPrinter& P)
{
    // Title and spacing must be set before a page method runs: einrichten hands T to the frame,
    // and with a spacing of 0 the lines of a column would land on top of each other. A page 2480
    // high gives 49.6, cut to 49.
    T = LoadStr(2600);
    Zeilenabstand = int(P.pageHeight() * 0.02);
    const int seiten = SeitenProKopie();
    auto seite = [&](int nr) {
        if (nr == 1)
            Seite1Drucken(P);
        else
            Drucken_650(P);
        SeitenEnde(P, nr, seiten, DirDaten);
    };
    KopienDrucken(P, Kopieen, Collate, seiten, seite);
}

void TAnlagenfunktionenDruck::einrichten(IPrinter& P, bool ersteSeite)
{
    MaskeDrucken(P, Rechteck1, T, PRand, PStartX, PStartY);
    // Margin and start height are assigned after MaskeDrucken, which is passed the same members,
    // so these values hold for the text. A page 3508 wide puts the left column at 308 and the
    // right one at 1683.
    PRand = int(P.pageWidth() * 0.088);
    PStartY = int(P.pageHeight() * 0.095);
    // Only page 1 sets the right column; page 2 reuses the value and so relies on page 1 having
    // been set up before it.
    if (ersteSeite)
        PRandR = int(P.pageWidth() * 0.48);
    CanvasFont font = P.canvas().font();
    font.name = QStringLiteral("Courier New");
    font.size = 10;
    font.bold = false;
    P.canvas().setFont(font);
}

void TAnlagenfunktionenDruck::fett(IPrinter& P, bool an)
{
    // Changes the weight on a copy of the current font, so a size reduced by passendeSchrift
    // survives the switch to bold and back.
    CanvasFont font = P.canvas().font();
    font.bold = an;
    P.canvas().setFont(font);
}

void TAnlagenfunktionenDruck::links(IPrinter& P, const QString& text)
{
    P.canvas().textOut(PRand, PStartY, text);
    PStartY += Zeilenabstand;
}

void TAnlagenfunktionenDruck::rechts(IPrinter& P, const QString& text)
{
    P.canvas().textOut(PRandR, PStartY2, text);
    PStartY2 += Zeilenabstand;
}

QString TAnlagenfunktionenDruck::JaNein(bool b) { return LoadStr(b ? 2604 : 2605); }

void TAnlagenfunktionenDruck::TextJaNein(IPrinter& P, const QString& text, bool b) { links(P, text + JaNein(b)); }

void TAnlagenfunktionenDruck::TextJaNeinR(IPrinter& P, const QString& text, bool b) { rechts(P, text + JaNein(b)); }

void TAnlagenfunktionenDruck::TextNeinNum(IPrinter& P, const QString& text, uint8_t n)
{
    // Zero means switched off and prints the same "no" text as JaNein(false); other values print
    // as a number.
    rechts(P, text + (n == 0 ? LoadStr(2605) : StringTools::intToStr(n, 2)));
}

void TAnlagenfunktionenDruck::passendeSchrift(IPrinter& P, const QStringList& links, int bis)
{
    // The lines are set for 10 points on a landscape page; on a narrower one the page's font
    // shrinks until the left column's lines end a blank before what follows them.
    ICanvas& c = P.canvas();
    const int platz = bis - PRand - c.textWidth(QStringLiteral(" "));
    CanvasFont font = c.font();
    const auto breiteste = [&] {
        int breite = 0;
        for (const QString& text : links)
            breite = std::max(breite, c.textWidth(text));
        return breite;
    };
    // Width is measured again after each step. With room for 390 and a widest line of 450 at 10
    // points, 9 points give about 405 and 8 points about 360, so it stops at 8. At the smallest
    // size it stops even if a line is still too wide.
    while (font.size > kKleinsteSchrift && breiteste() > platz) {
        --font.size;
        c.setFont(font);
    }
}

// All texts that can stand beside the right column are built first, because the font size must be
// settled from their widths before the first line is drawn.
void TAnlagenfunktionenDruck::Seite1Drucken(IPrinter& P)
{
    einrichten(P, true);
    ICanvas& c = P.canvas();
    const int idx = index();
    const bool null = idx == 0;
    auto stoer = [](bool impuls, int dauer) { return impuls ? mitZahl(2606, dauer, 3) : LoadStr(2602); };

    // Rows 1 to 5, then the left column's lines that stand beside the right column's.
    const QString zeilen[5][2] = {
        {LoadStr(2601) + stoer(AD.Stoer1Imp, AD.StoerAus1), LoadStr(2603) + stoer(AD.Stoer2Imp, AD.StoerAus2)},
        {LoadStr(2660), LoadStr(2661)},
        {mitZahl(2613, AD.SynAus1, 3), mitZahl(2614, AD.SynAus2, 3)},
        {LoadStr(AD.SynInv1 ? 2615 : 2616) + JaNein(AD.Abfall1 || idx < 5),
         LoadStr(AD.SynInv2 ? 2617 : 2618) + JaNein(AD.Abfall2 || idx < 5)},
        {LoadStr(2619) + JaNein(AD.SynInv1 && idx >= 5), LoadStr(2620) + JaNein(AD.SynInv2 && idx >= 5)},
    };
    // At index 0 the fixed values 4, 1, 2 and 2 replace the stored numbers.
    const QString neustartFrei = mitZahl(2621, null ? 4 : AD.StoerFrei, 2);
    const QString neustart = AD.WahlNeu == 0 ? mitZahl(2622, null ? 1 : AD.NeustartNach, 2)
                                             : LoadStr(AD.WahlNeu == 1 ? 2623 : 2624);
    const QString maxNeustarts = mitZahl(2625, null ? 2 : AD.MaxNeustart, 2);
    const QString leuchtDauer = mitZahl(2626, null ? 2 : AD.LeuchtDauer, 2);
    const QString jedeTaste = LoadStr(2627) + JaNein(AD.JedeTaste && idx > 0);
    const QString druckDauer = keineBeschraenkung() ? LoadStr(2686) : mitZahl(2629, idx < 5 ? 20 : AD.DruckDauer, 2);
    QStringList nebenRechts{neustartFrei, neustart, maxNeustarts};
    for (const auto& zeile : zeilen)
        nebenRechts << zeile[0];
    // Only here does the right column reach down beside these three lines, so only then do they
    // count for the font size.
    if (Ist_KSL48A() && idx >= 6)
        nebenRechts << leuchtDauer << jedeTaste << druckDauer;
    passendeSchrift(P, nebenRechts, PRandR);

    auto zeile = [&](const QString& l, const QString& r) {
        c.textOut(PRand, PStartY, l);
        c.textOut(PRandR, PStartY, r);
        PStartY += Zeilenabstand;
    };
    zeile(zeilen[0][0], zeilen[0][1]);
    fett(P, true);
    zeile(zeilen[1][0], zeilen[1][1]);
    fett(P, false);
    for (int z = 2; z < 5; ++z)
        zeile(zeilen[z][0], zeilen[z][1]);
    // The right column starts level with the first line below the shared rows; it has to be taken
    // before links moves PStartY on.
    PStartY2 = PStartY;

    links(P, neustartFrei);
    links(P, neustart);
    c.textOut(PRand, PStartY, maxNeustarts);

    if (Ist_KSL48A()) {
        fett(P, true);
        rechts(P, LoadStr(2637));
        fett(P, false);
        rechts(P, LoadStr(2638));
        rechts(P, LoadStr(2639));
        if (idx >= 6) {
            // Skips one row, as the left column does after its third line: the heading then stands
            // beside leuchtDauer, and the two lines below it beside jedeTaste and druckDauer.
            PStartY2 += Zeilenabstand;
            fett(P, true);
            rechts(P, LoadStr(2662));
            fett(P, false);
            // Only the top bit counts: 0x85 prints yes, 0x05 prints no.
            TextJaNeinR(P, LoadStr(2663), (AD.FSyn1 & 0x80) != 0);
            TextJaNeinR(P, LoadStr(2664), (AD.FSyn2 & 0x80) != 0);
        }
    }

    // The line before was drawn without moving down, so two steps leave exactly one blank row.
    PStartY += 2 * Zeilenabstand;
    links(P, leuchtDauer);
    links(P, jedeTaste);
    if (idx < 5) {
        PStartY += Zeilenabstand;
        TextJaNein(P, LoadStr(2628), AD.GruppenHandSetzen || idx < 5);
    }
    links(P, druckDauer);
    links(P, LoadStr(2630) + LoadStr(AD.WarteDauerSignal || idx < 5 ? 2631 : 2632));
    links(P, LoadStr(2678) + LoadStr(AD.QuittungDauerSignal || idx < 7 ? 2631 : 2632));
    const QString baud = AD.BaudDrucker == 0 || idx == 0 ? QStringLiteral("1200")
                         : AD.BaudDrucker == 1           ? QStringLiteral("9600")
                                                         : QStringLiteral("19200");
    links(P, StringTools::substResourceString(2633, kEins, baud));
    c.textOut(PRand, PStartY, LoadStr(2634) + LoadStr(AD.LSAAusDunkel && idx > 0 ? 2636 : 2635));
    if (Ist_KSL48A() && idx >= 6) {
        PStartY += Zeilenabstand;
        links(P, mitZahl(2665, AD.DCFUhrVerz, 2));
        c.textOut(PRand, PStartY, AD.PanelAusZeit ? mitZahl(2666, AD.PanelAusMin, 2) : LoadStr(2667));
    }
}

void TAnlagenfunktionenDruck::Drucken_650(IPrinter& P)
{
    einrichten(P, false);
    const int idx = index();
    // "Sonstiges" holds the page's longest lines; they end before the page's right border.
    const QStringList sonstiges{
        LoadStr(2641) + JaNein(AD.GruppenHandSetzen),
        LoadStr(2642) + JaNein(AD.KeinTelegramm),
        LoadStr(2643) + JaNein(AD.Fehlermeldungen),
        LoadStr(2644) + LoadStr(AD.Relais || idx < 39 ? 2645 : 2646),
        LoadStr(2676) + JaNein(AD.InformativeStoermeldung && idx >= 7),
        LoadStr(2677) + JaNein(AD.AuslProgWechselAufAnforderung && idx >= 7),
        LoadStr(2682) + JaNein(AD.GrpSetNot != 0 && idx >= 9),
        LoadStr(2683) + JaNein(AD.MaxGruenNot != 0 && idx >= 9),
        LoadStr(2684) + JaNein(AD.GrpSetManuellPW != 0 && idx >= 9),
        LoadStr(2685) + JaNein(AD.EingangExternDauer != 0 && idx >= 9),
    };
    // Must run before the first line is drawn, as the size found here holds for the whole page.
    passendeSchrift(P, sonstiges, PStartX);
    fett(P, true);
    PStartY2 = PStartY;
    links(P, LoadStr(2647));
    fett(P, false);
    TextJaNein(P, LoadStr(2648), AD.StartExtern);
    TextJaNein(P, LoadStr(2649), AD.StoerLoeschen);
    TextJaNein(P, LoadStr(2650), AD.BlinkenExtern);
    TextJaNein(P, LoadStr(2651), AD.StoerExtern);
    TextJaNein(P, LoadStr(2652), AD.AnlageEin);
    TextJaNein(P, LoadStr(2653), AD.HandbetriebExtern);
    TextJaNein(P, LoadStr(2654), AD.Notprogramm);
    if (idx >= 6) {
        TextJaNein(P, LoadStr(2668), AD.SchTakten);
        TextJaNein(P, LoadStr(2669), AD.SchPruefen);
    }
    PStartY += Zeilenabstand;

    if (idx >= 8) {
        fett(P, true);
        rechts(P, LoadStr(2671));
        fett(P, false);
        TextJaNeinR(P, LoadStr(2672), AD.ExtEin20);
        TextJaNeinR(P, LoadStr(2673), AD.ExtAus21);
        TextNeinNum(P, LoadStr(2674), AD.ExtMelEin);
        TextNeinNum(P, LoadStr(2675), AD.ExtMelAus);
        rechts(P, LoadStr(2679));
        const bool ab9 = idx >= 9;
        // The first text takes markers 1 and 2, the second marker 3, and both join into one line.
        // Below index 9 all three numbers print as 0.
        rechts(P, StringTools::substResourceString(2680, kEins, QString::number(ab9 ? AD.AutAusStd : 0), kZwei,
                                                   QString::number(ab9 ? AD.AutAusMin : 0))
                      + StringTools::substResourceString(2681, kDrei, QString::number(ab9 ? AD.AutAusSek : 0)));
    }

    // Together with the step above this leaves two blank rows. From index 8 on, the left column
    // has ten lines and the right one seven, so the long lines that follow start below both.
    PStartY += Zeilenabstand;
    fett(P, true);
    links(P, LoadStr(2640));
    fett(P, false);
    for (const QString& zeile : sonstiges)
        links(P, zeile);
}
