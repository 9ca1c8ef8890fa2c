/*
 * Prints the stored settings for the radio clock and coordination as lines of text, straight from
 * PD and AD. Drucken fixes the number of program columns and of pages, then KopienDrucken calls
 * back for each page. Every page starts with einrichten, which resets the font and the writing
 * position, and zeile then moves PStartY down line by line. Columns are lined up with spaces
 * alone, so they depend on the fixed-pitch font chosen there.
 */
#include "coordination/GrueneWelleDruck.h"

#include "common/AppGlobals.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/SignalPrograms.h"
#include "printing/PrintTools.h"
#include "printing/Printer.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"

#include <cstdint>
#include <functional>

namespace {

// Decides both whether page 2 exists and whether page 1 shows the offset, back-calculation and
// extra evaluation entries.
bool mitVersatz() { return AGD.KSLVersion > 5; }

// One value per program column, right-aligned under the program number.
QString spaltenwerte(int spalten, const std::function<int32_t(int p)>& wert)
{
    QString text;
    for (int p = 0; p < spalten; ++p)
        text += IntToS3_0(wert(p)) + QStringLiteral("  ");
    return text;
}

QString programmnummern(int spalten)
{
    QString text;
    for (int p = 1; p <= spalten; ++p)
        text += IntToS1(p) + QStringLiteral("   ");
    return text;
}

// The evaluation columns of one sync input byte; bits 5 to 7 have no column.
QString auswertung(uint8_t bits)
{
    static const struct {
        uint8_t bit;
        int gesetzt;
    } spalten[] = {{16, 7820}, {8, 7822}, {4, 7824}, {2, 7826}, {1, 7828}};
    QString text;
    for (const auto& s : spalten)
        text += LoadStr((bits & s.bit) != 0 ? s.gesetzt : s.gesetzt + 1);
    return text;
}

QString versatzSpalte(uint8_t bei) { return LoadStr(bei != 0 ? 7830 : 7831); }

// Values other than 2, 3 and 4 fall back to text 7810, so an unexpected stored number still prints
// a line.
int rueckrechenText(int32_t verfahren)
{
    switch (verfahren) {
    case 2: return 7811;
    case 3: return 7812;
    case 4: return 7835;
    default: return 7810;
    }
}

// The numbers are the positions in the mode list of TFormFunkuhrProtokoll, which stores them; a
// change of order there has to be followed here and in Seite2Drucken.
int betriebsartText(int8_t art)
{
    switch (art) {
    case 0: return 7839;
    case 1: return 7840;
    case 2: return 7841;
    default: return 7842;
    }
}

int umlaufText(int8_t umlauf)
{
    switch (umlauf) {
    case 0: return 7844;
    case 1: return 7845;
    default: return 7846;
    }
}

} // namespace

void TGrueneWelleDruck::SetKopieen(bool collate, int copies)
{
    Collate = collate;
    // A count of 0 is taken as one copy.
    Kopieen = copies == 0 ? 1 : copies;
}

int TGrueneWelleDruck::Spalten() { return MV7_KSL48() ? 12 : 6; }

void TGrueneWelleDruck::Drucken(IPrinter& P)
{
    // Set before any page is printed, since both pages build their columns from PCount.
    PCount = Spalten();
    const bool zweiSeiten = mitVersatz();
    if (!zweiSeiten)
        Collate = true;
    const int seiten = zweiSeiten ? 2 : 1;
    KopienDrucken(P, Kopieen, Collate, seiten, [&](int nr) {
        if (nr == 1)
            Seite1Drucken(P);
        else
            Seite2Drucken(P);
        SeitenEnde(P, nr, seiten, DirDaten);
    });
}

void TGrueneWelleDruck::einrichten(IPrinter& P)
{
    Zeilenabstand = int(P.pageHeight() * 0.02);
    MaskeDrucken(P, Rechteck1, LoadStr(7800), PRand, PStartX, PStartY);
    // MaskeDrucken has just written its own values to PRand and PStartY; they are replaced by the
    // text's left margin and first line, so the order of these calls matters.
    PRand = int(P.pageWidth() * 0.088);
    PStartY = int(P.pageHeight() * 0.095);
    CanvasFont font = P.canvas().font();
    font.name = QStringLiteral("Courier New");
    font.size = 10;
    font.bold = false;
    P.canvas().setFont(font);
}

void TGrueneWelleDruck::fett(IPrinter& P, bool an)
{
    CanvasFont font = P.canvas().font();
    font.bold = an;
    P.canvas().setFont(font);
}

