/*
 * Connects the switch editor of the base class to the flags in AD.GruenBlinken. The base reads
 * them through schalter at each showing and writes them through setzeSchalter on "OK". Added here
 * are the locked boxes of groups that flash amber and a printout that is left out when no group in
 * use has its flag set.
 */
#include "groups/GruenBlinken.h"

#include "checks/GruenBlinkenChecks.h"
#include "model/DataSetHost.h"
#include "model/GeneralData.h"
#include "text/Texts.h"

#include <QCheckBox>
#include <QPushButton>

#include <algorithm>

TFormGruenBlinken* FormGruenBlinken = nullptr;

TFormGruenBlinken::TFormGruenBlinken()
    : TGruppenSchalterForm(EditorOpeners::MGruenBlinken, QStringLiteral("Grün Blinken"),
                           {TextId(4900), TextId(4901), TextId(4902), TextId(4903), TextId(4904)}, 9, 14)
{
    routeKeys();
}

bool TFormGruenBlinken::CheckGruen(int g) { return GruenBlinkenChecks::CheckGruen(g); }

bool TFormGruenBlinken::CheckGelbBlinken(int g) { return GruenBlinkenChecks::CheckGelbBlinken(g, hostDatabase()); }

bool TFormGruenBlinken::WasDa()
{
    // The clamp limits the scan to 32 entries whatever count is stored; a count of 0 gives false.
    const int n = std::clamp(int(AD.phasenzahl), 0, 32);
    return std::any_of(AD.GruenBlinken, AD.GruenBlinken + n, [](uint8_t on) { return on != 0; });
}

void TFormGruenBlinken::Drucken(IPrinter& P)
{
    if (WasDa())
        TGruppenSchalterForm::Drucken(P);
}

bool TFormGruenBlinken::schalter(int i) const { return AD.GruenBlinken[i] != 0; }

void TFormGruenBlinken::setzeSchalter(int i, bool on) { AD.GruenBlinken[i] = on ? 1 : 0; }

// The base loads the ticks first; a locked box therefore still shows its stored state.
void TFormGruenBlinken::FormShow()
{
    TGruppenSchalterForm::FormShow();
    GruenBlinkenChecks::TGelbBlinkenPruefung gelbBlinkt(hostDatabase());
    for (int i = 0; i < kGruppen; ++i)
        PCheckBoxG[i]->setEnabled(!gelbBlinkt(i));
    ButtonOk->setFocus();
}
