#pragma once
// "Verknüpfte Anforderungen bei Grün löschen": per group and program, whether the group's
// linked demands are cleared at green. Cleared, every cell is yes, as in a new data set.

#include "inputs/FormStoredGrid.h"

class TFormVerknuepfteAnfBeiGruenLoeschen : public TFormStoredGrid<AnfBeiGruenLoeschenDataVector> {
    Q_OBJECT
public:
    TFormVerknuepfteAnfBeiGruenLoeschen();

    QString GetCaption(bool dialogCaption) override;

protected:
    void load(const Database& db, AnfBeiGruenLoeschenDataVector* target) const override { db.LoadData(target); }
    void save(Database& db, const AnfBeiGruenLoeschenDataVector* source) override { db.SaveData(source); }
};

extern TFormVerknuepfteAnfBeiGruenLoeschen* FormVerknuepfteAnfBeiGruenLoeschen;
