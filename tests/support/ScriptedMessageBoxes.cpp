/*
 * Puts present() in place of the message box presenter and answers boxes from a queue that the
 * expect methods fill. A box is shown, recorded, given its step, passed to the inspector, then
 * compared and answered; a wrong text fails the test, but the answer is still given, so the
 * calling code runs on. The destructor restores the earlier presenter and reports unused steps.
 * The free functions need no script: they fail the test on any box, press a key on one box, or
 * deliver queued calls.
 */
#include "ScriptedMessageBoxes.h"

#include "dialogs/FMessageBox.h"
#include "text/Texts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Pairs are replaced first; the other way round, one "\r\n" would become two line breaks.
QString normalized(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

} // namespace

namespace kvtest {

ScriptedMessageBoxes::ScriptedMessageBoxes()
{
    m_previous = TMsgBox::setPresenter([this](TMsgBox& box) { return present(box); });
}

ScriptedMessageBoxes::~ScriptedMessageBoxes()
{
    TMsgBox::setPresenter(m_previous);
    for (size_t i = m_next; i < m_script.size(); ++i)
        ADD_FAILURE() << "expected message box not shown: " << qPrintable(m_script[i].text);
}

ScriptedMessageBoxes& ScriptedMessageBoxes::expect(int textId, int answer)
{
    return expectText(LoadStr(textId), answer);
}

ScriptedMessageBoxes& ScriptedMessageBoxes::expectText(const QString& text, int answer)
{
    m_script.push_back({normalized(text), true, answer});
    return *this;
}

ScriptedMessageBoxes& ScriptedMessageBoxes::expectContaining(const QString& fragment, int answer)
{
    m_script.push_back({normalized(fragment), false, answer});
    return *this;
}

int ScriptedMessageBoxes::present(TMsgBox& box)
{
    // A box inside the communication pump would stop both lines until it is answered.
    EXPECT_FALSE(TMsgBox::insidePump()) << "message box opened inside the pump: " << qPrintable(box.messageText());
    box.show();
    m_shown.push_back({box.messageText(), box.windowTitle(), box.flags()});
    // The box takes its step before the inspector runs: a box the inspector opens meanwhile,
    // on top of this one, takes the next.
    const bool erwartet = m_next < m_script.size();
    // An unexpected box gets an empty step that is never judged; it only lets the inspector run
    // before the failure is reported.
    const Step step = erwartet ? m_script[m_next++] : Step{};
    if (m_inspector)
        m_inspector(box);
    if (!erwartet) {
        ADD_FAILURE() << "unexpected message box \"" << qPrintable(box.windowTitle())
                      << "\": " << qPrintable(box.messageText());
        box.close();
        return box.result();
    }
    // Read again, since the inspector may have changed the box; the entry in m_shown keeps the
    // text from before.
    const QString shown = box.messageText();
    const bool matches = step.exact ? shown == step.text : shown.contains(step.text);
    EXPECT_TRUE(matches) << "message box shows \"" << qPrintable(shown) << "\", expected "
                         << (step.exact ? "" : "a text containing ") << "\"" << qPrintable(step.text) << "\"";
    if (step.answer == CloseBox) {
        box.close();
        return box.result();
    }
    QPushButton* button = box.buttonFor(step.answer);
    if (!button) {
        ADD_FAILURE() << "message box has no button answering " << step.answer << ": "
                      << qPrintable(shown);
        box.close();
        return box.result();
    }
    button->click();
    return box.result();
}

// Delivers only queued calls, for all receivers; other posted events stay in the queue.
void afterThePump() { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); }

void failOnUnexpectedBoxes()
{
    TMsgBox::setPresenter([](TMsgBox& box) {
        ADD_FAILURE() << "unexpected message box \"" << qPrintable(box.windowTitle())
                      << "\": " << qPrintable(box.messageText());
        return 2;
    });
}

int answerByKey(TMsgBox& box, Qt::Key key, QString* startsOn)
{
    startsOn->clear();
    box.show();
    auto* start = qobject_cast<QPushButton*>(box.focusWidget());
    if (!start)
        return -1;
    *startsOn = start->text();
    QTest::keyClick(start, key);
    // A key that leaves the box open fails the test, yet the result it then holds is still
    // returned.
    EXPECT_FALSE(box.isVisible()) << "the key answered the box";
    return box.result();
}

} // namespace kvtest
