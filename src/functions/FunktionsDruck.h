#pragma once
// What the printouts of the all-red and the early-end dialogs share: the table geometry below
// the page frame (12 program rows, 6 below the 7.x firmware of the 48 family), the input
// tables with a tick per set bit, the two-page order of copies, and the page texts.

#include <QRect>
#include <QString>

#include <functional>

class IPrinter;

class TFunktionsDruck {
public:
    void SetKopieen(bool C, int Z)
    {
        Collate = C;
        Kopieen = Z == 0 ? 1 : Z;
    }
    // Every copy of both pages into the started job, collated or page by page.
    void Drucken(IPrinter& P, const std::function<void(IPrinter&)>& seite1, const std::function<void(IPrinter&)>& seite2);

    // The page frame and, for the first page, the geometry from its margin.
    void Rahmen(IPrinter& P, const QString& headline);
    // The table of detector inputs, 24 columns: "X" where gesetzt(input, program) holds
    // (0-based); a column is headed by its number.
    void Eingabetabelle(IPrinter& P, const std::function<bool(int input, int program)>& gesetzt, int yOff = 0);
    // The lower table of the early-end printout: every column BSU wide, headed by the group.
    void Gruppentabelle(IPrinter& P, int yOff, const std::function<bool(int group, int program)>& gesetzt);

    void fett(IPrinter& P, bool an);
    void text(IPrinter& P, int x, int y, const QString& s);
    void kreuz(IPrinter& P, bool wert, int x, int y);
    int breite(IPrinter& P, double f) const;
    int hoehe(IPrinter& P, double f) const;
    // The y of program row j of the value tables.
    int wertZeile(IPrinter& P, double oben, int j) const;

    bool Collate = false;
    int Kopieen = 1;
    // All 12 program rows whatever the firmware, for printouts that show every program.
    bool alleProgramme = false;
    QRect Rechteck1;
    int PRand = 0, PStartX = 0, PStartY = 0;
    int LRand = 0, RRandO = 0, RRandU = 0, BO = 0, BU = 0, Y = 0, H = 0;
    int SCount = 25, ZCount = 13, B1SO = 0, BSO = 0, BSU = 0, HS = 0;

private:
    struct Spalten {
        std::function<int(int i)> x;
        std::function<void(int i, int x, int y)> kopf;
        int erste;
        int breite;
        int rechts;
    };
    void Settings(IPrinter& P);
    void Tabelle(IPrinter& P, const Spalten& spalten, int yOff, const std::function<bool(int column, int program)>& gesetzt);
};
