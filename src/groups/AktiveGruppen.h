#pragma once
// "Aktive Gruppen": which of the signal groups 1 to 24 the controller drives (GrpAktiv of the
// general data). The flags of groups 25 to 32 stay as they are.

#include "groups/GruppenSchalter.h"

class QLabel;

class TFormAktiveGruppen : public TGruppenSchalterForm {
    Q_OBJECT
public:
    TFormAktiveGruppen();

protected:
    bool schalter(int i) const override;
    void setzeSchalter(int i, bool on) override;
    bool geloescht() const override { return true; }
    void FormShow() override;

private:
    QLabel* Label4 = nullptr;
};

extern TFormAktiveGruppen* FormAktiveGruppen;
