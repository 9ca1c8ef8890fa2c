#pragma once
// Scripted modal dialogs: each dialog the code runs modally is shown, handed to the next
// action of the script, which works it like a user (clicks, typing), and answered with the
// result the dialog then holds. A dialog nobody expected, or one an action left open,
// fails the test.

#include <QString>

#include <functional>
#include <vector>

class QDialog;

namespace kvtest {

class ScriptedDialogs {
public:
    using Action = std::function<void(QDialog& dialog)>;

    ScriptedDialogs();
    ~ScriptedDialogs();
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // The next dialog must have this object name; the action works it.
    ScriptedDialogs& expect(const QString& objectName, Action action);

    int pending() const { return int(m_script.size() - m_next); }

private:
    struct Step {
        QString objectName;
        Action action;
    };
    int run(QDialog& dialog);

    std::vector<Step> m_script;
    size_t m_next = 0;
    std::function<int(QDialog&)> m_previous;
};

// The runner the test main installs: any modal dialog fails the test and answers 2.
void failOnUnexpectedDialogs();

} // namespace kvtest
