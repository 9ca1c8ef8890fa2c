/*
 * Answers messages from a queue through one static hook function, which reaches its object by the
 * current pointer. Constructing a script makes it the current one and remembers the outer script
 * and hook; destroying it restores both, so scripts must end in reverse order.
 */
#include "ScriptedMessages.h"

#include <gtest/gtest.h>

namespace kvtest {

namespace {
// The hook takes a plain function, so the script in force is found here; scripts nest.
ScriptedMessages* current = nullptr;
} // namespace

ScriptedMessages::ScriptedMessages()
{
    m_outer = current;
    current = this;
    m_previous = MessageHook::install(&ScriptedMessages::present);
}

ScriptedMessages::~ScriptedMessages()
{
    MessageHook::install(m_previous);
    current = m_outer;
    EXPECT_EQ(pending(), 0) << "expected messages did not come";
}

ScriptedMessages& ScriptedMessages::expectContaining(const QString& fragment, int answer)
{
    m_script.push_back({fragment, answer});
    return *this;
}

int ScriptedMessages::present(const QString& text, const QString& caption, int)
{
    ScriptedMessages* self = current;
    if (self == nullptr || self->m_next >= self->m_script.size()) {
        ADD_FAILURE() << "unexpected message \"" << qPrintable(caption) << "\": " << qPrintable(text);
        return MsgBoxAnswer::Abbrechen;
    }
    // The step is used up even when the text does not match, so later messages keep their places.
    const Step& step = self->m_script[self->m_next++];
    EXPECT_TRUE(text.contains(step.fragment))
        << "message \"" << qPrintable(text) << "\" lacks \"" << qPrintable(step.fragment) << '"';
    return step.answer;
}

} // namespace kvtest
