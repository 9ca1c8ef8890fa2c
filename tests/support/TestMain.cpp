// The main of every test executable: offscreen platform, one QApplication, fresh homes,
// and message boxes and modal dialogs that fail a test unless the test scripted them.

#include "RunTests.h"
#include "ScriptedDialogs.h"
#include "ScriptedMessageBoxes.h"
#include "TempHome.h"

#include "dialogs/FMessageBox.h"

#include <QApplication>


int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    kvtest::installTempHomes();
    QApplication app(argc, argv);
    TMsgBox::installAsHook();
    TMsgBox::setBeeper([](int) {});
    kvtest::failOnUnexpectedBoxes();
    kvtest::failOnUnexpectedDialogs();
    return kvtest::runAllTests();
}
