#pragma once
// "Daueranforderungen setzen": per group and program, whether the group has a permanent
// demand. Cleared, no group has one.

#include "inputs/FormStoredGrid.h"

class TFormDaueranforderungenSetzen : public TFormStoredGrid<DaueranforderungenSetzenDataVector> {
    Q_OBJECT
public:
    TFormDaueranforderungenSetzen();

    QString GetCaption(bool dialogCaption) override;

protected:
    void load(const Database& db, DaueranforderungenSetzenDataVector* target) const override { db.LoadData(target); }
    void save(Database& db, const DaueranforderungenSetzenDataVector* source) override { db.SaveData(source); }
};

extern TFormDaueranforderungenSetzen* FormDaueranforderungenSetzen;
