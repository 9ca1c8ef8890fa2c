#pragma once
// The picture of a three-step program: the rows, rulers, legend, names and faults of the
// interval picture, with its own legend, name column and caption, every step of a group in
// a box of its own and a dash-dot line with its time at each step end. It has no row cache,
// no measuring line and no time labels: every full repaint paints every row.

#include "switchprograms/EAProgBild.h"

namespace EAProg {
struct SchrittSatz;
}

class TSchrittBild : public TEAProgBild {
public:
    // The program set whose working copy EA_EDIT is painted.
    const EAProg::SchrittSatz* Satz = nullptr;
    bool GibAus = false;

    int Gesamtdauer() const;
    void FBild();
    void FUpDate();
    void FVorlage();
    void FGrpBez() override;
    void FLegende() override;
    void FLineale() override;
    void FDauer(int Zeit);
    void FDauerUnten(int Zeit);
    QString Ueberschrift() const;
    // Gruppe counted from 1; paints only while GibAus is set.
    void FGruppeSoll(int Gruppe);

private:
    void schrittEnden();
};
