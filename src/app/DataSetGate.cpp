#include "app/DataSetGate.h"

#include "app/HauptLifecycle.h"
#include "checks/PruefeAlles.h"
#include "model/DataSetHost.h"

#include <QWidget>

namespace EO = EditorOpeners;

TDatensatzPruefung::TDatensatzPruefung(std::function<void()> vorDemZeigen) : m_vorDemZeigen(std::move(vorDemZeigen)) {}

void TDatensatzPruefung::Pruefen()
{
    if (m_pruefung)
        m_pruefung(m_liste);
    else
        ::PruefeAlles(m_liste, hostDatabase());
}

EO::PruefAntwort TDatensatzPruefung::PruefeAlles(bool mitAbbrechen, Baum baum)
{
    Pruefen();
    if (!m_liste.WasDa())
        return EO::PruefAntwort::KeineFehler;
    auto* frage = EO::windowAs<EO::IErrorListQuestion>(EO::FFehlerHinweise);
    if (!frage) {
        // The user is told the findings could not be shown; the action goes on as it did
        // before there was a check.
        HauptLifecycle::stepCouldNotRun();
        return EO::PruefAntwort::Ignorieren;
    }
    if (m_vorDemZeigen && baum == Baum::Oeffnen)
        m_vorDemZeigen();
    EO::setNormal(EO::window(EO::FFehlerHinweise));
    return frage->Fragen(mitAbbrechen);
}
