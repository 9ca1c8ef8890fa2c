#pragma once
// Reading printouts back: a printout is printed into a PDF file, and the PDF tools of the
// system turn it into text, a font list or a page picture for a reader to look at.

#include <QList>
#include <QRectF>
#include <QString>

class QPdfWriter;

namespace kvtest {

// Whether pdftotext, pdftoppm, pdffonts, pdfinfo and pdfimages can be run.
bool pdfToolsAvailable();
// The text of the PDF as pdftotext gives it (layout kept); empty when it fails.
QString pdfText(const QString& pdf, bool layout = true);
// The font list of pdffonts.
QString pdfFonts(const QString& pdf);
int pdfPageCount(const QString& pdf);
// How many raster images the PDF holds, as pdfimages lists them; -1 when it fails.
int pdfImageCount(const QString& pdf);
// A word as pdftotext -bbox places it: its page (from 1), its box and its page's size in points.
struct PdfWord {
    int page = 0;
    QString text;
    QRectF box;
    QSizeF pageSize;
};
// The words of the PDF in reading order; pdftotext leaves out what lies beyond a page's edge.
QList<PdfWord> pdfWords(const QString& pdf);
// One page as build/screenshots/<name>.png at the given resolution; the file written, or
// an empty text.
QString pdfPageToScreenshot(const QString& pdf, int page, const QString& name, int dpi = 100);

} // namespace kvtest
