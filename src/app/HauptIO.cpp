// The communication pump: the main window's 10 ms timer serves the printout port and the
// controller port, and turns the results of the link's step machines into messages and into
// the closing of the windows that waited for a failed request.

#include "app/Haupt.h"
#include "app/PrintDispatch.h"

#include "common/AppGlobals.h"
#include "dialogs/EKommentar.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FKey.h"
#include "dialogs/FMessageBox.h"
#include "common/FormHooks.h"
#include "dialogs/LinkWindows.h"
#include "model/ControllerTypes.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "dialogs/Warnung.h"
#include "text/Texts.h"
#include "files/ControllerName.h"
#include "link/LinkResults.h"
#include "link/LinkState.h"
#include "link/Replies.h"
#include "link/StepMachines.h"
#include "link/Anfragen.h"
#include "link/EmpfDaten.h"
#include "model/GeneralData.h"
#include "model/OutputRecords.h"

#include <QPointer>
#include <QTimer>

namespace EO = EditorOpeners;

namespace {

using namespace LinkResults;

// A window of the key that exists and is shown, as the interface the pump calls.
template <typename Capability>
Capability* shownAs(const QString& key)
{
    QWidget* w = EO::existingWindow(key);
    if (!w || !w->isVisible())
        return nullptr;
    return dynamic_cast<Capability*>(w);
}

void closeIfShown(const QString& key)
{
    QWidget* w = EO::existingWindow(key);
    if (w && w->isVisible())
        w->close();
}

// The boxes of a pass are shown once the pump has returned to the event loop.
void fehler(int textId) { TMsgBox::ShowMessageBoxLater(LoadStr(textId), LoadStr(1004), MbIconError); }

// The transfer dialog when it exists: the window the pump's results go to and what it shows
// of them.
struct TransferDialog {
    QWidget* window = nullptr;
    EO::ITransferDialog* zeigt = nullptr;

