#pragma once
// What the tests of the settings dialogs share: a main window built like the program builds
// it in this test's home, the small dialogs the settings dialogs run, the four ways a
// settings dialog is closed, and a restart that writes the settings as the end of a run does.

#include "app/Haupt.h"
#include "dialogs/FKmh.h"
#include "dialogs/FProfilName.h"
#include "support/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QWidget>

#include <memory>

namespace kvtest {

enum class Closing { Ok, Abbrechen, CloseBoxJa, CloseBoxNein };

// "Ok", "Abbrechen" ... for test names.
std::string closingName(Closing closing);
// Whether closing this way takes the controls over.
inline bool stores(Closing closing) { return closing == Closing::Ok || closing == Closing::CloseBoxJa; }

class SettingsDialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the settings as the end of the run does, destroys the main window and builds it
    // again, as the next start does.
    void restart();

    // Shows the dialog as the active window and lets its queued start-up steps run.
    static void show(QWidget& dialog);
    // Lets queued handlers (focus-change checks) run.
    static void settle() { QApplication::processEvents(); }
    // The same where a message box may have shown: the offscreen platform gives the
    // activation back to no window when a box closes, so the dialog takes it back, and with
    // it the focus it set meanwhile.
    static void settleAfterBox(QWidget& dialog);
    // Closes the dialog by its OK or Abbrechen button or by its close box, answering the
    // question whether to take the data over as the way says.
    static void close(QWidget& dialog, Closing how, ScriptedMessageBoxes& boxes);
    static void click(QWidget& dialog, const char* button);
    // The box shown last; a failure when none was.
    static ScriptedMessageBoxes::Shown lastBox(const ScriptedMessageBoxes& boxes);

    template <typename T>
    static T* child(QWidget& dialog, const char* name)
    {
        T* c = dialog.findChild<T*>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    std::unique_ptr<TFormHaupt> main;
    std::unique_ptr<TFormProfilName> profilName;
    std::unique_ptr<TFormKmh> kmh;
};

} // namespace kvtest
