#pragma once
// The blank acceptance form for mobile traffic-signal installations: one landscape page per
// copy with two columns of check items (OK box, not-OK box, comment line), a box for the
// defects found, commissioning date and time and three signature rows, inside the standard
// page frame, info block and footer. It is filled in by hand on site.

#include "Printer.h"

#include <QRect>

class TDruckenPruefprotokoll {
public:
    // Copies below 1 print one copy.
    explicit TDruckenPruefprotokoll(int Copies);

    // Prints the copies page by page into the started document of P.
    void Drucken(IPrinter& P);

private:
    void SeiteDrucken();
    // Text resId with its top-left corner at (X, Y), bold or not; then, each where its
    // position is above 0 (-1 switches it off), the OK box, the not-OK box and the comment
    // line of the row.
    void TextAusgeben(int resId, int X, int Y, bool fett, int okX, int nokX, int linieL, int linieR);

    int m_Copies = 1;
    IPrinter* m_P = nullptr;
    QRect Rechteck1;
    int PStartX = 0;
    int PStartY = 0;
    int PRand = 0;
    float dpmmX = 0;
    float dpmmY = 0;
    // The check list's sides in device pixels.
    struct Flaeche {
        int left = 0, top = 0, right = 0, bottom = 0;
    } zeichenflaeche;
    float zeilenabstandPx = 0;
    float textOffsetZurZeile = 10.0f;
    float textHeight = 0;
};
