#pragma once
// A printout written on A4 landscape into a PDF file in the test home, and its sheets as
// pdftotext reads them: what the printout tests of the plan and switch-program editors read back.

#include "printing/Printer.h"
#include "support/PdfTools.h"
#include "support/TempHome.h"

#include <QDir>
#include <QPdfWriter>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace kvtest {

inline QString pdfDruck(const std::function<void(IPrinter&)>& drucken, const QString& name)
{
    const QString file = QDir(tempHome()).filePath(name + QStringLiteral(".pdf"));
    QPdfWriter writer(file);
    setUpPrintDevice(writer, true);
    TPaintPrinter printer(writer);
    EXPECT_TRUE(printer.beginDoc());
    drucken(printer);
    EXPECT_TRUE(printer.endDoc());
    return file;
}

// The sheets' texts; with blaetter, their number as pdfinfo counts them.
inline QStringList pdfDruckSeiten(const std::function<void(IPrinter&)>& drucken, const QString& name,
                                  int* blaetter = nullptr)
{
    const QString file = pdfDruck(drucken, name);
    if (blaetter)
        *blaetter = pdfPageCount(file);
    QStringList pages = pdfText(file, false).split(u'\f');
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

} // namespace kvtest
