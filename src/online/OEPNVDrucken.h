#pragma once
// The printout of the public-transport receiver's configuration: one landscape page per copy
// with mode, frequency, filter, the reporting points per bus channel, the site band, the
// user's address and logo. It prints what the dialog shows, and only the file name from its
// record.

#include "printing/IDrucken.h"

#include <QRect>
#include <QString>

#include <vector>

class TFormOEPNV;

class OEPNVDrucken : public IDrucken {
public:
    enum DruckAusrichtung { daLinks = 0, daMitte = 1, daRechts = 2 };

    OEPNVDrucken(TFormOEPNV* dialog, int copies);

    void SetKopieen(bool Sortiert, int Anzahl) override;
    void Drucken(IPrinter& P) override;
    void SeiteDrucken(IPrinter& P);
    void DruckeText(IPrinter& P, int spalte, int y, const QString& text, DruckAusrichtung ausrichtung);

    int copies() const { return _Copies; }

private:
    TFormOEPNV* _pDialog;
    int _Copies;
    QRect Rechteck;
    int PStartX = 0;
    int PStartY = 0;
    int PRand = 0;
    double dpmmX = 0;
    double dpmmY = 0;
    std::vector<double> spalteXStart;
};
