#pragma once
// "Vorgespeicherte Anforderungen löschen": per group and program, whether the controller
// deletes the demands stored for the group. Edits a copy of the data set's flags, written
// back at OK only; the printout reads the data set.

#include "inputs/FormMelderGrid.h"

class TFormAnfLoeschen : public TFormMelderGrid {
    Q_OBJECT
public:
    TFormAnfLoeschen();

    QString GetCaption(bool dialogCaption) override;
    // Some group of some program, released or not, has its flag set in the data set.
    bool GetChanged() override;

protected:
    QString EckText() const override;
    QString GruppeText() const override;
    QString DruckEckText() const override;
};

extern TFormAnfLoeschen* FormAnfLoeschen;
