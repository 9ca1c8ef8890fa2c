#pragma once
// The printout of the monitoring configuration: a fixed-pitch text report of the stored
// record (never an editor's working copy), 34 lines a page, a group's block never split
// over two pages.

#include <QRect>
#include <QString>
#include <QStringList>

class IPrinter;

class TUeberwachungDruck {
public:
    static constexpr int ZA = 34;

    void SetKopieen(bool C, int Z);
    void Drucken(IPrinter& P);

    // The report lines, paged as printed; a blank line holds one blank.
    static QStringList Bericht();

private:
    void DruckenSeite(IPrinter& P, const QStringList& zeilen);

    int Kopieen = 1;
    bool Collate = false;
    int Seiten = 0;
    int SeitenGes = 0;
    int SCount = 0;
    int SCountGes = 0;
    int PIZ = 0;
    int Sp1TA = 0;
    int PStartY = 0;
    QRect Rechteck1;
    int PRand = 0;
    int PStartX = 0;
};
