/*
 * Prints a blank check form, the same page once per copy. Drucken takes the scale and the row
 * pitch from the printer once; for each copy it then draws the frame, derives the drawing area,
 * has SeiteDrucken fill it and closes the page. SeiteDrucken counts the check rows from the area's
 * top and the defect, commissioning and signature fields from its bottom, and writes its texts
 * through TextAusgeben. Printer pointer, scale and area are shared as members, so both helpers
 * work only within a Drucken call.
 */
#include "DruckenPruefprotokoll.h"

#include "common/AppGlobals.h"
#include "PrintTools.h"
#include "text/Texts.h"

namespace {

// The box colours of the classic palette: its green is the dark one.
const QColor kOkColour(0, 128, 0);
const QColor kNotOkColour(255, 0, 0);

// The row counts pitches down from the top of the area. Row 1 holds the column headings, so items
// start at 2, and numbers left out, such as 6 and 12 on the left, stay blank.
struct Item {
    int row;
    int resId;
    enum Kind { Entry, Title, BoxesOnly } kind;
};

// The fields at the bottom limit the rows. With a page height of 2000 the area runs from 152 to
// 1302 at a pitch of 43: row 19 ends at 1012, above the commissioning line at 1302 - 6 * 43 =
// 1044, while a row 20 would cross it.
const Item kLeftColumn[] = {
    {2, TextId(1905), Item::Entry},  {3, TextId(1906), Item::Entry},  {4, TextId(1907), Item::Entry},
    {5, TextId(1908), Item::Entry},  {7, TextId(1909), Item::Title},  {8, TextId(1910), Item::Entry},
    {9, TextId(1911), Item::Entry},  {10, TextId(1912), Item::Entry}, {11, TextId(1913), Item::Entry},
    {13, TextId(1914), Item::Title}, {14, TextId(1915), Item::Entry}, {15, TextId(1916), Item::Entry},
    {16, TextId(1917), Item::Entry}, {17, TextId(1918), Item::Entry}, {19, TextId(1919), Item::BoxesOnly},
};

const Item kRightColumn[] = {
    {2, TextId(1921), Item::Entry}, {3, TextId(1922), Item::Entry}, {4, TextId(1923), Item::Entry},
    {6, TextId(1924), Item::Title}, {7, TextId(1925), Item::Entry}, {8, TextId(1926), Item::Entry},
    {9, TextId(1927), Item::Entry}, {10, TextId(1928), Item::Entry},
};

} // namespace

TDruckenPruefprotokoll::TDruckenPruefprotokoll(int Copies) : m_Copies(Copies > 0 ? Copies : 1) {}

void TDruckenPruefprotokoll::Drucken(IPrinter& P)
{
    m_P = &P;
    const QString headline = LoadStr(1900);
    // 25.6 rather than 25.4, as in the system's other millimetre-based printouts.
    dpmmX = float(P.pixelsPerInchX()) / 25.6f;
    dpmmY = float(P.pixelsPerInchY()) / 25.6f;
    const int H = P.pageHeight();
    // The info block's row pitch on a landscape page.
    zeilenabstandPx = float(int(0.28 * H) / 13);
    P.canvas().setBold(false);
    textOffsetZurZeile = 10.0f;
    textHeight = float(P.canvas().textHeight(QStringLiteral("X")));

    for (int copy = 0; copy < m_Copies; ++copy) {
        if (copy > 0)
            P.newPage();
        MaskeDrucken(P, Rechteck1, headline, PRand, PStartX, PStartY);
        // PRand and PStartX start at 0 and no other statement here sets them, so the area can be
        // taken from them only after MaskeDrucken.
        zeichenflaeche.left = PRand;
        zeichenflaeche.right = PStartX;
        zeichenflaeche.top = int(0.076 * H);
        zeichenflaeche.bottom = int(0.651 * H);
        SeiteDrucken();
        SeitenEnde(P, 1, 1, DirDaten);
    }
}

void TDruckenPruefprotokoll::TextAusgeben(int resId, int X, int Y, bool fett, int okX, int nokX, int linieL,
                                          int linieR)
{
    ICanvas& canvas = m_P->canvas();
    const float zA = zeilenabstandPx;
    // The weight stays set after the call. SeiteDrucken relies on this when it measures a text
    // with textWidth: 1904 follows a regular text, while 1929 and 1930 are measured right after
    // being written in bold.
    canvas.setBold(fett);
    canvas.textOut(X, Y, LoadStr(resId));

    // The box is inset by 10 on each side of a square one row pitch wide: a pitch of 43 gives a
    // rectangle of 23, and a pitch of 20 or less would leave none. The pen is put back so that
    // colour and width do not carry over to later drawing.
    const auto box = [&](int x, const QColor& colour) {
        const QColor colourBefore = canvas.penColour();
        const int widthBefore = canvas.penWidth();
        canvas.setPenColour(colour);
        canvas.setPenWidth(10);
        canvas.rectangle(x + 10, Y + 10, int(x + zA) - 10, int(Y + zA) - 10);
        canvas.setPenColour(colourBefore);
        canvas.setPenWidth(widthBefore);
    };
    if (okX > 0)
        box(okX, kOkColour);
    if (nokX > 0)
        box(nokX, kNotOkColour);
    // One millimetre above the bottom of the row.
    if (linieL > 0 && linieR > 0)
        StrichW(*m_P, linieL, linieR, 1, int(Y + zA - dpmmX));
}

