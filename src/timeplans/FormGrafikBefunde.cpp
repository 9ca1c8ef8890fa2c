// The plan editor's findings in the error list: the hint check at OK and the adaptation of
// the programs to changed group master data, with what the editor shows of them.

#include "timeplans/FormGrafik.h"

#include "checks/ErrorList.h"
#include "common/AppGlobals.h"
#include "dialogs/EditorOpeners.h"
#include "model/ControllerTypes.h"
#include "model/DataSetHost.h"

#include <QFrame>

namespace EO = EditorOpeners;

namespace {

QWidget* sichtbareFehlerliste()
{
    QWidget* w = EO::existingWindow(EO::FFehlerHinweise);
    return w && w->isVisible() ? w : nullptr;
}

} // namespace

bool TFormGrafik::CheckDSW(const PD_TYP* P)
{
    auto* liste = EO::windowAs<EO::IErrorList>(EO::FFehlerHinweise);
    // Without the list window the hints are still found and keep the editor open.
    TFehlerListe eigene;
    const int hinweise = Befunde.CheckDSW(liste ? liste->Fehlerliste() : eigene, P, hostDatabase());
    ProgErstFehler = Befunde.ProgErstFehler;
    if (hinweise == 0) {
        if (QWidget* offen = sichtbareFehlerliste())
            offen->close();
        return false;
    }
    PanelInfo->hide();
    // Shown here, not through the main window's opener: that one offers the list without the
    // choice to cancel, and the hints could not be confirmed.
    if (!sichtbareFehlerliste()) {
        if (auto* frage = EO::windowAs<EO::IErrorListQuestion>(EO::FFehlerHinweise))
            frage->FragenOffen();
    }
    return true;
}

void TFormGrafik::ProgrammModify(PD_TYP* programs)
{
    auto* liste = EO::windowAs<EO::IErrorList>(EO::FFehlerHinweise);
    TFehlerListe eigene;
    // Shown, the editor recorded the family when it opened; from the timer it may never have.
    Befunde.IstVTR = isVisible() ? IstVTR : Ist_VTR();
    const TPlanBefunde::Anpassung a = Befunde.ProgrammModify(
        liste ? liste->Fehlerliste() : eigene, programs,
        [this](const PD_TYP* P, int p) -> const TIntergreenTest& {
            BerechneZwischenZeiten(P, p);
            return Zwi;
        },
        AutoEin != 0);
    ProgErstFehler = Befunde.ProgErstFehler;
    if (!a.zeigen)
        return;
    FehlerZeigen = true;
    if (!isVisible() && AutoOeffnen)
        EO::open(EO::FPhasenplan);
    PanelInfo->hide();
    if (liste && !sichtbareFehlerliste()) {
        liste->OhneAbbrechen();
        EO::open(EO::FFehlerHinweise);
    }
}
