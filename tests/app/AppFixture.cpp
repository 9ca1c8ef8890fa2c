#include "AppFixture.h"

#include "support/TempHome.h"

#include "app/ProgramForms.h"
#include "common/AppGlobals.h"
#include "common/DataSetOrigin.h"
#include "common/Settings.h"
#include "model/ControllerTypes.h"
#include "model/DataSet.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/SignalPrograms.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "platform/SettingsLocation.h"

#include <QTimer>

namespace kvtest {

void MainWindowTest::SetUp()
{
    Texts::replace({});
    TSettings::saveAndDeleteInstance();
    // A load in an earlier test schedules the deferred checks; the tick that would take them
    // up never came there, so they must not fire in this test's first tick.
    CheckAlles = CheckPhasenplan = CheckProgEin = CheckProgAus1 = false;
    // A save or load in an earlier test named the data set; a main window starts with a new
    // one, as the program does.
    DataSetOrigin::setNeuAnfang(true);
    ProgCaption.clear();
}

void MainWindowTest::TearDown()
{
    TSettings::saveAndDeleteInstance();
    Texts::replace({});
}

std::unique_ptr<TFormHaupt> MainWindowTest::makeMain(const QStringList& commandLine)
{
    return std::make_unique<TFormHaupt>(nullptr, commandLine);
}

std::unique_ptr<TProgramForms> MainWindowTest::showProgramWithFullSet()
{
    DefAlles();
    AGD.ATyp = ATypKSL48;
    AGD.KSLVersion = KSLVersionTest;
    AD.phasenzahl = GetGrpTypLimit(AGD);
    for (int p = 0; p < GetProgTypLimit(); ++p) {
        AD.ProgDa[p] = 1;
        PD[p].umlaufzeit = 90;
    }
    for (int g = 0; g < AD.phasenzahl; ++g)
        PutString10(QStringLiteral("K%1").arg(g + 1), SigGrpStamm[g].Bezeichnung);
    std::unique_ptr<TProgramForms> forms;
    showProgram(forms);
    return forms;
}

void MainWindowTest::showProgram(std::unique_ptr<TProgramForms>& forms)
{
    forms = std::make_unique<TProgramForms>(QStringList{QStringLiteral("Korvalinde100")});
    ASSERT_NE(FormHaupt, nullptr);
    FormHaupt->ShowInitExecuted = true;
    FormHaupt->FormShowInit();
    FormHaupt->mS250->stop();
    FormHaupt->IO->stop();
    FormHaupt->show();
}

QString MainWindowTest::settingsFile() { return SettingsLocation::filePath(); }

QString MainWindowTest::userDataRoot() { return tempHome() + QStringLiteral("/Korvalinde.UserData/Korvalinde 1.00"); }

} // namespace kvtest