    static TransferDialog find()
    {
        TransferDialog d;
        d.window = EO::existingWindow(EO::FSend);
        d.zeigt = dynamic_cast<EO::ITransferDialog*>(d.window);
        return d;
    }
};

// The results' message line: 10 points, red for faults, black for a completed read.
constexpr int kMeldungPunkte = 10;

// A read from the controller ended: its message names the controller. The data set stands
// for that controller only once the user takes the read over.
QString completedRead(const TransferDialog& dialog)
{
    if (dialog.zeigt)
        dialog.zeigt->SetMeldungSchrift(kMeldungPunkte, Qt::black);
    return StringTools::substResourceString(11658, QStringLiteral("{1}"),
                                            MaxLaenge(BlancsWeg(GelesenerSteuerungsname()), 20));
}

// The controller ended the read before every record the transfer expects had come.
QString unvollstaendigGelesen()
{
    return StringTools::substString(QStringLiteral("Lesen unvollständig: {1} von {2}\n"
                                                   "Daten im Speicher unverändert."),
                                    QStringLiteral("{1}"), QString::number(DSCount), QStringLiteral("{2}"),
                                    QString::number(DSZahl(false)));
}

// The line was lost. Once the controller acknowledged a data record it may hold part of the
// new data set, after the send switched it to all red or off: the user has to know that it
// must be sent again. A send whose every record was acknowledged left a whole data set.
QString keineVerbindung(bool senden)
{
    QString text = LoadStr(UstNum == 2 ? 11623 : 11624);
    if (senden && DSCount > 0 && DSCount < DSZahl(true))
        text += StringTools::substString(QStringLiteral("\r\n\r\nDie Übertragung wurde nach Datensatz {1} von {2} "
                                                        "unterbrochen.\r\nDie Daten in der Steuerung können "
                                                        "unvollständig sein,\r\nbitte die Daten erneut senden !"),
                                         QStringLiteral("{1}"), QString::number(DSCount), QStringLiteral("{2}"),
                                         QString::number(DSZahl(true)));
    // A read that stops says where, as a send does.
    if (!senden && DSCount > 0 && DSCount < DSZahl(false))
        text += StringTools::substString(QStringLiteral("\r\n\r\nDas Lesen wurde nach Datensatz {1} von {2} unterbrochen."),
                                         QStringLiteral("{1}"), QString::number(DSCount), QStringLiteral("{2}"),
                                         QString::number(DSZahl(false)));
    return text;
}

// The controller reported another firmware than the plan's. The check comes with the reply to
// record 1, the first record of the data set, so a controller of the KSL family has been
// switched to all red or off by then; a VTR is never switched. The user is told both
// versions and what state the controller was left in.
QString versionenUngleich(const TransferDialog& dialog)
{
    const QString geplant = GeplanteVersion();
    const QString gefunden = GefundeneVersion();
    QString zeile = LoadStr(11625);
    if (!geplant.isEmpty())
        zeile += StringTools::substString(QStringLiteral(": geplant {1}, Steuerung {2}"), QStringLiteral("{1}"), geplant,
                                          QStringLiteral("{2}"), gefunden.isEmpty() ? QStringLiteral("?") : gefunden);
    auto* transfer = dynamic_cast<EO::ITransferWindow*>(dialog.window);
    const int umgeschaltet = transfer ? transfer->Umgeschaltet() : 0;
    if (UstNum == 1 && transfer && transfer->IstSenden()) {
        TMsgBox::ShowMessageBoxLater(zeile
                                         + QStringLiteral(" !\r\n\r\nDie Steuerung wurde nicht umgeschaltet, ihre Daten "
                                                          "sind unverändert.\r\nZum Übertragen die Versionseinstellung "
                                                          "auf die Version der Steuerung\r\nstellen und die Daten "
                                                          "erneut senden."),
                                     LoadStr(1004), MbIconError);
        return zeile;
    }
    if (umgeschaltet != 0) {
        const QString zustand = umgeschaltet == 17 ? QStringLiteral("ausgeschaltet und ist jetzt aus")
                                                   : QStringLiteral("auf Allrot geschaltet und steht jetzt in Allrot");
        TMsgBox::ShowMessageBoxLater(
            zeile + QStringLiteral(" !\r\n\r\nDie Steuerung wurde für die Übertragung ") + zustand
                + QStringLiteral(".\r\nZum Einschalten die Versionseinstellung "
                                 "auf die Version der Steuerung\r\nstellen und die Daten erneut senden, "
                                 "oder die Steuerung vor Ort einschalten."),
            LoadStr(1004), MbIconError);
    }
    return zeile;
}

// The results of a read or send request: a message for the dialog's message line, or the
// end of the dialog.
QString transferResult(int Erg, const TransferDialog& dialog)
{
    switch (Erg) {
    case KeineVerbindung: {
        auto* transfer = dynamic_cast<EO::ITransferWindow*>(dialog.window);
        const bool senden = transfer && transfer->IstSenden();
        EO::discard(EO::FSend);
        SimuRufen = false;
        TMsgBox::ShowMessageBoxLater(keineVerbindung(senden), LoadStr(1004), MbIconError);
        return {};
    }
    case 2:
        return versionenUngleich(dialog);
    case 3:
        return LoadStr(11626);
    case 4:
        return LoadStr(11627);
    case 5:
        return LoadStr(11628);
    case 6:
        return LoadStr(11629);
    case 7:
        return LoadStr(11630);
    case Gelesen: {
        auto* transfer = dynamic_cast<EO::ITransferWindow*>(dialog.window);
        if (!transfer || transfer->IstSenden())
            return {};
        if (!transfer->LesenVollstaendig())
            return unvollstaendigGelesen();
        return completedRead(dialog);
    }
    }
    return {};
}

// One output in the comparison window: its slot and output, then the group it carries.
QString ausgangZeile(int j, int32_t gruppe)
{
    int slot = j / 2 + 1;
    if (slot > 4)
        slot -= 4;
    const int ausgang = (j & 1) + 1;
    const QString belegung =
        gruppe >= 1 && gruppe <= AD.phasenzahl
            ? StringTools::substResourceString(11666, QStringLiteral("{1}"), StringTools::intToStrFillZeros(gruppe, 2),
                                               QStringLiteral("{2}"), GetGrpBez12(gruppe - 1))
            : LoadStr(11667);
    return StringTools::substResourceString(11665, QStringLiteral("{1}"), QString::number(slot), QStringLiteral("{2}"),
                                            QString::number(ausgang)) +
           belegung;
}

// The controller assigns groups to outputs otherwise than the data set to be sent: the two
// assignments side by side, and whether the user still wants the new one sent.
bool zuordnungTrotzdemSenden()
{
    TFormWarnung* warnung = EO::heldOrMade(FormWarnung, EO::FWarnung);
    if (!warnung)
        return false;
    const int Grp = AGD.ATyp == ATypKSL12Master ? 8 : 12;
    const bool masterSlave = AGD.ATyp == ATypKSL12MasterSlave || STEU_TYP == ATypKSL12MasterSlave;
    warnung->AlleWeg();
    warnung->SetLabLinks(LoadStr(11660), 0);
    warnung->SetLabLinks(QStringLiteral(" "), 1);
    warnung->SetLabLinks(LoadStr(11661), 2);
    warnung->SetLabRechts(LoadStr(11662), 2);
    warnung->SetLabLinks(QStringLiteral(" "), 3);
    int n = 4;
    for (int j = 0; j < Grp; ++j) {
        if (masterSlave && j == 0) {
            warnung->SetLabLinks(LoadStr(11663), n++);
            warnung->SetLabLinks(QStringLiteral(" "), n++);
        }
        if (masterSlave && j == 8) {
            warnung->SetLabLinks(QStringLiteral(" "), n++);
            warnung->SetLabLinks(QStringLiteral(" "), n++);
            warnung->SetLabLinks(LoadStr(11664), n++);
            warnung->SetLabLinks(QStringLiteral(" "), n++);
        }
        warnung->SetLabLinks(ausgangZeile(j, ZuAn12[j]), n);
        warnung->SetLabRechts(ausgangZeile(j, Zu12[j]), n);
        ++n;
    }
    warnung->SetLabLinks(QStringLiteral(" "), n++);
    warnung->SetLabLinks(QStringLiteral(" "), n++);
    warnung->SetLabLinks(LoadStr(11668), n);
    return warnung->ShowModal() == 6;
}

// The send found the controller's assignments differing: the dialog goes, and the send
// starts anew once the user has agreed to each difference. The questions wait for the user,
// so they are asked from the event loop once the pump's pass has returned: both lines go on
// being served meanwhile, and nothing is sent before the answers. A box of the program that
// is open then (an online window's notice, a lost printout line's) is answered first; the
// questions follow it, as an open box would answer them for the user.
void zuordnungAnders(TFormHaupt& main)
{
    EO::discard(EO::FSend);
    const bool ausgaenge = AG12_UGL != 0;
    const bool rangierung = RANG_UGL != 0;
    QPointer<TFormHaupt> self(&main);
    TMsgBox::WhenNoBoxOpen([self, ausgaenge, rangierung] {
        if (!self)
            return;
        bool senden = true;
        if (ausgaenge)
            senden = zuordnungTrotzdemSenden();
        if (rangierung && senden)
            senden = TMsgBox::ShowMessageBox(11669, 1003, MbYesNo | MbIconWarning | MbDefButton2) == MsgBoxAnswer::Ja;
        if (senden && self)
            self->StartSenden();
    });
}

// The results of the online requests: the windows that waited for them go, and a box says
// why.
void onlineResult(TFormHaupt& main, int Erg)
{
    switch (Erg) {
    case DruckKeineVerbindung:
        if (QWidget* w = EO::existingWindow(EO::FEinzelDr)) {
            w->hide();
            if (auto* print = dynamic_cast<EO::ISingleControllerPrint*>(w))
                print->StopTimer();
        }
        main.Druck().setDruckAktiv({});
        main.SetECStatus();
        fehler(11631);
        return;
    case AusgaengeKeineVerbindung:
        EO::discard(EO::FAusgang);
        if (FormKey && FormKey->isVisible())
            FormKey->close();
        fehler(11632);
        return;
    case TestAusgangKeineVerbindung:
        closeIfShown(EO::FTestAusgang);
        fehler(11634);
        return;
    case VersionenKeineVerbindung:
        EO::discard(EO::FVersLeist);
        fehler(11635);
        return;
    case UeberwKeineVerbindung:
    case UeberwAbgelehnt:
        FormHooks::run(FormHooks::Hook::DiscardUeberw);
        fehler(Erg == UeberwKeineVerbindung ? 11636 : 11637);
        return;
    case ParaOnlineKeineVerbindung:
    case ParaOnlineAbgelehnt:
    case ParaOnlineVABetrieb:
        main.DeleteFormsParaOnline();
        fehler(Erg == ParaOnlineKeineVerbindung ? 11638 : Erg == ParaOnlineAbgelehnt ? 11639 : 11657);
        return;
    case UhrzeitKeineVerbindung:
        EO::discard(EO::FDU);
        fehler(11640);
        return;
    case MasterKeineVerbindung:
        EO::discard(EO::FMaster);
        fehler(11644);
        return;
    case MasterNichtBestaetigt:
        fehler(11644);
        return;
    case ToolsKeineVerbindung:
        EO::discard(EO::FTools);
        fehler(11641);
        return;
    case ZuordnungAnders:
        zuordnungAnders(main);
        return;
    }
}

// The printout port first, so the controller's printout drains even under a transfer. An
// error of the port ends this tick's reading; a line that failed is told after it.
void servePrintout()
{
    try {
        if (auto* capture = shownAs<EO::IPrintoutCapture>(EO::FDruckIst))
            capture->ComPortPrintRxChar();
        if (auto* capture = shownAs<EO::IPrintoutCapture>(EO::FDisplayPrint))
            capture->ComPortPrintRxChar();
    } catch (const EComError&) {
    }
}

// A transfer or request that finds the controller line closed ends at once, as one whose
// answer never came: nothing would ever answer it.
int ohneLeitung()
{
    if (S_Sch == 0 && E_Sch == 0 && !EmpfQ && !EmpfD)
        return 0;
    const int schritt = S_Sch;
    LinkAbbrechen();
    if (!Anfragen::istAnfrage(schritt))
        return KeineVerbindung;
    S_Sch = schritt;
    const int Erg = Anfragen::antwort();
    S_Sch = 0;
    return Erg;
}

// The controller line failed and closed itself: the request that ran ends with its own
// result, so its window goes with its own text; the transfer's text is for a transfer. The
// line stays closed until its port is there again or the user picks one.
int leitungVerloren(TFormHaupt& main)
{
    main.LinkPorts.controller().takeFailed();
    QWidget* transfer = EO::existingWindow(EO::FSend);
    const bool transferOffen = transfer && transfer->isVisible();
    const int Erg = ohneLeitung();
    LinkAbbrechen();
    main.LeitungVerloren();
    if (Erg != 0)
        return Erg;
    return transferOffen ? KeineVerbindung : 0;
}

// The controller port: the public-transport receiver alone while it is shown, else the
// unsolicited telegrams, the live windows and the two step machines. A port error counts as
// a lost link and leaves no request or wait running.
int serveController(TFormHaupt& main)
{
    try {
        QWidget* receiver = EO::existingWindow(EO::MOEPNV);
        if (receiver && receiver->isVisible()) {
            if (auto* r = dynamic_cast<EO::IReceiverWindow*>(receiver))
                r->UpdateData();
            return 0;
        }
        StepMachines::EmpfDatenAllgemein();
        for (const QString* key : {&EO::FLifeTest, &EO::FNotSteuerung, &EO::FSimuWahl}) {
            if (auto* live = shownAs<EO::ILiveWindow>(*key))
                live->UpdateData(false);
        }
        int Erg = StepMachines::SendeDaten();
        Erg += StepMachines::EmpfDaten();
        return Erg;
    } catch (const EComError&) {
        return leitungVerloren(main);
    }
}

} // namespace

