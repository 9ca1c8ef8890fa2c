#pragma once
// A printable object that the main window's print driver prints in a job of its own: it is
// told the collate choice and the number of copies, then paints its pages.

#include <QString>

class IPrinter;

class IDrucken {
public:
    virtual ~IDrucken() = default;
    // Collated (whole printout after whole printout) or each page Anzahl times.
    virtual void SetKopieen(bool Sortiert, int Anzahl) = 0;
    // Prints into the started document of P.
    virtual void Drucken(IPrinter& P) = 0;
    // The name a PDF file of this printout is proposed under; empty: the data set's.
    virtual QString dokumentName() const { return {}; }
};
