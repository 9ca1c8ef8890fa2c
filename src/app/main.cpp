// The program entry: the answers to --help, --version and --set-code, the application
// object, the texts of the chosen language, the forms of the run, the main window shown and
// the event loop. An exception that leaves an event handler goes to the main window's
// exception handler; one that leaves the start-up is shown before the program ends.

#include "app/AppExceptions.h"
#include "app/Haupt.h"
#include "app/LanguageChoice.h"
#include "app/ProgramForms.h"
#include "app/ProgramStart.h"
#include "common/Exception.h"
#include "dialogs/FMessageBox.h"

#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    // Before the application object, which needs a display.
    if (const auto exitCode = ProgramStart::answerInfoRequest(argc, argv, stdout))
        return *exitCode;
    if (const auto exitCode = ProgramStart::answerCodeRequest(argc, argv, stdin, stderr))
        return *exitCode;

    TApplication app(argc, argv);
    ProgramStart::setUpApplication(app);
    TMsgBox::installAsHook();

    std::unique_ptr<TProgramForms> forms;
    try {
        // Before any text is loaded: the language chosen for this program file.
        LanguageChoice::loadTexts();
        LanguageChoice::installToolkitTexts();
        LanguageChoice::installLocale();
        forms = std::make_unique<TProgramForms>(QCoreApplication::arguments());
        FormHaupt->show();
        app.exec();
    } catch (const std::exception& e) {
        AppExceptions::ShowException(e);
    } catch (...) {
        AppExceptions::ShowException(Exception(QString()));
    }
    forms.reset();
    return 0;
}
