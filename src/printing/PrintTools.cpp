/*
 * Measures and paints texts, lines, page frames and footers straight on the printer's canvas, so
 * the font in force when a helper is called decides what it measures. The frame functions start a
 * page and hand back the margin and border positions; SeitenEnde closes it with the footer. Living
 * JobPageNumbers objects form a stack whose top is g_jobNumbers, and SeitenEnde takes its numbers
 * from there when there is one. KopienDrucken decides the order of pages and the feeds between
 * them.
 */
#include "PrintTools.h"

#include "common/AppGlobals.h"
#include "common/PrintoutFacts.h"
#include "text/DateTimePattern.h"
#include "InfoBlock.h"
#include "text/TextFields.h"
#include "text/Texts.h"

#include "platform/CodePage1252.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>

namespace {

constexpr int kGroupCount = 32;

// Vertically centred in the cell; a text taller than the cell starts above it.
int cellTextY(IPrinter& P, const QString& text, int Y, int YB)
{
    // In a cell 100 high a text 40 high starts 30 below Y; one 120 high starts 10 above it.
    return Y + (YB - P.canvas().textHeight(text)) / 2;
}

QString cutToWidth(IPrinter& P, QString text, int MaxL)
{
    // The text is measured again after each dropped character, as widths differ from letter to
    // letter. The empty check ends the loop when not even one character fits.
    while (!text.isEmpty() && P.canvas().textWidth(text) > MaxL)
        text.chop(1);
    return text;
}

// Centred on the page at y: x = W / 2 - width / 2, both integer divisions.
void centredLine(IPrinter& P, const QString& text, int y)
{
    ICanvas& canvas = P.canvas();
    canvas.textOut(P.pageWidth() / 2 - canvas.textWidth(text) / 2, y, text);
}

QString footerDateTime()
{
    const QLocale locale = QLocale::system();
    const QChar dateSep = DateTimePattern::dateSeparator(locale);
    const QChar timeSep = DateTimePattern::timeSeparator(locale);
    // One reading of the clock serves both halves, so date and time cannot fall on either side of
    // midnight.
    const QDateTime now = QDateTime::currentDateTime();
    return now.toString(DateTimePattern::toQtFormat(LoadStr(1800), dateSep, timeSep)) + u' ' +
           now.toString(DateTimePattern::toQtFormat(LoadStr(1802), dateSep, timeSep));
}

} // namespace

QString Ansi(const QString& text) { return CodePage1252::toUnicode(CodePage1252::fromUnicode(text)); }

void StrichW(IPrinter& P, int L, int R, int Dick, int StartY)
{
    ICanvas& canvas = P.canvas();
    canvas.setPenWidth(Dick);
    canvas.moveTo(L, StartY);
    canvas.lineTo(R, StartY);
}

void StrichS(IPrinter& P, int O, int U, int Dick, int StartX)
{
    ICanvas& canvas = P.canvas();
    canvas.setPenWidth(Dick);
    canvas.moveTo(StartX, O);
    canvas.lineTo(StartX, U);
}

QString Text256Cut(IPrinter& P, const char* von, int MaxL) { return cutToWidth(P, GetString32(von), MaxL); }

QString Text256Cut(IPrinter& P, const int8_t* von, int MaxL) { return Text256Cut(P, fieldChars(von), MaxL); }

QString AnsiText256Cut(IPrinter& P, const QString& Text, int MaxL) { return cutToWidth(P, Ansi(Text), MaxL); }

void TextLinks(IPrinter& P, const QString& Text, int X, int Y, int XB, int YB)
{
    const QString text = Ansi(Text);
    P.canvas().textOut(int(X + XB * 0.1), cellTextY(P, text, Y, YB), text);
}

void TextZentriert(IPrinter& P, const QString& Text, int X, int Y, int XB, int YB)
{
    // Converted before it is measured, so the text is centred by the width of what is really
    // painted.
    const QString text = Ansi(Text);
    const int w = P.canvas().textWidth(text);
    P.canvas().textOut(X + (XB - w) / 2, cellTextY(P, text, Y, YB), text);
}

