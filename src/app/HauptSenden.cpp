// The toolbar commands that use the link directly: sending the data set to the controller,
// reading it back and the live display of the outputs, and the common start of a send. They
// are available only once the link's step machines and its transfer dialog are in the
// program.

#include "app/Haupt.h"
#include "app/DataSetGate.h"
#include "app/HauptLifecycle.h"

#include "checks/AllRedLimits.h"
#include "common/AppGlobals.h"
#include "checks/DataSetChecks.h"
#include "model/IntergreenQueries.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/LinkWindows.h"
#include "dialogs/ModalRunner.h"
#include "text/Texts.h"
#include "link/LinkState.h"
#include "link/StepMachines.h"
#include "model/GeneralData.h"
#include "model/OutputRecords.h"

#include <QDialog>

#include <functional>

namespace EO = EditorOpeners;

namespace {

constexpr int8_t FunktionSenden = 1;
constexpr int8_t FunktionEmpfangen = 2;

// The transfer dialog made when needed, set for the direction, its start button labelled for
// the family; null when the link has none.
QWidget* transferDialog(bool send)
{
    QWidget* w = EO::window(EO::FSend);
    auto* dialog = dynamic_cast<EO::ITransferDialog*>(w);
    if (!dialog)
        return nullptr;
    dialog->SetSE(send);
    dialog->SetFirst();
    dialog->SetStartCaption(LoadStr(UstNum == 2 ? 11713 : 11714));
    return w;
}

} // namespace

void TFormHaupt::registerTransferCommands()
{
    // The commands need the link's step machines and the windows they drive.
    const bool link = StepMachines::installed();
    const auto offer = [](const QString& key, bool available, std::function<void()> run) {
        if (available)
            EO::addCommand(key, std::move(run));
        else
            EO::remove(key);
    };
    offer(EO::SpeedButtonSenden, link && EO::has(EO::FSend), [this] { SpeedButtonSendenClick(); });
    offer(EO::SpeedButtonEmpfangen, link && EO::has(EO::FSend), [this] { SpeedButtonEmpfangenClick(); });
    offer(EO::SpeedButtonAus, link && EO::has(EO::FAusgang), [this] { SpeedButtonAusClick(); });
}

void TFormHaupt::StartSenden()
{
    if (CheckGruppenInaktiv())
        return;
    if (!TestALLROTDat())
        CallUeberprog();
    QWidget* dialog = transferDialog(true);
    if (!dialog)
        return;
    if (UstNum == 2 || TestAktiveSignalgeber()) {
        EO::showInFront(dialog);
        return;
    }
    TMsgBox::ShowMessageBox(11715, 1004, MbIconError);
    for (int i = 0; i < AD.phasenzahl && i < 24; ++i) {
        if (VTR_KOEPFE[i] == 0)
            VTR_KOEPFE[i] = 1;
    }
    if (QWidget* heads = EO::window(EO::FSignal))
        EO::showInFront(heads);
}

void TFormHaupt::SpeedButtonSendenClick()
{
    Ignore_UGL = 0;
    GFunkt = FunktionSenden;
    if (!CheckUmlauf())
        return;
    if (TestTVU(AGD.KSLVersion) & TVUZwischenzeit) {
        TMsgBox::ShowMessageBox(11937, 1004, MbIconError);
        return;
    }
    if (ZwischenzeitenUngueltig()) {
        TMsgBox::ShowMessageBox(11945, 1004, MbIconError);
        return;
    }
    switch (Pruefung().PruefeAlles(true, TDatensatzPruefung::Baum::Lassen)) {
    case EO::PruefAntwort::KeineFehler:
        DisHaupt();
        break;
    case EO::PruefAntwort::Ignorieren:
        break;
    case EO::PruefAntwort::Abbrechen:
        EditorenOeffnen(true);
        return;
    }
    if (!CheckAlleDatenDa())
        return;
    if (FSenden != 0 || FortDatenDa()) {
        StartSenden();
        return;
    }
    TMsgBox::ShowMessageBox(GetFortInfo(), LoadStr(1001), MbIconError);
    // The missing-data dialog decides from here whether the transfer starts.
    auto* missing = EO::windowAs<EO::IMissingDataDialog>(EO::FFortgeschritten);
    QDialog* dialog = HauptLifecycle::dialog(EO::FFortgeschritten);
    if (!missing || !dialog)
        return;
    missing->SetCallMode(3);
    ModalRunner::run(*dialog);
}

void TFormHaupt::SpeedButtonEmpfangenClick()
{
    DisHaupt();
    // A save the user asked for that did not happen stops the read, as it does New and Load:
    // the changes would be read over.
    if (AndersAlles() && !HauptLifecycle::aenderungenVersorgt(*this))
        return;
    GFunkt = FunktionEmpfangen;
    QWidget* dialog = transferDialog(false);
    if (!dialog)
        return;
    dynamic_cast<EO::ITransferDialog*>(dialog)->SetModified(false);
    EO::showInFront(dialog);
    bDateiGeladen = false;
}

void TFormHaupt::SpeedButtonAusClick()
{
    DisHaupt();
    EO::window(EO::FAusgang);
    FAusgangClick();
}
