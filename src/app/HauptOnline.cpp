// The openers of the windows that work with a connected controller, the printout port or the
// public-transport receiver, the refusal when the controller port is not free, and the
// access-code step in front of the protected online functions.

#include "app/Haupt.h"
#include "app/HauptOpenersShared.h"

#include "common/AppGlobals.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FKey.h"
#include "dialogs/FMessageBox.h"
#include "common/FormHooks.h"
#include "link/LinkState.h"
#include "model/ControllerTypes.h"
#include "model/ImageConversion.h"

#include <QTreeWidgetItem>

namespace EO = EditorOpeners;
using HauptOpeners::ShowWay;
using HauptOpeners::openWindow;

namespace {

constexpr int8_t kFunktionUeberwachungen = 3;
constexpr int8_t kFunktionParameterOnline = 4;

// Asks the code in the mode; what follows an accepted code is the dialog's and the link's.
void askCode(uint32_t mode)
{
    TFormKey* dialog = keyDialog();
    if (!dialog)
        return;
    dialog->SetSForm(mode);
    dialog->ShowModal();
}

} // namespace

void TFormHaupt::MeldeGehtNicht()
{
    if (NoComSteu)
        TMsgBox::ShowMessageBox(11682, 1004, MbIconError);
    else if (ComSteuAktiv)
        TMsgBox::ShowMessageBox(11683, 1004, MbIconError);
    else if (EditAktiv)
        TMsgBox::ShowMessageBox(11684, 1004, MbIconError);
}

void TFormHaupt::OnlineParameterAendern(bool grueneWelle)
{
    GFunkt = kFunktionParameterOnline;
    OnlineParTyp = grueneWelle ? 2 : 1;
    // The link sends the general data with the code check.
    AD_to_Steu();
    askCode(grueneWelle ? (TFormKey::KeyPruefen2 | TFormKey::KeyBenutzer) : (TFormKey::KeyPruefen | TFormKey::KeyBenutzer));
}

void TFormHaupt::SpeedButtonUeberClick()
{
    GFunkt = kFunktionUeberwachungen;
    // The VTR family is switched with the service code, every other type with the user code.
    const uint32_t mode = UstNum == 2 ? (TFormKey::KeyBenutzer | TFormKey::KeyUeberw)
                                      : (TFormKey::KeyService | TFormKey::KeyUeberwService);
    AD_to_Steu();
    askCode(mode);
}

void TFormHaupt::FUeberwachenClick()
{
    DisHaupt();
    const auto hook = Ist_KSL48A() ? FormHooks::Hook::OpenUeberwKSL48 : FormHooks::Hook::OpenUeberw;
    if (!FormHooks::run(hook))
        HauptOpeners::sayNotAvailable();
}

void TFormHaupt::DruckIstAuswerten()
{
    auto* analysis = EO::windowAs<EO::IPrintAnalysis>(EO::FDruckIstAuswerten);
    if (!analysis) {
        HauptOpeners::sayNotAvailable();
        return;
    }
    if (analysis->getShowPrintDataActive())
        TMsgBox::ShowMessageBox(11681, 1001, MbIconInformation);
    else
        analysis->ShowAnalysedData();
}

void TFormHaupt::FDruckIstDruckdatenClick()
{
    // The tool button follows its node: without the node, or with it disabled, nothing.
    QTreeWidgetItem* node = TreeNode(iTNDruckdatenAnzeigen);
    if (!node || node->isDisabled())
        return;
    openWindow(*this, EO::FDisplayPrint, ShowWay::ShowOnly);
}

void TFormHaupt::FNotSteuerungClick() { openWindow(*this, EO::FNotSteuerung, ShowWay::Common); }
void TFormHaupt::SpeedButtonNotsteuerungClick() { FNotSteuerungClick(); }
void TFormHaupt::FDUClick() { openWindow(*this, EO::FDU, ShowWay::Common); }
void TFormHaupt::FTestAusgangClick() { openWindow(*this, EO::FTestAusgang, ShowWay::DisHauptOnly); }
void TFormHaupt::FSignalsicherungPruefenClick() { openWindow(*this, EO::FSignalsicherungPruefen, ShowWay::DisHauptOnly); }
void TFormHaupt::FSignalsicherungPruefenAuswertenClick()
{
    openWindow(*this, EO::FSignalsicherungPruefenAuswerten, ShowWay::DisHauptOnly);
}
void TFormHaupt::FVersLeistClick() { openWindow(*this, EO::FVersLeist, ShowWay::Common); }
void TFormHaupt::FToolsClick() { openWindow(*this, EO::FTools, ShowWay::Common); }
void TFormHaupt::SpeedButtonKopplungClick() { openWindow(*this, EO::FMaster, ShowWay::DisHauptOnly); }
void TFormHaupt::FMasterClick() { openWindow(*this, EO::FMaster, ShowWay::Common); }
void TFormHaupt::FAusgangClick() { openWindow(*this, EO::FAusgang, ShowWay::Common); }
void TFormHaupt::FOnlineAendernGruenzeitenClick() { openWindow(*this, EO::FOnlineAendernGruenzeiten, ShowWay::Common); }
void TFormHaupt::FOnlineAendernGrueneWelleClick() { openWindow(*this, EO::FOnlineAendernGrueneWelle, ShowWay::Common); }
void TFormHaupt::FSimuWahlClick() { openWindow(*this, EO::FSimuWahl, ShowWay::Common); }
void TFormHaupt::SpeedButtonSimuClick() { FSimuWahlClick(); }
void TFormHaupt::FLifeTestClick() { openWindow(*this, EO::FLifeTest, ShowWay::Common); }
void TFormHaupt::FSimuUhrClick() { openWindow(*this, EO::FSimuUhr, ShowWay::ShowOnly); }
void TFormHaupt::FDruckIstClick() { openWindow(*this, EO::FDruckIst, ShowWay::Common); }
void TFormHaupt::SpeedButtonDruckIstClick() { FDruckIstClick(); }
void TFormHaupt::FDisplayPrintClick() { openWindow(*this, EO::FDisplayPrint, ShowWay::Common); }
void TFormHaupt::FDruckIstAuswertenClick() { openWindow(*this, EO::FDruckIstAuswerten, ShowWay::Common); }
// The receiver works on the controller port; the main window stays usable beside it.
void TFormHaupt::SpeedButtonOEPNVClick() { openWindow(*this, EO::MOEPNV, ShowWay::ShowThenNormal); }
void TFormHaupt::FProgUeberClick() { openWindow(*this, EO::FProgUeber, ShowWay::Common); }

void TFormHaupt::FSendClick()
{
    // The transfer commands make the window; before the first transfer there is none.
    QWidget* w = EO::existingWindow(EO::FSend);
    if (w)
        EO::setNormal(w);
    DisHaupt();
    if (w)
        EO::showInFront(w);
}
