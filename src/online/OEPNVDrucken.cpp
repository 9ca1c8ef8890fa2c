/*
 * Prints the configuration as the dialog shows it at that moment, saved or not, on one page per
 * copy; the file name handed to the page end comes from the record. Drucken draws the frame, calls
 * SeiteDrucken for the content, then adds the logo and the page end. SeiteDrucken works out the
 * column edges before it writes, and DruckeText places its texts by them, so it cannot be used
 * earlier.
 */
#include "online/OEPNVDrucken.h"

#include "common/AppGlobals.h"
#include "online/OEPNV.h"
#include "online/OEPNVData.h"
#include "printing/InfoBlock.h"
#include "printing/PrintTools.h"
#include "text/StringTools.h"
#include "text/Texts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

namespace {

// Shares of the eight columns in the width between the margins; they must add up to kSumme. With a
// width of 1500 the columns start 0, 200, 400, 500, 700, 900, 1100 and 1300 from the left margin.
constexpr int spaltenVerteilung[8] = {2, 2, 1, 2, 2, 2, 2, 2};
constexpr int kSumme = 15;

QString sekunden(const QString& wert) { return StringTools::substResourceString(12411, QStringLiteral("{1}"), wert); }

} // namespace

OEPNVDrucken::OEPNVDrucken(TFormOEPNV* dialog, int copies) : _pDialog(dialog), _Copies(copies), Rechteck(0, 0, 0, 0) {}

void OEPNVDrucken::SetKopieen(bool Sortiert, int Anzahl)
{
    // Sorting makes no difference, as a copy is a single page. A count below 1 becomes 1, since
    // the loop in Drucken would print nothing for 0.
    Q_UNUSED(Sortiert);
    _Copies = Anzahl < 1 ? 1 : Anzahl;
}

void OEPNVDrucken::Drucken(IPrinter& P)
{
    const QString headline = LoadStr(12400);
    dpmmX = P.pixelsPerInchX() / 25.6;
    dpmmY = P.pixelsPerInchY() / 25.6;
    const int B = P.pageWidth();
    const int H = P.pageHeight();
    for (int kopie = 1; kopie <= _Copies; ++kopie) {
        MaskeOhneInfoBlockDrucken(P, Rechteck, headline, PRand, PStartX, PStartY);
        SeiteDrucken(P);
        // The logo hangs at the right margin just below the line SeiteDrucken draws at the same
        // fractions of the page height. For h = 100 it is about 675 wide and 475 high.
        const int h = int(H * 0.28 / 13);
        const int top = int(H * 0.651 + H * 0.026 + dpmmY);
        const int right = int(B - PRand - dpmmX);
        DruckeLogo(P, QRect(QPoint(right - (27 * h) / 4, top), QPoint(right, top + (19 * h) / 4)));
        // The receiver page carries no created-with line, only the project line.
        const int info = DruckDruckInfo;
        DruckDruckInfo = 0;
        SeitenEnde(P, 1, 1, _pDialog->daten()->Dateiname);
        // Put back at once, so the switch lasts for this one SeitenEnde call.
        DruckDruckInfo = info;
        // A new page comes between copies; after the last one it would leave an empty sheet.
        if (kopie < _Copies)
            P.newPage();
    }
}

void OEPNVDrucken::DruckeText(IPrinter& P, int spalte, int y, const QString& text, DruckAusrichtung ausrichtung)
{
    const double links = spalteXStart[size_t(spalte)];
    const double rechts = spalteXStart[size_t(spalte + 1)];
    // Between edges 100 and 300 a text 50 wide starts at 175 when centred and at 250 when set
    // right. Font size and weight must be set before the call, as the width is measured with them.
    int x = int(links);
    const int breite = P.canvas().textWidth(text);
    if (ausrichtung == daMitte)
        x = int(x + (rechts - links - breite) / 2);
    else if (ausrichtung == daRechts)
        x = int(x + rechts - links - breite);
    P.canvas().textOut(x, y, text);
}

