#pragma once
// The printout of the extended week automatic as stored in the data set: day-plan pages of
// five plans by thirty rows each, only for the blocks that hold entries, then the page that
// assigns day plans to the weekdays, holidays and special dates. Copies are printed collated
// (each copy whole) or page by page.

#include <QRect>
#include <QString>

#include <vector>

class IPrinter;

class TSchaltErwDruck {
public:
    void SetKopieen(bool collate, int copies);
    // Prints every page of every copy into the started job.
    void Drucken(IPrinter& P);

    // Pages of one copy: the blocks with entries and the assignment page.
    static int SeitenProKopie();
    // The block of plans abPlanNr + 1 .. + 5 from row abZeile + 1 holds entries.
    static bool SeiteDa(int abPlanNr, int abZeile);
    // The cell text of a switching point as the day-plan page prints it in a column of
    // width maxBreite.
    static QString ZellenText(IPrinter& P, int zeit, int code, int maxBreite, const std::vector<QString>& listen);

private:
    void TagesplanSeite(IPrinter& P);
    void ZuordnungDrucken(IPrinter& P);
    void SetNextPlan();
    void Seite(IPrinter& P);
    void seitenEnde(IPrinter& P);

    QRect Rechteck1;
    int PRand = 0;
    int PStartX = 0;
    int PStartY = 0;
    int AbPlanNr = 0;
    int AbZeile = 0;
    int Seiten = 0;
    int SeitenGes = 0;
    int SCount = 0;
    int SCountGes = 0;
    int Kopieen = 1;
    bool Collate = false;
    std::vector<QString> m_listen;
};
