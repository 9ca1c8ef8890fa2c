#pragma once
// The printout of the stored signal-head equipment: four groups side by side on a page, per
// head a block with one line per visible chamber (symbol, colour, diameter, lamp). It prints
// what the database holds, never the editor's working copy.

#include "model/SignalgeberausstattungData.h"

#include <QImage>
#include <QRect>

#include <map>
#include <utility>

class Database;
class ICanvas;
class IPrinter;
class SignalgeberausstattungData;

class SignalgeberausstattungDrucken {
public:
    static constexpr int AnzahlGruppenProSeite = 4;

    // Symbols come from the editor's controller; without one every chamber prints the
    // picture of a missing symbol.
    SignalgeberausstattungDrucken(const Database* database, bool collate, int copies,
                                  const SignalgeberausstattungData* symbole = nullptr);

    // Prints every page of every copy into the started job.
    void Drucken(IPrinter& P);
    int seitenProKopie() const { return (maxGruppen - 1) / AnzahlGruppenProSeite + 1; }

private:
    void SeiteDrucken(IPrinter& P, int ersteGruppe);
    void GruppeDrucken(IPrinter& P, int gruppe, int X, int Y);
    // The left edges of a group's five columns, for the group starting at X.
    void Spalten(ICanvas& c, int X, int spalte[5]) const;
    void druckeSeite(IPrinter& P, int seite, int seiten, const QString& titel);
    // One bitmap per distinct symbol, so that the document holds each picture once.
    const QImage& bitmap(const QString& name, bool system);

    const Database* m_pDatabase = nullptr;
    bool m_Collate = false;
    int m_Copies = 1;
    int SCount = 0;
    int SCountGes = 0;
    int SeitenGes = 0;
    QRect Rechteck1;
    int PStartX = 0;
    int PStartY = 0;
    int PRand = 0;
    float dpmmX = 0;
    float dpmmY = 0;
    float spaltenbreite = 0;
    int maxGruppen = 0;
    SignalgeberausstattungDataGruppeVector m_pSignalgeberausstattung;
    const SignalgeberausstattungData* m_pSymbole = nullptr;
    std::map<std::pair<QString, bool>, QImage> m_Bitmaps;
    QImage m_NichtGefunden;
};
