/*
 * Plays a queue of steps against the dialogs handed to the modal runner. The constructor installs
 * run() in the runner's place and keeps what was there; the destructor puts that back, so nested
 * scripts must end in reverse order. Each call of run() takes at most one step, and steps still
 * left at the end fail the test.
 */
#include "ScriptedDialogs.h"

#include "dialogs/FMessageBox.h"
#include "dialogs/ModalRunner.h"

#include <QDialog>

#include <gtest/gtest.h>

namespace kvtest {

ScriptedDialogs::ScriptedDialogs()
{
    m_previous = ModalRunner::install([this](QDialog& d) { return run(d); });
}

ScriptedDialogs::~ScriptedDialogs()
{
    ModalRunner::install(m_previous);
    for (size_t i = m_next; i < m_script.size(); ++i)
        ADD_FAILURE() << "expected dialog not shown: " << qPrintable(m_script[i].objectName);
}

ScriptedDialogs& ScriptedDialogs::expect(const QString& objectName, Action action)
{
    m_script.push_back({objectName, std::move(action)});
    return *this;
}

int ScriptedDialogs::run(QDialog& dialog)
{
    // A result from an earlier showing must not pass for this one's.
    dialog.setResult(0);
    // A modal dialog inside the communication pump would stop both lines until it closes.
    EXPECT_FALSE(TMsgBox::insidePump()) << "dialog " << qPrintable(dialog.objectName()) << " opened inside the pump";
    dialog.show();
    // Checked before the script is indexed; a surplus dialog is hidden and answered without using
    // up a step.
    if (m_next >= m_script.size()) {
        ADD_FAILURE() << "unexpected modal dialog " << qPrintable(dialog.objectName());
        dialog.hide();
        return 2;
    }
    // Taken before the action runs: a dialog it opens takes the step after this one.
    const Step step = m_script[m_next++];
    EXPECT_EQ(dialog.objectName(), step.objectName) << "unexpected modal dialog";
    if (step.action)
        step.action(dialog);
    if (dialog.isVisible()) {
        ADD_FAILURE() << "dialog " << qPrintable(dialog.objectName()) << " still open after its action";
        dialog.hide();
    }
    return dialog.result();
}

void failOnUnexpectedDialogs()
{
    ModalRunner::install([](QDialog& dialog) {
        ADD_FAILURE() << "unexpected modal dialog " << qPrintable(dialog.objectName());
        return 2;
    });
}

} // namespace kvtest
