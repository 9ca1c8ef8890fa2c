#pragma once
// What the tests of the program-change dialogs share: the dialog under test, finding a
// control by its name, typing over a memo's whole text and leaving a field whose check speaks
// up.

#include "dialogs/DialogTestSupport.h"
#include "inputs/EditorFixture.h"

#include "common/MessageHook.h"
#include "dialogs/FMessageBox.h"
#include "support/Screenshot.h"
#include "support/ScriptedMessageBoxes.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace kvtest {

// Moves the focus from the memo to next and expects the one box the memo's check shows, with
// its caption (saved as a screenshot when a name is given); the memo keeps the focus.
inline void leaveWithMessage(QWidget& form, QPlainTextEdit* memo, QWidget* next, const QString& message,
                             const QString& caption, const QString& screenshot = QString())
{
    ScriptedMessageBoxes boxes;
    boxes.expectText(message, MsgBoxAnswer::Ok);
    boxes.setInspector([&](TMsgBox& box) {
        EXPECT_EQ(box.windowTitle(), caption);
        if (!screenshot.isEmpty())
            saveWindowScreenshot(&box, screenshot);
    });
    next->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(form.focusWidget(), memo) << "the field keeps the focus";
}

// The control of the form by its name; a missing one fails the test.
template <typename T>
T* named(const QWidget& form, const QString& name)
{
    T* w = form.findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
}

// Replaces the memo's text as typing over its selection does; an empty text leaves the memo
// empty, as deleting the selection does.
inline void typeOver(QPlainTextEdit* memo, const QString& text)
{
    memo->setFocus();
    memo->selectAll();
    QTest::keyClick(memo, Qt::Key_Delete);
    QTest::keyClicks(memo, text);
}

// The editor set-up with one dialog of the kind under test: open() makes it and shows it
// active; it goes before the set-up is taken down.
template <typename Form>
class FormTest : public EditorTest {
protected:
    void TearDown() override
    {
        form.reset();
        EditorTest::TearDown();
    }
    void open()
    {
        form = std::make_unique<Form>();
        showActive(*form);
    }
    template <typename T>
    T* child(const QString& name)
    {
        return named<T>(*form, name);
    }
    QPlainTextEdit* memo(const QString& name) { return child<QPlainTextEdit>(name); }
    QString text(const QString& name) { return memo(name)->toPlainText(); }
    bool enabled(const QString& name) { return child<QWidget>(name)->isEnabled(); }
    void click(const char* name) { child<QPushButton>(QLatin1String(name))->click(); }
    // The memo of program p (0-based) in a row of twelve: "MemoP", "MemoP2", ...
    static QString progMemo(int p) { return p == 0 ? QStringLiteral("MemoP") : QStringLiteral("MemoP%1").arg(p + 1); }

    std::unique_ptr<Form> form;
};

} // namespace kvtest
