#pragma once
// What the printer setup chose, kept for the later prints of the run and across runs: a
// system printer by name or a PDF file, the paper and the orientation.

#include <QString>

class QPrinter;
class QSettings;

struct PrinterChoice {
    bool chosen = false; // nothing chosen yet: the system's default printer, or a PDF file
    QString printerName; // empty: the PDF file
    QString pdfFile;
    int paper = 0;       // a QPageSize id; A4
    bool landscape = false;

    static PrinterChoice of(const QPrinter& printer);
    // A printer that has gone since leaves the system's default in place.
    void applyTo(QPrinter& printer) const;

    // In the settings, beside the program's other settings; a store without them gives
    // nothing chosen.
    static PrinterChoice read(QSettings& settings);
    void write(QSettings& settings) const;

    bool operator==(const PrinterChoice&) const = default;
};
