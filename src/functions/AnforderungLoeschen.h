#pragma once
// "Vorgespeicherte Anforderungen löschen": per group and program, whether the controller
// deletes the demands stored for the group. Edits a copy of the data set's flags, written
// back at OK only; the printout reads the data set.

#include "dialogs/FormGridBase.h"
#include "model/BoolVectorVectorData.h"

class TFormAnfLoeschen : public TFormGridBase {
    Q_OBJECT
public:
    TFormAnfLoeschen();

    void ClearData() override;
    void LoadData() override;
    void SaveData() override;
    QString GetCaption(bool dialogCaption) override;
    // Some group of some program, released or not, has its flag set in the data set.
    bool GetChanged() override;

    // The working copy, for tests.
    bool zelle(int g, int p) { return TempMD[g][p]; }

protected:
    void LadeGespeichert(BoolVectorVector& target) override;
    QString EckText() const override;
    QString GruppeText() const override;
    QString DruckEckText() const override;

private:
    BoolVectorVector TempMD;
};

extern TFormAnfLoeschen* FormAnfLoeschen;