void LongZentriert(IPrinter& P, int32_t Wert, int X, int Y, int XB, int YB)
{
    TextZentriert(P, QString::number(Wert), X, Y, XB, YB);
}

void LongRechts(IPrinter& P, int32_t Wert, int X, int Y, int XB, int YB)
{
    const QString text = QString::number(Wert);
    const int w = P.canvas().textWidth(text);
    // With X 100, XB 200 and a number 50 wide, the text starts at 230 and ends at 280, nine tenths
    // into the cell.
    P.canvas().textOut(int(X + XB * 0.9 - w), cellTextY(P, text, Y, YB), text);
}

void BoolZentriert(IPrinter& P, bool Wert, int X, int Y, int XB, int YB)
{
    if (Wert)
        TextZentriert(P, QStringLiteral("X"), X, Y, XB, YB);
}

void PGrpNum(IPrinter& P, int32_t Wert, int X, int Y, int XB, int YB)
{
    if (BezZwStandard != 0) {
        LongZentriert(P, Wert, X, Y, XB, YB);
        return;
    }
    ICanvas& canvas = P.canvas();
    const int size = canvas.font().size;
    // Set before TextZentriert measures, so that the name is centred by its 6-point width.
    canvas.setFontSize(6);
    // A number outside the groups has no name, rather than the name of a record behind them.
    const QString name = Wert >= 1 && Wert <= kGroupCount ? GetGrpBez5(Wert - 1) : QString();
    TextZentriert(P, name, X, Y, XB, YB);
    canvas.setFontSize(size);
}

void MaskeOhneInfoBlockDrucken(IPrinter& P, QRect Rechteck, const QString& Headline, int& PRand, int& PStartX,
                               int& PStartY)
{
    ICanvas& canvas = P.canvas();
    const int W = P.pageWidth(), H = P.pageHeight();
    canvas.setFontName(QStringLiteral("Times New Roman"));
    P.setTitle(QStringLiteral("Korvalinde"));

    Rechteck = QRect(0, 0, W, H);
    canvas.setBrushColour(Qt::white);
    canvas.setBrushSolid(true);
    canvas.fillRect(Rechteck);

    PRand = frac(W, 0.071);

    // Size 11 and bold are still set on return, as is the pen width of 2; MatrixSettings sets all
    // three anew for its tables.
    canvas.setFontSize(11);
    canvas.setBold(true);
    centredLine(P, Ansi(Headline), frac(H, 0.05));

    // On a page 1010 pixels high these are 46, 76 and 940. The side lines run from top to bottom,
    // and band closes the headline strip.
    const int top = frac(H, 0.046), band = frac(H, 0.076), bottom = frac(H, 0.931);
    StrichS(P, top, bottom, 2, PRand);
    StrichS(P, top, bottom, 2, W - PRand);
    StrichW(P, PRand, W - PRand, 2, top);
    StrichW(P, PRand, W - PRand, 2, band);
    StrichW(P, PRand, W - PRand, 2, bottom);

    PStartX = W - PRand;
    PStartY = bottom;
}

void MaskeDrucken(IPrinter& P, QRect Rechteck, const QString& Headline, int& PRand, int& PStartX, int& PStartY)
{
    MaskeOhneInfoBlockDrucken(P, Rechteck, Headline, PRand, PStartX, PStartY);
    // Painted after the frame, whose white page fill would otherwise cover it.
    InfoBlock(P, PRand, frac(P.pageHeight(), 0.651));
}

namespace {
JobPageNumbers* g_jobNumbers = nullptr;
} // namespace

// The numbering in force is kept in m_outer before this one replaces it, and the destructor puts
// it back. Nested objects must therefore end in reverse order, as scoped ones do. inPlace is
// raised to at least 1 because SeitenEnde divides by it.
JobPageNumbers::JobPageNumbers(Mode mode, int total, int inPlace)
    : m_mode(mode), m_total(total), m_inPlace(std::max(inPlace, 1)), m_outer(g_jobNumbers)
{
    g_jobNumbers = this;
}

JobPageNumbers::~JobPageNumbers() { g_jobNumbers = m_outer; }

bool JobPageNumbers::countingOnly() { return g_jobNumbers && g_jobNumbers->m_mode == Counting; }

