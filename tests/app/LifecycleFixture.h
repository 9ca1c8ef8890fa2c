#pragma once
// A main window after its first showing, with the comment editor and the console of the run,
// its timers held still so each test runs the tick itself, a recorded end of the program in
// place of leaving the event loop, and the file dialogs of the data-file commands worked from
// the test.

#include "OpenerFixture.h"

#include "dialogs/EKommentar.h"
#include "dialogs/FConsole.h"
#include "support/ScriptedDialogs.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace kvtest {

class LifecycleTest : public OpenerTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The file dialogs: the user picks the file and confirms, or cancels.
    static void chooseToSave(ScriptedDialogs& dialogs, const QString& file);
    static void chooseToOpen(ScriptedDialogs& dialogs, const QString& file);
    static void cancelSave(ScriptedDialogs& dialogs);
    static void cancelOpen(ScriptedDialogs& dialogs);

    // A file in this test's folder.
    QString path(const QString& name) const { return folder.filePath(name); }
    // What the console holds.
    QString console() const { return consoleWindow->text(); }
    // A group name typed into the master data, as a user edit of the data set.
    static void nameGroup(int g, const char* name);

    QTemporaryDir folder;
    std::unique_ptr<TFormKommentar> comment;
    std::unique_ptr<TFormConsole> consoleWindow;
    // How often the program would have ended.
    int ended = 0;
};

} // namespace kvtest
