#pragma once
// The printout "Funkuhr / Grüne Welle" of the stored data set: page 1 the sync points,
// continue times, sync delays and sync outputs of every program, the radio-clock offsets and
// back-calculation, the bridge counts, the output durations and where the sync inputs are
// evaluated; page 2 the radio clock's protocol mode. Firmware 5 and older has neither the
// offsets nor the protocol mode: one page, always collated.

#include <QRect>
#include <QString>

class IPrinter;

class TGrueneWelleDruck {
public:
    void SetKopieen(bool collate, int copies);
    // Prints every page of every copy into the started job.
    void Drucken(IPrinter& P);
    // Program columns: 12 for the 48 family from firmware 6.7x on, else 6.
    static int Spalten();

private:
    void einrichten(IPrinter& P);
    void zeile(IPrinter& P, const QString& text, int vorschub);
    void fett(IPrinter& P, bool an);
    void Seite1Drucken(IPrinter& P);
    void Seite2Drucken(IPrinter& P);

    int Kopieen = 1;
    bool Collate = false;
    QRect Rechteck1;
    int PRand = 0;
    int PStartX = 0;
    int PStartY = 0;
    QString Zeile;
    int PCount = 6;
    int Zeilenabstand = 0;
};
