#pragma once
// Scripted answers for the messages core code puts to the user through the message hook,
// for tests that have no UI: each expected message must come in order and contain its
// fragment; a message nobody expected fails the test. The hook in place before is put back.

#include "common/MessageHook.h"

#include <QString>

#include <vector>

namespace kvtest {

class ScriptedMessages {
public:
    ScriptedMessages();
    ~ScriptedMessages();
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    ScriptedMessages& expectContaining(const QString& fragment, int answer);
    int pending() const { return int(m_script.size() - m_next); }

private:
    struct Step {
        QString fragment;
        int answer;
    };
    static int present(const QString& text, const QString& caption, int flags);

    std::vector<Step> m_script;
    size_t m_next = 0;
    MessageHook::Presenter m_previous = nullptr;
    ScriptedMessages* m_outer = nullptr;
};

} // namespace kvtest
