#pragma once
// What every tabular printout paints with: lines of a pen width, texts cut to a width,
// texts, numbers, yes signs and group labels placed in table cells, and the page frame and
// footer that begin and end each page. All of it paints at once on the printer's canvas,
// with its current font, pen and brush, in device pixels.

#include "Printer.h"

#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>

// A share of a page length in device pixels, cut to whole pixels as the layouts place their
// columns and rows.
inline int frac(int size, double fraction)
{
    return int(size * fraction);
}

// The text as the 8-bit code page holds it: characters it lacks become '?'. The printouts
// print their texts as the data set and the settings store them.
QString Ansi(const QString& text);

// A horizontal line from (L, StartY) to (R, StartY), and a vertical one from (StartX, O) to
// (StartX, U). The pen width stays at Dick afterwards.
void StrichW(IPrinter& P, int L, int R, int Dick, int StartY);
void StrichS(IPrinter& P, int O, int U, int Dick, int StartX);

// The text of a fixed field (at most 32 characters, up to a zero byte, trailing blanks
// removed), shortened from the end until it is at most MaxL pixels wide.
QString Text256Cut(IPrinter& P, const char* von, int MaxL);
QString Text256Cut(IPrinter& P, const int8_t* von, int MaxL);
// The same for a text.
QString AnsiText256Cut(IPrinter& P, const QString& Text, int MaxL);

// Texts in the cell (X, Y, XB, YB), vertically centred: indented by a tenth of the cell,
// centred, a number centred, a number ending at nine tenths of the cell, "X" for true.
// Texts wider than the cell are not cut.
void TextLinks(IPrinter& P, const QString& Text, int X, int Y, int XB, int YB);
void TextZentriert(IPrinter& P, const QString& Text, int X, int Y, int XB, int YB);
void LongZentriert(IPrinter& P, int32_t Wert, int X, int Y, int XB, int YB);
void LongRechts(IPrinter& P, int32_t Wert, int X, int Y, int XB, int YB);
void BoolZentriert(IPrinter& P, bool Wert, int X, int Y, int XB, int YB);
// Signal group Wert (1-based) centred in the cell: its number, or with BezZwStandard 0 its
// name cut to 5 characters in 6-point type (the font size is put back afterwards).
void PGrpNum(IPrinter& P, int32_t Wert, int X, int Y, int XB, int YB);

// The printouts of the 33 x 33 group matrices below the page frame of margin PRand: the
// table's edges, top, height and width, with pen width 1 and 8-point type; a text centred in
// the column whose right edge is posXR, its top at top; and the heading of group g (1-based)
// there: its number, or with BezZwStandard 0 its name cut to 5 characters in 6-point type.
void MatrixSettings(IPrinter& P, int PRand, int& LRand, int& RRand, int& Y, int& H, int& B);
void MatrixZentriert(IPrinter& P, const QString& text, int posXR, int B, int top);
void MatrixKopf(IPrinter& P, int g, int posXR, int B, int PStartY);

// The page frame: white page, headline centred in the top band, double-width border. On
// return PRand is the side margin, PStartX the x of the right border line and PStartY the
// y of the bottom border line. Rechteck carries nothing in; the caller's stays as it was.
void MaskeOhneInfoBlockDrucken(IPrinter& P, QRect Rechteck, const QString& Headline, int& PRand, int& PStartX,
                               int& PStartY);
// The page frame with the info block at 65.1 % of the page height.
void MaskeDrucken(IPrinter& P, QRect Rechteck, const QString& Headline, int& PRand, int& PStartX, int& PStartY);
// The footer of page SCount of Seiten: the created-with line and the project line, each
// when its print setting is on. While a job's page numbering runs, the page is the job's
// next one and Seiten the job's page count, whatever the printout counts itself.
void SeitenEnde(IPrinter& P, int SCount, int Seiten, const QString& DirDaten);

// One numbering for a job that holds several printouts, so that its pages read "Seite n von
// N" once through the job. The count is known only after the printouts have run, so a job
// runs them once to count the footers (Counting) and again with the count found.
class JobPageNumbers {
public:
    enum Mode { Counting, Numbering };
    // total: the job's page count, when numbering. inPlace: how often each printout repeats
    // every page where it stands (uncollated copies); the repeats carry the page's number, and
    // the job counts one copy's pages.
    JobPageNumbers(Mode mode, int total, int inPlace = 1);
    ~JobPageNumbers();
    JobPageNumbers(const JobPageNumbers&) = delete;
    JobPageNumbers& operator=(const JobPageNumbers&) = delete;
    // The footers printed so far.
    int pages() const { return m_page; }
    // Whether the printouts now run only to be counted: nothing they paint is kept.
    static bool countingOnly();

private:
    friend void SeitenEnde(IPrinter&, int, int, const QString&);
    Mode m_mode;
    int m_total;
    int m_inPlace;
    int m_page = 0;
    JobPageNumbers* m_outer;
};

// The copies of a printout of Seiten pages: collated, one whole copy after the other;
// otherwise each page Kopieen times before the next page. A new page between any two pages,
// none after the last. seite(nr) paints page nr (1-based) with its footer.
void KopienDrucken(IPrinter& P, int Kopieen, bool Collate, int Seiten, const std::function<void(int nr)>& seite);
