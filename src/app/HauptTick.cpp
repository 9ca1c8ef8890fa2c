// The user-interface tick of the main window, four times a second: the status bar, the count
// of open windows, the notice that the controller is printing, and the checks other parts of
// the program only asked for, each run once no plan editor and no error list is on the
// screen. Also the small operations the tick shares with the file and send commands.

#include "app/Haupt.h"
#include "app/PrintDispatch.h"
#include "app/DataSetGate.h"
#include "app/HauptLifecycle.h"

#include "common/AppGlobals.h"
#include "model/ControllerTypes.h"
#include "text/DateTimePattern.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FMessageBox.h"
#include "text/Texts.h"
#include "files/EDatenablage.h"
#include "checks/DataSetChecks.h"
#include "checks/IntergreenFaults.h"
#include "link/LinkState.h"
#include "model/DataSet.h"
#include "model/Database.h"
#include "model/UebergangsprogrammeData.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QWidget>

namespace EO = EditorOpeners;
using HauptLifecycle::stepCouldNotRun;

namespace {

// The windows whose being on the screen holds the deferred checks back.
const QString* const kPruefsperre[] = {
    &EO::FPhasenplan, &EO::FEinProg,      &EO::FAus1Prog,    &EO::FAus2Prog,           &EO::FEinSchritt,
    &EO::FAus1Schritt, &EO::FAus2Schritt, &EO::FUebergangsprogramme, &EO::FFehlerHinweise,
};

// The program check of a switch program kind in both forms, as the controller holds both and
// runs either: the step form's editor when the step form holds data, the interval form's when
// it does or no step data exist. Each check empties the error list it fills, so while the
// first found something the second is left for a later tick (nochIntervall), when the user
// has closed the list. Both editors are told the plan type first.
void pruefeSchaltprogramme(int planTyp, const QString& schrittKey, EAS_TYP (&schritte)[12][3],
                           const QString& intervallKey, EAP_TYP (&intervalle)[12], bool& flag, bool& nochIntervall)
{
    const bool schrittform = !nochIntervall && TestEASAlle(schritte);
    const bool intervallform = nochIntervall || !TestEASAlle(schritte) || TestEAPAlle(intervalle);
    nochIntervall = false;
    if (schrittform) {
        auto* typ = EO::windowAs<EO::IPlanTypEditor>(schrittKey);
        auto* editor = EO::windowAs<EO::IStepProgramCheck>(schrittKey);
        if (!typ || !editor) {
            stepCouldNotRun();
            return;
        }
        typ->SetPlanTyp(planTyp);
        editor->ProgrammCheck(schritte);
        // What the check found is on the screen in the error list.
        if (intervallform && EO::isOpen(EO::FFehlerHinweise)) {
            flag = true;
            nochIntervall = true;
            return;
        }
    }
    if (!intervallform)
        return;
    auto* typ = EO::windowAs<EO::IPlanTypEditor>(intervallKey);
    auto* editor = EO::windowAs<EO::IIntervalProgramCheck>(intervallKey);
    if (!typ || !editor) {
        stepCouldNotRun();
        return;
    }
    typ->SetPlanTyp(planTyp);
    editor->ProgrammCheck(intervalle);
}

// Per kind (switch-on, targeted, on fault): the interval form's check is still owed.
bool intervallNoch[3] = {};

} // namespace

QString TFormHaupt::StatusZeitText(const QDateTime& t, int patternId)
{
    const QLocale locale = QLocale::system();
    return t.toString(DateTimePattern::toQtFormat(LoadStr(patternId), DateTimePattern::dateSeparator(locale),
                                                  DateTimePattern::timeSeparator(locale)));
}