void TFormHaupt::connectPump()
{
    connect(IO, &QTimer::timeout, this, [this] { IOTimer(); });
}

void TFormHaupt::IOTimer()
{
    // No box opens inside a pass: what it tells is shown from the event loop.
    const TMsgBox::PumpPass pass;
    if (LinkPorts.printout().active())
        servePrintout();
    // The printout line closes itself on a failure as the controller line does; whoever
    // read it, the loss is the main window's to tell.
    if (LinkPorts.printout().takeFailed())
        DruckLeitungVerloren();
    // A window's own send may have met the failure first; the line is lost all the same.
    TRS232Port& steuerung = LinkPorts.controller();
    int Erg = 0;
    if (steuerung.active())
        Erg = serveController(*this);
    else if (steuerung.takeFailed())
        Erg = leitungVerloren(*this);
    else
        Erg = ohneLeitung();
    if (Erg == 0)
        return;

    const TransferDialog dialog = TransferDialog::find();
    if (dialog.zeigt) {
        if (Erg < 10)
            dialog.zeigt->SetStartEnabled(true);
        dialog.zeigt->SetMeldungSchrift(kMeldungPunkte, Qt::red);
    }

    const QString Meldung = transferResult(Erg, dialog);

    // The result may have ended the dialog.
    const TransferDialog after = TransferDialog::find();
    if (!Meldung.isEmpty() && after.zeigt) {
        if (UstNum == 2)
            after.zeigt->SetStartCaption(LoadStr(11659));
        after.zeigt->ZeigeMeldung(Meldung);
    }

    onlineResult(*this, Erg);
}
