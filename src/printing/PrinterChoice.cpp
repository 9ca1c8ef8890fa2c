/*
 * Carries a print setup between a QPrinter and the settings. of() takes it from a printer, write()
 * stores it, read() brings it back and applyTo() sets it on another printer. While chosen is
 * false, applyTo() and write() do nothing, so an earlier stored choice stays in the settings.
 */
#include "PrinterChoice.h"

#include "common/SettingsKeys.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSettings>

namespace {

QString choiceKey(const char* name) { return SettingsKeys::SectionMainStrings + u'/' + QString::fromLatin1(name); }
QString choiceIntKey(const char* name) { return SettingsKeys::SectionMainIntegers + u'/' + QString::fromLatin1(name); }

const char* const kPrinter = "DRUCKER";
const char* const kPdfFile = "DRUCKER_PDFDATEI";
const char* const kPaper = "DRUCKER_PAPIER";
const char* const kLandscape = "DRUCKER_QUERFORMAT";

} // namespace

PrinterChoice PrinterChoice::of(const QPrinter& printer)
{
    PrinterChoice choice;
    choice.chosen = true;
    // Just one of the two names is filled; applyTo() takes an empty printerName as the sign for
    // PDF output.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        choice.pdfFile = printer.outputFileName();
    else
        choice.printerName = printer.printerName();
    choice.paper = int(printer.pageLayout().pageSize().id());
    choice.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    return choice;
}

void PrinterChoice::applyTo(QPrinter& printer) const
{
    if (!chosen)
        return;
    if (printerName.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFile);
    } else if (QPrinterInfo::availablePrinterNames().contains(printerName)) {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(printerName);
    }
    // The number may come from the settings, so it is checked before the cast to the enum. Custom
    // is left out because the id alone carries no dimensions.
    if (paper >= 0 && paper <= int(QPageSize::LastPageSize) && paper != int(QPageSize::Custom))
        printer.setPageSize(QPageSize(QPageSize::PageSizeId(paper)));
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

PrinterChoice PrinterChoice::read(QSettings& settings)
{
    PrinterChoice choice;
    // One of the two keys is enough to count as a stored choice.
    if (!settings.contains(choiceKey(kPrinter)) && !settings.contains(choiceKey(kPdfFile)))
        return choice;
    choice.chosen = true;
    choice.printerName = settings.value(choiceKey(kPrinter)).toString();
    choice.pdfFile = settings.value(choiceKey(kPdfFile)).toString();
    bool ok = false;
    // A missing or non-numeric entry leaves ok false and gives A4.
    const int paper = settings.value(choiceIntKey(kPaper)).toInt(&ok);
    choice.paper = ok ? paper : int(QPageSize::A4);
    choice.landscape = settings.value(choiceIntKey(kLandscape)).toInt() != 0;
    return choice;
}

void PrinterChoice::write(QSettings& settings) const
{
    if (!chosen)
        return;
    settings.setValue(choiceKey(kPrinter), printerName);
    settings.setValue(choiceKey(kPdfFile), pdfFile);
    settings.setValue(choiceIntKey(kPaper), paper);
    settings.setValue(choiceIntKey(kLandscape), landscape ? 1 : 0);
}