void TFormHaupt::mS250Timer()
{
    // The printing notice, made when the controller first prints.
    const IPrintService::DruckAktiv druck = m_druck->druckAktiv();
    const bool druckt = druck.ist || druck.stoer || druck.pw;
    QWidget* notice = druckt && DrAktivShow ? EO::window(EO::FDrAktiv) : EO::existingWindow(EO::FDrAktiv);
    if (druckt) {
        if (notice && !notice->isVisible() && DrAktivShow)
            notice->show();
    } else {
        DrAktivShow = false;
        if (notice)
            notice->hide();
    }

    Jetzt = QDateTime::currentDateTime();
    StatusBarPanels[0]->setText(StatusZeitText(Jetzt, 11655));
    StatusBarPanels[1]->setText(StatusZeitText(Jetzt, 11656));
    if (!m_LeitungsMeldung.isEmpty() && LinkPorts.controller().active())
        m_LeitungsMeldung.clear();
    // While the data folders dialog is open the panel shows what it shows.
    if (!m_LeitungsMeldung.isEmpty())
        StatusBarPanels[2]->setText(m_LeitungsMeldung);
    else if (m_DruckLeitungVerloren)
        StatusBarPanels[2]->setText(m_DruckLeitungsMeldung);
    else if (!FormDatenablage || !FormDatenablage->isVisible())
        StatusBarPanels[2]->setText(u' ' + DirDatenStandard);

    OpenWindows = 0;
    for (const QAction* a : FensterMenu->actions()) {
        if (a->isVisible() && !a->isSeparator())
            ++OpenWindows;
    }
    LabelFenster->setText(LoadStr(11622) + QString::number(OpenWindows));

    if (MGrpZahl != AD.phasenzahl) {
        MGrpZahl = AD.phasenzahl;
        // The monitoring editor sums the stored cards as the main window does; before it is
        // made the main window shows the sum itself.
        if (auto* monitoring = EO::existingWindowAs<EO::ICardSum>(EO::FUeberwachung))
            monitoring->ZeigeKartensumme();
        else if (EO::has(EO::FUeberwachung))
            ZeigeKartensumme();
    }

    // The check of a data set a read took over.
    if (CheckAlles && !CheckVis()) {
        CheckAlles = false;
        Pruefung().PruefeAlles(false, TDatensatzPruefung::Baum::Lassen);
        EditorenOeffnen(false);
    }

    // An interval form owed stays owed only while its kind's check is still asked for.
    const bool* const schaltprogrammPruefungen[] = {&CheckProgEin, &CheckProgAus1, &CheckProgAus2};
    for (int k = 0; k < 3; ++k) {
        if (!*schaltprogrammPruefungen[k])
            intervallNoch[k] = false;
    }

    // At most one program check per tick, in this order.
    if (!CheckVis()) {
        if (CheckPhasenplan) {
            CheckPhasenplan = false;
            auto* typ = EO::windowAs<EO::IPlanTypEditor>(EO::FPhasenplan);
            auto* plan = EO::windowAs<EO::ISignalPlanAdaptation>(EO::FPhasenplan);
            if (typ && plan) {
                typ->SetPlanTyp(100);
                plan->ProgrammModify(PD);
            } else {
                stepCouldNotRun();
            }
        } else if (CheckProgEin) {
            CheckProgEin = false;
            pruefeSchaltprogramme(101, EO::FEinSchritt, EP_S, EO::FEinProg, EP_P, CheckProgEin, intervallNoch[0]);
        } else if (CheckProgAus1) {
            CheckProgAus1 = false;
            pruefeSchaltprogramme(102, EO::FAus1Schritt, AP1_S, EO::FAus1Prog, AP1_P, CheckProgAus1, intervallNoch[1]);
        } else if (CheckProgAus2) {
            CheckProgAus2 = false;
            pruefeSchaltprogramme(103, EO::FAus2Schritt, AP2_S, EO::FAus2Prog, AP2_P, CheckProgAus2, intervallNoch[2]);
        } else if (CheckZwZUebergangsprogramm) {
            CheckZwZUebergangsprogramm = false;
            if (VGG75()) {
                auto* editor = EO::windowAs<EO::IIntervalProgramCheck>(EO::FUebergangsprogramme);
                if (editor) {
                    UebergangsprogrammeData programs;
                    pDatabase->LoadData(&programs);
                    editor->ProgrammCheck(programs.records);
                } else {
                    stepCouldNotRun();
                }
            }
        }
    }

    if (FrageNachFahrzeuglaenge) {
        FrageNachFahrzeuglaenge = false;
        FrageMitFahrzeuglaenge();
    }
}

bool TFormHaupt::CheckVis()
{
    for (const QString* key : kPruefsperre) {
        if (EO::isOpen(*key))
            return true;
    }
    return false;
}

void TFormHaupt::EditorenOeffnen(bool Frage)
{
    if (AutoOeffnen == 0)
        return;
    if (AllIntergreensKept(*pDatabase))
        return;
    if (Frage && TMsgBox::ShowMessageBox(11794, 1006, MbYesNo | MbIconInformation) != MsgBoxAnswer::Ja)
        return;
    TesteAlleZwischenZeitenEAnf();
}

void TFormHaupt::FrageMitFahrzeuglaenge()
{
    if (AbfrageBerechnen == 0 || ZB.MitFahrzeuglaenge != 0)
        return;
    if (TMsgBox::ShowMessageBox(11795, 1006, MbYesNo | MbIconInformation) != MsgBoxAnswer::Ja)
        return;
    CBMitFahrzeuglaenge->setChecked(true);
    SetFahrzeuglaengeStamm();
}

void TFormHaupt::DeleteFormsParaOnline()
{
    for (const QString* key : {&EO::FOnlineAendernGruenzeiten, &EO::FOnlineAendernGrueneWelle}) {
        QWidget* w = EO::existingWindow(*key);
        if (w && w->isVisible())
            w->close();
    }
}
