#pragma once
// Scripted answers for the setup program's message boxes: each expected box must come in
// order and contain its fragment; a box nobody expected fails the test.

#include "SetupMessages.h"

#include <QString>

#include <vector>

namespace setuptest {

struct ShownBox {
    QString text;
    QString caption;
    int flags = 0;
};

class ScriptedBoxes {
public:
    ScriptedBoxes();
    ~ScriptedBoxes();
    ScriptedBoxes(const ScriptedBoxes&) = delete;
    ScriptedBoxes& operator=(const ScriptedBoxes&) = delete;

    ScriptedBoxes& expect(const QString& fragment, int answer);
    int pending() const { return int(m_script.size() - m_next); }
    const std::vector<ShownBox>& shown() const { return m_shown; }

private:
    struct Step {
        QString fragment;
        int answer;
    };
    std::vector<Step> m_script;
    size_t m_next = 0;
    std::vector<ShownBox> m_shown;
    setup::MessagePresenter m_previous;
};

// Installed by the test main: any box outside a script fails the running test.
void failOnUnexpectedBoxes();

} // namespace setuptest
