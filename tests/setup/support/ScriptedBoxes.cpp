/*
 * Replaces the setup's message presenter for the lifetime of a ScriptedBoxes object. Each box
 * shown is recorded and takes the next scripted step; the destructor checks that none is left and
 * puts the earlier presenter back.
 */
#include "ScriptedBoxes.h"

#include <gtest/gtest.h>

namespace setuptest {

ScriptedBoxes::ScriptedBoxes()
{
    // The lambda holds this, so it must not outlive the object.
    m_previous = setup::SetMessagePresenter([this](const QString& text, const QString& caption, int flags) {
        m_shown.push_back({text, caption, flags});
        // Past the script's end, Cancel is answered so the code under test can go on.
        if (m_next >= m_script.size()) {
            ADD_FAILURE() << "unexpected message box: " << text.toStdString();
            return int(setup::IDCANCEL);
        }
        const Step& step = m_script[m_next++];
        EXPECT_TRUE(text.contains(step.fragment)) << "box " << text.toStdString() << " lacks " << step.fragment.toStdString();
        return step.answer;
    });
}

ScriptedBoxes::~ScriptedBoxes()
{
    EXPECT_EQ(pending(), 0) << "scripted boxes were not shown";
    setup::SetMessagePresenter(m_previous);
}

ScriptedBoxes& ScriptedBoxes::expect(const QString& fragment, int answer)
{
    m_script.push_back({fragment, answer});
    return *this;
}

void failOnUnexpectedBoxes()
{
    setup::SetMessagePresenter([](const QString& text, const QString&, int) {
        ADD_FAILURE() << "unexpected message box: " << text.toStdString();
        return int(setup::IDCANCEL);
    });
}

} // namespace setuptest
