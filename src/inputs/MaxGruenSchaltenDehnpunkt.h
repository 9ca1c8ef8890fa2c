#pragma once
// "Max Grün schalten Dehnpunkt 1" and "… 2": per group and program, whether the group
// switches to its maximum green at that extension point. The two points keep records of
// their own.

#include "inputs/FormStoredGrid.h"

class TFormMaxGruenSchaltenDehnpunkt : public TFormStoredGrid<MaxGruenSchaltenDehnpunktDataVector> {
    Q_OBJECT
public:
    explicit TFormMaxGruenSchaltenDehnpunkt(int DehnpunktNr);

    QString GetCaption(bool dialogCaption) override;
    int dehnpunktNr() const { return m_DehnpunktNr; }

protected:
    void load(const Database& db, MaxGruenSchaltenDehnpunktDataVector* target) const override;
    void save(Database& db, const MaxGruenSchaltenDehnpunktDataVector* source) override;

private:
    int m_DehnpunktNr;
};

class TFormMaxGruenSchaltenDehnpunkt1 : public TFormMaxGruenSchaltenDehnpunkt {
    Q_OBJECT
public:
    TFormMaxGruenSchaltenDehnpunkt1() : TFormMaxGruenSchaltenDehnpunkt(1) {}
};

class TFormMaxGruenSchaltenDehnpunkt2 : public TFormMaxGruenSchaltenDehnpunkt {
    Q_OBJECT
public:
    TFormMaxGruenSchaltenDehnpunkt2() : TFormMaxGruenSchaltenDehnpunkt(2) {}
};

extern TFormMaxGruenSchaltenDehnpunkt1* FormMaxGruenSchaltenDehnpunkt1;
extern TFormMaxGruenSchaltenDehnpunkt2* FormMaxGruenSchaltenDehnpunkt2;