void SeitenEnde(IPrinter& P, int SCount, int Seiten, const QString& DirDaten)
{
    if (g_jobNumbers) {
        // Each footer advances m_page, in a counting run too, which is how pages() learns the
        // total. With 2 repeats in place and a total of 6, the footers read 1, 1, 2, 2, 3, 3 of 3;
        // the division for Seiten rounds up. Only the innermost numbering advances.
        const int repeat = g_jobNumbers->m_inPlace;
        SCount = g_jobNumbers->m_page++ / repeat + 1;
        Seiten = (g_jobNumbers->m_total + repeat - 1) / repeat;
    }
    ICanvas& canvas = P.canvas();
    canvas.setFontName(QStringLiteral("Times New Roman"));
    canvas.setFontSize(10);
    canvas.setBold(true);

    const QString createdWith = LoadStr(1801) + PrintoutFacts::progBezeichnung() + QStringLiteral(", ") + footerDateTime() +
                                LoadStr(1803) + QString::number(SCount) + LoadStr(1804) + QString::number(Seiten);

    const float H = float(P.pageHeight());
    // The project line moves down to about 0.965 of the height only when the created-with line
    // stands above it; alone it takes the 0.945 place.
    float p = 0.945f;
    if (DruckDruckInfo != 0) {
        centredLine(P, Ansi(createdWith), int(H * p));
        p = float(double(p) + 0.02);
    }
    if (DruckDatenpfad != 0)
        centredLine(P, Ansi(LoadStr(1805) + DirDaten), int(H * p));

    canvas.setBold(false);
}

void MatrixSettings(IPrinter& P, int PRand, int& LRand, int& RRand, int& Y, int& H, int& B)
{
    LRand = PRand;
    RRand = P.pageWidth() - PRand;
    Y = frac(P.pageHeight(), 0.076);
    // H is a height, not an edge: with Y taken off, the table ends at 65 % of the page, just above
    // the info block that MaskeDrucken places.
    H = int(P.pageHeight() * 0.65 - Y);
    B = RRand - LRand;
    P.canvas().setPenWidth(1);
    P.canvas().setFontSize(8);
    P.canvas().setBold(false);
}

void MatrixZentriert(IPrinter& P, const QString& text, int posXR, int B, int top)
{
    // B / 66 is half of one of the 33 columns. With B 3300, posXR 600 and a text 40 wide, the
    // column's middle is 550 and the text starts at 530.
    P.canvas().textOut(posXR - B / 66 - P.canvas().textWidth(text) / 2, top, text);
}

void MatrixKopf(IPrinter& P, int g, int posXR, int B, int PStartY)
{
    const int Hp = P.pageHeight();
    if (BezZwStandard != 0) {
        MatrixZentriert(P, QString::number(g), posXR, B, int(PStartY + Hp * 0.002));
        return;
    }
    CanvasFont font = P.canvas().font();
    font.size = 6;
    P.canvas().setFont(font);
    MatrixZentriert(P, GetGrpBez(g - 1).left(5), posXR, B, int(PStartY + Hp * 0.004));
    // The heading ends at 8 points, the size MatrixSettings chose, whatever was set before;
    // PGrpNum instead puts back the size it found.
    font.size = 8;
    P.canvas().setFont(font);
}

void KopienDrucken(IPrinter& P, int Kopieen, bool Collate, int Seiten, const std::function<void(int)>& seite)
{
    const int gesamt = Kopieen * Seiten;
    int gedruckt = 0;
    // Two copies of 3 pages make 6 calls and 5 page feeds, in the order 1 2 3 1 2 3 when collated
    // and 1 1 2 2 3 3 otherwise. With no copies or no pages neither loop runs and nothing is
    // painted.
    auto drucke = [&](int nr) {
        seite(nr);
        if (++gedruckt < gesamt)
            P.newPage();
    };
    if (Collate) {
        for (int k = 0; k < Kopieen; ++k)
            for (int nr = 1; nr <= Seiten; ++nr)
                drucke(nr);
        return;
    }
    for (int nr = 1; nr <= Seiten; ++nr)
        for (int k = 0; k < Kopieen; ++k)
            drucke(nr);
}
