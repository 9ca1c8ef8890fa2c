#pragma once
// A fresh start for each test of the main window: German texts, no settings store left from
// an earlier test, and a main window built like the program builds it, in this test's home.

#include "app/Haupt.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <memory>

class TProgramForms;

namespace kvtest {

class MainWindowTest : public ::testing::Test {
public:

    // A main window as a start with this command line builds it.
    static std::unique_ptr<TFormHaupt> makeMain(const QStringList& commandLine = {QStringLiteral("Korvalinde100")});
    // The program's settings file of this test.
    static QString settingsFile();
    // The user-data root the main window works below.
    static QString userDataRoot();
    // The program's forms as main() builds them into `forms`, the main window shown after its
    // first showing with its timers held still.
    static void showProgram(std::unique_ptr<TProgramForms>& forms);
    // The same on a KSL 48 set that uses every group and program.
    static std::unique_ptr<TProgramForms> showProgramWithFullSet();

protected:
    void SetUp() override;
    void TearDown() override;
};

} // namespace kvtest