void TDruckenPruefprotokoll::SeiteDrucken()
{
    IPrinter& P = *m_P;
    ICanvas& canvas = P.canvas();
    const int L = zeichenflaeche.left, T = zeichenflaeche.top;
    const int R = zeichenflaeche.right, B = zeichenflaeche.bottom;
    const float zA = zeilenabstandPx;
    const float mm = dpmmX;
    const int mitteH = (R - L) / 2;

    struct Column {
        int textX, okX, nokX, lineL, lineR;
    };
    const float okL = L + mitteH / 2 - 2 * mm;
    const float okR = R - mitteH / 2 + 2 * mm;
    const float nokL = okL + 7 * mm;
    const float nokR = okR + 7 * mm;
    // With L = 100, R = 2100 and 10 pixels per millimetre, mitteH is 1000. The left column then
    // has its boxes at 580 and 650 and its line from 720 to 1080; the right one has them at 1620
    // and 1690 and its line from 1760 to 2080.
    const Column left{int(L + 2 * mm), int(okL), int(nokL), int(nokL + 7 * mm), int(L + mitteH - 2 * mm)};
    const Column right{L + mitteH, int(okR), int(nokR), int(nokR + 7 * mm), int(R - 2 * mm)};

    const auto rowY = [&](int n) { return int(T + n * zA); };
    const auto header = [&](const Column& c, int titleId) {
        const int y = rowY(1);
        TextAusgeben(titleId, c.textX, y, true, -1, -1, -1, -1);
        TextAusgeben(1902, c.okX, y, false, -1, -1, -1, -1);
        TextAusgeben(1903, c.nokX, y, false, -1, -1, -1, -1);
        const int w = canvas.textWidth(LoadStr(1904));
        TextAusgeben(1904, (c.lineL + c.lineR - w) / 2, y, false, -1, -1, -1, -1);
    };
    const auto items = [&](const Column& c, const auto& list) {
        for (const Item& item : list) {
            const int y = rowY(item.row);
            switch (item.kind) {
            case Item::Entry:
                TextAusgeben(item.resId, c.textX, y, false, c.okX, c.nokX, c.lineL, c.lineR);
                break;
            case Item::Title:
                TextAusgeben(item.resId, c.textX, y, true, -1, -1, -1, -1);
                break;
            case Item::BoxesOnly:
                TextAusgeben(item.resId, c.textX, y, false, c.okX, c.nokX, -1, -1);
                break;
            }
        }
    };
    header(left, 1901);
    items(left, kLeftColumn);
    header(right, 1920);
    items(right, kRightColumn);

    const float o = textOffsetZurZeile;
    const int rechtsUntenOffset = int(3 * mm);
    const auto up = [&](double rows) { return int(B - rows * zA); };
    // Text belonging to a ruled line starts textOffsetZurZeile below it, so up(n) and textUp(n)
    // with the same n give a line and the text under it.
    const auto textUp = [&](double rows) { return int(B + o - rows * zA); };
    const auto hline = [&](double x1, double x2, int y) { StrichW(P, int(x1), int(x2), 1, y); };
    const auto vline = [&](double x, int y1, int y2) { StrichS(P, y1, y2, 1, int(x)); };

    // Defects found, with the date by which they are to be removed.
    const int defectsX = L + mitteH + rechtsUntenOffset;
    TextAusgeben(1929, defectsX, textUp(13.5), true, -1, -1, -1, -1);
    const float folgendeWidth = canvas.textWidth(LoadStr(1929)) + 2 * mm;
    hline(defectsX + folgendeWidth, R - rechtsUntenOffset, up(12.5));
    for (int l = 2; l <= 11; ++l)
        hline(defectsX, R - rechtsUntenOffset, up(l));
    hline(L + mitteH, R, up(14));
    vline(L + mitteH, up(14), up(1));

    // Commissioning.
    TextAusgeben(1930, left.textX, textUp(6), true, -1, -1, -1, -1);
    const float inbetriebnahmeWidth = canvas.textWidth(LoadStr(1930)) + 4 * mm;
    hline(L, L + inbetriebnahmeWidth, up(6));
    vline(L + inbetriebnahmeWidth, up(6), up(5));
    TextAusgeben(1931, left.textX, textUp(5), false, -1, -1, -1, -1);
    TextAusgeben(1932, int(L + mitteH / 4 + 2 * mm), textUp(5), false, -1, -1, -1, -1);
    hline(L, L + mitteH / 2, up(5));
    vline(L + mitteH / 2, up(5), up(4));

    // Signatures.
    const int signatures[] = {1933, 1934, 1935};
    for (int i = 0; i < 3; ++i) {
        TextAusgeben(signatures[i], left.textX, textUp(4 - i), false, -1, -1, -1, -1);
        hline(L, L + mitteH, up(4 - i));
    }
    // One stroke serves two purposes: between up(5) and up(4) it parts the two commissioning
    // fields, and below that it separates the signature labels from the space for signing.
    vline(L + mitteH / 4, up(5), up(1));
    hline(L, R, up(1));
}
