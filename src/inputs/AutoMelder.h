#pragma once
// "Automatische Meldervorspeicherung": per group and program, whether the group's detector
// demands are stored automatically (MEL_VOR, yes in a new data set). It looks, toggles, closes
// and prints as the other yes/no grids, on a working copy of the fixed record.

#include "inputs/FormMelderGrid.h"

class TFormAutoMelder : public TFormMelderGrid {
    Q_OBJECT
public:
    TFormAutoMelder();

    QString GetCaption(bool dialogCaption) override;
    // Some program has pre-storage data: a cell is no.
    bool GetChanged() override;

    // The working copy, [group][program].
    bool tempMD(int g, int p) { return zelle(g, p); }

protected:
    QString EckText() const override;
    QString GruppeText() const override;
    QString DruckEckText() const override;
};

extern TFormAutoMelder* FormAutoMelder;
