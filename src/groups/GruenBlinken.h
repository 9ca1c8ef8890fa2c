#pragma once
// "Grün Blinken": which of the signal groups 1 to 24 flash green (GruenBlinken of the general
// data). A group that flashes amber somewhere cannot be switched; its box keeps its state.
// The window also answers the green and amber-flashing tests for the main window and the
// error list.

#include "dialogs/EditorOpeners.h"
#include "groups/GruppenSchalter.h"

class TFormGruenBlinken : public TGruppenSchalterForm,
                          public EditorOpeners::IGruenBlinken,
                          public EditorOpeners::IGelbBlinken {
    Q_OBJECT
public:
    TFormGruenBlinken();

    bool CheckGruen(int g) override;
    bool CheckGelbBlinken(int g) override;
    // Some group in use has its green-flashing switch set.
    static bool WasDa();
    // Nothing when there is nothing to print.
    void Drucken(IPrinter& P);

protected:
    bool schalter(int i) const override;
    void setzeSchalter(int i, bool on) override;
    bool geloescht() const override { return false; }
    void FormShow() override;
};

extern TFormGruenBlinken* FormGruenBlinken;