// Writes at the current position and then moves down by vorschub line heights: 2 leaves a blank
// line, 0 stays on the same line.
void TGrueneWelleDruck::zeile(IPrinter& P, const QString& text, int vorschub)
{
    Zeile = text;
    P.canvas().textOut(PRand, PStartY, Zeile);
    PStartY += vorschub * Zeilenabstand;
}

void TGrueneWelleDruck::Seite1Drucken(IPrinter& P)
{
    einrichten(P);
    const bool versatz = mitVersatz();
    // Takes a member of PD_TYP and gives its value for each program, so one helper serves all
    // eight lines.
    auto werte = [this](int32_t PD_TYP::*feld) {
        return spaltenwerte(PCount, [feld](int p) { return PD[p].*feld; });
    };

    fett(P, true);
    zeile(P, LoadStr(7801) + programmnummern(PCount), 2);
    fett(P, false);
    zeile(P, LoadStr(7802) + werte(&PD_TYP::anforderzeit1), 1);
    zeile(P, LoadStr(7834) + werte(&PD_TYP::weiterzeit1), 1);
    zeile(P, LoadStr(7803) + werte(&PD_TYP::syncv1), 1);
    zeile(P, LoadStr(7804) + werte(&PD_TYP::syncp1), 2);
    zeile(P, LoadStr(7805) + werte(&PD_TYP::anforderzeit2), 1);
    zeile(P, LoadStr(7806) + werte(&PD_TYP::weiterzeit2), 1);
    zeile(P, LoadStr(7807) + werte(&PD_TYP::syncv2), 1);
    zeile(P, LoadStr(7808) + werte(&PD_TYP::syncp2), 1);
    // Older firmware leaves the two lines' room blank, so the rest stands where it always does.
    if (versatz)
        zeile(P, LoadStr(7836) + spaltenwerte(PCount, [](int p) { return AD.ProgVersatz[p]; }), 2);
    else
        PStartY += 2 * Zeilenabstand;
    if (versatz)
        zeile(P, LoadStr(7809) + LoadStr(rueckrechenText(AD.RueckRechen)), 2);
    else
        PStartY += 2 * Zeilenabstand;

    // Text 7814 serves both lines: {1} takes the number 1 or 2, {2} the stored count.
    const QString eins = QStringLiteral("{1}"), zwei = QStringLiteral("{2}");
    zeile(P, StringTools::substResourceString(7814, eins, QStringLiteral("1"), zwei, IntToS2(AD.fehla1)), 1);
    zeile(P, StringTools::substResourceString(7814, eins, QStringLiteral("2"), zwei, IntToS2(AD.fehla2)), 2);
    zeile(P, LoadStr(7815) + IntToS2(AD.SynAus1) + QStringLiteral(" s"), 1);
    zeile(P, LoadStr(7816) + IntToS2(AD.SynAus2) + QStringLiteral(" s"), 2);
    zeile(P, LoadStr(7817), 2);
    // The heading gets its extra column under the same condition as the rows below, which keeps
    // the two in line.
    zeile(P, LoadStr(7818) + (versatz ? LoadStr(7850) : QString()), 1);
    const struct {
        int text;
        uint8_t bits;
        uint8_t bei;
    } eingaenge[] = {{7819, AD.FSynDCF, AD.BeiDCF}, {7832, AD.FSyn1, AD.BeiSYN1}, {7833, AD.FSyn2, AD.BeiSYN2}};
    for (const auto& e : eingaenge)
        zeile(P, LoadStr(e.text) + auswertung(e.bits) + (versatz ? versatzSpalte(e.bei) : QString()), 1);
}

void TGrueneWelleDruck::Seite2Drucken(IPrinter& P)
{
    einrichten(P);
    fett(P, true);
    zeile(P, LoadStr(7837), 2);
    fett(P, false);
    zeile(P, LoadStr(7838) + LoadStr(betriebsartText(AD.FUPBetriebsart)), 1);
    // Modes other than 0 and 1 send no cycle time, so the page ends after the mode line. Drucken
    // still closes the page with SeitenEnde.
    if (AD.FUPBetriebsart != 0 && AD.FUPBetriebsart != 1)
        return;
    zeile(P, LoadStr(7843) + LoadStr(umlaufText(AD.FUPUmlauf)), 2);
    // The table per program follows only for the fixed cycle time, stored as 2.
    if (AD.FUPUmlauf != 2)
        return;
    zeile(P, LoadStr(7847), 2);
    zeile(P, LoadStr(7848) + programmnummern(PCount), 2);
    zeile(P, LoadStr(7849) + spaltenwerte(PCount, [](int p) { return int32_t(AD.FUPManUmlauf[p]); }), 0);
}