void OEPNVDrucken::SeiteDrucken(IPrinter& P)
{
    ICanvas& c = P.canvas();
    const int B = P.pageWidth();
    const int H = P.pageHeight();
    const double W = B - 2 * PRand;
    spalteXStart.clear();
    int vorher = 0;
    for (int s = 0; s < 8; ++s) {
        spalteXStart.push_back(PRand + W / kSumme * vorher);
        vorher += spaltenVerteilung[s];
    }
    // The ninth edge closes the last column, because DruckeText also reads the edge after its
    // column.
    spalteXStart.push_back(PRand + W);

    c.setFontSize(10);
    const int L = int(8 * dpmmY);
    int y = int(35 * dpmmY);
    // Captures y by reference and moves it down after printing, so the order of the calls is the
    // order on the page.
    const auto zeile = [&](int titel, const QString& wert) {
        c.setBold(true);
        DruckeText(P, 1, y, LoadStr(titel), daLinks);
        c.setBold(false);
        DruckeText(P, 2, y, wert, daLinks);
        y += L;
    };
    zeile(12401, _pDialog->CBBetriebsart->currentText());
    zeile(12402, StringTools::substResourceString(12410, QStringLiteral("{1}"), _pDialog->CBEmpfangsfrequenz->currentText()));
    zeile(12403, _pDialog->CBTelegrammfilter->currentText());

    c.setBold(true);
    DruckeText(P, 1, y, LoadStr(12404), daLinks);
    DruckeText(P, 2, y, LoadStr(12405), daLinks);
    // Titles 12406 to 12409 head columns 3 to 6, which take the grid's cells 1 to 4 below.
    for (int s = 3; s <= 6; ++s)
        DruckeText(P, s, y, LoadStr(12403 + s), daMitte);
    y += L;
    c.setBold(false);
    const int zeilen = _pDialog->GridMeldepunkte->rowCount();
    for (int r = 1; r < zeilen; ++r) {
        y = int(y + 5 * dpmmY);
        // The receiver takes channels 0 to 4 only: the printout marks the rows it did not get.
        const QString titel = _pDialog->cell(0, r);
        DruckeText(P, 2, y, r <= 5 ? titel : StringTools::substResourceString(11040, QStringLiteral("{1}"), titel), daLinks);
        DruckeText(P, 3, y, _pDialog->cell(1, r), daMitte);
        DruckeText(P, 4, y, sekunden(_pDialog->cell(2, r)), daMitte);
        DruckeText(P, 5, y, _pDialog->cell(3, r), daMitte);
        DruckeText(P, 6, y, sekunden(_pDialog->cell(4, r)), daMitte);
    }
    // More than six rows means the title row and over five channels, which is just when the loop
    // above marked a row.
    if (zeilen > 6) {
        y = int(y + 5 * dpmmY);
        DruckeText(P, 2, y, LoadStr(11041), daLinks);
    }

    c.setPenWidth(2);
    const int Y1 = int(H * 0.651 + H * 0.026);
    c.moveTo(PRand, Y1);
    c.lineTo(B - PRand, Y1);
    // Y2 lies 3 percent of the page height below Y1. The lines close a box over the left half,
    // which holds the site.
    const int Y2 = int(Y1 + H * 0.076 + H * (-0.046));
    c.moveTo(PRand, Y2);
    c.lineTo(B / 2, Y2);
    c.lineTo(B / 2, Y1);

    const QString standort = LoadStr(12412);
    c.setBold(true);
    const int y3 = Y1 + (Y2 - Y1 - c.textHeight(standort)) / 2;
    c.textOut(int(PRand + 3 * dpmmX), y3, standort);
    c.setBold(false);
    c.textOut(int(PRand + 6 * dpmmX + c.textWidth(standort)), y3, _pDialog->EditStandort->text());

    c.setBold(true);
    const int x = int(PRand + 10 * dpmmX);
    const int schritt = int(5 * dpmmY);
    int ya = Y2 + schritt;
    for (const QString& t : {SFirma, SStrasse, SPLZ + QStringLiteral(" ") + SOrt,
                             StringTools::substResourceString(12413, QStringLiteral("{1}"), STelefon),
                             StringTools::substResourceString(12414, QStringLiteral("{1}"), SFax), SEmailAdresse}) {
        // An empty field still takes its line, so the others keep their places.
        c.textOut(x, ya, t);
        ya += schritt;
    }
}
