#include "AppFixture.h"

#include "support/TempHome.h"

#include "common/AppGlobals.h"
#include "common/DataSetOrigin.h"
#include "common/Settings.h"
#include "text/Texts.h"
#include "platform/SettingsLocation.h"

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

QString MainWindowTest::settingsFile() { return SettingsLocation::filePath(); }

QString MainWindowTest::userDataRoot() { return tempHome() + QStringLiteral("/Korvalinde.UserData/Korvalinde 1.00"); }

} // namespace kvtest
