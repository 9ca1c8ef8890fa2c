#include "AppFixture.h"

#include "support/TempHome.h"

#include "common/Settings.h"
#include "text/Texts.h"
#include "platform/SettingsLocation.h"

namespace kvtest {

void MainWindowTest::SetUp()
{
    Texts::replace({});
    TSettings::saveAndDeleteInstance();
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
