#pragma once
// The title block in the lower part of the printed pages: a ruled grid naming the plan
// (number, author, revisions, site, client, project, authority, clerk), the controller type
// and firmware version, date and signature fields, the user's company address and logo.

#include "LogoPicture.h"
#include "Printer.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <functional>

// The texts of one info block, a plain value owned by whoever prints.
struct DruckDaten {
    QString Legende1, Value1;
    QString Legende2, Value2;
    QString Legende3, Value3;
    QString Legende4, Value4;
    QString Legende5, Value5;
    QString Legende6, Value6;
    QString Legende7, Value7;
    QString Legende8, Value8;
    QString Legende9, Value9;
    QString Legende10, Value10;
    QString Legende11, Value11;
    QString Anlagetyp;
    QString Version;
    QString Ueberprogrammierung;
    // The structure number, printed with the site on its second line.
    QString Bauwerk;
    // x of the value column as a fraction of the page width.
    float PositionVariablenHochkant = 0.165f;
    float PositionVariablenQuerformat = 0.117f;

    // Fills the record from the data set in memory and the main window.
    void Init();
};

// Rules the grid with its top-left corner at (X, Y) and prints the logo into it.
void InfoBlockLinien(IPrinter& P, int X, int Y);
// Writes the record's texts and the user's address into the grid at (X, Y).
void InfoBlockText(IPrinter& P, int X, int Y, const DruckDaten& daten);
// Both, with a record filled from the data set.
void InfoBlock(IPrinter& P, int X, int Y);
// The user's logo stretched into rect; nothing when it is switched off, not loaded or of a
// kind the printout does not know.
void DruckeLogo(IPrinter& P, QRect rect);

namespace UserLogo {

// The logo picture the user-data dialog holds. That dialog registers it; until it does,
// there is no picture and no logo is printed.
using Source = std::function<LogoPicture()>;
// Returns the source that was registered before.
Source setSource(Source source);
LogoPicture picture();

} // namespace UserLogo
