#pragma once
// The dialogs that come before a print: the print dialog, the question for the PDF file a
// print goes to and the printer setup. They set a QPrinter up; the printouts themselves paint
// on the printer (printing/Printer.h) and ask nothing.

class QPrinter;
class QWidget;

// The print dialog "PrintDialog" on the printer, run through the program's modal runner. The
// system's printers are offered beside the PDF file; with no system printer the PDF file is
// chosen already, and choosing it asks for the file next ("PrintFileDialog"). Page numbers,
// a selection and the current page are no choices: the printouts decide their pages
// themselves; collation is offered only where the caller prints its copies itself. True
// when the user chose to print.
bool runPrintDialog(QPrinter& printer, QWidget* parent, bool offerCollation = false);

// Asks for the PDF file the printer writes ("PrintFileDialog"), starting from the one it
// has; true when one was chosen.
bool askPdfFile(QPrinter& printer, QWidget* parent);

// Before a print: the print dialog when the user is to be asked; without it a PDF target
// that has no file yet asks for the file alone. False when the user cancelled.
bool choosePrinter(QPrinter& printer, QWidget* parent, bool ask, bool offerCollation = false);

// The printer setup "PrinterSetupDialog": printer or PDF file, paper and orientation, no
// copies. True when confirmed.
bool runPrinterSetup(QPrinter& printer, QWidget* parent);
