// Checks of the data set the main window makes before it sends or stores it or after it
// changed the groups: cycle limits, the data the advanced mode expects, time switching,
// deactivated groups, the intergreens of every kind of program, whether only standard data
// are used, and the notices for particular controllers.

#include "app/Haupt.h"
#include "app/HauptLifecycle.h"

#include "checks/AllRedLimits.h"
#include "common/AppGlobals.h"
#include "checks/DataSetChecks.h"
#include "checks/FortDaten.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FMessageBox.h"
#include "model/ControllerTypes.h"
#include "model/IntergreenQueries.h"
#include "dialogs/ModalRunner.h"
#include "checks/MonitoringChecks.h"
#include "checks/ProgramDataChecks.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "checks/IntergreenFaults.h"
#include "model/DataSet.h"
#include "model/DayPlans.h"
#include "model/Database.h"
#include "model/GeneralData.h"

#include <QDialog>

bool TFormHaupt::Standard8()
{
    if (TestMWAlle(false) || TestDVBAlle(false) || TestMEL_VORAlle(false) || TestANF_LOEAlle(false)
        || TestAllVorAlle(false) || TestPhaAutAlle(false) || TestGRMAXAlle(false))
        return false;
    if (UstNum == 2)
        return !TestPWDAlle(false);
    return !TestPWVTR_DAT();
}

void TFormHaupt::HinweisVTR8800FunkVersion7()
{
    if (AGD.ATyp == ATypVTRFunk && AGD.VTRVersion == 2)
        TMsgBox::ShowMessageBox(11920, 1002, MbIconInformation);
}

// ---- Before sending and storing ----

namespace {

namespace EO = EditorOpeners;
using namespace MsgBoxAnswer;

// The failures per kind go into the calculation record; the tick checks each failing kind's
// editor again.
void setFlags(const IntergreenFailures& failures)
{
    ZB.ZwPhasenplanOK = failures.phasenplan;
    ZB.ZwEinOK = failures.ein;
    ZB.ZwAus1OK = failures.aus1;
    ZB.ZwAus2OK = failures.aus2;
    CheckPhasenplan = ZB.ZwPhasenplanOK != 0;
    CheckProgEin = ZB.ZwEinOK != 0;
    CheckProgAus1 = ZB.ZwAus1OK != 0;
    CheckProgAus2 = ZB.ZwAus2OK != 0;
}

// Whether every holiday or special date refers to a day plan with data. The windows answer
// from the stored dates, and so does this, without making a window nobody opened. A part
// whose window is not registered is not there; the user is told the test did not run.
bool planDatenVollstaendig(const TFormHaupt& main, const QString& key, bool (*stored)())
{
    if (!EO::has(key)) {
        HauptLifecycle::stepCouldNotRun();
        return true;
    }
    return stored();
}

} // namespace

bool TFormHaupt::CheckUmlauf()
{
    switch (TestAlleUmLimit()) {
    case 240:
        TMsgBox::ShowMessageBox(11898, 1004, MbIconError);
        return false;
    case 999:
        TMsgBox::ShowMessageBox(11899, 1004, MbIconError);
        return false;
    }
    return true;
}

bool TFormHaupt::CheckAlleDatenDa()
{
    QString text;
    if (!SchaltpunkteDa())
        text += LoadStr(11717);
    if (!WochenplanDa())
        text += LoadStr(11718);
    if (!planDatenVollstaendig(*this, EO::FFeierTage, &DayPlans::FeiertageAllePlanDaten))
        text += LoadStr(11719);
    if (!planDatenVollstaendig(*this, EO::FSonderPlan, &DayPlans::SonderplanAllePlanDaten))
        text += LoadStr(11720);
    if (text.isEmpty())
        return true;
    text += LoadStr(11721);
    return TMsgBox::ShowMessageBox(text, LoadStr(1006), MbYesNo | MbIconInformation) != Nein;
}

namespace {

// The line of the missing-data message of each part.
constexpr int kFortTexte[FortDaten::kTeile] = {TextId(11701), TextId(11702), TextId(11703),
                                               TextId(11704), TextId(11705), TextId(11706)};

} // namespace

bool TFormHaupt::FortDatenDa()
{
    for (int i = 0; i < FortDaten::kTeile; ++i) {
        if (!FortDaten::teilDa(i))
            return false;
    }
    return true;
}

QString TFormHaupt::GetFortInfo()
{
    QString text = LoadStr(11700);
    for (int i = 0; i < FortDaten::kTeile; ++i) {
        if (!FortDaten::teilDa(i))
            text += LoadStr(kFortTexte[i]);
    }
    return text;
}

bool TFormHaupt::CheckGruppenInaktiv()
{
    QString text = LoadStr(11710);
    bool inaktiv = false;
    for (int g = 0; g < AD.phasenzahl && g < 32; ++g) {
        if (AD.GrpAktiv[g])
            continue;
        inaktiv = true;
        text += StringTools::substResourceString(11711, QStringLiteral("{1}"),
                                                 QString::number(g + 1) + GetGrpBezKlammer(g));
    }
    if (!inaktiv || !Ist_KSL48A())
        return false;
    text += LoadStr(11712);
    return TMsgBox::ShowMessageBox(text, LoadStr(1003), MbYesNo | MbIconWarning) == Nein;
}

void TFormHaupt::CallUeberprog()
{
    if (AbfrageUeberProg == 0 || !Ist_KSL48A() || AD.Auslieferung)
        return;
    if (QDialog* dialog = HauptLifecycle::dialog(EO::FProgUeber))
        ModalRunner::run(*dialog);
}

bool TFormHaupt::TesteAlleZwischenZeiten()
{
    return AllIntergreensKept(*pDatabase);
}

bool TFormHaupt::TesteAlleZwischenZeitenEAnf()
{
    setFlags(CountIntergreenFailures());
    CheckZwZUebergangsprogramm = TesteUebergangsprogramme();
    return CheckZwZUebergangsprogramm;
}

void TFormHaupt::FrageZuAn12()
{
    if (TMsgBox::ShowMessageBox(11698, 1001, MbYesNo | MbIconInformation) == Ja)
        FZu12Click();
}
