#pragma once
// "Meldereingänge setzen": per group and program, whether the group's detector inputs are set.

#include "inputs/FormStoredGrid.h"

class TFormMeldereingangSetzen : public TFormStoredGrid<MeldereingangSetzenDataVector> {
    Q_OBJECT
public:
    TFormMeldereingangSetzen();

    QString GetCaption(bool dialogCaption) override;

protected:
    void load(const Database& db, MeldereingangSetzenDataVector* target) const override { db.LoadData(target); }
    void save(Database& db, const MeldereingangSetzenDataVector* source) override { db.SaveData(source); }
};

extern TFormMeldereingangSetzen* FormMeldereingangSetzen;
