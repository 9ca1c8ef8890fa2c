#pragma once
// The printout of the controller-wide functions as stored in the data set: one page, two from
// firmware index 5 on. Settings the firmware lacks print as the editor's placeholders; the
// printout's own index limits are kept as they are, they are not the editor's.

#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>

class IPrinter;

class TAnlagenfunktionenDruck {
public:
    void SetKopieen(bool collate, int copies);
    // Prints every page of every copy into the started job.
    void Drucken(IPrinter& P);
    // Pages of one copy.
    static int SeitenProKopie();

    void Seite1Drucken(IPrinter& P);
    void Drucken_650(IPrinter& P);

private:
    void einrichten(IPrinter& P, bool ersteSeite);
    void passendeSchrift(IPrinter& P, const QStringList& links, int bis);
    void fett(IPrinter& P, bool an);
    void links(IPrinter& P, const QString& text);
    void rechts(IPrinter& P, const QString& text);
    void TextJaNein(IPrinter& P, const QString& text, bool b);
    void TextJaNeinR(IPrinter& P, const QString& text, bool b);
    void TextNeinNum(IPrinter& P, const QString& text, uint8_t n);
    static QString JaNein(bool b);

    int Kopieen = 1;
    bool Collate = false;
    QRect Rechteck1;
    int PStartX = 0;
    int PStartY = 0;
    int PStartY2 = 0;
    int PRand = 0;
    int PRandR = 0;
    int Zeilenabstand = 0;
    QString T;
};
