#pragma once
// Scripted answers for message boxes: each expected box must come in order with its text,
// and is answered by pressing the button with the given result. A box nobody expected
// fails the test. Boxes are really built, shown and sized; only the waiting is replaced.

#include <QString>

#include <functional>
#include <vector>

class TMsgBox;

namespace kvtest {

class ScriptedMessageBoxes {
public:
    // Answer by the window's close box instead of a button.
    static constexpr int CloseBox = -100;

    struct Shown {
        QString text;
        QString caption;
        int flags;
    };

    ScriptedMessageBoxes();
    ~ScriptedMessageBoxes();
    ScriptedMessageBoxes(const ScriptedMessageBoxes&) = delete;
    ScriptedMessageBoxes& operator=(const ScriptedMessageBoxes&) = delete;

    // The next box shows exactly the table text of this number.
    ScriptedMessageBoxes& expect(int textId, int answer);
    ScriptedMessageBoxes& expectText(const QString& text, int answer);
    ScriptedMessageBoxes& expectContaining(const QString& fragment, int answer);

    // Runs for each box once it is shown and sized, before it is answered.
    void setInspector(std::function<void(TMsgBox&)> inspector) { m_inspector = std::move(inspector); }

    const std::vector<Shown>& shown() const { return m_shown; }
    int pending() const { return int(m_script.size() - m_next); }

private:
    struct Step {
        QString text;
        bool exact;
        int answer;
    };
    int present(TMsgBox& box);

    std::vector<Step> m_script;
    size_t m_next = 0;
    std::vector<Shown> m_shown;
    std::function<void(TMsgBox&)> m_inspector;
    std::function<int(TMsgBox&)> m_previous;
};

// Shows the box as the program does, presses the key on the button it starts on and returns
// the answer the key gave; startsOn receives that button's caption (empty when none has the
// focus, and then the box is left unanswered and -1 returned).
int answerByKey(TMsgBox& box, Qt::Key key, QString* startsOn);

// What the event loop runs once the pump's pass has returned: the boxes the pass asked for
// open here, in the order asked.
void afterThePump();

// The presenter the test main installs: any box fails the test and answers "cancel".
void failOnUnexpectedBoxes();

} // namespace kvtest
